// Number and amount display shared by every deliverable: the decimals and their rounding, and
// amounts in an ERP currency's own form.
#include "common/NumberDisplay.h"
#include "platform/erp/Session.h"
#include "platform/runtime/Format.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <limits>

using namespace common;

TEST(NumberDisplay, ShownDecimals) {
    const struct { int count, shown; } cases[] = {{0, 0}, {2, 2}, {7, 7}, {8, 5}, {-1, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(shownDecimals(c.count), c.shown) << c.count;
}

TEST(NumberDisplay, RoundDecimalsIsWhatFormatDecimalsShows) {
    // The regional form would hide the read-back; the C locale groups with "," as stored texts.
    struct DefaultLocale {
        QLocale saved;
        DefaultLocale() { QLocale::setDefault(QLocale::c()); }
        ~DefaultLocale() { QLocale::setDefault(saved); }
    } cLocale;
    const struct {
        double value;
        int count;
        double expected;
    } cases[] = {
        {10.125, 2, 10.13},        // exact in binary: a half goes up
        {10.135, 2, 10.14},        //
        {1234.5, 0, 1235},         // a currency without decimals
        {92.345, 2, 92.35},        // just below the half in binary: rounded as written
        {2.665, 2, 2.67},          // half to even would give 2.66
        {1.005, 2, 1.01},          //
        {-10.125, 2, -10.13},      // away from zero below zero too
        {-0.5, 0, -1},             //
        {12.344999, 2, 12.34},     // no half
        {0.996, 2, 1},             //
        {1.23456789, 8, 1.23457},  // counts outside 0 to 7 give five decimals
        {1.23456789, -1, 1.23457}, //
        {1234567.00000005, 7, 1234567.0000001},
        {0, 2, 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(roundDecimals(c.value, c.count), c.expected)
            << c.value << " to " << c.count;
        QString shown = Format_Decimals(c.value, c.count);
        EXPECT_DOUBLE_EQ(Return_NumberValue(shown), c.expected) << shown.toStdString();
    }
    EXPECT_ANY_THROW(roundDecimals(std::numeric_limits<double>::quiet_NaN(), 2));
}

TEST(NumberDisplay, CurrencyAmountText) {
    erp::Currency dollar;
    dollar.decimals = 2;
    dollar.symbol = " $ ";
    dollar.symbolPosition = 1;
    dollar.thousandsSeparator = ",";
    dollar.decimalSeparator = ".";
    dollar.negativeDisplay = 3;
    erp::Currency yen = dollar;
    yen.decimals = 0;
    yen.symbol = "Y";
    yen.symbolPosition = 4;
    yen.thousandsSeparator = ".";
    yen.negativeDisplay = 1;
    erp::Currency plain = dollar;
    plain.decimalSeparator = ",";
    plain.thousandsSeparator = " ";
    plain.negativeDisplay = 2;
    plain.symbolPosition = 3;
    const struct {
        double amount;
        const erp::Currency& currency;
        bool symbol;
        const char* expected;
    } cases[] = {
        {1234567.5, dollar, false, "1,234,567.50"},
        {0.996, dollar, false, "1.00"},
        {0, dollar, false, "0.00"},
        {10.125, dollar, false, "10.13"},
        {92.345, dollar, false, "92.35"},
        {-5, dollar, false, "(5.00)"},
        {-5, dollar, true, "$ (5.00)"},
        {999, dollar, false, "999.00"},
        {1000, dollar, false, "1,000.00"},
        {1000000, dollar, false, "1,000,000.00"},
        {1234567890123.25, dollar, false, "1234567,890,123.25"}, // millions stay one run
        {1e19, dollar, false, "10000000000000,000,000.00"},      // past a 64-bit whole number
        {1234.5, yen, true, "1.235Y"},
        {-12, yen, false, "12-"},
        {-1234.25, plain, true, "-1 234,25 $"},
        {1234.25, plain, false, "1 234,25"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(currencyAmountText(c.amount, c.currency, c.symbol), c.expected) << c.amount;
    erp::Currency noSymbolPlace = dollar;
    noSymbolPlace.symbolPosition = 0;
    noSymbolPlace.negativeDisplay = 0;
    EXPECT_EQ(currencyAmountText(-5, noSymbolPlace, true), "5.00");
}

// Without a thousands separator an amount reads as the run time's Format writes it with the
// currency's decimals, ties at every third decimal and amounts past a billion included.
TEST(NumberDisplay, CurrencyAmountTextRoundsAsFormat) {
    erp::Currency currency;
    currency.decimalSeparator = ".";
    currency.thousandsSeparator = "";
    for (int decimals = 0; decimals <= 4; ++decimals) {
        currency.decimals = decimals;
        const QString pattern =
            decimals > 0 ? "0." + QString(decimals, QChar('0')) : QStringLiteral("0");
        for (double start : {0.0, 1234.0, 9999999.0, 123456789012.0, 98765432109876.0}) {
            for (int k = 0; k < 3000; ++k) {
                const double amount = start + k / 1000.0;
                ASSERT_EQ(currencyAmountText(amount, currency, false),
                          runtime::format(amount, pattern))
                    << amount << " to " << decimals;
            }
        }
    }
}
