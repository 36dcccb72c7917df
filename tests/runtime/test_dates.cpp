// Special days, date serials, reading typed dates by locale, and the date patterns.
#include "platform/runtime/Dates.h"
#include "platform/runtime/Error.h"

#include <gtest/gtest.h>

using namespace runtime;

namespace {
// Checks how dates become day numbers and text, and how typed text becomes a date again. Day
// numbers count from 30 December 1899, with the time of day as a fraction. Reading and short dates
// depend on the locale passed in, so the tests name their locales instead of relying on the
// machine's default. Written dates are compared with Qt's own formatter, and the reading tests
// compare toDateTime, isDate and cDate on what counts as a date.
const QLocale kUS(QLocale::English, QLocale::UnitedStates);
const QLocale kGerman(QLocale::German, QLocale::Germany);
const QLocale kUK(QLocale::English, QLocale::UnitedKingdom);
const QLocale kJapan(QLocale::Japanese, QLocale::Japan);
} // namespace

// The two special days are ordinary dates with serials 0 and 1, so they pass through the
// conversions like other days and 1 January 1900 is 2.
TEST(Dates, SpecialDaysAndSerials) {
    EXPECT_EQ(noDate(), QDate(1899, 12, 30));
    EXPECT_EQ(missingDate(), QDate(1899, 12, 31));
    EXPECT_EQ(dateSerial(noDate()), 0);
    EXPECT_EQ(dateSerial(missingDate()), 1);
    EXPECT_EQ(dateSerial(QDate(1900, 1, 1)), 2);
    EXPECT_EQ(dateSerial(QDate(2025, 3, 15)), 45731);
    EXPECT_EQ(dateFromSerial(45731), QDate(2025, 3, 15));
    EXPECT_EQ(dateFromSerial(1), missingDate());

    const QDateTime noon(QDate(2025, 3, 15), QTime(12, 0));
    EXPECT_DOUBLE_EQ(dateTimeSerial(noon), 45731.5);
    EXPECT_EQ(dateTimeFromSerial(45731.5), noon);
    // Before day 0 the fraction still counts forward from midnight.
    const QDateTime early(QDate(1899, 12, 29), QTime(6, 0));
    // -1.25 is day -1, 29 December, plus a quarter day, giving 6:00. Plain subtraction from day 0
    // would give 18:00 on 28 December instead.
    EXPECT_DOUBLE_EQ(dateTimeSerial(early), -1.25);
    EXPECT_EQ(dateTimeFromSerial(-1.25), early);
}

TEST(Dates, ShortDatePatternHasFourDigitYears) {
    EXPECT_EQ(shortDatePattern(kUS), "M/d/yyyy");
    // The C locale is given the same pattern as the United States, here and when typed dates are
    // read.
    EXPECT_EQ(shortDatePattern(QLocale::c()), "M/d/yyyy");
    EXPECT_EQ(shortDatePattern(kGerman), "dd.MM.yyyy");
    EXPECT_EQ(shortDatePattern(kJapan), "yyyy/MM/dd");
    EXPECT_EQ(shortDate(QDate(2025, 3, 5), kUS), "3/5/2025");
    EXPECT_EQ(shortDate(QDate(2025, 3, 5), kGerman), "05.03.2025");
}

