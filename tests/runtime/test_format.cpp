// Number patterns of the run time's Format: placeholders, grouping, percent, literals, rounding.
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <limits>

using namespace runtime;

TEST(Format, PatternsInUse) {
    struct Case {
        double v;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {1234567.891, "#,###,##0.00", "1,234,567.89"},
        {1234567.891, "#,###,##0", "1,234,568"},
        {12345678.5, "#,###,##0.0", "12,345,678.5"},
        {1234567890123.0, "#,###,##0", "1,234,567,890,123"},
        {0, "#,###,##0.00", "0.00"},
        {0.5, "#,###,##0", "1"},
        {999.999, "#,###,##0.00", "1,000.00"},
        {-1234.5, "#,##0.00", "-1,234.50"},
        {3, "#,###,##0.0000000", "3.0000000"},
        {12.5, "##0.00000", "12.50000"},
        {1234.5, "###0.0000", "1234.5000"},
        {1234.5, "####0.0", "1234.5"},
        {0.5, "0.00", "0.50"},
        {7, "0", "7"},
        {7, "00", "07"},
        {5, "000000", "000005"},
        {123.456, "#,###,##0.", "123."},
        {1e15, "#,##0", "1,000,000,000,000,000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(format(c.v, c.pattern), c.expected) << c.v << " " << c.pattern;
}

// Amount patterns are written from the rounded value; an empty literal added to the pattern
// makes Format lay the digits out one by one instead, which must give the same text.
TEST(Format, AmountPatternsReadAsTheirDigitByDigitLayout) {
    const QLocale german(QLocale::German, QLocale::Germany);
    for (const char* pattern : {"0", "0.00", "#,###,##0", "#,###,##0.00", "#,##0.0000"}) {
        const QString plain = pattern;
        const QString laidOut = plain + "\"\"";
        for (double start : {-1234.0, 0.0, 999999.0, 123456789012.0, 9999999999.0, 99999999990.0}) {
            for (int k = 0; k < 4000; k += 3) {
                const double v = start + k / 1000.0;
                ASSERT_EQ(format(v, plain), format(v, laidOut)) << v << " " << pattern;
                ASSERT_EQ(format(v, plain, german), format(v, laidOut, german)) << v;
            }
        }
    }
}

TEST(Format, RoundsHalfAwayFromZeroInDecimal) {
    EXPECT_EQ(format(2.5, "0"), "3");
    EXPECT_EQ(format(-2.5, "0"), "-3");
    EXPECT_EQ(format(2.675, "0.00"), "2.68");
    EXPECT_EQ(format(1.005, "0.00"), "1.01");
    EXPECT_EQ(format(0.125, "0.00"), "0.13");
    // A negative amount that rounds to zero shows no sign.
    EXPECT_EQ(format(-0.001, "0.00"), "0.00");
}

TEST(Format, PercentOptionalDecimalsScalingAndLiterals) {
    EXPECT_EQ(format(0.12345, "0.00%"), "12.35%");
    EXPECT_EQ(format(0.5, "0.00000%"), "50.00000%");
    EXPECT_EQ(format(0.25, "#.##"), ".25");
    EXPECT_EQ(format(1.5, "#.##"), "1.5");
    EXPECT_EQ(format(2, "#.##"), "2.");
    EXPECT_EQ(format(1234, "#,##0,"), "1");
    EXPECT_EQ(format(5, "\\$0.00"), "$5.00");
    EXPECT_EQ(format(5, "\"USD \"0"), "USD 5");
    EXPECT_EQ(format(12.5, ".00"), "12.50");
}

TEST(Format, PhoneMasksLayDigitsOutFromTheRight) {
    EXPECT_EQ(format(4165551234.0, "(###) ###-####"), "(416) 555-1234");
    // "0123456789" read as a number loses its zero; the "0" placeholder brings it back.
    EXPECT_EQ(format(123456789.0, "(0##) ###-####"), "(012) 345-6789");
    EXPECT_EQ(format(123456789.0, "(###) ###-####"), "(12) 345-6789");
    // Digits beyond the placeholders go in front of the first one.
    EXPECT_EQ(format(12345678901.0, "(###) ###-####"), "(1234) 567-8901");
}

TEST(Format, LocaleVariantUsesTheRegionalSymbols) {
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(format(1234567.891, "#,###,##0.00", german), "1.234.567,89");
    EXPECT_EQ(format(-0.5, "0.0", german), "-0,5");
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(format(1234567.891, "#,###,##0.00", us), "1,234,567.89");
    // The plain variant never follows a locale.
    QLocale::setDefault(german);
    EXPECT_EQ(format(1234.5, "#,##0.00"), "1,234.50");
    QLocale::setDefault(QLocale::c());
}

TEST(Format, NonFiniteValuesAreOverflow) {
    EXPECT_THROW(format(std::numeric_limits<double>::infinity(), "0"), Error);
    EXPECT_THROW(format(std::numeric_limits<double>::quiet_NaN(), "0"), Error);
}
