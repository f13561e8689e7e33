// The send timer of the device window against the simulated reader program:
// the person-change code in slot 001, the wait for the reply to this
// program's own "SAZMIANY", "DODAJ" after it, the end of a send, and the
// ticks that come while an earlier one still waits.
#include "devices/FNazwyKluczy.h"
#include "OknoWymianyFixture.h"
#include "persons/FOsoby.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/Sesja.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/Label.h"
#include "ui/MousePointer.h"

#include <QPushButton>

using kavtest::SimulatedReader;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

namespace {

// These texts are compared whole with labels in three windows, so one changed letter or full stop
// in the program's messages fails the tests.
const QString Sukces = QStringLiteral("Wprowadzanie zmian zakończyło się sukcesem.");
const QString BladPrzesylania = QStringLiteral("Wystąpił błąd w przesyłaniu danych.");
const QString Wylaczony = QStringLiteral("Program KAV-READ jest wyłączony.");

// The tests call the timer handler and the reader's tick by hand, so each step of the exchange
// happens at a known point. The pending flags, the slots and the database rows carry the state
// from one call to the next.
class WysylkaTest : public kavtest::OknoWymianyFixture {
protected:
    void SetUp() override
    {
        OknoWymianyFixture::SetUp();
        // The send's one-second pause passes on the clock's own steps.
        platform::time::setFixedTime(Teraz, 50);
        sesja().zaloguj(17, 255, QStringLiteral("Operator"));
        dodaj({.numer = "0012", .nazwa = "Magazyn", .wersja = "56"});
        // With this flag down, a tick ends the send with the Wylaczony message instead of posting
        // a code.
        stanCzytnika().ProgramOdczytuAktywny = true;
    }

    // A person's right changed on device 0012, with its code.
    void zmienionaOsoba()
    {
        // The row, the flag and the code belong together: fl1 makes the row a changed one, the
        // flag makes a tick look at persons, and code 2 is what the slot should then hold as "2".
        dodajUprawnienie({.idOsoby = 5, .nazwisko = "Nowak Jan", .fl1 = true});
        zmianyDoWyslania().ZmianyOsobDoWyslania = true;
        zmianyDoWyslania().KodAkcjiOsoby = 2;
    }

    // Device 0012 marked with its parameters, queued by the update command.
    void zmienioneUrzadzenie(FTerminale& f)
    {
        oznacz(QStringLiteral("0012"));
        // A record flag has to be up before the click. With none, the update command marks the
        // devices sent at once and posts nothing, so the wait asserted below would not begin.
        zmianyDoWyslania().ParametryDoWyslania = true;
        f.LAktualizacja_Click(1);
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(zmianyDoWyslania().CzekamNaZmiany);
    }

    // Ticks of the send timer while it runs, the reader program answering after each.
    void takty(FTerminale& f, int ile)
    {
        for (int i = 0; i < ile; ++i) {
            // A direct call would run the handler even on a stopped timer, so the check is made
            // again in each round. The reader ticks either way.
            if (f.TimerWysylka->isActive())
                f.TimerWysylka_Timer();
            reader->tick();
        }
    }

