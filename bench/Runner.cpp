/*
 * Runs the benchmark figures one after another, each in a child process, and prints the outcome as
 * a Markdown table on stdout. runFigures checks the requested keys, prepares the cached
 * installations, collects what each child reported and hands the lot to printTable, which gets its
 * rows from cells. measureFigure and measureOnce are the other end: they look a key up in the
 * table of figures and call the function stored there, whose reports become the values read here.
 * The child of a search figure starts further children in turn, one for each first run.
 */
#include "Runner.h"

#include "figures/Figures.h"
#include "support/ChildProcess.h"
#include "support/GeneratedInstallation.h"
#include "support/Timing.h"

#include <QLocale>
#include <QSysInfo>

#include <cstdio>
#include <optional>
#include <stdexcept>

#include <sched.h>
#include <sqlite3.h>
#include <unistd.h>

namespace bench {

namespace {

// The pointer leads into the static list of figures(), so it stays valid for the whole run.
struct Measured {
    const Figure* figure;
    ChildRun run;
};

std::optional<double> valueReported(const ChildRun& run, const QString& key)
{
    const QString value = lastValue(run.reported, key);
    return value.isEmpty() ? std::nullopt : std::optional(value.toDouble());
}

QString withRemark(const QString& value, const QString& remark)
{
    return remark.isEmpty() ? value : QStringLiteral("%1 (%2)").arg(value, remark);
}

// The cells of one row: here, SQLite itself, ratio, met?
QStringList cells(const Measured& m)
{
    const std::optional<double> here = valueReported(m.run, kHere);
    const std::optional<double> base = valueReported(m.run, kBase);
    const Goal& goal = m.figure->goal;
    const QString baseCell = base ? withRemark(goal.format(*base), lastValue(m.run.reported, kBaseRemark))
                                  : QStringLiteral("-");
    // Tested before the stop: a child that reported both values and then ran out of time, as
    // export-all can during its cancelled export, still gets a full comparison, and the stop
    // appears in the notes.
    if (here && base) {
        // Differing results outrank the goal: however fast the figure was, its row says no.
        const bool differ = !lastValue(m.run.reported, kDiffer).isEmpty();
        return {withRemark(goal.format(*here), lastValue(m.run.reported, kHereRemark)), baseCell,
                m.figure->goal.comparison(*here, *base),
                differ                            ? QStringLiteral("**no** (results differ)")
                : m.figure->goal.met(*here, *base) ? QStringLiteral("yes")
                                                   : QStringLiteral("**no**")};
    }
    // With a ratio goal, a base of 0.5 s and 30 s since the last report give the comparison ">
    // 60.0x".
    if (m.run.stopped) {
        // The work under way when the time was up had run at least this long.
        const double atLeast = m.run.secondsSinceLastReport;
        const QString remark = lastValue(m.run.reported, kHereRemark);
        return {withRemark(QStringLiteral("> ") + formatSeconds(atLeast),
                           remark.isEmpty() ? QStringLiteral("stopped") : QStringLiteral("stopped; ") + remark),
                baseCell,
                base ? QStringLiteral("> ") + m.figure->goal.comparison(atLeast, *base) : QStringLiteral("-"),
                QStringLiteral("**no**")};
    }
    // This also covers a child that ended with exit code 0 but left one of the two values out.
    return {QStringLiteral("failed (exit %1)").arg(m.run.exitCode), baseCell, QStringLiteral("-"),
            QStringLiteral("**no**")};
}

// The machine the figures were taken on: the processors this run may use
// (`taskset` narrows them) and the load average.
QString machine(const QString& loadBefore)
{
    cpu_set_t set;
    QStringList processors;
    // Pid 0 asks about the caller itself. If the call fails, the list stays empty and the line
    // names no processors.
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &set))
                processors.append(QString::number(cpu));
        }
    }
    // The second load average is read at this point, so this must run after the last figure.
    return QStringLiteral("processors %1 of %2; load average %3 before the figures, %4 after")
        .arg(processors.join(u','))
        .arg(sysconf(_SC_NPROCESSORS_ONLN))
        .arg(loadBefore, loadAverage());
}

