#include "db/Recordset.h"

#include "db/DateText.h"
#include "db/PackedRows.h"
#include "db/SqlText.h"
#include "db/SqlValue.h"
#include "db/Statement.h"
#include "db/Transaction.h"

#include <QHash>
#include <QSet>

#include <sqlite3.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace platform::db {

namespace {

const QString kNoCurrentRecord = QStringLiteral(
    "Either BOF or EOF is True, or the current record has been deleted. "
    "Requested operation requires a current record.");
const QString kNotUpdatable = QStringLiteral(
    "Current Recordset does not support updating. This may be a limitation of the provider, "
    "or of the selected locktype.");
const QString kNoSuchItem =
    QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal.");
const QString kRowGone = QStringLiteral(
    "Row cannot be located for updating. Some values may have been changed since it was last read.");
const QString kRowDeleted = QStringLiteral("Row handle referred to a deleted row or a row marked for deletion.");
const QString kRowNotRead =
    QStringLiteral("The row's values could not be read yet: another connection holds the database locked.");

// The rows a slice of a reading in parts reads at most, by their rowids.
constexpr int kSliceRows = 256;
// How long a slice waits for another connection's lock before it leaves its
// rows to a later reading: briefly, as it runs among the window's events.
constexpr int kSliceLockWaitMilliseconds = 100;

struct Field {
    QString name;      // as the SELECT names it
    QString origin;    // the table column it reads; empty for an expression
    QString table;     // the table of that column
    QString database;  // and its database ("main")
    std::optional<FieldType> declared;
    FieldType type = FieldType::Text;

    bool operator==(const Field&) const = default;
};

QString textOrEmpty(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

QList<Field> describe(sqlite3_stmt* statement, int first)
{
    QList<Field> fields;
    for (int i = first; i < sqlite3_column_count(statement); ++i) {
        Field field;
        field.name = textOrEmpty(sqlite3_column_name(statement, i));
        field.origin = textOrEmpty(sqlite3_column_origin_name(statement, i));
        field.table = textOrEmpty(sqlite3_column_table_name(statement, i));
        field.database = textOrEmpty(sqlite3_column_database_name(statement, i));
        if (const char* declared = sqlite3_column_decltype(statement, i))
            field.declared = sqlvalue::typeOfDeclared(QString::fromUtf8(declared));
        fields.append(field);
    }
    return fields;
}

// The one table every column of a plain SELECT reads from; empty when the
// rows are not rows of one table (a join of several tables' columns,
// expressions, DISTINCT, grouping, compound selects).
QString singleSourceTable(sqlite3_stmt* statement, const QList<Field>& fields, const QList<sqltext::Word>& words)
{
    if (words.isEmpty() || words.first().text != u"SELECT" || !sqlite3_stmt_readonly(statement))
        return {};
    for (const sqltext::Word& word : words) {
        static const QStringList groupingWords = {"DISTINCT", "GROUP", "HAVING", "UNION",
                                                  "INTERSECT", "EXCEPT", "WINDOW"};
        if (groupingWords.contains(word.text))
            return {};
    }
    QString table;
    for (const Field& field : fields) {
        if (field.table.isEmpty() || field.database != u"main" || field.origin.isEmpty())
            return {};
        if (table.isEmpty())
            table = field.table;
        else if (table.compare(field.table, Qt::CaseInsensitive) != 0)
            return {};
    }
    return table;
}

// Two values equal as find() compares them: texts without regard to case,
// numbers by value, Null only to Null.
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (!a.isValid() || !b.isValid())
        return !a.isValid() && !b.isValid();
    const auto isNumber = [](const QVariant& v) {
        return v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Bool;
    };
    if (isNumber(a) && isNumber(b))
        return a.toDouble() == b.toDouble();
    if (a.typeId() == b.typeId() && a.typeId() != QMetaType::QString)
        return a == b;
    return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
}

}  // namespace

struct Recordset::Impl {
    Connection* connection = nullptr;
    QString sql;
    QVariantList params;
    bool open = false;
    QString table;  // the single source table; empty when read-only
    QList<Field> fields;
    PackedRows rows;
    int pos = 0;  // -1 before the first row (BOF), rows.size() after the last (EOF)
    mutable datetext::LocalDateTimes dates;
    // The position (0-based) of each rowid, made when first asked for after
    // the rows changed; for a writable recordset only.
    mutable QHash<qlonglong, int> rowOfRowid;
    mutable bool rowOfRowidMade = false;

