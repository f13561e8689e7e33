// The mailbox accessor: reading and writing single rows of klucze, the clock
// broadcast, renumbering a device's rows, and failures.

#include "link/CzytajZapiszKlucz.h"
#include "state/ZmianyDoWyslania.h"

#include "state/Globals.h"
#include "core/Instalacja.h"
#include "link/MailboxFixture.h"
#include "link/Skrytki.h"
#include "support/FakeDialogService.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTimer>

using kavtest::SimulatedReader;

namespace {

const QString Blank20 = QString(20, QLatin1Char(' '));

class CzytajZapiszKluczTest : public kavtest::MailboxFixture {
protected:
    // Buffers holding something, so a read must really set them.
    void fillBuffers()
    {
        g().KluczTXT = QStringLiteral("stary tekst");
        g().KluczTypZD = 77;
        g().KluczCzas = QStringLiteral("12345");
        g().KluczNazwa = QStringLiteral("Nazwa sprzed odczytu");
    }

    void expectBlankBuffers()
    {
        EXPECT_EQ(g().KluczTXT, QStringLiteral(" "));
        EXPECT_EQ(g().KluczTypZD, 0);
        EXPECT_EQ(g().KluczCzas, QStringLiteral("     "));
        EXPECT_EQ(g().KluczNazwa, Blank20);
    }

    std::size_t rowCount(const QString& device, int nrst) { return reader->rows(device, nrst).size(); }
};

// --- Reading ---

TEST_F(CzytajZapiszKluczTest, ReadingAnEmptyOrMissingRowGivesTheBlankDefaults)
{
    struct Case {
        const char* what;
        const char* device;
        std::uint8_t nrst;
    };
    const Case cases[] = {
        {"slot 006 of the template: a blank and Null columns", "9999", 6},
        {"a position row nobody wrote", "0012", 50},
        {"a device that has no rows at all", "0321", 208},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fillBuffers();
        EXPECT_TRUE(CzytajZapiszKlucz(QString::fromLatin1(c.device), c.nrst, 0));
        expectBlankBuffers();
    }
    EXPECT_EQ(rowCount(QStringLiteral("0012"), 50), 0u) << "a read creates no row";
}

TEST_F(CzytajZapiszKluczTest, ReadingARowTakesItsColumnsAsStoredAndFixesTheLengthOfCzasAndNazwa)
{
    sql(QStringLiteral("INSERT INTO klucze (NumerUrzadzenia, NRST, TXT, TypZD, CZAS, Nazwa) "
                       "VALUES ('0012', '005', 'OK   ', 104, '7', 'Serwerownia')"));
    fillBuffers();

    CzytajZapiszKlucz(QStringLiteral("0012"), 5, 0);

    EXPECT_EQ(g().KluczTXT, QStringLiteral("OK   ")) << "texts are not trimmed";
    EXPECT_EQ(g().KluczTypZD, 104);
    EXPECT_EQ(g().KluczCzas, QStringLiteral("7    "));
    EXPECT_EQ(g().KluczNazwa, QStringLiteral("Serwerownia         "));
}

TEST_F(CzytajZapiszKluczTest, ReadingWithoutTheMailboxDatabaseGivesTheBlankDefaults)
{
    QFile::remove(mailboxPath());
    fillBuffers();

    EXPECT_TRUE(CzytajZapiszKlucz(QStringLiteral("9999"), 3, 0));

    expectBlankBuffers();
}

TEST_F(CzytajZapiszKluczTest, DeviceNumbersWithAndWithoutLeadingZerosAddressTheSameRows)
{
    g().KluczTXT = QStringLiteral("True");
    ASSERT_TRUE(CzytajZapiszKlucz(QStringLiteral("12"), 209, 1));
    g().KluczTXT = QStringLiteral("False");
    ASSERT_TRUE(CzytajZapiszKlucz(QStringLiteral("0012"), 209, 1));

    ASSERT_EQ(rowCount(QStringLiteral("0012"), 209), 1u);
    EXPECT_EQ(reader->rows(QStringLiteral("0012"), 209)[0].txt.toString(), QStringLiteral("False"));
    CzytajZapiszKlucz(QStringLiteral("12"), 209, 0);
    EXPECT_EQ(g().KluczTXT, QStringLiteral("False"));
}

// KluczNrKlucza is read only while a door-controller panel is the current
// device, whatever device the row belongs to.
TEST_F(CzytajZapiszKluczTest, NrKluczaIsReadOnlyWhileAPanelIsTheCurrentDevice)
{
    sql(QStringLiteral("INSERT INTO klucze (NumerUrzadzenia, NRST, TXT, NrKlucza) VALUES "
                       "('0030', '001', 'Drzwi', '  321'), ('0030', '002', ' ', NULL), "
                       "('0030', '003', ' ', 'abc'), ('0030', '004', ' ', '70000')"));
    struct Case {
        const char* what;
        const char* type;
        std::uint8_t nrst;
        std::int16_t expected;
    };
    const Case cases[] = {
        {"TROM current, a number", "TROM", 1, 321},
        {"TROM current, Null", "TROM", 2, 0},
        {"TROM current, no row", "TROM", 99, 0},
        {"TROM current, not a number: kept", "TROM", 3, -5},
        {"TROM current, too large for 16 bits: kept", "TROM", 4, -5},
        {"KAV current: kept", "KAV", 1, -5},
        {"no current device: kept", "", 1, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g().NazwaTypuUrzadzenia = QString::fromLatin1(c.type);
        g().KluczNrKlucza = -5;
        CzytajZapiszKlucz(QStringLiteral("0030"), c.nrst, 0);
        EXPECT_EQ(g().KluczNrKlucza, c.expected);
    }
}

// --- Writing ---

TEST_F(CzytajZapiszKluczTest, AWriteIntoAMissingSlotCreatesItWithTheOtherColumnsFromTheBuffers)
{
    sql(QStringLiteral("DELETE FROM klucze WHERE NumerUrzadzenia = '9999'"));
    g().KluczTXT = QStringLiteral("STOP");
    g().KluczTypZD = 3;
    g().KluczCzas = QStringLiteral("1234567");  // cut to 5
    g().KluczNazwa = QStringLiteral("abc");     // padded to 20

    ASSERT_TRUE(CzytajZapiszKlucz(SkrzynkaWymiany, SkrytkaKopii, 1));

    const auto rows = reader->rows(QStringLiteral("9999"), 2);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].txt.toString(), QStringLiteral("STOP"));
    EXPECT_EQ(rows[0].typZD.toInt(), 3);
    EXPECT_EQ(rows[0].czas.toString(), QStringLiteral("12345"));
    EXPECT_EQ(rows[0].nazwa.toString(), QStringLiteral("abc") + QString(17, QLatin1Char(' ')));
    EXPECT_FALSE(rows[0].nrKlucza.isValid()) << "the accessor never writes NrKlucza";
}

