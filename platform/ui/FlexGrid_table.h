#pragma once
// The table the grid keeps to itself: it shows the cells and hands its input to the grid.
#include "FlexGrid.h"

#include <QHeaderView>
#include <QTableView>

namespace ui {

// The fixed row and column of the grid. The grid sets their height and width itself; the
// table asks for their size at every relayout, which the plain header measures from every
// section's text.
class FlexGrid::Header : public QHeaderView {
public:
    using QHeaderView::QHeaderView;
    QSize sizeHint() const override;
};

// Its grid lines are solid one-pixel lines filled after the cells (FlexGrid_paint.cpp): the
// table strokes its own one-pixel pen through the general path, which cost more than the
// cells' texts. Its grid stays on, so the cells keep their room for the lines, with no pen of
// its own; given any other pen style, the table strokes its lines itself.
class FlexGrid::Table : public QTableView {
public:
    explicit Table(FlexGrid* grid);

    using QTableView::executeDelayedItemsLayout;
    // Lays the headers out, and tells the grid when that moved the cells in view.
    void updateGeometries() override;

    // The scrollable rows and columns.
    int rowCount() const { return model()->rowCount(); }
    int columnCount() const { return model()->columnCount(); }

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
    void scrollContentsBy(int dx, int dy) override;

private:
    void fillGridLines(const QRegion& region);
    void noteCellsMoved();

    FlexGrid* m_grid;
    QPoint m_offsets; // of the headers, as the grid was last told
};

} // namespace ui