    // Unwritten changes of the current row.
    bool editing = false;
    bool adding = false;
    QVariantList edited;  // the current row's values with the changes
    QList<bool> changed;
    int posBeforeAdd = 0;
    QString updateGuard;  // the column an update finds as it was read, or none

    // Reading in parts: the rows read at open (0: all), the rows whose values
    // are not read yet, and a row before which every row is read.
    int firstRows = 0;
    int unread = 0;
    int firstUnread = 0;
    // The rows given up without values (deleted since, or unreadable), by
    // rowid; whether the last slice met a lock; the first slice's failure.
    QHash<qlonglong, RowState> givenUp;
    bool waiting = false;
    std::optional<DbError> failure;

    sqlite3* db() const
    {
        sqlite3* handle = connection ? connection->handle() : nullptr;
        if (!handle)
            throw DbError(DbErrorKind::Other, QStringLiteral("Operation is not allowed when the object is closed."));
        return handle;
    }
    Statement prepare(const QString& text) const
    {
        db();
        return connection->prepare(text);
    }
    bool hasCurrent() const { return open && pos >= 0 && pos < rows.size(); }
    void requireCurrent() const
    {
        if (!hasCurrent())
            throw DbError(DbErrorKind::Other, kNoCurrentRecord);
    }
    void requireWritable() const
    {
        if (!open || table.isEmpty())
            throw DbError(DbErrorKind::ReadOnly, kNotUpdatable);
    }
    // The index of row `position` (1-based); throws when there is no such row.
    int requireRow(int position) const
    {
        if (!open || position < 1 || position > rows.size())
            throw DbError(DbErrorKind::Other, kNoCurrentRecord);
        return position - 1;
    }
    // The bookmark of row `position` (1-based, which must exist).
    qlonglong identity(int position) const { return table.isEmpty() ? position : rows.rowid(position - 1); }
    int requireField(int index) const
    {
        if (index < 0 || index >= fields.size())
            throw DbError(DbErrorKind::NotFound, kNoSuchItem);
        return index;
    }
    int fieldIndex(const QString& name) const
    {
        for (int i = 0; i < fields.size(); ++i) {
            if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }
    // A value of row `row` (0-based), with the unwritten changes of the
    // current row; Null for a row without values.
    QVariant valueOf(int row, int index)
    {
        if (editing && row == pos)
            return edited[index];
        if (state(row) != RowState::Read)
            return {};
        return sqlvalue::fromStored(rows.cell(row, index), fields[index].declared, &dates);
    }
    RowState state(int row) const
    {
        if (!rows.isRead(row))
            return RowState::Unread;
        return givenUp.isEmpty() ? RowState::Read : givenUp.value(rows.rowid(row), RowState::Read);
    }
    // For a view: row `row` read when it is not yet, unless the last slice
    // met a lock (a view asks for many rows at once); never throws.
    void readForView(int row)
    {
        if (rows.isRead(row) || waiting)
            return;
        try {
            readSlice(row);
        } catch (const DbError&) {
            // The row stays without values; its state says why.
        }
    }
    // For the program: row `row` read when it is not yet; false for a row
    // deleted since. Throws why its values can't be had otherwise.
    bool readForProgram(int row)
    {
        if (!rows.isRead(row))
            readSlice(row);
        switch (state(row)) {
        case RowState::Deleted:
            return false;
        case RowState::Unreadable:
            throw *failure;
        default:
            return true;
        }
    }
    void requireValues(int row)
    {
        if (!(editing && row == pos) && !readForProgram(row))
            throw DbError(DbErrorKind::Deleted, kRowDeleted);
    }
    QVariantList valuesOf(int row)
    {
        QVariantList values;
        values.reserve(fields.size());
        for (int i = 0; i < fields.size(); ++i)
            values.append(valueOf(row, i));
        return values;
    }
    // The position (1-based) of the row with this bookmark; 0 when none.
    int positionOf(qlonglong bookmark) const;
    void rowsChanged() { rowOfRowidMade = false; }

    // How the statements of a reading are prepared, and whether the columns
    // they describe are checked after the first step.
    enum class Prepared { Kept, Afresh, AfreshUnchecked };
    void read();
    bool readOnce(Prepared how);
    Statement prepareAs(Prepared how, const QString& text) const
    {
        return how == Prepared::Kept ? prepare(text) : Statement(db(), text);
    }
    std::optional<QString> keysStatement(const QList<sqltext::Word>& words) const;
    bool readInParts(const QString& keys, const Statement& statement, const QList<Field>& described, Prepared how);
    void readSlice(int from, int most = kSliceRows);
    void giveUp(const std::vector<std::pair<qlonglong, int>>& wanted, RowState why);
    void forgetReading()
    {
        unread = firstUnread = 0;
        givenUp.clear();
        waiting = false;
        failure.reset();
    }
    void removeRow(int row)
    {
        if (!rows.isRead(row))
            --unread;
        givenUp.remove(rows.rowid(row));
        if (row < firstUnread)
            --firstUnread;
        rows.remove(row);
        rowsChanged();
    }
    template <typename Prepare>
    std::optional<Statement> rowidStatement(const QList<sqltext::Word>& words, Prepare&& prepared);
    void setFieldTypes();
    void reread(int row);
    void startEdit();
    void writePending();
    void dropPending();
    // Before the position changes: writes pending changes, as ADO does; a new
    // row that got no value is dropped instead.
    void commitPending()
    {
        if (editing && adding && !changed.contains(true))
            dropPending();
        else
            writePending();
    }
};

// A statement kept by the connection may have been compiled before another
// connection changed the schema; the engine compiles it anew at its first
// step, after which its columns may be others than those described. Then the
// rows are read again with statements prepared afresh.
void Recordset::Impl::read()
{
    if (!readOnce(Prepared::Kept) && !readOnce(Prepared::Afresh))
        readOnce(Prepared::AfreshUnchecked);
    setFieldTypes();
    pos = 0;
    editing = adding = false;
    edited.clear();
    rowsChanged();
}

// Reads the rows; false (with nothing read) when the first step found the
// columns other than described, unless told not to check.
bool Recordset::Impl::readOnce(Prepared how)
{
    const auto prepared = [&](const QString& text) { return prepareAs(how, text); };
    Statement statement = prepared(sql);
    fields = describe(statement.get(), 0);
    const QList<sqltext::Word> words = sqltext::topLevelWords(sql);
    table = singleSourceTable(statement.get(), fields, words);
    int first = 0;
    if (!table.isEmpty()) {
        // A writable recordset reads each row's rowid as a hidden first
        // column, so that changes go back to exactly the row read.
        if (std::optional<Statement> withRowid = rowidStatement(words, prepared)) {
            statement = std::move(*withRowid);
            first = 1;
        } else {
            table.clear();  // the table is reached under another name: read-only
        }
    }

    const QList<Field> described = describe(statement.get(), 0);
    rows.clear();
    dates.clear();
    forgetReading();
    if (first && firstRows > 0) {
        if (const std::optional<QString> keys = keysStatement(words))
            return readInParts(*keys, statement, described, how);
    }
    statement.bind(params);
    bool more = statement.step();
    if (how != Prepared::AfreshUnchecked && describe(statement.get(), 0) != described)
        return false;
    const int count = int(fields.size());
    for (; more; more = statement.step())
        rows.append(first ? sqlite3_column_int64(statement.get(), 0) : 0, statement.get(), first, count);
    rows.squeeze();
    return true;
}

// The statement of the rowids alone, in the statement's order: its columns
// replaced by the table's rowid. Nothing when an order there could mean
// another: a field under a name other than its column's, an order by a
// column's position.
std::optional<QString> Recordset::Impl::keysStatement(const QList<sqltext::Word>& words) const
{
    for (const Field& field : fields) {
        if (field.name.compare(field.origin, Qt::CaseInsensitive) != 0)
            return std::nullopt;
    }
    qsizetype from = -1;
    bool inOrder = false;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words[i].text;
        if (from < 0 && word == u"FROM")
            from = words[i].end - word.size();
        else if (word == u"BY" && i > 0 && words[i - 1].text == u"ORDER")
            inOrder = true;
        else if (word == u"LIMIT")
            inOrder = false;
        else if (inOrder && std::all_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); }))
            return std::nullopt;
    }
    if (from < 0)
        return std::nullopt;
    return QStringLiteral("SELECT ") + sqltext::quoteName(table) + QStringLiteral(".rowid ") + sql.mid(from);
}

