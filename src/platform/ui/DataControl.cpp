#include "ui/DataControl.h"

#include <sqlite3.h>

#include <tuple>
#include <utility>

namespace platform::ui {

DataControl::DataControl(QObject* parent)
    : QObject(parent)
{
}

DataControl::~DataControl()
{
    recordset_.close();
    connection_.close();
}

void DataControl::setConnectionString(const QString& connectionString)
{
    if (connectionString != connectionString_)
        reconnect_ = true;
    connectionString_ = connectionString;
}

void DataControl::setRecordSource(const QString& sql, const QVariantList& parameters)
{
    if (sql != recordSource_ || parameters != parameters_)
        sourceChanged_ = true;
    recordSource_ = sql;
    parameters_ = parameters;
}

namespace {

// Changes committed by other connections move the data version; this
// connection's own writes move its count of changes.
std::pair<qint64, qint64> databaseState(platform::db::Connection& connection)
{
    return {connection.scalar(QStringLiteral("PRAGMA data_version")).toLongLong(),
            sqlite3_total_changes64(connection.handle())};
}

}  // namespace

void DataControl::rememberDatabaseState()
{
    std::tie(dataVersion_, ownChanges_) = databaseState(connection_);
    sourceChanged_ = false;
}

bool DataControl::refreshIfStale()
{
    if (!sourceChanged_ && !reconnect_ && connection_.isOpen()
        && databaseState(connection_) == std::pair(dataVersion_, ownChanges_)) {
        if (isOpen() && recordCount() > 0)
            setAbsolutePosition(1);
        return false;
    }
    refresh();
    return true;
}

void DataControl::refresh()
{
    emit aboutToReset();
    try {
        recordset_.close();
        if (reconnect_ || !connection_.isOpen()) {
            connection_.close();
            connection_.open(connectionString_);
            reconnect_ = false;
        }
        sourceChanged_ = true;
        recordset_.open(connection_, recordSource_, parameters_);
        rememberDatabaseState();
    } catch (...) {
        recordset_.close();
        // A query that failed on an open connection fails again until
        // something changes; one that could not connect is tried again.
        if (connection_.isOpen()) {
            try {
                rememberDatabaseState();
            } catch (...) {
                sourceChanged_ = true;
            }
        }
        emit reset();
        throw;
    }
    emit reset();
    emit currentChanged(absolutePosition());
}

void DataControl::close()
{
    emit aboutToReset();
    recordset_.close();
    connection_.close();
    emit reset();
}

int DataControl::absolutePosition() const
{
    return recordset_.isOpen() ? recordset_.absolutePosition() : 0;
}

int DataControl::recordCount() const
{
    return recordset_.recordCount();
}

void DataControl::setAbsolutePosition(int position)
{
    if (position == absolutePosition())
        return;
    recordset_.setAbsolutePosition(position);
    emit currentChanged(absolutePosition());
}

bool DataControl::moveToBookmark(qlonglong bookmark)
{
    const bool found = recordset_.moveToBookmark(bookmark);
    if (found)
        emit currentChanged(absolutePosition());
    return found;
}

bool DataControl::moveToPosition(int position)
{
    if (!isOpen() || position < 1 || position > recordCount())
        return false;
    setAbsolutePosition(position);
    return true;
}

void DataControl::rowsChanged()
{
    emit aboutToReset();
    emit reset();
    emit currentChanged(absolutePosition());
}

void DataControl::repositioned()
{
    emit currentChanged(absolutePosition());
}

}  // namespace platform::ui
