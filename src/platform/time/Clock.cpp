/*
 * Gives the time from one shared state, in one of three modes: the system's time, a fixed time, or
 * the system's time plus an offset. The setters switch the mode, and now() reads it. In fixed mode
 * each reading also changes the state.
 */
#include "time/Clock.h"

namespace platform::time {
namespace {

enum class Mode { System, Fixed, Running };

struct ClockState {
    Mode mode = Mode::System;
    QDateTime fixed;          // Fixed: the time it shows
    qint64 stepMs = 0;        // Fixed: moved on by this after each reading
    qint64 offsetMs = 0;      // Running: added to the system's time
};

ClockState& state()
{
    static ClockState s;
    return s;
}

}  // namespace

QDateTime now()
{
    ClockState& s = state();
    switch (s.mode) {
    case Mode::Fixed: {
        // Returned before the step: from 23:59:59.500 with a step of 1000 ms,
        // secondsSinceMidnight() gives 86399.5, then 0.5.
        const QDateTime shown = s.fixed;
        s.fixed = s.fixed.addMSecs(s.stepMs);
        return shown;
    }
    case Mode::Running:
        return QDateTime::currentDateTime().addMSecs(s.offsetMs);
    case Mode::System:
        break;
    }
    return QDateTime::currentDateTime();
}

double secondsSinceMidnight()
{
    return now().time().msecsSinceStartOfDay() / 1000.0;
}

void setFixedTime(const QDateTime& at, qint64 stepPerReadingMs)
{
    ClockState& s = state();
    s.mode = Mode::Fixed;
    s.fixed = at;
    s.stepMs = stepPerReadingMs;
}

void setRunningTimeFrom(const QDateTime& at)
{
    ClockState& s = state();
    s.mode = Mode::Running;
    s.offsetMs = QDateTime::currentDateTime().msecsTo(at);
}

void advance(qint64 ms)
{
    ClockState& s = state();
    if (s.mode == Mode::Fixed) {
        s.fixed = s.fixed.addMSecs(ms);
        return;
    }
    s.mode = Mode::Running;  // the system's clock becomes one running ahead
    // From System mode this starts at 0, since useSystemClock() resets the whole state; on a
    // running clock, steps add up.
    s.offsetMs += ms;
}

void useSystemClock()
{
    state() = ClockState{};
}

bool isClockSet()
{
    return state().mode != Mode::System;
}

void readSystemTimeZoneOnce()
{
#ifdef Q_OS_LINUX
    // A TZ already set to some value is kept.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
#endif
}

}  // namespace platform::time
