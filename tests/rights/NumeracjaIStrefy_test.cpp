// The numbering of a depository's keys and lockers, and the zones: the
// lenient reading of a zone string, "zone defined", and the zone codes that
// hold a position.
#include "reguly/NumeracjaStanowisk.h"
#include "reguly/Strefy.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks how key and locker counts become position numbers, and how zone strings become sets of
// positions. Lockers start just after the key count rounded up to a multiple of 16, which leaves a
// gap of numbers that belong to neither. A zone string is read as hexadecimal digits of four
// positions each, and the last test searches a device's zones for a position and expects their
// codes. Each test builds its own data, so their order doesn't matter.
TEST(NumeracjaStanowisk, LockersFollowTheKeysBlocksOf16)
{
    // For 40 keys, rounding up gives 48, so lockers start at 49 and 41 to 48 are refused. The
    // first locker number is computed even with no lockers: 20 keys give 33, yet 33 is not a
    // position.
    const struct {
        int klucze, schowki;
        int pierwszySchowek;
        std::vector<int> pozycje, nie;
    } przypadki[] = {
        {20, 4, 33, {1, 20, 33, 36}, {0, 21, 32, 37}},
        {32, 2, 33, {1, 32, 33, 34}, {35}},
        {40, 8, 49, {40, 49, 56}, {41, 48, 57}},
        {16, 2, 17, {16, 17, 18}, {19}},
        {1, 1, 17, {1, 17}, {2, 16, 18}},
        {20, 0, 33, {1, 20}, {21, 33}},        // no lockers
        {0, 3, 1, {1, 2, 3}, {4}},             // no keys: the lockers start at 1
        {192, 0, 193, {192}, {193}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(testing::Message() << p.klucze << " keys, " << p.schowki << " lockers");
        const NumeracjaStanowisk n{p.klucze, p.schowki};
        EXPECT_EQ(n.PierwszySchowek(), p.pierwszySchowek);
        for (const int poz : p.pozycje)
            EXPECT_TRUE(n.JestPozycja(poz)) << poz;
        for (const int poz : p.nie)
            EXPECT_FALSE(n.JestPozycja(poz)) << poz;
        // The list holds keys and lockers only; numbers in the gap would make it longer than the
        // two counts together.
        EXPECT_EQ(int(n.Pozycje().size()), p.klucze + p.schowki);
    }
    const NumeracjaStanowisk n{20, 4};
    EXPECT_TRUE(n.JestKluczem(20));
    EXPECT_FALSE(n.JestSchowkiem(20));
    EXPECT_TRUE(n.JestSchowkiem(33));
    EXPECT_EQ(NumeracjaStanowisk({3, 2}).Pozycje(), (std::vector<int>{1, 2, 3, 17, 18}));
}

// Position p is bit p - 1. Positions must start at 1, as 0 would wrap to a huge index.
MapaStrefy Mapa(const std::vector<int>& pozycje)
{
    MapaStrefy mapa;
    for (const int p : pozycje)
        mapa.set(std::size_t(p - 1));
    return mapa;
}

TEST(Strefy, ZoneStringsAreReadDigitByDigit)
{
    const QString zera47(47, u'0');
    // The lowest bit of a digit is its first position. In "12...8", digit 1 gives position 1,
    // digit 2 gives 4 + 2 = 6, and the 48th digit, 8, gives 188 + 4 = 192.
    const struct {
        const char* nazwa;
        QString kod;
        std::vector<int> pozycje;
        bool zdefiniowana;
    } przypadki[] = {
        {"Null", QString(), {}, false},
        {"empty", QStringLiteral(""), {}, false},
        {"all zeros", QString(48, u'0'), {}, false},
        {"a full digit", QStringLiteral("F") + zera47, {1, 2, 3, 4}, true},
        {"positions 1, 6, 192", QStringLiteral("12") + QString(45, u'0') + QStringLiteral("8"), {1, 6, 192}, true},
        {"lower case", QStringLiteral("a") + zera47, {2, 4}, true},
        {"no hexadecimal digit reads 0", QStringLiteral("G1") + QString(46, u'0'), {5}, true},
        {"short: the missing digits are 0", QStringLiteral("3"), {1, 2}, true},
        {"short zeros", QStringLiteral("0000"), {}, false},
        {"beyond 48 characters unread", QString(48, u'0') + QStringLiteral("F"), {}, true},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        EXPECT_EQ(OdczytajStrefe(p.kod), Mapa(p.pozycje));
        // Being defined is checked apart from the map because the two can differ: an F as the 49th
        // character sets no position, yet the zone counts as defined.
        EXPECT_EQ(StrefaZdefiniowana(p.kod), p.zdefiniowana);
    }
    // 48 digits of f must fill the whole map, with no bit left over.
    MapaStrefy wszystkie;
    wszystkie.set();
    EXPECT_EQ(OdczytajStrefe(QString(48, u'f')), wszystkie);
}

TEST(Strefy, TheCodesOfTheZonesHoldingAPosition)
{
    // Index i answers to code 202 + i, so index 14 is 216. Entries not assigned here stay null and
    // hold no position.
    StrefyUrzadzenia strefy;
    strefy[0] = QStringLiteral("1") + QString(47, u'0');         // zone 2: position 1
    strefy[1] = QString(48, u'0');                                // zone 3: nothing
    strefy[2] = QStringLiteral("3");                              // zone 4, short: positions 1, 2
    strefy[14] = QString(47, u'0') + QStringLiteral("8");         // zone 16: position 192
    // Codes come in ascending zone order, and the short string of zone 4 counts like a full one.
    EXPECT_EQ(KodyStrefZPozycja(strefy, 1), (QStringList{"202", "204"}));
    EXPECT_EQ(KodyStrefZPozycja(strefy, 2), (QStringList{"204"}));
    EXPECT_EQ(KodyStrefZPozycja(strefy, 3), QStringList());
    EXPECT_EQ(KodyStrefZPozycja(strefy, 192), (QStringList{"216"}));
    // Positions just outside 1 to 192 give an empty list.
    EXPECT_EQ(KodyStrefZPozycja(strefy, 0), QStringList());
    EXPECT_EQ(KodyStrefZPozycja(strefy, 193), QStringList());
}

}  // namespace
