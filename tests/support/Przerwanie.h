#pragma once

// A crash at a chosen point: `praca` runs in a child process that stops dead
// (no clean-up, no destructors, no commit, as after a kill) just before its
// `krok`-th change on the disk (files/CheckedWrite.h: setBeforeDiskChange),
// or right after its `zmiana`-th row change in any database it opens. True
// when the child was stopped there, false when `praca` ended before. Only on
// systems with fork(); kavtest::PrzerwanieDostepne() tells. The caller
// closes its own connections to the databases first: the child must not
// share the engine's handles with it.

#include <functional>

namespace kavtest {

bool PrzerwanieDostepne();
bool PrzerwijPrzedZmiana(int krok, const std::function<void()>& praca);
bool PrzerwijPoZmianieWiersza(int zmiana, const std::function<void()>& praca);

}  // namespace kavtest
