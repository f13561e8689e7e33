/*
 * Checks the persons window by what it shows: the persons listed and their order, the counts in
 * its title, its layout on several screens, its texts in each language, and the detail frames
 * opened, dragged and hidden. A test puts in its rows and options first, takes the window from
 * okno(), calls an event handler directly and reads the widgets back; only the last drag test
 * works through simulated mouse input. Sizes are in twips, 15 to a pixel, so they are compared
 * after rounding to whole pixels or with a small tolerance. Options taken at load need unloadForm
 * before they change, and a message box has to be expected before the call that raises it.
 */
#include "persons/OknoOsobFixture.h"

#include "core/PodajTekst.h"
#include "state/Opcje.h"
#include "state/StanInstalacji.h"
#include "state/ZmianyDoWyslania.h"
#include "support/Wejscie.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/Label.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include <sqlite3.h>

namespace kavtest {
namespace {

using platform::ui::MsgResult;
using namespace platform::ui;

using FOsobyTest = OknoOsobFixture;

// The names of the rows the grid shows, in its order.
QStringList NazwiskaWSiatce(FOsoby& f)
{
    QStringList nazwiska;
    // Read through the grid's own model, so the result reflects the filter and order in force
    // after the last list was set. Column 1 is NazwiskoImie.
    RecordsetModel& kolumny = f.DataGridOsob->columns();
    for (int w = 0; w < kolumny.rowCount(); ++w)
        nazwiska << kolumny.value(w, 1).toString();
    return nazwiska;
}

// A length in twips as the window system keeps it (whole pixels).
int NaEkranie(int twipsy)
{
    // The round trip loses the part of a pixel: 1000 twips are 66.67 pixels, kept as 67, which
    // reads back as 1005. An expected position goes through the same rounding, so it can be
    // compared exactly.
    return pixelsToTwipsX(twipsToPixelsX(twipsy));
}

// Person 3 has nowy false and must be left out. Person 2 is added before person 1, so finding ID 1
// on the first record shows that the list is ordered by ID and not by insertion.
TEST_F(FOsobyTest, LoadsShowingThePersonsInUse)
{
    dodaj({.id = 2, .nazwisko = QStringLiteral("Nowak Jan")});
    dodaj({.id = 1, .nazwisko = QStringLiteral("Kowalski Adam")});
    dodaj({.id = 3, .nazwisko = QStringLiteral("wolne"), .nowy = false});
    FOsoby& f = okno();
    f.DatOsoby->refresh();
    ASSERT_EQ(f.DatOsoby->recordCount(), 2);
    EXPECT_EQ(f.DatOsoby->recordset().value(QStringLiteral("IdOsoby")).toInt(), 1);
}

TEST_F(FOsobyTest, TheGridShowsTwelveColumnsAsDesigned)
{
    dodaj({.id = 7, .nazwisko = QStringLiteral("Nowak Jan"), .odKiedy = QDate(2024, 3, 5), .dostepDoProgramu = true});
    // Day first, so that the text differs from the stored ISO form: 2024-03-05 has to come out as
    // 05-03-2024.
    opcje().FormatDatyDlugiej = QStringLiteral("dd-MM-yyyy");
    FOsoby& f = okno();
    f.PodsumowanieOsob();
    RecordsetModel& k = f.DataGridOsob->columns();
    ASSERT_EQ(k.columnCount(), 12);
    const QStringList pola = {"IdOsoby", "NazwiskoImie", "OdKiedy", "DoKiedy", "Aktywny", "Monitorowana",
                              "DostepDoProgramu", "Nazwadziału", "Funkcja", "Karta", "Jezyk", "Dzialanie"};
    // Each of these widths is a multiple of 15, a whole number of pixels (570 is 38), so they can
    // be compared without rounding.
    const int szerokosci[] = {570, 2730, 1005, 1020, 255, 255, 255, 1830, 1995, 1605, 1515, 4500};
    for (int c = 0; c < 12; ++c) {
        EXPECT_EQ(k.fieldOf(c).toLower(), pola[c].toLower()) << c;
        EXPECT_EQ(k.widthTwips(c), szerokosci[c]) << c;
        // The operator may type only in the name, department and function columns; a column added
        // or moved shifts these three numbers.
        EXPECT_EQ(k.isLocked(c), c != 1 && c != 7 && c != 8) << c;
    }
    EXPECT_EQ(k.alignment(2), Qt::AlignCenter);
    // Masked, because the alignment may carry a vertical flag beside the horizontal one.
    EXPECT_EQ(k.alignment(11) & Qt::AlignLeft, Qt::AlignLeft);
    // The flags read "X" or blank, the stored ISO day in the long format.
    EXPECT_EQ(k.data(k.index(0, 4)).toString(), QStringLiteral("X"));
    EXPECT_EQ(k.data(k.index(0, 5)).toString(), QString());
    EXPECT_EQ(k.data(k.index(0, 6)).toString(), QStringLiteral("X"));
    EXPECT_EQ(k.data(k.index(0, 2)).toString(), QStringLiteral("05-03-2024"));
    EXPECT_EQ(k.data(k.index(0, 3)).toString(), QString());
}

// --- The summary ---

TEST_F(FOsobyTest, TheSummaryCountsThePersonsInUseAndTheActiveOnes)
{
    dodaj({.id = 3, .nazwisko = QStringLiteral("Nowak Jan")});
    dodaj({.id = 1, .nazwisko = QStringLiteral("Kowalski Adam"), .aktywny = false});
    dodaj({.id = 2, .nazwisko = QStringLiteral("Wiśniewska Ewa")});
    // Not in use yet active: this row must enter neither count. Of persons 1 to 3, all in use,
    // person 1 is inactive, which gives 3 entries and 2 active.
    dodaj({.id = 4, .nazwisko = QStringLiteral(" "), .nowy = false, .aktywny = true});
    FOsoby& f = okno();
    f.PodsumowanieOsob();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Wykaz użytkowników systemu. Ilość wpisów - 3   "
                                              "Ilość osób z flagą \"Aktywny\" - 2"));
    EXPECT_EQ(NazwiskaWSiatce(f), (QStringList{"Kowalski Adam", "Wiśniewska Ewa", "Nowak Jan"}));
    EXPECT_EQ(f.DatOsoby->recordSource(), ListaOsobWUzyciu().sql());
}

