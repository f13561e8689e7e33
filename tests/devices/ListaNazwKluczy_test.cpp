// The device window's key-position name panel: filling it, choosing a line
// with the mouse or the keys, closing and dragging it, following another
// device, and the key list window of the tool bar.

#include "OknoUrzadzenFixture.h"
#include "rights/FDostepDoKlucza.h"
#include "state/BiezaceUrzadzenie.h"
#include "tables/Terminale.h"
#include "ui/Label.h"

#include <QGroupBox>
#include <QListWidget>
#include <QToolButton>

namespace {

const QString Numer = QStringLiteral("0012");

// Two devices with named key positions. The names go in through the simulated reader, the current
// device is chosen in the shared biezaceUrzadzenie(), and the window fills its panel from there.
class ListaNazwKluczyTest : public kavtest::OknoUrzadzenFixture {
protected:
    void SetUp() override
    {
        OknoUrzadzenFixture::SetUp();
        dodaj({.numer = Numer, .nazwa = "Magazyn"});
        dodaj({.numer = "0013", .nazwa = "Portiernia"});
        // With 20 keys and 2 lockers, position 25 lies past the keys and must not be listed, while
        // 33 must be.
        installation->terminale()->execute(
            QStringLiteral("UPDATE Terminale SET IloscKluczy = 20, IloscSchowkow = 2 WHERE Numer = ?"), {Numer});
        nazwa(Numer, 7, QStringLiteral("Biuro"));
        // A row with an empty name is still a row: the panel lists it with "x" in place of the
        // name.
        nazwa(Numer, 12, QString());
        nazwa(Numer, 25, QStringLiteral("Poza kluczami"));
        nazwa(Numer, 33, QStringLiteral("Schowek"));
        nazwa(QStringLiteral("0013"), 3, QStringLiteral("Wartownia"));
    }

    // Sets only the name; the other values of the row keep their defaults.
    void nazwa(const QString& numer, int pozycja, const QString& tekst)
    {
        kavtest::SimulatedReader::RowValues wartosci;
        wartosci.nazwa = tekst;
        reader->writeRow(numer, pozycja, wartosci);
    }

    // The device window on device `numer`, its name panel filled.
    FTerminale& wypelniona(const QString& numer = Numer)
    {
        FTerminale& f = okno();
        // The device has to be chosen before filling, because WypelnijListeNazwamiKluczy takes no
        // argument and lists the current device.
        biezaceUrzadzenie().wybierz(numer, CzytajUrzadzenie(numer));
        f.WypelnijListeNazwamiKluczy();
        return f;
    }

    // The lines as displayed, top to bottom, so a comparison covers the order, the padding and the
    // number at the end.
    static QStringList linie(const FTerminale& f)
    {
        QStringList wynik;
        for (int i = 0; i < f.ListaNazwKluczy->count(); ++i)
            wynik << f.ListaNazwKluczy->item(i)->text();
        return wynik;
    }

