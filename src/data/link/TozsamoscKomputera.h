#pragma once

// This computer's identity in mailbox slot 9999/005: every copy of this
// program writes its computer's host name there, so a copy that finds another
// name knows that the program runs on another computer of the installation
// too (which disturbs the configuration backup's handshake).

// The identity check of the status timer (every 30 ticks, before the
// heartbeat check). An empty slot gets this computer's name. Another
// computer's name gives, once per run, a critical message (texts 284, the name,
// ".", 285), raises g().InnyKonfiguratorOstrzezony and writes this computer's
// name back; after that warning another name is left in the slot.
void SprawdzTozsamoscKomputera();

// Writes this computer's host name into slot 005 (start-up). False when the
// write did not reach the database.
bool ZapiszTozsamoscKomputera();
