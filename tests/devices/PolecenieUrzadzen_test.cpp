// The device menu's commands against the simulated reader program and the
// scripted dialogs: deleting a device, the send check before a configuration
// send or read, "KONFIG", the re-read of events through the calendar, the
// configuration window, and renumbering.
#include "devices/FNazwyKluczy.h"
#include "OknoWymianyFixture.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/Sesja.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/Label.h"

#include <QAbstractItemView>
#include <QCalendarWidget>

#include <ostream>

using kavtest::SimulatedReader;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

namespace {

// The refusal texts expected by the send check tests. The reader-off text is expected in a box and
// in the status line, the missing connection in the status line alone, and the version refusal in
// a box alone.
const QString Wylaczony = QStringLiteral("Program KAV-READ jest wyłączony.");
const QString BrakPolaczenia = QStringLiteral("Brak połączenia z urządzeniem - 0005.");
const QString Wersja35 = QStringLiteral("W tej wersji depozytora nie można wprowadzać zmian z programu.");

// The values are passed straight to PolecenieUrzadzen_Click as the index of the menu element, so
// they must keep the menu's numbering. The enum is unscoped so that it converts to the int the
// handler and the case tables take.
enum Polecenie { Usun = 2, Anuluj = 3, Ukryty = 4, ZmienNumer = 5, Wyslij = 6, Odczytaj = 7, Edycja = 8, Ponow = 9 };

// Base of the tests here: two devices, a signed-in operator and a running reader program, plus
// counting queries on the databases. The tests compare row counts before reading anything else, so
// a leftover row shows up as well as a lost one.
class PolecenieUrzadzenTest : public kavtest::OknoWymianyFixture {
protected:
    void SetUp() override
    {
        OknoWymianyFixture::SetUp();
        // The renumbering's one-second pause passes on the clock's own steps.
        platform::time::setFixedTime(Teraz, 50);
        sesja().zaloguj(17, 255, QStringLiteral("Operator"));
        // By name: Alfa (0005) is row 1, Magazyn (0012) row 2.
        dodaj({.numer = "0005", .nazwa = "Alfa", .wersja = "56"});
        dodaj({.numer = "0012", .nazwa = "Magazyn", .wersja = "56"});
        // With this set the reader check passes; the send check cases switch it off again to get
        // the refusal.
        stanCzytnika().ProgramOdczytuAktywny = true;
    }

    // The window with device 0005 current and no change pending.
    FTerminale& gotowe()
    {
        // Opening the window makes the first device by name current. The tests click without
        // choosing a device, so they rest on this being 0005.
        FTerminale& f = okno();
        EXPECT_EQ(biezaceUrzadzenie().Numer(), QStringLiteral("0005"));
        // Cleared after the window is open, so a flag found later was raised by the command under
        // test and not by the preparation.
        zmianyDoWyslania() = {};
        return f;
    }

