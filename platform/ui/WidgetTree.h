// Walks over a window's widgets.
#pragma once

#include <QList>

class QWidget;

namespace ui {

// Every widget below root, each before its children, in the order findChildren<QWidget*>()
// gives them. It does without findChildren's cast of every object through its class chain,
// which is most of the cost of a walk over a whole window.
QList<QWidget*> widgetsBelow(const QWidget& root);

} // namespace ui
