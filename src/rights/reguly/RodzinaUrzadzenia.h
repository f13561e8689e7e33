#pragma once

// The device families (Terminale.Idtypu, copied into OsobyWTerminalu.Typ):
// the rules of a person's slots differ by family.

#include <cstdint>

inline constexpr std::uint8_t IdTypuKAV = 1;   // key depository
inline constexpr std::uint8_t IdTypuTROM = 2;  // access-control panel
inline constexpr std::uint8_t IdTypuBEL = 3;   // external-key depository
