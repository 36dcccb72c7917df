#pragma once
#include <QByteArray>
#include <QString>
#include <exception>

namespace runtime {

// Numbers of the run-time errors this layer raises, as the old run time numbered them, so the
// error boxes show the numbers users and support know.
enum ErrorNumber : long {
    errInvalidCall = 5,            // "Invalid procedure call or argument"
    errOverflow = 6,               // "Overflow"
    errDivisionByZero = 11,        // "Division by zero"
    errSubscript = 9,              // "Subscript out of range"
    errTypeMismatch = 13,          // "Type mismatch"
    errFileAccess = 75,            // "Path/File access error"
    errPathNotFound = 76,          // "Path not found"
    errObjectNotSet = 91,          // "Object variable or With block variable not set"
    errInvalidNull = 94,           // "Invalid use of Null"
    errInvalidPropertyValue = 380, // "Invalid property value"
    errPrinter = 482,              // "Printer error"
};

// A run-time failure: number, description and the source that raised it. Layers throw it; each
// procedure catches at its top and hands it to its reporter.
class Error : public std::exception {
public:
    Error(long number, QString description, QString source = QString());

    // The standard description of a run-time error number ("Overflow" for 6).
    static Error standard(long number, const QString& source = QString());

    long number() const noexcept { return m_number; }
    const QString& description() const noexcept { return m_description; }
    const QString& source() const noexcept { return m_source; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    long m_number;
    QString m_description;
    QString m_source;
    QByteArray m_what;
};

// The standard description of a run-time error number; empty for numbers this layer never raises.
QString standardDescription(long number);

} // namespace runtime
