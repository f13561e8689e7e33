#include "link/Skrytki.h"

#include "state/Globals.h"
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
    CzytajZapiszKlucz(SkrzynkaWymiany, skrytka, 0);
    return g().KluczTXT;
}

bool ZapiszSkrytke(std::uint8_t skrytka, const QString& tekst)
{
    g().KluczTXT = tekst;
    return CzytajZapiszKlucz(SkrzynkaWymiany, skrytka, 1);
}
