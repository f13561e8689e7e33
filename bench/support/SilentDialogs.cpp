/*
 * Takes the place of the program's dialog service while a SilentDialogs object lives, and puts the
 * former one back when it goes. The dialog methods pass through tell, which counts and logs the
 * call, then return a fixed answer without waiting.
 */
#include "support/SilentDialogs.h"

#include <cstdio>

namespace bench {

using platform::ui::MsgButtons;
using platform::ui::MsgResult;

SilentDialogs::SilentDialogs() : previous_(platform::ui::setDialogService(this)) {}

SilentDialogs::~SilentDialogs()
{
    // Objects whose lives overlap must go in the reverse order of their making, or a service
    // already destroyed could be installed again.
    platform::ui::setDialogService(previous_);
}

void SilentDialogs::tell(const char* kind, const QString& text)
{
    ++shown_;
    // The error output keeps these lines apart from the values reported on standard output.
    std::fprintf(stderr, "kavbench: %s answered at once: %s\n", kind, qPrintable(text.simplified()));
}

MsgResult SilentDialogs::messageBox(const QString& text, MsgButtons buttons, platform::ui::MsgIcon, const QString&)
{
    tell("message", text);
    switch (buttons) {
    case MsgButtons::OK:
        return MsgResult::OK;
    case MsgButtons::YesNo:
        return MsgResult::No;
    default:
        return MsgResult::Cancel;
    }
}

QString SilentDialogs::inputBox(const QString& prompt, const QString&, const QString&)
{
    tell("input box", prompt);
    return {};
}

std::optional<QString> SilentDialogs::openFileDialog(const platform::ui::FileDialogOptions& options)
{
    tell("open dialog", options.filter);
    return std::nullopt;
}

std::optional<QString> SilentDialogs::saveFileDialog(const platform::ui::FileDialogOptions& options)
{
    tell("save dialog", options.filter);
    return std::nullopt;
}

platform::ui::PrinterDialogResult SilentDialogs::printerDialog(QPrinter&)
{
    tell("printer dialog", {});
    return platform::ui::PrinterDialogResult::Cancelled;
}

}  // namespace bench
