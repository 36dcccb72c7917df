/*
 * Runs the SMTP client against a local test server and compares what the client reports with what
 * the server took in. The fixture starts a server for each test and points one client at it with
 * StartTLS, the server's CA file and the test account. sendAndWatch performs a send, collects the
 * client's signals during it and searches their texts for the password. The first test then reads
 * the received message back as JSON, while the second breaks one setting per case and finally
 * checks that the server received nothing at all.
 */
#include "SmtpTestServer.h"
#include "platform/mail/SmtpClient.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mail;

namespace {

const char* const kUser = bvtest::SmtpTestServer::kUser;
const char* const kPassword = bvtest::SmtpTestServer::kPassword;

class SmtpTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.start();
        // A fatal failure inside start() only returns from start(), so it has to be asked for here
        // before the port and the CA file are used.
        if (HasFatalFailure()) return;
        port = server.port();
        client.host = "127.0.0.1";
        client.port = port;
        client.security = Security::StartTls;
        client.caFile = server.caFile();
        client.user = kUser;
        client.password = kPassword;
        client.timeoutSeconds = 20;
    }

    // Covers the address forms that the header checks depend on: a name with non-ASCII letters, an
    // entry without a name that must appear as the bare address, and a Bcc that belongs in the
    // envelope alone. The subject has non-ASCII characters too, so it must survive encoding and
    // decoding.
    static Message message() {
        Message m;
        m.from = {"Corvanel Sales", "sales@corvanel.com"};
        m.replyTo = "sales@corvanel.com";
        m.to = {{"Jürgen Maß", "j@buyer.de"}, {"", "x+orders@buyer.de"}};
        m.cc = {{"Ann", "a@buyer.de"}};
        m.bcc = {"me@corvanel.com"};
        m.subject = "Quote Q-100 – für Sie";
        m.body = "Dear Jürgen,\nplease find the quote attached.\n";
        m.priority = 1;
        m.readReceipt = true;
        return m;
    }

    QList<QJsonObject> received() const { return server.received(); }

    // The text of every status line and failure the client raised during one send.
    struct Events {
        QStringList statuses, failures;
        QList<int> progress;
        int successes = 0;
    };
    // Sends m and returns what the client signalled, with expected being the result send() must
    // give. The lambdas write into the local e by reference, so they may only stay connected while
    // this function runs.
    Events sendAndWatch(const Message& m, bool expected) {
        Events e;
        QObject::connect(&client, &SmtpClient::status, [&](const QString& s) { e.statuses << s; });
        QObject::connect(&client, &SmtpClient::sendFailed,
                         [&](const QString& s) { e.failures << s; });
        QObject::connect(&client, &SmtpClient::progress, [&](int p) { e.progress << p; });
        QObject::connect(&client, &SmtpClient::sendSuccessful, [&] { ++e.successes; });
        EXPECT_EQ(client.send(m), expected) << e.failures.join('\n').toStdString();
        // Drops every connection of the client. Without this, a second send in the same test would
        // still call the lambdas of the first, whose Events object is gone by then.
        client.disconnect();
        for (const QString& s : e.statuses + e.failures)
            EXPECT_FALSE(s.contains(kPassword)) << s.toStdString();
        return e;
    }

    bvtest::SmtpTestServer server;
    int port = 0;
    SmtpClient client;
};

// Each entry of "headers" is an array of name and value. The first entry whose name matches in any
// letter case wins. An absent header gives an empty string, which is how the test sees that no Bcc
// header was sent.
QString header(const QJsonObject& msg, const QString& name) {
    for (const QJsonValue& h : msg["headers"].toArray())
        if (h[0].toString().compare(name, Qt::CaseInsensitive) == 0) return h[1].toString();
    return QString();
}

} // namespace

