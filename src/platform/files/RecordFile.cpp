#include "files/RecordFile.h"

#include "files/AnsiText.h"
#include "files/CheckedWrite.h"
#include "files/SharedAccess.h"
#include "files/SystemError.h"

#include <QtEndian>

#include <cerrno>
#include <cmath>
#include <cstring>

namespace platform::files {

namespace {

const QDate kDayZero(1899, 12, 30);
constexpr qint64 kSecondsPerDay = 86400;
// Beyond year 9999 either way the value is no date of the runtime's.
constexpr double kMaxDays = 3000000.0;

}  // namespace

// ---------------------------------------------------------------------------

bool RandomAccessFile::open(const QString& path, int recordLength)
{
    close();
    error_.clear();
    failure_ = DiskFailure::None;
    length_ = recordLength;
    file_.setFileName(path);
    if (recordLength <= 0)
        return fail(QStringLiteral("record length %1").arg(recordLength));
    // ReadWrite creates a missing file; a read-only file can still be read.
    // Unbuffered: a record put is on the disk, or known to have failed, when
    // put() returns.
    const QIODevice::OpenMode direct = QIODevice::Unbuffered;
    const bool existed = file_.exists();
    errno = 0;
    if (file_.open(QIODevice::ReadWrite | direct)) {
        if (!existed)
            giveFolderGroup(file_.handle(), path);
        return true;
    }
    int systemError = errno;
    errno = 0;
    if (existed && file_.open(QIODevice::ReadOnly | direct))
        return true;
    // The reading's own error where it left one (a file it may not read);
    // else the first one (a folder, which Qt turns away before any call).
    if (existed && errno)
        systemError = errno;
    return fail(fileErrorText(file_, systemError), systemError);
}

qint64 RandomAccessFile::recordCount() const
{
    if (!isOpen())
        return 0;
    return (file_.size() + length_ - 1) / length_;
}

QByteArray RandomAccessFile::get(qint64 n)
{
    if (!isOpen() || n < 1)
        return {};
    QByteArray record(length_, '\0');
    const qint64 offset = (n - 1) * length_;
    if (offset >= file_.size())
        return record;
    errno = 0;
    if (!file_.seek(offset)) {
        fail(fileErrorText(file_, errno));
        return {};
    }
    errno = 0;
    const qint64 got = file_.read(record.data(), length_);
    if (got < 0) {
        fail(fileErrorText(file_, errno));
        return {};
    }
    return record;  // a short read left the rest zero
}

bool RandomAccessFile::put(qint64 n, const QByteArray& record)
{
    if (!isOpen() || n < 1)
        return fail(QStringLiteral("record %1 can't be written").arg(n));
    QByteArray bytes = record.left(length_);
    bytes.append(QByteArray(length_ - bytes.size(), '\0'));
    const qint64 offset = (n - 1) * length_;
    const qint64 length = file_.size();
    beforeDiskChange();
    // Grown explicitly: resize() fills the gap with zero bytes, a write past
    // the end would leave it undefined.
    errno = 0;
    if (offset > length && !file_.resize(offset))
        return fail(fileErrorText(file_, errno));
    errno = 0;
    if (file_.seek(offset) && file_.write(bytes) == bytes.size() && file_.flush())
        return true;
    // A file that grew by part of the record (a full disk) goes back to its
    // length: no record is left half written past the old end. A write cut
    // short leaves its reason in errno only.
    const int systemError = errno;
    const QString error = fileErrorText(file_, systemError);
    if (file_.size() > length)
        file_.resize(length);
    return fail(error, systemError);
}

bool RandomAccessFile::fail(const QString& what, int systemError)
{
    error_ = file_.fileName() + QStringLiteral(": ") + what;
    failure_ = systemError ? diskFailureOf(systemError) : DiskFailure::Other;
    return false;
}

// ---------------------------------------------------------------------------

double toOleDate(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return 0.0;
    const double days = double(kDayZero.daysTo(dateTime.date()));
    const double fraction = dateTime.time().msecsSinceStartOfDay() / (1000.0 * kSecondsPerDay);
    // Before day zero the whole days count back and the time still forward.
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime fromOleDate(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > kMaxDays)
        return {};
    const double wholeDays = std::trunc(value);
    qint64 seconds = std::llround(std::fabs(value - wholeDays) * kSecondsPerDay);
    QDate date = kDayZero.addDays(qint64(wholeDays));
    if (seconds >= kSecondsPerDay) {  // rounded up to the next midnight
        date = date.addDays(1);
        seconds = 0;
    }
    return QDateTime(date, QTime(0, 0).addSecs(int(seconds)));
}

// ---------------------------------------------------------------------------

FixedRecord::FixedRecord(int length)
    : bytes_(length, '\0') {}

FixedRecord::FixedRecord(const QByteArray& bytes)
    : bytes_(bytes) {}

bool FixedRecord::fits(int offset, int width) const
{
    const bool ok = offset >= 0 && width >= 0 && offset + width <= length();
    Q_ASSERT_X(ok, "FixedRecord", "field beyond the end of the record");
    return ok;
}

QString FixedRecord::text(int offset, int width, Padding padding) const
{
    if (!fits(offset, width))
        return {};
    QByteArray raw = bytes_.mid(offset, width);
    raw.replace('\0', ' ');
    if (padding == Padding::Strip) {
        qsizetype end = raw.size();
        while (end > 0 && raw[end - 1] == ' ')
            --end;
        raw.truncate(end);
    }
    return decodeAnsi(raw);
}

void FixedRecord::setText(int offset, int width, const QString& text)
{
    if (!fits(offset, width))
        return;
    QByteArray raw = encodeAnsi(text).left(width);
    raw.append(QByteArray(width - raw.size(), ' '));
    bytes_.replace(offset, width, raw);
}

quint8 FixedRecord::byte(int offset) const
{
    return fits(offset, 1) ? quint8(bytes_[offset]) : 0;
}

void FixedRecord::setByte(int offset, quint8 value)
{
    if (fits(offset, 1))
        bytes_[offset] = char(value);
}

qint16 FixedRecord::int16(int offset) const
{
    return fits(offset, 2) ? qFromLittleEndian<qint16>(bytes_.constData() + offset) : 0;
}

void FixedRecord::setInt16(int offset, qint16 value)
{
    if (fits(offset, 2))
        qToLittleEndian(value, bytes_.data() + offset);
}

quint16 FixedRecord::uint16(int offset) const
{
    return fits(offset, 2) ? qFromLittleEndian<quint16>(bytes_.constData() + offset) : 0;
}

void FixedRecord::setUint16(int offset, quint16 value)
{
    if (fits(offset, 2))
        qToLittleEndian(value, bytes_.data() + offset);
}

qint32 FixedRecord::int32(int offset) const
{
    return fits(offset, 4) ? qFromLittleEndian<qint32>(bytes_.constData() + offset) : 0;
}

void FixedRecord::setInt32(int offset, qint32 value)
{
    if (fits(offset, 4))
        qToLittleEndian(value, bytes_.data() + offset);
}

bool FixedRecord::boolean(int offset) const
{
    return int16(offset) != 0;
}

void FixedRecord::setBoolean(int offset, bool value)
{
    setInt16(offset, value ? -1 : 0);
}

double FixedRecord::dateValue(int offset) const
{
    if (!fits(offset, 8))
        return 0.0;
    const quint64 bits = qFromLittleEndian<quint64>(bytes_.constData() + offset);
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void FixedRecord::setDateValue(int offset, double value)
{
    if (!fits(offset, 8))
        return;
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian(bits, bytes_.data() + offset);
}

QDateTime FixedRecord::dateTime(int offset) const
{
    return fromOleDate(dateValue(offset));
}

void FixedRecord::setDateTime(int offset, const QDateTime& value)
{
    setDateValue(offset, toOleDate(value));
}

}  // namespace platform::files
