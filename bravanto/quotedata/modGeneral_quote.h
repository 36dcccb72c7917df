#pragma once
// Quote data access: the current-quote record, the detail-lines record set, detail lines and
// miscellaneous charges in and out of the quote database, lines filled from items, their tax
// classes, the back-order quote and the bill-to and ship-to records. None throws to its caller.

#include "common/QuoteInformation.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <memory>
#include <vector>

namespace modGeneral {

// ---- Current quote.
// Reads one Quote row into udtQuote, by key (bolByID) or by the trimmed number. A Null column
// leaves its member as it was. intSplitCount grows by one per non-blank salesperson. False when
// there is no such quote or a failure was reported.
bool Fetch_QuoteInfo(bvQuoteInformation& udtQuote, short& intSplitCount, const bool& bolByID,
                     int lngQuoteID, const QString& strQuoteNum);

// ---- Detail lines (g_rsDetails).
// Makes g_rsDetails a new, empty, detached set with the 37 columns of Details.
bool Blank_DetailRecordset();
// Gives every row the Line of its position, in the set and in the database (their comment rows
// move with them), in one transaction; leaves the set on intPosition (raised to 1 when below).
void Reset_DetailLineNum(short& intPosition);
// Inserts / rewrites the current row of g_rsDetails. True when written, and when there is
// nothing to write (no set, or no rows); false after a reported failure.
bool AddNew_Detail();
bool Update_DetailInfo();
// The line writes of a save, sent to the database together: each line's insert, update or
// delete is queued as the save passes it (the Null replacements a written line gets stay in
// the set), and send() runs them in that order. A failure is reported as the single write would
// report it, except a delete's, which goes to the caller.
class DetailWrites {
public:
    DetailWrites();
    ~DetailWrites();
    DetailWrites(const DetailWrites&) = delete;
    DetailWrites& operator=(const DetailWrites&) = delete;

    // The current row of g_rsDetails: its update when stored, else its insert. False after a
    // reported failure.
    bool queueCurrent(bool stored);
    // The stored row of a line that is dropped.
    void queueDelete(int quoteId, const QVariant& line);
    // False after a reported failure (a write failed, or an updated line was gone).
    bool send();

private:
    enum class Kind { Insert, Update, Delete };
    struct Impl;
    std::unique_ptr<Impl> d;
};

// ---- A line from an item (the current row of g_rsDetails; nothing is saved).
// An ERP item; lngItemID is not used (callers pass 0). False when the item is missing or
// refused (the line's item columns are emptied).
bool Get_APItem(const QString& strItemNumber, const int& lngItemID);
// An own item (table Items). False when there is no such item (the line is untouched).
bool Get_BVItem(const int& ItemID);

// ---- Tax classes of lines and charges, by the authorities of g_udtTaxInfo.
void Get_APItemTaxes();
void Get_BVItemTaxes(const int& ItemID);
void Get_APChargeTaxes(const short& intIndex, const QString& strChargeCode);

// ---- Miscellaneous charges (g_udtMiscCharge).
// Loads a quote's charges in line order, completed from the ERP. False when it has none.
bool Get_MiscChargeInfo(std::vector<bvMiscChargeInformation>& udtMiscCharge, const int& lngQuoteID,
                        const QString& strCurCode);
bool AddNew_MiscCharge(const short& intIndex);
bool Update_MiscChargeInfo(const short& intIndex);
// Fills one element from an ERP charge code; "Invalid Entry" and False for an unknown code.
bool Get_APCharge(const short& intIndex, const QString& strChargeCode);

// ---- Back-order quote: a new quote with the lines of g_rsDetails that did not go out in
// full, its own copies of the addresses and comments; made whole or not at all.
void AddNew_BackOrderQuote();

// ---- Bill-to and ship-to records, connected and updatable, with the columns of BillTo /
// ShipTo. The saved-row procedures always put a new set into rs; the others add one new
// record to an empty set when rs holds none, else overwrite its current record.
void Fetch_BVBillTo(adodb::Recordset& rs, const int& lngBillToID);
void Fetch_ACCPACBillTo(const QString& strCustomer, adodb::Recordset& rs);
void Fetch_BVBDefaultAddress(const int& lngCustomerID, adodb::Recordset& rs);
void Fetch_BVShipTo(adodb::Recordset& rs, const int& lngShipToID);
void Fetch_ACCPACShipTo(const QString& strCustomer, adodb::Recordset& rs,
                        const QString& strLocation);
void Fetch_BVSDefaultAddress(const int& lngCustomerID, adodb::Recordset& rs);

} // namespace modGeneral
