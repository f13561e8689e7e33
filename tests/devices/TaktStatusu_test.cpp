// The status timer of the device window on real ticks (each a call of its
// handler, as the timer makes it): the program's end without an operator,
// the current device's connection, the report settings of slot 004, the
// pending-change indicators, the replies to "KONFIG" and "DODAJ", the reader
// program's liveness and another computer, the panel frame, and ticks that
// run inside an earlier tick's message box.
#include "core/PlikKonfiguracji.h"
#include "devices/WyborGodziny.h"
#include "net/HostName.h"
#include "OknoWymianyFixture.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/Opcje.h"
#include "state/Sesja.h"
#include "ui/Colors.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/Label.h"
#include "ui/MousePointer.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QSpinBox>
#include <QToolButton>

using kavtest::SimulatedReader;
using platform::ui::MsgButtons;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;
using platform::ui::VbColor;

namespace {

// The low byte holds red here, so 0xFF is pure red and 0xFF00 pure green, the reverse of the usual
// RRGGBB order. Anyone adding a colour has to swap its ends first.
constexpr VbColor Czerwony = 0xFF;
constexpr VbColor Zielony = 0xFF00;
constexpr VbColor Srebrny = 0xC0C0C0;
// The resting colour of the buttons that blink. A blink's off phase has to come back to exactly
// this value, as does a button whose change is no longer pending.
constexpr VbColor KolorPrzycisku = 0x94957D;

// These two sentences are used whole as the status text and as pieces of the message boxes and the
// caption, so the tests join their additions to them without a blank.
const QString Wylaczony = QStringLiteral("Program KAV-READ jest wyłączony.");
const QString Aktywny = QStringLiteral("Program KAV-READ jest aktywny.");

// Every test starts with device 0012 as the current one and drives the window by calling the
// handler directly. A count of ticks is therefore exact, and the clock moves only where a test
// sets it.
class TaktStatusuTest : public kavtest::OknoWymianyFixture {
protected:
    void SetUp() override
    {
        // The order matters: the base fixture is set up first, then dodaj adds the row, and only
        // then can CzytajUrzadzenie read it back for wybierz.
        OknoWymianyFixture::SetUp();
        dodaj({.numer = "0012", .nazwa = "Magazyn"});
        biezaceUrzadzenie().wybierz(QStringLiteral("0012"), CzytajUrzadzenie(QStringLiteral("0012")));
    }

    // No event loop runs between the calls. If a tick ends the program, its ProgramZakonczony
    // leaves this loop too and the remaining ticks are not made.
    void takty(FTerminale& f, int ile)
    {
        for (int i = 0; i < ile; ++i)
            f.TimerTerm_Timer();
    }

    // A device row as the reader program writes it; unset columns stay.
    void wiersz(const QString& numer, int nrst, std::optional<QString> txt, std::optional<int> typZD = {},
                std::optional<QString> nrKlucza = {})
    {
        // The number nrst picks the row. These tests put the connection text in row 208, and for a
        // panel its last event in row 1 and its settings in row 2.
        SimulatedReader::RowValues w;
        w.txt = std::move(txt);
        w.typZD = typZD;
        w.nrKlucza = std::move(nrKlucza);
        reader->writeRow(numer, nrst, w);
    }

    // Dates the heartbeat by the program's clock, not the machine's, so its age stays as given
    // until a test moves the clock. The time has to be set before the write that uses it.
    void zgloszenie(int sekundTemu)
    {
        reader->setHeartbeatTime(platform::time::now().addSecs(-sekundTemu));
        reader->writeHeartbeat();
    }

