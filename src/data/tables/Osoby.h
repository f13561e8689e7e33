#pragma once

// Table Osoby of the configuration database, one row per person slot (Nowy
// FALSE marks a free slot). Every statement on Osoby lives here; reads go to
// the program-wide connection BazaTerminale.

#include "core/WaznoscOsoby.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <optional>
#include <vector>

namespace platform::db {
class Connection;
}

// The name and department columns of a person as stored (Null when the
// person doesn't exist or the row can't be read). Never throws.
struct NazwiskoIDzial {
    QVariant NazwiskoImie;
    QVariant Nazwadzialu;
};
NazwiskoIDzial CzytajNazwiskoIDzial(long idOsoby);

// The person a login code lets in.
struct OperatorZKodu {
    QString uprawnienia;  // the rights as stored; "0" when none
    long id = 0;
    QString nazwa;
};
// Looks the code up among the persons in use (Nowy TRUE). The whole stored
// Pin must equal the whole code (blanks included, letters without regard to
// case); the code is compared as a value and never becomes part of a
// statement. Nothing when no person in use has that code or the first one
// that has it, in the table's order, may not log in (DostepDoProgramu not
// set). A code without letters, as every login code is, is looked up through
// the index on Pin (kav_osoby_pin) and reads only the rows that hold it.
// Throws platform::db::DbError when the persons can't be read.
std::optional<OperatorZKodu> ZnajdzOperatora(const QString& kod);


// --- A person's row brought up to date from a device ---

// What a person's row is: no row, a free slot (Nowy FALSE), a person in use.
enum class StanOsoby { Brak, WolneMiejsce, WUzyciu };
// Nothing when the table can't be read.
std::optional<StanOsoby> CzytajStanOsoby(long idOsoby);

// Columns of a person's row to write; those left unset are not written.
struct KolumnyOsoby {
    std::optional<QString> NazwiskoImie;
    std::optional<QString> Nazwadzialu;
    std::optional<QString> funkcja;
    std::optional<bool> Nowy;
    std::optional<QString> Pin;
    std::optional<QString> Karta;
    std::optional<bool> Aktywny;
    std::optional<int> KodJezyka;
    std::optional<QString> Jezyk;
};
// Adds person `idOsoby`'s row with the set columns, or writes them into the
// person's row. False when the database refused (nothing is shown: the
// caller counts the failures).
bool WstawOsobe(long idOsoby, const KolumnyOsoby& kolumny);
bool ZmienOsobe(long idOsoby, const KolumnyOsoby& kolumny);

// Frees the slot of removed person `idOsoby` (Nowy FALSE): a blank name,
// department, function, activity and descriptions, inactive, not monitored,
// no program access, rights 0, no dates, an empty language, the card `karta`
// and the PIN `pin` a free slot gets. Through the executor (a failure is
// shown once and returns false).
bool ZwolnijOsobe(long idOsoby, const QString& karta, const QString& pin);

// The record source of the persons window: every person in use by ID.
QString ZrodloOsobWUzyciu();

// --- The persons window's lists and counts ---

// A list of persons the persons window shows, every column of Osoby: its
// condition and its order kept apart, so that another order keeps the
// condition (and its bound values).
struct ListaOsob {
    QString warunek;         // what follows WHERE; empty: every row
    QVariantList parametry;  // the condition's bound values
    QString porzadek;        // what follows ORDER BY; empty: no order

    QString sql() const;
    // The same rows in the order of `porzadek`.
    ListaOsob wPorzadku(const QString& porzadek) const;
};

// Every person in use (Nowy TRUE), by ID: the window's default list.
ListaOsob ListaOsobWUzyciu();

// The order a persons list takes by the column `pole` (any letter case):
// the ID; names, departments and functions in the operator's order (Polish
// letters in place); the last activity as stored. Nothing for a column the
// list is not ordered by.
std::optional<QString> PorzadekOsobWedlug(const QString& pole);

// The persons in use and those of them with Aktywny set, counted on
// `baza` (the persons window's own connection). Throws
// platform::db::DbError when they can't be counted.
struct LiczbaOsob {
    long wUzyciu = 0;
    long aktywnych = 0;
};
LiczbaOsob PoliczOsoby(platform::db::Connection& baza);

// --- Person slots ---

namespace platform::db {
class Recordset;
}

// The ID ranges of a new person: the first free ID from 1, the first free ID
// from 1000, and a typed ID (passed on as a 16-bit integer).
inline constexpr long PierwszeId = 1;
inline constexpr long PierwszeIdOd1000 = 1000;
inline constexpr long OstatnieWolneId = 9999;
inline constexpr long OstatnieWpisaneId = 31999;

// The persons window's lists while a slot is taken: every row with an ID
// above 0 by ID; the IDs 1000..9999 by ID; every row in table order. Free
// slots are listed too.
ListaOsob ListaWszystkichOsob();
ListaOsob ListaOsobOd1000();
ListaOsob ListaKazdejOsoby();

