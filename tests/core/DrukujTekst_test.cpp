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
