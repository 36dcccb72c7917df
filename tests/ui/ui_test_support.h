#pragma once
// Helpers shared by the ui tests: collecting the responder's failure reports, and waiting for a
// window to show up inside a modal loop.
#include "platform/ui/ScriptedResponder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace uitest {

// Collects failure reports while it lives (instead of the default handler).
class FailureLog {
public:
    FailureLog() {
        m_previous = ui::ScriptedResponder::setFailureHandler(
            [this](const QString& message) { m_messages << message; });
    }
    ~FailureLog() { ui::ScriptedResponder::setFailureHandler(m_previous); }
    const QStringList& messages() const { return m_messages; }

private:
    QStringList m_messages;
    ui::ScriptedResponder::FailureHandler m_previous;
};

// Lets real boxes and dialogs show for its lifetime (the ui tests run strict otherwise).
class RealBoxes {
public:
    RealBoxes() : m_was(ui::ScriptedResponder::strict()) {
        ui::ScriptedResponder::setStrict(false);
    }
    ~RealBoxes() { ui::ScriptedResponder::setStrict(m_was); }

private:
    bool m_was;
};

// Runs `act` on the first visible top-level widget of type W once it appears (polled from the
// event loop, so it works from inside the modal loop that shows it). Gives up after 5 s.
template <typename W> void whenShown(std::function<void(W&)> act) {
    auto* timer = new QTimer(qApp);
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, act] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* target = qobject_cast<W*>(w); target && target->isVisible()) {
                timer->stop();
                timer->deleteLater();
                delete clock;
                act(*target);
                return;
            }
        }
        if (clock->elapsed() > 5000) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            ADD_FAILURE() << "the expected window never showed";
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        }
    });
    timer->start(10);
}

} // namespace uitest
