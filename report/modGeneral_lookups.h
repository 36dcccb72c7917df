#pragma once
// The report library's ERP look-ups for the lines it prints: code descriptions, item units and
// factors, tax authorities and rates, a line's item tax classes, pricing units and prices.
// They read the ERP through g_objSession and write nothing into the ERP, the database or the
// caller's rows (but Get_APItemTaxes, which fills the tax classes of the line it is given).

#include "modGeneral.h"

namespace bvreport::modGeneral {

// ---- Code descriptions: "" for a blank or unknown code.

QString Return_LocationName(const QString& location);
QString Return_TaxGroupDesc(const QString& taxGroup);
QString Return_TermsCodeDesc(const QString& termsCode);
QString Return_PriceListDesc(const QString& priceList);
QString Return_CategoryDesc(const QString& category);
// The ERP's formatted number of an unformatted item number.
QString Return_FormatItem(const QString& item);
// The item's first location (browse order) that common::isStockingLocation takes, trimmed.
QString Return_DefaultLocation(const QString& item);
// The weight unit of the ERP's inventory options.
QString Return_ItemWeightUnit();
// True when the ERP company keeps several currencies and its inventory options price items in
// them, as the program takes it at sign-on; false when either says no or cannot be read.
bool Return_MultiCurrency();
// The item's stocking unit and default price list.
QString Return_APStockUnit(const QString& item);
QString Return_APDefaultPriceList(const QString& item);

// ---- Item units

// True when the item has the unit; without silent, a missing unit shows "Invalid Entry".
bool Check_ItemUofM(const QString& item, const QString& unit, bool silent);
// The unit's conversion factor (exact comparison of the trimmed units); 0 when none.
double Return_APFactor(const QString& item, const QString& unit);
// The item number without the separators the ERP's inventory options enable, trimmed; "" when
// the options cannot be read.
QString Remove_Separators(const QString& item);

// ---- Taxes

// The authorities of the tax group at their positions 1 to 5 (Authority and CascadeTax) and
// the last position in use. A group not found gives no authorities.
void Get_TaxAuthorities(const QString& taxGroup, common::TaxInformationArray& list, short& count);
// The sales rate (a percentage) of an authority for a customer class and an item class 1 to
// 10; 0 when none applies.
double Return_TaxRate(const QString& authority, const QString& buyerClass,
                      const QString& itemClass);
// The authority's tax base code (4 and 5: the items' alternate amounts 1 and 2); 0 when none.
short Return_TaxBase(const QString& authority);
// The item's alternate amount 1 (base 4) or 2 (base 5) per unit at a location; 0 when none.
double Return_AltAmount(const QString& item, const QString& location, short base);
// Rewrites the tax classes and included flags of the line from the ERP item's tax records,
// matched against the authorities of the list (the document's own tax group): class "1" at
// each position up to the count that the item gives none, included "0" where it does.
void Get_APItemTaxes(adodb::Recordset& line, const common::TaxInformationArray& list, short count);

// ---- Pricing units and prices. A blank currency becomes the home currency, in the caller's
// variable too. Without a pricing record for the price list, the company's default price list
// (mdUsePLDef, mdDefaultPL of g_rsDefaults) is tried once.

// The price list an ERP item's pricing is read from: the list itself when the item has a pricing
// record in it, else the company's default list when the company uses one (whether or not the
// item has a record there either). A blank list or item comes back as it stands.
QString Return_PricingList(const QString& item, const QString& priceList, QString& currency);
QString Return_BaseUnit(const QString& item, const QString& priceList, QString& currency);
// Never 0: 1 when nothing is found.
double Return_BaseConvFactor(const QString& item, const QString& priceList, QString& currency);
QString Return_BVBaseUnit(int itemId);
// The contract price of the quote's ERP customer (g_udtQuote) for the item and price list: the
// first contract in force on the quote's entry date; 0 when none. location is the line's.
double Return_ContractPrice(const QString& item, const QString& priceList, const QString& currency,
                            const QString& location);
double Return_MarkupCostPrice(const QString& item, const QString& priceList,
                              const QString& currency, double percent, double amount,
                              short priceType);
double Return_ContractCostPrice(const QString& item, const QString& location, double percent,
                                double amount, short priceType, short costMethod,
                                const QString& currency);
// The ERP item's commodity code, trimmed; "" when none.
QString Return_ItemCommCode(const QString& item);
// The manufacturer price of a commodity for a CIG level (MW0200), as stored; Null when none.
QVariant Return_CIGPrice(const QString& cigLevel, const QString& commodity);
// The own item's base price for the currency and price list; 0 when none.
double Return_BVBasePrice(int itemId, const QString& currency, const QString& priceList);
// The list price of an ERP item on a line, rounded to the currency: the customer's contract,
// else the pricing record's level (customer type or quantity breaks) and a sale running on the
// quote's entry date. A blank price list is the quote's. 0 when none; a factor of 0 counts as 1.
// lineList, when given, gets the list the printed line takes: the quote's for a blank list, the
// company's default when it was tried, else the list as given.
double Return_BasePrice(const QString& item, QString& priceList, QString& currency,
                        short customerType, double quantity, double factor,
                        const QString& location = QString(), QString* lineList = nullptr);

// While one lives, the price look-ups above read each price record and each customer's
// contracts once: for a run over many lines, during which the ERP's prices stay as they are.
// Scopes inside one share the outer one's reads.
class PriceReadsScope {
public:
    PriceReadsScope();
    ~PriceReadsScope();
    PriceReadsScope(const PriceReadsScope&) = delete;
    PriceReadsScope& operator=(const PriceReadsScope&) = delete;

private:
    bool m_outer;
};

} // namespace bvreport::modGeneral
