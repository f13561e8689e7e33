// The printer dialog in a window, end to end: a window built on the program's
// pattern prints through PokazOknoDrukarki, driven by clicks, with the scripted
// dialogs answering the printer dialog.
#include "common/PokazOknoDrukarki.h"
#include "print/Printer.h"
#include "state/ProgramState.h"
#include "support/FakeDialogService.h"
#include "ui/Form.h"
#include "ui/FormRegistry.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>
#include <vector>

using platform::ui::PrinterDialogResult;

namespace {

// A window with one print command, written the way the program's windows
// are: controls as members, the handler named after control and event.
class FWydrukProbny : public platform::ui::Form {
public:
    // The button is a child of the window, so Qt deletes it together with the window.
    FWydrukProbny() : Drukuj(new QPushButton(QStringLiteral("Drukuj"), this))
    {
        connect(Drukuj, &QPushButton::clicked, this, [this] { Drukuj_Click(); });
    }

    QPushButton* Drukuj;
    int wydrukow = 0;        // printouts made
    bool anulowano = false;  // the last printer dialog said not to print

    // PokazOknoDrukarki returns true only when printing may go on. On false the handler leaves
    // before it touches the program's printer, so a cancel produces no output and wydrukow keeps
    // its value.
    void Drukuj_Click()
    {
        anulowano = !PokazOknoDrukarki();
        if (anulowano)
            return;
        platform::print::Printer& printer = platform::print::programPrinter();
        printer.print(QStringLiteral("Konfiguracja urządzenia 0012"));
        printer.endDoc();
        // Counted after endDoc, so a printout that throws on the way is not counted.
        ++wydrukow;
    }
};

class PrinterDialogWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no test prints into a folder
        // that does not exist.
        ASSERT_TRUE(dir.isValid());
        // Both the window and the chosen printer outlive a single test. Resetting before and after
        // keeps the counter and the PDF path of one test out of the next.
        resetProgramState();
    }
    void TearDown() override { resetProgramState(); }

    // One click on the print button; the printer dialog answers `answer`.
    void printWith(PrinterDialogResult answer, const QString& pdfName = "wydruk.pdf")
    {
        // The answer has to be queued before the click, because the handler runs inside mouseClick
        // and asks for it at once. When the click returns, the window's fields already hold the
        // result.
        const QString pdf = dir.filePath(pdfName);
        if (answer == PrinterDialogResult::Accepted)
            dialogs->expectPrinterToPdf(pdf);
        else
            dialogs->expectPrinter(answer);
        QTest::mouseClick(platform::ui::form<FWydrukProbny>().Drukuj, Qt::LeftButton);
        EXPECT_EQ(dialogs->pendingCount(), 0) << "the printer dialog was not shown";
    }

    QTemporaryDir dir;
    kavtest::ScopedFakeDialogs dialogs;
};

// Stands for a dialog that breaks down instead of answering.
class BrokenDialogs : public kavtest::FakeDialogService {
public:
    // Thrown through PokazOknoDrukarki, which has to turn it into false. If it let the exception
    // out, it would pass through Qt's signal delivery.
    PrinterDialogResult printerDialog(QPrinter&) override
    {
        throw std::runtime_error("no printer driver");
    }
};

}  // namespace

TEST_F(PrinterDialogWindow, CancelPrintsNothing)
{
    printWith(PrinterDialogResult::Cancelled);
    EXPECT_TRUE(platform::ui::form<FWydrukProbny>().anulowano);
    EXPECT_EQ(platform::ui::form<FWydrukProbny>().wydrukow, 0);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("wydruk.pdf")));
}

TEST_F(PrinterDialogWindow, ConfirmingTwicePrintsTwiceToTheChosenPrinter)
{
    printWith(PrinterDialogResult::Accepted, "pierwszy.pdf");
    EXPECT_FALSE(platform::ui::form<FWydrukProbny>().anulowano);
    printWith(PrinterDialogResult::Accepted, "drugi.pdf");
    EXPECT_FALSE(platform::ui::form<FWydrukProbny>().anulowano);
    EXPECT_EQ(platform::ui::form<FWydrukProbny>().wydrukow, 2);
    EXPECT_GT(QFileInfo(dir.filePath("pierwszy.pdf")).size(), 0);
    EXPECT_GT(QFileInfo(dir.filePath("drugi.pdf")).size(), 0);
}

TEST_F(PrinterDialogWindow, CancelAfterConfirmHoldsOnlyForThatPrintout)
{
    // Each step pairs an answer with the value anulowano must have after it. The third step shows
    // that the flag is set anew by every click, and two accepted answers out of three give
    // wydrukow = 2.
    const std::vector<std::pair<PrinterDialogResult, bool>> steps{
        {PrinterDialogResult::Accepted, false},
        {PrinterDialogResult::Cancelled, true},
        {PrinterDialogResult::Accepted, false},
    };
    for (const auto& [answer, cancelled] : steps) {
        printWith(answer);
        EXPECT_EQ(platform::ui::form<FWydrukProbny>().anulowano, cancelled);
    }
    EXPECT_EQ(platform::ui::form<FWydrukProbny>().wydrukow, 2);
}

TEST_F(PrinterDialogWindow, FailureOfTheDialogCountsAsCancel)
{
    printWith(PrinterDialogResult::Failed);
    EXPECT_TRUE(platform::ui::form<FWydrukProbny>().anulowano);
    EXPECT_EQ(platform::ui::form<FWydrukProbny>().wydrukow, 0);
}

TEST_F(PrinterDialogWindow, DialogThatThrowsCountsAsCancel)
{
    // The click is made directly and not through printWith, which would queue an answer on the
    // scripted dialogs that this service never takes, leaving pendingCount at 1.
    BrokenDialogs broken;
    platform::ui::DialogService* previous = platform::ui::setDialogService(&broken);
    QTest::mouseClick(platform::ui::form<FWydrukProbny>().Drukuj, Qt::LeftButton);
    // The scripted service goes back before `broken` leaves scope, or the program would keep a
    // pointer to a destroyed object.
    platform::ui::setDialogService(previous);
    EXPECT_TRUE(platform::ui::form<FWydrukProbny>().anulowano);
    EXPECT_EQ(platform::ui::form<FWydrukProbny>().wydrukow, 0);
}

TEST_F(PrinterDialogWindow, ProgramResetGivesAFreshWindowAndForgetsThePrinterChosen)
{
    printWith(PrinterDialogResult::Accepted);
    ASSERT_EQ(wybranaDrukarka().outputFileName(), dir.filePath("wydruk.pdf"));
    printWith(PrinterDialogResult::Cancelled);
    EXPECT_EQ(wybranaDrukarka().outputFileName(), dir.filePath("wydruk.pdf")) << "a cancel keeps the choice";

    resetProgramState();

    // One printout was made before the reset, so 0 here can only come from a newly built window.
    EXPECT_EQ(platform::ui::form<FWydrukProbny>().wydrukow, 0);
    EXPECT_FALSE(platform::ui::form<FWydrukProbny>().anulowano);
    EXPECT_TRUE(wybranaDrukarka().outputFileName().isEmpty());
}
