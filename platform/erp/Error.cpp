/*
 * Keeps the session's error entries and turns a refusal from the sim layer into the ERP's own
 * exception.
 */
#include "Error.h"
#include "SimCall.h"

#include "platform/erpsim/Refusal.h"

namespace erp {

void ErrorList::add(int priority, const QString& description) {
    m_entries.append(ErrorEntry{priority, description});
}

Error::Error(long number, const QString& description, bool locked)
    : runtime::Error(number, description, QStringLiteral("ERP")), m_locked(locked) {}

bool isLockDescription(const QString& description) {
    return description.contains(QLatin1String("another task has locked the database"),
                                Qt::CaseInsensitive);
}

// Call this only from inside a catch handler: with no exception in flight the bare throw ends the
// program. Exceptions other than a Refusal pass through unchanged.
void detail::rethrowAsError() {
    try {
        throw;
    } catch (const sim::Refusal& r) {
        throw Error(r.kind == sim::Refusal::TypeMismatch ? errTypeMismatch : errViewFailed,
                    r.description, r.locked);
    }
}

} // namespace erp
