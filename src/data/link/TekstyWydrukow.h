#pragma once

// The texts of the device window's printouts and CSV exports: the page
// header, a device's configuration, the column headers of the persons grid,
// one person-in-device row printed or as a line of the ";"-separated file, and
// the whole report cut into pages. Each builder returns text (and the printed
// lines it holds where the caller counts them); none writes anything.
//
// Every line ends in CR LF. Pages hold LiniiNaStronie counted lines; the
// counts follow the layout the printouts have always had (a page header
// counts 5 lines, every other line 1), so a page breaks where it always did.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <vector>

inline constexpr int LiniiNaStronie = 50;

// A piece of printout text and the lines it counts.
struct TekstWydruku {
    QString tekst;
    int linii = 0;
};

// The header of a printed page: three empty lines, then three blanks, the
// long date, a TAB and the long time of `teraz` in the interface language.
// Counts 5 lines.
TekstWydruku NaglowekWydruku(const QDateTime& teraz);

// The configuration of device `numer`: the page header, the number, the
// name, the type title; for a key depository (KAV or BEL) its counts and
// times and every zone 1..16 with its positions (28 to a line; an empty zone
// as its name and colon alone); then the names of its key positions (16 to a
// line with ";" in an export). A device without a row gives the header, the
// number line and empty values.
TekstWydruku TekstKonfiguracjiUrzadzenia(const QString& numer, const QDateTime& teraz, bool trybEksportu);

// One zone's lines in the configuration text (`strefa` 1..16, `kod` its zone
// string). Counts one line plus one per break after every 28 positions.
TekstWydruku TekstStrefy(int strefa, const QString& kod);

// A person-in-device row as the persons grid shows it: the values of its
// columns in the grid's order, from the first up to the last one shown (a
// narrowed grid gives fewer), and the device number of the row.
struct WierszOsobyWydruku {
    QVariant IdTerm;
    QVariantList kolumny;
};

// The printed line of a row (one line, CR LF at its end). With `formatCsv`
// (one person's rows across devices) the device number comes first.
QString TekstOsobUrzadzenia(const WierszOsobyWydruku& wiersz, bool formatCsv);
// The same row as a line of the ";"-separated file: every field followed by
// ";". A field holding ";" or a double quote is put between double quotes,
// inner quotes doubled, so that the columns stay in place.
QString WierszOsobyUrzadzenia(const WierszOsobyWydruku& wiersz, bool formatCsv);
// One field of the file, quoted as above when it needs it (PoleWCudzyslowie
// of core/PolaLiniiImportu.h with ";"); the imports read it back.
QString PoleCsv(const QString& pole);

// The column-header line of a printout from the persons grid's captions (in
// grid order), CR LF at its end; columns after the 21st give nothing.
QString TekstTabeli(const QStringList& podpisy);
// The column-header line of an export: "Numer;" first with `formatCsv`, then
// the trimmed captions with ";" after each, the last four columns left out.
QString TekstTabeliEksport(const QStringList& podpisy, bool formatCsv);

// A report of the device window: its heading part (configuration text or
// page header and caption line, with its count), the column-header line, the
// rows, and how it is written.
struct Raport {
    TekstWydruku czescNaglowkowa;
    QString tabela;
    std::vector<WierszOsobyWydruku> wiersze;
    bool formatCsv = false;
    QDateTime teraz;
};

// The report's printed pages: a page is complete when it counts
// LiniiNaStronie lines after a row; every further page begins with its date,
// time and text 411 ("Strona ") with its number, then the column headers.
// Every page is kept, however many; a page that would hold only the next
// page's heading is left out.
QStringList StronyRaportu(const Raport& raport);
// The report as one text for the file: the heading part, the column headers
// and the file lines of the rows, not cut into pages.
QString TekstEksportuRaportu(const Raport& raport);

// --- Shared with the event review's printout ---

// `szerokosc` blanks with `tekst` written over them from column `od`
// (1-based), cut at the field's end.
QString Komorka(int szerokosc, const QString& tekst, int od = 1);
// The long date, `miedzy`, and the long time of `teraz` in the interface
// language: every printout's date and time.
QString DataICzas(const QDateTime& teraz, const QString& miedzy);
