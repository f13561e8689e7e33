/*
 * Answers each dialog without showing anything, so a run cannot stall waiting for a user.
 * Constructing the object swaps it in as the dialog service and keeps the one it displaced; the
 * destructor puts that one back, so nested instances must be destroyed in reverse order of
 * creation. Each override passes its kind and text through tell before returning its fixed answer.
 */
#include "ui/UnattendedDialogs.h"

#include <utility>

namespace platform::ui {

MsgResult cautiousAnswer(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::OK:
        return MsgResult::OK;
    case MsgButtons::YesNo:
        return MsgResult::No;
    default:
        return MsgResult::Cancel;
    }
}

UnattendedDialogs::UnattendedDialogs(Report report)
    : report_(std::move(report)), previous_(setDialogService(this))
{
}

UnattendedDialogs::~UnattendedDialogs()
{
    setDialogService(previous_);
}

void UnattendedDialogs::tell(const char* kind, const QString& text)
{
    // Counts even when no report was given; calling an empty std::function would throw, hence the
    // test below.
    ++shown_;
    if (report_)
        report_(kind, text);
}

MsgResult UnattendedDialogs::messageBox(const QString& text, MsgButtons buttons, MsgIcon, const QString&)
{
    tell("message", text);
    return cautiousAnswer(buttons);
}

QString UnattendedDialogs::inputBox(const QString& prompt, const QString&, const QString&)
{
    tell("input box", prompt);
    return {};
}

QString UnattendedDialogs::passwordBox(const QString& prompt, const QString&)
{
    tell("password box", prompt);
    return {};
}

std::optional<QString> UnattendedDialogs::openFileDialog(const FileDialogOptions& options)
{
    // A file dialog has no prompt here, so its filter stands in as the reported text.
    tell("open dialog", options.filter);
    return std::nullopt;
}

std::optional<QString> UnattendedDialogs::saveFileDialog(const FileDialogOptions& options)
{
    tell("save dialog", options.filter);
    return std::nullopt;
}

PrinterDialogResult UnattendedDialogs::printerDialog(QPrinter&)
{
    tell("printer dialog", {});
    return PrinterDialogResult::Cancelled;
}

}  // namespace platform::ui
