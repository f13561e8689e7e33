#pragma once

#include <QColor>
#include <QtGlobal>

namespace platform::ui {

// Colours as the window system writes them: 0x00BBGGRR, red in the low byte
// (0xFF red, 0xC000 green, 0xFFFFFF white). A value with the highest bit set
// is a system colour, 0x800000nn for system colour index nn (0x80000012 the
// text of buttons), taken from the application's palette.
using VbColor = quint32;

constexpr VbColor vbRGB(int red, int green, int blue)
{
    return VbColor(red & 0xFF) | (VbColor(green & 0xFF) << 8) | (VbColor(blue & 0xFF) << 16);
}

namespace vbcolor {
constexpr VbColor Black = 0x000000;
constexpr VbColor White = 0xFFFFFF;
constexpr VbColor Red = 0x0000FF;
constexpr VbColor Green = 0x00C000;
constexpr VbColor Grey = 0xC0C0C0;
constexpr VbColor LightYellow = 0xC0FFFF;
constexpr VbColor ButtonFace = 0x8000000F;
constexpr VbColor ButtonText = 0x80000012;
constexpr VbColor WindowBackground = 0x80000005;
constexpr VbColor WindowText = 0x80000008;
}  // namespace vbcolor

constexpr bool isSystemColor(VbColor color) { return (color & 0x80000000u) != 0; }

// The colour a value stands for (system colours through the palette).
QColor fromVbColor(VbColor color);
// The 0x00BBGGRR value of a colour (alpha is dropped).
VbColor toVbColor(const QColor& color);

}  // namespace platform::ui
