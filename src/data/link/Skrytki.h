#pragma once

// The mailbox shared with the reader program: the rows of the pseudo device
// "9999" in table klucze, one slot per row number, and the tests by which this
// program recognises the reader program's replies. Every slot is read and
// written through CzytajZapiszKlucz.

#include "core/Wiadomosc.h"

#include <QString>

#include <cstdint>
#include <optional>

// The pseudo device whose rows form the mailbox.
inline const QString SkrzynkaWymiany = QStringLiteral("9999");

// Slots (row numbers of the mailbox device).
inline constexpr std::uint8_t SkrytkaZmianOsob = 1;    // person-change code, reply OK/ERR
inline constexpr std::uint8_t SkrytkaKopii = 2;        // STOP / CZEKAM / KOPIAOK
inline constexpr std::uint8_t SkrytkaPolecen = 3;      // SAZMIANY, KONFIG, DODAJ, reply OK/ERR
inline constexpr std::uint8_t SkrytkaRaportow = 4;     // report settings
inline constexpr std::uint8_t SkrytkaKomputera = 5;    // host name of the computer running this program
inline constexpr std::uint8_t SkrytkaObecnosci = 7;    // heartbeat of the reader program
inline constexpr std::uint8_t SkrytkaKomunikatow = 8;  // "Zmiana" after the alert texts changed

// Device rows written by this program.
inline constexpr std::uint8_t WierszZegara = 207;      // "2010-10-10" asks every device to set its clock
inline const QString UstawienieZegara = QStringLiteral("2010-10-10");
inline constexpr std::uint8_t WierszPotwierdzeniaAlarmu = 209;  // "True": the forced-open alarm acknowledged

// Replies of the reader program are recognised by how they begin (letter case
// matters); a reply padded with blanks to the column's width matches as well.
bool PasujeOK(const QString& tekst);      // "OK*"
bool PasujeERR(const QString& tekst);     // "ERR*"
bool PasujeCZEKAM(const QString& tekst);  // "CZEKAM*"

// A slot holding nothing but blanks (or nothing at all) is empty.
bool SkrytkaPusta(const QString& tekst);

// A text as a fixed-length buffer holds it: cut to `dlugosc` characters or
// padded with blanks on the right.
QString TekstStalejDlugosci(const QString& tekst, int dlugosc);

// Reads the text of a mailbox slot (a missing slot reads as a single blank).
QString CzytajSkrytke(std::uint8_t skrytka);

// Writes a text into a mailbox slot (its TXT only). False when the write did
// not reach the database.
bool ZapiszSkrytke(std::uint8_t skrytka, const QString& tekst);

// "Zmiana" into slot 008 (TXT only): the alert texts changed. Nothing comes
// back once it is in the mailbox; a write that failed returns the critical
// message to show.
std::optional<Wiadomosc> OglosZmianeKomunikatow();

// "SAZMIANY" into slot 003 with the operator's ID in CZAS, for records whose
// reply nobody waits for (the key view's commands for a position): nothing
// is awaited, so a later reply settles only a wait raised by its own command.
// A write that failed returns the critical message to show.
std::optional<Wiadomosc> OglosZmiany(long idOperatora);

// --- Commands whose reply this program waits for ---
// Each returns nothing once the command is in the mailbox, and only then is
// its reply awaited; a write that failed returns the critical message to show
// (the command and the database's reason), and nothing is awaited.

// The person-change code into slot 001, as decimal text.
std::optional<Wiadomosc> WyslijKodZmianOsob(std::uint8_t kod);
// "SAZMIANY" into slot 003 with the operator's ID in CZAS: the reader program
// takes the send file. Its reply is awaited (CzekamNaZmiany). A "DODAJ" whose
// reply was still awaited is overwritten unanswered: it is posted again later
// (ZmianaUrzadzen), so one reply never settles both.
std::optional<Wiadomosc> WyslijPolecenieZmian(long idOperatora);
// "DODAJ" into slot 003 (CZAS kept): the set of devices changed. Its reply is
// awaited (CzekamNaDodaj).
std::optional<Wiadomosc> WyslijPolecenieDodaj();
