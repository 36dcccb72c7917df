#pragma once
// What a grid's cells need of the grid around them: its fixed row and column, their colours and
// how a column's heading is aligned. The grid owns it; its cells read it.
#include <QColor>

#include <functional>

namespace ui {

struct GridFrame {
    int fixedRows = 1;
    int fixedCols = 0;
    QColor foreFixed; // invalid: the style's own
    QColor fore;      // the scrollable cells' text where a cell has no colour of its own
    QColor backFixed;
    QColor gridLines; // invalid: the style's own
    std::function<Qt::Alignment(int col)> headingAlignment;

    // A cell of the fixed row or column, but not their corner (which is not shown).
    bool isHeading(int row, int col) const { return (row < fixedRows) != (col < fixedCols); }
};

} // namespace ui
