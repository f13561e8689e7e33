#pragma once

#include <QString>

#include <optional>

struct sqlite3;

// Jet's "ALTER TABLE t ALTER [COLUMN] c <type>", which SQLite lacks. It
// changes only the column's declared type; stored values stay as they are
// (the declared type decides how values are read, and CHAR(n) the length
// rule, see ColumnRules.h).
namespace platform::db::altercolumn {

struct Request {
    QString table;
    QString column;
    QString type;
};

// The parts of an ALTER COLUMN statement; none for any other statement.
std::optional<Request> parse(const QString& sql);

// A CREATE TABLE text with the declared type of `column` (any letter case)
// replaced; none when the table has no such column.
std::optional<QString> withColumnType(const QString& createTable, const QString& column, const QString& type);

// Changes the declared type in the stored schema. Throws DbError (NotFound
// for a missing table or column). Run it inside a savepoint.
void apply(sqlite3* db, const Request& request);

}  // namespace platform::db::altercolumn
