// The current-quote record: reading one Quote row into it.
#include "modGeneral_quote.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/QuoteColumns.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "modGeneral_quote_support.h"

namespace modGeneral {

using namespace quote;

namespace {

adodb::Recordset openQuote(bool byId, int quoteId, const QString& quoteNumber) {
    using adodb::DataType;
    // Only the chosen key is used: by id the number is ignored, and the other way round.
    if (byId)
        return quotedb::open({"sprQuoteOneID",
                              "SELECT * FROM Quote WHERE QuoteID = ?",
                              {{"QID", DataType::Integer, 0, quoteId}}},
                             adodb::LockType::Optimistic);
    return quotedb::open({"sprQuoteOneNumber",
                          "SELECT * FROM Quote WHERE QuoteNumber = ?",
                          {{"QNum", DataType::Text, 0, quoteNumber}}},
                         adodb::LockType::Optimistic);
}

// A quote saved without a currency takes its customer's, or the company's.
void fillCurrency(bvQuoteInformation& q) {
    if (!q.quCurCode.trimmed().isEmpty()) return;
    const erp::Company company = currentSession().company();
    // CustFrom picks the customer key: non-zero looks up by CustomerID, zero by AccPacID. Without
    // multicurrency the customer is not asked at all.
    if (company.multicurrency != 0) {
        q.quCurCode =
            q.CustFrom != 0 ? Return_BVCustCurCode(q.CustomerID) : Return_CustCurCode(q.AccPacID);
    } else {
        q.quCurCode = company.homeCurrency.trimmed();
    }
}

// One more for each salesperson of the split; a blank one has no percentage.
void countSplit(bvQuoteInformation& q, short& intSplitCount) {
    // Pointers into q, so that the loop can clear a percentage in the record itself. Codes A,
    // blank, C with 60, 10, 40 add 2 to the count and leave 60, 0, 40; the remaining shares are
    // not spread again.
    const std::pair<const QString*, double*> split[] = {{&q.quSalesperson1, &q.quPercentSS1},
                                                        {&q.quSalesperson2, &q.quPercentSS2},
                                                        {&q.quSalesperson3, &q.quPercentSS3},
                                                        {&q.quSalesperson4, &q.quPercentSS4},
                                                        {&q.quSalesperson5, &q.quPercentSS5}};
    for (const auto& [code, percent] : split) {
        if (!code->trimmed().isEmpty())
            ++intSplitCount;
        else
            *percent = 0;
    }
}

} // namespace

// The count is added to, never reset, so a caller that wants this quote's salespersons alone
// passes zero in.
bool Fetch_QuoteInfo(bvQuoteInformation& udtQuote, short& intSplitCount, const bool& bolByID,
                     int lngQuoteID, const QString& strQuoteNum) {
    return reporter().run("modGeneral.Fetch_QuoteInfo", false, [&] {
        adodb::Recordset rs = openQuote(bolByID, lngQuoteID, strQuoteNum.trimmed());
        // Leaves before anything is written: for an unknown quote the record and the count stay as
        // they were.
        if (rs.bof() && rs.eof()) return false;
        rs.moveFirst();
        // Must come before the next two steps, which judge the currency, customer and salesperson
        // members; run earlier, they would work on the values of the record's previous contents.
        quotedb::readRow(rs, quotedb::kQuoteColumns, udtQuote);
        fillCurrency(udtQuote);
        countSplit(udtQuote, intSplitCount);
        // Read apart from the other columns, and only in configure mode 2.
        if (configureMode() == 2) quotedb::readColumn(rs, quotedb::kQuoteUpdQuota, udtQuote);
        return true;
    });
}

} // namespace modGeneral
