#include "db/Recordset.h"

#include "db/SqlText.h"
#include "db/SqlValue.h"
#include "db/Statement.h"

#include <sqlite3.h>

#include <optional>

namespace platform::db {

namespace {

using sqltext::quoteName;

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

struct Field {
    QString name;    // as the SELECT names it
    QString origin;  // the table column it reads; empty for an expression
    std::optional<FieldType> declared;
    FieldType type = FieldType::Text;
};

struct Row {
    qlonglong rowid = 0;
    QVariantList values;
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
        if (const char* declared = sqlite3_column_decltype(statement, i))
            field.declared = sqlvalue::typeOfDeclared(QString::fromUtf8(declared));
        fields.append(field);
    }
    return fields;
}

// The one table every column of a plain SELECT reads from; empty when the
// rows are not rows of one table (a join of several tables' columns,
// expressions, DISTINCT, grouping, compound selects).
QString singleSourceTable(sqlite3_stmt* statement, const QList<sqltext::Word>& words)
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
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
        const QString columnTable = textOrEmpty(sqlite3_column_table_name(statement, i));
        if (columnTable.isEmpty() || textOrEmpty(sqlite3_column_database_name(statement, i)) != u"main"
            || !sqlite3_column_origin_name(statement, i))
            return {};
        if (table.isEmpty())
            table = columnTable;
        else if (table.compare(columnTable, Qt::CaseInsensitive) != 0)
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
    QList<Row> rows;
    int pos = 0;  // -1 before the first row (BOF), rows.size() after the last (EOF)

    // Unwritten changes of the current row.
    bool editing = false;
    bool adding = false;
    Row before;  // the row as read, for cancelUpdate()
    QList<bool> changed;
    int posBeforeAdd = 0;

