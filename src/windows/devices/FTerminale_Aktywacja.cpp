// What the device window does each time it becomes the active window: it
// expires the rights that have ended and shows what waits to be sent, takes
// nearly the whole screen, refills the device list and selects the first
// device; the persons window may have asked for the pending list.

#include "devices/FTerminale.h"

#include "link/ZmianyOczekujace.h"
#include "state/ZmianyDoWyslania.h"
#include "time/Clock.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"
#include "ui/Label.h"
#include "ui/Twips.h"

#include <QFrame>
#include <QMdiSubWindow>

using namespace platform::ui;

void FTerminale::UlozOkno()
{
    // Inside the main window the subwindow is what has a size and a place.
    QWidget* okno = this;
    if (auto* podokno = qobject_cast<QMdiSubWindow*>(parentWidget()))
        okno = podokno;
    if (okno->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))
        okno->setWindowState(Qt::WindowNoState);
    setGeometryTwips(okno, 0, 0, screenWidthTwips() - 70, screenHeightTwips() - 1200);

    // The tool bar keeps to the bottom edge with the status line on it and
    // the persons' pending notice above it (resizeEvent); the grid takes the
    // height down to them.
    resizeTwips(DGO, widthTwips(this), heightTwips(okno) - topTwips(DGO) - 1500);
}

void FTerminale::Form_Activate()
{
    SprawdzZmianyOczekujace(platform::time::now().date());
    const ZmianyDoWyslania& zmiany = zmianyDoWyslania();
    // Each indicator shows exactly while its flag is up; devices first in front.
    const std::pair<int, bool> wskazniki[] = {{1, zmiany.ZmianaListyUrzadzen}, {0, zmiany.ZmianyOsobDoWyslania}};
    for (const auto& [indeks, widoczny] : wskazniki) {
        Frame2(indeks).setVisible(widoczny);
        if (widoczny)
            Frame2(indeks).raise();
    }

    UlozOkno();
    WypelnijSiatkeUrzadzen();
    show();
    TrybCofnieciaZdarzen = false;
    // The first row keeps its red when that device is skipped.
    ZaznaczWDGU(1, 0, PominietyWDGU(1));
    if (zmiany.AktualizujPoAktywacji)
        LAktualizacja_Click(0);
}
