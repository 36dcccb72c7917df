/*
 * Sends a mouse press and release to the native window instead of the widget, then runs the events
 * that follow.
 */
#include "Clicks.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace bvtest {

void clickThroughWindow(QWidget& at, QPoint point, Qt::MouseButton button) {
    QWidget* window = at.window();
    const QPoint p = at.mapTo(window, point);
    QTest::mousePress(window->windowHandle(), button, {}, p);
    QTest::mouseRelease(window->windowHandle(), button, {}, p);
    QApplication::processEvents();
}

void clickEntry(QAbstractItemView& view, const QModelIndex& entry, Qt::MouseButton button) {
    // visualRect depends on the scroll position, so scrolling has to come first.
    view.scrollTo(entry);
    clickThroughWindow(*view.viewport(), view.visualRect(entry).center(), button);
}

} // namespace bvtest
