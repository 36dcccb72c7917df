#include "XDisplay.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace bvtest {

XDisplay::XDisplay() {
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    const QString wm = QStandardPaths::findExecutable("openbox");
    if (xvfb.isEmpty() || wm.isEmpty()) return;
    // Xvfb picks a free display and names it on the descriptor given.
    m_server.start(xvfb, {"-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp"});
    QByteArray said;
    const QDeadlineTimer deadline(30000);
    while (!said.contains('\n') && m_server.state() != QProcess::NotRunning &&
           !deadline.hasExpired()) {
        m_server.waitForReadyRead(200);
        said += m_server.readAllStandardOutput();
    }
    if (!said.contains('\n')) return;
    m_number = QString::fromLatin1(said).trimmed();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", name());
    m_manager.setProcessEnvironment(env);
    m_manager.start(wm, {"--sm-disable"});
    m_manager.waitForStarted();
}

XDisplay::~XDisplay() {
    for (QProcess* p : {&m_manager, &m_server}) {
        p->terminate();
        if (!p->waitForFinished(10000)) p->kill();
        p->waitForFinished();
    }
}

bool XDisplay::running() const {
    return !m_number.isEmpty() && m_manager.state() == QProcess::Running;
}

QProcessEnvironment XDisplay::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", name());
    return env;
}

void XDisplay::missing() {
    if (qEnvironmentVariableIsSet("BRAVANTO_TEST_X_REQUIRED"))
        FAIL() << "Xvfb and openbox are needed (scripts/install-deps installs them)";
    GTEST_SKIP() << "no Xvfb and openbox here";
}

} // namespace bvtest
