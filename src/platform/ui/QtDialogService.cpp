#include "ui/QtDialogService.h"

#include <QApplication>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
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

// The file model's columns: a file's name, its size, its type and its date.
constexpr int NameColumn = 0;
constexpr int SizeColumn = 1;
constexpr int TypeColumn = 2;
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

// The places beside the list (the computer, the home folder) as wide as
// their names, the list giving up the room.
void fitPlaces(QFileDialog& dialog)
{
    auto* places = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
    if (!places || !splitter || splitter->count() != 2)
        return;
    const int needed = places->sizeHintForColumn(0) + 2 * places->frameWidth();
    QList<int> sizes = splitter->sizes();
    if (sizes[0] >= needed || sizes[0] == 0)
        return;
    sizes[1] -= needed - sizes[0];
    sizes[0] = needed;
    splitter->setSizes(sizes);
}

// The columns of `list`, the detailed list of `dialog`, as wide as their
// titles and texts. The dialog is made wider, as far as its screen allows,
// until every column shows; where the screen is too narrow for that, the
// names give way, down to their title's width.
void fitColumns(QFileDialog& dialog, QTreeView& list)
{
    fitPlaces(dialog);
    for (const int column : {NameColumn, SizeColumn, TypeColumn, DateColumn})
        list.resizeColumnToContents(column);
    QHeaderView& header = *list.header();
    const int missing = header.length() - list.viewport()->width();
    if (missing <= 0 || !dialog.isVisible())
        return;
    if (const QScreen* screen = dialog.screen()) {
        const QRect room = screen->availableGeometry();
        const QRect frame = dialog.frameGeometry();
        const int wider = std::min(missing, room.width() - frame.width());
        if (wider > 0) {
            dialog.resize(dialog.width() + wider, dialog.height());
            const int over = dialog.frameGeometry().right() - room.right();
            if (over > 0)
                dialog.move(std::max(room.left(), dialog.x() - over), dialog.y());
        }
    }
    const int stillMissing = header.length() - list.viewport()->width();
    if (stillMissing > 0) {
        const int title = header.sectionSizeHint(NameColumn);
        header.resizeSection(NameColumn, std::max(title, header.sectionSize(NameColumn) - stillMissing));
    }
}

// Keeps the columns of the dialog's detailed list as wide as their titles
// and the texts of the folder shown: Qt gives the size, type and date
// columns the widths of English samples once, which cut a Polish date's
// year or a type the system names in German. They are fitted again whenever
// rows come or change (the file model reads a folder a few rows at a time
// on a thread of its own) and whenever another folder is entered.
void fitColumnsToTexts(QFileDialog& dialog)
{
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!list || !list->model())
        return;
    auto* fit = new QTimer(list);
    fit->setSingleShot(true);
    QObject::connect(fit, &QTimer::timeout, list, [&dialog, list] { fitColumns(dialog, *list); });
    const auto fitLater = [fit] { fit->start(0); };
    const QAbstractItemModel* rows = list->model();
    QObject::connect(rows, &QAbstractItemModel::rowsInserted, fit, fitLater);
    QObject::connect(rows, &QAbstractItemModel::dataChanged, fit, fitLater);
    QObject::connect(rows, &QAbstractItemModel::layoutChanged, fit, fitLater);
    QObject::connect(rows, &QAbstractItemModel::modelReset, fit, fitLater);
    QObject::connect(&dialog, &QFileDialog::directoryEntered, fit, fitLater);
    fitLater();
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

std::unique_ptr<QFileDialog> makeFileDialog(QFileDialog::AcceptMode mode, const FileDialogOptions& options,
                                            QWidget* parent)
{
    auto dialog = std::make_unique<QFileDialog>(parent);
    dialog->setProxyModel(new FilesInInterfaceLocale(dialog.get()));
    fitColumnsToTexts(*dialog);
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
