/*
 * Builds the layer's exception from a whole error list or from one failure, and tells from the SQL
 * states whether a lock was the cause.
 */
#include "Error.h"

#include <utility>

namespace adodb {
namespace {
ErrorEntry firstOf(const ErrorList& entries) {
    return entries.isEmpty() ? ErrorEntry{} : entries.first();
}
} // namespace

// The base is built before m_entries takes the list away, so it still sees the first entry; an
// empty list gives number 0.
Error::Error(ErrorList entries)
    : runtime::Error(firstOf(entries).number, firstOf(entries).description,
                     firstOf(entries).source),
      m_entries(std::move(entries)) {}

Error::Error(long number, const QString& description, const QString& source)
    : runtime::Error(number, description, source), m_entries{ErrorEntry{
                                                       description, source, number, {}, 0}} {}

bool Error::isLocked() const {
    for (const auto& e : m_entries) {
        // HYT00: SQLite busy or locked; 55P03 lock not available, 40P01 deadlock (PostgreSQL).
        if (e.sqlState == "HYT00" || e.sqlState == "55P03" || e.sqlState == "40P01") return true;
    }
    return false;
}

} // namespace adodb
