#include "TextDisplay.h"

#include "platform/runtime/Dates.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Null.h"
#include "platform/runtime/Numbers.h"

#include <algorithm>
#include <optional>

namespace common {

bool isNoDate(const QDate& day) {
    return day < QDate(1900, 1, 1);
}

QString dateText(QVariant& value) {
    if (runtime::isNull(value)) return QString();
    const QString text = runtime::toText(value).trimmed();
    // A stored date is shown as it is, not read back from its text.
    const int type = value.typeId();
    // Only the day is shown: no time zone is worked out for it (asked for every line shown).
    std::optional<QDate> date;
    if (type == QMetaType::QDate)
        date = value.toDate();
    else if (type == QMetaType::QDateTime)
        date = value.toDateTime().date();
    else if (const std::optional<QDateTime> read = runtime::toDateTime(text))
        date = read->date();
    value = text;
    if (text.isEmpty()) return QString();
    if (!date) {
        // A plain number converts to a day, but is not written as one.
        bool numeric = false;
        text.toDouble(&numeric);
        if (numeric) return QString();
        throw runtime::Error::standard(runtime::errTypeMismatch);
    }
    if (isNoDate(*date)) return QString();
    return runtime::shortDate(*date);
}

QString timeText(QVariant& value) {
    if (runtime::isNull(value)) return QString();
    const QString text = runtime::toText(value).trimmed();
    value = text;
    if (text.isEmpty() || runtime::val(text) == runtime::val(QStringLiteral("000000")))
        return QString();
    const QString hourText = text.left(2);
    const QString minutes = text.mid(2, 2);
    const int hour = int(runtime::val(hourText));
    if (hour == 0) return QStringLiteral("12:") + minutes + QStringLiteral(" AM");
    if (hour < 10 && hourText.startsWith(QChar('0')))
        return hourText.mid(1, 1) + QChar(':') + minutes + QStringLiteral(" AM");
    if (hour < 12) return hourText + QChar(':') + minutes + QStringLiteral(" AM");
    if (hour == 12) return QStringLiteral("12:") + minutes + QStringLiteral(" PM");
    return QString::number(hour - 12) + QChar(':') + minutes + QStringLiteral(" PM");
}

QString phoneFaxText(QString& text) {
    text = text.trimmed();
    const QString ten = text.left(10);
    const bool digits = ten.size() == 10 &&
                        std::all_of(ten.cbegin(), ten.cend(), [](QChar c) { return c.isDigit(); });
    // A text that is no number is not squeezed into the layout.
    if (!digits) return text;
    // Laid out as a number: its digits from the right, a leading "0" kept by its own place.
    const QString pattern = ten.startsWith(QChar('0')) ? QStringLiteral("(0##) ###-####")
                                                       : QStringLiteral("(###) ###-####");
    return runtime::format(ten.toDouble(), pattern) + text.mid(10);
}

} // namespace common
