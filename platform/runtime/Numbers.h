#pragma once
#include <QLocale>
#include <QString>
#include <cstdint>

// Number conversions as the old run time did them. Stored values never depend on the user's
// locale: the decimal mark is always ".".
namespace runtime {

// Rounds to `digits` decimals, a half to the even neighbour, in decimal: round(2.675, 2) is 2.68
// and round(2.665, 2) is 2.66, although neither is exact in binary. Negative digits throw
// errInvalidCall; infinities and NaN throw errOverflow.
double round(double v, int digits = 0);

// Rounds half away from zero, as the run time's Format does (round(2.5) is 2, roundAway(2.5) 3).
double roundAway(double v, int digits = 0);

// To a 16-bit or 32-bit whole number, a half to the even neighbour (2.5 gives 2, 3.5 gives 4);
// a result outside the type's range, an infinity or NaN throws errOverflow.
int16_t CInt(double v);
int32_t CLng(double v);

// The leading number of a text: blanks, tabs and line feeds are skipped wherever they stand;
// an optional sign, digits, one ".", an exponent ("E" or "D" with optional sign); "&H" and "&O"
// read hexadecimal and octal whole numbers (up to four hex digits as a 16-bit value, so "&HFFFF"
// is -1, then as a 32-bit value). Reading stops at the first character that cannot continue the
// number; a text without a leading number reads 0. Never fails: a number beyond the range of a
// double reads as an infinity, which every conversion above refuses with errOverflow.
double val(const QString& text);

// A number as the run time writes it as text: up to 15 significant digits, no trailing zeros,
// "." as decimal mark, exponent form ("1E+15") only for very large or small values.
QString numberText(double v);
// The same as the run time shows it to the user: with the locale's decimal mark.
QString numberText(double v, const QLocale& locale);

// The number a single-precision value stands for: the shortest decimal that reads back as the
// same single, as a double (2119.44f gives 2119.44, not the 2119.4399414 of its binary value;
// 12345.6748f gives 12345.675, where seven digits would give another single, 12345.67).
double singleValue(float v);

} // namespace runtime