    // The blink is read from the palette's Button role and converted to the byte order of the
    // constants above, so the two can be compared directly.
    static VbColor kolor(const QToolButton& przycisk)
    {
        return platform::ui::toVbColor(przycisk.palette().color(QPalette::Button));
    }
};

// Counts which tick throws ProgramZakonczony. The count has to stand still while an operator is
// logged in and go on from where it stood after a refused entry.
TEST_F(TaktStatusuTest, ProgramEndsAfterSixtyTicksWithoutAnIdentifiedOperator)
{
    struct Przypadek {
        const char* opis;
        std::function<void(int takt)> przedTaktem;  // what the operator does before tick n (1..)
        int taktKonca;                              // 0: the program goes on
    };
    const Przypadek przypadki[] = {
        {"left at the login", [](int) {}, 60},
        {"a login after 20 s, a failed entry later: 10 s more",
         [](int n) {
             // Ticks 1 to 40 are counted before this login and ticks 41 to 140 are not. The
             // refused entry before tick 141 lets the count go on, so ticks 141 to 160 add the
             // missing 20 and the program ends at 160.
             if (n == 41)
                 sesja().zaloguj(1, 255, QStringLiteral("Operator"));
             if (n == 141)
                 sesja().odrzucWpis();
         },
         160},
        {"logged off", [](int n) {
             // Logging off is not the same as never having logged in: after it no tick within the
             // 300 tried ends the program.
             if (n == 1) {
                 sesja().zaloguj(1, 255, QStringLiteral("Operator"));
                 sesja().wyloguj();
             }
         },
         0},
    };
    // The ticks run from the window's making (the start-up) every 500 ms:
    // sixty of them are 30 seconds.
    {
        // Here the window comes straight from form(), to look at the timer as the window itself
        // set it up: active, with an interval of 500 ms. It is discarded before the cases make
        // their own.
        const FTerminale& f = platform::ui::form<FTerminale>();
        EXPECT_TRUE(f.TimerTerm->isActive());
        EXPECT_EQ(f.TimerTerm->interval() * 60, 30000);
        platform::ui::resetAllForms();
    }
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        // Each case needs a fresh start. A session left from the previous case would change the
        // count, and a configuration file left behind would look like options saved by this one.
        sesja().przywroc();
        QFile::remove(SciezkaPlikuKonfiguracji());
        FTerminale& f = okno();
        int koniec = 0;
        // The limit of 300 ticks stands for 150 seconds, well past the latest expected end at 160.
        // The loop stops at the first throw, so koniec is the number of the ending tick, or 0 if
        // none came.
        for (int n = 1; n <= 300 && !koniec; ++n) {
            p.przedTaktem(n);
            try {
                f.TimerTerm_Timer();
            } catch (const ProgramZakonczony&) {
                koniec = n;
            }
        }
        EXPECT_EQ(koniec, p.taktKonca);
        EXPECT_EQ(QFile::exists(SciezkaPlikuKonfiguracji()), p.taktKonca != 0) << "the options saved at the end";
        platform::ui::resetAllForms();
    }
    // The end comes without a message box, which nobody would be there to answer.
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

// The first line of the card serves two purposes, a person's name or the connection text, and the
// cases fix which of them wins.
TEST_F(TaktStatusuTest, ConnectionRowColoursTheCardsFirstLine)
{
    struct Przypadek {
        const char* opis;
        bool aktywny, wizytowkaOsoby;
        QString stan;
        VbColor kolor;
        QString napis;
    };
    // The row's text reaches the label only if the reader program is active and no person card is
    // shown. It is then red if "Brak" stands anywhere in it and green otherwise. In the other two
    // cases the label turns silver and keeps its text.
    const Przypadek przypadki[] = {
        {"no connection", true, false, "Brak połączenia", Czerwony, "Brak połączenia"},
        {"\"Brak\" anywhere", true, false, "Stan: Brak odpowiedzi", Czerwony, "Stan: Brak odpowiedzi"},
        {"connected", true, false, "Połączono 10:00", Zielony, "Połączono 10:00"},
        {"a person card shown", true, true, "Brak połączenia", Srebrny, "Nowak Jan"},
        {"reader program not running", false, false, "Połączono", Srebrny, "Nowak Jan"},
    };
    FTerminale& f = okno();
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        stanCzytnika().ProgramOdczytuAktywny = p.aktywny;
        f.WizytowkaOsoby = p.wizytowkaOsoby;
        // The name is put back before each tick, so finding it afterwards proves that the tick
        // left the text alone. Row 208 is written in the silver cases too, which leaves the flags
        // as the only reason.
        f.Wizytowka(0).setText(QStringLiteral("Nowak Jan"));
        wiersz(QStringLiteral("0012"), 208, p.stan);

        f.TimerTerm_Timer();

        EXPECT_EQ(f.Wizytowka(0).backColor(), p.kolor);
        EXPECT_EQ(f.Wizytowka(0).text(), p.napis);
    }
}