    // Busy needs both signs, the custom pointer and the hidden grid. isHidden reads the grid's own
    // state, so the window need not be on screen.
    static bool zajete(FTerminale& f)
    {
        return platform::ui::mousePointer(&f) == platform::ui::mousepointer::Custom && f.DGO->isHidden();
    }
    // Not the negation of zajete: with the pointer restored and the grid still hidden both return
    // false, so a half-restored window fails either check.
    static bool normalne(FTerminale& f)
    {
        return platform::ui::mousePointer(&f) == platform::ui::mousepointer::Default && !f.DGO->isHidden();
    }
};

// The reader goes off between two ticks, when the code is already posted but no reply has come.
TEST_F(WysylkaTest, ReaderOffEndsTheSendAndRestoresTheWindow)
{
    FTerminale& f = okno();
    zmienionaOsoba();
    f.UruchomWysylke();
    f.TimerWysylka_Timer();
    ASSERT_TRUE(zajete(f));
    ASSERT_EQ(skrytka(SkrytkaZmianOsob), QStringLiteral("2"));

    stanCzytnika().ProgramOdczytuAktywny = false;
    // Announced before the tick, because the box opens inside the handler call.
    dialogs->expectMessage(MsgResult::OK, Wylaczony);
    f.TimerWysylka_Timer();

    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls()[0].text, Wylaczony);
    EXPECT_FALSE(f.TimerWysylka->isActive());
    EXPECT_TRUE(normalne(f));
    EXPECT_EQ(f.Komunikat->text(), Wylaczony);
    EXPECT_EQ(platform::ui::form<FOsoby>().KomunikatOsob->text(), Wylaczony);
    EXPECT_TRUE(zmianyDoWyslania().ZmianyOsobDoWyslania) << "nothing is lost";
}

// The slot counts as free when its text, without the spaces around it, is empty or "0". So " 0 "
// with code 1 becomes "1", while "PRACUJE" with code 4 stays as it is. The window looks the same
// whether the code was posted or is waiting.
TEST_F(WysylkaTest, CodeIsPostedWhileTheSlotIsFree)
{
    struct Przypadek {
        QString przed;
        int kod;
        QString po;
    };
    const Przypadek przypadki[] = {
        {" ", 2, "2"},
        {QString(60, u' '), 2, "2"},
        {"0", 3, "3"},
        {" 0 ", 1, "1"},
        {" ", 0, "0"},
        {"0", 0, "0"},
        {"2", 4, "2"},          // the code posted before: waiting
        {"PRACUJE", 4, "PRACUJE"},  // the reader program's own text: waiting
    };
    FTerminale& f = okno();
    zmienionaOsoba();
    // The rows share one window and one pending person. No reader tick comes between them, so no
    // reply lowers the pending flag and each row only has to set the slot and the code.
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.przed.toStdString() + " / " + std::to_string(p.kod));
        wpiszDoSkrytki(SkrytkaZmianOsob, p.przed);
        zmianyDoWyslania().KodAkcjiOsoby = std::uint8_t(p.kod);
        f.UruchomWysylke();

        f.TimerWysylka_Timer();

        EXPECT_EQ(skrytka(SkrytkaZmianOsob), p.po);
        EXPECT_TRUE(f.TimerWysylka->isActive());
        EXPECT_TRUE(zajete(f));
        EXPECT_EQ(f.Komunikat->text(), QStringLiteral("Proszę czekać na wprowadzenie zmian."));
        EXPECT_EQ(platform::ui::form<FOsoby>().KomunikatOsob->text(), f.Komunikat->text());
    }
    EXPECT_TRUE(reader->seen().empty()) << "the reader program has not looked yet";
}

