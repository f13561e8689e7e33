/*
 * Computes where the lockers start and lists the valid positions in ascending order.
 */
#include "reguly/NumeracjaStanowisk.h"

int NumeracjaStanowisk::KoniecBlokuKluczy() const
{
    constexpr int Blok = 16;
    // Integer division rounds up: 20 keys give 35 / 16 * 16 = 32, and 16 keys stay at 16.
    return (klucze + Blok - 1) / Blok * Blok;
}

std::vector<int> NumeracjaStanowisk::Pozycje() const
{
    std::vector<int> pozycje;
    for (int p = 1; p <= klucze; ++p)
        pozycje.push_back(p);
    for (int p = PierwszySchowek(); p <= OstatniSchowek(); ++p)
        pozycje.push_back(p);
    return pozycje;
}
