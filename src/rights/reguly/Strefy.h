#pragma once

// The zone string: 48 hexadecimal digits, a bitmap of the key positions
// 1..192. Digit i (from the left, 1..48) covers positions 4(i-1)+1..4i;
// within it the lowest position is the least significant bit. Positions 1,
// 6 and 192 are "12", 45 zeros and "8". 48 zeros are an empty zone.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <bitset>

inline constexpr int DlugoscKoduStrefy = 48;
inline constexpr int PozycjeStrefy = 192;

// Bit p-1 is position p.
using MapaStrefy = std::bitset<PozycjeStrefy>;

// The value 0..15 of a hexadecimal digit (either case), -1 for anything else.
int CyfraSzesnastkowa(QChar znak);

// The value 0..15 of one digit of a zone string; lower case reads like upper
// case, anything that is no hexadecimal digit reads as 0.
int WartoscCyfryStrefy(QChar znak);

// A Null column is read as an empty text: no zone.

// The positions of a zone string, digit by digit: a digit that is missing
// (a short string) or no hexadecimal digit is 0, characters beyond the 48th
// are not read.
MapaStrefy OdczytajStrefe(QStringView kod);

// Whether a stored value defines a zone: anything but an empty value or
// zeros alone (of any length).
bool StrefaZdefiniowana(QStringView kod);

// The zone strings of zones 2..16 of a device (element 0 is zone 2).
using StrefyUrzadzenia = std::array<QString, 15>;

// The codes ("202".."216", in zone order) of the device's zones that hold
// position `pozycja`.
QStringList KodyStrefZPozycja(const StrefyUrzadzenia& strefy, int pozycja);
