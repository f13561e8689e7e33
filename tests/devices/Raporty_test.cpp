// The report settings panel of the device window: every change saves the
// settings once (slot 004 and the options file alike), the type choice and
// its cancelling, the up-down while the panel is filled, and settings that
// another copy posted, applied and saved again unchanged.
#include "core/PlikKonfiguracji.h"
#include "devices/WyborGodziny.h"
#include "link/TekstRaportow.h"
#include "OknoWymianyFixture.h"
#include "state/Opcje.h"
#include "ui/Label.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QFrame>
#include <QSpinBox>
#include <QTimeEdit>

#include <functional>

namespace {

class RaportyTest : public kavtest::OknoWymianyFixture {
protected:
    // As text these settings read "07:30,18:00,1,0,True,True,24,False": both times, both types,
    // both on/off flags, the limit in hours, then held-key detection. The expected texts below
    // start from it. They are set before okno() is called, so the window loads them.
    void SetUp() override
    {
        OknoWymianyFixture::SetUp();
        Opcje& o = opcje();
        o.GodzinaRaportu1 = QStringLiteral("07:30");
        o.GodzinaRaportu2 = QStringLiteral("18:00");
        o.WykonajRaport1 = true;
        o.WykonajRaport2 = true;
        o.TypRaportu1 = 1;
        o.TypRaportu2 = 0;
        o.MaksCzasPobrania = 24;
        o.WykrywanieKluczyPrzetrzymanych = false;
    }

    // The window loaded; from here on every write of slot 004 is counted.
    FTerminale& panel()
    {
        // The window is opened before the table and triggers exist, so writes it makes while
        // loading stay out of the count. CREATE TABLE has no IF NOT EXISTS, so a test can call
        // panel() once.
        FTerminale& f = okno();
        auto db = installation->klucze();
        db->execute(QStringLiteral("CREATE TABLE ZapisyRaportow (n INTEGER)"));
        // A save may insert the row or update it, and either event adds one row to ZapisyRaportow.
        // With a single trigger, the other kind of save would go uncounted.
        for (const char* zdarzenie : {"INSERT", "UPDATE"}) {
            db->execute(QStringLiteral("CREATE TRIGGER licz_%1 AFTER %1 ON klucze "
                                       "WHEN NEW.NumerUrzadzenia = '9999' AND NEW.NRST = '004' "
                                       "BEGIN INSERT INTO ZapisyRaportow VALUES (1); END")
                            .arg(QLatin1String(zdarzenie)));
        }
        return f;
    }

    int zapisy() const
    {
        return installation->klucze()->scalar(QStringLiteral("SELECT COUNT(*) FROM ZapisyRaportow")).toInt();
    }

    // The report settings as the options file holds them now.
    static QString tekstPlikuOpcji()
    {
        // Reading the file overwrites the global options, so they are copied first and put back at
        // the end. Otherwise the check itself would replace the state under test with the file's
        // content.
        const Opcje przed = opcje();
        WczytajPlikKonfiguracji();
        DokonczOpcje();
        const QString tekst = TekstUstawienRaportow();
        opcje() = przed;
        return tekst;
    }

    // The settings saved exactly `ile` times since `przed`, as `tekst`, in
    // slot 004 and in the options file.
    void zapisano(int przed, int ile, const QString& tekst) const
    {
        EXPECT_EQ(zapisy() - przed, ile);
        EXPECT_EQ(reader->slotText(SkrytkaRaportow), tekst);
        EXPECT_EQ(tekstPlikuOpcji(), tekst);
    }
};

}  // namespace

TEST_F(RaportyTest, EachChangeOnThePanelSavesOnce)
{
    struct Krok {
        const char* opis;
        std::function<void(FTerminale&)> zmiana;
        QString tekst;
    };
    // The steps build on one another: `tekst` is the whole settings text after a step, with the
    // earlier changes still in it. Reordering or removing a step changes the expected texts after
    // it.
    const Krok kroki[] = {
        {"second picker unticked: off, its time kept",
         [](FTerminale& f) { QTest::mouseClick(f.DTPicker2->pole(), Qt::LeftButton); },
         "07:30,18:00,1,0,True,False,24,False"},
        {"first picker at another time",
         [](FTerminale& f) {
             f.DTPicker1->czas()->setTime(QTime(6, 5));
             f.DTPicker1_Change();
         },
         "06:05,18:00,1,0,True,False,24,False"},
        {"second picker ticked again at the time it shows",
         [](FTerminale& f) { QTest::mouseClick(f.DTPicker2->pole(), Qt::LeftButton); },
         "06:05,18:00,1,0,True,True,24,False"},
        {"held keys detected", [](FTerminale& f) { QTest::mouseClick(f.CheckAnalizaPobrania, Qt::LeftButton); },
         "06:05,18:00,1,0,True,True,24,True"},
        {"up-down one up", [](FTerminale& f) { f.UpDown1->stepUp(); }, "06:05,18:00,1,0,True,True,25,True"},
        {"keys held chosen for report 1",
         [](FTerminale& f) {
             // The click on a report's label records which report is being set; the click on a
             // type label then stores that label's index as its type. Here label 0 and type 2 turn
             // "1,0" into "2,0".
             QTest::mouseClick(&f.LabelRaport(0), Qt::LeftButton);
             QTest::mouseClick(&f.LabelTypuRaportu(2), Qt::LeftButton);
         },
         "06:05,18:00,2,0,True,True,25,True"},
        {"keys taken chosen for report 2",
         [](FTerminale& f) {
             QTest::mouseClick(&f.LabelRaport(1), Qt::LeftButton);
             QTest::mouseClick(&f.LabelTypuRaportu(1), Qt::LeftButton);
         },
         "06:05,18:00,2,1,True,True,25,True"},
    };
    FTerminale& f = panel();
    for (const Krok& krok : kroki) {
        SCOPED_TRACE(krok.opis);
        const int przed = zapisy();
        krok.zmiana(f);
        zapisano(przed, 1, krok.tekst);
    }
    EXPECT_EQ(f.LabCzasZdania->text(), QStringLiteral("25h"));
    EXPECT_EQ(f.LabelRaport(0).text(), QStringLiteral("Klucze przetrzymane"));
    EXPECT_EQ(f.LabelRaport(1).text(), QStringLiteral("Klucze pobrane"));
    EXPECT_FALSE(f.FrameRaport->isVisible());
    EXPECT_TRUE(dialogs->calls().isEmpty());
}

