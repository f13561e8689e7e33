// What the device window does each time it becomes the active window: it
// takes nearly the whole screen, refills the device list and selects the
// first device.

#include "devices/FTerminale.h"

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

    // The tool bar keeps to the bottom edge with the persons' pending notice
    // above it (resizeEvent); the grid takes the height down to them.
    resizeTwips(DGO, widthTwips(this), heightTwips(okno) - topTwips(DGO) - 1500);
    setWidthTwips(Komunikat, widthTwips(okno) - leftTwips(Komunikat) - 200);
}

void FTerminale::Form_Activate()
{
    UlozOkno();
    WypelnijSiatkeUrzadzen();
    show();
    TrybCofnieciaZdarzen = false;
    // The first row keeps its red when that device is skipped.
    ZaznaczWDGU(1, 0, PominietyWDGU(1));
}