    // Runs a counting query on the devices database; `parametry` are bound to the question marks
    // in order.
    int wiersze(const QString& sql, const QVariantList& parametry = {}) const
    {
        return installation->terminale()->scalar(sql, parametry).toInt();
    }
    int urzadzenia(const QString& numer) const
    {
        return wiersze(QStringLiteral("SELECT count(*) FROM Terminale WHERE Numer = ?"), {numer});
    }
    // FL2 marks a removed person row. By default the live rows are counted; with `usuniete` true
    // the removed ones are.
    int osoby(const QString& numer, bool usuniete = false) const
    {
        return wiersze(QStringLiteral("SELECT count(*) FROM OsobyWTerminalu WHERE IdTerm = ? AND FL2 = ?"),
                       {numer, usuniete});
    }
    // The mailbox rows lie in a database of their own, apart from the device and person tables, so
    // their move to another number has to be checked separately.
    int wierszeKluczy(const QString& numer) const
    {
        return installation->klucze()
            ->scalar(QStringLiteral("SELECT count(*) FROM klucze WHERE NumerUrzadzenia = ?"), {numer})
            .toInt();
    }
    // Counts journal rows by event code. The deletion tests expect one row with code 523 after a
    // successful delete and none otherwise.
    int wpisyDziennika(int kod) const
    {
        return installation->zdarzenia()
            ->scalar(QStringLiteral("SELECT count(*) FROM Dane WHERE KodZd = ?"), {kod})
            .toInt();
    }
    void wierszKlucza(const QString& numer, int wiersz, const QString& tekst)
    {
        SimulatedReader::RowValues w;
        w.txt = tekst;
        reader->writeRow(numer, wiersz, w);
    }
    // Makes a later statement on `tabela` fail: the SQLite trigger aborts it with the text
    // "odmowa", which the tests then expect in the error box. `kiedy` is the trigger event, so
    // "UPDATE OF Numer" on Terminale blocks the renumbering but no update of other columns. The
    // trigger has a fixed name, so a second call on the same database would fail.
    void odmowa(const QString& tabela, const QString& kiedy)
    {
        installation->terminale()->execute(
            QStringLiteral("CREATE TRIGGER odmowa BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'odmowa'); END")
                .arg(kiedy, tabela));
    }
};

// --- Deleting a device ---

struct PrzypadekUsuniecia {
    // Becomes the last part of the GoogleTest test name, so it must be unique in the suite and
    // hold no spaces or punctuation.
    const char* nazwa;
    bool zOsobami;
    // The answers in the order of the boxes. The first is read in every case, so the list may not
    // be empty; a second one belongs to the question about the persons.
    std::vector<MsgResult> odpowiedzi;
    bool usunieto;
    int osobyPo;  // person rows of 0005 not removed, after the command
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const PrzypadekUsuniecia& p, std::ostream* os) { *os << p.nazwa; }

class UsuniecieTest : public PolecenieUrzadzenTest, public ::testing::WithParamInterface<PrzypadekUsuniecia> {};

// Runs one deletion with the scripted answers and checks that the device row, the persons, the
// journal, the change flags and the list on screen all agree with the outcome.
TEST_P(UsuniecieTest, AsksAndDeletesAsAnswered)
{
    const PrzypadekUsuniecia& p = GetParam();
    if (p.zOsobami) {
        dodajUprawnienie({.numer = "0005", .idOsoby = 1, .nazwisko = "Nowak"});
        dodajUprawnienie({.numer = "0005", .idOsoby = 2, .nazwisko = "Kowal"});
    }
    dodajUprawnienie({.numer = "0005", .idOsoby = 3, .fl2 = true});  // removed: never counted, never deleted
    FTerminale& f = gotowe();
    // With live persons the plain question gives way to a notice about them, and a second box asks
    // whether they go too. After No at the first box the second is not scripted, since the command
    // ends there.
    if (p.zOsobami) {
        dialogs->expectMessage(p.odpowiedzi[0], QStringLiteral("W tym urzadzeniu są zarejestrowane osoby."));
        if (p.odpowiedzi.size() > 1)
            dialogs->expectMessage(p.odpowiedzi[1], QStringLiteral("Czy usunąć związane z tym urządzeniem osoby?"));
    } else {
        dialogs->expectMessage(p.odpowiedzi[0], QStringLiteral("Czy chcesz usunąć urządzenie 0005 ?"));
    }

    f.PolecenieUrzadzen_Click(Usun);

    EXPECT_TRUE(dialogs->verify());
    EXPECT_EQ(urzadzenia("0005"), p.usunieto ? 0 : 1);
    EXPECT_EQ(osoby("0005"), p.osobyPo);
    // The row of person 3 was marked as removed beforehand. It survives each combination of
    // answers, even the one that deletes the live persons.
    EXPECT_EQ(osoby("0005", true), 1);
    EXPECT_EQ(wpisyDziennika(523), p.usunieto ? 1 : 0);
    EXPECT_EQ(zmianyDoWyslania().ZmianaListyUrzadzen, p.usunieto);
    EXPECT_EQ(zmianyDoWyslania().ZmianaUrzadzen, p.usunieto);
    // The first device of the rebuilt list is current.
    EXPECT_EQ(biezaceUrzadzenie().Numer(), p.usunieto ? QStringLiteral("0012") : QStringLiteral("0005"));
    // The grid must show the same result as the table: 0005 disappears from it in the same
    // command, without the window being opened again.
    EXPECT_EQ(numery(*f.DGU), p.usunieto ? QStringList{"0012"} : QStringList({"0005", "0012"}));
}

// In PersonsYesKeepPersons the device goes but its two person rows stay in the table under 0005,
// so `osobyPo` is 2 although `usunieto` is true. PersonsNo also gives 2, there because nothing was
// deleted.
INSTANTIATE_TEST_SUITE_P(
    Przypadki, UsuniecieTest,
    ::testing::Values(PrzypadekUsuniecia{"NoPersonsYes", false, {MsgResult::Yes}, true, 0},
                      PrzypadekUsuniecia{"NoPersonsNo", false, {MsgResult::No}, false, 0},
                      PrzypadekUsuniecia{"PersonsNo", true, {MsgResult::No}, false, 2},
                      PrzypadekUsuniecia{"PersonsYesWithPersons", true, {MsgResult::Yes, MsgResult::Yes}, true, 0},
                      PrzypadekUsuniecia{"PersonsYesKeepPersons", true, {MsgResult::Yes, MsgResult::No}, true, 2}),
    [](const auto& info) { return std::string(info.param.nazwa); });

// The journal row and the flags must follow the delete, not precede it: when the statement fails,
// the device is still there and nothing may report it as gone.
TEST_F(PolecenieUrzadzenTest, AFailedDeleteWritesNoJournalRowAndRaisesNoFlag)
{
    FTerminale& f = gotowe();
    odmowa(QStringLiteral("Terminale"), QStringLiteral("DELETE"));
    dialogs->expectMessage(MsgResult::Yes, QStringLiteral("Czy chcesz usunąć urządzenie 0005 ?"));
    // The text raised by the trigger reaches the operator in a second box, after the question was
    // answered Yes.
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("odmowa"));

