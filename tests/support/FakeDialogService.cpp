/*
 * Answers the program's dialogs from a queue scripted by the test. The expect functions append an
 * expectation with its answer; each dialog function describes its call and passes it to take(),
 * which records it, removes the front expectation and compares the two. A match yields the
 * scripted answer, while a mismatch or an empty queue adds a test failure and yields a cautious
 * one, so the code under test can run on. The guard at the end installs the fake as the dialog
 * service and later puts the previous one back.
 */
#include "support/FakeDialogService.h"

#include "ui/UnattendedDialogs.h"

#include <gtest/gtest.h>

#include <QPrinter>

#include <utility>

using platform::ui::cautiousAnswer;
using platform::ui::FileDialogOptions;
using platform::ui::MsgButtons;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;
using platform::ui::PrinterDialogResult;

namespace kavtest {

namespace {

// Tells whether a real box with these buttons could give the answer: Yes is refused for OKCancel,
// and OK for YesNoCancel. A value outside the enumeration offers nothing.
bool buttonsOffer(MsgButtons buttons, MsgResult answer)
{
    switch (buttons) {
    case MsgButtons::OK: return answer == MsgResult::OK;
    case MsgButtons::OKCancel: return answer == MsgResult::OK || answer == MsgResult::Cancel;
    case MsgButtons::YesNo: return answer == MsgResult::Yes || answer == MsgResult::No;
    case MsgButtons::YesNoCancel: return answer != MsgResult::OK;
    }
    return false;
}

}  // namespace

const char* dialogKindName(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Message: return "message box";
    case DialogKind::Input: return "input box";
    case DialogKind::OpenFile: return "open dialog";
    case DialogKind::SaveFile: return "save dialog";
    case DialogKind::Printer: return "printer dialog";
    case DialogKind::Password: return "password box";
    }
    return "dialog";
}

// Reports leftovers even when the test never calls verify(). An earlier verify() has emptied the
// queue, so nothing is reported twice.
FakeDialogService::~FakeDialogService()
{
    verify();
}

FakeDialogService::Expectation FakeDialogService::expectation(DialogKind kind, const QString& match)
{
    Expectation e;
    e.kind = kind;
    e.match = match;
    return e;
}

// Order of queuing is order of appearance, since take() looks at the front alone. Returning the
// fake lets expectations be chained.
FakeDialogService& FakeDialogService::queue(Expectation expectation)
{
    expected_.push_back(std::move(expectation));
    return *this;
}

FakeDialogService& FakeDialogService::expectMessage(MsgResult answer, const QString& match)
{
    Expectation e = expectation(DialogKind::Message, match);
    e.message = answer;
    return queue(std::move(e));
}

FakeDialogService& FakeDialogService::expectInput(const QString& answer, const QString& match)
{
    Expectation e = expectation(DialogKind::Input, match);
    e.input = answer;
    return queue(std::move(e));
}

// Shares the `input` field with expectInput(), but the kind differs, so a plain input box can't
// use up this answer.
FakeDialogService& FakeDialogService::expectPassword(const QString& answer, const QString& match)
{
    Expectation e = expectation(DialogKind::Password, match);
    e.input = answer;
    return queue(std::move(e));
}

// An empty optional stands for the operator cancelling the dialog.
FakeDialogService& FakeDialogService::expectOpenFile(std::optional<QString> path,
                                                     const QString& match)
{
    Expectation e = expectation(DialogKind::OpenFile, match);
    e.path = std::move(path);
    return queue(std::move(e));
}

FakeDialogService& FakeDialogService::expectSaveFile(std::optional<QString> path,
                                                     const QString& match)
{
    Expectation e = expectation(DialogKind::SaveFile, match);
    e.path = std::move(path);
    return queue(std::move(e));
}

FakeDialogService& FakeDialogService::expectPrinter(PrinterDialogResult answer,
                                                    std::function<void(QPrinter&)> setUp)
{
    Expectation e = expectation(DialogKind::Printer);
    e.printer = answer;
    e.printerSetUp = std::move(setUp);
    return queue(std::move(e));
}

FakeDialogService& FakeDialogService::expectPrinter(bool accept)
{
    return expectPrinter(accept ? PrinterDialogResult::Accepted : PrinterDialogResult::Cancelled);
}

FakeDialogService& FakeDialogService::expectPrinterToPdf(const QString& pdfPath)
{
    // The path is captured by value because the lambda runs when the dialog appears, possibly
    // after the caller's string has gone.
    return expectPrinter(PrinterDialogResult::Accepted, [pdfPath](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
    });
}

// Attaches to the expectation queued last, so it has to follow its expect call directly and come
// before that dialog is shown. A second call on the same expectation replaces the first action.
FakeDialogService& FakeDialogService::whileOpen(std::function<void()> action)
{
    if (expected_.empty())
        ADD_FAILURE() << "whileOpen() needs an expected dialog queued before it";
    else
        expected_.back().whileOpen = std::move(action);
    return *this;
}

