// The validity dates in the persons window: the calendar over a date cell, a
// day chosen in both long date formats (the active flag and the push into
// the person's device rows), the refused range, the date cleared with Shift,
// closing without a choice, and a database that refuses the day.
#include "persons/EdycjaOsobFixture.h"

#include "db/Recordset.h"
#include "state/Opcje.h"
#include "state/ZmianyDoWyslania.h"

#include <QCalendarWidget>

namespace kavtest {
namespace {

using platform::ui::MsgResult;

// The expected rows below show that Dzis is 15 July 2024 here, so this day is 2024-07-14 and Jutro
// is 2024-07-16.
const QDate Wczoraj = Dzis.addDays(-1);
const QDate Jutro = Dzis.addDays(1);
// A refused day must bring up exactly this text, whether the end was moved before the start or the
// start after the end.
const QString KoniecPrzedPoczatkiem = QStringLiteral("Data końcowa nie może być wcześniejsza niż data początkowa.");

// Person 5's rows: one active until 2030, one inactive without an end.
const std::vector<WierszUrzadzenia> Urzadzenia = {{"0012", 5, "Nowak Jan", true, "2030-01-01"},
                                                  {"0013", 5, "Nowak Jan", false}};

// One case: how person 5 starts, which date cell is clicked, the day chosen, and what must be
// stored afterwards. An empty QVariant is a limit that isn't set.
struct DzienWaznosci {
    const char* opis;
    bool aktywny;
    QVariant odKiedy;
    QVariant doKiedy;
    int kolumna;
    QDate dzien;
    // True when the day would put the end before the start. A message is then expected and the old
    // date must stay.
    bool odrzucony;
    bool oczekiwanyAktywny;
    std::vector<WierszUrzadzenia> urzadzenia;  // the person's device rows after
};

// Lets a failing test print the description of its case instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const DzienWaznosci& d)
{
    return os << d.opis;
}

// A device row changes only when its active flag differs from the person's new one. With an end of
// today the person stays active: 0012 is active already and keeps its 2030 end, while 0013 turns
// active and takes 2024-07-15. With an end of yesterday it is the reverse: 0012 turns inactive and
// 0013 is left as it was. A start doesn't touch the end held in the row.
const DzienWaznosci Dni[] = {
    {"an end of yesterday: inactive, the end pushed", true, {}, {}, KDo, Wczoraj, false, false,
     {{"0012", 5, "Nowak Jan", false, "2024-07-14", true}, Urzadzenia[1]}},
    {"a start of tomorrow: inactive, the stored end kept", true, {}, {}, KOd, Jutro, false, false,
     {{"0012", 5, "Nowak Jan", false, "2030-01-01", true}, Urzadzenia[1]}},
    {"a start of today: active", false, {}, {}, KOd, Dzis, false, true,
     {Urzadzenia[0], {"0013", 5, "Nowak Jan", true, "", true}}},
    {"an end of today: still active, pushed all the same", true, {}, {}, KDo, Dzis, false, true,
     {Urzadzenia[0], {"0013", 5, "Nowak Jan", true, "2024-07-15", true}}},
    {"inactive and outside: only the day", false, {}, {}, KDo, Wczoraj, false, false, Urzadzenia},
    {"an end before the start: refused", true, QDate(2024, 7, 10), {}, KDo, QDate(2024, 7, 1), true, true,
     Urzadzenia},
    {"a start after the end: refused", true, {}, QDate(2024, 7, 20), KOd, QDate(2024, 7, 25), true, true,
     Urzadzenia},
};

class WyborDnia : public EdycjaOsobFixture,
                  public ::testing::WithParamInterface<std::tuple<DzienWaznosci, const char*>> {};

// Opens the calendar with a click on the date cell, passes the chosen day straight to the
// double-click handler, then checks the database, the device rows and the window. The results are
// compared as ISO dates, so the long date format must make no difference to them.
TEST_P(WyborDnia, StoresTheDayAndTheActiveFlagFollowsInEitherDateFormat)
{
    const auto& [d, format] = GetParam();
    opcje().FormatDatyDlugiej = QString::fromLatin1(format);
    dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan"), .aktywny = d.aktywny, .odKiedy = d.odKiedy,
           .doKiedy = d.doKiedy});
    dodaj(Urzadzenia);
    FOsoby& f = otworz();
    klik(d.kolumna, 0);
    ASSERT_TRUE(f.WyborDaty->isVisible());
    // The grid is locked while the calendar is open, so the current person can't change under it.
    ASSERT_FALSE(f.DataGridOsob->isEnabled());
    if (d.odrzucony)
        dialogs->expectMessage(MsgResult::OK, KoniecPrzedPoczatkiem);
    f.WyborDaty_DateDblClick(d.dzien);