TEST_F(FOsobyTest, TheSummaryOfAnEmptyTableCountsNoneAndShowsNoRow)
{
    // The table does hold a row here, but one not in use, so both counts and the grid must still
    // come out at zero.
    dodaj({.id = 4, .nazwisko = QStringLiteral(" "), .nowy = false});
    FOsoby& f = okno();
    f.PodsumowanieOsob();
    EXPECT_EQ(f.windowTitle(), TekstPodsumowaniaOsob(0, 0));
    EXPECT_TRUE(f.windowTitle().contains(QStringLiteral("Ilość wpisów - 0   ")));
    EXPECT_EQ(f.DataGridOsob->columns().rowCount(), 0);
}

// The menu and the activation both lay the window out: the persons are read
// and counted once, and again only after they changed.
TEST_F(FOsobyTest, LayingOutAgainReadsAndCountsThePersonsOnlyWhenTheyChanged)
{
    dodaj({.id = 1, .nazwisko = QStringLiteral("Kowalski Adam")});
    FOsoby& f = okno();
    int odczyty = 0;
    // Connected before the first layout, so that layout's own read is counted: 1 after two layouts
    // means that the second one read nothing.
    QObject::connect(f.DatOsoby, &DataControl::aboutToReset, [&] { ++odczyty; });
    f.UlozOknoOsob();
    // The counts from here on, as the window's connection runs them.
    int liczenia = 0;
    // SQLite calls this function as a statement starts to run and hands it the statement and the
    // address of liczenia. A statement whose SQL contains COUNT( adds 1, another adds 0. It is
    // hooked in after the first layout, whose count therefore stays out of the number.
    sqlite3_trace_v2(
        f.DatOsoby->connection().handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* liczba, void* polecenie, void*) {
            *static_cast<int*>(liczba) += QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(polecenie)))
                                              .contains(QStringLiteral("COUNT("), Qt::CaseInsensitive);
            return 0;
        },
        &liczenia);
    f.DatOsoby->setAbsolutePosition(1);
    f.UlozOknoOsob();
    EXPECT_EQ(odczyty, 1);
    EXPECT_EQ(liczenia, 0);
    EXPECT_EQ(f.windowTitle(), TekstPodsumowaniaOsob(1, 1));

    // A row added between two layouts must be noticed: the next one reads the list once more,
    // making 2 reads in all, and runs a single COUNT statement that yields both figures of the
    // title.
    dodaj({.id = 2, .nazwisko = QStringLiteral("Nowak Jan")});
    f.UlozOknoOsob();
    EXPECT_EQ(odczyty, 2);
    EXPECT_EQ(liczenia, 1);
    EXPECT_EQ(NazwiskaWSiatce(f), (QStringList{"Kowalski Adam", "Nowak Jan"}));
    EXPECT_EQ(f.windowTitle(), TekstPodsumowaniaOsob(2, 2));
}

TEST_F(FOsobyTest, TheNoticeShowsWhetherPersonRowsWaitToBeSent)
{
    FOsoby& f = okno();
    // True comes first, so that the second turn also shows the old notice being cleared and button
    // 15 disabled again.
    for (const bool zmiany : {true, false}) {
        zmianyDoWyslania().ZmianyOsobDoWyslania = zmiany;
        f.UlozOknoOsob();
        EXPECT_EQ(f.KomunikatOsob->text(), zmiany ? PodajTekst(374) : QString()) << zmiany;
        EXPECT_EQ(f.ComAkcja(15).isEnabled(), zmiany) << zmiany;
    }
}

