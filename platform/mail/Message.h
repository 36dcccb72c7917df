#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// An e-mail message and its MIME form: a UTF-8 plain-text body and file attachments.
namespace mail {

struct Address {
    QString name; // display name, may be empty
    QString email;
    bool operator==(const Address&) const = default;
};

// Pairs addresses with display names, both lists separated by ";" and trimmed; empty parts of
// the addresses are dropped, a name beyond the addresses is ignored.
QList<Address> addressList(const QString& addresses, const QString& names = QString());

// The transport's own check of an address: one "@", no blanks, no characters that would end
// or break a header. (Windows check addresses more closely before they get here.)
bool isPlainAddress(const QString& email);

struct Message {
    Address from;
    QString replyTo;
    QList<Address> to, cc;
    QStringList bcc; // envelope only, never in the headers
    QString subject;
    QString body;
    QStringList attachments; // file paths
    bool readReceipt = false;
    int priority = 3; // 1 high, 3 normal, 5 low

    // Every address the message goes to: to, cc and bcc.
    QStringList recipients() const;
};

// The message as sent: headers and a multipart/mixed body with each attachment's bytes.
// Throws std::runtime_error naming an attachment that cannot be read or an address that is
// not one.
QByteArray toMime(const Message& message, const QDateTime& date = QDateTime::currentDateTime());

} // namespace mail
