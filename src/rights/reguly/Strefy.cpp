/*
 * Decodes a zone string digit by digit into a bitmap and answers which of a device's zones hold a
 * key position, decoding each string afresh on every call.
 */
#include "reguly/Strefy.h"

#include "reguly/KodStanowiska.h"

#include <QStringList>

#include <algorithm>

int CyfraSzesnastkowa(QChar znak)
{
    const char16_t c = znak.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

int WartoscCyfryStrefy(QChar znak)
{
    return std::max(CyfraSzesnastkowa(znak), 0);
}

MapaStrefy OdczytajStrefe(QStringView kod)
{
    MapaStrefy mapa;
    const int cyfry = int(std::min<qsizetype>(kod.size(), DlugoscKoduStrefy));
    for (int i = 0; i < cyfry; ++i) {
        const int v = WartoscCyfryStrefy(kod[i]);
        // Bit b of digit i is position 4i+b+1: a leading "2" sets only b = 1, so position 2.
        for (int b = 0; b < 4; ++b)
            mapa[std::size_t(4 * i + b)] = (v >> b) & 1;
    }
    return mapa;
}

bool StrefaZdefiniowana(QStringView kod)
{
    return std::any_of(kod.begin(), kod.end(), [](QChar c) { return c != u'0'; });
}

QStringList KodyStrefZPozycja(const StrefyUrzadzenia& strefy, int pozycja)
{
    QStringList kody;
    // Positions count from 1; the check keeps pozycja - 1 inside the bitset, whose operator[] has
    // no range check.
    if (pozycja < 1 || pozycja > PozycjeStrefy)
        return kody;
    for (std::size_t i = 0; i < strefy.size(); ++i) {
        if (OdczytajStrefe(strefy[i])[std::size_t(pozycja - 1)])
            kody << KodStrefy(int(i) + 2);
    }
    return kody;
}
