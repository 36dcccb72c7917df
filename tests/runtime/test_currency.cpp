// The 4-decimal fixed-point amount: conversions, arithmetic with banker's rounding, range.
#include "ErrorNumber.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/Error.h"

#include <gtest/gtest.h>
#include <limits>

using namespace runtime;

namespace {
// Pins down an amount held as a 64-bit count of ten-thousandths, so 1.5 is raw 15000. Tests build
// amounts from text, doubles or raw units, then compare the raw count or the text written back. A
// result that falls between two units goes to the even one, and one outside the 64-bit range
// raises an error instead of wrapping. Error checks run the call in a lambda through
// errorNumberOf, which turns the raised error into its number.
Currency cur(const char* text) {
    return Currency::fromText(text);
}
const Currency kMax = Currency::fromRaw(std::numeric_limits<int64_t>::max());
const Currency kMin = Currency::fromRaw(std::numeric_limits<int64_t>::min());
} // namespace

// Ties are judged on the decimal reading of the double, not its inexact binary value: 2.67505 is
// 26750.5 units and goes to 26750, while 2.67515 is 26751.5 and goes to 26752.
TEST(Currency, FromDoubleRoundsHalfToEvenAtTheFourthDecimal) {
    struct Case {
        double v;
        int64_t raw;
    } cases[] = {
        {2.67505, 26750},
        {2.67515, 26752},
        {0.00005, 0},
        {0.00015, 2},
        {-0.00015, -2},
        {1.5, 15000},
        {-1234.56789, -12345679},
        {0.1 + 0.2, 3000},
        {922337203685477.0, 9223372036854770000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Currency::fromDouble(c.v).raw(), c.raw) << c.v;
    EXPECT_EQ(CCur(2.5).toDouble(), 2.5);
    // 1e15 would be 1e19 units, above the limit of about 9.22e18.
    EXPECT_EQ(errorNumberOf([] { Currency::fromDouble(1e15); }), errOverflow);
    EXPECT_EQ(errorNumberOf([] { Currency::fromDouble(-1e300); }), errOverflow);
    // Amounts of four decimals or fewer are their units exactly, up to the largest ones.
    for (int64_t start : {-20'000LL, 123'456'789LL, 99'999'999'990'000LL, 922'337'203'685'000LL})
        for (int64_t k = start; k < start + 20'000; k += 7)
            ASSERT_EQ(Currency::fromDouble(double(k) / 10000).raw(), k) << k;
}

// Text is read with the same rounding, so 0.12345 becomes 1234 units and 0.12355 becomes 1236.
// Writing drops trailing zeros. The lowest amount has no positive twin, so a reader that builds
// the digits first and negates afterwards must allow for it.
TEST(Currency, TextRoundTripsExactly) {
    struct Case {
        const char* text;
        int64_t raw;
        const char* back;
    } cases[] = {
        {"  -1234.5678 ", -12345678, "-1234.5678"},
        {"0.12345", 1234, "0.1234"},
        {"0.12355", 1236, "0.1236"},
        {"1.", 10000, "1"},
        {".5", 5000, "0.5"},
        {"+7", 70000, "7"},
        {"000123.4500", 1234500, "123.45"},
        {"-0.0001", -1, "-0.0001"},
        {"0", 0, "0"},
        {"922337203685477.5807", std::numeric_limits<int64_t>::max(), "922337203685477.5807"},
        {"-922337203685477.5808", std::numeric_limits<int64_t>::min(), "-922337203685477.5808"},
    };
    for (const Case& c : cases) {
        const Currency v = cur(c.text);
        EXPECT_EQ(v.raw(), c.raw) << c.text;
        EXPECT_EQ(v.toText(), c.back) << c.text;
    }
    // A digit is required, and grouping commas and exponents are refused.
    for (const char* bad : {"", " ", "abc", "1,000", "1.2.3", "1e5", "-", "."})
        EXPECT_EQ(errorNumberOf([&] { cur(bad); }), errTypeMismatch) << bad;
    EXPECT_EQ(errorNumberOf([] { cur("922337203685477.5808"); }), errOverflow);
    EXPECT_EQ(errorNumberOf([] { cur("99999999999999999999999"); }), errOverflow);
}

TEST(Currency, ArithmeticRoundsProductsAndQuotientsToEven) {
    // 0.0003 * 0.5 is 1.5 units and goes to 2, but 0.0001 * 0.5 is half a unit and goes to 0.
    // Quotients follow the same rule.
    struct Case {
        const char *a, *op, *b, *expected;
    } cases[] = {
        {"1.5", "+", "2.25", "3.75"},     {"1.5", "-", "2.25", "-0.75"},
        {"1.5", "*", "1.5", "2.25"},      {"0.0001", "*", "0.5", "0"},
        {"0.0003", "*", "0.5", "0.0002"}, {"-0.0003", "*", "0.5", "-0.0002"},
        {"10", "/", "3", "3.3333"},       {"2", "/", "3", "0.6667"},
        {"1", "/", "8", "0.125"},         {"0.0001", "/", "2", "0"},
        {"0.0003", "/", "2", "0.0002"},   {"-0.0003", "/", "2", "-0.0002"},
        {"-10", "/", "-4", "2.5"},        {"123456.7891", "*", "100", "12345678.91"},
    };
    for (const Case& c : cases) {
        const Currency a = cur(c.a), b = cur(c.b);
        const std::string op = c.op;
        const Currency r = op == "+" ? a + b : op == "-" ? a - b : op == "*" ? a * b : a / b;
        EXPECT_EQ(r.toText(), c.expected) << c.a << c.op << c.b;
    }
    Currency sum;
    sum += cur("0.1");
    sum += cur("0.2");
    EXPECT_EQ(sum, cur("0.3")); // exact, unlike doubles
}

TEST(Currency, OverflowAndDivisionByZeroAreErrors) {
    const Currency tick = Currency::fromRaw(1);
    EXPECT_EQ(errorNumberOf([&] { return kMax + tick; }), errOverflow);
    EXPECT_EQ(errorNumberOf([&] { return kMin - tick; }), errOverflow);
    EXPECT_EQ(errorNumberOf([&] { return kMax * cur("2"); }), errOverflow);
    // Negating the lowest raw value would need 9223372036854775808, one more than the highest.
    EXPECT_EQ(errorNumberOf([&] { return -kMin; }), errOverflow);
    EXPECT_EQ(errorNumberOf([&] { return cur("1") / Currency(); }), errDivisionByZero);
    EXPECT_EQ(errorNumberOf([&] { return kMax / cur("0.5"); }), errOverflow);
    // The product of the two raw values is 10000 times the result and no longer fits 64 bits, so
    // the multiplication needs a wider intermediate.
    EXPECT_EQ((kMax * cur("1")), kMax);
}

TEST(Currency, Compares) {
    EXPECT_LT(cur("1.1"), cur("1.1001"));
    // The fifth decimal is rounded away on reading, so both sides hold 11000 units.
    EXPECT_EQ(cur("1.10001"), cur("1.1"));
    EXPECT_GT(cur("-1"), cur("-1.0001"));
    EXPECT_NE(cur("0.0001"), Currency());
}
