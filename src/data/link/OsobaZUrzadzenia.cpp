#include "link/OsobaZUrzadzenia.h"

#include "link/PodajNazweOsoby.h"
#include "state/Opcje.h"
#include "state/OsobyTab.h"
#include "tables/Osoby.h"
#include "tables/Terminale.h"
#include "tables/WersjaUrzadzenia.h"

#include <algorithm>

namespace {

constexpr int DlugoscKarty = 14;
const QString OpcjaPelnejKarty = QStringLiteral("WUL");

// A fixed-length field's text without the blanks that pad it.
QString BezDopelnienia(QString tekst)
{
    while (tekst.endsWith(u' '))
        tekst.chop(1);
    return tekst;
}

// A department or a function: a single blank when there is none.
QString TekstLubBlank(const QString& tekst)
{
    const QString wartosc = BezDopelnienia(tekst);
    return wartosc.isEmpty() ? QStringLiteral(" ") : wartosc;
}

// A new person's row, or a free slot taken over: the entry's name (the
// fallback name when it has none), department and function, the device's
// PIN, card and language; in use and active.
KolumnyOsoby NowaOsoba(long idOsoby, const WpisOsobyTab& wpis)
{
    const QString nazwisko = BezDopelnienia(wpis.Nazwisko.tekst());
    KolumnyOsoby k;
    k.NazwiskoImie = nazwisko.trimmed().isEmpty() ? NazwaUzytkownika(idOsoby) : nazwisko;
    k.Nazwadzialu = TekstLubBlank(wpis.Dzial.tekst());
    k.funkcja = TekstLubBlank(wpis.Funkcja.tekst());
    k.Nowy = true;
    k.Pin = wpis.Pin.tekst();
    k.Karta = KartaOsoby(wpis.Karta.tekst(), false);
    k.Aktywny = true;
    k.KodJezyka = wpis.KodJezyka.value_or(0);
    k.Jezyk = wpis.Jezyk.tekst().trimmed();
    return k;
}

// A person in use: PIN, card and active flag, and from version 58 on (or on
// a BEL depository) the language.
KolumnyOsoby OsobaWUzyciu(const WpisOsobyTab& wpis, bool aktywny, const UstawieniaOsobyZUrzadzenia& u)
{
    KolumnyOsoby k;
    k.Pin = wpis.Pin.tekst();
    k.Karta = KartaOsoby(wpis.Karta.tekst(), true);
    k.Aktywny = aktywny;
    if (WersjaJezykOsob(u.wersja) || u.idTypu == IdTypuBEL) {
        k.KodJezyka = wpis.KodJezyka.value_or(0);
        k.Jezyk = wpis.Jezyk.tekst().trimmed();
    }
    return k;
}

}  // namespace

QString KartaOsoby(const QString& karta, bool osobaWUzyciu)
{
    if (osobaWUzyciu && opcje().OpcjaWUL == OpcjaPelnejKarty)
        return karta;
    return karta.right(std::max(0, DlugoscKarty - int(opcje().DlugoscPrefiksuKarty)));
}

bool ZapiszOsobeZUrzadzenia(long idOsoby, bool aktywny, const UstawieniaOsobyZUrzadzenia& ustawienia,
                            const OsobyTab& tablica)
{
    const WpisOsobyTab* wpis = tablica.wpis(idOsoby);
    if (!wpis)
        return true;
    const std::optional<StanOsoby> stan = CzytajStanOsoby(idOsoby);
    if (!stan)
        return false;
    switch (*stan) {
    case StanOsoby::Brak:
        return WstawOsobe(idOsoby, NowaOsoba(idOsoby, *wpis));
    case StanOsoby::WolneMiejsce:
        return ZmienOsobe(idOsoby, NowaOsoba(idOsoby, *wpis));
    case StanOsoby::WUzyciu:
        return !ustawienia.wprowadzPinIKarte || ZmienOsobe(idOsoby, OsobaWUzyciu(*wpis, aktywny, ustawienia));
    }
    return true;
}
