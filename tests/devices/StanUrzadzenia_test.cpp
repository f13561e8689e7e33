// The live state of an access-control panel: its option flags, last event,
// door picture and alarm labels, read from the panel's rows of klucze.
#include "devices/PoleObrazu.h"
#include "OknoUrzadzenFixture.h"
#include "state/BiezaceUrzadzenie.h"
#include "ui/Label.h"

#include <QCheckBox>
#include <QGroupBox>

#include <cstdint>

namespace {

using platform::ui::Label;
using platform::ui::VbColor;

constexpr VbColor Brak = 0xC0C0C0;   // disabled, grey
constexpr VbColor Zolty = 0xFFFF;
constexpr VbColor Czerwony = 0xFF;

const QString Panel = QStringLiteral("0040");

class StanUrzadzeniaTest : public kavtest::OknoUrzadzenFixture {
protected:
    void SetUp() override
    {
        OknoUrzadzenFixture::SetUp();
        dodaj({.numer = Panel, .idTypu = 2, .typ = QStringLiteral("TROM"), .nazwa = QStringLiteral("Brama")});
        FTerminale& f = okno();
        biezaceUrzadzenie().wybierz(Panel, std::nullopt);
        f.WyswietlDaneUrzadzenia();
    }

    void stan(const QString& wartosc, const QString& zdarzenie = QStringLiteral(" "))
    {
        kavtest::SimulatedReader::RowValues wiersz;
        wiersz.txt = zdarzenie;
        wiersz.nrKlucza = wartosc;
        reader->writeRow(Panel, 1, wiersz);
    }

    void flagi(int wartosc)
    {
        kavtest::SimulatedReader::RowValues wiersz;
        wiersz.typZD = wartosc;
        reader->writeRow(Panel, 2, wiersz);
    }

    // Enabled labels show their colour, disabled ones grey.
    static VbColor kolor(const Label& alarm) { return alarm.isEnabled() ? alarm.backColor() : Brak; }
};

TEST_F(StanUrzadzeniaTest, FlagsOfRowTwoTickTheirBoxes)
{
    flagi(81);  // 64 + 16 + 1
    FTerminale& f = okno();
    f.PokazStanUrzadzenia();

    EXPECT_TRUE(f.ZawszeOtwarte->isChecked());
    EXPECT_TRUE(f.Aktywne->isChecked());
    EXPECT_TRUE(f.Monitoruj->isChecked());
    for (QCheckBox* pole : {f.Dwustronne, f.FunkcjaSluzy, f.KontrolaWejsc, f.No_Nc})
        EXPECT_FALSE(pole->isChecked()) << pole->text().toStdString();

    flagi(46);  // 32 + 8 + 4 + 2
    f.PokazStanUrzadzenia();
    for (QCheckBox* pole : {f.No_Nc, f.KontrolaWejsc, f.FunkcjaSluzy, f.Dwustronne})
        EXPECT_TRUE(pole->isChecked()) << pole->text().toStdString();
    for (QCheckBox* pole : {f.ZawszeOtwarte, f.Aktywne, f.Monitoruj})
        EXPECT_FALSE(pole->isChecked()) << pole->text().toStdString();
}

TEST_F(StanUrzadzeniaTest, NameAndLastEventWithoutSurroundingBlanks)
{
    stan(QStringLiteral("0"), QStringLiteral("   Wejście: Nowak Jan   "));
    FTerminale& f = okno();
    f.Frame1(1).hide();
    f.PokazStanUrzadzenia();
    EXPECT_EQ(f.NazwaST->text(), QStringLiteral("0040 Brama"));
    EXPECT_EQ(f.OstatnieZdarzenie->text(), QStringLiteral("Wejście: Nowak Jan"));
    EXPECT_TRUE(f.Frame1(1).isVisible());
}

TEST_F(StanUrzadzeniaTest, DoorPictureAndAlarmsFollowTheStateValue)
{
    struct Przypadek {
        const char* wartosc;
        int obraz;
        VbColor awp, sab, azas, zdo, sil;
    };
    // In this order: each refresh starts from the one before it.
    const Przypadek przypadki[] = {
        {"3", 101, Brak, Brak, Brak, Brak, Czerwony},    // forced open
        {"0", 102, Brak, Brak, Brak, Brak, Brak},        // closed, every alarm gone
        {"2", 102, Brak, Brak, Brak, Zolty, Brak},       // open too long: picture kept
        {"1", 101, Brak, Brak, Brak, Brak, Brak},        // open
        {"2", 101, Brak, Brak, Brak, Zolty, Brak},
        {"4", 102, Czerwony, Brak, Brak, Brak, Brak},    // passage failure
        {"8", 102, Brak, Czerwony, Brak, Brak, Brak},    // housing tamper
        {"16", 108, Brak, Brak, Brak, Brak, Brak},       // locked
        {"32", 102, Brak, Brak, Zolty, Brak, Brak},      // power failure
        {"19", 108, Brak, Brak, Brak, Brak, Czerwony},   // the lock wins over the open door
        {"60", 108, Czerwony, Czerwony, Zolty, Brak, Brak},
        {"192", 102, Brak, Brak, Brak, Brak, Brak},      // bits 64 and 128 show nothing
        {"1", 101, Brak, Brak, Brak, Brak, Brak},
        {"300", 101, Brak, Brak, Brak, Brak, Brak},      // no state of one byte: the picture kept
        {"abc", 102, Brak, Brak, Brak, Brak, Brak},      // no number reads 0: closed
    };
    FTerminale& f = okno();
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.wartosc);
        stan(QString::fromLatin1(p.wartosc));
        f.PokazStanUrzadzenia();
        EXPECT_EQ(f.Obraz->idObrazu(), p.obraz);
        EXPECT_EQ(kolor(f.AWP(0)), p.awp);
        EXPECT_EQ(kolor(f.SAB(0)), p.sab);
        EXPECT_EQ(kolor(f.AZAS(0)), p.azas);
        EXPECT_EQ(kolor(f.ZDO(0)), p.zdo);
        EXPECT_EQ(kolor(f.SIL(0)), p.sil);
        // A disabled label is grey as well.
        for (Label* alarm : {&f.AWP(0), &f.SAB(0), &f.AZAS(0), &f.ZDO(0), &f.SIL(0)}) {
            if (!alarm->isEnabled()) {
                EXPECT_EQ(alarm->backColor(), Brak);
            }
        }
    }
}