// --- Sorting by a header ---

class PorzadekNaglowka : public OknoOsobFixture {
protected:
    void SetUp() override
    {
        OknoOsobFixture::SetUp();
        // The values are picked so that Polish alphabetical order differs from the order of
        // character codes. By codes "zając" would come before "Ćwik" and "Łukasz"; the tests
        // expect Ćwik, Lis, Łukasz, zając, Żak, with upper and lower case mixed.
        dodaj({.id = 1, .nazwisko = QStringLiteral("Żak Ola"), .dzial = QStringLiteral("b"), .funkcja = QStringLiteral("c")});
        dodaj({.id = 2, .nazwisko = QStringLiteral("Łukasz Jan"), .dzial = QStringLiteral("a"), .funkcja = QStringLiteral("d")});
        dodaj({.id = 3, .nazwisko = QStringLiteral("Lis Anna"), .dzial = QStringLiteral("ć"), .funkcja = QStringLiteral("a")});
        dodaj({.id = 4, .nazwisko = QStringLiteral("Ćwik Piotr"), .dzial = QStringLiteral("d"), .funkcja = QStringLiteral("b")});
        // The one inactive person, used as a probe: if a header click dropped the condition of the
        // list, Cichy Ewa would turn up among the five expected names.
        dodaj({.id = 5, .nazwisko = QStringLiteral("Cichy Ewa"), .aktywny = false, .dzial = QStringLiteral("c"),
               .funkcja = QStringLiteral("e")});
        dodaj({.id = 6, .nazwisko = QStringLiteral("zając Tomasz"), .dzial = QStringLiteral("c"), .funkcja = QStringLiteral("ą")});
        // The last activity: person 6 first, then 4, 3, 2, 1.
        for (const auto& [id, kiedy] : {std::pair{6, "2024-01-01"}, {4, "2024-02-01"}, {3, "2024-02-02"},
                                        {2, "2024-02-03"}, {1, "2024-02-04"}})
            installation->terminale()->execute(QStringLiteral("UPDATE Osoby SET Dzialanie = ? WHERE IdOsoby = ?"),
                                               {QString::fromLatin1(kiedy), qlonglong(id)});
    }
};

TEST_F(PorzadekNaglowka, AHeaderOrdersTheListShownKeepingItsCondition)
{
    struct Przypadek {
        int kolumna;
        QStringList nazwiska;
    };
    // Only the active persons are listed, by ID, the condition a bound value.
    const QStringList wgId = {"Żak Ola", "Łukasz Jan", "Lis Anna", "Ćwik Piotr", "zając Tomasz"};
    const Przypadek przypadki[] = {
        {1, {"Ćwik Piotr", "Lis Anna", "Łukasz Jan", "zając Tomasz", "Żak Ola"}},
        {7, {"Łukasz Jan", "Żak Ola", "zając Tomasz", "Lis Anna", "Ćwik Piotr"}},
        {8, {"Lis Anna", "zając Tomasz", "Ćwik Piotr", "Żak Ola", "Łukasz Jan"}},
        {11, {"zając Tomasz", "Ćwik Piotr", "Lis Anna", "Łukasz Jan", "Żak Ola"}},
        {0, wgId},
        // Columns without an order leave the list as it is.
        {2, wgId}, {3, wgId}, {4, wgId}, {5, wgId}, {6, wgId}, {9, wgId}, {10, wgId},
    };
    for (const Przypadek& p : przypadki) {
        FOsoby& f = okno();
        // The list is set anew for each column, with its condition, the bound value and the
        // starting order, so an order left by the previous column can't make this one pass.
        f.PokazListeOsob({QStringLiteral("nowy = true AND Aktywny = ?"), {true}, QStringLiteral("IdOsoby")});
        f.DataGridOsob_HeadClick(p.kolumna);
        EXPECT_EQ(NazwiskaWSiatce(f), p.nazwiska) << "column " << p.kolumna;
        // The placeholder still has to be in the SQL: a header click replaces the order alone and
        // keeps the condition with its bound value.
        EXPECT_TRUE(f.DatOsoby->recordSource().contains(QStringLiteral("Aktywny = ?"))) << p.kolumna;
        // A second click gives the same order.
        f.DataGridOsob_HeadClick(p.kolumna);
        EXPECT_EQ(NazwiskaWSiatce(f), p.nazwiska) << "column " << p.kolumna;
    }
}

