#pragma once

// Reading back what a test printed to PDF, with the poppler tools.

#include <QString>
#include <QStringList>

namespace kavtest {

// Runs poppler tool `tool` (pdftotext, pdffonts, pdfinfo) with `arguments`
// and gives its output; a missing tool or a failed run fails the test.
QString Poppler(const QString& tool, const QStringList& arguments);

// The text of each page of `pdf`, as pdftotext -layout lays it out.
QStringList StronyPdf(const QString& pdf);

}  // namespace kavtest
