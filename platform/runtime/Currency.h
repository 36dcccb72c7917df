#pragma once
#include <QString>
#include <compare>
#include <cstdint>

namespace runtime {

// A money amount with four decimals, held exactly as a count of 1/10000. Conversions from
// double and the results of * and / round at the fourth decimal, a half to the even neighbour;
// results beyond the range (about +-922 trillion), infinities and NaN throw errOverflow.
class Currency {
public:
    constexpr Currency() = default;

    static constexpr Currency fromRaw(int64_t units) { return Currency(units); }
    static Currency fromDouble(double v);
    static Currency fromInt(int64_t whole);
    // Exact decimal text with "." as decimal mark: optional blanks around, optional sign, digits,
    // optional fraction ("-1234.5", "0.12345" rounds to 0.1234). Throws errTypeMismatch for any
    // other text and errOverflow beyond the range.
    static Currency fromText(const QString& text);

    int64_t raw() const { return m_units; }
    double toDouble() const { return double(m_units) / 10000.0; }
    // The shortest exact text: "1234.5", "-0.0001", "0"; no grouping, "." as decimal mark.
    QString toText() const;

    Currency operator-() const;
    Currency operator+(Currency other) const;
    Currency operator-(Currency other) const;
    Currency operator*(Currency other) const;
    Currency operator/(Currency other) const; // divisor 0 throws errDivisionByZero
    Currency& operator+=(Currency other) { return *this = *this + other; }
    Currency& operator-=(Currency other) { return *this = *this - other; }
    Currency& operator*=(Currency other) { return *this = *this * other; }
    Currency& operator/=(Currency other) { return *this = *this / other; }

    friend constexpr auto operator<=>(Currency, Currency) = default;
    friend constexpr bool operator==(Currency, Currency) = default;

private:
    constexpr explicit Currency(int64_t units) : m_units(units) {}
    int64_t m_units = 0;
};

// To currency, a half to the even neighbour at the fourth decimal.
inline Currency CCur(double v) {
    return Currency::fromDouble(v);
}

} // namespace runtime
