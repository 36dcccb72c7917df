#include "TextDisplay.h"

#include "platform/runtime/Dates.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Null.h"

#include <optional>

namespace common {

QString dateDisplayText(const QVariant& value) {
    if (runtime::isNull(value)) return QString();
    const QString text = runtime::toText(value).trimmed();
    if (text.isEmpty()) return QString();
    const std::optional<QDateTime> date = runtime::toDateTime(text);
    if (!date) {
        // A plain number converts to a day, but is not written as one.
        bool numeric = false;
        text.toDouble(&numeric);
        if (numeric) return QString();
        throw runtime::Error::standard(runtime::errTypeMismatch);
    }
    if (date->date() < QDate(1900, 1, 1)) return QString();
    return runtime::shortDate(date->date());
}

QString phoneFaxText(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.size() < 10) return trimmed;
    const QString ten = trimmed.left(10);
    return QChar('(') + ten.left(3) + QStringLiteral(") ") + ten.mid(3, 3) + QChar('-') +
           ten.mid(6, 4) + trimmed.mid(10);
}

} // namespace common
