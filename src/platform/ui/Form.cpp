#include "ui/Form.h"

#include "ui/MdiMainWindow.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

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

bool Form::event(QEvent* event)
{
    // Inside the MDI main window the main window dispatches activation.
    if (isWindow()) {
        if (event->type() == QEvent::WindowActivate)
            Form_Activate();
        else if (event->type() == QEvent::WindowDeactivate)
            Form_Deactivate();
    }
    return QWidget::event(event);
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
