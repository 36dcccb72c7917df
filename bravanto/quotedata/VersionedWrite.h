#pragma once
// The documents several workstations write, a quote and a credit note, carry a version: every
// write of the document or of the rows that hang on it raises it by one in the write's
// transaction, and a write is made only while the stored version is still the one this
// workstation read. A workstation that holds an older copy is refused instead of writing over
// what another wrote, whatever line numbers or values the rows hold meanwhile.

#include "bravanto/quotedata/QuoteDb.h"

#include "platform/db/Recordset.h"

#include <QString>
#include <memory>

namespace adodb {
class Transaction;
} // namespace adodb

namespace quotedb {

// Where a kind of document keeps its version.
struct VersionedTable {
    QString table;
    QString key;
    QString version;
    // The claim under which another workstation makes the document's ERP documents.
    ClaimKind claim;
};
// Quote.quVersion, by QuoteID.
const VersionedTable& quoteVersion();
// CreditNote.CNVersion, by CNID.
const VersionedTable& creditNoteVersion();

// The document's row as a write finds it, read in the caller's transaction and held to its end
// (the server engine locks the row; the embedded engine's write transaction holds the whole
// database from its start); at its end when the document is gone. Throws adodb::Error.
adodb::Recordset heldRow(const VersionedTable& table, int id);
// Raises the stored version by one in the caller's transaction; the new version.
int raiseVersion(const VersionedTable& table, int id);

// One write of a document by this workstation: one transaction that holds the document's row
// from its start. The document is held by its key and the version it was read at, which follow
// the write (a key set during the write is the one committed). A document without a key (not
// stored yet) is read and checked by nothing.
class VersionedWrite {
public:
    // Begins the transaction and reads the stored row. Throws adodb::Error.
    VersionedWrite(const VersionedTable& table, int& id, int& version);
    VersionedWrite(const VersionedWrite&) = delete;
    VersionedWrite& operator=(const VersionedWrite&) = delete;
    ~VersionedWrite();

    // The stored row as the write found it: at its end when the document is gone or has no key.
    adodb::Recordset& row() { return m_row; }
    bool found() const { return m_found; }
    // Another workstation holds the document's claim (asked now, with the row held).
    bool claimedElsewhere() const;
    // Another workstation wrote the document after this one read it or last wrote it.
    bool changedElsewhere() const;

    // Raises the version (when wrote and the document has a key), commits, and gives the holder
    // the new version. Without it the transaction rolls back.
    void commit(bool wrote = true);

private:
    const VersionedTable& m_table;
    int& m_id;
    int& m_version;
    std::unique_ptr<adodb::Transaction> m_transaction;
    adodb::Recordset m_row;
    bool m_found = false;
};

} // namespace quotedb
