#pragma once

#include <QMainWindow>
#include <QPointer>

class QMdiArea;
class QMdiSubWindow;

namespace platform::ui {

// The base of the program's main window: a QMainWindow (menu bar, status bar)
// whose centre is a QMdiArea holding the child windows.
//
// A child window is any QWidget placed in a QMdiSubWindow of its own by
// addChild(); a Form marked setMdiChild(true) is placed there by itself the
// first time it is shown while a main window exists. Showing or hiding the
// child widget shows or hides its subwindow, and closing the subwindow only
// hides it, so a child window stays the same instance for the whole run; a
// subwindow never shows while its child is hidden (the area restores hidden
// maximised subwindows when it activates another). The
// subwindow's caption is the child's, an empty one included. A child given
// a position before its first showing opens there (its subwindow's top left
// corner); the others where the area finds room.
//
// A maximised child stays maximised while other children are in front of
// it and when it comes back; a child shown over it keeps its own size.
//
// The area shows scroll bars while a child window reaches past its edges (a
// window larger than the area on a small screen), so that every control of
// every child can be scrolled to.
//
// Activation: when another child becomes the active one, the child that was
// active gets Form_Deactivate and the new one Form_Activate (children that
// are Forms). Losing the focus to a message box or another application does
// not deactivate the active child.
class MdiMainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MdiMainWindow(QWidget* parent = nullptr);
    ~MdiMainWindow() override;

    // The main window of the program (the last one created that still exists).
    static MdiMainWindow* current();

    QMdiArea* mdiArea() const { return area_; }

    // Puts `child` into a subwindow of its own (once; later calls return the
    // same subwindow). The subwindow shows when the child is visible.
    QMdiSubWindow* addChild(QWidget* child);
    QMdiSubWindow* subWindowOf(const QWidget* child) const;
    // The active child window, or nullptr.
    QWidget* activeChild() const { return activeChild_; }

    virtual void MDIForm_Load() {}
    virtual void MDIForm_QueryUnload(int& Cancel, int UnloadMode);
    virtual void MDIForm_Unload(int& Cancel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void onSubWindowActivated(QMdiSubWindow* subWindow);
    // The active child, hidden and shown again, activated anew.
    void activateAgain();

    QMdiArea* area_;
    QPointer<QWidget> activeChild_;
    // The active child was hidden since it was activated: when it is shown
    // and activated again, that is a new activation.
    bool activeChildHidden_ = false;
};

}  // namespace platform::ui
