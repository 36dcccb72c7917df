#include "platform/mail/Message.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace mail;

TEST(MailMessage, AddressListsPairNamesWithAddresses) {
    EXPECT_EQ(addressList(" a@x.com ; b@y.org;", "Ann; Bob ;Extra"),
              (QList<Address>{{"Ann", "a@x.com"}, {"Bob", "b@y.org"}}));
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
    m.attachments.clear();
    m.bcc = {"not an address"};
    EXPECT_THROW(toMime(m), std::runtime_error);
}
