/*
 * Keeps a pointer number per widget, in a dynamic property, and one for the whole application, in
 * a variable. Both setters first reduce unknown numbers to Default. BusyPointer puts back the
 * number it found, so nested guards must end in reverse order.
 */
#include "ui/MousePointer.h"

#include <QApplication>
#include <QCursor>
#include <QVariant>
#include <QWidget>

namespace platform::ui {

namespace {

constexpr char PointerProperty[] = "kavMousePointer";
int currentScreenPointer = mousepointer::Default;

int normalized(int pointer)
{
    return pointer == mousepointer::Hourglass || pointer == mousepointer::Custom
        ? pointer
        : mousepointer::Default;
}

Qt::CursorShape shapeOf(int pointer)
{
    return pointer == mousepointer::Hourglass ? Qt::WaitCursor : Qt::BusyCursor;
}

}  // namespace

void setMousePointer(QWidget* widget, int pointer)
{
    pointer = normalized(pointer);
    widget->setProperty(PointerProperty, pointer);
    if (pointer == mousepointer::Default)
        widget->unsetCursor();
    else
        widget->setCursor(shapeOf(pointer));
}

int mousePointer(const QWidget* widget)
{
    // A property never set gives an invalid QVariant, which toInt() reads as 0.
    return widget->property(PointerProperty).toInt();
}

void setScreenMousePointer(int pointer)
{
    pointer = normalized(pointer);
    // Without this return, setting 0 twice would push a busy cursor.
    if (pointer == currentScreenPointer)
        return;
    // Qt stacks override cursors; one entry is kept here: 0 to 11 pushes it, 11 to 99 changes it,
    // 99 to 0 pops it.
    if (currentScreenPointer == mousepointer::Default)
        QApplication::setOverrideCursor(QCursor(shapeOf(pointer)));
    else if (pointer == mousepointer::Default)
        QApplication::restoreOverrideCursor();
    else
        QApplication::changeOverrideCursor(QCursor(shapeOf(pointer)));
    currentScreenPointer = pointer;
}

int screenMousePointer()
{
    return currentScreenPointer;
}

BusyPointer::BusyPointer(int pointer)
    : previous_(screenMousePointer())
{
    setScreenMousePointer(pointer);
}

BusyPointer::~BusyPointer()
{
    setScreenMousePointer(previous_);
}

}  // namespace platform::ui
