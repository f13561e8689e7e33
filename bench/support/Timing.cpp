/*
 * Times work with a Qt timer and reads memory and load from the C library and the Linux /proc
 * files. Both median functions prepare a side untimed, time its work and share one stopping rule.
 * To measure the peak of one piece of work, reset the peak first and read it afterwards.
 */
#include "support/Timing.h"

#include <QElapsedTimer>
#include <QFile>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>

namespace bench {

namespace {

constexpr int kFewestRuns = 3;
constexpr double kSideTimeLimit = 120;

bool enoughRuns(int done, int wanted, double secondsUsed)
{
    // With 10 runs wanted at 50 s each, the third brings the time to 150 s, over the limit, and
    // ends the series. A wanted count below three is met as it stands.
    return done >= wanted || (done >= kFewestRuns && secondsUsed > kSideTimeLimit);
}

}  // namespace

double secondsOf(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e9;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    // For 4, 1, 3, 2 the sorted middle pair is 2 and 3, giving 2.5.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double medianSeconds(int runs, const TimedWork& side)
{
    std::vector<double> times;
    double used = 0;
    while (!enoughRuns(int(times.size()), runs, used)) {
        if (side.prepare)
            side.prepare();
        times.push_back(secondsOf(side.work));
        // Only timed work counts towards the limit, not the preparation.
        used += times.back();
    }
    return median(times);
}

Medians alternatingMedians(int runs, const TimedWork& a, const TimedWork& b)
{
    std::vector<double> timesA;
    std::vector<double> timesB;
    double used = 0;
    while (!enoughRuns(int(timesA.size()), runs, used)) {
        for (auto [side, times] : {std::pair{&a, &timesA}, std::pair{&b, &timesB}}) {
            if (side->prepare)
                side->prepare();
            times->push_back(secondsOf(side->work));
        }
        // Each round adds its slower side: at 50 s and 10 s the limit is passed after three
        // rounds, and both sides have equally many runs.
        used += std::max(timesA.back(), timesB.back());
    }
    return {median(timesA), median(timesB)};
}

qint64 heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    // Large blocks are mapped outside the heap arenas and counted apart, so both figures are
    // needed.
    return qint64(info.uordblks + info.hblkhd);
}

qint64 peakResident()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;  // kilobytes on Linux
}

namespace {

// A "Vm..." line of /proc/self/status, in bytes.
qint64 statusBytes(const QByteArray& key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The colon makes the whole key match, not just the start of a longer one.
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').value(0).toLongLong() * 1024;  // in kB
    }
    return 0;
}

}  // namespace

qint64 residentNow()
{
    return statusBytes("VmRSS");
}

qint64 peakResidentSinceReset()
{
    return statusBytes("VmHWM");
}

bool resetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // Writing 5 here tells the kernel to reset the peak resident set.
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

QString loadAverage()
{
    QFile average(QStringLiteral("/proc/loadavg"));
    if (!average.open(QIODevice::ReadOnly))
        return {};
    // Keeps the three averages of "2.01 1.87 1.52 1/234 5678" and drops the process figures.
    return QString::fromLatin1(average.readAll()).section(u' ', 0, 2);
}

QString formatSeconds(double seconds)
{
    // Keeps about three digits: 0.00456 gives "4.56 ms", 0.0123 gives "12.3 ms".
    if (seconds < 0.1)
        return QStringLiteral("%1 ms").arg(seconds * 1000, 0, 'f', seconds < 0.01 ? 2 : 1);
    return QStringLiteral("%1 s").arg(seconds, 0, 'f', seconds < 10 ? 2 : 1);
}

QString formatBytes(qint64 bytes)
{
    // A unit is used up to ten of the next: 10239 stays in bytes, 10240 becomes "10 KiB". Division
    // drops the remainder.
    if (bytes < 10 * 1024)
        return QStringLiteral("%1 B").arg(bytes);
    if (bytes < 10 * 1024 * 1024)
        return QStringLiteral("%1 KiB").arg(bytes / 1024);
    return QStringLiteral("%1 MiB").arg(bytes / (1024 * 1024));
}

}  // namespace bench