    f.PolecenieUrzadzen_Click(Usun);

    EXPECT_TRUE(dialogs->verify());
    EXPECT_EQ(urzadzenia("0005"), 1);
    EXPECT_EQ(wpisyDziennika(523), 0);
    EXPECT_FALSE(zmianyDoWyslania().ZmianaListyUrzadzen);
    EXPECT_FALSE(zmianyDoWyslania().ZmianaUrzadzen);
    EXPECT_EQ(biezaceUrzadzenie().Numer(), QStringLiteral("0005"));
}

// --- The send check: sending and reading the configuration ---

struct PrzypadekWysylki {
    const char* nazwa;
    int polecenie;
    bool czytnik;
    // Decides the text written to row 208 of the device, from which the send check learns whether
    // the device is connected.
    bool brakPolaczenia;
    QString wersja;
    QString okno;      // the box shown, empty for none
    QString pasek;     // the status line after the command, empty: untouched
    bool konfig;       // "KONFIG" posted and awaited
};

void PrintTo(const PrzypadekWysylki& p, std::ostream* os) { *os << p.nazwa; }

class SprawdzenieWysylkiTest : public PolecenieUrzadzenTest,
                               public ::testing::WithParamInterface<PrzypadekWysylki> {};

// The order of the checks is proved by cases that break several conditions at once. SendReaderOff
// has the reader off, no connection and version 35, yet the reader refusal alone is expected;
// SendNoConnection has version 35 too, yet the connection is reported.
TEST_P(SprawdzenieWysylkiTest, ChecksReaderThenConnectionThenVersion)
{
    const PrzypadekWysylki& p = GetParam();
    installation->terminale()->execute(QStringLiteral("UPDATE Terminale SET WersjaDEP = ? WHERE Numer = '0005'"),
                                       {p.wersja});
    FTerminale& f = gotowe();
    stanCzytnika().ProgramOdczytuAktywny = p.czytnik;
    wierszKlucza(QStringLiteral("0005"), 208, p.brakPolaczenia ? QStringLiteral("Brak połączenia") : "OK");
    // A marker text: if the command leaves the status line alone, it still begins with "przed",
    // which is what an empty `pasek` stands for.
    f.Komunikat->setText(QStringLiteral("przed"));
    if (!p.okno.isEmpty())
        dialogs->expectMessage(MsgResult::OK, p.okno);

    f.PolecenieUrzadzen_Click(p.polecenie);

    EXPECT_TRUE(dialogs->verify());
    // The status line shows the refusal, or what a send that went on says (it begins with the number).
    EXPECT_TRUE(f.Komunikat->text().startsWith(p.pasek.isEmpty() ? QStringLiteral("przed") : p.pasek))
        << f.Komunikat->text().toStdString();
    // The wait for the configuration is flagged exactly when "KONFIG" was posted. A refused read
    // must leave the flag down.
    EXPECT_EQ(zmianyDoWyslania().OdczytKonfiguracji, p.konfig);
    EXPECT_EQ(skrytka(SkrytkaPolecen) == QStringLiteral("KONFIG"), p.konfig);
    if (p.konfig) {
        // The command slot says what to do, this row says for which device: row 003 of mailbox
        // number 9999 carries the device number. The value is trimmed so that padding does not
        // spoil the comparison.
        EXPECT_EQ(installation->klucze()
                      ->scalar(QStringLiteral("SELECT trim(Nazwa) FROM klucze WHERE NumerUrzadzenia = '9999' "
                                              "AND NrST = ?"),
                               {QStringLiteral("003")})
                      .toString(),
                  QStringLiteral("0005"));
    }
}

