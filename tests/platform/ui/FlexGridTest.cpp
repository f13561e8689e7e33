// The flex grid: cells addressed over fixed and movable rows, colours in the
// window system's form, widths in twips.
#include "ui/FlexGrid.h"
#include "ui/Twips.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>

#include <utility>

using namespace platform::ui;

namespace {

// The tests work on a grid of 4 rows and 3 columns whose row 0 and column 0 are fixed. Cells are
// reached either by address, fixed ones included, or through the current cell that setRow() and
// setCol() choose and that text and colour calls then act on. The twips override is shared by the
// whole program, so it is set before each test and taken back after it, which makes 15 twips one
// pixel on whatever screen is used.
class Grid : public ::testing::Test {
protected:
    void SetUp() override
    {
        setTwipsPerPixelOverride(15);
        grid.setCols(3);
        grid.setRows(4);
        grid.resize(400, 300);
    }
    void TearDown() override { setTwipsPerPixelOverride(0); }

    // Constructed before SetUp() runs, so the override is not yet in force in its constructor.
    FlexGrid grid;
};

}  // namespace

TEST_F(Grid, TextMatrixCoversFixedAndMovableCells)
{
    grid.setTextMatrix(0, 1, "Numer");
    grid.setTextMatrix(2, 2, "0007");
    EXPECT_EQ(grid.textMatrix(0, 1), "Numer");
    EXPECT_EQ(grid.textMatrix(2, 2), "0007");
    EXPECT_EQ(grid.textMatrix(3, 0), QString());
    EXPECT_EQ(grid.textMatrix(9, 9), QString());  // outside: empty, no crash
    // A write outside is ignored and does not make the grid grow.
    grid.setTextMatrix(9, 9, "x");
    EXPECT_EQ(grid.rows(), 4);

    grid.setRow(2);
    grid.setCol(2);
    EXPECT_EQ(grid.text(), "0007");
    grid.setText("0012");
    EXPECT_EQ(grid.textMatrix(2, 2), "0012");

    grid.setRows(2);  // shrinking drops rows, growing brings empty ones
    // Rows 2 and 3 were dropped, so "0012" is gone from (2, 2), while the heading in row 0 was
    // never touched.
    grid.setRows(4);
    EXPECT_EQ(grid.textMatrix(2, 2), QString());
    EXPECT_EQ(grid.textMatrix(0, 1), "Numer");
}

TEST_F(Grid, CellColoursOfTheCurrentCellAndByAddress)
{
    // A cell without a colour of its own reports the grid's colour for its kind, fixed or movable.
    EXPECT_EQ(grid.cellBackColor(0, 0), grid.backColorFixed());
    EXPECT_EQ(grid.cellBackColor(1, 1), grid.backColor());

    // Painting a whole row through the current cell, the header row included.
    for (int row : {0, 2}) {
        grid.setRow(row);
        for (int col = 0; col < grid.cols(); ++col) {
            grid.setCol(col);
            // This paints the current cell alone, so the row is done column by column; row 1
            // between the painted rows keeps its colours.
            grid.setCellBackColor(row == 0 ? vbcolor::Grey : vbcolor::Red);
        }
    }
    EXPECT_EQ(grid.cellBackColor(0, 2), vbcolor::Grey);
    EXPECT_EQ(grid.cellBackColor(2, 0), vbcolor::Red);
    EXPECT_EQ(grid.cellBackColor(1, 0), grid.backColorFixed());
    EXPECT_EQ(grid.item(2, 1)->background().color(), QColor(255, 0, 0));

    // The number holds blue in the high byte and red in the low one, so 0xFF0000 is blue, the
    // reverse of the usual RGB order.
    grid.setCellForeColor(3, 2, 0xFF0000);
    EXPECT_EQ(grid.cellForeColor(3, 2), 0xFF0000u);
    EXPECT_EQ(grid.item(3, 2)->foreground().color(), QColor(0, 0, 255));

    grid.clearCells();
    // Clearing removes the cells' own colours too, and (2, 0) falls back from red to the fixed
    // colour.
    EXPECT_EQ(grid.cellBackColor(2, 0), grid.backColorFixed());
    EXPECT_EQ(grid.cellForeColor(3, 2), grid.foreColor());
}

