#pragma once

// Records what the program asks of SQLite: every statement that writes (and
// every pragma that sets something), as SQLite runs it with its values filled
// in, on every connection opened while an instance lives. The statements a
// trigger runs are not listed apart; statements that fail before they run
// (a column that exists already) are not listed at all.

#include <QMap>
#include <QString>
#include <QStringList>

namespace bench {

class StatementTrace {
public:
    StatementTrace();
    ~StatementTrace();
    StatementTrace(const StatementTrace&) = delete;
    StatementTrace& operator=(const StatementTrace&) = delete;

    // The statements by database file (as SQLite names it), in the order they ran.
    const QMap<QString, QStringList>& byFile() const { return statements_; }

    // SQLite's trace callback, set on each new connection.
    static int record(unsigned, void*, void* statement, void* text);

private:
    QMap<QString, QStringList> statements_;
};

}  // namespace bench
