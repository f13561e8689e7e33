#pragma once

// The values of a device's parameters as the configuration window takes them
// from the operator: what a typed text stands for, the limits of each value,
// and how keys and lockers share the 192 positions (the keys take whole
// blocks of 16, the lockers follow them).

#include <QString>
#include <QStringView>

// The value labels of the configuration window, one per parameter (the four
// IP octets side by side).
namespace PoleParametru {
inline constexpr int Numer = 0;
inline constexpr int Nazwa = 1;
inline constexpr int IloscKluczy = 2;
inline constexpr int IloscSchowkow = 3;
inline constexpr int CzasRygla = 4;
inline constexpr int CzasSchowka = 5;
inline constexpr int PortCom = 6;
inline constexpr int PierwszyOktet = 7;
inline constexpr int OstatniOktet = 10;
inline constexpr int RemotePort = 11;
inline constexpr int CzasAZAS = 12;
inline constexpr int SaBramki = 14;
inline constexpr int AktywacjaKart = 15;
}  // namespace PoleParametru

// The port word of a device on LAN.
inline constexpr QLatin1StringView PortLAN("LAN");

// The whole number a typed text stands for: blanks anywhere are skipped, a
// sign may lead, then the digits; what follows them (a decimal point and its
// fraction, letters) is dropped. A text that doesn't begin with a number is 0.
int LiczbaWpisana(QStringView tekst);

// What parameter field `pole` shows and stores for the typed `tekst`: the
// name as typed; the counts 0..192 (the block rule apart); the bolt time
// 1..9, the opening time 1..99; the port 1..255 or "LAN" for 0 and below; an
// IP octet 0..255; the remote port, 4001 for 0 and below; the alarm
// time 0..250. The number fields show their whole number.
QString WartoscParametru(int pole, QStringView tekst);

// The most lockers that fit beside `iloscKluczy` keys: 192 less the keys'
// whole blocks of 16.
int NajwiecejSchowkow(int iloscKluczy);
// `iloscSchowkow` cut to what fits beside `iloscKluczy` keys.
int SchowkiObokKluczy(int iloscKluczy, int iloscSchowkow);
