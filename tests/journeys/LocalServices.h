#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace journey {

// A real SMTP server on 127.0.0.1 (aiosmtpd) that keeps every message it is given as a file.
class LocalMailServer {
public:
    LocalMailServer();
    ~LocalMailServer();
    LocalMailServer(const LocalMailServer&) = delete;
    LocalMailServer& operator=(const LocalMailServer&) = delete;

    // False (with *why) when it could not be started.
    bool start(QString* why);
    int port() const { return m_port; }
    // The messages received so far, as they came over the wire.
    QStringList messages() const;

private:
    QTemporaryDir m_folder;
    QProcess m_server;
    int m_port = 0;
};

// The text of a PDF file, laid out as on the page (pdftotext); empty when it cannot be read.
QString pdfText(const QString& file);

} // namespace journey
