// A printout's text on the program printer: lines, tabs and pages as the
// text says, and a printer that fails reported, not taken for a printout.
#include "common/DrukujTekst.h"

#include "print/Printer.h"
#include "state/ProgramState.h"
#include "support/FakeDialogService.h"
#include "support/Pdf.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::ui::MsgIcon;
using platform::ui::MsgResult;

namespace {

class DrukujTekstTest : public ::testing::Test {
protected:
    void SetUp() override { resetProgramState(); }
    void TearDown() override { resetProgramState(); }

    QTemporaryDir katalog;
    kavtest::ScopedFakeDialogs dialogs;
};

TEST_F(DrukujTekstTest, PrintsLinesTabsAndFullPagesAsOneDocument)
{
    const QString pdf = katalog.filePath(QStringLiteral("wydruk.pdf"));
    platform::print::programPrinter().printToPdf(pdf);
    QString tekst = QStringLiteral("Łódź\tStrefa\rDruga linia\r\n");
    for (int i = 1; i <= 120; ++i)
        tekst += QStringLiteral("wiersz %1\r\n").arg(i);

    EXPECT_TRUE(DrukujTekst(tekst, {.orientacja = platform::print::Printer::Orientation::Landscape}));

    const QStringList strony = kavtest::StronyPdf(pdf);
    ASSERT_GE(strony.size(), 2);
    EXPECT_TRUE(strony[0].contains(QRegularExpression(QStringLiteral("Łódź +Strefa"))));
    EXPECT_TRUE(strony[0].contains(QStringLiteral("\nDruga linia")));
    EXPECT_TRUE(strony.last().contains(QStringLiteral("wiersz 120")));
    EXPECT_TRUE(dialogs->calls().empty());
}

// A page too long for its sheet beside short ones: the long one would print
// smaller than the others if each page were fitted on its own; the whole
// printout prints at the size at which the long page fits, each page on a
// sheet of its own.
TEST_F(DrukujTekstTest, AllPagesOfAPrintoutPrintInOneSize)
{
    const QString pdf = katalog.filePath(QStringLiteral("strony.pdf"));
    platform::print::programPrinter().printToPdf(pdf);
    QStringList dluga;
    for (int i = 1; i <= 150; ++i)
        dluga << QStringLiteral("wiersz %1").arg(i);
    const QStringList strony = {QStringLiteral("Krótka strona\r\n"),
                                dluga.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"),
                                QStringLiteral("Ostatnia strona\r\n")};

    EXPECT_TRUE(DrukujStrony(strony, {}));

    const QStringList arkusze = kavtest::StronyPdf(pdf);
    ASSERT_EQ(arkusze.size(), 3);
    EXPECT_TRUE(arkusze[1].contains(QStringLiteral("wiersz 150")));
    EXPECT_TRUE(kavtest::JedenRozmiarCzcionki(pdf));
    EXPECT_LT(platform::print::programPrinter().fontSize(), 10);
}

TEST_F(DrukujTekstTest, APrinterThatCannotStartIsReported)
{
    platform::print::programPrinter().printToPdf(katalog.filePath(QStringLiteral("brak/wydruk.pdf")));
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Błąd wydruku"));

    EXPECT_FALSE(DrukujTekst(QStringLiteral("tekst\r\n"), {}));

    ASSERT_EQ(dialogs->calls().size(), 1U);
    EXPECT_EQ(dialogs->calls()[0].icon, MsgIcon::Critical);
    EXPECT_FALSE(platform::print::programPrinter().isPrinting());
}

}  // namespace
