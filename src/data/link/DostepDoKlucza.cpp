/*
 * Works out which persons of a device may take a key, and turns key rows and persons into colours,
 * grid cells and CSV lines. For a position, the device's row gives the family and zones, the zones
 * are narrowed to the codes holding that position, and a rule function judges a person's slots
 * against them. One path marks rows in the database, the other returns a list of persons. The
 * display and export functions format values already read.
 */
#include "link/DostepDoKlucza.h"

#include "core/DataJezyka.h"
#include "core/Instalacja.h"
#include "core/WartoscLiczbowa.h"
#include "link/CzytajZapiszKlucz.h"
#include "link/TekstyWydrukow.h"
#include "reguly/DostepDoKlucza.h"
#include "reguly/LiczbaZPoczatku.h"
#include "tables/OsobyWTerminalu.h"

#include <exception>

namespace {

const QString KoniecLinii = QStringLiteral("\r\n");

std::vector<OsobaUprawniona> Osoby(const std::vector<SlotyOsobyWUrzadzeniu>& wiersze,
                                   const std::function<bool(const SlotyStanowisk&)>& liczySie)
{
    std::vector<OsobaUprawniona> osoby;
    for (const SlotyOsobyWUrzadzeniu& w : wiersze) {
        if (liczySie(w.ST))
            osoby.push_back({w.IdOsoby, w.Nazwisko, w.ST});
    }
    return osoby;
}

}  // namespace

StrefyUrzadzenia StrefyZUrzadzenia(const Urzadzenie& urzadzenie)
{
    StrefyUrzadzenia strefy;
    // Zone 1 is left out: element 0 takes zone 2, so index i stands for zone i + 2.
    for (std::size_t i = 0; i < strefy.size(); ++i)
        strefy[i] = urzadzenie.Strefa[i + 2];
    return strefy;
}

int OznaczDostepDoKlucza(const QString& numer, int typ, const QString& stanowisko)
{
    platform::db::Connection& baza = BazaTerminale();
    try {
        // Set before the transaction starts and put back after it ends, since the connection
        // outlives this call. If either step fails, the marking still runs.
        baza.setReadUncommitted(true);
        baza.beginTrans();
    } catch (const std::exception&) {
        // Marked without a transaction of its own: each row as it is written.
    }

    QStringList kody;
    try {
        // typ changes only when a row is found; otherwise the caller's family is judged with an
        // empty code list.
        if (const std::optional<Urzadzenie> u = CzytajUrzadzenie(baza, numer)) {
            typ = u->Idtypu;
            kody = KodyStrefZPozycja(StrefyZUrzadzenia(*u), LiczbaZPoczatku(stanowisko));
        }
    } catch (const std::exception&) {
        // No device row: no zone holds the position.
    }
    OznaczOsobyZDostepemDoKlucza(baza, numer, [&](const SlotyStanowisk& sloty) {
        return MozePobracKlucz(typ, sloty, kody, stanowisko);
    });

    // The transaction may not have started above, and then there is nothing to commit. After a
    // failed commit the rollback keeps the connection from staying inside it.
    try {
        if (baza.inTransaction())
            baza.commitTrans();
    } catch (const std::exception&) {
        try {
            baza.rollbackTrans();
        } catch (const std::exception&) {
        }
    }
    try {
        baza.setReadUncommitted(false);
    } catch (const std::exception&) {
    }
    return typ;
}

std::vector<OsobaUprawniona> OsobyUprawnioneDoStanowiska(const QString& numer, int typ, int pozycja)
{
    QStringList kody;
    if (const std::optional<Urzadzenie> u = CzytajUrzadzenie(numer)) {
        typ = u->Idtypu;
        kody = KodyStrefZPozycja(StrefyZUrzadzenia(*u), pozycja);
    }
    return Osoby(CzytajSlotyOsobUrzadzenia(numer), [&](const SlotyStanowisk& sloty) {
        return UprawnionyDoStanowiska(typ, sloty, kody, pozycja);
    });
}

std::vector<OsobaUprawniona> OsobyUprawnioneDoStrefy(const QString& numer, int typ, const QString& kod)
{
    if (typ != IdTypuKAV)
        return {};
    return Osoby(CzytajOsobyZKodemStrefy(numer, kod), [](const SlotyStanowisk&) { return true; });
}

QString TekstWylaczonegoKlucza()
{
    return QString(18, u' ') + QStringLiteral("WYŁĄCZONE");
}

std::optional<platform::ui::VbColor> KolorStanuKlucza(const QVariant& nrKlucza, int typZD)
{
    if (!nrKlucza.isValid() || nrKlucza.isNull())
        return std::nullopt;
    const double stan = WartoscLiczbowa(nrKlucza.toString());
    const bool zdarzenieKlucza = typZD == 7 || typZD == 8 || typZD == 12;
    // Example: "0" with TypZD 7 gives orange, with TypZD 3 yellow. A state no branch matches, such
    // as 3, sets no colour, just as Null does.
    if (stan == 0)
        return zdarzenieKlucza ? 0x000080FF : 0x0000FFFF;  // orange, yellow
    if (stan == 1 || stan == 5)
        return 0x00C0FFC0;  // light green
    if (stan == 2)
        return 0x000000FF;  // red
    if (stan == 4)
        return zdarzenieKlucza ? platform::ui::VbColor(0x00C0C0FF) : platform::ui::vbcolor::ButtonFace;
    return std::nullopt;
}

WierszWykazuKluczy WierszWykazu(const WierszPozycjiKlucza& wiersz)
{
    constexpr int PoczatekWylaczenia = 100;
    WierszWykazuKluczy w;
    w.pozycja = LiczbaZPoczatku(wiersz.NRST);
    w.komorki << KodTrzyCyfry(w.pozycja) << wiersz.Nazwa.value_or(QString()) << wiersz.TXT.trimmed();
    w.kolor = KolorStanuKlucza(wiersz.NrKlucza, wiersz.TypZD);
    // Comes after the state colour because it replaces it, even where Null gave none. Index 2
    // exists since three cells were just added.
    if (wiersz.TypZD >= PoczatekWylaczenia) {
        w.kolor = KolorWylaczonegoKlucza;
        w.komorki[2] = TekstWylaczonegoKlucza();
    }
    return w;
}

QString NaglowekEksportuUprawnien(const QString& numer, const QString& nazwa, const QDateTime& teraz)
{
    return QStringLiteral("Uprawnienia do stanowisk w depozytorze nr ") + numer + u' ' + nazwa +
           LocaleJezyka().toString(teraz.date(), QLocale::ShortFormat) + u' ' + CzasDlugiJezyka(teraz.time()) +
           KoniecLinii + KoniecLinii;
}

QString LiniaKomorekEksportu(const QStringList& komorki)
{
    QString linia;
    for (const QString& komorka : komorki)
        linia += PoleCsv(komorka) + u';';
    return linia + KoniecLinii;
}

QString LiniaEksportuOsobyUprawnionej(const OsobaUprawniona& osoba)
{
    // Four empty cells put the person in the fifth column, clear of a key row's three cells. ID
    // and name are quoted together, so a ";" in the name can't split the cell.
    QString linia = QStringLiteral(";;;;") +
                    PoleCsv(PoleIdLinii(osoba.IdOsoby) + QStringLiteral(". ") + PoleNazwiskaLinii(osoba.Nazwisko));
    for (const QString& slot : osoba.ST)
        linia += u';' + TekstSlotuLinii(slot);
    return linia + KoniecLinii;
}