    EXPECT_TRUE(dialogs->verify());
    const QString pole = d.kolumna == KOd ? QStringLiteral("OdKiedy") : QStringLiteral("DoKiedy");
    const QVariant przed = d.kolumna == KOd ? d.odKiedy : d.doKiedy;
    // For a refused day the old value is expected. An unset limit goes through toDate() as a null
    // date, whose text is empty, and that matches an empty field.
    EXPECT_EQ(data(5, pole), d.odrzucony ? przed.toDate().toString(Qt::ISODate) : d.dzien.toString(Qt::ISODate));
    EXPECT_EQ(kolumna(5, "Aktywny").toBool(), d.oczekiwanyAktywny);
    EXPECT_EQ(wierszeUrzadzen(), d.urzadzenia);
    // The flag for changes to send is derived from the rows: it must be set exactly when the
    // expected rows differ from the starting ones. It therefore stays clear in the refused cases
    // and for a person who was inactive and remains so.
    const bool wypchniete = d.urzadzenia != Urzadzenia;
    EXPECT_EQ(zmianyDoWyslania().ZmianyOsobDoWyslania, wypchniete);
    // Holds for the refused days too: an edit left open on the recordset would get in the way of
    // the next change.
    EXPECT_FALSE(f.DatOsoby->recordset().editing());
    EXPECT_TRUE(f.WyborDaty->isHidden());
    EXPECT_TRUE(f.DataGridOsob->isEnabled());
}

// Seven cases in two formats give fourteen tests.
INSTANTIATE_TEST_SUITE_P(Dni, WyborDnia,
                         ::testing::Combine(::testing::ValuesIn(Dni), ::testing::Values("yyyy-MM-dd", "dd-MM-yyyy")));

using Kalendarz = EdycjaOsobFixture;

// Clicks the second row, so that the position of the calendar and the person who gets the day both
// depend on the row and not on the first record.
TEST_F(Kalendarz, OpensAtTheCellOnTodayAndADoubleClickChooses)
{
    dodaj({.id = 4, .nazwisko = QStringLiteral("Lis Anna")});
    dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan"), .doKiedy = QDate(2030, 1, 1)});
    FOsoby& f = otworz();
    klik(KDo, 1);
    // The calendar starts on today even though this cell already holds 2030-01-01.
    EXPECT_EQ(f.WyborDaty->selectedDate(), Dzis);
    EXPECT_EQ(platform::ui::leftTwips(f.WyborDaty), int(f.DataGridOsob->columnLeftTwips(KDo)));
    EXPECT_EQ(platform::ui::topTwips(f.WyborDaty), int(f.DataGridOsob->rowTopTwips(1)));

    // Emits the widget's own signal, which also covers its connection to the handler that the
    // other tests call directly.
    emit f.WyborDaty->activated(QDate(2031, 2, 3));
    EXPECT_EQ(data(5, "DoKiedy"), QStringLiteral("2031-02-03"));
    EXPECT_TRUE(data(4, "DoKiedy").isEmpty());
    EXPECT_TRUE(f.WyborDaty->isHidden());
}

