#include "Error.h"

namespace erp {

const char* const kLockedDescription = "Another task has locked the database. Try again later.";

void ErrorList::add(int priority, const QString& description) {
    m_entries.append(ErrorEntry{priority, description});
}

Error::Error(long number, const QString& description, bool locked)
    : runtime::Error(number, description, QStringLiteral("ERP")), m_locked(locked) {}

bool isLockDescription(const QString& description) {
    return description.contains(QLatin1String("another task has locked the database"),
                                Qt::CaseInsensitive);
}

} // namespace erp
