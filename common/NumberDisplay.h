#pragma once
// How every deliverable shows numbers and amounts: the decimals patterns and their rounding,
// the leading number of a typed text, and an amount in an ERP currency's own form. None of
// them keeps state or reports: a deliverable's procedure wraps them with its own reporter.

#include <QString>
#include <QVariant>

namespace erp {
struct Currency;
}

namespace common {

// The decimals shown for a count: outside 0 to 7, five.
int shownDecimals(int count);

// The value with count decimals ("#,###,##0.00" for 2) in the user's regional number form; a
// count outside 0 to 7 gives five decimals. A value that is no number gives "".
QString Format_Decimals(const QVariant& value, int count);

// The number Format_Decimals shows for the value, read back: rounded to the shown decimals, a
// half away from zero, in decimal (92.345 gives 92.35 although its binary value lies just
// below). Prices, costs and amounts that are rounded "to the currency" use this, never the
// run time's half-to-even round. Infinities and NaN throw runtime::Error.
double roundDecimals(double value, int count);

// Trims the text (in the caller's variable too), drops every "," and reads the leading number.
double Return_NumberValue(QString& text);

// The whole text, blanks around it allowed, as a number in the user's regional form with its
// group separators, as Format_Decimals writes one; throws runtime::Error 13 (type mismatch)
// when it is none.
double strictNumber(const QString& text);

// The number a code begins with, as the look-ups read a tax class or a location code: blanks
// before it are skipped, then a sign, digits with one ".", and an exponent, up to the first
// character that cannot continue the number ("0 5" reads 0); a code that begins with no number
// ("WH1", "&H2") reads 0.
double leadingNumber(const QString& text);

// An amount in a currency's own form: its decimals (rounded as Format_Decimals rounds),
// separators, negative display and, when asked, its symbol. Infinities and NaN throw
// runtime::Error.
QString currencyAmountText(double amount, const erp::Currency& currency, bool withSymbol);

} // namespace common
