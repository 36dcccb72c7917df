#include "modGeneral_start.h"

#include "SignedOn.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace modGeneral {
namespace {

bool s_ending = false;

ProcessEnd& processEnd() {
    static ProcessEnd end = [] { QCoreApplication::exit(0); };
    return end;
}

// Follows which watched window is the program's active one, and raises a window's Activate when
// the active window passes to it from another watched window (or it is first shown).
class ActivationTracker : public QObject {
public:
    static ActivationTracker& instance() {
        static ActivationTracker* tracker = new ActivationTracker(qApp);
        return *tracker;
    }

    void watch(QWidget& form, std::function<void()> handler) {
        m_handlers.insert(&form, std::move(handler));
        form.installEventFilter(this);
        connect(&form, &QObject::destroyed, this, [this, key = &form] {
            m_handlers.remove(key);
            m_shown.remove(key);
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* form = static_cast<QWidget*>(watched);
            if (!m_shown.contains(form)) {
                m_shown.insert(form);
                raise(form);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    explicit ActivationTracker(QObject* parent) : QObject(parent) {
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
            if (!window) return; // the program lost the focus to another program
            for (auto it = m_handlers.cbegin(); it != m_handlers.cend(); ++it) {
                QWidget* form = it.key();
                if (form->windowHandle() == window) {
                    if (m_active != form && m_shown.contains(form)) raise(form);
                    return;
                }
            }
            // A message box or a library's dialog: the active form stays what it was.
        });
    }

    void raise(QWidget* form) {
        m_active = form;
        QTimer::singleShot(0, form, [this, form] {
            const auto it = m_handlers.constFind(form);
            if (it != m_handlers.cend() && *it) (*it)();
        });
    }

    QHash<QWidget*, std::function<void()>> m_handlers;
    QSet<QWidget*> m_shown;
    QPointer<QWidget> m_active;
};

} // namespace

void Exit_Program(QWidget& pForm) {
    if (s_ending) return;
    s_ending = true;
    pForm.setCursor(Qt::WaitCursor);
    // ---- Windows that save on closing (the credit notes) close while the connection is open.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != &pForm && window->isVisible() && window->property("savesOnClose").toBool())
            window->close();
    signedOn::release();
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        QPointer<QWidget> alive(window);
        if (alive && alive != &pForm && alive->isVisible() && alive->isWindow()) alive->close();
    }
    if (processEnd()) processEnd()();
}

bool Program_Ending() {
    return s_ending;
}

ProcessEnd Set_ProcessEnd(ProcessEnd end) {
    ProcessEnd previous = std::move(processEnd());
    processEnd() = std::move(end);
    s_ending = false;
    return previous;
}

void Watch_Activation(QWidget& form, std::function<void()> handler) {
    ActivationTracker::instance().watch(form, std::move(handler));
}

} // namespace modGeneral
