// The version thresholds: text comparisons, numeric thresholds and the
// header layouts of a received configuration.
#include "tables/WersjaUrzadzenia.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Every threshold for one version code. Text columns first, then the
// number and the numeric thresholds.
struct VersionCase {
    const char* kod;
    bool bezZmian;       // == "35"
    bool jednaLinia;     // >= "52"
    bool ponownyOdczyt;  // > "53" and not "55"
    bool aktywacjaKart;  // >= "57"
    int numer;
    int liniiStref;      // 8 up to 43, else 16
    bool liniaBezId;     // 35 or 41
    bool idNaPoczatku;   // > 41
    bool pelnaKarta;     // >= 42
    bool samPin;         // > 43
    bool rekord35;       // == 35
    bool jezykOsob;      // >= 58
};

// Test names and failure messages show the case by its name.
void PrintTo(const VersionCase& c, std::ostream* os)
{
    *os << c.kod;
}

// clang-format off
const VersionCase kVersions[] = {
    //  code   =35    >=52   >53!55 >=57   num lines  35|41  >41    >=42   >43    =35    >=58
    {"35",  true,  false, false, false, 35,  8, true,  false, false, false, true,  false},
    {"34",  false, false, false, false, 34,  8, false, false, false, false, false, false},
    {"41",  false, false, false, false, 41,  8, true,  false, false, false, false, false},
    {"42",  false, false, false, false, 42,  8, false, true,  true,  false, false, false},
    {"43",  false, false, false, false, 43,  8, false, true,  true,  false, false, false},
    {"44",  false, false, false, false, 44, 16, false, true,  true,  true,  false, false},
    {"51",  false, false, false, false, 51, 16, false, true,  true,  true,  false, false},
    {"52",  false, true,  false, false, 52, 16, false, true,  true,  true,  false, false},
    {"53",  false, true,  false, false, 53, 16, false, true,  true,  true,  false, false},
    {"54",  false, true,  true,  false, 54, 16, false, true,  true,  true,  false, false},
    {"55",  false, true,  false, false, 55, 16, false, true,  true,  true,  false, false},
    {"56",  false, true,  true,  false, 56, 16, false, true,  true,  true,  false, false},
    {"57",  false, true,  true,  true,  57, 16, false, true,  true,  true,  false, false},
    {"58",  false, true,  true,  true,  58, 16, false, true,  true,  true,  false, true},
    {"60",  false, true,  true,  true,  60, 16, false, true,  true,  true,  false, true},
    // One character: above "57" as text, 6 as a number.
    {"6",   false, true,  true,  true,   6,  8, false, false, false, false, false, false},
    // A prefix is below the longer code; a blank below every digit.
    {"5",   false, false, false, false,  5,  8, false, false, false, false, false, false},
    {"5 ",  false, false, false, false,  5,  8, false, false, false, false, false, false},
    // A letter after a digit is above every digit: "5A" is above "57" as text.
    {"5A",  false, true,  true,  true,   5,  8, false, false, false, false, false, false},
    // Letters are above every numeric code as text, and no number.
    {"A0",  false, true,  true,  true,   0,  8, false, false, false, false, false, false},
    {"a1",  false, true,  true,  true,   0,  8, false, false, false, false, false, false},
    // No version reported (an empty WersjaDEP reads as two blanks).
    {"  ",  false, false, false, false,  0,  8, false, false, false, false, false, false},
    // Blanks before the digits are skipped by the number only.
    {" 58", false, false, false, false, 58, 16, false, true,  true,  true,  false, true},
};
// clang-format on

class VersionThresholdTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionThresholdTest, ClassesTheCodeAsTextAndAsNumber)
{
    const VersionCase& c = GetParam();
    const QString kod = QString::fromLatin1(c.kod);
    EXPECT_EQ(WersjaBezZmianZProgramu(kod), c.bezZmian);
    EXPECT_EQ(WersjaStrefaJednaLinia(kod), c.jednaLinia);
    EXPECT_EQ(WersjaPonownyOdczytZdarzen(kod), c.ponownyOdczyt);
    EXPECT_EQ(WersjaAktywacjaKart(kod), c.aktywacjaKart);
    EXPECT_EQ(NumerWersji(kod), c.numer);
    EXPECT_EQ(LiczbaLiniiStrefKonfiguracji(kod), c.liniiStref);
    EXPECT_EQ(WersjaLiniaOsobyBezIdOsoby(kod), c.liniaBezId);
    EXPECT_EQ(WersjaIdOsobyNaPoczatkuRekordu(kod), c.idNaPoczatku);
    EXPECT_EQ(WersjaPelnaKarta(kod), c.pelnaKarta);
    EXPECT_EQ(WersjaSamPin(kod), c.samPin);
    EXPECT_EQ(WersjaRekordOsoby35(kod), c.rekord35);
    EXPECT_EQ(WersjaJezykOsob(kod), c.jezykOsob);
}

INSTANTIATE_TEST_SUITE_P(Codes, VersionThresholdTest, ::testing::ValuesIn(kVersions),
                         [](const ::testing::TestParamInfo<VersionCase>& info) {
                             std::string name = "Code_";
                             for (const char* p = info.param.kod; *p; ++p)
                                 name += (*p == ' ') ? std::string("blank") : std::string(1, *p);
                             return name;
                         });

TEST(VersionCodeTest, AnEmptyOrNullCodeReadsAsTwoBlanks)
{
    EXPECT_EQ(KodWersji(QVariant()), QStringLiteral("  "));
    EXPECT_EQ(KodWersji(QString()), QStringLiteral("  "));
    EXPECT_EQ(KodWersji(QStringLiteral("57")), QStringLiteral("57"));
    EXPECT_EQ(KodWersji(QStringLiteral("5")), QStringLiteral("5"));
}

TEST(VersionCodeTest, TheRefusalOfVersion35IsTheFixedPolishMessage)
{
    EXPECT_EQ(KomunikatWersjiBezZmian(),
              QStringLiteral("W tej wersji depozytora nie można wprowadzać zmian z programu."));
}

struct HeaderCase {
    const char* name;
    const char* kod;
    int dlugosc;
    UkladNaglowka uklad;
};

// Test names and failure messages show the case by its name.
void PrintTo(const HeaderCase& c, std::ostream* os)
{
    *os << c.name;
}

class HeaderLayoutTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderLayoutTest, ChoosesTheLayoutByCodeAndLineLength)
{
    const HeaderCase& c = GetParam();
    EXPECT_EQ(UkladNaglowkaKonfiguracji(QString::fromLatin1(c.kod), c.dlugosc), c.uklad);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, HeaderLayoutTest,
    ::testing::Values(HeaderCase{"Version60Line22IsLong", "60", 22, UkladNaglowka::Dlugi},
                      HeaderCase{"Version57Line40IsLong", "57", 40, UkladNaglowka::Dlugi},
                      HeaderCase{"NoVersionLine22IsLong", "  ", 22, UkladNaglowka::Dlugi},
                      HeaderCase{"Version6IsBelow60AsText", "6", 22, UkladNaglowka::Dlugi},
                      HeaderCase{"Version60Line21IsNotRead", "60", 21, UkladNaglowka::Nieczytany},
                      HeaderCase{"Version61IsNotRead", "61", 22, UkladNaglowka::Nieczytany},
                      HeaderCase{"VersionA0Line10IsShortA", "A0", 10, UkladNaglowka::KrotkiA},
                      HeaderCase{"VersionA0Line11IsNotRead", "A0", 11, UkladNaglowka::Nieczytany},
                      HeaderCase{"VersionA0Line22IsNeverLong", "A0", 22, UkladNaglowka::Nieczytany},
                      HeaderCase{"VersionA1ShortLineIsShortSmallA", "a1", 3, UkladNaglowka::KrotkiMaleA},
                      HeaderCase{"VersionA1LongLineIsShortSmallA", "a1", 40, UkladNaglowka::KrotkiMaleA}),
    [](const ::testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.name); });

}  // namespace
