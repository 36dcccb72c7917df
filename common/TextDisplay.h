#pragma once
// Stored dates and phone numbers as every deliverable shows them. Pure: a deliverable's
// procedure wraps them with its own reporter.

#include <QString>
#include <QVariant>

namespace common {

// A stored date in the regional short form, without time: "" for Null, blanks, plain numbers and
// days before 1900 (a time alone included). A text that is no date throws runtime::Error 13.
QString dateDisplayText(const QVariant& value);

// Ten characters as "(###) ###-####" (the first may be 0); a longer text formats its first ten
// and appends the rest; a shorter one stays. The text is trimmed first.
QString phoneFaxText(const QString& text);

} // namespace common
