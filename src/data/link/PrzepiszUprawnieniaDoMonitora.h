#pragma once

// The copy of rights for the reader program: the person-in-device rows that
// changed since they were last sent are brought into table Uprawnienia of the
// monitor database (one row per person and device, the eight position codes
// as numbers), from where the reader program carries them to the devices.
// The copy then sets the person change in motion; the send timer of the
// device window posts it and waits for the reply.

#include "core/Wiadomosc.h"
#include "tables/OsobyWTerminalu.h"

#include <QString>

#include <optional>

namespace platform::db {
class Connection;
}

// What the copy came to, for the window that asked for it.
struct WynikPrzepisania {
    // A critical message with the database's reason: the monitor database or
    // the changed rows could not be read, or a write failed and the whole
    // copy was rolled back. Nothing pending was raised.
    std::optional<Wiadomosc> blad;
    // Nothing changed to copy: the status text to show (text 72).
    std::optional<QString> komunikat;
    // The copy was committed and the person change is pending
    // (KodAkcjiOsoby 2, ZmianyOsobDoWyslania): the send timer is to run.
    bool uruchomWysylke = false;
};

// Copies every row of OsobyWTerminalu with FL1 TRUE and FL2 FALSE, in the
// table's order, into Uprawnienia, all in one transaction on the monitor
// database: a row with an access mode above 0 updates ST1..ST8 of its pair
// (IDosoby, NrKAV) or, when the pair has no row yet, inserts one (device
// number and name, person ID and name, the eight numbers); a row with access
// mode 0 deletes the pair's rows. The source rows stay as they are (FL1
// stays TRUE until the reader program has carried them). The pending flag and
// the code are set only once the copy is committed.
WynikPrzepisania PrzepiszUprawnieniaDoMonitora();

// --- A device's rights copy rebuilt from what the device holds ---
// Both throw platform::db::DbError.

// Deletes every row of device `numer`.
void UsunUprawnieniaUrzadzenia(platform::db::Connection& monitor, const QString& numer);
// Inserts the row of one person in one device: the eight position codes as
// numbers, the device's number and name, the person's ID and name.
void WstawUprawnienie(platform::db::Connection& monitor, const UprawnienieDoPrzepisania& w);
