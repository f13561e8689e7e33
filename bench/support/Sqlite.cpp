/*
 * Wraps SQLite's C interface: opens a database, runs statements and moves values between QVariant
 * and SQLite. Rows can be converted ahead with readyValues and then bound with bindReady, which
 * leaves no conversion to the binding step, or converted and bound one value at a time with
 * bindPlain. Errors in opening, preparing, executing and stepping are thrown as std::runtime_error
 * with SQLite's own message.
 */
#include "support/Sqlite.h"

#include <QDateTime>
#include <QFile>
#include <QStringList>

#include <sqlite3.h>

#include <stdexcept>

namespace bench::sqlite {

namespace {

// SQLite keeps only the latest message of a connection, so this must run before another call on
// `db` replaces it.
[[noreturn]] void fail(sqlite3* db, const QString& what)
{
    throw std::runtime_error(QStringLiteral("%1: %2").arg(what, QString::fromUtf8(sqlite3_errmsg(db))).toStdString());
}

// Binds one ready value; `lifetime` says whether SQLite copies its text.
void bindOne(sqlite3_stmt* statement, int index, const ReadyValue& value, sqlite3_destructor_type lifetime)
{
    switch (value.kind) {
    case ReadyValue::Kind::Null:
        sqlite3_bind_null(statement, index);
        break;
    case ReadyValue::Kind::Integer:
        sqlite3_bind_int64(statement, index, value.integer);
        break;
    case ReadyValue::Kind::Real:
        sqlite3_bind_double(statement, index, value.real);
        break;
    case ReadyValue::Kind::Text:
        sqlite3_bind_text(statement, index, value.text.constData(), int(value.text.size()), lifetime);
        break;
    }
}

}  // namespace

Database::Database(const QString& path)
{
    // Without SQLITE_OPEN_CREATE a missing file is an error instead of a new, empty database.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        fail(db_, path);
    // Waits up to 30 seconds in all for another connection's lock before a call fails as busy.
    sqlite3_busy_timeout(db_, 30000);
}

Database::~Database()
{
    // The v2 form accepts statements that are not yet finalised: the connection is then released
    // with the last of them.
    sqlite3_close_v2(db_);
}

void Database::execute(const QString& sql)
{
    if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(db_, sql.left(200));
}

// No row and an SQL NULL both come back as an invalid QVariant. Rows after the first are not read.
QVariant Database::scalar(const QString& sql)
{
    Statement query(db_, sql);
    return query.step() ? columnValue(query.get(), 0) : QVariant();
}

Statement::Statement(sqlite3* db, const QString& sql) : db_(db)
{
    // The length is in bytes, so 10 UTF-16 units give 20. Only the first statement in `sql` is
    // compiled, since the pointer to the rest is not asked for.
    if (sqlite3_prepare16_v2(db, sql.utf16(), int(sql.size() * sizeof(char16_t)), &stmt_, nullptr) != SQLITE_OK)
        fail(db, sql.left(200));
}

Statement::~Statement()
{
    sqlite3_finalize(stmt_);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(stmt_);
}

bool Statement::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        fail(db_, QString::fromUtf8(sqlite3_sql(stmt_)).left(200));
    return false;
}

void Statement::reset()
{
    sqlite3_reset(stmt_);
    // sqlite3_reset alone keeps the bindings. Clearing them makes a parameter that is not bound
    // again NULL, and drops the pointers to text bound without a copy.
    sqlite3_clear_bindings(stmt_);
}

ReadyValue readyValue(const QVariant& value)
{
    ReadyValue ready;
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        break;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
        ready.kind = ReadyValue::Kind::Integer;
        ready.integer = value.toLongLong();
        break;
    case QMetaType::Double:
        ready.kind = ReadyValue::Kind::Real;
        ready.real = value.toDouble();
        break;
    case QMetaType::QDateTime:
        ready.kind = ReadyValue::Kind::Text;
        // Milliseconds are dropped: 14:07:09.250 is written as 14:07:09. With the year first, the
        // text sorts in order of time.
        ready.text = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toUtf8();
        break;
    case QMetaType::QDate:
        ready.kind = ReadyValue::Kind::Text;
        ready.text = value.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
        break;
    default:
        ready.kind = ReadyValue::Kind::Text;
        ready.text = value.toString().toUtf8();
        break;
    }
    return ready;
}

std::vector<ReadyValue> readyValues(const QVariantList& values)
{
    std::vector<ReadyValue> ready;
    ready.reserve(size_t(values.size()));
    for (const QVariant& value : values)
        ready.push_back(readyValue(value));
    return ready;
}

// `values` must stay alive and unchanged until the bindings are replaced or cleared or the
// statement is finalised, because SQLITE_STATIC lets SQLite read the text where it lies.
// Parameters count from 1, so values[0] goes to parameter 1.
void bindReady(sqlite3_stmt* statement, const std::vector<ReadyValue>& values)
{
    for (size_t i = 0; i < values.size(); ++i)
        bindOne(statement, int(i) + 1, values[i], SQLITE_STATIC);
}

void bindPlain(sqlite3_stmt* statement, int index, const QVariant& value)
{
    // The converted value is a temporary that ends with this line, so SQLite has to take its own
    // copy of the text.
    bindOne(statement, index, readyValue(value), SQLITE_TRANSIENT);
}

// The type follows the stored cell, and SQLite has no date type, so a date written through
// readyValue comes back as text. Text and blobs are copied, as SQLite's pointers to them do not
// outlast the next step.
QVariant columnValue(sqlite3_stmt* statement, int index)
{
    switch (sqlite3_column_type(statement, index)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(statement, index)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, index));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, index)),
                                          sqlite3_column_bytes(statement, index)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, index)),
                                   sqlite3_column_bytes(statement, index)));
    default:
        return {};
    }
}

// Table T with columns a and b gives "INSERT INTO T (a, b) VALUES (?, ?)"; bindReady fills the
// marks in the same order.
QString insertStatement(const QString& table, const QStringList& columns)
{
    const QStringList marks(columns.size(), QStringLiteral("?"));
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(u", "), marks.join(u", "));
}

}  // namespace bench::sqlite
