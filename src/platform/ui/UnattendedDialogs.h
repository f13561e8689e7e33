#pragma once

// The dialogs of a run nobody watches (the installation tool, benchmark and
// test programs): every dialog gets the cautious answer at once (OK for a
// message with only OK, No for Yes/No, Cancel otherwise; no text, no file,
// printer cancelled), and is told to `report` with its kind and text.

#include "ui/DialogService.h"

#include <functional>

namespace platform::ui {

// The cautious answer to a message box with these buttons.
MsgResult cautiousAnswer(MsgButtons buttons);

class UnattendedDialogs : public DialogService {
public:
    using Report = std::function<void(const char* kind, const QString& text)>;

    // Installs itself as the program's dialog service until destroyed.
    explicit UnattendedDialogs(Report report);
    ~UnattendedDialogs() override;
    UnattendedDialogs(const UnattendedDialogs&) = delete;
    UnattendedDialogs& operator=(const UnattendedDialogs&) = delete;

    // How many dialogs were answered.
    int shown() const { return shown_; }

    MsgResult messageBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    QString passwordBox(const QString& prompt, const QString& title) override;
    std::optional<QString> openFileDialog(const FileDialogOptions& options) override;
    std::optional<QString> saveFileDialog(const FileDialogOptions& options) override;
    PrinterDialogResult printerDialog(QPrinter& printer) override;

private:
    void tell(const char* kind, const QString& text);

    Report report_;
    int shown_ = 0;
    DialogService* previous_ = nullptr;
};

}  // namespace platform::ui
