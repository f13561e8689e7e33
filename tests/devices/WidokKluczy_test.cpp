// The key view's buttons: their places in the grid, and what each position
// shows for its state code and event code, as key position or locker, marked
// by the operator, and through the special codes of versions "A0" and "a0".

#include "devices/FWidokKluczy.h"
#include "devices/PrzyciskKlucza.h"
#include "link/StanKlucza.h"
#include "state/ProgramState.h"
#include "ui/FormRegistry.h"
#include "ui/Label.h"
#include "ui/Twips.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QTimer>

#include <optional>

using platform::ui::VbColor;
namespace vbcolor = platform::ui::vbcolor;

namespace {

// Colours keep red in the low byte: 0xC0C0FF is red 255, green 192, blue 192, a light red.
constexpr VbColor JasnaCzerwien = 0xC0C0FF;
// A look no state gives, painted before a case so that "unchanged" shows.
constexpr VbColor KolorPoprzedni = 0x123456;
// An open locker is also a real picture, so the colour beside it is what tells an untouched button
// from a painted one.
constexpr ObrazKlucza ObrazPoprzedni = ObrazKlucza::SchowekOtwarty;

// What the tests compare of a button. Equality covers visibility, colour and picture together, so
// one EXPECT_EQ also catches a change in a part that a case meant to stay as it was.
struct Wyglad {
    bool widoczny;
    VbColor tlo;
    ObrazKlucza obraz;
    friend bool operator==(const Wyglad&, const Wyglad&) = default;
};

// GoogleTest finds this operator through the type's namespace and prints readable looks when a
// comparison fails.
std::ostream& operator<<(std::ostream& os, const Wyglad& w)
{
    // std::hex stays set on the stream, so std::dec has to follow the colour or the picture number
    // would come out in hexadecimal too.
    return os << (w.widoczny ? "visible" : "hidden") << ", colour 0x" << std::hex << w.tlo << std::dec
              << ", picture " << int(w.obraz);
}

// Expected looks; an empty part means as painted before.
Wyglad Oczekiwany(std::optional<VbColor> tlo, std::optional<ObrazKlucza> obraz, bool widoczny = true)
{
    // An empty part falls back to what poprzedni() painted, so such an expectation holds only if
    // poprzedni() ran on that position before the step under test.
    return {widoczny, tlo.value_or(KolorPoprzedni), obraz.value_or(ObrazPoprzedni)};
}

class WidokKluczyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetProgramState();
        // Fixes 15 twips to a pixel (1440 twips to an inch at 96 pixels per inch), so the expected
        // positions do not depend on the screen the tests run on.
        platform::ui::setTwipsPerPixelOverride(15);
    }
    void TearDown() override
    {
        resetProgramState();
        platform::ui::setTwipsPerPixelOverride(0);
    }

    // The view, its refresh timer stopped: no tick repaints what a test painted.
    FWidokKluczy& widok()
    {
        FWidokKluczy& f = platform::ui::form<FWidokKluczy>();
        f.TimerPobieranie->stop();
        return f;
    }

    // isHidden() reports a button that was itself hidden. isVisible() would also be false for a
    // button whose window is not shown, and no test here shows the window.
    Wyglad wyglad(int n) { return {!widok().Klucz(n).isHidden(), widok().Klucz(n).kolorTla(), widok().Klucz(n).obraz()}; }

    // Paints position n with the look no state gives, visible.
    void poprzedni(int n) { widok().Klucz(n).pokaz({true, KolorPoprzedni, ObrazPoprzedni}); }
};

