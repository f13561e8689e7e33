#pragma once

#include "ui/DialogService.h"

#include <QList>
#include <QString>

#include <deque>
#include <functional>
#include <optional>

class QPrinter;

namespace kavtest {

enum class DialogKind { Message, Input, OpenFile, SaveFile, Printer, Password };
const char* dialogKindName(DialogKind kind);

// One dialog the code under test showed, as it asked for it.
struct DialogCall {
    DialogKind kind = DialogKind::Message;
    QString text;   // message text or input prompt
    QString title;  // as given; empty means the application's name
    platform::ui::MsgButtons buttons = platform::ui::MsgButtons::OK;
    platform::ui::MsgIcon icon = platform::ui::MsgIcon::None;
    QString defaultText;                   // input box
    platform::ui::FileDialogOptions file;  // open and save dialogs
};

// A scripted stand-in for the real dialogs. The test queues the dialogs it
// expects, in order, each with its answer; every dialog shown is recorded.
// A dialog that was not expected (none queued, or of another kind, or whose
// text doesn't contain the expected match) fails the test with its text and
// is answered the cautious way (Cancel, No, OK for an OK box, empty input,
// no file, printer cancelled). Expected dialogs that never came fail the test
// at verify() or when the fake is destroyed.
//
// `match` is a piece of text the dialog must contain: the message text, the
// input prompt, or the filter of a file dialog. Empty: any.
class FakeDialogService : public platform::ui::DialogService {
public:
    FakeDialogService() = default;
    ~FakeDialogService() override;
    FakeDialogService(const FakeDialogService&) = delete;
    FakeDialogService& operator=(const FakeDialogService&) = delete;

    FakeDialogService& expectMessage(platform::ui::MsgResult answer, const QString& match = {});
    FakeDialogService& expectInput(const QString& answer, const QString& match = {});
    // A masked input box (passwordBox).
    FakeDialogService& expectPassword(const QString& answer, const QString& match = {});
    FakeDialogService& expectOpenFile(std::optional<QString> path, const QString& match = {});
    FakeDialogService& expectSaveFile(std::optional<QString> path, const QString& match = {});
    // `setUp` runs on the printer when the dialog is answered (e.g. to send
    // the output to a PDF file).
    FakeDialogService& expectPrinter(platform::ui::PrinterDialogResult answer,
                                     std::function<void(QPrinter&)> setUp = {});
    FakeDialogService& expectPrinter(bool accept);
    // The printer dialog is confirmed with the output going to a PDF file.
    FakeDialogService& expectPrinterToPdf(const QString& pdfPath);

    // Runs `action` while the last queued dialog is "open" (before it answers),
    // as a timer or an operator could act while a real modal box is shown.
    FakeDialogService& whileOpen(std::function<void()> action);

    // Fails the test for every expected dialog that has not come; returns
    // whether all came. The expectations are dropped.
    bool verify();

    const QList<DialogCall>& calls() const { return calls_; }
    QList<DialogCall> calls(DialogKind kind) const;
    int pendingCount() const { return int(expected_.size()); }

    platform::ui::MsgResult messageBox(const QString& text, platform::ui::MsgButtons buttons,
                                       platform::ui::MsgIcon icon, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title,
                     const QString& defaultText) override;
    QString passwordBox(const QString& prompt, const QString& title) override;
    std::optional<QString> openFileDialog(const platform::ui::FileDialogOptions& options) override;
    std::optional<QString> saveFileDialog(const platform::ui::FileDialogOptions& options) override;
    platform::ui::PrinterDialogResult printerDialog(QPrinter& printer) override;

private:
    struct Expectation {
        DialogKind kind = DialogKind::Message;
        QString match;
        platform::ui::MsgResult message = platform::ui::MsgResult::OK;
        QString input;
        std::optional<QString> path;
        platform::ui::PrinterDialogResult printer = platform::ui::PrinterDialogResult::Cancelled;
        std::function<void(QPrinter&)> printerSetUp;
        std::function<void()> whileOpen;
    };

    static Expectation expectation(DialogKind kind, const QString& match = {});
    FakeDialogService& queue(Expectation expectation);
    // The expectation that answers `call`, or nothing (and a test failure).
    std::optional<Expectation> take(const DialogCall& call, const QString& matchedText);
    std::optional<QString> fileDialog(DialogKind kind, const platform::ui::FileDialogOptions& options);

    std::deque<Expectation> expected_;
    QList<DialogCall> calls_;
};

// Installs a FakeDialogService for the lifetime of the guard and restores the
// service that was installed before.
class ScopedFakeDialogs {
public:
    ScopedFakeDialogs();
    ~ScopedFakeDialogs();
    ScopedFakeDialogs(const ScopedFakeDialogs&) = delete;
    ScopedFakeDialogs& operator=(const ScopedFakeDialogs&) = delete;

    FakeDialogService& fake() { return fake_; }
    FakeDialogService* operator->() { return &fake_; }

private:
    FakeDialogService fake_;
    platform::ui::DialogService* previous_;
};

}  // namespace kavtest
