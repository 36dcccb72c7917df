/*
 * Rounds numbers and converts them to and from text, working on decimal digits where binary
 * doubles would give the wrong half. The public rounding functions differ only in the tie rule
 * they pass to roundWith(), and CInt() and CLng() add a range check on top. val() reads text
 * through a small state machine or radixValue(), and numberText() writes it back.
 */
#include "Numbers.h"

#include "DecimalDigits.h"
#include "Error.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace runtime {
namespace {
// Negative digits are refused before the shortcut, so that the error does not depend on the value.
// The shortcut also turns a negative zero into a plain 0.
double roundWith(double v, int digits, detail::Tie tie) {
    if (digits < 0) throw Error::standard(errInvalidCall);
    // Most amounts come already rounded; the exact decimal rounding is then not needed.
    if (detail::scaledWhole(v, digits)) return v == 0 ? 0.0 : v;
    return detail::toDouble(detail::roundDecimal(detail::toDecimal(v), digits, tie));
}

bool isBlank(QChar c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The limits of types up to 32 bits are exact doubles, so the range is checked before the cast.
template <typename Whole> Whole roundedWhole(double v) {
    static_assert(sizeof(Whole) <= 4);
    // The range is checked on the rounded value, so what counts is where a half goes: for 16 bits,
    // 32767.5 rounds to 32768 and throws, while -32768.5 rounds to -32768 and passes.
    const double r = runtime::round(v); // infinities and NaN throw errOverflow
    if (r < double(std::numeric_limits<Whole>::min()) ||
        r > double(std::numeric_limits<Whole>::max()))
        throw Error::standard(errOverflow);
    return Whole(r);
}

// Takes the position just after the prefix. The size of the value, not the number of digits typed,
// picks the width: FFFF gives -1, 10000 gives 65536 and FFFFFFFF gives -1 again.
double radixValue(const QString& text, int pos, int radix) {
    // Digits after the prefix, blanks skipped; the value wraps to 16 or 32 bits as the run
    // time's integer literals do.
    uint64_t value = 0;
    int count = 0;
    bool big = false;
    for (; pos < text.size(); ++pos) {
        const QChar c = text.at(pos);
        if (isBlank(c)) continue;
        const int digit = c.isDigit() ? c.unicode() - '0'
                          : (radix == 16 && c.toUpper() >= 'A' && c.toUpper() <= 'F')
                              ? c.toUpper().unicode() - 'A' + 10
                              : -1;
        // Also ends the number at digits of other scripts, whose code minus '0' lies far above any
        // radix used here.
        if (digit < 0 || digit >= radix) break;
        // Tested before multiplying, as the unsigned product would wrap unnoticed. Once set, big
        // stays set, and the wrapped value is no longer used.
        if (value > (std::numeric_limits<uint64_t>::max() - uint64_t(digit)) / uint64_t(radix))
            big = true;
        value = value * uint64_t(radix) + uint64_t(digit);
        ++count;
    }
    if (count == 0) return 0;
    if (!big && value <= 0xFFFF) return double(int16_t(uint16_t(value)));
    if (!big && value <= 0xFFFFFFFFu) return double(int32_t(uint32_t(value)));
    return big ? std::numeric_limits<double>::infinity() : double(value);
}
} // namespace

double round(double v, int digits) {
    return roundWith(v, digits, detail::Tie::ToEven);
}

double roundAway(double v, int digits) {
    return roundWith(v, digits, detail::Tie::AwayFromZero);
}

int16_t CInt(double v) {
    return roundedWhole<int16_t>(v);
}

int32_t CLng(double v) {
    return roundedWhole<int32_t>(v);
}

double val(const QString& text) {
    int pos = 0;
    while (pos < text.size() && isBlank(text.at(pos)))
        ++pos;
    if (pos + 1 < text.size() && text.at(pos) == '&') {
        const QChar kind = text.at(pos + 1).toUpper();
        if (kind == 'H') return radixValue(text, pos + 2, 16);
        if (kind == 'O') return radixValue(text, pos + 2, 8);
    }

    // Collect the number without blanks, then read it with the C rules.
    std::string number;
    // The state says what may come next: a sign only at the start or right after the exponent
    // mark, a "." only once and before any exponent. "1.2.3" therefore stops at the second "." and
    // reads 1.2.
    enum { Sign, Whole, Fraction, ExpSign, Exponent } state = Sign;
    bool haveDigits = false;
    size_t beforeExponent = 0;
    for (; pos < text.size(); ++pos) {
        const QChar c = text.at(pos);
        if (isBlank(c)) continue;
        // Characters beyond ASCII become '\0', which no branch accepts, so they end the number
        // instead of being cut down to some ASCII character.
        const char ch = c.unicode() < 128 ? char(c.unicode()) : '\0';
        if (ch >= '0' && ch <= '9') {
            if (state == Sign) state = Whole;
            if (state == ExpSign) state = Exponent;
            // Exponent digits do not count, and an exponent mark is accepted only after a real
            // digit; "E5" reads 0.
            if (state != Exponent) haveDigits = true;
            number += ch;
        } else if ((ch == '+' || ch == '-') && (state == Sign || state == ExpSign)) {
            // A "+" is dropped because std::from_chars refuses a leading one.
            if (ch == '-') number += ch;
            state = state == Sign ? Whole : Exponent;
        } else if (ch == '.' && (state == Sign || state == Whole)) {
            number += ch;
            state = Fraction;
        } else if ((ch == 'E' || ch == 'e' || ch == 'D' || ch == 'd') && haveDigits &&
                   (state == Whole || state == Fraction)) {
            // Remembers where to cut if no exponent digits follow: "12E-" is collected as "12e-"
            // and goes back to "12". A "D" is stored as "e", the only mark std::from_chars knows.
            beforeExponent = number.size();
            number += 'e';
            state = ExpSign;
        } else {
            break;
        }
    }
    if (!haveDigits) return 0;
    // An exponent mark without digits ends the number before it.
    if (beforeExponent && (number.back() == 'e' || number.back() == '-'))
        number.resize(beforeExponent);
    double v = 0;
    const char* first = number.data();
    auto res = std::from_chars(first, first + number.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // Too large reads as an infinity, too small as zero.
        const size_t e = number.find('e');
        const bool huge = e != std::string::npos && number[e + 1] != '-';
        const bool negative = number[0] == '-';
        if (!huge) return negative ? -0.0 : 0.0;
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
    return v;
}

QString numberText(double v) {
    if (!std::isfinite(v)) throw Error::standard(errOverflow);
    // Catches negative zero too, so "-0" is never written.
    if (v == 0) return QStringLiteral("0");
    // 15 significant digits, as the run time's conversion of a double to text.
    detail::Decimal d = detail::toDecimal(v);
    // The first digit stands at 10^exponent, so 14 - exponent decimals keep 15 significant digits:
    // 1234.5 has exponent 3 and is rounded to 11 decimals.
    d = detail::roundDecimal(d, 14 - d.exponent, detail::Tie::AwayFromZero);
    const QString sign = d.negative ? QStringLiteral("-") : QString();
    const QString digits = QString::fromStdString(d.digits);
    if (d.exponent >= 15 || d.exponent < -15) {
        QString mantissa = digits.left(1);
        if (digits.size() > 1) mantissa += '.' + digits.mid(1);
        return sign + mantissa + (d.exponent < 0 ? "E-" : "E+") +
               QString::number(std::abs(d.exponent)).rightJustified(2, '0');
    }
    // For 0.05 the exponent is -2, which puts one zero between "0." and the digit 5.
    if (d.exponent < 0) return sign + "0." + QString(-d.exponent - 1, '0') + digits;
    QString whole = QString::fromStdString(detail::wholeDigits(d));
    // The whole part takes exponent + 1 digits: "12345" with exponent 3 splits into 1234 and 5. A
    // number with fewer digits than that leaves the fraction empty, and no "." is written.
    QString frac = digits.mid(d.exponent + 1);
    return sign + whole + (frac.isEmpty() ? QString() : "." + frac);
}

QString numberText(double v, const QLocale& locale) {
    return numberText(v).replace(QLatin1Char('.'), locale.decimalPoint());
}

double singleValue(float v) {
    if (!std::isfinite(v)) return double(v);
    char digits[32];
    // Without a format or precision, std::to_chars writes the shortest digits that read back as
    // the same float. It adds no terminator, so the end pointer must bound the reading.
    const auto written = std::to_chars(digits, digits + sizeof digits, v);
    double value = 0;
    std::from_chars(digits, written.ptr, value);
    return value;
}

} // namespace runtime