// ReadSkipsTheVersion uses version 35, which stops a send, and still expects the read to be
// posted: reading changes nothing in the device. SendAllowed expects a status line starting with
// "0005 ", which the connection refusal, beginning with "Brak", cannot match.
INSTANTIATE_TEST_SUITE_P(
    Przypadki, SprawdzenieWysylkiTest,
    ::testing::Values(
        PrzypadekWysylki{"SendReaderOff", Wyslij, false, true, "35", Wylaczony, Wylaczony, false},
        PrzypadekWysylki{"SendNoConnection", Wyslij, true, true, "35", {}, BrakPolaczenia, false},
        PrzypadekWysylki{"SendVersion35", Wyslij, true, false, "35", Wersja35, {}, false},
        PrzypadekWysylki{"SendAllowed", Wyslij, true, false, "56", {}, QStringLiteral("0005 "), false},
        PrzypadekWysylki{"ReadReaderOff", Odczytaj, false, true, "56", Wylaczony, Wylaczony, false},
        PrzypadekWysylki{"ReadNoConnection", Odczytaj, true, true, "56", {}, BrakPolaczenia, false},
        PrzypadekWysylki{"ReadSkipsTheVersion", Odczytaj, true, false, "35", {}, {}, true}),
    [](const auto& info) { return std::string(info.param.nazwa); });

// The flag for the awaited configuration may be raised after a successful post and not before.
// Otherwise the window would wait for an answer to a command the reader never got.
TEST_F(PolecenieUrzadzenTest, KonfigThatCannotBePostedIsNotAwaited)
{
    FTerminale& f = gotowe();
    // Blocked after the window is ready, so the failure falls on the posting of "KONFIG" itself.
    zablokujSkrzynke();
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("KONFIG"));

    f.PolecenieUrzadzen_Click(Odczytaj);

    EXPECT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls().last().icon, MsgIcon::Critical);
    EXPECT_FALSE(zmianyDoWyslania().OdczytKonfiguracji);
}

