/*
 * Prints text through Printer into a PDF in a temporary folder, then reads the file back with
 * command-line PDF tools, so that both the printer's own figures and the finished pages are
 * checked. A document grows through print() and newPage() and is closed by endDoc(); its pages are
 * read only after that. Several tests keep the Printer in an inner block so that it is gone before
 * the file is opened. The fixture gives each test a folder of its own, so one file name serves
 * them all.
 */
#include "print/Printer.h"

#include "support/Pdf.h"

#include <QFontDatabase>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::print::Printer;

namespace {

class PrinterTest : public ::testing::Test {
protected:
    QString Pdf() const { return dir_.filePath(QStringLiteral("wydruk.pdf")); }

    // The text of each page, as pdftotext lays it out.
    QStringList Strony() const { return kavtest::StronyPdf(Pdf()); }

    QTemporaryDir dir_;
};

}  // namespace

TEST_F(PrinterTest, PrintsPolishTextOnTwoPages)
{
    {
        Printer printer(Pdf());
        printer.setFontName(QStringLiteral("Courier New CE"));
        printer.setFontSize(10);
        ASSERT_TRUE(printer.print(QStringLiteral("Zażółć gęślą jaźń\r\nŁÓDŹ, ŚWIĘTOKRZYSKIE")));
        printer.newPage();
        ASSERT_TRUE(printer.print(QStringLiteral("Strona 2")));
        EXPECT_EQ(printer.pageCount(), 2);
        ASSERT_TRUE(printer.endDoc());
    }

    const QStringList strony = Strony();
    // The page count is asserted first because the lines below index both pages; with fewer pages
    // the test stops here.
    ASSERT_EQ(strony.size(), 2);
    EXPECT_TRUE(strony[0].contains(QStringLiteral("Zażółć gęślą jaźń")));
    EXPECT_TRUE(strony[0].contains(QStringLiteral("ŁÓDŹ, ŚWIĘTOKRZYSKIE")));
    EXPECT_FALSE(strony[0].contains(QStringLiteral("Strona 2")));
    EXPECT_TRUE(strony[1].contains(QStringLiteral("Strona 2")));
}

TEST_F(PrinterTest, EachLineMovesDownByTheLineHeightAndBackToTheLeft)
{
    Printer printer(Pdf());
    // Starting away from the left edge makes the return to 0 visible; from 0 the later check would
    // pass even if print() never moved back.
    printer.setCurrentX(720);
    const double wysokosc = printer.textHeight();
    ASSERT_GT(wysokosc, 0);

    printer.print(QStringLiteral("pierwszy\r\ndrugi\nczwarty po pustym\n"));

    // Four lines (the last, empty one included) at 10 points: a line is
    // about 10-12 points, that is 200-240 twips.
    EXPECT_EQ(printer.currentX(), 0);
    // Both "\r\n" and "\n" count as one line break, and print() ends its last line too, so the
    // position is four heights down.
    EXPECT_DOUBLE_EQ(printer.currentY(), 4 * wysokosc);
    EXPECT_GT(wysokosc, 190);
    EXPECT_LT(wysokosc, 260);
    printer.endDoc();
    // Closing the document puts the position back at the top, ready for the next one.
    EXPECT_EQ(printer.currentY(), 0);
}

TEST_F(PrinterTest, PageBreakRightBeforeTheEndLeavesNoBlankPage)
{
    {
        Printer printer(Pdf());
        printer.print(QStringLiteral("jedyna strona"));
        // The page opened here has nothing printed on it, and endDoc() has to leave it out of the
        // file.
        printer.newPage();
        ASSERT_TRUE(printer.endDoc());
    }
    EXPECT_EQ(Strony().size(), 1);
}

TEST_F(PrinterTest, TextRunningPastThePageFootGoesOnToANewPage)
{
    int liniiNaStronie = 0;
    {
        Printer printer(Pdf());
        // The cast drops the fraction, which leaves the number of whole lines that fit: a page
        // 60.7 lines high takes 60.
        liniiNaStronie = static_cast<int>(printer.pageHeight() / printer.textHeight());
        ASSERT_GT(liniiNaStronie, 40);
        QStringList linie;
        for (int i = 1; i <= liniiNaStronie + 3; ++i)
            linie << QStringLiteral("linia %1").arg(i);
        printer.print(linie.join(QStringLiteral("\r\n")));
        EXPECT_EQ(printer.pageCount(), 2);
        EXPECT_DOUBLE_EQ(printer.currentY(), 3 * printer.textHeight());
        ASSERT_TRUE(printer.endDoc());
    }

    const QStringList strony = Strony();
    ASSERT_EQ(strony.size(), 2);
    // The newline in the searched text ends the number, so that "linia 6" would not be found
    // inside "linia 60".
    EXPECT_TRUE(strony[0].contains(QStringLiteral("linia %1\n").arg(liniiNaStronie)));
    EXPECT_FALSE(strony[0].contains(QStringLiteral("linia %1\n").arg(liniiNaStronie + 1)));
    EXPECT_TRUE(strony[1].contains(QStringLiteral("linia %1\n").arg(liniiNaStronie + 1)));
    EXPECT_TRUE(strony[1].contains(QStringLiteral("linia %1\n").arg(liniiNaStronie + 3)));
}