    sqlite3* db() const
    {
        sqlite3* handle = connection ? connection->handle() : nullptr;
        if (!handle)
            throw DbError(DbErrorKind::Other, QStringLiteral("Operation is not allowed when the object is closed."));
        return handle;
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
    // Row `position` (1-based); throws when there is no such row.
    const Row& requireRow(int position) const
    {
        if (!open || position < 1 || position > rows.size())
            throw DbError(DbErrorKind::Other, kNoCurrentRecord);
        return rows[position - 1];
    }
    // The bookmark of row `position` (1-based, which must exist).
    qlonglong identity(int position) const { return table.isEmpty() ? position : rows[position - 1].rowid; }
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

    void read();
    QVariantList readRow(const Statement& statement, int first) const;
    void reread(Row& row);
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

void Recordset::Impl::read()
{
    sqlite3* handle = db();
    auto statement = std::make_unique<Statement>(handle, sql);
    fields = describe(statement->get(), 0);
    const QList<sqltext::Word> words = sqltext::topLevelWords(sql);
    table = singleSourceTable(statement->get(), words);

    // A writable recordset reads each row's rowid as a hidden first column,
    // so that changes go back to exactly the row read.
    if (!table.isEmpty()) {
        const qsizetype at = words.first().end;
        const QString withRowid = sql.left(at) + u' ' + quoteName(table) + QStringLiteral(".rowid,") + sql.mid(at);
        try {
            auto rowidStatement = std::make_unique<Statement>(handle, withRowid);
            if (rowidStatement->columnCount() == fields.size() + 1
                && textOrEmpty(sqlite3_column_table_name(rowidStatement->get(), 0)).compare(table, Qt::CaseInsensitive)
                       == 0)
                statement = std::move(rowidStatement);
            else
                table.clear();
        } catch (const DbError&) {
            table.clear();  // the table is reached under another name: read-only
        }
    }

    const int first = table.isEmpty() ? 0 : 1;
    statement->bind(params);
    rows.clear();
    while (statement->step())
        rows.append({first ? statement->column(0).toLongLong() : 0, readRow(*statement, first)});

    for (int i = 0; i < fields.size(); ++i) {
        Field& field = fields[i];
        field.type = field.declared.value_or(FieldType::Text);
        if (field.declared)
            continue;
        for (const Row& row : rows) {
            if (row.values[i].isValid()) {
                field.type = sqlvalue::typeOfStored(row.values[i]);
                break;
            }
        }
    }
    pos = 0;
    editing = adding = false;
}

QVariantList Recordset::Impl::readRow(const Statement& statement, int first) const
{
    QVariantList values;
    values.reserve(fields.size());
    for (int i = 0; i < fields.size(); ++i)
        values.append(sqlvalue::fromStored(statement.column(i + first), fields[i].declared));
    return values;
}

// Reads a written row again, so that defaults, counters and the engine's
// conversions show.
void Recordset::Impl::reread(Row& row)
{
    QStringList columns;
    for (const Field& field : fields)
        columns.append(quoteName(field.origin));
    Statement statement(db(), QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(columns.join(", "), quoteName(table)));
    statement.bind({row.rowid});
    if (statement.step())
        row.values = readRow(statement, 0);
}

void Recordset::Impl::startEdit()
{
    if (editing)
        return;
    before = rows[pos];
    changed = QList<bool>(fields.size(), false);
    editing = true;
}

void Recordset::Impl::writePending()
{
    if (!editing)
        return;
    sqlite3* handle = db();
    Row& row = rows[pos];
    QStringList columns;
    QVariantList values;
    for (int i = 0; i < fields.size(); ++i) {
        if (changed[i]) {
            columns.append(quoteName(fields[i].origin));
            values.append(row.values[i]);
        }
    }
    if (adding) {
        QString insert = QStringLiteral("INSERT INTO ") + quoteName(table);
        if (columns.isEmpty())
            insert += QStringLiteral(" DEFAULT VALUES");
        else
            insert += QStringLiteral(" (%1) VALUES (%2)")
                          .arg(columns.join(", "), QStringList(columns.size(), QStringLiteral("?")).join(", "));
        Statement statement(handle, insert);
        statement.bind(values);
        statement.run();
        row.rowid = sqlite3_last_insert_rowid(handle);
    } else if (!columns.isEmpty()) {
        Statement statement(handle, QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                                        .arg(quoteName(table), columns.join(" = ?, ")));
        values.append(row.rowid);
        statement.bind(values);
        statement.run();
        if (sqlite3_changes64(handle) == 0)
            throw DbError(DbErrorKind::Other, kRowGone);
    }
    editing = adding = false;
    reread(row);
}

void Recordset::Impl::dropPending()
{
    if (!editing)
        return;
    if (adding) {
        rows.removeAt(pos);
        pos = std::min(posBeforeAdd, int(rows.size()));
    } else {
        rows[pos] = before;
    }
    editing = adding = false;
}

Recordset::Recordset() : d(std::make_unique<Impl>()) {}

Recordset::~Recordset() = default;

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
    d->editing = d->adding = false;
    d->table.clear();
    d->fields.clear();
    d->rows.clear();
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
    return !d->open || d->rows.isEmpty() || d->pos < 0;
}

bool Recordset::eof() const
{
    return !d->open || d->rows.isEmpty() || d->pos >= d->rows.size();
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
    d->pos = int(d->rows.size()) - 1;
}

int Recordset::recordCount() const
{
    return d->open ? int(d->rows.size()) : 0;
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
    const Field& field = d->fields[index];
    const QVariant wanted = sqlvalue::asStoredIn(value, field.declared);
    for (int row = std::max(start > 0 ? start - 1 : d->pos, 0); row < d->rows.size(); ++row) {
        if (sameValue(d->rows[row].values[index], wanted)) {
            d->pos = row;
            return true;
        }
    }
    d->pos = int(d->rows.size());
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
    return d->rows[d->pos].values[index];
}

QVariant Recordset::valueAt(int position, int index) const
{
    d->requireField(index);
    return d->requireRow(position).values[index];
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
    d->rows[d->pos].values[index] = sqlvalue::asStoredIn(value, d->fields[index].declared);
    d->changed[index] = true;
}

void Recordset::addNew()
{
    d->requireWritable();
    d->commitPending();
    d->posBeforeAdd = d->pos;
    d->rows.append({0, QVariantList(d->fields.size())});
    d->pos = int(d->rows.size()) - 1;
    d->changed = QList<bool>(d->fields.size(), false);
    d->editing = d->adding = true;
}

void Recordset::update()
{
    d->writePending();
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
    Statement statement(d->db(), QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteName(d->table)));
    statement.bind({d->rows[d->pos].rowid});
    statement.run();
    d->rows.removeAt(d->pos);
    d->editing = false;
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

bool Recordset::moveToBookmark(qlonglong bookmark)
{
    d->commitPending();
    for (int position = 1; position <= d->rows.size(); ++position) {
        if (d->identity(position) == bookmark) {
            d->pos = position - 1;
            return true;
        }
    }
    return false;
}

QString Recordset::sourceTable() const
{
    return d->table;
}

}  // namespace platform::db
