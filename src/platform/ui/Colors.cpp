#include "ui/Colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace platform::ui {

namespace {

// The window system's colour indexes (the low byte of a system colour).
QPalette::ColorRole systemRole(quint32 index)
{
    switch (index) {
    case 0x01: return QPalette::Window;           // desktop
    case 0x04: return QPalette::Window;           // menu
    case 0x05: return QPalette::Base;             // window background
    case 0x06: return QPalette::Shadow;           // window frame
    case 0x07: return QPalette::WindowText;       // menu text
    case 0x08: return QPalette::Text;             // window text
    case 0x0D: return QPalette::Highlight;        // selected item
    case 0x0E: return QPalette::HighlightedText;  // selected text
    case 0x0F: return QPalette::Button;           // button face
    case 0x10: return QPalette::Dark;             // button shadow
    case 0x11: return QPalette::PlaceholderText;  // grey (disabled) text
    case 0x12: return QPalette::ButtonText;       // button text
    case 0x14: return QPalette::Light;            // 3D highlight
    case 0x15: return QPalette::Shadow;           // 3D dark shadow
    case 0x16: return QPalette::Midlight;         // 3D light
    case 0x17: return QPalette::ToolTipText;
    case 0x18: return QPalette::ToolTipBase;
    default: return QPalette::Window;
    }
}

}  // namespace

QColor fromVbColor(VbColor color)
{
    if (isSystemColor(color))
        return QGuiApplication::palette().color(systemRole(color & 0xFF));
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

VbColor toVbColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return vbRGB(rgb.red(), rgb.green(), rgb.blue());
}

}  // namespace platform::ui
