#pragma once

// Table Dane of the event database, one row per event: the reader program's
// device events and this program's journal rows. Every statement of this
// program on Dane lives here.

#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantList>

#include <array>
#include <functional>
#include <optional>

namespace platform::db {
class Connection;
class Recordset;
class Statement;
}  // namespace platform::db

// Column widths of Dane that the journal fills.
inline constexpr int SzerokoscOpisuZdarzenia = 100;
inline constexpr int SzerokoscNazwiskaZdarzenia = 50;

// One row as the journal writes it.
struct WierszZdarzenia {
    QDateTime Data;
    int KodZd = 0;
    QString Nazwisko;
    QString Typ;
    long IdOsoby = 0;
    QString IdTerm;
    QString NazwaUrzadzenia;
    QString Opis;
    QString Firma;
};

// Inserts one row (stanowisko empty) through the executor WykonajSQLZdarzen:
// a failure is shown once and gives false.
bool DopiszZdarzenie(const WierszZdarzenia& wiersz);

// --- The event review's search: its conditions and its statement ---

// A statement, or the conditions of one, with the values of its ? in order.
struct SqlZWartosciami {
    QString sql;
    QVariantList wartosci;
};

// The search options as the review window holds them.
struct OpcjeZdarzen {
    std::optional<QDate> Od;                  // the first date picker, empty when not set
    std::optional<QDate> Do;                  // the second
    std::array<bool, 3> Rodziny{};            // the family boxes: TROM, KAV, PRG
    bool OpcjaOsoby = false;
    long IdOsobySzukanej = 0;                 // below 1: the name prefix below
    QString PoczatekNazwiska;
    bool OpcjaUrzadzenia = false;
    QString IdTermSzukany;                    // four digits
    bool OpcjaStanowiska = false;
    QString StanowiskoSzukane;                // decimal, without leading zeros
    bool OpcjaTypu = false;
    int KodZdSzukany = 0;
    bool OpcjaUwagi = false;
    bool OpcjaFirmy = false;
    QString FirmaSzukana;
};

// The days a search covers: from 00:00:00 of `pierwszy` up to, not
// including, 00:00:00 of `poOstatnim` (an event at that midnight belongs to
// the next day). One date gives its day; two give the days from the earlier
// to the later, in whichever order they were set.
struct ZakresDni {
    QDate pierwszy;
    QDate poOstatnim;
};
std::optional<ZakresDni> ZakresDniZdarzen(const std::optional<QDate>& od, const std::optional<QDate>& doDnia);

// The conditions of a search, every value bound, in this order: the day
// range, the families (no box ticked: every Typ, the journal's "KON" rows
// included; a ticked box selects exactly its word), the person (by ID, or by
// the beginning of the name taken literally), the device, the key position,
// the event code (109 also finds 107), the note mark, the firm (blanks
// around it removed). Empty sql: no condition. The deletion applies the
// same conditions, so it removes exactly what the search selects.
SqlZWartosciami ZbudujWarunekZdarzen(const OpcjeZdarzen& opcje);

// The row limits of a search.
inline constexpr int DomyslnyLimitZdarzen = 1000;
inline constexpr int NajwiekszyLimitZdarzen = 32000;
// The limit the operator's answers give: Yes to the default question gives
// 1000; otherwise the numeric value of the typed answer, rounded, at most
// 32000; 0 (an empty or cancelled answer, 0, a negative number, a text that
// begins with none) means no limit.
int LimitZdarzen(bool domyslny, const QString& odpowiedz);

// The columns of a found event, in the grid's order: date "yyyy-MM-dd",
// time "hh:mm:ss", device number, family word, device name, person, firm,
// key position, " X " for an event with a note (three blanks without), the
// description; then the row's rowid (for the notes, not shown).
inline constexpr int LiczbaKolumnZdarzenia = 10;
inline constexpr int KolumnaRowidZdarzenia = 10;

// The statement of a search: the events that meet `warunek`, newest first
// (events of one moment the last stored first), those without a date after
// every dated one, at most `limit` of them (0: all) with every further row
// of the same moment as the last one kept (a tie at the limit is listed
// whole, so the count may exceed the limit; the events without a date tie
// with each other: with fewer dated events than the limit all of them
// follow). However few events the days hold, SQLite reads the date index
// between the day range's bounds, never from the first event of all.
SqlZWartosciami ZbudujKwerendeZdarzen(const SqlZWartosciami& warunek, int limit);

// --- The event review's export and notes ---

// The description as the export writes it: with a ";" in it, the text
// before the first ";" unchanged, " - ", then at most the 50 characters
// after it with blanks removed at both ends; without one, the whole
// description with blanks removed at both ends.
QString OpisEksportuZdarzenia(const QString& opis);

// The export line of the row at `pozycja` (1-based) of a recordset with the
// columns of ZbudujKwerendeZdarzen: date, time, device number, family word,
// device name, person, firm, key position and the export's description,
// joined by ";" (nothing quoted, a NULL left empty), CR LF at its end. A row
// whose values can't be read gives an empty text.
QString LiniaEksportuZdarzenia(const platform::db::Recordset& zdarzenia, int pozycja);

// The export's reading of the events a search found: the rows of
// ZbudujKwerendeZdarzen(warunek, limit) in its order (newest first, events
// of one moment the last stored first, events without a date last), read a
// slice at a time. Each slice is a statement of its own that goes on after
// the last row handed out, so between two slices the reading holds no lock
// on the event database: the reader program and this program's journal
// write meanwhile, and the memory taken stays that of one row. The moment
// the limit gives is taken once, at the first slice; an event written later
// is read when it comes after the row reached.
class OdczytEksportuZdarzen {
public:
    OdczytEksportuZdarzen(SqlZWartosciami warunek, int limit);

