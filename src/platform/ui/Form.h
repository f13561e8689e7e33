#pragma once

#include <QPointer>
#include <QWidget>

namespace platform::ui {

// The base of the program's windows. A window is a subclass named as the
// program names it (FTerminale, FOsoby, ...) with its controls as public
// members and its event handlers as public methods named after control and
// event (Command1_Click(int Index), Form_Activate()). One instance of each
// window lives program-wide (see FormRegistry.h): it is created on first use,
// its Form_Load runs once right after, and from then on it is hidden and
// shown until it is unloaded (unloadForm<T>()); the next use then creates and
// loads a new one.
//
// Lifecycle hooks, all no-ops here:
//  - Form_Load: once, after construction, called by the registry;
//  - Form_Activate / Form_Deactivate: a top-level window when it becomes
//    active, and when another window of the program takes the activation
//    from it; a child of the MDI main window when it becomes, or stops being,
//    the active child (see MdiMainWindow.h). A modal dialog over the window
//    (a message box, an input, file or printer dialog, whoever opened it) or
//    another application taking the activation is no other window of the
//    program: the window's deactivation waits. It runs once another window
//    of the program is active; when the window itself is active again,
//    nothing was left and no activation runs either. A dialog closed with
//    nothing of the program active gives the activation back to the window,
//    as a window manager gives it back to a dialog's owner. A window hidden
//    while active is deactivated at once;
//  - Form_QueryUnload / Form_Unload: when the window is closed (its close box
//    or close()); a non-zero Cancel keeps it open. A closed window is hidden,
//    not destroyed: it stays the program-wide instance.
class Form : public QWidget {
    Q_OBJECT
public:
    // UnloadMode of Form_QueryUnload: closed by the operator, or by the code.
    enum UnloadMode { FormControlMenu = 0, FormCode = 1 };

    explicit Form(QWidget* parent = nullptr);

    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    virtual void Form_QueryUnload(int& Cancel, int UnloadMode);
    virtual void Form_Unload(int& Cancel);

    // A child window of the MDI main window: when shown while an MDI main
    // window exists, it is placed inside it (see MdiMainWindow.h).
    bool isMdiChild() const { return mdiChild_; }
    void setMdiChild(bool child) { mdiChild_ = child; }

    void setVisible(bool visible) override;
    // A window laid out by hand (in twips, without a layout) and given a
    // size wants that size, so that its MDI subwindow opens at it.
    QSize sizeHint() const override;

    // Brings the window (or its MDI subwindow) to the front.
    void zOrderFront();
    // Maximises the window (or its MDI subwindow).
    void showMaximizedInPlace();

    // Placing a window as the program's lengths say, in twips. The window
    // as placed is its MDI subwindow (caption and frame included) inside
    // the main window, else the window itself; its screen is the main
    // window's area for a child of it (before its first showing too), the
    // screen for a window of its own.
    QWidget* outerWindow();
    QSize screenTwips() const;
    // The left edge that centres the window across its screen; 0 for a
    // window wider than the screen, so that its left part can be reached
    // (the main window's scroll bars reach the rest).
    int centredLeftTwips();
    // Brings the window (or its subwindow) out of the maximised or
    // minimised state.
    void showNormalInPlace();
    // Puts the window's top left corner at `left`, `top` of its screen.
    void placeTwips(int left, int top);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The deactivation waiting while a dialog or another application has
    // the activation (see above).
    void holdDeactivation();
    void recheckHeldDeactivation();
    void watchDialog(QWidget* dialog);
    void endHold();

    bool mdiChild_ = false;
    bool deactivationHeld_ = false;
    QMetaObject::Connection activationWatch_;
    QPointer<QWidget> dialog_;
    bool heldForDialog_ = false;
};

}  // namespace platform::ui
