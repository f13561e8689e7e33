#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>

#include <functional>

namespace platform::ui {

class DataControl;

// A table model over a DataControl's recordset, so that a QTableView shows
// and edits it as a bound data grid does: one row per record, columns bound
// to fields by name (all fields in their order unless setColumns() names
// them), with a caption, a width in twips, a lock, an alignment and for
// Boolean fields a display format per column.
//
// Reading never moves the data control's current record. Editing a cell
// makes that row the current record, runs the before-update hook (which may
// change the value or refuse it), writes the value through the recordset
// (setValue + update), and emits afterColUpdate(). A write that fails is
// dropped and reported through DataControl::dataError.
//
// A row without values (a list read in parts: not read yet for another
// connection's lock, deleted since, unreadable) shows what
// setRowPlaceholders() gives it, in grey, and can't be edited; it is shown
// anew when the data control tells that the rows it waited for arrived.
class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // How a Boolean column shows: a check box, or "X" for true and a blank
    // for false.
    enum class BooleanFormat { CheckBox, Mark };

    // Runs before a cell's new value is written: may change `newValue`;
    // returning false refuses the change (nothing is written).
    using BeforeColUpdate =
        std::function<bool(int row, int column, const QVariant& oldValue, QVariant& newValue)>;
    // Turns a stored value into the text shown (a column's own format).
    using Formatter = std::function<QString(const QVariant& value)>;

    explicit RecordsetModel(DataControl* dataControl, QObject* parent = nullptr);

    DataControl* dataControl() const { return dataControl_; }

    // Binds the columns to these fields, in this order (names in any letter
    // case). Empty: every field of the record source.
    void setColumns(const QStringList& fields);
    QString fieldOf(int column) const;
    // The column bound to a field (any letter case), or -1.
    int columnOf(const QString& field) const;

    QString caption(int column) const;
    void setCaption(int column, const QString& caption);
    // -1: not set (the view's default).
    int widthTwips(int column) const;
    void setWidthTwips(int column, int twips);
    bool isLocked(int column) const;
    void setLocked(int column, bool locked);
    Qt::Alignment alignment(int column) const;
    void setAlignment(int column, Qt::Alignment alignment);
    BooleanFormat booleanFormat(int column) const;
    void setBooleanFormat(int column, BooleanFormat format);
    void setFormatter(int column, Formatter formatter);

    void setBeforeColUpdate(BeforeColUpdate hook) { beforeColUpdate_ = std::move(hook); }

    // The texts a row without values shows in `column`, by why it has none;
    // its other cells are empty.
    struct RowPlaceholders {
        int column = 0;
        QString unread;
        QString deleted;
        QString unreadable;
    };
    void setRowPlaceholders(const RowPlaceholders& placeholders) { placeholders_ = placeholders; }
    // Whether the rows' header numbers them (the default) or shows nothing.
    void setRowNumbers(bool shown);

    // The stored value of a cell (Null for no such cell, or a row without
    // values).
    QVariant value(int row, int column) const;
    // Whether a row holds its values (a row of a list read in parts may not).
    bool hasValues(int row) const;
    // The bookmark of a row's record, and the row of a bookmark (-1: none).
    qlonglong bookmarkOf(int row) const;
    int rowOfBookmark(qlonglong bookmark) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // A cell's new value was written (the grid's after-update event).
    void afterColUpdate(int row, int column);
    // Column settings changed (a view re-applies the widths).
    void columnsChanged();

private:
    struct Column {
        QString field;
        QString caption;  // empty: the field's name
        int widthTwips = -1;
        bool locked = false;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        BooleanFormat booleanFormat = BooleanFormat::CheckBox;
        Formatter formatter;
    };

    void rebuildColumns();
    int fieldIndexOf(int column) const;
    bool isBoolean(int column) const;
    bool isWritable() const;
    bool validColumn(int column) const { return column >= 0 && column < columns_.size(); }
    // What a cell of a row without values shows.
    QVariant placeholder(int row, int column, int role) const;

    QPointer<DataControl> dataControl_;
    QStringList boundFields_;  // empty: every field
    QList<Column> columns_;
    QHash<QString, Column> settingsByField_;  // kept across refreshes
    BeforeColUpdate beforeColUpdate_;
    RowPlaceholders placeholders_;
    bool rowNumbers_ = true;
};

}  // namespace platform::ui
