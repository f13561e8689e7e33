#include "core/OsobyImportu.h"

#include "core/KartaImportu.h"
#include "core/PodajTekst.h"
#include "db/DbError.h"
#include "state/Opcje.h"
#include "state/OsobyTab.h"
#include "tables/Osoby.h"
#include "tables/Ustawienia.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int DlugoscNazwiska = 40;
const QString BrakKarty = QStringLiteral("Brak Karty");

QString Opis(long id, const QString& nazwisko)
{
    return QStringLiteral("ID - ") + QString::number(id) + u' ' + nazwisko;
}

// The four-digit PIN staged in the entry, or the default one.
QString PinWpisu(const WpisOsobyTab* wpis)
{
    const QString pin = wpis ? wpis->Pin.tekst().trimmed() : QString();
    return pin.isEmpty() ? DomyslnyPin() : pin.right(4);
}

QString FunkcjaWpisu(const WpisOsobyTab* wpis)
{
    return wpis ? wpis->Funkcja.tekst().trimmed() : QString();
}

// The new person's name: `nazwisko` trimmed, text 5 with the ID when blank,
// cut to the column.
QString ImieNowejOsoby(const QString& nazwisko, long id)
{
    QString imie = nazwisko.trimmed();
    if (imie.isEmpty())
        imie = PodajTekst(5) + QStringLiteral(" (") + QString::number(id) + u')';
    return imie.left(DlugoscNazwiska);
}

WynikKarty Znaleziona(const OsobaImportu& osoba)
{
    WynikKarty wynik;
    wynik.JestTakaKarta = true;
    wynik.IdOsoby = osoba.IdOsoby;
    wynik.OpisZnalezionejOsoby = Opis(osoba.IdOsoby, osoba.NazwiskoImie);
    wynik.NazwiskoImie = osoba.NazwiskoImie;
    return wynik;
}

// The log line of a card check that failed: another program holding the
// database past the wait, the table unreadable, or the new person's write.
QString BladSprawdzenia(const platform::db::DbError& blad, long wybrane, const QString& imie,
                        const QString& nazwisko)
{
    if (blad.kind() == platform::db::DbErrorKind::Busy)
        return QStringLiteral("Baza terminale.mdb zajęta przez inny program lub komputer: osoba %1 nie została "
                              "dopisana")
            .arg(nazwisko.trimmed());
    if (wybrane == 0)
        return QStringLiteral("Nie odczytano tabeli Osoby: ") + blad.description();
    return QStringLiteral("Błąd zapisu osoby ID - %1 %2: osoba nie została dopisana").arg(wybrane).arg(imie);
}

// Finds the person of card `kartaWOsobach` (none for a blank one) or makes
// a new one, under one lock: another computer importing at the same moment
// takes the next ID, and makes no second person of the same card.
WynikKarty ZnajdzLubDopisz(const QString& kartaWOsobach, bool szukajKarty, const QString& nazwisko, long numerWpisu)
{
    WynikKarty wynik;
    const long od = std::max(opcje().NoweIdOsoby, OsobyTab::Pierwszy);
    const WpisOsobyTab* wpis = osobyTab().wpis(numerWpisu);
    long wybrane = 0;
    QString imie;
    OsobaKartyImportu osoba;
    try {
        osoba = ZnajdzLubZajmijOsobe(
            szukajKarty ? kartaWOsobach : QString(), od, OsobyTab::Ostatni, [&](long nowe, StanOsoby stan) {
                wybrane = nowe;
                imie = ImieNowejOsoby(nazwisko, nowe);
                KolumnyOsoby kolumny;
                kolumny.NazwiskoImie = imie;
                kolumny.Nowy = true;
                kolumny.Pin = QStringLiteral("%1").arg(nowe, 5, 10, QLatin1Char('0')) + PinWpisu(wpis);
                kolumny.Karta = kartaWOsobach;
                kolumny.Aktywny = true;
                // A free slot keeps its function unless the source gives one.
                if (stan == StanOsoby::Brak || (wpis && wpis->Funkcja.wypelnione()))
                    kolumny.funkcja = FunkcjaWpisu(wpis);
                return kolumny;
            });
    } catch (const platform::db::DbError& blad) {
        wynik.Dziennik << BladSprawdzenia(blad, wybrane, imie, nazwisko);
        return wynik;
    }
    if (osoba.znaleziona)
        return Znaleziona(*osoba.znaleziona);
    if (!osoba.zajete) {
        wynik.Dziennik << QStringLiteral("Brak wolnego ID od %1 do %2: osoba %3 nie została dopisana")
                              .arg(od)
                              .arg(OsobyTab::Ostatni)
                              .arg(nazwisko.trimmed());
        return wynik;
    }
    opcje().NoweIdOsoby = *osoba.zajete + 1;
    wynik.IdOsoby = *osoba.zajete;
    wynik.OpisZnalezionejOsoby = Opis(*osoba.zajete, imie);
    wynik.NazwiskoImie = imie;
    return wynik;
}

}  // namespace

WynikKarty SprawdzCzyJestTakaKarta(const QString& karta, const QString& nazwisko, long wpis)
{
    const QString kartaWOsobach = KartaImportuWOsobach(karta);
    const bool bezKarty = KartaPusta(kartaWOsobach);
    WynikKarty wynik = ZnajdzLubDopisz(kartaWOsobach, !bezKarty, nazwisko, wpis);
    if (bezKarty)
        wynik.Dziennik.prepend(QStringLiteral("Brak karty: %1 dopisana jako osobna osoba").arg(nazwisko.trimmed()));
    return wynik;
}

NazwiskoIId NazwiskoId(const QString& karta)
{
    const QString kartaWOsobach = KartaImportuWOsobach(karta);
    if (KartaPusta(kartaWOsobach))
        return {BrakKarty, 0};
    try {
        const std::optional<OsobaImportu> osoba = OsobaImportuZKarta(kartaWOsobach);
        if (!osoba || osoba->NazwiskoImie.trimmed().isEmpty() || osoba->NazwiskoImie.contains(QString(2, QChar(0))))
            return {BrakKarty, 0};
        return {osoba->NazwiskoImie, osoba->IdOsoby};
    } catch (const platform::db::DbError&) {
        return {BrakKarty, 0};
    }
}

void WpiszDoOsobyTab(long wpis, const QString& karta, const QString& pin)
{
    WpisOsobyTab* miejsce = osobyTab().doZapisu(wpis);
    if (!miejsce)
        return;
    *miejsce = WpisOsobyTab{};
    miejsce->Karta = karta;
    miejsce->Pin = pin;
}

void WpiszDoOsobyTab(long wpis, const WpisOsobyTab& dane)
{
    if (WpisOsobyTab* miejsce = osobyTab().doZapisu(wpis))
        *miejsce = dane;
}
