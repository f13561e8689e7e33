#pragma once

// The pending changes: what waits to be sent to the reader program, how it is
// to be posted, and which of this program's posts in mailbox slot 003 still
// await their reply. Raised by whoever changes the configuration; the update
// command and the send timer of the device window post them and lower them,
// the status timer reads the replies it awaits.

#include <cstdint>

// The person-change codes (KodAkcjiOsoby): what the last change of a person
// concerned. The reader program takes the code from slot 001.
namespace KodOsoby {
inline constexpr std::uint8_t Nazwisko = 0;         // the name
inline constexpr std::uint8_t Karta = 1;            // the card
inline constexpr std::uint8_t PrawaLubWaznosc = 2;  // rights, validity or the active flag
inline constexpr std::uint8_t Pin = 3;              // the PIN
inline constexpr std::uint8_t Usunieta = 4;         // the person was removed
inline constexpr std::uint8_t RekordZwolniony = 100;  // the removed person's record was freed
}  // namespace KodOsoby

struct ZmianyDoWyslania {
    // --- What waits to be sent ---
    bool ZmianyOsobDoWyslania = false;  // person rows of devices changed
    bool ZmianaListyUrzadzen = false;   // devices marked for sending, or the time windows changed
    bool ZmianaUrzadzen = false;        // the set of devices changed: post "DODAJ"
    bool BramkiDoWyslania = false;      // time windows changed: their records go with every marked device
    bool ParametryDoWyslania = false;   // device parameters changed: the parameter record goes
    bool StrefyDoWyslania = false;      // zone records are in the send file already

    // --- How it is posted ---
    std::uint8_t KodAkcjiOsoby = 0;       // the kind of the last person change, posted into slot 001
    bool WyslijOsobyPoKonfiguracji = false;  // a device's configuration was sent: its persons follow
    bool AktualizujPoAktywacji = false;   // the device window opens the pending list when it is activated

    // --- Replies awaited in slot 003 ---
    // Each is raised only once this program's own command reached the mailbox,
    // so a reply left in the slot from before is never taken for its answer.
    bool CzekamNaZmiany = false;    // "SAZMIANY" of the update command: the send timer waits
    bool CzekamNaDodaj = false;     // "DODAJ" of the send timer: the status timer waits
    bool OdczytKonfiguracji = false;  // "KONFIG" of the current device: the status timer waits
    // The operator took over the configuration read back; the backup imports it.
    bool WprowadzOdczytanaKonfiguracje = false;
};

ZmianyDoWyslania& zmianyDoWyslania();
