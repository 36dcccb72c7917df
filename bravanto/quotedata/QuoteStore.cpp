/*
 * Numbers, stores, reads, revises and deletes quotes, and refuses a write that would undo another
 * workstation's work. Fields pass between bvQuoteInformation and the Quote row through
 * kQuoteColumns, so inserting, updating, comparing and reading share one list of columns.
 * quVersion ties the writes together: a QuoteWrite checks the row, the transfer claim and the
 * version when it is made, the caller then writes, and commit ends it. A refusal is thrown as
 * StaleQuote or QuoteBeingTransferred. Settings come from the shared g_rsDefaults, and loadLines
 * fills the shared g_rsDetails.
 */
#include "QuoteStore.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/QuoteColumns.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/quotedata/VersionedWrite.h"

#include "common/ProductNames.h"
#include "platform/db/Batch.h"
#include "platform/db/Connection.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Null.h"
#include "platform/runtime/Numbers.h"

#include <QDate>

namespace quotestore {

using adodb::DataType;

// Gives 0 for a closed set, a set without a current row and a Null column alike, so a caller
// cannot tell a setting of 0 from one that was never made.
int defaultsInt(const char* column) {
    if (!g_rsDefaults.isOpen() || g_rsDefaults.eof() || g_rsDefaults.bof()) return 0;
    const QVariant v = g_rsDefaults.value(QLatin1String(column));
    if (runtime::isNull(v)) return 0;
    // Asked many times for every quote opened: a whole number is taken as it is, which is what
    // reading its text gives.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::LongLong:
        return int(v.toLongLong());
    default:
        return int(runtime::val(runtime::toText(v)));
    }
}

// Pads with zeros and never shortens: prefix "Q", counter 42 and length 6 give "Q000042", while
// counter 1234567 with the same length stays whole as "Q1234567".
QString autoNumber(const QString& prefix, qint64 counter, int length) {
    QString digits = QString::number(counter);
    if (digits.size() < length)
        digits = QString::number(counter).rightJustified(16, '0').right(length);
    return prefix.trimmed() + digits;
}

// Starts at the stored counter and steps past numbers already in use, then stores the one after
// the number it returns. With 42 stored and number 42 taken, it returns number 43 and stores 44.
// Without a Defaults row it returns an empty text and writes nothing.
QString Get_NextQuoteNumber() {
    adodb::Connection& cnn = quoteConnection();
    const int row = defaultsInt("DefaultID");
    adodb::Recordset rs = cnn.query(
        "SELECT anQuotePrefix, anQuoteNum, anNumLength FROM Defaults WHERE DefaultID = ?", {row});
    if (rs.eof()) return QString();
    const QString prefix = runtime::toText(rs.value("anQuotePrefix"));
    qint64 counter = rs.field("anQuoteNum").toInt();
    const int length = rs.field("anNumLength").toInt();
    rs.close();
    QString number = autoNumber(prefix, counter, length);
    while (Exists_QuoteNumber(number))
        number = autoNumber(prefix, ++counter, length);
    cnn.execute("UPDATE Defaults SET anQuoteNum = ? WHERE DefaultID = ?", {counter + 1, row});
    return number;
}

// A blank number counts as taken, so a caller that looks for a free number never settles on one.
bool Exists_QuoteNumber(const QString& number) {
    const QString trimmed = number.trimmed();
    if (trimmed.isEmpty()) return true;
    adodb::Recordset rs =
        quoteConnection().query("SELECT QuoteNumber FROM Quote WHERE QuoteNumber = ?", {trimmed});
    return !rs.eof();
}

// Separator 1, sequence 1 and index 3 give "-C"; separator 3, sequence 0 and index 3 give "_3". A
// separator outside 1 to 3 adds nothing, and a sequence other than 0 or 1 leaves the separator
// alone.
QString revisionSuffix(int separator, int sequence, int index) {
    static const char* const separators[] = {"", "-", " ", "_"};
    QString suffix = separator >= 1 && separator <= 3 ? separators[separator] : "";
    if (sequence == 0) suffix += QString::number(index);
    if (sequence == 1 && index >= 1 && index <= 26) suffix += QChar('A' + index - 1);
    return suffix;
}

