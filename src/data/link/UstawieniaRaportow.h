#pragma once

// Changes of the report settings made on the device window's report panel.
// Each goes into the options and is saved at once, once per change:
// ZapiszPlikKonfiguracji posts the settings into slot 004 for the reader
// program and rewrites the options file; each returns the message of a file
// that could not be written, for the window to show.

#include "core/Wiadomosc.h"

#include <QTime>

#include <cstdint>
#include <optional>

// Report `raport` (0 the first, 1 the second) ticked at `godzina`: made, at
// that time ("hh:mm"); unticked (no time): not made, its time kept.
std::optional<Wiadomosc> ZmienGodzineRaportu(int raport, const std::optional<QTime>& godzina);
// The type (0..2) of report `raport`.
std::optional<Wiadomosc> ZmienTypRaportu(int raport, std::uint8_t typ);
// The longest time a key may stay taken, in hours.
std::optional<Wiadomosc> ZmienMaksCzasPobrania(std::uint8_t godziny);
// Whether keys held too long are detected.
std::optional<Wiadomosc> ZmienWykrywanieKluczyPrzetrzymanych(bool wykrywanie);
