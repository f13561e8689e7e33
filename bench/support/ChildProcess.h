#pragma once

// Runs this program again, in a process of its own, for one measurement:
// a figure starts with a fresh program state and memory, and one that is
// still running when its time is up can be stopped without losing what it
// has already reported.

#include "support/Report.h"

#include <QStringList>

namespace bench {

struct ChildRun {
    QList<Reported> reported;
    bool stopped = false;              // killed when its time was up
    double secondsSinceLastReport = 0; // when stopped: how long the work under way had run
    int exitCode = 0;                  // -1 when it crashed or was stopped
};

// Starts this program with `arguments` and waits up to `budgetSeconds`.
// Reported lines are collected; other output goes to the error output.
ChildRun runChild(const QStringList& arguments, double budgetSeconds);

}  // namespace bench
