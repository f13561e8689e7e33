#pragma once

// The CSV import of persons, its reading side: the file's lines (at most
// 1000 a run) and a line read into a person. A line holds the fields ID;
// name; department; valid from; valid to; function; descriptions 3 to 6;
// and description 7, the rest of the line. A field between double quotes,
// as the exports write one that holds the separator, a double quote or a
// line break, is read back as it was, line breaks included, and then takes
// more than one line of the file (core/PolaLiniiImportu.h); every other
// separator ends a field. The import writes the persons
// (ZapiszOsobeZImportu, tables/Osoby.h).

#include "tables/Osoby.h"

#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

inline constexpr int MaksLiniiImportu = 1000;

// An import file (Windows-1250): the text of its first 1000 lines, their
// line ends kept, and whether more followed. The lines the import reads are
// parted once the separator is known (LinieImportu). Nothing when the file
// can't be read.
struct PlikImportuOsob {
    QString tekst;
    int linii = 0;
    bool obciety = false;
};
std::optional<PlikImportuOsob> CzytajPlikImportuOsob(const QString& sciezka);

// A field that is a date: the whole field, blanks aside, reads as
// "yyyy-MM-dd" or in the long date format `formatDlugi`.
std::optional<QDate> DataZPolaImportu(const QString& pole, const QString& formatDlugi);

// What a line gives.
struct LiniaImportuOsoby {
    // The person; nothing for a line that is skipped (its ID is not above 0:
    // a header line) or that fails.
    std::optional<OsobaZImportu> osoba;
    // Why the line can't be imported (the run stops there): no separator
    // after the ID, fewer than ten separators, an ID out of range.
    std::optional<QString> blad;
};
// Reads `linia` with `separator`: the ID is the number field 1 begins with
// (leading zeros and blanks aside; a word is 0); the name is cut to 40, the
// department to 20 (its double quotes made apostrophes, as the department
// list stores them), the function and descriptions to 30; field 11 is
// everything after the tenth separator, separators included.
LiniaImportuOsoby CzytajLinieImportuOsoby(const QString& linia, QChar separator, const QString& formatDlugi);
