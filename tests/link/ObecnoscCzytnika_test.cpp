// The reader program's liveness, read from the heartbeat that the simulated
// reader program writes into the mailbox of a test installation.

#include "link/ObecnoscCzytnika.h"

#include "state/Opcje.h"
#include "state/ProgramState.h"
#include "state/StanCzytnika.h"
#include "support/FakeDialogService.h"
#include "support/NaInstalacji.h"
#include "support/SimulatedReader.h"
#include "support/TestInstallation.h"
#include "time/Clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using platform::ui::MsgIcon;

namespace {

// Noon leaves room on both sides: the heartbeats used here, from two minutes old to an hour ahead,
// all fall on the same date.
const QDateTime kNow(QDate(2024, 5, 6), QTime(12, 0, 0));
const QString kActive = QStringLiteral("Program KAV-READ jest aktywny.");
const QString kOff = QStringLiteral("Program KAV-READ jest wyłączony.");
const QString kAliveCaption = QStringLiteral("Konfiguracja systemu.Program KAV-READ jest aktywny.");
const QString kLast = QStringLiteral("Ostatnie zgłoszenie - ");
const QString kNoDevices = QStringLiteral("Brak urządzeń.");

// The step's message for the operator: none, or an OK box of this text
// without an icon.
void expectMessage(const WidokCzytnika& widok, const std::optional<QString>& text)
{
    // Guards the access to the message below. A failed ASSERT leaves only this helper, and the
    // calling test goes on with its next line.
    ASSERT_EQ(widok.wiadomosc.has_value(), text.has_value())
        << (widok.wiadomosc ? widok.wiadomosc->tekst.toStdString() : std::string("no message"));
    if (!text)
        return;
    EXPECT_EQ(widok.wiadomosc->tekst, *text);
    EXPECT_EQ(widok.wiadomosc->ikona, MsgIcon::None);
}

// QDateTime compares moments, not clock readings. Expecting UTC pins the parsed result to the
// reading in the text, whatever the time zone of the machine running the test.
QDateTime wall(const QDate& date, const QTime& time)
{
    return QDateTime(date, time, Qt::UTC);
}

// --- Heartbeat texts and ages (no installation needed) ---

struct FormCase {
    const char* text;
    std::optional<QDateTime> expected;
};

// Extra spaces around and between the parts are accepted, a one-digit hour too, and missing
// seconds or a missing time count as zero. The date is stricter: "24-5-6" fails for its one-digit
// month and day, and so do a "T" between the parts and anything after the time.
const FormCase kForms[] = {
    {"2024-05-06 14:03:07", wall({2024, 5, 6}, {14, 3, 7})},
    {"   2024-05-06   14:03:07   ", wall({2024, 5, 6}, {14, 3, 7})},
    {"2024-05-06 9:03:07", wall({2024, 5, 6}, {9, 3, 7})},
    {"2024-05-06 14:03", wall({2024, 5, 6}, {14, 3, 0})},
    {"2024-05-06", wall({2024, 5, 6}, {0, 0, 0})},
    {"06-05-2024 14:03:07", wall({2024, 5, 6}, {14, 3, 7})},
    {"06.05.2024 14:03:07", wall({2024, 5, 6}, {14, 3, 7})},
    {"2024.05.06 14:03:07", wall({2024, 5, 6}, {14, 3, 7})},
    {"2024/05/06 14:03:07", wall({2024, 5, 6}, {14, 3, 7})},
    {"24-05-06 14:03:07", wall({2024, 5, 6}, {14, 3, 7})},   // the default short format
    {"06.05.24 14:03:07", wall({2024, 5, 6}, {14, 3, 7})},
    {"99-12-31 23:59:59", wall({1999, 12, 31}, {23, 59, 59})},
    // Not a date and time.
    {"", std::nullopt},
    {"      ", std::nullopt},
    {"OK", std::nullopt},
    {"14:03:07", std::nullopt},
    {"2024-13-06 14:03:07", std::nullopt},
    {"2024-05-06 25:00:00", std::nullopt},
    {"2024-05-06 14:03:07 PM", std::nullopt},
    {"24-5-6 14:03:07", std::nullopt},
    {"2024-05-06T14:03:07", std::nullopt},
};

TEST(HeartbeatText, AcceptedFormsAndOthers)
{
    // The date formats of the options take part in the reading and are shared program state, so
    // the table needs the defaults back first.
    resetProgramState();
    for (const FormCase& c : kForms) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CzasZgloszenia(QString::fromUtf8(c.text)), c.expected);
    }
}

