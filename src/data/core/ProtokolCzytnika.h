#pragma once

// The bytes of the interface card reader's line (RS-485 through KWR-LINK) and
// what the program takes from a reply: pure functions, values in and out.

#include <QString>

#include <optional>

namespace ProtokolCzytnika {

// Every card field is this long; its first characters may be the card
// system's prefix.
inline constexpr int DlugoscPolaKarty = 14;

// The check character of a command frame: the exclusive-or of the codes of
// the command's characters and of the closing ETX, from 0 (STX not counted).
QChar ZnakKontrolny(const QString& komenda);

// STX, the command, ETX and its check character (which may be character 0).
QString RamkaKomendy(const QString& komenda);

// An address sequence followed by ENQ.
QString Adresowanie(const QString& adres);

// DLE followed by "1": a poll's reply taken.
QString Potwierdzenie();

// A poll's reply is over once it holds STX, EOT, character 0, character 1 or
// ETX (and is then acknowledged).
bool OdpowiedzZakonczona(const QString& odpowiedz);

// The card field of a reply: the 14 characters ending two before its first
// ETX. Nothing while there is no ETX, or when the first stands before
// position 17 (counted from 1) and leaves no room for the field: such a
// reply is no card, and polling goes on.
std::optional<QString> PoleKarty(const QString& odpowiedz);

}  // namespace ProtokolCzytnika
