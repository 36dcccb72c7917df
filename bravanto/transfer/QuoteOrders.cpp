/*
 * Collects the numbers of the ERP orders that belong to one stored quote, from the quote's row,
 * from the intent records and, for a record still Sending, from the ERP itself. ordersMade feeds
 * refuseDeleteMidTransfer, which checkQuoteDelete calls once it has the quote's row, and
 * deleteRecordQuotes runs that check over its whole list before the first quote goes. The
 * functions open no transaction of their own, so their checks and deletes hold together only
 * inside the caller's.
 */
#include "QuoteOrders.h"

#include "bravanto/Globals.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/quotedata/QuoteStore.h"
#include "bravanto/quotedata/modGeneral_quota.h"

#include "common/ProductNames.h"
#include "common/QuoteInformation.h"
#include "platform/db/Recordset.h"
#include "platform/erp/Session.h"
#include "platform/erp/View.h"
#include "platform/runtime/Null.h"

#include <memory>

namespace transfer {

namespace {

// The order the quote records first, then those its records name.
QStringList withRecorded(const bvQuoteInformation& stored, QStringList numbers) {
    const QString recorded = stored.quACCPACNum.trimmed();
    // A number already among the records keeps its place: recorded B with records A, B stays A, B,
    // while recorded B with records A, C gives B, A, C.
    if (!recorded.isEmpty() && !numbers.contains(recorded)) numbers.prepend(recorded);
    return numbers;
}

QString phrase(const QStringList& numbers) {
    if (numbers.isEmpty()) return {};
    return (numbers.size() == 1 ? " as order " : " as orders ") + numbers.join(", ");
}

// The transfer ended: the quote holds the won status it gives.
bool transferred(const bvQuoteInformation& stored) {
    return stored.QuoteStatusID == quotestore::defaultsInt("qdStatusWon");
}

QString keptText(const bvQuoteInformation& stored, const QStringList& orders,
                 const QString& refused) {
    const QString quote = "Quote " + stored.QuoteNumber.trimmed();
    if (transferred(stored))
        return quote + " was transferred to " + common::kErpProductName + phrase(orders) + ", so " +
               refused + ": a transferred Quote stays with the orders made of it.";
    // Reached only for a quote without the won status; the text needs at least one order, which
    // refuseDeleteMidTransfer makes sure of before it throws.
    const bool one = orders.size() == 1;
    return common::kErpProductName + " holds " + (one ? "order " : "orders ") + orders.join(", ") +
           ", made of " + quote + " by a transfer that did not end, so " + refused +
           ".\r\n\r\nTransfer the Quote again to record " + (one ? "the order" : "the orders") +
           " on it; no other order is made.";
}

} // namespace

QString ordersPhrase(const bvQuoteInformation& stored) {
    return phrase(withRecorded(stored, intent::madeNumbers(intent::Kind::Order, stored.QuoteID)));
}

bool readRecordedOrder(erp::View& header, const intent::Record& record) {
    header.order(1);
    header.put("ORDNUMBER", record.number);
    // The number alone does not settle it: when the record names a customer, an order of that
    // number for another customer counts as not found.
    const bool found =
        header.read() && (record.customer.isEmpty() ||
                          runtime::toText(header.get("CUSTOMER")).trimmed() == record.customer);
    header.order(0);
    return found;
}

QStringList ordersMade(const bvQuoteInformation& stored) {
    QStringList numbers;
    std::unique_ptr<erp::View> header; // opened for the first record sent and not recorded
    for (const intent::Record& r : intent::records(intent::Kind::Order, stored.QuoteID)) {
        if (r.state == intent::State::Sending) {
            if (!header) header = currentSession().openView("OE0520", "OE");
            // The ERP has no such order, so the insert the record announced left nothing behind
            // and its number is not counted.
            if (!readRecordedOrder(*header, r)) continue;
        }
        numbers << r.number;
    }
    return withRecorded(stored, numbers);
}

QuoteHasOrders::QuoteHasOrders(const bvQuoteInformation& stored, const QStringList& orders,
                               const QString& refused)
    : common::Refusal(transferred(stored) ? QStringLiteral("Quote Already Transferred")
                                          : QStringLiteral("Quote Transfer Not Ended"),
                      keptText(stored, orders, refused)) {}

void refuseDeleteMidTransfer(const bvQuoteInformation& stored, const QString& refused) {
    // The won status passes before ordersMade runs, so no ERP view is opened for a transferred
    // quote.
    if (transferred(stored)) return;
    const QStringList orders = ordersMade(stored);
    if (!orders.isEmpty()) throw QuoteHasOrders(stored, orders, refused);
}

quotestore::StoredQuote checkQuoteDelete(int quoteId, const QString& refused) {
    const quotestore::StoredQuote stored = quotestore::storedForWrite(quoteId);
    // With no row there is no claim or order to ask about; deleteRecordQuotes drops such an id
    // from its list.
    if (!stored.found) return stored;
    // Asked with the row held: a transfer that claims the quote after this finds it gone.
    if (quotedb::claimedElsewhere(quotedb::ClaimKind::Order, quoteId))
        throw quotestore::QuoteBeingTransferred(stored.row.QuoteNumber, refused);
    refuseDeleteMidTransfer(stored.row, refused);
    return stored;
}

void deleteRecordQuotes(adodb::Recordset& quotes, const QString& refused,
                        const std::function<void(const QString& number)>& deleting) {
    // The ids are copied out first, so the checks and deletes below do not depend on where the
    // recordset stands.
    QList<int> listed;
    for (; !quotes.eof(); quotes.moveNext())
        listed << int(runtime::toLong(quotes.value("QuoteID")));
    // Filled completely before anything is deleted: with quotes 1, 2 and 3 and a refusal for 2,
    // the throw comes while quote 1 is still whole.
    QList<bvQuoteInformation> held;
    for (const int id : listed)
        if (const quotestore::StoredQuote stored = checkQuoteDelete(id, refused); stored.found)
            held << stored.row;
    const bool quotaVariant = quotestore::defaultsInt("Configure") == 2;
    for (const bvQuoteInformation& q : held) {
        // The callback may be empty; when set, it runs before the quota and the quote's rows are
        // touched.
        if (deleting) deleting(q.QuoteNumber.trimmed());
        // As Delete Quote: the quota its lines drew goes back while they exist, and the split
        // orders' records stay with the orders the ERP keeps.
        if (quotaVariant) modGeneral::Give_QuotaBack(q.QuoteID, q.AccPacID, q.quDateEnter.date());
        quotestore::deleteQuote(q, quotestore::SplitOrders::Keep);
    }
}

} // namespace transfer
