#pragma once

// Commands for one device that the reader program carries out: read back
// the configuration stored in the device, read the device's events again
// from a date, and take a panel's forced-open alarm as acknowledged.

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

// Acknowledges the forced-open alarm of panel `numer`: appends its record "n"
// (no data) to the send file, posts "SAZMIANY" with the operator's ID and
// writes "True" into the panel's row 209. Nothing waits for the reply here.
// Each step runs only when the one before it got through: a record that
// can't be appended posts nothing and leaves row 209 alone. A failure
// returns the message to show.
std::optional<Wiadomosc> PotwierdzAlarmDrzwi(const QString& numer, long idOperatora);

// Appends the command record "8" for position `pozycja` (1..192, as three
// digits) of device `numer` to the send file. Nothing is posted here: the key
// view announces its commands with one "SAZMIANY" at its next tick. A record
// that can't be appended returns the message to show.
std::optional<Wiadomosc> DopiszPolecenieKlucza(const QString& numer, int pozycja);
