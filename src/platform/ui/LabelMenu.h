#pragma once

#include "ui/ControlArray.h"
#include "ui/Label.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace platform::ui {

// A label array used as a menu inside a frame (a pop-up panel of labels).
// Clicking an element first hides the frame, then runs the window's click
// handler with the element's index. Moving the pointer over an element
// highlights it: every element gets white text on a transparent background
// (the frame's dark colour shows through), then the one under the pointer
// black text on its own opaque back colour, which the window keeps light so
// that black reads on it. The Bold style also sets the highlighted element's
// text in bold and the others' in normal weight.
// The window keeps its own array and frame; the menu only wires them.
class LabelMenu : public QObject {
    Q_OBJECT
public:
    enum class HoverStyle { Background, Bold };

    LabelMenu(QWidget* frame, ControlArray<Label>& labels, QObject* parent = nullptr);

    void setHoverStyle(HoverStyle style) { style_ = style; }
    // Runs after the frame is hidden, with the clicked element's index.
    void setClickHandler(std::function<void(int)> handler) { clickHandler_ = std::move(handler); }
    // Runs after the highlight of a hover, with the element's index (for a
    // window that does more on hover).
    void setHoverHandler(std::function<void(int)> handler) { hoverHandler_ = std::move(handler); }

    // What hovering over element `index` does (also callable directly).
    void highlight(int index);
    // Every element in its plain look (the pointer left the elements).
    void clearHighlight();
    // What a click on element `index` does.
    void click(int index);

    QWidget* frame() const { return frame_; }

private:
    void paint(Label& label, bool highlighted) const;

    QPointer<QWidget> frame_;
    ControlArray<Label>& labels_;
    HoverStyle style_ = HoverStyle::Background;
    std::function<void(int)> clickHandler_;
    std::function<void(int)> hoverHandler_;
};

}  // namespace platform::ui
