#pragma once

// The zone string, the one form in which a zone of a key depository is stored
// (Terminale.Strefa1..Strefa16, Monitor of a depository) and passed on: 48
// hexadecimal digits, a bitmap of the key positions 1..192. Digit i (from the
// left, 1..48) covers positions 4(i-1)+1..4i; within it the lowest position
// is the least significant bit. Positions 1, 6 and 192 are "12", 45 zeros and
// "8". 48 zeros are an empty zone.

#include <QString>
#include <QStringView>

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

// The positions of a stored zone string, read leniently: only a value of 48
// characters is decoded; any other length (empty, a NULL column, the 24 zeros
// of older databases, a damaged value) is an empty zone.
MapaStrefy OdczytajKodStrefy(QStringView kod);

// The zone string of `mapa`: 48 upper-case digits.
QString ZapiszKodStrefy(const MapaStrefy& mapa);

// An empty zone: 48 zeros.
QString PustyKodStrefy();

// Whether a stored value defines a zone: anything but an empty value or
// zeros alone (of any length).
bool StrefaZdefiniowana(QStringView kod);