TEST_F(PorzadekNaglowka, TheActivationRestoresTheDefaultListAndTheSummary)
{
    FOsoby& f = okno();
    // Starts from a list and a title that are clearly not the default, one inactive person out of
    // six, so that each value checked after the activation must have been restored by it.
    f.PokazListeOsob({QStringLiteral("nowy = true AND Aktywny = ?"), {false}, QStringLiteral("IdOsoby")});
    f.setWindowTitle(QStringLiteral("inna lista"));
    ASSERT_EQ(NazwiskaWSiatce(f), QStringList{"Cichy Ewa"});

    f.Form_Activate();
    EXPECT_EQ(f.DatOsoby->recordSource(), ListaOsobWUzyciu().sql());
    EXPECT_EQ(f.DataGridOsob->columns().rowCount(), 6);
    EXPECT_EQ(f.windowTitle(), TekstPodsumowaniaOsob(6, 5));
    EXPECT_EQ(f.DataGridOsob->columns().widthTwips(8), 3000);
    EXPECT_TRUE(f.FrameDaneOsoby->isHidden());
    EXPECT_TRUE(f.FrameUrzadzen->isHidden());
    EXPECT_TRUE(f.FrameZdjecia->isHidden());
}

// --- The layouts ---

class UkladOkna : public OknoOsobFixture {
protected:
    // The window opened by the menu: laid out, then laid out again by its
    // activation.
    FOsoby& otwarte(QSize ekran)
    {
        // Set before the window is made and laid out, since the layout derives its sizes from the
        // screen: 800 by 600 pixels count as 12000 by 9000 twips.
        setScreenSizeOverride(ekran);
        FOsoby& f = okno();
        f.UlozOknoOsob();
        f.Form_Activate();
        return f;
    }
};

TEST_F(UkladOkna, A600PixelScreenGetsTheCompactPanel)
{
    FOsoby& f = otwarte({800, 600});
    // The buttons in their order from left to right, not by index. Button 4 is third, so it stands
    // at 100 + 520 * 2 = 1140 twips.
    const int przyciski[] = {0, 2, 4, 7, 5, 3, 6, 8, 9};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(leftTwips(&f.ComAkcja(przyciski[i])), NaEkranie(100 + 520 * i)) << przyciski[i];
    EXPECT_EQ(leftTwips(&f.ComAkcja(11)), NaEkranie(5300));
    // The progress bar and the notice share one place, from 5820 to 100 short of the panel's right
    // edge. The 30 twips allowed are two pixels of rounding.
    for (QWidget* w : {static_cast<QWidget*>(f.BarOsob), static_cast<QWidget*>(f.KomunikatOsob)}) {
        EXPECT_EQ(leftTwips(w), NaEkranie(5820));
        EXPECT_NEAR(widthTwips(w), widthTwips(f.Picture1) - 5820 - 100, 30);
    }
    EXPECT_NEAR(widthTwips(f.Picture1), 12000 - 100 - 150, 15);
    EXPECT_EQ(topTwips(f.DataGridOsob), NaEkranie(100));
    // The grid leaves 2500 twips of the screen's height free: 9000 - 2500 = 6500, which is 6495 in
    // whole pixels.
    EXPECT_EQ(heightTwips(f.DataGridOsob), NaEkranie(9000 - 2500));
    EXPECT_NEAR(topTwips(f.Picture1), topTwips(f.DataGridOsob) + heightTwips(f.DataGridOsob) + 100, 15);
    // No button of the panel lies on another.
    for (int a : f.ComAkcja.indexes()) {
        for (int b : f.ComAkcja.indexes()) {
            // Takes each pair once and never a button with itself.
            if (a < b) {
                EXPECT_FALSE(f.ComAkcja(a).geometry().intersects(f.ComAkcja(b).geometry())) << a << " " << b;
            }
        }
    }
}

TEST_F(UkladOkna, OtherScreensKeepTheDesignPanelAndWidenTheGrid)
{
    FOsoby& f = otwarte({1024, 768});
    EXPECT_EQ(leftTwips(&f.ComAkcja(0)), NaEkranie(100));
    // This tells the two layouts apart: the design has button 2 at 660, while the compact panel
    // puts it at 100 + 520 = 620.
    EXPECT_EQ(leftTwips(&f.ComAkcja(2)), NaEkranie(660));
    EXPECT_EQ(leftTwips(&f.ComAkcja(11)), NaEkranie(5300));
    EXPECT_EQ(leftTwips(f.BarOsob), NaEkranie(10680));
    EXPECT_EQ(widthTwips(f.DataGridOsob), NaEkranie(15360 - 250));
    EXPECT_EQ(heightTwips(f.DataGridOsob), NaEkranie(11520 - 2500));
    EXPECT_NEAR(widthTwips(f.Picture1), 15360 - 100 - 200, 15);
    EXPECT_NEAR(topTwips(f.Picture1), topTwips(f.DataGridOsob) + heightTwips(f.DataGridOsob) + 50, 15);
}

