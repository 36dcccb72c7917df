#include "Error.h"

#include <utility>

namespace runtime {

Error::Error(long number, QString description, QString source)
    : m_number(number), m_description(std::move(description)), m_source(std::move(source)),
      m_what(QString("%1: %2").arg(number).arg(m_description).toUtf8()) {}

Error Error::standard(long number, const QString& source) {
    return Error(number, standardDescription(number), source);
}

QString standardDescription(long number) {
    switch (number) {
    case errInvalidCall:
        return QStringLiteral("Invalid procedure call or argument");
    case errOverflow:
        return QStringLiteral("Overflow");
    case errDivisionByZero:
        return QStringLiteral("Division by zero");
    case errTypeMismatch:
        return QStringLiteral("Type mismatch");
    default:
        return QString();
    }
}

} // namespace runtime
