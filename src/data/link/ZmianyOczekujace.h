#pragma once

// What waits to be sent, as the device window keeps it: recomputed each time
// the window becomes active, and sent by the update command (the devices'
// indicator label). The flags live in zmianyDoWyslania(); the send timer
// (Wysylka.h) waits for the reader program's replies and lowers them.

#include "core/Wiadomosc.h"

#include <optional>

class QDate;

// The activation's look: expires the rights that ended before `dzis`, then
// ZmianyOsobDoWyslania follows whether person rows are pending and
// ZmianaListyUrzadzen whether devices are marked for sending or the time
// windows changed. A table that can't be read leaves its flag as it was.
void SprawdzZmianyOczekujace(const QDate& dzis);

// Whether the reply left in slot 003 is an error: the update command then
// offers to send the records the reader program gave back.
bool PoprzedniaWysylkaBledna();

// What the update command came to.
struct WynikAktualizacji {
    // To show: the device query's error, or the failure the command stopped at.
    std::optional<Wiadomosc> blad;
    // The send timer is to run: "SAZMIANY" was posted, or "DODAJ" is to be.
    bool uruchomWysylke = false;
};

// The update command (after the question about the returned records): each
// device marked for sending, in number order, becomes the current device and
// gets the records of what is pending (time windows before parameters; zone
// records are in the send file already); a device with nothing pending is
// marked sent at once, and the last device stays current. When anything was
// queued "SAZMIANY" is posted with the operator `idOperatora`. No device
// marked: ZmianaListyUrzadzen falls. A record that can't be appended stops
// the command there: nothing is posted, the devices stay marked and the
// flags up.
WynikAktualizacji WyslijZmianyUrzadzen(long idOperatora);