// In one transaction: the rowids in the statement's order, the columns
// described again (the schema read by the first step holds to its end), and
// the values of the first rows. False (nothing read) when the columns are
// others than described, unless told not to check.
bool Recordset::Impl::readInParts(const QString& keys, const Statement& statement, const QList<Field>& described,
                                  Prepared how)
{
    Transaction transaction(*connection);
    Statement rowids = prepareAs(how, keys);
    rowids.bind(params);
    for (bool more = rowids.step(); more; more = rowids.step())
        rows.appendUnread(sqlite3_column_int64(rowids.get(), 0));
    if (how != Prepared::AfreshUnchecked
        && describe(Statement(db(), QString::fromUtf8(sqlite3_sql(statement.get()))).get(), 0) != described) {
        rows.clear();
        return false;
    }
    unread = rows.size();
    while (firstUnread < std::min(firstRows, rows.size()))
        readSlice(firstUnread, firstRows - firstUnread);
    transaction.commit();
    return true;
}

// Reads the values of the rows not read yet from row `from` on, `most` of
// them at most, by their rowids; a row gone from the table since is given up
// as deleted. Throws DbError: NotRead when the slice met another
// connection's lock (its rows stay unread), the engine's failure otherwise
// (its rows are given up as unreadable).
void Recordset::Impl::readSlice(int from, int most)
{
    std::vector<std::pair<qlonglong, int>> wanted;  // rowid and row, by rowid
    for (int row = from; row < rows.size() && int(wanted.size()) < std::min(most, kSliceRows); ++row) {
        if (!rows.isRead(row))
            wanted.emplace_back(rows.rowid(row), row);
    }
    std::sort(wanted.begin(), wanted.end());
    QStringList columns;
    for (const Field& field : std::as_const(fields))
        columns.append(sqltext::quoteName(field.origin));
    QVariantList bound;
    bound.reserve(kSliceRows);
    for (const auto& [rowid, row] : wanted)
        bound.append(rowid);
    while (bound.size() < kSliceRows)
        bound.append(QVariant());  // matches no row
    try {
        const ShortLockWait wait(*connection, kSliceLockWaitMilliseconds);
        Statement slice = prepare(QStringLiteral("SELECT rowid, ") + columns.join(u", ") + QStringLiteral(" FROM ")
                                  + sqltext::quoteName(table) + QStringLiteral(" WHERE rowid IN (")
                                  + QStringList(kSliceRows, QStringLiteral("?")).join(u',') + u')');
        slice.bind(bound);
        while (slice.step()) {
            const qlonglong rowid = sqlite3_column_int64(slice.get(), 0);
            const auto found = std::lower_bound(wanted.begin(), wanted.end(), std::pair(rowid, 0));
            if (found != wanted.end() && found->first == rowid && !rows.isRead(found->second)) {
                rows.replace(found->second, slice.get(), 1, int(fields.size()));
                --unread;
            }
        }
    } catch (const DbError& error) {
        if (error.kind() == DbErrorKind::Busy) {
            waiting = true;
            throw DbError(DbErrorKind::NotRead, kRowNotRead, error.engineCode());
        }
        giveUp(wanted, RowState::Unreadable);
        if (!failure)
            failure = error;
        throw;
    }
    waiting = false;
    giveUp(wanted, RowState::Deleted);
    while (firstUnread < rows.size() && rows.isRead(firstUnread))
        ++firstUnread;
    if (unread == 0)
        rows.squeeze();
}

