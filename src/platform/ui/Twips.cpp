/*
 * Converts between twips, 1440 to the inch, and pixels, and places and sizes widgets in twips.
 * Each conversion asks for the current scale, taken from the override if one is set, otherwise
 * from the primary screen's logical DPI. The overrides are shared by the whole process and nothing
 * is cached, so a change affects later calls but does not move widgets already placed.
 */
#include "ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {

constexpr double TwipsPerInch = 1440.0;
// Zero or less means no override; a positive value serves both axes.
double overrideTwipsPerPixel = 0.0;
QSize overrideScreenSize;

double fromDpi(double dpi)
{
    // 96 DPI gives 1440 / 96 = 15, which is also the fallback for an unusable DPI.
    return dpi > 0 ? TwipsPerInch / dpi : 15.0;
}

QScreen* screen()
{
    return QGuiApplication::primaryScreen();
}

int roundToInt(double value)
{
    // Rounds to the nearest, halves away from zero. At 15 twips per pixel, 100 twips become 7
    // pixels, and those read back as 105, so a twips value need not survive the round trip.
    return int(std::lround(value));
}

}  // namespace

void setTwipsPerPixelOverride(double twipsPerPixel)
{
    overrideTwipsPerPixel = twipsPerPixel;
}

double twipsPerPixelX()
{
    if (overrideTwipsPerPixel > 0)
        return overrideTwipsPerPixel;
    return fromDpi(screen() ? screen()->logicalDotsPerInchX() : 96.0);
}

double twipsPerPixelY()
{
    if (overrideTwipsPerPixel > 0)
        return overrideTwipsPerPixel;
    return fromDpi(screen() ? screen()->logicalDotsPerInchY() : 96.0);
}

int twipsToPixelsX(double twips) { return roundToInt(twips / twipsPerPixelX()); }
int twipsToPixelsY(double twips) { return roundToInt(twips / twipsPerPixelY()); }
int pixelsToTwipsX(int pixels) { return roundToInt(pixels * twipsPerPixelX()); }
int pixelsToTwipsY(int pixels) { return roundToInt(pixels * twipsPerPixelY()); }

void setScreenSizeOverride(QSize pixels)
{
    overrideScreenSize = pixels;
}

QSize screenSizePixels()
{
    // A size with either side zero or less counts as no override, so passing QSize() restores the
    // real screen.
    if (!overrideScreenSize.isEmpty())
        return overrideScreenSize;
    return screen() ? screen()->size() : QSize(1024, 768);
}

int screenWidthTwips()
{
    return pixelsToTwipsX(screenSizePixels().width());
}

int screenHeightTwips()
{
    return pixelsToTwipsY(screenSizePixels().height());
}

int leftTwips(const QWidget* widget) { return pixelsToTwipsX(widget->x()); }
int topTwips(const QWidget* widget) { return pixelsToTwipsY(widget->y()); }
int widthTwips(const QWidget* widget) { return pixelsToTwipsX(widget->width()); }
int heightTwips(const QWidget* widget) { return pixelsToTwipsY(widget->height()); }

void moveTwips(QWidget* widget, double left, double top)
{
    widget->move(twipsToPixelsX(left), twipsToPixelsY(top));
}

void moveTwipsWithinParent(QWidget* widget, double left, double top)
{
    QPoint place(twipsToPixelsX(left), twipsToPixelsY(top));
    // A widget without a parent is moved unclamped. In a parent 300 pixels wide, a widget 400 wide
    // asked to stand at 50 gets min(50, -100) = -100, then max(-100, 0) = 0.
    if (const QWidget* parent = widget->parentWidget()) {
        // The far edges first: a widget larger than its parent keeps its
        // left and top edge in sight.
        place.setX(std::max(std::min(place.x(), parent->width() - widget->width()), 0));
        place.setY(std::max(std::min(place.y(), parent->height() - widget->height()), 0));
    }
    widget->move(place);
}

void resizeTwips(QWidget* widget, double width, double height)
{
    widget->resize(twipsToPixelsX(width), twipsToPixelsY(height));
}

void setGeometryTwips(QWidget* widget, double left, double top, double width, double height)
{
    // Width and height are rounded on their own, not from the far edges, so equal sizes in twips
    // stay equal in pixels wherever the widget stands.
    widget->setGeometry(twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width),
                        twipsToPixelsY(height));
}

// The single-side setters pass the other coordinate or size on in pixels, so it picks up no
// rounding from a trip through twips.
void setLeftTwips(QWidget* widget, double left) { widget->move(twipsToPixelsX(left), widget->y()); }
void setTopTwips(QWidget* widget, double top) { widget->move(widget->x(), twipsToPixelsY(top)); }
void setWidthTwips(QWidget* widget, double width)
{
    widget->resize(twipsToPixelsX(width), widget->height());
}
void setHeightTwips(QWidget* widget, double height)
{
    widget->resize(widget->width(), twipsToPixelsY(height));
}

}  // namespace platform::ui
