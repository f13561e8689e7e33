#pragma once

// SQLite's C API as the benchmark's own side uses it: a connection, a
// prepared statement, binding values and reading them back, without the
// program's database layer in between. Failures throw std::runtime_error.

#include <QString>
#include <QByteArray>
#include <QVariant>

#include <vector>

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

// A value as a plain C client holds it, ready to bind: a number, text in
// UTF-8 (a date-time as "yyyy-MM-dd hh:mm:ss", a date as "yyyy-MM-dd"), or
// NULL (an invalid value). Booleans are the numbers 0 and 1.
struct ReadyValue {
    enum class Kind { Null, Integer, Real, Text };
    Kind kind = Kind::Null;
    qint64 integer = 0;
    double real = 0;
    QByteArray text;
};
ReadyValue readyValue(const QVariant& value);
std::vector<ReadyValue> readyValues(const QVariantList& values);

// Binds values made ready before: from parameter 1 on, each text where it
// lies (the caller keeps it until the statement has been stepped).
void bindReady(sqlite3_stmt* statement, const std::vector<ReadyValue>& values);

// Binds one value the plain way an application would, made ready first.
void bindPlain(sqlite3_stmt* statement, int index, const QVariant& value);  // index from 1

// A column of the current row by its storage class (integer, real, text,
// blob; NULL as an invalid QVariant).
QVariant columnValue(sqlite3_stmt* statement, int index);  // index from 0

// "INSERT INTO table (a, b) VALUES (?, ?)".
QString insertStatement(const QString& table, const QStringList& columns);

}  // namespace bench::sqlite
