#pragma once

// The check that guards sending a device's configuration: the reader program
// must be running to take it, the device must be connected, and a device of
// version "35" takes no changes from this program.

#include "core/Wiadomosc.h"

#include <QString>

#include <optional>

// Nothing when the configuration of device `numer` may be sent; otherwise the
// message of the first check that fails, in this order: the reader program is
// not alive (text 981); row 208 of the device says there is no connection
// (text 280, the number and "."); the device's version is "35".
std::optional<Wiadomosc> SprawdzWysylkeKonfiguracji(const QString& numer);
