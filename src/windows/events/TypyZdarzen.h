#pragma once

// The event families and the event codes the review's event type list
// offers: which codes a family mask lists, and the mask the family boxes or
// the chosen device give. The name of code c is text c.

#include <QString>

#include <array>
#include <vector>

// The family bits: TROM, KAV (also BEL devices), PRG (the program's events).
inline constexpr int RodzinaTROM = 1;
inline constexpr int RodzinaKAV = 2;
inline constexpr int RodzinaPRG = 4;

// The mask of the family boxes (TROM, KAV, PRG in box order); with the device
// option ticked, the chosen device's line decides when it holds a known type
// word: KAV or BEL gives KAV, else TROM gives TROM (an exact search over the
// whole line, the KAV test first); otherwise the boxes' mask stays.
int RodzinaZdarzen(const std::array<bool, 3>& rodziny, bool opcjaUrzadzenia, const QString& liniaUrzadzenia);

// The codes listed for a mask, each once: mask 0 lists every family. The
// KAV block is 101..128, 166, 131..137, 170..174, 180..189; the TROM block
// its 16 codes 151, 152, 153, 158, 159, 160..169 without 166, 178, 179; the
// PRG block 500..524, 527, 528, 533, 534, 535.
std::vector<int> KodyZdarzen(int maska);