// Position n stands in column (n - 1) % 16 and row (n - 1) / 16, both from 0: position 100 gives
// 99 = 6 * 16 + 3, so column 3, row 6.
TEST_F(WidokKluczyTest, PositionsStandInTwelveRowsOfSixteen)
{
    FWidokKluczy& f = widok();
    using namespace platform::ui;
    // ASSERT rather than EXPECT: the lines below index positions up to 192 and need both arrays
    // complete.
    ASSERT_EQ(f.Klucz.indexes().size(), 192);
    ASSERT_EQ(f.LNumer.indexes().size(), 192);
    EXPECT_EQ(f.Klucz.lowerBound(), 1);
    const int numer = heightTwips(&f.LNumer(1));
    // The step from one column to the next is a button's width plus a gap of 50 twips. The row
    // step below adds the number label's height and 150, as each label stands above its button.
    const int w = widthTwips(&f.Klucz(1)) + 50;
    const int h = heightTwips(&f.Klucz(1)) + numer + 150;

    // Lengths in twips land on whole pixels.
    const auto x = [](int twips) { return twipsToPixelsX(twips); };
    const auto y = [](int twips) { return twipsToPixelsY(twips); };

    struct Miejsce {
        int n, kolumna, rzad;
    };
    // The cases take the grid's corners, the wrap from 16 to 17 and one position inside. The first
    // element names its type so that the list's type can be deduced.
    for (const Miejsce m : {Miejsce{1, 0, 0}, {16, 15, 0}, {17, 0, 1}, {100, 3, 6}, {177, 0, 11}, {192, 15, 11}}) {
        SCOPED_TRACE(m.n);
        EXPECT_EQ(f.LNumer(m.n).text(), QString::number(m.n));
        EXPECT_EQ(f.LNumer(m.n).pos(), QPoint(x(100 + w * m.kolumna), y(10 + h * m.rzad)));
        EXPECT_EQ(f.Klucz(m.n).pos(), QPoint(x(100 + w * m.kolumna), y(10 + h * m.rzad + numer)));
    }
    // Position 192 is in the last row, so the picture box begins 100 twips under the whole grid.
    EXPECT_EQ(f.Picture1->y(), y(topTwips(&f.Klucz(192)) + heightTwips(&f.Klucz(192)) + 100));
    EXPECT_EQ(f.Picture1->width(), x(200 + 16 * w));
    EXPECT_EQ(f.width(), x(800 + 16 * w));
}

// Keys take up whole rows: 20 keys need two rows, 32 positions, so lockers begin at 33. No keys
// give 1, and 192 keys give 193, past the last button, so no locker is left.
TEST_F(WidokKluczyTest, KeysFillWholeRowsAndLockersFollow)
{
    const std::pair<int, int> granice[] = {{0, 1}, {1, 17}, {16, 17}, {17, 33}, {20, 33}, {192, 193}};
    for (const auto& [klucze, pierwszy] : granice)
        EXPECT_EQ(PierwszySchowek(klucze), pierwszy) << klucze << " keys";

    FWidokKluczy& f = widok();
    // The field holds the position of the first locker: a smaller n is drawn as a key, that one
    // and later ones as lockers. The 48 positions below cover two rows of keys and one of lockers.
    f.LiczbaStanowisk = PierwszySchowek(20);
    for (int n = 1; n <= 48; ++n) {
        f.UstawStanKlucza(n, 1, 1);
        EXPECT_EQ(f.Klucz(n).obraz(), n < 33 ? ObrazKlucza::Klucz : ObrazKlucza::SchowekZamkniety) << n;
    }
}

