#include "LeaveGuard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QShortcutEvent>
#include <QTimer>
#include <QWidget>
#include <vector>

namespace ui {

namespace {

const char* const kListName = "ui_LeaveGuard_validators";
const char* const kNoValidation = "ui_LeaveGuard_noValidation";

struct Entry {
    QPointer<QObject> context;
    LeaveGuard::Validator check;
};

// Held as a child of the guarded widget, so the checks go with it.
class ValidatorList : public QObject {
public:
    explicit ValidatorList(QWidget* owner) : QObject(owner) { setObjectName(kListName); }
    std::vector<Entry> entries;
    std::vector<QPointer<QWidget>> passesTo;

    bool passes(const QWidget* target) const {
        for (const QPointer<QWidget>& w : passesTo)
            if (w && (w == target || w->isAncestorOf(target))) return true;
        return false;
    }
};

ValidatorList* listOf(const QWidget* widget) {
    if (!widget) return nullptr;
    return dynamic_cast<ValidatorList*>(
        widget->findChild<QObject*>(kListName, Qt::FindDirectChildrenOnly));
}

bool guardedReason(Qt::FocusReason reason) {
    switch (reason) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        return true;
    default:
        return false; // window activation, menus, popups
    }
}

// Watches every focus change of the program. Qt cannot veto a focus change, so a guarded one
// is let happen, the focus is put back quietly (its focus events swallowed), the checks run with
// the focus where it was, and on acceptance the move is made again for real.
class Filter : public QObject {
public:
    using QObject::QObject;

    bool runChecks(QWidget* widget) {
        if (m_validating) return true;
        ValidatorList* list = listOf(widget);
        if (!list) return true;
        QPointer<ValidatorList> guard(list);
        const std::vector<Entry> entries = list->entries; // a check may add checks
        m_validating = true;
        bool ok = true;
        for (const Entry& entry : entries) {
            if (!guard) break;
            if (entry.context && entry.check && !entry.check()) {
                ok = false;
                break;
            }
        }
        m_validating = false;
        return ok;
    }

    bool validating() const { return m_validating; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::FocusOut:
            if (watched->isWidgetType())
                return focusOut(static_cast<QWidget*>(watched), static_cast<QFocusEvent*>(event));
            break;
        case QEvent::FocusIn:
            if (!watched->isWidgetType()) break;
            if (m_bouncing) return true;
            if (m_swallowFocusIn && watched == m_swallowFocusIn) {
                m_swallowFocusIn = nullptr;
                return true;
            }
            break;
        case QEvent::Shortcut:
            if (auto* button = qobject_cast<QAbstractButton*>(watched))
                return accessKey(button, static_cast<QShortcutEvent*>(event));
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            if (m_refusedClick && watched->isWidgetType()) {
                auto* w = static_cast<QWidget*>(watched);
                if (w == m_refusedClick || m_refusedClick->isAncestorOf(w)) {
                    if (event->type() == QEvent::MouseButtonRelease) m_refusedClick = nullptr;
                    event->accept();
                    return true;
                }
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Qt presses a button by its access key where the focus is, and moves the focus only to
    // a checkable button, after the check; the focus goes to the button first here, so the
    // widget left is checked as a click on the button would check it. A refused move
    // presses nothing. (An access key that several controls share only moves the focus.)
    bool accessKey(QAbstractButton* button, QShortcutEvent* event) {
        if (event->isAmbiguous() || m_validating || !button->isEnabled() ||
            button->focusPolicy() == Qt::NoFocus)
            return false;
        const QWidget* left = QApplication::focusWidget();
        if (!left || left == button || left->window() != button->window()) return false;
        QPointer<QAbstractButton> guard(button);
        button->setFocus(Qt::ShortcutFocusReason);
        if (guard && QApplication::focusWidget() == button) return false; // on to the press
        event->accept();
        return true;
    }

    bool focusOut(QWidget* left, QFocusEvent* event) {
        if (m_bouncing) return true; // the widget the focus only touched never got it
        if (m_validating || m_passing || !guardedReason(event->reason())) return false;
        const ValidatorList* list = listOf(left);
        if (!list || list->entries.empty()) return false;
        QWidget* target = QApplication::focusWidget();
        if (!target || target == left || target->window() != left->window() ||
            !LeaveGuard::causesValidation(target) || list->passes(target) || !left->isVisible() ||
            !left->isEnabled())
            return false;

        // Put the focus back without anyone noticing, then ask.
        QPointer<QWidget> leftGuard(left);
        QPointer<QWidget> targetGuard(target);
        m_bouncing = true;
        left->setFocus(Qt::OtherFocusReason);
        m_bouncing = false;
        if (!leftGuard) return false;
        const bool ok = runChecks(left);
        if (!ok) {
            if (event->reason() == Qt::MouseFocusReason && targetGuard) {
                // The click that follows must not reach the control (no button press).
                m_refusedClick = target;
                QTimer::singleShot(0, this, [this] { m_refusedClick = nullptr; });
            }
            return true;
        }
        // Accepted: make the move for real, unless a check moved the focus itself.
        if (targetGuard && leftGuard && QApplication::focusWidget() == left &&
            target->isVisible() && target->isEnabled()) {
            m_passing = true;
            target->setFocus(event->reason());
            m_passing = false;
            // The interrupted focus change still sends its focus-in; the target has had it.
            if (QApplication::focusWidget() == target) m_swallowFocusIn = target;
            QTimer::singleShot(0, this, [this] { m_swallowFocusIn = nullptr; });
        }
        return true;
    }

    bool m_validating = false;
    bool m_bouncing = false;
    bool m_passing = false;
    QPointer<QWidget> m_swallowFocusIn;
    QPointer<QWidget> m_refusedClick;
};

Filter* filter() {
    static QPointer<Filter> instance;
    if (!instance && qApp) {
        instance = new Filter(qApp);
        qApp->installEventFilter(instance);
    }
    return instance;
}

} // namespace

void LeaveGuard::addValidator(QWidget* widget, QObject* context, Validator validator) {
    if (!widget || !validator) return;
    filter();
    ValidatorList* list = listOf(widget);
    if (!list) list = new ValidatorList(widget);
    list->entries.push_back({QPointer<QObject>(context ? context : widget), std::move(validator)});
}

void LeaveGuard::setCausesValidation(QWidget* widget, bool causes) {
    if (widget) widget->setProperty(kNoValidation, causes ? QVariant() : QVariant(true));
}

void LeaveGuard::setPassesTo(QWidget* widget, QWidget* target) {
    if (!widget || !target) return;
    ValidatorList* list = listOf(widget);
    if (!list) list = new ValidatorList(widget);
    list->passesTo.emplace_back(target);
}

bool LeaveGuard::causesValidation(const QWidget* widget) {
    return widget && !widget->property(kNoValidation).toBool();
}

bool LeaveGuard::validate(QWidget* widget) {
    Filter* f = filter();
    return !f || f->runChecks(widget);
}

bool LeaveGuard::isValidating() {
    Filter* f = filter();
    return f && f->validating();
}

} // namespace ui
