// On an 800 x 600 screen the windows larger than the main window's area are
// reached through its scroll bars: every column of the configuration
// window's grid, its buttons and its window's own close button, and every
// position and button of the key view, each scrolled to and clicked by the
// mouse where it shows, as an operator reaches them.
#include "OknoKonfiguracjiFixture.h"
#include "devices/FWidokKluczy.h"
#include "devices/PrzyciskKlucza.h"
#include "link/StanKlucza.h"
#include "main/FStart.h"
#include "main/MDI.h"
#include "state/StanStref.h"
#include "support/Wejscie.h"
#include "ui/Label.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

using kavtest::Kliknij;
using kavtest::KliknijDwukrotnie;
using kavtest::PrzewinDo;
using platform::ui::form;

constexpr QSize MalyEkran(800, 600);

class OknaNaMalymEkranie : public kavtest::OknoKonfiguracjiFixture {
protected:
    void SetUp() override
    {
        OknoKonfiguracjiFixture::SetUp();
        platform::ui::setScreenSizeOverride(MalyEkran);
        MDI& glowne = form<MDI>();
        platform::ui::unloadForm<FStart>();
        glowne.setGeometry(QRect(QPoint(0, 0), MalyEkran));
        ASSERT_TRUE(kavtest::Aktywuj(glowne));
    }

    void TearDown() override
    {
        platform::ui::setScreenSizeOverride({});
        OknoKonfiguracjiFixture::TearDown();
    }

    static MDI& glowne() { return form<MDI>(); }
    static QMdiArea& obszar() { return *glowne().mdiArea(); }
};

TEST_F(OknaNaMalymEkranie, EveryColumnAndButtonOfTheConfigurationWindowIsScrolledToAndClicked)
{
    urzadzenie({.numer = "0312", .nazwa = "Magazyn główny", .portCom = "3"}, 192, 0);
    FNazwyKluczy& k = otworz(QStringLiteral("0312"));
    k.TimerZmiany->stop();
    QApplication::processEvents();
    QMdiSubWindow* podokno = glowne().subWindowOf(&k);
    ASSERT_NE(podokno, nullptr);
    // Wider and taller than the area: the scroll bars are what reaches it.
    ASSERT_FALSE(obszar().viewport()->rect().contains(podokno->geometry()));

    // A zone on display: a double click on a number cell marks its position,
    // a click on a name cell opens the name's editor there.
    ASSERT_TRUE(PrzewinDo(obszar(), &k.LStrefy(1)));
    Kliknij(&k.LStrefy(1));
    ASSERT_EQ(k.BiezacaStrefa, 2);
    for (int kolumna = 0; kolumna < k.GridKl->cols(); ++kolumna) {
        SCOPED_TRACE(kolumna);
        const int p = (kolumna / 2) * 32 + 32;  // the last row of its pair
        const QRect komorka = k.GridKl->visualItemRect(k.GridKl->item(32, kolumna));
        ASSERT_TRUE(PrzewinDo(obszar(), k.GridKl->viewport(), komorka));
        if (kolumna % 2 == 0) {
            KliknijDwukrotnie(k.GridKl->viewport(), komorka.center());
            EXPECT_TRUE(k.ZnacznikiStanowisk[std::size_t(p - 1)]) << "position " << p;
        } else {
            Kliknij(k.GridKl->viewport(), komorka.center());
            EXPECT_TRUE(k.TXT->isVisible());
            EXPECT_EQ(k.EdytowaneStanowisko, p);
            kavtest::Nacisnij(Qt::Key_Escape);
        }
    }

    // Accept saves the zone with its new marks.
    ASSERT_TRUE(PrzewinDo(obszar(), &k.Command1(0)));
    Kliknij(&k.Command1(0));
    EXPECT_TRUE(stanStref()[2].Zapisana);
    // Send: the reader program is off.
    dialogs->expectMessage(platform::ui::MsgResult::OK, QStringLiteral("KAV-READ"));
    ASSERT_TRUE(PrzewinDo(obszar(), &k.Command1(2)));
    Kliknij(&k.Command1(2));
    EXPECT_TRUE(dialogs->verify());
    // Close hides the window.
    ASSERT_TRUE(PrzewinDo(obszar(), &k.Command1(1)));
    Kliknij(&k.Command1(1));
    EXPECT_FALSE(k.isVisible());

    // Opened again, the close button on its title bar closes it too.
    otworz(QStringLiteral("0312"));
    k.TimerZmiany->stop();
    QApplication::processEvents();
    const QRect zamknij = kavtest::PrzyciskZamknieciaPodokna(*podokno);
    ASSERT_TRUE(PrzewinDo(obszar(), podokno, zamknij));
    Kliknij(podokno, zamknij.center());
    EXPECT_FALSE(k.isVisible());
}

TEST_F(OknaNaMalymEkranie, EveryPositionAndButtonOfTheKeyViewIsScrolledToAndClicked)
{
    dodaj({.numer = "0012", .nazwa = "Magazyn główny"});
    installation->terminale()->execute(
        QStringLiteral("UPDATE Terminale SET IloscKluczy = 192, IloscSchowkow = 0 WHERE Numer = '0012'"));
    for (int n = 1; n <= LiczbaPozycjiKluczy; ++n) {
        kavtest::SimulatedReader::RowValues wiersz;
        wiersz.typZD = 1;
        wiersz.nrKlucza = QStringLiteral("1");
        reader->writeRow(QStringLiteral("0012"), n, wiersz);
    }
    biezaceUrzadzenie().wybierz(QStringLiteral("0012"), CzytajUrzadzenie(QStringLiteral("0012")));
    FWidokKluczy& widok = form<FWidokKluczy>();
    widok.TimerPobieranie->stop();
    kavtest::KliknijMenu(glowne().MenuRejestracja);
    ASSERT_TRUE(widok.isVisible());
    QApplication::processEvents();
    ASSERT_FALSE(obszar().viewport()->rect().contains(glowne().subWindowOf(&widok)->geometry()));

    // Each position asks the device for a command.
    for (int n = 1; n <= LiczbaPozycjiKluczy; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(widok.Klucz(n).isVisible());
        ASSERT_TRUE(PrzewinDo(obszar(), &widok.Klucz(n)));
        Kliknij(&widok.Klucz(n));
        ASSERT_EQ(widok.PozycjaPolecenia, n);
    }

    // The bar under the positions: the device's state, print, the picker, close.
    ASSERT_TRUE(PrzewinDo(obszar(), widok.LOpis));
    ASSERT_TRUE(PrzewinDo(obszar(), widok.ShapeOdczyt));
    dialogs->expectPrinter(false);
    ASSERT_TRUE(PrzewinDo(obszar(), &widok.Command(5)));
    Kliknij(&widok.Command(5));
    EXPECT_TRUE(dialogs->verify());
    ASSERT_TRUE(PrzewinDo(obszar(), &widok.Command(3)));
    Kliknij(&widok.Command(3));
    EXPECT_TRUE(widok.Lista->isVisible());
    kavtest::Nacisnij(Qt::Key_Escape);
    EXPECT_FALSE(widok.Lista->isVisible());
    ASSERT_TRUE(PrzewinDo(obszar(), &widok.Command(0)));
    Kliknij(&widok.Command(0));
    EXPECT_FALSE(widok.isVisible());
    EXPECT_TRUE(form<FTerminale>().isVisible());
}

}  // namespace
