#pragma once

// This computer's identity in mailbox slot 9999/005: every copy of this
// program writes its computer's host name there, so a copy that finds another
// name knows that the program runs on another computer of the installation
// too (which disturbs the configuration backup's handshake).

#include "core/Wiadomosc.h"

#include <optional>

// The identity check of the status timer (every 30 ticks, before the
// heartbeat check). An empty slot gets this computer's name. Another
// computer's name, once per run, raises
// stanCzytnika().InnyKonfiguratorOstrzezony, writes this computer's name back
// and returns the critical message to show (texts 284, the name, ".", 285);
// after that warning another name is left in the slot.
std::optional<Wiadomosc> SprawdzTozsamoscKomputera();

// Writes this computer's host name into slot 005 (start-up). False when the
// write did not reach the database.
bool ZapiszTozsamoscKomputera();
