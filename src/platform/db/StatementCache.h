#pragma once

#include "db/Statement.h"

#include <QHash>
#include <QString>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::db {

// The prepared statements of one connection, kept by their SQL text so that a
// statement run again is not compiled again. The engine compiles a kept
// statement anew by itself when the schema has changed since; the column
// descriptions of such a statement are up to date only once it has stepped.
//
// A kept statement is lent to one user at a time and comes back reset, with
// its bindings cleared, when that user's Statement ends; asked for while it
// is lent, the statement is prepared once more for the second user. When the
// cache is full, the statement used longest ago makes room.
class StatementCache {
public:
    explicit StatementCache(qsizetype capacity = 64);
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // The statement of `sql` on `db` (which must stay the same until clear()):
    // the kept one, or one prepared now and kept. Throws DbError as Statement.
    Statement take(sqlite3* db, const QString& sql);
    // Finalizes every kept statement (those lent now when they come back);
    // before the connection closes.
    void clear();
    qsizetype size() const { return entries_.size(); }

private:
    friend class Statement;
    // What a lent statement holds of its lender: it expires with the cache.
    std::weak_ptr<StatementCache*> lender() const { return self_; }
    void giveBack(const QString& sql, sqlite3_stmt* stmt, quint64 generation);
    void makeRoom();

    struct Entry {
        sqlite3_stmt* stmt = nullptr;
        bool lent = false;
        quint64 lastUse = 0;
    };
    QHash<QString, Entry> entries_;
    qsizetype capacity_;
    quint64 clock_ = 0;       // counts the loans, for "used longest ago"
    quint64 generation_ = 0;  // counts clear(); a statement lent before one is not taken back
    std::shared_ptr<StatementCache*> self_ = std::make_shared<StatementCache*>(this);
};

}  // namespace platform::db