TEST_F(UkladOkna, TheLastColumnTakesTheRestOfTheGridsWidth)
{
    FOsoby& f = otwarte({1280, 1024});
    RecordsetModel& k = f.DataGridOsob->columns();
    EXPECT_EQ(k.widthTwips(10), 1700);
    // The activation widens column 8 to 3000 after laying out; the last
    // column gives it the room, so the columns fit the grid from the first
    // opening on, the 600 twips beside them left free.
    const int reszta = 570 + 2730 + 1005 + 1020 + 3 * 255 + 1830 + 3000 + 1605 + 1700;
    const int siatka = widthTwips(f.DataGridOsob);
    EXPECT_EQ(siatka, NaEkranie(19200 - 250));
    EXPECT_EQ(k.widthTwips(8), 3000);
    // With the numbers: the grid is 18945 twips wide after rounding, the other eleven columns take
    // 14225 and 600 stay free, which leaves 4120. Column widths are kept as set, not rounded to
    // pixels, so the comparison is exact.
    EXPECT_EQ(k.widthTwips(11), siatka - reszta - 600);
    // Laying out once more must give the same width; a remainder worked out from the previous one
    // would drift with each activation.
    f.UlozOknoOsob();
    EXPECT_EQ(k.widthTwips(11), siatka - reszta - 600);
}

TEST_F(UkladOkna, ATooNarrowScreenLeavesTheLastColumnReadable)
{
    FOsoby& f = otwarte({800, 600});
    // At the widths of the test above, the other columns take 14225 twips, more than the 12000 of
    // this whole screen. The remainder would be negative, so 1500 is the least the last column
    // gets.
    EXPECT_GE(f.DataGridOsob->columns().widthTwips(11), 1500);
}

// --- Texts ---

TEST_F(FOsobyTest, TheTextsFollowTheLanguage)
{
    struct Przypadek {
        int baza;
        QString jezyk;
        // Whether button 12 is enabled, which holds for language base 1000 only.
        bool brakAktywnosci;
    };
    const Przypadek przypadki[] = {{1000, QStringLiteral("Język"), true},
                                   {2000, QStringLiteral("Language"), false},
                                   {3000, QStringLiteral("Sprache"), false}};
    for (const Przypadek& p : przypadki) {
        unloadForm<FOsoby>();  // the texts are set once, at the load
        opcje().BazaJezyka = p.baza;
        FOsoby& f = okno();
        RecordsetModel& k = f.DataGridOsob->columns();
        EXPECT_EQ(k.caption(10), p.jezyk) << p.baza;
        // Pairs of a column and the number of its text; PodajTekst returns that text for the
        // language base set above, so the expected captions follow each turn of the loop.
        const std::pair<int, int> podpisy[] = {{1, 770}, {2, 771}, {3, 772}, {7, 773}, {8, 774}, {9, 775}, {11, 776}};
        for (const auto& [kolumna, tekst] : podpisy)
            EXPECT_EQ(k.caption(kolumna), PodajTekst(tekst)) << p.baza << " column " << kolumna;
        for (const auto& [kolumna, podpis] : {std::pair{0, "ID"}, {4, "A"}, {5, "M"}, {6, "P"}})
            EXPECT_EQ(k.caption(kolumna), QString::fromUtf8(podpis)) << p.baza;
        EXPECT_EQ(f.ComAkcja(12).isEnabled(), p.brakAktywnosci) << p.baza;
        EXPECT_EQ(f.ComAkcja(15).toolTip(), QStringLiteral("Sprawdź wprowdzone zmiany")) << p.baza;
        EXPECT_EQ(f.ComAkcja(13).text(), PodajTekst(3)) << p.baza;
        EXPECT_EQ(f.ComAkcja(1).toolTip(), PodajTekst(780)) << p.baza;
        EXPECT_EQ(f.ComAkcja(8).toolTip(), PodajTekst(789)) << p.baza;
        EXPECT_EQ(f.WyborAkcji(10).text(), PodajTekst(767)) << p.baza;
        EXPECT_EQ(f.WyborAkcji(11).text(), PodajTekst(537)) << p.baza;
        EXPECT_EQ(f.Uprawnienia(7).text(), PodajTekst(798)) << p.baza;
        EXPECT_EQ(f.CommandOK->text(), PodajTekst(800)) << p.baza;
        // The title as loaded. It holds only until a summary or a layout replaces it with the
        // counts, so neither may be called before this check.
        EXPECT_EQ(f.windowTitle(), PodajTekst(778)) << p.baza;
        EXPECT_EQ(f.DodajUsun(0).text(), PodajTekst(801)) << p.baza;
        EXPECT_EQ(f.DodajUsun(1).text(), PodajTekst(802)) << p.baza;
        EXPECT_EQ(f.LBrak->text(), PodajTekst(911)) << p.baza;
        // The photo buttons' captions fit them, beside the close button.
        for (int i : {0, 1}) {
            const QPushButton& przycisk = f.DodajUsun(i);
            EXPECT_LE(QFontMetrics(przycisk.font()).horizontalAdvance(przycisk.text()), przycisk.width() - 4)
                << p.baza << " " << przycisk.text().toStdString();
        }
        EXPECT_LT(f.DodajUsun(0).geometry().right(), f.DodajUsun(1).x());
        EXPECT_LT(f.DodajUsun(1).geometry().right(), f.DodajUsun(2).x());
        // Texts the window keeps as designed.
        EXPECT_EQ(f.CommandImport->text(), QStringLiteral("Import danych"));
        EXPECT_EQ(f.Command2(1).text(), QStringLiteral("&PIN"));
    }
    // The loop leaves base 3000 set, so this reads the German text. It carries an "&", while the
    // caption of column 10 shows the word without it.
    EXPECT_EQ(PodajTekst(873), QStringLiteral("&Sprache"));
}

