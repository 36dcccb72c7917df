#pragma once
// Mouse clicks delivered through the window, as the window system delivers them: the widget
// under the point gets them, with what the window system raises after them (a right press
// brings the pop-up's own event).
#include <QModelIndex>
#include <QPoint>
#include <Qt>

class QAbstractItemView;
class QWidget;

namespace bvtest {

void clickThroughWindow(QWidget& at, QPoint point, Qt::MouseButton button);
// On the middle of the entry, scrolled into view first.
void clickEntry(QAbstractItemView& view, const QModelIndex& entry, Qt::MouseButton button);

} // namespace bvtest
