// Pending changes in the device window: the activation expires ended rights
// and shows the indicators, the persons indicator lists the pending rows, and
// the devices indicator's update command queues the records of the marked
// devices and posts "SAZMIANY" to the simulated reader program.
#include "core/Bramki.h"
#include "OknoWymianyFixture.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/Sesja.h"
#include "ui/DataControl.h"
#include "ui/Label.h"

#include <QDir>
#include <QFrame>

using platform::ui::MsgButtons;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

namespace {

// Device 0012 exists in every test but is not marked, so a test that needs a device to send marks
// it itself.
class ZmianyOczekujaceTest : public kavtest::OknoWymianyFixture {
protected:
    void SetUp() override
    {
        OknoWymianyFixture::SetUp();
        sesja().zaloguj(17, 255, QStringLiteral("Operator"));
        dodaj({.numer = "0012", .nazwa = "Magazyn", .wersja = "56"});
    }

    // Walks the window's own recordset, so the names come in the order the grid has them, and the
    // cursor is left past the last row.
    static QStringList nazwiska(FTerminale& f)
    {
        QStringList wynik;
        platform::db::Recordset& rs = f.Baza->recordset();
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            wynik << rs.value(QStringLiteral("Nazwisko")).toString();
        return wynik;
    }
};

// A right ends with its day, not its hour: 23:59:59 yesterday has expired, while 00:00 today has
// not. Expiry clears Aktywny, raises FL1 so that the change is sent, and empties DataUtworzenia.
TEST_F(ZmianyOczekujaceTest, ActivationExpiresRightsEndedBeforeToday)
{
    struct Przypadek {
        long id;
        // Holds a plain date, a date with a time, or nothing, since the end of a right is tried in
        // all three forms.
        QVariant doKiedy;
        bool aktywny = true;
        bool fl2 = false;
        bool wygasa = false;
    };
    // Taken from the fixed test time, so the rows keep their meaning on whatever day the tests
    // run.
    const QDate dzis = Teraz.date();
    const Przypadek przypadki[] = {
        {1, dzis.addDays(-1), true, false, true},
        {2, QDateTime(dzis.addDays(-1), QTime(23, 59, 59)), true, false, true},
        {3, dzis},
        {4, QDateTime(dzis, QTime(0, 0))},
        {5, QDateTime(dzis, QTime(23, 59))},
        {6, QVariant()},                           // no end
        {7, dzis.addDays(-1), true, true},         // removed
        {8, dzis.addDays(-1), false},              // inactive already
        {9, dzis.addDays(1)},
    };
    // fl1 starts false in each row, so an FL1 found true afterwards can only come from the expiry.
    for (const Przypadek& p : przypadki)
        dodajUprawnienie({.idOsoby = p.id, .aktywny = p.aktywny, .fl1 = false, .fl2 = p.fl2, .doKiedy = p.doKiedy});

    // Opening the window runs the activation, so the rows have to be in the table before it.
    okno();

    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.id);
        // Row 1 goes from active to inactive. Row 7 is removed and keeps Aktywny true, and row 8
        // was inactive already, so neither gets FL1 and neither is queued again.
        EXPECT_EQ(uprawnienie(p.id, "Aktywny").toBool(), p.aktywny && !p.wygasa);
        EXPECT_EQ(uprawnienie(p.id, "FL1").toBool(), p.wygasa);
        EXPECT_EQ(uprawnienie(p.id, "DataUtworzenia").toString().trimmed().isEmpty(), p.wygasa);
    }
    EXPECT_TRUE(zmianyDoWyslania().ZmianyOsobDoWyslania) << "the expired rights wait to be sent";
}

