#pragma once

#include "db/BoundTexts.h"
#include "db/DbError.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::db {

class StatementCache;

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

// One prepared statement. Made from SQL text it is finalized when it goes out
// of scope; lent by a StatementCache it goes back there, reset and with its
// bindings cleared. Failures throw DbError with the engine's description.
class Statement {
public:
    // Prepares one statement; text after it (other than blanks and ';') is a
    // syntax error, as the original engine reports it.
    Statement(sqlite3* db, const QString& sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds positional parameters; their number must match the statement's.
    void bind(const QVariantList& params);
    // Steps once: true while a row is ready.
    bool step();
    // Steps until the statement is done.
    void run();
    // Makes a statement that has stepped ready to bind and step again.
    void reset();

    bool empty() const { return stmt_ == nullptr; }  // only blanks or comments
    sqlite3_stmt* get() const { return stmt_; }
    int columnCount() const;
    QVariant column(int index) const;  // the stored value (SqlValue.h)

private:
    friend class StatementCache;
    // A statement lent by `cache` under the key `sql`.
    Statement(sqlite3* db, sqlite3_stmt* stmt, StatementCache* cache, const QString& sql, quint64 generation);
    void release();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    // The lender while it lives; empty for a statement of its own. A
    // statement that outlives its lender (and so its connection) is
    // finalized on its own.
    std::weak_ptr<StatementCache*> cache_;
    QString key_;                      // the SQL text it is kept under in the lender
    quint64 generation_ = 0;           // the lender's generation when it was lent
    BoundTexts texts_;                 // the bound texts, read in place by the engine
};

// The one statement of `sql`, prepared with the engine's `flags`
// (SQLITE_PREPARE_*); null for a text of only blanks or comments. Text after
// the statement is a syntax error.
sqlite3_stmt* prepareOne(sqlite3* db, const QString& sql, unsigned flags = 0);

}  // namespace platform::db
