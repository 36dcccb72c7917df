#pragma once
// The table the grid keeps to itself: it shows the cells and hands its input to the grid.
#include "FlexGrid.h"

#include <QTableWidget>

namespace ui {

// Its grid lines are solid lines of one pixel, filled after the cells (FlexGrid_paint.cpp):
// the table's own pen of one pixel width is stroked as a general path, which cost more than
// the cells' texts. Its grid stays on, so cells keep their room for the lines, but its own pen
// is none. A style other than no pen is stroked by the table as before.
class FlexGrid::Table : public QTableWidget {
public:
    explicit Table(FlexGrid* grid) : QTableWidget(grid), m_grid(grid) { setGridStyle(Qt::NoPen); }

    using QTableWidget::executeDelayedItemsLayout;
    using QTableWidget::updateGeometries;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override { m_grid->keyPress(event); }
    void keyReleaseEvent(QKeyEvent* event) override { m_grid->keyRelease(event); }
    void mousePressEvent(QMouseEvent* event) override { m_grid->mousePress(event); }
    void mouseReleaseEvent(QMouseEvent* event) override { m_grid->mouseRelease(event); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { m_grid->mouseDoubleClick(event); }
    void mouseMoveEvent(QMouseEvent* event) override { m_grid->mouseMove(event); }
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fillGridLines(const QRegion& region);

    FlexGrid* m_grid;
};

} // namespace ui
