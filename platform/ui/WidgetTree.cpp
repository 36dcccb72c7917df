/*
 * Lists the widgets under a root depth first and keeps the list for later calls. widgets() asks
 * current() first; when that says no, walk() stores a new list together with the change count and
 * the watcher that the next current() relies on.
 */
#include "WidgetTree.h"

#include "Application.h"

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

WidgetIndex::WidgetIndex(const QWidget& root) : m_root(&root) {}

WidgetIndex::~WidgetIndex() = default;

bool WidgetIndex::current() const {
    const qint64 changes = Application::widgetTreeChanges();
    // A negative count never passes, so without a usable count each call walks again.
    return m_walks > 0 && !m_destroyed && changes >= 0 && changes == m_changes;
}

// The reference is to the stored list itself, so a later walk changes what its holder sees.
const QList<QWidget*>& WidgetIndex::widgets() {
    if (!current()) walk();
    return m_widgets;
}

void WidgetIndex::walk() {
    m_watch = std::make_unique<QObject>(); // the connections to the widgets of the last walk go
    m_destroyed = false;
    m_changes = Application::widgetTreeChanges();
    m_widgets = m_root ? widgetsBelow(*m_root) : QList<QWidget*>();
    ++m_walks;
    if (m_changes < 0) return; // walked at every call: no need to hear of any widget
    for (QWidget* w : m_widgets)
        QObject::connect(w, &QObject::destroyed, m_watch.get(), [this] { m_destroyed = true; });
}

} // namespace ui