// The size at which a page fits a sheet: the size asked for where the page
// fits at it, else the largest that fits (2% more does not), as measured on
// the printer; printed at that size the page takes one sheet, its last line
// and the end of its widest on it.
TEST_F(PrinterTest, APageFitsItsSheetAtTheSizeMeasuredForIt)
{
    struct Strona {
        const char* opis;
        int linii;
        int znakow;  // of the widest line, after a leading tab
        Printer::Orientation orientacja;
        bool miesciSie;
    };
    const Strona strony[] = {
        {"a page that fits", 40, 70, Printer::Orientation::Portrait, true},
        {"too many lines", 130, 40, Printer::Orientation::Portrait, false},
        {"too wide", 10, 200, Printer::Orientation::Landscape, false},
        {"too long and too wide", 90, 180, Printer::Orientation::Landscape, false},
    };
    for (const Strona& strona : strony) {
        SCOPED_TRACE(strona.opis);
        QStringList linie;
        // Each line is padded with dots to the given length, the tab counting as one character,
        // and closed by a bar. A length of 70 gives 71 characters, which span 78 columns once the
        // tab has moved to column 8.
        for (int i = 1; i <= strona.linii; ++i)
            linie << QStringLiteral("\tlinia %1 ").arg(i).leftJustified(strona.znakow, u'.') + u'|';
        const QString tekst = linie.join(QStringLiteral("\r\n"));
        {
            Printer printer(Pdf());
            printer.setOrientation(strona.orientacja);
            // Captures by reference, so each call measures again at the font size the printer has
            // at that moment; the test relies on this when it changes the size between calls.
            const auto miesciSie = [&] {
                return strona.linii * printer.textHeight() <= printer.pageHeight()
                       && printer.textWidth(linie.last()) <= printer.pageWidth();
            };
            const double rozmiar = printer.fontSizeToFit({tekst}, 10);
            EXPECT_DOUBLE_EQ(printer.fontSize(), 10);  // measuring changes nothing
            if (strona.miesciSie) {
                EXPECT_DOUBLE_EQ(rozmiar, 10);
            } else {
                EXPECT_LT(rozmiar, 10);
                // Two percent above the returned size must already be too big, which shows that
                // the result is close to the limit and not merely small enough.
                printer.setFontSize(rozmiar * 1.02);
                EXPECT_FALSE(miesciSie());
            }
            printer.setFontSize(rozmiar);
            EXPECT_TRUE(miesciSie());
            ASSERT_TRUE(printer.print(tekst));
            EXPECT_EQ(printer.pageCount(), 1);
            ASSERT_TRUE(printer.endDoc());
        }
        EXPECT_EQ(kavtest::LiczbaStronPdf(Pdf()), 1);
        // Finding the last line together with its closing bar proves that neither the foot of the
        // page nor the right end of the line was lost.
        EXPECT_TRUE(Strony().value(0).contains(
            QRegularExpression(QStringLiteral("linia %1 \\.*\\|").arg(strona.linii))));
        const QList<kavtest::ArkuszPdf> arkusze = kavtest::ArkuszePdf(Pdf());
        ASSERT_EQ(arkusze.size(), 1);
        // The text's bounding box must end within the sheet, because extracted text alone does not
        // show where on the sheet it lies.
        EXPECT_LE(arkusze[0].tekst.right(), arkusze[0].rozmiar.width());
        EXPECT_LE(arkusze[0].tekst.bottom(), arkusze[0].rozmiar.height());
    }
}

TEST_F(PrinterTest, TabsAdvanceToTheNextColumnOfEight)
{
    {
        Printer printer(Pdf());
        printer.print(QStringLiteral("\tA\r\n12345678B\r\nxyz\tC"));
        ASSERT_TRUE(printer.endDoc());
    }
    const QStringList strony = Strony();
    ASSERT_EQ(strony.size(), 1);
    // "\tA" puts A in column 8, like the B after eight digits and the C
    // after "xyz" and a tab.
    const QStringList linie = strony[0].split(QLatin1Char('\n'));
    // value(0) gives an empty string when no line holds the letter; indexOf() then returns -1 and
    // the column checks fail without an out-of-range access.
    const QString pierwsza = linie.filter(QStringLiteral("A")).value(0);
    const QString druga = linie.filter(QStringLiteral("B")).value(0);
    const QString trzecia = linie.filter(QStringLiteral("C")).value(0);
    const qsizetype kolumnaB = druga.indexOf(QLatin1Char('B'));
    // Measured from the digit 1 and not from the start of the line, so blanks that the extracted
    // layout puts in front do not count.
    EXPECT_EQ(kolumnaB - druga.indexOf(QLatin1Char('1')), 8);
    EXPECT_EQ(pierwsza.indexOf(QLatin1Char('A')), kolumnaB);
    EXPECT_EQ(trzecia.indexOf(QLatin1Char('C')), kolumnaB);
}