    // visualItemRect answers in the coordinates of the list's viewport, so the point is good only
    // for events sent to the viewport, not to the list itself.
    static QPoint srodekLinii(const FTerminale& f, int wiersz)
    {
        return f.ListaNazwKluczy->visualItemRect(f.ListaNazwKluczy->item(wiersz)).center();
    }
};

// Names are padded to 20 characters: five letters and fifteen blanks. The " - 007" that follows
// then starts in the same column on each named line.
const QString Biuro = QStringLiteral("Biuro               ");

TEST_F(ListaNazwKluczyTest, FillingListsTheDevicesPositionsAndShowsThePanel)
{
    FTerminale& f = wypelniona();

    // The empty name of position 12 gives a short "x " without padding, and position 25 is
    // missing.
    EXPECT_EQ(linie(f), (QStringList{Biuro + " - 007", "x  - 012", "Schowek              - 033"}));
    // The position is stored with the item as a number, so it can be read without taking the text
    // apart.
    EXPECT_EQ(f.ListaNazwKluczy->item(0)->data(Qt::UserRole).toInt(), 7);
    EXPECT_EQ(f.ListaNazwKluczy->item(2)->data(Qt::UserRole).toInt(), 33);
    EXPECT_TRUE(f.FrameListaNazwKluczy->isVisible());
    EXPECT_TRUE(f.ListaNazwKluczy->isVisible());
    // Widths are kept in whole pixels. At 15 twips to the pixel, 3100 twips is 206.67 pixels, so
    // the width read back cannot be 3100; the expected value goes through the same rounding.
    const int szerokosc = platform::ui::pixelsToTwipsX(platform::ui::twipsToPixelsX(3100));  // whole pixels
    EXPECT_EQ(platform::ui::widthTwips(f.FrameListaNazwKluczy), szerokosc);
    EXPECT_EQ(platform::ui::widthTwips(f.ListaNazwKluczy), szerokosc);
    // The padding lines the numbers up only in a font with equal character widths.
    EXPECT_TRUE(QFontInfo(f.ListaNazwKluczy->font()).fixedPitch());

    // Filled again for another device: only that device's names.
    biezaceUrzadzenie().wybierz(QStringLiteral("0013"), CzytajUrzadzenie(QStringLiteral("0013")));
    f.WypelnijListeNazwamiKluczy();
    // One line: the three of 0012 are gone, not added to.
    EXPECT_EQ(linie(f), QStringList{"Wartownia            - 003"});
}

TEST_F(ListaNazwKluczyTest, UnreadableRowsLeaveTheListEmptyAndSayWhy)
{
    FTerminale& f = wypelniona();
    // Dropped only after a successful filling, so that the list holds three lines when the next
    // reading fails.
    installation->klucze()->execute(QStringLiteral("DROP TABLE klucze"));

    f.WypelnijListeNazwamiKluczy();

    EXPECT_EQ(f.ListaNazwKluczy->count(), 0);
    // The reason goes to the status line, where the name of the table shows up, and no message box
    // interrupts the operator.
    EXPECT_TRUE(f.Komunikat->text().contains(QStringLiteral("klucze"))) << f.Komunikat->text().toStdString();
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

// A line chosen shows who may take that key; Esc only closes the panel;
// with no line chosen nothing happens.
TEST_F(ListaNazwKluczyTest, ChoosingALineWithTheMouseOrTheKeys)
{
    enum class Akcja { PodwojneKlikniecie, Enter, Esc };
    struct Przypadek {
        const char* co;
        int wiersz;  // the line selected first, -1 none
        Akcja akcja;
        // True only for Enter with no line selected; Esc closes the panel in either case.
        bool panelZostaje;
        QString komunikat;
    };
    // Two blanks after the dash: position 12 has an empty name.
    const QString pozycja12 = QStringLiteral("Uprawnienia do  012 -  w urządzeniu  0012 - Magazyn");
    const Przypadek przypadki[] = {
        {"double click", 1, Akcja::PodwojneKlikniecie, false, pozycja12},
        {"Enter", 1, Akcja::Enter, false, pozycja12},
        {"Enter on a named line", 0, Akcja::Enter, false, QStringLiteral("Uprawnienia do  007 - Biuro w urządzeniu  0012 - Magazyn")},
        {"Esc", 1, Akcja::Esc, false, QStringLiteral("przed")},
        {"Enter without a line", -1, Akcja::Enter, true, QStringLiteral("przed")},
        {"Esc without a line", -1, Akcja::Esc, false, QStringLiteral("przed")},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.co);
        // Filled again for each case, because most cases close the panel and a selected line would
        // otherwise carry over to the cases with -1.
        FTerminale& f = wypelniona();
        // A marker text: still there afterwards, it proves that no question about a key was asked.
        f.Komunikat->setText(QStringLiteral("przed"));
        f.ListaNazwKluczy->setFocus();
        if (p.wiersz >= 0)
            f.ListaNazwKluczy->setCurrentRow(p.wiersz);

        switch (p.akcja) {
        case Akcja::PodwojneKlikniecie: {
            // The window system's order: press, release, double click, release.
            QWidget* pole = f.ListaNazwKluczy->viewport();
            const QPoint linia = srodekLinii(f, p.wiersz);
            QTest::mouseClick(pole, Qt::LeftButton, {}, linia);
            QTest::mouseDClick(pole, Qt::LeftButton, {}, linia);
            QTest::mouseRelease(pole, Qt::LeftButton, {}, linia);
            break;
        }
        case Akcja::Enter:
            // Keys go to the list, which has the focus; only the mouse events need the viewport.
            QTest::keyClick(f.ListaNazwKluczy, Qt::Key_Return);
            break;
        case Akcja::Esc:
            QTest::keyClick(f.ListaNazwKluczy, Qt::Key_Escape);
            break;
        }

        EXPECT_EQ(f.FrameListaNazwKluczy->isVisible(), p.panelZostaje);
        EXPECT_EQ(f.Komunikat->text(), p.komunikat);
    }
}

TEST_F(ListaNazwKluczyTest, OtherKeysAreTheListsOwn)
{
    FTerminale& f = wypelniona();
    f.ListaNazwKluczy->setFocus();
    f.ListaNazwKluczy->setCurrentRow(0);
    QTest::keyClick(f.ListaNazwKluczy, Qt::Key_Down);
    EXPECT_EQ(f.ListaNazwKluczy->currentRow(), 1);
    EXPECT_TRUE(f.FrameListaNazwKluczy->isVisible());
}

TEST_F(ListaNazwKluczyTest, TheRightButtonClosesThePanelTheLeftDragsIt)
{
    FTerminale& f = wypelniona();
    QWidget* panel = f.FrameListaNazwKluczy;
    // The point is on the panel itself, near its upper left corner, which is also where the drag
    // below takes hold.
    QTest::mouseClick(panel, Qt::RightButton, {}, QPoint(10, 5));
    EXPECT_FALSE(panel->isVisible());

    // Dropped on its own list: it moves as far as the pointer did.
    panel->show();
    const QPoint przed = panel->pos();
    const QPoint chwyt(10, 5);
    // The drop point is given in the list's coordinates and turned into the panel's, so that it
    // can be subtracted from the grip. With the list at (x, y) in the panel, the panel moves by (x
    // + 20, y + 35).
    const QPoint upuszczenie = f.ListaNazwKluczy->mapTo(panel, QPoint(30, 40));
    QTest::mousePress(panel, Qt::LeftButton, {}, chwyt);
    // No movement is sent between press and release: the release alone must place the panel.
    QTest::mouseRelease(panel, Qt::LeftButton, {}, upuszczenie);
    EXPECT_EQ(panel->pos(), przed + upuszczenie - chwyt);
    EXPECT_TRUE(panel->isVisible());
}

// Another device selected: the open panel and the open key list window
// follow it; a closed panel stays closed.
TEST_F(ListaNazwKluczyTest, TheOpenPanelAndKeyListFollowTheSelectedDevice)
{
    FTerminale& f = okno();
    f.WypelnijSiatkeUrzadzen();
    // Row 0 of the grid is the header, so the first device, index 0, is in row 1.
    const int wiersz13 = int(numery(*f.DGU).indexOf(QStringLiteral("0013"))) + 1;
    const int wiersz12 = int(numery(*f.DGU).indexOf(Numer)) + 1;

    // Nothing is open yet, and selecting a device must not open either the panel or the key list
    // window.
    f.ZaznaczWDGU(wiersz13, 0, false);
    EXPECT_FALSE(f.FrameListaNazwKluczy->isVisible());
    EXPECT_FALSE(platform::ui::isFormLoaded<FDostepDoKlucza>());

    // Now both are opened on 0013, so that the next selection has something to move over to 0012.
    f.WypelnijListeNazwamiKluczy();
    f.PokazListeNazw->click();
    f.ZaznaczWDGU(wiersz12, 0, false);

    EXPECT_TRUE(f.FrameListaNazwKluczy->isVisible());
    // Three lines are those of 0012; the panel of 0013 had one.
    EXPECT_EQ(f.ListaNazwKluczy->count(), 3);
    FDostepDoKlucza& klucze = platform::ui::form<FDostepDoKlucza>();
    EXPECT_TRUE(klucze.isVisible());
    EXPECT_EQ(klucze.windowTitle(), QStringLiteral("Wykaz kluczy z urządzenia 0012 - Magazyn"));
}

TEST_F(ListaNazwKluczyTest, TheToolBarButtonOpensTheKeyListWindow)
{
    FTerminale& f = okno();
    biezaceUrzadzenie().wybierz(QStringLiteral("0013"), CzytajUrzadzenie(QStringLiteral("0013")));
    f.PokazListeNazw->click();

    FDostepDoKlucza& klucze = platform::ui::form<FDostepDoKlucza>();
    EXPECT_TRUE(klucze.isVisible());
    EXPECT_EQ(klucze.windowTitle(), QStringLiteral("Wykaz kluczy z urządzenia 0013 - Portiernia"));
    EXPECT_TRUE(f.isVisible());  // the device window stays
    // The button opens the separate window only; the name panel is filled and shown by its own
    // call.
    EXPECT_FALSE(f.FrameListaNazwKluczy->isVisible());
}

}  // namespace
