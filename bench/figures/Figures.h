#pragma once

// The figures of the benchmark and the table the runner goes through. Each
// figure is one function (in the file of its name) that runs in a process of
// its own and reports, as it goes (support/Report.h), the time of the work
// through the program ("here"), the time it is compared with ("base": SQLite
// itself doing the same work, or the same work in an easier case) and
// remarks for both.
//
// To add a figure: write its function in a file of its own, declare it here,
// and add a row to figures() in Figures.cpp with its key, the work as the
// table names it, what the comparison column holds, and its goal.

#include "support/Settings.h"

#include <QList>
#include <QString>

namespace platform::ui {
class UnattendedDialogs;
}

namespace bench {

// What a figure must meet: "here" at most `limit` times "base", at most
// `limit` more than "base", or at most `limit` (the comparison then only
// shown beside it); its values are seconds, or bytes of memory.
struct Goal {
    enum class Kind { Ratio, More, AtMost };
    enum class Unit { Seconds, Bytes };
    Kind kind = Kind::Ratio;
    double limit = 1;
    Unit unit = Unit::Seconds;

    bool met(double here, double base) const;
    QString text() const;                               // "≤ 2x", "≤ +0.10 s", "≤ 10.0 ms", "≤ +50 MiB"
    QString comparison(double here, double base) const; // "4.9x", "+2.31 s", "+12.3 ms", "+23 MiB"
    QString format(double value) const;                 // "1.52 s", "158 MiB"
};

// A goal's limit in bytes.
constexpr double mebibytes(double count)
{
    return count * 1024 * 1024;
}

struct Figure {
    QString key;           // --only and --figure name it
    QString work;          // the table's first column
    QString comparedWith;  // what its "SQLite itself" column holds
    Goal goal;
    void (*measure)(const Settings&);
    // One first run in a process of its own (kavbench --once KEY), for a
    // figure whose measure() starts such processes.
    void (*once)(const Settings&) = nullptr;
};

const QList<Figure>& figures();
const Figure* figureOf(const QString& key);

void measureOpenAndIterate(const Settings& settings);
void measureInserts(const Settings& settings);
void measureSchemaUpgrade(const Settings& settings);
void measureFullSizeUpgrade(const Settings& settings);
void measureExecutorUpdate(const Settings& settings);
void measureGridRefresh(const Settings& settings);
void measureStartUp(const Settings& settings);
// The event review's searches, by the figure's key; each run in a process
// of its own.
void measureEventSearch(const Settings& settings);
void measureEventSearchOnce(const Settings& settings);
void measureEventExport(const Settings& settings);
void measureEventExportMemory(const Settings& settings);
void measureReviewMemory(const Settings& settings);

void measurePersonsWindow(const Settings& settings);
void measureLogin(const Settings& settings);

// One start-up of the program in this process, on the installation in
// `folder`; reports its time, peak memory and the dialogs it met.
int startUpOnce(const QString& folder, const platform::ui::UnattendedDialogs& dialogs);

}  // namespace bench
