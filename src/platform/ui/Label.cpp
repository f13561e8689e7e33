/*
 * Turns QLabel into a coloured label with mouse signals. The colour and opacity setters store
 * their value, then applyColors() rebuilds the palette from the stored fields. Mouse handlers emit
 * their signals before QLabel sees the event, and leftPressed_ links a press to its release.
 */
#include "ui/Label.h"

#include <QMouseEvent>

namespace platform::ui {

Label::Label(QWidget* parent)
    : Label(QString(), parent)
{
}

Label::Label(const QString& caption, QWidget* parent)
    : QLabel(caption, parent)
{
    // Without tracking, Qt sends moves only while a button is held, so hovering would emit
    // nothing.
    setMouseTracking(true);
    applyColors();
}

void Label::setForeColor(VbColor color)
{
    foreColor_ = color;
    applyColors();
}

void Label::setBackColor(VbColor color)
{
    backColor_ = color;
    applyColors();
}

void Label::setOpaque(bool opaque)
{
    opaque_ = opaque;
    applyColors();
}

void Label::setBold(bool bold)
{
    QFont f = font();
    f.setBold(bold);
    setFont(f);
}

void Label::applyColors()
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, fromVbColor(foreColor_));
    p.setColor(QPalette::Window, fromVbColor(backColor_));
    setPalette(p);
    setAutoFillBackground(opaque_);
    update();
}

void Label::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        leftPressed_ = true;
    emit mousePressed(event->button(), event->modifiers(), event->position().toPoint());
    QLabel::mousePressEvent(event);
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    // Pressing here, dragging out and letting go emits mouseReleased but no clicked.
    const bool click = event->button() == Qt::LeftButton && leftPressed_
        && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        leftPressed_ = false;
    emit mouseReleased(event->button(), event->modifiers(), event->position().toPoint());
    if (click)
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void Label::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
    // QWidget's default handler calls mousePressEvent(), so a left double click also emits
    // mousePressed, and its release a second clicked.
    QLabel::mouseDoubleClickEvent(event);
}

void Label::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved(event->buttons(), event->modifiers(), event->position().toPoint());
    QLabel::mouseMoveEvent(event);
}

}  // namespace platform::ui
