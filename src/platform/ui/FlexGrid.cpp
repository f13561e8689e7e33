/*
 * Turns a QTableWidget into a grid whose header rows and columns are ordinary cells, measured in
 * twips. styleCell() derives a cell's flags, brushes and alignment from the fixed counts, the
 * grid's colours, alignments_ and the colours stored on the item, so a change to one of these
 * needs the affected cells restyled. The selection is also tracked here: row_ and col_ are its
 * anchor, rowSel_ and colSel_ its far end, written by the setters, the mouse handlers and the
 * currentCellChanged slot. Set the anchor before the far end, since setRow() and setCol() collapse
 * the range.
 */
#include "ui/FlexGrid.h"

#include "ui/Twips.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace platform::ui {

namespace {

// The colour values as set, kept beside the brushes that paint them.
constexpr int BackColorRole = Qt::UserRole + 1;
constexpr int ForeColorRole = Qt::UserRole + 2;

}  // namespace

FlexGrid::FlexGrid(QWidget* parent)
    : QTableWidget(2, 2, parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    restyleAll();
    // With one fixed row and column this ends at cell (1, 1): setRow(1) leaves column 0, which is
    // fixed, so only setCol(1) passes the cell on to Qt.
    setRow(fixedRows_);
    setCol(fixedCols_);
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int col) {
        if (row < 0 || col < 0)
            return;
        if (dragging_) {
            rowSel_ = row;
            colSel_ = col;
            return;
        }
        // setRow() and setCol() store the new position before calling setCurrentCell(), so their
        // change stops here and does not emit rowColChange().
        if (row == row_ && col == col_)
            return;
        row_ = rowSel_ = row;
        col_ = colSel_ = col;
        emit rowColChange();
    });
}

void FlexGrid::setRows(int rows)
{
    const int before = rowCount();
    setRowCount(qMax(rows, 0));
    // Only added rows need styling: growing from 2 to 5 styles rows 2, 3 and 4, and shrinking
    // skips the loop.
    for (int r = before; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            styleCell(r, c);
}

void FlexGrid::setCols(int cols)
{
    const int before = columnCount();
    setColumnCount(qMax(cols, 0));
    for (int r = 0; r < rowCount(); ++r)
        for (int c = before; c < columnCount(); ++c)
            styleCell(r, c);
}

void FlexGrid::setFixedRows(int rows)
{
    fixedRows_ = qMax(rows, 0);
    restyleAll();
}

void FlexGrid::setFixedCols(int cols)
{
    fixedCols_ = qMax(cols, 0);
    restyleAll();
}

bool FlexGrid::isFixed(int row, int col) const
{
    return row < fixedRows_ || col < fixedCols_;
}

VbColor FlexGrid::defaultBack(int row, int col) const
{
    return isFixed(row, col) ? backColorFixed_ : backColor_;
}

QTableWidgetItem* FlexGrid::cell(int row, int col)
{
    // Out of range gives nullptr, which makes the text and colour setters ignore such a cell.
    // Otherwise a missing item is created, and the table owns it.
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount())
        return nullptr;
    QTableWidgetItem* item = QTableWidget::item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        setItem(row, col, item);
        styleCell(row, col);
    }
    return item;
}

const QTableWidgetItem* FlexGrid::cellIfAny(int row, int col) const
{
    return QTableWidget::item(row, col);
}

void FlexGrid::styleCell(int row, int col)
{
    QTableWidgetItem* item = QTableWidget::item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        setItem(row, col, item);
    }
    // Setting the flags from scratch leaves out editing for all cells and selection for fixed
    // ones, and lets a cell change sides when the fixed counts change.
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    if (!isFixed(row, col))
        flags |= Qt::ItemIsSelectable;
    item->setFlags(flags);
    // An invalid QVariant means the cell has no colour of its own, so it follows the grid's
    // colour; a stored colour survives restyling.
    const QVariant back = item->data(BackColorRole);
    const QVariant fore = item->data(ForeColorRole);
    item->setBackground(fromVbColor(back.isValid() ? back.value<VbColor>() : defaultBack(row, col)));
    item->setForeground(fromVbColor(fore.isValid() ? fore.value<VbColor>() : foreColor_));
    const auto alignment = alignments_.constFind(col);
    item->setTextAlignment(alignment != alignments_.constEnd()
                               ? *alignment
                               : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
}

void FlexGrid::restyleAll()
{
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            styleCell(r, c);
}