TEST(HeartbeatText, TheOptionsFormatsComeBeforeTheOtherTwoDigitYearForms)
{
    resetProgramState();
    // This text fits two forms: 24 May 2006 with the year first, 6 May 2024 with the day first.
    // The short format in the options decides, and a change to it takes effect on the next call.
    const QString text = QStringLiteral("06-05-24 14:03:07");
    EXPECT_EQ(CzasZgloszenia(text), wall({2006, 5, 24}, {14, 3, 7}));  // yy-MM-dd
    opcje().FormatDatyKrotkiej = QStringLiteral("dd-MM-yy");
    EXPECT_EQ(CzasZgloszenia(text), wall({2024, 5, 6}, {14, 3, 7}));
    // The long format is consulted as well: with dd/MM/yyyy the text below is the sixth of May,
    // not the fifth of June.
    opcje().FormatDatyDlugiej = QStringLiteral("dd/MM/yyyy");
    EXPECT_EQ(CzasZgloszenia(QStringLiteral("06/05/2024 14:03:07")), wall({2024, 5, 6}, {14, 3, 7}));
}

// A case passes when the age is strictly below the threshold. Both are in thousandths of a day,
// that is 86.4 s: 259 s make 2.998 and pass 3.0, 260 s make 3.009 and don't.
struct AgeCase {
    int secondsOld;  // negative: in the future
    double threshold;
    bool passes;
};

// Ages are whole seconds: 259 s is below 3.0 thousandths of a day (259.2 s),
// 260 s is not; 8 s passes 0.1 (8.64 s), 9 s not; 17 s passes 0.2 (17.28 s).
// The age is now minus the heartbeat, so a time to come is younger than any
// threshold, however far ahead it lies.
const AgeCase kAges[] = {
    {259, ProgCoTrzydziesciTaktow, true}, {260, ProgCoTrzydziesciTaktow, false},
    {8, ProgPrzyWylaczonym, true},        {9, ProgPrzyWylaczonym, false},
    {17, ProgPrzyLogowaniu, true},        {18, ProgPrzyLogowaniu, false},
    {-9, ProgPrzyWylaczonym, true},       {-3600, ProgPrzyWylaczonym, true},
    {-3600, ProgCoTrzydziesciTaktow, true},
};

TEST(HeartbeatAge, ThresholdsInWholeSeconds)
{
    resetProgramState();
    for (const AgeCase& c : kAges) {
        SCOPED_TRACE(testing::Message() << c.secondsOld << " s, threshold " << c.threshold);
        // The double negative turns a negative age into a later time: -9 gives the text 12:00:09.
        const QString text = kNow.addSecs(-c.secondsOld).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        EXPECT_EQ(WiekZgloszenia(text, kNow) < c.threshold, c.passes);
    }
    // Now counts to the second: 8.9 s after a heartbeat is 8 s.
    EXPECT_LT(WiekZgloszenia(QStringLiteral("2024-05-06 12:00:00"), kNow.addMSecs(8900)), ProgPrzyWylaczonym);
    // A time with a fraction of a second isn't an accepted form, so it gets the same age as a
    // blank text.
    EXPECT_DOUBLE_EQ(WiekZgloszenia(QStringLiteral("2024-05-06 11:58:33.6"), kNow), WiekPustegoZgloszenia);
    EXPECT_DOUBLE_EQ(WiekZgloszenia(QStringLiteral(" "), kNow), WiekPustegoZgloszenia);
}

// --- The checks of the status timer and the login, against the simulated reader ---

