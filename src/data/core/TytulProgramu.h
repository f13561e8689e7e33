#pragma once

#include <QString>

// The program's title and version, as the start screen and the main
// window's caption show them.
inline constexpr int WersjaGlowna = 1;
inline constexpr int WersjaPoboczna = 0;
inline constexpr int WersjaRewizja = 0;

inline QString TytulProgramu()
{
    return QStringLiteral("KAV-KONFIG");
}

// "major.minor.revision", e.g. "1.0.0".
inline QString NumerWersjiProgramu()
{
    return QStringLiteral("%1.%2.%3").arg(WersjaGlowna).arg(WersjaPoboczna).arg(WersjaRewizja);
}
