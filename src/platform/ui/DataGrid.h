#pragma once

#include "ui/RecordsetModel.h"

#include <QAbstractItemDelegate>
#include <QEvent>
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
//
// A press of the right button moves the current cell and selects nothing
// (it opens menus); Tab leaves the grid. A click never scrolls the grid
// sideways: a cell the grid's edge cuts is made current where it is, the
// first columns staying in view (the keys scroll to the cell they reach). Events as the bound grid raises them: a press and a release anywhere on the
// grid (cells, headers, beside the rows) with the point in the grid's own
// pixels, where colContaining() / rowContaining() tell the cell under it;
// a key before the grid handles it; the start of a cell edit, each change
// the operator types into the editor, and the end of an edit that was kept
// (after the value was written).
class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    // Binds the grid to a data control (replacing an earlier binding).
    void setDataSource(DataControl* dataControl);
    DataControl* dataSource() const;
    RecordsetModel& columns();

    // Shows every column at least as wide as its header's title needs, and
    // the columns `cellColumns` as wide as the texts of their cells need too
    // (the widths set stay as they are in the model: each refresh and each
    // change of a width, a title or a font fits them anew).
    void setColumnsFitTexts(const QList<int>& cellColumns);

    // The rows' header as the bound grid's record selectors: `widthTwips`
    // wide however many rows there are, without numbers.
    void setRecordSelectors(int widthTwips);

    // Bookmarks of the selected records, in row order.
    QList<qlonglong> selBookmarks() const;
    void setSelBookmarks(const QList<qlonglong>& bookmarks);
    void clearSelBookmarks();

    // The grid's current row (0-based; -1 when none) and column.
    int currentRow() const;
    int currentColumn() const;
    // Makes the cell current (the row becomes the data control's current
    // record), the selected rows left as they are: only the operator selects;
    // false for no such cell.
    bool setCurrentCell(int row, int column);

    // Opens the cell's editor with its whole text selected, so that typing
    // replaces it; nullptr when the cell can't be edited (a locked column).
    QLineEdit* editCell(int row, int column);
    // Ends an open cell edit, keeping what was typed.
    void endEdit();
    // Whether a cell's editor is open.
    bool editing() const { return state() == QAbstractItemView::EditingState; }

    // Hit tests of a point in the grid's own pixels: the column under `x`
    // (-1 beside the columns), the row under `y` counted from the first row
    // shown (0; -1 on the header or below the last row).
    int colContaining(int x) const;
    int rowContaining(int y) const;

    // The first row shown (0-based).
    int firstRow() const;
    // Places in twips of the grid's own coordinates (its frame and headers
    // included), for editors laid over a cell: a column's left edge and
    // width, the top of a shown row (0 the first row shown), a row's height.
    double columnLeftTwips(int column) const;
    double columnWidthTwips(int column) const;
    double rowTopTwips(int shownRow) const;
    double rowHeightTwips() const;

    // As the view scrolls, but never sideways for the mouse (see above).
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

signals:
    void headClick(int column);
    // The current cell moved (the previous row and column).
    void rowColChange(int lastRow, int lastColumn);
    // A mouse button pressed or released anywhere on the grid (position in
    // the grid's own pixels), before the grid's own handling.
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
    // A left button pressed and released on the grid (after mouseUp).
    void click();
    // A key pressed (before the grid handles it) and released.
    void keyDown(int key, Qt::KeyboardModifiers modifiers);
    void keyUp(int key, Qt::KeyboardModifiers modifiers);
    void colEdit(int column);
    void change();
    void afterColEdit(int column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // The view's delayed scroll to a clicked cell runs here.
    void timerEvent(QTimerEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void applyWidths();
    void applyWidth(int column);
    // The width (pixels) the title and the cells of a column need.
    int textsWidth(int column) const;
    void followDataControl(int absolutePosition);
    void rememberSelection();
    void restoreSelection();
    // An edit starting in `column` with its editor (the delegate's report).
    void editStarted(int column, QWidget* editor);
    void emitMouse(QEvent::Type type, const QMouseEvent* event, QPoint inGrid);

    friend class DataGridDelegate;

    RecordsetModel* model_ = nullptr;
    QList<qlonglong> savedSelection_;
    bool syncing_ = false;
    int editedColumn_ = -1;
    bool fitTexts_ = false;
    QList<int> fitCells_;
    // The mouse is at work (a press, a release, a double click, the view's
    // delayed scroll to the cell clicked): scrolling keeps the columns.
    bool mouseAtWork_ = false;
};

}  // namespace platform::ui
