#pragma once

class QWidget;

namespace platform::ui {

// Mouse pointer shapes by the numbers the windows use.
namespace mousepointer {
constexpr int Default = 0;
constexpr int Hourglass = 11;
constexpr int Custom = 99;  // the program's own busy pointer
}  // namespace mousepointer

// Sets the pointer shown over a widget (and its children without their own):
// 0 the default arrow, 11 the hourglass, 99 the busy pointer (arrow with an
// hourglass). Other numbers count as 0.
void setMousePointer(QWidget* widget, int pointer);
// The number last set on the widget (0 when none was).
int mousePointer(const QWidget* widget);

// The pointer over the whole application (the runtime's screen pointer); it
// wins over every widget's own. 0 restores the widgets' own pointers.
void setScreenMousePointer(int pointer);
int screenMousePointer();

// Shows the hourglass over the application for the guard's lifetime and
// restores the screen pointer that was set before.
class BusyPointer {
public:
    explicit BusyPointer(int pointer = mousepointer::Hourglass);
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    int previous_;
};

}  // namespace platform::ui
