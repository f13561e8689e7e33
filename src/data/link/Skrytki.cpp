/*
 * Posts commands into the mailbox rows of SkrzynkaWymiany and reads the replies found there. Each
 * access goes through CzytajZapiszKlucz; a command function fills a WierszKlucza, names the
 * columns to write with the TrybKlucza mask, and BladPolecenia turns a failed write into the
 * message to show. SAZMIANY and DODAJ share one slot, so a later command replaces an earlier one
 * there. The flags in zmianyDoWyslania() record which reply is awaited and change only after a
 * successful write.
 */
#include "link/Skrytki.h"

#include "link/CzytajZapiszKlucz.h"
#include "state/ZmianyDoWyslania.h"

namespace {

// The message of a command that did not reach the mailbox.
std::optional<Wiadomosc> BladPolecenia(const QString& polecenie, const WynikKlucza& wynik)
{
    // Success rests on zapisano alone; the text in blad is used only once the write has failed.
    if (wynik.zapisano)
        return std::nullopt;
    QString tekst = QStringLiteral("Nie można zapisać polecenia ") + polecenie +
                    QStringLiteral(" w skrzynce wymiany (klucze.mdb).");
    if (!wynik.blad.isEmpty())
        tekst += QStringLiteral("\r\n") + wynik.blad;
    return Wiadomosc{tekst, platform::ui::MsgIcon::Critical};
}

std::optional<Wiadomosc> WyslijPolecenie(std::uint8_t skrytka, std::uint8_t tryb, const WierszKlucza& wiersz)
{
    return BladPolecenia(wiersz.TXT, CzytajZapiszKlucz(SkrzynkaWymiany, skrytka, tryb, wiersz));
}

}  // namespace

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
    // left() cuts first and leftJustified() then pads, so the result has exactly dlugosc
    // characters: with 5, "OK" gains three blanks and "KOPIAOK" becomes "KOPIA".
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

std::optional<Wiadomosc> OglosZmianeKomunikatow()
{
    WierszKlucza wiersz;
    wiersz.TXT = QStringLiteral("Zmiana");
    return WyslijPolecenie(SkrytkaKomunikatow, TrybKlucza::TXT, wiersz);
}

std::optional<Wiadomosc> WyslijKodZmianOsob(std::uint8_t kod)
{
    WierszKlucza wiersz;
    wiersz.TXT = QString::number(kod);
    return WyslijPolecenie(SkrytkaZmianOsob, TrybKlucza::TXT, wiersz);
}

std::optional<Wiadomosc> OglosZmiany(long idOperatora)
{
    WierszKlucza wiersz;
    wiersz.TXT = QStringLiteral("SAZMIANY");
    wiersz.CZAS = QString::number(idOperatora);
    return WyslijPolecenie(SkrytkaPolecen, TrybKlucza::TXT | TrybKlucza::CZAS, wiersz);
}

std::optional<Wiadomosc> WyslijPolecenieZmian(long idOperatora)
{
    std::optional<Wiadomosc> blad = OglosZmiany(idOperatora);
    // Leaving here keeps both wait flags as they were: with nothing written, a DODAJ still in the
    // slot can still be answered.
    if (blad)
        return blad;
    ZmianyDoWyslania& zmiany = zmianyDoWyslania();
    zmiany.CzekamNaZmiany = true;
    if (zmiany.CzekamNaDodaj) {
        zmiany.CzekamNaDodaj = false;
        zmiany.ZmianaUrzadzen = true;
    }
    return std::nullopt;
}

std::optional<Wiadomosc> WyslijPolecenieDodaj()
{
    WierszKlucza wiersz;
    wiersz.TXT = QStringLiteral("DODAJ");
    std::optional<Wiadomosc> blad = WyslijPolecenie(SkrytkaPolecen, TrybKlucza::TXT, wiersz);
    if (!blad)
        zmianyDoWyslania().CzekamNaDodaj = true;
    return blad;
}
