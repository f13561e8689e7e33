#pragma once

// The text files of the import, as values: "csv" lines (name, card,
// function) and "txt" lines (device, name, card, eight positions), fields
// parted by a separator the operator types. The format check, the reading
// of the lines into the person work table's entries and the lines the
// readers report; the window does the database work.
//
// A csv line has at least 2 separators: the name before the first (its
// first 40 characters), the card between the first and the second, the
// function the 20 characters after the second (further separators
// included). A txt line has at least 10: the device (its value in at least
// four digits), the name (trimmed, its first 40 characters), the card, then
// positions 1..7 between separators and position 8 the three characters
// after the tenth. Cards are decoded by NumerKartyZTekstu. A field between
// double quotes (one holding the separator, a double quote or a line break,
// as the exports write it) is read as it was written
// (core/PolaLiniiImportu.h); separators and line ends inside it count for
// nothing.

#include "state/OsobyTab.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

enum class RodzajPlikuTekstowego { Csv, Txt };

// The file kind of a path's last three characters, compared exactly.
std::optional<RodzajPlikuTekstowego> RodzajPlikuTekstowegoZeSciezki(const QString& sciezka);

// At most so many lines that are not blank: each is an entry of the person work table.
inline constexpr long NajwiecejLiniiPlikuTekstowego = 64000;

// The lines of a text file's contents, a quoted field's line ends kept
// inside its line (LinieImportu).
QStringList LinieTekstuImportu(QStringView tekst, QChar separator);

// A text trimmed of blanks (not of other white space) at both ends.
QStringView BezOdstepow(QStringView tekst);
// A line that is empty once blanks are trimmed from both ends: skipped by
// the check and by the reading.
bool LiniaPusta(QStringView linia);

// Why a file is refused before anything is read from it.
struct BladFormatuPliku {
    enum Rodzaj { ZaMaloSeparatorow, ZaDuzoLinii };
    Rodzaj rodzaj = ZaMaloSeparatorow;
    QString linia;  // the first line with too few separators
};
std::optional<BladFormatuPliku> SprawdzFormatPliku(const QStringList& linie, RodzajPlikuTekstowego rodzaj,
                                                   QChar separator);

// A person a line gives, in entry `wpis` of the person work table.
struct OsobaZPlikuTekstowego {
    long wpis = 0;
    // csv: the name, card, function, an empty department and the default
    // PIN; txt: the device, name, card and positions. Nothing else.
    WpisOsobyTab dane;
    QString urzadzenie;     // txt: the device number in at least four digits
    bool bezKarty = false;  // txt: no usable card: not imported (and `wpis` is reused)
};

// The person of one line (not blank) of a checked file. A csv line without
// a usable card gets the card of "<wpis>/9".
OsobaZPlikuTekstowego CzytajLinieCsv(QStringView linia, QChar separator, long wpis, const QString& domyslnyPin);
OsobaZPlikuTekstowego CzytajLinieTxt(QStringView linia, QChar separator, long wpis);

// The persons of a checked file's lines, blank lines skipped: a csv entry
// for every line, a txt entry for every line with a card.
std::vector<OsobaZPlikuTekstowego> CzytajLiniePliku(const QStringList& linie, RodzajPlikuTekstowego rodzaj,
                                                    QChar separator, const QString& domyslnyPin);

// The position list of a txt line's eight position fields: each value,
// rounded, in 1..999 becomes a three-digit code, in field order, back to back.
QString ListaStanowiskImportu(const QStringList& pola);

// The lines the readers report (fields with their padding):
// csv, a card already in Osoby, in the log: "<wpis in four digits>| <name>| <card>| <the person found>| <its card>";
QString LiniaZnanejKartyCsv(const OsobaZPlikuTekstowego& osoba, const QString& opisOsoby, const QString& kartaOsoby);
// and in raport.txt: "<name>| <card>| <its card>| <the person found>";
QString LiniaRaportuCsv(const OsobaZPlikuTekstowego& osoba, const QString& opisOsoby, const QString& kartaOsoby);
// csv previewed: "<wpis in four digits> | <name> | <function> | <card>";
QString LiniaPodgladuCsv(const OsobaZPlikuTekstowego& osoba);
// txt previewed: "<device> | <name> | <card> | <positions>";
QString LiniaPodgladuTxt(const OsobaZPlikuTekstowego& osoba);
// txt, a person made: "<ID> <name>".
QString LiniaNowejOsobyTxt(long idOsoby, const QString& nazwisko);
