#pragma once

#include "db/DbError.h"
#include "db/Statement.h"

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
// Values are bound as positional parameters ("?"); their number must match.
// Dates are stored as ISO text "yyyy-MM-dd hh:mm:ss" (date-only values
// "yyyy-MM-dd", a bare QTime as that time of 1899-12-30), Booleans as 0/1, a
// null QVariant as NULL. Every failure throws DbError; no error text carries
// the password.
//
// One statement per call: text after it is a syntax error. The SQL is
// SQLite's: Jet's #dates#, TOP, FORMAT and & are not understood (iif(),
// TRUE/FALSE and [names] are; "ALTER TABLE t ALTER [COLUMN] c <type>" is
// carried out by this layer for the types it knows, see AlterColumn.h). LIKE (% and _), lower() and upper()
// ignore letter case for every letter, Polish ones too; "=" compares texts
// exactly, where Jet ignored letter case.
//
// The original engine's rules from declared types hold (ColumnRules.h): a
// text longer than its CHAR(n) fails with DbErrorKind::TooLong, and a COUNTER
// (also IDENTITY, AUTOINCREMENT) column numbers new rows. Schema statements
// (CREATE, ALTER, DROP) run through execute() keep these rules in step, each
// at once or, inside a SchemaBatch, once for the whole batch. Opening a
// database brings its rules up to date; when that fails for another reason
// than the file being locked or not writable, open() throws.
//
// Data statements (SELECT, INSERT, UPDATE, DELETE, ...) are compiled once and
// kept by their SQL text (StatementCache.h), until the connection closes or
// changes the schema itself. A statement may outlive its connection: it is
// then finalized on its own when it ends.
//
// While a connection to X.mdb is open, the lock file X.ldb exists beside it
// (as the original engine's lock file does); it disappears when the last
// connection of every process has closed.
class SchemaBatch;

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
    // before). A missing file is an error (DbErrorKind::NotFound); it is
    // never created. Opening an open connection throws (DbErrorKind::Other).
    void open(const QString& connectionString = {});
    void close();  // no-op when closed; rolls back a transaction still open
    bool isOpen() const;
    // Opens again with the last connection string when closed; no-op when open.
    void reopenIfClosed();
    // The resolved path of the open (or last opened) database file.
    QString path() const;
    // Whether the open file was removed or renamed since it was opened (the
    // path now names another file, or none): the connection then reads and
    // writes a file nobody else sees, and should be opened again.
    bool fileMoved() const;

    // Command time-out in seconds (30 unless set, as ADO's; 0 waits without
    // end): a statement that finds the database locked by another connection
    // waits up to this long, then fails (Busy).
    void setCommandTimeout(int seconds);
    int commandTimeout() const;
    // Read-uncommitted isolation (accepted for the callers that ask for it).
    void setReadUncommitted(bool on);

    // Transactions nest (inner levels are savepoints). Committing or rolling
    // back, at any level, after the engine itself ended the transaction on a
    // failure is no error. An immediate transaction takes the write lock at
    // once (waiting up to the command time-out for another writer), so that
    // what it reads can't change before it writes; the mode of an inner level
    // is that of the outermost.
    enum class TransactionMode { Deferred, Immediate };
    void beginTrans(TransactionMode mode = TransactionMode::Deferred);
    void commitTrans();
    void rollbackTrans();
    bool inTransaction() const;
    // Whether the engine still holds the transaction begun here: after some
    // failures (a full disk, an I/O error) it ends the whole transaction
    // itself, undoing everything done in it, and what runs next is no longer
    // part of it. False when none was begun.
    bool transactionActive() const;

    // Runs one statement with bound parameters; returns the rows affected.
    int execute(const QString& sql, const QVariantList& params = {});
    // One statement other than a schema change, prepared for the caller to
    // bind and step: a data statement comes from the kept ones and goes back
    // when the Statement ends, which must be before the connection closes.
    // The column rules a schema batch left pending are renewed first when
    // the statement writes.
    Statement prepare(const QString& sql);
    // Starts a batch of schema statements (see SchemaBatch).
    [[nodiscard]] SchemaBatch beginSchemaBatch();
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
    // while other connections have it open. The target is replaced; one in
    // WAL mode stays in it, any other takes the source's journal mode.
    // A database file either of them creates is shared with the
    // installation's group (0660, and so are its journals) whatever the umask.
    static void copyDatabase(const QString& fromPath, const QString& toPath);
    // Copies a database file that is only to be read (one chosen by the
    // operator, of any origin) into the new file `toPath`, in the rollback
    // journal mode: the file and the journal beside it ("-wal" or
    // "-journal") are copied as they lie, and the copy is opened once, so
    // that the engine completes or rolls back in the copy what the journal
    // holds. Nothing is written into the source or made beside it. Throws
    // DbError (a missing file, no database, a copy that fails).
    static void copyForeignDatabase(const QString& fromPath, const QString& toPath);

private:
    friend class SchemaBatch;
    void endSchemaBatch(bool renewRules);

    struct Impl;
    std::unique_ptr<Impl> d;
};

// While it lives, a statement of the connection that finds the database
// locked by another connection waits at most `milliseconds` for the lock, in
// place of the command time-out: for a reading that is tried again later
// rather than waited for. The command time-out holds again after it.
class ShortLockWait {
public:
    ShortLockWait(Connection& connection, int milliseconds);
    ~ShortLockWait();
    ShortLockWait(const ShortLockWait&) = delete;
    ShortLockWait& operator=(const ShortLockWait&) = delete;

private:
    Connection& connection_;
};

// Schema statements run through the connection while a batch lives renew the
// column rules (ColumnRules.h) once, when the batch ends, instead of after
// each statement: reading every table's columns and comparing the rule
// triggers once, not a hundred times, in a schema upgrade. Each statement
// still succeeds or fails as a whole.
//
// A statement that writes rows meets the rules in force all the same: the
// rules left pending are renewed before it runs, even inside the batch (a
// query does not renew them). Batches nest; the outermost one's end counts.
//
//     platform::db::SchemaBatch batch = connection.beginSchemaBatch();
//     connection.beginTrans();
//     connection.execute("ALTER TABLE Osoby ADD COLUMN OdKiedy DATE");
//     connection.execute("ALTER TABLE Osoby ALTER COLUMN Pin CHAR(9)");
//     batch.finish();             // the rules, in the same transaction
//     connection.commitTrans();
//
// finish() throws DbError when the rules can't be renewed, and they stay
// pending. A batch that ends without finish() renews them too, ignoring a
// failure (they stay pending for the next write, schema statement or close),
// and not at all while an exception unwinds it. A batch must not outlive its
// connection.
class SchemaBatch {
public:
    ~SchemaBatch();
    SchemaBatch(const SchemaBatch&) = delete;
    SchemaBatch& operator=(const SchemaBatch&) = delete;

    // Ends the batch and renews the rules now (if this is the outermost batch).
    void finish();

private:
    friend class Connection;
    explicit SchemaBatch(Connection& connection);

    Connection* connection_;
    int exceptionsAtStart_;
};

}  // namespace platform::db
