// The finder library's own number and date helpers.
#include "platform/runtime/Dates.h"
#include "vevovado/General.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// The library's patterns: 0 to 5 and 7 decimals, five for any other count (six among them); a
// value that is no number comes back as it was.
TEST(FinderDisplay, FormatDecimalsByTheLibrarysPatterns) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const struct {
        QVariant value;
        int count;
        const char* text;
    } cases[] = {
        {1234.5, 2, "1,234.50"},       {1234.5, 0, "1,235"},       {1234.5, 6, "1,234.50000"},
        {1234.5, -1, "1,234.50000"},   {1234.5, 8, "1,234.50000"}, {1234.5, 7, "1,234.5000000"},
        {QString("2.345"), 2, "2.35"}, {QString("abc"), 2, "abc"}, {QString("12 oz"), 4, "12 oz"},
        {QVariant(), 2, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vevovado::Format_Decimals(c.value, c.count), QString::fromLatin1(c.text))
            << c.value.toString().toStdString() << " with " << c.count;
    // Amounts rounded by the patterns, as the detail lines and the cost-plus price are.
    EXPECT_DOUBLE_EQ(vevovado::decimalsValue(1.2345675, 6), 1.23457);
    EXPECT_DOUBLE_EQ(vevovado::decimalsValue(92.345, 2), 92.35);
}

TEST(FinderDisplay, ReturnLMEDateTrimsTheCallersText) {
    const QDate day(2031, 3, 15);
    const runtime::TodayFixed fixed(day);
    QString text = "  " + runtime::shortDate(QDate(2030, 5, 1)) + " ";
    EXPECT_EQ(vevovado::Return_LMEDate(text), QDate(2030, 5, 1));
    EXPECT_EQ(text, runtime::shortDate(QDate(2030, 5, 1)));
    QString none = "  not a day ";
    EXPECT_EQ(vevovado::Return_LMEDate(none), day);
    EXPECT_EQ(none, "not a day");
}

} // namespace