// The initial Pin of slot `idOsoby`: the five-digit ID followed by the
// installation's initial PIN.
QString PoczatkowyPin(long idOsoby);

// The slot a new person takes in `osoby` (rows read on `baza`, with an ID, in
// ID order): the free slot (Nowy FALSE) of the lowest ID; or else a new free
// slot (not in use, inactive, not monitored) on the first ID from `od` to
// `doId` that no row holds, found in one forward pass. Looked for and added
// in one transaction that holds the write lock from its start, the rows read
// again inside it, so that another computer adding a slot at the same moment
// never adds one with the same ID. The recordset stands on the slot (its
// rows read anew: the caller's grids follow by DataControl::rowsChanged).
// Nothing when every ID of the range is held. Throws platform::db::DbError.
struct MiejsceOsoby {
    long id = 0;
    bool dodane = false;  // a row was added (not a free slot already there)
};
std::optional<MiejsceOsoby> WolneMiejsceOsoby(platform::db::Connection& baza, platform::db::Recordset& osoby,
                                              long od, long doId);

// Makes sure the IDs from 1000 on have a free slot: when none of their rows
// is free, the first ID of 1000..9999 that no row holds becomes one (as
// WolneMiejsceOsoby). The slot's ID; nothing when every ID is held. Throws
// platform::db::DbError.
std::optional<long> PrzygotujMiejsceOd1000();

// Takes ID `idOsoby` into use under `nazwisko` in `osoby` (all rows, read
// on `baza`): a new row (in use, active, not monitored, the initial Pin), or
// a free slot (in use under the name, all else kept); a person in use stays
// as it is. In one transaction that holds the write lock from its start,
// the rows read again inside it. Throws platform::db::DbError.
void ZajmijMiejsceOsoby(platform::db::Connection& baza, platform::db::Recordset& osoby, long idOsoby,
                        const QString& nazwisko);

// Writes the current row of `osoby` (read on `baza`), which takes a free
// slot into use, only while the slot is still free in the database: in one
// transaction that holds the write lock from its start, the row's Nowy is
// read again. False, the row's changes dropped, when another computer took
// the slot in the meantime. Throws platform::db::DbError.
bool ZajmijWolneMiejsce(platform::db::Connection& baza, platform::db::Recordset& osoby);

// Whether person `idOsoby`'s row is in use now, read anew; false when it
// isn't or can't be read. Never throws.
bool OsobaWUzyciu(long idOsoby);

// The person IDs held by more than one row (a table from before IDs were
// kept unique), in order. Throws platform::db::DbError.
std::vector<long> PowtorzoneIdOsob();

// --- The event review's person picker ---

// A person in use as the picker lists it.
struct OsobaNaLiscie {
    long IdOsoby = 0;
    QString NazwiskoImie;
};
// The persons in use whose name contains `filtr` anywhere (taken literally,
// without regard to letter case), by name as an operator reads names;
// persons without a name are left out. Nothing listed when the table can't
// be read.
std::vector<OsobaNaLiscie> CzytajOsobyZawierajace(const QString& filtr);


// --- The person cards (device window, event review) and the chooser ---

// What a person card shows of a person: name, department, function (an
// empty text for Null), whether the person is active and whether the slot is
// in use.
struct DaneWizytowki {
    QString NazwiskoImie;
    QString Nazwadzialu;
    QString Funkcja;
    bool Aktywny = false;
    bool Nowy = false;
};
// Person `idOsoby`'s card values, whether the slot is in use or not. Nothing
// for an ID of 0 or less, a person without a row, or a table that can't be
// read (the card then shows no one rather than the previous person).
std::optional<DaneWizytowki> ZaladujDaneOsoby(long idOsoby);

// The record source of the person chooser: IDosoby and NazwiskoImie of the
// persons in use (a free slot never) whose name begins with the bound text,
// letter case aside (Polish letters too), in the operator's order.
QString ZrodloOsobPoNazwisku();
// The bound value of that source for the typed text: a prefix pattern, the
// typed text taken literally.
QString WzorPoczatkuNazwiska(const QString& tekst);

// --- The import ---

class QDate;

// A person the import found.
struct OsobaImportu {
    long IdOsoby = 0;
    QString NazwiskoImie;
};
// The first person in use (by ID) whose Karta equals `karta`, trailing
// blanks on both sides aside; a free slot never matches. The card is a
// bound value. Throws platform::db::DbError.
std::optional<OsobaImportu> OsobaImportuZKarta(const QString& karta);

