#pragma once

// The dialogs of a benchmark run: nobody is there to answer, so every dialog
// gets the cautious answer at once (OK for a message with only OK, Cancel or
// No otherwise, no text, no file, printer cancelled). Each one is counted and
// its text written to the error output, so that a figure that met a dialog
// says so.

#include "ui/DialogService.h"

namespace bench {

class SilentDialogs : public platform::ui::DialogService {
public:
    SilentDialogs();   // installs itself as the program's dialog service
    ~SilentDialogs() override;
    SilentDialogs(const SilentDialogs&) = delete;
    SilentDialogs& operator=(const SilentDialogs&) = delete;

    int shown() const { return shown_; }

    platform::ui::MsgResult messageBox(const QString& text, platform::ui::MsgButtons buttons, platform::ui::MsgIcon,
                                       const QString&) override;
    QString inputBox(const QString& prompt, const QString&, const QString&) override;
    std::optional<QString> openFileDialog(const platform::ui::FileDialogOptions& options) override;
    std::optional<QString> saveFileDialog(const platform::ui::FileDialogOptions& options) override;
    platform::ui::PrinterDialogResult printerDialog(QPrinter&) override;

private:
    void tell(const char* kind, const QString& text);

    int shown_ = 0;
    platform::ui::DialogService* previous_ = nullptr;
};

}  // namespace bench