TEST_F(ZmianyOczekujaceTest, IndicatorsShowWhatTheActivationFindsPending)
{
    dodaj({.numer = "0013", .nazwa = "Drugi"});
    struct Przypadek {
        const char* opis;
        bool osobaDoWyslania, osobaZmieniona, urzadzenieOznaczone, bramki;
        bool osoby, urzadzenia;
    };
    const Przypadek przypadki[] = {
        {"nothing pending", false, false, false, false, false, false},
        {"a row not yet sent", true, false, false, false, true, false},
        {"a changed row", false, true, false, false, true, false},
        {"a marked device", false, false, true, false, false, true},
        {"time windows changed, no device marked", false, false, false, true, false, true},
        {"all", true, true, true, true, true, true},
    };
    // One window serves all rows; the activation is called by hand for each, after its data is in
    // place.
    FTerminale& f = okno();
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        installation->terminale()->execute(QStringLiteral("DELETE FROM OsobyWTerminalu"));
        oznacz(QStringLiteral("0012"), QStringLiteral("A"));
        oznacz(QStringLiteral("0013"), QStringLiteral("A"));
        // Either cause is enough to make this row pending: not yet sent, or changed since.
        dodajUprawnienie({.idOsoby = 1, .fl1 = p.osobaZmieniona, .wyslany = !p.osobaDoWyslania});
        // A removed row is never pending.
        dodajUprawnienie({.idOsoby = 2, .fl1 = true, .fl2 = true});
        if (p.urzadzenieOznaczone)
            oznacz(QStringLiteral("0013"));
        // The flags say the opposite before: the activation recomputes them.
        zmianyDoWyslania().ZmianyOsobDoWyslania = !p.osoby;
        zmianyDoWyslania().ZmianaListyUrzadzen = !p.urzadzenia;
        // This flag is an input, not a result. When it is up the devices indicator shows even with
        // both devices at "A".
        zmianyDoWyslania().BramkiDoWyslania = p.bramki;

        f.Form_Activate();

        EXPECT_EQ(zmianyDoWyslania().ZmianyOsobDoWyslania, p.osoby);
        EXPECT_EQ(zmianyDoWyslania().ZmianaListyUrzadzen, p.urzadzenia);
        EXPECT_EQ(!f.Frame2(0).isHidden(), p.osoby);
        EXPECT_EQ(!f.Frame2(1).isHidden(), p.urzadzenia);
    }
}

// Adamska belongs to device 0013 and Zieliński to 0012, yet Adamska comes first, so the order is
// by name and not by device. Nowak has nothing to send and Usunięta is removed, which leaves two
// rows of four.
TEST_F(ZmianyOczekujaceTest, PendingListShowsThePendingRowsOfAllDevicesByName)
{
    dodajUprawnienie({.numer = "0012", .idOsoby = 5, .nazwisko = "Zieliński Adam", .wyslany = false});
    dodajUprawnienie({.numer = "0013", .idOsoby = 6, .nazwisko = "Adamska Ewa", .fl1 = true});
    dodajUprawnienie({.numer = "0012", .idOsoby = 7, .nazwisko = "Nowak Jan"});
    dodajUprawnienie({.numer = "0013", .idOsoby = 8, .nazwisko = "Usunięta Osoba", .fl1 = true, .fl2 = true});
    FTerminale& f = okno();
    ASSERT_TRUE(zmianyDoWyslania().ZmianyOsobDoWyslania);
    // Raised after the window is open, because an activation would use it up; here the click has
    // to lower it.
    zmianyDoWyslania().AktualizujPoAktywacji = true;

    // The label is the command.
    QTest::mouseClick(&f.LAktualizacja(0), Qt::LeftButton);

    EXPECT_EQ(f.Komunikat->text(), QStringLiteral("Dane do aktualizacji"));
    EXPECT_EQ(nazwiska(f), QStringList({"Adamska Ewa", "Zieliński Adam"}));
    EXPECT_EQ(f.LabelIloscRekordow(1).text(), QStringLiteral("2"));
    // Showing the list sends nothing, so the persons still count as pending.
    EXPECT_TRUE(zmianyDoWyslania().ZmianyOsobDoWyslania);
    EXPECT_FALSE(zmianyDoWyslania().AktualizujPoAktywacji);
}