// --- Re-reading events ---

struct PrzypadekOdczytu {
    const char* nazwa;
    MsgResult odpowiedz;
    QDate data;             // invalid: the calendar is closed with Esc
    QString rekord;         // the send file's line, empty for none
};

void PrintTo(const PrzypadekOdczytu& p, std::ostream* os) { *os << p.nazwa; }

class PonownyOdczytTest : public PolecenieUrzadzenTest, public ::testing::WithParamInterface<PrzypadekOdczytu> {};

// First the question, then the calendar, then the chosen date. In between the window is in a mode
// of its own, which has to end whichever way the calendar is left.
TEST_P(PonownyOdczytTest, PastDateOrdersTheReRead)
{
    const PrzypadekOdczytu& p = GetParam();
    FTerminale& f = gotowe();
    dialogs->expectMessage(p.odpowiedz, QStringLiteral("Czy chcesz ponownie odczytać zdarzenia z urządzenia Nr 0005 ?"));
    // After Yes a further box speaks of the pointer being set back in the device; the calendar is
    // open once it has been closed.
    if (p.odpowiedz == MsgResult::Yes)
        dialogs->expectMessage(MsgResult::OK, QStringLiteral("cofnięty wskaźnik w urządzeniu 0005"));

    f.PolecenieUrzadzen_Click(Ponow);

    EXPECT_TRUE(dialogs->verify());
    const bool otwarty = p.odpowiedz == MsgResult::Yes;
    EXPECT_EQ(f.TrybCofnieciaZdarzen, otwarty);
    EXPECT_EQ(f.WyborDaty->isVisible(), otwarty);
    // The persons grid is locked while the calendar is open and must be usable again afterwards.
    EXPECT_EQ(f.DGO->isEnabled(), !otwarty);
    if (!otwarty)
        return;
    // The calendar starts at the fixed test date, so accepting it unchanged means today, which
    // orders nothing.
    EXPECT_EQ(f.WyborDaty->selectedDate(), Teraz.date());

    // The signal stands for a date accepted with a double click or Enter. Escape goes to the
    // widget as a real key press, because closing without a date is handled there.
    if (p.data.isValid())
        emit f.WyborDaty->activated(p.data);
    else
        QTest::keyClick(f.WyborDaty, Qt::Key_Escape);

    EXPECT_FALSE(f.TrybCofnieciaZdarzen);
    EXPECT_FALSE(f.WyborDaty->isVisible());
    EXPECT_TRUE(f.DGO->isEnabled());
    // The whole file is compared, so a second record would fail the case as well as a missing one.
    EXPECT_EQ(plikDoWyslania(), p.rekord.isEmpty() ? QStringList() : QStringList{p.rekord});
    EXPECT_EQ(skrytka(SkrytkaPolecen) == QStringLiteral("SAZMIANY"), !p.rekord.isEmpty());
    EXPECT_EQ(zmianyDoWyslania().CzekamNaZmiany, !p.rekord.isEmpty());
}

// A past date gives one record: 10 March 2024 for device 0005 becomes "0005i240310", the device
// number, the letter i and the date as year, month and day with two digits each. Today and later
// dates give no record, so the date must lie strictly before the current day.
INSTANTIATE_TEST_SUITE_P(
    Przypadki, PonownyOdczytTest,
    ::testing::Values(PrzypadekOdczytu{"No", MsgResult::No, {}, {}},
                      PrzypadekOdczytu{"YesPastDate", MsgResult::Yes, QDate(2024, 3, 10), "0005i240310"},
                      PrzypadekOdczytu{"YesToday", MsgResult::Yes, QDate(2024, 3, 14), {}},
                      PrzypadekOdczytu{"YesFutureDate", MsgResult::Yes, QDate(2024, 4, 1), {}},
                      PrzypadekOdczytu{"YesEscape", MsgResult::Yes, {}, {}}),
    [](const auto& info) { return std::string(info.param.nazwa); });

