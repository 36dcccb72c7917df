#pragma once
#include "platform/runtime/Error.h"

#include <QList>
#include <QString>

namespace erp {

// Numbers of the errors the ERP raises.
enum ErrorNumber : long {
    // A refused operation; the session's error list says why.
    errViewFailed = -2147467259,
    // A value that cannot be put into a field (Null included); the error list stays as it was.
    errTypeMismatch = -2147352571, // 0x80020005
};

// Priorities of the entries of the error list. Messages and warnings leave the operation done.
enum Priority : int {
    priMessage = 1,
    priWarning = 2,
    priError = 3,
    priSevereError = 4,
};

struct ErrorEntry {
    int priority = priError;
    QString description;
};

// The session's error list. Entries stay until the program clears the list.
class ErrorList {
public:
    int count() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    const ErrorEntry& item(int index) const { return m_entries.at(index); }
    const QList<ErrorEntry>& entries() const { return m_entries; }
    void add(int priority, const QString& description);
    void clear() { m_entries.clear(); }

private:
    QList<ErrorEntry> m_entries;
};

// What every refused ERP operation throws. The description is that of the entry the operation
// added to the session's error list (a type mismatch adds none).
class Error : public runtime::Error {
public:
    Error(long number, const QString& description, bool locked = false);
    // True when another task held the data; the statement may be run again.
    bool isLocked() const { return m_locked; }

private:
    bool m_locked;
};

// True when a description says that another task has locked the database.
bool isLockDescription(const QString& description);

} // namespace erp
