/*
 * Keeps workstations from writing over each other's copy of a document by comparing a stored
 * version number with the one held. Building a VersionedWrite opens the transaction and reads the
 * row; the caller then asks the two checks, makes its writes and calls commit. The checks only
 * answer, so refusing the write is up to the caller. Key and version are references into the
 * caller's record, which must outlive the object.
 */
#include "VersionedWrite.h"

#include "bravanto/Globals.h"

#include "platform/db/Connection.h"

namespace quotedb {

const VersionedTable& quoteVersion() {
    static const VersionedTable table{QStringLiteral("Quote"), QStringLiteral("QuoteID"),
                                      QStringLiteral("quVersion"), ClaimKind::Order};
    return table;
}

const VersionedTable& creditNoteVersion() {
    static const VersionedTable table{QStringLiteral("CreditNote"), QStringLiteral("CNID"),
                                      QStringLiteral("CNVersion"), ClaimKind::CreditNote};
    return table;
}

adodb::Recordset heldRow(const VersionedTable& table, int id) {
    adodb::Connection& cnn = quoteConnection();
    const QString hold =
        cnn.engine() == adodb::eDBSQLServer ? QStringLiteral(" FOR UPDATE") : QString();
    return cnn.query(
        QStringLiteral("SELECT * FROM %1 WHERE %2 = ?%3").arg(table.table, table.key, hold), {id});
}

// The update runs first, so the select in the same transaction reads the raised number: a stored 4
// gives 5. With no such row the update changes nothing and the result is 0.
int raiseVersion(const VersionedTable& table, int id) {
    adodb::Connection& cnn = quoteConnection();
    cnn.execute(QStringLiteral("UPDATE %1 SET %2 = %2 + 1 WHERE %3 = ?")
                    .arg(table.table, table.version, table.key),
                {id});
    adodb::Recordset rs = cnn.query(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(table.version, table.table, table.key),
        {id});
    return rs.eof() ? 0 : rs.field(0).toInt();
}

VersionedWrite::VersionedWrite(const VersionedTable& table, int& id, int& version)
    : m_table(table), m_id(id), m_version(version),
      m_transaction(std::make_unique<adodb::Transaction>(quoteConnection())) {
    // Key 0 still leaves the transaction open for an insert; with m_found false, both checks
    // answer false.
    if (id == 0) return;
    m_row = heldRow(table, id);
    m_found = !m_row.eof();
}

VersionedWrite::~VersionedWrite() = default;

bool VersionedWrite::claimedElsewhere() const {
    return m_found && quotedb::claimedElsewhere(m_table.claim, m_id);
}

bool VersionedWrite::changedElsewhere() const {
    return m_found && m_row.value(m_table.version).toInt() != m_version;
}

void VersionedWrite::commit(bool wrote) {
    // The new version reaches the holder only after the commit, so a commit that throws leaves it
    // with the version it read.
    const int version = wrote && m_id != 0 ? raiseVersion(m_table, m_id) : m_version;
    m_transaction->commit();
    m_version = version;
}

} // namespace quotedb
