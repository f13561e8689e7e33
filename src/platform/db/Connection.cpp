#include "db/Connection.h"

#include "db/AlterColumn.h"
#include "db/ColumnRules.h"
#include "db/ConnectionString.h"
#include "db/GroupVfs.h"
#include "db/LockFile.h"
#include "db/SqlFunctions.h"
#include "db/SqlText.h"
#include "db/SqlValue.h"
#include "db/Statement.h"
#include "db/StatementCache.h"
#include "files/SharedAccess.h"
#include "files/WinPath.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <exception>
#include <utility>

namespace platform::db {

namespace {

const QString kDataSource = QStringLiteral("Data Source");

bool isSecret(const QString& key)
{
    return key.contains(u"password", Qt::CaseInsensitive) || key.compare(u"pwd", Qt::CaseInsensitive) == 0;
}

bool isSchemaChange(const QString& keyword)
{
    return keyword == u"CREATE" || keyword == u"ALTER" || keyword == u"DROP";
}

bool isDataChange(const QString& keyword)
{
    return keyword == u"INSERT" || keyword == u"UPDATE" || keyword == u"DELETE" || keyword == u"REPLACE"
           || keyword == u"WITH";
}

// Statements that are kept compiled. Others (PRAGMA, BEGIN, ...) may act
// while they are compiled, so they are compiled for each use.
bool isKept(const QString& keyword)
{
    return keyword == u"SELECT" || keyword == u"VALUES" || isDataChange(keyword);
}

// A failure to write now (another connection's lock, a read-only file or
// folder, a full disk) rather than one of the statement itself.
bool isFailureToWrite(const DbError& error)
{
    switch (error.engineCode() & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_IOERR:
    case SQLITE_FULL:
        return true;
    default:
        return false;
    }
}

QByteArray fileName(const QString& path)
{
    return QFile::encodeName(path);
}

// Opens a database file with the given flags; throws on failure.
sqlite3* openFile(const QString& path, int flags, const QString& shownPath)
{
    useFolderGroupForEngineFiles();
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(fileName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        throw DbError::fromEngine(rc, message + QStringLiteral(" ('%1')").arg(shownPath));
    }
    sqlite3_extended_result_codes(db, 1);
    return db;
}

// A new database file, empty (an empty file is an empty database), shared
// with the installation's group from the start whatever the umask: the
// engine gives its journals the permissions of the database file (and the
// file layer of GroupVfs.h the folder's group).
void createSharedDatabaseFile(const QString& path, const QString& shownPath)
{
    if (!files::createSharedFile(path))
        throw DbError(DbErrorKind::Other, QStringLiteral("Unable to create the database file '%1'.").arg(shownPath),
                      SQLITE_CANTOPEN);
}

// Closes a handle when it goes out of scope.
struct HandleCloser {
    sqlite3* db;
    ~HandleCloser() { sqlite3_close_v2(db); }
};

void requireExistingFile(const QString& path, const QString& shownPath)
{
    if (!QFileInfo(path).isFile())
        throw DbError(DbErrorKind::NotFound, QStringLiteral("Could not find file '%1'.").arg(shownPath));
}

bool isNotADatabase(const DbError& error)
{
    return (error.engineCode() & 0xff) == SQLITE_NOTADB;
}

// Reads the file's schema, so that a file that is no database fails here
// with the engine's "unrecognized format" rather than at the first query.
void requireDatabase(sqlite3* db, const QString& shownPath)
{
    try {
        executePlain(db, QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (const DbError& error) {
        if (isNotADatabase(error))
            throw DbError(DbErrorKind::Other, QStringLiteral("Unrecognized database format '%1'.").arg(shownPath),
                          error.engineCode());
        throw;
    }
}

// Copies the whole of `from` into `to` page by page, waiting while the source
// is being written.
void backup(sqlite3* from, sqlite3* to)
{
    sqlite3_backup* copy = sqlite3_backup_init(to, "main", from, "main");
    if (!copy)
        throwEngineError(to, sqlite3_errcode(to));
    int rc;
    int waits = 0;
    do {
        rc = sqlite3_backup_step(copy, -1);
        if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && waits++ < 600)
            sqlite3_sleep(50);
        else
            break;
    } while (true);
    sqlite3_backup_finish(copy);
    if (rc != SQLITE_DONE)
        throwEngineError(to, rc);
}

}  // namespace

struct Connection::Impl {
    sqlite3* db = nullptr;
    QString connectionString;  // without the password part
    QString path;
    int commandTimeout = 30;  // seconds, as ADO's default; 0 waits without end
    bool readUncommitted = false;
    int transactionDepth = 0;
    std::unique_ptr<LockFile> lockFile;
    StatementCache statements;
    int schemaBatchDepth = 0;
    bool rulesPending = false;  // schema changes of a batch whose rules are not renewed yet

