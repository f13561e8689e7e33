// The person finder: the list narrowed by name at every key (anywhere in the
// name, taken literally, free slots never), the keys that don't filter, the
// card listing, the choice by Enter and by a double click as finder and as
// photo frame, closing it, and a chosen person whose slot was freed.
#include "persons/EdycjaOsobFixture.h"

#include "core/ZdjecieOsoby.h"
#include "devices/PoleObrazu.h"
#include "tables/Osoby.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "support/Wejscie.h"
#include "ui/Label.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace kavtest {
namespace {

using platform::ui::MsgIcon;
using platform::ui::MsgResult;

// Key codes handed straight to Lista_KeyUp and Lista_KeyDown. KlawiszA stands for whichever letter
// was typed: the tests put the text in the picker themselves, so the code only has to be one that
// filters.
constexpr int KlawiszA = 65;
constexpr int KlawiszEnter = 13;
constexpr int KlawiszEsc = 27;

// Most tests call the window's handlers directly, after wpisz() has opened the finder and typed;
// the ones that begin with Aktywuj send real clicks and keys instead, so they also cover focus and
// event routing. Results are read back through pokazane() for the list and biezaca() for the
// grid's record.
class WyszukiwarkaTest : public EdycjaOsobFixture {
protected:
    void SetUp() override
    {
        EdycjaOsobFixture::SetUp();
        // The names are picked so that a wrong filter shows: by name the order of IDs is 2, 4, 1,
        // 3, 15, which differs from the order by ID; 4 holds a literal percent sign; 15 has Polish
        // capitals to be matched in lower case.
        dodaj({.id = 1, .nazwisko = QStringLiteral("Nowak Jan")});
        dodaj({.id = 2, .nazwisko = QStringLiteral("Kowalska Anna")});
        dodaj({.id = 3, .nazwisko = QStringLiteral("Skalski Piotr")});
        dodaj({.id = 4, .nazwisko = QStringLiteral("Maślak 100% Ewa")});
        // A free slot sharing "Kowalska" with person 2. Any listing that forgets to test Nowy
        // shows one name too many.
        dodaj({.id = 5, .nazwisko = QStringLiteral("Kowalska Wolna"), .nowy = false});
        dodaj({.id = 15, .nazwisko = QStringLiteral("Żak Łucja")});
        // Cards 1 and 3 begin with "12", card 2 holds "12" only further on, and card 5 begins with
        // it but belongs to the free slot. A search for "12" must therefore give exactly two
        // cards.
        const std::pair<long, const char*> karty[] = {{1, "1200000001"}, {2, "3412000002"}, {3, "1299999999"},
                                                     {5, "1211111111"}};
        for (const auto& [id, karta] : karty)
            installation->terminale()->execute(QStringLiteral("UPDATE Osoby SET Karta = ? WHERE IdOsoby = ?"),
                                               {QString::fromLatin1(karta), qlonglong(id)});
    }

    // The names (or cards) the list shows, in its order.
    QStringList pokazane()
    {
        QStringList wynik;
        // Read from the picker's model, not from what is painted, so it works for a hidden list
        // too. Names and cards both come in column 0.
        const QAbstractItemModel* wiersze = okno().Lista->model();
        for (int r = 0; r < wiersze->rowCount(); ++r)
            wynik << wiersze->index(r, 0).data().toString();
        return wynik;
    }

    // The finder opened over the window and `tekst` typed, a key at a time.
    FOsoby& wpisz(const QString& tekst)
    {
        FOsoby& f = otworz();
        f.ComAkcja_Click(2);
        // "ska" is typed as "s", "sk", "ska", with one filtering after each. The text is set
        // before the key-up, as it would be when a real key is released. An empty text just opens
        // the finder.
        for (qsizetype i = 1; i <= tekst.size(); ++i) {
            f.Lista->setEditText(tekst.left(i));
            f.Lista_KeyUp(KlawiszA, 0);
        }
        return f;
    }

