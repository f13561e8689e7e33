#pragma once

// Random-access files of fixed-length records, numbered from 1, without a
// header: record n lies at bytes (n - 1) * L .. n * L - 1. Used for the time
// windows (34 bytes), the alert texts (500), the event notes (1000) and the
// device files of the import (92).
//
// Fields are laid out as the original runtime stored them: little-endian
// integers, a Boolean as a 16-bit -1/0, a date as an 8-byte double counting
// days from 1899-12-30 with the time of day as the fraction, texts one
// Windows-1250 byte per character padded with blanks.
//
// Error convention as in AnsiText.h: nothing throws; open() and put() return
// false and errorString() says why.

#include "files/AnsiText.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>

namespace platform::files {

class RandomAccessFile {
public:
    // Opens path with records of recordLength bytes. A missing file is
    // created empty (its folder must exist); a file that can't be written is
    // opened for reading only, and then put() fails.
    bool open(const QString& path, int recordLength);
    bool isOpen() const { return file_.isOpen(); }
    void close() { file_.close(); }
    QString errorString() const { return error_; }
    // The kind of the last failure errorString() tells of.
    DiskFailure failure() const { return failure_; }

    int recordLength() const { return length_; }
    // Number of records the file holds, a last partial record included.
    qint64 recordCount() const;

    // Record n (from 1): exactly recordLength() bytes. A record beyond the end
    // of the file, or the missing tail of a partial last record, reads as zero
    // bytes: a never-written record is all zeros (texts read as blanks,
    // numbers and dates as 0). Empty when the file is not open, n < 1, or the
    // read fails.
    QByteArray get(qint64 n);
    // Writes record n (from 1). A shorter record is filled up with zero
    // bytes, a longer one cut to recordLength(). Records between the old end
    // of the file and n are filled with zero bytes. A write that fails leaves
    // the file at its old length.
    bool put(qint64 n, const QByteArray& record);

private:
    bool fail(const QString& what, int systemError = 0);

    QFile file_;
    int length_ = 0;
    QString error_;
    DiskFailure failure_ = DiskFailure::None;
};

// The runtime's date value: days since 1899-12-30, the fraction the time of
// day (for days before 1899-12-30 the fraction still counts forward from
// midnight). Only the date and the clock time of a QDateTime count; an
// invalid one is 0.0. Read back to the whole second.
double toOleDate(const QDateTime& dateTime);
QDateTime fromOleDate(double value);

// One fixed-length record and its typed fields, by byte offset. An offset and
// width that reach beyond the record are a programming error (asserted); in a
// release build such a field reads as zero and is not written.
class FixedRecord {
public:
    explicit FixedRecord(int length);            // all zero bytes
    explicit FixedRecord(const QByteArray& bytes);

    const QByteArray& bytes() const { return bytes_; }
    int length() const { return int(bytes_.size()); }

    enum class Padding { Keep, Strip };
    // A text field of width bytes; zero bytes read as blanks. Strip drops
    // trailing blanks.
    QString text(int offset, int width, Padding padding = Padding::Keep) const;
    // Windows-1250, blank-padded to width, cut when longer.
    void setText(int offset, int width, const QString& text);

    quint8 byte(int offset) const;
    void setByte(int offset, quint8 value);
    qint16 int16(int offset) const;
    void setInt16(int offset, qint16 value);
    quint16 uint16(int offset) const;
    void setUint16(int offset, quint16 value);
    qint32 int32(int offset) const;
    void setInt32(int offset, qint32 value);
    bool boolean(int offset) const;  // any value but 0 is true
    void setBoolean(int offset, bool value);
    double dateValue(int offset) const;
    void setDateValue(int offset, double value);
    QDateTime dateTime(int offset) const;
    void setDateTime(int offset, const QDateTime& value);

private:
    bool fits(int offset, int width) const;

    QByteArray bytes_;
};

}  // namespace platform::files
