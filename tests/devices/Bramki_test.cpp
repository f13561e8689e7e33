// bramki.cfg: the 34-byte records of the time windows and the card prefix.
#include "core/Bramki.h"

#include "files/RecordFile.h"
#include "state/ProgramState.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Each test gets a temporary folder of its own and a program state reset before and after it,
// because the table behind Bramki() is program-wide and would carry records from one test into the
// next.
class BramkiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        resetProgramState();
    }
    void TearDown() override { resetProgramState(); }

    QString sciezka() const { return folder.filePath(QStringLiteral("bramki.cfg")); }

    QTemporaryDir folder;
};

// Day zero of the serial dates is 1899-12-30, so a date stored from this record is only the
// fraction of the day. The start falls on the full hour and the end at half past its hour.
RekordBramki okno(int odGodziny, int doGodziny, const QString& tekst)
{
    RekordBramki r;
    r.DataOd = QDateTime(QDate(1899, 12, 30), QTime(odGodziny, 0));
    r.DataDo = QDateTime(QDate(1899, 12, 30), QTime(doGodziny, 30));
    r.PasekLewa = static_cast<std::int16_t>(odGodziny * 100);
    r.PasekSzerokosc = -1;
    r.Tekst = tekst;
    return r;
}

}  // namespace

TEST_F(BramkiTest, RecordLayoutIsTwoDatesTwoShortsAndFourteenCharacters)
{
    RekordBramki r = okno(6, 14, QStringLiteral("Zmiana ranna"));
    const QByteArray bajty = r.bajty();
    ASSERT_EQ(bajty.size(), 34);

    const platform::files::FixedRecord rekord(bajty);
    // Six o'clock is 6 / 24 = 0.25 of a day, and 14:30 is 870 of 1440 minutes. The dates take
    // eight bytes each, at 0 and 8, the shorts stand at 16 and 18, and the text fills the rest
    // from 20.
    EXPECT_DOUBLE_EQ(rekord.dateValue(0), 0.25);
    EXPECT_DOUBLE_EQ(rekord.dateValue(8), (14 * 60 + 30) / 1440.0);
    EXPECT_EQ(rekord.int16(16), 600);
    EXPECT_EQ(rekord.int16(18), -1);
    // Twelve characters are padded with two blanks to the width of the field, and the padding
    // stays in the text read back.
    EXPECT_EQ(bajty.mid(20), QByteArray("Zmiana ranna  "));

    const RekordBramki odczytany = RekordBramki::zBajtow(bajty);
    EXPECT_EQ(odczytany.DataOd, r.DataOd);
    EXPECT_EQ(odczytany.DataDo, r.DataDo);
    EXPECT_EQ(odczytany.PasekLewa, 600);
    EXPECT_EQ(odczytany.PasekSzerokosc, -1);
    EXPECT_EQ(odczytany.Tekst, QStringLiteral("Zmiana ranna  "));
}

TEST_F(BramkiTest, ReadsRecordsOneToNineAndTheCardPrefixFromTheNinth)
{
    {
        platform::files::RandomAccessFile plik;
        ASSERT_TRUE(plik.open(sciezka(), RekordBramki::Dlugosc));
        for (int n = 1; n <= 8; ++n)
            ASSERT_TRUE(plik.put(n, okno(n, n + 8, QStringLiteral("Okno %1").arg(n)).bajty()));
        ASSERT_TRUE(plik.put(9, okno(0, 0, QStringLiteral("12345678")).bajty()));
        ASSERT_TRUE(plik.put(10, okno(0, 0, QStringLiteral("nie czytany")).bajty()));
    }
    ASSERT_TRUE(WczytajBramki(sciezka()));

    EXPECT_EQ(Bramki()[3].Tekst.trimmed(), QStringLiteral("Okno 3"));
    EXPECT_EQ(Bramki()[8].DataOd.time(), QTime(8, 0));
    // Records count from 1, so index 0 has none in the file and keeps its fourteen blanks.
    EXPECT_EQ(Bramki()[0].Tekst, QString(14, QLatin1Char(' ')));
    // The argument is the number of characters taken from the start of the ninth text: 3 of
    // 12345678 give 123.
    EXPECT_EQ(PrefiksKartyZBramek(3), QStringLiteral("123"));
    EXPECT_EQ(PrefiksKartyZBramek(0), QString());
}

TEST_F(BramkiTest, MissingFileIsCreatedEmptyAndGivesEmptyWindowsAndPrefix)
{
    // A filled entry goes in first, so the empty one found after the load shows that a missing
    // file clears old windows.
    Bramki()[2] = okno(1, 2, QStringLiteral("stare"));
    ASSERT_TRUE(WczytajBramki(sciezka()));
    EXPECT_TRUE(QFile::exists(sciezka()));
    EXPECT_EQ(QFile(sciezka()).size(), 0);
    EXPECT_EQ(Bramki()[2].Tekst.trimmed(), QString());
    EXPECT_EQ(Bramki()[2].PasekLewa, 0);
    EXPECT_EQ(PrefiksKartyZBramek(4), QString());
}

TEST_F(BramkiTest, ProgramResetEmptiesTheTable)
{
    Bramki()[5] = okno(1, 2, QStringLiteral("x"));
    resetProgramState();
    EXPECT_EQ(Bramki()[5].PasekLewa, 0);
    EXPECT_EQ(Bramki()[5].Tekst, QString(14, QLatin1Char(' ')));
}
