#pragma once
#include "platform/runtime/Error.h"

#include <QList>
#include <QString>

namespace adodb {

// Numbers of the errors this layer reports, as callers test for them.
enum ErrorNumber : long {
    adErrInvalidArgument = 3001,     // an argument of the wrong type or out of range
    adErrNoCurrentRecord = 3021,     // BOF or EOF, or the current record was deleted
    adErrFeatureNotAvailable = 3251, // the operation is not possible on this set or engine
    adErrItemNotFound = 3265,        // no field or parameter of that name
    adErrDataConversion = 3421,      // a value of the wrong type for the field or parameter
    adErrObjectClosed = 3704,        // the connection or record set is closed
    adErrObjectOpen = 3705,          // the object is already open
    adErrConnectionLost = 3709,      // the connection to the database broke: sign on again
    adErrProvider = -2147467259,     // connection and general failures
    adErrCommand = -2147217900,      // an error in the statement
    adErrIntegrity = -2147217873,    // a constraint was violated
    adErrRowNotFound = -2147217864,  // the row to update or delete is gone or changed
    adErrDataSource = -2147217843,   // unknown data source or bad login
};

// One entry of a connection's error list.
struct ErrorEntry {
    QString description;
    QString source;
    long number = 0;
    QString sqlState;
    long nativeError = 0;
};
using ErrorList = QList<ErrorEntry>;

// Thrown by every operation of this layer that fails; the same entries are in the error list
// of the connection involved (when there is one). number(), description() and source() are
// those of the first entry.
class Error : public runtime::Error {
public:
    explicit Error(ErrorList entries);
    Error(long number, const QString& description, const QString& source = {});

    const ErrorList& entries() const { return m_entries; }
    // True when the database was locked or busy (another connection holds a lock), so the
    // caller may try again.
    bool isLocked() const;

private:
    ErrorList m_entries;
};

} // namespace adodb