// The flag claims pending persons while the only row has none. Opening the list finds this out,
// lowers the flag and falls back to the persons of the current device.
TEST_F(ZmianyOczekujaceTest, EmptyPendingListLowersTheFlagAndShowsTheCurrentDevice)
{
    dodajUprawnienie({.numer = "0012", .idOsoby = 7, .nazwisko = "Nowak Jan"});
    FTerminale& f = okno();
    // The fallback needs a current device; its number and name also make up the heading expected
    // below.
    biezaceUrzadzenie().wybierz(QStringLiteral("0012"), CzytajUrzadzenie(QStringLiteral("0012")));
    zmianyDoWyslania().ZmianyOsobDoWyslania = true;
    // The persons window asked for the list: the activation opens it.
    zmianyDoWyslania().AktualizujPoAktywacji = true;

    f.Form_Activate();

    EXPECT_FALSE(zmianyDoWyslania().ZmianyOsobDoWyslania);
    EXPECT_FALSE(zmianyDoWyslania().AktualizujPoAktywacji);
    EXPECT_EQ(f.LabelIloscRekordow(1).text(), QStringLiteral("1")) << "the current device's persons";
    EXPECT_EQ(nazwiska(f), QStringList{"Nowak Jan"});
    EXPECT_EQ(f.Komunikat->text(), QStringLiteral("Osoby korzystające z urządzenia 0012-Magazyn"));

    // Opened by the operator with nothing pending.
    f.LAktualizacja_Click(0);
    EXPECT_EQ(f.LabelIloscRekordow(1).text(), QStringLiteral("1"));
    EXPECT_FALSE(zmianyDoWyslania().ZmianyOsobDoWyslania);
}

// "ERR" in the command slot together with a file of unsent lines brings up the question. Yes puts
// the old lines back into the send file, No leaves them where they are, and the command then goes
// on.
TEST_F(ZmianyOczekujaceTest, RequeueQuestionAfterAFailedSend)
{
    for (const MsgResult odpowiedz : {MsgResult::Yes, MsgResult::No}) {
        const bool tak = odpowiedz == MsgResult::Yes;
        SCOPED_TRACE(tak ? "Yes" : "No");
        // New lines are added to what the send file holds, so the lines of the first answer would
        // otherwise count in the second.
        QFile::remove(SciezkaPlikuDoWyslania());
        ASSERT_TRUE(platform::files::writeAnsiLines(SciezkaNieWyslanychDanych(), {"0012k0307301605", "0012n"}));
        wpiszDoSkrytki(SkrytkaPolecen, QStringLiteral("ERR"));
        oznacz(QStringLiteral("0012"));
        FTerminale& f = okno();
        zmianyDoWyslania().ParametryDoWyslania = true;
        // Only a part of the text is given here; the whole question is compared further down.
        dialogs->expectMessage(odpowiedz, QStringLiteral("wystapił błąd"));

        f.LAktualizacja_Click(1);

        ASSERT_TRUE(dialogs->verify());
        // Takes the last call, so that a question from the first turn can't be mistaken for this
        // one.
        const kavtest::DialogCall pytanie = dialogs->calls().constLast();
        EXPECT_EQ(pytanie.text, QStringLiteral("W poprzednim przesyłaniu danych wystapił błąd.\r\n"
                                               "Czy chcesz je ponownie wysłać?"));
        EXPECT_EQ(pytanie.title, QStringLiteral("ERROR"));
        EXPECT_EQ(pytanie.buttons, MsgButtons::YesNo);
        const QStringList zwrocone = tak ? QStringList{"0012k0307301605", "0012n"} : QStringList{};
        // Returned lines go ahead of the new record: Yes gives three lines, "0012k0307301605",
        // "0012n" and the "0012B" one, and No gives the last alone.
        EXPECT_EQ(plikDoWyslania(), zwrocone + QStringList{"0012B016000000000005200"});
        // The file of unsent lines goes away once its lines are given back; after No it stays.
        EXPECT_EQ(QFile::exists(SciezkaNieWyslanychDanych()), !tak);
        EXPECT_EQ(skrytka(SkrytkaPolecen), QStringLiteral("SAZMIANY")) << "the command goes on either way";
        platform::ui::resetAllForms();
    }
}

