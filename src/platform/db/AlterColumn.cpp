#include "db/AlterColumn.h"

#include "db/ColumnType.h"
#include "db/DbError.h"
#include "db/SqlText.h"
#include "db/SqlValue.h"
#include "db/Statement.h"

#include <QRegularExpression>
#include <QStringList>

#include <sqlite3.h>

namespace platform::db::altercolumn {

namespace {

const QString kName = QStringLiteral("(\"(?:[^\"]|\"\")+\"|\\[[^\\]]+\\]|`[^`]+`|[^\\s\"\\[`(),;]+)");

QString unquoted(const QString& name)
{
    if (name.size() >= 2 && (name.startsWith(u'"') || name.startsWith(u'`')))
        return name.mid(1, name.size() - 2).replace(QString(2, name[0]), QString(name[0]));
    if (name.size() >= 2 && name.startsWith(u'['))
        return name.mid(1, name.size() - 2);
    return name;
}

// A piece of a column definition: a word, a quoted name or a bracketed group.
struct Token {
    qsizetype start;
    qsizetype end;
    QString text;
};

QList<Token> tokens(const QString& text)
{
    QList<Token> result;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        const qsizetype start = i;
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == u'"' || c == u'`' || c == u'\'' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            for (++i; i < text.size(); ++i) {
                if (text[i] == close) {
                    if (close != u']' && i + 1 < text.size() && text[i + 1] == close) {
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
            }
        } else if (c == u'(') {
            int depth = 0;
            for (; i < text.size(); ++i) {
                if (text[i] == u'(')
                    ++depth;
                else if (text[i] == u')' && --depth == 0) {
                    ++i;
                    break;
                }
            }
        } else {
            while (i < text.size() && !text[i].isSpace() && text[i] != u'(' && text[i] != u'"' && text[i] != u'\'')
                ++i;
        }
        result.append({start, i, text.mid(start, i - start)});
    }
    return result;
}

// The top-level comma-separated parts between the outer parentheses, as
// (start, end) offsets into `sql`.
QList<QPair<qsizetype, qsizetype>> definitionParts(const QString& sql)
{
    QList<QPair<qsizetype, qsizetype>> parts;
    int depth = 0;
    qsizetype partStart = -1;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == u'"' || c == u'`' || c == u'\'' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            for (++i; i < sql.size() && sql[i] != close; ++i) {
            }
        } else if (c == u'(') {
            if (++depth == 1)
                partStart = i + 1;
        } else if (c == u')') {
            if (--depth == 0) {
                parts.append({partStart, i});
                return parts;
            }
        } else if (c == u',' && depth == 1) {
            parts.append({partStart, i});
            partStart = i + 1;
        }
    }
    return parts;
}

bool isConstraintWord(const QString& word)
{
    static const QStringList words = {"CONSTRAINT", "PRIMARY", "NOT",        "NULL", "UNIQUE",    "CHECK",
                                      "DEFAULT",    "COLLATE", "REFERENCES", "AS",   "GENERATED", "FOREIGN"};
    return words.contains(word.toUpper());
}

// Lets the schema's own text be written while it lives; the connection's
// defensive setting is put back as it was afterwards.
class WritableSchema {
public:
    explicit WritableSchema(sqlite3* db) : db_(db)
    {
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, -1, &defensive_);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 0, static_cast<int*>(nullptr));
        executePlain(db_, QStringLiteral("PRAGMA writable_schema = ON"));
    }
    ~WritableSchema()
    {
        try {
            executePlain(db_, QStringLiteral("PRAGMA writable_schema = OFF"));
        } catch (const DbError&) {
            // Only a pragma of this connection: nothing to undo on disk.
        }
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, defensive_, static_cast<int*>(nullptr));
    }
    WritableSchema(const WritableSchema&) = delete;
    WritableSchema& operator=(const WritableSchema&) = delete;

private:
    sqlite3* db_;
    int defensive_ = 0;
};

struct StoredTable {
    QString name;  // as stored; empty when there is no such table
    QString createTable;
};

