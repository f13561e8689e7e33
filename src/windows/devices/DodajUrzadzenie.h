#pragma once

// Adding a device: the add commands of the device window's command menu ask
// for a number and a name, insert the device with the defaults of its type,
// journal it and open the device configuration window on it.

#include <QString>

#include <cstdint>
#include <optional>

// The device number an operator's answer gives: the leading number of its
// first four characters (blanks skipped) as four digits ("12ab" -> "0012",
// "12345" -> "1234", " 7" -> "0007"). Nothing for a number below 1, for 9999
// (the mailbox's pseudo device) and for an answer without digits.
std::optional<QString> NumerUrzadzeniaZOdpowiedzi(const QString& odpowiedz);

// Adds a device of type `typ` (1 KAV, 2 TROM, 3 BEL) whose type word is
// `slowoTypu`. Asks for the number and the name; refuses a wrong number
// (text 17), a number in use (texts 18 and 19) and a name longer than the
// 20-character column (text 88), each without a change. After the insert the
// new device is the current one (biezaceUrzadzenie(), with the values of the
// new row: name, type, counts, empty zones, no version), journal row 524
// names it, the pending changes ZmianaListyUrzadzen and ZmianaUrzadzen are
// raised and the configuration window FNazwyKluczy is shown on it.
//
// Returns whether the device was added, so that the caller can refill its
// device list. When the insert fails (its error is shown by the statement
// executor) nothing else happens: no journal row, no flag, no window, and
// the current device stays what it was.
bool DodajUrzadzenie(std::uint8_t typ, const QString& slowoTypu);