    // The data control's current record, which is what a choice in the finder moves; the row
    // highlighted in the finder itself plays no part here.
    long biezaca() { return long(okno().DatOsoby->recordset().value(QStringLiteral("IdOsoby")).toLongLong()); }
};

TEST_F(WyszukiwarkaTest, TheListHoldsThePersonsInUseWhoseNameHoldsTheTextAnywhere)
{
    // Expected names stand in name order. "AK" and "łu" check that case is ignored, also for a
    // letter outside ASCII. "%" and "_" would match everybody if they reached an SQL LIKE as
    // wildcards, and an apostrophe would end a quoted literal. "Wolna" occurs only in the free
    // slot.
    struct {
        QString filtr;
        QStringList nazwiska;
    } const przypadki[] = {
        {QString(), {"Kowalska Anna", "Maślak 100% Ewa", "Nowak Jan", "Skalski Piotr", "Żak Łucja"}},
        {QStringLiteral("ska"), {"Kowalska Anna", "Skalski Piotr"}},
        {QStringLiteral("AK"), {"Maślak 100% Ewa", "Nowak Jan", "Żak Łucja"}},
        {QStringLiteral("łu"), {"Żak Łucja"}},
        {QStringLiteral("%"), {"Maślak 100% Ewa"}},
        {QStringLiteral("_"), {}},
        {QStringLiteral("'"), {}},
        {QStringLiteral("2"), {}},  // an ID is no name
        {QStringLiteral("Wolna"), {}},
    };
    FOsoby& f = otworz();
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.filtr.toStdString());
        f.WypelnijListeOsobami(p.filtr);
        EXPECT_EQ(pokazane(), p.nazwiska);
        EXPECT_FALSE(f.Lista->isHidden());
        EXPECT_FALSE(f.ListaWierszy->isHidden());
        // Refilling leaves no row chosen, so a row picked from an earlier, longer list can't be
        // taken for a choice in the new one.
        EXPECT_EQ(f.Lista->currentIndex(), -1);
    }
}

TEST_F(WyszukiwarkaTest, TheCardListingHoldsTheCardsThatBeginWithTheText)
{
    FOsoby& f = otworz();
    f.WypelnijListeKartami(QStringLiteral("12"));
    EXPECT_EQ(pokazane(), (QStringList{"1200000001", "1299999999"}));
    // No card begins with a percent sign, so a literal match finds none, while a wildcard would
    // list them all.
    f.WypelnijListeKartami(QStringLiteral("%"));
    EXPECT_EQ(pokazane(), QStringList());
    // Names replace the cards in the same list; nothing of the card listing may remain.
    f.WypelnijListeOsobami(QStringLiteral("Nowak"));
    EXPECT_EQ(pokazane(), QStringList{"Nowak Jan"});
}

TEST_F(WyszukiwarkaTest, EveryKeyButTheArrowsEndCtrlAndAltFiltersAndKeepsTheText)
{
    FOsoby& f = wpisz(QStringLiteral("ska"));
    EXPECT_EQ(pokazane(), (QStringList{"Kowalska Anna", "Skalski Piotr"}));
    EXPECT_EQ(f.Lista->currentText(), QStringLiteral("ska"));
    // The cursor stands after the third letter, so the next one typed is appended. Refilling the
    // list must not move it to the start or select the text.
    EXPECT_EQ(f.Lista->lineEdit()->cursorPosition(), 3);

    // The new text isn't filtered yet: the list still holds the two rows for "ska". A key that
    // filtered would cut it to the one row for "Nowak", so a count of 2 proves that the key did
    // nothing.
    f.Lista->setEditText(QStringLiteral("Nowak"));
    // Arrows left, up, right and down, then Ctrl, Alt and End.
    for (const int klawisz : {37, 38, 39, 40, 17, 18, 35}) {
        SCOPED_TRACE(klawisz);
        f.Lista_KeyUp(klawisz, 0);
        EXPECT_EQ(pokazane().size(), 2);
    }
    f.Lista_KeyUp(16, 1);  // Shift filters as a letter does
    EXPECT_EQ(pokazane(), QStringList{"Nowak Jan"});
    EXPECT_EQ(f.Lista->currentText(), QStringLiteral("Nowak"));
}

