#pragma once
#include "Message.h"

#include <QObject>

// Sends messages to an SMTP server. The call to send() returns when the message went or
// failed; meanwhile the signals report what happens and the window keeps painting.
namespace mail {

// How the connection is protected: none, STARTTLS after connecting, or TLS from the start.
enum class Security { None = 0, StartTls = 1, Tls = 2 };

class SmtpClient : public QObject {
    Q_OBJECT
public:
    explicit SmtpClient(QObject* parent = nullptr);

    QString host;
    int port = 0; // 0: 25 for None and StartTls, 465 for Tls
    Security security = Security::StartTls;
    QString caFile; // certificates to trust besides the system's; "" for the system's only
    // Sign-in, used when the user is not blank. The password goes only over TLS.
    QString user;
    QString password;
    int timeoutSeconds = 60;

    // True when the server took the message. Either sendSuccessful or sendFailed is raised.
    bool send(const Message& message);

signals:
    void progress(int percentComplete);
    void status(const QString& text);
    void sendFailed(const QString& explanation);
    void sendSuccessful();

private:
    bool fail(const QString& explanation);
};

} // namespace mail
