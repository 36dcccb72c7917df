// The quote analyses: win/loss, lost reasons and the quote overview, and the own-number setting
// the quote reports consult.
#include "modPrint_analysis.h"

#include "modGeneral_quote.h"
#include "modGeneral_support.h"
#include "modPrint_reportFrame.h"

#include "platform/runtime/Null.h"

namespace bvreport::modPrint {
using namespace frame;
using namespace modGeneral::support;

namespace {

// A column of the company's Defaults row; 0 when it has none.
int defaultsNumber(const char* column) {
    if (!g_rsDefaults.isOpen() || isEmptySet(g_rsDefaults)) modGeneral::Get_Defaults();
    if (!g_rsDefaults.isOpen() || isEmptySet(g_rsDefaults)) return 0;
    return int(runtime::toNumber(g_rsDefaults.value(QLatin1String(column))));
}

const QString kQuoteWithStatus = QStringLiteral(
    "SELECT Quote.*, QuoteStatus.qsCode, QuoteStatus.qsName, QuoteStatus.qsDescription "
    "FROM Quote INNER JOIN QuoteStatus ON Quote.QuoteStatusID = QuoteStatus.QuoteStatusID");
// The reports group their quotes by status, so the rows come in that order.
const QString kByStatus = QStringLiteral(" ORDER BY Quote.QuoteStatusID, Quote.QuoteID");
const QString kLostColumns = QStringLiteral(
    ", LostDetail.LostDetailID, LostDetail.ReasonID, LostDetail.ldDateLost, "
    "LostDetail.ldUserLost, LostDetail.ldConfirm, LostDetail.ldPhone, LostDetail.ldRefNumber, "
    "LostDetail.ldNotes, Reason.reCode, Reason.reDescription");
const QString kLostJoins =
    QStringLiteral(" INNER JOIN LostDetail ON Quote.QuoteID = LostDetail.QuoteID"
                   " INNER JOIN Reason ON LostDetail.ReasonID = Reason.ReasonID");

// A selection of lost records narrowed by the quotes' customer or entry date: on PostgreSQL the
// planner would join the lost records by a hash over all of them, so the narrowed quotes' ids are
// handed to it first and only their lost records are looked up, by index. The rows stay the same.
void lostOfNarrowedQuotes(Conditions& where, const Conditions& quotes, bool narrowed) {
    if (!narrowed || g_intEngine != adodb::eDBSQLServer) return;
    where.add(QStringLiteral("LostDetail.QuoteID = ANY (ARRAY(SELECT Quote.QuoteID FROM Quote") +
                  quotes.where() + QStringLiteral("))"),
              quotes.parameters);
}

// The analysis rows: company, quote header, customer and the quote's customer settings.
QList<Block> analysisRowFields(bool oeNumber) {
    HeaderShape shape;
    shape.oeNumber = oeNumber;
    return {companyBlock(), quoteHeaderBlock(shape), customerBlock(false),
            quoteSettingsBlock(true, trimmedColumn("quCurCode"))};
}

adodb::Recordset fill(const QList<Block>& blocks, adodb::Recordset& selection, RunState& run) {
    adodb::Recordset out = newPipeSet(blocks);
    writeRows(out, blocks, selection, run, lookUpCustomer);
    return out;
}

} // namespace

bool Use_BVNumber() {
    bool result = false;
    try {
        adodb::Recordset rs = openDetached(
            QStringLiteral("SELECT anUseQuoteNum FROM Defaults WHERE (DefaultID = 1)"), {});
        if (!isEmptySet(rs)) result = runtime::toNumber(rs.value("anUseQuoteNum")) == 1;
    } catch (const runtime::Error& e) {
        modGeneral::ErrorADO(e.number(), e.description(), QStringLiteral("modPrint.Use_BVNumber"));
    }
    return result;
}

adodb::Recordset WinLossPipeFields(const RunCriteria& criteria, const QStringList& wanted) {
    Conditions where;
    where.add(QStringLiteral("Quote.QuoteStatusID <> ?"), {defaultsNumber("qdStatusOpen")});
    where.customer(criteria);
    where.entryDates(criteria);
    adodb::Recordset selection =
        select(kQuoteWithStatus + where.where() + kByStatus, where.parameters);
    RunState run = startRun(criteria, wanted);
    if (!isEmptySet(selection)) run.ownNumber = Use_BVNumber();
    return fill(analysisRowFields(true) << statusBlock() << criteriaBlock(), selection, run);
}

adodb::Recordset LostReasonPipeFields(const RunCriteria& criteria, const QStringList& wanted) {
    Conditions where;
    where.customer(criteria);
    where.entryDates(criteria);
    lostOfNarrowedQuotes(where, Conditions(where), !where.terms.isEmpty());
    adodb::Recordset selection = select(
        QStringLiteral("SELECT Quote.*") + kLostColumns + QStringLiteral(" FROM Quote") +
            kLostJoins + where.where() +
            QStringLiteral(" ORDER BY Reason.reCode, Quote.QuoteID, LostDetail.LostDetailID"),
        where.parameters);
    RunState run = startRun(criteria, wanted);
    return fill(analysisRowFields(false) << lostSaleBlock() << criteriaBlock(), selection, run);
}

adodb::Recordset OverviewPipeFields(const RunCriteria& criteria, const QStringList& wanted) {
    // The lost records join in only for the company's lost status, as the Reports window
    // offers the reasons for it.
    const int lostStatus = defaultsNumber("qdStatusLost");
    const bool lost = criteria.quoteStatus != 0 && criteria.quoteStatus == lostStatus;
    Conditions quotes;
    if (criteria.quoteStatus != 0)
        quotes.add(QStringLiteral("Quote.QuoteStatusID = ?"), {int(criteria.quoteStatus)});
    const qsizetype byStatus = quotes.terms.size();
    quotes.customer(criteria);
    quotes.entryDates(criteria);
    Conditions where = quotes;
    if (lost && criteria.lostReason > 0)
        where.add(QStringLiteral("Reason.ReasonID = ?"), {int(criteria.lostReason)});
    if (lost) lostOfNarrowedQuotes(where, quotes, quotes.terms.size() > byStatus);
    const QString sql =
        lost ? QStringLiteral("SELECT Quote.*, QuoteStatus.qsCode, QuoteStatus.qsName, "
                              "QuoteStatus.qsDescription") +
                   kLostColumns +
                   QStringLiteral(" FROM Quote INNER JOIN QuoteStatus ON "
                                  "Quote.QuoteStatusID = QuoteStatus.QuoteStatusID") +
                   kLostJoins
             : kQuoteWithStatus;
    // The overview lists its quotes in the order they were made; its reports gather them by
    // status themselves.
    adodb::Recordset selection = select(
        sql + where.where() +
            (lost ? QStringLiteral(" ORDER BY Quote.QuoteID, LostDetail.LostDetailID")
                  : QStringLiteral(" ORDER BY Quote.QuoteID")),
        where.parameters);
    RunState run = startRun(criteria, wanted);
    if (!isEmptySet(selection)) run.ownNumber = Use_BVNumber();
    HeaderShape shape;
    shape.currencies = true;
    shape.shipFallback = true;
    QList<Block> blocks{companyBlock(), quoteHeaderBlock(shape), customerBlock(true),
                        quoteSettingsBlock(true, trimmedColumn("quCurCode")), statusBlock()};
    Block lostFields = lostSaleBlock();
    if (!lost)
        for (PipeField& f : lostFields)
            f.value = [](const Row&) { return QVariant(); };
    blocks << lostFields << criteriaBlock();
    return fill(blocks, selection, run);
}

namespace {

const QString kNoData = QStringLiteral("No data could be found for the report.");

template <class Build>
bool runQuoteReport(const char* procedure, const char* suffix, const QString& location,
                    bool preview, bool exportIt, Build&& build) {
    return frame::run({QLatin1String(procedure), QLatin1String(suffix), kNoData}, location, preview,
                      exportIt, build);
}

} // namespace

bool Print_WinLoss(const QString& location, const RunCriteria& criteria, bool preview,
                   bool exportIt) {
    return runQuoteReport(
        "Print_WinLoss", " - Win Loss Ratio Graph", location, preview, exportIt,
        [&](const QStringList& wanted) { return WinLossPipeFields(criteria, wanted); });
}

bool Print_LostReason(const QString& location, const RunCriteria& criteria, bool preview,
                      bool exportIt) {
    return runQuoteReport(
        "Print_LostReason", " - Lost Reason Graph", location, preview, exportIt,
        [&](const QStringList& wanted) { return LostReasonPipeFields(criteria, wanted); });
}

bool Print_Overview(const QString& location, const RunCriteria& criteria, bool preview,
                    bool exportIt) {
    return runQuoteReport(
        "Print_Overview", " - Quote Overview", location, preview, exportIt,
        [&](const QStringList& wanted) { return OverviewPipeFields(criteria, wanted); });
}

} // namespace bvreport::modPrint
