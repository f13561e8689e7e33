// The scripted dialog fake must catch dialogs a test did not plan for and
// planned dialogs that never came; otherwise window tests prove nothing.
#include "support/FakeDialogService.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QPrinter>

using namespace platform::ui;
using kavtest::DialogKind;
using kavtest::FakeDialogService;
using kavtest::ScopedFakeDialogs;

// The tests script answers on a fake, open dialogs through dialogs() as a window would, and
// compare the answers and the recorded calls. ScopedFakeDialogs puts its fake behind dialogs() for
// the length of a scope, and expectations are used up in the order they were added. Where the fake
// itself must fail a test, EXPECT_NONFATAL_FAILURE catches that failure and checks its text, so
// the surrounding test passes only if the fake complained.
TEST(FakeDialogService, AnswersInOrderAndRecordsEveryCall)
{
    ScopedFakeDialogs fake;
    // The second argument is a piece of text the dialog must contain: in the message, in the
    // prompt or, for files, in the filter. The nullopt stands for a file dialog that was
    // cancelled.
    fake->expectMessage(MsgResult::Yes, "usunąć")
        .expectInput("0012", "numer")
        .expectOpenFile(QStringLiteral("/tmp/a.mdb"))
        .expectSaveFile(std::nullopt, "*.csv");

    EXPECT_EQ(dialogs().messageBox("Czy chcesz usunąć urządzenie 0012 ?", MsgButtons::YesNo,
                                   MsgIcon::Question, "Tytuł"),
              MsgResult::Yes);
    // The scripted "0012" is returned, not the default "0000", which is recorded and checked
    // below.
    EXPECT_EQ(dialogs().inputBox("Proszę podać numer", "Numer", "0000"), "0012");
    FileDialogOptions open;
    open.filter = "Wszystkie pliki |*.*|*.mdb|*.mdb";
    open.filterIndex = 2;
    EXPECT_EQ(dialogs().openFileDialog(open), QStringLiteral("/tmp/a.mdb"));
    FileDialogOptions save;
    save.filter = "Wszystkie pliki |*.*|*.csv|*.csv";
    EXPECT_EQ(dialogs().saveFileDialog(save), std::nullopt);

    const auto& calls = fake->calls();
    ASSERT_EQ(calls.size(), 4);
    EXPECT_EQ(calls[0].kind, DialogKind::Message);
    EXPECT_EQ(calls[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(calls[0].icon, MsgIcon::Question);
    EXPECT_EQ(calls[0].title, "Tytuł");
    EXPECT_EQ(calls[1].defaultText, "0000");
    EXPECT_EQ(calls[2].file.filterIndex, 2);
    EXPECT_EQ(fake->calls(DialogKind::SaveFile).size(), 1);
    EXPECT_TRUE(fake->verify());
}

TEST(FakeDialogService, UnexpectedDialogFailsTheTestAndIsAnsweredCautiously)
{
    ScopedFakeDialogs fake;
    // Starts with a value the fake must not give, so the Cancel below can only come from the call.
    // The macro runs its statement in place, which lets it assign to a local variable.
    MsgResult answer = MsgResult::OK;
    EXPECT_NONFATAL_FAILURE(answer = dialogs().messageBox("Nieoczekiwany komunikat",
                                                          MsgButtons::YesNoCancel,
                                                          MsgIcon::None, {}),
                            "Nieoczekiwany komunikat");
    EXPECT_EQ(answer, MsgResult::Cancel);
    QString text = "x";
    EXPECT_NONFATAL_FAILURE(text = dialogs().inputBox("Podaj", {}, "1"), "Unexpected input box");
    // An unplanned input box gives empty text, as if cancelled, and not its default "1".
    EXPECT_TRUE(text.isEmpty());
    QPrinter printer;
    auto printed = PrinterDialogResult::Accepted;
    EXPECT_NONFATAL_FAILURE(printed = dialogs().printerDialog(printer), "Unexpected printer dialog");
    EXPECT_EQ(printed, PrinterDialogResult::Cancelled);
}

TEST(FakeDialogService, DialogOfAnotherKindOrTextIsUnexpected)
{
    ScopedFakeDialogs fake;
    fake->expectInput("5");
    EXPECT_NONFATAL_FAILURE(dialogs().messageBox("Błąd", MsgButtons::YesNo, MsgIcon::Critical, {}),
                            "expected the input box");
    // The mismatch above has used up the input box expectation; otherwise the next failure would
    // name the input box again instead of this text.
    fake->expectMessage(MsgResult::OK, "Zapisano");
    EXPECT_NONFATAL_FAILURE(dialogs().messageBox("Błąd zapisu", MsgButtons::OK, MsgIcon::None, {}),
                            "expected one containing \"Zapisano\"");
}

TEST(FakeDialogService, AnswerThatIsNoButtonOfTheBoxFails)
{
    ScopedFakeDialogs fake;
    fake->expectMessage(MsgResult::Yes);
    MsgResult answer = MsgResult::Yes;
    EXPECT_NONFATAL_FAILURE(answer = dialogs().messageBox("Gotowe", MsgButtons::OK,
                                                          MsgIcon::Information, {}),
                            "not a button");
    // Yes was scripted, but the box has only an OK button, so the fake reports it and answers with
    // the button that exists.
    EXPECT_EQ(answer, MsgResult::OK);
}

TEST(FakeDialogService, ExpectedDialogThatNeverCameFails)
{
    // The inner braces end the fake's life inside the checked statement, because it is the
    // destructor that reports the missing dialog.
    EXPECT_NONFATAL_FAILURE(
        {
            FakeDialogService fake;
            fake.expectMessage(MsgResult::OK, "Plik zapisany");
        },
        "containing \"Plik zapisany\" never appeared");

    FakeDialogService fake;
    fake.expectPrinter(true);
    bool allCame = true;
    EXPECT_NONFATAL_FAILURE(allCame = fake.verify(), "printer dialog never appeared");
    EXPECT_FALSE(allCame);
    // verify() clears what it has reported, so the destructor does not report it again outside the
    // macro, where it would fail this test.
    EXPECT_EQ(fake.pendingCount(), 0);
}

TEST(FakeDialogService, GuardRestoresTheServiceInstalledBefore)
{
    DialogService* real = &dialogs();
    {
        ScopedFakeDialogs outer;
        {
            ScopedFakeDialogs inner;
            EXPECT_EQ(&dialogs(), &inner.fake());
        }
        // The end of the inner scope must bring back the outer fake, not the service from before
        // both.
        EXPECT_EQ(&dialogs(), &outer.fake());
    }
    EXPECT_EQ(&dialogs(), real);
}

TEST(FakeDialogService, PrinterAnswerCanSetUpThePrinterAndActWhileOpen)
{
    ScopedFakeDialogs fake;
    bool ranWhileOpen = false;
    // whileOpen() attaches to the expectation just added, and its function runs before
    // printerDialog() returns.
    fake->expectPrinterToPdf("/tmp/wydruk.pdf").whileOpen([&] { ranWhileOpen = true; });
    fake->expectPrinter(PrinterDialogResult::Failed);
    QPrinter printer;
    EXPECT_EQ(dialogs().printerDialog(printer), PrinterDialogResult::Accepted);
    EXPECT_TRUE(ranWhileOpen);
    // The fake changes the caller's own printer, as a real dialog would; the test looks at the
    // settings and prints nothing.
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(printer.outputFileName(), "/tmp/wydruk.pdf");
    EXPECT_EQ(dialogs().printerDialog(printer), PrinterDialogResult::Failed);
}
