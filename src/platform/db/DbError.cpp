/*
 * Sorts an SQLite failure into the kinds callers tell apart, by result code first and, for the
 * catch-all SQLITE_ERROR, by phrases in the message.
 */
#include "db/DbError.h"

#include "db/ColumnRules.h"

#include <sqlite3.h>

namespace platform::db {

namespace {

DbErrorKind kindOf(int engineCode, const QString& message)
{
    // The low byte is the primary code, so extended codes fall in with their family:
    // SQLITE_BUSY_SNAPSHOT, 517, gives 5, SQLITE_BUSY.
    switch (engineCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DbErrorKind::Busy;
    case SQLITE_CONSTRAINT:
        return columnrules::isTooLongMessage(message) ? DbErrorKind::TooLong : DbErrorKind::Constraint;
    // A missing table and a syntax error share this code; only the message text separates them.
    case SQLITE_ERROR:
        break;
    default:
        return DbErrorKind::Other;
    }
    const auto has = [&message](const char* words) {
        return message.contains(QLatin1String(words), Qt::CaseInsensitive);
    };
    if (has("already exists") || has("duplicate column name") || has("there is already another"))
        return DbErrorKind::AlreadyExists;
    if (has("no such table") || has("no such column") || has("has no column named") || has("no such index")
        || has("no such view") || has("no such trigger"))
        return DbErrorKind::NotFound;
    if (has("syntax error") || has("incomplete input") || has("unrecognized token"))
        return DbErrorKind::Syntax;
    return DbErrorKind::Other;
}

}  // namespace

DbError DbError::fromEngine(int engineCode, const QString& message)
{
    // The code is stored unmasked, so engineCode() still gives the extended one.
    return DbError(kindOf(engineCode, message), message, engineCode);
}

}  // namespace platform::db