// Both replies are taken in one tick, persons before devices, so the device result is what the
// main label keeps. With persons ERR and devices OK it ends at Sukces, while the persons window
// shows BladPrzesylania.
TEST_F(WysylkaTest, RepliesForPersonsForDevicesAndForBoth)
{
    struct Przypadek {
        const char* opis;
        bool osoby, urzadzenia;
        QString odpowiedzOsob, odpowiedzUrzadzen;
        bool osobyPo, urzadzeniaOznaczonePo;
        QString komunikat;
    };
    // After a persons-only success the main label returns to the heading of the device's list;
    // Sukces then appears only in the persons window.
    const QString Osoby = QStringLiteral("Osoby korzystające z urządzenia 0012-Magazyn");
    const Przypadek przypadki[] = {
        {"persons OK", true, false, "OK", {}, false, false, Osoby},
        {"persons ERR", true, false, "ERR", {}, true, false, BladPrzesylania},
        {"devices OK", false, true, {}, "OK", false, false, Sukces},
        {"devices ERR", false, true, {}, "ERR", false, true, BladPrzesylania},
        {"both OK", true, true, "OK", "OK", false, false, Sukces},
        {"persons ERR, devices OK", true, true, "ERR", "OK", true, false, Sukces},
        {"persons OK, devices ERR", true, true, "OK", "ERR", false, true, BladPrzesylania},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        // Flags, rows, send file and slot all outlive the window, so each is cleared here; a
        // leftover "ERR" or row would change the next case.
        zmianyDoWyslania() = ZmianyDoWyslania{};
        installation->terminale()->execute(QStringLiteral("DELETE FROM OsobyWTerminalu"));
        QFile::remove(SciezkaPlikuDoWyslania());
        wpiszDoSkrytki(SkrytkaPolecen, QStringLiteral(" "));
        stanCzytnika().ProgramOdczytuAktywny = true;
        FTerminale& f = okno();
        // Enabled beforehand, so that finding it disabled after "OK" is the work of the tick.
        platform::ui::form<FOsoby>().ComAkcja(15).setEnabled(true);
        platform::ui::form<FNazwyKluczy>().show();
        if (p.osoby)
            zmienionaOsoba();
        if (p.urzadzenia)
            zmienioneUrzadzenie(f);
        else
            f.UruchomWysylke();
        // An empty reply means the reader gives no answer. The unused reply of a row is left that
        // way and does not matter, as its command is not posted.
        reader->setReply(SimulatedReader::Command::PersonChange, p.odpowiedzOsob);
        reader->setReply(SimulatedReader::Command::SaZmiany, p.odpowiedzUrzadzen);

        // The first tick posts the person code; SAZMIANY is already in its own slot from the
        // click. One reader tick answers both, and the second handler call takes the answers.
        f.TimerWysylka_Timer();
        reader->tick();
        f.TimerWysylka_Timer();

        EXPECT_FALSE(f.TimerWysylka->isActive());
        EXPECT_TRUE(normalne(f));
        EXPECT_EQ(f.Komunikat->text(), p.komunikat);
        EXPECT_EQ(zmianyDoWyslania().ZmianyOsobDoWyslania, p.osobyPo);
        if (p.osoby) {
            EXPECT_EQ(skrytka(SkrytkaZmianOsob), QString()) << "the reply is emptied";
            EXPECT_EQ(platform::ui::form<FOsoby>().KomunikatOsob->text(),
                      p.odpowiedzOsob == "OK" ? Sukces : BladPrzesylania);
            EXPECT_EQ(platform::ui::form<FOsoby>().ComAkcja(15).isEnabled(), p.odpowiedzOsob != "OK");
        }
        if (p.urzadzenia) {
            // "T" is a device still to be sent, "A" one that is done. On ERR the mark and the
            // record flag stay, so the next update command has something to send.
            EXPECT_EQ(oznaczenie(QStringLiteral("0012")), p.urzadzeniaOznaczonePo ? "T" : "A");
            EXPECT_EQ(zmianyDoWyslania().ParametryDoWyslania, p.urzadzeniaOznaczonePo);
            // These two flags are down after either reply, even when the device keeps its "T".
            EXPECT_FALSE(zmianyDoWyslania().ZmianaListyUrzadzen);
            EXPECT_FALSE(zmianyDoWyslania().CzekamNaZmiany);
            EXPECT_EQ(platform::ui::form<FNazwyKluczy>().LKom->text(),
                      p.urzadzeniaOznaczonePo ? BladPrzesylania : Sukces);
        }
        // Drops the windows so that the next okno() starts afresh; f must not be used after this.
        platform::ui::resetAllForms();
    }
}

