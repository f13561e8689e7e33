#pragma once

#include <functional>

// Pauses for `sekundy` seconds while window events keep being processed, so
// timers and clicks run during the pause.
//
// Measured on the clock's seconds since midnight: the pause ends once that
// count has passed its value at the call plus `sekundy`. It never lasts
// longer than asked; a pause whose end lies 60 seconds or more ahead returns
// at once, and a pause that runs across midnight ends at midnight (the count
// drops to 0, so the end then lies more than 60 seconds ahead).
void Czekaj(double sekundy);

// Processes window events until `gotowe` holds, however long that takes
// (it is asked every few milliseconds): the wait for work of another
// thread, during which the windows keep painting.
void CzekajAz(const std::function<bool()>& gotowe);