// The import's card check in the database: the person in use that holds
// `karta` (as OsobaImportuZKarta finds it), or, when none does, the first ID
// from `od` to `doId` that no person in use holds taken into use: a new row,
// or the free slot of that ID, written with the columns `kolumny` gives for
// the ID and what it was (StanOsoby::Brak or WolneMiejsce). A blank `karta`
// is looked up nowhere (a person without a card is always new). The look-up,
// the choice and the write run in one transaction that holds the write lock
// from its start: another computer importing at the same moment never takes
// the same ID, nor makes a second person of the same card. Neither set:
// every ID of the range is in use. Throws platform::db::DbError (Busy when
// another program kept the lock past the connection's command time-out),
// and nothing is then taken.
struct OsobaKartyImportu {
    std::optional<OsobaImportu> znaleziona;  // the card's person
    std::optional<long> zajete;              // the ID taken for a new person
};
OsobaKartyImportu ZnajdzLubZajmijOsobe(const QString& karta, long od, long doId,
                                       const std::function<KolumnyOsoby(long id, StanOsoby stan)>& kolumny);

// Gives every ID from `od` to `doId` that has no row a free slot: a blank
// name, not in use, inactive, not monitored, the card `karta`, the initial
// Pin of the ID. Rows there already stay as they are. One transaction
// through the executor (a failure is shown once and adds nothing). The
// number of slots added, nothing after a failure.
std::optional<int> UzupelnijWolneMiejsca(long od, long doId, const QString& karta);

// The one-off migration of the persons in use: from `odKiedy` on, and a
// function (trimmed, not empty) joined to the name (trimmed, NUL characters
// dropped) after a blank, the function emptied. A joined name longer than
// NazwiskoImie's 40 characters leaves its row unchanged.
struct WynikMigracji {
    int zmienione = 0;
    std::vector<OsobaImportu> pominiete;  // the rows left unchanged
};
// The joined name of `nazwisko` and `funkcja`; nothing when there's no
// function to join.
std::optional<QString> NazwiskoZFunkcja(const QVariant& nazwisko, const QVariant& funkcja);
// The persons are read first (throws platform::db::DbError), then written
// in one transaction through the executor (a failure is shown once and
// changes nothing). Nothing after a failed write.
std::optional<WynikMigracji> MigrujOsoby(const QDate& odKiedy);

// --- The persons window's actions and finder ---

// The active persons in use whose last activity is none or, compared as
// text, not after `dzien` ("yyyy-MM-dd", bound), the longest inactive first.
ListaOsob ListaOsobNieaktywnych(const QDate& dzien);
// The active persons in use present on site, by name.
ListaOsob ListaOsobObecnych();
// The finder's lists of persons in use: those whose name contains `filtr`
// anywhere, by name (every one for an empty filter); those whose card
// begins with `filtr`, by card. The filter is taken literally and bound.
ListaOsob ListaOsobWyszukiwarki(const QString& filtr);
ListaOsob ListaKartWyszukiwarki(const QString& filtr);

// --- The CSV import of persons ---

// A person as a line of an import gives it; the texts already cut to their
// columns. A date that the line doesn't give leaves the stored one.
struct OsobaZImportu {
    long IdOsoby = 0;
    QString NazwiskoImie;
    QString Nazwadzialu;
    std::optional<QDate> OdKiedy;
    std::optional<QDate> DoKiedy;
    QString Funkcja;
    QString Opis3, Opis4, Opis5, Opis6, Opis7;
    bool operator==(const OsobaZImportu&) const = default;
};
// What a person's row became.
struct ZapisOsobyZImportu {
    bool nowa = false;           // no row had the ID: one was added
    bool aktywnyPrzed = false;   // the flag of the row found
    bool aktywny = false;        // the flag written: `dzis` lies within the validity
    WaznoscOsoby waznosc;        // the validity as written
};
// Writes `osoba` on `baza` (the import's own connection) into the row of
// its ID, or into a new row (the table's defaults for the other columns):
// the name, department, dates given, function and descriptions, in use
// (a free slot of the ID is taken over), and active exactly when `dzis` lies
// within the validity. One statement, no transaction of its own. Throws
// platform::db::DbError.
ZapisOsobyZImportu ZapiszOsobeZImportu(platform::db::Connection& baza, const OsobaZImportu& osoba,
                                       const QDate& dzis);


// --- The schedule editor's person list ---

// The persons of ZrodloOsobPoNazwisku for the typed beginning `poczatek`:
// in use, the name beginning with it (taken literally, letter case aside,
// Polish letters too), by name as an operator reads names. Empty when the
// table can't be read.
std::vector<OsobaNaLiscie> CzytajOsobyOdNazwiska(const QString& poczatek);

// --- A person's PIN ---

// The stored Pin of person `idOsoby` with the four digits `pin`: the ID in
// five digits with leading zeros, then the PIN.
QString PinDoZapisu(long idOsoby, const QString& pin);

enum class ZapisPinu { Zapisany, BrakOsoby, Blad };
// Writes PinDoZapisu into person `idOsoby`'s row (a Null name becomes the
// empty text). BrakOsoby when no row has the ID; Blad when the statement
// failed (the executor showed the database's description).
ZapisPinu ZapiszPinOsoby(long idOsoby, const QString& pin);
