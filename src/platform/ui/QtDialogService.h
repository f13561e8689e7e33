#pragma once

#include "ui/DialogService.h"

#include <QFileDialog>

#include <memory>

class QWidget;

namespace platform::ui {

// The real dialogs: QMessageBox, QInputDialog, QFileDialog and QPrintDialog,
// modal over the active window. Their exec() runs a nested event loop, so
// timers keep running while a box is open.
class QtDialogService : public DialogService {
public:
    MsgResult messageBox(const QString& text, MsgButtons buttons, MsgIcon icon,
                         const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title,
                     const QString& defaultText) override;
    QString passwordBox(const QString& prompt, const QString& title) override;
    std::optional<QString> openFileDialog(const FileDialogOptions& options) override;
    std::optional<QString> saveFileDialog(const FileDialogOptions& options) override;
    PrinterDialogResult printerDialog(QPrinter& printer) override;

private:
    static QWidget* dialogParent();
};

// Line breaks written as CR or CR LF become LF, which Qt's labels break on.
QString normalizeLineBreaks(QString text);

// The open (AcceptOpen) or save dialog as the service shows it, made and set
// up but not shown. Its list writes the files' dates and sizes in the
// default locale, the interface language's (Qt's own file model writes them
// in the system's), and its size, type and date columns fit their titles
// and the texts of the folder it shows.
std::unique_ptr<QFileDialog> makeFileDialog(QFileDialog::AcceptMode mode, const FileDialogOptions& options,
                                            QWidget* parent = nullptr);

}  // namespace platform::ui
