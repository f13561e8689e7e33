// A grid bound to every person refreshed with every row selected, against
// the same refresh with none selected: keeping the selection across a
// refresh should cost little beside reading the rows.
#include "core/Instalacja.h"
#include "figures/Figures.h"
#include "support/GeneratedInstallation.h"
#include "support/Report.h"
#include "support/Timing.h"
#include "ui/DataControl.h"
#include "ui/DataGrid.h"

#include <QCoreApplication>

namespace bench {

void measureGridRefresh(const Settings& settings)
{
    const QString installation = cachedInstallation(settings.dataFolder, settings.seed, Sizes::full());
    platform::ui::DataControl persons;
    persons.setConnectionString(PolaczenieDoBazy(inInstallation(installation, QStringLiteral("\\bazy\\terminale.mdb"))));
    persons.setRecordSource(QStringLiteral("SELECT * FROM Osoby ORDER BY IdOsoby"));
    platform::ui::DataGrid grid;
    grid.setDataSource(&persons);
    grid.resize(1280, 800);
    grid.show();
    // A refresh is done when the grid has shown it.
    const auto refresh = [&] {
        persons.refresh();
        QCoreApplication::processEvents();
    };
    refresh();

    report(kBase, medianSeconds(settings.runs, {{}, refresh}));
    report(kBaseRemark, QStringLiteral("none selected"));

    grid.selectAll();
    const qsizetype selected = grid.selBookmarks().size();
    // Reported before the timed runs: a figure stopped at its time limit
    // then counts only the refreshes.
    report(kHereRemark, QStringLiteral("%1 rows selected").arg(selected));
    report(kHere, medianSeconds(settings.runs, {{}, refresh}));
    if (const qsizetype kept = grid.selBookmarks().size(); kept != selected)
        report(kNote, QStringLiteral("grid: %1 rows were selected before the refreshes, %2 after").arg(selected).arg(kept));
}

}  // namespace bench
