/*
 * Gives run-time errors their standard texts and builds the exception that carries them.
 * Error::standard() looks the text up by number and hands it to the constructor, which also
 * prepares the bytes what() returns.
 */
#include "Error.h"

#include <utility>

namespace runtime {

// m_what is declared last, so m_description is already filled when the text is built from it; the
// description parameter has been moved from by then. Number 6 with its standard text gives "6:
// Overflow".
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
    case errSubscript:
        return QStringLiteral("Subscript out of range");
    case errTypeMismatch:
        return QStringLiteral("Type mismatch");
    case errFileAccess:
        return QStringLiteral("Path/File access error");
    case errPathNotFound:
        return QStringLiteral("Path not found");
    case errObjectNotSet:
        return QStringLiteral("Object variable or With block variable not set");
    case errInvalidNull:
        return QStringLiteral("Invalid use of Null");
    case errInvalidPropertyValue:
        return QStringLiteral("Invalid property value");
    case errPrinter:
        return QStringLiteral("Printer error");
    // Error::standard() still builds an error for such a number, only with an empty description.
    default:
        return QString();
    }
}

} // namespace runtime
