// A picture of the persons window with a person's details open: the values,
// the photo, the person's devices in the grid and the device boxes below
// (scripts/screenshot.sh persons-details).
#include "persons/OknoOsobFixture.h"

#include "core/ZdjecieOsoby.h"
#include "support/Zrzut.h"
#include "ui/DataControl.h"
#include "ui/MdiMainWindow.h"
#include "ui/Twips.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QGroupBox>
#include <QScreen>

namespace kavtest {
namespace {

// Draws the details of one person from data made to fill every part of the view: a photo, a card
// number, twelve devices and access to three of them. The records and the photo are stored first,
// then the window is opened from the menu, a grid row is clicked and the details are opened by
// calling the handlers in turn. Without a path from PlikZrzutu the test is skipped before it
// touches anything.
class ZrzutDanychOsoby : public OknoOsobFixture {};

TEST_F(ZrzutDanychOsoby, DetailsWithPhotoDevicesAndBoxes)
{
    const QString plik = PlikZrzutu();
    if (plik.isEmpty())
        GTEST_SKIP() << kBezZrzutu;
    // The screen the picture is drawn on (scripts/screenshot.sh: KAV_ZRZUT_EKRAN).
    const QSize ekran = QGuiApplication::primaryScreen()->size();
    // Set before the windows are made, so that they are laid out for the screen they are drawn on.
    platform::ui::setScreenSizeOverride(ekran);
    dodaj({.id = 1, .nazwisko = QStringLiteral("Adamska Ewa"), .dzial = QStringLiteral("Magazyn"),
           .funkcja = QStringLiteral("Kierownik")});
    dodaj({.id = 2, .nazwisko = QStringLiteral("Kowalski Piotr"), .dzial = QStringLiteral("Portiernia")});
    installation->terminale()->execute(
        QStringLiteral("UPDATE Osoby SET Karta = '00012345678', Opis3 = 'Zmiana A' WHERE IdOsoby = 1"));
    // Short names and names of the full 20 characters.
    const char* const nazwy[] = {"Magazyn", "Brama wjazdowa nr 12", "Portiernia Łódź Żółc", "Serwerownia MMMMMMMM",
                                 "Wartownia WWWWWWWWWW",
                                 "Kadry i płace WWWWWW", "Portiernia", "Laboratorium", "Garaż", "Hala produkcyjna WWW",
                                 "Hala B", "Dach"};
    // The numbers are padded to four digits and run from 0011 to 0022.
    for (int i = 0; i < 12; ++i)
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO Terminale (Numer, Nazwa, Idtypu, Typ) VALUES (?, ?, 1, 'KAV')"),
            {QStringLiteral("%1").arg(i + 11, 4, 10, QLatin1Char('0')), QString::fromUtf8(nazwy[i])});
    // The first device has three slots filled, the others one; a single space stands for an empty
    // slot.
    const char* const sloty[][3] = {{"001", "002", "205"}, {"200", " ", " "}, {"012", " ", " "}};
    // Every second device is taken: 0011, 0013 and 0015, with the names at 0, 2 and 4. The middle
    // one uses PIN with mode 1, the others KARTA with mode 2, and the last is inactive, so the
    // grid shows both modes and both states.
    for (int i = 0; i < 3; ++i)
        installation->terminale()->execute(
            QStringLiteral("INSERT INTO OsobyWTerminalu (IdTerm, IdOsoby, Nazwa, TrybDostepu, IdTrybu, Aktywny, ST1, "
                           "ST2, ST3, ST4, ST5, ST6, ST7, ST8, FL2) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ' ', ' ', ' ', "
                           "' ', ' ', FALSE)"),
            {QStringLiteral("%1").arg(i * 2 + 11, 4, 10, QLatin1Char('0')), QString::fromUtf8(nazwy[i * 2]),
             i == 1 ? QStringLiteral("PIN") : QStringLiteral("KARTA"), i == 1 ? 1 : 2, i != 2, sloty[i][0],
             sloty[i][1], sloty[i][2]});
    QDir().mkpath(QFileInfo(PlikZdjeciaOsoby(1)).path());
    ASSERT_TRUE(Portret({160, 200}).save(PlikZdjeciaOsoby(1), "JPG"));

    platform::ui::MdiMainWindow glowne;
    PokazOknoGlowne(glowne, ekran);
    FOsoby& f = oknoZMenu();
    f.Form_Activate();
    // The click goes first, as it picks the person whose details are then shown.
    f.DataGridOsob_MouseDown(1, 0, 500, 600);
    f.WyswietlDaneOsoby();
    f.Command1_Click();
    ASSERT_TRUE(ZapiszZrzut(glowne, plik)) << plik.toStdString();
}

}  // namespace
}  // namespace kavtest
