#pragma once

// One zone of the current device shown in the device configuration window,
// as its zone labels ask for it.

// Zone `NumerStrefy` (1..16, 17 Monitor) of the current device: the
// configuration window shows it with the device's type and number as its
// caption. A device without a row shows an empty zone under an empty caption.
void PokazStrefeUrzadzenia(int NumerStrefy);