class ReaderLivenessTest : public kavtest::NaInstalacji {
protected:
    void SetUp() override
    {
        // The base has to run first, because the simulated reader works in the folder of the
        // installation it creates. With the clock fixed, heartbeat and checks share one "now" and
        // the ages come out exact.
        NaInstalacji::SetUp();
        reader = std::make_unique<kavtest::SimulatedReader>(installation->folder());
        platform::time::setFixedTime(kNow);
    }

    void TearDown() override
    {
        // Checked after every test of this fixture, so a step that opened a dialog by itself would
        // fail whichever test ran it.
        EXPECT_TRUE(dialogs->calls().isEmpty()) << "the steps decide; they show nothing themselves";
        // The simulated reader is released while the installation whose folder it uses still
        // stands.
        reader.reset();
        NaInstalacji::TearDown();
    }

    // The simulated reader writes its heartbeat as of `seconds` ago.
    QString heartbeatSecondsAgo(int seconds)
    {
        // Counts from the current fixed time and not from kNow, so it follows a test that moves
        // the clock. A negative argument puts the heartbeat in the future.
        reader->setHeartbeatTime(platform::time::now().addSecs(-seconds));
        reader->writeHeartbeat();
        // Gives back the text as stored in the slot but without padding, which is how the captions
        // and messages show it.
        return reader->slotText(7).trimmed();
    }

    // Also uses up the message about coming alive, so that a test can expect silence or the
    // message about going off from its next check.
    void comeAliveBy30TickCheck()
    {
        heartbeatSecondsAgo(0);
        expectMessage(SprawdzObecnoscCzytnika(QString()), kActive);
        ASSERT_TRUE(stanCzytnika().ProgramOdczytuAktywny);
    }

    std::unique_ptr<kavtest::SimulatedReader> reader;
    // Lives as long as the fixture object, so its record of calls can still be read in TearDown.
    kavtest::ScopedFakeDialogs dialogs;
};

TEST_F(ReaderLivenessTest, FreshHeartbeatMakesTheReaderAliveOnTheFirstTick)
{
    heartbeatSecondsAgo(5);

    // The first argument is the phase of the blinking, the second the status text showing at the
    // moment. At 5 s the heartbeat is below the 8.64 s that a reader marked as off has to meet.
    const WidokCzytnika first = PokazStanCzytnika(true, kOff);

    EXPECT_TRUE(stanCzytnika().ProgramOdczytuAktywny);
    expectMessage(first, kActive);
    EXPECT_EQ(first.tytul, kAliveCaption);
    EXPECT_EQ(first.komunikat, kActive);  // the status 981 gives way
    // The tick that finds the reader alive sets caption and status but no icon; the next tick
    // brings the icon.
    EXPECT_EQ(first.ikona, std::nullopt);

    const WidokCzytnika next = PokazStanCzytnika(false, kActive);
    // In the false phase a live reader still has the steady icon; only a reader that is off
    // blinks.
    EXPECT_EQ(next.ikona, IkonaCzytnika);
    EXPECT_EQ(next.tytul, std::nullopt);
    EXPECT_EQ(next.komunikat, std::nullopt);
    expectMessage(next, std::nullopt);
}

TEST_F(ReaderLivenessTest, OtherStatusTextStaysWhenTheReaderComesAlive)
{
    heartbeatSecondsAgo(5);
    // Only the text about the reader being off gives way. Any other status belongs to something
    // else and must not be overwritten.
    const WidokCzytnika widok = PokazStanCzytnika(true, QStringLiteral("Proszę czekać."));
    expectMessage(widok, kActive);
    EXPECT_EQ(widok.komunikat, std::nullopt);
}

