#pragma once
#include "Currency.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

// Reading field values that may be Null: a Null read as text is "", as a number 0.
namespace runtime {

// Null or invalid.
bool isNull(const QVariant& v);

// "" for Null; numbers as numberText() writes them ("." decimal mark), dates as "yyyy-MM-dd" and
// date-times as "yyyy-MM-dd hh:mm:ss", everything else as Qt converts it.
QString toText(const QVariant& v);

// 0 for Null; a text is read by its leading number (val()); a truth value is 1 or 0, as bit
// columns hold it.
double toNumber(const QVariant& v);
// As toNumber, then to a 32-bit whole number a half to the even neighbour (throws errOverflow).
int32_t toLong(const QVariant& v);
// 0 for Null; numbers and numeric text convert exactly where they can (a PostgreSQL numeric comes
// as text and never passes through a double). Beyond the range, infinities and NaN throw
// errOverflow; a text that is no plain decimal number throws errTypeMismatch.
Currency toCurrency(const QVariant& v);
// False for Null; "True"/"False" in any case; numbers and numeric text: non-zero is true.
bool toBool(const QVariant& v);

} // namespace runtime