    sqlite3* requireOpen() const
    {
        if (!db)
            throw DbError(DbErrorKind::Other, QStringLiteral("Operation is not allowed when the object is closed."));
        return db;
    }
    sqlite3* requireActiveTransaction() const
    {
        sqlite3* handle = requireOpen();
        if (transactionDepth == 0)
            throw DbError(DbErrorKind::Other, QStringLiteral("No transaction is active."));
        return handle;
    }
    // The savepoint of a nested level (2, 3, ...), the innermost by default.
    QString levelName(int level = 0) const
    {
        return QStringLiteral("kav_level%1").arg(level > 0 ? level : transactionDepth);
    }
    void applyTimeout() const
    {
        if (db) {
            const qint64 msecs = commandTimeout > 0 ? qint64(commandTimeout) * 1000 : qint64(INT_MAX);
            sqlite3_busy_timeout(db, int(std::min<qint64>(msecs, INT_MAX)));
        }
    }
    void applyIsolation() const
    {
        if (db)
            executePlain(db, QStringLiteral("PRAGMA read_uncommitted = %1").arg(readUncommitted ? 1 : 0));
    }
    int executeSchemaChange(const QString& sql, const QVariantList& params, const QString& keyword);
    Statement prepared(const QString& sql, const QString& keyword);
    void renewRules()
    {
        columnrules::sync(db);
        rulesPending = false;
    }
};

Statement Connection::Impl::prepared(const QString& sql, const QString& keyword)
{
    Statement statement = isKept(keyword) ? statements.take(db, sql) : Statement(db, sql);
    if (rulesPending && !statement.empty() && !sqlite3_stmt_readonly(statement.get()))
        renewRules();
    return statement;
}

Connection::Connection() : d(std::make_unique<Impl>()) {}

Connection::Connection(const QString& connectionString) : Connection()
{
    open(connectionString);
}

Connection::~Connection()
{
    close();
}

QString Connection::dataSourceOf(const QString& connectionString)
{
    return connectionstring::valueOf(connectionString, kDataSource);
}

void Connection::setConnectionString(const QString& connectionString)
{
    // The password is dropped here: SQLite files carry none, and it must not
    // be kept where it could be shown.
    QList<connectionstring::Setting> settings = connectionstring::parse(connectionString);
    settings.removeIf([](const connectionstring::Setting& setting) { return isSecret(setting.key); });
    d->connectionString = connectionstring::join(settings);
}

QString Connection::connectionString() const
{
    return d->connectionString;
}

void Connection::open(const QString& connectionString)
{
    if (d->db)
        throw DbError(DbErrorKind::Other, QStringLiteral("Operation is not allowed when the object is open."));
    if (!connectionString.isEmpty())
        setConnectionString(connectionString);
    const QString source = dataSourceOf(d->connectionString);
    if (source.isEmpty())
        throw DbError(DbErrorKind::NotFound, QStringLiteral("The connection string names no database file."));
    const QString path = files::toLocalPath(source);
    requireExistingFile(path, source);

    // A Connection is used by one thread at a time, so the engine need not
    // lock the handle in every call.
    d->db = openFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, source);
    d->path = path;
    registerSqlFunctions(d->db);
    try {
        d->applyTimeout();
        requireDatabase(d->db, source);
        d->applyIsolation();
    } catch (const DbError&) {
        sqlite3_close_v2(d->db);
        d->db = nullptr;
        throw;
    }
    d->lockFile = std::make_unique<LockFile>(path);