// Events 7, 8 and 12 turn a locker light red where 1 leaves it grey, but codes 2, 5, 100 and 255
// keep their own colour. A key turns light red for code 0 alone. Codes 3, 6 and 99 leave a key
// untouched and a locker's picture as it was.
TEST_F(WidokKluczyTest, EachStateCodeOfAKeyAndOfALocker)
{
    struct Przypadek {
        int kod, typZD;
        Wyglad klucz, schowek;
    };
    using O = ObrazKlucza;
    constexpr VbColor Szary = vbcolor::ButtonFace;
    // clang-format off
    const Przypadek przypadki[] = {
        {0,   1,  Oczekiwany(Szary, O::Brak),            Oczekiwany(Szary, O::SchowekOtwarty)},
        {0,   7,  Oczekiwany(JasnaCzerwien, O::Brak),    Oczekiwany(JasnaCzerwien, O::SchowekOtwarty)},
        {0,   8,  Oczekiwany(JasnaCzerwien, O::Brak),    Oczekiwany(JasnaCzerwien, O::SchowekOtwarty)},
        {0,   12, Oczekiwany(JasnaCzerwien, O::Brak),    Oczekiwany(JasnaCzerwien, O::SchowekOtwarty)},
        {1,   1,  Oczekiwany(Szary, O::Klucz),           Oczekiwany(Szary, O::SchowekZamkniety)},
        {1,   12, Oczekiwany(Szary, O::Klucz),           Oczekiwany(JasnaCzerwien, O::SchowekZamkniety)},
        {2,   7,  Oczekiwany(vbcolor::Red, O::Brak),     Oczekiwany(vbcolor::Red, O::Brak)},
        {3,   1,  Oczekiwany({}, {}),                    Oczekiwany(Szary, {})},
        {3,   8,  Oczekiwany({}, {}),                    Oczekiwany(JasnaCzerwien, {})},
        {4,   1,  Oczekiwany(Szary, O::Brak),            Oczekiwany(Szary, O::SchowekOtwarty)},
        {4,   7,  Oczekiwany(Szary, O::Brak),            Oczekiwany(JasnaCzerwien, O::SchowekOtwarty)},
        {5,   2,  Oczekiwany(Szary, O::Klucz),           Oczekiwany(vbcolor::Green, O::SchowekZamkniety)},
        {5,   12, Oczekiwany(Szary, O::Klucz),           Oczekiwany(vbcolor::Green, O::SchowekZamkniety)},
        {6,   2,  Oczekiwany({}, {}),                    Oczekiwany(Szary, {})},
        {99,  1,  Oczekiwany({}, {}),                    Oczekiwany(Szary, {})},
        {100, 1,  Oczekiwany(vbcolor::Black, O::Brak),   Oczekiwany(vbcolor::Black, O::Brak)},
        {255, 7,  Oczekiwany(vbcolor::Black, O::Brak),   Oczekiwany(vbcolor::Black, O::Brak)},
    };
    // clang-format on
    constexpr int Klucz = 5;
    // With the first locker at 17, position 5 is a key and position 20 a locker.
    constexpr int Schowek = 20;
    FWidokKluczy& f = widok();
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(testing::Message() << "code " << p.kod << ", event " << p.typZD);
        f.LiczbaStanowisk = 17;
        // Both positions are painted afresh for each case. Otherwise an expected "unchanged" would
        // be measured against the look the case before left.
        poprzedni(Klucz);
        poprzedni(Schowek);
        f.UstawStanKlucza(Klucz, std::uint8_t(p.kod), std::int16_t(p.typZD));
        f.UstawStanKlucza(Schowek, std::uint8_t(p.kod), std::int16_t(p.typZD));
        EXPECT_EQ(wyglad(Klucz), p.klucz);
        EXPECT_EQ(wyglad(Schowek), p.schowek);
        // Plain state codes must not move the boundary between keys and lockers.
        EXPECT_EQ(f.LiczbaStanowisk, 17);
    }
}

// The marked events are 1, 7 and 12 with 100 added. They override the state code: black, no
// picture, for a key and a locker alike.
TEST_F(WidokKluczyTest, AMarkedPositionIsBlackUntilUnmarked)
{
    struct Przypadek {
        const char* co;
        int n, kod;
        Wyglad odznaczony;
    };
    const Przypadek przypadki[] = {
        {"key", 3, 1, Oczekiwany(vbcolor::ButtonFace, ObrazKlucza::Klucz)},
        {"locker", 30, 5, Oczekiwany(vbcolor::Green, ObrazKlucza::SchowekZamkniety)},
    };
    FWidokKluczy& f = widok();
    // Version "A0" is needed because code 46 hides a position there; under "57" the same code is
    // plain.
    f.WersjaUrzadzenia = QStringLiteral("A0");
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.co);
        f.LiczbaStanowisk = 17;
        f.UstawStanKlucza(p.n, 46, 1);  // hidden first: marking shows it again
        ASSERT_FALSE(wyglad(p.n).widoczny);
        for (const int zaznaczony : {101, 107, 112}) {
            f.UstawStanKlucza(p.n, std::uint8_t(p.kod), std::int16_t(zaznaczony));
            EXPECT_EQ(wyglad(p.n), Oczekiwany(vbcolor::Black, ObrazKlucza::Brak)) << zaznaczony;
        }
        // Event 1 drops the mark and the look comes from the state code again: locker 30 with code
        // 5 turns green and closed.
        f.UstawStanKlucza(p.n, std::uint8_t(p.kod), 1);
        EXPECT_EQ(wyglad(p.n), p.odznaczony);
    }
}