// The devices are added and marked out of order, and 0012 is left unmarked, so the file shows both
// the sorting and the choice by mark.
TEST_F(ZmianyOczekujaceTest, MarkedDevicesInNumberOrderWithOneSazmianyAndTheLastOneCurrent)
{
    dodaj({.numer = "0030", .nazwa = "Trzeci", .wersja = "57"});
    dodaj({.numer = "0010", .nazwa = "Pierwszy"});
    dodaj({.numer = "0020", .idTypu = 2, .typ = "TROM", .nazwa = "Drugi"});
    for (const char* numer : {"0030", "0010", "0020"})
        oznacz(numer);
    FTerminale& f = okno();
    zmianyDoWyslania().BramkiDoWyslania = true;
    zmianyDoWyslania().ParametryDoWyslania = true;

    f.LAktualizacja_Click(1);

    QStringList urzadzeniaILitery;
    // The first five characters are the device number and the record letter. Only neighbouring
    // repeats are folded, so records of two devices mixed together would show as extra entries.
    for (const QString& linia : plikDoWyslania())
        if (!urzadzeniaILitery.endsWith(linia.left(5)))
            urzadzeniaILitery << linia.left(5);
    EXPECT_EQ(urzadzeniaILitery, QStringList({"0010k", "0010B", "0020k", "0020B", "0030k", "0030B"}));
    // Nine lines for each of the three devices, the "k" lines from BramkiDoWyslania and the "B"
    // ones from ParametryDoWyslania.
    EXPECT_EQ(plikDoWyslania().size(), 3 * 9);
    // The command makes each device current as it goes through them, so the highest number is the
    // one left.
    EXPECT_EQ(biezaceUrzadzenie().Numer(), QStringLiteral("0030"));
    EXPECT_EQ(biezaceUrzadzenie().Nazwa(), QStringLiteral("Trzeci"));
    EXPECT_TRUE(f.TimerWysylka->isActive());
    EXPECT_TRUE(zmianyDoWyslania().CzekamNaZmiany);
    for (const char* numer : {"0010", "0020", "0030"})
        EXPECT_EQ(oznaczenie(numer), QStringLiteral("T")) << numer << " stays marked until the reply";

    // One SAZMIANY covers all three devices, and the reader finds the 27 lines already in the file
    // when it sees the command.
    reader->tick();
    ASSERT_EQ(reader->seenIn(SkrytkaPolecen).size(), 1u);
    EXPECT_EQ(reader->seenIn(SkrytkaPolecen)[0].text, QStringLiteral("SAZMIANY"));
    EXPECT_EQ(reader->seenIn(SkrytkaPolecen)[0].czas, QStringLiteral("17"));
    EXPECT_EQ(reader->sentLines().size(), 27);
}

TEST_F(ZmianyOczekujaceTest, DevicesWithoutARecordFlagAreMarkedSentAtOnce)
{
    dodaj({.numer = "0010", .nazwa = "Pierwszy"});
    oznacz(QStringLiteral("0010"));
    oznacz(QStringLiteral("0012"));
    FTerminale& f = okno();
    // The slot's text is kept for comparison, so the check does not depend on what an untouched
    // slot holds.
    const QString przed = skrytka(SkrytkaPolecen);

    f.LAktualizacja_Click(1);

    EXPECT_EQ(oznaczenie(QStringLiteral("0010")), QStringLiteral("A"));
    EXPECT_EQ(oznaczenie(QStringLiteral("0012")), QStringLiteral("A"));
    EXPECT_TRUE(plikDoWyslania().isEmpty());
    EXPECT_EQ(skrytka(SkrytkaPolecen), przed) << "nothing posted";
    EXPECT_FALSE(f.TimerWysylka->isActive());

    // Zone records already in the send file are something to send.
    oznacz(QStringLiteral("0010"));
    // This flag alone makes the second click post SAZMIANY and leave the mark at "T" until a
    // reply.
    zmianyDoWyslania().StrefyDoWyslania = true;
    f.LAktualizacja_Click(1);
    EXPECT_EQ(oznaczenie(QStringLiteral("0010")), QStringLiteral("T"));
    EXPECT_EQ(skrytka(SkrytkaPolecen), QStringLiteral("SAZMIANY"));
    EXPECT_TRUE(f.TimerWysylka->isActive());
}

// Time windows are pending but no device is marked to receive them, so the command lowers the
// indicator flag and writes no records.
TEST_F(ZmianyOczekujaceTest, PendingTimeWindowsWithNoDeviceMarked)
{
    for (const bool zmianaUrzadzen : {false, true}) {
        SCOPED_TRACE(zmianaUrzadzen ? "with a changed set of devices" : "alone");
        zmianyDoWyslania() = ZmianyDoWyslania{};
        // Set before the window opens, since the activation shows the devices frame on the
        // strength of this flag.
        zmianyDoWyslania().BramkiDoWyslania = true;
        FTerminale& f = okno();
        ASSERT_FALSE(f.Frame2(1).isHidden());
        zmianyDoWyslania().ZmianaUrzadzen = zmianaUrzadzen;

        f.LAktualizacja_Click(1);

        EXPECT_FALSE(zmianyDoWyslania().ZmianaListyUrzadzen);
        EXPECT_TRUE(plikDoWyslania().isEmpty());
        // No SAZMIANY goes out, so there is no reply to wait for, even when the timer runs for
        // DODAJ.
        EXPECT_FALSE(zmianyDoWyslania().CzekamNaZmiany);
        EXPECT_EQ(f.TimerWysylka->isActive(), zmianaUrzadzen) << "started only to post DODAJ";
        platform::ui::resetAllForms();
    }
}