TEST_F(Grid, FixedCellsAreNotSelectableAndNothingIsEditable)
{
    EXPECT_FALSE(grid.item(0, 1)->flags() & Qt::ItemIsSelectable);
    EXPECT_FALSE(grid.item(1, 0)->flags() & Qt::ItemIsSelectable);
    EXPECT_TRUE(grid.item(1, 1)->flags() & Qt::ItemIsSelectable);
    EXPECT_FALSE(grid.item(1, 1)->flags() & Qt::ItemIsEditable);
    // Cells that already exist must change kind: (1, 0) becomes selectable and takes the movable
    // background.
    grid.setFixedCols(0);
    EXPECT_TRUE(grid.item(1, 0)->flags() & Qt::ItemIsSelectable);
    EXPECT_EQ(grid.cellBackColor(1, 0), grid.backColor());
}

TEST_F(Grid, ColumnWidthsAndFormatString)
{
    grid.setColWidth(1, 2700);
    // 2700 twips at 15 to the pixel are 180 pixels, and reading the width back gives 2700 again.
    EXPECT_EQ(grid.columnWidth(1), 180);
    EXPECT_EQ(grid.colWidth(1), 2700);

    // The bars separate columns, so four parts turn three columns into four. A leading <, ^ or >
    // sets left, centred or right alignment and is cut from the heading; a leading space is kept.
    grid.setFormatString(" Numer|<Typ|^Bramka|>COM");
    EXPECT_EQ(grid.cols(), 4);
    EXPECT_EQ(grid.textMatrix(0, 0), " Numer");
    EXPECT_EQ(grid.textMatrix(0, 2), "Bramka");
    EXPECT_EQ(grid.colAlignment(2), Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_EQ(grid.colAlignment(3), Qt::AlignRight | Qt::AlignVCenter);
}

TEST_F(Grid, MouseDownReportsTheClickedCellAsCurrent)
{
    grid.show();
    int downRow = -1;
    int downCol = -1;
    Qt::MouseButton downButton = Qt::NoButton;
    QObject::connect(&grid, &FlexGrid::mouseDown, [&](Qt::MouseButton button, auto, auto) {
        // The current cell is read inside the handler, so the grid must have moved it before it
        // sends the signal, for the right button as well.
        downRow = grid.row();
        downCol = grid.col();
        downButton = button;
    });
    const QRect cellRect = grid.visualItemRect(grid.item(2, 1));
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, cellRect.center());
    EXPECT_EQ(downRow, 2);
    EXPECT_EQ(downCol, 1);
    EXPECT_EQ(downButton, Qt::RightButton);
    EXPECT_EQ(grid.mouseRow(), 2);
}

TEST_F(Grid, ARangeIsDraggedFromTheCurrentCellAndKeptUnderTheRightButton)
{
    grid.setRangeSelection(true);
    grid.show();
    auto centre = [&](int row, int col) { return grid.visualItemRect(grid.item(row, col)).center(); };

    // A drag from (3, 2) up to (1, 1): the current cell stays where it began.
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, centre(3, 2));
    QTest::mouseMove(grid.viewport(), centre(1, 1));
    // A move has no button of its own, hence NoButton; the held left button is given separately,
    // and that is what marks the move as a drag.
    QMouseEvent move(QEvent::MouseMove, centre(1, 1), grid.viewport()->mapToGlobal(centre(1, 1)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid.viewport(), &move);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, centre(1, 1));
    EXPECT_EQ(std::make_pair(grid.row(), grid.col()), std::make_pair(3, 2));
    EXPECT_EQ(std::make_pair(grid.rowSel(), grid.colSel()), std::make_pair(1, 1));

    // The right button reports the press and leaves both ends alone.
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, centre(2, 2));
    // With range selection on, a right click no longer moves the current cell, so a menu can act
    // on the dragged range; mouseRow() tells where the click was.
    EXPECT_EQ(std::make_pair(grid.row(), grid.col()), std::make_pair(3, 2));
    EXPECT_EQ(std::make_pair(grid.rowSel(), grid.colSel()), std::make_pair(1, 1));
    EXPECT_EQ(grid.mouseRow(), 2);

    // Setting the current cell collapses the selection; the far end is set apart.
    grid.setRow(2);
    EXPECT_EQ(std::make_pair(grid.rowSel(), grid.colSel()), std::make_pair(2, 2));
    grid.setRowSel(3);
    grid.setColSel(1);
    // From (2, 2) to (3, 1) the range covers two rows and two columns, four cells, although the
    // far end lies to the left.
    EXPECT_EQ(grid.selectedItems().size(), 4);
}