QString familyFirstNumber(int familyId) {
    adodb::Recordset rs =
        quoteConnection().query("SELECT QuoteNumber FROM Quote WHERE QuoteID = ?", {familyId});
    return rs.eof() ? QString() : runtime::toText(rs.value("QuoteNumber")).trimmed();
}

// Gives the whole family its new revision count, then marks every member but revisionId as
// revised. All claims are asked before the first update, so a refusal leaves the family as it was.
// A quote that both updates reach rises by two versions. The revised status is itself among the
// excluded ones, so a member that already has it is not raised a second time.
void Update_RevisionInfo(int familyId, short count, int revisionId) {
    const int revised = defaultsInt("qdStatusRevise");
    adodb::Connection& cnn = quoteConnection();
    // None of them is written while another workstation transfers it.
    adodb::Recordset family =
        cnn.query("SELECT QuoteID, QuoteNumber FROM Quote WHERE quOriginal = ?", {familyId});
    for (; !family.eof(); family.moveNext())
        if (quotedb::claimedElsewhere(quotedb::ClaimKind::Order, family.field(0).toInt()))
            throw QuoteBeingTransferred(runtime::toText(family.value("QuoteNumber")));
    // Writes of the family's quotes: a workstation that holds one of them is told at its save.
    cnn.execute("UPDATE Quote SET quRevision = ?, quVersion = quVersion + 1 WHERE quOriginal = ?",
                {int(count), familyId});
    // A transferred or rejected quote keeps its status: it tells what became of that quote.
    cnn.execute("UPDATE Quote SET QuoteStatusID = ?, quVersion = quVersion + 1 WHERE quOriginal = "
                "? AND QuoteID <> ? AND QuoteStatusID NOT IN (?, ?, ?)",
                {revised, familyId, revisionId, revised, defaultsInt("qdStatusWon"),
                 defaultsInt("qdStatusLost")});
}

namespace {

// The customer's name as the row keeps it, looked up at every write.
quotedb::Param customerName(const bvQuoteInformation& q) {
    // CustFrom decides which id counts: 0 looks the name up by AccPacID, anything else by
    // CustomerID. The other id is ignored.
    return {"CustName", DataType::Text, 60,
            q.CustFrom == 0 ? modGeneral::Return_AccPacName(q.AccPacID)
                            : modGeneral::Return_BVCustomerName(q.CustomerID)};
}

// Reads back the number that the database gave a quote inserted without one; insertQuote needs it
// for the caller's record.
QString storedNumber(int quoteId) {
    adodb::Recordset rs =
        quoteConnection().query("SELECT QuoteNumber FROM Quote WHERE QuoteID = ?", {quoteId});
    return rs.eof() ? QString() : runtime::toText(rs.value("QuoteNumber"));
}

// Runs an update of one quote; false when the quote's row is gone. The statement says how many
// rows it wrote. The server's function does not, so the row is looked for in the same round
// trip: a missing row takes no change either way.
bool updateFoundRow(const quotedb::Query& update, int quoteId) {
    const quotedb::Database db = quotedb::programDatabase();
    if (db.engine != adodb::eDBSQLServer) return quotedb::execute(db, update) > 0;
    adodb::Batch both(db.connection);
    // This SELECT must stay first in the batch: front() below takes the result of the first
    // statement as the sign that the row exists.
    both.add(QStringLiteral("SELECT QuoteID FROM Quote WHERE QuoteID = ?"), {quoteId});
    quotedb::add(both, db, update);
    return both.execute().front() > 0;
}

} // namespace

