/*
 * Converts values between the QVariants the program uses and what SQLite stores. On the way in,
 * toStored() reduces a value to an integer, a double, a text, bytes or Null, and bind() gives that
 * to a statement. On the way out, cellOf() makes a view of a result column, and toVariant() or
 * fromStored() copies it into a QVariant, the latter by the field's type. A number, date or truth
 * value that can't be read as its field's type comes back as it was stored, not as Null or an
 * error, so callers must look at the type they receive.
 */
#include "db/SqlValue.h"

#include "db/DateText.h"

#include <QDateTime>
#include <QRegularExpression>

#include <sqlite3.h>

#include <cmath>

namespace platform::db::sqlvalue {

namespace {

// A number of days since 1899-12-30 with the time as the fraction.
QDateTime fromDayNumber(double days)
{
    // Rounded to the nearest millisecond, since most fractions of a day have no exact double. 0.25
    // gives 21600000 ms, which is 06:00 on day zero.
    const qint64 msecs = std::llround(days * 86400000.0);
    return QDateTime(datetext::dayZero(), QTime(0, 0)).addMSecs(msecs);
}

QVariant readInteger(const QVariant& stored)
{
    if (stored.typeId() == QMetaType::LongLong)
        return stored;
    if (stored.typeId() == QMetaType::Double) {
        const double number = stored.toDouble();
        // Only a whole number is converted: 3.0 becomes 3, while 3.5 stays a double. The bound
        // lies just under 2^63, beyond which the cast would be undefined; it also stops infinity,
        // and NaN already fails the first test.
        if (std::trunc(number) == number && std::abs(number) < 9.2e18)
            return QVariant(static_cast<qlonglong>(number));
        return stored;
    }
    bool ok = false;
    // The whole text must be a number, spaces around it aside: " 12 " reads as 12, "12a" stays a
    // text.
    const qlonglong number = stored.toString().trimmed().toLongLong(&ok);
    return ok ? QVariant(number) : stored;
}

QVariant readDouble(const QVariant& stored)
{
    if (stored.typeId() == QMetaType::Double)
        return stored;
    // Above 2^53 a double can't hold every integer, so the last digits of a very large one may
    // change.
    if (stored.typeId() == QMetaType::LongLong)
        return QVariant(static_cast<double>(stored.toLongLong()));
    bool ok = false;
    const double number = stored.toString().trimmed().toDouble(&ok);
    return ok ? QVariant(number) : stored;
}

QVariant readBoolean(const QVariant& stored)
{
    // Any number but zero is true, so -1 and 1 read alike.
    if (stored.typeId() == QMetaType::LongLong || stored.typeId() == QMetaType::Double)
        return QVariant(stored.toDouble() != 0.0);
    const QString text = stored.toString().trimmed();
    bool ok = false;
    // Numbers in text are tried before the words, so "0" is false and "-1" true, as the same
    // values stored as numbers would be.
    const double number = text.toDouble(&ok);
    if (ok)
        return QVariant(number != 0.0);
    if (text.compare(u"true", Qt::CaseInsensitive) == 0 || text.compare(u"yes", Qt::CaseInsensitive) == 0)
        return QVariant(true);
    if (text.compare(u"false", Qt::CaseInsensitive) == 0 || text.compare(u"no", Qt::CaseInsensitive) == 0)
        return QVariant(false);
    return stored;
}

QVariant readDateTime(const QVariant& stored)
{
    // A stored number counts days from day zero; anything else is parsed as a date text.
    if (stored.typeId() == QMetaType::LongLong || stored.typeId() == QMetaType::Double)
        return QVariant(fromDayNumber(stored.toDouble()));
    if (const auto dateTime = datetext::fromText(stored.toString()))
        return QVariant(*dateTime);
    return stored;
}

QVariant readText(const QVariant& stored)
{
    // Bytes are decoded as UTF-8, so text stored as a blob still reads as text in a text field.
    if (stored.typeId() == QMetaType::QByteArray)
        return QVariant(QString::fromUtf8(stored.toByteArray()));
    return QVariant(stored.toString());
}

}  // namespace

// Goes by the first word alone, so "VARCHAR(40)" gives Text and "double precision" gives Double.
// An empty result means the declaration tells nothing, and values are then read by what they hold.
std::optional<FieldType> typeOfDeclared(const QString& declaredType)
{
    static const QRegularExpression firstWord(QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*)"));
    const QRegularExpressionMatch match = firstWord.match(declaredType);
    if (!match.hasMatch())
        return std::nullopt;
    const QString word = match.captured(1).toUpper();

    // The keys must be upper-case, since the word is upper-cased before the lookup.
    static const QHash<QString, FieldType> types = {
        {"CHAR", FieldType::Text}, {"VARCHAR", FieldType::Text}, {"NCHAR", FieldType::Text},
        {"NVARCHAR", FieldType::Text}, {"CHARACTER", FieldType::Text}, {"TEXT", FieldType::Text},
        {"STRING", FieldType::Text}, {"ALPHANUMERIC", FieldType::Text}, {"MEMO", FieldType::Text},
        {"LONGTEXT", FieldType::Text}, {"NOTE", FieldType::Text}, {"CLOB", FieldType::Text},
        {"BYTE", FieldType::Integer}, {"TINYINT", FieldType::Integer}, {"INTEGER", FieldType::Integer},
        {"INT", FieldType::Integer}, {"LONG", FieldType::Integer}, {"SHORT", FieldType::Integer},
        {"SMALLINT", FieldType::Integer}, {"BIGINT", FieldType::Integer}, {"COUNTER", FieldType::Integer},
        {"AUTOINCREMENT", FieldType::Integer}, {"IDENTITY", FieldType::Integer},
        {"INTEGER1", FieldType::Integer}, {"INTEGER2", FieldType::Integer}, {"INTEGER4", FieldType::Integer},
        {"LOGICAL", FieldType::Boolean}, {"LOGICAL1", FieldType::Boolean}, {"BIT", FieldType::Boolean},
        {"BOOLEAN", FieldType::Boolean}, {"YESNO", FieldType::Boolean},
        {"DATE", FieldType::DateTime}, {"DATETIME", FieldType::DateTime}, {"TIME", FieldType::DateTime},
        {"TIMESTAMP", FieldType::DateTime},
        {"DOUBLE", FieldType::Double}, {"SINGLE", FieldType::Double}, {"REAL", FieldType::Double},
        {"FLOAT", FieldType::Double}, {"FLOAT4", FieldType::Double}, {"FLOAT8", FieldType::Double},
        {"CURRENCY", FieldType::Double}, {"MONEY", FieldType::Double}, {"NUMERIC", FieldType::Double},
        {"DECIMAL", FieldType::Double}, {"NUMBER", FieldType::Double},
        {"IEEESINGLE", FieldType::Double}, {"IEEEDOUBLE", FieldType::Double},
        {"BLOB", FieldType::Blob}, {"BINARY", FieldType::Blob}, {"VARBINARY", FieldType::Blob},
        {"LONGBINARY", FieldType::Blob}, {"IMAGE", FieldType::Blob}, {"OLEOBJECT", FieldType::Blob},
        {"GENERAL", FieldType::Blob},
    };
    // An unknown word has to be told apart from a known one: a plain value lookup would give a
    // default FieldType, which is Text.
    const auto it = types.constFind(word);
    if (it == types.constEnd())
        return std::nullopt;
    return *it;
}

// The result is an invalid variant, a qlonglong, a double, a QString or a QByteArray; bind()
// relies on there being no other kind.
QVariant toStored(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        return QVariant(qlonglong(value.toBool() ? 1 : 0));
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return QVariant(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return QVariant(value.toDouble());
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        // A variant can be valid while the date in it is not; such a date is stored as Null. The
        // same holds for a date or a time alone below.
        return dateTime.isValid() ? QVariant(datetext::toText(dateTime.date(), dateTime.time())) : QVariant();
    }
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        return date.isValid() ? QVariant(datetext::toText(date)) : QVariant();
    }
    case QMetaType::QTime: {
        const QTime time = value.toTime();
        // A time alone is stored on day zero, the day from which fromDayNumber() counts, so both
        // forms of a bare time fall on the same date.
        return time.isValid() ? QVariant(datetext::toText(datetext::dayZero(), time)) : QVariant();
    }
    case QMetaType::QByteArray:
        return value;
    default:
        return QVariant(value.toString());
    }
}

