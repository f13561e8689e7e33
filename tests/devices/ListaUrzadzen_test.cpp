// The device list of the device window: order by name, the columns, the row
// colours of skipped and selected devices, and the right-click switch of
// PominKAV.
#include "OknoUrzadzenFixture.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/Opcje.h"
#include "ui/Colors.h"

using kavtest::UrzadzenieTestowe;
using platform::ui::VbColor;

namespace {

// The bytes of a VbColor run blue, green, red, so the low byte is the red one and 0x0000FF is pure
// red.
constexpr VbColor Czerwony = 0x0000FF;
// Full red and green with a little less blue (C0).
constexpr VbColor JasnozoltyZaznaczony = 0xC0FFFF;
constexpr VbColor Szary = 0xC0C0C0;

// Checks the grid against both the Terminale table and the current device. The fixture's kliknij
// sends real clicks to a cell, while ZaznaczWDGU selects a row directly.
class ListaUrzadzenTest : public kavtest::OknoUrzadzenFixture {
protected:
    // The colour of every cell of a row, or 0xFFFFFFFF when they differ.
    static VbColor kolorWiersza(const platform::ui::FlexGrid& siatka, int wiersz)
    {
        // The first cell sets the colour and each other cell must agree. The value for a mixed row
        // equals none of the colours above, so a row painted only in part fails every comparison.
        const VbColor kolor = siatka.cellBackColor(wiersz, 0);
        for (int c = 1; c < siatka.cols(); ++c)
            if (siatka.cellBackColor(wiersz, c) != kolor)
                return 0xFFFFFFFF;
        return kolor;
    }
};

TEST_F(ListaUrzadzenTest, OrderedByNameAsAnOperatorReadsNames)
{
    // Put in out of order, with small first letters and Polish ones: comparing character codes
    // would put "biuro" after "Zakład" and "ćwiczenia" and "Łódź" at the very end.
    dodaj({.numer = "0007", .nazwa = "Brama"});
    dodaj({.numer = "0002", .nazwa = "Archiwum"});
    dodaj({.numer = "0003", .nazwa = "ćwiczenia"});
    dodaj({.numer = "0004", .nazwa = "Zakład"});
    dodaj({.numer = "0005", .nazwa = "biuro"});
    dodaj({.numer = "0006", .nazwa = "Łódź"});

    FTerminale& f = okno();
    f.WypelnijSiatkeUrzadzen();

    // Letter case aside, Polish letters after their base letters.
    EXPECT_EQ(numery(*f.DGU), (QStringList{"0002", "0005", "0007", "0003", "0006", "0004"}));
}

TEST_F(ListaUrzadzenTest, ColumnsHeadersAndTheTimeWindowMark)
{
    dodaj({.numer = "0001", .nazwa = "Magazyn", .portCom = "3", .saBramki = true});
    // The second device differs in the port and in saBramki, so each of the two columns is seen
    // with two values.
    dodaj({.numer = "0002", .nazwa = "Portiernia", .portCom = "LAN", .saBramki = false});

    FTerminale& f = okno();
    f.WypelnijSiatkeUrzadzen();
    const platform::ui::FlexGrid& dgu = *f.DGU;

    ASSERT_EQ(dgu.cols(), 10) << "the skip flag has no column of its own";
    EXPECT_EQ(dgu.textMatrix(0, 0), QStringLiteral(" Numer"));
    EXPECT_EQ(dgu.textMatrix(0, 2), QStringLiteral("Nazwa urządzenia"));
    EXPECT_EQ(dgu.textMatrix(0, 8), QStringLiteral("COM"));
    EXPECT_EQ(dgu.textMatrix(0, 9), QStringLiteral("Aw.ZAS"));
    EXPECT_EQ(dgu.textMatrix(1, 0), QStringLiteral("0001"));
    EXPECT_EQ(dgu.textMatrix(1, 1), QStringLiteral("KAV"));
    EXPECT_EQ(dgu.textMatrix(1, 3), QStringLiteral("16"));
    // saBramki is displayed as " X " or as three blanks, never as an empty text.
    EXPECT_EQ(dgu.textMatrix(1, 7), QStringLiteral(" X "));
    EXPECT_EQ(dgu.textMatrix(2, 7), QStringLiteral("   "));
    EXPECT_EQ(dgu.textMatrix(2, 8), QStringLiteral("LAN"));
    // Filling leaves the cursor in column 7, the one with the time window mark.
    EXPECT_EQ(dgu.col(), 7);
}

TEST_F(ListaUrzadzenTest, GermanTextsGetWiderColumnsAndAHigherList)
{
    dodaj({.numer = "0001", .nazwa = "Lager"});
    // A screen that holds the whole window: a narrower one lowers the list.
    platform::ui::setScreenSizeOverride({1280, 1024});
    // Language base, expected width of column 3 and expected height of the list, in twips.
    for (const auto& [jezyk, klucze, wysokosc] :
         {std::tuple{1000, 690, 3600}, std::tuple{3000, 900, 4100}}) {
        SCOPED_TRACE(jezyk);
        // Set before the window is opened, since the texts and sizes depend on it.
        opcje().BazaJezyka = jezyk;
        FTerminale& f = okno();
        f.WypelnijSiatkeUrzadzen();
        // The tolerance of 15 twips is one pixel at 96 dots per inch, enough for the rounding to
        // whole pixels.
        EXPECT_NEAR(f.DGU->colWidth(3), klucze, 15);
        EXPECT_NEAR(platform::ui::heightTwips(f.DGU), wysokosc, 15);
        // Drops the window, so that the next pass builds a new one for its own language.
        platform::ui::resetAllForms();
    }
}

TEST_F(ListaUrzadzenTest, EmptyTableLeavesOneBlankRowAndNoCurrentDevice)
{
    FTerminale& f = okno();
    f.WypelnijSiatkeUrzadzen();
    // The header and one blank row: the grid keeps a row even when there is no device to put in
    // it.
    EXPECT_EQ(f.DGU->rows(), 2);
    EXPECT_EQ(f.DGU->textMatrix(1, 0), QString());

    // A device left over from before. Selecting the blank row has to clear it, or later actions
    // would still work on 0009.
    biezaceUrzadzenie().wybierz(QStringLiteral("0009"), std::nullopt);
    f.ZaznaczWDGU(1, 0, false);
    EXPECT_EQ(biezaceUrzadzenie().Numer(), QString());
}

TEST_F(ListaUrzadzenTest, SkippedRowsAreRedAndTheSelectedRowLightYellow)
{
    dodaj({.numer = "0001", .nazwa = "A", .pominKAV = true});
    dodaj({.numer = "0002", .nazwa = "B"});
    dodaj({.numer = "0003", .nazwa = "C"});

    FTerminale& f = okno();
    f.WypelnijSiatkeUrzadzen();
    // Red comes from the filling itself, before any row is selected.
    EXPECT_EQ(kolorWiersza(*f.DGU, 1), Czerwony);

    f.ZaznaczWDGU(2, 0, false);
    EXPECT_EQ(biezaceUrzadzenie().Numer(), QStringLiteral("0002"));
    EXPECT_EQ(kolorWiersza(*f.DGU, 0), Szary) << "the header row";
    EXPECT_EQ(kolorWiersza(*f.DGU, 1), Czerwony);
    EXPECT_EQ(kolorWiersza(*f.DGU, 2), JasnozoltyZaznaczony);
    // Neither skipped nor selected, so it has the same grey as the header.
    EXPECT_EQ(kolorWiersza(*f.DGU, 3), Szary);

    // A row beyond the list: repainted, nothing selected, the device stays.
    f.ZaznaczWDGU(9, 0, false);
    EXPECT_EQ(biezaceUrzadzenie().Numer(), QStringLiteral("0002"));
    EXPECT_EQ(kolorWiersza(*f.DGU, 1), Czerwony);
    EXPECT_EQ(kolorWiersza(*f.DGU, 2), Szary);
}

TEST_F(ListaUrzadzenTest, RightClickSwitchesTheSkipFlagOfTheRow)
{
    dodaj({.numer = "0005", .nazwa = "Magazyn"});
    dodaj({.numer = "0006", .nazwa = "Portiernia"});
    FTerminale& f = okno();
    f.WypelnijSiatkeUrzadzen();
    f.ZaznaczWDGU(1, 0, false);

    // The row is already the selected one: red takes precedence over the yellow of the selection.
    kliknij(*f.DGU, 1, 2, Qt::RightButton);
    EXPECT_TRUE(kolumna("0005", "PominKAV").toBool());
    EXPECT_EQ(kolorWiersza(*f.DGU, 1), Czerwony);
    EXPECT_EQ(biezaceUrzadzenie().Numer(), QStringLiteral("0005"));
    // The card tells of the switched-off device as well, so the change shows outside the list too.
    EXPECT_EQ(f.Wizytowka(0).text(), QStringLiteral("KAV 0005 jest wyłączone."));
    EXPECT_EQ(f.DGU->col(), 2) << "the cursor stays in the clicked column";

    // The second click undoes the first, and the row, still selected, goes back to yellow and not
    // to grey.
    kliknij(*f.DGU, 1, 2, Qt::RightButton);
    EXPECT_FALSE(kolumna("0005", "PominKAV").toBool());
    EXPECT_EQ(kolorWiersza(*f.DGU, 1), JasnozoltyZaznaczony);

    // Only that device's flag changed.
    EXPECT_FALSE(kolumna("0006", "PominKAV").toBool());
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

TEST_F(ListaUrzadzenTest, LeftClickSelectsAndLeavesTheSkipFlag)
{
    dodaj({.numer = "0001", .nazwa = "A"});
    dodaj({.numer = "0002", .nazwa = "B", .pominKAV = true});
    FTerminale& f = okno();
    f.WypelnijSiatkeUrzadzen();
    f.ZaznaczWDGU(1, 0, false);

    // Without a button given, kliknij is used here as the left click: it selects the row and must
    // not write to the table.
    kliknij(*f.DGU, 2, 0);
    EXPECT_EQ(biezaceUrzadzenie().Numer(), QStringLiteral("0002"));
    EXPECT_TRUE(kolumna("0002", "PominKAV").toBool());
    // Selected but skipped, so it stays red; the selection shows only in the current device and in
    // row 1 turning grey.
    EXPECT_EQ(kolorWiersza(*f.DGU, 2), Czerwony);
    EXPECT_EQ(kolorWiersza(*f.DGU, 1), Szary);
}

TEST_F(ListaUrzadzenTest, ClickOnTheHeaderSelectsNoDevice)
{
    dodaj({.numer = "0001", .nazwa = "A"});
    FTerminale& f = okno();
    f.WypelnijSiatkeUrzadzen();
    f.ZaznaczWDGU(1, 0, false);

    // Row 0 is the header. Even the right button, which would switch a device's flag, must leave
    // both the selection and the table alone.
    kliknij(*f.DGU, 0, 0, Qt::RightButton);
    EXPECT_EQ(biezaceUrzadzenie().Numer(), QStringLiteral("0001"));
    EXPECT_FALSE(kolumna("0001", "PominKAV").toBool());
}

// The skip flag of a row is what the list read (and what a right click
// stored), never the row's colour: selecting another row repaints only the
// rows of devices not skipped.
TEST_F(ListaUrzadzenTest, SwitchedSkipFlagStaysRedWhenAnotherRowIsSelected)
{
    dodaj({.numer = "0001", .nazwa = "A"});
    dodaj({.numer = "0002", .nazwa = "B"});
    dodaj({.numer = "0003", .nazwa = "C", .pominKAV = true});
    FTerminale& f = okno();
    f.Form_Activate();

    // The right click selects row 2 and switches its flag, so the row is red for the flag although
    // it is the current one.
    kliknij(*f.DGU, 2, 0, Qt::RightButton);
    ASSERT_TRUE(kolumna("0002", "PominKAV").toBool());
    // The flag kept with the list must follow the table at once, without a refill.
    EXPECT_TRUE(f.PominietyWDGU(2));

    kliknij(*f.DGU, 1, 0);
    EXPECT_EQ(biezaceUrzadzenie().Numer(), QStringLiteral("0001"));
    EXPECT_EQ(kolorWiersza(*f.DGU, 1), JasnozoltyZaznaczony);
    // Row 2 was switched in this window and row 3 was read as skipped; both must stay red when row
    // 1 is selected.
    EXPECT_EQ(kolorWiersza(*f.DGU, 2), Czerwony);
    EXPECT_EQ(kolorWiersza(*f.DGU, 3), Czerwony);

    // Switched back: the row is an ordinary one again and turns grey when
    // another row is selected.
    kliknij(*f.DGU, 2, 0, Qt::RightButton);
    // Stops the test here if the flag was not switched back, since the colours below would then
    // mean nothing.
    ASSERT_FALSE(kolumna("0002", "PominKAV").toBool());
    EXPECT_FALSE(f.PominietyWDGU(2));
    EXPECT_EQ(kolorWiersza(*f.DGU, 2), JasnozoltyZaznaczony);

    kliknij(*f.DGU, 1, 0);
    EXPECT_EQ(kolorWiersza(*f.DGU, 1), JasnozoltyZaznaczony);
    // The counterpart of the check above: with the flag gone, losing the selection turns the row
    // grey.
    EXPECT_EQ(kolorWiersza(*f.DGU, 2), Szary);
    EXPECT_EQ(kolorWiersza(*f.DGU, 3), Czerwony);
    EXPECT_TRUE(f.PominietyWDGU(3));
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

TEST_F(ListaUrzadzenTest, ActivationShowsTheStoredSkipFlags)
{
    // (row switched by a right click, rows expected red after the activation)
    struct Przypadek {
        const char* nazwaPrzypadku;
        int przelaczany;
        QList<int> czerwone;
    };
    // Row 1 is a case of its own, because the activation selects it and the red has to win over
    // the yellow.
    const Przypadek przypadki[] = {
        {"first row, which the activation selects", 1, {1}},
        {"a row below it", 2, {2}},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwaPrzypadku);
        // Each pass starts from three devices, none of them skipped; the flag stored by the
        // previous pass would spoil the expected colours.
        installation->terminale()->execute(QStringLiteral("DELETE FROM Terminale"));
        dodaj({.numer = "0001", .nazwa = "A"});
        dodaj({.numer = "0002", .nazwa = "B"});
        dodaj({.numer = "0003", .nazwa = "C"});
        FTerminale& f = okno();
        f.Form_Activate();
        kliknij(*f.DGU, p.przelaczany, 0, Qt::RightButton);
        // Moves the selection away to row 3, so that the activation has to bring it back to the
        // first row.
        kliknij(*f.DGU, 3, 0);

        // Refills from the table: the flag set by the right click must come back from there.
        f.Form_Activate();

        EXPECT_EQ(biezaceUrzadzenie().Numer(), QStringLiteral("0001"));
        for (int r = 1; r <= 3; ++r) {
            SCOPED_TRACE(r);
            const bool czerwony = p.czerwone.contains(r);
            EXPECT_EQ(f.PominietyWDGU(r), czerwony);
            // The order of precedence in full: red for a skipped row, then yellow for the selected
            // first row, then grey.
            EXPECT_EQ(kolorWiersza(*f.DGU, r),
                      czerwony ? Czerwony : (r == 1 ? JasnozoltyZaznaczony : Szary));
        }
        // The card describes the first device in both cases, but reports it as switched off only
        // when it was the one switched.
        EXPECT_EQ(f.Wizytowka(0).text(), p.przelaczany == 1 ? QStringLiteral("KAV 0001 jest wyłączone.")
                                                             : QStringLiteral("Numer urządzenia: 0001"));
        platform::ui::resetAllForms();
    }
}

TEST_F(ListaUrzadzenTest, RowColourPaintedByHandDoesNotChangeTheSkipFlag)
{
    dodaj({.numer = "0001", .nazwa = "A"});
    dodaj({.numer = "0002", .nazwa = "B", .pominKAV = true});
    dodaj({.numer = "0003", .nazwa = "C"});
    FTerminale& f = okno();
    f.Form_Activate();
    ASSERT_EQ(kolorWiersza(*f.DGU, 2), Czerwony);

    // A device not skipped painted red, a skipped one grey.
    for (int c = 0; c < f.DGU->cols(); ++c) {
        // The colours are made to contradict the flags on purpose; an answer taken from the cell
        // colour would be wrong for both rows.
        f.DGU->setCellBackColor(3, c, Czerwony);
        f.DGU->setCellBackColor(2, c, Szary);
    }

    EXPECT_FALSE(f.PominietyWDGU(3));
    EXPECT_TRUE(f.PominietyWDGU(2));
    EXPECT_FALSE(f.PominietyWDGU(1));

    // Selecting a row repaints the devices not skipped: the red by hand goes.
    f.ZaznaczWDGU(1, 0, false);
    // Row 3 is not skipped, so selecting another row paints it grey again. For row 2 only the flag
    // is checked here, its colour not until the refill.
    EXPECT_EQ(kolorWiersza(*f.DGU, 3), Szary);
    EXPECT_EQ(kolorWiersza(*f.DGU, 1), JasnozoltyZaznaczony);
    EXPECT_TRUE(f.PominietyWDGU(2));

    // Refilled, the skipped device is red again.
    f.Form_Activate();
    // The refill paints from the stored flags, which the painting by hand never changed.
    EXPECT_EQ(kolorWiersza(*f.DGU, 2), Czerwony);
    EXPECT_EQ(kolorWiersza(*f.DGU, 3), Szary);
}

TEST_F(ListaUrzadzenTest, ActivationRefillsTheListAndSelectsTheFirstDevice)
{
    dodaj({.numer = "0007", .nazwa = "Brama"});
    dodaj({.numer = "0002", .nazwa = "Archiwum"});
    FTerminale& f = okno();
    f.Form_Activate();
    // Archiwum before Brama: the first device is the first by name, not by number or by the order
    // of adding.
    EXPECT_EQ(numery(*f.DGU), (QStringList{"0002", "0007"}));
    EXPECT_EQ(biezaceUrzadzenie().Numer(), QStringLiteral("0002"));
    EXPECT_EQ(biezaceUrzadzenie().Nazwa(), QStringLiteral("Archiwum"));
}

TEST_F(ListaUrzadzenTest, AddedDeviceIsListedAndSelected)
{
    dodaj({.numer = "0007", .nazwa = "Brama"});
    FTerminale& f = okno();
    f.Form_Activate();
    // The answers are queued before the click that asks for them. "12ab" becomes 0012: the digits
    // are kept and filled up to four places.
    dialogs->expectInput(QStringLiteral("12ab"), QStringLiteral("numer urządzenia"))
        .expectInput(QStringLiteral("Archiwum"), QStringLiteral("nazwę urządzenia"));

    // Opens the frame with the device menu; the assertion makes sure it is there before its item 1
    // is clicked.
    f.Narzedzia_Click(0);
    ASSERT_TRUE(f.FrameUrzadzen->isVisible());
    f.MenuUrzadzen->click(1);

    EXPECT_FALSE(f.FrameUrzadzen->isVisible());
    // The list is refilled after the adding, and the new device lands in row 1 because of its
    // name, ahead of the older one.
    EXPECT_EQ(numery(*f.DGU), (QStringList{"0012", "0007"}));
    EXPECT_EQ(biezaceUrzadzenie().Numer(), QStringLiteral("0012"));
    EXPECT_EQ(kolorWiersza(*f.DGU, 1), JasnozoltyZaznaczony);
    // A device added from the menu gets the type TROM, unlike the devices of dodaj, which are
    // listed as KAV when no type is given.
    EXPECT_EQ(kolumna("0012", "Typ").toString(), QStringLiteral("TROM"));
}

}  // namespace
