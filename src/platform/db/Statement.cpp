#include "db/Statement.h"

#include "db/SqlValue.h"

#include <sqlite3.h>

namespace platform::db {

void throwEngineError(sqlite3* db, int resultCode)
{
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(resultCode));
    throw DbError::fromEngine(resultCode, message);
}

void executePlain(sqlite3* db, const QString& sql)
{
    Statement(db, sql).run();
}

Statement::Statement(sqlite3* db, const QString& sql) : db_(db)
{
    if (!db)
        throw DbError(DbErrorKind::Other, QStringLiteral("Operation is not allowed when the object is closed."));
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt_, &tail);
    if (rc != SQLITE_OK)
        throwEngineError(db, rc);

    // Only one statement per call: anything after it but blanks, ';' and
    // comments is refused.
    while (tail && *tail) {
        sqlite3_stmt* next = nullptr;
        const char* nextTail = nullptr;
        rc = sqlite3_prepare_v2(db, tail, -1, &next, &nextTail);
        sqlite3_finalize(next);
        if (rc != SQLITE_OK || next != nullptr) {
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
            throw DbError(DbErrorKind::Syntax, QStringLiteral("Characters found after end of SQL statement."));
        }
        tail = nextTail;
    }
}

Statement::~Statement()
{
    sqlite3_finalize(stmt_);
}

void Statement::bind(const QVariantList& params)
{
    const int expected = stmt_ ? sqlite3_bind_parameter_count(stmt_) : 0;
    if (params.size() != expected) {
        throw DbError(DbErrorKind::Other,
                      QStringLiteral("No value given for one or more required parameters "
                                     "(the statement takes %1, %2 given).")
                          .arg(expected)
                          .arg(params.size()));
    }
    for (int i = 0; i < expected; ++i) {
        const int rc = sqlvalue::bind(stmt_, i + 1, params[i]);
        if (rc != SQLITE_OK)
            throwEngineError(db_, rc);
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

int Statement::columnCount() const
{
    return stmt_ ? sqlite3_column_count(stmt_) : 0;
}

QVariant Statement::column(int index) const
{
    return sqlvalue::column(stmt_, index);
}

}  // namespace platform::db