    // A database written by another program may lack the rule triggers or
    // carry outdated ones. Only a writable file is brought up to date; when
    // it can't be written now (locked, read-only folder) it is still usable
    // with the rules it has. Rules that can't be made are an error.
    if (!sqlite3_db_readonly(d->db, "main")) {
        try {
            d->renewRules();
        } catch (const DbError& error) {
            if (!isFailureToWrite(error)) {
                close();
                throw;
            }
        }
    }
}

void Connection::close()
{
    if (!d->db)
        return;
    if (d->rulesPending) {
        try {
            d->renewRules();
        } catch (const DbError&) {
            // Renewed when the database is next opened.
        }
    }
    d->rulesPending = false;
    d->statements.clear();
    sqlite3_close_v2(d->db);  // rolls back a transaction still open
    d->db = nullptr;
    d->transactionDepth = 0;
    d->lockFile.reset();
}

bool Connection::isOpen() const
{
    return d->db != nullptr;
}

void Connection::reopenIfClosed()
{
    if (!d->db)
        open();
}

QString Connection::path() const
{
    return d->path;
}

bool Connection::fileMoved() const
{
    if (!d->db)
        return false;
    int moved = 0;
    return sqlite3_file_control(d->db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0;
}

void Connection::setCommandTimeout(int seconds)
{
    d->commandTimeout = std::max(0, seconds);
    d->applyTimeout();
}

int Connection::commandTimeout() const
{
    return d->commandTimeout;
}

ShortLockWait::ShortLockWait(Connection& connection, int milliseconds) : connection_(connection)
{
    if (sqlite3* handle = connection.handle())
        sqlite3_busy_timeout(handle, std::max(milliseconds, 0));
}

ShortLockWait::~ShortLockWait()
{
    connection_.setCommandTimeout(connection_.commandTimeout());
}

void Connection::setReadUncommitted(bool on)
{
    d->readUncommitted = on;
    d->applyIsolation();
}

// Nested levels are savepoints, as the original engine nests transactions.
void Connection::beginTrans(TransactionMode mode)
{
    sqlite3* db = d->requireOpen();
    if (d->transactionDepth == 0)
        executePlain(db, mode == TransactionMode::Immediate ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
    else
        executePlain(db, QStringLiteral("SAVEPOINT ") + d->levelName(d->transactionDepth + 1));
    ++d->transactionDepth;
}

// The engine may already have ended the whole transaction after a failed
// statement; then there is nothing left to commit or roll back, at any level.
void Connection::commitTrans()
{
    sqlite3* db = d->requireActiveTransaction();
    if (!sqlite3_get_autocommit(db))
        executePlain(db, d->transactionDepth > 1 ? QStringLiteral("RELEASE ") + d->levelName()
                                                 : QStringLiteral("COMMIT"));
    --d->transactionDepth;
}

void Connection::rollbackTrans()
{
    sqlite3* db = d->requireActiveTransaction();
    if (!sqlite3_get_autocommit(db)) {
        if (d->transactionDepth > 1) {
            executePlain(db, QStringLiteral("ROLLBACK TO ") + d->levelName());
            executePlain(db, QStringLiteral("RELEASE ") + d->levelName());
        } else {
            executePlain(db, QStringLiteral("ROLLBACK"));
        }
    }
    --d->transactionDepth;
}

bool Connection::inTransaction() const
{
    return d->transactionDepth > 0;
}

bool Connection::transactionActive() const
{
    return d->transactionDepth > 0 && d->db && !sqlite3_get_autocommit(d->db);
}

int Connection::execute(const QString& sql, const QVariantList& params)
{
    sqlite3* db = d->requireOpen();
    const QString keyword = sqltext::firstKeyword(sql);
    if (isSchemaChange(keyword))
        return d->executeSchemaChange(sql, params, keyword);
    Statement statement = d->prepared(sql, keyword);
    statement.bind(params);
    statement.run();
    if (statement.empty() || sqlite3_stmt_readonly(statement.get()) || !isDataChange(keyword))
        return 0;
    return int(sqlite3_changes64(db));
}

// A schema change keeps the column rules in step with it: the rule triggers
// are renewed from the new schema in the same savepoint, so a failed change
// leaves them as they were (in a schema batch, at the batch's end). Before an
// ALTER those of the table are dropped, as SQLite refuses to drop a column
// that a trigger names. Jet's ALTER COLUMN is carried out here
// (AlterColumn.h).
int Connection::Impl::executeSchemaChange(const QString& sql, const QVariantList& params, const QString& keyword)
{
    const std::optional<altercolumn::Request> alterColumn =
        keyword == u"ALTER" ? altercolumn::parse(sql) : std::nullopt;
    // Prepared first: most failures (a column that exists, a table that
    // doesn't) show here, before anything is changed.
    std::unique_ptr<Statement> statement;
    if (!alterColumn) {
        statement = std::make_unique<Statement>(db, sql);
        statement->bind(params);
    }
    inSavepoint(db, QStringLiteral("kav_schema"), [&] {
        if (keyword == u"ALTER")
            columnrules::drop(db, alterColumn ? alterColumn->table : sqltext::alteredTable(sql));
        if (alterColumn)
            altercolumn::apply(db, *alterColumn);
        else
            statement->run();
        if (schemaBatchDepth == 0)
            columnrules::sync(db);
    });
    rulesPending = schemaBatchDepth > 0;
    // The engine compiles a kept statement anew for the new schema when it
    // runs, but its columns are described before that (a recordset's are).
    statements.clear();
    return 0;
}

Statement Connection::prepare(const QString& sql)
{
    d->requireOpen();
    return d->prepared(sql, sqltext::firstKeyword(sql));
}

SchemaBatch Connection::beginSchemaBatch()
{
    return SchemaBatch(*this);
}

void Connection::endSchemaBatch(bool renewRules)
{
    d->schemaBatchDepth = std::max(0, d->schemaBatchDepth - 1);
    if (renewRules && d->schemaBatchDepth == 0 && d->rulesPending && d->db)
        d->renewRules();
}

SchemaBatch::SchemaBatch(Connection& connection)
    : connection_(&connection), exceptionsAtStart_(std::uncaught_exceptions())
{
    ++connection.d->schemaBatchDepth;
}

SchemaBatch::~SchemaBatch()
{
    if (!connection_)
        return;
    try {
        connection_->endSchemaBatch(std::uncaught_exceptions() == exceptionsAtStart_);
    } catch (const DbError&) {
        // Left pending: renewed before the next write, schema change or close.
    }
}

void SchemaBatch::finish()
{
    if (Connection* connection = std::exchange(connection_, nullptr))
        connection->endSchemaBatch(true);
}

QVariant Connection::scalar(const QString& sql, const QVariantList& params)
{
    d->requireOpen();
    Statement statement = d->prepared(sql, sqltext::firstKeyword(sql));
    statement.bind(params);
    if (!statement.step() || statement.columnCount() == 0)
        return {};
    const char* declared = sqlite3_column_decltype(statement.get(), 0);
    return sqlvalue::fromStored(statement.column(0),
                                declared ? sqlvalue::typeOfDeclared(QString::fromUtf8(declared)) : std::nullopt);
}

namespace {

// The name of a table or view as stored, found in any letter case.
QString storedTableName(sqlite3* db, const QString& table)
{
    Statement names(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view')"));
    while (names.step()) {
        const QString name = names.column(0).toString();
        if (name.compare(table, Qt::CaseInsensitive) == 0)
            return name;
    }
    return {};
}

}  // namespace

bool Connection::tableExists(const QString& table)
{
    return !storedTableName(d->requireOpen(), table).isEmpty();
}

QStringList Connection::columnNames(const QString& table)
{
    sqlite3* db = d->requireOpen();
    const QString name = storedTableName(db, table);
    QStringList columns;
    if (name.isEmpty())
        return columns;
    Statement query(db, QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"));
    query.bind({name});
    while (query.step())
        columns.append(query.column(0).toString());
    return columns;
}

sqlite3* Connection::handle() const
{
    return d->db;
}

void Connection::createDatabase(const QString& path)
{
    const QString local = files::toLocalPath(path);
    if (QFileInfo::exists(local))
        throw DbError(DbErrorKind::AlreadyExists, QStringLiteral("Database '%1' already exists.").arg(path));
    createSharedDatabaseFile(local, path);
    sqlite3* db = openFile(local, SQLITE_OPEN_READWRITE, path);
    HandleCloser closer{db};
    executePlain(db, QStringLiteral("PRAGMA user_version = 0"));  // writes the file's header
}

void Connection::copyDatabase(const QString& fromPath, const QString& toPath)
{
    const QString from = files::toLocalPath(fromPath);
    const QString to = files::toLocalPath(toPath);
    requireExistingFile(from, fromPath);
    if (QFileInfo(to).exists() && QFileInfo(from).canonicalFilePath() == QFileInfo(to).canonicalFilePath())
        throw DbError(DbErrorKind::Other, QStringLiteral("A database can't be copied onto itself ('%1').").arg(toPath));

    sqlite3* source = openFile(from, SQLITE_OPEN_READONLY, fromPath);
    HandleCloser sourceCloser{source};
    sqlite3_busy_timeout(source, 30000);
    requireDatabase(source, fromPath);
    for (int attempt = 0;; ++attempt) {
        if (!QFileInfo::exists(to))
            createSharedDatabaseFile(to, toPath);
        sqlite3* target = openFile(to, SQLITE_OPEN_READWRITE, toPath);
        try {
            HandleCloser targetCloser{target};
            sqlite3_busy_timeout(target, 30000);
            backup(source, target);
            return;
        } catch (const DbError& error) {
            // A target that is no database is replaced as a whole.
            if (attempt > 0 || !isNotADatabase(error) || !QFile::remove(to))
                throw;
        }
    }
}

void Connection::copyForeignDatabase(const QString& fromPath, const QString& toPath)
{
    const QString from = files::toLocalPath(fromPath);
    const QString to = files::toLocalPath(toPath);
    requireExistingFile(from, fromPath);
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-journal")}) {
        if (!suffix.isEmpty() && !QFileInfo::exists(from + suffix))
            continue;
        QFile::remove(to + suffix);
        // The copy is one's own to write, whatever the source's permissions.
        if (!QFile::copy(from + suffix, to + suffix)
            || !QFile::setPermissions(to + suffix, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            throw DbError(DbErrorKind::Other, QStringLiteral("Unable to copy the file '%1'.").arg(fromPath + suffix));
    }
    sqlite3* copy = openFile(to, SQLITE_OPEN_READWRITE, toPath);
    HandleCloser closer{copy};
    requireDatabase(copy, fromPath);
    executePlain(copy, QStringLiteral("PRAGMA journal_mode = DELETE"));
}

}  // namespace platform::db