TEST_F(TaktStatusuTest, ReportSettingsOfSlot4AreAppliedOnce)
{
    FTerminale& f = okno();
    // The eight fields are the two times, the two types, the two flags for making each report, the
    // hours and the flag for keys held too long. So "True,False" switches on the first report
    // only, and the 12 becomes the label "12h".
    wpiszDoSkrytki(SkrytkaRaportow, QStringLiteral("07:30,18:00,1,2,True,False,12,True"));

    f.TimerTerm_Timer();

    EXPECT_EQ(opcje().GodzinaRaportu1, QStringLiteral("07:30"));
    EXPECT_EQ(opcje().TypRaportu1, 1);
    EXPECT_EQ(opcje().TypRaportu2, 2);
    EXPECT_TRUE(opcje().WykonajRaport1);
    EXPECT_FALSE(opcje().WykonajRaport2);
    EXPECT_EQ(opcje().MaksCzasPobrania, 12);
    EXPECT_TRUE(opcje().WykrywanieKluczyPrzetrzymanych);
    EXPECT_EQ(f.LabCzasZdania->text(), QStringLiteral("12h"));
    EXPECT_EQ(f.UpDown1->value(), 12);
    // Whether a picker is ticked follows the report's flag, not the presence of a time: the second
    // one stays unticked although "18:00" was sent.
    EXPECT_TRUE(f.DTPicker1->zaznaczony());
    EXPECT_EQ(f.DTPicker1->godzina(), QTime(7, 30));
    EXPECT_FALSE(f.DTPicker2->zaznaczony());
    // The captions follow the types: 1 gives "Klucze pobrane" and 2 gives "Klucze przetrzymane".
    EXPECT_EQ(f.LabelRaport(0).text(), QStringLiteral("Klucze pobrane"));
    EXPECT_EQ(f.LabelRaport(1).text(), QStringLiteral("Klucze przetrzymane"));
    EXPECT_FALSE(f.WczytywanieRaportu);
    EXPECT_FALSE(f.CheckAnalizaPobrania->isChecked()) << "only its setting changes";

    // Unchanged in the slot: not applied again.
    f.LabCzasZdania->setText(QStringLiteral("zmienione"));
    // The slot still holds the same text. Applying it again would put "12h" back over the text set
    // by hand, and would do the same to an operator's own changes.
    takty(f, 3);
    EXPECT_EQ(f.LabCzasZdania->text(), QStringLiteral("zmienione"));
}

TEST_F(TaktStatusuTest, ReportSettingsWithoutACommaOrThatDontConvertAreNeverApplied)
{
    // Apart from the first, each text is the good one of the previous test with a single thing
    // wrong. Most of them begin with a valid time, so they also show that nothing is applied until
    // the whole text has converted.
    const QString przypadki[] = {
        "07:30",                                      // no comma
        "07:30,18:00,7,2,True,False,12,True",         // a type beyond 0..2
        "07:30,18:00,1,x,True,False,12,True",         // a type that is no digit
        "07:30,18:00,1,2,Tak,False,12,True",          // a flag that is no Boolean text
        "25:99,18:00,1,2,True,False,12,True",         // no time of day for a report made
        "07:30,18:00,1,2,True,False,300,True",        // hours beyond a byte
        "07:30,18:00,1,2,True,False,dwanaście,True",  // hours that are no number
        "07:30,18:00,1,2,True,False",                 // fields missing
    };
    FTerminale& f = okno();
    // A copy taken before any case, so that a partly applied text shows up as a difference in
    // whichever case caused it.
    const Opcje przed = opcje();
    const QString etykieta = f.LabCzasZdania->text();
    for (const QString& tekst : przypadki) {
        SCOPED_TRACE(tekst.toStdString());
        wpiszDoSkrytki(SkrytkaRaportow, tekst);
        // The second tick makes sure that a refused text is not accepted on being met again.
        takty(f, 2);
        EXPECT_EQ(opcje().MaksCzasPobrania, przed.MaksCzasPobrania);
        EXPECT_EQ(opcje().GodzinaRaportu1, przed.GodzinaRaportu1);
        EXPECT_EQ(f.LabCzasZdania->text(), etykieta);
    }
    EXPECT_TRUE(dialogs->calls().isEmpty());

    // A good text after them is applied.
    wpiszDoSkrytki(SkrytkaRaportow, QStringLiteral("     ,     ,0,0,false,FALSE,8,False"));
    // Blank times are accepted here because both reports are switched off; with its flag at True a
    // report needs a real time of day. The flags are read in any letter case, as "false" and
    // "FALSE" show.
    f.TimerTerm_Timer();
    EXPECT_EQ(f.LabCzasZdania->text(), QStringLiteral("8h"));
    EXPECT_FALSE(f.DTPicker1->zaznaczony());
}

