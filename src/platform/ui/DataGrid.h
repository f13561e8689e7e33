#pragma once

#include "ui/RecordsetModel.h"

#include <QList>
#include <QTableView>

class QLineEdit;

namespace platform::ui {

class DataControl;

// A data grid bound to a data control: a QTableView over a RecordsetModel.
//
// The grid's current row is the data control's current record, both ways.
// Whole rows are selected (with Ctrl and Shift for several); the selection is
// kept as record bookmarks (selBookmarks) and restored after every refresh of
// the data control for the records that are still there. Column widths (in
// twips) are re-applied after every refresh.
//
// Columns, captions, locks and formats are the model's (columns()).
class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    // Binds the grid to a data control (replacing an earlier binding).
    void setDataSource(DataControl* dataControl);
    DataControl* dataSource() const;
    RecordsetModel& columns();

    // Bookmarks of the selected records, in row order.
    QList<qlonglong> selBookmarks() const;
    void setSelBookmarks(const QList<qlonglong>& bookmarks);
    void clearSelBookmarks();

    // The grid's current row (0-based; -1 when none) and column.
    int currentRow() const;
    int currentColumn() const;
    // Makes the cell current (the row becomes the data control's current
    // record); false for no such cell.
    bool setCurrentCell(int row, int column);

    // Opens the cell's editor with its whole text selected, so that typing
    // replaces it; nullptr when the cell can't be edited (a locked column).
    QLineEdit* editCell(int row, int column);
    // Ends an open cell edit, keeping what was typed.
    void endEdit();
    // Whether a cell's editor is open.
    bool editing() const { return state() == QAbstractItemView::EditingState; }

signals:
    void headClick(int column);
    // A mouse button pressed or released over the cells (position in the
    // viewport), before the grid's own handling; a key released.
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
    void keyUp(int key, Qt::KeyboardModifiers modifiers);
    // The current cell moved (the previous row and column).
    void rowColChange(int lastRow, int lastColumn);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void applyWidths();
    void followDataControl(int absolutePosition);
    void rememberSelection();
    void restoreSelection();

    RecordsetModel* model_ = nullptr;
    QList<qlonglong> savedSelection_;
    bool syncing_ = false;
};

}  // namespace platform::ui