TEST_F(StanUrzadzeniaTest, StateValueIsPaintedOnlyOnAShownPanelFrame)
{
    FTerminale& f = okno();
    f.PokazStanUrzadzenia();
    ASSERT_EQ(f.Obraz->idObrazu(), 102);

    // Forced open: picture and alarm.
    f.UstawWskaznikStanu(3);
    EXPECT_EQ(f.Obraz->idObrazu(), 101);
    EXPECT_EQ(kolor(f.SIL(0)), Czerwony);

    // Values that are no state of one byte paint nothing.
    for (const std::int16_t wartosc : {std::int16_t(-1), std::int16_t(-256), std::int16_t(256)}) {
        SCOPED_TRACE(wartosc);
        f.UstawWskaznikStanu(wartosc);
        EXPECT_EQ(f.Obraz->idObrazu(), 101);
    }

    // A hidden panel frame: nothing is painted.
    f.Frame1(1).hide();
    f.UstawWskaznikStanu(16 + 8);
    EXPECT_EQ(f.Obraz->idObrazu(), 101);
    EXPECT_EQ(kolor(f.SAB(0)), Brak);
}

TEST_F(StanUrzadzeniaTest, PanelWithoutRowsShowsAClosedDoorAndNoFlags)
{
    FTerminale& f = okno();
    f.PokazStanUrzadzenia();
    EXPECT_EQ(f.Obraz->idObrazu(), 102);
    EXPECT_EQ(f.OstatnieZdarzenie->text(), QString());
    for (QCheckBox* pole : {f.Aktywne, f.KontrolaWejsc, f.FunkcjaSluzy, f.Dwustronne, f.Monitoruj, f.No_Nc,
                            f.ZawszeOtwarte})
        EXPECT_FALSE(pole->isChecked());
}

}  // namespace
