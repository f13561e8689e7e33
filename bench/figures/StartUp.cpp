// The program's start-up, from Main() to the login shown, on the full-size
// installation against an empty one. Each start runs in a process of its
// own (the program starts once per process), under the offscreen platform,
// with the dialogs answered at once; both installations have been started
// once before, so the mailbox and the monitor database exist and the
// options file holds language 1: no start waits for anything.
#include "core/Instalacja.h"
#include "core/PlikKonfiguracji.h"
#include "figures/Figures.h"
#include "main/Main.h"
#include "state/ProgramState.h"
#include "support/ChildProcess.h"
#include "support/GeneratedInstallation.h"
#include "support/Report.h"
#include "support/Timing.h"
#include "ui/UnattendedDialogs.h"

#include <QApplication>
#include <QFileInfo>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace bench {

namespace {

const QString kSeconds = QStringLiteral("seconds");
const QString kPeak = QStringLiteral("peak-resident");
const QString kDialogs = QStringLiteral("dialogs");

struct Start {
    double seconds = 0;
    double peakBytes = 0;
    int dialogs = 0;
};

Start startIn(const QString& folder, double budgetSeconds)
{
    const ChildRun run = runChild({QStringLiteral("--start-up"), folder}, budgetSeconds);
    if (run.exitCode != 0 || lastValue(run.reported, kSeconds).isEmpty())
        throw std::runtime_error(qPrintable(QStringLiteral("the start-up in %1 failed").arg(folder)));
    return {lastValue(run.reported, kSeconds).toDouble(), lastValue(run.reported, kPeak).toDouble(),
            lastValue(run.reported, kDialogs).toInt()};
}

struct Starts {
    std::vector<double> seconds;
    std::vector<double> peaks;
    int dialogs = 0;

    void add(const Start& start)
    {
        seconds.push_back(start.seconds);
        peaks.push_back(start.peakBytes);
        dialogs = std::max(dialogs, start.dialogs);
    }
    QString remark() const
    {
        QString text = QStringLiteral("peak %1").arg(formatBytes(qint64(median(peaks))));
        if (dialogs > 0)
            text += QStringLiteral(", %1 dialogs answered").arg(dialogs);
        return text;
    }
};

}  // namespace

int startUpOnce(const QString& folder, const platform::ui::UnattendedDialogs& dialogs)
{
    QApplication::setApplicationName(QStringLiteral("KavKon"));
    QApplication::setQuitOnLastWindowClosed(false);
    UstawFolderProgramu(folder);
    report(kSeconds, secondsOf(Main));
    report(kPeak, double(peakResident()));
    report(kDialogs, dialogs.shown());
    // The first start chooses language 1 for the starts after it.
    if (!QFileInfo::exists(SciezkaPlikuKonfiguracji()))
        (void)WybierzJezyk(1);
    resetProgramState();
    return 0;
}

void measureStartUp(const Settings& settings)
{
    const QString full = workFolder(settings.dataFolder, QStringLiteral("start-up/full"));
    const QString empty = workFolder(settings.dataFolder, QStringLiteral("start-up/empty"));
    copyInstallation(cachedInstallation(settings.dataFolder, settings.seed, Sizes::full()), full);
    copyInstallation(cachedInstallation(settings.dataFolder, settings.seed, Sizes::empty()), empty);
    startIn(full, settings.budgetSeconds);
    startIn(empty, settings.budgetSeconds);

    Starts fullStarts;
    Starts emptyStarts;
    for (int run = 0; run < settings.runs; ++run) {
        fullStarts.add(startIn(full, settings.budgetSeconds));
        emptyStarts.add(startIn(empty, settings.budgetSeconds));
    }
    report(kHere, median(fullStarts.seconds));
    report(kHereRemark, fullStarts.remark());
    report(kBase, median(emptyStarts.seconds));
    report(kBaseRemark, emptyStarts.remark());
}

}  // namespace bench
