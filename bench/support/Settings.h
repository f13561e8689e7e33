#pragma once

// The benchmark's command line:
//
//   kavbench [--seed N] [--runs N] [--budget SECONDS] [--only KEY,KEY] [--data FOLDER]
//
// The runner measures each figure in a process of its own (kavbench
// --figure KEY with the same settings); a figure that times the first run of
// a session runs each in one more (kavbench --once KEY), and the start-up
// figure each start (kavbench --start-up FOLDER).

#include <QString>
#include <QStringList>

namespace bench {

struct Settings {
    quint32 seed = 1;             // the generated installations' values
    int runs = 5;                 // timed runs per side; the median is shown
    double budgetSeconds = 180;   // a figure still running after this long is stopped
    QString dataFolder;           // the generated installations and the work folders
    QStringList only;             // figure keys to measure; empty: every figure
    QString figure;               // in a figure's process: its key
    QString once;                 // in a process of one first run: the figure's key
    QString startUpFolder;        // in a start-up's process: the installation

    // The settings a figure's process is started with.
    QStringList figureArguments(const QString& key) const;
    // The settings a process of one first run of figure `key` is started with.
    QStringList onceArguments(const QString& key) const;
};

// Throws std::invalid_argument with the usage on an unknown or malformed option.
Settings parseSettings(const QStringList& arguments);

}  // namespace bench