QVariant fromStored(const QVariant& stored, std::optional<FieldType> type)
{
    if (!stored.isValid())
        return {};
    if (!type)
        return stored;
    switch (*type) {
    case FieldType::Text:
        return readText(stored);
    case FieldType::Integer:
        return readInteger(stored);
    case FieldType::Boolean:
        return readBoolean(stored);
    case FieldType::DateTime:
        return readDateTime(stored);
    case FieldType::Double:
        return readDouble(stored);
    case FieldType::Blob:
        // A value that isn't bytes gives the UTF-8 bytes of its text: the integer 12 becomes the
        // two bytes of "12".
        return stored.typeId() == QMetaType::QByteArray ? stored : QVariant(stored.toString().toUtf8());
    }
    return stored;
}

QVariant asStoredIn(const QVariant& value, std::optional<FieldType> type)
{
    // Gives what a reread would give without touching the database: the text "12" for an Integer
    // field becomes the number 12.
    return fromStored(toStored(value), type);
}

// The common cases straight from the stored bytes; the others as above.
QVariant fromStored(const StoredCell& stored, std::optional<FieldType> type, datetext::LocalDateTimes* dates)
{
    if (stored.storageClass == StoredCell::Null)
        return {};
    // A cell without a type takes the Blob branch only to reach the general way at the end, which
    // is passed the original empty type and so leaves the value as stored.
    switch (type.value_or(FieldType::Blob)) {
    case FieldType::Text:
        if (stored.storageClass == StoredCell::Text)
            return QVariant(QString::fromUtf8(stored.bytes));
        break;
    case FieldType::Integer:
        if (stored.storageClass == StoredCell::Integer)
            return QVariant(qlonglong(stored.integer));
        break;
    case FieldType::Boolean:
        if (stored.storageClass == StoredCell::Integer)
            return QVariant(stored.integer != 0);
        break;
    case FieldType::DateTime:
        if (stored.storageClass == StoredCell::Text) {
            if (const auto dateTime = datetext::fromText(stored.bytes, dates))
                return QVariant(*dateTime);
            // The parser has already refused this text, so it is returned as the general way would
            // return it, without a second attempt.
            return QVariant(QString::fromUtf8(stored.bytes));
        }
        break;
    case FieldType::Double:
    case FieldType::Blob:
        break;
    }
    // Reached when the storage class isn't the usual one for the type, such as a day number in a
    // date field or a number kept as text.
    return fromStored(toVariant(stored), type);
}