TEST_F(ReaderLivenessTest, TwoMinuteOldHeartbeatBlinksUntilThe30TickCheck)
{
    // 120 s lies between the two limits: too old for the 8.64 s of a display tick, young enough
    // for the 259.2 s of the 30-tick check. So the ticks leave the flag down and the check raises
    // it.
    const QString heartbeat = heartbeatSecondsAgo(120);

    const WidokCzytnika on = PokazStanCzytnika(true, QString());
    EXPECT_FALSE(stanCzytnika().ProgramOdczytuAktywny);
    EXPECT_EQ(on.ikona, IkonaCzytnika);
    EXPECT_EQ(on.tytul, kOff + kLast + heartbeat);
    // An empty status line is filled with the text about the reader being off, and the other phase
    // sets the same text again.
    EXPECT_EQ(on.komunikat, kOff);

    const WidokCzytnika off = PokazStanCzytnika(false, kOff);
    // The false phase swaps the icon and blanks the caption with a single space, so both blink
    // together.
    EXPECT_EQ(off.ikona, IkonaCzytnikaMrugniecie);
    EXPECT_EQ(off.tytul, QStringLiteral(" "));
    EXPECT_EQ(off.komunikat, kOff);
    expectMessage(on, std::nullopt);
    expectMessage(off, std::nullopt);

    const WidokCzytnika check = SprawdzObecnoscCzytnika(kOff);
    EXPECT_TRUE(stanCzytnika().ProgramOdczytuAktywny);
    expectMessage(check, kActive);
    // Unlike the display tick, the check adds the time of the last heartbeat to the caption.
    EXPECT_EQ(check.tytul, kAliveCaption + kLast + heartbeat);
    EXPECT_EQ(check.komunikat, kActive);
    EXPECT_EQ(PokazStanCzytnika(true, kActive).ikona, IkonaCzytnika);
}

TEST_F(ReaderLivenessTest, ReaderThatStopsWritingGoesOffPast259Seconds)
{
    comeAliveBy30TickCheck();
    const QString last = reader->slotText(7).trimmed();

    // Only the clock moves from here on. The slot keeps its text, as with a reader program that
    // has stopped writing.
    platform::time::setFixedTime(kNow.addSecs(259));
    const WidokCzytnika stillAlive = SprawdzObecnoscCzytnika(kActive);
    EXPECT_TRUE(stanCzytnika().ProgramOdczytuAktywny);
    // The caption is renewed at each check that finds the reader alive, even when there is nothing
    // to tell the operator.
    EXPECT_EQ(stillAlive.tytul, kAliveCaption + kLast + last);
    expectMessage(stillAlive, std::nullopt);  // only coming alive was said

    platform::time::setFixedTime(kNow.addSecs(260));
    const WidokCzytnika wentOff = SprawdzObecnoscCzytnika(kActive);
    expectMessage(wentOff, kOff + QStringLiteral("\r\nod ") + last);
    EXPECT_FALSE(stanCzytnika().ProgramOdczytuAktywny);
    EXPECT_EQ(wentOff.tytul, std::nullopt);  // the display of the same tick sets it

    // The display goes by the flag the check has just lowered, so the check has to come first for
    // the blinking to start in the same tick.
    const WidokCzytnika display = PokazStanCzytnika(false, kActive);
    EXPECT_EQ(display.ikona, IkonaCzytnikaMrugniecie);
    EXPECT_EQ(display.tytul, QStringLiteral(" "));
    // The reverse of coming alive: the status still says active and is replaced by the text about
    // being off.
    EXPECT_EQ(display.komunikat, kOff);
    expectMessage(display, std::nullopt);
    EXPECT_EQ(PokazStanCzytnika(true, kOff).tytul, kOff + kLast + last);

    // Going off is said once; later checks stay quiet.
    expectMessage(SprawdzObecnoscCzytnika(kOff), std::nullopt);
}

TEST_F(ReaderLivenessTest, EmptySlotNeverMakesTheReaderAlive)
{
    const WidokCzytnika check = SprawdzObecnoscCzytnika(QString());
    const WidokCzytnika on = PokazStanCzytnika(true, QString());
    const WidokCzytnika off = PokazStanCzytnika(false, QString());

    EXPECT_FALSE(stanCzytnika().ProgramOdczytuAktywny);
    expectMessage(check, std::nullopt);
    expectMessage(on, std::nullopt);
    expectMessage(off, std::nullopt);
    EXPECT_EQ(on.ikona, IkonaCzytnika);
    // With an empty slot the phases are the other way round from an old heartbeat: the caption is
    // blank in the true phase and carries its text in the false one.
    EXPECT_EQ(on.tytul, QStringLiteral(" "));
    EXPECT_EQ(off.ikona, IkonaCzytnikaMrugniecie);
    EXPECT_EQ(off.tytul, kOff + QStringLiteral("Brak danych - 2024-05-06 12:00:00"));
    // Unlike with an old heartbeat, an empty slot leaves the status line alone in both phases.
    EXPECT_EQ(on.komunikat, std::nullopt);
    EXPECT_EQ(off.komunikat, std::nullopt);
}

