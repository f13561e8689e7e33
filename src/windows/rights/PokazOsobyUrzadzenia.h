#pragma once

// The persons of one device in the device window's persons grid.

#include <QString>

// Shows the persons of device `numer` (four-digit text) in the device
// window: the card describes the device again, the status line names the
// device, the data control Baza selects the device's person rows (those not
// removed, FL2 FALSE) in the order `porzadek` gives ("ORDER BY nazwisko"),
// the record count is shown and the grid made visible. A later refresh of
// Baza runs the same query again.
void PokazOsobyUrzadzenia(const QString& numer, const QString& porzadek);