// Works on a copy, so q keeps its old id and number when the insert throws. Only after the row
// exists does q receive its QuoteID, its number and, for a new family, its quOriginal.
void insertQuote(bvQuoteInformation& q, bool autoNumber) {
    bvQuoteInformation row = q;
    // Only the embedded engine is numbered here, and only when asked; on the other engine a blank
    // number is left to insNewQuote. A number the user typed is kept on both.
    if (g_intEngine == adodb::eDBPervasive && autoNumber && row.QuoteNumber.trimmed().isEmpty())
        row.QuoteNumber = Get_NextQuoteNumber();
    // CustName has no member in the record, so it is added by hand. values.add appends the column
    // and its parameter together, which keeps the markers and the parameters in step.
    quotedb::Values values = quotedb::values(quotedb::kQuoteColumns, row, quotedb::kInsert);
    values.add("CustName", customerName(row));
    // A blank number goes as an empty text, never Null: insNewQuote numbers the quote then.
    for (quotedb::Param& p : values.params)
        if (p.name == QLatin1String("QuoteNum") && p.value.toString().isEmpty())
            p.value = QString(QLatin1String(""));
    // insNewQuote stamps the entry date itself; the embedded engine's statement does it here.
    const QString statement =
        QStringLiteral("INSERT INTO Quote (%1,quDateEnter) VALUES (%2,date('now','localtime'))")
            .arg(values.columns.join(','), quotedb::markers(values.columns.size()));
    const int id = quotedb::insert({"insNewQuote", statement, values.params}, "QID");
    if (id <= 0)
        throw adodb::Error(adodb::adErrRowNotFound, "The quote was not stored.",
                           "frmMain.AddNew_Quote");
    // A number that went in blank was chosen by the database, so it is read back; otherwise the
    // number sent is the one stored.
    q.QuoteID = id;
    q.QuoteNumber = row.QuoteNumber.trimmed().isEmpty() ? storedNumber(id) : row.QuoteNumber;
    // A quote with no family starts one and becomes its own original, which needs the id the
    // insert has just given. A revision arrives with quOriginal set and keeps it.
    if (q.quOriginal == 0) {
        quoteConnection().execute("UPDATE Quote SET quOriginal = ? WHERE QuoteID = ?", {id, id});
        q.quOriginal = id;
    }
}

// Compares two records by what updateQuote would store, not by their members. CustName is left
// out, since it is looked up at the write and is not part of either record.
bool updateDiffers(const bvQuoteInformation& one, const bvQuoteInformation& other) {
    // Asked at every opening: a column whose members are equal writes the same value, so only
    // the columns whose members differ are compared as the update writes them.
    for (const quotedb::Column<bvQuoteInformation>& c : quotedb::kQuoteColumns) {
        if ((c.use & quotedb::kUpdate) == 0) continue;
        if (std::visit([&](auto member) { return one.*member == other.*member; }, c.member))
            continue;
        // A span of this one column lets quotedb::values do the conversion, the same way as for
        // the real update. Texts that differ only past the column's width are cut to the same
        // value there and do not count as a difference.
        const std::span<const quotedb::Column<bvQuoteInformation>> column(&c, 1);
        if (quotedb::values(column, one, quotedb::kUpdate).params.front().value !=
            quotedb::values(column, other, quotedb::kUpdate).params.front().value)
            return true;
    }
    return false;
}

// Writes every updatable column whatever the stored row holds: it compares no versions itself,
// which is the work of QuoteWrite. It throws when the row is gone, so a deleted quote is not taken
// for a saved one.
void updateQuote(const bvQuoteInformation& q) {
    bvQuoteInformation row = q;
    // The password is kept only with an approver.
    if (row.quCrApproval.trimmed().isEmpty()) row.quCrApprPwd.clear();
    quotedb::Values values = quotedb::values(quotedb::kQuoteColumns, row, quotedb::kUpdate);
    values.add("CustName", customerName(row));
    // The key is kept apart from the values because its parameter must come last, where the
    // statement has its WHERE marker.
    const quotedb::Values key = quotedb::values(quotedb::kQuoteColumns, row, quotedb::kKey);
    // updQuote stamps the modification date itself; the statement does it here.
    const QString statement =
        QStringLiteral("UPDATE Quote SET %1=?,quDateModify=date('now','localtime') WHERE "
                       "(QuoteID=?)")
            .arg(values.columns.join(QStringLiteral("=?,")));
    // The join leaves the last column without its marker and the "=?" after %1 supplies it:
    // columns a and b give "SET a=?,b=?".
    if (!updateFoundRow({"updQuote", statement, values.params + key.params}, q.QuoteID))
        throw adodb::Error(adodb::adErrRowNotFound,
                           QStringLiteral("The Quote %1 is no longer in the database.")
                               .arg(q.QuoteNumber.trimmed()),
                           "frmMain.Update_QuoteInfo");
}

// Any difference counts, not only a higher version, because held is the copy this workstation read
// and the two must match exactly.
bool StoredQuote::changedSince(const bvQuoteInformation& held) const {
    return row.quVersion != held.quVersion;
}

