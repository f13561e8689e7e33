#include "ui/DataGrid.h"

#include "db/DbError.h"
#include "ui/DataControl.h"
#include "ui/TextWidth.h"
#include "ui/Twips.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform::ui {

// Tells the grid when an editor opens, so that it raises the edit's events.
class DataGridDelegate : public QStyledItemDelegate {
public:
    explicit DataGridDelegate(DataGrid* grid)
        : QStyledItemDelegate(grid), grid_(grid)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        grid_->editStarted(index.column(), editor);
        return editor;
    }

private:
    DataGrid* grid_;
};

DataGrid::DataGrid(QWidget* parent)
    : QTableView(parent)
{
    setItemDelegate(new DataGridDelegate(this));
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()})
        header->viewport()->installEventFilter(this);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Tab goes on to the next control, as in the bound grid; the arrows move
    // between cells. (The focus leaving a grid that is being hidden would
    // otherwise step its current cell and select that row.)
    setTabKeyNavigation(false);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DataGrid::headClick);
    horizontalHeader()->setHighlightSections(false);
}

void DataGrid::setDataSource(DataControl* dataControl)
{
    if (model_ && model_->dataControl() == dataControl)
        return;
    if (model_) {
        disconnect(model_->dataControl(), nullptr, this, nullptr);
        delete model_;
    }
    // Connected before the model is made, so that the selection is saved
    // before the model starts its reset.
    connect(dataControl, &DataControl::aboutToReset, this, &DataGrid::rememberSelection);
    model_ = new RecordsetModel(dataControl, this);
    connect(model_, &RecordsetModel::columnsChanged, this, &DataGrid::applyWidths);
    connect(model_, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation, int first, int last) {
        if (fitTexts_)
            for (int c = first; c <= last; ++c)
                applyWidth(c);
    });
    connect(dataControl, &DataControl::currentChanged, this, &DataGrid::followDataControl);
    setModel(model_);
    // Rows are selected whole, so the column headers show no selection. Left
    // with the grid's selection, a header asks every row of every column at
    // each painting after the selection changed: thousands of rows selected
    // made each refresh twice as slow.
    horizontalHeader()->setSelectionModel(new QItemSelectionModel(model_, horizontalHeader()));
    // After setModel: the selection model empties itself on a reset first.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        applyWidths();
        restoreSelection();
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                if (!syncing_ && current.isValid() && current.row() != previous.row()) {
                    syncing_ = true;
                    try {
                        model_->dataControl()->setAbsolutePosition(current.row() + 1);
                    } catch (const platform::db::DbError& error) {
                        emit model_->dataControl()->dataError(error.description(),
                                                              error.engineCode());
                    }
                    syncing_ = false;
                }
                emit rowColChange(previous.row(), previous.column());
            });
    applyWidths();
    followDataControl(dataControl->absolutePosition());
}

DataControl* DataGrid::dataSource() const
{
    return model_ ? model_->dataControl() : nullptr;
}

RecordsetModel& DataGrid::columns()
{
    Q_ASSERT(model_);
    return *model_;
}

void DataGrid::setColumnsFitTexts(const QList<int>& cellColumns)
{
    fitTexts_ = true;
    fitCells_ = cellColumns;
    applyWidths();
}

void DataGrid::applyWidths()
{
    if (!model_)
        return;
    for (int c = 0; c < model_->columnCount(); ++c)
        applyWidth(c);
}

void DataGrid::applyWidth(int column)
{
    if (model_->widthTwips(column) >= 0)
        setColumnWidth(column,
                       std::max(twipsToPixelsX(model_->widthTwips(column)), fitTexts_ ? textsWidth(column) : 0));
}

int DataGrid::textsWidth(int column) const
{
    // The header keeps its margin on each side of the title.
    const QHeaderView* header = horizontalHeader();
    const int headerMargin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    int width = textWidthPixels(header->font(), model_->headerData(column, Qt::Horizontal).toString())
                + 2 * headerMargin;
    if (!fitCells_.contains(column))
        return width;
    // A column repeats its texts: each is measured once.
    QSet<QString> measured;
    for (int row = 0; row < model_->rowCount(); ++row) {
        const QString text = model_->index(row, column).data(Qt::DisplayRole).toString();
        if (text.isEmpty() || measured.contains(text))
            continue;
        measured.insert(text);
        width = std::max(width, cellWidthForText(*this, text));
    }
    return width;
}