TEST_F(PolecenieUrzadzenTest, RightButtonClosesTheCalendarAndEndsTheReRead)
{
    FTerminale& f = gotowe();
    // No texts are given here, since the wording is checked by the parameterized test above.
    dialogs->expectMessage(MsgResult::Yes).expectMessage(MsgResult::OK);
    f.PolecenieUrzadzen_Click(Ponow);
    ASSERT_TRUE(f.WyborDaty->isVisible());

    // QCalendarWidget draws its days in an inner item view, and mouse events arrive at that view's
    // viewport. A click sent to the calendar itself would miss the place where the days are.
    QWidget* widok = f.WyborDaty->findChild<QAbstractItemView*>()->viewport();
    QTest::mouseClick(widok, Qt::RightButton, {}, widok->rect().center());

    EXPECT_FALSE(f.WyborDaty->isVisible());
    EXPECT_FALSE(f.TrybCofnieciaZdarzen);
    EXPECT_TRUE(f.DGO->isEnabled());
    // The click lands in the middle of the day table, yet it must not count as choosing a day.
    EXPECT_TRUE(plikDoWyslania().isEmpty());
}

// --- The configuration window and the menu's idle elements ---

TEST_F(PolecenieUrzadzenTest, EdycjaOpensTheConfigurationWindow)
{
    FTerminale& f = gotowe();
    // Shown first, so that finding it hidden afterwards proves the command closed it.
    f.FrameUrzadzen->show();
    f.PolecenieUrzadzen_Click(Edycja);
    EXPECT_FALSE(f.FrameUrzadzen->isVisible());
    EXPECT_TRUE(platform::ui::form<FNazwyKluczy>().isVisible());
}

TEST_F(PolecenieUrzadzenTest, AnulujAndTheHiddenElementOnlyCloseTheMenu)
{
    FTerminale& f = gotowe();
    // Both elements must be without effect. The menu is shown anew for each, or the second check
    // would pass on the state left by the first.
    for (int polecenie : {Anuluj, Ukryty}) {
        f.FrameUrzadzen->show();
        f.PolecenieUrzadzen_Click(polecenie);
        EXPECT_FALSE(f.FrameUrzadzen->isVisible());
    }
    EXPECT_TRUE(dialogs->calls().isEmpty());
    EXPECT_EQ(urzadzenia("0005"), 1);
    // Whether the form is loaded is asked first, so form() is reached only for a window that
    // already exists.
    EXPECT_FALSE(platform::ui::isFormLoaded<FNazwyKluczy>() && platform::ui::form<FNazwyKluczy>().isVisible());
}

// --- Renumbering ---

class ZmianaNumeruTest : public PolecenieUrzadzenTest {
protected:
    // Gives 0005 one live person, one removed person and two mailbox rows, so each test can tell
    // what moved to the new number and what stayed.
    void SetUp() override
    {
        PolecenieUrzadzenTest::SetUp();
        dodajUprawnienie({.numer = "0005", .idOsoby = 1, .nazwisko = "Nowak"});
        dodajUprawnienie({.numer = "0005", .idOsoby = 2, .fl2 = true});  // removed: stays with 0005
        wierszKlucza(QStringLiteral("0005"), 1, QStringLiteral("Szafa"));
        wierszKlucza(QStringLiteral("0005"), 2, QStringLiteral("Biurko"));
    }
};

