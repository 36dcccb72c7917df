// The back-order quote: what a partial transfer left over, as a new quote.
#include "modGeneral_quote.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/QuoteColumns.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "modGeneral_quote_support.h"

#include "platform/db/Connection.h"
#include "platform/runtime/Null.h"

namespace modGeneral {

using namespace quote;

namespace {

using adodb::DataType;

// The new quote's header: the open quote's, under the back-order number and link, with its own
// address copies; its customer's name is looked up again. Returns its key.
int insertHeader(const bvQuoteInformation& q, const QString& number, int boFor, int billToId,
                 int shipToId) {
    bvQuoteInformation header = q;
    header.QuoteNumber = number;
    header.quBOfor = boFor;
    header.BillToID = billToId;
    header.ShipToID = shipToId;
    quotedb::Values values = quotedb::values(quotedb::kQuoteColumns, header, quotedb::kInsert);
    values.add("CustName", {"CustName", DataType::Text, 60,
                            q.CustFrom == 0 ? Return_AccPacName(q.AccPacID)
                                            : Return_BVCustomerName(q.CustomerID)});
    // insNewQuote stamps the entry date itself; the embedded engine's statement does it here.
    const QString statement =
        QStringLiteral("INSERT INTO Quote (%1,quDateEnter) VALUES (%2,date('now','localtime'))")
            .arg(values.columns.join(','), quotedb::markers(values.columns.size()));
    return quotedb::insert({"insNewQuote", statement, values.params}, "QID");
}

// The current row of g_rsDetails as a line of the new quote, a Null text as empty text;
// deLeadTime is not carried.
void insertLine(int quoteId) {
    quotedb::Values line;
    for (const quotedb::DetailColumn& c : quotedb::kDetailColumns) {
        const QString& name = quotedb::columnName(c);
        if ((c.use & quotedb::kInsert) == 0 || name == QLatin1String("deLeadTime")) continue;
        QVariant value =
            name == QLatin1String("QuoteID") ? QVariant(quoteId) : g_rsDetails.value(name);
        if (c.type == DataType::Text && runtime::isNull(value)) value = QString();
        line.add(name, quotedb::columnParam(name, c.type, c.size, value));
    }
    quotedb::execute(quotedb::insertQuery("Details", line));
}

// The line's comments and instructions go with it.
void copyComments(int fromQuote, int toQuote, int line) {
    QStringList source = quotedb::kCommInsColumns;
    source.replace(source.indexOf("QuoteID"), "CAST(? AS INTEGER)");
    quoteConnection().execute(QStringLiteral("INSERT INTO CommIns (%1) SELECT %2 FROM CommIns "
                                             "WHERE QuoteID = ? AND Line = ?")
                                  .arg(quotedb::kCommInsColumns.join(','), source.join(',')),
                              {toQuote, fromQuote, line});
}

// Whether the current row of g_rsDetails still owes some of its quantity: only an ERP item line
// can go out short; any other line was sent whole or is no item.
bool stillOwed() {
    if (runtime::toLong(g_rsDetails.value("deIType")) != 30) return false;
    const QVariant ordered = g_rsDetails.value("deQuantity");
    const QVariant sent = g_rsDetails.value("deQtyTransfer");
    return !runtime::isNull(ordered) && !runtime::isNull(sent) &&
           runtime::toNumber(sent) < runtime::toNumber(ordered);
}

// Puts g_rsDetails back on the row it stood on, whatever happens.
class PositionRestore {
public:
    PositionRestore() : m_position(g_rsDetails.isOpen() ? g_rsDetails.absolutePosition() : 0) {}
    ~PositionRestore() {
        try {
            if (!Records_Exist(g_rsDetails)) return;
            if (m_position < 1)
                g_rsDetails.moveFirst();
            else
                g_rsDetails.setAbsolutePosition(m_position);
        } catch (...) {
            // Nothing more can be done for the position; the failure is reported already.
        }
    }

private:
    int m_position;
};

} // namespace

void AddNew_BackOrderQuote() {
    reporter().run("modGeneral.AddNew_BackOrderQuote", [&] {
        const bvQuoteInformation& q = g_udtQuote;
        const QString number = backOrderNumber(q.QuoteNumber, q.quBOfor);
        const int boFor = q.quBOfor != 0 ? q.quBOfor : q.QuoteID;
        PositionRestore position;

        // The whole back order or nothing of it.
        adodb::Transaction tx(quoteConnection());
        const int billTo = quotedb::copyAddressRow(quotedb::kBillToTable, q.BillToID);
        const int shipTo = quotedb::copyAddressRow(quotedb::kShipToTable, q.ShipToID);
        const int quoteId = insertHeader(q, number, boFor, billTo, shipTo);
        if (quoteId < 1) return;

        if (Records_Exist(g_rsDetails)) {
            g_rsDetails.moveFirst();
            while (!g_rsDetails.eof()) {
                if (stillOwed()) {
                    insertLine(quoteId);
                    if (runtime::toBool(g_rsDetails.value("deHasItemCom")))
                        copyComments(q.QuoteID, quoteId,
                                     runtime::toLong(g_rsDetails.value("Line")));
                }
                g_rsDetails.moveNext();
            }
        }
        tx.commit();
    });
}

} // namespace modGeneral