void printTable(const Settings& settings, const QList<Measured>& measured, const QString& loadBefore)
{
    const Sizes full = Sizes::full();
    const QLocale english(QLocale::English);
    std::printf("\nKavKon benchmark: seed %u; %s persons, %s person-in-device rows over %d devices, %s events; "
                "the median of %d runs a side (more for the short UPDATE and searches); SQLite %s; %s; %s.\n\n",
                settings.seed, qPrintable(english.toString(full.persons)),
                qPrintable(english.toString(full.personsInDevices)), full.devices,
                qPrintable(english.toString(full.events)), settings.runs, sqlite3_libversion(),
                qPrintable(QSysInfo::prettyProductName()), qPrintable(machine(loadBefore)));
    std::printf("| work | here | compared with | here against it | goal | met? |\n|---|---|---|---|---|---|\n");
    for (const Measured& m : measured) {
        // The goal's text is printed between c[2] and c[3], so the order of the list from cells is
        // tied to the table's header.
        const QStringList c = cells(m);
        std::printf("| %s | %s | %s | %s | %s | %s |\n", qPrintable(m.figure->work), qPrintable(c[0]),
                    qPrintable(c[1]), qPrintable(c[2]), qPrintable(m.figure->goal.text()), qPrintable(c[3]));
    }
    std::printf("\nWhat the \"compared with\" column holds:\n");
    for (const Measured& m : measured)
        std::printf("- %s: %s.\n", qPrintable(m.figure->key), qPrintable(m.figure->comparedWith));
    QStringList notes;
    for (const Measured& m : measured) {
        // For each figure the differences come first, then its own notes, then the stop.
        notes += allValues(m.run.reported, kDiffer);
        notes += allValues(m.run.reported, kNote);
        if (m.run.stopped)
            notes.append(QStringLiteral("%1: stopped after the budget of %2 s (--budget)")
                             .arg(m.figure->key).arg(settings.budgetSeconds));
    }
    if (!notes.isEmpty()) {
        std::printf("\nNotes:\n");
        for (const QString& note : notes)
            std::printf("- %s\n", qPrintable(note));
    }
    std::fflush(stdout);
}

}  // namespace

int runFigures(const Settings& settings)
{
    // Every key is checked before any installation is made, so a mistyped one ends the run early.
    // An empty list passes and selects all figures below.
    for (const QString& key : settings.only) {
        if (!figureOf(key))
            throw std::invalid_argument(qPrintable(QStringLiteral("No figure '%1'.").arg(key)));
    }
    // Read before the installations are made, so the work of generating them stays out of the
    // "before" value.
    const QString loadBefore = loadAverage();
    // Made once and kept; brought to the current layout as a start would.
    for (const Sizes& sizes : {Sizes::full(), Sizes::persons8k(), Sizes::empty()})
        upgradeInstallation(cachedInstallation(settings.dataFolder, settings.seed, sizes));

    QList<Measured> measured;
    for (const Figure& figure : figures()) {
        if (!settings.only.isEmpty() && !settings.only.contains(figure.key))
            continue;
        // Progress goes to stderr, which keeps stdout for the table alone.
        std::fprintf(stderr, "kavbench: measuring %s...\n", qPrintable(figure.key));
        measured.append({&figure, runChild(settings.figureArguments(figure.key), settings.budgetSeconds)});
    }
    printTable(settings, measured, loadBefore);
    // Missed goals and failed children show in the table, not in this return value.
    return 0;
}

int measureFigure(const Settings& settings)
{
    const Figure* figure = figureOf(settings.figure);
    if (!figure)
        throw std::invalid_argument(qPrintable(QStringLiteral("No figure '%1'.").arg(settings.figure)));
    figure->measure(settings);
    return 0;
}

int measureOnce(const Settings& settings)
{
    const Figure* figure = figureOf(settings.once);
    // Only the search figures carry a once function; the others are refused here just like an
    // unknown key.
    if (!figure || !figure->once)
        throw std::invalid_argument(qPrintable(QStringLiteral("No first run of '%1'.").arg(settings.once)));
    figure->once(settings);
    return 0;
}

}  // namespace bench
