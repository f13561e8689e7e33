#pragma once

#include "ui/Colors.h"

#include <QLabel>

namespace platform::ui {

// A label as the windows use it: text and back colours in the window system's
// 0x00BBGGRR form, an opaque or transparent background, and mouse events
// (click, double click, press, release, and moves also without a button, for
// hover effects).
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    explicit Label(const QString& caption, QWidget* parent = nullptr);

    VbColor foreColor() const { return foreColor_; }
    void setForeColor(VbColor color);
    VbColor backColor() const { return backColor_; }
    void setBackColor(VbColor color);
    // Opaque: the back colour fills the label; transparent: what lies beneath
    // shows through.
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque);
    bool isBold() const { return font().bold(); }
    void setBold(bool bold);

signals:
    void clicked();
    void doubleClicked();
    void mousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
    void mouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
    void mouseMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint position);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void applyColors();

    VbColor foreColor_ = vbcolor::ButtonText;
    VbColor backColor_ = vbcolor::ButtonFace;
    bool opaque_ = false;
    bool leftPressed_ = false;
};

}  // namespace platform::ui
