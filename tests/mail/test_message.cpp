/*
 * Turns address text and Message objects into addresses and MIME bytes and checks the results. The
 * address tests call addressList and isPlainAddress directly; the others fill a Message, pass it
 * to toMime and look at the bytes or the exception. Where folding and encoding make raw bytes hard
 * to compare, Python's email parser reads them back, so /usr/bin/python3 must be there.
 */
#include "platform/mail/Message.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace mail;

TEST(MailMessage, AddressListsPairNamesWithAddresses) {
    // Names pair with addresses by position after trimming: Extra is dropped because no third
    // address exists, and the empty piece after the last semicolon makes no entry.
    EXPECT_EQ(addressList(" a@x.com ; b@y.org;", "Ann; Bob ;Extra"),
              (QList<Address>{{"Ann", "a@x.com"}, {"Bob", "b@y.org"}}));
    // With too few names, the second address stays and its name is empty.
    EXPECT_EQ(addressList("a@x.com;b@y.org", "Ann"),
              (QList<Address>{{"Ann", "a@x.com"}, {"", "b@y.org"}}));
    EXPECT_TRUE(addressList(" ; ").isEmpty());
}

TEST(MailMessage, PlainAddresses) {
    for (const char* ok : {"a@b.c", "x+tag@host", "first.last@sub.example.com"})
        EXPECT_TRUE(isPlainAddress(ok)) << ok;
    for (const char* bad :
         {"", "a", "@b", "a@", "a b@c", "a@b@c", "a@b>\r\nBcc: x@y", "<a@b>", "a;b@c"})
        EXPECT_FALSE(isPlainAddress(bad)) << bad;
}

TEST(MailMessage, UserTextNeverStartsAHeaderOfItsOwn) {
    Message m;
    m.from = {"Sales\r\nBcc: spy@evil.com", "sales@corvanel.com"};
    m.to = {{"", "buyer@example.com"}};
    m.subject = "Quote\r\nBcc: spy@evil.com";
    const QByteArray mime = toMime(m);
    // The text "Bcc:" may stay inside a value; it must not follow a line break, where a header
    // would begin. Each CRLF becomes one space.
    EXPECT_FALSE(mime.contains("\r\nBcc:"));
    EXPECT_TRUE(mime.contains("Subject: Quote Bcc: spy@evil.com\r\n"));
    EXPECT_TRUE(mime.contains("From: \"Sales Bcc: spy@evil.com\" <sales@corvanel.com>\r\n"));
}

TEST(MailMessage, RefusesWhatItCannotSend) {
    Message m;
    m.from = {"", "sales@corvanel.com"};
    m.to = {{"", "buyer@example.com"}};
    QTemporaryDir dir;
    m.attachments = {dir.filePath("gone.pdf")};
    try {
        toMime(m);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString(e.what()),
                  QString("The attachment \"%1\" cannot be read.").arg(dir.filePath("gone.pdf")));
    }
    // Without this the absent file would still throw, and the check below would pass whatever
    // happened to the bcc entry.
    m.attachments.clear();
    m.bcc = {"not an address"};
    EXPECT_THROW(toMime(m), std::runtime_error);
}

namespace {

// What a mail reader makes of a message: Python's own MIME parser reads it and gives each
// attachment's type and file name and the longest line of the headers.
QJsonObject readByMailReader(const QByteArray& mime) {
    QProcess reader;
    reader.start(
        "/usr/bin/python3",
        {"-c", "import sys, json, email, email.policy\n"
               "raw = sys.stdin.buffer.read()\n"
               "m = email.message_from_bytes(raw, policy=email.policy.default)\n"
               "parts = [{'type': p.get_content_type(), 'name': p.get_filename(),\n"
               "          'params': [k for k, v in p.get_params(header='content-disposition')]}\n"
               "         for p in m.iter_attachments()]\n"
               "head = raw.split(b'\\r\\n\\r\\n')[0]\n"
               "print(json.dumps({'subject': str(m['subject']), 'parts': parts,\n"
               "                  'longest': max(len(l) for l in head.split(b'\\r\\n'))}))\n"});
    reader.write(mime);
    // The script reads to end of input, so it would wait until the timeout if this channel stayed
    // open.
    reader.closeWriteChannel();
    EXPECT_TRUE(reader.waitForFinished(30000));
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    // A reader that failed before printing gives an empty object, so the caller's comparisons fail
    // too.
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
}

} // namespace

// Attachments keep the file names they have, whatever characters these hold, each as one
// parameter; a PDF goes as a PDF; a long subject is folded and reads back whole.
TEST(MailMessage, HeadersHoldHostileFileNamesAndLongSubjectsAsTheyAre) {
    QTemporaryDir dir;
    // The quote and backslash have meaning inside a quoted parameter, 154 characters exceed one
    // header line, and "%41" must not come back as "A".
    const QStringList names = {
        "Quote 1001.pdf",           "evil\"; filename=\"run.exe",
        "ends in a backslash\\",    QString::fromUtf8("Angebot für Müller €.pdf"),
        QString(150, 'x') + ".pdf", "semi;colon = and 'quote' %41.txt",
    };
    Message m;
    m.from = {"", "sales@corvanel.com"};
    m.to = {{"", "buyer@example.com"}};
    // "Subject: " plus the 70 letters makes 79 characters, so that word fits the limit of 78 only
    // on a folded line.
    m.subject = QStringList(60, "Quote").join(' ') + " for the " + QString(70, 'w') + " order";
    for (int i = 0; i < names.size(); ++i) {
        QDir(dir.path()).mkpath(QString::number(i));
        const QString path = dir.filePath(QString::number(i) + "/" + names[i]);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        // All files hold the same PDF start, so the types expected below follow the name's ending,
        // not the content.
        f.write("%PDF-1.4");
        m.attachments << path;
    }
    const QJsonObject read = readByMailReader(toMime(m));
    EXPECT_EQ(read["subject"].toString(), m.subject);
    EXPECT_LE(read["longest"].toInt(), 78);
    const QJsonArray parts = read["parts"].toArray();
    ASSERT_EQ(parts.size(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        const QJsonObject part = parts[i].toObject();
        // The name read back is the bare file name, without the numbered folder.
        EXPECT_EQ(part["name"].toString(), names[i]);
        EXPECT_EQ(part["params"].toArray().size(), 2); // attachment and one file name
        EXPECT_EQ(part["type"].toString(), names[i].endsWith(".pdf") ? "application/pdf"
                                           : names[i].endsWith(".txt")
                                               ? "text/plain"
                                               : "application/octet-stream");
    }
}
