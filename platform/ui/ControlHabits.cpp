#include "ControlHabits.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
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

bool inButtonBox(const QWidget& button) {
    for (const QWidget* w = button.parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<const QDialogButtonBox*>(w)) return true;
    return false;
}

// Outside a dialog Qt gives Enter only to a button told to take it; inside one, to any button
// left to Qt's choice.
void waitForDefault(QPushButton& button) {
    if (button.autoDefault() && qobject_cast<QDialog*>(button.window()) && !inButtonBox(button))
        button.setAutoDefault(false);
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
        case QEvent::Polish:
            if (auto* button = qobject_cast<QPushButton*>(watched)) waitForDefault(*button);
            break;
        case QEvent::Show:
            // A button polished before it was put into the dialog.
            if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isWindow())
                for (QPushButton* button : dialog->findChildren<QPushButton*>())
                    waitForDefault(*button);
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
