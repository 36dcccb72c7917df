#include "VersionedWrite.h"

#include "bravanto/Globals.h"

#include "platform/db/Batch.h"
#include "platform/db/Connection.h"

#include <algorithm>
#include <vector>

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

namespace {

// The version moves on by one, from the one held when checked (else from whatever it is), in
// one statement that gives the new version back, or nothing when the row is gone or holds
// another version. It holds the row to the end of the transaction.
QString versionRaise(const VersionedTable& table, bool checked) {
    return QStringLiteral("UPDATE %1 SET %2 = %2 + 1 WHERE %3 = ?%4 RETURNING %2")
        .arg(table.table, table.version, table.key,
             checked ? QStringLiteral(" AND %1 = ?").arg(table.version) : QString());
}

thread_local std::vector<const VersionedWrite*> t_openWrites;

} // namespace

int raiseVersion(const VersionedTable& table, int id) {
    adodb::Recordset rs = quoteConnection().query(versionRaise(table, false), {id});
    return rs.eof() ? 0 : rs.field(0).toInt();
}

VersionedWrite::Open::Open(const VersionedWrite* write) {
    t_openWrites.push_back(write);
}

VersionedWrite::Open::~Open() {
    t_openWrites.pop_back();
}

VersionedWrite::VersionedWrite(const VersionedTable& table, int& id, int& version, Check check)
    : m_table(table), m_id(id), m_version(version),
      m_transaction(std::make_unique<adodb::Transaction>(quoteConnection())) {
    if (id == 0) return;
    m_nested = std::any_of(t_openWrites.cbegin(), t_openWrites.cend() - 1,
                           [&](const VersionedWrite* outer) {
                               return &outer->m_table == &table && outer->m_id == id;
                           });
    if (m_nested) {
        m_found = true;
        return;
    }
    if (check == Check::Version) {
        // On the server engine the raise holds the row: a workstation that claims the document
        // after this finds the write done and the document changed.
        adodb::Batch both(quoteConnection());
        both.add(versionRaise(table, true), {id, version});
        const adodb::WorkLock::Question claim = claimedElsewhereQuestion(both, table.claim, id);
        const std::vector<long long> rows = both.execute();
        if (!rows.empty() && rows.front() > 0) {
            m_raised = both.firstValues().value(0).toInt();
            m_found = true;
            m_claimed = claim.heldElsewhere();
            return;
        }
    }
    readRow();
    m_claimed = m_found && quotedb::claimedElsewhere(table.claim, id);
}

VersionedWrite::~VersionedWrite() = default;

void VersionedWrite::readRow() {
    m_row = heldRow(m_table, m_id);
    m_rowRead = true;
    m_found = !m_row.eof();
}

adodb::Recordset& VersionedWrite::row() {
    if (!m_rowRead && m_id != 0) readRow();
    return m_row;
}

bool VersionedWrite::changedElsewhere() const {
    if (m_nested || m_raised || !m_found) return false;
    return m_row.value(m_table.version).toInt() != m_version;
}

void VersionedWrite::commit(bool wrote) {
    if (m_nested) {
        m_transaction->commit();
        return;
    }
    int version = m_version;
    if (m_raised && wrote) {
        version = *m_raised;
    } else if (m_raised) {
        // Checked and raised for a write that did not come: the version stays as it was.
        quoteConnection().execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                                      .arg(m_table.table, m_table.version, m_table.key),
                                  {m_version, m_id});
    } else if (wrote && m_id != 0) {
        version = raiseVersion(m_table, m_id);
    }
    m_transaction->commit();
    m_version = version;
}

} // namespace quotedb
