// Pictures of the persons window in the main window as its menu opens it,
// with a few persons, on an 800 x 600 screen (the compact panel) and on a
// larger one, for a person to look at (scripts/screenshot.sh persons-window,
// persons-window-large).
#include "persons/OknoOsobFixture.h"
#include "support/Zrzut.h"
#include "ui/MdiMainWindow.h"
#include "ui/Twips.h"

#include <QDate>

namespace kavtest {
namespace {

class ZrzutOknaOsob : public OknoOsobFixture {
protected:
    void zrzut(QSize ekran)
    {
        const QString plik = PlikZrzutu();
        if (plik.isEmpty())
            GTEST_SKIP() << kBezZrzutu;
        platform::ui::setScreenSizeOverride(ekran);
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
        glowne.setWindowTitle(QStringLiteral("KAV-KONFIG"));
        glowne.setGeometry(QRect(QPoint(0, 0), ekran));
        glowne.show();
        FOsoby& f = okno();
        f.UlozOknoOsob();
        f.showMaximizedInPlace();
        f.zOrderFront();
        ASSERT_TRUE(ZapiszZrzut(glowne, plik)) << plik.toStdString();
    }
};

TEST_F(ZrzutOknaOsob, Compact800x600)
{
    zrzut({800, 600});
}

TEST_F(ZrzutOknaOsob, Screen1280x1024)
{
    zrzut({1280, 1024});
}

}  // namespace
}  // namespace kavtest
