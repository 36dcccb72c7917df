// Walks over a window's widgets.
#pragma once

#include <QList>
#include <QPointer>
#include <QtGlobal>

#include <memory>

class QObject;
class QWidget;

namespace ui {

// Every widget below root, each before its children, in the order findChildren<QWidget*>()
// gives them. It does without findChildren's cast of every object through its class chain,
// which is most of the cost of a walk over a whole window.
QList<QWidget*> widgetsBelow(const QWidget& root);

// The widgets below a root as widgetsBelow gives them, kept from one walk to the next: a window
// that goes over its widgets for every record it shows walks them again only when a widget was
// given a parent anywhere since (the program's Application counts them) or one of them was
// destroyed. Without the program's Application every call walks them.
class WidgetIndex {
public:
    explicit WidgetIndex(const QWidget& root);
    ~WidgetIndex();
    WidgetIndex(const WidgetIndex&) = delete;
    WidgetIndex& operator=(const WidgetIndex&) = delete;

    const QList<QWidget*>& widgets();
    // Counts the walks made: what a holder derived from the list stands while it is unchanged.
    quint64 walks() const { return m_walks; }

private:
    bool current() const;
    void walk();

    QPointer<const QWidget> m_root;
    QList<QWidget*> m_widgets;
    qint64 m_changes = -1; // the application's count of changes to widget trees at the walk
    bool m_destroyed = false;
    quint64 m_walks = 0;
    std::unique_ptr<QObject> m_watch; // its connections tell of a listed widget destroyed
};

} // namespace ui
