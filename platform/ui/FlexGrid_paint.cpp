// The table's grid lines, filled where the table itself would stroke them.
#include "FlexGrid_table.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>

namespace ui {

void FlexGrid::Table::paintEvent(QPaintEvent* event) {
    QTableWidget::paintEvent(event);
    if (showGrid() && gridStyle() == Qt::NoPen) fillGridLines(event->region());
}

// Line for line what the table draws with its pen after its cells, for each dirty rectangle:
// a row's line under its last pixel row, a column's line at its last pixel column, as far as
// the rectangle and the last row and column reach.
void FlexGrid::Table::fillGridLines(const QRegion& region) {
    const QHeaderView* columns = horizontalHeader();
    const QHeaderView* rows = verticalHeader();
    if (columns->count() == 0 || rows->count() == 0) return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QColor colour = QColor::fromRgba(
        static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    const bool leftTopToo =
        style()->styleHint(QStyle::SH_Table_AlwaysDrawLeftTopGridLines, &option, this);
    const bool rightToLeft = isRightToLeft();
    const int lastX = columns->length() - columns->offset() - (rightToLeft ? 0 : 1);
    const int lastY = rows->length() - rows->offset() - 1;
    QPainter painter(viewport());
    for (QRect dirty : region) {
        dirty.setBottom(std::min(dirty.bottom(), lastY));
        if (rightToLeft)
            dirty.setLeft(std::max(dirty.left(), viewport()->width() - lastX));
        else
            dirty.setRight(std::min(dirty.right(), lastX));
        if (!dirty.isValid()) continue;
        int left = columns->visualIndexAt(dirty.left());
        int right = columns->visualIndexAt(dirty.right());
        if (rightToLeft) std::swap(left, right);
        if (left == -1) left = 0;
        if (right == -1) right = columns->count() - 1;
        int bottom = rows->visualIndexAt(dirty.bottom());
        if (bottom == -1) bottom = rows->count() - 1;
        const int top = rows->visualIndexAt(dirty.top());
        if (top == -1 || top > bottom) continue;
        while (rows->isSectionHidden(rows->logicalIndex(bottom)))
            --bottom;
        for (int visual = top; visual <= bottom; ++visual) {
            const int row = rows->logicalIndex(visual);
            if (rows->isSectionHidden(row)) continue;
            const int y = rowViewportPosition(row) + rowHeight(row) - 1;
            painter.fillRect(QRect(dirty.left(), y, dirty.width(), 1), colour);
        }
        for (int visual = left; visual <= right; ++visual) {
            const int col = columns->logicalIndex(visual);
            if (columns->isSectionHidden(col)) continue;
            int x = columnViewportPosition(col);
            if (!rightToLeft) x += columnWidth(col) - 1;
            painter.fillRect(QRect(x, dirty.top(), 1, dirty.height()), colour);
        }
        if (!leftTopToo) continue;
        if (columns->isHidden()) {
            const int row = rows->logicalIndex(top);
            if (!rows->isSectionHidden(row) && rowViewportPosition(row) == dirty.top())
                painter.fillRect(QRect(dirty.left(), dirty.top(), dirty.width(), 1), colour);
        }
        if (rows->isHidden()) {
            const int col = columns->logicalIndex(left);
            if (!columns->isSectionHidden(col)) {
                int x = columnViewportPosition(col);
                if (rightToLeft) x += columnWidth(left) - 1;
                if (x == (rightToLeft ? dirty.right() : dirty.left()))
                    painter.fillRect(QRect(x, dirty.top(), 1, dirty.height()), colour);
            }
        }
    }
}

} // namespace ui
