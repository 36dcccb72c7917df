// Rounding, whole-number conversions, the leading-number reader and the Null convention.
#include "ErrorNumber.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Null.h"
#include "platform/runtime/Numbers.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace runtime;

// Ties are judged on the decimal as written, not on the double that stores it. 2.675 is held
// slightly below its written value, yet its tie goes up to 2.68 because 8 is even; 2.665 is held
// slightly above, yet goes down to 2.66. From 2^52 on a double has no room for a fraction, so
// 4503599627370497 and 1e20 must come back untouched.
TEST(Rounding, HalfToEvenInDecimal) {
    struct Case {
        double v;
        int digits;
        double expected;
    } cases[] = {
        {2.5, 0, 2},
        {3.5, 0, 4},
        {-2.5, 0, -2},
        {-3.5, 0, -4},
        {0.5, 0, 0},
        {1.5, 0, 2},
        {2.4999, 0, 2},
        {2.5001, 0, 3},
        {2.675, 2, 2.68},
        {2.665, 2, 2.66},
        {1.005, 2, 1.0},
        {1.015, 2, 1.02},
        {-1.005, 2, -1.0},
        {-2.675, 2, -2.68},
        {0.125, 2, 0.12},
        {0.135, 2, 0.14},
        {9.995, 2, 10.0},
        {0.0005, 3, 0},
        {0.0015, 3, 0.002},
        {0.00051, 3, 0.001},
        {0.0004, 3, 0},
        {1234567.891, 2, 1234567.89},
        {123456789012.5, 0, 123456789012},
        {1e20, 0, 1e20},
        {4503599627370497.0, 0, 4503599627370497.0},
        {7, 4, 7},
        {0, 2, 0},
    };
    // The comparison is exact, so a result has to be the very double nearest to the expected
    // decimal. The qualified name keeps the call apart from the C library's round, which <cmath>
    // may also declare globally.
    for (const Case& c : cases)
        EXPECT_EQ(runtime::round(c.v, c.digits), c.expected) << c.v << " to " << c.digits;
}

TEST(Rounding, AwayFromZeroAsFormatRounds) {
    EXPECT_EQ(roundAway(2.5), 3);
    EXPECT_EQ(roundAway(-2.5), -3);
    EXPECT_EQ(roundAway(2.675, 2), 2.68);
    // The double for 1.005 lies just below it, so rounding the stored binary value would give 1.0;
    // the written decimal has to decide.
    EXPECT_EQ(roundAway(1.005, 2), 1.01);
    EXPECT_EQ(roundAway(0.994, 2), 0.99);
}

// Cent amounts, as most stored amounts are: to two decimals they stay, to one they round
// half away from zero as the decimal written (worked out here in whole numbers).
TEST(Rounding, CentAmountsKeepTheirValueAndRoundAsWritten) {
    // The ranges cover negative amounts, zero, and the steps across 1,000.00 and
    // 1,000,000,000,000.00, where the amount gains a digit and the spacing of doubles is coarser.
    for (long long start : {-1005LL, 0LL, 99'995LL, 123'456'789'000LL, 99'999'999'999'990LL}) {
        for (long long k = start; k < start + 1000; ++k) {
            const double amount = double(k) / 100;
            // ASSERT ends the test at the first wrong amount, which the printed k identifies,
            // instead of reporting up to thousands of them.
            ASSERT_EQ(roundAway(amount, 2), amount) << k;
            ASSERT_EQ(runtime::round(amount, 4), amount) << k;
            // Integer division cuts towards zero, so adding 5 with the sign of k first gives half
            // away from zero: -1005 becomes -1010 / 10 = -101, that is -10.1, while -1004 becomes
            // -1009 / 10 = -100, that is -10.0.
            const long long tenths = (k + (k < 0 ? -5 : 5)) / 10;
            ASSERT_EQ(roundAway(amount, 1), double(tenths) / 10) << k;
        }
    }
    // -0.0 == 0.0 holds, so an equality check would miss a kept minus sign; signbit sees it.
    EXPECT_FALSE(std::signbit(roundAway(-0.0, 2)));
    EXPECT_EQ(roundAway(0.1 + 0.2, 2), 0.3);
    // The sum is 0.30000000000000004, whose last digit stands in the seventeenth decimal, so
    // rounding to 17 must leave it alone where rounding to 2 gives 0.3.
    EXPECT_EQ(roundAway(0.1 + 0.2, 17), 0.1 + 0.2);
}

