#pragma once

#include <QString>

class QFont;
class QTableView;

namespace platform::ui {

// The width (whole pixels) of `text` in `font`, a fraction of a pixel
// rounded up, so that a text given that room is never cut.
int textWidthPixels(const QFont& font, const QString& text);

// The width (pixels) a cell of `view` needs to show `text` whole: the text
// in the view's font, the focus frame's margin and a pixel more on each
// side, and a pixel for the grid's line where the view draws it.
int cellWidthForText(const QTableView& view, const QString& text);

}  // namespace platform::ui
