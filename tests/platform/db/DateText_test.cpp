/*
 * Checks the conversion between date-times and the text a DATE column holds, in both directions.
 * One table of stored texts with their expected values drives the reading tests: first through the
 * two overloads of the conversion function called directly, then through a recordset over a real
 * table. All of these compare through one helper, which looks at the type as well as the value.
 * Writing has its own table of cases, since several texts read as one date-time but each value is
 * written in a single form.
 */
#include "db/DateText.h"
#include "db/Recordset.h"
#include "db/SqlValue.h"
#include "DbFixture.h"

#include <QDateTime>

using platform::db::FieldType;
using platform::db::Recordset;
namespace sqlvalue = platform::db::sqlvalue;
using namespace dbtest;

namespace {

// The date a bare time belongs to, in both directions: "12:30" reads as 1899-12-30 12:30, and
// QTime(7, 30, 1) is written as "1899-12-30 07:30:01".
const QDate kDayZero(1899, 12, 30);

struct StoredForm {
    const char* text;
    QVariant expected;  // a QDateTime, or the text itself when it is no date
};

// Every form a DATE column's text is read in: the two the layer writes, the
// others the general reading takes, and texts that stay texts.
const StoredForm kStoredForms[] = {
    {"2024-01-02", QDateTime(QDate(2024, 1, 2), QTime(0, 0))},
    {"2024-01-02 03:04:05", QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5))},
    {"2024-02-29 23:59:59", QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59))},
    {"0999-12-31 00:00:00", QDateTime(QDate(999, 12, 31), QTime(0, 0))},
    {"9999-12-31", QDateTime(QDate(9999, 12, 31), QTime(0, 0))},
    {"1899-12-30 12:00:00", QDateTime(kDayZero, QTime(12, 0))},
    // The general reading.
    {"2024-01-02T03:04", QDateTime(QDate(2024, 1, 2), QTime(3, 4))},
    {"2024-01-02T03:04:05", QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5))},
    {"2024-01-02 03:04", QDateTime(QDate(2024, 1, 2), QTime(3, 4))},
    {"2024-01-02 03:04:05.678", QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, 678))},
    {" 2024-01-02 03:04:05 ", QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5))},
    {"2024-01-02  03:04:05", QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5))},
    {"2024-01-02 ", QDateTime(QDate(2024, 1, 2), QTime(0, 0))},
    {"12:30:00", QDateTime(kDayZero, QTime(12, 30))},
    {"12:30", QDateTime(kDayZero, QTime(12, 30))},
    {"23:59:59.999", QDateTime(kDayZero, QTime(23, 59, 59, 999))},
    // No date: the text stays.
    {"2024-02-30", "2024-02-30"},
    {"2024-13-01 00:00:00", "2024-13-01 00:00:00"},
    {"2024-01-02 24:00:00", "2024-01-02 24:00:00"},
    {"2024-01-02 23:60:00", "2024-01-02 23:60:00"},
    {"2024-01-02x03:04:05", "2024-01-02x03:04:05"},
    {"2024-01-02 03:04:05 x", "2024-01-02 03:04:05 x"},
    {"0000-01-01", "0000-01-01"},
    {"nie data", "nie data"},
    {"", ""},
};

// The type is compared apart from the value, so a text that merely looks like the date does not
// pass for a QDateTime, nor a date for a text that must stay text.
void expectSame(const QVariant& got, const QVariant& expected, const char* text)
{
    EXPECT_EQ(got, expected) << text;
    EXPECT_EQ(got.typeId(), expected.typeId()) << text;
    // QDateTime equality compares moments, so where local time is UTC a UTC value would pass as
    // equal; the time spec is checked separately.
    if (expected.typeId() == QMetaType::QDateTime) {
        EXPECT_EQ(got.toDateTime().timeSpec(), Qt::LocalTime) << text;
    }
}

TEST(DateText, EveryStoredFormReadsAsItsDateTime)
{
    for (const StoredForm& form : kStoredForms) {
        const QString text = QString::fromUtf8(form.text);
        expectSame(sqlvalue::fromStored(QVariant(text), FieldType::DateTime), form.expected, form.text);
        const QByteArray utf8 = text.toUtf8();
        const sqlvalue::StoredCell cell{sqlvalue::StoredCell::Text, 0, 0, utf8};
        expectSame(sqlvalue::fromStored(cell, FieldType::DateTime), form.expected, form.text);
    }
}

TEST(DateText, DateTimesAreWrittenInTheLayersTwoForms)
{
    // A QDateTime keeps its time even at midnight, while a QDate has none. Milliseconds are cut,
    // not rounded: 58.999 seconds gives 58. Years are padded to four digits, after the minus sign
    // if there is one, and a fifth digit is kept.
    const std::pair<QVariant, QString> cases[] = {
        {QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 999)), "2024-02-29 23:59:58"},  // no milliseconds
        {QDateTime(QDate(1, 1, 1), QTime(0, 0)), "0001-01-01 00:00:00"},
        {QDateTime(QDate(999, 12, 31), QTime(9, 8, 7)), "0999-12-31 09:08:07"},
        {QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)), "9999-12-31 23:59:59"},
        {QDateTime(QDate(10000, 1, 2), QTime(3, 4, 5)), "10000-01-02 03:04:05"},
        {QDateTime(QDate(-44, 3, 15), QTime(12, 0)), "-0044-03-15 12:00:00"},
        {QDate(2024, 3, 1), "2024-03-01"},
        {QDate(12, 3, 1), "0012-03-01"},
        {QTime(7, 30, 1), "1899-12-30 07:30:01"},
    };
    for (const auto& [value, stored] : cases)
        EXPECT_EQ(sqlvalue::toStored(value), QVariant(stored)) << stored.toStdString();
}

// A suite name of its own, because GoogleTest does not let TEST and TEST_F share one.
class DateTextTest : public DbTest {};

// The recordset reads from its packed rows, keeping the date-times it built:
// the same text read many times, and many texts, each give their own value.
TEST_F(DateTextTest, ARecordsetReadsEveryStoredFormAsItIs)
{
    db.execute("CREATE TABLE Zdarzenia (Nr LONG, Data DATE)");
    int number = 0;
    // Each text comes back in later rounds, after all the others have been read in between.
    for (int round = 0; round < 3; ++round) {
        for (const StoredForm& form : kStoredForms)
            db.execute("INSERT INTO Zdarzenia VALUES (?, ?)", {number++, QString::fromUtf8(form.text)});
    }
    // Texts that differ only in their last characters, 07:00:00 to 07:03:19, so a kept value
    // returned for the wrong text would show.
    for (int second = 0; second < 200; ++second)
        db.execute("INSERT INTO Zdarzenia VALUES (?, ?)", {number++, QDateTime(QDate(2024, 5, 6), QTime(7, 0)).addSecs(second)});

    Recordset rs;
    rs.open(db, "SELECT Data FROM Zdarzenia ORDER BY Nr");
    const qsizetype forms = std::size(kStoredForms);
    // Rows count from 1 and columns from 0. With 25 forms, row 25 of the loop is read at position
    // 26 and expects form 0 again.
    for (int row = 0; row < 3 * forms; ++row)
        expectSame(rs.valueAt(row + 1, 0), kStoredForms[row % forms].expected, kStoredForms[row % forms].text);
    for (int second = 0; second < 200; ++second) {
        EXPECT_EQ(rs.valueAt(int(3 * forms) + second + 1, 0),
                  QVariant(QDateTime(QDate(2024, 5, 6), QTime(7, 0)).addSecs(second)));
    }
}

}  // namespace
