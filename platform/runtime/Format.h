#pragma once
#include <QLocale>
#include <QString>

// Number formatting with the run time's Format patterns.
namespace runtime {

// Formats v with a pattern of digit placeholders, as the run time's Format did:
//   "0"  a digit, 0 where the number has none;  "#" a digit, nothing where the number has none;
//   "."  the decimal mark; the placeholders after it give the decimals;
//   ","  between placeholders: group the whole part by thousands;
//   "%"  the value times 100, the sign shown where it stands;
//   "\x" the character x; "text" in double quotes as it stands; any other character as it stands.
// Digits are laid out right-aligned over the whole-part placeholders, so "(###) ###-####" lays out
// a phone number and "(0##) ###-####" keeps a leading zero; digits beyond the placeholders go in
// front of the first one. The value is rounded to the shown decimals, a half away from zero
// (unlike round()); a negative value that is still below zero after rounding gets a leading "-".
// Decimal mark and group separator are always "." and ",", whatever the user's locale.
// Infinities and NaN throw errOverflow.
QString format(double v, const QString& pattern);

// The same with the locale's decimal mark, group separator and minus sign, for amounts that a
// window shows by the user's regional settings.
QString format(double v, const QString& pattern, const QLocale& locale);

} // namespace runtime
