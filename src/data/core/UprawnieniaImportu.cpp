/*
 * Adds device rights for imported persons, with one shared path to the table. The public functions
 * make their own early tests and then reach Zapisz, which checks the person, the number, the
 * device and an existing row, in that order. It builds the row and lets the caller's lambda fill
 * in what differs between sources. The outcome returns as a WynikUprawnienia, with a log line only
 * where there is something to tell.
 */
#include "core/UprawnieniaImportu.h"

#include "core/PodajTekst.h"
#include "core/WierszeImportu.h"
#include "tables/OsobyWTerminalu.h"
#include "tables/Terminale.h"
#include "time/Clock.h"

#include <functional>
#include <optional>

namespace {

constexpr int TypImportu = 1;  // KAV, whatever the device
constexpr int NajmniejszyNumerDlaWszystkich = 400;
constexpr long NajmniejszeIdTylkoOd400 = 1000;
constexpr int TrybKarta = 2;

WynikUprawnienia Niezapisane(WynikUprawnienia::Rodzaj rodzaj, const QString& numer, const QString& powod)
{
    return {rodzaj, numer, powod};
}

// The checks every writer makes, then the row written.
WynikUprawnienia Zapisz(const QVariant& idTerm, long idOsoby, const QString& nazwisko,
                        const std::function<void(NowyWierszOsoby&)>& ustaw)
{
    const std::optional<QString> numer = NumerUrzadzeniaImportu(idTerm);
    // Uses the number as the source gave it, so that a rejected number can still be read in the
    // log line.
    const QString opis = QStringLiteral("Urządzenie %1, osoba ID - %2 %3: ")
                             .arg(TekstPola(idTerm).trimmed())
                             .arg(idOsoby)
                             .arg(nazwisko.trimmed());
    // Tested before the number, which may therefore still be missing here; the dereferences
    // further down rely on the next test.
    if (idOsoby <= 0)
        return Niezapisane(WynikUprawnienia::BezOsoby, numer.value_or(QString()), opis + QStringLiteral("brak ID osoby"));
    if (!numer)
        return Niezapisane(WynikUprawnienia::ZlyNumer, QString(), opis + QStringLiteral("numer spoza 1..9998"));
    if (!CzytajUrzadzenie(*numer))
        return Niezapisane(WynikUprawnienia::BrakUrzadzenia, *numer, opis + QStringLiteral("brak urządzenia w bazie"));
    if (CzyOsobaWUrzadzeniu(idOsoby, *numer))
        return {WynikUprawnienia::JuzJest, *numer, QString()};
    NowyWierszOsoby wiersz = NowyWiersz(PochodzenieWiersza::Import, *numer, TypImportu, QString(), idOsoby, nazwisko, true);
    // Runs after NowyWiersz and before the insert, so the caller's values replace those the row
    // was built with.
    ustaw(wiersz);
    if (!WstawNowyWiersz(wiersz))
        return Niezapisane(WynikUprawnienia::Blad, *numer, opis + QStringLiteral("błąd zapisu"));
    return {WynikUprawnienia::Dodano, *numer, QString()};
}

// The row of a source's right: its mode, time window and positions.
WynikUprawnienia ZapiszZeZrodla(const UprawnienieImportu& u, bool tylkoNumery)
{
    // The lambda captures by reference, which holds because Zapisz calls it before returning.
    return Zapisz(u.IdTerm, u.IdOsoby, u.Nazwisko, [&](NowyWierszOsoby& w) {
        w.IdTrybu = u.IdTrybu;
        w.TrybDostepu = TekstTrybuImportu(u.IdTrybu);
        w.IdBramki = u.IdBramki;
        w.DataUtworzenia = StempelMinutyImportu(platform::time::now());
        w.Nazwa = QString();
        w.ST = KodyStanowiskImportu(u.Stanowiska, 4, tylkoNumery);
    });
}

}  // namespace

WynikUprawnienia DopiszDoDepozytorow(const UprawnienieImportu& u)
{
    return ZapiszZeZrodla(u, true);
}

WynikUprawnienia DodajDoUrzadzenia(const QString& numer, long idOsoby, const QString& nazwisko,
                                   const QString& stanowiska)
{
    // Ends without a log line, whereas the same test in Zapisz would give one.
    if (idOsoby <= 0)
        return {WynikUprawnienia::BezOsoby, QString(), QString()};
    // Both conditions must hold: device 399 refuses ID 1000 but not ID 999, and device 400 goes on
    // to Zapisz with either.
    if (LiczbaPola(numer) < NajmniejszyNumerDlaWszystkich && idOsoby >= NajmniejszeIdTylkoOd400)
        return Niezapisane(WynikUprawnienia::Odmowa, numer, PodajTekst(339));
    return Zapisz(numer, idOsoby, nazwisko, [&](NowyWierszOsoby& w) {
        w.IdTrybu = TrybKarta;
        // The mode's text number is one above the mode: mode 2 takes text 3.
        w.TrybDostepu = PodajTekst(TrybKarta + 1);
        w.ST = KodyStanowiskImportu(stanowiska, 3, false);
    });
}

WynikUprawnienia DopiszZWierszaZrodla(const UprawnienieImportu& u)
{
    // Tested first, so a row without access stays out of the log even if its person or device
    // number is bad too.
    if (u.IdTrybu <= 0)
        return {WynikUprawnienia::BezDostepu, QString(), QString()};
    return ZapiszZeZrodla(u, false);
}