TEST_F(RaportyTest, TheTypeChoiceOpensAboveItsLabelAndCancelOrARightClickSaveNothing)
{
    FTerminale& f = panel();
    const int przed = zapisy();

    f.LabelRaport_Click(1);
    ASSERT_TRUE(f.FrameRaport->isVisible());
    EXPECT_EQ(f.WybranyRaport, 1);
    using platform::ui::leftTwips;
    using platform::ui::topTwips;
    EXPECT_EQ(leftTwips(f.FrameRaport), leftTwips(&f.LabelRaport(1)));
    // Controls sit on whole pixels. At 96 dpi a pixel is 15 twips, so an offset of 200 becomes 13
    // pixels, or 195 twips, which the tolerance accepts.
    EXPECT_NEAR(topTwips(f.FrameRaport), topTwips(&f.LabelRaport(1)) - 200, 15);
    EXPECT_EQ(f.children().last(), f.FrameRaport) << "in front of the other controls";

    QTest::mouseClick(&f.LabelTypuRaportu(3), Qt::LeftButton);  // "Anuluj"
    EXPECT_FALSE(f.FrameRaport->isVisible());

    f.LabelRaport_Click(0);
    QTest::mouseClick(f.FrameRaport, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_TRUE(f.FrameRaport->isVisible()) << "only the right button closes it";
    QTest::mouseClick(f.FrameRaport, Qt::RightButton, {}, QPoint(1, 1));
    EXPECT_FALSE(f.FrameRaport->isVisible());

    EXPECT_EQ(zapisy(), przed);
    EXPECT_EQ(f.LabelRaport(0).text(), QStringLiteral("Klucze pobrane"));
    EXPECT_EQ(f.LabelRaport(1).text(), QStringLiteral("Stan kluczy"));
    EXPECT_EQ(opcje().TypRaportu1, 1);
    EXPECT_EQ(opcje().TypRaportu2, 0);
}

TEST_F(RaportyTest, WhileThePanelIsFilledTheUpDownSavesNothingAndThePickersSave)
{
    FTerminale& f = panel();
    EXPECT_EQ(f.UpDown1->minimum(), 1) << "0 would read back from the options file as 24";
    EXPECT_EQ(f.UpDown1->maximum(), 255);
    const int przed = zapisy();

    // The value really changes from 24 to 40, so the spin box does signal; it is the flag that
    // keeps the new value from being stored or saved.
    f.WczytywanieRaportu = true;
    f.UpDown1->setValue(40);
    EXPECT_EQ(zapisy(), przed);
    EXPECT_EQ(opcje().MaksCzasPobrania, 24);
    EXPECT_EQ(f.LabCzasZdania->text(), QStringLiteral("24"));

    // The flag is still set here, yet the picker's handler saves. Clearing the picker turns report
    // 1 off but leaves 07:30 in the text, and the 24 shows that the 40 was not picked up.
    f.DTPicker1->wyczysc();
    f.DTPicker1_Change();
    zapisano(przed, 1, QStringLiteral("07:30,18:00,1,0,False,True,24,False"));
}

// Two copies of the program share slot 004: a text one of them applies and
// then saves again must be the text it applied, or the two would keep
// answering each other.
TEST_F(RaportyTest, SettingsAppliedFromSlot4AreSavedAgainUnchanged)
{
    // A missing time is five spaces, the width of "23:59", and differs from 00:00, which is a real
    // time. The limits 1 and 255 are the ends of the up-down's range.
    const QString teksty[] = {
        "07:30,18:00,1,2,True,False,12,True",
        "     ,     ,0,0,False,False,24,False",
        "23:59,00:00,2,1,True,True,255,False",
        "06:00,     ,0,2,True,False,1,True",
    };
    FTerminale& f = panel();
    for (const QString& tekst : teksty) {
        SCOPED_TRACE(tekst.toStdString());
        wpiszDoSkrytki(SkrytkaRaportow, tekst);
        // Taken after the text is placed in the slot, so that this write is not mistaken for one
        // made by applying it.
        const int przed = zapisy();

        f.TimerTerm_Timer();
        ASSERT_EQ(TekstUstawienRaportow(), tekst);
        EXPECT_EQ(zapisy(), przed) << "applying writes nothing";

        // The handlers run with the panel as the timer left it, and each saves the whole text
        // once. An equal text means that filling the panel lost nothing, blank times included.
        f.DTPicker1_Change();
        f.DTPicker2_Change();
        f.UpDown1_Change();
        zapisano(przed, 3, tekst);

        f.TimerTerm_Timer();
        EXPECT_EQ(zapisy(), przed + 3) << "nothing new to apply";
    }
}
