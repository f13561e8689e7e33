#pragma once

// Reading back what a test printed to PDF, with the poppler tools.

#include <QList>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

class QPrinter;

namespace kavtest {

// Runs poppler tool `tool` (pdftotext, pdffonts, pdfinfo) with `arguments`
// and gives its output; a missing tool or a failed run fails the test.
QString Poppler(const QString& tool, const QStringList& arguments);

// The text of each page of `pdf`, as pdftotext -layout lays it out.
QStringList StronyPdf(const QString& pdf);

// The number of pages of `pdf` as pdfinfo gives it (0 when it can't tell).
int LiczbaStronPdf(const QString& pdf);

// One sheet of a PDF: its size and the box that holds every word printed on
// it (empty for a sheet without text), in points from its top left corner,
// and the heights of its lowest and its tallest word (in one font, a word's
// height follows the font's size alone).
struct ArkuszPdf {
    QSizeF rozmiar;
    QRectF tekst;
    double najnizszeSlowo = 0;
    double najwyzszeSlowo = 0;
};
// The sheets of `pdf`, as pdftotext -bbox measures them.
QList<ArkuszPdf> ArkuszePdf(const QString& pdf);
// Every word on every sheet of `pdf` is as high as every other: the whole
// document is printed in one font size.
::testing::AssertionResult JedenRozmiarCzcionki(const QString& pdf);

// The paper a printer chosen in the printer dialog prints on: its size and
// the margin on each side.
struct Papier {
    const char* nazwa;
    QPageSize::PageSizeId rozmiar;
    double marginesMm;
};
// The papers of the printers the printouts are tried on.
inline const Papier PapieryDrukarek[] = {
    {"A4", QPageSize::A4, 10},
    {"Letter", QPageSize::Letter, 10},
    {"A4 with margins of 25 mm", QPageSize::A4, 25},
};
// What the printer dialog sets up to print into `pdf` on `papier` (for
// FakeDialogService::expectPrinter).
std::function<void(QPrinter&)> DrukujNaPapierze(const QString& pdf, const Papier& papier);
// Every sheet of `pdf` is `papier` in landscape and holds its text within the
// margins: nothing runs past an edge.
::testing::AssertionResult ArkuszeNaPapierze(const QString& pdf, const Papier& papier);

}  // namespace kavtest
