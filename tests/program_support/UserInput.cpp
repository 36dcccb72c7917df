/*
 * Imitates mouse actions by sending Qt events straight to the widgets, which handle them before
 * the helper returns, so a test can check the result at once.
 */
#include "UserInput.h"

#include "platform/ui/FlexGrid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

namespace bvtest {

void clickCell(ui::FlexGrid& grid, int row, int col, Qt::MouseButton button) {
    // Scrolling comes first because it moves the cell, and the rectangle is read afterwards.
    grid.scrollToCell(row, col);
    QRect cell = grid.cellRect(row, col);
    // Converts from the grid's coordinates to those of the cell area, which receives the click:
    // with the area at (2, 2) in the grid, a cell at (40, 30) becomes (38, 28).
    cell.moveTopLeft(grid.cellArea()->mapFrom(&grid, cell.topLeft()));
    QTest::mouseClick(grid.cellArea(), button, {}, cell.center());
}

bool pasteFromMenu(QLineEdit& box, const QString& text) {
    box.setFocus();
    QApplication::clipboard()->setText(text);
    const QPoint at = box.rect().center();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, box.mapToGlobal(at));
    QApplication::sendEvent(&box, &menuEvent);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) {
        ADD_FAILURE() << "the box shows no pop-up menu";
        return false;
    }
    QAction* paste = nullptr;
    for (QAction* a : menu->actions())
        if (a->text().remove('&').startsWith("Paste")) paste = a;
    if (paste) paste->trigger();
    menu->close();
    if (!paste) ADD_FAILURE() << "the box's pop-up menu has no Paste";
    return paste != nullptr;
}

void dropText(QLineEdit& box, const QString& text) {
    // Both events point to this object, so it must outlive them.
    QMimeData data;
    data.setText(text);
    const QPointF at = QRectF(box.rect()).center();
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &drop);
}

} // namespace bvtest
