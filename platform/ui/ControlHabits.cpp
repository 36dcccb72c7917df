#include "ControlHabits.h"

#include <QApplication>
#include <QListView>
#include <QMouseEvent>
#include <QTreeView>

namespace ui {

namespace {

// The list or tree whose entries the widget shows, or null.
const QAbstractItemView* listOrTreeOf(const QObject* viewport) {
    const auto* view = qobject_cast<const QAbstractItemView*>(viewport->parent());
    if (!view || view->viewport() != viewport) return nullptr;
    return qobject_cast<const QListView*>(view) || qobject_cast<const QTreeView*>(view) ? view
                                                                                        : nullptr;
}

class Habits : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton &&
                watched->isWidgetType() && listOrTreeOf(watched)) {
                // The pop-up comes by its own event, which the press still raises.
                event->accept();
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

void installControlHabits() {
    static Habits* habits = nullptr;
    if (habits) return;
    habits = new Habits(qApp);
    qApp->installEventFilter(habits);
}

} // namespace ui
