/*
 * Keeps compiled statements by their SQL text and lends them out as Statement objects. take()
 * marks an entry lent, and the end of that Statement leads to giveBack(), which frees the entry
 * for the next loan. The generation tells giveBack() whether clear() ran in between.
 */
#include "db/StatementCache.h"

#include <sqlite3.h>

namespace platform::db {

StatementCache::StatementCache(qsizetype capacity) : capacity_(capacity) {}

StatementCache::~StatementCache()
{
    clear();
}

Statement StatementCache::take(sqlite3* db, const QString& sql)
{
    const auto kept = entries_.find(sql);
    if (kept != entries_.end()) {
        // A handle has one cursor and one set of bindings, so a second user gets a separate
        // statement that does not enter the cache.
        if (kept->lent)
            return Statement(db, sql);
        kept->lent = true;
        kept->lastUse = ++clock_;
        return Statement(db, kept->stmt, this, sql, generation_);
    }
    sqlite3_stmt* stmt = prepareOne(db, sql, SQLITE_PREPARE_PERSISTENT);
    if (stmt && entries_.size() >= capacity_)
        makeRoom();
    if (!stmt || entries_.size() >= capacity_)  // nothing to keep, or every kept one is lent
        return Statement(db, stmt, nullptr, sql, generation_);
    entries_.insert(sql, {stmt, true, ++clock_});
    return Statement(db, stmt, this, sql, generation_);
}

void StatementCache::clear()
{
    // Lent handles are still in use; the raised generation makes giveBack() finalize them later.
    for (const Entry& entry : std::as_const(entries_)) {
        if (!entry.lent)
            sqlite3_finalize(entry.stmt);
    }
    entries_.clear();
    ++generation_;
}

void StatementCache::giveBack(const QString& sql, sqlite3_stmt* stmt, quint64 generation)
{
    const auto kept = generation == generation_ ? entries_.find(sql) : entries_.end();
    if (kept == entries_.end() || kept->stmt != stmt) {
        sqlite3_finalize(stmt);
        return;
    }
    // Reset at once, so that a statement read only part way holds no lock.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    kept->lent = false;
}

void StatementCache::makeRoom()
{
    auto oldest = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (!it->lent && (oldest == entries_.end() || it->lastUse < oldest->lastUse))
            oldest = it;
    }
    // With no entry free, take() finds the cache still full and hands out the new statement
    // unkept.
    if (oldest == entries_.end())
        return;
    sqlite3_finalize(oldest->stmt);
    entries_.erase(oldest);
}

}  // namespace platform::db
