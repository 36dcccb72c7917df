/*
 * Binds the shared quote-database idiom to the program's globals, read anew at each call; both
 * claim questions ask under the same space and document id.
 */
#include "QuoteDb.h"

#include "bravanto/Globals.h"

#include "platform/db/WorkLock.h"

namespace quotedb {

Database programDatabase() {
    return {quoteConnection(), g_intEngine};
}

Param dateParam(const QString& name, const QVariant& value) {
    return dateParam(g_intEngine, name, value);
}

// Order (1) gives 0x42560001 and Item (4) 0x42560004, so a quote and an item with equal ids have
// different locks.
qint32 claimSpace(ClaimKind kind) {
    return 0x42560000 + qint32(kind);
}

bool claimedElsewhere(ClaimKind kind, int documentId) {
    return adodb::WorkLock::heldElsewhere(quoteConnection(), claimSpace(kind), documentId);
}

adodb::WorkLock::Question claimedElsewhereQuestion(adodb::Batch& batch, ClaimKind kind,
                                                   int documentId) {
    return adodb::WorkLock::Question(batch, claimSpace(kind), documentId);
}

} // namespace quotedb