// One pass over a device, position by position: what each shows and where
// the first locker stands after it.
TEST_F(WidokKluczyTest, VersionCodesThatMoveTheBoundaryHideOrMakeLockers)
{
    // One step: the position and code sent, the look expected there, and the first locker's
    // position afterwards, which the next step starts from.
    struct Krok {
        int n, kod;
        Wyglad wyglad;
        int pierwszySchowek;
    };
    using O = ObrazKlucza;
    constexpr VbColor Szary = vbcolor::ButtonFace;
    // In "A0", 75 + k makes position n a key with code k and moves the first locker to n + 1: 78
    // on 5 is code 3, boundary 6. 83 + k makes it a locker and moves the boundary to n - 1: 88 on
    // 64 is code 5, boundary 63. In "a0" positions 1 and 4 show as lockers below an unmoved
    // boundary. "A1" shows that the version is matched exactly.
    struct Przebieg {
        const char* wersja;
        std::vector<Krok> kroki;
    };
    // clang-format off
    const Przebieg przebiegi[] = {
        {"A0", {
            {5,  78, Oczekiwany({}, {}),                 6},   // a key with code 3: as before
            {6,  1,  Oczekiwany(Szary, O::SchowekZamkniety), 6},
            {7,  75, Oczekiwany(Szary, O::Brak),         8},   // a key with code 0
            {10, 46, Oczekiwany({}, {}, false),          8},   // hidden
            {11, 1,  Oczekiwany(Szary, O::SchowekZamkniety), 8},
            {40, 86, Oczekiwany(Szary, {}),              39},  // a locker with code 3
            {41, 1,  Oczekiwany(Szary, O::SchowekZamkniety), 39},
            {60, 82, Oczekiwany({}, {}),                 61},  // a key with code 7
            {61, 95, Oczekiwany(Szary, {}),              60},  // a locker with code 12
            {62, 74, Oczekiwany(Szary, {}),              60},  // below the ranges: a plain code
            {63, 96, Oczekiwany(Szary, {}),              60},  // above them too
            {64, 88, Oczekiwany(vbcolor::Green, O::SchowekZamkniety), 63},
        }},
        {"57", {
            {5,  46, Oczekiwany({}, {}),                 17},  // a plain code 46 on a key
            {6,  78, Oczekiwany({}, {}),                 17},
            {20, 86, Oczekiwany(Szary, {}),              17},
        }},
        {"a0", {
            {1,  1,  Oczekiwany(Szary, O::SchowekZamkniety), 17},
            {2,  1,  Oczekiwany(Szary, O::Klucz),        17},
            {4,  0,  Oczekiwany(Szary, O::SchowekOtwarty), 17},
            {5,  46, Oczekiwany({}, {}),                 17},
            {17, 1,  Oczekiwany(Szary, O::SchowekZamkniety), 17},
        }},
        {"A1", {
            {1,  1,  Oczekiwany(Szary, O::Klucz),        17},
            {4,  46, Oczekiwany({}, {}),                 17},
            {7,  75, Oczekiwany({}, {}),                 17},
        }},
    };
    // clang-format on
    FWidokKluczy& f = widok();
    for (const Przebieg& przebieg : przebiegi) {
        f.WersjaUrzadzenia = QString::fromLatin1(przebieg.wersja);
        // Each version starts from the same boundary. Within a pass it is not reset, so the order
        // of the steps matters.
        f.LiczbaStanowisk = 17;
        // Painted before the first step, not between steps, so a step that disturbed a later
        // position shows where that one is expected unchanged.
        for (const Krok& k : przebieg.kroki)
            poprzedni(k.n);
        for (const Krok& k : przebieg.kroki) {
            SCOPED_TRACE(testing::Message() << przebieg.wersja << ", position " << k.n << ", code " << k.kod);
            f.UstawStanKlucza(k.n, std::uint8_t(k.kod), 1);
            EXPECT_EQ(wyglad(k.n), k.wyglad);
            EXPECT_EQ(f.LiczbaStanowisk, k.pierwszySchowek);
        }
    }
}

// Under "A0" codes 46, 78 and 86 would hide a real position or move the boundary, so they are the
// ones most able to do harm from outside the range.
TEST_F(WidokKluczyTest, APositionOutsideTheButtonsChangesNothing)
{
    FWidokKluczy& f = widok();
    f.WersjaUrzadzenia = QStringLiteral("A0");
    f.LiczbaStanowisk = 17;
    for (int n = 1; n <= 192; ++n)
        poprzedni(n);
    // Just past the last button, the largest byte, a number beyond a byte, and zero and a negative
    // below the first position.
    for (const int n : {193, 255, 1000, 0, -1}) {
        for (const int kod : {1, 46, 78, 86}) {
            f.UstawStanKlucza(n, std::uint8_t(kod), 101);
            f.UstawStanKlucza(n, std::uint8_t(kod), 1);
        }
    }
    EXPECT_EQ(f.LiczbaStanowisk, 17);
    // Addressing position 193 must not have added a button to the array either.
    EXPECT_FALSE(f.Klucz.contains(193));
    // Each button must still be visible with the painted look; ASSERT stops at the first that
    // differs instead of reporting up to 192 failures.
    for (int n = 1; n <= 192; ++n)
        ASSERT_EQ(wyglad(n), Oczekiwany({}, {})) << n;
}

}  // namespace