TEST_F(FOsobyTest, TheImportButtonShowsForItsOptionWordsOnly)
{
    const std::pair<QString, bool> przypadki[] = {{QStringLiteral("IMPORT"), true}, {QStringLiteral("BUDOWA"), true},
                                                 {QStringLiteral("QEV"), true},     {QStringLiteral("import"), false},
                                                 {QString(), false},                {QStringLiteral("WUL"), false}};
    for (const auto& [slowo, widoczny] : przypadki) {
        unloadForm<FOsoby>();
        opcje().OpcjaKlienta = slowo;
        // isHidden tells whether the button itself was hidden. isVisible would be false for each
        // word here as long as the window around it isn't shown.
        EXPECT_EQ(!okno().CommandImport->isHidden(), widoczny) << slowo.toStdString();
    }
}

TEST_F(FOsobyTest, TheDepartmentEditorGetsTheDepartmentsUpToTheFirstEmptyOne)
{
    // Entry 0 must be skipped, and entry 3, blanks only, counts as empty and ends the list.
    // Portiernia after it is not reached, so two items remain.
    stanInstalacji().ListaDzialow[0] = QStringLiteral("zero");
    stanInstalacji().ListaDzialow[1] = QStringLiteral("Magazyn");
    stanInstalacji().ListaDzialow[2] = QStringLiteral("Biuro");
    stanInstalacji().ListaDzialow[3] = QStringLiteral("  ");
    stanInstalacji().ListaDzialow[4] = QStringLiteral("Portiernia");
    FOsoby& f = okno();
    ASSERT_EQ(f.Combo->count(), 2);
    EXPECT_EQ(f.Combo->itemText(0), QStringLiteral("Magazyn"));
    EXPECT_EQ(f.Combo->itemText(1), QStringLiteral("Biuro"));
}

// --- The detail frame ---

class RamkaDanych : public OknoOsobFixture {
protected:
    void SetUp() override
    {
        OknoOsobFixture::SetUp();
        dodaj({.id = 1, .nazwisko = QStringLiteral("Kowalski Adam")});
        dodaj({.id = 2, .nazwisko = QStringLiteral("Nowak Jan")});
        FOsoby& f = okno();
        // Sized, shown and filled before a test runs, because the tests aim at cells by their
        // position and need rows and columns that are laid out.
        f.resize(1200, 800);
        f.show();
        f.DataGridOsob->resize(1100, 500);
        f.PodsumowanieOsob();
    }

    // The middle of a cell of the grid, in twips of the grid.
    std::pair<float, float> komorka(int wiersz, int kolumna)
    {
        DataGrid* g = okno().DataGridOsob;
        // Cell positions count from the viewport's corner, below the header, while the mouse
        // handlers expect them from the grid's corner. Mapping adds that offset; without it a
        // press could land in the wrong row.
        const QPoint p = g->viewport()->mapTo(g, QPoint(g->columnViewportPosition(kolumna) + g->columnWidth(kolumna) / 2,
                                                        g->rowViewportPosition(wiersz) + g->rowHeight(wiersz) / 2));
        return {float(pixelsToTwipsX(p.x())), float(pixelsToTwipsY(p.y()))};
    }
};

