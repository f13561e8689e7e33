#include "ui/Form.h"

#include "ui/MdiMainWindow.h"
#include "ui/Twips.h"
#include "ui/VbEvents.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace platform::ui {

Form::Form(QWidget* parent)
    : QWidget(parent)
{
}

void Form::Form_QueryUnload(int& /*Cancel*/, int /*UnloadMode*/) {}
void Form::Form_Unload(int& /*Cancel*/) {}

void Form::setVisible(bool visible)
{
    if (visible && mdiChild_ && !parentWidget()) {
        if (MdiMainWindow* mdi = MdiMainWindow::current())
            mdi->addChild(this);
    }
    QWidget::setVisible(visible);
}

QSize Form::sizeHint() const
{
    if (!layout() && testAttribute(Qt::WA_Resized))
        return size();
    return QWidget::sizeHint();
}

void Form::zOrderFront()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        if (sub->mdiArea())
            sub->mdiArea()->setActiveSubWindow(sub);
        sub->raise();
        return;
    }
    raise();
    activateWindow();
}

void Form::showMaximizedInPlace()
{
    show();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->showMaximized();
    else
        showMaximized();
}

QWidget* Form::outerWindow()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        return sub;
    return this;
}

QSize Form::screenTwips() const
{
    // A child's screen is the main window's area within its frame, the room
    // of its scroll bars included: the same whether they show or not.
    const QMdiArea* area = nullptr;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        area = sub->mdiArea();
    else if (MdiMainWindow* mdi = mdiChild_ && !parentWidget() ? MdiMainWindow::current() : nullptr)
        area = mdi->mdiArea();
    if (!area)
        return {screenWidthTwips(), screenHeightTwips()};
    const QSize room = area->contentsRect().size();
    return {pixelsToTwipsX(room.width()), pixelsToTwipsY(room.height())};
}

int Form::centredLeftTwips()
{
    return std::max((screenTwips().width() - widthTwips(outerWindow())) / 2, 0);
}

void Form::showNormalInPlace()
{
    QWidget* outer = outerWindow();
    if (outer->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))
        outer->setWindowState(outer->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
}

void Form::placeTwips(int left, int top)
{
    moveTwips(outerWindow(), left, top);
}

bool Form::event(QEvent* event)
{
    // Inside the MDI main window the main window dispatches activation.
    if (isWindow()) {
        if (event->type() == QEvent::WindowActivate) {
            // Back from a dialog or another application: nothing was left.
            if (deactivationHeld_)
                endHold();
            else
                Form_Activate();
        } else if (event->type() == QEvent::WindowDeactivate) {
            // Hidden: the window is hiding, whatever takes the activation.
            QWidget* active = QApplication::activeWindow();
            if (!isHidden() && (!active || active->isModal()))
                holdDeactivation();
            else
                Form_Deactivate();
        }
    }
    return QWidget::event(event);
}

void Form::holdDeactivation()
{
    deactivationHeld_ = true;
    if (!activationWatch_)
        activationWatch_ = connect(qApp, &QGuiApplication::focusWindowChanged, this,
                                   &Form::recheckHeldDeactivation);
    watchDialog(QApplication::activeWindow());
}

void Form::watchDialog(QWidget* dialog)
{
    if (!dialog || !dialog->isModal() || dialog == dialog_)
        return;
    dialog_ = dialog;
    heldForDialog_ = true;
    // Looked at again once the dialog has closed and the window system has
    // said where the activation went.
    onEvents(dialog, [form = QPointer<Form>(this)](QEvent* event) {
        if (event->type() == QEvent::Hide && form)
            QTimer::singleShot(0, form, &Form::recheckHeldDeactivation);
        return false;
    });
}

void Form::recheckHeldDeactivation()
{
    if (!deactivationHeld_)
        return;
    QWidget* active = QApplication::activeWindow();
    if (active == this) {
        endHold();
        return;
    }
    if (active && active->isModal()) {
        watchDialog(active);
        return;
    }
    if (!active) {
        if (heldForDialog_ && !(dialog_ && dialog_->isVisible()) && isVisible()) {
            activateWindow();
            // What was given back is no new activation; a window system
            // that refuses it leaves the hold to the next change.
            heldForDialog_ = false;
        }
        return;
    }
    endHold();
    Form_Deactivate();
}

void Form::endHold()
{
    deactivationHeld_ = false;
    heldForDialog_ = false;
    dialog_ = nullptr;
    disconnect(activationWatch_);
    activationWatch_ = {};
}

void Form::closeEvent(QCloseEvent* event)
{
    int cancel = 0;
    Form_QueryUnload(cancel, event->spontaneous() ? FormControlMenu : FormCode);
    if (cancel == 0)
        Form_Unload(cancel);
    if (cancel != 0)
        event->ignore();
    else
        event->accept();
}

}  // namespace platform::ui
