/*
 * Reads customer quota periods, moves their used amount and keeps a log of the quota each quote
 * line drew. The log and the used amount are separate writes: adding or shipping a QuotaChanges
 * row leaves qaUsed as it was, and only Move_QuotaUsed writes qaUsed here. Functions that read the
 * log share quoteChanges and rely on its ascending QuChangeID order. Give_QuotaBack joins the
 * rest: it weights stored lines with Return_DrawDown, finds the period with Read_QuotaPeriod and
 * hands a negative step to Move_QuotaUsed.
 */
#include "modGeneral_quota.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/shell/modGeneral_display.h"

#include "platform/db/Connection.h"
#include "platform/runtime/Null.h"

#include <QMap>
#include <cmath>

namespace modGeneral {

namespace {

using adodb::DataType;

// qaUsed keeps two decimals, QuotaChanged four: round as the columns store them, alike on both
// engines.
double rounded(double value, int decimals) {
    // For 12.3456 and two decimals: scale 100, 1234.56 rounds to 1235, result 12.35. Halves go
    // away from zero, so -0.125 becomes -0.13 and a draw and its give-back round to the same size.
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

quotedb::Param text(const char* name, const QString& value) {
    return {QLatin1String(name), DataType::Text, 0, value.trimmed()};
}

adodb::Recordset quoteChanges(const QString& quoteNumber) {
    return quotedb::open(quotedb::text(
        "SELECT QuChangeID, DetailLine, QuotaChanged FROM QuotaChanges WHERE QuoteID = ? "
        "ORDER BY QuChangeID",
        {text("QuoteID", quoteNumber)}));
}

} // namespace

QuotaPeriod Read_QuotaPeriod(const QString& customerNumber, const QDate& date) {
    QuotaPeriod period;
    adodb::Recordset rs =
        quotedb::open({"sprCustQuotaDate",
                       "SELECT * FROM CustQuota WHERE AccpacID = ? AND ? BETWEEN qaStart AND "
                       "qaEnd ORDER BY QuotaID",
                       {text("APID", customerNumber), quotedb::dateParam("QDate", date)}});
    // With no valid row quotaId stays 0, so callers must test found before they use it as a key.
    if (!Records_Exist(rs)) return period;
    period.found = true;
    period.quotaId = rs.field("QuotaID").toInt();
    period.value = runtime::toNumber(rs.value("qaValue"));
    period.used = runtime::toNumber(rs.value("qaUsed"));
    return period;
}

std::optional<double> Return_DrawDown(const QString& category) {
    if (category.trimmed().isEmpty()) return std::nullopt;
    // A category stored with blanks around it is still found, as the quota lists compare it.
    adodb::Recordset rs = quotedb::open(
        {"sprCateQuotaOne",
         "SELECT CatQuotaID, Category, DrawDown FROM CateQuota WHERE trim(Category) = ?",
         {text("Cat", category)}});
    // None and a stored weight of 0 mean different things: Give_QuotaBack counts a line without a
    // weight in full, but a line weighted 0 as nothing.
    if (!Records_Exist(rs)) return std::nullopt;
    return runtime::toNumber(rs.value("DrawDown"));
}

QMap<int, double> Recorded_QuotaByLine(const QString& quoteNumber) {
    adodb::Recordset rs = quoteChanges(quoteNumber);
    QMap<int, double> lastOfLine;
    for (; !rs.eof(); rs.moveNext())
        lastOfLine[int(runtime::toNumber(rs.value("DetailLine")))] =
            runtime::toNumber(rs.value("QuotaChanged"));
    return lastOfLine;
}

double Sum_QuotaChanges(const QString& quoteNumber) {
    double sum = 0;
    for (double changed : Recorded_QuotaByLine(quoteNumber))
        sum += changed;
    return sum;
}

bool Later_QuotaChange(const QString& quoteNumber, int line, int changeId) {
    adodb::Recordset rs = quoteChanges(quoteNumber);
    // Set once the row changeId has been met on this line. With rows 4 and 9 on the line, 4 gives
    // true and 9 false; an id that is not on the line also gives false, even when higher ids
    // follow.
    bool passed = false;
    for (; !rs.eof(); rs.moveNext()) {
        if (int(runtime::toNumber(rs.value("DetailLine"))) != line) continue;
        const int id = rs.field("QuChangeID").toInt();
        if (passed && id > changeId) return true;
        if (id == changeId) passed = true;
    }
    return false;
}

double Move_QuotaUsed(int quotaId, double delta, QuotaFill fill) {
    const quotedb::Param key{"QuotaID", DataType::Integer, 0, quotaId};
    const quotedb::Param step{"delta", DataType::Double, 0, rounded(delta, 2)};
    quotedb::Params params{step};
    QString set = QStringLiteral("qaUsed = qaUsed + ?");
    if (fill == QuotaFill::Mark) {
        // The right-hand sides of an UPDATE see the row's old values, so the step is added again
        // here to test the new amount. Used 90 plus 10 on a quota of 100 sets the date; 95 plus 10
        // passes the quota without landing on it and keeps the old date.
        set += QStringLiteral(", qaFilled = CASE WHEN round(CAST(qaUsed + ? AS NUMERIC), 2) = "
                              "round(qaValue, 2) THEN ? ELSE qaFilled END");
        // Markers are filled by position: the step for qaUsed, the step again for the CASE, the
        // date, and last the key.
        params << step << quotedb::dateParam("qaFilled", QDate::currentDate());
    }
    // The read-back shares the transaction with the update, so the amount returned is the one this
    // move left.
    adodb::Transaction transaction(quoteConnection());
    quotedb::execute(quotedb::text(
        QStringLiteral("UPDATE CustQuota SET %1 WHERE QuotaID = ?").arg(set), params << key));
    adodb::Recordset rs =
        quotedb::open(quotedb::text("SELECT qaUsed FROM CustQuota WHERE QuotaID = ?", {key}));
    const double used = rounded(runtime::toNumber(rs.value("qaUsed")), 2);
    transaction.commit();
    return used;
}

std::optional<double> Give_QuotaBack(int quoteId, const QString& customerNumber,
                                     const QDate& entered, std::optional<int> line) {
    quotedb::Params params{{"QuoteID", DataType::Integer, 0, quoteId}};
    QString statement =
        QStringLiteral("SELECT deCategory, deQuantity FROM Details WHERE QuoteID = ?");
    if (line) {
        statement += QStringLiteral(" AND Line = ?");
        params.append({"Line", DataType::Integer, 0, *line});
    }
    adodb::Recordset rs = quotedb::open(quotedb::text(statement, params));
    if (rs.eof()) return std::nullopt;
    Get_QuotaCategory();
    double total = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const QString category = runtime::toText(rs.value("deCategory")).trimmed();
        if (!Is_QuotaCategory(category)) continue;
        // A line of 10 weighted 0.5 and a line of 4 without a weight give 10 * 0.5 + 4 * 1 = 9,
        // and qaUsed then moves by -9.
        total +=
            runtime::toNumber(rs.value("deQuantity")) * Return_DrawDown(category).value_or(1.0);
    }
    // A total below zero would raise the used amount once negated, so it stops here along with
    // zero.
    if (total <= 0) return std::nullopt;
    const QuotaPeriod period = Read_QuotaPeriod(customerNumber, entered);
    if (!period.found) return std::nullopt;
    // Quota given back fills no period: only a draw dates it filled.
    return Move_QuotaUsed(period.quotaId, -total, QuotaFill::Leave);
}

int Add_QuotaChange(const QuotaChange& c) {
    return quotedb::insert(
        quotedb::text("INSERT INTO QuotaChanges (QuoteID, CustNum, DetailLine, APItem, "
                      "QuantOrdered, Quantshipped, QuotaChanged, ModifiedBy, DateModified) "
                      "VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?)",
                      {text("QuoteID", c.quoteNumber),
                       text("CustNum", c.customerNumber),
                       {"DetailLine", DataType::SmallInt, 0, c.line},
                       text("APItem", c.item),
                       {"QuantOrdered", DataType::Double, 0, rounded(c.ordered, 4)},
                       {"QuotaChanged", DataType::Double, 0, rounded(c.changed, 4)},
                       text("ModifiedBy", c.modifiedBy),
                       quotedb::dateParam("DateModified", QDate::currentDate())}),
        "QuChangeID");
}

bool Same_QuotaChange(double recorded, double draw) {
    // The column holds 0.3333 for a draw of 0.33333; compared unrounded, the two would differ and
    // an unchanged line would look changed.
    return rounded(recorded, 4) == rounded(draw, 4);
}

// Replaces the shipped quantity rather than adding to it, so pass the row's full figure.
// QuotaChanged is not touched.
void Ship_QuotaChange(int changeId, double shipped, const QString& modifiedBy) {
    quotedb::execute(
        quotedb::text("UPDATE QuotaChanges SET Quantshipped = ?, ModifiedBy = ?, DateModified = ? "
                      "WHERE QuChangeID = ?",
                      {{"Quantshipped", DataType::Double, 0, rounded(shipped, 4)},
                       text("ModifiedBy", modifiedBy),
                       quotedb::dateParam("DateModified", QDate::currentDate()),
                       {"QuChangeID", DataType::Integer, 0, changeId}}));
}

} // namespace modGeneral