bool FakeDialogService::verify()
{
    const bool allCame = expected_.empty();
    // ADD_FAILURE doesn't end the test, so every missing dialog gets its own message before the
    // queue is cleared.
    for (const Expectation& e : expected_) {
        ADD_FAILURE() << "Expected " << dialogKindName(e.kind)
                      << (e.match.isEmpty() ? std::string()
                                            : " containing \"" + e.match.toStdString() + "\"")
                      << " never appeared";
    }
    expected_.clear();
    return allCame;
}

QList<DialogCall> FakeDialogService::calls(DialogKind kind) const
{
    QList<DialogCall> result;
    for (const DialogCall& call : calls_)
        if (call.kind == kind)
            result << call;
    return result;
}

std::optional<FakeDialogService::Expectation> FakeDialogService::take(const DialogCall& call,
                                                                      const QString& matchedText)
{
    // Recorded before any check, so calls() also holds the dialogs that were not expected.
    calls_ << call;
    const std::string shown = std::string(dialogKindName(call.kind)) + " \""
        + matchedText.toStdString() + "\"";
    if (expected_.empty()) {
        ADD_FAILURE() << "Unexpected " << shown;
        return std::nullopt;
    }
    // Removed before it is checked, so a wrong dialog uses up an expectation. With an input box
    // and then a message queued, an early message box fails against the input box, and the next
    // dialog is compared with the message.
    Expectation next = std::move(expected_.front());
    expected_.pop_front();
    if (next.kind != call.kind) {
        ADD_FAILURE() << "Unexpected " << shown << "; expected the " << dialogKindName(next.kind)
                      << (next.match.isEmpty() ? std::string()
                                               : " containing \"" + next.match.toStdString() + "\"");
        return std::nullopt;
    }
    // QString's contains() is case-sensitive by default, so the match has to keep the dialog's
    // capitals.
    if (!next.match.isEmpty() && !matchedText.contains(next.match)) {
        ADD_FAILURE() << "Unexpected " << shown << "; expected one containing \""
                      << next.match.toStdString() << "\"";
        return std::nullopt;
    }
    // The expectation has already left the queue, so a dialog opened by this action re-enters
    // take() and meets the next one. Such inner dialogs are therefore queued after the outer one.
    if (next.whileOpen)
        next.whileOpen();
    return next;
}

MsgResult FakeDialogService::messageBox(const QString& text, MsgButtons buttons, MsgIcon icon,
                                        const QString& title)
{
    DialogCall call;
    call.kind = DialogKind::Message;
    call.text = text;
    call.title = title;
    call.buttons = buttons;
    call.icon = icon;
    const auto e = take(call, text);
    if (!e)
        return cautiousAnswer(buttons);
    // Checked here because the buttons are unknown when the answer is queued. By now the
    // expectation is used up and its whileOpen action has run.
    if (!buttonsOffer(buttons, e->message)) {
        ADD_FAILURE() << "The scripted answer is not a button of message box \""
                      << text.toStdString() << "\"";
        return cautiousAnswer(buttons);
    }
    return e->message;
}

QString FakeDialogService::inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText)
{
    DialogCall call;
    call.kind = DialogKind::Input;
    call.text = prompt;
    call.title = title;
    call.defaultText = defaultText;
    const auto e = take(call, prompt);
    return e ? e->input : QString();
}

QString FakeDialogService::passwordBox(const QString& prompt, const QString& title)
{
    DialogCall call;
    call.kind = DialogKind::Password;
    call.text = prompt;
    call.title = title;
    const auto e = take(call, prompt);
    return e ? e->input : QString();
}

// A file dialog has no message text, so its filter is what `match` is compared with. An unexpected
// dialog and a scripted cancel both return no path.
std::optional<QString> FakeDialogService::fileDialog(DialogKind kind, const FileDialogOptions& options)
{
    DialogCall call;
    call.kind = kind;
    call.title = options.title;
    call.file = options;
    const auto e = take(call, options.filter);
    return e ? e->path : std::nullopt;
}

std::optional<QString> FakeDialogService::openFileDialog(const FileDialogOptions& options)
{
    return fileDialog(DialogKind::OpenFile, options);
}

std::optional<QString> FakeDialogService::saveFileDialog(const FileDialogOptions& options)
{
    return fileDialog(DialogKind::SaveFile, options);
}

PrinterDialogResult FakeDialogService::printerDialog(QPrinter& printer)
{
    DialogCall call;
    call.kind = DialogKind::Printer;
    // Printer expectations are queued without a match, so the empty text passes and only the kind
    // and the order are compared.
    const auto e = take(call, {});
    if (!e)
        return PrinterDialogResult::Cancelled;
    // The set-up changes the caller's own printer, as the real dialog would, and is skipped on a
    // cancel so that the printer stays as it was.
    if (e->printer == PrinterDialogResult::Accepted && e->printerSetUp)
        e->printerSetUp(printer);
    return e->printer;
}

// fake_ is declared before previous_, so it is fully constructed when its address is handed over.
ScopedFakeDialogs::ScopedFakeDialogs()
    : previous_(platform::ui::setDialogService(&fake_))
{
}

// The previous service is back before fake_ is destroyed, and that destruction then reports
// dialogs that never came. Nested guards have to end in reverse order, or a service that has gone
// could be put back.
ScopedFakeDialogs::~ScopedFakeDialogs()
{
    platform::ui::setDialogService(previous_);
}

}  // namespace kavtest