TEST_F(WyszukiwarkaTest, EnterChoosesThePersonShowsTheDetailsAndClosesTheFinder)
{
    // With no row chosen, Enter has to find the person from the text: "Skal" and "żak" each leave
    // a single row. "ska" leaves two, and row 0 of them is Kowalska Anna, ID 2.
    struct {
        const char* opis;
        QString tekst;
        int wiersz;  // chosen with the arrows or the mouse; -1 none
        long id;
    } const przypadki[] = {
        {"typed beginning", QStringLiteral("Skal"), -1, 3},
        {"typed inside, a row chosen", QStringLiteral("ska"), 0, 2},
        {"typed any case", QStringLiteral("żak"), -1, 15},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        FOsoby& f = wpisz(p.tekst);
        // The grid ordered by name: the choice lists by ID again.
        f.DataGridOsob_HeadClick(KNazwisko);
        // Disabled by hand so that the check below proves that the choice itself enables the grid
        // again.
        f.DataGridOsob->setEnabled(false);
        if (p.wiersz >= 0)
            f.Lista->setCurrentIndex(p.wiersz);

        f.Lista_KeyUp(KlawiszEnter, 0);

        EXPECT_EQ(biezaca(), p.id);
        // The order by name set above is gone: the source is again the plain list of persons in
        // use, and the chosen person is both current and selected in it.
        EXPECT_EQ(f.DatOsoby->recordSource(), ListaOsobWUzyciu().sql());
        EXPECT_TRUE(f.DataGridOsob->selBookmarks().contains(f.DatOsoby->recordset().bookmark()));
        EXPECT_TRUE(f.DataGridOsob->isEnabled());
        EXPECT_TRUE(f.Lista->isHidden());
        EXPECT_TRUE(f.ListaWierszy->isHidden());
        EXPECT_TRUE(f.FrameZdjecia->isHidden());
        EXPECT_FALSE(f.FrameDaneOsoby->isHidden());
        EXPECT_EQ(f.FrameDaneOsoby->title(), QStringLiteral("Dane Osoby ID = %1").arg(p.id));
    }
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

// The finder as a person uses it: opened by its button, the name typed
// where the focus is, a row reached with the arrows, chosen with Enter.
TEST_F(WyszukiwarkaTest, TypingNarrowsTheListAndEnterChoosesTheRowReachedWithTheArrows)
{
    FOsoby& f = otworz();
    ASSERT_TRUE(Aktywuj(f));
    Kliknij(&f.ComAkcja(2));
    // Checked before typing because Pisz sends its keys to the focus; with the focus elsewhere the
    // checks after it would mislead.
    ASSERT_EQ(Fokus(), f.Lista) << "the finder opens with the focus";

    Pisz(QStringLiteral("ska"));
    EXPECT_EQ(pokazane(), (QStringList{"Kowalska Anna", "Skalski Piotr"}));
    EXPECT_EQ(f.Lista->currentText(), QStringLiteral("ska"));
    // No row is current after filtering, so the first Down reaches row 0 and the second row 1,
    // Skalski Piotr, whose ID is 3.
    Nacisnij(Qt::Key_Down);
    Nacisnij(Qt::Key_Down);
    EXPECT_EQ(f.ListaWierszy->currentIndex().row(), 1);
    EXPECT_EQ(pokazane().size(), 2) << "the arrows filter nothing";
    Nacisnij(Qt::Key_Return);

    EXPECT_EQ(biezaca(), 3);
    EXPECT_TRUE(f.Lista->isHidden());
    EXPECT_TRUE(f.ListaWierszy->isHidden());
    EXPECT_TRUE(f.FrameZdjecia->isHidden());
    EXPECT_EQ(f.FrameDaneOsoby->title(), QStringLiteral("Dane Osoby ID = 3"));
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

TEST_F(WyszukiwarkaTest, EscAndTheRightButtonCloseTheFinderWithoutAMenu)
{
    FOsoby& f = otworz();
    ASSERT_TRUE(Aktywuj(f));
    // The list's rows are clicked through the viewport, since that is the widget of an item view
    // that receives the mouse.
    const std::function<void()> zamkniecia[] = {
        [] { Nacisnij(Qt::Key_Escape); },
        [&f] { Kliknij(f.Lista, {}, Qt::RightButton); },
        [&f] { Kliknij(f.ListaWierszy->viewport(), {}, Qt::RightButton); },
    };
    for (const auto& zamknij : zamkniecia) {
        Kliknij(&f.ComAkcja(2));
        Pisz(QStringLiteral("Now"));
        // Without this a finder that never opened would pass all the checks for a closed one.
        ASSERT_FALSE(f.Lista->isHidden());

        zamknij();

        EXPECT_TRUE(f.Lista->isHidden());
        EXPECT_TRUE(f.ListaWierszy->isHidden());
        EXPECT_TRUE(f.FrameZdjecia->isHidden());
        EXPECT_TRUE(f.DataGridOsob->isEnabled());
        // A line edit normally answers the right button with its own context menu, so the click
        // must be consumed before it gets there.
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no menu of the text";
    }
}

// A click on a row shows that person's photo; a double click chooses.
TEST_F(WyszukiwarkaTest, AClickOnARowShowsThePhotoAndADoubleClickChooses)
{
    QImage zdjecie(40, 50, QImage::Format_RGB32);
    zdjecie.fill(Qt::red);
    // QImage::save creates no folders, so the photo's folder has to exist first.
    QDir().mkpath(QFileInfo(PlikZdjeciaOsoby(3)).path());
    ASSERT_TRUE(zdjecie.save(PlikZdjeciaOsoby(3), "JPG"));
    FOsoby& f = otworz();
    ASSERT_TRUE(Aktywuj(f));
    Kliknij(&f.ComAkcja(2));
    // The row is looked up in the picker but its place is taken from the row list, which relies on
    // both having the same rows in the same order.
    const auto wiersz = [&f](const QString& nazwisko) {
        const int w = f.Lista->findText(nazwisko);
        return f.ListaWierszy->visualRect(f.ListaWierszy->model()->index(w, 0)).center();
    };

    Kliknij(f.ListaWierszy->viewport(), wiersz(QStringLiteral("Skalski Piotr")));
    EXPECT_TRUE(f.ZdjecieOsoby->pokazuje());
    EXPECT_EQ(Fokus(), f.Lista) << "the typing goes on in the picker";
    // A different row from the one just clicked: the choice must follow the double click, not the
    // row whose photo is showing.
    KliknijDwukrotnie(f.ListaWierszy->viewport(), wiersz(QStringLiteral("Nowak Jan")));

    EXPECT_EQ(biezaca(), 1);
    EXPECT_TRUE(f.Lista->isHidden());
    EXPECT_FALSE(f.FrameDaneOsoby->isHidden());
}

TEST_F(WyszukiwarkaTest, NoRowListedChoosesNobody)
{
    FOsoby& f = wpisz(QStringLiteral("xyz"));
    // Ordering by name gives the grid a source other than the one a choice sets, so an unchanged
    // source shows that no choice was made. Nobody matching is silent, unlike the person freed in
    // the next test.
    f.DataGridOsob_HeadClick(KNazwisko);
    const QString zrodlo = f.DatOsoby->recordSource();
    f.Lista_KeyUp(KlawiszEnter, 0);
    EXPECT_EQ(f.DatOsoby->recordSource(), zrodlo);
    EXPECT_TRUE(f.DataGridOsob->selBookmarks().isEmpty());
    EXPECT_TRUE(f.Lista->isHidden());
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

TEST_F(WyszukiwarkaTest, APersonFreedSinceTheListWasReadIsNotChosen)
{
    FOsoby& f = wpisz(QStringLiteral("Skal"));
    // The finder's list still shows Skalski Piotr, but the slot is freed behind its back, so the
    // choice can't find ID 3 among the persons in use.
    installation->terminale()->execute(QStringLiteral("UPDATE Osoby SET Nowy = FALSE WHERE IdOsoby = 3"));
    // Expected before the key, because the message comes up while the handler runs.
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Nie została wybrana żadna osoba."));

    f.Lista_KeyUp(KlawiszEnter, 0);

    ASSERT_TRUE(dialogs->verify());
    EXPECT_EQ(dialogs->calls().constFirst().icon, MsgIcon::Exclamation);
    EXPECT_TRUE(f.DataGridOsob->selBookmarks().isEmpty());
    EXPECT_TRUE(f.FrameDaneOsoby->isHidden());
    EXPECT_TRUE(f.Lista->isHidden());
    EXPECT_TRUE(f.DataGridOsob->isEnabled());
}

TEST_F(WyszukiwarkaTest, ADoubleClickChoosesAsEnterDoesInTheFinderAndNothingInThePhotoFrame)
{
    FOsoby& f = wpisz(QStringLiteral("Nowak"));
    f.Lista->setCurrentIndex(0);
    f.Lista_DblClick();
    EXPECT_EQ(biezaca(), 1);
    EXPECT_TRUE(f.Lista->isHidden());
    EXPECT_TRUE(f.FrameZdjecia->isHidden());
    EXPECT_FALSE(f.FrameDaneOsoby->isHidden());
    EXPECT_TRUE(f.DataGridOsob->isEnabled());

    f.ComAkcja_Click(4);  // the photos: the list to choose from
    // One row only, person 2, as the other Kowalska is the free slot. Person 1 staying current
    // after the double click shows that it chose nothing.
    f.WypelnijListeOsobami(QStringLiteral("Kowalska"));
    f.Lista->setCurrentIndex(0);
    f.Lista_DblClick();
    EXPECT_EQ(biezaca(), 1);
    EXPECT_FALSE(f.Lista->isHidden());
    EXPECT_FALSE(f.FrameZdjecia->isHidden());
    EXPECT_FALSE(f.DataGridOsob->isEnabled());

    // Enter chooses; the photo frame stays for the chosen person.
    f.Lista_KeyUp(KlawiszEnter, 0);
    EXPECT_EQ(biezaca(), 2);
    EXPECT_TRUE(f.Lista->isHidden());
    EXPECT_FALSE(f.FrameZdjecia->isHidden());
    EXPECT_FALSE(f.FrameDaneOsoby->isHidden());
    EXPECT_TRUE(f.DataGridOsob->isEnabled());
}

TEST_F(WyszukiwarkaTest, EscTheRightButtonAndXCloseWithoutAChoice)
{
    // Esc is key 27, the right mouse button is 2, and DodajUsun_Click(2) is the X.
    const std::function<void(FOsoby&)> zamkniecia[] = {
        [](FOsoby& f) { f.Lista_KeyDown(KlawiszEsc, 0); },
        [](FOsoby& f) { f.Lista_MouseDown(2, 0, 10, 10); },
        [](FOsoby& f) { f.DodajUsun_Click(2); },
    };
    for (const auto& zamknij : zamkniecia) {
        FOsoby& f = wpisz(QStringLiteral("Nowak"));
        f.ComAkcja_Click(4);
        f.Lista->setCurrentIndex(0);
        f.Lista_DblClick();
        // The double click chose nobody and the grid is still disabled, which proves that photo
        // mode was on before the closing under test.
        ASSERT_FALSE(f.DataGridOsob->isEnabled());

        zamknij(f);

        EXPECT_TRUE(f.Lista->isHidden());
        EXPECT_TRUE(f.FrameZdjecia->isHidden());
        EXPECT_TRUE(f.DataGridOsob->isEnabled());
        // No longer photo mode: a double click in the finder chooses.
        f.ComAkcja_Click(2);
        // If closing left photo mode set, this double click would choose nobody and the list would
        // stay open.
        f.WypelnijListeOsobami(QStringLiteral("Nowak"));
        f.Lista->setCurrentIndex(0);
        f.Lista_DblClick();
        EXPECT_TRUE(f.Lista->isHidden());
    }
    // Other keys and the left button leave it open.
    FOsoby& f = wpisz(QStringLiteral("Nowak"));
    f.Lista_KeyDown(KlawiszA, 0);
    f.Lista_MouseDown(1, 0, 10, 10);
    EXPECT_FALSE(f.Lista->isHidden());
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

TEST_F(WyszukiwarkaTest, TheFinderOpensInTheMiddleOfTheScreenWithTheListBesideIt)
{
    FOsoby& f = otworz();
    f.ComAkcja_Click(2);
    const int lewa = platform::ui::leftTwips(f.FrameZdjecia);
    // Positions are in twips, 1440 to the inch. The tolerance of 15 is one pixel at 96 dots per
    // inch, enough for the rounding between pixels and twips.
    EXPECT_NEAR(lewa, (platform::ui::screenWidthTwips() - platform::ui::widthTwips(f.FrameZdjecia)) / 2, 15);
    EXPECT_NEAR(platform::ui::leftTwips(f.Lista), lewa + platform::ui::widthTwips(f.FrameZdjecia), 15);
    EXPECT_EQ(platform::ui::topTwips(f.Lista), platform::ui::topTwips(f.FrameZdjecia));
    // The bottom edge of the rows meets the bottom edge of the frame; both sides are top plus
    // height.
    EXPECT_NEAR(platform::ui::topTwips(f.ListaWierszy) + platform::ui::heightTwips(f.ListaWierszy),
                platform::ui::topTwips(f.FrameZdjecia) + platform::ui::heightTwips(f.FrameZdjecia), 15);
    // Opening sizes the frame, so it is closed and opened again to show that the height doesn't
    // add up from one opening to the next.
    const int wysokosc = platform::ui::heightTwips(f.FrameZdjecia);
    f.Lista_KeyDown(KlawiszEsc, 0);
    f.ComAkcja_Click(2);
    EXPECT_EQ(platform::ui::heightTwips(f.FrameZdjecia), wysokosc) << "the frame grows no more";
    // Reopened with no text, the finder lists all five persons in use again, and shows no photo
    // until a row is picked.
    EXPECT_EQ(pokazane().size(), 5);
    EXPECT_FALSE(f.ZdjecieOsoby->pokazuje());
}

}  // namespace
}  // namespace kavtest