TEST_F(TaktStatusuTest, IndicatorsBlinkWhileChangesArePending)
{
    FTerminale& f = okno();
    zmianyDoWyslania().ZmianyOsobDoWyslania = true;
    // White is set beforehand because the label has no fixed resting colour in this test: its off
    // phase must return to the colour it had before the blinking.
    f.LAktualizacja(0).setBackColor(platform::ui::vbcolor::White);

    f.TimerTerm_Timer();
    EXPECT_FALSE(f.Frame2(0).isHidden());
    EXPECT_EQ(kolor(f.Przycisk(5)), Czerwony);
    EXPECT_EQ(f.LAktualizacja(0).backColor(), Czerwony);
    f.TimerTerm_Timer();
    EXPECT_EQ(kolor(f.Przycisk(5)), KolorPrzycisku);
    EXPECT_EQ(f.LAktualizacja(0).backColor(), platform::ui::vbcolor::White);

    // With the change still pending this third tick would be a red one. Finding the resting colour
    // and a hidden frame shows that the end of the change stops the blinking at once, whatever its
    // phase.
    zmianyDoWyslania().ZmianyOsobDoWyslania = false;
    f.TimerTerm_Timer();
    EXPECT_TRUE(f.Frame2(0).isHidden());
    EXPECT_EQ(kolor(f.Przycisk(5)), KolorPrzycisku);

    // A changed set of devices counts as a device change.
    ASSERT_TRUE(f.Frame2(1).isHidden());
    zmianyDoWyslania().ZmianaUrzadzen = true;
    // This is the window's fourth tick and it is red, as the first was. The blinking thus starts
    // with its red phase when a change appears and does not simply follow odd and even ticks.
    f.TimerTerm_Timer();
    EXPECT_TRUE(zmianyDoWyslania().ZmianaListyUrzadzen);
    EXPECT_FALSE(f.Frame2(1).isHidden());
    EXPECT_EQ(kolor(f.Narzedzia(0)), Czerwony);
    f.TimerTerm_Timer();
    EXPECT_EQ(kolor(f.Narzedzia(0)), KolorPrzycisku);

    // A requested person card is taken once.
    f.WizytowkaDoPokazania = true;
    f.TimerTerm_Timer();
    EXPECT_FALSE(f.WizytowkaDoPokazania);
}