// The answer "20" is padded to "0020", and that number then appears in the device table, the
// person rows and the mailbox rows.
TEST_F(ZmianaNumeruTest, OkMovesPersonsAndMailboxRows)
{
    FTerminale& f = gotowe();
    dialogs->expectInput(QStringLiteral("20"), QStringLiteral("Proszę podać czterocyfrowy numer urządzenia."));
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Czy przypisać osoby z poprzedniego\nurządzenia do nowego?"));

    f.PolecenieUrzadzen_Click(ZmienNumer);

    EXPECT_TRUE(dialogs->verify());
    // The offered default is itself an invalid number, so confirming the box without typing
    // changes nothing.
    EXPECT_EQ(dialogs->calls().first().defaultText, QStringLiteral("0000"));
    EXPECT_EQ(urzadzenia("0005"), 0);
    EXPECT_EQ(urzadzenia("0020"), 1);
    EXPECT_EQ(osoby("0005"), 0);
    EXPECT_EQ(osoby("0020"), 1);
    EXPECT_EQ(osoby("0005", true), 1);
    // Moved persons are sent again.
    EXPECT_TRUE(uprawnienie(1, "FL1").toBool());
    EXPECT_FALSE(uprawnienie(1, "Wyslany").toBool());
    // The creation date is a single space, not an empty string; the comparison is exact.
    EXPECT_EQ(uprawnienie(1, "DataUtworzenia").toString(), QStringLiteral(" "));
    // The rows are moved and not copied: none is left under 0005 and both are found under 0020.
    EXPECT_EQ(wierszeKluczy("0005"), 0);
    EXPECT_EQ(wierszeKluczy("0020"), 2);
    EXPECT_TRUE(zmianyDoWyslania().ZmianaUrzadzen);
    // Neither code may appear, and as counts cannot be negative, a sum of 0 proves both.
    // Renumbering is thus not journalled as a deletion.
    EXPECT_EQ(wpisyDziennika(523) + wpisyDziennika(524), 0);
    EXPECT_NE(kolumna("0020", "DoAktualizacji").toString(), QStringLiteral("T"));
    // The last device of the list (by name) is current.
    EXPECT_EQ(biezaceUrzadzenie().Numer(), QStringLiteral("0012"));
}

// Cancel answers the question about the persons and does not undo the renumbering: the device and
// its mailbox rows still get the new number, while the live person stays under 0005.
TEST_F(ZmianaNumeruTest, CancelKeepsThePersonsWithTheOldNumber)
{
    FTerminale& f = gotowe();
    dialogs->expectInput(QStringLiteral("0020")).expectMessage(MsgResult::Cancel, QStringLiteral("Czy przypisać"));

    f.PolecenieUrzadzen_Click(ZmienNumer);

    EXPECT_TRUE(dialogs->verify());
    EXPECT_EQ(urzadzenia("0020"), 1);
    EXPECT_EQ(osoby("0005"), 1);
    EXPECT_EQ(osoby("0020"), 0);
    EXPECT_EQ(wierszeKluczy("0020"), 2);
}

// Rows already lying under the target number are deleted before the move. Without that, old row 7
// would remain beside the moved rows 1 and 2, and old row 1 would stand twice.
TEST_F(ZmianaNumeruTest, StaleMailboxRowsOfTheTargetGo)
{
    wierszKlucza(QStringLiteral("0020"), 1, QStringLiteral("stary"));
    wierszKlucza(QStringLiteral("0020"), 7, QStringLiteral("stary"));
    FTerminale& f = gotowe();
    dialogs->expectInput(QStringLiteral("0020")).expectMessage(MsgResult::OK);

    f.PolecenieUrzadzen_Click(ZmienNumer);

    EXPECT_EQ(wierszeKluczy("0020"), 2);
    // The count alone could not tell an old row 1 from the moved one, so the old text is searched
    // for too, by its beginning in case it is padded.
    EXPECT_EQ(installation->klucze()
                  ->scalar(QStringLiteral("SELECT count(*) FROM klucze WHERE TXT LIKE 'stary%'"))
                  .toInt(),
              0);
}

struct PrzypadekNumeru {
    const char* nazwa;
    QString odpowiedz;
    QString komunikat;  // the refusal shown
};

