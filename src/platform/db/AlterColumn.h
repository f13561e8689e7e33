#pragma once

#include <QString>

#include <optional>

struct sqlite3;

// Jet's "ALTER TABLE t ALTER [COLUMN] c <type>", which SQLite lacks. It
// changes the column's declared type (which decides how values are read, and
// CHAR(n) the length rule, see ColumnRules.h); the type must be one this
// layer knows (ColumnType.h). Stored values keep what they are: a change that
// one of them would not survive is refused, and the others take the form the
// new type stores them in (7 in a column turned CHAR(3) becomes '7').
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

// Changes the declared type in the stored schema. Throws DbError: Syntax for
// a type that is not known, NotFound for a missing table or column, TooLong
// for a stored text longer than the new length, Other for another value that
// would change. Run it inside a savepoint.
void apply(sqlite3* db, const Request& request);

}  // namespace platform::db::altercolumn
