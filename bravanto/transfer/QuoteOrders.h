#pragma once
// The ERP orders made of a stored quote, as the quote database and the ERP hold them, for the
// deletes that must leave such a quote whole: the orders were made from it, and a transfer that
// stopped before it ended is finished on it by the next one.

#include "ErpIntent.h"

#include "bravanto/quotedata/QuoteStore.h"

#include "common/ErrorReporting.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

struct bvQuoteInformation;
namespace adodb {
class Recordset;
} // namespace adodb
namespace erp {
class View;
} // namespace erp

namespace transfer {

// " as order N" or " as orders N, M": the ERP orders recorded of a stored quote (the order it
// records, its records Made or Done); empty when none is known.
QString ordersPhrase(const bvQuoteInformation& stored);

// Reads the order a record names into header (an order header view) by its number: true when
// the ERP holds it, for the customer the record names when it names one. The header is left on
// its first key. Throws erp::Error.
bool readRecordedOrder(erp::View& header, const intent::Record& record);

// The numbers of the ERP orders made of a stored quote: the order it records, its records Made
// or Done, and a record Sending whose order the ERP holds (a transfer stopped between the ERP's
// insert and its record). Throws on a database or ERP failure.
QStringList ordersMade(const bvQuoteInformation& stored);

// A delete refused because the quote was transferred, or ERP orders were made of it by a
// transfer that did not end: the quote stays with them. refused: what became of the delete, as
// the box says it.
class QuoteHasOrders : public common::Refusal {
public:
    QuoteHasOrders(const bvQuoteInformation& stored, const QStringList& orders,
                   const QString& refused);
};

// In the quote window's delete's transaction, with the stored quote's row held: throws
// QuoteHasOrders when ERP orders were made of the quote by a transfer that did not end (the next
// transfer records them on it). A transferred quote passes: it goes, its orders stay in the ERP.
void refuseDeleteMidTransfer(const bvQuoteInformation& stored, const QString& refused);

// Before a quote goes with the record it belongs to (an own customer or item), in the delete's
// transaction: holds the quote's row, and refuses the delete (throws) while another workstation
// transfers the quote (quotestore::QuoteBeingTransferred) or while the ERP holds orders of a
// transfer of it that did not end (QuoteHasOrders); a transferred quote passes, as Delete Quote
// takes it. The row held; not found when the quote is gone meanwhile, which passes.
quotestore::StoredQuote checkQuoteDelete(int quoteId, const QString& refused);

// Deletes the quotes listed (rows with QuoteID) with the record they belong to, in the caller's
// transaction: each is checked first, so that all stay when one may not go (throws as
// checkQuoteDelete); then each goes as Delete Quote deletes it, deleting told its number before.
void deleteRecordQuotes(adodb::Recordset& quotes, const QString& refused,
                        const std::function<void(const QString& number)>& deleting);

} // namespace transfer
