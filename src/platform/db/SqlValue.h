#pragma once

#include "db/BoundTexts.h"
#include "db/Recordset.h"

#include <QByteArrayView>
#include <QVariant>

#include <optional>

struct sqlite3_stmt;

namespace platform::db::datetext {
class LocalDateTimes;
}

// Conversions between Qt values and what the database stores.
//
// A stored value is a null QVariant (NULL) or holds a qlonglong, a double, a
// QString or a QByteArray: SQLite's storage classes. Values go in as bound
// parameters (toStored) and come out converted to the type the column's
// declared type names (fromStored).
namespace platform::db::sqlvalue {

// A stored value where the engine or a recordset holds it, without a copy.
struct StoredCell {
    enum Class : quint8 { Null, Integer, Real, Text, Blob };
    Class storageClass = Null;
    qint64 integer = 0;
    double real = 0;
    QByteArrayView bytes;  // of a text (UTF-8) or a blob
};

// The field type a declared column type names (CHAR(20), LONG, LOGICAL,
// DATE, ...); none for a column without a declared type or an unknown one.
std::optional<FieldType> typeOfDeclared(const QString& declaredType);

// A value as it is stored: Null stays NULL, bool becomes 0/1, integers and
// floating point numbers stay numbers, a QDateTime becomes
// "yyyy-MM-dd hh:mm:ss", a QDate "yyyy-MM-dd", a QTime that time of
// 1899-12-30 (as the original engine keeps times), a QByteArray a blob, and
// anything else its text. An invalid date or date-time is NULL.
QVariant toStored(const QVariant& value);

// A stored value read as the given field type (a text that is no number, date
// or truth value stays text); without a type, by its storage class.
QVariant fromStored(const QVariant& stored, std::optional<FieldType> type);
// The same for a stored cell; `dates` (may be null) keeps the date-times built.
QVariant fromStored(const StoredCell& stored, std::optional<FieldType> type, datetext::LocalDateTimes* dates = nullptr);

// A stored cell as a QVariant of its storage class.
QVariant toVariant(const StoredCell& stored);

// The value `value` reads back as after being written into a column of `type`.
QVariant asStoredIn(const QVariant& value, std::optional<FieldType> type);

// The field type of a stored value by its storage class.
FieldType typeOfStored(const QVariant& stored);

// Binds a value as toStored() stores it, a text from `texts`; returns the
// engine's result code.
int bind(sqlite3_stmt* statement, int index, const QVariant& value, BoundTexts& texts);  // index from 1
QVariant column(sqlite3_stmt* statement, int index);                    // stored value, from 0
StoredCell cellOf(sqlite3_stmt* statement, int index);                  // valid until the next step

}  // namespace platform::db::sqlvalue