TEST_F(CzytajZapiszKluczTest, APositionNameForAMissingRowCreatesItWithASingleBlankText)
{
    g().KluczTXT = QStringLiteral("left over");
    g().KluczNazwa = QStringLiteral("Klucz do magazynu");

    ASSERT_TRUE(CzytajZapiszKlucz(QStringLiteral("0007"), 15, 8));

    EXPECT_EQ(g().KluczTXT, QStringLiteral(" "));
    const auto rows = reader->rows(QStringLiteral("0007"), 15);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].txt.toString(), QStringLiteral(" "));
    EXPECT_EQ(rows[0].nazwa.toString(), QStringLiteral("Klucz do magazynu   "));
}

TEST_F(CzytajZapiszKluczTest, AWriteChangesOnlyTheColumnsItsModeNames)
{
    sql(QStringLiteral("INSERT INTO klucze (NumerUrzadzenia, NRST, TXT, TypZD, CZAS, Nazwa, NrKlucza) "
                       "VALUES ('0007', '015', '2024-01-01 10:00', 5, 'x', 'Brama', '2')"));
    g().KluczTXT = QStringLiteral("nowy");
    g().KluczTypZD = 105;
    g().KluczCzas = QStringLiteral("99");
    g().KluczNazwa = QStringLiteral("inna");

    ASSERT_TRUE(CzytajZapiszKlucz(QStringLiteral("0007"), 15, 2));

    const auto rows = reader->rows(QStringLiteral("0007"), 15);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].txt.toString(), QStringLiteral("2024-01-01 10:00"));
    EXPECT_EQ(rows[0].typZD.toInt(), 105);
    EXPECT_EQ(rows[0].czas.toString(), QStringLiteral("x"));
    EXPECT_EQ(rows[0].nazwa.toString(), QStringLiteral("Brama"));
    EXPECT_EQ(rows[0].nrKlucza.toString(), QStringLiteral("2"));
    EXPECT_EQ(g().KluczNazwa, QStringLiteral("Brama") + QString(15, QLatin1Char(' ')))
        << "every write leaves the row's name in the buffer";
}

