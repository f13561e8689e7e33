#pragma once

// The version code of a device (Terminale.WersjaDEP, two characters written
// by the reader program) and the thresholds the program compares it with.
// Every test of a device's version goes through these functions, so that the
// whole program classes a code the same way.
//
// Two kinds of comparison are in use:
//  - as text, character by character in code order: "6" is above "53", and
//    codes beginning with a letter ("A0", "a1") are above every numeric code;
//    a shorter code that is the beginning of a longer one is below it ("5" is
//    below "52"), and blanks are below every digit;
//  - as a number: the code's leading digits (NumerWersji, read as every
//    leading number is, reguly/LiczbaZPoczatku.h), used by the
//    layouts of a configuration read back from a device. A code without
//    leading digits ("A0", two blanks) is 0 there, as any field read as a
//    number is.

#include <QString>
#include <QStringView>
#include <QVariant>

// The code as the comparisons see it: an empty or Null WersjaDEP reads as two
// blanks (a device that has not reported its version), any other value as
// stored.
QString KodWersji(const QVariant& wersjaDEP);

// Compares two codes as text in character-code order: < 0, 0 or > 0.
int PorownajWersje(QStringView wersja, QStringView prog);

// The version code taken as a number: its leading digits, 0 without any.
int NumerWersji(QStringView wersja);

// --- Thresholds compared as text ---

// Version "35": the device takes no configuration from the program; sending
// one is refused with KomunikatWersjiBezZmian().
bool WersjaBezZmianZProgramu(QStringView wersja);
QString KomunikatWersjiBezZmian();

// From "52" on a zone goes into the send file as one line of 48 characters;
// older versions take zones 1..8 only, six lines each.
bool WersjaStrefaJednaLinia(QStringView wersja);

// Above "53" and not "55": the device can read its events again from a date.
bool WersjaPonownyOdczytZdarzen(QStringView wersja);

// From "57" on: card activation in the parameter record, in the configuration
// window and in a received header; on a KAV device also the extra entry
// "Bez aktyw. kart" of the second time-window list.
bool WersjaAktywacjaKart(QStringView wersja);

// Version "A0" (exactly): a key position's state code can also hide the
// position or move the boundary between key positions and lockers (the key
// view's buttons).
bool WersjaPrzestawnychSchowkow(QStringView wersja);

// Version "a0" (exactly): positions 1 and 4 are lockers, whatever the key count.
bool WersjaSchowkowNaPozycjach1i4(QStringView wersja);

// The header layout of a configuration read back from a device, by the code
// and the header line's length.
enum class UkladNaglowka {
    Dlugi,        // code up to "60" as text and a line of at least 22 characters
    KrotkiA,      // code beginning with "A" and a line of exactly 10 characters
    KrotkiMaleA,  // code beginning with "a", any line length
    Nieczytany,   // any other header: nothing is read from it
};
UkladNaglowka UkladNaglowkaKonfiguracji(QStringView wersja, qsizetype dlugoscLinii);

// --- Thresholds compared as a number ---

// Zone lines of a received configuration: 8 up to version 43, else 16.
int LiczbaLiniiStrefKonfiguracji(QStringView wersja);

// Versions 35 and 41: a device numbered below 400 writes its person lines
// without the three-digit person ID in front, and they are taken as they are.
bool WersjaLiniaOsobyBezIdOsoby(QStringView wersja);

// Above 41: a person record begins with its person ID.
bool WersjaIdOsobyNaPoczatkuRekordu(QStringView wersja);

// From 42 on: a person record carries the whole 14-character card; below,
// 8 characters behind the installation's card prefix.
bool WersjaPelnaKarta(QStringView wersja);

// Above 43: a person record's PIN piece is the 4-character PIN alone (as on
// every TROM panel).
bool WersjaSamPin(QStringView wersja);

// Version 35 as a number: the oldest person-record layout (no second time
// window, no weekday byte, positions as three decimal digits).
bool WersjaRekordOsoby35(QStringView wersja);

// From 58 on: a received configuration also sets the language of the persons
// in use.
bool WersjaJezykOsob(QStringView wersja);
