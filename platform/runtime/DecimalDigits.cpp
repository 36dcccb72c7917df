/*
 * Breaks doubles into decimal digits, rounds those digits as text and puts the result back
 * together as a double or as digit strings. toDecimal produces the digits, roundDecimal shortens
 * them, and wholeDigits and fractionDigits read them out. The exponent belongs to the first digit,
 * so zeros can be cut at the end without touching it, while cutting at the front must lower it.
 * scaledWhole is a shortcut around all this for values that need no rounding.
 */
#include "DecimalDigits.h"

#include "Error.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace runtime::detail {
namespace {
// Digits "0050" with exponent 1 become "5" with exponent -1, still 0.5. All zeros reset the whole
// value, sign included.
void normalize(Decimal& d) {
    size_t lead = d.digits.find_first_not_of('0');
    if (lead == std::string::npos) {
        d = Decimal();
        return;
    }
    d.digits.erase(0, lead);
    d.exponent -= int(lead);
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
}
} // namespace

Decimal toDecimal(double v) {
    if (!std::isfinite(v)) throw Error::standard(errOverflow);
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    // to_chars writes no terminating zero, so the end pointer gives the length. -0.05 arrives as
    // "-5e-02" and becomes digits "5", exponent -2, negative.
    std::string text(buf, res.ptr);
    Decimal d;
    size_t i = 0;
    if (text[i] == '-') {
        d.negative = true;
        ++i;
    }
    size_t e = text.find('e');
    for (; i < e; ++i)
        if (text[i] != '.') d.digits += text[i];
    d.exponent = std::atoi(text.c_str() + e + 1);
    const bool negative = d.negative;
    normalize(d);
    // Minus zero loses its sign here, so no "-0" can appear later.
    d.negative = negative && !d.digits.empty();
    return d;
}

std::optional<double> scaledWhole(double v, int decimals) {
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (decimals < 0 || decimals >= int(std::size(kPowers)) || !std::isfinite(v))
        return std::nullopt;
    const double power = kPowers[decimals];
    // 1.1 * 100 is slightly above 110 in binary; rounding gives 110, and 110 / 100 is 1.1 again,
    // so it passes. 0.125 with two decimals gives 12, which divides back to 0.12 and fails. Below
    // 10^15 whole numbers are exact in a double, and an overflowed product fails that limit too.
    const double whole = std::nearbyint(v * power);
    if (std::fabs(whole) >= 1e15 || whole / power != v) return std::nullopt;
    return whole;
}

Decimal roundDecimal(Decimal d, int decimals, Tie tie) {
    // Digit i has place value 10^(exponent - i); keep those with place value >= 10^-decimals.
    const long keep = long(d.exponent) + decimals + 1;
    if (d.digits.empty() || keep >= long(d.digits.size())) return d;
    // The first digit lies two or more places below the last kept one, so the value is under a
    // tenth of a unit and rounds to zero: 0.004 to one decimal.
    if (keep < 0) return Decimal();
    const std::string kept = d.digits.substr(0, size_t(keep));
    const std::string rest = d.digits.substr(size_t(keep));
    bool up;
    // 2.675 to two decimals keeps "267" and drops "5", an exact tie; 7 is odd, so both tie rules
    // go up to 2.68. An empty kept part counts as an even zero.
    if (rest[0] != '5')
        up = rest[0] > '5';
    else if (rest.find_first_not_of('0', 1) != std::string::npos)
        up = true;
    else if (tie == Tie::AwayFromZero)
        up = true;
    else
        up = !kept.empty() && ((kept.back() - '0') % 2 == 1);

    Decimal r;
    r.negative = d.negative;
    r.digits = kept;
    // Place value of the last kept digit is 10^-decimals.
    r.exponent = d.exponent;
    if (up) {
        // All digits were dropped but the value rounds up, so the result is one unit of the last
        // place: 0.07 to one decimal is 0.1.
        if (r.digits.empty()) {
            r.digits.assign(1, '1');
            r.exponent = -decimals;
        } else {
            int i = int(r.digits.size()) - 1;
            while (i >= 0 && r.digits[size_t(i)] == '9')
                r.digits[size_t(i--)] = '0';
            // The carry ran through nothing but nines: 9.996 to two decimals keeps "999", which
            // becomes "1000" with the exponent raised to 1, or 10.
            if (i < 0) {
                r.digits.insert(r.digits.begin(), '1');
                r.exponent += 1;
            } else {
                r.digits[size_t(i)] += 1;
            }
        }
    }
    const bool negative = r.negative;
    normalize(r);
    r.negative = negative && !r.digits.empty();
    return r;
}

Decimal scaled(Decimal d, int power) {
    if (!d.digits.empty()) d.exponent += power;
    return d;
}

double toDouble(const Decimal& d) {
    if (d.digits.empty()) return 0.0;
    // The digits are written as a whole number with a matching exponent, so 2.675 is "2675e-3".
    std::string text = (d.negative ? "-" : "") + d.digits + "e" +
                       std::to_string(d.exponent - int(d.digits.size()) + 1);
    double v = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    if (res.ec == std::errc::result_out_of_range) throw Error::standard(errOverflow);
    return v;
}

std::string wholeDigits(const Decimal& d) {
    if (d.digits.empty() || d.exponent < 0) return std::string();
    std::string whole = d.digits.substr(0, std::min(d.digits.size(), size_t(d.exponent) + 1));
    // Zeros cut from the end are put back: digits "12" with exponent 3 give "1200".
    whole.append(size_t(d.exponent) + 1 - whole.size(), '0');
    return whole;
}

std::string fractionDigits(const Decimal& d, int count) {
    // Places outside the stored digits read as zero on either side: 0.05 with count 4 gives
    // "0500".
    std::string frac;
    frac.reserve(size_t(std::max(count, 0)));
    for (int place = 1; place <= count; ++place) {
        // Digit with place value 10^-place.
        const long index = long(d.exponent) + place;
        frac += (index >= 0 && index < long(d.digits.size())) ? d.digits[size_t(index)] : '0';
    }
    return frac;
}

void appendDigits(QString& out, quint64 n, int width) {
    Q_ASSERT(width <= 20);
    char16_t digits[20];
    int at = int(std::size(digits));
    // Fills the buffer from its end, lowest digit first. Testing afterwards writes one digit even
    // for 0, and going on until the width is met gives "07" for 7 at width 2.
    do {
        digits[--at] = char16_t(u'0' + n % 10);
        n /= 10;
    } while (n > 0 || int(std::size(digits)) - at < width);
    out.append(reinterpret_cast<const QChar*>(digits + at), int(std::size(digits)) - at);
}

} // namespace runtime::detail
