#include "db/DatabaseCheck.h"

#include "db/DbError.h"
#include "db/GroupVfs.h"
#include "db/SqlFunctions.h"
#include "db/SqlText.h"
#include "db/Statement.h"
#include "files/WinPath.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <memory>

namespace platform::db {

namespace {

struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Handle = std::unique_ptr<sqlite3, Closer>;

// The engine's name for a file it is to read exactly as it lies, taking no
// lock and making no journal or index file beside it.
QByteArray immutableUri(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    return "file:" + QByteArray(absolute.startsWith(u'/') ? "" : "/")
           + QFile::encodeName(absolute).toPercentEncoding("/:") + "?immutable=1";
}

// A shared file is opened for writing where it may be written (the engine
// reads one it may not): only a connection that may write rolls back a
// journal that a writer left behind when it died, and until then the file
// can't be read at all. An own file is read as it lies. A file another
// program is writing is waited for `waitMilliseconds`; one it holds longer
// is not looked at (DbErrorKind::Busy).
Handle openExisting(const QString& path, FileUse use, int waitMilliseconds = kLookWaitMilliseconds)
{
    if (!QFileInfo(path).isFile())
        throw DbError(DbErrorKind::NotFound, QStringLiteral("Could not find file '%1'.").arg(path));
    const QByteArray name = use == FileUse::Own ? immutableUri(path) : QFile::encodeName(path);
    const int flags = use == FileUse::Own ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE;
    useFolderGroupForEngineFiles();
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(name.constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    Handle handle(db);
    if (rc != SQLITE_OK)
        throwEngineError(db, rc);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, waitMilliseconds);
    registerSqlFunctions(db);  // the collations an index may use
    return handle;
}

bool isBusy(const DbError& error)
{
    const int code = error.engineCode() & 0xff;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// Every row of a statement with every value read (overflow pages included).
void readAll(sqlite3* db, const QString& sql)
{
    Statement statement(db, sql);
    while (statement.step()) {
        for (int i = 0; i < statement.columnCount(); ++i)
            statement.column(i);
    }
}

QVariant single(sqlite3* db, const QString& sql)
{
    Statement statement(db, sql);
    return statement.step() ? statement.column(0) : QVariant();
}

QString wholeCheck(sqlite3* db, CheckDepth depth)
{
    Statement check(db, depth == CheckDepth::Indexes ? QStringLiteral("PRAGMA integrity_check(1)")
                                                     : QStringLiteral("PRAGMA quick_check(1)"));
    if (!check.step())
        return QStringLiteral("The database's check gave no answer.");
    const QString answer = check.column(0).toString();
    return answer == u"ok" ? QString() : answer;
}

// The columns of an index as an ORDER BY list; empty for an index on
// expressions.
QString indexOrder(sqlite3* db, const QString& index, const QString& direction)
{
    Statement columns(db, QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"));
    columns.bind({index});
    QStringList order;
    while (columns.step()) {
        const QVariant name = columns.column(0);
        if (name.isNull())
            return {};
        order << sqltext::quoteName(name.toString()) + u' ' + direction;
    }
    return order.join(u',');
}

// The first and the last entry of a table and of each of its full indexes.
void readEnds(sqlite3* db, const QString& table)
{
    const QString quoted = sqltext::quoteName(table);
    for (const char* direction : {"ASC", "DESC"})
        readAll(db, QStringLiteral("SELECT * FROM %1 ORDER BY rowid %2 LIMIT 1").arg(quoted, QLatin1String(direction)));

    Statement indexes(db, QStringLiteral("SELECT name FROM pragma_index_list(?) WHERE partial = 0"));
    indexes.bind({table});
    while (indexes.step()) {
        const QString index = indexes.column(0).toString();
        for (const char* direction : {"ASC", "DESC"}) {
            const QString order = indexOrder(db, index, QLatin1String(direction));
            if (!order.isEmpty())
                readAll(db, QStringLiteral("SELECT * FROM %1 INDEXED BY %2 ORDER BY %3 LIMIT 1")
                                .arg(quoted, sqltext::quoteName(index), order));
        }
    }
}

QString endsCheck(sqlite3* db, const QString& path)
{
    // A file cut short reads its missing pages as zeros, unnoticed. Its size
    // is compared with the header's page count in the read transaction that
    // read the header: another program's VACUUM can't shorten it in between.
    executePlain(db, QStringLiteral("BEGIN"));
    const qint64 pages = single(db, QStringLiteral("PRAGMA page_count")).toLongLong();
    const qint64 pageSize = single(db, QStringLiteral("PRAGMA page_size")).toLongLong();
    const bool wal = single(db, QStringLiteral("PRAGMA journal_mode")).toString().compare(u"wal", Qt::CaseInsensitive) == 0;
    if (!wal && QFileInfo(path).size() < pages * pageSize)
        return QStringLiteral("The file is shorter than its header says.");

    QStringList tables;
    Statement schema(db, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table'"));
    while (schema.step()) {
        const QString sql = schema.column(1).toString();
        if (!sql.startsWith(u"CREATE VIRTUAL", Qt::CaseInsensitive) && !sql.contains(u"WITHOUT ROWID", Qt::CaseInsensitive))
            tables << schema.column(0).toString();
    }
    for (const QString& table : tables)
        readEnds(db, table);
    executePlain(db, QStringLiteral("COMMIT"));
    return {};
}

}  // namespace

QString structureProblem(const QString& path, const CheckOptions& options)
{
    const QString local = files::toLocalPath(path);
    try {
        const Handle db = openExisting(local, options.use);
        // Reading the schema first rolls a journal left behind back.
        single(db.get(), QStringLiteral("SELECT count(*) FROM sqlite_master"));
        return QFileInfo(local).size() <= options.wholeUpToBytes ? wholeCheck(db.get(), options.depth)
                                                                  : endsCheck(db.get(), local);
    } catch (const DbError& error) {
        if (isBusy(error))
            return {};
        return error.description();
    }
}

QStringList tableNamesOf(const QString& path, FileUse use, int waitMilliseconds)
{
    const Handle db = openExisting(files::toLocalPath(path), use, waitMilliseconds);
    QStringList names;
    Statement tables(db.get(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    while (tables.step())
        names << tables.column(0).toString();
    return names;
}

}  // namespace platform::db
