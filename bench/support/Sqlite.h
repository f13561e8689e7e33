#pragma once

// SQLite's C API as the benchmark's own side uses it: a connection, a
// prepared statement, binding values and reading them back, without the
// program's database layer in between. Failures throw std::runtime_error.

#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace bench::sqlite {

class Database {
public:
    // Opens an existing file for reading and writing.
    explicit Database(const QString& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3* get() const { return db_; }
    // Runs statements without parameters.
    void execute(const QString& sql);
    // The first column of the first row, as stored.
    QVariant scalar(const QString& sql);

private:
    sqlite3* db_ = nullptr;
};

class Statement {
public:
    Statement(sqlite3* db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return stmt_; }
    int columnCount() const;
    // True while a row is ready; throws on an error.
    bool step();
    // Ready for the next run with new values.
    void reset();

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Binds a value the plain way an application would: numbers as numbers,
// Booleans as 0/1, a date-time as "yyyy-MM-dd hh:mm:ss", a date as
// "yyyy-MM-dd", text as UTF-16 text, an invalid value as NULL.
void bindPlain(sqlite3_stmt* statement, int index, const QVariant& value);  // index from 1

// A column of the current row by its storage class (integer, real, text,
// blob; NULL as an invalid QVariant).
QVariant columnValue(sqlite3_stmt* statement, int index);  // index from 0

// "INSERT INTO table (a, b) VALUES (?, ?)".
QString insertStatement(const QString& table, const QStringList& columns);

}  // namespace bench::sqlite
