#pragma once
// The report library's reads of the quote database and the customer: option lists, the
// company's Defaults row, customer names and currencies, the quote header, its addresses and
// its charges. Nothing here writes to the quote database or the ERP.

#include "modGeneral.h"

class QComboBox;

namespace bvreport::modGeneral {

// ---- Option lists and the company's Defaults row

// The kinds of option list, numbered as the configuration library numbers them.
enum WhichOption : int { eQuoteStatus = 0, eReason = 1, eQuoteType = 2, eQuoteConfid = 3 };

// Open g_rsQuoteStatus, g_rsQuoteType, g_rsQuoteConfid or g_rsReasons afresh, detached, in id
// order: every row when allRows is non-zero, else the active ones.
void Get_QuoteStatus(short allRows);
void Get_QuoteType(short allRows);
void Get_QuoteConfid(short allRows);
void Get_Reasons(short allRows);
// Opens g_rsDefaults on the session company's row (open and empty when it has none).
void Get_Defaults();
// Clears the box and adds each entry's display text with its id as item data.
void Load_Options(adodb::Recordset& list, QComboBox& box, int kind);
// The display text of the entry with that id: the name (as stored) when not blank, else the
// code; reasons by their code. "" when there is none.
QString Return_ListValue(adodb::Recordset& list, short id, int kind);

// ---- Customers

// The ERP customer's name, trimmed; "" when none has the number.
QString Return_AccPacName(const QString& customerNumber);
bool Check_APCustNumber(const QString& customerNumber);
// The own customer's full name, trimmed; "" when none (or Null).
QString Return_BVCustomerName(int customerId);
// The id of the own customer with that number; 0 when the number is blank or none has it.
int Check_BVCustNumber(const QString& customerNumber);
// The currency of an ERP account set, as the ERP gives it; of an ERP customer, trimmed; of an
// own customer (its own, else its account set's).
QString Check_CustCurrencyCode(const QString& accountSet);
QString Return_CustCurCode(const QString& customerNumber);
QString Return_BVCustCurCode(int customerId);

// ---- The quote header

// Fills the record from the quote's row: True when the row was found and read. The record starts
// blank, so no Null column shows another quote's value; the approval password is unscrambled.
// A blank currency becomes the customer's (several currencies) or the home currency as soon as
// it is read. A quote id without a row gives False and leaves the record alone.
bool Fetch_QuoteInfo(bvQuoteInformation& record, int quoteId);

// ---- Addresses: record sets shaped like tables BillTo and ShipTo, filled in memory only.

// The quote's own row (open and empty when there is none).
void Fetch_BVBillTo(adodb::Recordset& rs, int billToId);
void Fetch_BVShipTo(adodb::Recordset& rs, int shipToId);
// Fill the current row from the ERP customer (the ship-to location when one is given), or from
// the own customer's address (all four lines; columns that hold nothing stay Null). A set
// that is not open first becomes an empty one with one new row, so a missing address gives a
// row of Nulls; a blank ERP customer number leaves the set as it was.
void Fetch_ACCPACBillTo(const QString& customerNumber, adodb::Recordset& rs);
void Fetch_ACCPACShipTo(const QString& customerNumber, adodb::Recordset& rs,
                        const QString& shipToLocation);
void Fetch_BVBDefaultAddress(int customerId, adodb::Recordset& rs);
void Fetch_BVSDefaultAddress(int customerId, adodb::Recordset& rs);

// ---- Charges

// The quote's charges in line order, completed from the ERP charge in the quote's currency (a
// blank one is the home currency): the description when blank, the G/L account and its
// description. True when the quote has charges and all were read; the array is empty without.
bool Get_MiscChargeInfo(std::vector<bvMiscChargeInformation>& charges, int quoteId,
                        const QString& currencyCode);

} // namespace bvreport::modGeneral
