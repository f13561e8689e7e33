#pragma once

// The fields of one line of an import text file (the persons window's CSV
// import, the import window's csv and txt files), parted by a separator the
// operator names. A field that begins with a double quote and has a closing
// one is read as the exports write a field holding the separator or a
// double quote (PoleWCudzyslowie): the separators between the quotes belong
// to it, a doubled quote inside stands for one, and what stands after the
// closing quote up to the next separator is kept after it. Any other field,
// one whose opening quote is never closed too, is taken as it stands. With
// a double quote as the separator nothing is quoted.

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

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
// doubled, when it holds the separator or a double quote; as it is
// otherwise. PodzielLinieImportu reads it back as it was.
QString PoleWCudzyslowie(const QString& pole, QChar separator);
