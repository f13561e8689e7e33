/*
 * Turns a device's stored key rows into a list of positions with fixed-width names, and that list
 * into text. Reading tidies the rows, takes the key and locker counts from the device record and
 * filters each row by them. Formatting works on the finished list alone, so it can be used without
 * the database.
 */
#include "link/NazwyKluczy.h"

#include "link/CzytajZapiszKlucz.h"
#include "link/Skrytki.h"
#include "link/StanKlucza.h"
#include "reguly/LiczbaZPoczatku.h"
#include "tables/Terminale.h"

namespace {

constexpr int DlugoscNazwy = 20;
const QString Odstep = QStringLiteral("   ");
const QString KoniecLinii = QStringLiteral("\r\n");

QString TrzyCyfry(int pozycja)
{
    // Pads but never cuts: 7 gives "007", 1000 gives "1000".
    return QStringLiteral("%1").arg(pozycja, 3, 10, QLatin1Char('0'));
}

// The position of a row number; one that does not begin with a digit is none (0).
int PozycjaWiersza(const QString& nrst)
{
    if (nrst.isEmpty() || nrst.front() < QLatin1Char('0') || nrst.front() > QLatin1Char('9'))
        return 0;
    return LiczbaZPoczatku(nrst);
}

}  // namespace

bool StanowiskoNaLiscie(int pozycja, int iloscKluczy, int iloscSchowkow)
{
    if (pozycja < 1)
        return false;
    // With 20 keys the rows end at 32, so 5 lockers take 33 to 37, while 21 to 32 belong to
    // nothing.
    const int pelneRzedy = PierwszySchowek(iloscKluczy) - 1;  // the keys' rows of 16
    return pozycja <= iloscKluczy || (pozycja > pelneRzedy && pozycja <= pelneRzedy + iloscSchowkow);
}

NazwyStanowisk CzytajNazwyStanowisk(const QString& numerUrzadzenia)
{
    UporzadkujWierszeKluczy(numerUrzadzenia);

    const std::optional<Urzadzenie> urzadzenie = CzytajUrzadzenie(numerUrzadzenia);
    // Without a device record both counts are 0, and the filter below then rejects every row.
    const int klucze = urzadzenie ? urzadzenie->IloscKluczy : 0;
    const int schowki = urzadzenie ? urzadzenie->IloscSchowkow : 0;

    NazwyStanowisk wynik;
    const StanowiskaWKluczach wiersze = CzytajStanowiskaUrzadzenia(numerUrzadzenia);
    if (wiersze.blad) {
        wynik.blad = *wiersze.blad;
        return wynik;
    }
    for (const WierszStanowiska& wiersz : wiersze.wiersze) {
        const int pozycja = PozycjaWiersza(wiersz.NRST);
        if (StanowiskoNaLiscie(pozycja, klucze, schowki))
            wynik.stanowiska.push_back({pozycja, TekstStalejDlugosci(wiersz.Nazwa, DlugoscNazwy)});
    }
    return wynik;
}

QString LiniaListyNazw(const NazwaStanowiska& stanowisko)
{
    // A NUL anywhere in the name hides all of it, even readable characters before it.
    const bool bezNazwy = stanowisko.nazwa.trimmed().isEmpty() || stanowisko.nazwa.contains(QChar(0));
    return (bezNazwy ? QStringLiteral("x ") : stanowisko.nazwa) + QStringLiteral(" - ") +
           TrzyCyfry(stanowisko.pozycja);
}

TekstListyNazw ZbudujTekstListyNazw(const std::vector<NazwaStanowiska>& stanowiska, bool trybEksportu)
{
    const int wLinii = trybEksportu ? 16 : 4;
    TekstListyNazw wynik{KoniecLinii + KoniecLinii + Odstep};
    int wpisy = 0;
    for (const NazwaStanowiska& s : stanowiska) {
        wynik.tekst += TrzyCyfry(s.pozycja) + QStringLiteral(" - ") + s.nazwa + Odstep;
        if (trybEksportu)
            wynik.tekst += QLatin1Char(';');
        // Only a filled line is counted: five names in a printout wrap once and give liniiWydruku
        // 1.
        if (++wpisy == wLinii) {
            wynik.tekst += KoniecLinii + Odstep;
            ++wynik.liniiWydruku;
            wpisy = 0;
        }
    }
    wynik.tekst += KoniecLinii;
    return wynik;
}

TekstListyNazw TekstListyNazwKluczy(const QString& numerUrzadzenia, bool trybEksportu)
{
    // An empty list, also after a failed read, still gives the leading line ends and indent.
    return ZbudujTekstListyNazw(CzytajNazwyStanowisk(numerUrzadzenia).stanowiska, trybEksportu);
}
