#pragma once
// How every deliverable shows stored dates, times and phone numbers. None of them reports: a
// deliverable's procedure wraps them with its own reporter.
#include <QString>
#include <QVariant>

class QDate;

namespace common {

// Whether a stored day stands for "no date": the days before 1900 (the run time's day 0 and
// day 1, 30 and 31 December 1899, among them) are never shown or printed as dates.
bool isNoDate(const QDate& day);

// A stored date in the regional short form; "" for Null, blanks, days before 1900 and plain
// numbers. The argument becomes its trimmed text unless it is Null. A text that is no date
// throws runtime::Error (type mismatch).
QString dateText(QVariant& value);
// A stored time "hhmm..." as "h:mm AM"; "" for Null, blanks and "000000". The argument becomes
// its trimmed text unless it is Null.
QString timeText(QVariant& value);
// Ten digits laid out as a number in "(###) ###-####" (one that begins with "0" in
// "(0##) ###-####"), the rest after them unchanged; a text whose first ten characters are not
// all digits, or that is shorter, stays. The text is trimmed in the caller's variable too.
QString phoneFaxText(QString& text);

} // namespace common