TEST_F(PrinterTest, CourierNewCEPrintsInAnInstalledMonospacedFontAndBoldIsKept)
{
    {
        Printer printer(Pdf());
        printer.setFontName(QStringLiteral("Courier New CE"));
        printer.setFontBold(true);
        const QString rodzina = printer.printedFontFamily();
        EXPECT_TRUE(QFontDatabase::families().contains(rodzina)) << rodzina.toStdString();
        EXPECT_TRUE(QFontDatabase::isFixedPitch(rodzina)) << rodzina.toStdString();
        // A narrow and a wide letter take the same width only in a fixed-pitch font, so this
        // checks the printer's real metrics besides the font database's answer.
        EXPECT_DOUBLE_EQ(printer.textWidth(QStringLiteral("iiii")), printer.textWidth(QStringLiteral("WWWW")));
        printer.print(QStringLiteral("Pogrubiony"));
        ASSERT_TRUE(printer.endDoc());
        EXPECT_TRUE(printer.fontBold());  // the font stays for the next document
    }
    // pdffonts lists the fonts used in the finished file, which shows that bold and the monospaced
    // family reached the output and were not just settings on the Printer.
    const QString czcionki = kavtest::Poppler(QStringLiteral("pdffonts"), {Pdf()});
    EXPECT_TRUE(czcionki.contains(QStringLiteral("Bold"))) << czcionki.toStdString();
    EXPECT_TRUE(czcionki.contains(QStringLiteral("Mono"))) << czcionki.toStdString();
}

TEST_F(PrinterTest, LandscapePagesAreWiderThanHigh)
{
    {
        Printer printer(Pdf());
        // Read before the turn, since pageHeight() follows the orientation. Afterwards this height
        // has to come back as the width, within one unit.
        const double wysokoscPionowo = printer.pageHeight();
        printer.setOrientation(Printer::Orientation::Landscape);
        EXPECT_GT(printer.pageWidth(), printer.pageHeight());
        EXPECT_NEAR(printer.pageWidth(), wysokoscPionowo, 1.0);
        printer.print(QStringLiteral("poziomo"));
        ASSERT_TRUE(printer.endDoc());
    }
    const QString info = kavtest::Poppler(QStringLiteral("pdfinfo"), {Pdf()});
    // Captures the width and then the height from the pdfinfo report, so the file itself is shown
    // to be landscape.
    const QRegularExpressionMatch rozmiar =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(info);
    ASSERT_TRUE(rozmiar.hasMatch()) << info.toStdString();
    EXPECT_GT(rozmiar.captured(1).toDouble(), rozmiar.captured(2).toDouble());
}

TEST_F(PrinterTest, PrinterThatCannotStartReportsFailure)
{
    // The folders in this path do not exist, so the file cannot be created. The failure shows at
    // the first real text, and endDoc() reports it again.
    Printer printer(dir_.filePath(QStringLiteral("brak/folderu/wydruk.pdf")));
    EXPECT_TRUE(printer.print());  // an empty line needs no printer yet
    EXPECT_FALSE(printer.print(QStringLiteral("tekst")));
    EXPECT_FALSE(printer.endDoc());
    EXPECT_FALSE(printer.isPrinting());
}

TEST_F(PrinterTest, PrintsOnAPrinterSetUpElsewhere)
{
    QPrinter wybrana(QPrinter::HighResolution);
    wybrana.setOutputFormat(QPrinter::PdfFormat);
    wybrana.setOutputFileName(Pdf());
    {
        // The Printer works on the caller's QPrinter itself, as the address comparison shows, so
        // that object has to outlive it; here it is declared outside the block.
        Printer printer(wybrana);
        EXPECT_EQ(&printer.device(), &wybrana);
        printer.print(QStringLiteral("na wybranej drukarce"));
        ASSERT_TRUE(printer.endDoc());
    }
    const QStringList strony = Strony();
    ASSERT_EQ(strony.size(), 1);
    EXPECT_TRUE(strony[0].contains(QStringLiteral("na wybranej drukarce")));
}

TEST_F(PrinterTest, ProgramPrinterCanBeSentToAPdfFile)
{
    // The program printer is shared by the whole process. It is reset before and after so that no
    // settings pass between tests, and the reference is not used past the second reset.
    platform::print::resetProgramPrinter();
    platform::print::Printer& printer = platform::print::programPrinter();
    printer.printToPdf(Pdf());
    printer.print(QStringLiteral("drukarka programu"));
    ASSERT_TRUE(printer.endDoc());
    platform::print::resetProgramPrinter();

    const QStringList strony = Strony();
    ASSERT_EQ(strony.size(), 1);
    EXPECT_TRUE(strony[0].contains(QStringLiteral("drukarka programu")));
}
