#pragma once

#include "db/Connection.h"
#include "db/Recordset.h"

#include <QObject>
#include <QString>
#include <QVariantList>

class QTimer;

namespace platform::ui {

// A data control: a connection string and a record source (SQL with bound
// parameters), and the recordset it gives. It holds a connection of its own,
// opened by the first refresh() and kept until close().
//
// refresh() reads the rows anew (the current record becomes the first); the
// grids bound to the control (RecordsetModel, DataGrid) follow its signals.
// Code that changes the recordset's rows directly (addNew, deleteRecord, a
// move) tells the control with rowsChanged() / repositioned() so the bound
// grids show it.
class DataControl : public QObject {
    Q_OBJECT
public:
    explicit DataControl(QObject* parent = nullptr);
    ~DataControl() override;

    QString connectionString() const { return connectionString_; }
    // Takes effect at the next refresh (which then opens a new connection).
    void setConnectionString(const QString& connectionString);
    QString recordSource() const { return recordSource_; }
    void setRecordSource(const QString& sql, const QVariantList& parameters = {});
    QVariantList parameters() const { return parameters_; }

    // Opens the connection when needed and reads the record source. Throws
    // platform::db::DbError; the bound grids are then empty.
    void refresh();
    // As refresh(), unless the last reading is what it would give: the same
    // connection string, record source and parameters, and nothing written
    // to the database since, by this connection or another. Then only the
    // current record becomes the first (a reading that failed stays empty,
    // without failing again). True when it read.
    bool refreshIfStale();
    // Reads its rows in parts (Recordset::setReadInParts): the first
    // `firstRows` by the refresh, the rest a slice at a time while the event
    // loop runs, a few milliseconds at once, and any row a grid shows or the
    // program asks for at once. A slice that meets another connection's lock
    // is tried again from the event loop every half second, never waited for,
    // and the grids are told once it is read (rowsArrived); a slice that
    // can't be read at all is told once a reading (readError). 0 (the
    // default): every row by the refresh.
    void setReadInParts(int firstRows);
    // Closes the recordset and the connection.
    void close();
    bool isOpen() const { return recordset_.isOpen(); }

    platform::db::Recordset& recordset() { return recordset_; }
    const platform::db::Recordset& recordset() const { return recordset_; }
    platform::db::Connection& connection() { return connection_; }

    // The current record: 1-based, 0 at BOF/EOF or when empty.
    int absolutePosition() const;
    int recordCount() const;
    // Moves the current record (and the bound grids' current row).
    void setAbsolutePosition(int position);
    bool moveToBookmark(qlonglong bookmark);
    // Moves to record `position` when the rows reach it (a position kept
    // from before a refresh); false, the current record staying, otherwise.
    bool moveToPosition(int position);

    // For code that changed the recordset directly.
    void rowsChanged();
    void repositioned();

signals:
    // Around every change of the rows: refresh, close, rowsChanged().
    void aboutToReset();
    void reset();
    // The current record changed.
    void currentChanged(int absolutePosition);
    // A write through a bound grid failed (the change was dropped).
    void dataError(const QString& description, int engineCode);
    // Rows that waited for another connection's lock are read: the bound
    // grids show them anew.
    void rowsArrived();
    // A slice of the reading in parts could not be read (not for a lock): its
    // rows hold no values. Once a reading, from the event loop.
    void readError(const QString& description, int engineCode);

private:
    void rememberDatabaseState();
    // One turn of the reading in parts: slices for a few milliseconds.
    void readSlices();
    // The reading in parts started anew by a refresh (or a requery).
    void startReadingInParts();

    QString connectionString_;
    QString recordSource_;
    QVariantList parameters_;
    bool reconnect_ = true;
    bool sourceChanged_ = true;
    // What the database had been through at the last read (see refreshIfStale).
    qint64 dataVersion_ = -1;
    qint64 ownChanges_ = -1;
    platform::db::Connection connection_;
    platform::db::Recordset recordset_;
    QTimer* slices_ = nullptr;  // reads the rest of a reading in parts
    bool failureTold_ = false;  // the reading's readError was emitted
};

}  // namespace platform::ui
