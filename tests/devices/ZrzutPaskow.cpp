// A picture of the time-windows window in the main window, for a person to
// look at (scripts/screenshot.sh time-windows): day and evening windows, one
// across midnight, an empty one, and a window whose first click waits for
// its second.
#include "core/Bramki.h"
#include "devices/FPaski.h"
#include "OknoWymianyFixture.h"
#include "state/Sesja.h"
#include "support/Zrzut.h"
#include "ui/MdiMainWindow.h"

namespace {

class ZrzutPaskow : public kavtest::OknoWymianyFixture {};

TEST_F(ZrzutPaskow, TimeWindowsDrawnAcrossTheDayAndMidnight)
{
    const QString plik = kavtest::PlikZrzutu();
    if (plik.isEmpty())
        GTEST_SKIP() << kavtest::kBezZrzutu;

    platform::time::setFixedTime(Teraz, 100);
    sesja().zaloguj(1, 255, QStringLiteral("Operator"));
    okno().hide();

    platform::ui::MdiMainWindow glowne;
    kavtest::PokazOknoGlowne(glowne);

    FPaski& paski = platform::ui::form<FPaski>();
    paski.show();
    paski.zOrderFront();
    paski.Form_Activate();
    const double godzina = paski.SzerokoscGodziny;
    const auto kliknij = [&](int pasek, int h, int m) {
        paski.Pasek_MouseMove(pasek, Qt::NoButton, {}, h * godzina + m * paski.SzerokoscMinuty + 1, 100);
        paski.Pasek_Click(pasek);
    };
    const struct {
        int pasek, odH, odM, doH, doM;
    } okna[] = {
        {1, 7, 30, 15, 45}, {2, 22, 0, 6, 0}, {3, 6, 0, 14, 0}, {4, 14, 0, 22, 0}, {6, 0, 0, 23, 55},
    };
    for (const auto& o : okna) {
        kliknij(o.pasek, o.odH, o.odM);
        kliknij(o.pasek, o.doH, o.doM);
    }
    kliknij(7, 12, 0);  // the start of a window, waiting for its end
    paski.Pasek_MouseMove(7, Qt::NoButton, {}, 16 * godzina, 100);

    ASSERT_TRUE(kavtest::ZapiszZrzut(glowne, plik)) << plik.toStdString();
}

}  // namespace