namespace {

// The day of a transfer; none for the days that stand for no date: a new quote's record holds
// 31 December 1899, its stored row Null, which reads as 30 December 1899.
QDate transferDay(const QDateTime& when) {
    // Only the day is kept, so a time of day that the stored column does not return cannot look
    // like a new transfer.
    const QDate day = when.date();
    return day > runtime::missingDate() ? day : QDate();
}

} // namespace

// Either sign is enough: another ERP number or another transfer day. Numbers are trimmed on both
// sides, so padding in the stored column makes no difference.
bool StoredQuote::transferredSince(const bvQuoteInformation& held) const {
    return row.quACCPACNum.trimmed() != held.quACCPACNum.trimmed() ||
           transferDay(row.quDateTransfer) != transferDay(held.quDateTransfer);
}

StoredQuote storedForWrite(int quoteId) {
    adodb::Recordset rs = quotedb::heldRow(quotedb::quoteVersion(), quoteId);
    return storedQuote(rs);
}

// Reads the current row without moving the set. The record starts fresh, so a Null column shows
// the record's default and not a value from an earlier read. With no row, found stays false and
// the record holds no quote.
StoredQuote storedQuote(adodb::Recordset& row) {
    StoredQuote stored;
    if (row.eof()) return stored;
    stored.found = true;
    quotedb::readRow(row, quotedb::kQuoteColumns, stored.row);
    return stored;
}

int raiseVersion(int quoteId) {
    return quotedb::raiseVersion(quotedb::quoteVersion(), quoteId);
}

namespace {

// An empty closing selects the standard advice, which differs by case: a deleted quote can only be
// saved as a new one, a changed one lets the user choose. The number comes from stored.row even
// when nothing was found, so the caller must have filled it in.
QString staleText(const StoredQuote& stored, const QString& closing) {
    const QString number = stored.row.QuoteNumber.trimmed();
    if (!stored.found)
        return QStringLiteral("Quote %1 was deleted on another workstation, so this change was not "
                              "saved.\r\n\r\n%2")
            .arg(number, !closing.isEmpty() ? closing
                                            : QStringLiteral("Save the Quote to keep what this "
                                                             "window holds as a new Quote."));
    return QStringLiteral("Quote %1 was changed on another workstation after you opened it, so "
                          "this change was not saved: saving it would undo those changes.%2")
        .arg(number, !closing.isEmpty()
                         ? "\r\n\r\n" + closing
                         : QStringLiteral("\r\nYour changes are still in this window.\r\n\r\nSave "
                                          "the Quote to choose whether to keep them or to open "
                                          "the stored Quote."));
}

} // namespace

// The base class is built before the member, so the title and text are taken from storedQuote
// before it is moved into stored.
StaleQuote::StaleQuote(StoredQuote storedQuote, const QString& closing)
    : common::Refusal(storedQuote.found ? QStringLiteral("Quote Changed on Another Workstation")
                                        : QStringLiteral("Quote Deleted on Another Workstation"),
                      staleText(storedQuote, closing)),
      stored(std::move(storedQuote)) {}

QuoteBeingTransferred::QuoteBeingTransferred(const QString& quoteNumber, const QString& refused)
    : common::Refusal(QStringLiteral("Quote Being Transferred"),
                      QStringLiteral("Quote %1 is being transferred to %2 on another workstation, "
                                     "so %3: the Quote takes no change until its transfer has "
                                     "ended.")
                          .arg(quoteNumber.trimmed(), common::kErpProductName, refused)) {}

// The empty Unchanged selects the version check: the write is refused when the stored quVersion is
// no longer the one q holds.
QuoteWrite::QuoteWrite(bvQuoteInformation& q)
    : QuoteWrite(q.QuoteID, q.quVersion, {}, q.QuoteNumber) {}

QuoteWrite::QuoteWrite(bvQuoteInformation& q, const QString& staleClosing)
    : QuoteWrite(q.QuoteID, q.quVersion, {}, q.QuoteNumber, staleClosing) {}

QuoteWrite::QuoteWrite(int& quoteId, int& version, const Unchanged& unchanged)
    : QuoteWrite(quoteId, version, unchanged, QString()) {}

