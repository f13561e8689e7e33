#include "ui/MdiMainWindow.h"

#include "ui/Form.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace platform::ui {

namespace {

QPointer<MdiMainWindow>& currentMainWindow()
{
    static QPointer<MdiMainWindow> window;
    return window;
}

}  // namespace

MdiMainWindow::MdiMainWindow(QWidget* parent)
    : QMainWindow(parent), area_(new QMdiArea(this))
{
    setCentralWidget(area_);
    // A window larger than the area is scrolled to, never left out of reach.
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A child that is maximised stays so while another one is in front of
    // it, and is found maximised when it comes back; the one in front keeps
    // its own size. (The area would otherwise hand the maximised state on
    // to every child activated after it and leave the first one restored,
    // with its content still laid out for the whole area.)
    area_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    connect(area_, &QMdiArea::subWindowActivated, this, &MdiMainWindow::onSubWindowActivated);
    currentMainWindow() = this;
}

MdiMainWindow::~MdiMainWindow()
{
    if (currentMainWindow() == this)
        currentMainWindow() = nullptr;
    // The area and the children are destroyed after this destructor, when
    // this is no main window any more: they must not call back into it.
    disconnect(area_, nullptr, this, nullptr);
    for (QMdiSubWindow* sub : area_->subWindowList())
        if (sub->widget())
            sub->widget()->removeEventFilter(this);
}

MdiMainWindow* MdiMainWindow::current()
{
    return currentMainWindow();
}

void MdiMainWindow::MDIForm_QueryUnload(int& /*Cancel*/, int /*UnloadMode*/) {}
void MdiMainWindow::MDIForm_Unload(int& /*Cancel*/) {}

QMdiSubWindow* MdiMainWindow::subWindowOf(const QWidget* child) const
{
    auto* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget());
    return sub && sub->mdiArea() == area_ ? sub : nullptr;
}

QMdiSubWindow* MdiMainWindow::addChild(QWidget* child)
{
    if (QMdiSubWindow* existing = subWindowOf(child))
        return existing;
    const bool wasShown = !child->isHidden();
    // A window placed before its first showing opens where it was placed;
    // the others where the area finds room.
    const bool placed = child->testAttribute(Qt::WA_Moved);
    const QPoint place = child->pos();
    // Our own subwindow without WA_DeleteOnClose: closing it hides it.
    auto* sub = new QMdiSubWindow;
    sub->setWidget(child);
    area_->addSubWindow(sub);
    sub->adjustSize();  // the child's own size plus the subwindow's frame
    if (placed)
        sub->move(place);
    child->installEventFilter(this);
    sub->installEventFilter(this);
    child->setVisible(wasShown);
    sub->setVisible(wasShown);
    return sub;
}

bool MdiMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShowToParent) {
        // The area shows subwindows of its own accord: activating a child
        // while another is maximised restores every maximised subwindow,
        // the hidden ones too. A frame never shows without its window.
        auto* sub = qobject_cast<QMdiSubWindow*>(watched);
        if (sub && sub->mdiArea() == area_ && sub->widget() && sub->widget()->isHidden()) {
            sub->hide();
            return QMainWindow::eventFilter(watched, event);
        }
    }
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
        if (auto* child = qobject_cast<QWidget*>(watched)) {
            const bool shown = event->type() == QEvent::ShowToParent;
            if (QMdiSubWindow* sub = subWindowOf(child)) {
                sub->setVisible(shown);
                if (child == activeChild_ && !shown)
                    activeChildHidden_ = true;
                // Shown again while the area still holds it active: no
                // activation comes, yet it is one.
                else if (child == activeChild_ && activeChildHidden_ && area_->activeSubWindow() == sub)
                    activateAgain();
            }
        }
    } else if (event->type() == QEvent::WindowTitleChange) {
        // The subwindow takes a new caption of its child by itself, but keeps
        // the old one when the child's caption is emptied.
        if (auto* child = qobject_cast<QWidget*>(watched)) {
            if (QMdiSubWindow* sub = subWindowOf(child); sub && child->windowTitle().isEmpty())
                sub->setWindowTitle(QString());
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MdiMainWindow::onSubWindowActivated(QMdiSubWindow* subWindow)
{
    // No active subwindow means the main window lost the focus: no change.
    if (!subWindow)
        return;
    // The active child shown again after it was hidden (the login window
    // after a log-off) is activated anew; it was never left for another.
    if (subWindow->widget() == activeChild_) {
        if (activeChildHidden_)
            activateAgain();
        return;
    }
    activeChildHidden_ = false;
    QPointer<QWidget> previous = activeChild_;
    activeChild_ = subWindow->widget();
    if (auto* form = qobject_cast<Form*>(previous.data()))
        form->Form_Deactivate();
    if (auto* form = qobject_cast<Form*>(activeChild_.data()))
        form->Form_Activate();
}

void MdiMainWindow::activateAgain()
{
    activeChildHidden_ = false;
    if (auto* form = qobject_cast<Form*>(activeChild_.data()))
        form->Form_Activate();
}

void MdiMainWindow::closeEvent(QCloseEvent* event)
{
    int cancel = 0;
    MDIForm_QueryUnload(cancel, event->spontaneous() ? Form::FormControlMenu : Form::FormCode);
    if (cancel == 0)
        MDIForm_Unload(cancel);
    if (cancel != 0)
        event->ignore();
    else
        QMainWindow::closeEvent(event);
}

}  // namespace platform::ui
