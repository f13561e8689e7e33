#pragma once

// The texts of the event review's printout and export, built from what the
// window shows (the grid's header and cells, the labels, the options frame);
// none prints or writes anything.
//
// Printout: TAB-indented lines ended by CR LF in fields of fixed width.
// Export: title and filter lines ended by a lone CR, the column titles and
// the events by CR LF, values joined by ";".

#include "link/TekstyWydrukow.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

// A page holds this many counted lines; the printout at most this many pages.
inline constexpr int LiniiStronyZdarzen = 65;
inline constexpr int NajwiecejStronZdarzen = 50;
// The visible-events printout and export take at most this many rows.
inline constexpr int NajwiecejWidocznychZdarzen = 101;
// ... and expect this many, for their progress bar.
inline constexpr int OczekiwaneWidoczneZdarzenia = 60;

// The options frame as it stands when the printout or export is made.
struct FiltrPrzegladu {
    QStringList rodziny;                   // the captions of the ticked family boxes, in order
    std::optional<QDate> od;               // the date pickers
    std::optional<QDate> doDnia;
    QList<QPair<QString, QString>> opcje;  // ticked options 0..3: caption, option text
};

// The filter lines, without indent or line end: "Opcje: ", a line per
// ticked family, the period when a picker holds a date (each date in
// `formatDaty`), a line per ticked option.
QStringList LinieFiltru(const FiltrPrzegladu& filtr, const QString& formatDaty);

// What the title of both says of the search.
struct TytulPrzegladu {
    QString nazwaPliku;      // the reviewed file's name
    QString etykietaPliku;   // the file label: the name, two blanks, the file's date and time
    QString podpisLiczby;    // "Ilość rekordów = "
    QString liczba;          // the rows of the last search
};

// --- Printout ---

// The column title line from the grid's header titles: an empty line, TAB,
// the titles of columns 0..7 and 9 in their fields, CR LF.
QString NaglowekTabeliZdarzen(const QStringList& tytuly);
// The line of one event from the grid's cells 0..9 (the note mark, 8, left out).
QString LiniaWydrukuZdarzenia(const QStringList& komorki);
// Page 1 up to and with the column titles, counted: two empty lines, the
// page header, the title, the filter lines (`filtr` set: the search had
// conditions), the column titles.
TekstWydruku PierwszaStronaZdarzen(const QDateTime& teraz, const TytulPrzegladu& tytul,
                                   const std::optional<QStringList>& filtr, const QString& naglowekTabeli);

// The pages of the printout of all events, built an event at a time: a page
// is complete when it counts LiniiStronyZdarzen lines after an event line;
// each later page starts with two empty lines, its header and the column
// titles. Completing page 50 ends the printout: later events are refused.
class StronyZdarzen {
public:
    StronyZdarzen(TekstWydruku pierwsza, QString naglowekTabeli);

    // Adds an event line; `teraz` dates a page begun after it. False once
    // the printout holds its 50 pages (this line completed the last one).
    bool Dodaj(const QString& linia, const QDateTime& teraz);
    // Adds an event line to the page begun, never breaking it (the visible
    // events all go on page 1).
    void Dopisz(const QString& linia);
    // The pages: the complete ones and the page begun, when it holds an event
    // line (page 1 always).
    QStringList Zakoncz() const;
    // The number of the page being built.
    int NumerStrony() const { return int(strony_.size()) + 1; }
    bool Pelne() const { return strony_.size() >= NajwiecejStronZdarzen; }

private:
    QStringList strony_;
    TekstWydruku strona_;
    QString naglowekTabeli_;
};

// --- Export ---

// The title block (four lines ended by CR), CR LF, the filter lines ended by
// CR (`filtr` set), CR LF and the column titles of `tytuly`: every field
// followed by "; ", CR LF at the end.
QString PoczatekEksportuZdarzen(const QDateTime& teraz, const TytulPrzegladu& tytul,
                                const std::optional<QStringList>& filtr, const QStringList& tytuly);
