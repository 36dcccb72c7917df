#pragma once
#include <QLocale>
#include <QString>

// Reading and writing the texts of the edit box by the user's locale.
namespace editbox {

// A number as a user may type or paste it: "." or the locale's decimal mark, an optional sign,
// the locale's grouping and currency symbol. False when the text is no number.
bool toNumber(const QString& text, double* value, const QLocale& locale = QLocale());

// The locale's number of currency decimals (2 when it cannot be told).
int currencyDigits(const QLocale& locale = QLocale());

// The first character of a date pattern that is not a pattern letter ("/" when none).
QString dateSeparator(const QString& pattern);

} // namespace editbox