// Short dates and the run time's texts of dates are written digit by digit: each reads as the
// locale's own formatter writes it, for every locale's short form, far and near years alike.
TEST(Dates, WrittenDatesReadAsTheLocaleWritesThem) {
    const QLocale locales[] = {kUS,
                               kGerman,
                               kUK,
                               kJapan,
                               QLocale::c(),
                               QLocale(QLocale::French, QLocale::Canada),
                               QLocale(QLocale::Arabic, QLocale::Egypt),
                               QLocale(QLocale::Persian, QLocale::Iran),
                               QLocale(QLocale::Hungarian, QLocale::Hungary),
                               QLocale(QLocale::Chinese, QLocale::China)};
    // These cover years of one, three and five digits, a year before the common era and an invalid
    // date, where padding, signs and empty text are easy to get wrong in hand-written digits.
    const QDate days[] = {QDate(2025, 3, 5),  QDate(1999, 12, 31), QDate(2000, 1, 1),
                          QDate(5, 7, 9),     QDate(999, 10, 11),  QDate(9999, 12, 31),
                          QDate(10000, 1, 1), QDate(-44, 3, 15),   QDate()};
    // The expected text goes through dateLocale(locale), not the locale itself, so the digits and
    // signs to match are those of the locale that function returns.
    for (const QLocale& locale : locales)
        for (const QDate& day : days)
            EXPECT_EQ(shortDate(day, locale),
                      dateLocale(locale).toString(day, shortDatePattern(locale)))
                << locale.name().toStdString() << " " << day.toJulianDay();
    for (const QDate& day : days) {
        EXPECT_EQ(isoDayText(day), day.toString(QStringLiteral("yyyy-MM-dd")));
        // The last time has 999 milliseconds: the text drops them and stays at 23:59:59 rather
        // than rounding up to the next day.
        for (const QTime& time : {QTime(0, 0), QTime(9, 5, 7), QTime(23, 59, 59, 999)}) {
            const QDateTime at(day, time);
            EXPECT_EQ(isoDateTimeText(at), at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        }
    }
    EXPECT_EQ(isoDateTimeText(QDateTime()), QString());
}

TEST(Dates, ReadsTypedDatesByLocale) {
    // Two-digit years split at 30: 29 is 2029 and 30 is 1930, while a three-digit year is refused.
    // The order of day and month comes from the locale and isn't swapped to rescue a value, so
    // 15/3/2025 fails for the United States; year-first text with dashes is read there and in
    // Germany alike. Separators can't be mixed. A time alone falls on day 0, and a bare number is
    // no date, even though 45731 is a valid serial.
    struct Case {
        const char* text;
        QLocale locale;
        QDateTime expected; // invalid: no date
    } cases[] = {
        {"3/15/2025", kUS, QDateTime(QDate(2025, 3, 15), QTime(0, 0))},
        {" 03/15/25 ", kUS, QDateTime(QDate(2025, 3, 15), QTime(0, 0))},
        {"3-15-2025", kUS, QDateTime(QDate(2025, 3, 15), QTime(0, 0))},
        {"3/15/2025", QLocale::c(), QDateTime(QDate(2025, 3, 15), QTime(0, 0))},
        {"02/29/2024", kUS, QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
        {"1/1/29", kUS, QDateTime(QDate(2029, 1, 1), QTime(0, 0))},
        {"1/1/30", kUS, QDateTime(QDate(1930, 1, 1), QTime(0, 0))},
        {"2025-03-15", kUS, QDateTime(QDate(2025, 3, 15), QTime(0, 0))},
        {"2025-03-15", kGerman, QDateTime(QDate(2025, 3, 15), QTime(0, 0))},
        {"15.03.2025", kGerman, QDateTime(QDate(2025, 3, 15), QTime(0, 0))},
        {"15.3.25", kGerman, QDateTime(QDate(2025, 3, 15), QTime(0, 0))},
        {"15/03/2025", kUK, QDateTime(QDate(2025, 3, 15), QTime(0, 0))},
        {"2025/03/15", kJapan, QDateTime(QDate(2025, 3, 15), QTime(0, 0))},
        {"3/15/2025 2:30 PM", kUS, QDateTime(QDate(2025, 3, 15), QTime(14, 30))},
        {"3/15/2025 12:05 am", kUS, QDateTime(QDate(2025, 3, 15), QTime(0, 5))},
        {"2025-03-15T14:30:00.000", kUS, QDateTime(QDate(2025, 3, 15), QTime(14, 30))},
        {"15.03.2025 14:30:10", kGerman, QDateTime(QDate(2025, 3, 15), QTime(14, 30, 10))},
        {"12:30 AM", kUS, QDateTime(noDate(), QTime(0, 30))},
        {"2/30/25", kUS, QDateTime()},
        {"02/29/2023", kUS, QDateTime()},
        {"15/3/2025", kUS, QDateTime()},
        {"13/1/2025", kUS, QDateTime()},
        {"3/15/025", kUS, QDateTime()},
        {"3/15-2025", kUS, QDateTime()},
        {"3/15/2025 25:00", kUS, QDateTime()},
        {"3/15/2025 13:00 PM", kUS, QDateTime()},
        {"12", kUS, QDateTime()},
        {"1.5", kGerman, QDateTime()},
        {"45731", kUS, QDateTime()},
        {"", kUS, QDateTime()},
        {"   ", kUS, QDateTime()},
        {"abc", kUS, QDateTime()},
    };
    for (const Case& c : cases) {
        const std::optional<QDateTime> got = toDateTime(c.text, c.locale);
        if (c.expected.isValid()) {
            // The assertion stops the test here, since reading an empty optional on the next line
            // would be undefined.
            ASSERT_TRUE(got.has_value()) << c.text;
            EXPECT_EQ(*got, c.expected) << c.text;
        } else {
            EXPECT_FALSE(got.has_value()) << c.text;
        }
        // isDate has to agree with toDateTime on each row, so a caller can test first and convert
        // afterwards.
        EXPECT_EQ(isDate(c.text, c.locale), c.expected.isValid()) << c.text;
    }
    try {
        cDate("2/30/25", kUS);
        // Reached only when cDate returns normally; without it a call that raises nothing would
        // pass unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), errTypeMismatch);
    }
}

TEST(Dates, FormatsWithTheRunTimePatterns) {
    const QDateTime dt(QDate(2025, 3, 5), QTime(14, 7, 9));
    // Letter case in the date letters doesn't matter, so the place of "mm" decides its meaning: in
    // "yyyymmdd HHmm" the first is the month, 03, and the one after the hours is the minutes, 07.
    // An AM/PM mark switches the hour to twelve-hour form, 14 to 2, and its own case is kept. A
    // backslash or quotes make text literal.
    struct Case {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"YYYY-MM-DD", "2025-03-05"}, {"yyyy-mm-dd", "2025-03-05"},
        {"YYYYMMDD", "20250305"},     {"yyyymmdd HHmm", "20250305 1407"},
        {"mm/dd/yyyy", "03/05/2025"}, {"m/d/yy", "3/5/25"},
        {"hh:mm:ss", "14:07:09"},     {"h:nn AM/PM", "2:07 PM"},
        {"h:nn am/pm", "2:07 pm"},    {"dddd, mmmm d", "Wednesday, March 5"},
        {"ddd mmm d", "Wed Mar 5"},   {"\\d\\a\\y d", "day 5"},
        {"\"on \"yyyy", "on 2025"},   {"Short Date", "3/5/2025"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatDate(dt, c.pattern, kUS), c.expected) << c.pattern;
    // Named formats are matched without regard to case or outer blanks, and follow the locale.
    EXPECT_EQ(formatDate(QDate(2025, 3, 5), "short date", kGerman), "05.03.2025");
    // Twelve-hour time has no hour 0: half past midnight and five past noon both show 12.
    EXPECT_EQ(formatDate(QDateTime(QDate(2025, 3, 5), QTime(0, 30)), "h:nn AM/PM", kUS),
              "12:30 AM");
    EXPECT_EQ(formatDate(QDateTime(QDate(2025, 3, 5), QTime(12, 5)), "h:nn AM/PM", kUS),
              "12:05 PM");
    // Years are padded to four digits or cut to two.
    EXPECT_EQ(formatDate(QDate(999, 1, 2), "yyyy-mm-dd yy", kUS), "0999-01-02 99");
    EXPECT_EQ(formatDate(QDate(2025, 3, 5), " Long Date ", kUS),
              kUS.toString(QDate(2025, 3, 5), QLocale::LongFormat));
}