QString FlexGrid::textMatrix(int row, int col) const
{
    const QTableWidgetItem* item = cellIfAny(row, col);
    return item ? item->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    if (QTableWidgetItem* item = cell(row, col))
        item->setText(text);
}

void FlexGrid::setRow(int row)
{
    // Clamped to the existing rows: with 2 rows, setRow(9) gives 1. The inner qMax keeps the upper
    // bound at 0 in a grid without rows.
    row_ = rowSel_ = qBound(0, row, qMax(rowCount() - 1, 0));
    colSel_ = col_;
    // A fixed cell becomes current in row_ and col_ only; Qt's own current cell stays where it
    // was.
    if (!isFixed(row_, col_))
        setCurrentCell(row_, col_);
}

void FlexGrid::setCol(int col)
{
    col_ = colSel_ = qBound(0, col, qMax(columnCount() - 1, 0));
    rowSel_ = row_;
    if (!isFixed(row_, col_))
        setCurrentCell(row_, col_);
}

void FlexGrid::setRowSel(int row)
{
    rowSel_ = qBound(0, row, qMax(rowCount() - 1, 0));
    showSelection();
}

void FlexGrid::setColSel(int col)
{
    colSel_ = qBound(0, col, qMax(columnCount() - 1, 0));
    showSelection();
}

void FlexGrid::setRangeSelection(bool on)
{
    rangeSelection_ = on;
    setSelectionMode(on ? QAbstractItemView::ContiguousSelection : QAbstractItemView::SingleSelection);
}

void FlexGrid::showSelection()
{
    if (!rangeSelection_)
        return;
    clearSelection();
    // The far end may lie above or left of the anchor, so the corners are sorted: anchor (5, 3)
    // with far end (2, 4) selects rows 2 to 5 and columns 3 to 4.
    setRangeSelected(QTableWidgetSelectionRange(qMin(row_, rowSel_), qMin(col_, colSel_), qMax(row_, rowSel_),
                                                qMax(col_, colSel_)),
                     true);
}

VbColor FlexGrid::cellBackColor(int row, int col) const
{
    const QTableWidgetItem* item = cellIfAny(row, col);
    const QVariant value = item ? item->data(BackColorRole) : QVariant();
    return value.isValid() ? value.value<VbColor>() : defaultBack(row, col);
}

void FlexGrid::setCellBackColor(int row, int col, VbColor color)
{
    if (QTableWidgetItem* item = cell(row, col)) {
        // The role records the colour as the cell's own. With the brush alone, the next
        // styleCell() would paint the default over it.
        item->setData(BackColorRole, QVariant::fromValue(color));
        item->setBackground(fromVbColor(color));
    }
}

VbColor FlexGrid::cellForeColor(int row, int col) const
{
    const QTableWidgetItem* item = cellIfAny(row, col);
    const QVariant value = item ? item->data(ForeColorRole) : QVariant();
    return value.isValid() ? value.value<VbColor>() : foreColor_;
}

void FlexGrid::setCellForeColor(int row, int col, VbColor color)
{
    if (QTableWidgetItem* item = cell(row, col)) {
        item->setData(ForeColorRole, QVariant::fromValue(color));
        item->setForeground(fromVbColor(color));
    }
}

void FlexGrid::setBackColor(VbColor color)
{
    backColor_ = color;
    restyleAll();
}

void FlexGrid::setBackColorFixed(VbColor color)
{
    backColorFixed_ = color;
    restyleAll();
}

void FlexGrid::setForeColor(VbColor color)
{
    foreColor_ = color;
    restyleAll();
}

int FlexGrid::colWidth(int col) const
{
    return pixelsToTwipsX(columnWidth(col));
}

void FlexGrid::setColWidth(int col, int twips)
{
    setColumnWidth(col, twipsToPixelsX(twips));
}

int FlexGrid::colTextWidth(int col) const
{
    return pixelsToTwipsX(sizeHintForColumn(col));
}

int FlexGrid::rowHeight(int row) const
{
    // The base class is named because an unqualified rowHeight() would call this method again
    // without end.
    return pixelsToTwipsY(QTableWidget::rowHeight(row));
}

void FlexGrid::setRowHeight(int row, int twips)
{
    QTableWidget::setRowHeight(row, twipsToPixelsY(twips));
}

Qt::Alignment FlexGrid::colAlignment(int col) const
{
    return alignments_.value(col, Qt::AlignLeft | Qt::AlignVCenter);
}

