#pragma once

// The alert texts the reader program shows when an event of a given type
// comes from a device: Monitor\komunikat.txt under the base folder, one
// record of 500 bytes per event type (TekstKomunikatu: the text in
// Windows-1250, blank-padded, cut at 500), numbered from 1, without a header.
// The file grows to the highest record written; records never written are
// zero bytes and read as empty texts. After every store "Zmiana" in mailbox
// slot 008 tells the reader program to read the file again.

#include "core/Wiadomosc.h"

#include <QString>

#include <array>
#include <optional>

// One record of the file.
struct TekstKomunikatu {
    static constexpr int Dlugosc = 500;
};

// An event type of the list: its record and the text id of its name.
struct RodzajAlarmu {
    int rekord;
    int idTekstu;
};

// The event types in list order. Records 1..27 are the text id - 100 (23, 24
// and 25 belong to no type); the last seven follow in list order.
inline constexpr std::array<RodzajAlarmu, 31> RodzajeAlarmow = {{
    {1, 101},   {2, 102},   {3, 103},   {4, 104},   {5, 105},   {6, 106},   {7, 107},   {8, 108},
    {9, 109},   {10, 110},  {11, 111},  {12, 112},  {13, 113},  {14, 114},  {15, 115},  {16, 116},
    {17, 117},  {18, 118},  {19, 119},  {20, 120},  {21, 121},  {22, 122},  {26, 126},  {27, 127},
    {28, 527},  {29, 536},  {30, 161},  {31, 128},  {32, 133},  {33, 131},  {34, 137},
}};

// The file of the alert texts.
QString PlikTekstowAlarmow();

// The text of a record without its leading and trailing blanks; empty when
// the file is missing (it is not created) or can't be read, or the record
// was never written.
QString CzytajTekstAlarmu(int rekord);

// Stores the text, without its leading and trailing blanks, in its record
// (the Monitor folder and the file made when missing; a character the code
// page lacks becomes "?") and then posts "Zmiana" into slot 008. A record
// that can't be written posts nothing; either failure comes back as the
// critical message to show.
std::optional<Wiadomosc> ZapiszTekstAlarmu(int rekord, const QString& tekst);
