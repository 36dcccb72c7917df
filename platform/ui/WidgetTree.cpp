#include "WidgetTree.h"

#include <QWidget>

namespace ui {

namespace {

void collect(const QObject& parent, QList<QWidget*>& out) {
    for (QObject* child : parent.children()) {
        if (child->isWidgetType()) out.append(static_cast<QWidget*>(child));
        if (!child->children().isEmpty()) collect(*child, out);
    }
}

} // namespace

QList<QWidget*> widgetsBelow(const QWidget& root) {
    QList<QWidget*> out;
    collect(root, out);
    return out;
}

} // namespace ui
