#pragma once

// Person IDs that more than one row of Osoby holds: a database from before
// the IDs were kept unique, which the schema upgrade leaves as it is. Such
// persons share one login entry; the start-up names them once.

#include "core/Wiadomosc.h"

#include <optional>

// The message naming the IDs held twice or more (the first 20, then how many
// there are in all), as a warning; nothing when every ID is held once or
// the persons can't be read.
std::optional<Wiadomosc> WiadomoscOPowtorzonychIdOsob();