// The wanted rows still unread are given up: they hold no values, and
// their state says why.
void Recordset::Impl::giveUp(const std::vector<std::pair<qlonglong, int>>& wanted, RowState why)
{
    for (const auto& [rowid, row] : wanted) {
        if (!rows.isRead(row)) {
            rows.replace(row, QVariantList(fields.size()));
            givenUp.insert(rowid, why);
            --unread;
        }
    }
}

template <typename Prepare>
std::optional<Statement> Recordset::Impl::rowidStatement(const QList<sqltext::Word>& words, Prepare&& prepared)
{
    const qsizetype at = words.first().end;
    const QString withRowid = sql.left(at) + u' ' + sqltext::quoteName(table) + QStringLiteral(".rowid,") + sql.mid(at);
    try {
        Statement statement = prepared(withRowid);
        if (statement.columnCount() == fields.size() + 1
            && textOrEmpty(sqlite3_column_table_name(statement.get(), 0)).compare(table, Qt::CaseInsensitive) == 0)
            return statement;
    } catch (const DbError&) {
    }
    return std::nullopt;
}

// A field without a declared type reads by what its first value holds.
void Recordset::Impl::setFieldTypes()
{
    for (int i = 0; i < fields.size(); ++i) {
        Field& field = fields[i];
        field.type = field.declared.value_or(FieldType::Text);
        if (field.declared)
            continue;
        for (int row = 0; row < rows.size(); ++row) {
            if (!rows.isRead(row))
                continue;
            const sqlvalue::StoredCell cell = rows.cell(row, i);
            if (cell.storageClass != sqlvalue::StoredCell::Null) {
                field.type = sqlvalue::typeOfStored(sqlvalue::toVariant(cell));
                break;
            }
        }
    }
}

