#pragma once
// The program's application object: the last net under the handlers of every window.
#include <QApplication>

#include <exception>
#include <functional>

namespace ui {

// A failure that leaves the handler of an event (a command chosen, a key, a click, a timer) is
// caught where that event is delivered and handed to the failure handler; the event counts as
// not handled and the program goes on. Qt's own code between the delivery and the handler (the
// widget's event function, the signal to the command) is left without its clean-up, as Qt's
// widgets are built without exceptions: what it skips is a guard pointer or a copied event, so
// the control works again at its next event.
class Application : public QApplication {
public:
    // receiver: the object the event went to; nullptr once the failing handler deleted it.
    using FailureHandler = std::function<void(std::exception_ptr failure, QObject* receiver)>;

    Application(int& argc, char** argv);
    ~Application() override;

    // None: a failure goes on out of the event loop and ends the program.
    static void setFailureHandler(FailureHandler handler);

    bool notify(QObject* receiver, QEvent* event) override;

    // How many times since the application started a widget was given a parent (made with one
    // included) or taken from one, so that what is kept of a window's widgets knows when to look
    // again; -1 while no Application runs, when nothing is counted. A widget destroyed is not
    // counted.
    static qint64 widgetTreeChanges();
};

} // namespace ui
