#pragma once

#include "platform/db/DbError.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>

struct sqlite3;

namespace platform::db {

// A connection to one database file, in place of an ADO connection over Jet.
//
// Opened from a connection string of the installation's form
//   "Provider=...;Jet OLEDB:Database Password=...;Data Source=<path>"
// of which only Data Source is used; the password part is accepted and never
// kept, logged or shown. The path may use backslashes and any letter case of
// existing folders and files (see platform/files/WinPath.h).
//
// Values are bound as positional parameters ("?"). Dates are stored as ISO
// text "yyyy-MM-dd hh:mm:ss" (date-only values "yyyy-MM-dd"), Booleans as 0/1.
// Every failure throws DbError.
//
// While a connection to X.mdb is open, the lock file X.ldb exists beside it
// (as the original engine's lock file does); it disappears when the last
// connection of every process has closed.
class Connection {
public:
    Connection();
    explicit Connection(const QString& connectionString);  // opens at once
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The Data Source path of a connection string, as given (not resolved).
    static QString dataSourceOf(const QString& connectionString);

    void setConnectionString(const QString& connectionString);
    QString connectionString() const;  // without the password part

    // Opens the database named by the connection string (or by the one set
    // before). A missing file is an error (DbErrorKind::NotFound).
    void open(const QString& connectionString = {});
    void close();
    bool isOpen() const;
    // Opens again with the last connection string when closed; no-op when open.
    void reopenIfClosed();
    // The resolved path of the open (or last opened) database file.
    QString path() const;

    // Command time-out in seconds: a statement that finds the database locked
    // by another connection waits up to this long, then fails (Busy).
    void setCommandTimeout(int seconds);
    int commandTimeout() const;
    // Read-uncommitted isolation (accepted for the callers that ask for it).
    void setReadUncommitted(bool on);

    void beginTrans();
    void commitTrans();
    void rollbackTrans();
    bool inTransaction() const;

    // Runs one statement with bound parameters; returns the rows affected.
    int execute(const QString& sql, const QVariantList& params = {});
    // Runs a query and returns the first column of its first row (Null if none).
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // Whether a table (any letter case) exists in the database.
    bool tableExists(const QString& table);
    // The column names of a table in their order (empty if no such table).
    QStringList columnNames(const QString& table);

    sqlite3* handle() const;

    // Creates an empty database file (the folder must exist). Fails when the
    // file exists already.
    static void createDatabase(const QString& path);
    // Copies a whole database file consistently (SQLite's backup API), also
    // while other connections have it open. The target is replaced.
    static void copyDatabase(const QString& fromPath, const QString& toPath);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace platform::db
