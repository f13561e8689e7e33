#pragma once

// Removal of the persons of one device (when the device is deleted, and before
// the persons of a configuration read back from it are rebuilt).

#include <QString>

#include <functional>

// Deletes the OsobyWTerminalu rows of device `numerUrzadzenia` whose FL2 is
// FALSE (rows with FL2 set stay), then lets the device window's persons grid
// show the change. A database failure is ignored: the rows stay as they were,
// nothing is shown, and the grid is refreshed all the same.
void UsunOsobyUrzadzenia(const QString& numerUrzadzenia);

// How the device window's persons grid is refreshed after a removal: the
// device window sets it while its persons grid exists and clears it (an empty
// function) when it goes away.
void UstawOdswiezanieOsobUrzadzenia(std::function<void()> odswiez);