TEST_F(ZmianyOczekujaceTest, FailedAppendStopsTheCommandWithOneMessageAndPostsNothing)
{
    dodaj({.numer = "0010", .nazwa = "Pierwszy"});
    oznacz(QStringLiteral("0010"));
    oznacz(QStringLiteral("0012"));
    FTerminale& f = okno();
    zmianyDoWyslania().ParametryDoWyslania = true;
    zmianyDoWyslania().ZmianaUrzadzen = true;
    const QString przed = skrytka(SkrytkaPolecen);
    // A directory at the file's path makes every attempt to open it for writing fail.
    ASSERT_TRUE(QDir().mkpath(SciezkaPlikuDoWyslania()));  // the send file can't take a line
    dialogs->expectMessage(MsgResult::OK, SciezkaPlikuDoWyslania());

    f.LAktualizacja_Click(1);

    ASSERT_TRUE(dialogs->verify());
    // Two devices are marked but one message is expected: the command has to stop at the first
    // line it can't write, not go on to the next device.
    EXPECT_EQ(dialogs->calls().size(), 1);
    EXPECT_EQ(dialogs->calls()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(skrytka(SkrytkaPolecen), przed);
    EXPECT_FALSE(f.TimerWysylka->isActive());
    EXPECT_EQ(oznaczenie(QStringLiteral("0010")), QStringLiteral("T"));
    EXPECT_EQ(oznaczenie(QStringLiteral("0012")), QStringLiteral("T"));
    EXPECT_TRUE(zmianyDoWyslania().ParametryDoWyslania);
    EXPECT_TRUE(zmianyDoWyslania().ZmianaListyUrzadzen);
    // Nothing is lowered on failure, so the same command can be given again. With the timer
    // stopped, DODAJ is not posted either.
    EXPECT_TRUE(zmianyDoWyslania().ZmianaUrzadzen);
}

TEST_F(ZmianyOczekujaceTest, SazmianyThatCantBePostedIsShownAndNothingIsAwaited)
{
    oznacz(QStringLiteral("0012"));
    FTerminale& f = okno();
    zmianyDoWyslania().ParametryDoWyslania = true;
    // Blocked after the window is open, so that the failure meets the command and not the
    // activation.
    zablokujSkrzynke();
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Nie można zapisać polecenia SAZMIANY"));

    f.LAktualizacja_Click(1);

    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls()[0].icon, MsgIcon::Critical);
    // The wait may begin only after the command is written; otherwise the window would expect an
    // answer to something the reader never got.
    EXPECT_FALSE(zmianyDoWyslania().CzekamNaZmiany);
    EXPECT_FALSE(f.TimerWysylka->isActive());
    EXPECT_EQ(oznaczenie(QStringLiteral("0012")), QStringLiteral("T"));
    EXPECT_TRUE(zmianyDoWyslania().ParametryDoWyslania);
}

TEST_F(ZmianyOczekujaceTest, DeviceQueryThatFailsIsShownOnceAndLeavesTheFlag)
{
    FTerminale& f = okno();
    // Raised by hand, because the activation found no marked device and left it down.
    zmianyDoWyslania().ZmianaListyUrzadzen = true;
    // Dropped only after the window has opened, as the activation reads this table too. The
    // expected text is SQLite's own error.
    installation->terminale()->execute(QStringLiteral("DROP TABLE Terminale"));
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("no such table"));

    f.LAktualizacja_Click(1);

    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls().size(), 1);
    // A failed query does not show that nothing is marked, so the flag has to stay up.
    EXPECT_TRUE(zmianyDoWyslania().ZmianaListyUrzadzen);
    EXPECT_FALSE(f.TimerWysylka->isActive());
}

}  // namespace