TEST_F(TaktStatusuTest, RepliesToKonfig)
{
    // The last four fields are what the tick must leave behind: whether the reply is still
    // awaited, whether the grid and the pointer are back to normal, whether the received file
    // stays, and whether its data are to be taken over.
    struct Przypadek {
        const char* opis;
        bool aktywny;
        QString odpowiedz;
        std::optional<MsgResult> pytanie;
        QString komunikat;
        bool dalejCzeka, normalne, plikZostaje, wprowadz;
    };
    // After "Yes" the file stays and the window is kept in its waiting look, since the data have
    // yet to be taken over. After "No" the file goes and the window returns to normal. With the
    // reader program off the waiting ends, but an "OK" already in the slot is still dealt with.
    const Przypadek przypadki[] = {
        {"no reply yet", true, "KONFIG", {}, "Proszę czekać. Trwa odczyt konfiguracji.", true, false, true, false},
        {"ERR", true, "ERR", {}, "Wystąpił błąd przy odczycie konfiguracji. Spróbuj ponownie.", false, true, true,
         false},
        {"OK, taken over", true, "OK", MsgResult::Yes, "Konfiguracja została poprawnie odczytana.", false, false, true,
         true},
        {"OK, not taken over", true, "OK", MsgResult::No, "Konfiguracja została poprawnie odczytana.", false, true,
         false, false},
        {"reader program off", false, "KONFIG", {}, "Program KAV-READ jest wyłączony. Spróbuj ponownie.", false,
         false, true, false},
        {"reader program off, the slot looked at all the same", false, "OK", MsgResult::No,
         "Konfiguracja została poprawnie odczytana.", false, true, false, false},
    };
    const QString plik = reader->notesFolder() + QStringLiteral("konfig_0012.txt");
    FTerminale& f = okno();
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        // Written anew for each case, because a "No" deletes it and the next case would start
        // without a file.
        ASSERT_TRUE(platform::files::writeAnsiLines(plik, {"naglowek"}));
        stanCzytnika().ProgramOdczytuAktywny = p.aktywny;
        zmianyDoWyslania().OdczytKonfiguracji = true;
        zmianyDoWyslania().WprowadzOdczytanaKonfiguracje = false;
        wpiszDoSkrytki(SkrytkaPolecen, p.odpowiedz);
        // The waiting look is set by hand, so a visible grid and a default pointer afterwards can
        // only come from the tick.
        platform::ui::setMousePointer(&f, platform::ui::mousepointer::Custom);
        f.DGO->hide();
        if (p.pytanie)
            dialogs->expectMessage(*p.pytanie, QStringLiteral("Czy chcesz wprowadzić odczytane dane?"));

        f.TimerTerm_Timer();

        ASSERT_TRUE(dialogs->verify());
        if (p.pytanie) {
            EXPECT_EQ(dialogs->calls().constLast().buttons, MsgButtons::YesNo);
        }
        EXPECT_EQ(f.Komunikat->text(), p.komunikat);
        EXPECT_EQ(zmianyDoWyslania().OdczytKonfiguracji, p.dalejCzeka);
        EXPECT_EQ(!f.DGO->isHidden(), p.normalne);
        EXPECT_EQ(platform::ui::mousePointer(&f) == platform::ui::mousepointer::Default, p.normalne);
        EXPECT_EQ(QFile::exists(plik), p.plikZostaje);
        EXPECT_EQ(zmianyDoWyslania().WprowadzOdczytanaKonfiguracje, p.wprowadz);
    }
}

TEST_F(TaktStatusuTest, RepliesToDodaj)
{
    struct Przypadek {
        QString odpowiedz;
        QString komunikat;
        bool dalejCzeka, zmianaUrzadzen;
    };
    // "DODAJ" in the slot is the request itself, still unanswered. An "ERR" sets ZmianaUrzadzen
    // again, so that the failed change counts as pending and is not lost.
    const Przypadek przypadki[] = {
        {"DODAJ", "inny", true, false},
        {"OK", "Aktualizacja danych powiodła się.", false, false},
        {"ERR", "Wystąpił błąd w przesyłaniu danych.", false, true},
    };
    FTerminale& f = okno();
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.odpowiedz.toStdString());
        // The whole structure is cleared, not just the flag under test, so that nothing pending
        // from an earlier case reaches this one.
        zmianyDoWyslania() = ZmianyDoWyslania{};
        zmianyDoWyslania().CzekamNaDodaj = true;
        wpiszDoSkrytki(SkrytkaPolecen, p.odpowiedz);
        f.Komunikat->setText(QStringLiteral("inny"));

        f.TimerTerm_Timer();

        EXPECT_EQ(f.Komunikat->text(), p.komunikat);
        EXPECT_EQ(zmianyDoWyslania().CzekamNaDodaj, p.dalejCzeka);
        EXPECT_EQ(zmianyDoWyslania().ZmianaUrzadzen, p.zmianaUrzadzen);

        // A reply taken is taken once.
        f.Komunikat->setText(QStringLiteral("inny"));
        // The slot still holds the reply, but the waiting flag is down after "OK" and "ERR", so
        // the tick must leave the new text alone.
        f.TimerTerm_Timer();
        EXPECT_EQ(f.Komunikat->text(), p.dalejCzeka ? p.komunikat : QStringLiteral("inny"));
    }
}

