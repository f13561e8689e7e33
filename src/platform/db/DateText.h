#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QHash>
#include <QStringView>

#include <optional>

// The date-times this layer keeps as text, written and read back as local
// QDateTime.
//
// Written values are "yyyy-MM-dd" or "yyyy-MM-dd hh:mm:ss"; these exact forms
// are read digit by digit. Any other text goes to the general reading, which
// also takes blanks around the value, a 'T' between date and time, "hh:mm",
// "hh:mm:ss.zzz" and a bare time (of 1899-12-30, the original engine's day
// zero). A text in a written form reads the same either way.
namespace platform::db::datetext {

// Local date-times already built, by wall-clock time. Building a local
// QDateTime asks the system for the time zone (a check of the zone file each
// time); a value read again is copied from here instead. The cache is meant
// to live as long as one set of values read (a recordset); it starts afresh
// when it holds 16384 values.
class LocalDateTimes {
public:
    QDateTime get(QDate date, QTime time);
    void clear() { built_.clear(); }

private:
    QHash<qint64, QDateTime> built_;
};

// The day the original engine counts dates from, 1899-12-30: a stored
// number counts days from it, and a time alone lies on it.
QDate dayZero();

// The text a date and time are stored as, "yyyy-MM-dd hh:mm:ss" (without
// the milliseconds), and a date alone, "yyyy-MM-dd".
QString toText(QDate date, QTime time);
QString toText(QDate date);

// The date-time a stored text stands for; none when it is no date or time.
// `built` (may be null) keeps the values for reading them again.
std::optional<QDateTime> fromText(QStringView text, LocalDateTimes* built = nullptr);
std::optional<QDateTime> fromText(QByteArrayView utf8, LocalDateTimes* built = nullptr);

}  // namespace platform::db::datetext
