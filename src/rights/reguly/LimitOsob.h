#pragma once

// Who a device takes: the most persons it holds and the person IDs it
// knows. Device numbers are read by their leading number.

#include <QStringView>

// The most persons device `numer` holds: 1000 above device 300, else 254.
int LimitOsobUrzadzenia(QStringView numer);

// Whether device `numer` holds `liczba` persons or more already (no further
// person may be added).
bool LimitOsobOsiagniety(QStringView numer, long liczba);

// Whether device `numer` takes person `idOsoby`: a device numbered below 400
// knows only IDs below 1000.
bool UrzadzeniePrzyjmujeOsobe(QStringView numer, long idOsoby);
