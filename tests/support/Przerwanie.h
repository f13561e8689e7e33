#pragma once

// A crash at a chosen point: `praca` runs in a child process that stops dead
// (no clean-up, no destructors, as after a kill) just before its `krok`-th
// change on the disk (files/CheckedWrite.h: setBeforeDiskChange). True when
// the child was stopped there, false when `praca` ended before that change.
// Only on systems with fork(); kavtest::PrzerwanieDostepne() tells.

#include <functional>

namespace kavtest {

bool PrzerwanieDostepne();
bool PrzerwijPrzedZmiana(int krok, const std::function<void()>& praca);

}  // namespace kavtest
