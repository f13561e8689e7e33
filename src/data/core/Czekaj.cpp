#include "core/Czekaj.h"

#include "time/Clock.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// Longest stretch spent waiting for events before the clock is read again.
constexpr int NajdluzszyOdcinekMs = 10;

// Processes window events for up to `ms` milliseconds: returns early only
// when the stretch is over, so the loop below does not spin while idle.
void PrzetwarzajZdarzenia(int ms)
{
    QEventLoop petla;
    QTimer::singleShot(ms, &petla, &QEventLoop::quit);
    petla.exec();
}

}  // namespace

void Czekaj(double sekundy)
{
    double teraz = platform::time::secondsSinceMidnight();
    const double koniec = teraz + sekundy;
    for (;;) {
        // The first look uses the reading the end was taken from, so a pause
        // of 60 s or more returns at once however the clock moves meanwhile.
        const double pozostalo = koniec - teraz;
        if (!(pozostalo >= 0.0 && pozostalo < 60.0))  // also ends on NaN
            return;
        const int odcinekMs = static_cast<int>(std::ceil(pozostalo * 1000.0));
        PrzetwarzajZdarzenia(std::clamp(odcinekMs, 0, NajdluzszyOdcinekMs));
        teraz = platform::time::secondsSinceMidnight();
    }
}

void CzekajAz(const std::function<bool()>& gotowe)
{
    while (!gotowe())
        PrzetwarzajZdarzenia(NajdluzszyOdcinekMs);
}
