/*
 * Runs aiosmtpd as a child process on a loopback port, keeps its mail below a temporary folder,
 * and turns PDF files into text through pdftotext. Once start() has returned true, port() is where
 * mail can be sent, and messages() reads the folder afresh at each call.
 */
#include "LocalServices.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace journey {

LocalMailServer::LocalMailServer() : m_folder(QDir::tempPath() + "/bravanto-mail-XXXXXX") {}

LocalMailServer::~LocalMailServer() {
    // Ended before the members go, so the process no longer writes into the folder when that is
    // removed.
    if (m_server.state() != QProcess::NotRunning) {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
}

bool LocalMailServer::start(QString* why) {
    const QString program = QStandardPaths::findExecutable("aiosmtpd");
    if (program.isEmpty()) {
        *why = "aiosmtpd is not installed (scripts/install-deps installs python3-aiosmtpd)";
        return false;
    }
    {
        // A free port, given back at once for the server to take.
        QTcpServer probe;
        // Port 0 lets the system choose; the probe closes with this block, before the server binds
        // the port.
        probe.listen(QHostAddress::LocalHost, 0);
        m_port = probe.serverPort();
    }
    const QString mailbox = m_folder.filePath("mail");
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    m_server.start(program, {"-n", "-l", QStringLiteral("127.0.0.1:%1").arg(m_port), "-c",
                             "aiosmtpd.handlers.Mailbox", mailbox});
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000) {
        // A server that ended early is not waited for until the 30 seconds are over; its merged
        // output becomes the reason.
        if (m_server.state() == QProcess::NotRunning) break;
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, quint16(m_port));
        if (probe.waitForConnected(200)) return true;
        QThread::msleep(50);
    }
    *why = "the mail server did not start: " + QString::fromLocal8Bit(m_server.readAll());
    return false;
}

QStringList LocalMailServer::messages() const {
    QStringList all;
    // The mailbox keeps its messages in subfolders, and they come in no set order.
    QDirIterator it(m_folder.filePath("mail"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly)) all << QString::fromUtf8(file.readAll());
    }
    return all;
}

QString pdfText(const QString& file) {
    QProcess reader;
    reader.start("pdftotext", {"-layout", file, "-"});
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0) return {};
    return QString::fromUtf8(reader.readAllStandardOutput());
}

} // namespace journey
