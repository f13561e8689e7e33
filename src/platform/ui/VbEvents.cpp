/*
 * Lets plain functions see a Qt object's events and translates Qt's button, modifier and key
 * values into the numbers the handlers expect. onEvents attaches a filter object to the target,
 * and removeEventHooks finds such filters again by their shared object name. The three translators
 * keep no state.
 */
#include "ui/VbEvents.h"

#include <QObject>

namespace platform::ui {

namespace {

const QString EventHookName = QStringLiteral("platform::ui::EventHook");

class EventHook : public QObject {
public:
    EventHook(QObject* target, std::function<bool(QEvent*)> handler)
        : QObject(target), handler_(std::move(handler))
    {
        // The class has no Q_OBJECT, so findChildren cannot pick it out by type; removeEventHooks
        // depends on this name.
        setObjectName(EventHookName);
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return handler_(event) || QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(QEvent*)> handler_;
};

}  // namespace

void onEvents(QObject* target, std::function<bool(QEvent*)> handler)
{
    // Not a leak: the target is the hook's parent and deletes it.
    new EventHook(target, std::move(handler));
}

void removeEventHooks(QObject* root)
{
    // The search is recursive, and the root's own hooks are its children, so they are found too.
    // Deleting a filter object also uninstalls it.
    qDeleteAll(root->findChildren<QObject*>(EventHookName));
}

int vbButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

int vbShift(Qt::KeyboardModifiers modifiers)
{
    // The bits combine: Shift with Alt gives 1 | 4 = 5.
    return (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) | (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0)
        | (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
}

int vbKeyCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    default:
        // Qt's codes for letters and digits already equal their capital character, such as 65 for
        // Key_A.
        return qtKey;
    }
}

}  // namespace platform::ui
