#pragma once
// The local SMTP server of smtp_server.py (STARTTLS and sign-in required) with a certificate
// made for it, and the messages it took.
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace bvtest {

class SmtpTestServer {
public:
    static constexpr const char* kUser = "sales";
    static constexpr const char* kPassword = "s3cret-Pa55";

    // Starts the server; failures are test failures (check HasFatalFailure).
    void start() {
        QProcess openssl;
        openssl.start("openssl",
                      {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                       "/CN=localhost", "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost",
                       "-keyout", m_dir.filePath("key.pem"), "-out", caFile()});
        ASSERT_TRUE(openssl.waitForFinished(60000));
        ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
        QDir().mkpath(inbox());
        m_server.start("/usr/bin/python3", {SMTP_TEST_SERVER, inbox(), caFile(),
                                            m_dir.filePath("key.pem"), kUser, kPassword});
        ASSERT_TRUE(m_server.waitForStarted(10000));
        ASSERT_TRUE(m_server.waitForReadyRead(20000))
            << m_server.readAllStandardError().toStdString();
        m_port = m_server.readLine().trimmed().toInt();
        ASSERT_GT(m_port, 0);
    }
    ~SmtpTestServer() {
        if (m_server.state() == QProcess::NotRunning) return;
        m_server.closeWriteChannel();
        if (!m_server.waitForFinished(10000)) m_server.kill();
    }

    int port() const { return m_port; }
    QString caFile() const { return m_dir.filePath("cert.pem"); }

    // The messages taken, oldest first: envelope, headers, body and attachments.
    QList<QJsonObject> received() const {
        QList<QJsonObject> out;
        for (int n = 1;; ++n) {
            QFile f(QDir(inbox()).filePath(QString("%1.json").arg(n)));
            if (!f.open(QIODevice::ReadOnly)) return out;
            out.append(QJsonDocument::fromJson(f.readAll()).object());
        }
    }

private:
    QString inbox() const { return m_dir.filePath("inbox"); }
    QTemporaryDir m_dir;
    QProcess m_server;
    int m_port = 0;
};

} // namespace bvtest