TEST_F(RamkaDanych, APressInTheIdColumnOpensTheDetailAndPhotoFrames)
{
    FOsoby& f = okno();
    // The second row of column 0, the ID column, whose press opens the frames.
    const auto [x, y] = komorka(1, 0);
    f.DataGridOsob_MouseDown(1, 0, x, y);
    ASSERT_FALSE(f.FrameDaneOsoby->isHidden());
    EXPECT_EQ(leftTwips(f.FrameDaneOsoby), 1005);  // 1000 in whole pixels
    EXPECT_FALSE(f.FrameZdjecia->isHidden());
    EXPECT_EQ(leftTwips(f.FrameZdjecia), leftTwips(f.FrameDaneOsoby) + widthTwips(f.FrameDaneOsoby));
    EXPECT_EQ(topTwips(f.FrameZdjecia), topTwips(f.FrameDaneOsoby));
    EXPECT_TRUE(f.FrameUrzadzen->isHidden());
    EXPECT_EQ(f.Command1->text(), PodajTekst(368));
    EXPECT_EQ(f.Command2(0).text(), PodajTekst(371));
    EXPECT_EQ(f.FrameUrzadzen->title(), PodajTekst(372));
    EXPECT_EQ(f.Label5->text(), PodajTekst(373));

    // The devices frame 50 below it, and back.
    f.Command1_Click();
    EXPECT_FALSE(f.FrameUrzadzen->isHidden());
    EXPECT_EQ(f.Command1->text(), PodajTekst(369));
    EXPECT_EQ(leftTwips(f.FrameUrzadzen), leftTwips(f.FrameDaneOsoby));
    EXPECT_NEAR(topTwips(f.FrameUrzadzen), topTwips(f.FrameDaneOsoby) + heightTwips(f.FrameDaneOsoby) + 50, 15);
    f.Command1_Click();
    EXPECT_TRUE(f.FrameUrzadzen->isHidden());
    EXPECT_EQ(f.Command1->text(), PodajTekst(368));

    // Esc hides all three; the next press in column 0 opens them again.
    f.Command1_Click();
    // Key 13 is Enter and must leave the frames open; key 27 below is Esc.
    f.DataGridOsob_KeyDown(13, 0);
    EXPECT_FALSE(f.FrameDaneOsoby->isHidden());
    f.DataGridOsob_KeyDown(27, 0);
    EXPECT_TRUE(f.FrameDaneOsoby->isHidden());
    EXPECT_TRUE(f.FrameZdjecia->isHidden());
    EXPECT_TRUE(f.FrameUrzadzen->isHidden());
    f.DataGridOsob_MouseDown(1, 0, x, y);
    EXPECT_FALSE(f.FrameDaneOsoby->isHidden());
    EXPECT_FALSE(f.FrameZdjecia->isHidden());

    f.Command2_Click(0);
    EXPECT_TRUE(f.FrameDaneOsoby->isHidden());
    EXPECT_TRUE(f.FrameZdjecia->isHidden());
}

TEST_F(RamkaDanych, APressElsewhereOpensNothing)
{
    FOsoby& f = okno();
    const auto [x, y] = komorka(0, 1);
    f.DataGridOsob_MouseDown(2, 0, x, y);
    EXPECT_TRUE(f.FrameDaneOsoby->isHidden());
    EXPECT_TRUE(f.FrameZdjecia->isHidden());
}

TEST_F(RamkaDanych, TheDroppedFrameLandsWithItsGrabPointUnderThePointer)
{
    FOsoby& f = okno();
    const auto [x, y] = komorka(0, 0);
    f.DataGridOsob_MouseDown(1, 0, x, y);
    // Stores the grab point that the three kinds of drop below subtract from the pointer. The
    // fraction in 210.4 checks the rounding: 4500 - 210.4 = 4289.6 twips must land on pixel 286,
    // that is 4290, and not on 285.
    f.FrameDaneOsoby_MouseDown(1, 0, 300, 210.4f);

    // On the window's background only the detail frame moves.
    const QPoint zdjecie = f.FrameZdjecia->pos();
    f.Form_DragDrop(6000, 4500);
    EXPECT_EQ(leftTwips(f.FrameDaneOsoby), NaEkranie(5700));
    EXPECT_EQ(topTwips(f.FrameDaneOsoby), NaEkranie(4290));
    EXPECT_EQ(f.FrameZdjecia->pos(), zdjecie);

    // On the grid: in the grid's coordinates, the other frames follow.
    moveTwips(f.DataGridOsob, 0, 100);
    // The grid was first moved down, so that its own top counts: the drop point is relative to the
    // grid and the frame's position to the window. Across it is 2000 - 300 = 1700, as the grid
    // starts at 0.
    f.DataGridOsob_DragDrop(2000, 1000);
    EXPECT_EQ(leftTwips(f.FrameDaneOsoby), NaEkranie(1700));
    EXPECT_EQ(topTwips(f.FrameDaneOsoby), NaEkranie(1000 - 210 + topTwips(f.DataGridOsob)));
    EXPECT_EQ(leftTwips(f.FrameZdjecia), leftTwips(f.FrameDaneOsoby) + widthTwips(f.FrameDaneOsoby));
    EXPECT_EQ(topTwips(f.FrameZdjecia), topTwips(f.FrameDaneOsoby));
    EXPECT_EQ(leftTwips(f.FrameUrzadzen), leftTwips(f.FrameDaneOsoby));

    // On itself: in its own coordinates.
    const int lewa = leftTwips(f.FrameDaneOsoby);
    const int gora = topTwips(f.FrameDaneOsoby);
    // Relative to the frame's place before the drop, hence saved above: it moves by 450 - 300 =
    // 150 across and 510 - 210.4, about 300, down.
    f.FrameDaneOsoby_DragDrop(450, 510);
    EXPECT_NEAR(leftTwips(f.FrameDaneOsoby), lewa + 150, 15);
    EXPECT_NEAR(topTwips(f.FrameDaneOsoby), gora + 300, 15);
    EXPECT_EQ(leftTwips(f.FrameZdjecia), leftTwips(f.FrameDaneOsoby) + widthTwips(f.FrameDaneOsoby));
}