int Recordset::Impl::positionOf(qlonglong bookmark) const
{
    if (table.isEmpty())
        return bookmark >= 1 && bookmark <= rows.size() ? int(bookmark) : 0;
    if (!rowOfRowidMade) {
        rowOfRowid.clear();
        rowOfRowid.reserve(rows.size());
        // From the last row back, so that a rowid read twice (a join) finds its first row.
        for (int row = rows.size() - 1; row >= 0; --row)
            rowOfRowid.insert(rows.rowid(row), row);
        rowOfRowidMade = true;
    }
    const auto found = rowOfRowid.constFind(bookmark);
    return found == rowOfRowid.constEnd() ? 0 : *found + 1;
}

// Reads a written row again, so that defaults, counters and the engine's
// conversions show.
void Recordset::Impl::reread(int row)
{
    QStringList columns;
    for (const Field& field : fields)
        columns.append(sqltext::quoteName(field.origin));
    Statement statement = prepare(QStringLiteral("SELECT ") + columns.join(u", ") + QStringLiteral(" FROM ")
                                  + sqltext::quoteName(table) + QStringLiteral(" WHERE rowid = ?"));
    statement.bind({rows.rowid(row)});
    if (statement.step())
        rows.replace(row, statement.get(), 0, int(fields.size()));
}

void Recordset::Impl::startEdit()
{
    if (editing)
        return;
    requireValues(pos);
    edited = valuesOf(pos);
    changed = QList<bool>(fields.size(), false);
    editing = true;
}

void Recordset::Impl::writePending()
{
    if (!editing)
        return;
    sqlite3* handle = db();
    QStringList columns;
    QVariantList values;
    for (int i = 0; i < fields.size(); ++i) {
        if (changed[i]) {
            columns.append(sqltext::quoteName(fields[i].origin));
            values.append(edited[i]);
        }
    }
    const QString quotedTable = sqltext::quoteName(table);
    if (adding) {
        QString insert = QStringLiteral("INSERT INTO ") + quotedTable;
        if (columns.isEmpty())
            insert += QStringLiteral(" DEFAULT VALUES");
        else
            insert += QStringLiteral(" (") + columns.join(u", ") + QStringLiteral(") VALUES (")
                      + QStringList(columns.size(), QStringLiteral("?")).join(u", ") + u')';
        Statement statement = prepare(insert);
        statement.bind(values);
        statement.run();
        rows.setRowid(pos, sqlite3_last_insert_rowid(handle));
        rowsChanged();
    } else if (!columns.isEmpty()) {
        QString update = QStringLiteral("UPDATE ") + quotedTable + QStringLiteral(" SET ")
                         + columns.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ? WHERE rowid = ?");
        values.append(rows.rowid(pos));
        const int guard = updateGuard.isEmpty() ? -1 : fieldIndex(updateGuard);
        if (guard >= 0 && !fields[guard].origin.isEmpty()) {
            update += QStringLiteral(" AND ") + sqltext::quoteName(fields[guard].origin) + QStringLiteral(" IS ?");
            values.append(sqlvalue::toVariant(rows.cell(pos, guard)));
        }
        Statement statement = prepare(update);
        statement.bind(values);
        statement.run();
        if (sqlite3_changes64(handle) == 0)
            throw DbError(DbErrorKind::Other, kRowGone);
    }
    // What was written stands until the row is read back.
    QVariantList stored;
    for (const QVariant& value : std::as_const(edited))
        stored.append(sqlvalue::toStored(value));
    rows.replace(pos, stored);
    editing = adding = false;
    edited.clear();
    reread(pos);
}

