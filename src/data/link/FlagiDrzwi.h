#pragma once

// The door flags of an access-control panel (TROM) as this program stores
// them: the first character of the panel's Monitor carries them as the
// character whose Windows-1250 code is 48 plus the flag bits (the parameter
// record sends Monitor's first eight characters to the panel). Bit 64 is
// the always-open mode, set from the device window's check box.

#include <QString>

inline constexpr int FlagaZawszeOtwarte = 64;

// The flag bits of `monitor`'s first character. An empty text counts as "0";
// a character that carries no flags (a code below 48 or beyond 48 + 127)
// counts as none.
int FlagiDrzwi(const QString& monitor);

// `monitor` with its first character carrying `flagi` (0..127) and the rest
// as it was; an empty text stands for an empty zone string (48 "0").
QString MonitorZFlagami(const QString& monitor, int flagi);

// Switches the always-open flag of the current device to `zawszeOtwarte`,
// the other flags kept, and stores Monitor with the device marked for
// sending. Only once the row is stored does the current device hold the new
// Monitor and ZmianaListyUrzadzen and ParametryDoWyslania rise; a failed
// write (shown once by the executor) changes nothing. False then, and with
// no current device.
bool UstawZawszeOtwarte(bool zawszeOtwarte);