// The detail frame dragged with the mouse: pressed on the frame itself, let
// go over the frame, the grid or the background. The grab point lands under
// the pointer; the photo and devices frames follow a drop on the frame or
// the grid, and a drop on the frame hides the position list.
TEST_F(RamkaDanych, TheFrameDraggedWithTheMouseLandsWhereItIsLetGo)
{
    struct {
        const char* cel;
        bool ramkiIdaZaNia;
    } const przypadki[] = {{"itself", true}, {"grid", true}, {"background", false}};
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.cel);
        FOsoby& f = okno();
        ASSERT_TRUE(Aktywuj(f));
        const QRect idPierwszego = f.DataGridOsob->visualRect(f.DataGridOsob->model()->index(0, 0));
        Kliknij(f.DataGridOsob->viewport(), idPierwszego.center());
        ASSERT_FALSE(f.FrameDaneOsoby->isHidden());
        // Shown in the bottom left corner before the drag, so that the check at the end can see it
        // being hidden.
        f.ListaWyboru->setGeometry(0, f.height() - 40, 50, 30);
        f.ListaWyboru->show();
        const QPoint zdjecie = f.FrameZdjecia->pos();
        // Near the lower left corner, where the frame has no child; a press on a child widget
        // would go to that widget and not to the frame.
        const QPoint chwyt(4, f.FrameDaneOsoby->height() - 6);
        ASSERT_EQ(f.FrameDaneOsoby->childAt(chwyt), nullptr);

        const std::string cel = p.cel;
        QWidget* naCo = cel == "itself" ? static_cast<QWidget*>(f.FrameDaneOsoby)
                        : cel == "grid" ? f.DataGridOsob->viewport()
                                        : static_cast<QWidget*>(&f);
        const QPoint gdzie = cel == "itself" ? chwyt + QPoint(30, -20)
                             : cel == "grid" ? QPoint(60, 10)
                                             : PunktTla(f);
        // Worked out before the drag, since the frame, itself one of the targets, moves with it.
        const QPoint upuszczenie = naCo->mapTo(&f, gdzie);
        const QWidget* pod = f.childAt(upuszczenie);
        // childAt gives null where only the window's background lies. For the other targets the
        // topmost widget must be the target or lie inside it, or the drop would go elsewhere.
        ASSERT_TRUE(cel == "background" ? !pod : pod == naCo || naCo->isAncestorOf(pod));

        Przeciagnij(f.FrameDaneOsoby, chwyt, naCo, gdzie);

        EXPECT_EQ(f.FrameDaneOsoby->pos(), upuszczenie - chwyt);
        if (p.ramkiIdaZaNia) {
            // QRect::right() is x + width - 1, so the 1 added gives the first pixel beside the
            // frame.
            EXPECT_EQ(f.FrameZdjecia->pos(), QPoint(f.FrameDaneOsoby->geometry().right() + 1, f.FrameDaneOsoby->y()));
            EXPECT_EQ(f.FrameUrzadzen->x(), f.FrameDaneOsoby->x());
            // The gap of 50 twips is 3.33 pixels, taken as 3 with one pixel allowed for rounding.
            EXPECT_NEAR(f.FrameUrzadzen->y(), f.FrameDaneOsoby->geometry().bottom() + 1 + 3, 1);
        } else {
            EXPECT_EQ(f.FrameZdjecia->pos(), zdjecie);
        }
        EXPECT_TRUE(f.ListaWyboru->isHidden());
        EXPECT_FALSE(f.FrameDaneOsoby->isHidden());
    }
}

// --- A database that fails ---

TEST_F(FOsobyTest, AListThatCantBeReadLeavesTheGridEmptyWithTheMessageOnce)
{
    dodaj({.id = 1, .nazwisko = QStringLiteral("Kowalski Adam")});
    FOsoby& f = okno();
    f.PodsumowanieOsob();
    ASSERT_EQ(f.DataGridOsob->columns().rowCount(), 1);
    // With the table renamed, each query on Osoby fails from here on, while the window still holds
    // the row it read before.
    installation->terminale()->execute(QStringLiteral("ALTER TABLE Osoby RENAME TO OsobyStare"));

    // One message is expected for two calls: the layout reports the failure and the activation
    // after it must not repeat it.
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Osoby"));
    f.UlozOknoOsob();
    f.Form_Activate();
    EXPECT_EQ(f.DataGridOsob->columns().rowCount(), 0);
    EXPECT_TRUE(f.DataGridOsob->isEnabled());
    ASSERT_TRUE(dialogs->verify());

    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Osoby"));
    // A header click is a new request by the operator, so its failure is reported again, which
    // makes two messages in all.
    f.DataGridOsob_HeadClick(1);
    EXPECT_EQ(f.DataGridOsob->columns().rowCount(), 0);
    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls().size(), 2);
}

}  // namespace
}  // namespace kavtest
