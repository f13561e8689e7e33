#pragma once

#include <QString>

#include <stdexcept>

namespace platform::db {

// What went wrong, as far as callers need to tell failures apart.
enum class DbErrorKind {
    Other,
    AlreadyExists,  // table, column or index already exists
    NotFound,       // table or column does not exist; database file missing
    Syntax,         // the statement could not be parsed
    Busy,           // another connection held a lock past the command time-out
    Constraint,     // a constraint failed (unique key, NOT NULL, ...)
    TooLong,        // a text longer than its declared CHAR(n)
    ReadOnly,       // the recordset cannot write this row (no single source table)
    NotRead,        // a row of a list read in parts not read yet: another connection held the database locked
    Deleted,        // a row of a list read in parts was deleted since the list was read
};

// A database failure: the engine's own description plus a kind.
class DbError : public std::runtime_error {
public:
    DbError(DbErrorKind kind, const QString& description, int engineCode = 0)
        : std::runtime_error(description.toStdString()),
          kind_(kind), description_(description), engineCode_(engineCode) {}

    // An error of the engine (SQLite's result code and message), its kind
    // told from the code and the message.
    static DbError fromEngine(int engineCode, const QString& message);

    DbErrorKind kind() const { return kind_; }
    // The engine's description, as the operator is shown it.
    const QString& description() const { return description_; }
    int engineCode() const { return engineCode_; }

private:
    DbErrorKind kind_;
    QString description_;
    int engineCode_;
};

}  // namespace platform::db
