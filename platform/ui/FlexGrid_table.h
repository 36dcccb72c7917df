#pragma once
// The table the grid keeps to itself: it shows the cells and hands its input to the grid.
#include "FlexGrid.h"

#include <QTableWidget>

namespace ui {

class FlexGrid::Table : public QTableWidget {
public:
    explicit Table(FlexGrid* grid) : QTableWidget(grid), m_grid(grid) {}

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

private:
    FlexGrid* m_grid;
};

} // namespace ui