TEST_F(CzytajZapiszKluczTest, AfterSazmianyKluczNazwaHoldsTheDeviceOfTheLastKonfig)
{
    g().KluczTXT = QStringLiteral("KONFIG");
    g().KluczNazwa = QStringLiteral("0012");
    ASSERT_TRUE(CzytajZapiszKlucz(SkrzynkaWymiany, SkrytkaPolecen, 9));

    g().KluczTXT = QStringLiteral("SAZMIANY");
    g().KluczCzas = QStringLiteral("42");
    g().KluczNazwa = Blank20;
    ASSERT_TRUE(CzytajZapiszKlucz(SkrzynkaWymiany, SkrytkaPolecen, 5));

    EXPECT_EQ(g().KluczNazwa, QStringLiteral("0012") + QString(16, QLatin1Char(' ')));
    const auto rows = reader->rows(QStringLiteral("9999"), 3);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].txt.toString(), QStringLiteral("SAZMIANY"));
    EXPECT_EQ(rows[0].czas.toString(), QStringLiteral("42   "));
}

TEST_F(CzytajZapiszKluczTest, AWriteLetsPendingTimersRunBeforeItReturns)
{
    bool timerRan = false;
    QTimer::singleShot(0, [&] { timerRan = true; });

    ZapiszSkrytke(SkrytkaKomunikatow, QStringLiteral("Zmiana"));

    EXPECT_TRUE(timerRan);
}

// A write that does not reach the database is reported, so a caller that
// would go on to wait for a reply does not count the command as posted.
TEST_F(CzytajZapiszKluczTest, AFailedWriteReturnsFalseAndLeavesTheConnectionUsable)
{
    EXPECT_FALSE(ZapiszSkrytke(SkrytkaPolecen, QString(61, QLatin1Char('X'))))
        << "a text longer than the column";
    EXPECT_EQ(reader->slotText(SkrytkaPolecen), QStringLiteral(" "));

    EXPECT_TRUE(ZapiszSkrytke(SkrytkaPolecen, QStringLiteral("DODAJ")));
    ZamknijPolaczeniaProgramu();  // what the next write finds must have been committed
    EXPECT_EQ(reader->slotText(SkrytkaPolecen), QStringLiteral("DODAJ"));
}

TEST_F(CzytajZapiszKluczTest, AWriteWithoutTheMailboxDatabaseReturnsFalseWithoutAMessage)
{
    kavtest::ScopedFakeDialogs dialogs;
    QFile::remove(mailboxPath());

    EXPECT_FALSE(ZapiszSkrytke(SkrytkaPolecen, QStringLiteral("SAZMIANY")));
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

TEST_F(CzytajZapiszKluczTest, TheAccessorOpensTheMailboxConnectionAgainWhenSomethingClosedIt)
{
    ASSERT_TRUE(ZapiszSkrytke(SkrytkaKomunikatow, QStringLiteral("Zmiana")));
    ASSERT_TRUE(BazaKlucze().isOpen());
    BazaKlucze().close();

    EXPECT_EQ(CzytajSkrytke(SkrytkaKomunikatow), QStringLiteral("Zmiana"));
    EXPECT_TRUE(BazaKlucze().isOpen());
}

// --- The clock broadcast ---

class ZegarTest : public CzytajZapiszKluczTest {
protected:
    void SetUp() override
    {
        CzytajZapiszKluczTest::SetUp();
        sql(QStringLiteral("INSERT INTO klucze (NumerUrzadzenia, NRST, TXT) VALUES "
                           "('0001', '207', ' '), ('0012', '207', 'stare'), ('0400', '207', ' '), "
                           "('9999', '207', 'skrzynka'), ('0012', '208', 'Polaczenie OK')"));
    }

    void expectBroadcast()
    {
        for (const char* device : {"0001", "0012", "0400"}) {
            SCOPED_TRACE(device);
            const auto rows = reader->rows(QString::fromLatin1(device), 207);
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0].txt.toString(), UstawienieZegara);
        }
        EXPECT_EQ(reader->rows(QStringLiteral("9999"), 207)[0].txt.toString(), QStringLiteral("skrzynka"));
        EXPECT_EQ(reader->rows(QStringLiteral("0012"), 208)[0].txt.toString(), QStringLiteral("Polaczenie OK"));
        EXPECT_EQ(rowCount(QStringLiteral("0005"), 207), 0u) << "a device without row 207 gets none";
    }
};

TEST_F(ZegarTest, SettingTheClockOfOneDeviceWritesRow207OfEveryDeviceButNotTheMailbox)
{
    g().KluczTXT = UstawienieZegara;

    EXPECT_TRUE(CzytajZapiszKlucz(QStringLiteral("0005"), WierszZegara, 1));

    expectBroadcast();
}

TEST_F(ZegarTest, TheBroadcastHappensWhateverTheModeAndOnlyForTheExactText)
{
    g().KluczTXT = UstawienieZegara;
    CzytajZapiszKlucz(QStringLiteral("0012"), WierszZegara, 0);
    expectBroadcast();

    // Any other text is an ordinary write of that one row.
    g().KluczTXT = QStringLiteral("2010-10-10 ");
    ASSERT_TRUE(CzytajZapiszKlucz(QStringLiteral("0005"), WierszZegara, 1));
    EXPECT_EQ(rowCount(QStringLiteral("0005"), 207), 1u);
    EXPECT_EQ(reader->rows(QStringLiteral("0001"), 207)[0].txt.toString(), UstawienieZegara);
}

