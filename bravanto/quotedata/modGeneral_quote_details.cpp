// The detail-lines record set: making it empty, renumbering its lines, writing a line.
#include "modGeneral_quote.h"

#include "bravanto/Globals.h"
#include "bravanto/quotedata/QuoteColumns.h"
#include "bravanto/quotedata/QuoteStore.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "platform/db/Batch.h"
#include "platform/db/Connection.h"
#include "platform/runtime/Null.h"

#include <QHash>
#include <QList>
#include <algorithm>

namespace modGeneral {

// g_rsDetails is replaced before the query runs, so a false result leaves no lines of an earlier
// quote behind. The empty detail set goes in only when the query finds no row.
bool Blank_DetailRecordset() {
    return reporter().run("modGeneral.Blank_DetailRecordset", false, [&] {
        g_rsDetails = adodb::Recordset();
        // The quote database's lines of quote -1, which no quote has: any stored there give no
        // set, and a database that cannot answer is told.
        const adodb::Recordset stored =
            quotedb::open({"sprDetailAll",
                           "SELECT * FROM Details WHERE (QuoteID = ?) ORDER BY QuoteID, Line",
                           {{"QID", adodb::DataType::Integer, 0, -1}}});
        if (!(stored.bof() && stored.eof())) return false;
        g_rsDetails = quotedb::emptyDetailSet();
        return true;
    });
}

namespace {

// A comment or instruction row of CommIns, held while its line changes number.
struct HeldComment {
    int quoteId = 0;
    int line = 0;
    QVariantList values; // in quotedb::kCommInsColumns order
};

// Takes the comment rows of the quotes out of CommIns (they refer to their line by number).
QList<HeldComment> takeComments(const QList<int>& quoteIds) {
    QList<HeldComment> held;
    for (const int quoteId : quoteIds) {
        adodb::Recordset rows = quoteConnection().query(
            "SELECT " + quotedb::kCommInsColumns.join(",") + " FROM CommIns WHERE QuoteID = ?",
            {quoteId});
        while (!rows.eof()) {
            HeldComment c;
            c.quoteId = quoteId;
            c.line = rows.field("Line").toInt();
            for (const QString& column : quotedb::kCommInsColumns)
                c.values << rows.value(column);
            held << c;
            rows.moveNext();
        }
        // From here until putBackComments() runs these rows exist only in the returned list, so
        // both calls belong inside one QuoteWrite.
        quoteConnection().execute("DELETE FROM CommIns WHERE QuoteID = ?", {quoteId});
    }
    return held;
}

// Each comment is looked up by its quote and the number its line had at first; one whose line is
// not in the set goes back with its old number. Index 1 must be the Line column of
// kCommInsColumns, or the new number would land in another column.
void putBackComments(const QList<HeldComment>& held, const QHash<QPair<int, int>, int>& moved) {
    const QString sql = quotedb::insertStatement("CommIns", quotedb::kCommInsColumns);
    for (HeldComment c : held) {
        const auto to = moved.constFind({c.quoteId, c.line});
        if (to != moved.cend()) c.values[1] = *to;
        quoteConnection().execute(sql, c.values);
    }
}

} // namespace

void Reset_DetailLineNum(short& intPosition) {
    if (intPosition < 1) intPosition = 1;
    const int position = intPosition;
    reporter().run("modGeneral.Reset_DetailLineNum", [&] {
        adodb::Recordset& rs = g_rsDetails;
        const bool connected = rs.isConnected();

        QList<QVariant> oldLines;
        QList<int> quoteIds;
        int highest = 0;
        rs.moveFirst();
        while (!rs.eof()) {
            // Rows without a quote key are kept here too, so that position minus 1 still finds a
            // row's first number.
            oldLines << rs.value("Line");
            highest = std::max(highest, rs.field("Line").toInt());
            const QVariant id = rs.value("QuoteID");
            if (!runtime::isNull(id) && !quoteIds.contains(runtime::toLong(id)))
                quoteIds << runtime::toLong(id);
            rs.moveNext();
        }
        // The first pass parks every line above all numbers in use, so no two rows of a quote
        // ever share a number.
        const int parking = std::max(10000, highest);

        quotestore::QuoteWrite tx(g_udtQuote);
        const QList<HeldComment> comments = takeComments(quoteIds);
        QHash<QPair<int, int>, int> moved; // (quote, first number) -> final number

        for (const int offset : {parking, 0}) {
            rs.moveFirst();
            while (!rs.eof()) {
                // Read before setValue(), since the UPDATE finds the stored row by the number it
                // has now: the first number in the first pass, the parked one in the second.
                const int oldLine = rs.field("Line").toInt();
                const int newLine = rs.absolutePosition() + offset;
                const QVariant quoteId = rs.value("QuoteID");
                rs.setValue("Line", newLine);
                if (connected) {
                    rs.update();
                } else if (!runtime::isNull(quoteId)) {
                    // A line never saved has no quote key and no row to move.
                    quoteConnection().execute(
                        "UPDATE Details SET Line = ? WHERE QuoteID = ? AND Line = ?",
                        {newLine, runtime::toLong(quoteId), oldLine});
                }
                if (!runtime::isNull(quoteId)) {
                    const int id = runtime::toLong(quoteId);
                    // The parking pass alone fills the map. A line first numbered 5 at position 2
                    // gets newLine 10002 with offset 10000, so its entry leads from 5 to 2.
                    if (offset != 0)
                        moved.insert({id, oldLines.at(rs.absolutePosition() - 1).toInt()},
                                     newLine - offset);
                }
                rs.moveNext();
            }
        }
        // The comments go back once the lines hold their final numbers, and before the commit, so
        // that both change together.
        putBackComments(comments, moved);
        tx.commit(!quoteIds.isEmpty());
        rs.setAbsolutePosition(position);
    });
}

namespace {

// The Null replacements a line gets before it is written; they stay in the set.
void replaceNulls() {
    for (const quotedb::DetailColumn& c : quotedb::kDetailColumns) {
        if (!c.whenNull.isValid()) continue;
        const QString& column = quotedb::columnName(c);
        if (g_rsDetails.field(column).isNull()) g_rsDetails.setValue(column, c.whenNull);
    }
}

} // namespace

// A line written at once, outside a save, is a write of the quote as a save is.
bool AddNew_Detail() {
    // An empty set counts as success and writes nothing. If the insert throws, commit() is not
    // reached.
    return reporter().run("modGeneral.AddNew_Detail", false, [&] {
        if (!Records_Exist(g_rsDetails)) return true;
        quotestore::QuoteWrite write(g_udtQuote);
        replaceNulls();
        quotedb::execute(quotedb::insertQuery("Details", quotedb::lineValues(quotedb::kInsert)));
        write.commit();
        return true;
    });
}

namespace {

quotedb::Query lineUpdate() {
    return quotedb::updateQuery("Details", quotedb::lineValues(quotedb::kUpdate),
                                quotedb::lineValues(quotedb::kKey));
}

// The error names Update_DetailInfo as its source also when send() raises it for a batched update.
[[noreturn]] void lineGone(int line) {
    throw adodb::Error(adodb::adErrRowNotFound,
                       QStringLiteral("The detail line %1 of the quote is no longer in the "
                                      "database; it was not saved.")
                           .arg(line),
                       QStringLiteral("modGeneral.Update_DetailInfo"));
}

} // namespace

bool Update_DetailInfo() {
    return reporter().run("modGeneral.Update_DetailInfo", false, [&] {
        if (!Records_Exist(g_rsDetails)) return true;
        quotestore::QuoteWrite write(g_udtQuote);
        replaceNulls();
        // An UPDATE that matches no row raises no database error, so the count is checked;
        // lineGone() throws before commit() is reached.
        if (quotedb::execute(lineUpdate()) == 0) lineGone(g_rsDetails.field("Line").toInt());
        write.commit();
        return true;
    });
}

// Entry i of writes describes statement i of the batch. send() relies on this to tell which line
// failed, so whatever is added to one needs an entry in the other.
struct DetailWrites::Impl {
    adodb::Batch batch{quoteConnection()};
    struct Write {
        Kind kind;
        int line;
    };
    std::vector<Write> writes; // one per queued statement
};

DetailWrites::DetailWrites() : d(std::make_unique<Impl>()) {}
DetailWrites::~DetailWrites() = default;

// Queues the current row without sending it. The line number is copied now, because another row
// may be current when send() runs.
bool DetailWrites::queueCurrent(bool stored) {
    const Kind kind = stored ? Kind::Update : Kind::Insert;
    return reporter().run(
        stored ? "modGeneral.Update_DetailInfo" : "modGeneral.AddNew_Detail", false, [&] {
            if (!Records_Exist(g_rsDetails)) return true;
            replaceNulls();
            quotedb::add(d->batch, stored ? lineUpdate()
                                          : quotedb::insertQuery(
                                                "Details", quotedb::lineValues(quotedb::kInsert)));
            d->writes.push_back({kind, g_rsDetails.field("Line").toInt()});
            return true;
        });
}

void DetailWrites::queueDelete(int quoteId, const QVariant& line) {
    d->batch.add("DELETE FROM Details WHERE QuoteID = ? AND Line = ?", {quoteId, line});
    d->writes.push_back({Kind::Delete, line.toInt()});
}

bool DetailWrites::send() {
    const std::vector<Impl::Write> writes = std::move(d->writes);
    d->writes.clear();
    std::vector<long long> counts;
    try {
        counts = d->batch.execute();
    } catch (const adodb::Error&) {
        // An index outside the list, such as -1, is treated as an update. A failed delete goes on
        // to the caller as an exception, while a failed insert or update is rethrown inside run(),
        // reported under the name of its single-line function, and gives false.
        const int at = d->batch.failedAt();
        const Kind kind =
            at >= 0 && at < int(writes.size()) ? writes[size_t(at)].kind : Kind::Update;
        if (kind == Kind::Delete) throw;
        const std::exception_ptr failure = std::current_exception();
        reporter().run(kind == Kind::Insert ? "modGeneral.AddNew_Detail"
                                            : "modGeneral.Update_DetailInfo",
                       [&] { std::rethrow_exception(failure); });
        return false;
    }
    return reporter().run("modGeneral.Update_DetailInfo", false, [&] {
        // Only updates must hit a row; a delete that finds none is accepted. The check follows
        // execute(), so the batch has already run when a missing line is reported.
        for (size_t i = 0; i < writes.size() && i < counts.size(); ++i) {
            if (writes[i].kind == Kind::Update && counts[i] == 0) lineGone(writes[i].line);
        }
        return true;
    });
}

} // namespace modGeneral
