#pragma once
// The pricing engine: base prices of ERP items from contracts, base price types and item price
// records, own item prices, pricing units and factors, cost prices and price permissions.
// Amounts are doubles; 0 means "no price" (the cost price alone uses -1 for "no cost").
// No procedure throws to its caller: a failure is reported and the default result returned.

#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/modGeneral_customer.h"
#include "platform/erp/Session.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace modGeneral {

// The detail line a price is asked for, as its caller holds it. Pricing reads the line's unit
// factor and location from here and never from g_rsDetails; where pricing moves the line to
// another price list it sets dePriceList, and the caller writes that into its line.
struct bvPriceLine {
    double deConvFactor = 1;
    QString deLocation;
    std::optional<QString> dePriceList; // out: the price list the line should carry
};

// ---- Base price of an ERP item.
// Fills a blank currency (home currency) and a blank price list (the open quote's); the price
// is rounded to the currency's decimals as Format_Decimals rounds. Shows "Base Price Unavailable"
// when nothing prices it.
double Return_BasePrice(const QString& item, QString& priceList, QString& currency,
                        short customerType, double quantity, bvPriceLine& line);
// While one lives, prices are for no quote: the contracts of the customer of the quote open in
// the quote window, and its price list, do not price the item. A credit-note line is priced so.
class PricingWithoutQuote {
public:
    PricingWithoutQuote();
    ~PricingWithoutQuote();
    PricingWithoutQuote(const PricingWithoutQuote&) = delete;
    PricingWithoutQuote& operator=(const PricingWithoutQuote&) = delete;

private:
    bool m_previous;
};
// The item price record alone: customer type 0 the base price, 1 to 5 the level of a record
// by customer type; no quantity breaks, sale price or fallbacks.
double Return_BasePriceOnly(const QString& item, const QString& priceList, const QString& currency,
                            short customerType);

// ---- Contract prices of the open quote's ERP customer (0 for none or an own customer).
// Sets g_bolUseLowest from the item contract found.
double Return_ContractPrice(const QString& item, const QString& priceList, const QString& currency,
                            const bvPriceLine& line);
double Return_ContractPercent(const QString& item, const QString& priceList,
                              const QString& currency, const bvPriceLine& line);
// The markup cost of the item price record plus a percentage (price type 4) or an amount.
double Return_MarkupCostPrice(const QString& item, const QString& priceList,
                              const QString& currency, double markupPercent, double markupAmount,
                              short priceType);
// A cost of the item at a location (cost base 2 to 7) plus a percentage (price type 4) or an
// amount.
double Return_ContractCostPrice(const QString& item, const QString& location, double markupPercent,
                                double markupAmount, short priceType, short costBase,
                                const QString& currency);

// ---- Base price type (a location cost plus a percentage or an amount), IC "54A" and later.
double Return_BasePriceType(const QString& item, const QString& priceList, const QString& currency,
                            const bvPriceLine& line);

// ---- Cost of an ERP item at a location by costing method: the cost, -1 for no cost, 0 when
// the item or the location is blank.
double Return_CostPrice(const QString& item, const QString& location, const QString& unit,
                        short costMethod);

// ---- Pricing units and factors.
// The pricing unit of an ERP item; "" when none.
QString Return_BaseUnit(const QString& item, const QString& priceList, QString& currency,
                        bool showWarning, const QString& furtherPriceList, bvPriceLine& line);
// The factor of that unit; 1 when none.
double Return_BaseConvFactor(const QString& item, const QString& priceList, QString& currency,
                             bool showWarning, bvPriceLine& line);
// True when the open quote has a customer (ERP or own).
bool Has_Customer();
// Own items: the factor of a unit (1 for a blank unit, 0 when the item has no such unit), of
// the stocking unit (1 when none) and the stock unit.
double Return_BVConvFactor(int itemId, const QString& unit);
double Return_BVBaseConvFactor(int itemId);
QString Return_BVBaseUnit(int itemId);

// ---- Own item prices and price permissions.
double Return_BVBasePrice(int itemId, const QString& currency, const QString& priceList);
// True: the quoted price equals no price of the item's price record (an override); empty when
// an argument is blank (taken as False).
std::optional<bool> Check_APPriceOverRide(const QString& currency, const QString& item,
                                          const QString& priceList, double quotedPrice);
bool Verify_UserPricePerm();
bool Verify_ItemPriceList(const QString& item, const QString& priceList);
QString Get_APItemDefaultPriceList(const QString& item);

// ---- Reads shared over a larger piece of work.
namespace pricing {
class Request;
} // namespace pricing
// While one lives, the pricing procedures called share what they read (the company record,
// currencies, item price records), keyed record reads theirs (SharedRecordReads), the
// reference look-ups theirs (SharedLookUps) and the session its company and currency records,
// instead of each reading afresh: held over work that asks about many lines and writes none of
// what it reads meanwhile, such as showing a quote or sending its lines as orders.
class SharedErpReads {
public:
    SharedErpReads();
    ~SharedErpReads();
    SharedErpReads(const SharedErpReads&) = delete;
    SharedErpReads& operator=(const SharedErpReads&) = delete;

private:
    SharedRecordReads m_records;
    SharedLookUps m_lookUps;
    std::optional<erp::Session::ReadsHold> m_sessionReads; // when signed on
    std::unique_ptr<pricing::Request> m_request;
};

// The evaluation of an item price record itself is common::evaluatePriceRecord
// (common/PriceRecord.h), which the libraries share.
namespace pricing {
// Whether a contract is valid on the quote date; null dates are blank.
bool contractValid(const QDate& start, const QDate& expire, const QDate& quoteDate,
                   const QString& releaseIC);
} // namespace pricing

} // namespace modGeneral
