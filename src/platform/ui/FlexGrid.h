#pragma once

#include "ui/Colors.h"

#include <QTableWidget>

namespace platform::ui {

// A grid of text cells in the manner of the window system's flex grid.
//
// The fixed rows and columns (the headers) are ordinary cells of the grid:
// textMatrix(0, c) is the header of column c when there is one fixed row.
// They are painted in the fixed back colour and can't be selected; Qt's own
// headers are hidden. Rows and columns count from 0 over all cells.
//
// "The current cell" (row(), col()) is the cell the cell properties (text,
// colours) act on; it moves with the operator's clicks and can be set to any
// cell, fixed ones included. Colours are 0x00BBGGRR values; widths and
// heights are twips. The operator can't type into the cells.
class FlexGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);

    int rows() const { return rowCount(); }
    void setRows(int rows);
    int cols() const { return columnCount(); }
    void setCols(int cols);
    int fixedRows() const { return fixedRows_; }
    void setFixedRows(int rows);
    int fixedCols() const { return fixedCols_; }
    void setFixedCols(int cols);

    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);

    // The current cell.
    int row() const { return row_; }
    void setRow(int row);
    int col() const { return col_; }
    void setCol(int col);
    // The far end of the selection, whose other end is the current cell (its
    // anchor). Setting the current cell collapses the selection to it. With
    // range selection on, a drag with the left button moves the far end while
    // the current cell stays where the drag began, and a press of another
    // button changes neither.
    int rowSel() const { return rowSel_; }
    void setRowSel(int row);
    int colSel() const { return colSel_; }
    void setColSel(int col);
    void setRangeSelection(bool on);
    QString text() const { return textMatrix(row_, col_); }
    void setText(const QString& text) { setTextMatrix(row_, col_, text); }
    VbColor cellBackColor() const { return cellBackColor(row_, col_); }
    void setCellBackColor(VbColor color) { setCellBackColor(row_, col_, color); }
    VbColor cellForeColor() const { return cellForeColor(row_, col_); }
    void setCellForeColor(VbColor color) { setCellForeColor(row_, col_, color); }

    // Colours of any cell. A cell never coloured has the grid's back colour
    // (the fixed back colour in a fixed cell) and its fore colour.
    VbColor cellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, VbColor color);
    VbColor cellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, VbColor color);

    VbColor backColor() const { return backColor_; }
    void setBackColor(VbColor color);
    VbColor backColorFixed() const { return backColorFixed_; }
    void setBackColorFixed(VbColor color);
    VbColor foreColor() const { return foreColor_; }
    void setForeColor(VbColor color);

    // Width of a column / height of a row in twips.
    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    // The width in twips the texts of a column need, its fixed cells included.
    int colTextWidth(int col) const;
    int rowHeight(int row) const;
    void setRowHeight(int row, int twips);

    Qt::Alignment colAlignment(int col) const;
    void setColAlignment(int col, Qt::Alignment alignment);

    // The header format: column headers separated by '|', each optionally
    // led by '<' (left), '^' (centre) or '>' (right) setting the column's
    // alignment; after a ';' the row headers of column 0 from row 1 on. Sets
    // the column count to the headers' count when it is larger.
    void setFormatString(const QString& format);

    // Empties every cell's text and colours; the size stays.
    void clearCells();

    // The cell under the pointer at the last mouse press.
    int mouseRow() const { return mouseRow_; }
    int mouseCol() const { return mouseCol_; }

signals:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
    // The operator moved the current cell (click or keys).
    void rowColChange();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void showSelection();
    QTableWidgetItem* cell(int row, int col);
    const QTableWidgetItem* cellIfAny(int row, int col) const;
    bool isFixed(int row, int col) const;
    void styleCell(int row, int col);
    void restyleAll();
    VbColor defaultBack(int row, int col) const;

    int fixedRows_ = 1;
    int fixedCols_ = 1;
    int row_ = 0;
    int col_ = 0;
    int rowSel_ = 0;
    int colSel_ = 0;
    bool rangeSelection_ = false;
    bool dragging_ = false;
    int mouseRow_ = -1;
    int mouseCol_ = -1;
    VbColor backColor_ = vbcolor::WindowBackground;
    VbColor backColorFixed_ = vbcolor::ButtonFace;
    VbColor foreColor_ = vbcolor::WindowText;
    QHash<int, Qt::Alignment> alignments_;
};

}  // namespace platform::ui
