#pragma once
// The order documents of one quote: the quote document, the order confirmation, the order
// checklist and the picking slips. Each reads the quote into g_udtQuote, fills its data set (one
// table of fields each, shared with the report definitions and the tests) and ends in
// Output_Report. The builders register in builders().

#include "modPrint_dataSets.h"

#include "platform/db/Recordset.h"

#include <QList>
#include <QString>
#include <functional>
#include <span>

namespace bvreport::modPrint {

// One field of the checklist's or the picking slips' data set.
struct SlipField {
    const char* name;
    adodb::DataType type;
    int size;
};
std::span<const SlipField> checklistFields();
// The whole-number variant has "Detail Quantity" as a whole number and "Detail Item Comm/Ins";
// the text variant has the quantity as text and no comment field.
QList<SlipField> pickingSlipFields(bool quantAsInt);

// ---- The quote document and the order confirmation

// The rows of the document of the quote in g_udtQuote: one per row of g_rsDetails (a line
// with several comments or instructions gives one per comment), then one per charge; every row
// carries the header, addresses, totals and taxes. Reads the lines, charges and tax authorities
// of the quote itself. billToName, when given, receives the bill-to name the rows carry, also
// when there are no rows.
adodb::Recordset DocumentPipeFields(Document document, int quoteId, QString* billToName = nullptr);

bool Print_Quote(long quoteId, const QString& location, short showCust, bool preview,
                 bool exportIt);
// Marks the quote's confirmation printed after a print or an export with lines.
bool Print_Confirmation(long quoteId, const QString& location, bool preview, bool exportIt);

// ---- Order checklist and picking slips

// A configured range of table DLocRange.
struct DetailRange {
    QString name, start, end, printer;
};
// The ranges of a kind (0 locations, 1 picking sequences) in DLRID order; none after a failure,
// which is reported.
QList<DetailRange> Get_LocationRange(short rangeType);
// Whether a value lies in the range, all three compared as texts (trimmed) by cs. A blank start
// takes everything up to the end, a blank value too.
bool inRange(const QString& value, const DetailRange& range,
             Qt::CaseSensitivity cs = Qt::CaseSensitive);

// What the item has available at the location (on hand less on sales orders) with two
// decimals, in the line's unit when the company shows location quantities so (mdLocDetail 1).
// "0" for a blank item; "" when the item has no record there or the factor is 0.
QString Return_QuantityAvailable(const QString& item, const QString& location, double factor);

// The checklist's rows for the quote in g_udtQuote, as mdEachLoc says: one per location or ship
// date of its item lines that the database tells apart, or per configured range that holds one.
adodb::Recordset ChecklistPipeFields();

// One picking slip: its name (the value or range it holds) and its rows.
struct PickingSlip {
    QString name;
    QString printer; // the printer setting of the slip
    adodb::Recordset rows;
    int itemLines = 0; // the item lines it selects, deleted-item lines among them
};
// The slips of the quote in g_udtQuote, by mdUseDLRange, mdEachLoc and mdPSSplit; empty when a
// range split has no ranges configured (ranges then false). Needs g_rsDetails.
std::vector<PickingSlip> PickingSlipPipeFields(bool quantAsInt, bool* ranges = nullptr);

bool Print_Checklist(long quoteId, const QString& location, bool preview, bool exportIt);
// Marks the quote's slips printed after a print or an export of a slip with lines.
bool Print_PickingSlip(long quoteId, const QString& location, bool preview, bool exportIt,
                       bool quantAsInt);

} // namespace bvreport::modPrint