TEST_F(TaktStatusuTest, ReaderProgramComesAliveAndGoesOff)
{
    sesja().zaloguj(1, 255, QStringLiteral("Operator"));
    FTerminale& f = okno();
    // A heartbeat 5 seconds old is fresh enough to be accepted on the very first tick, without
    // waiting for the regular check.
    zgloszenie(5);
    dialogs->expectMessage(MsgResult::OK, Aktywny);

    f.TimerTerm_Timer();

    ASSERT_TRUE(dialogs->verify());
    EXPECT_TRUE(stanCzytnika().ProgramOdczytuAktywny);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Konfiguracja systemu.") + Aktywny);

    // It stops writing: the check of the 30th tick finds the heartbeat too old.
    const QString ostatnie = reader->slotText(7).trimmed();
    // The clock goes forward and the heartbeat does not, which makes it 305 seconds old. Its text
    // was read beforehand, as the message and the caption must both quote that last time.
    platform::time::setFixedTime(Teraz.addSecs(300));
    // With the tick already made this comes to 29, one short of the check, so the program still
    // counts as active despite the old heartbeat.
    takty(f, 28);
    EXPECT_TRUE(stanCzytnika().ProgramOdczytuAktywny);
    dialogs->expectMessage(MsgResult::OK, Wylaczony + QStringLiteral("\r\nod ") + ostatnie);
    f.TimerTerm_Timer();
    ASSERT_TRUE(dialogs->verify());
    EXPECT_FALSE(stanCzytnika().ProgramOdczytuAktywny);
    EXPECT_EQ(f.windowTitle(), QStringLiteral(" ")) << "the caption blinks from the same tick";
    f.TimerTerm_Timer();
    EXPECT_EQ(f.windowTitle(), Wylaczony + QStringLiteral("Ostatnie zgłoszenie - ") + ostatnie);
}

TEST_F(TaktStatusuTest, OlderHeartbeatWaitsForTheThirtiethTick)
{
    sesja().zaloguj(1, 255, QStringLiteral("Operator"));
    FTerminale& f = okno();
    // Two minutes is too old for the first tick but still young enough for the check of the
    // thirtieth, which refuses the 305 seconds of the previous test.
    zgloszenie(120);

    takty(f, 29);
    EXPECT_FALSE(stanCzytnika().ProgramOdczytuAktywny);
    EXPECT_EQ(f.Komunikat->text(), Wylaczony);
    dialogs->expectMessage(MsgResult::OK, Aktywny);
    f.TimerTerm_Timer();

    ASSERT_TRUE(dialogs->verify());
    EXPECT_TRUE(stanCzytnika().ProgramOdczytuAktywny);
    EXPECT_EQ(f.Komunikat->text(), Aktywny);
    EXPECT_TRUE(f.windowTitle().startsWith(QStringLiteral("Konfiguracja systemu.") + Aktywny +
                                           QStringLiteral("Ostatnie zgłoszenie - ")));
}

TEST_F(TaktStatusuTest, AnotherComputerIsWarnedOfOnce)
{
    // The login is needed for the length of the test: it makes 90 ticks in all, and without an
    // operator the 60th would end the program.
    sesja().zaloguj(1, 255, QStringLiteral("Operator"));
    FTerminale& f = okno();
    reader->writeComputerName(QStringLiteral("INNY-PC"));
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("INNY-PC"));

    takty(f, 30);

    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls()[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(dialogs->calls()[0].text.startsWith(
        QStringLiteral("Program KAV-KONFIG jest też uruchomiony na innym komputerze INNY-PC.\r\n")));
    // The check that warned has also put this computer's own name back into the slot.
    EXPECT_EQ(skrytka(SkrytkaKomputera), platform::net::localHostName());

    reader->writeComputerName(QStringLiteral("INNY-PC"));
    // Sixty ticks cover two more checks. Neither warns again, and neither replaces the other
    // computer's name this time.
    takty(f, 60);
    EXPECT_EQ(dialogs->calls().size(), 1);
    EXPECT_EQ(skrytka(SkrytkaKomputera), QStringLiteral("INNY-PC"));
}