void PrintTo(const PrzypadekNumeru& p, std::ostream* os) { *os << p.nazwa; }

class OdmowaNumeruTest : public ZmianaNumeruTest, public ::testing::WithParamInterface<PrzypadekNumeru> {};

// A refused number leaves all the data alone but still moves the selection: 0005 was current
// before the command, 0012 is afterwards.
TEST_P(OdmowaNumeruTest, ChangesNothingAndSelectsTheLastDevice)
{
    const PrzypadekNumeru& p = GetParam();
    FTerminale& f = gotowe();
    dialogs->expectInput(p.odpowiedz).expectMessage(MsgResult::OK, p.komunikat);

    f.PolecenieUrzadzen_Click(ZmienNumer);

    EXPECT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls().last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(urzadzenia("0005"), 1);
    EXPECT_EQ(wiersze(QStringLiteral("SELECT count(*) FROM Terminale")), 2);
    EXPECT_EQ(osoby("0005"), 1);
    EXPECT_EQ(wierszeKluczy("0005"), 2);
    EXPECT_FALSE(zmianyDoWyslania().ZmianaUrzadzen);
    EXPECT_EQ(biezaceUrzadzenie().Numer(), QStringLiteral("0012"));
}

// "12" is padded to "0012" before the search, so it collides with Magazyn. The device's own number
// counts as taken as well. 0000 and 9999 are refused as bad input, the latter because it is the
// mailbox's number.
INSTANTIATE_TEST_SUITE_P(
    Przypadki, OdmowaNumeruTest,
    ::testing::Values(PrzypadekNumeru{"ItsOwn", "0005", "Urządzenie o numerze 0005 już jest."},
                      PrzypadekNumeru{"InUse", "12", "Urządzenie o numerze 0012 już jest."},
                      PrzypadekNumeru{"Zero", "0000", "Błędna dana"},
                      PrzypadekNumeru{"Mailbox", "9999", "Błędna dana"},
                      PrzypadekNumeru{"Letters", "abc", "Błędna dana"}),
    [](const auto& info) { return std::string(info.param.nazwa); });

// A null string stands for a cancelled input box. Unlike a refused number it shows no message and
// leaves the selection on 0005.
TEST_F(ZmianaNumeruTest, AnEmptyAnswerDoesNothing)
{
    FTerminale& f = gotowe();
    dialogs->expectInput(QString());

    f.PolecenieUrzadzen_Click(ZmienNumer);

    EXPECT_TRUE(dialogs->verify());
    EXPECT_EQ(urzadzenia("0005"), 1);
    EXPECT_EQ(biezaceUrzadzenie().Numer(), QStringLiteral("0005"));
}

// The update of the device row comes first and decides over the rest. If it fails, the question
// about the persons is not asked and neither they nor the mailbox rows move, so nothing ends up
// under a number without a device.
TEST_F(ZmianaNumeruTest, AFailedUpdateMovesNothingElse)
{
    FTerminale& f = gotowe();
    odmowa(QStringLiteral("Terminale"), QStringLiteral("UPDATE OF Numer"));
    dialogs->expectInput(QStringLiteral("0020")).expectMessage(MsgResult::OK, QStringLiteral("odmowa"));

    f.PolecenieUrzadzen_Click(ZmienNumer);

    EXPECT_TRUE(dialogs->verify());
    EXPECT_EQ(urzadzenia("0005"), 1);
    EXPECT_EQ(urzadzenia("0020"), 0);
    EXPECT_EQ(osoby("0005"), 1);
    EXPECT_EQ(wierszeKluczy("0005"), 2);
    EXPECT_FALSE(zmianyDoWyslania().ZmianaUrzadzen);
    // The list is rebuilt and its last device selected all the same.
    EXPECT_EQ(biezaceUrzadzenie().Numer(), QStringLiteral("0012"));
}

}  // namespace
