// A picture of the device window with a depository's persons and the list
// of the second time window open over the grid, for a person to look at
// (scripts/screenshot.sh device-choice-list).
#include "OsobyWUrzadzeniuFixture.h"

#include "support/Zrzut.h"
#include "ui/MdiMainWindow.h"

#include <QListWidget>

namespace {

// Registers four persons both in the system and on device 0012, sets their hour texts by SQL, then
// shows the device window inside a main window and presses in the grid until the list is open.
// Without a picture path the test skips before it writes anything.
class ZrzutListyWyboru : public kavtest::OsobyWUrzadzeniuFixture {};

TEST_F(ZrzutListyWyboru, TimeWindowListOverTheGrid)
{
    const QString plik = kavtest::PlikZrzutu();
    if (plik.isEmpty())
        GTEST_SKIP() << kavtest::kBezZrzutu;

    const struct {
        long id;
        const char* nazwisko;
        int tryb;
        int okno, oknoB;
    } osoby[] = {
        {17, "Adamska Ewa", 2, 0, 0}, {23, "Kowalski Piotr", 3, 2, 9}, {5, "Nowak Jan", 1, 1, 0},
        {31, "Żak Łucja", 2, 0, 4},
    };
    for (const auto& o : osoby) {
        osobaWSystemie(o.id, QString::fromUtf8(o.nazwisko));
        // The mode's text has a number one above the mode itself, so mode 2 takes text 3.
        wiersz({.numer = "0012", .id = o.id, .nazwisko = QString::fromUtf8(o.nazwisko), .idTrybu = o.tryb,
                .tryb = PodajTekst(o.tryb + 1), .idBramki = o.okno, .idBramkiB = o.oknoB});
        // Window 0 becomes two spaces and second window 9 a fixed text; other numbers go through
        // GodzinyBramki. Kowalski, with 2 and 9, gets the hours of window 2 and "Bez aktyw. kart".
        installation->terminale()->execute(
            QStringLiteral("UPDATE OsobyWTerminalu SET OdDoGodziny = ?, OdDoGodzinyB = ? WHERE IdOsoby = ?"),
            {o.okno ? GodzinyBramki(o.okno) : QStringLiteral("  "),
             o.oknoB == 9 ? QStringLiteral("Bez aktyw. kart") : o.oknoB ? GodzinyBramki(o.oknoB) : QStringLiteral("  "),
             qlonglong(o.id)});
    }

    platform::ui::MdiMainWindow glowne;
    kavtest::PokazOknoGlowne(glowne);

    FTerminale& f = pokaz(QStringLiteral("0012"));
    QCoreApplication::processEvents();
    nacisnij(f, 23, 5);
    QCoreApplication::processEvents();
    // A list that failed to open stops the test here, before a picture lacking it is saved.
    ASSERT_TRUE(f.ListBox->isVisible());
    ASSERT_TRUE(kavtest::ZapiszZrzut(glowne, plik)) << plik.toStdString();
}

}  // namespace
