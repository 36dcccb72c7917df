// Every conversion of a double to a whole number, an amount or a date at the edges of its
// target: just inside, just outside, infinities, NaN and values far beyond any range.
#include "platform/runtime/Currency.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Null.h"
#include "platform/runtime/Numbers.h"

#include <QVariant>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

using namespace runtime;

namespace {
// Drives the numeric, amount and date conversions to the edges of their ranges and compares each
// outcome as text. A table row holds a call that hasn't run yet; expectAll runs it through
// outcome, which gives either the result written by the matching text overload or "error N". One
// table can therefore mix return types and failures. Overflow is error 6 and a value of the wrong
// kind is error 13.
constexpr double kInf = std::numeric_limits<double>::infinity();
// NaN compares false with every number, so a check like "v > max" lets it through; a conversion
// has to refuse it some other way.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kHuge = 7.4e18; // beyond 32 bits, and beyond 64 bits of milliseconds

// The overload is picked by the return type of the call in a row, so one macro serves whole
// numbers, doubles, amounts and dates.
QString text(int v) {
    return QString::number(v);
}
QString text(double v) {
    return numberText(v);
}
QString text(const QString& v) {
    return v;
}
QString text(const Currency& v) {
    return v.toText();
}
QString text(const QDate& v) {
    return v.toString(Qt::ISODate);
}
QString text(const QDateTime& v) {
    // Milliseconds are written out because some rows end at 23:59:59.999, which would otherwise
    // look like a whole second.
    return v.toString(Qt::ISODateWithMs);
}

struct Case {
    const char* call;
    // The call is wrapped so that it runs inside outcome's try block. Run while the table is being
    // built, its error would escape and end the test.
    std::function<QString()> convert;
    const char* expected; // the result as text, or "error N"
};

// The call's text doubles as its label.
#define CASE(call, expected)                                                                       \
    {                                                                                              \
#call, [] { return text(call); }, expected                                                 \
    }

// Only the run time's own errors become text; another exception passes through and fails the test.
QString outcome(const Case& c) {
    try {
        return c.convert();
    } catch (const Error& e) {
        return QStringLiteral("error %1").arg(e.number());
    }
}

// EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the call's text
// names the row.
void expectAll(std::initializer_list<Case> cases) {
    for (const Case& c : cases)
        EXPECT_EQ(outcome(c).toStdString(), c.expected) << c.call;
}
} // namespace

// The range is checked after rounding half to even. 32767.5 goes to 32768 and overflows, while
// -32768.5 goes to the even -32768 and fits; -32768.51 goes to -32769 and doesn't.
TEST(Limits, WholeNumbers) {
    expectAll({
        CASE(CInt(32767.49), "32767"),
        CASE(CInt(32767.5), "error 6"),
        CASE(CInt(-32768.5), "-32768"),
        CASE(CInt(-32768.51), "error 6"),
        CASE(CInt(kHuge), "error 6"),
        CASE(CInt(-kHuge), "error 6"),
        CASE(CInt(kInf), "error 6"),
        CASE(CInt(-kInf), "error 6"),
        CASE(CInt(kNaN), "error 6"),
        CASE(CLng(2147483647.49), "2147483647"),
        CASE(CLng(2147483647.5), "error 6"),
        CASE(CLng(-2147483648.5), "-2147483648"),
        CASE(CLng(-2147483648.51), "error 6"),
        CASE(CLng(kHuge), "error 6"),
        CASE(CLng(-1e308), "error 6"),
        CASE(CLng(kInf), "error 6"),
        CASE(CLng(-kInf), "error 6"),
        CASE(CLng(kNaN), "error 6"),
        CASE(runtime::round(1e308), "1E+308"),
        CASE(runtime::round(kInf), "error 6"),
        CASE(runtime::round(kNaN, 2), "error 6"),
        CASE(roundAway(-kInf), "error 6"),
    });
}

// Near the limit doubles lie 0.125 apart. 922337203685477.5 is 9223372036854775000 units and fits;
// the next one, .625, is 443 units too many. For whole numbers the check has to come before
// scaling by 10000, as the product itself could wrap.
TEST(Limits, Amounts) {
    // 922337203685477.625 is the next double above the largest amount, ...477.5807.
    expectAll({
        CASE(CCur(922337203685477.5), "922337203685477.5"),
        CASE(CCur(922337203685477.625), "error 6"),
        CASE(CCur(-922337203685477.5), "-922337203685477.5"),
        CASE(CCur(-922337203685477.625), "error 6"),
        CASE(CCur(kHuge), "error 6"),
        CASE(CCur(1e308), "error 6"),
        CASE(CCur(kInf), "error 6"),
        CASE(CCur(-kInf), "error 6"),
        CASE(CCur(kNaN), "error 6"),
        CASE(CCur(5e-324), "0"),
        CASE(Currency::fromInt(922337203685477), "922337203685477"),
        CASE(Currency::fromInt(922337203685478), "error 6"),
        CASE(Currency::fromInt(std::numeric_limits<int64_t>::min()), "error 6"),
    });
}

