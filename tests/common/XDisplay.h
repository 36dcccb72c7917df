#pragma once
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>

class QWidget;

namespace bvtest {

// An X display of its own (Xvfb, 1280 by 800) with a window manager (openbox) that frames the
// windows, for a child run of a test program; stopped when it goes.
class XDisplay {
public:
    XDisplay();
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    bool running() const;
    // As DISPLAY names it.
    QString name() const { return ":" + m_number; }
    // The environment of a child run on this display.
    QProcessEnvironment environment() const;
    // What a test does where no display runs: it is skipped, or fails where the run asks for
    // the display (scripts/test does). Call as "return XDisplay::missing();".
    static void missing();

private:
    QProcess m_server;
    QProcess m_manager;
    QString m_number;
};

// What a test run on such a display asks of its X server, past Qt's own copy of the windows'
// state (which can lag behind where the window manager reparents and moves windows quickly).

// The window's frame as the server has it once the window manager has framed the window; null
// before, and where the program does not run on X.
QRect frameOnServer(const QWidget& window);
// Asks the window manager to activate the window (raise it and give it the focus) as a task bar
// does on the user's click, which no focus-stealing rule refuses.
void activateAsTheUserDoes(const QWidget& window);
// The windows the window manager stacks, lowest first.
QList<quint32> stackedWindows();

} // namespace bvtest
