#pragma once

// The numbering of a depository's positions: keys 1..K, then the lockers
// R+1..R+L, where R is K rounded up to a multiple of 16 (the keys fill
// whole blocks of 16). Numbers between K+1 and R are no positions.
// 20 keys and 4 lockers: keys 1..20, lockers 33..36.

#include <vector>

struct NumeracjaStanowisk {
    int klucze = 0;   // K
    int schowki = 0;  // L

    // R: the keys' blocks of 16.
    int KoniecBlokuKluczy() const;
    int PierwszySchowek() const { return KoniecBlokuKluczy() + 1; }
    int OstatniSchowek() const { return KoniecBlokuKluczy() + schowki; }

    bool JestKluczem(int pozycja) const { return pozycja >= 1 && pozycja <= klucze; }
    bool JestSchowkiem(int pozycja) const { return pozycja >= PierwszySchowek() && pozycja <= OstatniSchowek(); }
    // Whether `pozycja` is a position of the device, key or locker.
    bool JestPozycja(int pozycja) const { return JestKluczem(pozycja) || JestSchowkiem(pozycja); }

    // Every position in order: the keys, then the lockers.
    std::vector<int> Pozycje() const;
};