TEST_F(TaktStatusuTest, PanelFrameFollowsThePanelsRowsAndItsLampBlinks)
{
    dodaj({.numer = "0020", .idTypu = 2, .typ = "TROM", .nazwa = "Wejście"});
    FTerminale& f = okno();
    // Replaces device 0012 chosen in SetUp. The frame belongs to the panel type, so the window has
    // to be told to show the new device before the ticks.
    biezaceUrzadzenie().wybierz(QStringLiteral("0020"), CzytajUrzadzenie(QStringLiteral("0020")));
    f.PokazStanUrzadzenia();
    wiersz(QStringLiteral("0020"), 208, QStringLiteral("Połączono"));
    wiersz(QStringLiteral("0020"), 2, {}, 81);
    wiersz(QStringLiteral("0020"), 1, QStringLiteral("  Drzwi otwarte  "), {}, QStringLiteral("19"));

    f.TimerTerm_Timer();  // first tick: blink phase on
    EXPECT_TRUE(f.ZawszeOtwarte->isChecked());
    EXPECT_TRUE(f.Aktywne->isChecked());
    EXPECT_TRUE(f.Monitoruj->isChecked());
    EXPECT_FALSE(f.Dwustronne->isChecked());
    EXPECT_EQ(f.OstatnieZdarzenie->text(), QStringLiteral("Drzwi otwarte"));
    EXPECT_TRUE(f.SIL(0).isEnabled());
    EXPECT_EQ(f.Label3(0).backColor(), platform::ui::vbcolor::Black);
    // The lamp alternates between black and the colour of the connection, so the colour can be
    // judged only on every second tick. That is why the later steps make two ticks at a time.
    f.TimerTerm_Timer();
    EXPECT_EQ(f.Label3(0).backColor(), Zielony);

    wiersz(QStringLiteral("0020"), 208, QStringLiteral("Brak"));
    takty(f, 2);
    EXPECT_EQ(f.Label3(0).backColor(), Czerwony);

    // While its parameters are edited the frame is left alone.
    f.EdycjaParametrowUrzadzenia = true;
    // The row now holds another value than the 81 before. The check boxes staying as they were
    // shows that the ticks do not overwrite what is being edited.
    wiersz(QStringLiteral("0020"), 2, {}, 2);
    takty(f, 2);
    EXPECT_TRUE(f.ZawszeOtwarte->isChecked());
    EXPECT_FALSE(f.Dwustronne->isChecked());
    EXPECT_EQ(f.Label3(0).backColor(), Czerwony) << "no black phase";
}

TEST_F(TaktStatusuTest, TicksInsideTheKonfigQuestionAskNothingTwiceAndStillEndTheProgram)
{
    FTerminale& f = okno();
    stanCzytnika().ProgramOdczytuAktywny = true;
    // A current heartbeat keeps the check of the thirtieth tick quiet. Otherwise it could open a
    // second message box inside the question.
    zgloszenie(0);
    zmianyDoWyslania().OdczytKonfiguracji = true;
    wpiszDoSkrytki(SkrytkaPolecen, QStringLiteral("OK"));
    int wewnatrz = 0;
    // The loop has no exit of its own. It is left by the ProgramZakonczony of an inner tick, which
    // passes through the open question and out of the outer tick.
    dialogs->expectMessage(MsgResult::No, QStringLiteral("Czy chcesz wprowadzić")).whileOpen([&] {
        // The question waits; the timer ticks on with nobody logged in.
        for (;;) {
            f.TimerTerm_Timer();
            ++wewnatrz;
        }
    });

    EXPECT_THROW(f.TimerTerm_Timer(), ProgramZakonczony);

    // The outer tick is the first and 58 inner ones return. The next is the 60th and throws before
    // the counter is raised, so the counter stays at 58.
    EXPECT_EQ(wewnatrz, 59 - 1) << "the 60th tick in all, the one outside counted";
    EXPECT_EQ(dialogs->calls().size(), 1);
}

TEST_F(TaktStatusuTest, TicksInsideTheKonfigQuestionLeaveItsAnswerToIt)
{
    sesja().zaloguj(1, 255, QStringLiteral("Operator"));
    FTerminale& f = okno();
    stanCzytnika().ProgramOdczytuAktywny = true;
    const QString plik = reader->notesFolder() + QStringLiteral("konfig_0012.txt");
    ASSERT_TRUE(platform::files::writeAnsiLines(plik, {"naglowek"}));
    zmianyDoWyslania().OdczytKonfiguracji = true;
    wpiszDoSkrytki(SkrytkaPolecen, QStringLiteral("OK"));
    dialogs->expectMessage(MsgResult::No, QStringLiteral("Czy chcesz wprowadzić")).whileOpen([&] {
        // The slot says "OK" during these ticks too, yet they must neither ask again nor touch the
        // file, as the answer has not been given.
        takty(f, 5);
        EXPECT_TRUE(QFile::exists(plik));
    });

    // Once the question closes, the tick that asked it carries out the "No" and deletes the file.
    // With six ticks in all, the check of the thirtieth is never reached.
    f.TimerTerm_Timer();

    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls().size(), 1);
    EXPECT_FALSE(QFile::exists(plik));
}

}  // namespace