TEST_F(ZegarTest, AFailedBroadcastShowsTheDatabaseErrorAndReturnsFalse)
{
    kavtest::ScopedFakeDialogs dialogs;
    dialogs->expectMessage(platform::ui::MsgResult::OK, QStringLiteral("klucze"));
    sql(QStringLiteral("DROP TABLE klucze"));
    g().KluczTXT = UstawienieZegara;

    EXPECT_FALSE(CzytajZapiszKlucz(QStringLiteral("0012"), WierszZegara, 1));

    dialogs->verify();
    ASSERT_EQ(dialogs->calls().size(), 1);
    EXPECT_EQ(dialogs->calls()[0].buttons, platform::ui::MsgButtons::OK);
    EXPECT_FALSE(BazaKlucze().inTransaction());
}

// --- Renumbering a device's rows ---

class ZmianaNumeruTest : public CzytajZapiszKluczTest {
protected:
    void SetUp() override
    {
        CzytajZapiszKluczTest::SetUp();
        sql(QStringLiteral("INSERT INTO klucze (NumerUrzadzenia, NRST, TXT, Nazwa) VALUES "
                           "('0012', '001', ' ', 'Biuro'), ('0012', '002', ' ', 'Magazyn'), "
                           "('0012', '208', 'Brak polaczenia', NULL), "
                           // rows left by a device deleted earlier under 0044
                           "('0044', '001', ' ', 'Stary klucz'), ('0044', '150', ' ', 'Stara szafka'), "
                           "('0013', '001', ' ', 'Sasiad')"));
    }
};

TEST_F(ZmianaNumeruTest, TheDeviceRowsMoveAndTheStaleRowsOfTheNewNumberGo)
{
    EXPECT_TRUE(ZmienNumerUrzadzeniaWKluczach(QStringLiteral("0044"), QStringLiteral("0012")));

    EXPECT_TRUE(reader->rows(QStringLiteral("0012"), 1).empty());
    EXPECT_TRUE(reader->rows(QStringLiteral("0012"), 208).empty());
    const auto first = reader->rows(QStringLiteral("0044"), 1);
    ASSERT_EQ(first.size(), 1u) << "each (device, row) pair stays single";
    EXPECT_EQ(first[0].nazwa.toString(), QStringLiteral("Biuro"));
    EXPECT_EQ(reader->rows(QStringLiteral("0044"), 2)[0].nazwa.toString(), QStringLiteral("Magazyn"));
    EXPECT_EQ(reader->rows(QStringLiteral("0044"), 208)[0].txt.toString(), QStringLiteral("Brak polaczenia"));
    EXPECT_TRUE(reader->rows(QStringLiteral("0044"), 150).empty()) << "no name of the old device stays";
    EXPECT_EQ(reader->rows(QStringLiteral("0013"), 1).size(), 1u);
    EXPECT_EQ(reader->rows(QStringLiteral("9999"), 1).size(), 1u);
    EXPECT_TRUE(zmianyDoWyslania().ZmianaUrzadzen);
}

TEST_F(ZmianaNumeruTest, RenumberingNeverTouchesTheMailboxOrAnnulsItself)
{
    struct Case {
        const char* what;
        const char* nowy;
        const char* stary;
    };
    const Case cases[] = {
        {"onto the mailbox", "9999", "0012"},
        {"the mailbox onto a device", "0012", "9999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(ZmienNumerUrzadzeniaWKluczach(QString::fromLatin1(c.nowy), QString::fromLatin1(c.stary)));
        EXPECT_EQ(reader->rows(QStringLiteral("9999"), 1).size(), 1u);
        EXPECT_EQ(reader->rows(QStringLiteral("0012"), 1).size(), 1u);
    }

    // A device renumbered onto its own number keeps its rows.
    EXPECT_TRUE(ZmienNumerUrzadzeniaWKluczach(QStringLiteral("0012"), QStringLiteral("12")));
    EXPECT_EQ(reader->rows(QStringLiteral("0012"), 1).size(), 1u);
}

TEST_F(ZmianaNumeruTest, AFailedRenumberingIsReportedAndStillAnnouncesTheChangedDevices)
{
    kavtest::ScopedFakeDialogs dialogs;
    QFile::remove(mailboxPath());

    EXPECT_FALSE(ZmienNumerUrzadzeniaWKluczach(QStringLiteral("0044"), QStringLiteral("0012")));

    EXPECT_TRUE(zmianyDoWyslania().ZmianaUrzadzen) << "the devices table was renumbered all the same";
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

}  // namespace