// A negative digit count is an invalid call, whereas a value that isn't finite counts as an
// overflow, even with the digit count left out.
TEST(Rounding, BadArgumentsAreRunTimeErrors) {
    EXPECT_EQ(errorNumberOf([] { runtime::round(1.5, -1); }), errInvalidCall);
    EXPECT_EQ(errorNumberOf([] { runtime::round(std::numeric_limits<double>::infinity()); }),
              errOverflow);
    EXPECT_EQ(errorNumberOf([] { runtime::round(std::nan("")); }), errOverflow);
}

TEST(WholeNumbers, CIntAndCLngRoundToEvenAndCheckRange) {
    EXPECT_EQ(CInt(2.5), 2);
    EXPECT_EQ(CInt(3.5), 4);
    EXPECT_EQ(CInt(-2.5), -2);
    EXPECT_EQ(CInt(32767.4), 32767);
    EXPECT_EQ(CInt(-32768.5), -32768);
    EXPECT_EQ(errorNumberOf([] { CInt(32767.5); }), errOverflow);
    EXPECT_EQ(errorNumberOf([] { CInt(-32768.6); }), errOverflow);
    // The same rule at the 32-bit limits: this tie falls to the even 2147483646, but 2147483647.5
    // rises to 2147483648, one more than an int32_t holds.
    EXPECT_EQ(CLng(2147483646.5), 2147483646);
    EXPECT_EQ(CLng(-2147483648.5), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(errorNumberOf([] { CLng(2147483647.5); }), errOverflow);
    EXPECT_EQ(Error::standard(errOverflow).description(), "Overflow");
}

// Blanks, tabs and line feeds are skipped even between digits, so "12 34.5 6" reads as 1234.56,
// and reading stops at the first character that can't continue the number. An exponent without
// digits is dropped, and D works like E. Hexadecimal values that fit 16 bits are signed at that
// width: &HFFFF is -1, while &H10000 is 65536 and &HFFFFFFFF is -1 again at 32 bits.
TEST(Val, ReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {"", 0},
        {"   ", 0},
        {"abc", 0},
        {"  123", 123},
        {" 1 2 3", 123},
        {"\t-1.5e2x", -150},
        {"12abc", 12},
        {"1,234.50", 1},
        {"3.14.15", 3.14},
        {"1e", 1},
        {"1e+", 1},
        {"1E-2", 0.01},
        {"1D3", 1000},
        {".5", 0.5},
        {"-.5", -0.5},
        {"+7", 7},
        {"--5", 0},
        {" - 4 2", -42},
        {"12 34.5 6", 1234.56},
        {"1\n2", 12},
        {"&HFF", 255},
        {"&hff", 255},
        {"&HFFFF", -1},
        {"&H8000", -32768},
        {"&H10000", 65536},
        {"&HFFFFFFFF", -1},
        {"&O17", 15},
        {"&O8", 0},
        {"&Hxyz", 0},
        {"1e-400", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(val(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(Val, NeverFailsEvenBeyondTheRangeOfADouble) {
    const double huge = val("1e400");
    EXPECT_TRUE(std::isinf(huge) && huge > 0);
    EXPECT_TRUE(std::isinf(val("-1e400")));
    // The infinity is refused where it would become a stored value.
    EXPECT_EQ(errorNumberOf([&] { CLng(huge); }), errOverflow);
}

TEST(NumberText, FifteenDigitsPointAsDecimalMark) {
    EXPECT_EQ(numberText(1.5), "1.5");
    EXPECT_EQ(numberText(0.1 + 0.2), "0.3");
    EXPECT_EQ(numberText(-0.25), "-0.25");
    EXPECT_EQ(numberText(100), "100");
    EXPECT_EQ(numberText(0), "0");
    EXPECT_EQ(numberText(0.001), "0.001");
    // Fifteen digits still print in full; 1e15 would need a sixteenth and switches to the exponent
    // form.
    EXPECT_EQ(numberText(123456789012345.0), "123456789012345");
    EXPECT_EQ(numberText(1e15), "1E+15");
    EXPECT_EQ(numberText(1.5e-16), "1.5E-16");
}

// Widening a single to double directly would expose its binary remainder in the later digits; the
// result must equal the double of the short decimal instead.
TEST(SingleValue, TheShortestDecimalThatReadsBackAsTheSameSingle) {
    EXPECT_EQ(singleValue(2119.44f), 2119.44);
    EXPECT_EQ(singleValue(0.1f), 0.1);
    EXPECT_EQ(singleValue(-173.0876f), -173.0876);
    EXPECT_EQ(singleValue(0.0f), 0.0);
    // Seven digits are not always enough: 12345.67 is another single.
    EXPECT_EQ(singleValue(12345.6748f), 12345.675);
    // Singles of this size lie about 0.001 apart, so the eight digits of 12345.675 are needed to
    // lead back to the same one.
    EXPECT_EQ(float(singleValue(12345.6748f)), 12345.6748f);
}

TEST(NullConvention, NullReadsAsEmptyTextZeroAndFalse) {
    // A null may carry no type at all or a type without a value, and both kinds must pass through
    // each conversion alike.
    const QVariant nulls[] = {QVariant(), QVariant(QMetaType(QMetaType::QString)),
                              QVariant(QMetaType(QMetaType::Double)),
                              QVariant(QMetaType(QMetaType::QDate))};
    for (const QVariant& v : nulls) {
        EXPECT_TRUE(isNull(v));
        EXPECT_EQ(toText(v), "");
        EXPECT_EQ(toNumber(v), 0);
        EXPECT_EQ(toLong(v), 0);
        EXPECT_EQ(toCurrency(v), Currency());
        EXPECT_FALSE(toBool(v));
    }
}

TEST(NullConvention, ValuesConvertWithoutLocale) {
    EXPECT_EQ(toText(QVariant(1.5)), "1.5");
    EXPECT_EQ(toText(QVariant(42)), "42");
    EXPECT_EQ(toText(QVariant(QDate(2025, 3, 5))), "2025-03-05");
    EXPECT_EQ(toText(QVariant(QDateTime(QDate(2025, 3, 5), QTime(14, 7, 9)))),
              "2025-03-05 14:07:09");
    EXPECT_EQ(toNumber(QVariant("12abc")), 12);
    EXPECT_EQ(toNumber(QVariant(true)), 1);
    // The text is read first and rounded afterwards, so the tie 2.5 ends at the even 2.
    EXPECT_EQ(toLong(QVariant(" 2.5")), 2);
    // raw() counts ten-thousandths: 123.45 is 1234500 and 5 is 50000. 1.23455 would be 12345.5 and
    // becomes 12346.
    EXPECT_EQ(toCurrency(QVariant("123.4500")).raw(), 1234500);
    EXPECT_EQ(toCurrency(QVariant(5)).raw(), 50000);
    EXPECT_EQ(toCurrency(QVariant(1.23455)).raw(), 12346);
    // Words are recognised with blanks around them, and numeric text counts as true when it isn't
    // zero.
    EXPECT_TRUE(toBool(QVariant("True")));
    EXPECT_TRUE(toBool(QVariant(" true ")));
    EXPECT_FALSE(toBool(QVariant("False")));
    EXPECT_FALSE(toBool(QVariant("0")));
    EXPECT_TRUE(toBool(QVariant("1")));
    EXPECT_TRUE(toBool(QVariant(2)));
}
