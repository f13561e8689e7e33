#include "platform/ui/LabelMenu.h"

namespace platform::ui {

LabelMenu::LabelMenu(QWidget* frame, ControlArray<Label>& labels, QObject* parent)
    : QObject(parent), frame_(frame), labels_(labels)
{
    labels_.connectEach(this, &Label::clicked, [this](int index) { click(index); });
    labels_.connectEach(this, &Label::mouseMoved, [this](int index) { highlight(index); });
}

void LabelMenu::paintPlain(Label& label) const
{
    label.setForeColor(vbcolor::White);
    if (style_ == HoverStyle::Background)
        label.setOpaque(false);
    else
        label.setBold(false);
}

void LabelMenu::paintHighlighted(Label& label) const
{
    label.setForeColor(vbcolor::Black);
    if (style_ == HoverStyle::Background)
        label.setOpaque(true);
    else
        label.setBold(true);
}

void LabelMenu::highlight(int index)
{
    labels_.forEach([this](int, Label& label) { paintPlain(label); });
    if (Label* label = labels_.find(index))
        paintHighlighted(*label);
    if (hoverHandler_)
        hoverHandler_(index);
}

void LabelMenu::clearHighlight()
{
    labels_.forEach([this](int, Label& label) { paintPlain(label); });
}

void LabelMenu::click(int index)
{
    if (frame_)
        frame_->hide();
    if (clickHandler_)
        clickHandler_(index);
}

}  // namespace platform::ui
