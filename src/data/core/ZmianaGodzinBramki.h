#pragma once

// A time window drawn anew in the time-windows window: its new hours reach
// the person rows that show it and every device, which the update command
// then sends the time windows to.

#include <QString>

// The status line of the device window while it happens: text 23, the
// window's number, " ( ", its text and " ).".
QString OpisZmianyGodzinBramki(int okno, const QString& tekst);

// Time window `okno` (1..8) shows `tekst` now (a single blank when it was
// cleared): the persons' rows that use it as their first or second window
// take the text, ZmianaListyUrzadzen rises, every device is marked for
// sending and journal row 522 names the window and the logged-in operator.
// A statement that fails is shown once by the executor and the others run
// all the same (the devices must get the new hours even when the shown texts
// could not be written); false when any failed.
bool PrzeniesGodzinyBramki(int okno, const QString& tekst);