void Recordset::Impl::dropPending()
{
    if (!editing)
        return;
    if (adding) {
        removeRow(pos);
        pos = std::min(posBeforeAdd, rows.size());
    }
    editing = adding = false;
    edited.clear();
}

Recordset::Recordset() : d(std::make_unique<Impl>()) {}

Recordset::~Recordset() = default;

void Recordset::setSharedTexts(bool on)
{
    d->rows.setSharedTexts(on);
}

void Recordset::setReadInParts(int firstRows)
{
    d->firstRows = std::max(firstRows, 0);
}

bool Recordset::readMore(int count)
{
    for (int done = 0; d->open && d->unread > 0 && done < count;) {
        const int before = d->unread;
        d->readSlice(d->firstUnread, count - done);
        done += before - d->unread;
    }
    return !readWhole();
}

bool Recordset::readWhole() const
{
    return !d->open || d->unread == 0;
}

RowState Recordset::rowState(int position) const
{
    return d->state(d->requireRow(position));
}

bool Recordset::waitingForLock() const
{
    return d->open && d->waiting;
}

const DbError* Recordset::readFailure() const
{
    return d->failure ? &*d->failure : nullptr;
}

void Recordset::open(Connection& connection, const QString& sql, const QVariantList& params)
{
    close();
    d->connection = &connection;
    d->sql = sql;
    d->params = params;
    d->read();
    d->open = true;
}

void Recordset::close()
{
    d->open = false;
    d->forgetReading();
    d->editing = d->adding = false;
    d->edited.clear();
    d->table.clear();
    d->fields.clear();
    d->rows.clear();
    d->rows.squeeze();
    d->dates.clear();
    d->rowsChanged();
    d->pos = 0;
}

bool Recordset::isOpen() const
{
    return d->open;
}

void Recordset::requery()
{
    if (!d->open)
        throw DbError(DbErrorKind::Other, QStringLiteral("Operation is not allowed when the object is closed."));
    d->dropPending();
    d->read();
}

bool Recordset::bof() const
{
    return !d->open || d->rows.size() == 0 || d->pos < 0;
}

bool Recordset::eof() const
{
    return !d->open || d->rows.size() == 0 || d->pos >= d->rows.size();
}

void Recordset::moveFirst()
{
    d->commitPending();
    d->pos = 0;
}

void Recordset::moveNext()
{
    d->commitPending();
    if (d->pos < d->rows.size())
        ++d->pos;
}

void Recordset::movePrevious()
{
    d->commitPending();
    if (d->pos >= 0)
        --d->pos;
}

void Recordset::moveLast()
{
    d->commitPending();
    d->pos = d->rows.size() - 1;
}

int Recordset::recordCount() const
{
    return d->open ? d->rows.size() : 0;
}

int Recordset::absolutePosition() const
{
    return d->hasCurrent() ? d->pos + 1 : 0;
}

void Recordset::setAbsolutePosition(int position)
{
    d->requireRow(position);
    d->commitPending();
    d->pos = position - 1;
}

bool Recordset::find(const QString& column, const QVariant& value, int start)
{
    const int index = d->requireField(d->fieldIndex(column));
    d->commitPending();
    const QVariant wanted = sqlvalue::asStoredIn(value, d->fields[index].declared);
    for (int row = std::max(start > 0 ? start - 1 : d->pos, 0); row < d->rows.size(); ++row) {
        if (!d->readForProgram(row))
            continue;  // deleted since: matches nothing
        if (sameValue(d->valueOf(row, index), wanted)) {
            d->pos = row;
            return true;
        }
    }
    d->pos = d->rows.size();
    return false;
}

int Recordset::fieldCount() const
{
    return int(d->fields.size());
}

QString Recordset::fieldName(int index) const
{
    return d->fields[d->requireField(index)].name;
}

FieldType Recordset::fieldType(int index) const
{
    return d->fields[d->requireField(index)].type;
}

