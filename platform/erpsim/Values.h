#pragma once
#include "Catalogue.h"

#include <QDate>
#include <QVariant>

namespace erp::sim {

// Turns a value put by a caller into the field's type: texts cut to the field's size and
// without trailing blanks, numbers from numbers or texts (grouping allowed, "." or the
// locale's decimal point), dates from dates or texts (ISO, yyyymmdd, the user's short date),
// truth values from truth values, numbers or texts. Returns an invalid QVariant when the value
// does not fit (a Null value never does).
QVariant toFieldValue(const FieldDef& field, const QVariant& value);

// The value a field holds on a new record.
QVariant blankValue(const FieldDef& field);

// The value the view gives a caller for a held value: texts, integers (truth values 0 or 1),
// doubles, dates (a blank date is a null QDate).
// Held values are already in that form; store values are converted by these two:
QVariant toStoreValue(const FieldDef& field, const QVariant& held);
QVariant fromStoreValue(const FieldDef& field, const QVariant& stored);

// A date as the store keeps it (yyyymmdd, 0 for blank) and back.
qlonglong dateToNumber(const QDate& date);
QDate numberToDate(qlonglong number);

// Parses a date text: yyyy-MM-dd, yyyymmdd, the user's short date form, M/d/yyyy.
// An empty text gives a null date with *ok true.
QDate parseDateText(const QString& text, bool* ok);
// Parses a number text as typed or displayed ("1,234.50", " 12 ", "-3"); *ok false otherwise.
double parseNumberText(const QString& text, bool* ok);

} // namespace erp::sim
