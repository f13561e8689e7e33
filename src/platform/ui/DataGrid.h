#pragma once

#include "ui/RecordsetModel.h"

#include <QList>
#include <QTableView>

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

signals:
    void headClick(int column);
    // The current cell moved (the previous row and column).
    void rowColChange(int lastRow, int lastColumn);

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
