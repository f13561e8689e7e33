// Pictures of the persons window in the main window as its menu opens it,
// with a few persons and changes waiting to be sent, on an 800 x 600 screen
// (the compact panel) and on a larger one, with its action menu open under
// the pointer, with the notice of a saved name on the screen, and with rows
// another computer's lock keeps from being read, for a person to look at
// (scripts/screenshot.sh persons-window, persons-window-large, persons-menu,
// persons-notice, persons-waiting).
#include "persons/OknoOsobFixture.h"
#include "core/PodajTekst.h"
#include "state/StanInstalacji.h"
#include "state/ZmianyDoWyslania.h"
#include "support/BlokadaBazy.h"
#include "support/Wejscie.h"
#include "support/Zrzut.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/Label.h"
#include "ui/MdiMainWindow.h"
#include "ui/Twips.h"

#include <QDate>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>

#include <functional>

namespace kavtest {
namespace {

class ZrzutOknaOsob : public OknoOsobFixture {
protected:
    // The window as the menu opens it on screen `ekran`; `potem` then does
    // what the picture shows.
    void zrzut(QSize ekran, const std::function<void(FOsoby&)>& potem = {})
    {
        const QString plik = PlikZrzutu();
        if (plik.isEmpty())
            GTEST_SKIP() << kBezZrzutu;
        platform::ui::setScreenSizeOverride(ekran);
        zmianyDoWyslania().ZmianyOsobDoWyslania = true;
        dodaj({.id = 1, .nazwisko = QStringLiteral("Adamska Ewa"), .odKiedy = QDate(2024, 1, 8),
               .doKiedy = QDate(2026, 12, 31), .dzial = QStringLiteral("Magazyn"), .funkcja = QStringLiteral("Kierownik"),
               .dostepDoProgramu = true});
        dodaj({.id = 2, .nazwisko = QStringLiteral("Kowalski Piotr"), .odKiedy = QDate(2023, 5, 2),
               .dzial = QStringLiteral("Portiernia"), .funkcja = QStringLiteral("Ochrona")});
        dodaj({.id = 5, .nazwisko = QStringLiteral("Nowak Jan"), .aktywny = false, .dzial = QStringLiteral("Biuro"),
               .funkcja = QStringLiteral("Księgowy")});
        dodaj({.id = 17, .nazwisko = QStringLiteral("Żak Łucja"), .dzial = QStringLiteral("Serwis")});
        installation->terminale()->execute(
            QStringLiteral("UPDATE Osoby SET Karta = '00012345678', Jezyk = 'Polski', Monitorowana = TRUE, "
                           "Dzialanie = '2024-05-06 14:03 Wydanie klucza 012' WHERE IdOsoby IN (1, 17)"));

        platform::ui::MdiMainWindow glowne;
        PokazOknoGlowne(glowne, ekran);
        FOsoby& f = oknoZMenu();
        if (potem)
            potem(f);
        ASSERT_TRUE(ZapiszZrzut(glowne, plik)) << plik.toStdString();
    }
};

TEST_F(ZrzutOknaOsob, Compact800x600)
{
    zrzut({800, 600});
}

TEST_F(ZrzutOknaOsob, Screen1600x1000)
{
    zrzut({1600, 1000});
}

TEST_F(ZrzutOknaOsob, TheNoticeOfASavedName)
{
    zrzut(QGuiApplication::primaryScreen()->size(), [](FOsoby& f) { f.PokazKomunikat(PodajTekst(458)); });
}

TEST_F(ZrzutOknaOsob, TheActionMenuWithAnItemUnderThePointer)
{
    zrzut(QGuiApplication::primaryScreen()->size(), [](FOsoby& f) {
        ASSERT_TRUE(Aktywuj(f));
        const QRect komorka = f.DataGridOsob->visualRect(f.DataGridOsob->model()->index(1, 1));
        Kliknij(f.DataGridOsob->viewport(), komorka.center(), Qt::RightButton);
        ASSERT_TRUE(f.FrameDodajUsun->isVisible());
        Najedz(&f.WyborAkcji(2));
    });
}

TEST_F(ZrzutOknaOsob, RowsWaitingForAnotherComputer)
{
    const QString plik = PlikZrzutu();
    if (plik.isEmpty())
        GTEST_SKIP() << kBezZrzutu;
    const QSize ekran = QGuiApplication::primaryScreen()->size();
    platform::ui::setScreenSizeOverride(ekran);
    dodajWielu(600, QStringLiteral("Kowalska Anna"));
    platform::ui::MdiMainWindow glowne;
    PokazOknoGlowne(glowne, ekran);
    // The first screen read; then another computer takes the database.
    FOsoby& f = oknoZMenu();
    const BlokadaBazy blokada(stanInstalacji().SciezkaTerminale, BlokadaBazy::Rodzaj::Wylaczna);
    ASSERT_TRUE(blokada.wzieta());
    ASSERT_TRUE(Aktywuj(f));
    f.DataGridOsob->scrollTo(f.DataGridOsob->model()->index(110, 0), QAbstractItemView::PositionAtTop);
    QCoreApplication::processEvents();
    ASSERT_TRUE(ZapiszZrzut(glowne, plik)) << plik.toStdString();
}

}  // namespace
}  // namespace kavtest
