#pragma once

#include <QDateTime>

// The program's clock: the current date and time, and the runtime's "Timer"
// (seconds since midnight). Everything that waits or stamps a time reads it
// here, so tests can put the clock where they need it (just before midnight,
// a given day) and make waiting loops finish without real waiting.
namespace platform::time {

// Current local date and time.
QDateTime now();

// Seconds since midnight of now(), with fractions: the runtime's Timer. It
// drops back to 0 at midnight, which is how waits notice the day's end.
double secondsSinceMidnight();

// --- Setting the clock (tests) ---

// The clock stands at `at` until moved; every reading then moves it on by
// `stepPerReadingMs` (0: it stands still), so a loop that polls the clock
// sees time pass deterministically.
void setFixedTime(const QDateTime& at, qint64 stepPerReadingMs = 0);

// The clock runs at real speed, starting now from `at`.
void setRunningTimeFrom(const QDateTime& at);

// Moves the clock forward (or back, with a negative value); the system's
// clock becomes one running that far ahead.
void advance(qint64 ms);

// Back to the system's clock.
void useSystemClock();

bool isClockSet();

// Sets nothing by itself; gives the system's clock back when it goes out of
// scope, so a test that sets the clock cannot leak it into the next one.
class ClockGuard {
public:
    ClockGuard() = default;
    ~ClockGuard() { useSystemClock(); }
    ClockGuard(const ClockGuard&) = delete;
    ClockGuard& operator=(const ClockGuard&) = delete;
};

// Makes the C library read the system's time zone once for the whole run
// (TZ=":/etc/localtime" when TZ is unset) instead of looking at its file
// again for every local date-time made (each value of a DATE column read): a
// change of the system's time zone during the run is then seen at the next
// start. Called once at program start, before any date is made.
void readSystemTimeZoneOnce();

}  // namespace platform::time