int Recordset::fieldIndex(const QString& name) const
{
    return d->fieldIndex(name);
}

QVariant Recordset::value(const QString& name) const
{
    return value(d->requireField(d->fieldIndex(name)));
}

QVariant Recordset::value(int index) const
{
    d->requireField(index);
    d->requireCurrent();
    d->requireValues(d->pos);
    return d->valueOf(d->pos, index);
}

void Recordset::requireValues() const
{
    d->requireCurrent();
    d->requireValues(d->pos);
}

bool Recordset::readAt(int position)
{
    return d->readForProgram(d->requireRow(position));
}

QVariant Recordset::valueAt(int position, int index) const
{
    d->requireField(index);
    const int row = d->requireRow(position);
    d->readForView(row);
    return d->valueOf(row, index);
}

QStringList Recordset::distinctTexts(int index) const
{
    d->requireField(index);
    // Stored texts compared by their bytes, so that only a text not met
    // before becomes a value; the rows that share one stored text point at
    // the same bytes, which the last row's pointer passes cheaply.
    QSet<QByteArrayView> storedSeen;
    QSet<QString> textsSeen;
    QStringList texts;
    const char* last = nullptr;
    for (int row = 0; row < d->rows.size(); ++row) {
        const bool edited = d->editing && row == d->pos;
        if (!edited) {
            d->readForView(row);
            if (d->state(row) != RowState::Read)
                continue;  // no text to show yet
            const sqlvalue::StoredCell cell = d->rows.cell(row, index);
            if (cell.storageClass == sqlvalue::StoredCell::Text) {
                if (cell.bytes.data() == last || storedSeen.contains(cell.bytes))
                    continue;
                last = cell.bytes.data();
                storedSeen.insert(cell.bytes);
            }
        }
        const QString text = d->valueOf(row, index).toString();
        if (!textsSeen.contains(text)) {
            textsSeen.insert(text);
            texts.append(text);
        }
    }
    return texts;
}

void Recordset::setValue(const QString& name, const QVariant& value)
{
    setValue(d->requireField(d->fieldIndex(name)), value);
}

void Recordset::setValue(int index, const QVariant& value)
{
    d->requireWritable();
    d->requireField(index);
    d->requireCurrent();
    d->startEdit();
    d->edited[index] = sqlvalue::asStoredIn(value, d->fields[index].declared);
    d->changed[index] = true;
}

void Recordset::addNew()
{
    d->requireWritable();
    d->commitPending();
    d->posBeforeAdd = d->pos;
    d->rows.appendNulls(0, int(d->fields.size()));
    d->rowsChanged();
    d->pos = d->rows.size() - 1;
    d->edited = QVariantList(d->fields.size());
    d->changed = QList<bool>(d->fields.size(), false);
    d->editing = d->adding = true;
}

void Recordset::update()
{
    d->writePending();
}

void Recordset::setUpdateGuard(const QString& column)
{
    d->updateGuard = column;
}

void Recordset::cancelUpdate()
{
    d->dropPending();
}

bool Recordset::editing() const
{
    return d->editing;
}

void Recordset::deleteRecord()
{
    d->requireWritable();
    d->requireCurrent();
    if (d->adding) {
        d->dropPending();
        return;
    }
    Statement statement = d->prepare(QStringLiteral("DELETE FROM ") + sqltext::quoteName(d->table)
                                     + QStringLiteral(" WHERE rowid = ?"));
    statement.bind({d->rows.rowid(d->pos)});
    statement.run();
    d->removeRow(d->pos);
    d->editing = false;
    d->edited.clear();
}

qlonglong Recordset::bookmark() const
{
    d->requireCurrent();
    return bookmarkAt(d->pos + 1);
}

qlonglong Recordset::bookmarkAt(int position) const
{
    d->requireRow(position);
    return d->identity(position);
}

int Recordset::positionOfBookmark(qlonglong bookmark) const
{
    return d->open ? d->positionOf(bookmark) : 0;
}

bool Recordset::moveToBookmark(qlonglong bookmark)
{
    d->commitPending();
    const int position = positionOfBookmark(bookmark);
    if (position == 0)
        return false;
    d->pos = position - 1;
    return true;
}

QString Recordset::sourceTable() const
{
    return d->table;
}

}  // namespace platform::db
