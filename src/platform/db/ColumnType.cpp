/*
 * Reads the name of a column type into a ColumnType and decides whether stored values would
 * survive a change to it. parse() splits the text into a word and an optional length, and fills in
 * the field type, integer range and counter mark; keepsValue() then tests a value against that
 * field type and range. affinity() stands apart from both and takes any declared text, even one
 * that parse() refuses.
 */
#include "db/ColumnType.h"

#include "db/SqlValue.h"

#include <QRegularExpression>
#include <QStringList>

#include <limits>

namespace platform::db::columntype {

namespace {

// The original engine's longest text column.
constexpr int kLongestText = 255;

// Both ends belong to the range.
struct Range {
    qint64 minimum;
    qint64 maximum;
};

// Expects the word in capitals and known to name an integer type, since any word not listed gets
// the 32-bit range.
Range integerRange(const QString& word)
{
    if (word == u"BYTE" || word == u"TINYINT" || word == u"INTEGER1")
        return {0, 255};
    if (word == u"SHORT" || word == u"SMALLINT" || word == u"INTEGER2")
        return {std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()};
    if (word == u"BIGINT")
        return {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
    // INTEGER is the engine's long integer, as LONG, INT and the counters.
    return {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
}

// Whether a value read as a field type came out as that type (a reading that
// can't convert gives the stored value back).
bool isOfType(const QVariant& value, FieldType type)
{
    // An integer counts only as a 64-bit LongLong; a QVariant holding a plain int would be
    // refused.
    switch (type) {
    case FieldType::Text:
        return value.typeId() == QMetaType::QString;
    case FieldType::Integer:
        return value.typeId() == QMetaType::LongLong;
    case FieldType::Boolean:
        return value.typeId() == QMetaType::Bool;
    case FieldType::DateTime:
        return value.typeId() == QMetaType::QDateTime;
    case FieldType::Double:
        return value.typeId() == QMetaType::Double;
    case FieldType::Blob:
        return value.typeId() == QMetaType::QByteArray;
    }
    return false;
}

// Other types must skip the comparison: their minimum and maximum stay 0, which would refuse any
// number but 0.
bool inRange(const QVariant& value, const ColumnType& type)
{
    return type.field != FieldType::Integer
           || (value.toLongLong() >= type.minimum && value.toLongLong() <= type.maximum);
}

}  // namespace

bool isLengthWord(const QString& word)
{
    static const QStringList words = {"CHAR", "VARCHAR", "NCHAR", "NVARCHAR", "CHARACTER", "TEXT", "STRING",
                                      "ALPHANUMERIC"};
    return words.contains(word);
}

bool isCounterWord(const QString& word)
{
    return word == u"COUNTER" || word == u"AUTOINCREMENT" || word == u"IDENTITY";
}

std::optional<ColumnType> parse(const QString& text)
{
    // The pattern covers the whole text, so nothing can follow the word and its length. Three
    // digits at most keep the number far from overflowing an int.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*([A-Za-z][A-Za-z0-9]*)\\s*(?:\\(\\s*(\\d{1,3})\\s*\\))?\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString word = match.captured(1);
    const QString upper = word.toUpper();
    const std::optional<FieldType> field = sqlvalue::typeOfDeclared(word);
    if (!field)
        return std::nullopt;

    ColumnType type;
    type.text = word;
    type.field = *field;
    if (match.hasCaptured(2)) {
        const int length = match.captured(2).toInt();
        // "VARCHAR(255)" passes; "VARCHAR(256)", "CHAR(0)" and "INTEGER(4)" are refused.
        if (!isLengthWord(upper) || length < 1 || length > kLongestText)
            return std::nullopt;
        type.length = length;
        // Built from the number rather than the given text, so "varchar ( 050 )" becomes
        // "varchar(50)".
        type.text += QStringLiteral("(%1)").arg(length);
    }
    if (type.field == FieldType::Integer) {
        const Range range = integerRange(upper);
        type.minimum = range.minimum;
        type.maximum = range.maximum;
    }
    type.counter = isCounterWord(upper);
    return type;
}

bool keepsValue(const QVariant& stored, std::optional<FieldType> before, const ColumnType& after)
{
    const QVariant converted = sqlvalue::fromStored(stored, after.field);
    if (!isOfType(converted, after.field) || !inRange(converted, after))
        return false;
    // Without a known declared type, the stored value's own type stands in for it.
    const FieldType was = before.value_or(sqlvalue::typeOfStored(stored));
    // The converted value is taken back to the old type and compared, so a loss shows: 2.5 read as
    // 2 would not come back as 2.5. Text is exempt, as "007" read as 7 would come back as "7".
    return was == FieldType::Text || sqlvalue::asStoredIn(converted, was) == sqlvalue::fromStored(stored, was);
}

QString affinity(const QString& declaredType)
{
    // The order of the tests matters, since the first match wins: "POINT" holds INT and is
    // INTEGER, whatever else follows. Words that match none, such as COUNTER, STRING or DATETIME,
    // end as NUMERIC.
    const QString type = declaredType.toUpper();
    if (type.contains(u"INT"))
        return QStringLiteral("INTEGER");
    if (type.contains(u"CHAR") || type.contains(u"CLOB") || type.contains(u"TEXT"))
        return QStringLiteral("TEXT");
    if (type.isEmpty() || type.contains(u"BLOB"))
        return QStringLiteral("BLOB");
    if (type.contains(u"REAL") || type.contains(u"FLOA") || type.contains(u"DOUB"))
        return QStringLiteral("REAL");
    return QStringLiteral("NUMERIC");
}

}  // namespace platform::db::columntype
