#pragma once

// The steps of the send timer (the device window's TimerWysylka): it carries
// a send through to the reader program, polling the mailbox every tick until
// the reader program answers. Each step reads and writes the mailbox and the
// flags of zmianyDoWyslania() and returns what came of it; the window shows
// it (status line, busy state, persons grid) in the order of the steps:
//
//   3. persons   slot 001: post the person-change code while the slot is
//                free, then wait for "OK*" or "ERR*"
//   4. devices   slot 003: wait for the reply to this program's own
//                "SAZMIANY" (never for a reply that stood there before it)
//   5. "DODAJ"   post it once the set of devices changed, but never while a
//                "SAZMIANY" reply is still awaited, so that one reply never
//                settles both
//   6. the end   nothing left to wait for

#include "core/Wiadomosc.h"

#include <optional>

// --- Persons (slot 001), while ZmianyOsobDoWyslania is up ---
enum class OdpowiedzOsob {
    NieCzeka,    // no person rows pending
    KodWyslany,  // the slot was free: KodAkcjiOsoby posted
    Czekam,      // no reply yet
    OK,          // carried out: ZmianyOsobDoWyslania lowered, the slot emptied
    Blad,        // refused ("ERR*"): the slot emptied, the flag stays up
    BladZapisu,  // the code could not be posted: the flag stays up
};
struct KrokOsob {
    OdpowiedzOsob odpowiedz = OdpowiedzOsob::NieCzeka;
    std::optional<Wiadomosc> blad;  // with BladZapisu
};
KrokOsob WysylkaOsob();

// --- Devices (slot 003), while this program's "SAZMIANY" awaits its reply ---
enum class OdpowiedzUrzadzen {
    NieCzeka,  // nothing of this program's awaits a reply
    Czekam,
    // Carried out: every device still marked is sent, ZmianaListyUrzadzen and
    // the three record flags lowered.
    OK,
    // Refused: ZmianaListyUrzadzen lowered; the devices stay marked and the
    // record flags up, so the next update command offers the records again.
    Blad,
};
OdpowiedzUrzadzen WysylkaUrzadzen();

// --- "DODAJ" (slot 003) ---
struct KrokDodaj {
    bool wyslano = false;
    std::optional<Wiadomosc> blad;  // it could not be posted: ZmianaUrzadzen stays up
};
// Posts "DODAJ" while ZmianaUrzadzen is up, no "SAZMIANY" reply is awaited
// and this send has not posted it yet (`wyslanyWTejWysylce`, kept by the
// caller for one send); then ZmianaUrzadzen falls and the status timer awaits
// the reply.
KrokDodaj WysylkaDodaj(bool& wyslanyWTejWysylce);

// --- The end ---
// No person rows pending and no "SAZMIANY" reply awaited.
bool WysylkaZakonczona();
