#include "ui/QtDialogService.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include <exception>

namespace platform::ui {

namespace {

QMessageBox::Icon qtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons qtButtons(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::OKCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::OK: break;
    }
    return QMessageBox::Ok;
}

// What a box closed without a button press answers: the most cautious button.
MsgResult dismissedResult(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::OK: return MsgResult::OK;
    case MsgButtons::YesNo: return MsgResult::No;
    default: return MsgResult::Cancel;
    }
}

QString titleOr(const QString& title)
{
    return title.isEmpty() ? defaultDialogTitle() : title;
}

void setUpFileDialog(QFileDialog& dialog, const FileDialogOptions& options)
{
    const QStringList filters = toQtNameFilters(options.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int index = qBound(1, options.filterIndex, int(filters.size()));
        dialog.selectNameFilter(filters[index - 1]);
    }
    if (!options.initialDir.isEmpty())
        dialog.setDirectory(options.initialDir);
    if (!options.fileName.isEmpty())
        dialog.selectFile(options.fileName);
    if (!options.title.isEmpty())
        dialog.setWindowTitle(options.title);
}

std::optional<QString> runFileDialog(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

}  // namespace

QString normalizeLineBreaks(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QWidget* QtDialogService::dialogParent()
{
    return QApplication::activeWindow();
}

MsgResult QtDialogService::messageBox(const QString& text, MsgButtons buttons, MsgIcon icon,
                                      const QString& title)
{
    QMessageBox box(qtIcon(icon), titleOr(title), normalizeLineBreaks(text), qtButtons(buttons),
                    dialogParent());
    box.exec();
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok: return MsgResult::OK;
    case QMessageBox::Cancel: return MsgResult::Cancel;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    default: return dismissedResult(buttons);
    }
}

QString QtDialogService::inputBox(const QString& prompt, const QString& title,
                                  const QString& defaultText)
{
    QInputDialog dialog(dialogParent());
    dialog.setWindowTitle(titleOr(title));
    dialog.setLabelText(normalizeLineBreaks(prompt));
    dialog.setTextValue(defaultText);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.textValue();
}

QString QtDialogService::passwordBox(const QString& prompt, const QString& title)
{
    QInputDialog dialog(dialogParent());
    dialog.setWindowTitle(titleOr(title));
    dialog.setLabelText(normalizeLineBreaks(prompt));
    dialog.setTextEchoMode(QLineEdit::Password);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.textValue();
}

std::optional<QString> QtDialogService::openFileDialog(const FileDialogOptions& options)
{
    QFileDialog dialog(dialogParent());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    setUpFileDialog(dialog, options);
    return runFileDialog(dialog);
}

std::optional<QString> QtDialogService::saveFileDialog(const FileDialogOptions& options)
{
    QFileDialog dialog(dialogParent());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The callers ask about replacing a file themselves.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    setUpFileDialog(dialog, options);
    return runFileDialog(dialog);
}

PrinterDialogResult QtDialogService::printerDialog(QPrinter& printer)
{
    try {
        if (!printer.isValid())
            return PrinterDialogResult::Failed;
        QPrintDialog dialog(&printer, dialogParent());
        return dialog.exec() == QDialog::Accepted ? PrinterDialogResult::Accepted
                                                  : PrinterDialogResult::Cancelled;
    } catch (const std::exception&) {
        return PrinterDialogResult::Failed;
    }
}

}  // namespace platform::ui
