#include "ui/DataControl.h"

#include <QElapsedTimer>
#include <QTimer>

#include <sqlite3.h>

#include <tuple>
#include <utility>

namespace platform::ui {

namespace {

// How long one turn of the reading in parts reads before the event loop
// gets its turn again, and the rows it reads between two looks at the clock.
constexpr int kSliceMilliseconds = 8;
constexpr int kRowsBetweenLooks = 256;
// How often a slice that met another connection's lock is tried again.
constexpr int kLockRetryMilliseconds = 500;

}  // namespace

DataControl::DataControl(QObject* parent)
    : QObject(parent), slices_(new QTimer(this))
{
    slices_->setInterval(0);
    connect(slices_, &QTimer::timeout, this, &DataControl::readSlices);
}

void DataControl::setReadInParts(int firstRows)
{
    recordset_.setReadInParts(firstRows);
}

void DataControl::startReadingInParts()
{
    failureTold_ = false;
    slices_->setInterval(0);
    if (!recordset_.readWhole())
        slices_->start();
}

void DataControl::readSlices()
{
    // A grid may have met the lock itself while it painted.
    const bool waited = recordset_.waitingForLock();
    QElapsedTimer turn;
    turn.start();
    try {
        while (recordset_.readMore(kRowsBetweenLooks) && turn.elapsed() < kSliceMilliseconds) {
        }
    } catch (const platform::db::DbError& error) {
        // Its rows stay unread, and are tried again a while later; a slice
        // failing otherwise holds no values and the reading goes on.
        if (error.kind() == platform::db::DbErrorKind::NotRead) {
            slices_->setInterval(kLockRetryMilliseconds);
            return;
        }
    }
    slices_->setInterval(0);
    if (recordset_.readWhole())
        slices_->stop();
    if (waited)
        emit rowsArrived();
    if (const platform::db::DbError* failure = recordset_.readFailure(); failure && !failureTold_) {
        failureTold_ = true;
        emit readError(failure->description(), failure->engineCode());
    }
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
        slices_->stop();
        recordset_.open(connection_, recordSource_, parameters_);
        rememberDatabaseState();
        startReadingInParts();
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
    slices_->stop();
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
    // The rows read anew (a requery) may be read in parts, with a failure
    // of their own to tell.
    if (!recordset_.readFailure())
        failureTold_ = false;
    if (!recordset_.readWhole() && !slices_->isActive()) {
        slices_->setInterval(0);
        slices_->start();
    }
    emit aboutToReset();
    emit reset();
    emit currentChanged(absolutePosition());
}

void DataControl::repositioned()
{
    emit currentChanged(absolutePosition());
}

}  // namespace platform::ui