// Every other constructor ends here. The checks run in a fixed order: row present, not claimed by
// a transfer, not changed. When one throws, m_write is destroyed without a commit, so the caller
// must write only after construction has succeeded.
QuoteWrite::QuoteWrite(int& quoteId, int& version, const Unchanged& unchanged,
                       const QString& number, const QString& staleClosing)
    : m_write(std::make_unique<quotedb::VersionedWrite>(
          quotedb::quoteVersion(), quoteId, version,
          unchanged ? quotedb::VersionedWrite::Check::Row
                    : quotedb::VersionedWrite::Check::Version)) {
    // Id 0 is a quote not stored yet: there is no row to be missing, claimed or changed, so no
    // check applies.
    if (quoteId == 0) return;
    if (!m_write->found()) {
        // There is no row left to read, so the id and number the caller knew are put in by hand
        // for the message.
        StoredQuote gone;
        gone.row.QuoteID = quoteId;
        gone.row.QuoteNumber = number;
        throw StaleQuote(gone, staleClosing);
    }
    // Asked with the row held: a transfer that claims it after this finds the write done and
    // the quote changed, and sends nothing of the copy it read before.
    if (m_write->claimedElsewhere())
        throw QuoteBeingTransferred(number.isEmpty() ? storedQuote(m_write->row()).row.QuoteNumber
                                                     : number);
    // A given unchanged function replaces the version check: it judges the stored row itself, so a
    // write that touched only fields it does not look at need not refuse this one.
    if (unchanged ? !unchanged(storedQuote(m_write->row()).row) : m_write->changedElsewhere())
        throw StaleQuote(storedQuote(m_write->row()), staleClosing);
}

// Defined here because unique_ptr needs the complete VersionedWrite type to delete it.
QuoteWrite::~QuoteWrite() = default;

void QuoteWrite::commit(bool wrote) {
    m_write->commit(wrote);
}

// Tells whether exactly one write has happened since held was read, and returns the row it left.
// With held at version 7, a stored version 8 is returned; 7 (no write), 9 (more than one) and a
// missing row give nothing.
std::optional<bvQuoteInformation> storedAfterOneWrite(const bvQuoteInformation& held) {
    if (held.QuoteID == 0) return std::nullopt;
    adodb::Recordset rs =
        quoteConnection().query("SELECT * FROM Quote WHERE QuoteID = ?", {held.QuoteID});
    const StoredQuote stored = storedQuote(rs);
    if (!stored.found || stored.row.quVersion != held.quVersion + 1) return std::nullopt;
    return stored.row;
}

// A positive id decides the lookup and number is then ignored; the number is used only for an id
// of 0 or less. When no row matches, found stays as a new Owner has it.
Owner quoteOwner(int id, const QString& number) {
    adodb::Recordset rs =
        id > 0
            ? quoteConnection().query(
                  "SELECT QuoteID, QuoteStatusID, quUserEnter FROM Quote WHERE QuoteID = ?", {id})
            : quoteConnection().query("SELECT QuoteID, QuoteStatusID, quUserEnter FROM Quote "
                                      "WHERE QuoteNumber = ?",
                                      {number.trimmed()});
    Owner owner;
    if (rs.eof()) return owner;
    owner.found = true;
    owner.quoteId = rs.field("QuoteID").toInt();
    owner.statusId = rs.field("QuoteStatusID").toInt();
    owner.userEnter = runtime::toText(rs.value("quUserEnter")).trimmed();
    return owner;
}

// Only one kind of move is refused: from won back to open or revised, by a user who is not an
// administrator. Keeping the status is allowed to everyone, as is a move from won to rejected.
bool statusMoveAllowed(int held, int to, bool admin) {
    if (to == held || admin) return true;
    const bool reopening = to == defaultsInt("qdStatusOpen") || to == defaultsInt("qdStatusRevise");
    // A transferred quote opened again would be transferred again: a second ERP order.
    return !(reopening && held == defaultsInt("qdStatusWon"));
}

// Keeps one rejection for a quote: a second one overwrites the reason, date and user, and a row is
// inserted only when the update found none.
void recordRejection(int quoteId, int reasonId, const QDate& date, const QString& user) {
    adodb::Connection& cnn = quoteConnection();
    // Both statements name QuoteID last, so this one list serves them both; a change to the column
    // order of either must be made in the other.
    const QVariantList values{reasonId, date, user.trimmed().left(20), quoteId};
    if (cnn.execute("UPDATE LostDetail SET ReasonID = ?, ldDateLost = ?, ldUserLost = ? "
                    "WHERE QuoteID = ?",
                    values) > 0)
        return;
    cnn.execute("INSERT INTO LostDetail (ReasonID, ldDateLost, ldUserLost, QuoteID) "
                "VALUES (?, ?, ?, ?)",
                values);
}