QVariant toVariant(const StoredCell& stored)
{
    switch (stored.storageClass) {
    case StoredCell::Integer:
        return QVariant(qlonglong(stored.integer));
    case StoredCell::Real:
        return QVariant(stored.real);
    case StoredCell::Text:
        return QVariant(QString::fromUtf8(stored.bytes));
    case StoredCell::Blob:
        // The cell only points at its bytes; the copy lets the variant outlive the statement's
        // current row.
        return QVariant(stored.bytes.toByteArray());
    case StoredCell::Null:
        break;
    }
    return {};
}

FieldType typeOfStored(const QVariant& stored)
{
    switch (stored.typeId()) {
    case QMetaType::LongLong:
        return FieldType::Integer;
    case QMetaType::Double:
        return FieldType::Double;
    case QMetaType::QByteArray:
        return FieldType::Blob;
    // Null falls here too, so a column judged by a Null value counts as Text.
    default:
        return FieldType::Text;
    }
}

// Returns SQLite's result code for the caller to check. Parameters are numbered from 1, unlike the
// columns in column() and cellOf(), which start at 0.
int bind(sqlite3_stmt* statement, int index, const QVariant& value, BoundTexts& texts)
{
    const auto bindText = [&](const QString& text) {
        // SQLITE_STATIC means SQLite keeps the pointer and copies nothing. `texts` must therefore
        // outlive the statement's use of the binding, and adding further texts must not move the
        // earlier bytes.
        const QByteArrayView bytes = texts.add(text);
        return sqlite3_bind_text64(statement, index, bytes.data(), sqlite3_uint64(bytes.size()), SQLITE_STATIC,
                                   SQLITE_UTF8);
    };
    // The type test is what makes the cast valid; it reaches the QString inside the variant
    // without copying it.
    if (value.typeId() == QMetaType::QString)  // the most common, as toStored() would store it
        return bindText(*static_cast<const QString*>(value.constData()));
    const QVariant stored = toStored(value);
    switch (stored.typeId()) {
    case QMetaType::UnknownType:
        return sqlite3_bind_null(statement, index);
    case QMetaType::LongLong:
        return sqlite3_bind_int64(statement, index, stored.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(statement, index, stored.toDouble());
    case QMetaType::QByteArray: {
        // These bytes belong to a local that ends with this case, so unlike the texts they must be
        // copied by SQLite.
        const QByteArray bytes = stored.toByteArray();
        return sqlite3_bind_blob64(statement, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                   SQLITE_TRANSIENT);
    }
    default:
        return bindText(stored.toString());
    }
}

QVariant column(sqlite3_stmt* statement, int index)
{
    return toVariant(cellOf(statement, index));
}

StoredCell cellOf(sqlite3_stmt* statement, int index)
{
    // The type is asked first, because reading a column as text or blob may convert it and leave
    // its type undefined. The text or bytes in the returned cell stay valid only until the
    // statement is stepped, reset or finalized.
    switch (sqlite3_column_type(statement, index)) {
    case SQLITE_INTEGER:
        return {StoredCell::Integer, sqlite3_column_int64(statement, index), 0, {}};
    case SQLITE_FLOAT:
        return {StoredCell::Real, 0, sqlite3_column_double(statement, index), {}};
    case SQLITE_TEXT: {
        // The text first, then its length in those bytes, as the engine asks.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
        return {StoredCell::Text, 0, 0, QByteArrayView(text, sqlite3_column_bytes(statement, index))};
    }
    case SQLITE_BLOB: {
        // SQLite gives a null pointer for an empty blob. The cell is still marked as Blob with
        // length 0, so it stays distinct from Null.
        const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, index));
        return {StoredCell::Blob, 0, 0, QByteArrayView(data, sqlite3_column_bytes(statement, index))};
    }
    default:
        return {};
    }
}

}  // namespace platform::db::sqlvalue
