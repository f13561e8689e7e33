/*
 * Collects writing statements by hooking each SQLite connection as it opens. The constructor
 * registers an automatic extension, which sets the trace callback on a new connection; the
 * callback appends the expanded SQL to the one active instance, under the connection's main file.
 * After destruction, a connection still open goes on calling back, but with no active instance
 * nothing is recorded.
 */
#include "support/StatementTrace.h"

#include <QRegularExpression>

#include <sqlite3.h>

#include <stdexcept>

namespace bench {

namespace {

StatementTrace* active = nullptr;

bool setsPragma(const QString& sql)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*PRAGMA\\s+\\w+\\s*="),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(sql).hasMatch();
}

QString expandedText(sqlite3_stmt* statement)
{
    char* text = sqlite3_expanded_sql(statement);
    // SQLite gives null when memory or its length limit runs out; the text with its placeholders
    // is kept then.
    const QString sql = QString::fromUtf8(text ? text : sqlite3_sql(statement));
    sqlite3_free(text);
    return sql;
}

// Called for each new connection: its statements go to the trace.
int traceConnection(sqlite3* db, char**, const sqlite3_api_routines*)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, StatementTrace::record, nullptr);
    return SQLITE_OK;
}

}  // namespace

// `statement` is the statement starting to run; `text` starts with "--" when
// a trigger of it starts instead.
int StatementTrace::record(unsigned, void*, void* statement, void* text)
{
    const char* unexpanded = static_cast<const char*>(text);
    if (!active || (unexpanded && unexpanded[0] == '-' && unexpanded[1] == '-'))
        return 0;
    auto* stmt = static_cast<sqlite3_stmt*>(statement);
    const QString sql = expandedText(stmt);
    if (sqlite3_stmt_readonly(stmt) && !setsPragma(sql))
        return 0;
    active->statements_[QString::fromUtf8(sqlite3_db_filename(sqlite3_db_handle(stmt), "main"))].append(sql);
    return 0;
}

StatementTrace::StatementTrace()
{
    if (active)
        throw std::logic_error("one statement trace at a time");
    active = this;
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(traceConnection));
}

StatementTrace::~StatementTrace()
{
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(traceConnection));
    active = nullptr;
}

}  // namespace bench
