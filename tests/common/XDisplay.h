#pragma once
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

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

} // namespace bvtest
