#pragma once

// Clocks and meters of the benchmark: wall-clock time of a piece of work,
// medians of several runs, the heap in use and the peak resident memory.

#include <QString>

#include <functional>
#include <vector>

namespace bench {

// One side of a comparison: what is timed, and what must be ready before
// each timed run (copies of databases, fresh connections) but isn't timed.
struct TimedWork {
    std::function<void()> prepare;
    std::function<void()> work;
};

// Wall-clock seconds of one call.
double secondsOf(const std::function<void()>& work);

double median(std::vector<double> values);

// The median of up to `runs` timed runs (at least three; after three, runs
// stop once the side has used two minutes, so that a slow figure still ends).
double medianSeconds(int runs, const TimedWork& side);

// Both sides run in turn (one run of `a`, one of `b`, ...), so that a change
// of the machine's load during the figure falls on both; their medians.
struct Medians {
    double a = 0;
    double b = 0;
};
Medians alternatingMedians(int runs, const TimedWork& a, const TimedWork& b);

// Bytes the allocator has handed out and not yet got back.
qint64 heapInUse();
// The largest resident set this process has had, in bytes.
qint64 peakResident();
// The resident set now, and the largest since the last reset (or the start),
// in bytes (the system's VmRSS and VmHWM); 0 where the system says nothing.
qint64 residentNow();
qint64 peakResidentSinceReset();
// Sets the largest resident set back to the present one, so that what a
// piece of work takes is read without what came before it; false where the
// system can't.
bool resetPeakResident();

// The system's load average over the last 1, 5 and 15 minutes ("2.01 1.87
// 1.52"); empty where the system says nothing.
QString loadAverage();

// "1.52 s", "12.3 ms", "158 MiB".
QString formatSeconds(double seconds);
QString formatBytes(qint64 bytes);

}  // namespace bench
