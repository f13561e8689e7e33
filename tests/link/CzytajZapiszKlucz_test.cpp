// The mailbox accessor: reading and writing single rows of klucze, the clock
// broadcast, renumbering a device's rows, and failures.

#include "link/CzytajZapiszKlucz.h"

#include "core/Instalacja.h"
#include "link/MailboxFixture.h"
#include "link/Skrytki.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/ProgramState.h"
#include "state/ZmianyDoWyslania.h"
#include "support/FakeDialogService.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QObject>
#include <QTimer>

#include <optional>

using kavtest::SimulatedReader;

namespace {

// Checks the functions that read and write rows of klucze against the rows really stored, which
// the fixture's reader and plain SQL give independently of the accessor. A test plants rows, calls
// CzytajZapiszKlucz with a device, a row number, a mode and a value, then compares both the
// returned row and the stored one. The mode's bits name the columns to write; Odczyt writes none.
// Two derived fixtures add rows for the clock broadcast and for renumbering. CZAS and Nazwa have
// fixed widths of 5 and 20, hence the two blanks here.
const QString Blank5 = QString(5, QLatin1Char(' '));
const QString Blank20 = QString(20, QLatin1Char(' '));

// Builds a value in the order of WierszKlucza's fields. The number comes last and may be left out,
// as most expected rows have 0 there.
WierszKlucza row(const QString& txt, std::uint8_t typZD, const QString& czas, const QString& nazwa,
                 std::int16_t nrKlucza = 0)
{
    return WierszKlucza{txt, typZD, czas, nazwa, nrKlucza};
}

// A row holding something in every column, so that a result that merely
// hands back the caller's values shows.
WierszKlucza filledRow()
{
    return row(QStringLiteral("stary tekst"), 77, QStringLiteral("12345"),
               QStringLiteral("Nazwa sprzed odczytu"), -5);
}

// Compares column by column, so that a failure names the column and the others are still checked.
void expectRow(const WierszKlucza& actual, const WierszKlucza& expected)
{
    EXPECT_EQ(actual.TXT, expected.TXT);
    EXPECT_EQ(actual.TypZD, expected.TypZD);
    EXPECT_EQ(actual.CZAS, expected.CZAS);
    EXPECT_EQ(actual.Nazwa, expected.Nazwa);
    EXPECT_EQ(actual.NrKlucza, expected.NrKlucza);
}

class CzytajZapiszKluczTest : public kavtest::MailboxFixture {
protected:
    std::size_t rowCount(const QString& device, int nrst) { return reader->rows(device, nrst).size(); }

