// The device window's load: captions in the three languages, the persons
// grid bound to its data control, the report settings, the timers, the two
// command menus, dragging the name panel and the data error message.
#include "devices/WyborGodziny.h"
#include "OknoUrzadzenFixture.h"
#include "state/BiezaceUrzadzenie.h"
#include "state/Opcje.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/Label.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

using platform::ui::MsgButtons;
using platform::ui::MsgResult;

namespace {

class FTerminaleTest : public kavtest::OknoUrzadzenFixture {};

// The captions the operator reads, as (what, text).
QList<std::pair<QString, QString>> Napisy(FTerminale& f)
{
    // The first member of a pair is both the failure label and the key under which the Polish text
    // is kept. CaptionsInEachLanguage looks up "Label2" and "PolecenieUrzadzen(2)" by these exact
    // strings; with a changed key the lookup gives an empty string and its EXPECT_NE passes
    // without comparing anything.
    QList<std::pair<QString, QString>> napisy{
        {"caption", f.windowTitle()},
        {"LabelIloscRekordow(0)", f.LabelIloscRekordow(0).text()},
        {"LAktualizacja(1)", f.LAktualizacja(1).text()},
        {"Label1", f.Label1->text()},
        {"Label2", f.Label2->text()},
        {"CheckAnalizaPobrania", f.CheckAnalizaPobrania->text()},
        {"Narzedzia(0)", f.Narzedzia(0).toolTip()},
        {"Przycisk(2)", f.Przycisk(2).toolTip()},
        {"Przycisk(6)", f.Przycisk(6).toolTip()},
        {"KopiaKonfiguracji", f.KopiaKonfiguracji->toolTip()},
        {"FrameListaNazwKluczy", f.FrameListaNazwKluczy->title()},
        {"ZawszeOtwarte", f.ZawszeOtwarte->text()},
        {"SIL(0)", f.SIL(0).text()},
        {"Wizytowka(3)", f.Wizytowka(3).text()},
        {"Label3(1)", f.Label3(1).text()},
        {"DGU column 2", f.DGU->textMatrix(0, 2)},
        {"DGO column 1", f.DGO->columns().caption(1)},
        {"DGO column 24", f.DGO->columns().caption(24)},
    };
    // Button 4 is left out because the test checks its fixed caption and its hidden state by
    // itself. Button 9 stays in although its caption is fixed too: the loop over this list asks
    // just for a text that is not blank.
    for (int i = 0; i <= 9; ++i)
        if (i != 4)
            napisy.append({QStringLiteral("PolecenieUrzadzen(%1)").arg(i), f.PolecenieUrzadzen(i).text()});
    for (int i = 0; i <= 5; ++i)
        napisy.append({QStringLiteral("WyborAkcji(%1)").arg(i), f.WyborAkcji(i).text()});
    for (int i = 0; i <= 3; ++i)
        napisy.append({QStringLiteral("Wydruk(%1)").arg(i), f.Wydruk(i).text()});
    return napisy;
}

TEST_F(FTerminaleTest, CaptionsInEachLanguage)
{
    // nazwisko and dodajKAV are compared when baza is 1000 and stay empty in the other two rows.
    struct Jezyk {
        int baza;
        QString tytul, nazwisko, dodajKAV;
    };
    const Jezyk jezyki[] = {
        {1000, "Konfiguracja systemu", "Nazwisko", "Dodaj KAV"},
        {2000, "System configuration", {}, {}},
        {3000, "Systemkonfiguration", {}, {}},
    };
    // Filled in the pass with base 1000 and read in the passes after it, so the Polish row has to
    // stay first in jezyki. In another order the comparisons would run against empty strings and
    // prove nothing.
    QMap<QString, QString> polskie;
    for (const Jezyk& j : jezyki) {
        SCOPED_TRACE(j.baza);
        opcje().BazaJezyka = j.baza;
        FTerminale& f = okno();
        for (const auto& [co, tekst] : Napisy(f)) {
            EXPECT_FALSE(tekst.trimmed().isEmpty()) << co.toStdString();
            if (j.baza == 1000)
                polskie.insert(co, tekst);
        }
        EXPECT_EQ(f.windowTitle(), j.tytul);
        if (j.baza == 1000) {
            EXPECT_EQ(f.DGO->columns().caption(1), j.nazwisko);
            EXPECT_EQ(f.PolecenieUrzadzen(0).text(), j.dodajKAV);
        } else {
            // For the other languages it is enough that the text differs from the Polish one, so a
            // reworded translation does not break the test.
            EXPECT_NE(f.Label2->text(), polskie.value("Label2"));
            EXPECT_NE(f.PolecenieUrzadzen(2).text(), polskie.value("PolecenieUrzadzen(2)"));
        }
        // Fixed in every language.
        EXPECT_EQ(f.PolecenieUrzadzen(4).text(), QStringLiteral("Dodaj depozytor BEL"));
        EXPECT_EQ(f.PolecenieUrzadzen(9).text(), QStringLiteral("Ponów odczyt zdarzeń"));
        EXPECT_EQ(f.Przycisk(0).toolTip(), QStringLiteral("Eksport"));
        EXPECT_EQ(f.Przycisk(1).toolTip(), QStringLiteral("Ustaw czas"));
        EXPECT_EQ(f.LabelIloscRekordow(1).text(), QStringLiteral("0"));
        EXPECT_EQ(f.DGO->columns().caption(0), QStringLiteral("  ID"));
        EXPECT_EQ(f.DGO->columns().caption(2), QStringLiteral("A"));
        EXPECT_EQ(f.DGO->columns().caption(13), QStringLiteral("St1"));
        EXPECT_EQ(f.DGO->columns().caption(20), QStringLiteral("St8"));
        // isVisibleTo asks whether the button would show once the window does, so the answer
        // depends on the button's own hidden state and not on the window's.
        EXPECT_FALSE(f.PolecenieUrzadzen(4).isVisibleTo(&f));
        // The next pass needs a window loaded anew under its own language base; f must not be used
        // after this.
        platform::ui::resetAllForms();
    }
}

TEST_F(FTerminaleTest, PersonsGridShowsOnlyTheCurrentDevicesPersonsAtTheLoad)
{
    // The two persons differ in their device and both have FL2 FALSE, so the expected counts 0 and
    // 1 come from the device alone; a grid that ignored the device would show 2 rows.
    auto baza = installation->terminale();
    baza->execute(QStringLiteral("INSERT INTO OsobyWTerminalu (IdTerm, IdOsoby, Nazwisko, FL2) VALUES ('0001', 5, 'Nowak Jan', FALSE)"));
    baza->execute(QStringLiteral("INSERT INTO OsobyWTerminalu (IdTerm, IdOsoby, Nazwisko, FL2) VALUES ('0002', 6, 'Kowal Ewa', FALSE)"));

    for (const auto& [biezace, osoby] : {std::pair{QString(), 0}, {QStringLiteral("0002"), 1}}) {
        SCOPED_TRACE(biezace.toStdString());
        biezaceUrzadzenie().wybierz(biezace, std::nullopt);
        FTerminale& f = platform::ui::form<FTerminale>();  // loaded, not yet shown

        EXPECT_EQ(f.Baza->recordCount(), osoby);
        EXPECT_EQ(f.DGO->model()->rowCount(), osoby);
        EXPECT_EQ(f.DGO->model()->columnCount(), 25);
        EXPECT_EQ(f.DGO->columns().fieldOf(24).toLower(), QStringLiteral("datautworzenia"));
        EXPECT_EQ(f.Lista->count(), 0) << "the person chooser is filled by a name search";
        // Sizes are kept in whole pixels, and at 96 dpi a pixel is 15 twips, hence the tolerance.
        EXPECT_NEAR(platform::ui::heightTwips(f.DGO), 5500, 15);
        platform::ui::unloadForm<FTerminale>();
    }
}

TEST_F(FTerminaleTest, UnreadablePersonsTableIsReportedAndTheWindowLoads)
{
    installation->terminale()->execute(QStringLiteral("DROP TABLE OsobyWTerminalu"));
    // The schema upgrade of the load would make the table again: the event
    // database held open by another program skips it.
    auto innyProgram = installation->zdarzenia();
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("Data error event hit err:"));
    // The activation's expiry of ended rights reports the table too.
    dialogs->expectMessage(MsgResult::OK, QStringLiteral("no such table"));