    // Reads on `baza` while `dalej` (asked before every row) says so and rows
    // remain, handing `linia` each row's export line in Windows-1250 (the
    // bytes of encodeAnsi(LiniaEksportuZdarzenia(...)), made without the
    // text; valid during the call). Whether rows may remain. Throws
    // platform::db::DbError.
    bool czytaj(platform::db::Connection& baza, const std::function<bool()>& dalej,
                const std::function<void(QByteArrayView)>& linia);

private:
    enum class Etap { Poczatek, ZData, BezDaty, Koniec };
    SqlZWartosciami kwerendaEtapu() const;
    void nastepnyEtap();

    SqlZWartosciami warunek_;
    int limit_;
    Etap etap_ = Etap::Poczatek;
    QVariant prog_;           // the limit's moment, as stored
    bool bezDaty_ = false;    // with a limit: the events without a date are read too
    bool poWierszu_ = false;  // the stage goes on after the row below
    QVariant dataWiersza_;
    qlonglong wiersz_ = 0;
    class Linia;
};

// What a note needs of one event.
struct ZdarzenieUwagi {
    QDateTime Data;
    QString IdTerm;
    QString NazwaUrzadzenia;
    QString Nazwisko;
    QString Stanowisko;
    QString Opis;
    int IndexUwagi = 0;  // 0: never had a note (an empty value too)
    bool Uwaga = false;
};

// The event with this rowid on the reviewed database `baza`; nothing when
// it is gone or can't be read.
std::optional<ZdarzenieUwagi> CzytajZdarzenieUwagi(platform::db::Connection& baza, qlonglong rowid);
// Marks the event with this rowid as having note record `numer`, on the
// event database of `polaczenie`; the rows changed (0: the event is gone),
// nothing after a failure (shown once).
std::optional<int> OznaczUwageZdarzenia(const QString& polaczenie, qlonglong rowid, int numer);
// Takes the note mark off the event (its record number stays).
std::optional<int> UsunZnakUwagiZdarzenia(const QString& polaczenie, qlonglong rowid);

// --- The key list window's take-out statistics ---

// Event codes of a take-out: a key taken, a locker opened.
inline constexpr int KodPobraniaKlucza = 102;
inline constexpr int KodOtwarciaSkrytki = 103;
// The take-outs of position `pozycja` (Stanowisko as decimal text without
// leading zeros) of device `numer` dated from 00:00 of `od` up to and
// including 00:00 of `doDnia`, on a connection of its own to the event
// database. 0 when they can't be counted.
long PoliczPobrania(const QString& numer, int pozycja, const QDate& od, const QDate& doDnia);
// --- The deletion of found events ---

// The number of events that meet `warunek` on `baza` (every event when it is
// empty). Throws platform::db::DbError.
int PoliczZdarzenia(platform::db::Connection& baza, const SqlZWartosciami& warunek);
// The highest rowid of the events on `baza` (0 when it holds none): no row
// of a copy of the database lies above it. Throws platform::db::DbError.
qlonglong NajwyzszyWierszZdarzen(platform::db::Connection& baza);
// Deletes from `baza`, in one transaction, the events that meet `warunek`
// (every event when it is empty) and that the archive copy `plikKopii` (a
// path of this file system) holds as they are: the same rowid, at most
// `doWiersza`, with the same value in every column both have. A rowid alone
// names no event for long: after another operator's emptying or deletion the
// engine numbers new rows from the highest one left, so a row written since
// the archive may carry the rowid of an archived one; it stays, as does a row
// changed since (a note added). The rows deleted. Throws
// platform::db::DbError (the archive missing or no event database among
// them), and then nothing is deleted.
int UsunZarchiwizowaneZdarzenia(platform::db::Connection& baza, const SqlZWartosciami& warunek,
                                const QString& plikKopii, qlonglong doWiersza);
// After an emptying: when no event is left, the file gives back the space
// the events took (VACUUM). A failure (another program reading the database
// just then) is passed over: the next events use that space.
void ZwolnijMiejscePustejBazyZdarzen(platform::db::Connection& baza);

// --- The repair: the events of a damaged copy appended to the event database ---

// The columns the repair copies, in this order.
inline constexpr int LiczbaKolumnNaprawy = 14;
enum KolumnaNaprawy {
    NaprawaData, NaprawaKodZd, NaprawaNazwisko, NaprawaStanowisko, NaprawaTyp, NaprawaIdOsoby, NaprawaIdTerm,
    NaprawaNazwaUrzadzenia, NaprawaOpis, NaprawaFirma, NaprawaMonitor, NaprawaAlarm, NaprawaIndexUwagi, NaprawaUwaga
};

// The reading of the rows of the copy's table dane stored after row
// `poWierszu` (its rowid; 0: every row), oldest stored first, with the
// repair's columns as stored (texts whole, NUL characters included); a
// column the table lacks reads as Null. Throws platform::db::DbError (no
// table dane: NotFound). Step it on `zrodlo`'s thread; it must end before
// `zrodlo` closes.
platform::db::Statement CzytajZdarzeniaDoNaprawy(platform::db::Connection& zrodlo, qint64 poWierszu = 0);
// The repair's columns of the row the reading stands on.
QVariantList WierszDoNaprawy(const platform::db::Statement& odczyt);
// The rowid in the copy of the row the reading stands on.
qint64 NumerWierszaDoNaprawy(const platform::db::Statement& odczyt);
// Appends one row, its values in the repair's column order, to Dane of
// `cel`. Throws platform::db::DbError (a value too long for its column, ...).
void DopiszZdarzenieNaprawy(platform::db::Connection& cel, const QVariantList& wartosci);
