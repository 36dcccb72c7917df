/*
 * Converts text to and from a one-byte code page. Codes below 0x80 and from 0xA0 equal their
 * Unicode values; those between go through kHigh, searched one way and indexed the other.
 */
#include "Ansi.h"

namespace runtime {
namespace {
// 0x80-0x9F; the five codes the page leaves undefined map to the C1 controls of the same number.
const char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
} // namespace

// Returns -1 for a character the page lacks.
int ansiCode(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u) return 0x80 + i;
    return -1;
}

// Only the low byte of a larger code counts: 0x141 gives 0x41.
QChar ansiChar(int code) {
    if (code >= 0x80 && code < 0xA0) return QChar(kHigh[code - 0x80]);
    return QChar(char16_t(code & 0xFF));
}

// Characters without a code become "?" and set ok to false; ok may be null.
QByteArray toAnsi(const QString& text, bool* ok) {
    QByteArray out;
    out.reserve(text.size());
    bool all = true;
    for (QChar c : text) {
        const int code = ansiCode(c);
        if (code < 0) all = false;
        out += char(code < 0 ? '?' : code);
    }
    if (ok) *ok = all;
    return out;
}

QString fromAnsi(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    // Where char is signed, a byte from 0x80 up would turn negative and miss the table without the
    // cast.
    for (char b : bytes)
        out += ansiChar(static_cast<unsigned char>(b));
    return out;
}

} // namespace runtime
