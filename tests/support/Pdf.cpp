/*
 * Turns the output of the poppler tools into page texts, page counts and measured sheets, and
 * judges printouts by them. Every reading goes through one runner, which reports a failed run to
 * the test and gives an empty string, so the readers then yield an empty list or 0. The two checks
 * work on the measured sheets and count a document without any as a failure, never as a pass. The
 * printer setup works the other way round: it directs a QPrinter into the PDF that is read back
 * later.
 */
#include "support/Pdf.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <optional>

#include <gtest/gtest.h>

namespace kavtest {

QString Poppler(const QString& tool, const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        ADD_FAILURE() << tool.toStdString() << " is missing (package poppler-utils)";
        return {};
    }
    QProcess process;
    process.start(program, arguments);
    // A tool that doesn't start or takes over two minutes fails here as one with a non-zero exit
    // code does. ADD_FAILURE doesn't stop the test, so callers must cope with the empty result.
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList StronyPdf(const QString& pdf)
{
    QStringList strony = Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                             .split(QLatin1Char('\f'));
    // "a\fb\f" splits into "a", "b" and "", and the last goes. Only one is dropped, so a blank
    // last page still counts. Empty output splits into one empty string and ends as an empty list.
    if (!strony.isEmpty() && strony.last().trimmed().isEmpty())
        strony.removeLast();  // pdftotext ends every page with a form feed
    return strony;
}

int LiczbaStronPdf(const QString& pdf)
{
    // Multiline lets ^ match at the start of any line of pdfinfo's output. Without a match the
    // capture is empty and toInt() gives 0.
    static const QRegularExpression strony(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    return strony.match(Poppler(QStringLiteral("pdfinfo"), {pdf})).captured(1).toInt();
}

QList<ArkuszPdf> ArkuszePdf(const QString& pdf)
{
    // One pattern for both tags keeps them in document order, which is what ties a word to its
    // page. Groups 1 and 2 are set for a page, 3 to 6 for a word.
    static const QRegularExpression element(
        QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\"|"
                       "<word xMin=\"([\\d.-]+)\" yMin=\"([\\d.-]+)\" xMax=\"([\\d.-]+)\" yMax=\"([\\d.-]+)\""));
    QList<ArkuszPdf> arkusze;
    const QString opis = Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    for (auto it = element.globalMatch(opis); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty()) {
            arkusze.append({QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), QRectF()});
        } else if (!arkusze.isEmpty()) {
            const QRectF slowo(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                               QPointF(m.captured(5).toDouble(), m.captured(6).toDouble()));
            ArkuszPdf& arkusz = arkusze.last();
            // A null box marks a sheet with no word yet. The lowest height starts at 0, so the
            // first word must replace it instead of going through min(). Words (10,20)-(50,32) and
            // (60,20)-(90,34) give the box (10,20)-(90,34) and the heights 12 and 14.
            const bool pierwsze = arkusz.tekst.isNull();
            arkusz.tekst = pierwsze ? slowo : arkusz.tekst.united(slowo);
            arkusz.najnizszeSlowo = pierwsze ? slowo.height() : std::min(arkusz.najnizszeSlowo, slowo.height());
            arkusz.najwyzszeSlowo = std::max(arkusz.najwyzszeSlowo, slowo.height());
        }
    }
    return arkusze;
}

::testing::AssertionResult JedenRozmiarCzcionki(const QString& pdf)
{
    constexpr double Tolerancja = 0.01;  // points: pdftotext's rounding
    const QList<ArkuszPdf> arkusze = ArkuszePdf(pdf);
    std::optional<double> wysokosc;
    for (int a = 0; a < arkusze.size(); ++a) {
        const ArkuszPdf& arkusz = arkusze[a];
        if (arkusz.tekst.isNull())
            continue;
        // The first sheet with text sets the height for all, by its tallest word. Its own lowest
        // word is compared too, so 12 and 14 on that sheet already fail.
        if (!wysokosc)
            wysokosc = arkusz.najwyzszeSlowo;
        if (std::abs(arkusz.najnizszeSlowo - *wysokosc) > Tolerancja
            || std::abs(arkusz.najwyzszeSlowo - *wysokosc) > Tolerancja)
            return ::testing::AssertionFailure() << "the words of sheet " << a + 1 << " are " << arkusz.najnizszeSlowo
                                                 << ".." << arkusz.najwyzszeSlowo << " pt high, those of the first "
                                                 << *wysokosc << " pt";
    }
    // Without this a blank document would pass, having no word to differ.
    if (!wysokosc)
        return ::testing::AssertionFailure() << "no text";
    return ::testing::AssertionSuccess();
}

std::function<void(QPrinter&)> DrukujNaPapierze(const QString& pdf, const Papier& papier)
{
    // Captured by value, since the function may be called after the arguments are gone. The
    // orientation is left to the printing code.
    return [pdf, papier](QPrinter& drukarka) {
        drukarka.setOutputFormat(QPrinter::PdfFormat);
        drukarka.setOutputFileName(pdf);
        drukarka.setPageSize(QPageSize(papier.rozmiar));
        const double m = papier.marginesMm;
        drukarka.setPageMargins(QMarginsF(m, m, m, m), QPageLayout::Millimeter);
    };
}

::testing::AssertionResult ArkuszeNaPapierze(const QString& pdf, const Papier& papier)
{
    constexpr double Tolerancja = 1.0;  // points
    const QSizeF pionowo = QPageSize(papier.rozmiar).size(QPageSize::Point);
    // QPageSize gives the portrait size, so the sides are swapped: A4's 595 x 842 pt becomes 842 x
    // 595.
    const QSizeF poziomo(pionowo.height(), pionowo.width());
    // Millimetres to points, 72 to the inch of 25.4 mm: 10 mm is 28.35 pt.
    const double margines = papier.marginesMm * 72 / 25.4;
    const QList<ArkuszPdf> arkusze = ArkuszePdf(pdf);
    if (arkusze.isEmpty())
        return ::testing::AssertionFailure() << "no sheets";
    for (int a = 0; a < arkusze.size(); ++a) {
        const ArkuszPdf& arkusz = arkusze[a];
        if (std::abs(arkusz.rozmiar.width() - poziomo.width()) > Tolerancja
            || std::abs(arkusz.rozmiar.height() - poziomo.height()) > Tolerancja)
            return ::testing::AssertionFailure() << "sheet " << a + 1 << " is " << arkusz.rozmiar.width() << " x "
                                                 << arkusz.rozmiar.height() << " pt";
        // The tolerance widens the area on each side. With 10 mm margins an 842 x 595 sheet allows
        // 27.35..814.65 across and 27.35..567.65 down.
        const QRectF obszar = QRectF(QPointF(0, 0), arkusz.rozmiar)
                                  .adjusted(margines - Tolerancja, margines - Tolerancja, Tolerancja - margines,
                                            Tolerancja - margines);
        if (!arkusz.tekst.isNull() && !obszar.contains(arkusz.tekst))
            return ::testing::AssertionFailure()
                   << "the text of sheet " << a + 1 << " spans " << arkusz.tekst.left() << ".."
                   << arkusz.tekst.right() << " x " << arkusz.tekst.top() << ".." << arkusz.tekst.bottom()
                   << " pt, beyond the margins " << obszar.left() << ".." << obszar.right() << " x " << obszar.top()
                   << ".." << obszar.bottom();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace kavtest
