#include "ui/DataControl.h"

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
    recordSource_ = sql;
    parameters_ = parameters;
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
        recordset_.open(connection_, recordSource_, parameters_);
    } catch (...) {
        recordset_.close();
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
