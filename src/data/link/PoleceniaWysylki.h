#pragma once

// What the device window's tool bar hands to the reader program: the whole
// configuration of one device, and the person rows marked to be sent again.
// The records and rows wait until the send timer carries them through.

#include "core/Wiadomosc.h"
#include "tables/Terminale.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// What queueing a device's configuration came to.
struct WynikWysylkiKonfiguracji {
    // The status line's texts in the order they came ("0012 Wysyłam
    // konfigurację ", then one per zone sent); the configuration window's
    // status label shows the first.
    QStringList komunikaty;
    // A record or the command that failed; nothing further was posted.
    std::optional<Wiadomosc> blad;
    // "SAZMIANY" was posted: the send timer is to run.
    bool uruchomWysylke = false;
};

// Queues the configuration of `urzadzenie` (the current device as loaded):
// its parameter record, the eight time-window records and, unless it is a
// TROM panel, its zones (1..8 for a device numbered below 400, 1..16 from 400
// on), then posts "SAZMIANY" with the operator `idOperatora`. A TROM panel
// raises ZmianaListyUrzadzen itself, having no zone records to raise it.
// Checks nothing about the reader program or the device: callers that must,
// use SprawdzWysylkeKonfiguracji first.
WynikWysylkiKonfiguracji WyslijKonfiguracjeUrzadzenia(const Urzadzenie& urzadzenie, long idOperatora);

// After person rows were marked to be sent again: slot 001 emptied, the
// person-change code `kod` (KodOsoby) and the pending flag raised, for the
// send timer to post.
void ZglosOsobyDoWyslania(std::uint8_t kod);
