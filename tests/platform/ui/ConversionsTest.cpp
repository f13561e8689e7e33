// Window-system colours and twips, the two units every window's layout uses.
#include "ui/Colors.h"
#include "ui/Twips.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>

#include <ostream>

using namespace platform::ui;

// The PrintTo() below has to stay in this type's namespace, because GoogleTest finds it by the
// type of its argument.
struct ColorCase {
    VbColor value;
    int red, green, blue;
};

// Test names and failure messages show the colour as the window system writes it.
void PrintTo(const ColorCase& c, std::ostream* os)
{
    *os << "&H" << std::hex << std::uppercase << c.value;
}

class VbColorConversion : public ::testing::TestWithParam<ColorCase> {};

// Red is the lowest byte, then green, then blue, the reverse of the usual web order. In 0xC0FFFF
// the low FF is red 255, the middle FF green 255 and the top C0 blue 192.
TEST_P(VbColorConversion, RedIsTheLowByteBothWays)
{
    const ColorCase c = GetParam();
    const QColor color = fromVbColor(c.value);
    EXPECT_EQ(color.red(), c.red);
    EXPECT_EQ(color.green(), c.green);
    EXPECT_EQ(color.blue(), c.blue);
    EXPECT_EQ(toVbColor(color), c.value);
    EXPECT_EQ(vbRGB(c.red, c.green, c.blue), c.value);
}

INSTANTIATE_TEST_SUITE_P(Colours, VbColorConversion,
                         ::testing::Values(ColorCase{0x0000FF, 255, 0, 0},        // red
                                           ColorCase{0x00C000, 0, 192, 0},        // green
                                           ColorCase{0xFF0000, 0, 0, 255},        // blue
                                           ColorCase{0xC0FFFF, 255, 255, 192},    // light yellow
                                           ColorCase{0xC0E0FF, 255, 224, 192},
                                           ColorCase{0xFFFFFF, 255, 255, 255},
                                           ColorCase{0x000000, 0, 0, 0}));

TEST(VbColor, SystemColoursComeFromThePalette)
{
    // System colours carry the top bit and an index in place of colour bytes. Plain white lacks
    // that bit, although all its colour bytes are full.
    EXPECT_TRUE(isSystemColor(0x80000012));
    EXPECT_FALSE(isSystemColor(0xFFFFFF));
    const QPalette palette = QGuiApplication::palette();
    EXPECT_EQ(fromVbColor(0x80000012), palette.color(QPalette::ButtonText));
    EXPECT_EQ(fromVbColor(0x8000000F), palette.color(QPalette::Button));
    EXPECT_EQ(fromVbColor(0x80000005), palette.color(QPalette::Base));
}

TEST(Twips, ScreenScaleIs1440PerLogicalInch)
{
    // The expected scale is worked out from the screen in use, so the test holds at any
    // resolution; at 96 dots per inch it would be 15 twips to a pixel.
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
    EXPECT_DOUBLE_EQ(twipsPerPixelX(), 1440.0 / dpi);
    EXPECT_EQ(twipsToPixelsX(1440), qRound(dpi));
    EXPECT_EQ(screenWidthTwips(),
              qRound(QGuiApplication::primaryScreen()->size().width() * 1440.0 / dpi));
}

class TwipsAt96Dpi : public ::testing::Test {
protected:
    // A fixed scale makes the numbers below independent of the screen. It is shared state, so
    // TearDown() sets it back to 0 for tests that need the screen's own scale.
    void SetUp() override { setTwipsPerPixelOverride(15); }
    void TearDown() override { setTwipsPerPixelOverride(0); }
};

TEST_F(TwipsAt96Dpi, FifteenTwipsPerPixelRoundedToWholePixels)
{
    EXPECT_EQ(twipsToPixelsX(5700), 380);
    EXPECT_EQ(twipsToPixelsY(100), 7);  // 6.67 pixels round to 7
    EXPECT_EQ(pixelsToTwipsX(380), 5700);
    EXPECT_EQ(pixelsToTwipsY(7), 105);  // read back: a multiple of 15
}

TEST_F(TwipsAt96Dpi, WidgetGeometryInTwips)
{
    QWidget parent;
    QWidget child(&parent);
    // Divided by 15 and rounded: 8000 gives 533, 2000 gives 133, 3495 gives 233 and 975 gives 65.
    setGeometryTwips(&child, 8000, 2000, 3495, 975);
    EXPECT_EQ(child.geometry(), QRect(533, 133, 233, 65));
    // Reading back multiplies the whole pixels, so 8000 returns as 533 * 15 = 7995; a position set
    // in twips may come back slightly different.
    EXPECT_EQ(leftTwips(&child), 7995);
    EXPECT_EQ(topTwips(&child), 1995);
    setLeftTwips(&child, 1500);
    // 5500 / 15 is 366.67, which rounds to 367. Setting the left edge and the height leaves the
    // top and the width alone.
    setHeightTwips(&child, 5500);
    EXPECT_EQ(child.geometry(), QRect(100, 133, 233, 367));
    EXPECT_EQ(widthTwips(&child), 3495);
}