void DataGrid::followDataControl(int absolutePosition)
{
    if (syncing_ || !model_)
        return;
    syncing_ = true;
    const int column = qMax(currentIndex().column(), 0);
    if (absolutePosition > 0 && model_->columnCount() > 0)
        selectionModel()->setCurrentIndex(model_->index(absolutePosition - 1, column),
                                          QItemSelectionModel::NoUpdate);
    else
        selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
    syncing_ = false;
}

void DataGrid::setRecordSelectors(int widthTwips)
{
    columns().setRowNumbers(false);
    verticalHeader()->setFixedWidth(twipsToPixelsX(widthTwips));
}

QList<qlonglong> DataGrid::selBookmarks() const
{
    QList<qlonglong> bookmarks;
    if (!model_ || !selectionModel())
        return bookmarks;
    // Rows are selected whole: the ranges give the rows at once, without
    // asking the selection row by row and column by column.
    std::vector<int> rows;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    bookmarks.reserve(qsizetype(rows.size()));
    for (const int row : rows)
        bookmarks << model_->bookmarkOf(row);
    return bookmarks;
}

void DataGrid::setSelBookmarks(const QList<qlonglong>& bookmarks)
{
    if (!model_)
        return;
    QList<int> rows;
    rows.reserve(bookmarks.size());
    for (qlonglong bookmark : bookmarks) {
        const int row = model_->rowOfBookmark(bookmark);
        if (row >= 0)
            rows << row;
    }
    std::sort(rows.begin(), rows.end());
    // Consecutive rows go into one range: a selection of every row is one range, not thousands.
    QItemSelection selection;
    const int lastColumn = model_->columnCount() - 1;
    for (qsizetype i = 0; i < rows.size();) {
        qsizetype j = i;
        while (j + 1 < rows.size() && rows[j + 1] <= rows[j] + 1)
            ++j;
        selection.append(QItemSelectionRange(model_->index(rows[i], 0), model_->index(rows[j], lastColumn)));
        i = j + 1;
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void DataGrid::clearSelBookmarks()
{
    if (selectionModel())
        selectionModel()->clearSelection();
    savedSelection_.clear();
}

int DataGrid::currentRow() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

int DataGrid::currentColumn() const
{
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

bool DataGrid::setCurrentCell(int row, int column)
{
    if (!model_ || row < 0 || row >= model_->rowCount() || column < 0 || column >= model_->columnCount())
        return false;
    selectionModel()->setCurrentIndex(model_->index(row, column), QItemSelectionModel::NoUpdate);
    return true;
}

QLineEdit* DataGrid::editCell(int row, int column)
{
    if (!setCurrentCell(row, column) || !(model_->flags(currentIndex()) & Qt::ItemIsEditable))
        return nullptr;
    edit(currentIndex());
    auto* editor = qobject_cast<QLineEdit*>(indexWidget(currentIndex()));
    if (!editor) {
        // The delegate's editor is a child of the viewport, not an index widget.
        for (QLineEdit* e : viewport()->findChildren<QLineEdit*>())
            if (e->isVisibleTo(viewport()))
                editor = e;
    }
    if (editor)
        editor->selectAll();
    return editor;
}

void DataGrid::endEdit()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    for (QLineEdit* editor : viewport()->findChildren<QLineEdit*>()) {
        if (editor->isVisibleTo(viewport())) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
}

int DataGrid::colContaining(int x) const
{
    const int inViewport = x - viewport()->x();
    if (inViewport < 0 || inViewport >= viewport()->width())
        return -1;
    return columnAt(inViewport);
}

int DataGrid::rowContaining(int y) const
{
    const int inViewport = y - viewport()->y();
    if (inViewport < 0 || inViewport >= viewport()->height())
        return -1;
    const int row = rowAt(inViewport);
    return row < 0 ? -1 : row - firstRow();
}

void DataGrid::emitMouse(QEvent::Type type, const QMouseEvent* event, QPoint inGrid)
{
    if (type == QEvent::MouseButtonPress) {
        emit mouseDown(event->button(), event->modifiers(), inGrid);
        return;
    }
    emit mouseUp(event->button(), event->modifiers(), inGrid);
    if (event->button() == Qt::LeftButton)
        emit click();
}

// The headers' presses and releases are the grid's too.
bool DataGrid::eventFilter(QObject* watched, QEvent* event)
{
    const bool press = event->type() == QEvent::MouseButtonPress;
    if (press || event->type() == QEvent::MouseButtonRelease) {
        if (auto* header = qobject_cast<QWidget*>(watched)) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            emitMouse(event->type(), mouse, header->mapTo(this, mouse->position().toPoint()));
        }
    }
    return QTableView::eventFilter(watched, event);
}

void DataGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    const int across = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    if (mouseAtWork_)
        horizontalScrollBar()->setValue(across);
}

void DataGrid::timerEvent(QTimerEvent* event)
{
    const QScopedValueRollback atWork(mouseAtWork_, true);
    QTableView::timerEvent(event);
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QScopedValueRollback atWork(mouseAtWork_, true);
    QTableView::mouseDoubleClickEvent(event);
}

void DataGrid::mousePressEvent(QMouseEvent* event)
{
    const QScopedValueRollback atWork(mouseAtWork_, true);
    emitMouse(QEvent::MouseButtonPress, event, viewport()->mapTo(this, event->position().toPoint()));
    // The right button opens menus: it moves the current cell, which a menu
    // may act on, and leaves the selected rows as they are.
    if (event->button() == Qt::RightButton) {
        if (const QModelIndex cell = indexAt(event->position().toPoint()); cell.isValid())
            selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
        return;
    }
    QTableView::mousePressEvent(event);
}

void DataGrid::mouseReleaseEvent(QMouseEvent* event)
{
    // The handlers of the release (mouseUp) make cells current too.
    const QScopedValueRollback atWork(mouseAtWork_, true);
    if (event->button() != Qt::RightButton)
        QTableView::mouseReleaseEvent(event);
    emitMouse(QEvent::MouseButtonRelease, event, viewport()->mapTo(this, event->position().toPoint()));
}

void DataGrid::keyReleaseEvent(QKeyEvent* event)
{
    QTableView::keyReleaseEvent(event);
    emit keyUp(event->key(), event->modifiers());
}

void DataGrid::keyPressEvent(QKeyEvent* event)
{
    emit keyDown(event->key(), event->modifiers());
    QTableView::keyPressEvent(event);
}

void DataGrid::editStarted(int column, QWidget* editor)
{
    editedColumn_ = column;
    // Only what the operator types is a change, not the editor's filling.
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        connect(line, &QLineEdit::textEdited, this, &DataGrid::change);
    emit colEdit(column);
}

void DataGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const int column = editedColumn_;
    editedColumn_ = -1;
    QTableView::closeEditor(editor, hint);
    if (column >= 0 && hint != QAbstractItemDelegate::RevertModelCache)
        emit afterColEdit(column);
}

int DataGrid::firstRow() const
{
    return std::max(rowAt(0), 0);
}

double DataGrid::columnLeftTwips(int column) const
{
    return pixelsToTwipsX(viewport()->x() + columnViewportPosition(column));
}

double DataGrid::columnWidthTwips(int column) const
{
    return pixelsToTwipsX(columnWidth(column));
}

double DataGrid::rowTopTwips(int shownRow) const
{
    // Below the last row the rows go on as if there were more.
    const int first = rowViewportPosition(firstRow());
    const int top = (first < 0 ? 0 : first) + shownRow * verticalHeader()->defaultSectionSize();
    return pixelsToTwipsY(viewport()->y() + top);
}

double DataGrid::rowHeightTwips() const
{
    return pixelsToTwipsY(verticalHeader()->defaultSectionSize());
}

void DataGrid::rememberSelection()
{
    savedSelection_ = selBookmarks();
}

void DataGrid::restoreSelection()
{
    setSelBookmarks(savedSelection_);
}

}  // namespace platform::ui
