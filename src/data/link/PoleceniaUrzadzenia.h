#pragma once

// Commands for one device that the reader program carries out: read back
// the configuration stored in the device, and read the device's events again
// from a date.

#include "core/Wiadomosc.h"

#include <QDate>
#include <QString>

#include <optional>

// Posts "KONFIG" with device `numer` into mailbox slot 003 (TXT and Nazwa in
// one write) and, only once it is there, raises OdczytKonfiguracji: the
// status timer then waits for the reply. A write that failed returns the
// critical message to show and raises nothing.
std::optional<Wiadomosc> WyslijPolecenieKonfig(const QString& numer);

// Appends the re-read record of device `numer` ("i" and `data` as yyMMdd) to
// the send file and posts "SAZMIANY" with the operator's ID. A record that
// can't be appended posts nothing; either failure returns the message.
std::optional<Wiadomosc> ZlecPonownyOdczytZdarzen(const QString& numer, const QDate& data, long idOperatora);
