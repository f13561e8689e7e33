#pragma once

// The runner: makes (or finds) the installations, measures each figure in a
// process of its own within the time budget, and prints the table.

#include "support/Settings.h"

namespace bench {

int runFigures(const Settings& settings);
// In a figure's own process: measures the figure settings.figure names.
int measureFigure(const Settings& settings);
// In a process of one first run: that run of the figure settings.once names.
int measureOnce(const Settings& settings);

}  // namespace bench
