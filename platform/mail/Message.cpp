#include "Message.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <stdexcept>

namespace mail {

namespace {

[[noreturn]] void fail(const QString& why) {
    throw std::runtime_error(why.toStdString());
}

// A header value on one line: a line break in a user's text may never start a header of its own.
QString oneLine(const QString& s) {
    QString out = s;
    out.replace(QRegularExpression(QStringLiteral("[\\r\\n]+")), QStringLiteral(" "));
    return out.trimmed();
}

bool isAscii(const QString& s) {
    return std::all_of(s.begin(), s.end(),
                       [](QChar c) { return c.unicode() >= 32 && c.unicode() < 127; });
}

// Text for a header: as it stands when plain ASCII, else RFC 2047 words in UTF-8.
QByteArray headerText(const QString& s) {
    const QString line = oneLine(s);
    if (isAscii(line)) return line.toLatin1();
    QByteArray out;
    const QByteArray utf8 = line.toUtf8();
    // At most 45 bytes a word keeps each encoded word within the line limit; never split a
    // character's bytes.
    for (qsizetype i = 0; i < utf8.size();) {
        qsizetype n = std::min<qsizetype>(45, utf8.size() - i);
        while (i + n < utf8.size() && (uchar(utf8[i + n]) & 0xC0) == 0x80)
            --n;
        if (!out.isEmpty()) out += "\r\n ";
        out += "=?UTF-8?B?" + utf8.mid(i, n).toBase64() + "?=";
        i += n;
    }
    return out;
}

QByteArray mailbox(const Address& a) {
    if (!isPlainAddress(a.email))
        fail(QStringLiteral("\"%1\" is not an e-mail address.").arg(a.email));
    const QString name = oneLine(a.name);
    if (name.isEmpty()) return "<" + a.email.toLatin1() + ">";
    QByteArray shown;
    if (isAscii(name)) {
        QString quoted = name;
        quoted.replace(QLatin1String("\\"), QLatin1String("\\\\"))
            .replace(QLatin1String("\""), QLatin1String("\\\""));
        shown = "\"" + quoted.toLatin1() + "\"";
    } else {
        shown = headerText(name);
    }
    return shown + " <" + a.email.toLatin1() + ">";
}

QByteArray mailboxes(const QList<Address>& list) {
    QByteArrayList parts;
    for (const Address& a : list)
        parts.append(mailbox(a));
    return parts.join(",\r\n ");
}

QByteArray base64Lines(const QByteArray& data) {
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    out.reserve(encoded.size() + encoded.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        out += encoded.mid(i, 76) + "\r\n";
    return out;
}

QByteArray priorityHeader(int priority) {
    switch (priority) {
    case 1:
        return "1 (Highest)";
    case 5:
        return "5 (Lowest)";
    default:
        return "3 (Normal)";
    }
}

QByteArray rfc2822Date(const QDateTime& date) {
    const int minutes = date.offsetFromUtc() / 60;
    return QLocale::c().toString(date, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss ")).toLatin1() +
           QStringLiteral("%1%2%3")
               .arg(minutes < 0 ? QLatin1Char('-') : QLatin1Char('+'))
               .arg(std::abs(minutes) / 60, 2, 10, QLatin1Char('0'))
               .arg(std::abs(minutes) % 60, 2, 10, QLatin1Char('0'))
               .toLatin1();
}

} // namespace

QList<Address> addressList(const QString& addresses, const QString& names) {
    const QStringList emails = addresses.split(QLatin1Char(';'));
    const QStringList shown = names.split(QLatin1Char(';'));
    QList<Address> out;
    for (int i = 0; i < emails.size(); ++i) {
        const QString email = emails[i].trimmed();
        if (!email.isEmpty()) out.append({shown.value(i).trimmed(), email});
    }
    return out;
}

bool isPlainAddress(const QString& email) {
    static const QRegularExpression plain(
        QStringLiteral("^[^\\s<>()\\[\\]\",;:@\\\\]+@[^\\s<>()\\[\\]\",;:@\\\\]+$"));
    return plain.match(email).hasMatch();
}

QStringList Message::recipients() const {
    QStringList out;
    for (const Address& a : to)
        out.append(a.email);
    for (const Address& a : cc)
        out.append(a.email);
    for (const QString& a : bcc)
        out.append(a.trimmed());
    return out;
}

QByteArray toMime(const Message& message, const QDateTime& date) {
    for (const QString& a : message.bcc)
        if (!isPlainAddress(a.trimmed()))
            fail(QStringLiteral("\"%1\" is not an e-mail address.").arg(a));
    QList<QPair<QString, QByteArray>> files;
    for (const QString& path : message.attachments) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            fail(QStringLiteral("The attachment \"%1\" cannot be read.").arg(path));
        files.append({QFileInfo(path).fileName(), f.readAll()});
    }
    const QByteArray boundary =
        "=_bv_" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
    QByteArray out;
    out += "Date: " + rfc2822Date(date) + "\r\n";
    out += "From: " + mailbox(message.from) + "\r\n";
    if (!message.replyTo.trimmed().isEmpty())
        out += "Reply-To: " + mailbox({QString(), message.replyTo.trimmed()}) + "\r\n";
    if (!message.to.isEmpty()) out += "To: " + mailboxes(message.to) + "\r\n";
    if (!message.cc.isEmpty()) out += "Cc: " + mailboxes(message.cc) + "\r\n";
    out += "Subject: " + headerText(message.subject) + "\r\n";
    const QString domain = message.from.email.section(QLatin1Char('@'), 1);
    out += "Message-ID: <" + QByteArray::number(QRandomGenerator::global()->generate64(), 36) +
           "." + QByteArray::number(date.toMSecsSinceEpoch(), 36) + "@" + domain.toLatin1() +
           ">\r\n";
    out += "X-Priority: " + priorityHeader(message.priority) + "\r\n";
    if (message.readReceipt)
        out += "Disposition-Notification-To: " + mailbox(message.from) + "\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    out += "--" + boundary + "\r\n";
    out += "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    out += base64Lines(message.body.toUtf8());
    for (const auto& [name, bytes] : files) {
        const QByteArray encodedName = headerText(name);
        QString quotedName = name;
        quotedName.replace(QLatin1Char('"'), QLatin1Char('_'));
        const QByteArray plainName =
            isAscii(quotedName) ? "\"" + quotedName.toLatin1() + "\"" : "\"" + encodedName + "\"";
        out += "--" + boundary + "\r\n";
        // The receiver's mail program opens the file by its type (a PDF as application/pdf).
        const QByteArray type =
            QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension).name().toLatin1();
        out += "Content-Type: " + type + "; name=" + plainName + "\r\n";
        out += "Content-Disposition: attachment; filename=" + plainName + "\r\n";
        out += "Content-Transfer-Encoding: base64\r\n\r\n";
        out += base64Lines(bytes);
    }
    out += "--" + boundary + "--\r\n";
    return out;
}

} // namespace mail
