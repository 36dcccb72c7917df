#include "Message.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cstring>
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

// A header line of more than 78 characters is folded at its blanks; a word too long for a line
// of its own is sent as encoded words, which fold anywhere.
constexpr qsizetype kFoldAt = 76;

// Plain ASCII folded at blanks, or empty when some word does not fit a line. `used` is what the
// header's name takes of the first line.
QByteArray foldedAscii(const QString& line, qsizetype used) {
    QByteArray out;
    qsizetype width = used;
    bool first = true;
    for (const QString& word : line.split(QLatin1Char(' '))) {
        if ((first ? used : 1) + word.size() > kFoldAt) return {};
        if (!first) {
            if (width + 1 + word.size() > kFoldAt) {
                out += "\r\n";
                width = 0;
            }
            out += ' ';
            ++width;
        }
        out += word.toLatin1();
        width += word.size();
        first = false;
    }
    return out;
}

// Text for a header: as it stands when plain ASCII (folded when long), else RFC 2047 words in
// UTF-8. `used`: the characters the header's name takes before it.
QByteArray headerText(const QString& s, qsizetype used = 0) {
    const QString line = oneLine(s);
    if (isAscii(line)) {
        if (used + line.size() <= kFoldAt) return line.toLatin1();
        const QByteArray folded = foldedAscii(line, used);
        if (!folded.isEmpty()) return folded;
    }
    QByteArray out;
    const QByteArray utf8 = line.toUtf8();
    // At most 39 bytes a word keeps each encoded word, with a header's name before the first,
    // within the line limit; never split a character's bytes.
    for (qsizetype i = 0; i < utf8.size();) {
        qsizetype n = std::min<qsizetype>(39, utf8.size() - i);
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

// Characters a parameter value may hold as they stand (RFC 2231's attribute-char, less "*",
// "'" and "%", which would read as its syntax).
bool isAttributeChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           (c != 0 && std::strchr("!#$&+-.^_`|~", c) != nullptr);
}

// A MIME parameter (after the ";" that comes before it): a quoted string when the value is short
// printable ASCII without quote or backslash, else RFC 2231's encoded form, in UTF-8 with "%"
// escapes, cut into numbered continuations that keep each line short. No value can end the
// parameter early or add one of its own.
QByteArray parameter(const QByteArray& attribute, const QString& value) {
    const bool plain = isAscii(value) && !value.contains(QLatin1Char('"')) &&
                       !value.contains(QLatin1Char('\\')) && value.size() <= 60;
    if (plain) return "\r\n " + attribute + "=\"" + value.toLatin1() + "\"";
    QByteArrayList pieces{QByteArray()};
    for (const char c : value.toUtf8()) {
        const QByteArray unit =
            isAttributeChar(c)
                ? QByteArray(1, c)
                : "%" + QByteArray::number(uchar(c), 16).rightJustified(2, '0').toUpper();
        if (pieces.last().size() + unit.size() > 60) pieces.append(QByteArray());
        pieces.last() += unit;
    }
    if (pieces.size() == 1) return "\r\n " + attribute + "*=UTF-8''" + pieces.first();
    QByteArray out;
    for (qsizetype i = 0; i < pieces.size(); ++i)
        out += (i ? ";" : "") + QByteArray("\r\n ") + attribute + "*" + QByteArray::number(i) +
               "*=" + (i == 0 ? "UTF-8''" : "") + pieces[i];
    return out;
}

// The type an attachment is sent as, by its name's extension: the report exports' formats;
// anything else as plain bytes.
QByteArray contentTypeOf(const QString& fileName) {
    static const QHash<QString, QByteArray> types{
        {"pdf", "application/pdf"},
        {"htm", "text/html; charset=UTF-8"},
        {"html", "text/html; charset=UTF-8"},
        {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {"rtf", "application/rtf"},
        {"txt", "text/plain; charset=UTF-8"},
        {"xml", "application/xml"},
    };
    return types.value(QFileInfo(fileName).suffix().toLower(), "application/octet-stream");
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
    out += "Subject: " + headerText(message.subject, 9) + "\r\n";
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
        out += "--" + boundary + "\r\n";
        out += "Content-Type: " + contentTypeOf(name) + ";" + parameter("name", name) + "\r\n";
        out += "Content-Disposition: attachment;" + parameter("filename", name) + "\r\n";
        out += "Content-Transfer-Encoding: base64\r\n\r\n";
        out += base64Lines(bytes);
    }
    out += "--" + boundary + "--\r\n";
    return out;
}

} // namespace mail
