/*
 * Checks fixed-length record files and the packing of single records. The file tests open a
 * RandomAccessFile with a record length, put and get records by number, and compare the raw bytes
 * left in a temporary folder. The remaining tests work on a FixedRecord in memory, writing fields
 * at byte offsets and reading them back as text, numbers and dates.
 */
#include "files/AnsiText.h"
#include "files/RecordFile.h"
#include "FileTestSupport.h"
#include "support/ZwyklyUzytkownik.h"

#include <QFile>

#include <limits>

using namespace platform::files;

namespace {

class RecordFiles : public filetest::TempFolder {};

TEST_F(RecordFiles, MissingFileIsCreatedEmptyOnOpen)
{
    RandomAccessFile file;
    ASSERT_TRUE(file.open(path("bramki.cfg"), 34));
    EXPECT_TRUE(QFile::exists(path("bramki.cfg")));
    EXPECT_EQ(file.recordCount(), 0);
    file.close();
    EXPECT_EQ(bytesOf("bramki.cfg").size(), 0);

    // A missing file is created, but a missing folder on the way to it is not, and the reason is
    // kept in errorString.
    RandomAccessFile inMissingFolder;
    EXPECT_FALSE(inMissingFolder.open(path("Monitor/komunikat.txt"), 500));
    EXPECT_FALSE(inMissingFolder.errorString().isEmpty());
}

TEST_F(RecordFiles, PutExtendsTheFileWithZeroRecordsAndGetReadsThemBack)
{
    RandomAccessFile file;
    ASSERT_TRUE(file.open(path("r.dat"), 10));
    ASSERT_TRUE(file.put(3, "abcdefghijKLM"));  // cut to 10 bytes
    ASSERT_TRUE(file.put(1, "xyz"));            // filled up with zero bytes
    // Record 3 takes bytes 20 to 29, so writing it first already makes the file three records
    // long.
    EXPECT_EQ(file.recordCount(), 3);
    EXPECT_EQ(file.get(3), "abcdefghij");
    EXPECT_EQ(file.get(1), QByteArray("xyz") + QByteArray(7, '\0'));
    EXPECT_EQ(file.get(2), QByteArray(10, '\0'));  // never written
    EXPECT_EQ(file.get(9), QByteArray(10, '\0'));  // past the end
    // Record numbers start at 1: reading number 0 gives an empty array, not a record of zeros, and
    // writing it fails.
    EXPECT_TRUE(file.get(0).isEmpty());
    EXPECT_FALSE(file.put(0, "x"));
    file.close();
    // Of the 17 zeros, 7 fill up record 1 and 10 are the whole of record 2.
    EXPECT_EQ(bytesOf("r.dat"), QByteArray("xyz") + QByteArray(17, '\0') + "abcdefghij");
}

TEST_F(RecordFiles, PartialLastRecordReadsItsMissingTailAsZeros)
{
    putBytes("short.dat", "12345678901234");  // one record of 10 and 4 bytes more
    RandomAccessFile file;
    ASSERT_TRUE(file.open(path("short.dat"), 10));
    EXPECT_EQ(file.recordCount(), 2);
    EXPECT_EQ(file.get(2), QByteArray("1234") + QByteArray(6, '\0'));
    // Writing record 9 of a shorter time-window file leaves it 9 records long.
    RandomAccessFile windows;
    // With records of 34 bytes the same 14 bytes are less than one record, so record 9 reads as
    // zeros and writing it back extends the file.
    ASSERT_TRUE(windows.open(path("short.dat"), 34));
    ASSERT_TRUE(windows.put(9, windows.get(9)));
    windows.close();
    EXPECT_EQ(bytesOf("short.dat").size(), 9 * 34);
}

// A file its user may read but not write (the root user's rights would
// ignore that: the check runs as an ordinary user).
TEST_F(RecordFiles, ReadOnlyFileCanBeReadButNotWritten)
{
    putBytes("ro.dat", "abc");
    ASSERT_TRUE(QFile::setPermissions(path("ro.dat"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const auto odczyt = [&] {
        // Proves that the permissions are in force for this user; otherwise the refused put below
        // would show nothing.
        ASSERT_FALSE(QFile(path("ro.dat")).open(QIODevice::ReadWrite)) << "the file permissions hold";
        RandomAccessFile file;
        // Opening succeeds without the right to write; the refusal comes only with put.
        ASSERT_TRUE(file.open(path("ro.dat"), 3));
        EXPECT_EQ(file.get(1), "abc");
        EXPECT_FALSE(file.put(1, "xyz"));
        EXPECT_FALSE(file.errorString().isEmpty());
    };
    EXPECT_TRUE(kavtest::JakoZwyklyUzytkownik(path("."), odczyt));
    EXPECT_EQ(bytesOf("ro.dat"), "abc");
}

TEST(FixedRecordText, PaddedCutAndReadBack)
{
    FixedRecord r(20);
    r.setText(0, 8, QStringLiteral("Łąka"));
    r.setText(8, 4, QStringLiteral("abcdef"));
    EXPECT_EQ(r.bytes().left(12), encodeAnsi(QStringLiteral("Łąka    abcd")));
    EXPECT_EQ(r.text(0, 8), QStringLiteral("Łąka    "));
    EXPECT_EQ(r.text(0, 8, FixedRecord::Padding::Strip), QStringLiteral("Łąka"));
    EXPECT_EQ(r.text(8, 4), QStringLiteral("abcd"));
    // Bytes never written are zeros and read as blanks.
    EXPECT_EQ(r.text(12, 8), QStringLiteral("        "));
    EXPECT_EQ(r.text(12, 8, FixedRecord::Padding::Strip), QString());
}

TEST(FixedRecordNumbers, LittleEndianAsTheRuntimeStoresThem)
{
    FixedRecord r(16);
    r.setInt16(0, -2);
    r.setUint16(2, 998);
    r.setInt32(4, 70000);
    r.setBoolean(8, true);
    r.setBoolean(10, false);
    r.setByte(12, 0xFE);
    // The low byte comes first: 998 is 0x03E6 and 70000 is 0x00011170. A boolean takes two bytes,
    // FF FF for true, and the three bytes after the last field were never set.
    EXPECT_EQ(r.bytes(), QByteArray::fromHex("feff" "e603" "70110100" "ffff" "0000" "fe000000"));
    EXPECT_EQ(r.int16(0), -2);
    EXPECT_EQ(r.uint16(2), 998);
    EXPECT_EQ(r.int32(4), 70000);
    EXPECT_TRUE(r.boolean(8));
    EXPECT_FALSE(r.boolean(10));
    EXPECT_EQ(r.byte(12), 0xFE);
}

TEST(FixedRecordDates, DaysFromDayZeroWithTheTimeAsFraction)
{
    // The time is a fraction of a day: 07:30 is 7.5 / 24 = 0.3125. Before day zero the fraction
    // still counts forward from midnight, so -1.25 is 06:00 on day -1, not 18:00 on day -2.
    struct Case { QDateTime dateTime; double value; };
    const Case cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(2000, 1, 1), QTime(0, 0)), 36526.0},
        {QDateTime(QDate(1899, 12, 30), QTime(7, 30)), 0.3125},
        {QDateTime(QDate(1899, 12, 30), QTime(15, 45)), 0.65625},
        {QDateTime(QDate(2000, 1, 1), QTime(18, 0)), 36526.75},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dateTime.toString(Qt::ISODate).toStdString());
        EXPECT_DOUBLE_EQ(toOleDate(c.dateTime), c.value);
        EXPECT_EQ(fromOleDate(c.value), c.dateTime);
    }
    // An invalid date gives the same value as day zero, so the two can't be told apart when read
    // back.
    EXPECT_EQ(toOleDate(QDateTime()), 0.0);
    // The value is about 86 microseconds short of a full day and is rounded to the next midnight.
    EXPECT_EQ(fromOleDate(1.0 - 1e-9), QDateTime(QDate(1899, 12, 31), QTime(0, 0)));
    EXPECT_FALSE(fromOleDate(std::numeric_limits<double>::quiet_NaN()).isValid());

    // A 34-byte time-window record: from 07:30, to 15:45, bar 1350/3200, text.
    FixedRecord window(34);
    window.setDateTime(0, QDateTime(QDate(1899, 12, 30), QTime(7, 30)));
    window.setDateValue(8, 0.65625);
    window.setInt16(16, 1350);
    window.setInt16(18, 3200);
    window.setText(20, 14, QStringLiteral("0012"));
    EXPECT_EQ(window.bytes().left(8), QByteArray::fromHex("000000000000d43f"));
    EXPECT_EQ(window.bytes().mid(16, 4), QByteArray::fromHex("4605" "800c"));
    EXPECT_EQ(window.dateTime(8).time(), QTime(15, 45));
    EXPECT_EQ(window.text(20, 14), QStringLiteral("0012          "));
}

}  // namespace