    // The single stored row of the pair.
    SimulatedReader::Row storedRow(const QString& device, int nrst)
    {
        // A wrong count is reported but does not end the test, so an empty result is answered with
        // an empty row instead of reading past the end.
        const auto rows = reader->rows(device, nrst);
        EXPECT_EQ(rows.size(), 1u) << device.toStdString() << "/" << nrst;
        return rows.empty() ? SimulatedReader::Row{} : rows[0];
    }
};

// --- Reading ---

TEST_F(CzytajZapiszKluczTest, ReadingAnEmptyOrMissingRowGivesTheBlankDefaults)
{
    struct Case {
        const char* what;
        const char* device;
        std::uint8_t nrst;
    };
    // Three ways to have nothing: a row with Null columns, a missing row of a known device, and a
    // device without rows. The caller must not be able to tell them apart.
    const Case cases[] = {
        {"slot 006 of the template: a blank and Null columns", "9999", 6},
        {"a position row nobody wrote", "0012", 50},
        {"a device that has no rows at all", "0321", 208},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WynikKlucza wynik = CzytajZapiszKlucz(QString::fromLatin1(c.device), c.nrst, TrybKlucza::Odczyt,
                                                    filledRow());
        // A read reports success even when there is no row, so the flag says nothing about whether
        // one was found.
        EXPECT_TRUE(wynik.zapisano);
        expectRow(wynik.wiersz, WierszKlucza{});
    }
    EXPECT_EQ(rowCount(QStringLiteral("0012"), 50), 0u) << "a read creates no row";
}

TEST_F(CzytajZapiszKluczTest, ReadingARowTakesItsColumnsAsStoredAndFixesTheLengthOfCzasAndNazwa)
{
    // CZAS and Nazwa are stored shorter than their widths and NrKlucza is left Null, so padding
    // and the default both have to come from the read.
    sql(QStringLiteral("INSERT INTO klucze (NumerUrzadzenia, NRST, TXT, TypZD, CZAS, Nazwa) "
                       "VALUES ('0012', '005', 'OK   ', 104, '7', 'Serwerownia')"));

    const WynikKlucza wynik = CzytajZapiszKlucz(QStringLiteral("0012"), 5, TrybKlucza::Odczyt, filledRow());

    EXPECT_TRUE(wynik.zapisano);
    EXPECT_EQ(wynik.wiersz.TXT, QStringLiteral("OK   ")) << "texts are not trimmed";
    EXPECT_EQ(wynik.wiersz.TypZD, 104);
    EXPECT_EQ(wynik.wiersz.CZAS, QStringLiteral("7    "));
    // The name has 11 characters and gets 9 blanks, which makes 20.
    EXPECT_EQ(wynik.wiersz.Nazwa, QStringLiteral("Serwerownia         "));
    EXPECT_EQ(wynik.wiersz.NrKlucza, 0);
}

TEST_F(CzytajZapiszKluczTest, ReadingWithoutTheMailboxDatabaseGivesTheBlankDefaults)
{
    // Without the file a read still succeeds and gives the defaults, whereas a write in the same
    // state returns false.
    QFile::remove(mailboxPath());

    const WynikKlucza wynik = CzytajZapiszKlucz(QStringLiteral("9999"), 3, TrybKlucza::Odczyt, filledRow());

    EXPECT_TRUE(wynik.zapisano);
    expectRow(wynik.wiersz, WierszKlucza{});
}

TEST_F(CzytajZapiszKluczTest, DeviceNumbersWithAndWithoutLeadingZerosAddressTheSameRows)
{
    WierszKlucza w;
    w.TXT = QStringLiteral("True");
    ASSERT_TRUE(CzytajZapiszKlucz(QStringLiteral("12"), 209, TrybKlucza::TXT, w).zapisano);
    w.TXT = QStringLiteral("False");
    ASSERT_TRUE(CzytajZapiszKlucz(QStringLiteral("0012"), 209, TrybKlucza::TXT, w).zapisano);

    // The write under 12 made the row and the one under 0012 found it again; without padding there
    // would be two rows, and a read could give the older text.
    ASSERT_EQ(rowCount(QStringLiteral("0012"), 209), 1u);
    EXPECT_EQ(storedRow(QStringLiteral("0012"), 209).txt.toString(), QStringLiteral("False"));
    EXPECT_EQ(CzytajZapiszKlucz(QStringLiteral("12"), 209, TrybKlucza::Odczyt).wiersz.TXT, QStringLiteral("False"));
}

// NrKlucza is read for every device, whatever device is the current one; a
// value that is no 16-bit number reads 0.
TEST_F(CzytajZapiszKluczTest, NrKluczaIsReadWhateverTheCurrentDevice)
{
    // NrKlucza is given as text, so the values can be ones that no 16-bit field would hold.
    sql(QStringLiteral("INSERT INTO klucze (NumerUrzadzenia, NRST, TXT, NrKlucza) VALUES "
                       "('0030', '001', 'Drzwi', '  321'), ('0030', '002', ' ', NULL), "
                       "('0030', '003', ' ', 'abc'), ('0030', '004', ' ', '70000'), "
                       "('0030', '005', ' ', '-12'), ('0030', '006', ' ', '32767'), "
                       "('0030', '007', ' ', '-32769')"));
    struct Row {
        const char* what;
        std::uint8_t nrst;
        std::int16_t expected;
    };
    // Both ends of the range are tried: 32767 still fits, while -32769 lies one below the smallest
    // value and gives 0, as 70000 does. Out-of-range numbers are neither cut off nor wrapped
    // round.
    const Row rows[] = {
        {"a number with blanks before it", 1, 321},
        {"Null", 2, 0},
        {"no row", 99, 0},
        {"not a number", 3, 0},
        {"too large for 16 bits", 4, 0},
        {"negative", 5, -12},
        {"the largest 16-bit number", 6, 32767},
        {"too small for 16 bits", 7, 0},
    };
    struct Current {
        const char* what;
        std::optional<const char*> type;  // none: no current device
    };
    const Current currents[] = {
        {"a TROM panel current", "TROM"},
        {"a KAV current", "KAV"},
        {"no current device", std::nullopt},
    };
    for (const Current& current : currents) {
        SCOPED_TRACE(current.what);
        // The current device is 0012 or none, while the rows read belong to 0030, so a result that
        // depended on the current device would differ between the rounds.
        if (current.type) {
            Urzadzenie u;
            u.Numer = QStringLiteral("0012");
            u.Typ = QString::fromLatin1(*current.type);
            biezaceUrzadzenie().wybierz(u.Numer, u);
        } else {
            biezaceUrzadzenie().przywroc();
        }
        for (const Row& r : rows) {
            SCOPED_TRACE(r.what);
            WierszKlucza w = filledRow();
            w.NrKlucza = -5;  // what a previous read might have left
            EXPECT_EQ(CzytajZapiszKlucz(QStringLiteral("0030"), r.nrst, TrybKlucza::Odczyt, w).wiersz.NrKlucza,
                      r.expected);
        }
    }
}

// --- Writing ---

TEST_F(CzytajZapiszKluczTest, AWriteIntoAMissingSlotCreatesItWithTheOtherColumnsFromTheValue)
{
    // Removes all mailbox rows, so that the write has to insert slot 2 instead of updating it.
    sql(QStringLiteral("DELETE FROM klucze WHERE NumerUrzadzenia = '9999'"));
    const WierszKlucza w = row(QStringLiteral("STOP"), 3, QStringLiteral("1234567"),  // CZAS cut to 5
                               QStringLiteral("abc"), 99);                             // Nazwa padded to 20

    // The mode names TXT alone, yet TypZD, CZAS and Nazwa are stored too, because the row is new.
    const WynikKlucza wynik = CzytajZapiszKlucz(SkrzynkaWymiany, SkrytkaKopii, TrybKlucza::TXT, w);

    ASSERT_TRUE(wynik.zapisano);
    const QString nazwa = QStringLiteral("abc") + QString(17, QLatin1Char(' '));
    const auto stored = storedRow(QStringLiteral("9999"), 2);
    EXPECT_EQ(stored.txt.toString(), QStringLiteral("STOP"));
    EXPECT_EQ(stored.typZD.toInt(), 3);
    EXPECT_EQ(stored.czas.toString(), QStringLiteral("12345"));
    EXPECT_EQ(stored.nazwa.toString(), nazwa);
    EXPECT_FALSE(stored.nrKlucza.isValid()) << "the accessor never writes NrKlucza";
    // The caller's 99 must not come back: the result shows the row as stored, where NrKlucza is
    // Null and reads as 0.
    expectRow(wynik.wiersz, row(QStringLiteral("STOP"), 3, QStringLiteral("12345"), nazwa, 0));
}

// A new row gets all four columns from the value whatever the mode; its text
// is a single blank unless the TXT bit is written. The result is the row as
// stored.
TEST_F(CzytajZapiszKluczTest, ANewRowGetsEveryColumnAndItsTextOnlyWithTheTxtBit)
{
    struct Case {
        const char* what;
        std::uint8_t nrst;
        std::uint8_t tryb;
        const char* txt;  // expected
    };
    // Each case has a row number of its own, so that every write meets a missing row. The same
    // number twice would test an update the second time.
    const Case cases[] = {
        {"TXT", 11, TrybKlucza::TXT, "tekst"},
        {"TypZD", 12, TrybKlucza::TypZD, " "},
        {"CZAS", 13, TrybKlucza::CZAS, " "},
        {"Nazwa", 14, TrybKlucza::Nazwa, " "},
        {"TXT and Nazwa", 15, TrybKlucza::TXT | TrybKlucza::Nazwa, "tekst"},
        {"CZAS and Nazwa", 16, TrybKlucza::CZAS | TrybKlucza::Nazwa, " "},
        {"all four", 17, TrybKlucza::TXT | TrybKlucza::TypZD | TrybKlucza::CZAS | TrybKlucza::Nazwa, "tekst"},
    };
    const WierszKlucza w =
        row(QStringLiteral("tekst"), 42, QStringLiteral("9"), QStringLiteral("Klucz do magazynu"), 7);
    // What all cases share: CZAS with 4 blanks added to 1 character, Nazwa with 3 added to 17. The
    // text is filled in for each case, and the 7 given as NrKlucza is expected to be lost.
    const WierszKlucza asStored(row(QString(), 42, QStringLiteral("9    "), QStringLiteral("Klucz do magazynu   ")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WynikKlucza wynik = CzytajZapiszKlucz(QStringLiteral("0007"), c.nrst, c.tryb, w);
        ASSERT_TRUE(wynik.zapisano);

        WierszKlucza expected = asStored;
        expected.TXT = QString::fromLatin1(c.txt);
        expectRow(wynik.wiersz, expected);
        const auto stored = storedRow(QStringLiteral("0007"), c.nrst);
        EXPECT_EQ(stored.txt.toString(), expected.TXT);
        EXPECT_EQ(stored.typZD.toInt(), 42);
        EXPECT_EQ(stored.czas.toString(), expected.CZAS);
        EXPECT_EQ(stored.nazwa.toString(), expected.Nazwa);
        EXPECT_FALSE(stored.nrKlucza.isValid());
    }
}

TEST_F(CzytajZapiszKluczTest, AWriteChangesOnlyTheColumnsItsModeNamesAndReturnsTheWholeRow)
{
    sql(QStringLiteral("INSERT INTO klucze (NumerUrzadzenia, NRST, TXT, TypZD, CZAS, Nazwa, NrKlucza) "
                       "VALUES ('0007', '015', '2024-01-01 10:00', 5, 'x', 'Brama', '2')"));
    // Differs from the stored row in every column, so any column written beyond the mode's would
    // show.
    const WierszKlucza w = row(QStringLiteral("nowy"), 105, QStringLiteral("99"), QStringLiteral("inna"), 8);

    const WynikKlucza wynik = CzytajZapiszKlucz(QStringLiteral("0007"), 15, TrybKlucza::TypZD, w);

    ASSERT_TRUE(wynik.zapisano);
    const auto stored = storedRow(QStringLiteral("0007"), 15);
    EXPECT_EQ(stored.txt.toString(), QStringLiteral("2024-01-01 10:00"));
    EXPECT_EQ(stored.typZD.toInt(), 105);
    // The stored value keeps its single character: columns outside the mode are not even padded in
    // the table. Padding happens in the returned row, as the last check shows.
    EXPECT_EQ(stored.czas.toString(), QStringLiteral("x"));
    EXPECT_EQ(stored.nazwa.toString(), QStringLiteral("Brama"));
    EXPECT_EQ(stored.nrKlucza.toString(), QStringLiteral("2"));
    expectRow(wynik.wiersz, row(QStringLiteral("2024-01-01 10:00"), 105, QStringLiteral("x    "),
                                QStringLiteral("Brama") + QString(15, QLatin1Char(' ')), 2));
}

// SAZMIANY writes TXT and CZAS of the command slot; the row it returns still
// names the device of the KONFIG written there before.
TEST_F(CzytajZapiszKluczTest, AfterSazmianyTheCommandSlotStillNamesTheDeviceOfTheLastKonfig)
{
    WierszKlucza konfig;
    konfig.TXT = QStringLiteral("KONFIG");
    konfig.Nazwa = QStringLiteral("0012");
    ASSERT_TRUE(
        CzytajZapiszKlucz(SkrzynkaWymiany, SkrytkaPolecen, TrybKlucza::TXT | TrybKlucza::Nazwa, konfig).zapisano);

    WierszKlucza sazmiany;
    sazmiany.TXT = QStringLiteral("SAZMIANY");
    sazmiany.CZAS = QStringLiteral("42");
    // The value's Nazwa is blank and the mode leaves that bit out. Were Nazwa written as well, the
    // device number of the KONFIG would be wiped from the slot.
    const WynikKlucza wynik =
        CzytajZapiszKlucz(SkrzynkaWymiany, SkrytkaPolecen, TrybKlucza::TXT | TrybKlucza::CZAS, sazmiany);

    ASSERT_TRUE(wynik.zapisano);
    EXPECT_EQ(wynik.wiersz.Nazwa, QStringLiteral("0012") + QString(16, QLatin1Char(' ')));
    EXPECT_EQ(wynik.wiersz.TXT, QStringLiteral("SAZMIANY"));
    const auto stored = storedRow(QStringLiteral("9999"), 3);
    EXPECT_EQ(stored.txt.toString(), QStringLiteral("SAZMIANY"));
    EXPECT_EQ(stored.czas.toString(), QStringLiteral("42   "));
    EXPECT_EQ(stored.nazwa.toString(), QStringLiteral("0012") + QString(16, QLatin1Char(' ')));
}

// Nothing is kept between calls: each result is the addressed row alone, and
// a new row takes its columns from its own call's value.
TEST_F(CzytajZapiszKluczTest, TwoCallsNeverInfluenceEachOther)
{
    // Row 20 is planted with values unlike those of the first write, so that anything carried over
    // from one call to the next can be recognised.
    sql(QStringLiteral("INSERT INTO klucze (NumerUrzadzenia, NRST, TXT, TypZD, CZAS, Nazwa, NrKlucza) "
                       "VALUES ('0007', '020', 'stan', 9, 'c', 'Szafa', '4')"));
    const WierszKlucza first = row(QStringLiteral("pierwszy"), 33, QStringLiteral("11111"),
                                   QStringLiteral("Pierwsza nazwa"), 6);
    ASSERT_TRUE(CzytajZapiszKlucz(QStringLiteral("0007"), 15, TrybKlucza::TXT | TrybKlucza::TypZD |
                                                                  TrybKlucza::CZAS | TrybKlucza::Nazwa,
                                  first)
                    .zapisano);

    SCOPED_TRACE("a read of another row after a write");
    expectRow(CzytajZapiszKlucz(QStringLiteral("0007"), 20, TrybKlucza::Odczyt).wiersz,
              row(QStringLiteral("stan"), 9, QStringLiteral("c    "), QStringLiteral("Szafa").leftJustified(20), 4));
    // Row 21 does not exist. It has to read as blank although a filled row was read just before.
    expectRow(CzytajZapiszKlucz(QStringLiteral("0007"), 21, TrybKlucza::Odczyt).wiersz, WierszKlucza{});

    SCOPED_TRACE("a new row written after a read of a filled one");
    WierszKlucza only;
    only.TXT = QStringLiteral("drugi");
    // Only the text was set, so the new row's other columns must be the value's own defaults: 0
    // and blanks, nothing from row 20 or from the first write.
    expectRow(CzytajZapiszKlucz(QStringLiteral("0007"), 22, TrybKlucza::TXT, only).wiersz,
              row(QStringLiteral("drugi"), 0, Blank5, Blank20));
    const auto stored = storedRow(QStringLiteral("0007"), 22);
    EXPECT_EQ(stored.typZD.toInt(), 0);
    EXPECT_EQ(stored.czas.toString(), Blank5);
    EXPECT_EQ(stored.nazwa.toString(), Blank20);
}

// No event processing happens inside the accessor: a pending timer waits for
// the caller's event loop.
TEST_F(CzytajZapiszKluczTest, TheAccessorLetsNoPendingTimerRun)
{
    QObject context;  // drops the timer should the test end before it runs
    bool timerRan = false;
    // A timer of 0 ms runs at the next turn of the event loop, so any processing of events inside
    // the calls below would set the flag.
    QTimer::singleShot(0, &context, [&] { timerRan = true; });

    ASSERT_TRUE(ZapiszSkrytke(SkrytkaKomunikatow, QStringLiteral("Zmiana")));
    EXPECT_EQ(CzytajSkrytke(SkrytkaKomunikatow), QStringLiteral("Zmiana"));
    WierszKlucza zegar;
    zegar.TXT = UstawienieZegara;
    // The third path: after a slot's write and read comes the broadcast, which runs a statement of
    // its own.
    CzytajZapiszKlucz(QStringLiteral("0012"), WierszZegara, TrybKlucza::TXT, zegar);
    EXPECT_FALSE(timerRan);

    QCoreApplication::processEvents();
    EXPECT_TRUE(timerRan) << "the timer was pending all along";
}

// A write that does not reach the database is reported, so a caller that
// would go on to wait for a reply does not count the command as posted.
TEST_F(CzytajZapiszKluczTest, AFailedWriteReturnsFalseAndLeavesTheConnectionUsable)
{
    EXPECT_FALSE(ZapiszSkrytke(SkrytkaPolecen, QString(61, QLatin1Char('X'))))
        << "a text longer than the column";
    // The slot still holds its blank from the template; the text was not cut to fit.
    EXPECT_EQ(reader->slotText(SkrytkaPolecen), QStringLiteral(" "));
    WierszKlucza w;
    w.TXT = QString(61, QLatin1Char('X'));
    // The same failure through the general accessor, which reports it in the result's flag.
    EXPECT_FALSE(CzytajZapiszKlucz(SkrzynkaWymiany, SkrytkaPolecen, TrybKlucza::TXT, w).zapisano);

    // A write that fits must succeed right after the failed ones, which it could not if they had
    // left the connection unusable.
    EXPECT_TRUE(ZapiszSkrytke(SkrytkaPolecen, QStringLiteral("DODAJ")));
    // Closes the program's connections so that the text read next comes from the database file and
    // not from an open transaction.
    ZamknijPolaczeniaProgramu();  // what the next write finds must have been committed
    EXPECT_EQ(reader->slotText(SkrytkaPolecen), QStringLiteral("DODAJ"));
}

TEST_F(CzytajZapiszKluczTest, AWriteWithoutTheMailboxDatabaseReturnsFalseWithoutAMessage)
{
    // The fake dialogs record each message, so the last check can prove that these failures stay
    // silent. A failed broadcast, in contrast, shows the error.
    kavtest::ScopedFakeDialogs dialogs;
    QFile::remove(mailboxPath());

    EXPECT_FALSE(ZapiszSkrytke(SkrytkaPolecen, QStringLiteral("SAZMIANY")));
    WierszKlucza w;
    w.Nazwa = QStringLiteral("Brama");
    EXPECT_FALSE(CzytajZapiszKlucz(QStringLiteral("0012"), 15, TrybKlucza::Nazwa, w).zapisano);
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

TEST_F(CzytajZapiszKluczTest, TheAccessorOpensTheMailboxConnectionAgainWhenSomethingClosedIt)
{
    ASSERT_TRUE(ZapiszSkrytke(SkrytkaKomunikatow, QStringLiteral("Zmiana")));
    ASSERT_TRUE(BazaKlucze().isOpen());
    // Closes the connection behind the accessor's back, after a first write has made sure that it
    // was open.
    BazaKlucze().close();

    EXPECT_EQ(CzytajSkrytke(SkrytkaKomunikatow), QStringLiteral("Zmiana"));
    EXPECT_TRUE(BazaKlucze().isOpen());
}

// --- The clock broadcast ---

class ZegarTest : public CzytajZapiszKluczTest {
protected:
    // The base fixture comes first, since it provides the table these rows go into. Device 0005
    // gets no row 207 on purpose, and the mailbox has one that must survive. Row 208 of 0012 is
    // there to show that other rows are left alone.
    void SetUp() override
    {
        CzytajZapiszKluczTest::SetUp();
        sql(QStringLiteral("INSERT INTO klucze (NumerUrzadzenia, NRST, TXT) VALUES "
                           "('0001', '207', ' '), ('0012', '207', 'stare'), ('0400', '207', ' '), "
                           "('9999', '207', 'skrzynka'), ('0012', '208', 'Polaczenie OK')"));
    }

    // A value with just the text set, the clock text unless a test gives another one.
    static WierszKlucza clock(const QString& txt = UstawienieZegara)
    {
        WierszKlucza w;
        w.TXT = txt;
        return w;
    }

    // Checks the three devices that have row 207, and then what a statement with too wide a
    // condition would have changed: the mailbox, another row, and a device without the row.
    void expectBroadcast()
    {
        for (const char* device : {"0001", "0012", "0400"}) {
            SCOPED_TRACE(device);
            EXPECT_EQ(storedRow(QString::fromLatin1(device), 207).txt.toString(), UstawienieZegara);
        }
        EXPECT_EQ(storedRow(QStringLiteral("9999"), 207).txt.toString(), QStringLiteral("skrzynka"));
        EXPECT_EQ(storedRow(QStringLiteral("0012"), 208).txt.toString(), QStringLiteral("Polaczenie OK"));
        EXPECT_EQ(rowCount(QStringLiteral("0005"), 207), 0u) << "a device without row 207 gets none";
    }

    // Row 207 of every device as before the call.
    void expectNoBroadcast()
    {
        // Device 0012 is left out, because the tests that use this write its row themselves and
        // check it on their own.
        EXPECT_EQ(storedRow(QStringLiteral("0001"), 207).txt.toString(), QStringLiteral(" "));
        EXPECT_EQ(storedRow(QStringLiteral("0400"), 207).txt.toString(), QStringLiteral(" "));
        EXPECT_EQ(storedRow(QStringLiteral("9999"), 207).txt.toString(), QStringLiteral("skrzynka"));
    }
};

TEST_F(ZegarTest, SettingTheClockOfOneDeviceWritesRow207OfEveryDeviceButNotTheMailbox)
{
    // The addressed device has no row 207 itself, and still the rows of the others are set: the
    // number given does not limit the broadcast.
    EXPECT_TRUE(CzytajZapiszKlucz(QStringLiteral("0005"), WierszZegara, TrybKlucza::TXT, clock()).zapisano);

    expectBroadcast();
}

TEST_F(ZegarTest, AnyModeWithTheTxtBitBroadcasts)
{
    WierszKlucza w = clock();
    // Given along with the Nazwa bit to show that it has no effect here: a broadcast sets the text
    // and drops the name.
    w.Nazwa = QStringLiteral("Zegar");
    EXPECT_TRUE(CzytajZapiszKlucz(QStringLiteral("0012"), WierszZegara, TrybKlucza::TXT | TrybKlucza::Nazwa, w)
                    .zapisano);

    expectBroadcast();
    EXPECT_FALSE(storedRow(QStringLiteral("0012"), 207).nazwa.isValid()) << "only TXT is broadcast";
}

// Only a write of exactly the clock text into row 207 broadcasts; anything
// else reads or writes that one row.
TEST_F(ZegarTest, EveryOtherAccessOfRow207IsAnOrdinaryOne)
{
    struct Case {
        const char* what;
        const char* device;
        std::uint8_t nrst;
        std::uint8_t tryb;
        const char* txt;
        const char* expected;  // TXT of the device's row afterwards, and of the result
    };
    // The cases run one after another on the same rows. The first two expect the planted text and
    // so must come before the third, which replaces it. That one differs from the clock text by a
    // single trailing blank, which is enough to make it an ordinary write.
    const Case cases[] = {
        {"reading row 207, the clock text given", "0012", WierszZegara, TrybKlucza::Odczyt, "2010-10-10", "stare"},
        {"writing Nazwa of row 207, the clock text given", "0012", WierszZegara, TrybKlucza::Nazwa, "2010-10-10",
         "stare"},
        {"another text", "0012", WierszZegara, TrybKlucza::TXT, "2010-10-10 ", "2010-10-10 "},
        {"the clock text into another row", "0012", 208, TrybKlucza::TXT, "2010-10-10", "2010-10-10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString device = QString::fromLatin1(c.device);
        const WynikKlucza wynik = CzytajZapiszKlucz(device, c.nrst, c.tryb, clock(QString::fromLatin1(c.txt)));
        EXPECT_TRUE(wynik.zapisano);
        // The result must agree with the stored row: when the text was not written, the row's own
        // text comes back and not the caller's.
        EXPECT_EQ(wynik.wiersz.TXT, QString::fromLatin1(c.expected));
        EXPECT_EQ(storedRow(device, c.nrst).txt.toString(), QString::fromLatin1(c.expected));
        expectNoBroadcast();
    }

    // The broadcast's own value comes back; a device without row 207 gets none.
    const WynikKlucza wynik = CzytajZapiszKlucz(QStringLiteral("0005"), WierszZegara, TrybKlucza::TXT, clock());
    // The result carries the given text although 0005 has no row to read it from, so it does not
    // prove that this device was reached.
    EXPECT_EQ(wynik.wiersz.TXT, UstawienieZegara);
    EXPECT_EQ(rowCount(QStringLiteral("0005"), 207), 0u);
}

TEST_F(ZegarTest, AFailedBroadcastShowsTheDatabaseErrorAndReturnsFalse)
{
    kavtest::ScopedFakeDialogs dialogs;
    // The message has to be announced before the failing call. Its expected text is the table's
    // name, which the database error mentions.
    dialogs->expectMessage(platform::ui::MsgResult::OK, QStringLiteral("klucze"));
    // The file stays and just the table goes, so the connection opens and the statement itself
    // fails.
    sql(QStringLiteral("DROP TABLE klucze"));

    EXPECT_FALSE(CzytajZapiszKlucz(QStringLiteral("0012"), WierszZegara, TrybKlucza::TXT, clock()).zapisano);

    dialogs->verify();
    ASSERT_EQ(dialogs->calls().size(), 1);
    EXPECT_EQ(dialogs->calls()[0].buttons, platform::ui::MsgButtons::OK);
    // The failed statement must have been rolled back; a transaction left open would hold up later
    // writes.
    EXPECT_FALSE(BazaKlucze().inTransaction());
}

// --- Renumbering a device's rows ---

class ZmianaNumeruTest : public CzytajZapiszKluczTest {
protected:
    void SetUp() override
    {
        CzytajZapiszKluczTest::SetUp();
        // The old number 0012 and the new number 0044 both have a row 001, so a plain change of
        // number would leave two. Row 150 exists under 0044 alone, and 0013 is a neighbour that
        // must not be touched.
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
    // The new number comes first, the old one second.
    EXPECT_TRUE(ZmienNumerUrzadzeniaWKluczach(QStringLiteral("0044"), QStringLiteral("0012")));

    EXPECT_TRUE(reader->rows(QStringLiteral("0012"), 1).empty());
    EXPECT_TRUE(reader->rows(QStringLiteral("0012"), 208).empty());
    const auto first = reader->rows(QStringLiteral("0044"), 1);
    ASSERT_EQ(first.size(), 1u) << "each (device, row) pair stays single";
    // Biuro came with the moved device. Stary klucz under the same pair would mean that the stale
    // rows were not removed before the move.
    EXPECT_EQ(first[0].nazwa.toString(), QStringLiteral("Biuro"));
    EXPECT_EQ(reader->rows(QStringLiteral("0044"), 2)[0].nazwa.toString(), QStringLiteral("Magazyn"));
    EXPECT_EQ(reader->rows(QStringLiteral("0044"), 208)[0].txt.toString(), QStringLiteral("Brak polaczenia"));
    EXPECT_TRUE(reader->rows(QStringLiteral("0044"), 150).empty()) << "no name of the old device stays";
    EXPECT_EQ(reader->rows(QStringLiteral("0013"), 1).size(), 1u);
    EXPECT_EQ(reader->rows(QStringLiteral("9999"), 1).size(), 1u);
    // The renumbering also marks the devices as changed, so that the change is sent on.
    EXPECT_TRUE(zmianyDoWyslania().ZmianaUrzadzen);
}

TEST_F(ZmianaNumeruTest, RenumberingNeverTouchesTheMailboxOrAnnulsItself)
{
    struct Case {
        const char* what;
        const char* nowy;
        const char* stary;
    };
    // Refused in both directions: moving onto 9999 would first delete the slots, and moving away
    // from it would turn them into a device's rows.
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
    // 12 and 0012 are the same device. Had the rows of the new number been deleted first as usual,
    // the device would have lost its own, so equal numbers must be recognised after padding.
    EXPECT_EQ(reader->rows(QStringLiteral("0012"), 1).size(), 1u);
}

TEST_F(ZmianaNumeruTest, AFailedRenumberingIsReportedAndStillAnnouncesTheChangedDevices)
{
    kavtest::ScopedFakeDialogs dialogs;
    // Without the file no row can be moved, which makes the call return false.
    QFile::remove(mailboxPath());

    EXPECT_FALSE(ZmienNumerUrzadzeniaWKluczach(QStringLiteral("0044"), QStringLiteral("0012")));

    EXPECT_TRUE(zmianyDoWyslania().ZmianaUrzadzen) << "the devices table was renumbered all the same";
    // The failure is told by the return value alone; no message appears.
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

}  // namespace
