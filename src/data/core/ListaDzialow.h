#pragma once

// The department and firm list ListaDzialow.txt in the base folder: one
// quoted text per line in the runtime's sequential form, read at start into
// stanInstalacji().ListaDzialow(1..255); the persons window's department
// editor holds the list while the program runs and rewrites the file whole
// whenever it adds a name.

#include "core/Wiadomosc.h"
#include "state/StanInstalacji.h"

#include <QString>
#include <QStringList>

#include <optional>

// The largest number of entries the list holds.
inline constexpr int MaksLiczbaDzialow = 255;

// Reads base folder + "\ListaDzialow.txt" into entries 1, 2, ... of
// stanInstalacji().ListaDzialow (the entries are emptied first). Entries
// that are blank after trimming (or can't be read as text) are passed over,
// so a blank line of a hand-edited file loses nothing behind it. When more
// than 255 entries are there, the message "Przekroczono liczbę
// działów/firm." is shown and the first 255 stay. A missing file leaves the
// list empty.
void WczytajListeDzialow();

// Every item of the list file in file order, read afresh (the event review's
// firm list); empty when the file is missing or empty.
QStringList CzytajPozycjeListyDzialow();

// A department name as the program stores it, in a person's row and in the
// list: a double quote becomes an apostrophe, as the list file writes it
// (its line form has no escape), so that the person and the list agree.
QString NazwaDzialuDoZapisu(const QString& nazwa);

// What adding a name to the list came to.
struct DodanieDzialu {
    bool dodany = false;  // the name now ends the list
    // A full list (the name refused, list and file unchanged) or a file that
    // can't be written (the name listed all the same).
    std::optional<Wiadomosc> wiadomosc;
};
// Adds `nazwa` after `pozycje` (the department editor's items, the list's
// master copy; the caller has found the name new), rewrites the file with
// them all in that order and puts them into stanInstalacji().ListaDzialow.
// A list of 255 names takes no more.
DodanieDzialu DodajDoListyDzialow(const QStringList& pozycje, const QString& nazwa);
