// The event review's memory holding a search of every event at a million
// events: in a process of its own, the window opened on its database, then
// START with no dates and no limit, until the grid shows its first screen
// and the count; the process's peak resident set after it, beside the peak
// before the search.
#include "core/Instalacja.h"
#include "events/FPrzeglad.h"
#include "events/ModelZdarzen.h"
#include "figures/Figures.h"
#include "state/Opcje.h"
#include "support/GeneratedInstallation.h"
#include "support/Report.h"
#include "support/Timing.h"
#include "ui/FormRegistry.h"
#include "ui/UnattendedDialogs.h"

#include <QCoreApplication>

#include <stdexcept>

namespace bench {

void measureReviewMemory(const Settings& settings)
{
    const QString installation = cachedInstallation(settings.dataFolder, settings.seed, Sizes::full());
    opcje().SciezkaBazowa = installation;
    ZbudujPolaczenia();
    // The limit question answered for no limit (No, then an empty answer),
    // as an unattended run answers it.
    const platform::ui::UnattendedDialogs dialogs([](const char*, const QString&) {});

    FPrzeglad& window = platform::ui::form<FPrzeglad>();
    window.resize(1280, 1000);
    window.show();
    window.Form_Activate();
    QCoreApplication::processEvents();
    const qint64 before = peakResidentSinceReset();
    window.Command2_Click(0);
    QCoreApplication::processEvents();
    const qint64 after = peakResidentSinceReset();
    if (window.Zdarzenia->rowCount() == 0)
        throw std::runtime_error("the search found no events");

    report(kHere, double(after));
    report(kHereRemark, QStringLiteral("%1 rows; resident after it %2")
                            .arg(window.Zdarzenia->rowCount())
                            .arg(formatBytes(residentNow())));
    report(kBase, double(before));
}

}  // namespace bench
