#pragma once
// The program's quote database (g_cnnBV with g_intEngine) through the shared quote-database
// idiom of common/QuoteDb.h.

#include "common/QuoteDb.h"

namespace quotedb {

// The signed-on company's quote database; fails as quoteConnection() does when none is open.
Database programDatabase();

inline adodb::Recordset open(const Query& query, adodb::LockType lock = adodb::LockType::ReadOnly) {
    return open(programDatabase(), query, lock);
}
inline long long execute(const Query& query) {
    return execute(programDatabase(), query);
}
inline void add(adodb::Batch& batch, const Query& query) {
    add(batch, programDatabase(), query);
}
inline int insert(const Query& query, const QString& key) {
    return insert(programDatabase(), query, key);
}
Param dateParam(const QString& name, const QVariant& value);

} // namespace quotedb
