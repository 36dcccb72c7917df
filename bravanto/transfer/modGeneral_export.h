#pragma once
// Creating the program's own customers and items in the ERP, the optional fields that go with
// them in both ERP optional-field schemes, and the order-entry right of the signed-on ERP
// user. The customer window, the item window and the transfer command call these.

#include "OwnExport.h"

#include "platform/db/Recordset.h"

#include <QString>

namespace modGeneral {

// ---- Customers and items

// Both exports work under the record's claim, from the stored row (OwnExport.h): a record that
// another workstation is exporting is not exported (a box says so), one it exported is not made
// again, and one that an earlier run sent is finished without a second ERP record.

// Creates the own customer of the row's current position in the ERP (with its optional-field
// rows: OptionalAR52 rows on AR "52A", OptFieldAR rows on "53A"-"60A"; read only when
// mdOptFieldsAR is 1, so it may be closed otherwise), then marks it exported and moves its
// quotes to the ERP customer in one transaction. True when the ERP holds the customer and the
// quote database records it so; the outcome says whether another workstation made it.
transfer::ownexport::Outcome Export_CustomerDetails(adodb::Recordset& rsCustomer,
                                                    adodb::Recordset& rsOptFields);
// The export's marks, in its transaction; each throws on a database failure. onlyOwn: only the
// quotes that still name the own customer.
void Update_CustomerExport(int customerId);
void Update_AllAccpacID(int customerId, const QString& customerNumber, bool onlyOwn = false);

// Creates the own item of rsItem's current row in the ERP as a non-stock item with its units,
// tax classes (when itTaxAdded is 1), prices and optional fields (OptionalIC52 rows on IC
// "52A", OptFieldIC rows on "53A"-"60A"; read only when mdOptFieldsIC is 1). True when the
// run reached its end; the outcome says whether another workstation made the item. Once the
// ERP holds the item it is marked exported, also when a later step failed (the failure is
// reported): the ERP would refuse it a second time.
transfer::ownexport::Outcome Export_Item(adodb::Recordset& rsItem, adodb::Recordset& rsUnits,
                                         adodb::Recordset& rsTaxes, adodb::Recordset& rsPrices,
                                         adodb::Recordset& rsOptFields);
// The export's mark, in its transaction; throws on a database failure.
void Update_ItemExport(int itemId);

// ---- Order-entry right

// Sets g_bolTransferAllow: ADMIN, or an enabled ERP user whose profile in the signed-on company
// grants OEORDER or OEORD. A failing check leaves it False.
void Security_TransferAllow();

// ---- Optional fields of the newer scheme (releases "53A" to "60A")

QString Return_OptFieldDesc(const QString& field);
QString Return_OptFieldValueDesc(const QString& field, const QString& value);
bool Has_OptFieldValuesList(const QString& field);
bool Valid_OptFieldValue(const QString& field, const QString& value);
bool IsRequired_OptFieldAR(const QString& field);
bool IsRequired_OptFieldIC(const QString& field);
// The OptFieldAR / OptFieldIC rows of a customer / item, ordered by OptField; a set that is
// not open after a database error.
void Get_OFTransferAR(int customerId, adodb::Recordset& rs);
void Get_OFTransferIC(int itemId, adodb::Recordset& rs);
// True when a row has no value and the ERP requires the field; the set's position is kept.
bool Still_OptFieldRequiredAR(adodb::Recordset& rs);
bool Still_OptFieldRequiredIC(adodb::Recordset& rs);

// ---- Optional fields of the older scheme (release "52A")

bool Valid_Optional52Code(const QString& code, const QString& table);
QString Return_Optional52Desc(const QString& code, const QString& table);
// Appends a row per field switched on in the ERP's options (Set: to an empty set; Check: the
// fields that have no row yet). The set is a detached one with the table's columns.
void Set_OptionalAR52(adodb::Recordset& rs, bool& changed);
void Set_OptionalIC52(adodb::Recordset& rs, bool& changed);
void Check_OptionalAR52(adodb::Recordset& rs, bool& changed);
void Check_OptionalIC52(adodb::Recordset& rs, bool& changed);
// The same for a quote's order fields (Order Entry's options).
void Set_OptionalOE52(adodb::Recordset& rs, bool& changed);
void Check_OptionalOE52(adodb::Recordset& rs, bool& changed);
// The stored rows of a customer / item, completed by Set or Check, detached.
void Get_OptionalAR52(int customerId, adodb::Recordset& rs);
void Get_OptionalIC52(int itemId, adodb::Recordset& rs);
// True (after the "Required Information Missing" box) when a row tied to an optional table has
// no value. module: "AR", "IC", "OE", "AROE" or "ICOE".
bool Still_RequireOptional52(adodb::Recordset& rs, const QString& module);

} // namespace modGeneral