TEST_F(SmtpTest, SendsOverStartTlsWithSignIn) {
    QTemporaryDir files;
    // The PDF signature is followed by 5000 bytes that run through 0 to 255 over and over: 19 full
    // rounds (4864 bytes) and then 0 to 135. Zero bytes, line breaks and bytes above 127 are thus
    // all present, so an attachment treated as text anywhere on the way would not compare equal.
    QByteArray pdf("%PDF-1.4\n");
    for (int i = 0; i < 5000; ++i)
        pdf.append(char(i % 256));
    QFile f(files.filePath("20260301 - Quote Q-100.pdf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pdf);
    f.close();
    Message m = message();
    m.attachments = {f.fileName()};

    const Events e = sendAndWatch(m, true);
    EXPECT_EQ(e.successes, 1);
    EXPECT_TRUE(e.failures.isEmpty());
    EXPECT_EQ(e.progress.last(), 100);
    EXPECT_FALSE(e.statuses.isEmpty());

    const QList<QJsonObject> got = received();
    // Has to be an ASSERT, because the next line takes the first element.
    ASSERT_EQ(got.size(), 1);
    const QJsonObject& msg = got[0];
    EXPECT_TRUE(msg["tls"].toBool());
    EXPECT_TRUE(msg["authenticated"].toBool());
    EXPECT_EQ(msg["from"].toString(), "sales@corvanel.com");
    // These are the envelope's recipients, in the order To, Cc, Bcc. The Bcc address must be here
    // for its copy to be delivered although the headers leave it out.
    EXPECT_EQ(msg["rcpt"].toVariant().toStringList(),
              QStringList({"j@buyer.de", "x+orders@buyer.de", "a@buyer.de", "me@corvanel.com"}));
    EXPECT_EQ(header(msg, "Subject"), "Quote Q-100 – für Sie");
    EXPECT_EQ(header(msg, "To"), "Jürgen Maß <j@buyer.de>, x+orders@buyer.de");
    EXPECT_EQ(header(msg, "Cc"), "Ann <a@buyer.de>");
    EXPECT_EQ(header(msg, "From"), "Corvanel Sales <sales@corvanel.com>");
    EXPECT_EQ(header(msg, "Reply-To"), "sales@corvanel.com");
    EXPECT_EQ(header(msg, "X-Priority"), "1 (Highest)");
    EXPECT_EQ(header(msg, "Disposition-Notification-To"),
              "\"Corvanel Sales\" <sales@corvanel.com>");
    EXPECT_EQ(header(msg, "Bcc"), "");
    // No header names the Bcc address; the Message-ID's made-up local part can end in its letters.
    for (const QJsonValue& h : msg["headers"].toArray())
        if (h[0].toString().compare("Message-ID", Qt::CaseInsensitive) != 0)
            EXPECT_FALSE(h[1].toString().contains("me@corvanel.com"))
                << h[0].toString().toStdString();
    EXPECT_EQ(msg["body"].toString(), m.body);
    const QJsonArray attachments = msg["attachments"].toArray();
    ASSERT_EQ(attachments.size(), 1);
    EXPECT_EQ(attachments[0][0].toString(), "20260301 - Quote Q-100.pdf");
    // An attachment arrives as an array of file name, base64 content and MIME type, so the bytes
    // are decoded before the comparison with the file's content.
    EXPECT_EQ(QByteArray::fromBase64(attachments[0][1].toString().toLatin1()), pdf);
    EXPECT_EQ(attachments[0][2].toString(), "application/pdf"); // opened as what it is
}

TEST_F(SmtpTest, FailuresAreReportedAndSendNothing) {
    // Each case changes the client or the message in one respect and gives a piece of the failure
    // text that must then appear.
    const struct {
        const char* what;
        std::function<void(SmtpClient&, Message&)> change;
        const char* explanation; // part of it
    } cases[] = {
        {"wrong password", [](SmtpClient& c, Message&) { c.password = "wrong"; }, "Login denied"},
        {"server down",
         [](SmtpClient& c, Message&) {
             // Listening without a port number lets the system pick a free one. The probe closes
             // when the lambda returns, so nothing listens on that port when the client connects.
             QTcpServer probe; // a port that was free a moment ago
             probe.listen(QHostAddress::LocalHost);
             c.port = probe.serverPort();
         },
         "Couldn't connect"},
        {"missing attachment",
         [](SmtpClient&, Message& m) { m.attachments = {"/nonexistent/q.pdf"}; },
         "The attachment \"/nonexistent/q.pdf\" cannot be read."},
        {"password without encryption",
         [](SmtpClient& c, Message&) { c.security = Security::None; },
         "only sent over an encrypted connection"},
        {"untrusted certificate", [](SmtpClient& c, Message&) { c.caFile.clear(); }, "certificate"},
        {"no recipient", [](SmtpClient&, Message& m) { m.to.clear(), m.cc.clear(), m.bcc.clear(); },
         "no recipient"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one client, so the four settings that they change are put back before
        // each. A new case that changes another setting, such as the user, needs it reset here as
        // well, or the change carries over into the cases after it.
        client.password = kPassword;
        client.port = port;
        client.security = Security::StartTls;
        client.caFile = server.caFile();
        Message m = message();
        c.change(client, m);
        const Events e = sendAndWatch(m, false);
        EXPECT_EQ(e.successes, 0);
        // Exactly one failure signal is expected per failed send. The ASSERT guards the index
        // below and, when it fails, also ends the test without running the remaining cases.
        ASSERT_EQ(e.failures.size(), 1);
        EXPECT_FALSE(e.failures[0].isEmpty());
        EXPECT_TRUE(e.failures[0].contains(c.explanation)) << e.failures[0].toStdString();
    }
    // The server is the same for all cases, so one check after the loop covers them together.
    EXPECT_TRUE(received().isEmpty());
}
