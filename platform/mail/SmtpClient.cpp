#include "SmtpClient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <curl/curl.h>
#include <memory>
#include <stdexcept>

namespace mail {

namespace {

struct Upload {
    QByteArray data;
    qsizetype sent = 0;
};

size_t readMessage(char* buffer, size_t size, size_t count, void* user) {
    auto* upload = static_cast<Upload*>(user);
    const size_t n = std::min(size * count, size_t(upload->data.size() - upload->sent));
    memcpy(buffer, upload->data.constData() + upload->sent, n);
    upload->sent += qsizetype(n);
    return n;
}

QString withoutPassword(QString text, const QString& password) {
    if (!password.isEmpty()) text.replace(password, QStringLiteral("****"));
    return text;
}

// Only the server's replies become status lines: our own commands would show the sign-in.
int debugLine(CURL*, curl_infotype type, char* data, size_t size, void* user) {
    if (type != CURLINFO_HEADER_IN) return 0;
    auto* client = static_cast<SmtpClient*>(user);
    const QString text =
        withoutPassword(QString::fromUtf8(data, qsizetype(size)).trimmed(), client->password);
    if (!text.isEmpty()) emit client->status(text);
    return 0;
}

struct Progress {
    SmtpClient* client;
    int last = -1;
};

int uploadProgress(void* user, curl_off_t, curl_off_t, curl_off_t total, curl_off_t now) {
    auto* p = static_cast<Progress*>(user);
    if (total <= 0) return 0;
    const int percent = int(now * 100 / total);
    if (percent != p->last) {
        p->last = percent;
        emit p->client->progress(percent);
    }
    return 0;
}

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

} // namespace

SmtpClient::SmtpClient(QObject* parent) : QObject(parent) {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(initialised);
}

bool SmtpClient::fail(const QString& explanation) {
    emit sendFailed(withoutPassword(explanation, password));
    return false;
}

bool SmtpClient::send(const Message& message) {
    const bool signIn = !user.trimmed().isEmpty();
    if (host.trimmed().isEmpty()) return fail(tr("No SMTP server is given."));
    if (signIn && security == Security::None)
        return fail(tr("The sign-in password is only sent over an encrypted connection: choose "
                       "STARTTLS or TLS for the server."));
    if (message.recipients().isEmpty()) return fail(tr("The message has no recipient."));
    Upload upload;
    try {
        upload.data = toMime(message);
    } catch (const std::runtime_error& e) {
        return fail(QString::fromStdString(e.what()));
    }

    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) return fail(tr("The mail connection cannot be set up."));
    CURL* c = curl.get();
    const int usedPort = port > 0 ? port : (security == Security::Tls ? 465 : 25);
    const QByteArray url = QStringLiteral("%1://%2:%3")
                               .arg(security == Security::Tls ? "smtps" : "smtp", host.trimmed())
                               .arg(usedPort)
                               .toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_USE_SSL,
                     security == Security::None ? CURLUSESSL_NONE : CURLUSESSL_ALL);
    const QByteArray ca = caFile.toLocal8Bit();
    if (!caFile.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    const QByteArray userBytes = user.trimmed().toUtf8();
    const QByteArray passwordBytes = password.toUtf8();
    if (signIn) {
        curl_easy_setopt(c, CURLOPT_USERNAME, userBytes.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, passwordBytes.constData());
    }
    const QByteArray from = "<" + message.from.email.toUtf8() + ">";
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    std::unique_ptr<curl_slist, ListDeleter> recipients;
    QByteArrayList recipientBytes;
    for (const QString& r : message.recipients())
        recipientBytes.append("<" + r.toUtf8() + ">");
    for (const QByteArray& r : recipientBytes)
        recipients.reset(curl_slist_append(recipients.release(), r.constData()));
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, readMessage);
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(upload.data.size()));
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, debugLine);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, this);
    Progress progressState{this};
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, uploadProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &progressState);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(timeoutSeconds));
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(timeoutSeconds));
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);

    emit status(tr("Connecting to %1:%2").arg(host.trimmed()).arg(usedPort));
    // The multi interface lets the window paint between network waits.
    CURLM* multi = curl_multi_init();
    curl_multi_add_handle(multi, c);
    int running = 1;
    CURLcode result = CURLE_OK;
    while (running) {
        curl_multi_perform(multi, &running);
        if (running) {
            curl_multi_poll(multi, nullptr, 0, 50, nullptr);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    }
    int left = 0;
    while (CURLMsg* done = curl_multi_info_read(multi, &left))
        if (done->msg == CURLMSG_DONE) result = done->data.result;
    curl_multi_remove_handle(multi, c);
    curl_multi_cleanup(multi);

    if (result != CURLE_OK) {
        const QString why = errorText[0] ? QString::fromUtf8(errorText)
                                         : QString::fromUtf8(curl_easy_strerror(result));
        return fail(why);
    }
    emit progress(100);
    emit sendSuccessful();
    return true;
}

} // namespace mail