    // innyProgram has to stay open through this call. If it were closed earlier, the load would
    // make the table again and the expected messages would not come.
    FTerminale& f = okno();

    EXPECT_EQ(f.windowTitle(), QStringLiteral("Konfiguracja systemu"));
    EXPECT_EQ(dialogs->calls().value(0).buttons, MsgButtons::OK);
}

TEST_F(FTerminaleTest, ReportSettingsFromTheOptions)
{
    opcje().WykrywanieKluczyPrzetrzymanych = true;
    opcje().MaksCzasPobrania = 24;
    opcje().WykonajRaport1 = false;
    opcje().GodzinaRaportu1 = QStringLiteral("07:30");
    opcje().WykonajRaport2 = true;
    // The leading blank must not hinder reading the hour: the picker is expected at 18:05. Report
    // 1 has a valid hour too but is switched off, so its picker stays unticked.
    opcje().GodzinaRaportu2 = QStringLiteral(" 18:05");
    opcje().TypRaportu1 = 1;
    opcje().TypRaportu2 = 2;

    FTerminale& f = okno();

    EXPECT_TRUE(f.CheckAnalizaPobrania->isChecked());
    EXPECT_EQ(f.LabCzasZdania->text(), QStringLiteral("24"));
    EXPECT_EQ(f.UpDown1->value(), 24);
    EXPECT_FALSE(f.DTPicker1->zaznaczony());
    EXPECT_TRUE(f.DTPicker2->zaznaczony());
    EXPECT_EQ(f.DTPicker2->godzina(), QTime(18, 5));
    // The labels count from 0 and the reports from 1: TypRaportu1 = 1 appears in label 0,
    // TypRaportu2 = 2 in label 1.
    EXPECT_EQ(f.LabelRaport(0).text(), QStringLiteral("Klucze pobrane"));
    EXPECT_EQ(f.LabelRaport(1).text(), QStringLiteral("Klucze przetrzymane"));
    EXPECT_FALSE(f.WczytywanieRaportu);
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

TEST_F(FTerminaleTest, ReportTimeThatIsNoTimeLeavesThePickerUnticked)
{
    opcje().WykonajRaport1 = true;
    // Five blanks are as long as an hour such as 07:30 but hold no time, so even the enabled
    // report has to come up unticked and without a message box.
    opcje().GodzinaRaportu1 = QStringLiteral("     ");
    FTerminale& f = okno();
    EXPECT_FALSE(f.DTPicker1->zaznaczony());
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

// The window as its load leaves it (okno() stops the status timer before
// the window is shown, for the tests that give the ticks themselves).
TEST_F(FTerminaleTest, OnlyTheStatusTimerRunsAfterTheLoad)
{
    FTerminale& f = platform::ui::form<FTerminale>();
    EXPECT_TRUE(f.TimerTerm->isActive());
    EXPECT_EQ(f.TimerTerm->interval(), 500);
    EXPECT_FALSE(f.TimerWysylka->isActive());
    // A stopped QTimer still reports the interval set on it, so the period can be checked without
    // starting it.
    EXPECT_EQ(f.TimerWysylka->interval(), 500);
    EXPECT_FALSE(f.TimerKopia->isActive());
    EXPECT_EQ(f.TimerKopia->interval(), 200);
}

TEST_F(FTerminaleTest, MenuButtonsHideTheListsAndShowTheirMenu)
{
    FTerminale& f = okno();
    // Both lists are shown first; otherwise the checks that the button hides them would pass on
    // lists that were never visible.
    f.ListBox->show();
    f.Lista->show();

    f.Narzedzia(1).click();

    EXPECT_FALSE(f.ListBox->isVisible());
    EXPECT_FALSE(f.Lista->isVisible());
    EXPECT_TRUE(f.FrameDodajUsun->isVisible());
    EXPECT_EQ(platform::ui::leftTwips(f.FrameDodajUsun), 7995);  // 8000 twips in whole pixels
    EXPECT_EQ(platform::ui::topTwips(f.FrameDodajUsun), 1995);
    // Qt's raise() moves a widget to the end of its parent's child list, so being the last child
    // means being drawn on top.
    EXPECT_EQ(f.children().last(), f.FrameDodajUsun) << "on top of the other controls";

    f.Narzedzia_Click(0);
    EXPECT_TRUE(f.FrameUrzadzen->isVisible());
    EXPECT_EQ(platform::ui::leftTwips(f.FrameUrzadzen), 5700);
    EXPECT_EQ(platform::ui::topTwips(f.FrameUrzadzen), 105);

    // Cancel only closes the menu.
    f.MenuUrzadzen->click(3);
    EXPECT_FALSE(f.FrameUrzadzen->isVisible());
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

TEST_F(FTerminaleTest, DroppedNamePanelKeepsTheGrabOffset)
{
    FTerminale& f = okno();
    QWidget* panel = f.FrameListaNazwKluczy;
    // The offset is set by hand here, in twips, in place of a real grab. The panel's new corner is
    // the target's corner plus the drop point minus this offset: 150 - 30 = 120 across and 60 - 15
    // = 45 down on DGU. The numbers are multiples of 15, so whole pixels lose nothing and exact
    // comparison works.
    f.PrzesuniecieX = 30;
    f.PrzesuniecieY = 15;

    f.DGU_DragDrop(panel, 150, 60);
    EXPECT_EQ(platform::ui::leftTwips(panel), platform::ui::leftTwips(f.DGU) + 120);
    EXPECT_EQ(platform::ui::topTwips(panel), platform::ui::topTwips(f.DGU) + 45);

    f.DGO_DragDrop(panel, 330, 30);
    EXPECT_EQ(platform::ui::leftTwips(panel), platform::ui::leftTwips(f.DGO) + 300);
    EXPECT_EQ(platform::ui::topTwips(panel), platform::ui::topTwips(f.DGO) + 15);

    // A drop on the window itself adds no control's corner: 3030 - 30 = 3000 and 1515 - 15 = 1500.
    f.Form_DragDrop(panel, 3030, 1515);
    EXPECT_EQ(platform::ui::leftTwips(panel), 3000);
    EXPECT_EQ(platform::ui::topTwips(panel), 1500);
}

TEST_F(FTerminaleTest, DraggingThePanelWithTheMouse)
{
    FTerminale& f = okno();
    QWidget* panel = f.FrameListaNazwKluczy;
    panel->show();
    const QPoint chwyt(10, 5);
    // The drop point lies over the grid but is expressed in window coordinates, the same ones
    // panel->pos() uses.
    const QPoint cel = f.DGO->mapTo(&f, QPoint(40, 20));

    QTest::mousePress(panel, Qt::LeftButton, {}, chwyt);
    // The release goes to the panel because Qt keeps sending mouse events to the widget that was
    // pressed, even with the pointer over the grid. Its position must therefore be given in the
    // panel's own coordinates.
    QTest::mouseRelease(panel, Qt::LeftButton, {}, panel->mapFrom(&f, cel));

    EXPECT_EQ(panel->pos(), cel - chwyt);
}

TEST_F(FTerminaleTest, DataErrorIsShownWithItsDescription)
{
    FTerminale& f = okno();
    dialogs->expectMessage(MsgResult::OK);
    emit f.Baza->dataError(QStringLiteral("zbyt długi tekst"), 18);
    ASSERT_EQ(dialogs->calls().size(), 1);
    EXPECT_EQ(dialogs->calls()[0].text, QStringLiteral("Data error event hit err:zbyt długi tekst"));
}

TEST_F(FTerminaleTest, DeactivatedWindowHidesItself)
{
    FTerminale& f = okno();
    f.Form_Deactivate();
    EXPECT_FALSE(f.isVisible());
}

}  // namespace
