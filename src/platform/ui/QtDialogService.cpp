#include "ui/QtDialogService.h"

#include <QApplication>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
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

// The file model's columns of a file's size and its date.
constexpr int SizeColumn = 1;
constexpr int DateColumn = 3;

// The file dialog's list with the sizes and dates of the files written in the
// default locale; everything else as the file model has it.
class FilesInInterfaceLocale : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || (index.column() != SizeColumn && index.column() != DateColumn))
            return QIdentityProxyModel::data(index, role);
        const QModelIndex file = mapToSource(index);
        if (index.column() == DateColumn)
            return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
        return files->isDir(file) ? QString() : QLocale().formattedDataSize(files->size(file));
    }
};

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

std::unique_ptr<QFileDialog> makeFileDialog(QFileDialog::AcceptMode mode, const FileDialogOptions& options,
                                            QWidget* parent)
{
    auto dialog = std::make_unique<QFileDialog>(parent);
    dialog->setProxyModel(new FilesInInterfaceLocale(dialog.get()));
    dialog->setAcceptMode(mode);
    if (mode == QFileDialog::AcceptOpen) {
        dialog->setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog->setFileMode(QFileDialog::AnyFile);
        // The callers ask about replacing a file themselves.
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
    }
    setUpFileDialog(*dialog, options);
    return dialog;
}

std::optional<QString> QtDialogService::openFileDialog(const FileDialogOptions& options)
{
    return runFileDialog(*makeFileDialog(QFileDialog::AcceptOpen, options, dialogParent()));
}

std::optional<QString> QtDialogService::saveFileDialog(const FileDialogOptions& options)
{
    return runFileDialog(*makeFileDialog(QFileDialog::AcceptSave, options, dialogParent()));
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
