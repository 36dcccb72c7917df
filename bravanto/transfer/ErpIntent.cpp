/*
 * Keeps rows in the ErpIntent table that tell how far the making of an ERP document has come, and
 * holds the claim under which a caller decides about them. A row starts as Sending through write
 * and moves on through setMade and setDone; only a Sending row can be replaced or removed. Claim
 * takes the work lock first, then begins a transaction and reads the document's row and its
 * records, so a caller checks held before using either.
 */
#include "ErpIntent.h"

#include "bravanto/Globals.h"
#include "bravanto/quotedata/QuoteDb.h"

#include "platform/db/Connection.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Null.h"

namespace transfer::intent {

namespace {

// The entries stand in the order of the placeholders in kWhere and of the first three columns of
// the INSERT in write; all three must change together.
quotedb::Params key(Kind kind, int documentId, const QString& name) {
    // A document without a name has the empty one: the key's columns hold no Null.
    const QString trimmed = name.trimmed();
    return {{"eiKind", adodb::DataType::SmallInt, 0, int(kind)},
            {"eiDocID", adodb::DataType::Integer, 0, documentId},
            {"eiName", adodb::DataType::Text, 20, trimmed.isNull() ? QStringLiteral("") : trimmed}};
}

const char kWhere[] = " WHERE (eiKind=? AND eiDocID=? AND eiName=?)";

// A stored value other than 1 or 2 reads as Sending, so an unexpected one never counts as a made
// document.
State stateOf(const QVariant& v) {
    switch (runtime::toLong(v)) {
    case int(State::Made):
        return State::Made;
    case int(State::Done):
        return State::Done;
    default:
        return State::Sending;
    }
}

Record recordOf(adodb::Recordset& rs) {
    Record r;
    r.name = runtime::toText(rs.value("eiName")).trimmed();
    r.number = runtime::toText(rs.value("eiNumber")).trimmed();
    r.customer = runtime::toText(rs.value("eiCustomer")).trimmed();
    r.state = stateOf(rs.value("eiState"));
    return r;
}

// Sets the new state whatever the old one was. The count of changed rows is not looked at, so a
// missing record is not reported here.
void setState(Kind kind, int documentId, const QString& name, State state) {
    quotedb::execute(
        quotedb::text(QStringLiteral("UPDATE ErpIntent SET eiState=%1").arg(int(state)) + kWhere,
                      key(kind, documentId, name)));
}

} // namespace

std::optional<Record> find(Kind kind, int documentId, const QString& name) {
    adodb::Recordset rs = quotedb::open(quotedb::text(
        QStringLiteral("SELECT eiName, eiNumber, eiCustomer, eiState FROM ErpIntent") + kWhere,
        key(kind, documentId, name)));
    if (rs.eof()) return std::nullopt;
    return recordOf(rs);
}

QList<Record> records(Kind kind, int documentId) {
    adodb::Recordset rs = quotedb::open(
        quotedb::text("SELECT eiName, eiNumber, eiCustomer, eiState FROM ErpIntent WHERE "
                      "(eiKind=? AND eiDocID=?) ORDER BY eiName",
                      {{"eiKind", adodb::DataType::SmallInt, 0, int(kind)},
                       {"eiDocID", adodb::DataType::Integer, 0, documentId}}));
    QList<Record> out;
    for (; !rs.eof(); rs.moveNext())
        out << recordOf(rs);
    return out;
}

// With 1001 in Done and 1002 in Sending the list holds just 1001: a Sending number does not prove
// that its document exists.
QStringList madeNumbers(Kind kind, int documentId) {
    QStringList numbers;
    for (const Record& r : records(kind, documentId))
        if (r.state != State::Sending) numbers << r.number;
    return numbers;
}

void write(Kind kind, int documentId, const QString& name, const QString& number,
           const QString& customer) {
    // One statement, whole by itself: a record left by an earlier run that never made its
    // document is replaced in it; the record of a made one stays as it is.
    quotedb::Params params = key(kind, documentId, name);
    params << quotedb::Param{"eiNumber", adodb::DataType::Text, 50, number.trimmed()}
           << quotedb::Param{"eiCustomer", adodb::DataType::Text, 20, customer.trimmed()};
    const long long written = quotedb::execute(quotedb::text(
        "INSERT INTO ErpIntent (eiKind, eiDocID, eiName, eiNumber, eiCustomer, eiState) "
        "VALUES (?, ?, ?, ?, ?, 0) ON CONFLICT (eiKind, eiDocID, eiName) DO UPDATE SET "
        "eiNumber = excluded.eiNumber, eiCustomer = excluded.eiCustomer, eiState = 0 "
        "WHERE ErpIntent.eiState = 0",
        params));
    // The upsert's WHERE passes over a row whose state is not 0, and no row is then counted. A
    // Sending row with number 1001 takes 1002 and counts one; the same row in Made keeps 1001 and
    // ends here.
    if (written == 0)
        throw runtime::Error(runtime::errInvalidCall,
                             "The ERP document of this record was made already; no other is made.");
}

void setMade(Kind kind, int documentId, const QString& name) {
    setState(kind, documentId, name, State::Made);
}

void setDone(Kind kind, int documentId, const QString& name) {
    setState(kind, documentId, name, State::Done);
}

// The state test is part of the DELETE itself, so a Made or Done record stays even when its
// removal is asked for.
void remove(Kind kind, int documentId, const QString& name) {
    quotedb::execute(quotedb::text(QStringLiteral("DELETE FROM ErpIntent") + kWhere +
                                       QStringLiteral(" AND eiState=0"),
                                   key(kind, documentId, name)));
}

Claim::Claim(Kind kind, int documentId, const QString& table, const QString& keyColumn)
    : m_lock(quoteConnection(), quotedb::claimSpace(kind), documentId) {
    // Without the lock no transaction is begun, and the row and the records stay as they were
    // constructed.
    if (!m_lock.held()) return;
    adodb::Connection& cnn = quoteConnection();
    m_transaction = std::make_unique<adodb::Transaction>(cnn);
    const QString hold =
        cnn.engine() == adodb::eDBSQLServer ? QStringLiteral(" FOR UPDATE") : QString();
    // Names from the callers' code, never from outside.
    m_row = cnn.query(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?%3").arg(table, keyColumn, hold),
                      {documentId});
    m_records = records(kind, documentId);
}

// Members go in reverse order of declaration, so the transaction ends before the lock is released.
// The destructor is defined here because the header only forward-declares adodb::Transaction,
// which unique_ptr needs complete to delete.
Claim::~Claim() = default;

void Claim::commit() {
    // After a successful commit the pointer is emptied, so a second call does nothing.
    if (m_transaction) m_transaction->commit();
    m_transaction.reset();
}

} // namespace transfer::intent
