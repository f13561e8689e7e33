// Pictures of the schedule window in the main window with a few waiting
// changes and the edit panel open on one of them, and with the panel's
// device list open, for a person to look at (scripts/screenshot.sh schedule,
// schedule-list).
#include "rights/OknoHarmonogramuFixture.h"
#include "support/Wejscie.h"
#include "support/Zrzut.h"
#include "ui/MdiMainWindow.h"

#include <QGroupBox>
#include <QPushButton>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

#include <functional>

namespace kavtest {
namespace {

class ZrzutHarmonogramu : public OknoHarmonogramuFixture {
protected:
    // The window as the menu opens it in the main window on the screen the
    // picture is drawn on, a few waiting changes listed; `potem` then does
    // what the picture shows.
    void zrzut(const std::function<void(FHarmonogram&)>& potem)
    {
        const QString plik = PlikZrzutu();
        if (plik.isEmpty())
            GTEST_SKIP() << kBezZrzutu;
        const QSize ekran = QGuiApplication::primaryScreen()->size();
        platform::ui::setScreenSizeOverride(ekran);
        dodajZmiany();
        platform::ui::MdiMainWindow glowne;
        glowne.menuBar()->addMenu(QStringLiteral("&Harmonogram"));
        PokazOknoGlowne(glowne, ekran);
        FHarmonogram& f = okno();
        f.PokazNaSrodku();
        ASSERT_TRUE(Aktywuj(f));
        potem(f);
        ASSERT_TRUE(ZapiszZrzut(glowne, plik)) << plik.toStdString();
    }

    void dodajZmiany();
};

void ZrzutHarmonogramu::dodajZmiany()
{
    dodaj({.kiedy = QDateTime(QDate(2024, 5, 7), QTime(6, 0)), .urzadzenie = QStringLiteral("Portiernia"),
           .idOsoby = 17, .nazwisko = QStringLiteral("Żak Łucja"), .st = {"005", "012", "203"}});
    dodaj({.kiedy = QDateTime(QDate(2024, 5, 7), QTime(22, 0)), .urzadzenie = QStringLiteral("Portiernia"),
           .idOsoby = 17, .nazwisko = QStringLiteral("Żak Łucja"), .tryb = QStringLiteral("-------------"),
           .idTrybu = 0, .aktywny = false, .st = {}});
    dodaj({.kiedy = QDateTime(QDate(2024, 6, 1), QTime(7, 30)), .numer = QStringLiteral("0301"),
           .urzadzenie = QStringLiteral("Magazyn główny"), .idOsoby = 1205, .nazwisko = QStringLiteral("Kowalski Piotr"),
           .tryb = QStringLiteral("KARTA + PIN"), .idTrybu = 3, .st = {"200"}});
    dodaj({.kiedy = QDateTime(QDate(2024, 7, 15), QTime(12, 45)), .numer = QStringLiteral("0003"),
           .urzadzenie = QStringLiteral("Serwis"), .idOsoby = 2, .nazwisko = QStringLiteral("Adamska Ewa"),
           .tryb = QStringLiteral("PIN"), .idTrybu = 1, .st = {"001", "002", "003", "004", "201"}});
    dodajUrzadzenie(QStringLiteral("0012"), QStringLiteral("Portiernia"));
    dodajUrzadzenie(QStringLiteral("0301"), QStringLiteral("Magazyn główny"));
    dodajUrzadzenie(QStringLiteral("0003"), QStringLiteral("Serwis"));
    dodajUrzadzenie(QStringLiteral("0410"), QStringLiteral("Brama wjazdowa nr 12"));
}

TEST_F(ZrzutHarmonogramu, RowsAndTheEditPanel)
{
    zrzut([this](FHarmonogram& f) {
        otworzWiersz(3);
        Najedz(&f.Label2(5));
        ASSERT_TRUE(f.FrameDodaj->isVisible());
    });
}

TEST_F(ZrzutHarmonogramu, TheDeviceListOpen)
{
    zrzut([](FHarmonogram& f) {
        Kliknij(&f.Command2(3));
        Kliknij(&f.Label2(3));
        Pisz(QStringLiteral("M"));
        ASSERT_TRUE(f.Lista->isVisible());
    });
}

}  // namespace
}  // namespace kavtest
