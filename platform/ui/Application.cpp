#include "Application.h"

#include <QPointer>

namespace ui {
namespace {
Application::FailureHandler& failureHandler() {
    static Application::FailureHandler handler;
    return handler;
}
} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

void Application::setFailureHandler(FailureHandler handler) {
    failureHandler() = std::move(handler);
}

bool Application::notify(QObject* receiver, QEvent* event) {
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
