/*
 * Checks the conversions between SQLite's stored values and typed ones: a declared column type
 * gives a field type, which then decides how a stored value is read, and a separate conversion
 * turns values into their stored form. Every test runs a table of cases through one loop. A stored
 * value that can't be read as its field type comes back unchanged instead of failing.
 */
#include "db/SqlValue.h"

#include <gtest/gtest.h>

#include <QDateTime>

using platform::db::FieldType;
namespace sqlvalue = platform::db::sqlvalue;

namespace {

TEST(SqlValue, DeclaredTypesNameTheFieldType)
{
    // Letter case and a size in parentheses make no difference, but the name must match as a
    // whole: LONGISH begins like LONG and still gives no type, as does an empty declaration.
    const std::pair<const char*, std::optional<FieldType>> cases[] = {
        {"CHAR(20)", FieldType::Text},        {"varchar(5)", FieldType::Text},   {"MEMO", FieldType::Text},
        {"TEXT", FieldType::Text},            {"BYTE", FieldType::Integer},      {"Long", FieldType::Integer},
        {"SHORT", FieldType::Integer},        {"COUNTER", FieldType::Integer},   {"IDENTITY (1,1)", FieldType::Integer},
        {"LOGICAL", FieldType::Boolean},      {"bit", FieldType::Boolean},       {"YESNO", FieldType::Boolean},
        {"DATE", FieldType::DateTime},        {"DATETIME", FieldType::DateTime}, {"TIME", FieldType::DateTime},
        {"DOUBLE", FieldType::Double},        {"CURRENCY", FieldType::Double},   {"NUMERIC(10,2)", FieldType::Double},
        {"DOUBLE PRECISION", FieldType::Double}, {"BLOB", FieldType::Blob},      {"", std::nullopt},
        {"LONGISH", std::nullopt},
    };
    for (const auto& [declared, type] : cases)
        EXPECT_EQ(sqlvalue::typeOfDeclared(declared), type) << declared;
}

TEST(SqlValue, StoredValuesReadAsTheFieldType)
{
    // Day zero of the numeric dates, which also stands in for the date of a bare time. 45000.5 is
    // 45000 days later, 15 March 2023, and the half day is noon.
    const QDate dayZero(1899, 12, 30);
    struct Case {
        QVariant stored;
        std::optional<FieldType> type;
        QVariant expected;
    };
    // Nothing is lost in reading: 3.0 becomes the integer 3, but 3.5 stays a double because its
    // half would vanish. Null stays null, unlike the empty text.
    const Case cases[] = {
        {"2024-01-02", FieldType::DateTime, QDateTime(QDate(2024, 1, 2), QTime(0, 0))},
        {"2024-01-02 03:04:05", FieldType::DateTime, QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5))},
        {"2024-01-02T03:04", FieldType::DateTime, QDateTime(QDate(2024, 1, 2), QTime(3, 4))},
        {"12:30:00", FieldType::DateTime, QDateTime(dayZero, QTime(12, 30))},
        {45000.5, FieldType::DateTime, QDateTime(QDate(2023, 3, 15), QTime(12, 0))},
        {"nie data", FieldType::DateTime, "nie data"},
        {qlonglong(-1), FieldType::Boolean, true},
        {qlonglong(0), FieldType::Boolean, false},
        {"True", FieldType::Boolean, true},
        {"no", FieldType::Boolean, false},
        {" 12 ", FieldType::Integer, qlonglong(12)},
        {3.0, FieldType::Integer, qlonglong(3)},
        {3.5, FieldType::Integer, 3.5},
        {"abc", FieldType::Integer, "abc"},
        {qlonglong(2), FieldType::Double, 2.0},
        {qlonglong(7), FieldType::Text, "7"},
        {"", FieldType::Text, ""},
        {QVariant(), FieldType::Text, QVariant()},
        {qlonglong(5), std::nullopt, qlonglong(5)},
    };
    for (const Case& c : cases) {
        const QVariant got = sqlvalue::fromStored(c.stored, c.type);
        EXPECT_EQ(got, c.expected) << c.stored.toString().toStdString();
        // QVariant compares numbers across types, so the integer 2 would equal 2.0 above; only the
        // type id shows that the conversion took place.
        EXPECT_EQ(got.typeId(), c.expected.typeId()) << c.stored.toString().toStdString();
    }
}

TEST(SqlValue, ValuesAreStoredAsTheOriginalEngineKeptThem)
{
    // An invalid date and time is stored as null, but a null QString as empty text. True is
    // written as 1, though reading also takes -1 for true.
    const std::pair<QVariant, QVariant> cases[] = {
        {QVariant(), QVariant()},
        {true, qlonglong(1)},
        {false, qlonglong(0)},
        {42, qlonglong(42)},
        {2.5, 2.5},
        {QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)), "2024-02-29 23:59:58"},
        {QDate(2024, 3, 1), "2024-03-01"},
        {QTime(7, 30), "1899-12-30 07:30:00"},
        {QDateTime(), QVariant()},
        {QString(), ""},
        {QString::fromUtf8("Łódź"), QString::fromUtf8("Łódź")},
    };
    for (const auto& [value, stored] : cases) {
        EXPECT_EQ(sqlvalue::toStored(value), stored) << value.toString().toStdString();
        EXPECT_EQ(sqlvalue::toStored(value).typeId(), stored.typeId()) << value.toString().toStdString();
    }
}

}  // namespace
