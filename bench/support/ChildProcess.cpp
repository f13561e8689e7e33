/*
 * Runs one measurement in a child process and gathers what it reports. runChild() starts the
 * program again and loops until the child ends or the budget runs out, while takeLines() sorts its
 * output into reports and plain text.
 */
#include "support/ChildProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <cstdio>

namespace bench {

namespace {

void takeLines(QProcess& child, ChildRun& run, QElapsedTimer& sinceReport)
{
    // Only whole lines are taken; a line still being written stays buffered for a later call.
    while (child.canReadLine()) {
        const QString line = QString::fromUtf8(child.readLine()).trimmed();
        if (const std::optional<Reported> reported = parseReported(line)) {
            run.reported.append(*reported);
            sinceReport.restart();
        } else if (!line.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(line));
        }
    }
}

}  // namespace

ChildRun runChild(const QStringList& arguments, double budgetSeconds)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    ChildRun run;
    if (!child.waitForStarted()) {
        run.exitCode = -1;
        return run;
    }
    QElapsedTimer total;
    QElapsedTimer sinceReport;
    total.start();
    sinceReport.start();
    const qint64 budget = qint64(budgetSeconds * 1000);
    while (child.state() != QProcess::NotRunning) {
        const qint64 left = budget - total.elapsed();
        if (left <= 0) {
            run.stopped = true;
            run.secondsSinceLastReport = double(sinceReport.elapsed()) / 1000;
            child.kill();
            child.waitForFinished();
            break;
        }
        // Waits a second at most, so the state and the budget are looked at again even when the
        // child is silent.
        child.waitForReadyRead(int(std::min<qint64>(left, 1000)));
        takeLines(child, run, sinceReport);
    }
    child.waitForFinished();
    // Picks up lines that arrived just before the end or the kill.
    takeLines(child, run, sinceReport);
    run.exitCode = child.exitStatus() == QProcess::NormalExit && !run.stopped ? child.exitCode() : -1;
    return run;
}

}  // namespace bench
