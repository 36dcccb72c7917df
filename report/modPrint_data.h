#pragma once
// The data the quote document and the order confirmation are built from, before any report
// engine: the print detail lines, the completion of an ERP item line, and the document totals
// with the tax of each authority.

#include "modGeneral.h"

namespace bvreport::modPrint {

// The document totals of the last computation (zero and empty before any).
extern double m_dblSubTotal;
extern double m_dblDiscount;
extern double m_dblNetTotal;
extern double m_dblTaxTotal;
extern double m_dblCost;
extern double m_dblProfit;
extern QString m_strMargin;
extern double m_dblTotal;
extern double m_dblWeight;

// Opens g_rsDetails on the quote's detail lines joined with their comments and instructions
// (one row per CommIns row, CoInType and CommIns Null without one), in line order, detached:
// changes stay in memory. Closed when the quote has no lines.
void Get_DetailPrRecordset(int quoteId);

// Completes the ERP item line that the set stands on from its ERP item: description, price
// list, category, unit and factor, location (the item's, else the quote's), and the tax classes
// by the document's authorities when the first is blank. A Null price list first prices the
// line afresh from the item's default price list (the quote's when the item names none), and
// the line takes the list the price came from. Only that row in memory changes.
void Fetch_PrItemDetails(adodb::Recordset& line, const QString& currency,
                         const common::TaxInformationArray& taxInfo, short taxCount);

// Computes the document totals afresh from the quote's lines (read anew) and g_udtMiscCharge,
// and adds each authority's tax to the Amount of positions 1 to taxCount. Amounts round to the
// quote currency's decimals; taxes included in a price add up with the net amount to it; the
// profit leaves tax out and a cost of -1 (unknown) is not summed.
void Calculate_PrintTotals(int quoteId, short taxCount, common::TaxInformationArray& taxInfo);

} // namespace bvreport::modPrint