TEST_F(WysylkaTest, PersonsFirstThenTheDevicesInALaterTick)
{
    FTerminale& f = okno();
    zmienionaOsoba();
    zmienioneUrzadzenie(f);
    // Holds for one look only: the first reader tick leaves SAZMIANY unanswered, the second gives
    // the usual "OK".
    reader->queueReply(SimulatedReader::Command::SaZmiany, QString());  // not yet

    f.TimerWysylka_Timer();
    reader->tick();
    f.TimerWysylka_Timer();
    EXPECT_FALSE(zmianyDoWyslania().ZmianyOsobDoWyslania);
    EXPECT_TRUE(f.TimerWysylka->isActive()) << "the devices still wait";
    EXPECT_EQ(oznaczenie(QStringLiteral("0012")), QStringLiteral("T"));

    // No reader tick comes before this call, so it finds SAZMIANY still without an answer.
    f.TimerWysylka_Timer();
    EXPECT_TRUE(zajete(f)) << "busy again while the devices wait";

    reader->tick();
    f.TimerWysylka_Timer();
    EXPECT_EQ(oznaczenie(QStringLiteral("0012")), QStringLiteral("A"));
    EXPECT_FALSE(f.TimerWysylka->isActive());
    EXPECT_TRUE(normalne(f));
}

// SAZMIANY and DODAJ share one slot, so posting DODAJ early would overwrite a command the reader
// has not answered yet.
TEST_F(WysylkaTest, DodajWaitsForTheSazmianyReplyAndIsPostedOncePerSend)
{
    FTerminale& f = okno();
    zmianyDoWyslania().ZmianaUrzadzen = true;
    zmienionaOsoba();  // keeps the timer running
    // The persons get no answer at all, which leaves the send running after the devices are done
    // and gives a second DODAJ its chance to appear.
    reader->setReply(SimulatedReader::Command::PersonChange, QString());
    reader->queueReply(SimulatedReader::Command::SaZmiany, QString());
    reader->setReply(SimulatedReader::Command::Dodaj, QStringLiteral("ERR"));
    zmienioneUrzadzenie(f);

    f.TimerWysylka_Timer();
    EXPECT_EQ(skrytka(SkrytkaPolecen), QStringLiteral("SAZMIANY")) << "no DODAJ over an unanswered SAZMIANY";
    EXPECT_TRUE(zmianyDoWyslania().ZmianaUrzadzen);

    reader->tick();  // SAZMIANY seen, not yet answered
    f.TimerWysylka_Timer();
    reader->tick();  // SAZMIANY answered OK
    f.TimerWysylka_Timer();
    EXPECT_EQ(oznaczenie(QStringLiteral("0012")), QStringLiteral("A"));
    EXPECT_EQ(skrytka(SkrytkaPolecen), QStringLiteral("DODAJ")) << "posted in the tick that took the reply";
    EXPECT_EQ(f.Komunikat->text(), QStringLiteral("Zmiana danych związanych z komunikacją."));
    // Posting turns the change into a wait: ZmianaUrzadzen goes down and CzekamNaDodaj goes up.
    // The ERR below raises ZmianaUrzadzen again.
    EXPECT_FALSE(zmianyDoWyslania().ZmianaUrzadzen);
    EXPECT_TRUE(zmianyDoWyslania().CzekamNaDodaj);

    reader->tick();  // DODAJ answered ERR; the status timer takes the reply
    f.TimerTerm_Timer();
    EXPECT_EQ(f.Komunikat->text(), BladPrzesylania);
    EXPECT_TRUE(zmianyDoWyslania().ZmianaUrzadzen);
    // ZmianaUrzadzen is up again during these rounds, so only the once-per-send rule keeps DODAJ
    // from being repeated.
    takty(f, 3);
    EXPECT_EQ(polecenia(), QStringList({"SAZMIANY", "DODAJ"})) << "the running send does not post it again";
    EXPECT_TRUE(f.TimerWysylka->isActive());

    // The next update command posts it again (after its question about the
    // failed send, left unanswered: nothing was given back).
    dialogs->expectMessage(MsgResult::No, QStringLiteral("wystapił błąd"));
    f.LAktualizacja_Click(1);
    f.TimerWysylka_Timer();
    reader->tick();
    // The device is already "A", so the new command adds a DODAJ but no second SAZMIANY.
    EXPECT_EQ(polecenia(), QStringList({"SAZMIANY", "DODAJ", "DODAJ"}));
}

