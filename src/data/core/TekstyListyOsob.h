#pragma once

// The texts of the persons window's printed list and CSV export: the column
// header of the printout, a person's printed line, the pages with their
// headers, and the export's head, a person's fields and the person's device
// lines. Each builder returns text; none prints or writes anything. Every
// line ends in CR LF.

#include "core/Wiadomosc.h"
#include "tables/OsobyWTerminalu.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace platform::db {
class Recordset;
}

// The columns of a person row that the printout and the export use, as
// stored (Null an invalid QVariant).
struct OsobaWykazu {
    QVariant IdOsoby;
    QVariant NazwiskoImie;
    QVariant OdKiedy;
    QVariant DoKiedy;
    bool Aktywny = false;
    bool Monitorowana = false;
    bool DostepDoProgramu = false;
    QVariant Nazwadzialu;
    QVariant Funkcja;
    QVariant Opis3, Opis4, Opis5, Opis6, Opis7;
    QVariant Dzialanie;
};
// Row `pozycja` (1-based) of a recordset over Osoby, read without moving
// its current row; a column the recordset lacks reads as Null.
OsobaWykazu CzytajOsobeWykazu(const platform::db::Recordset& osoby, int pozycja);

// --- The printed list ---

// A page is full at this count of lines: its header counts 7 lines on the
// first page and 6 on the others, every person 1.
inline constexpr int LiniiStronyOsob = 50;

// The column header line (no line end) from the captions of the persons
// grid's columns 0 to 8; columns 2 and 3 are left out, 4 to 6 are not padded
// so that one-letter captions line up with the marks below them.
QString TekstTabeliWykazu(const QStringList& podpisy);
// A person's printed line, 105 characters for an ID of up to five digits.
QString WierszWydrukuOsoby(const OsobaWykazu& osoba);
// The printed list: each page its header (title, long date and time of
// `teraz` in the interface language, page number, `tabela`) and its person
// lines. Every line of `wiersze` is printed, however many pages it takes; an
// empty list gives the first page's header alone.
QStringList StronyWydrukuOsob(const QStringList& wiersze, const QString& tabela, const QDateTime& teraz);

// --- The CSV export ---

// The export's head: the title line (`podsumowanie`, the window's caption,
// with the date in the long date format of the options and the time), an
// empty line, the column line and an empty line.
QString NaglowekEksportuOsob(const QString& podsumowanie, const QDateTime& teraz);
// A person's fields 1 to 15, each followed by ";". A field that holds ";" or
// a double quote is put between double quotes with its quotes doubled, so
// that the columns stay in place.
QString PolaEksportuOsoby(const OsobaWykazu& osoba);
// How the export's message names a person whose fields hold a character
// that Windows-1250 has not (the file gets "?" for it): the ID in five
// digits and the name, "00009 Nguyễn Văn"; nothing when every one fits.
std::optional<QString> OsobaSpozaStronyKodowej(const OsobaWykazu& osoba);
// The message after an export that wrote such characters as "?" (text 956),
// naming the persons (the first 20, then "...").
Wiadomosc WiadomoscZnakowSpozaStrony(const QStringList& osoby);
// A person's device part: with no row, text 373 and the line end; otherwise
// one line per row (number, name, access mode, "X" or a blank for an active
// row, the slots ST1..ST8, separated by ";" and quoted as above), every line
// after the first preceded by `prefiks` (the person's fields).
QString TekstUrzadzenOsoby(const std::vector<UrzadzenieOsoby>& urzadzenia, const QString& prefiks);
