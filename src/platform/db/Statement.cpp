/*
 * Compiles SQL text into SQLite statements, binds values to them, steps them and turns engine
 * failures into DbError. A handle from prepareOne() belongs to one Statement, which finalizes it
 * or hands it back to the lending cache when it ends or is assigned over. A caller binds, steps
 * until false, and calls reset() before binding again, since SQLite refuses to bind a statement in
 * mid-run. Bound texts live in texts_, so the handle must be let go before they are.
 */
#include "db/Statement.h"

#include "db/SqlValue.h"
#include "db/StatementCache.h"

#include <sqlite3.h>

#include <utility>

namespace platform::db {

void throwEngineError(sqlite3* db, int resultCode)
{
    // Without a connection only the general text for the result code can be had.
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(resultCode));
    throw DbError::fromEngine(resultCode, message);
}

void executePlain(sqlite3* db, const QString& sql)
{
    Statement(db, sql).run();
}

sqlite3_stmt* prepareOne(sqlite3* db, const QString& sql, unsigned flags)
{
    if (!db)
        throw DbError(DbErrorKind::Other, QStringLiteral("Operation is not allowed when the object is closed."));
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v3(db, text.constData(), int(text.size()), flags, &stmt, &tail);
    if (rc != SQLITE_OK)
        throwEngineError(db, rc);

    // Only one statement per call: anything after it but blanks, ';' and
    // comments is refused.
    while (tail && *tail) {
        sqlite3_stmt* next = nullptr;
        const char* nextTail = nullptr;
        rc = sqlite3_prepare_v2(db, tail, -1, &next, &nextTail);
        sqlite3_finalize(next);
        // Blanks and comments compile to a null statement, so "SELECT 1; -- x" passes, while
        // "SELECT 1; SELECT 2" yields a second statement and is refused. By now next is finalized
        // and only compared with null.
        if (rc != SQLITE_OK || next != nullptr) {
            sqlite3_finalize(stmt);
            throw DbError(DbErrorKind::Syntax, QStringLiteral("Characters found after end of SQL statement."));
        }
        tail = nextTail;
    }
    return stmt;
}

Statement::Statement(sqlite3* db, const QString& sql) : db_(db), stmt_(prepareOne(db, sql)) {}

Statement::Statement(sqlite3* db, sqlite3_stmt* stmt, StatementCache* cache, const QString& sql, quint64 generation)
    : db_(db), stmt_(stmt), cache_(cache ? cache->lender() : std::weak_ptr<StatementCache*>()), key_(sql),
      generation_(generation)
{
}

Statement::~Statement()
{
    release();
}

// The source is left with no handle and no lender, so its destructor merely finalizes null, which
// SQLite ignores.
Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), stmt_(std::exchange(other.stmt_, nullptr)), cache_(std::exchange(other.cache_, {})),
      key_(std::move(other.key_)), generation_(other.generation_), texts_(std::move(other.texts_))
{
}

Statement& Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        // The old handle goes first, while key_, generation_ and texts_ still belong to it.
        release();
        db_ = other.db_;
        stmt_ = std::exchange(other.stmt_, nullptr);
        cache_ = std::exchange(other.cache_, {});
        key_ = std::move(other.key_);
        generation_ = other.generation_;
        texts_ = std::move(other.texts_);
    }
    return *this;
}

void Statement::release()
{
    // lock() gives null for a statement that never had a lender as well as for one whose cache is
    // gone.
    if (const std::shared_ptr<StatementCache*> lender = cache_.lock())
        (*lender)->giveBack(key_, stmt_, generation_);
    else
        sqlite3_finalize(stmt_);  // a connection closed meanwhile waits for it (sqlite3_close_v2)
    stmt_ = nullptr;
    cache_.reset();
}

void Statement::bind(const QVariantList& params)
{
    // An empty statement takes no parameters, so only an empty list passes.
    const int expected = stmt_ ? sqlite3_bind_parameter_count(stmt_) : 0;
    if (params.size() != expected) {
        throw DbError(DbErrorKind::Other,
                      QStringLiteral("No value given for one or more required parameters "
                                     "(the statement takes %1, %2 given).")
                          .arg(expected)
                          .arg(params.size()));
    }
    texts_.clear();
    texts_.reserveFor(params);
    for (int i = 0; i < expected; ++i) {
        const int rc = sqlvalue::bind(stmt_, i + 1, params[i], texts_);
        if (rc != SQLITE_OK) {
            sqlite3_clear_bindings(stmt_);  // none may point to texts bound before
            throwEngineError(db_, rc);
        }
    }
}

bool Statement::step()
{
    if (!stmt_)
        return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throwEngineError(db_, rc);
}

void Statement::run()
{
    while (step()) {
    }
}

void Statement::reset()
{
    // Bindings survive a reset, so texts_ must stay untouched until the next bind().
    sqlite3_reset(stmt_);
}

int Statement::columnCount() const
{
    return stmt_ ? sqlite3_column_count(stmt_) : 0;
}

QVariant Statement::column(int index) const
{
    return sqlvalue::column(stmt_, index);
}

}  // namespace platform::db