TEST_F(ReaderLivenessTest, CurrentTimeOfAnEmptyHeartbeatUsesTheLongDateFormat)
{
    opcje().FormatDatyDlugiej = QStringLiteral("dd-MM-yyyy");
    // With no heartbeat to show, the caption gives the current time, so 6 May appears as
    // 06-05-2024 in the day-first format.
    EXPECT_EQ(PokazStanCzytnika(false, QString()).tytul, kOff + QStringLiteral("Brak danych - 06-05-2024 12:00:00"));
}

TEST_F(ReaderLivenessTest, LiveReaderWhoseSlotEmptiesGoesOffAtTheCheck)
{
    comeAliveBy30TickCheck();
    reader->setHeartbeatText(QStringLiteral(" "));
    reader->writeHeartbeat();

    // The message still has its "od " line, with nothing after it, because there is no time to
    // name.
    expectMessage(SprawdzObecnoscCzytnika(kActive), kOff + QStringLiteral("\r\nod "));
    EXPECT_FALSE(stanCzytnika().ProgramOdczytuAktywny);
}

TEST_F(ReaderLivenessTest, TextThatIsNoDateCountsAsEmpty)
{
    comeAliveBy30TickCheck();
    reader->setHeartbeatText(QStringLiteral("BLAD ZEGARA"));
    reader->writeHeartbeat();

    // The unreadable text lowers the flag like an empty slot, but the message quotes it as it was
    // written.
    expectMessage(SprawdzObecnoscCzytnika(kActive), kOff + QStringLiteral("\r\nod BLAD ZEGARA"));
    EXPECT_FALSE(stanCzytnika().ProgramOdczytuAktywny);

    const WidokCzytnika off = PokazStanCzytnika(false, kOff);
    EXPECT_FALSE(stanCzytnika().ProgramOdczytuAktywny);
    // The display treats the text as no data at all: it shows the current time and doesn't quote
    // the slot.
    EXPECT_EQ(off.tytul, kOff + QStringLiteral("Brak danych - 2024-05-06 12:00:00"));
}

TEST_F(ReaderLivenessTest, HeartbeatInTheReadersDayFirstFormIsRead)
{
    // Changes how the simulated reader writes, not the options of the program. The slot then holds
    // 06-05-2024 11:59:55, which must be recognised with the default options.
    reader->setHeartbeatFormat(QStringLiteral("dd-MM-yyyy hh:mm:ss"));
    heartbeatSecondsAgo(5);
    expectMessage(PokazStanCzytnika(true, QString()), kActive);
    EXPECT_TRUE(stanCzytnika().ProgramOdczytuAktywny);
}

// A reader program whose computer's clock runs an hour ahead (another time
// zone, a summer-time error) is alive by every check: the first tick, the
// 30-tick check, which keeps it alive, and the login.
TEST_F(ReaderLivenessTest, AHeartbeatAnHourAheadCountsAsAlive)
{
    // Writes 13:00:00 while the clock says 12:00:00. The age is negative and therefore below every
    // threshold.
    const QString ahead = heartbeatSecondsAgo(-3600);
    expectMessage(PokazStanCzytnika(true, QString()), kActive);
    EXPECT_TRUE(stanCzytnika().ProgramOdczytuAktywny);

    const WidokCzytnika widok = SprawdzObecnoscCzytnika(kActive);
    // The first tick has already announced the reader, so the check renews the caption and says
    // nothing.
    expectMessage(widok, std::nullopt);
    EXPECT_EQ(widok.tytul, kAliveCaption + kLast + ahead);
    EXPECT_TRUE(stanCzytnika().ProgramOdczytuAktywny);

    // Lowered by hand, so that the flag seen afterwards can only have been raised by the login
    // check itself.
    stanCzytnika().ProgramOdczytuAktywny = false;
    EXPECT_TRUE(SprawdzCzytnikPrzyLogowaniu());
    EXPECT_TRUE(stanCzytnika().ProgramOdczytuAktywny);
}

