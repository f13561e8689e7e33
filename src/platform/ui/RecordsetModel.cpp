/*
 * Presents the data control's recordset as a table whose rows count from 0, while recordset
 * positions count from 1, so calls that pass a row across add or subtract one. Column settings
 * live in a list that is rebuilt on a reset or a new binding and carried over by field name. Reads
 * go from data() through value() to the recordset, and rows without values are diverted to
 * placeholder(). Edits go through setData(), which makes the row current, asks the hook, writes
 * and then tells the views.
 */
#include "ui/RecordsetModel.h"

#include "db/DbError.h"
#include "ui/DataControl.h"

#include <QColor>

namespace platform::ui {

using platform::db::DbError;
using platform::db::FieldType;
using platform::db::Recordset;
using platform::db::RowState;

namespace {

// Letter case is folded here so that settings saved for "City" are found again for "city".
QString key(const QString& field)
{
    return field.toLower();
}

}  // namespace

RecordsetModel::RecordsetModel(DataControl* dataControl, QObject* parent)
    : QAbstractTableModel(parent), dataControl_(dataControl)
{
    // The two signals must come as a pair: the first opens the model reset, the second closes it.
    // The columns are rebuilt in between, so views ask for the new layout only once it is
    // complete.
    connect(dataControl, &DataControl::aboutToReset, this, [this] { beginResetModel(); });
    connect(dataControl, &DataControl::reset, this, [this] {
        rebuildColumns();
        endResetModel();
    });
    // The handler gets no row numbers, so the whole table is repainted. Without rows or columns
    // there is no valid corner index to name.
    connect(dataControl, &DataControl::rowsArrived, this, [this] {
        if (rowCount() > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    });
    rebuildColumns();
}

void RecordsetModel::rebuildColumns()
{
    // Settings are saved before the list is cleared, and entries are not removed here, so a field
    // that goes and comes back keeps its settings. With City 1500 twips wide, binding only Name
    // and later "city" gives 1500 again. If a field is bound twice, the later column's settings
    // win for both.
    for (const Column& column : std::as_const(columns_))
        settingsByField_.insert(key(column.field), column);
    QStringList fields = boundFields_;
    // A closed data control with no bound fields leaves the table without columns; their settings
    // wait in settingsByField_ until it opens again.
    if (fields.isEmpty() && dataControl_ && dataControl_->isOpen()) {
        const Recordset& rs = dataControl_->recordset();
        for (int i = 0; i < rs.fieldCount(); ++i)
            fields << rs.fieldName(i);
    }
    columns_.clear();
    for (const QString& field : std::as_const(fields)) {
        Column column = settingsByField_.value(key(field));
        // The saved spelling is replaced by the one asked for now. A field met for the first time
        // starts from Column's defaults.
        column.field = field;
        columns_ << column;
    }
}

void RecordsetModel::setColumns(const QStringList& fields)
{
    beginResetModel();
    boundFields_ = fields;
    rebuildColumns();
    endResetModel();
    emit columnsChanged();
}

QString RecordsetModel::fieldOf(int column) const
{
    return validColumn(column) ? columns_[column].field : QString();
}

int RecordsetModel::columnOf(const QString& field) const
{
    // If a field is bound to several columns, the leftmost is found.
    for (int c = 0; c < columns_.size(); ++c)
        if (columns_[c].field.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

QString RecordsetModel::caption(int column) const
{
    if (!validColumn(column))
        return {};
    return columns_[column].caption.isEmpty() ? columns_[column].field : columns_[column].caption;
}

void RecordsetModel::setCaption(int column, const QString& caption)
{
    if (!validColumn(column))
        return;
    columns_[column].caption = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

int RecordsetModel::widthTwips(int column) const
{
    return validColumn(column) ? columns_[column].widthTwips : -1;
}

void RecordsetModel::setWidthTwips(int column, int twips)
{
    if (!validColumn(column))
        return;
    columns_[column].widthTwips = twips;
    emit columnsChanged();
}

bool RecordsetModel::isLocked(int column) const
{
    return validColumn(column) && columns_[column].locked;
}

void RecordsetModel::setLocked(int column, bool locked)
{
    if (validColumn(column))
        columns_[column].locked = locked;
}

Qt::Alignment RecordsetModel::alignment(int column) const
{
    return validColumn(column) ? columns_[column].alignment : Qt::AlignLeft | Qt::AlignVCenter;
}

void RecordsetModel::setAlignment(int column, Qt::Alignment alignment)
{
    if (!validColumn(column))
        return;
    columns_[column].alignment = alignment;
    // An empty table has no index to report, hence the row check.
    if (rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::TextAlignmentRole});
}

RecordsetModel::BooleanFormat RecordsetModel::booleanFormat(int column) const
{
    return validColumn(column) ? columns_[column].booleanFormat : BooleanFormat::CheckBox;
}

void RecordsetModel::setBooleanFormat(int column, BooleanFormat format)
{
    if (!validColumn(column))
        return;
    columns_[column].booleanFormat = format;
    if (rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

void RecordsetModel::setFormatter(int column, Formatter formatter)
{
    if (validColumn(column))
        columns_[column].formatter = std::move(formatter);
}

// The field is looked up by name at each call, so a changed field order in the recordset does no
// harm. A result of 0 or more also proves that the data control exists and is open, which
// isBoolean(), value() and setData() rely on.
int RecordsetModel::fieldIndexOf(int column) const
{
    if (!validColumn(column) || !dataControl_ || !dataControl_->isOpen())
        return -1;
    return dataControl_->recordset().fieldIndex(columns_[column].field);
}

bool RecordsetModel::isBoolean(int column) const
{
    const int field = fieldIndexOf(column);
    return field >= 0 && dataControl_->recordset().fieldType(field) == FieldType::Boolean;
}

bool RecordsetModel::isWritable() const
{
    // A recordset without a source table makes the whole model read-only, whatever the columns'
    // locks say.
    return dataControl_ && dataControl_->isOpen()
        && !dataControl_->recordset().sourceTable().isEmpty();
}

// Reads through valueAt()/bookmarkAt(), which leave the current record (and
// any unwritten change of it) alone.
QVariant RecordsetModel::value(int row, int column) const
{
    const int field = fieldIndexOf(column);
    if (field < 0 || row < 0 || row >= rowCount())
        return {};
    return dataControl_->recordset().valueAt(row + 1, field);
}

bool RecordsetModel::hasValues(int row) const
{
    if (row < 0 || row >= rowCount())
        return false;
    return dataControl_->recordset().rowState(row + 1) == RowState::Read;
}

// The row must already be checked against rowCount(), since the data control is used here without
// a test. Grey applies to every cell of the row, the text to one column only.
QVariant RecordsetModel::placeholder(int row, int column, int role) const
{
    if (role == Qt::ForegroundRole)
        return QColor(Qt::gray);
    if (role != Qt::DisplayRole || column != placeholders_.column)
        return {};
    switch (dataControl_->recordset().rowState(row + 1)) {
    case RowState::Deleted:
        return placeholders_.deleted;
    case RowState::Unreadable:
        return placeholders_.unreadable;
    default:
        return placeholders_.unread;
    }
}

qlonglong RecordsetModel::bookmarkOf(int row) const
{
    if (row < 0 || row >= rowCount())
        return -1;
    return dataControl_->recordset().bookmarkAt(row + 1);
}

int RecordsetModel::rowOfBookmark(qlonglong bookmark) const
{
    if (!dataControl_ || !dataControl_->isOpen())
        return -1;
    // Position 1 becomes row 0, and a position of 0 becomes -1, the answer for no row.
    return dataControl_->recordset().positionOfBookmark(bookmark) - 1;
}

int RecordsetModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent has no rows.
    if (parent.isValid() || !dataControl_ || !dataControl_->isOpen())
        return 0;
    return dataControl_->recordset().recordCount();
}

int RecordsetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || !validColumn(index.column()))
        return {};
    const int column = index.column();
    // Answered before any value is read, so rows without values are aligned too.
    if (role == Qt::TextAlignmentRole)
        return int(columns_[column].alignment.toInt());
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::CheckStateRole && role != Qt::ForegroundRole)
        return {};

    // Reads the row when it can (a row of a list read in parts).
    const QVariant stored = value(index.row(), column);
    // This must follow value(), whose read can give the row its values; asked earlier, a row just
    // read would still show its placeholder.
    if (!hasValues(index.row()))
        return placeholder(index.row(), column, role);
    if (role == Qt::ForegroundRole)
        return {};
    if (role == Qt::EditRole)
        return stored;
    const bool checkBox = isBoolean(column) && columns_[column].booleanFormat == BooleanFormat::CheckBox;
    if (role == Qt::CheckStateRole)
        return checkBox ? QVariant(stored.toBool() ? Qt::Checked : Qt::Unchecked) : QVariant();
    // A formatter takes precedence over both Boolean formats, so a check box column that has one
    // shows the box and the text. Without one, true in a Mark column gives no check state and the
    // text "X", while a CheckBox column gives Checked and no text.
    if (columns_[column].formatter)
        return columns_[column].formatter(stored);
    if (isBoolean(column))
        return checkBox ? QVariant() : QVariant(stored.toBool() ? QStringLiteral("X") : QString());
    return stored;
}

void RecordsetModel::setRowNumbers(bool shown)
{
    rowNumbers_ = shown;
    if (rowCount() > 0)
        emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return caption(section);
    if (orientation == Qt::Vertical && role == Qt::DisplayRole && !rowNumbers_)
        return {};
    // The base class numbers the rows from 1 and answers the remaining roles.
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!isWritable() || isLocked(index.column()) || !hasValues(index.row()))
        return flags;
    // A check box is toggled in place and reaches setData() with CheckStateRole; other cells open
    // an editor and arrive with EditRole.
    if (isBoolean(index.column()) && booleanFormat(index.column()) == BooleanFormat::CheckBox)
        return flags | Qt::ItemIsUserCheckable;
    return flags | Qt::ItemIsEditable;
}

bool RecordsetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= rowCount() || !isWritable()
        || isLocked(index.column()))
        return false;
    const int column = index.column();
    const int field = fieldIndexOf(column);
    if (field < 0)
        return false;
    // A copy, because the hook may change it. For a check box only Qt::Checked becomes true; a
    // partial check counts as false.
    QVariant newValue = value;
    if (role == Qt::CheckStateRole)
        newValue = value.toInt() == Qt::Checked;
    else if (role != Qt::EditRole)
        return false;

    Recordset& rs = dataControl_->recordset();
    try {
        // Moving to the row writes what the record left still holds, which
        // can fail as well.
        dataControl_->setAbsolutePosition(index.row() + 1);
        // The old value is read from the current record, so the move must come first. A refusal
        // writes nothing, but this row stays the current record.
        if (beforeColUpdate_ && !beforeColUpdate_(index.row(), column, rs.value(field), newValue))
            return false;
        rs.setValue(field, newValue);
        rs.update();
    } catch (const DbError& error) {
        // The failure may belong to the record being left, not to the edited row, so the row to
        // repaint comes from the recordset's position. If an edit in row 5 fails while the record
        // is still at position 3, row 2 is repainted.
        if (rs.editing()) {
            rs.cancelUpdate();
            const int dropped = rs.absolutePosition() - 1;
            emit dataChanged(this->index(dropped, 0), this->index(dropped, columnCount() - 1));
        }
        emit dataControl_->dataError(error.description(), error.engineCode());
        return false;
    }
    // The whole row is announced, so other cells that the write changed are read again.
    // afterColUpdate() comes last, when the views already know of the new values.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    emit afterColUpdate(index.row(), column);
    return true;
}

}  // namespace platform::ui
