// The table's grid lines, filled where the table itself would stroke them.
#include "FlexGrid_table.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <optional>

namespace ui {
namespace {

// The visual indexes of the rows and columns whose lines a dirty rectangle shows.
struct Reach {
    int top, bottom, left, right;
};

std::optional<Reach> reachOf(const QTableView& table, const QRect& dirty) {
    const QHeaderView* columns = table.horizontalHeader();
    const QHeaderView* rows = table.verticalHeader();
    Reach r{rows->visualIndexAt(dirty.top()), rows->visualIndexAt(dirty.bottom()),
            columns->visualIndexAt(dirty.left()), columns->visualIndexAt(dirty.right())};
    if (table.isRightToLeft()) std::swap(r.left, r.right);
    if (r.left == -1) r.left = 0;
    if (r.right == -1) r.right = columns->count() - 1;
    if (r.bottom == -1) r.bottom = rows->count() - 1;
    if (r.top == -1 || r.top > r.bottom) return std::nullopt;
    while (rows->isSectionHidden(rows->logicalIndex(r.bottom)))
        --r.bottom;
    return r;
}

// A row's line under its last pixel row, a column's at its last pixel column (its first, right
// to left), across the dirty rectangle.
void fillLines(QPainter& painter, const QTableView& table, const QRect& dirty, const Reach& r,
               const QColor& colour) {
    const QHeaderView* rows = table.verticalHeader();
    for (int visual = r.top; visual <= r.bottom; ++visual) {
        const int row = rows->logicalIndex(visual);
        if (rows->isSectionHidden(row)) continue;
        const int y = table.rowViewportPosition(row) + table.rowHeight(row) - 1;
        painter.fillRect(QRect(dirty.left(), y, dirty.width(), 1), colour);
    }
    const QHeaderView* columns = table.horizontalHeader();
    for (int visual = r.left; visual <= r.right; ++visual) {
        const int col = columns->logicalIndex(visual);
        if (columns->isSectionHidden(col)) continue;
        int x = table.columnViewportPosition(col);
        if (!table.isRightToLeft()) x += table.columnWidth(col) - 1;
        painter.fillRect(QRect(x, dirty.top(), 1, dirty.height()), colour);
    }
}

// The top and left lines some styles draw where the headers are hidden, when the rectangle
// starts at the first row or column shown.
void fillLeftTopLines(QPainter& painter, const QTableView& table, const QRect& dirty,
                      const Reach& r, const QColor& colour) {
    const QHeaderView* rows = table.verticalHeader();
    const QHeaderView* columns = table.horizontalHeader();
    if (columns->isHidden()) {
        const int row = rows->logicalIndex(r.top);
        if (!rows->isSectionHidden(row) && table.rowViewportPosition(row) == dirty.top())
            painter.fillRect(QRect(dirty.left(), dirty.top(), dirty.width(), 1), colour);
    }
    const int col = columns->logicalIndex(r.left);
    if (!rows->isHidden() || columns->isSectionHidden(col)) return;
    const bool rightToLeft = table.isRightToLeft();
    int x = table.columnViewportPosition(col);
    if (rightToLeft) x += table.columnWidth(r.left) - 1; // by visual index, as the table does
    if (x == (rightToLeft ? dirty.right() : dirty.left()))
        painter.fillRect(QRect(x, dirty.top(), 1, dirty.height()), colour);
}

} // namespace

void FlexGrid::Table::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    if (showGrid() && gridStyle() == Qt::NoPen) fillGridLines(event->region());
}

// Line for line what the table draws with its pen after its cells, for each dirty rectangle
// as far as it reaches the last row and column.
void FlexGrid::Table::fillGridLines(const QRegion& region) {
    const QHeaderView* columns = horizontalHeader();
    const QHeaderView* rows = verticalHeader();
    if (columns->count() == 0 || rows->count() == 0) return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QColor& own = m_grid->m_frame.gridLines;
    const QColor colour = own.isValid() ? own
                                        : QColor::fromRgba(static_cast<QRgb>(style()->styleHint(
                                              QStyle::SH_Table_GridLineColor, &option, this)));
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
        const std::optional<Reach> reach = reachOf(*this, dirty);
        if (!reach) continue;
        fillLines(painter, *this, dirty, *reach, colour);
        if (leftTopToo) fillLeftTopLines(painter, *this, dirty, *reach, colour);
    }
}

} // namespace ui