// A negative serial's fraction counts forward within its day, so the first day reaches down to
// just above -657435, and -657434.5 is its noon. 4294967296 is 2 to the power 32, which would turn
// into day 0 if cut to 32 bits. An invalid date is error 13, not 6, because it's no date rather
// than one out of range.
TEST(Limits, DateSerials) {
    // 1 January 100 is -657434 and 31 December 9999 is 2958465.
    expectAll({
        CASE(dateFromSerial(-657434), "0100-01-01"),
        CASE(dateFromSerial(-657435), "error 6"),
        CASE(dateFromSerial(2958465), "9999-12-31"),
        CASE(dateFromSerial(2958466), "error 6"),
        CASE(dateFromSerial(std::numeric_limits<int>::max()), "error 6"),
        CASE(dateFromSerial(std::numeric_limits<int>::min()), "error 6"),
        CASE(dateSerial(QDate(100, 1, 1)), "-657434"),
        CASE(dateSerial(QDate(99, 12, 31)), "error 6"),
        CASE(dateSerial(QDate(9999, 12, 31)), "2958465"),
        CASE(dateSerial(QDate(10000, 1, 1)), "error 6"),
        CASE(dateSerial(QDate(-4713, 1, 2)), "error 6"),
        CASE(dateSerial(QDate()), "error 13"),
        CASE(dateTimeSerial(QDateTime(QDate(10000, 1, 1), QTime(0, 0))), "error 6"),
        CASE(dateTimeFromSerial(2958465.5), "9999-12-31T12:00:00.000"),
        CASE(dateTimeFromSerial(2958465.99999999), "9999-12-31T23:59:59.999"),
        // The fraction rounds up to a whole day, which is beyond the last.
        CASE(dateTimeFromSerial(2958465.9999999999), "error 6"),
        CASE(dateTimeFromSerial(2958466.0), "error 6"),
        CASE(dateTimeFromSerial(-657434.5), "0100-01-01T12:00:00.000"),
        CASE(dateTimeFromSerial(-657434.99999999), "0100-01-01T23:59:59.999"),
        CASE(dateTimeFromSerial(-657435.0), "error 6"),
        CASE(dateTimeFromSerial(kHuge), "error 6"),
        CASE(dateTimeFromSerial(-kHuge), "error 6"),
        CASE(dateTimeFromSerial(4294967296.0), "error 6"),
        CASE(dateTimeFromSerial(kInf), "error 6"),
        CASE(dateTimeFromSerial(-kInf), "error 6"),
        CASE(dateTimeFromSerial(kNaN), "error 6"),
    });
}

// Amounts in text keep their four decimals at the very limit, which a detour through a double
// would lose. "1e400" is error 6 as a whole number, where exponents are read, but error 13 as an
// amount, where they aren't. The largest unsigned value would read as -1 if it were merely
// reinterpreted as signed.
TEST(Limits, FieldValues) {
    // What a field or a text may hold, read as a whole number or an amount.
    expectAll({
        CASE(toLong(QVariant(2147483647.49)), "2147483647"),
        CASE(toLong(QVariant(2147483647.5)), "error 6"),
        CASE(toLong(QVariant(qlonglong(2147483648))), "error 6"),
        CASE(toLong(QVariant(std::numeric_limits<qulonglong>::max())), "error 6"),
        CASE(toLong(QVariant(kNaN)), "error 6"),
        CASE(toLong(QVariant(-kInf)), "error 6"),
        CASE(toLong(QVariant("1e400")), "error 6"),
        CASE(toLong(QVariant("-2147483648")), "-2147483648"),
        CASE(toLong(QVariant("-2147483649")), "error 6"),
        CASE(toCurrency(QVariant(kNaN)), "error 6"),
        CASE(toCurrency(QVariant(kInf)), "error 6"),
        CASE(toCurrency(QVariant(std::numeric_limits<qlonglong>::max())), "error 6"),
        CASE(toCurrency(QVariant(std::numeric_limits<qulonglong>::max())), "error 6"),
        CASE(toCurrency(QVariant("-922337203685477.5808")), "-922337203685477.5808"),
        CASE(toCurrency(QVariant("-922337203685477.5809")), "error 6"),
        CASE(toCurrency(QVariant("NaN")), "error 13"),
        CASE(toCurrency(QVariant("1e400")), "error 13"),
        CASE(toText(QVariant(kNaN)), "error 6"),
        CASE(format(kInf, "#,##0.00"), "error 6"),
    });
}
