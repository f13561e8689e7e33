/*
 * Measures text in whole pixels and adds a table cell's margins and grid line to it.
 */
#include "ui/TextWidth.h"

#include <QFontMetricsF>
#include <QStyle>
#include <QTableView>

#include <cmath>

namespace platform::ui {

int textWidthPixels(const QFont& font, const QString& text)
{
    return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

int cellWidthForText(const QTableView& view, const QString& text)
{
    const int cellMargin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    const int gridLine = view.showGrid() ? 1 : 0;
    // A 40-pixel text with a style margin of 2 needs 40 + 2 * 3 + 1 = 47 with the grid shown.
    return textWidthPixels(view.font(), text) + 2 * cellMargin + gridLine;
}

}  // namespace platform::ui
