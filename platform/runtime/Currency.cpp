/*
 * Keeps money as a 64-bit count of ten-thousandths and does its arithmetic in 128-bit integers, so
 * intermediate results have room. Results are narrowed by one range check that throws errOverflow
 * rather than wrap. Text, and doubles that are not plainly a whole number of units, are taken
 * apart into decimal digits, rounded to four decimals and only then turned into units.
 */
#include "Currency.h"

#include "DecimalDigits.h"
#include "Error.h"

#include <limits>

namespace runtime {
namespace {
using Wide = __int128;

constexpr int64_t kScale = 10000;

int64_t checked(Wide v) {
    if (v > Wide(std::numeric_limits<int64_t>::max()) ||
        v < Wide(std::numeric_limits<int64_t>::min()))
        throw Error::standard(errOverflow);
    return int64_t(v);
}

// n / d rounded half to even.
Wide divideToEven(Wide n, Wide d) {
    // Integer division cuts towards zero, so q is corrected by at most one step away from zero. 25
    // / 10 is a tie with q = 2, which is even and stays; 35 / 10 is a tie with q = 3 and becomes
    // 4.
    Wide q = n / d;
    Wide r = n % d;
    if (r == 0) return q;
    // The sign comes from the operands because q may be 0 and have none: -7 / 10 has q = 0 and
    // must become -1.
    const bool negative = (n < 0) != (d < 0);
    Wide twice = (r < 0 ? -r : r) * 2;
    Wide absD = d < 0 ? -d : d;
    if (twice > absD || (twice == absD && (q % 2 != 0))) q += negative ? -1 : 1;
    return q;
}

// Units from decimal digits already rounded to four decimals.
int64_t unitsOf(const detail::Decimal& d) {
    // The loop's limit is one above the largest int64, since that is the magnitude of the most
    // negative amount; checked() then refuses it without a minus sign. Stopping inside the loop
    // also keeps a long digit string from overflowing the 128-bit sum.
    Wide units = 0;
    const std::string digits = detail::wholeDigits(d) + detail::fractionDigits(d, 4);
    for (char c : digits) {
        units = units * 10 + (c - '0');
        if (units > Wide(std::numeric_limits<int64_t>::max()) + 1)
            throw Error::standard(errOverflow);
    }
    return checked(d.negative ? -units : units);
}
} // namespace

Currency Currency::fromDouble(double v) {
    // Most amounts have four decimals or fewer: their units are exact without the digits.
    if (const std::optional<double> units = detail::scaledWhole(v, 4))
        return Currency(int64_t(*units));
    // Rounding works on the shortest decimal of v: 2.00005 is an exact tie there and goes to the
    // even 2.0000, 20000 units.
    return Currency(unitsOf(detail::roundDecimal(detail::toDecimal(v), 4, detail::Tie::ToEven)));
}

Currency Currency::fromInt(int64_t whole) {
    return Currency(checked(Wide(whole) * kScale));
}

Currency Currency::fromText(const QString& text) {
    const QString t = text.trimmed();
    int pos = 0;
    detail::Decimal d;
    if (pos < t.size() && (t[pos] == '-' || t[pos] == '+')) d.negative = t[pos++] == '-';
    std::string digits;
    // -1 means that no decimal mark was seen yet, which is also how a second mark gets refused.
    int wholeCount = -1;
    for (; pos < t.size(); ++pos) {
        const QChar c = t[pos];
        if (c >= '0' && c <= '9')
            digits += char(c.unicode());
        else if (c == '.' && wholeCount < 0)
            wholeCount = int(digits.size());
        else
            throw Error::standard(errTypeMismatch);
    }
    // A lone sign or mark has no digits and is refused, while ".5" and "5." pass.
    if (digits.empty()) throw Error::standard(errTypeMismatch);
    if (wholeCount < 0) wholeCount = int(digits.size());
    d.digits = digits;
    d.exponent = wholeCount - 1;
    // Normalise leading zeros so the rounding sees the digits' true places.
    size_t lead = d.digits.find_first_not_of('0');
    if (lead == std::string::npos) return Currency();
    d.digits.erase(0, lead);
    // ".05" gives digits "05" with exponent -1; dropping one zero leaves "5" with exponent -2, the
    // same value.
    d.exponent -= int(lead);
    return Currency(unitsOf(detail::roundDecimal(d, 4, detail::Tie::ToEven)));
}

QString Currency::toText() const {
    const bool negative = m_units < 0;
    // Unsigned magnitude, so the most negative amount has a text too.
    const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(m_units) : uint64_t(m_units);
    QString text = QString::number(magnitude / kScale);
    const uint64_t frac = magnitude % kScale;
    if (frac != 0) {
        // Padding restores the zeros after the mark: 10500 units have the fraction 500, so "0500",
        // then "05", and the text is "1.05".
        QString f = QString::number(frac).rightJustified(4, '0');
        while (f.endsWith('0'))
            f.chop(1);
        text += '.' + f;
    }
    return negative ? '-' + text : text;
}

Currency Currency::operator-() const {
    return Currency(checked(-Wide(m_units)));
}

Currency Currency::operator+(Currency other) const {
    return Currency(checked(Wide(m_units) + other.m_units));
}

Currency Currency::operator-(Currency other) const {
    return Currency(checked(Wide(m_units) - other.m_units));
}

Currency Currency::operator*(Currency other) const {
    // The product of two counts is in units of 10^-8, so one scale factor is divided out: 1.5 *
    // 2.5 is 15000 * 25000 / 10000 = 37500, or 3.75.
    return Currency(checked(divideToEven(Wide(m_units) * other.m_units, kScale)));
}

Currency Currency::operator/(Currency other) const {
    if (other.m_units == 0) throw Error::standard(errDivisionByZero);
    // The dividend is scaled up first, as the scales would otherwise cancel: 1 / 3 is 10000 *
    // 10000 / 30000 = 3333 units.
    return Currency(checked(divideToEven(Wide(m_units) * kScale, other.m_units)));
}

} // namespace runtime