namespace {

// An address row of the quote goes unless another quote still uses it.
void deleteAddress(const char* table, const char* key, int id, int quoteId) {
    // An id of 0 or less means the quote has no such address.
    if (id <= 0) return;
    adodb::Connection& cnn = quoteConnection();
    const QString column = QLatin1String(key);
    // The quote itself is left out of the search, so the answer is the same whether or not its row
    // has been deleted already.
    adodb::Recordset users = cnn.query(
        QStringLiteral("SELECT QuoteID FROM Quote WHERE %1 = ? AND QuoteID <> ?").arg(column),
        {id, quoteId});
    if (!users.eof()) return;
    cnn.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(QLatin1String(table), column),
                {id});
}

} // namespace

// Removes the rows that hang on the quote before the quote, and its addresses last. It opens no
// transaction of its own, so a caller that wants all or nothing must hold one.
void deleteQuote(const bvQuoteInformation& q, SplitOrders splitOrders) {
    adodb::Connection& cnn = quoteConnection();
    const QVariantList id{q.QuoteID};
    // Details comes last in the list: CommIns entries belong to lines, and the server engine
    // refuses entries whose line does not exist.
    for (const char* table :
         {"LostDetail", "DMiscCharge", "OptionalOE52", "OptFieldOE", "CommIns", "Details"})
        cnn.execute(QStringLiteral("DELETE FROM %1 WHERE QuoteID = ?").arg(QLatin1String(table)),
                    id);
    // The MultiTrans rows stay unless the caller asks for their deletion.
    if (splitOrders == SplitOrders::Delete)
        cnn.execute("DELETE FROM MultiTrans WHERE QuoteID = ?", id);
    // Here the QuoteID column is matched with the quote's number, not with its id as in the other
    // tables.
    cnn.execute("DELETE FROM QuotaChanges WHERE QuoteID = ?", {q.QuoteNumber.trimmed()});
    cnn.execute("DELETE FROM Quote WHERE QuoteID = ?", id);
    deleteAddress("ShipTo", "ShipToID", q.ShipToID, q.QuoteID);
    deleteAddress("BillTo", "BillToID", q.BillToID, q.QuoteID);
}

void loadLines(int quoteId) {
    // The shared set is replaced before the query runs, so a failed open cannot leave the previous
    // quote's lines in place.
    g_rsDetails = adodb::Recordset();
    g_rsDetails.open("SELECT * FROM Details WHERE QuoteID = ? ORDER BY Line", quoteConnection(),
                     adodb::LockType::Optimistic, {quoteId});
    // From here on the lines are held in memory apart from the connection; a quote without lines
    // leaves an open, empty set.
    g_rsDetails.disconnect();
}

void copyComments(int fromQuote, int toQuote) {
    adodb::Connection& cnn = quoteConnection();
    // A line removed from the copy before it was stored takes its entries with it: they would
    // belong to no line (the server engine refuses them) or come back on a line added later.
    adodb::Recordset rows = cnn.query(
        "SELECT Line, CoInType, Number, CommIns FROM CommIns c WHERE QuoteID = ? AND EXISTS "
        "(SELECT 1 FROM Details d WHERE d.QuoteID = ? AND d.Line = c.Line) ORDER BY CoInType, "
        "Number",
        {fromQuote, toQuote});
    rows.disconnect(); // every row read before the inserts
    // The copies carry the signed-on user and today's date, not those of the source entries.
    const QString user = currentSession().userId().trimmed().left(20);
    const quotedb::Param today = quotedb::dateParam("DateEnter", QDate::currentDate());
    while (!rows.eof()) {
        cnn.execute("INSERT INTO CommIns (QuoteID,Line,CoInType,Number,CommIns,DateEnter,"
                    "UserEnter) VALUES (?,?,?,?,?,?,?)",
                    {toQuote, rows.value("Line"), rows.value("CoInType"), rows.value("Number"),
                     runtime::toText(rows.value("CommIns")).trimmed().left(80), today.value, user});
        rows.moveNext();
    }
}

} // namespace quotestore
