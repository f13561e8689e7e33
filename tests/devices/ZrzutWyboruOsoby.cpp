// A picture of the device window's person chooser opened by "Dodaj nową
// osobę" from the menu of a right click in the persons grid: a name's
// beginning typed, the persons listed under it, one of them reached with the
// arrows, no row of the grid selected, for a person to look at
// (scripts/screenshot.sh device-chooser, in the language KAV_ZRZUT_JEZYK
// names, on the screen KAV_ZRZUT_EKRAN gives).
#include "OsobyWUrzadzeniuFixture.h"

#include "support/Wejscie.h"
#include "support/Zrzut.h"
#include "ui/MdiMainWindow.h"

namespace {

class ZrzutWyboruOsoby : public kavtest::OsobyWUrzadzeniuFixture {};

TEST_F(ZrzutWyboruOsoby, AddingAPerson)
{
    const QString plik = kavtest::PlikZrzutu();
    if (plik.isEmpty())
        GTEST_SKIP() << kavtest::kBezZrzutu;
    const char* nazwiska[] = {"Adamska Ewa", "Kowal Jan", "Kowalska Anna", "Kozak Ola", "Kozłowski Piotr",
                              "Lis Adam", "Żak Łucja"};
    long id = 7;
    for (const char* nazwisko : nazwiska)
        osobaWSystemie(id++, QString::fromUtf8(nazwisko));
    wiersz({.numer = "0012", .id = 7, .nazwisko = "Adamska Ewa"});
    wiersz({.numer = "0012", .id = 10, .nazwisko = "Kozak Ola"});

    platform::ui::MdiMainWindow glowne;
    kavtest::PokazOknoGlowne(glowne);
    FTerminale& f = pokaz(QStringLiteral("0012"));
    ASSERT_TRUE(kavtest::Aktywuj(f));
    const QModelIndex kozak = f.DGO->model()->index(wierszOsoby(f, 10), 1);
    kavtest::Kliknij(f.DGO->viewport(), f.DGO->visualRect(kozak).center(), Qt::RightButton);
    kavtest::Kliknij(&f.WyborAkcji(0));
    kavtest::Pisz(QStringLiteral("Ko"));
    for (int i = 0; i < 3; ++i)
        kavtest::Nacisnij(Qt::Key_Down);
    ASSERT_TRUE(f.DGO->selBookmarks().isEmpty());
    ASSERT_TRUE(kavtest::ZapiszZrzut(glowne, plik)) << plik.toStdString();
}

}  // namespace
