#include "modCryption.h"

#include "ErrorMessenger.h"
#include "platform/runtime/Ansi.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Numbers.h"
#include "platform/settings/KeyStore.h"

namespace modCryption {
namespace {
// Lengths were 16-bit. A scrambled text must stay below this length, or unscrambling refuses it;
// scrambling refuses such a text too, rather than store a value that can never be read back.
constexpr int kMaxLength = 32767;

QString validKeyWord() {
    const QString key = keyWord();
    bool ok = key.size() == 6;
    for (QChar c : key)
        ok = ok && c >= 'a' && c <= 'z';
    if (!ok)
        throw runtime::Error(runtime::errInvalidCall,
                             QStringLiteral("The password key word of this installation is not "
                                            "six lower-case letters."));
    return key;
}

QString scramble(const QString& clearText) {
    const QString key = validKeyWord();
    const QString working = clearText + ' ';
    QString numbers;
    int k = 0;
    for (QChar ch : working) {
        k = k % 6 + 1;
        const int c = runtime::ansiCode(ch);
        if (c < 0) throw runtime::Error::standard(runtime::errInvalidCall);
        const int sum = c + key.at(k - 1).unicode();
        numbers += ' ' + QString::number(sum / 2) + (sum % 2 ? QStringLiteral(".5") : QString());
        if (numbers.size() * 2 >= kMaxLength) throw runtime::Error::standard(runtime::errOverflow);
    }
    QString result;
    result.reserve(numbers.size() * 2);
    for (qsizetype i = numbers.size() - 1; i >= 0; --i)
        result += QStringLiteral("%1").arg(numbers.at(i).unicode(), 2, 16, QChar('0')).toUpper();
    return result;
}

int hexDigit(QChar c) {
    if (c >= '0' && c <= '9') return c.unicode() - '0';
    const QChar u = c.toUpper();
    if (u >= 'A' && u <= 'F') return u.unicode() - 'A' + 10;
    return -1;
}

QString trimSpaces(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b) == ' ')
        ++b;
    while (e > b && s.at(e - 1) == ' ')
        --e;
    return s.mid(b, e - b);
}

QString unscramble(const QString& scrambledText) {
    if (scrambledText.size() >= kMaxLength) throw runtime::Error::standard(runtime::errOverflow);
    if (scrambledText.isEmpty()) return QString();
    const QString key = validKeyWord();
    // Pairs of hex digits (a last single digit alone), each put in front: the number text.
    QString numbers;
    for (qsizetype i = 0; i < scrambledText.size(); i += 2) {
        int code = 0;
        for (qsizetype j = i; j < std::min(i + 2, scrambledText.size()); ++j) {
            const int d = hexDigit(scrambledText.at(j));
            if (d < 0) throw runtime::Error::standard(runtime::errTypeMismatch);
            code = code * 16 + d;
        }
        numbers.prepend(runtime::ansiChar(code));
    }
    // Its first character is the space before the first number; the last number, which has no
    // space after it, is the appended space and is dropped.
    QString clear;
    QString digits;
    int k = 0;
    for (qsizetype i = 1; i < numbers.size(); ++i) {
        const QChar ch = numbers.at(i);
        if (ch != ' ') {
            digits += ch;
            continue;
        }
        k = k % 6 + 1;
        const int32_t code = runtime::CLng(2 * runtime::val(digits) - key.at(k - 1).unicode());
        if (code < 0 || code > 255) throw runtime::Error::standard(runtime::errInvalidCall);
        clear += runtime::ansiChar(code);
        digits.clear();
    }
    return trimSpaces(clear);
}

QString guarded(const QString& procedure, const ErrorReporter& report,
                const std::function<QString()>& body) {
    try {
        return body();
    } catch (const runtime::Error& e) {
        if (report) report(e.number(), e.description(), procedure);
    } catch (const std::exception& e) {
        if (report) report(runtime::errInvalidCall, QString::fromLocal8Bit(e.what()), procedure);
    }
    return QString();
}

void libraryBox(long number, const QString& description, const QString& procedure) {
    cryption::ErrorMessenger(number, description, procedure);
}
} // namespace

QString keyWord() {
    return settings::machineStore().value(settings::kProductKey, kKeyWordValue, kDefaultKeyWord);
}

QString EncryptPWD(const QString& clearText, const ErrorReporter& report) {
    return guarded(QStringLiteral("modCryption.EncryptPWD"), report,
                   [&] { return trimSpaces(scramble(clearText)); });
}

QString DecryptPWD(const QString& scrambledText, const ErrorReporter& report) {
    return guarded(QStringLiteral("modCryption.DecryptPWD"), report,
                   [&] { return unscramble(scrambledText); });
}

QString EncryptPWD(const QString& clearText) {
    return EncryptPWD(clearText, libraryBox);
}

QString DecryptPWD(const QString& scrambledText) {
    return DecryptPWD(scrambledText, libraryBox);
}

bool passwordsMatch(const QString& typed, const QString& stored) {
    return typed.trimmed().toUpper() == stored.trimmed().toUpper();
}

} // namespace modCryption
