#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace platform::ui {

// Window layout lengths are in twips, 1/1440 inch. A pixel is 1440 / DPI
// twips at the primary screen's logical DPI: 15 twips per pixel at 96 dpi,
// 12 at 120 dpi. Conversions round to whole pixels, as the window system
// does, so a length read back is a multiple of the twips per pixel.
double twipsPerPixelX();
double twipsPerPixelY();

// Replaces the screen's figure (e.g. 15 in a test that needs a fixed scale);
// 0 returns to the screen's own.
void setTwipsPerPixelOverride(double twipsPerPixel);

int twipsToPixelsX(double twips);
int twipsToPixelsY(double twips);
int pixelsToTwipsX(int pixels);
int pixelsToTwipsY(int pixels);

// The primary screen's size in twips (the runtime's Screen.Width/Height),
// from its size in pixels.
int screenWidthTwips();
int screenHeightTwips();
QSize screenSizePixels();
// Replaces the screen's size in pixels (a test laying a window out for
// 1024 x 768); an empty size returns to the screen's own.
void setScreenSizeOverride(QSize pixels);

// Geometry of a widget in twips, relative to its parent as Qt's is.
int leftTwips(const QWidget* widget);
int topTwips(const QWidget* widget);
int widthTwips(const QWidget* widget);
int heightTwips(const QWidget* widget);
void moveTwips(QWidget* widget, double left, double top);
// Moves `widget` to `left`, `top`, but no further than keeps it whole
// within its parent.
void moveTwipsWithinParent(QWidget* widget, double left, double top);
void resizeTwips(QWidget* widget, double width, double height);
void setGeometryTwips(QWidget* widget, double left, double top, double width, double height);
void setLeftTwips(QWidget* widget, double left);
void setTopTwips(QWidget* widget, double top);
void setWidthTwips(QWidget* widget, double width);
void setHeightTwips(QWidget* widget, double height);

}  // namespace platform::ui
