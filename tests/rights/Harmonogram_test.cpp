// The schedule window's two views, the opening of a row, storing and
// deleting.

#include "rights/OknoHarmonogramuFixture.h"

#include "core/PodajTekst.h"
#include "tables/Harmonogram.h"

#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using platform::ui::MsgButtons;
using platform::ui::MsgIcon;
using platform::ui::MsgResult;

namespace kavtest {
namespace {

// Tests the schedule window against a real table: rows are put in with dodaj, the window's
// handlers are called, and both the grid and the table are checked. A double click on a grid row
// loads it into the edit panel together with its key; accepting or deleting then acts on that key,
// and a key of 0 means a new entry. The window has two views, rows still waiting and rows
// executed, and the view has to be filled before a row can be opened. Deleting a listed row leads
// into a wait that ends at the timer's tick, when the view is read again.
class Harmonogram : public OknoHarmonogramuFixture {};

// The captions without their padding, for the 16 columns compared. The grid also keeps each row's
// key, in the column KolumnaKlucza.
const QStringList Naglowki = {"Data", "Godz.", "Numer", "Nazwa", "ID", "Nazwisko,Imię", "Tryb dostępu", "A",
                              "ST1",  "ST2",   "ST3",   "ST4",   "ST5", "ST6",           "ST7",          "ST8"};

// The header cells are padded with blanks, which set the column widths, so the captions are
// trimmed before they are compared.
QStringList przyciete(const QStringList& teksty)
{
    QStringList wynik;
    for (const QString& t : teksty)
        wynik << t.trimmed();
    return wynik;
}

// --- The views ---

TEST_F(Harmonogram, TheMenuShowsTheWaitingRowsInInsertionOrderFormattedWithAnEmptyLastRow)
{
    // The first row is due in July and the second in June, so insertion order differs from order
    // by date. Several texts are stored with blanks around them to show that the view trims them;
    // fields not named take the fixture's defaults.
    dodaj({.kiedy = QDateTime(QDate(2024, 7, 2), QTime(18, 5)), .urzadzenie = QStringLiteral("Portiernia   "),
           .idOsoby = 1234, .nazwisko = QStringLiteral(" Żak Łucja "), .tryb = QStringLiteral("PIN "),
           .aktywny = false, .st = {QStringLiteral("012"), QStringLiteral("   ")}});
    dodaj({.kiedy = QDateTime(QDate(2024, 6, 1), QTime(7, 30)), .numer = QStringLiteral("0301")});
    dodaj({.wykonano = true});

    okno().PokazNaSrodku();

    EXPECT_EQ(okno().windowTitle(), PodajTekst(366));
    ASSERT_EQ(okno().GridHar->rows(), 4) << "header, two rows, the empty row";
    EXPECT_EQ(przyciete(wiersz(0)), Naglowki);
    // The active mark is " X " or three blanks, not a truth value. The blank second slot keeps its
    // three blanks, while slots that weren't given show as empty text.
    EXPECT_EQ(wiersz(1), (QStringList{"2024-07-02", "18:05", "0012", "Portiernia", "1234", "Żak Łucja", "PIN", "   ",
                                      "012", "   ", "", "", "", "", "", ""}));
    EXPECT_EQ(wiersz(2), (QStringList{"2024-06-01", "07:30", "0301", "Portiernia", "5", "Nowak Jan", "KARTA", " X ",
                                      "005", "200", "", "", "", "", "", ""}));
    EXPECT_EQ(wiersz(3), QStringList(16, QString()));
    EXPECT_TRUE(okno().GridHar->isVisible());
    EXPECT_TRUE(okno().GridHar->isEnabled());

    // Centred, the ID right-aligned; the window as wide as the grid + 1000.
    EXPECT_EQ(okno().GridHar->item(1, 0)->textAlignment(), int(Qt::AlignHCenter | Qt::AlignVCenter));
    EXPECT_EQ(okno().GridHar->item(1, 4)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(okno().GridHar->item(0, 4)->textAlignment(), int(Qt::AlignCenter));
    EXPECT_NEAR(platform::ui::leftTwips(okno().GridHar), 400, 15);
    EXPECT_NEAR(platform::ui::widthTwips(&okno()), platform::ui::widthTwips(okno().GridHar) + 1000, 15);
    int kolumny = 0;
    // The grid is as wide as its 16 columns together plus 350 twips in this view; the executed
    // view adds 500 instead.
    for (int k = 0; k < 16; ++k)
        kolumny += okno().GridHar->colWidth(k);
    EXPECT_NEAR(platform::ui::widthTwips(okno().GridHar), kolumny + 350, 15);
    EXPECT_GT(okno().GridHar->colWidth(3), okno().GridHar->colWidth(7)) << "each column as wide as its padded header";
    const int h = okno().GridHar->rowHeight(0);
    // The height follows the number of rows: header, two rows and the empty row make four row
    // heights, plus 550 twips.
    EXPECT_NEAR(platform::ui::heightTwips(okno().GridHar), 4 * h + 550, 15);
}

TEST_F(Harmonogram, TheViewButtonsShowEitherViewUnderItsCaption)
{
    dodaj({.nazwisko = QStringLiteral("Czeka")});
    dodaj({.nazwisko = QStringLiteral("Wykonany 1"), .wykonano = true});
    dodaj({.nazwisko = QStringLiteral("Wykonany 2"), .wykonano = true});
    okno().WypelnijGrid();

    // Button 0 shows the executed rows under text 365, button 1 the waiting ones under text 366.
    // With two executed and one waiting, the row count tells the views apart as well.
    okno().Command2_Click(0);
    EXPECT_EQ(okno().windowTitle(), PodajTekst(365));
    ASSERT_EQ(okno().GridHar->rows(), 4);
    EXPECT_EQ(okno().GridHar->textMatrix(1, 5), QStringLiteral("Wykonany 1"));
    EXPECT_EQ(okno().GridHar->textMatrix(2, 5), QStringLiteral("Wykonany 2"));
    int kolumny = 0;
    for (int k = 0; k < 16; ++k)
        kolumny += okno().GridHar->colWidth(k);
    EXPECT_NEAR(platform::ui::widthTwips(okno().GridHar), kolumny + 500, 15);

    okno().Command2_Click(1);
    EXPECT_EQ(okno().windowTitle(), PodajTekst(366));
    ASSERT_EQ(okno().GridHar->rows(), 3);
    EXPECT_EQ(okno().GridHar->textMatrix(1, 5), QStringLiteral("Czeka"));
}

TEST_F(Harmonogram, OnANarrowScreenTheWindowFitsTheScreenAndTheColumnsScroll)
{
    // Set before the window opens, because its size is worked out when it is shown.
    platform::ui::setScreenSizeOverride({640, 480});
    dodaj({});
    okno().PokazNaSrodku();
    EXPECT_LE(platform::ui::widthTwips(&okno()), platform::ui::screenWidthTwips());
    EXPECT_GE(platform::ui::leftTwips(&okno()), 0);
    // The grid shrinks along with the window and the difference of 1000 twips stays, so the
    // columns that no longer fit have to be reached by scrolling.
    EXPECT_NEAR(platform::ui::widthTwips(&okno()), platform::ui::widthTwips(okno().GridHar) + 1000, 15);
    EXPECT_GT(okno().GridHar->horizontalScrollBar()->maximum(), 0);
}

TEST_F(Harmonogram, AnEmptyViewShowsTheHeaderAndTwoEmptyRows)
{
    // An executed row is in the table, so the waiting view is empty because of its filter and not
    // because the table is.
    dodaj({.wykonano = true});
    okno().WypelnijGrid();

    EXPECT_EQ(okno().windowTitle(), PodajTekst(366));
    ASSERT_EQ(okno().GridHar->rows(), 3);
    EXPECT_EQ(przyciete(wiersz(0)), Naglowki);
    EXPECT_EQ(wiersz(1), QStringList(16, QString()));
    EXPECT_EQ(wiersz(2), QStringList(16, QString()));
    // An empty view has three rows, one more than the header and the closing empty row would need,
    // and its height counts all three.
    EXPECT_NEAR(platform::ui::heightTwips(okno().GridHar), 3 * okno().GridHar->rowHeight(0) + 550, 15);
}

TEST_F(Harmonogram, MoreRowsThanFitShowTwentyAndScroll)
{
    for (int i = 0; i < 25; ++i)
        dodaj({.idOsoby = 100 + i});
    okno().PokazNaSrodku();

    // Header, 25 rows and the empty row. The height stops at 20 row heights, header included, and
    // the rest scrolls. The IDs run from 100, so row 25 holds 124.
    ASSERT_EQ(okno().GridHar->rows(), 27);
    EXPECT_NEAR(platform::ui::heightTwips(okno().GridHar), 20 * okno().GridHar->rowHeight(0) + 550, 15);
    EXPECT_GT(okno().GridHar->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(okno().GridHar->textMatrix(25, 4), QStringLiteral("124"));
}

TEST_F(Harmonogram, AnUnreadableTableShowsAnEmptyList)
{
    // With the table gone the read fails. The window then shows the same three rows as for an
    // empty view and gives no message.
    installation->terminale()->execute(QStringLiteral("DROP TABLE Harmonogram"));
    okno().WypelnijGrid();
    EXPECT_EQ(okno().GridHar->rows(), 3);
    EXPECT_TRUE(dialogs->calls().empty());
}

// --- Opening a row ---

TEST_F(Harmonogram, ADoubleClickOnTheHeaderDoesNothing)
{
    dodaj({});
    okno().WypelnijGrid();
    otworzWiersz(0);
    // isVisibleTo asks whether the panel would be visible if the window were. The window itself
    // isn't shown in this test, so isVisible would be false in any case.
    EXPECT_FALSE(okno().FrameDodaj->isVisibleTo(&okno()));
}

TEST_F(Harmonogram, ADoubleClickOnTheEmptyRowOpensANewEntryWithTheDefaultsAtThatRow)
{
    dodaj({});
    okno().WypelnijGrid();
    // With one row listed, row 2 is the closing empty row.
    otworzWiersz(2);

    EXPECT_TRUE(okno().FrameDodaj->isVisibleTo(&okno()));
    // Key 0 marks a new entry. The 17 texts that follow are the defaults: date, time, no device or
    // person, text 1 as the mode, 425 for not active, empty slots and mode index 0.
    EXPECT_EQ(okno().IdEdytowanegoRekordu, 0);
    EXPECT_EQ(panel(), (QStringList{"2024-05-06", "14:35", "", "", "", "", PodajTekst(1), PodajTekst(425), "", "", "",
                                    "", "", "", "", "", "0"}));
    // The panel's left edge lines up with column 2. The column position is relative to the grid's
    // viewport, so it is mapped to the window before comparing.
    const int kolumna2 = okno().GridHar->columnViewportPosition(2);
    EXPECT_EQ(okno().FrameDodaj->x(), okno().GridHar->viewport()->mapTo(&okno(), QPoint(kolumna2, 0)).x());
}

TEST_F(Harmonogram, ADoubleClickOnAListedRowOpensItsValuesActiveMarkAndModeIndex)
{
    dodaj({.st = {QStringLiteral("005"), QStringLiteral("200"), QStringLiteral("203")}});
    const qint64 drugi = dodaj({.kiedy = QDateTime(QDate(2024, 8, 9), QTime(23, 59)), .tryb = QStringLiteral("KARTA + PIN"),
                                .idTrybu = 3, .aktywny = false, .st = {}});
    okno().PokazNaSrodku();

    // The operator's click moves the current row; the grid's double click opens it.
    QTest::mouseClick(okno().GridHar->viewport(), Qt::LeftButton, {},
                      okno().GridHar->visualItemRect(okno().GridHar->item(1, 5)).center());
    emit okno().GridHar->cellDoubleClicked(1, 5);
    EXPECT_TRUE(okno().FrameDodaj->isVisible());
    // The mark " X " of the grid becomes text 424 in the panel, and the mode index, which isn't
    // among the 16 columns compared, fills label 16.
    EXPECT_EQ(panel(), (QStringList{"2024-06-01", "07:30", "0012", "Portiernia", "5", "Nowak Jan", "KARTA",
                                    PodajTekst(424), "005", "200", "203", "", "", "", "", "", "2"}));

    otworzWiersz(2);
    EXPECT_EQ(okno().IdEdytowanegoRekordu, drugi);
    EXPECT_EQ(panel().mid(0, 8), (QStringList{"2024-08-09", "23:59", "0012", "Portiernia", "5", "Nowak Jan",
                                              "KARTA + PIN", PodajTekst(425)}));
    EXPECT_EQ(panel()[16], QStringLiteral("3"));
    // Below the row opened.
    const int ponizej = okno().GridHar->viewport()->mapTo(&okno(), QPoint(0, okno().GridHar->rowViewportPosition(3))).y();
    EXPECT_EQ(okno().FrameDodaj->y(), ponizej + platform::ui::twipsToPixelsY(50));
}

TEST_F(Harmonogram, AModeTextOfAnotherLanguageTakesTheStoredIndex)
{
    // This mode text differs from the ones used elsewhere, so the index has to come from the
    // stored IDtrybu. Label 16 is set to "1" beforehand to show that the earlier value is replaced
    // by 3.
    dodaj({.tryb = QStringLiteral("CARD + PIN"), .idTrybu = 3});
    okno().WypelnijGrid();
    okno().Label2(16).setText(QStringLiteral("1"));
    otworzWiersz(1);
    EXPECT_EQ(okno().Label2(6).text(), QStringLiteral("CARD + PIN"));
    EXPECT_EQ(okno().Label2(16).text(), QStringLiteral("3"));
}

TEST_F(Harmonogram, RowsAlikeInDueTimeDeviceAndPersonAreEachEditedAndDeletedAsThemselves)
{
    // The two rows differ in ST1 alone. Finding a row again by its due time, device and person
    // would hit both, so the edit and the deletion have to go by the key.
    const qint64 pierwszy = dodaj({.st = {QStringLiteral("001")}});
    const qint64 drugi = dodaj({.st = {QStringLiteral("002")}});
    okno().WypelnijGrid();

    otworzWiersz(2);
    EXPECT_EQ(okno().IdEdytowanegoRekordu, drugi);
    EXPECT_EQ(okno().Label2(8).text(), QStringLiteral("002"));
    okno().Label2(8).setText(QStringLiteral("099"));
    okno().Command1_Click(0);
    // The edit of the second row must leave the first at "001" in the table as well as in the
    // grid.
    EXPECT_EQ(kolumna(pierwszy, "ST1").toString(), QStringLiteral("001"));
    EXPECT_EQ(kolumna(drugi, "ST1").toString(), QStringLiteral("099"));
    EXPECT_EQ(okno().GridHar->textMatrix(1, 8), QStringLiteral("001"));
    EXPECT_EQ(okno().GridHar->textMatrix(2, 8), QStringLiteral("099"));

    // Accepting puts the edited key back to 0, so the row is opened again before it can be
    // deleted.
    otworzWiersz(2);
    dialogs->expectMessage(MsgResult::Yes, PodajTekst(364));
    okno().Command1_Click(3);
    EXPECT_EQ(liczbaZmian(), 1);
    EXPECT_EQ(kolumna(pierwszy, "ST1").toString(), QStringLiteral("001"));
}

// --- Accepting ---

TEST_F(Harmonogram, AcceptingWithoutADeviceOrAPersonStoresNothing)
{
    okno().WypelnijGrid();
    okno().Command2_Click(3);

    // The device is asked for first, with text 362. Once label 2 has a number the missing person
    // is reported with text 363, and both refusals keep the panel and what was entered.
    dialogs->expectMessage(MsgResult::OK, PodajTekst(362));
    okno().Command1_Click(0);
    okno().Label2(2).setText(QStringLiteral("0012"));
    dialogs->expectMessage(MsgResult::OK, PodajTekst(363));
    okno().Command1_Click(0);

    ASSERT_TRUE(dialogs->verify());
    for (const auto& wywolanie : dialogs->calls())
        EXPECT_EQ(wywolanie.icon, MsgIcon::Critical);
    EXPECT_EQ(liczbaZmian(), 0);
    EXPECT_TRUE(okno().FrameDodaj->isVisibleTo(&okno()));
    EXPECT_EQ(okno().Label2(2).text(), QStringLiteral("0012"));
}

TEST_F(Harmonogram, ANewEntryIsStoredWaitingWithTheDatabasesKeyAndShownInTheLastRow)
{
    dodaj({});
    okno().WypelnijGrid();
    okno().Command2_Click(3);
    EXPECT_EQ(okno().GridHar->rows(), 3) << "the list stays on screen";
    // The values of labels 0 to 16 in order: date, time, device, person, mode, active text, eight
    // slots and the mode index.
    const QStringList wartosci{"2024-09-30", "06:00", "0012", "Portiernia", "77", "Kos Anna", "PIN", PodajTekst(424),
                               "005", "201", "", "", "", "", "", "", "1"};
    for (int i = 0; i <= 16; ++i)
        okno().Label2(i).setText(wartosci[i]);

    okno().Command1_Click(0);

    ASSERT_EQ(liczbaZmian(), 2);
    // The first row got key 1, so the new one has 2. The key is given by the database and read
    // back by the window.
    const qint64 klucz = installation->terminale()->scalar("SELECT max(IdRekordu) FROM Harmonogram").toLongLong();
    EXPECT_EQ(klucz, 2);
    // Labels 0 and 1 go into one column: "2024-09-30" and "06:00" are stored as a single date and
    // time.
    EXPECT_EQ(kolumna(klucz, "DataWykonania").toDateTime(), QDateTime(QDate(2024, 9, 30), QTime(6, 0)));
    EXPECT_EQ(kolumna(klucz, "NrKAV").toString(), QStringLiteral("0012"));
    EXPECT_EQ(kolumna(klucz, "IDosoby").toLongLong(), 77);
    EXPECT_EQ(kolumna(klucz, "TrybLogowania").toString(), QStringLiteral("PIN"));
    EXPECT_EQ(kolumna(klucz, "Aktywny").toBool(), true);
    EXPECT_EQ(kolumna(klucz, "ST2").toString(), QStringLiteral("201"));
    EXPECT_EQ(kolumna(klucz, "IDtrybu").toInt(), 1);
    EXPECT_EQ(kolumna(klucz, "Wykonano").toBool(), false);

    // The entry fills the former empty row 2 and a new empty row is added after it, so the grid
    // grows from three rows to four and its height with it.
    ASSERT_EQ(okno().GridHar->rows(), 4);
    EXPECT_EQ(wiersz(2), (QStringList{"2024-09-30", "06:00", "0012", "Portiernia", "77", "Kos Anna", "PIN", " X ",
                                      "005", "201", "", "", "", "", "", ""}));
    EXPECT_EQ(wiersz(3), QStringList(16, QString()));
    EXPECT_NEAR(platform::ui::heightTwips(okno().GridHar), 4 * okno().GridHar->rowHeight(0) + 550, 15);
    EXPECT_FALSE(okno().FrameDodaj->isVisibleTo(&okno()));

    // The new row opens, edits and deletes as itself without a fresh read.
    otworzWiersz(2);
    // The key must have been put into the grid along with the texts. With the 0 of a new entry
    // still there, accepting again would store a second row.
    EXPECT_EQ(okno().IdEdytowanegoRekordu, klucz);
}

TEST_F(Harmonogram, AcceptingAnEditOfAnExecutedRowLetsItWaitAgainAndKeepsThePanelOpen)
{
    const qint64 klucz = dodaj({.wykonano = true});
    okno().Command2_Click(0);
    otworzWiersz(1);
    okno().Label2(5).setText(QStringLiteral("Nowak Jan Maria"));

    okno().Command1_Click(0);

    // An edited row counts as not yet executed, so storing it resets Wykonano even though it was
    // opened from the executed view.
    EXPECT_EQ(kolumna(klucz, "Wykonano").toBool(), false);
    EXPECT_EQ(kolumna(klucz, "Nazwisko").toString(), QStringLiteral("Nowak Jan Maria"));
    // The grid isn't read again after the edit: the row stays on show in the executed view with
    // its new name and moves to the waiting view once that one is chosen.
    EXPECT_EQ(okno().GridHar->textMatrix(1, 5), QStringLiteral("Nowak Jan Maria"));
    EXPECT_TRUE(okno().FrameDodaj->isVisibleTo(&okno()));
    // The panel stays open but no longer belongs to the row: its key is 0 and its labels are those
    // of a new entry.
    EXPECT_EQ(okno().IdEdytowanegoRekordu, 0);
    EXPECT_EQ(okno().Label2(2).text(), QString()) << "the panel shows a new entry";

    okno().Command2_Click(1);
    EXPECT_EQ(okno().GridHar->textMatrix(1, 5), QStringLiteral("Nowak Jan Maria"));
}

TEST_F(Harmonogram, AFailingStatementKeepsThePanelAndLeavesTheGridAsItWas)
{
    const qint64 klucz = dodaj({});
    okno().WypelnijGrid();
    // A name of 41 characters is refused by the table, which makes both the update and the insert
    // below fail with a message.
    const QString zaDlugie(41, u'x');

    // An edit.
    otworzWiersz(1);
    okno().Label2(5).setText(zaDlugie);
    dialogs->expectMessage(MsgResult::OK);
    okno().Command1_Click(0);
    // The key and the typed name stay in the panel, so the operator can shorten the name and
    // accept again. The grid is changed after a successful statement and therefore still shows the
    // old name.
    EXPECT_EQ(okno().IdEdytowanegoRekordu, klucz);
    EXPECT_EQ(okno().Label2(5).text(), zaDlugie);
    EXPECT_EQ(okno().GridHar->textMatrix(1, 5), QStringLiteral("Nowak Jan"));
    EXPECT_EQ(kolumna(klucz, "Nazwisko").toString(), QStringLiteral("Nowak Jan"));

    // A new entry.
    okno().Command2_Click(3);
    okno().Label2(2).setText(QStringLiteral("0012"));
    okno().Label2(4).setText(QStringLiteral("5"));
    okno().Label2(5).setText(zaDlugie);
    dialogs->expectMessage(MsgResult::OK);
    okno().Command1_Click(0);
    ASSERT_TRUE(dialogs->verify());
    EXPECT_TRUE(okno().FrameDodaj->isVisibleTo(&okno()));
    EXPECT_EQ(okno().Label2(5).text(), zaDlugie);
    // A failed insert must not use up the empty row: the grid keeps its three rows and row 2 stays
    // blank.
    EXPECT_EQ(okno().GridHar->rows(), 3);
    EXPECT_EQ(wiersz(2), QStringList(16, QString()));
    EXPECT_EQ(liczbaZmian(), 1);
}

// --- Deleting ---

TEST_F(Harmonogram, ADeletionAnsweredNoChangesNothing)
{
    dodaj({});
    okno().WypelnijGrid();
    otworzWiersz(1);
    // After No the row, the panel and the timer are left as they were; the wait belongs to a
    // deletion that has been carried out.
    dialogs->expectMessage(MsgResult::No, PodajTekst(364));
    okno().Command1_Click(3);
    EXPECT_EQ(liczbaZmian(), 1);
    EXPECT_TRUE(okno().FrameDodaj->isVisibleTo(&okno()));
    EXPECT_FALSE(okno().Timer1->isActive());
}

// Deleting one listed row answered Yes, from either view, the only row or
// one of several: the row is blanked at once, the wait shows, and the
// first tick shows the view the operator was on without it.
struct Usuwanie {
    const char* nazwa;
    // True when the row is deleted from the executed view, false for the waiting one.
    bool zWykonanych;
    int wierszy;      // rows of the view
    int czekajacych;  // rows of the other view
};

// Adds the case to the schedule fixture; each case starts with its own table and window.
class UsuwanieWiersza : public Harmonogram, public ::testing::WithParamInterface<Usuwanie> {};

TEST_P(UsuwanieWiersza, EndsWithTheViewShownAgain)
{
    const Usuwanie& u = GetParam();
    std::vector<qint64> klucze;
    // The view's rows get the IDs 10, 11 and so on, those of the other view 90 and up with the
    // opposite flag, so a mix-up of the views would show in the IDs.
    for (int i = 0; i < u.wierszy; ++i)
        klucze.push_back(dodaj({.idOsoby = 10 + i, .wykonano = u.zWykonanych}));
    for (int i = 0; i < u.czekajacych; ++i)
        dodaj({.idOsoby = 90 + i, .wykonano = !u.zWykonanych});
    okno().WypelnijGrid();
    okno().Command2_Click(u.zWykonanych ? 0 : 1);

    // Opens the last row of the view, whose key is the last one in klucze.
    otworzWiersz(u.wierszy);
    dialogs->expectMessage(MsgResult::Yes, PodajTekst(364));
    okno().Command1_Click(3);

    // Counting the rows with this key gives 0 once the row is gone; reading a column of it
    // couldn't show that so plainly.
    EXPECT_EQ(kolumna(klucze.back(), "count(*)").toInt(), 0);
    // Just one row goes: with 1 executed and 3 waiting, 1 - 1 + 3 = 3 remain.
    EXPECT_EQ(liczbaZmian(), u.wierszy - 1 + u.czekajacych);
    EXPECT_EQ(wiersz(u.wierszy), QStringList(16, QString()));
    EXPECT_FALSE(okno().FrameDodaj->isVisibleTo(&okno()));
    EXPECT_TRUE(okno().Label3->isVisibleTo(&okno()));
    EXPECT_NEAR(platform::ui::topTwips(okno().Label3),
                platform::ui::topTwips(okno().GridHar) + platform::ui::heightTwips(okno().GridHar) + 200, 15);
    // Until the tick the grid still holds a blanked row, so it is disabled and no row can be
    // opened from it.
    EXPECT_FALSE(okno().GridHar->isEnabled());
    EXPECT_TRUE(okno().Timer1->isActive());

    // The tick is called directly, so the test doesn't have to wait for the timer's interval.
    okno().Timer1_Timer();

    EXPECT_FALSE(okno().Timer1->isActive());
    EXPECT_FALSE(okno().Label3->isVisibleTo(&okno()));
    EXPECT_TRUE(okno().GridHar->isEnabled());
    // The caption must be that of the view deleted from. With the last executed row gone and three
    // still waiting, the window stays at the empty executed view.
    EXPECT_EQ(okno().windowTitle(), PodajTekst(u.zWykonanych ? 365 : 366));
    // The header and the closing row are added to the rows left, and an empty view counts as one:
    // 3 rows give max(2, 1) + 2 = 4, a single one gives max(0, 1) + 2 = 3.
    EXPECT_EQ(okno().GridHar->rows(), std::max(u.wierszy - 1, 1) + 2);
    for (int r = 1; r < u.wierszy; ++r)
        EXPECT_EQ(okno().GridHar->textMatrix(r, 4), QString::number(10 + r - 1));
}

INSTANTIATE_TEST_SUITE_P(
    Harmonogram, UsuwanieWiersza,
    ::testing::Values(Usuwanie{"OneOfSeveralWaiting", false, 3, 0}, Usuwanie{"TheLastWaiting", false, 1, 0},
                      Usuwanie{"AnExecutedRowWhileMoreRowsWait", true, 1, 3}, Usuwanie{"OneOfSeveralExecuted", true, 2, 1}),
    [](const auto& info) { return std::string(info.param.nazwa); });

TEST_F(Harmonogram, DeletingANewEntryDeletesNothingAndStartsNoWait)
{
    dodaj({});
    okno().WypelnijGrid();
    okno().Command2_Click(3);
    // The question comes for a new entry too, but with key 0 there is no row to delete: the panel
    // just closes and the grid stays enabled.
    dialogs->expectMessage(MsgResult::Yes, PodajTekst(364));
    okno().Command1_Click(3);
    EXPECT_EQ(liczbaZmian(), 1);
    EXPECT_FALSE(okno().FrameDodaj->isVisibleTo(&okno()));
    EXPECT_FALSE(okno().Timer1->isActive());
    EXPECT_TRUE(okno().GridHar->isEnabled());
}

TEST_F(Harmonogram, ADeleteThatFailsLeavesTheRowListedAndStartsNoWait)
{
    const qint64 klucz = dodaj({});
    okno().WypelnijGrid();
    otworzWiersz(1);
    // The trigger makes SQLite abort each deletion from the table with this text, which the window
    // has to pass on to the operator.
    installation->terminale()->execute(
        QStringLiteral("CREATE TRIGGER zostaje BEFORE DELETE ON Harmonogram BEGIN SELECT RAISE(ABORT, 'zablokowane'); END"));
    // The messages are queued in the order they appear: first the question, then the error of the
    // failed deletion.
    dialogs->expectMessage(MsgResult::Yes, PodajTekst(364));
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("zablokowane"));
    okno().Command1_Click(3);
    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(kolumna(klucz, "count(*)").toInt(), 1);
    // The grid row must not be blanked before the deletion has succeeded, or the list would hide a
    // row that is still stored.
    EXPECT_EQ(okno().GridHar->textMatrix(1, 5), QStringLiteral("Nowak Jan"));
    EXPECT_FALSE(okno().Timer1->isActive());
    EXPECT_TRUE(okno().GridHar->isEnabled());
}

TEST_F(Harmonogram, KeysAbove32767OpenEditAndDelete)
{
    const qint64 klucz = dodaj({.idRekordu = 40000});
    // 5000000000 doesn't fit in 32 bits, and 40000 is too large for a signed 16-bit number. The
    // key has to pass through the grid, the edited key and the statements without being cut.
    const qint64 wiekszy = dodaj({.idRekordu = 5000000000LL});
    okno().WypelnijGrid();

    otworzWiersz(1);
    EXPECT_EQ(okno().IdEdytowanegoRekordu, klucz);
    okno().Label2(1).setText(QStringLiteral("09:15"));
    okno().Command1_Click(0);
    // The time alone was changed in the panel; the date is put together with it again from label 0
    // and stays 2024-06-01.
    EXPECT_EQ(kolumna(klucz, "DataWykonania").toDateTime(), QDateTime(QDate(2024, 6, 1), QTime(9, 15)));

    otworzWiersz(2);
    EXPECT_EQ(okno().IdEdytowanegoRekordu, wiekszy);
    dialogs->expectMessage(MsgResult::Yes, PodajTekst(364));
    okno().Command1_Click(3);
    EXPECT_EQ(kolumna(wiekszy, "count(*)").toInt(), 0);
    EXPECT_EQ(liczbaZmian(), 1);

    // The tick ends the wait after the deletion: it fills the grid again and enables it, so the
    // next entry goes into row 2.
    okno().Timer1_Timer();

    // A new entry takes the next key, never one given before.
    okno().Command2_Click(3);
    // A device number and a person ID are enough for an entry to be accepted; the name can stay
    // empty.
    okno().Label2(2).setText(QStringLiteral("0012"));
    okno().Label2(4).setText(QStringLiteral("5"));
    okno().Command1_Click(0);
    // The row with key 5000000000 has already been deleted, yet the next key is 5000000001. Taking
    // the highest key still in the table would have given 40001.
    EXPECT_EQ(installation->terminale()->scalar("SELECT max(IdRekordu) FROM Harmonogram").toLongLong(), wiekszy + 1);
    EXPECT_EQ(okno().GridHar->textMatrix(2, FHarmonogram::KolumnaKlucza), QString::number(wiekszy + 1));
}

TEST_F(Harmonogram, DeletingTheExecutedRowsAsksAndKeepsTheWaitingOnes)
{
    dodaj({.wykonano = true});
    dodaj({.wykonano = true});
    dodaj({});
    okno().Command2_Click(0);

    // Answering No leaves the three rows in the table and the executed view on screen.
    dialogs->expectMessage(MsgResult::No, PodajTekst(367));
    okno().Command2_Click(2);
    EXPECT_EQ(liczbaZmian(), 3);
    EXPECT_EQ(okno().GridHar->textMatrix(1, 5), QStringLiteral("Nowak Jan"));

    dialogs->expectMessage(MsgResult::Yes, PodajTekst(367));
    okno().Command2_Click(2);
    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls().back().buttons, MsgButtons::YesNo);
    EXPECT_EQ(liczbaZmian(), 1);
    // The row left is the waiting one, so the deletion went by the flag and not by what the grid
    // listed.
    EXPECT_EQ(liczbaZmian(QStringLiteral("Wykonano = 0")), 1);
    // After the deletion the grid is blank throughout, and row 0 is included here: the captions
    // are gone as well.
    for (int r = 0; r < okno().GridHar->rows(); ++r)
        EXPECT_EQ(wiersz(r), QStringList(16, QString())) << r;
}

TEST_F(Harmonogram, TheButtonsOfTheBarAndThePanelCloseThePanel)
{
    dodaj({});
    okno().WypelnijGrid();
    // Buttons 0 and 1 change the view and close the panel. Button 3 starts a new entry, so the
    // panel that was open for a row stays open.
    for (int i : {0, 1, 3}) {
        otworzWiersz(1);
        okno().Command2_Click(i);
        EXPECT_EQ(okno().FrameDodaj->isVisibleTo(&okno()), i == 3) << i;
    }
    for (int i : {1, 2}) {
        otworzWiersz(1);
        // Going to the executed view and back fills the waiting view afresh, so row 1 can be
        // opened again before the panel's own button is tried.
        okno().Command2_Click(0);
        okno().Command2_Click(1);
        otworzWiersz(1);
        okno().Command1_Click(i);
        EXPECT_FALSE(okno().FrameDodaj->isVisibleTo(&okno())) << i;
    }
    EXPECT_EQ(okno().windowTitle(), PodajTekst(366));
}

// --- The table's owner ---

TEST_F(Harmonogram, TheOwnerStoresTheDateTimeInTheLayersFormAndEveryValueBound)
{
    ZmianaHarmonogramu z;
    z.DataWykonania = QDateTime(QDate(2024, 12, 31), QTime(23, 45));
    z.NrKAV = QStringLiteral("0012");
    // The apostrophe and the semicolon would break a statement put together as text; as a bound
    // value the name comes back unchanged.
    z.NazwaKAV = QStringLiteral("O'Brien; DROP");
    z.IDosoby = 70000;
    z.Nazwisko = QStringLiteral("Ząbek Łukasz");
    z.TrybLogowania = QStringLiteral("PIN");
    z.ST[0] = QStringLiteral("005");
    const std::optional<qint64> klucz = WstawZmianeHarmonogramu(z);
    ASSERT_TRUE(klucz);
    // The cast reads the text as SQLite holds it, with seconds, and bypasses a conversion to a
    // date type that would hide its form.
    EXPECT_EQ(kolumna(*klucz, "CAST(DataWykonania AS TEXT)").toString(), QStringLiteral("2024-12-31 23:45:00"));
    EXPECT_EQ(kolumna(*klucz, "NazwaKAV").toString(), QStringLiteral("O'Brien; DROP"));

    const std::vector<WierszHarmonogramu> widok = CzytajWidokHarmonogramu(WidokHarmonogramu::Czekajace);
    ASSERT_EQ(widok.size(), 1u);
    EXPECT_EQ(widok[0].IdRekordu, *klucz);
    // The view delivers its cells as text, in the order of the grid's columns: index 4 is the ID.
    // 70000 is above 65535, so a 16-bit number couldn't hold it.
    EXPECT_EQ(widok[0].komorki[4], QStringLiteral("70000"));
    EXPECT_TRUE(UsunZmianeHarmonogramu(*klucz));
    // Deleting a key that isn't there counts as success, because the statement itself doesn't
    // fail; the result can't be used to tell whether a row existed.
    EXPECT_TRUE(UsunZmianeHarmonogramu(*klucz)) << "no row with that key is left";
}

}  // namespace
}  // namespace kavtest
