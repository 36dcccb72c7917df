#pragma once
// Reference look-ups and code checks: ERP codes and options, tax authorities and rates, item
// locations, the program's own customers and items, the quote option lists, customer item
// mapping, territories and quotas. Each call reads afresh (but see SharedLookUps); none throws
// to its caller.

#include "common/TaxInformation.h"
#include "platform/db/Recordset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

class QComboBox;

namespace modGeneral {

// While one lives, the keyed ERP look-ups (field look-ups, code checks, item numbers without
// their separators) answer a question they answered before with that answer instead of reading
// again: held over work that asks the same things often and writes nothing to the ERP meanwhile,
// such as opening a quote. A check that finds nothing still shows its box each time. One inside
// another shares the outer one's answers.
class SharedLookUps {
public:
    SharedLookUps();
    ~SharedLookUps();
    SharedLookUps(const SharedLookUps&) = delete;
    SharedLookUps& operator=(const SharedLookUps&) = delete;

private:
    bool m_owner = false;
};

// ---- ERP field look-ups: "" (or 0) for a blank code and for a code the ERP does not have.
QString Return_PriceListDesc(const QString& priceList);
QString Return_RateTypeDesc(const QString& rateType);
QString Return_DefaultRateType();
QString Return_StructureCode(const QString& structureCode);
QString Return_AccountSetDesc(const QString& accountSet);
QString Return_CostingMethod(const QString& accountSet);
QString Return_CustAccountSetDesc(const QString& accountSet);
// The currency of a customer account set, as the ERP gives it.
QString Check_CustCurrencyCode(const QString& accountSet);
QString Return_CategoryDesc(const QString& category);
QString Return_LocationName(const QString& location);
QString Return_FormatItem(const QString& itemNumber);
QString Return_APItemDesc(const QString& itemNumber);
QString Return_APItemCategory(const QString& itemNumber);
double Return_APFactor(const QString& itemNumber, const QString& unit);
QString Return_TaxClassDesc(const QString& authority, short classType, short classAxis,
                            const QString& taxClass);
QString Return_TaxAuthDesc(const QString& authority);
// "1" or "0"; "" for a blank or unknown authority.
QString Return_TaxAuthIncl(const QString& authority);
short Return_TaxBase(const QString& authority);
QString Return_TaxGroupDesc(const QString& taxGroup);
QString Return_TermsCodeDesc(const QString& termsCode);
double Return_TermsDays(const QString& termsCode);
QString Return_ShipViaDesc(const QString& shipVia);
QString Return_GroupCodeDesc(const QString& groupCode);
QString Return_APGroupCode(const QString& customerNumber);
QString Return_AccPacName(const QString& customerNumber);
QString Return_CustCurCode(const QString& customerNumber);
short Return_CustType(const QString& customerNumber);
QString Return_CustPriceList(const QString& customerNumber);
QString Return_APChargeDesc(const QString& chargeCode);

// ---- ERP code checks: True when the ERP has the code; most show "Invalid Entry" when not.
// classType 1 sales, 2 purchase; classAxis 1 customer, 2 item.
bool Check_TaxClass(const QString& authority, short classType, short classAxis,
                    const QString& taxClass);
bool Check_TaxAuthority(const QString& authority);
bool Check_PriceList(const QString& priceList);
bool Check_RateType(const QString& rateType);
bool Check_Currency(const QString& currency);
bool Check_TaxGroup(const QString& taxGroup, const QString& currency);
bool Check_TermsCode(const QString& termsCode);
bool Check_AccountSet(const QString& accountSet);
bool Check_GroupCode(const QString& groupCode);
bool Check_ShipVia(const QString& shipVia);
bool Check_Location(const QString& location);
bool Check_Category(const QString& category);
bool Check_StructureCode(const QString& structureCode);
bool Check_ItemAccountSet(const QString& accountSet);
// silent non-zero: no box when the unit is not found.
bool Check_ItemUofM(const QString& itemNumber, const QString& unit, short silent);
// The salesperson's name; "" when not found.
QString Check_SalespersonCode(const QString& salesperson);
bool Check_APCustNumber(const QString& customerNumber);
bool Check_APChargeCode(const QString& chargeCode, const QString& currency);
// True only for an existing item marked inactive.
bool Verify_ActiveItem(const QString& itemNumber);

// ---- ERP options and module releases.
// Set g_bolMultiCurrAR and g_bolMultiCurrIC.
void Check_MultiCurrency();
// Sets g_bolFractQty.
void Check_FractionalQty();
// The release of an active ERP module ("55A"); "" when the module is not active.
QString AP_ModuleVersion(const QString& moduleId);
// The item number without the separators the ERP's inventory options allow, trimmed; one
// without any separator character is read from no options.
QString Remove_Separators(const QString& itemNumber);
QString Return_ItemWeightUnit();

// ---- Tax authorities and rates.
// Fills the authorities (positions 1 to 5) of an ERP tax group; count is the last non-blank
// position. A group the ERP does not have leaves no authorities and a count of 0.
void Get_TaxAuthorities(const QString& taxGroup, common::TaxInformationArray& taxInfo,
                        short& count);
// The same, with the group's description from the same read ("" for an unknown group).
void Get_TaxAuthorities(const QString& taxGroup, common::TaxInformationArray& taxInfo, short& count,
                        QString& description);
// The descriptions of several (authority, class) pairs of one class type and axis, read on one
// view, in the pairs' order; "" where Return_TaxClassDesc would give "".
QStringList Return_TaxClassDescs(const QList<std::pair<QString, QString>>& classes, short classType,
                                 short classAxis);
// The rate (percent) of an authority for a buyer class and an item class; 0 when none.
double Return_TaxRate(const QString& authority, const QString& buyerClass,
                      const QString& itemClass);

// ---- Item locations, quantities and location ranges.
QString Return_DefaultLocation(const QString& itemNumber);
bool Valid_APItemLocation(const QString& itemNumber, const QString& location);
// Alternate amount 1 (tax base 4) or 2 (any other) of an item at a location, as text.
QString Return_AltAmount(const QString& itemNumber, const QString& location, short taxBase);
// -1 when the item has no record at the location.
double Return_QuantityOnHand(const QString& itemNumber, const QString& location);
// True when the item already had a record at the location; otherwise creates it (False).
bool Check_LocationForItem(const QString& location, const QString& itemNumber);
// The ranges of a type (0 locations, 1 picking sequences) in DLRID order, detached.
void Get_LocationRange(adodb::Recordset& rsRange, short rangeType);

// ---- The program's own customers, items and company row.
QString Return_BVCustomerName(int customerId);
QString Return_BVCustCurCode(int customerId);
QString Return_BVCustomerNumber(int customerId);
QString Return_BVCustomerGroup(int customerId);
bool Check_BVItemUofM(int itemId, const QString& unit);
bool Check_BVCustNumber(const QString& customerNumber);
// ItemID of the own item with that number; 0 when none.
int Check_BVItemNumber(const QString& itemNumber);
bool Check_Configuration();

// ---- Quote option lists (allRows false: the active rows only).
void Get_QuoteStatus(bool allRows);
void Get_QuoteType(bool allRows);
void Get_QuoteConfid(bool allRows);
void Get_Reasons(bool allRows);
// List kinds, numbered as the option editor numbers its lists.
enum OptionKind : int { eQuoteStatus = 0, eReason = 1, eQuoteType = 2, eQuoteConfid = 3 };
// One entry per row, its item data the row's id; the record set is left at its end.
void Load_Options(adodb::Recordset& rsOptions, QComboBox& cboList, int kind);
// Position (from 0) of the row whose id is id; -1 when none.
short Return_ListIndex(adodb::Recordset& rsOptions, short id);

// ---- Customer item mapping and territories.
QString Return_MappedCustItem(const QString& apItem, const QString& customerNumber);
QString Return_MappedAPItem(const QString& custItem, const QString& customerNumber);
QString Return_MappedDesc(const QString& apItem, const QString& customerNumber,
                          const QString& defaultDesc);
bool Valid_Territory(const QString& territory);
// The box that refuses a territory the user may not use.
void Invalid_TerritoryBox();

// ---- Customer and category quotas.
bool Get_QuotaCustomer(const QString& customerNumber);
// Rebuilds g_strQuotaCategories from the company's category quotas.
void Get_QuotaCategory();
// Whether a line's category is one of g_strQuotaCategories; both sides are compared trimmed,
// as the categories are kept as stored.
bool Is_QuotaCategory(const QString& category);

} // namespace modGeneral
