/*
 * Loading the main window brings up the start screen and holds the caller until a language is set;
 * only then do the progress bar and its label appear.
 */
#include "core/MDI.h"

#include "core/FStart.h"
#include "core/Globals.h"
#include "core/PlikKonfiguracji.h"
#include "core/TytulProgramu.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Label.h"

#include <QEventLoop>
#include <QProgressBar>
#include <QTimer>

namespace {

// How long one wait for events lasts before the language is looked at again.
constexpr int OdstepSprawdzaniaMs = 20;

}  // namespace

MDI::MDI()
{
    setObjectName(QStringLiteral("MDI"));
    resize(1024, 768);
}

void MDI::MDIForm_Load()
{
    setWindowTitle(TytulProgramu() + QLatin1Char(' ') + NumerWersjiProgramu());

    FStart& start = platform::ui::form<FStart>();
    start.showMaximized();
    start.zOrderFront();
    start.StartEkran();

    CzekajNaWyborJezyka();

    start.BarStartu->show();
    start.LabelStartu->show();
}

void MDI::MDIForm_Unload(int& /*Cancel*/)
{
    ZakonczProgram();
}

void CzekajNaWyborJezyka()
{
    while (g().BazaJezyka < 1000) {
        // A nested loop keeps the start screen answering clicks; the timer ends it after 20 ms, so
        // the condition is tested again even without events.
        QEventLoop petla;
        QTimer::singleShot(OdstepSprawdzaniaMs, &petla, &QEventLoop::quit);
        petla.exec();
    }
}