TEST_F(Kalendarz, ShiftAloneClearsTheDateAndNothingElse)
{
    struct Przypadek {
        int shift;
        bool wyczyszczona;
    };
    // The masks are 1, 3 and 5. Only the exact value 1 clears the date; with another bit added the
    // click opens the calendar and the date stays.
    for (const Przypadek p : {Przypadek{1, true}, Przypadek{1 | 2, false}, Przypadek{1 | 4, false}}) {
        SCOPED_TRACE(p.shift);
        // Each pass inserts person 5 and the device rows again, so those of the pass before have
        // to go first.
        installation->terminale()->execute(QStringLiteral("DELETE FROM Osoby"));
        installation->terminale()->execute(QStringLiteral("DELETE FROM OsobyWTerminalu"));
        // Inactive, with a start in the past: choosing a day inside the limits would make this
        // person active. Clearing the date must not do that, nor touch the device rows.
        dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan"), .aktywny = false, .odKiedy = QDate(2024, 1, 1)});
        dodaj(Urzadzenia);
        FOsoby& f = otworz();
        klik(KOd, 0, 1, p.shift);
        EXPECT_EQ(data(5, "OdKiedy"), p.wyczyszczona ? QString() : QStringLiteral("2024-01-01"));
        EXPECT_FALSE(kolumna(5, "Aktywny").toBool());
        EXPECT_EQ(wierszeUrzadzen(), Urzadzenia);
        EXPECT_EQ(f.WyborDaty->isHidden(), p.wyczyszczona);
        EXPECT_EQ(f.DataGridOsob->isEnabled(), p.wyczyszczona);
        // Closes the calendar that the second and third pass leave open, so that the next pass
        // starts with the grid enabled.
        f.WyborDaty_KeyUp(27, 0);
    }
}

TEST_F(Kalendarz, EscOrTheRightButtonClosesItWithoutAChoice)
{
    dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan")});
    FOsoby& f = otworz();
    klik(KOd, 0);
    // Another key and the left button must leave the calendar open; only then do Esc and, further
    // down, the right button close it.
    f.WyborDaty_KeyUp(13, 0);
    f.WyborDaty_MouseUp(1, 0, 100, 100);
    EXPECT_FALSE(f.WyborDaty->isHidden());
    f.WyborDaty_KeyUp(27, 0);
    EXPECT_TRUE(f.WyborDaty->isHidden());
    EXPECT_TRUE(f.DataGridOsob->isEnabled());

    klik(KDo, 0);
    f.WyborDaty_MouseUp(2, 0, 100, 100);
    EXPECT_TRUE(f.WyborDaty->isHidden());
    EXPECT_TRUE(f.DataGridOsob->isEnabled());
    EXPECT_TRUE(data(5, "OdKiedy").isEmpty());
    EXPECT_TRUE(data(5, "DoKiedy").isEmpty());
}

TEST_F(Kalendarz, ADoubleClickWithNoDateColumnEditedStoresNothing)
{
    dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan")});
    FOsoby& f = otworz();
    klik(KOd, 0);
    // A later release over the grid forgets the column.
    f.DataGridOsob_MouseUp(1, 0, x(KId), y(0));
    // Yesterday as a limit would show at once if it were stored: as an end it would also turn the
    // person inactive.
    f.WyborDaty_DateDblClick(Wczoraj);
    EXPECT_TRUE(data(5, "OdKiedy").isEmpty());
    EXPECT_TRUE(kolumna(5, "Aktywny").toBool());
    EXPECT_TRUE(f.WyborDaty->isHidden());
    EXPECT_TRUE(f.DataGridOsob->isEnabled());
}

TEST_F(Kalendarz, ADatabaseThatRefusesTheDayIsShownAndTheGridEnabled)
{
    dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan")});
    dodaj(Urzadzenia);
    FOsoby& f = otworz();
    klik(KDo, 0);
    // Created only after the window is open and the calendar shown. It fires on updates, so the
    // day is the write that fails, and SQLite passes the text given to RAISE on as the error
    // message.
    installation->terminale()->execute(QStringLiteral(
        "CREATE TRIGGER zablokuj BEFORE UPDATE ON Osoby BEGIN SELECT RAISE(ABORT, 'Osoby zablokowane'); END"));
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Osoby zablokowane"));
    f.WyborDaty_DateDblClick(Wczoraj);
    EXPECT_TRUE(dialogs->verify());
    EXPECT_TRUE(data(5, "DoKiedy").isEmpty());
    EXPECT_TRUE(kolumna(5, "Aktywny").toBool());
    EXPECT_EQ(wierszeUrzadzen(), Urzadzenia);
    // The day is refused before anything reaches the device rows, so there is nothing to send
    // either.
    EXPECT_FALSE(zmianyDoWyslania().ZmianyOsobDoWyslania);
    EXPECT_FALSE(f.DatOsoby->recordset().editing());
    EXPECT_TRUE(f.WyborDaty->isHidden());
    EXPECT_TRUE(f.DataGridOsob->isEnabled());
}

}  // namespace
}  // namespace kavtest
