#pragma once
#include <QString>
#include <optional>
#include <string>

// The decimal digits of a double, for rounding and formatting in decimal rather than binary:
// 2.675 is rounded as the 2.675 the user typed, not as the binary value just below it.
// Internal to the runtime layer.
namespace runtime::detail {

struct Decimal {
    bool negative = false;
    std::string digits; // significant digits without leading or trailing zeros; empty for 0
    int exponent = 0;   // place value of digits[0] is 10^exponent
};

enum class Tie { ToEven, AwayFromZero };

// The shortest decimal that reads back as v. Throws Overflow for infinities and NaN.
Decimal toDecimal(double v);

// v times 10^decimals when that is a whole number below 10^15 that divided back gives v, so
// that v has no more than `decimals` decimals (0 to 15) and rounding to them leaves it: no
// other decimal of 15 significant digits reads back as v, so v's shortest decimal is this one.
// nullopt otherwise (also for infinities and NaN); the caller then works on the digits.
std::optional<double> scaledWhole(double v, int decimals);

// d rounded to the given number of decimals (negative rounds to tens, hundreds...).
Decimal roundDecimal(Decimal d, int decimals, Tie tie);

// Multiplies d by 10^power exactly.
Decimal scaled(Decimal d, int power);

double toDouble(const Decimal& d);

// Digits of the whole part ("" for a value below 1) and exactly `count` digits of the fraction
// (truncated; round first).
std::string wholeDigits(const Decimal& d);
std::string fractionDigits(const Decimal& d, int count);

// Appends n's digits, with zeros before them up to width (at most 20) digits.
void appendDigits(QString& out, quint64 n, int width = 1);

} // namespace runtime::detail
