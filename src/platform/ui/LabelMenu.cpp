/*
 * Routes the clicks and moves of a label array, with the element's index, to click() and
 * highlight(), which change the look first and call the window's handler last. The array is held
 * by reference and must outlive the menu.
 */
#include "ui/LabelMenu.h"

namespace platform::ui {

LabelMenu::LabelMenu(QWidget* frame, ControlArray<Label>& labels, QObject* parent)
    : QObject(parent), frame_(frame), labels_(labels)
{
    labels_.connectEach(this, &Label::clicked, [this](int index) { click(index); });
    labels_.connectEach(this, &Label::mouseMoved, [this](int index) { highlight(index); });
}

void LabelMenu::paint(Label& label, bool highlighted) const
{
    label.setForeColor(highlighted ? vbcolor::Black : vbcolor::White);
    label.setOpaque(highlighted);
    if (style_ == HoverStyle::Bold)
        label.setBold(highlighted);
}

void LabelMenu::highlight(int index)
{
    // An index matching no element leaves them all plain.
    labels_.forEach([this, index](int i, Label& label) { paint(label, i == index); });
    if (hoverHandler_)
        hoverHandler_(index);
}

void LabelMenu::clearHighlight()
{
    labels_.forEach([this](int, Label& label) { paint(label, false); });
}

void LabelMenu::click(int index)
{
    if (frame_)
        frame_->hide();
    if (clickHandler_)
        clickHandler_(index);
}

}  // namespace platform::ui
