#pragma once

#include "db/DbError.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::db {

// The engine's last error on a connection as a DbError.
[[noreturn]] void throwEngineError(sqlite3* db, int resultCode);

// Runs statements that take no parameters and return no rows.
void executePlain(sqlite3* db, const QString& sql);

// Runs `change` inside the savepoint `name`: when it throws, everything it
// did is undone and its own error passed on (a failing rollback can't hide it).
template <typename Change>
void inSavepoint(sqlite3* db, const QString& name, Change&& change)
{
    executePlain(db, QStringLiteral("SAVEPOINT ") + name);
    try {
        change();
    } catch (...) {
        try {
            executePlain(db, QStringLiteral("ROLLBACK TO ") + name);
            executePlain(db, QStringLiteral("RELEASE ") + name);
        } catch (const DbError&) {
        }
        throw;
    }
    executePlain(db, QStringLiteral("RELEASE ") + name);
}

// One prepared statement, finalized when it goes out of scope. Failures throw
// DbError with the engine's description.
class Statement {
public:
    // Prepares one statement; text after it (other than blanks and ';') is a
    // syntax error, as the original engine reports it.
    Statement(sqlite3* db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds positional parameters; their number must match the statement's.
    void bind(const QVariantList& params);
    // Steps once: true while a row is ready.
    bool step();
    // Steps until the statement is done.
    void run();

    bool empty() const { return stmt_ == nullptr; }  // only blanks or comments
    sqlite3_stmt* get() const { return stmt_; }
    int columnCount() const;
    QVariant column(int index) const;  // the stored value (SqlValue.h)

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace platform::db
