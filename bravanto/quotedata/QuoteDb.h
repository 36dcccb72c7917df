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

// The documents whose ERP documents one workstation at a time makes, under a claim on the
// document (transfer::intent::Claim): a quote's orders, a credit note, the ERP customer or item
// made of an own customer or item.
enum class ClaimKind { Order = 1, CreditNote = 2, Customer = 3, Item = 4 };
// The claims' space among the quote database's work locks; the document's id is the key.
qint32 claimSpace(ClaimKind kind);
// Another workstation holds the claim on the document: it is making its ERP documents now.
// Throws adodb::Error when the database cannot be asked.
bool claimedElsewhere(ClaimKind kind, int documentId);

} // namespace quotedb
