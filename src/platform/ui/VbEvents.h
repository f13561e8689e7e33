#pragma once

#include <Qt>

#include <functional>

class QEvent;
class QObject;

namespace platform::ui {

// Runs `handler` for every event `target` receives, before the target
// itself; a true result swallows the event. The hook lives as long as the
// target.
void onEvents(QObject* target, std::function<bool(QEvent*)> handler);
// Removes the hooks of `root` and of every object under it: a window calls
// it as it is torn down, before its children go (their last events would
// reach handlers of a window that is no longer whole).
void removeEventHooks(QObject* root);

// The codes the window system's events carry in the original controls'
// handlers: the mouse button (1 left, 2 right, 4 middle), the shift state
// (bits 1 Shift, 2 Ctrl, 4 Alt) and the key code (8 Backspace, 9 Tab, 13
// Enter, 16..18 Shift, Ctrl, Alt, 27 Esc, 33..36 Page Up, Page Down, End,
// Home, 37..40 the arrows, 45 Insert, 46 Delete; letters and digits as their
// capital character).
int vbButton(Qt::MouseButton button);
int vbShift(Qt::KeyboardModifiers modifiers);
int vbKeyCode(int qtKey);

}  // namespace platform::ui
