// The persons window's position list: which positions of a device are
// listed, the names, the fixed codes with their defined zones, and the item
// a slot opens at.
#include "reguly/ListaStanowisk.h"

#include <gtest/gtest.h>

namespace {

// Checks the list that PozycjeListyStanowiskOsoby builds and the index that PozycjaKoduNaLiscie
// finds in it. Helpers supply zones with nothing set and a full set of positions, and the
// parameterised cases vary the device's counts and the code looked up. The list runs remove item,
// positions of the device, then codes 200 to 216, so the expected indexes are counted through
// those three parts.
const TekstyListyStanowisk Teksty{QStringLiteral("   Usuń uprawnienie"), QStringLiteral("  - WSZYSTKO"),
                                  QStringLiteral("  - Tylko deponowanie")};

// 48 zeros per zone, four positions to a digit, cover all 192 positions, so no zone counts as
// defined until a test overwrites an entry.
StrefyUrzadzenia BezStref()
{
    StrefyUrzadzenia strefy;
    strefy.fill(QString(48, u'0'));
    return strefy;
}

std::vector<StanowiskoNaLiscie> Wszystkie192()
{
    std::vector<StanowiskoNaLiscie> s;
    for (int n = 1; n <= 192; ++n)
        s.push_back({QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')), QStringLiteral("K%1").arg(n)});
    // A row whose code is also a fixed one: 202 must still be listed once, from the fixed codes,
    // and not again as a position.
    s.push_back({QStringLiteral("202"), QStringLiteral("dane")});
    return s;
}

// Cuts each item to its three-character code; the remove item starts with three spaces and so
// yields a blank code.
QStringList Kody(const QStringList& pozycje)
{
    QStringList kody;
    for (const QString& p : pozycje)
        kody << p.left(3);
    return kody;
}

struct Numeracja {
    const char* opis;
    int klucze;
    int schowki;
    QStringList pozycje;  // the position codes listed, in order
};

class PozycjeListy : public ::testing::TestWithParam<Numeracja> {};

// All 192 positions go in, so the counts alone decide what stays. With 20 keys and 4 lockers, 001
// to 020 and 033 to 036 remain: 1 + 24 + 17 = 42 items.
TEST_P(PozycjeListy, ListOnlyTheKeysAndLockersOfTheDevice)
{
    const Numeracja& p = GetParam();
    const QStringList pozycje = PozycjeListyStanowiskOsoby(Wszystkie192(), {p.klucze, p.schowki}, BezStref(), Teksty);
    QStringList oczekiwane{QStringLiteral("   ")};
    oczekiwane << p.pozycje;
    for (int kod = 200; kod <= 216; ++kod)
        oczekiwane << QString::number(kod);
    EXPECT_EQ(Kody(pozycje), oczekiwane);
}

QStringList Zakres(int od, int doKiedy)
{
    QStringList kody;
    for (int n = od; n <= doKiedy; ++n)
        kody << QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
    return kody;
}

INSTANTIATE_TEST_SUITE_P(Przypadki, PozycjeListy,
                         ::testing::Values(Numeracja{"20 keys, 4 lockers", 20, 4, Zakres(1, 20) + Zakres(33, 36)},
                                           Numeracja{"16 keys, no lockers", 16, 0, Zakres(1, 16)},
                                           Numeracja{"no counts", 0, 0, {}}));

TEST(ListaStanowisk, ItemsCarryTheNamesTheFixedTextsAndTheDefinedZones)
{
    StrefyUrzadzenia strefy = BezStref();
    // Zone n sits at index n - 2, so this is zone 5, shown under code 205.
    strefy[5 - 2] = QStringLiteral("1") + QString(47, u'0');
    strefy[6 - 2] = QString();  // a Null zone
    const std::vector<StanowiskoNaLiscie> stanowiska{
        {QStringLiteral("001"), QStringLiteral("Biuro")}, {QStringLiteral("002"), QStringLiteral("   ")},
        {QStringLiteral("003"), QString()}};
    const QStringList pozycje = PozycjeListyStanowiskOsoby(stanowiska, {3, 0}, strefy, Teksty);
    // An assertion that stops the test, since the checks below index up to item 20.
    ASSERT_EQ(pozycje.size(), 1 + 3 + 17);
    EXPECT_EQ(pozycje[0], QStringLiteral("   Usuń uprawnienie"));
    EXPECT_EQ(pozycje[1], QStringLiteral("001  -  Biuro"));
    // A blank name and a null one both give the same dash placeholder after the separator.
    EXPECT_EQ(pozycje[2], QStringLiteral("002  -      -    "));
    EXPECT_EQ(pozycje[3], QStringLiteral("003  -      -    "));
    EXPECT_EQ(pozycje[4], QStringLiteral("200  - WSZYSTKO"));
    EXPECT_EQ(pozycje[5], QStringLiteral("201  - Tylko deponowanie"));
    EXPECT_EQ(pozycje[6], QStringLiteral("202"));
    // Code 200 is item 4, so 205 is item 4 + 5 = 9. Only a defined zone gets the suffix; the null
    // zone 6 leaves 206 bare, like a zone of zeros.
    EXPECT_EQ(pozycje[9], QStringLiteral("205  aktywna  "));
    EXPECT_EQ(pozycje[10], QStringLiteral("206"));
    EXPECT_EQ(pozycje[20], QStringLiteral("216"));
}

struct Wybor {
    const char* kod;
    int pozycja;
};

class PozycjaKodu : public ::testing::TestWithParam<Wybor> {};

TEST_P(PozycjaKodu, OpensAtTheItemOfTheCodeTheRemoveItemOrNone)
{
    StrefyUrzadzenia strefy = BezStref();
    // Zone 5 is defined so that item 205 has text after its code, and the lookup has to find it
    // all the same.
    strefy[5 - 2] = QStringLiteral("F") + QString(47, u'0');
    const QStringList pozycje = PozycjeListyStanowiskOsoby(
        {{QStringLiteral("001"), QStringLiteral("A")}, {QStringLiteral("002"), QStringLiteral("B")}}, {2, 0}, strefy,
        Teksty);
    EXPECT_EQ(PozycjaKoduNaLiscie(pozycje, QString::fromLatin1(GetParam().kod)), GetParam().pozycja);
}

// With two keys, 200 is item 3, so 202 is 5 and 205 is 8. Blank, empty and "000" mean the remove
// item. "003" is beyond the keys, and "2" must not match as a prefix of 200, so both give -1.
INSTANTIATE_TEST_SUITE_P(Przypadki, PozycjaKodu,
                         ::testing::Values(Wybor{"002", 2}, Wybor{"205", 3 + 2 + 3}, Wybor{"202", 3 + 2},
                                           Wybor{" ", 0}, Wybor{"000", 0}, Wybor{"", 0}, Wybor{"250", -1},
                                           Wybor{"003", -1}, Wybor{"2", -1}));

}  // namespace
