#pragma once

// Table Dane of the event database, one row per event: the reader program's
// device events and this program's journal rows. Every statement of this
// program on Dane lives here.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantList>

#include <array>
#include <optional>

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

// The statement of a search: the events that meet `warunek`, newest first,
// at most `limit` of them (0: all) with every further row of the same moment
// as the last one kept (a tie at the limit is listed whole, so the count may
// exceed the limit). Events without a date are listed only without a limit.
SqlZWartosciami ZbudujKwerendeZdarzen(const SqlZWartosciami& warunek, int limit);
