// The zone string: positions to digits and back, and the lenient reading of
// what a database may hold.
#include "core/KodStrefy.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Positions count from 1 and the bits of the map from 0, hence the p - 1. A position 0 would fall
// outside the map.
MapaStrefy Mapa(const std::vector<int>& pozycje)
{
    MapaStrefy mapa;
    for (const int p : pozycje)
        mapa.set(p - 1);
    return mapa;
}

TEST(KodStrefy, PositionsAndDigitsGoBothWays)
{
    // Each digit holds four positions, the lowest one in its lowest bit, so 48 digits cover 192.
    // Position 1 makes the first digit 1, position 6 is the second bit of the second digit, 2, and
    // 192 is the top bit of the last digit, 8.
    const struct {
        std::vector<int> pozycje;
        QString kod;
    } przypadki[] = {
        {{}, QString(48, QLatin1Char('0'))},
        {{1, 6, 192}, QStringLiteral("12") + QString(45, QLatin1Char('0')) + QStringLiteral("8")},
        {{1, 2, 3, 4, 5}, QStringLiteral("F1") + QString(46, QLatin1Char('0'))},
        {{189, 190, 191, 192}, QString(47, QLatin1Char('0')) + QStringLiteral("F")},
    };
    for (const auto& p : przypadki) {
        EXPECT_EQ(ZapiszKodStrefy(Mapa(p.pozycje)), p.kod);
        EXPECT_EQ(OdczytajKodStrefy(p.kod), Mapa(p.pozycje)) << p.kod.toStdString();
    }
    MapaStrefy wszystkie;
    wszystkie.set();
    EXPECT_EQ(ZapiszKodStrefy(wszystkie), QString(48, QLatin1Char('F')));
    EXPECT_EQ(PustyKodStrefy(), QString(48, QLatin1Char('0')));
}

TEST(KodStrefy, StoredValuesAreReadLeniently)
{
    const QString zera47 = QString(47, QLatin1Char('0'));
    // Decoding needs exactly 48 characters, while being defined needs only some character other
    // than '0'. The two can differ: a value of the wrong length gives an empty map and still
    // counts as defined. "a" is 10, bits 1 and 3, so positions 2 and 4.
    const struct {
        QString kod;
        std::vector<int> pozycje;
        bool zdefiniowana;
    } przypadki[] = {
        {QString(), {}, false},
        {QString(24, QLatin1Char('0')), {}, false},
        {QStringLiteral("0000"), {}, false},
        {QStringLiteral("a") + zera47, {2, 4}, true},    // lower case like upper case
        {QStringLiteral("G") + zera47, {}, true},        // no digit: 0, yet something is stored
        {QStringLiteral("1") + QString(46, QLatin1Char('0')), {}, true},  // 47 characters: not decoded
        {QStringLiteral("3") + QString(48, QLatin1Char('0')), {}, true},  // 49 characters: not decoded
    };
    for (const auto& p : przypadki) {
        EXPECT_EQ(OdczytajKodStrefy(p.kod), Mapa(p.pozycje)) << p.kod.toStdString();
        EXPECT_EQ(StrefaZdefiniowana(p.kod), p.zdefiniowana) << p.kod.toStdString();
    }
}

}  // namespace
