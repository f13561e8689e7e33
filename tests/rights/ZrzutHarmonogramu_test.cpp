// A picture of the schedule window with a few waiting changes and the edit
// panel open on one of them, for a person to look at
// (scripts/screenshot.sh schedule).
#include "rights/OknoHarmonogramuFixture.h"
#include "support/Zrzut.h"

#include <QGroupBox>

namespace kavtest {
namespace {

// Nothing is compared with a stored picture: the test passes once the window is in the wanted
// state and the file is written.
class ZrzutHarmonogramu : public OknoHarmonogramuFixture {};

TEST_F(ZrzutHarmonogramu, RowsAndTheEditPanel)
{
    // Without a path for the picture the test skips itself before any row or window is made, so an
    // ordinary run writes no file.
    const QString plik = PlikZrzutu();
    if (plik.isEmpty())
        GTEST_SKIP() << kBezZrzutu;
    platform::ui::setTwipsPerPixelOverride(0);
    dodaj({.kiedy = QDateTime(QDate(2024, 5, 7), QTime(6, 0)), .urzadzenie = QStringLiteral("Portiernia"),
           .idOsoby = 17, .nazwisko = QStringLiteral("Żak Łucja"), .st = {"005", "012", "203"}});
    // The same person and device as the row before, later that day, but with mode 0, inactive and
    // without positions, so the picture shows such a row too.
    dodaj({.kiedy = QDateTime(QDate(2024, 5, 7), QTime(22, 0)), .urzadzenie = QStringLiteral("Portiernia"),
           .idOsoby = 17, .nazwisko = QStringLiteral("Żak Łucja"), .tryb = QStringLiteral("-------------"),
           .idTrybu = 0, .aktywny = false, .st = {}});
    dodaj({.kiedy = QDateTime(QDate(2024, 6, 1), QTime(7, 30)), .numer = QStringLiteral("0301"),
           .urzadzenie = QStringLiteral("Magazyn główny"), .idOsoby = 1205, .nazwisko = QStringLiteral("Kowalski Piotr"),
           .tryb = QStringLiteral("KARTA + PIN"), .idTrybu = 3, .st = {"200"}});
    dodaj({.kiedy = QDateTime(QDate(2024, 7, 15), QTime(12, 45)), .numer = QStringLiteral("0003"),
           .urzadzenie = QStringLiteral("Serwis"), .idOsoby = 2, .nazwisko = QStringLiteral("Adamska Ewa"),
           .tryb = QStringLiteral("PIN"), .idTrybu = 1, .st = {"001", "002", "003", "004", "201"}});

    FHarmonogram& f = okno();
    f.PokazNaSrodku();
    otworzWiersz(3);
    // The handler is called directly, so the picture doesn't depend on where the real pointer is.
    f.Label2_MouseMove(5);
    // A hidden panel ends the test here, before a misleading picture is saved.
    ASSERT_TRUE(f.FrameDodaj->isVisible());
    ASSERT_TRUE(ZapiszZrzut(f, plik)) << plik.toStdString();
}

}  // namespace
}  // namespace kavtest