void FlexGrid::setColAlignment(int col, Qt::Alignment alignment)
{
    alignments_[col] = alignment;
    for (int r = 0; r < rowCount(); ++r)
        styleCell(r, col);
}

void FlexGrid::setFormatString(const QString& format)
{
    const qsizetype semicolon = format.indexOf(QLatin1Char(';'));
    // Without a ';' the index is -1, and left(-1) returns the whole string. For example,
    // "<Name|>Sum;A|B" puts "Name" and "Sum" in row 0, aligned left and right, then "A" and "B" in
    // column 0 of rows 1 and 2.
    const QStringList headers = format.left(semicolon).split(QLatin1Char('|'));
    if (headers.size() > columnCount())
        setCols(int(headers.size()));
    if (rowCount() < 1)
        setRows(1);
    for (int c = 0; c < headers.size(); ++c) {
        QString text = headers[c];
        // front() needs a non-empty string. An empty header still clears its cell in row 0 but
        // leaves the column's alignment alone.
        if (!text.isEmpty()) {
            const QChar lead = text.front();
            if (lead == QLatin1Char('<') || lead == QLatin1Char('^') || lead == QLatin1Char('>')) {
                setColAlignment(c, (lead == QLatin1Char('<') ? Qt::AlignLeft
                                    : lead == QLatin1Char('^') ? Qt::AlignHCenter
                                                               : Qt::AlignRight)
                                       | Qt::AlignVCenter);
                text.remove(0, 1);
            }
        }
        setTextMatrix(0, c, text);
    }
    if (semicolon >= 0) {
        const QStringList rowHeaders = format.mid(semicolon + 1).split(QLatin1Char('|'));
        for (int r = 0; r < rowHeaders.size(); ++r) {
            // Row header r goes into row r + 1, which takes r + 2 rows; the grid grows only when
            // that row does not exist yet.
            if (r + 1 >= rowCount())
                setRows(r + 2);
            setTextMatrix(r + 1, 0, rowHeaders[r]);
        }
    }
}

void FlexGrid::clearCells()
{
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            if (QTableWidgetItem* item = QTableWidget::item(r, c)) {
                item->setText(QString());
                // Invalid values remove the cell's own colours. The brushes still hold the old
                // ones until styleCell() runs, so it has to come last. Column alignments are kept.
                item->setData(BackColorRole, QVariant());
                item->setData(ForeColorRole, QVariant());
                styleCell(r, c);
            }
        }
    }
}

void FlexGrid::mousePressEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    // Recorded before the early return below, so that a mouseDown() handler can read the pressed
    // cell for any button. Both are -1 where there is no cell.
    mouseRow_ = rowAt(position.y());
    mouseCol_ = columnAt(position.x());
    // A grid that selects ranges keeps its selection under another button
    // (e.g. for a menu acting on it).
    if (rangeSelection_ && event->button() != Qt::LeftButton) {
        emit mouseDown(event->button(), event->modifiers(), position);
        return;
    }
    QTableWidget::mousePressEvent(event);
    // Pressing the cell that is already current raises no currentCellChanged, so the range is
    // collapsed here as well.
    if (mouseRow_ >= 0 && mouseCol_ >= 0) {
        row_ = rowSel_ = mouseRow_;
        col_ = colSel_ = mouseCol_;
    }
    // Set only after the base class has handled the press; earlier, the slot would take the press
    // for a drag and move the far end instead of the anchor.
    dragging_ = rangeSelection_ && event->button() == Qt::LeftButton;
    emit mouseDown(event->button(), event->modifiers(), position);
}

void FlexGrid::mouseMoveEvent(QMouseEvent* event)
{
    QTableWidget::mouseMoveEvent(event);
    if (!dragging_)
        return;
    const QPoint position = event->position().toPoint();
    const int row = rowAt(position.y());
    const int col = columnAt(position.x());
    // Away from the cells the far end keeps its last position.
    if (row >= 0 && col >= 0) {
        rowSel_ = row;
        colSel_ = col;
    }
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event)
{
    // Cleared before mouseUp() is emitted, so that later moves of the current cell, by keys for
    // instance, carry the anchor along again.
    dragging_ = false;
    QTableWidget::mouseReleaseEvent(event);
    emit mouseUp(event->button(), event->modifiers(), event->position().toPoint());
}

}  // namespace platform::ui