StoredTable storedTable(sqlite3* db, const QString& table)
{
    Statement tables(db, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table'"));
    while (tables.step()) {
        if (tables.column(0).toString().compare(table, Qt::CaseInsensitive) == 0)
            return {tables.column(0).toString(), tables.column(1).toString()};
    }
    return {};
}

// The declared type is only text in the schema: it is rewritten there
// (SQLite's documented way for changes that leave the stored rows alike).
void writeTableDefinition(sqlite3* db, const QString& table, const QString& createTable)
{
    Statement version(db, QStringLiteral("PRAGMA schema_version"));
    version.step();
    const qlonglong schemaVersion = version.column(0).toLongLong();
    WritableSchema writable(db);
    Statement update(db, QStringLiteral("UPDATE sqlite_master SET sql = ? WHERE type = 'table' AND name = ?"));
    update.bind({createTable, table});
    update.run();
    executePlain(db, QStringLiteral("PRAGMA schema_version = %1").arg(schemaVersion + 1));
}

// The declared type of a column as stored (any letter case of its name).
QString declaredType(sqlite3* db, const QString& table, const QString& column)
{
    Statement columns(db, QStringLiteral("SELECT name, type FROM pragma_table_info(?)"));
    columns.bind({table});
    while (columns.step()) {
        if (columns.column(0).toString().compare(column, Qt::CaseInsensitive) == 0)
            return columns.column(1).toString();
    }
    return {};
}

// Refuses the change when a stored value would read differently under the
// new type, or an empty value would be numbered by a new counter.
void requireValuesKept(sqlite3* db, const QString& table, const QString& column, const QString& declaredBefore,
                       const columntype::ColumnType& type)
{
    const QString where = QStringLiteral(" (%1.%2)").arg(table, column);
    const QString from = QStringLiteral(" FROM %1").arg(sqltext::quoteName(table));
    const QString name = sqltext::quoteName(column);
    if (type.length) {
        // Measured as the engine will store it, numbers written as text.
        Statement longer(db, QStringLiteral("SELECT 1") + from
                                 + QStringLiteral(" WHERE length(CAST(%1 AS TEXT)) > ? LIMIT 1").arg(name));
        longer.bind({*type.length});
        if (longer.step())
            throw DbError(DbErrorKind::TooLong,
                          QStringLiteral("A stored value is longer than %1 characters.").arg(*type.length) + where);
    }
    const std::optional<FieldType> before = sqlvalue::typeOfDeclared(declaredBefore);
    // A value of the same kind reads as before, unless an integer's range
    // narrows or a counter comes: a long journal whose text grows is only measured.
    if (before == type.field && type.field != FieldType::Integer)
        return;
    Statement values(db, QStringLiteral("SELECT ") + name + from);
    while (values.step()) {
        const QVariant stored = values.column(0);
        if (stored.isNull() ? type.counter : !columntype::keepsValue(stored, before, type))
            throw DbError(DbErrorKind::Other,
                          QStringLiteral("Data type conversion error: a stored value would change.") + where);
    }
}

}  // namespace

std::optional<Request> parse(const QString& sql)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*ALTER\\s+TABLE\\s+") + kName + QStringLiteral("\\s+ALTER\\s+(?:COLUMN\\s+)?") + kName
            + QStringLiteral("\\s+([^;]+?)\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(sql);
    // "ALTER COLUMN x" without a type is no column named COLUMN.
    if (!match.hasMatch() || match.captured(2).compare(u"COLUMN", Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return Request{unquoted(match.captured(1)).section(u'.', -1), unquoted(match.captured(2)), match.captured(3)};
}

std::optional<QString> withColumnType(const QString& createTableWithComments, const QString& column,
                                     const QString& type)
{
    // Comments of the stored definition may hold commas and words that would
    // read as columns; the rewritten definition goes without them.
    const QString createTable = sqltext::withoutComments(createTableWithComments);
    for (const auto& [start, end] : definitionParts(createTable)) {
        const QString part = createTable.mid(start, end - start);
        const QList<Token> pieces = tokens(part);
        if (pieces.isEmpty() || isConstraintWord(pieces.first().text)
            || unquoted(pieces.first().text).compare(column, Qt::CaseInsensitive) != 0)
            continue;
        // The type runs from after the name up to the first constraint word.
        qsizetype typeStart = pieces.first().end;
        qsizetype typeEnd = typeStart;
        for (qsizetype i = 1; i < pieces.size() && !isConstraintWord(pieces[i].text); ++i)
            typeEnd = pieces[i].end;
        return createTable.left(start + typeStart) + u' ' + type + createTable.mid(start + typeEnd);
    }
    return std::nullopt;
}

void apply(sqlite3* db, const Request& request)
{
    const std::optional<columntype::ColumnType> type = columntype::parse(request.type);
    if (!type)
        throw DbError(DbErrorKind::Syntax,
                      QStringLiteral("Syntax error in field definition: \"%1\" is no column type.").arg(request.type));
    const auto [table, createTable] = storedTable(db, request.table);
    if (table.isEmpty())
        throw DbError(DbErrorKind::NotFound, QStringLiteral("no such table: %1").arg(request.table));
    const std::optional<QString> changed = withColumnType(createTable, request.column, type->text);
    if (!changed)
        throw DbError(DbErrorKind::NotFound, QStringLiteral("no such column: \"%1\"").arg(request.column));
    const QString declaredBefore = declaredType(db, table, request.column);
    requireValuesKept(db, table, request.column, declaredBefore, *type);

    writeTableDefinition(db, table, *changed);
    // Stored values take the form the new type stores them in (a number in a
    // text column becomes its text), as the engine's integrity check expects.
    if (columntype::affinity(declaredBefore) != columntype::affinity(type->text)) {
        const QString name = sqltext::quoteName(request.column);
        executePlain(db, QStringLiteral("UPDATE %1 SET %2 = %2").arg(sqltext::quoteName(table), name));
    }
}

}  // namespace platform::db::altercolumn