// The result is the verdict of the login check on the heartbeat, while aliveBefore and aliveAfter
// are the shared flag around it. The two can differ.
struct LoginCase {
    const char* what;
    std::optional<int> secondsOld;  // none: the slot stays empty
    bool aliveBefore;
    bool result;
    bool aliveAfter;
};

// The limit is 17.28 s, so 17 s is the last whole second that passes. In the case of 2 minutes the
// result is false, yet the flag stays up.
const LoginCase kLogins[] = {
    {"10 s old", 10, false, true, true},
    {"17 s old", 17, false, true, true},
    {"18 s old", 18, false, false, false},
    {"2 minutes old while alive", 120, true, false, true},  // the login never lowers the flag
    {"empty while alive", std::nullopt, true, false, true},
    {"empty", std::nullopt, false, false, false},
};

// Writes the heartbeat of a login case (a blank slot for none) and sets the
// flag as it was before the login; returns the heartbeat text written.
QString prepareLogin(kavtest::SimulatedReader& reader, const LoginCase& c)
{
    const QString written =
        c.secondsOld ? kNow.addSecs(-*c.secondsOld).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) : QString();
    // The slot gets a single space for a case without a heartbeat, while the text returned is
    // empty. The tests can then compare it with what is read, which comes back without padding.
    reader.setHeartbeatText(c.secondsOld ? written : QStringLiteral(" "));
    reader.writeHeartbeat();
    // Sets the flag for each case, because the case before may have changed it.
    stanCzytnika().ProgramOdczytuAktywny = c.aliveBefore;
    return written;
}

TEST_F(ReaderLivenessTest, LoginOnlyEverMakesTheReaderAlive)
{
    for (const LoginCase& c : kLogins) {
        SCOPED_TRACE(c.what);
        const QString written = prepareLogin(*reader, c);

        // The check fills this in with the heartbeat it read, whether or not it passes. The
        // argument is optional, as the call without one in the test above shows.
        ZgloszenieCzytnika read;
        EXPECT_EQ(SprawdzCzytnikPrzyLogowaniu(&read), c.result);
        EXPECT_EQ(stanCzytnika().ProgramOdczytuAktywny, c.aliveAfter);
        EXPECT_EQ(read.tekst, written);
        EXPECT_EQ(read.puste(), !c.secondsOld.has_value());
    }
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

// After a good login the device window says whether the reader program is
// alive by the login's rule, and puts it into the caption.
TEST_F(ReaderLivenessTest, TheLoginsViewFollowsTheLoginsRule)
{
    const QString caption = QStringLiteral("Konfiguracja systemu.");
    for (const LoginCase& c : kLogins) {
        SCOPED_TRACE(c.what);
        const QString written = prepareLogin(*reader, c);

        // No login check is called first: this step reads the heartbeat and raises the flag
        // itself.
        const WidokCzytnika widok = WidokCzytnikaPoLogowaniu();

        EXPECT_EQ(stanCzytnika().ProgramOdczytuAktywny, c.aliveAfter);
        // The view goes by the verdict and not by the flag. A heartbeat of 2 minutes with the flag
        // up still gives the message about being off and the caption about no devices.
        if (c.result) {
            expectMessage(widok, kActive);
            EXPECT_EQ(widok.tytul, caption + kActive);
        } else {
            // For the cases with an empty slot the text is empty too, so the message ends right
            // after "od ".
            expectMessage(widok, kOff + QStringLiteral("\r\nod ") + written);
            EXPECT_EQ(widok.tytul, caption + kNoDevices);
        }
        // Icon and status line are left as they are; this step sets only the message and the
        // caption.
        EXPECT_EQ(widok.ikona, std::nullopt);
        EXPECT_EQ(widok.komunikat, std::nullopt);
    }
}

}  // namespace
