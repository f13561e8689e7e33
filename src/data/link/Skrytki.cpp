#include "link/Skrytki.h"

#include "link/CzytajZapiszKlucz.h"

bool PasujeOK(const QString& tekst)
{
    return tekst.startsWith(QLatin1String("OK"));
}

bool PasujeERR(const QString& tekst)
{
    return tekst.startsWith(QLatin1String("ERR"));
}

bool PasujeCZEKAM(const QString& tekst)
{
    return tekst.startsWith(QLatin1String("CZEKAM"));
}

bool SkrytkaPusta(const QString& tekst)
{
    return tekst.trimmed().isEmpty();
}

QString TekstStalejDlugosci(const QString& tekst, int dlugosc)
{
    return tekst.left(dlugosc).leftJustified(dlugosc, QLatin1Char(' '));
}

QString CzytajSkrytke(std::uint8_t skrytka)
{
    return CzytajZapiszKlucz(SkrzynkaWymiany, skrytka, TrybKlucza::Odczyt).wiersz.TXT;
}

bool ZapiszSkrytke(std::uint8_t skrytka, const QString& tekst)
{
    WierszKlucza wiersz;
    wiersz.TXT = tekst;
    return CzytajZapiszKlucz(SkrzynkaWymiany, skrytka, TrybKlucza::TXT, wiersz).zapisano;
}