// An "OK" already in the slot must not count as the answer to a command this send did not post.
// The send is started without the update command, so CzekamNaZmiany stays down.
TEST_F(WysylkaTest, AReplyFromBeforeThisSendNeverMarksADevice)
{
    struct Przypadek {
        const char* opis;
        bool osoby;
    };
    const Przypadek przypadki[] = {{"persons sent with a device marked", true}, {"only a device marked", false}};
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        zmianyDoWyslania() = ZmianyDoWyslania{};
        installation->terminale()->execute(QStringLiteral("DELETE FROM OsobyWTerminalu"));
        oznacz(QStringLiteral("0012"));
        wpiszDoSkrytki(SkrytkaPolecen, QStringLiteral("OK"));
        FTerminale& f = okno();
        ASSERT_TRUE(zmianyDoWyslania().ZmianaListyUrzadzen);
        zmianyDoWyslania().ParametryDoWyslania = true;
        if (p.osoby)
            zmienionaOsoba();
        f.UruchomWysylke();

        // With a person, round one posts the code and gets its answer, round two takes it and
        // stops the timer, and round three skips the handler.
        takty(f, 3);

        EXPECT_FALSE(f.TimerWysylka->isActive());
        EXPECT_TRUE(normalne(f));
        EXPECT_EQ(oznaczenie(QStringLiteral("0012")), QStringLiteral("T"));
        EXPECT_TRUE(zmianyDoWyslania().ZmianaListyUrzadzen) << "the indicator stays";
        EXPECT_TRUE(zmianyDoWyslania().ParametryDoWyslania);
        EXPECT_FALSE(zmianyDoWyslania().ZmianyOsobDoWyslania);
        platform::ui::resetAllForms();
    }
}

TEST_F(WysylkaTest, TickInsideAnEarlierTicksMessageReturnsAtOnce)
{
    FTerminale& f = okno();
    zmienionaOsoba();
    f.UruchomWysylke();
    stanCzytnika().ProgramOdczytuAktywny = false;
    // The callback runs while the outer tick is still inside its message. With the reader back on,
    // only the guard against re-entry keeps the inner ticks from posting code 2.
    dialogs->expectMessage(MsgResult::OK, Wylaczony).whileOpen([&] {
        // The reader program comes back while the box is open; the timer
        // ticks meanwhile.
        stanCzytnika().ProgramOdczytuAktywny = true;
        f.TimerWysylka_Timer();
        f.TimerWysylka_Timer();
    });

    f.TimerWysylka_Timer();

    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls().size(), 1);
    EXPECT_EQ(skrytka(SkrytkaZmianOsob), QString()) << "no code posted from inside";
    // The outer tick still ends the send, although the reader came back before the box closed.
    EXPECT_FALSE(f.TimerWysylka->isActive());

    // The next tick of a new send runs.
    f.UruchomWysylke();
    // A guard left set by the early end would make this call return at once, and the slot would
    // stay empty.
    f.TimerWysylka_Timer();
    EXPECT_EQ(skrytka(SkrytkaZmianOsob), QStringLiteral("2"));
}

TEST_F(WysylkaTest, CodeThatCantBePostedEndsTheSendWithTheFlagUp)
{
    FTerminale& f = okno();
    zmienionaOsoba();
    f.UruchomWysylke();
    // Blocked only after the window is open and the send started, so the code is the first thing
    // that fails to be written.
    zablokujSkrzynke();
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Nie można zapisać polecenia 2"));

    f.TimerWysylka_Timer();

    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls()[0].icon, MsgIcon::Critical);
    // A timer left running would meet the same blocked slot on its next tick.
    EXPECT_FALSE(f.TimerWysylka->isActive());
    EXPECT_TRUE(normalne(f));
    EXPECT_TRUE(zmianyDoWyslania().ZmianyOsobDoWyslania);
}

}  // namespace
