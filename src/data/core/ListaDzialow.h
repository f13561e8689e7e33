#pragma once

// The department and firm list ListaDzialow.txt in the base folder: one
// quoted text per line in the runtime's sequential form, read at start into
// stanInstalacji().ListaDzialow(1..255).

#include <QString>
#include <QStringList>
#include "state/StanInstalacji.h"

// The largest number of entries the list holds.
inline constexpr int MaksLiczbaDzialow = 255;

// Reads base folder + "\ListaDzialow.txt" into entries 1, 2, ... of
// stanInstalacji().ListaDzialow (the entries are emptied first). Reading stops at the end
// of the file or at an entry that is blank after trimming. When more than 255
// entries are there, the message "Przekroczono liczbę działów/firm." is
// shown and the first 255 stay. A missing file leaves the list empty.
void WczytajListeDzialow();

// Every item of the list file in file order, read afresh (the event review's
// firm list); empty when the file is missing or empty.
QStringList CzytajPozycjeListyDzialow();
