/*
 * Wraps Qt's event delivery so that a failure thrown by a handler reaches one replaceable
 * function, and counts widget parent changes on the way.
 */
#include "Application.h"

#include <QChildEvent>
#include <QPointer>

namespace ui {
namespace {
// Built at first use, so a handler can be set before the application object exists.
Application::FailureHandler& failureHandler() {
    static Application::FailureHandler handler;
    return handler;
}

qint64 g_widgetTreeChanges = -1;
} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    g_widgetTreeChanges = 0;
}

Application::~Application() {
    g_widgetTreeChanges = -1;
}

qint64 Application::widgetTreeChanges() {
    return g_widgetTreeChanges;
}

void Application::setFailureHandler(FailureHandler handler) {
    failureHandler() = std::move(handler);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    // Counted before delivery, so a throwing receiver does not lose the change. The child may
    // still be under construction, hence only its widget flag is read.
    if ((event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved) &&
        static_cast<QChildEvent*>(event)->child()->isWidgetType())
        ++g_widgetTreeChanges;
    // The handler that failed may have deleted the receiver.
    const QPointer<QObject> held(receiver);
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // A copy: the handler may set another while it reports.
        const FailureHandler handler = failureHandler();
        if (!handler) throw;
        handler(std::current_exception(), held.data());
        return false;
    }
}

} // namespace ui
