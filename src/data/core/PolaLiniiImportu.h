#pragma once

// The lines and fields of an import text file (the persons window's CSV
// import, the import window's csv and txt files), parted by a separator the
// operator names. A field that begins with a double quote and has a closing
// one is read as the exports write a field holding the separator, a double
// quote or a line break (PoleWCudzyslowie): the separators and line ends
// between the quotes belong to it, a doubled quote inside stands for one,
// and what stands after the closing quote up to the next separator is kept
// after it. Any other field, one whose opening quote is never closed too, is
// taken as it stands. With a double quote as the separator nothing is
// quoted.

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// One line of an import file as the import reads it: one line of the file,
// or several when a quoted field holds line ends, which it keeps.
struct LiniaImportu {
    QString tekst;
    int numer = 1;  // the file's line it begins on, from 1
    int linii = 1;  // how many of the file's lines it takes
};
// The lines of an import file's text. Its line ends (CR LF, a lone LF or a
// lone CR; one at the very end opens no further line) part them, but for
// those inside a quoted field that begins a line or follows a separator and
// whose closing quote stands before a separator, a line end or the end of
// the text. An opening quote without such a closing one is a character of
// its line, which ends at its own line end: a stray quote in a file written
// by hand joins no lines.
QList<LiniaImportu> LinieImportu(QStringView tekst, QChar separator);

struct PolaLiniiImportu {
    // The fields each ended by a separator, at most as many as asked for.
    QStringList pola;
    // What follows the last of them, to the end of the line, read as one
    // field (separators in it kept); the whole line when none was asked for.
    QString reszta;
};
// The first `ile` fields of `linia` and the rest. A line with fewer
// separators (outside quoted fields) gives fewer fields, the text after the
// last separator being the rest.
PolaLiniiImportu PodzielLinieImportu(QStringView linia, QChar separator, int ile);

// A field as an export writes it: between double quotes, each of its quotes
// doubled, when it holds the separator, a double quote, a CR or an LF; as it
// is otherwise. LinieImportu and PodzielLinieImportu read it back as it was.
QString PoleWCudzyslowie(const QString& pole, QChar separator);
