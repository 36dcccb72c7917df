// Contract prices, cost-based prices and the base price type by location.
#include "modGeneral_pricing.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "common/PriceRecord.h"
#include "modGeneral_pricing_internal.h"
#include "platform/erp/View.h"
#include "platform/runtime/Null.h"

namespace modGeneral {

namespace pricing {

namespace {

// Contracts exist only for the open quote's ERP customer.
bool quoteHasERPCustomer() {
    // Both contract look-ups ask this first, so while a PricingWithoutQuote lives they return 0
    // and the request moves on to the price record sources.
    return pricingForQuote() && g_udtQuote.CustFrom == 0 &&
           !g_udtQuote.AccPacID.trimmed().isEmpty();
}

bool contractValidOnQuote(const erp::View& v) {
    // A blank date field converts to a null QDate, which contractValid takes as no limit on that
    // side.
    return contractValid(v.get("STARTDATE").toDate(), v.get("EXPIRE").toDate(),
                         g_udtQuote.quDateEnter.date(), g_strVersionIC);
}

short number16(const erp::View& v, const QString& field) {
    return short(runtime::toNumber(v.get(field)));
}

// Price types 4 and 5: a cost plus a percentage or an amount, the cost chosen by the
// contract's cost basis.
double costPlusPrice(const erp::View& v, const QString& item, const QString& priceList,
                     const QString& currency, const bvPriceLine& line) {
    const short costBase = number16(v, "COSTMETHOD");
    const double percent = runtime::toNumber(v.get("PLUSPER"));
    const double amount = runtime::toNumber(v.get("PLUSAMT"));
    const short priceType = number16(v, "PRICETYPE");
    // Cost base 1 takes the markup cost from the item price record, which has no location. The
    // other codes read a cost at a location.
    if (costBase == 1)
        return markupCostPrice(item, priceList, currency, percent, amount, priceType);
    // The line's own location goes first; the quote's is used only when the line has none.
    QString location = line.deLocation.trimmed();
    if (location.isEmpty()) location = g_udtQuote.quLocation;
    return contractCostPrice(item, location, percent, amount, priceType, costBase, currency);
}

// The cost fields by cost base code 2 to 7.
QString costField(short costBase) {
    // An unknown code gives an empty name, which contractCostPrice turns into a price of 0.
    switch (costBase) {
    case 2:
        return "STDCOST";
    case 3:
        return "RECENTCOST";
    case 4:
        return "AVGCOST";
    case 5:
        return "LASTCOST";
    case 6:
        return "COST1";
    case 7:
        return "COST2";
    default:
        return {};
    }
}

// Price type 4 adds a percentage and every other type the amount: a cost of 50 with 20 gives 60 as
// a percentage and 70 as an amount. Callers pass both values and let the type choose.
double plus(double cost, double percent, double amount, short priceType) {
    return priceType == 4 ? cost + cost * (percent / 100) : cost + amount;
}

} // namespace

// Reads the customer's contract for this one item. The prices stored in the contract go back
// unrounded, and basePriceRequest rounds them at its end; the cost-based types are already
// rounded.
double contractPrice(const QString& item, const QString& priceList, const QString& currency,
                     const bvPriceLine& line) {
    if (!quoteHasERPCustomer()) return 0;
    const auto v = openIC("IC0274");
    v->put("CUSTNO", g_udtQuote.AccPacID.trimmed());
    // 2 selects a contract by item, 1 in contractPercent a contract by category; both kinds are
    // kept in the same view. The key fields must all be put before the read.
    v->put("PRICEBY", 2);
    v->put("ITEMNO", item.trimmed());
    // A contract is kept under the item's default price list when the item has no price
    // record for the line's.
    v->put("PRICELIST", verifyItemPriceList(item.trimmed(), priceList.trimmed())
                            ? priceList.trimmed()
                            : itemDefaultPriceList(item.trimmed()));
    // No contract under this key: 0 sends basePriceRequest on to the category contract, and
    // g_bolUseLowest keeps its value.
    if (!v->read()) return 0;
    // Set before the dates are tested, so a contract outside its dates changes the flag as well.
    // Release 50A leaves it alone.
    if (g_strVersionIC != "50A") g_bolUseLowest = runtime::toBool(v->get("USELOWEST"));
    if (!contractValidOnQuote(*v)) return 0;
    switch (number16(*v, "PRICETYPE")) {
    case 1:
    case 2:
    case 3:
        return runtime::toNumber(v->get("CALCPRICE"));
    case 4:
    case 5:
        return costPlusPrice(*v, item, priceList, currency, line);
    case 6:
        return runtime::toNumber(v->get("FIXPRICE"));
    default:
        return 0;
    }
}

// Reads the customer's contract for the item's category. The price list is not part of this key;
// it matters only for the price record from which the discount and cost types start.
// g_bolUseLowest is not touched here, so the caller's copy from the item contract still decides.
double contractPercent(const QString& item, const QString& priceList, const QString& currency,
                       const bvPriceLine& line) {
    if (!quoteHasERPCustomer()) return 0;
    const auto v = openIC("IC0274");
    v->put("CUSTNO", g_udtQuote.AccPacID.trimmed());
    v->put("PRICEBY", 1);
    v->put("CATEGORY", Return_APItemCategory(item));
    if (!v->read()) return 0;
    if (!contractValidOnQuote(*v)) return 0;
    switch (number16(*v, "PRICETYPE")) {
    case 1:
        // The contract names a customer type, and the price is that type's level in the price
        // record.
        return basePriceOnly(item, priceList, currency, number16(*v, "CUSTTYPE"));
    case 2: {
        const double base = basePriceOnly(item, priceList, currency, 0);
        // A base price of 200 with DISCPER 15 gives 200 - 30 = 170.
        return base - base * (runtime::toNumber(v->get("DISCPER")) / 100);
    }
    case 3:
        // Here the discount is an amount: 200 with DISCAMT 15 gives 185.
        return basePriceOnly(item, priceList, currency, 0) - runtime::toNumber(v->get("DISCAMT"));
    case 4:
    case 5:
        return costPlusPrice(*v, item, priceList, currency, line);
    // Price type 6, a fixed price in an item contract, has no case here and gives 0 like an
    // unknown type.
    default:
        return 0;
    }
}

double markupCostPrice(const QString& item, const QString& priceList, const QString& currency,
                       double markupPercent, double markupAmount, short priceType) {
    double result = 0;
    if (!item.trimmed().isEmpty()) {
        if (const erp::View* v = Request::current().priceRecord(currency, item, priceList)) {
            result = plus(runtime::toNumber(v->get("MARKUPCOST")), markupPercent, markupAmount,
                          priceType);
            // A result of 0 falls back to the record's base price, with no markup added.
            // MARKUPCOST 40 plus 25 percent gives 50; MARKUPCOST 0 plus 25 percent gives 0 and so
            // the base price. With an amount of 5, a cost of 0 gives 5 and the fallback is not
            // used.
            if (result == 0) result = runtime::toNumber(v->get("BASEPRICE"));
        }
    }
    return roundToCurrency(result, currency);
}

// Unlike markupCostPrice, this has no base price to fall back on: a blank item, a failed read or
// an unknown cost base gives 0.
double contractCostPrice(const QString& item, const QString& location, double markupPercent,
                         double markupAmount, short priceType, short costBase,
                         const QString& currency) {
    double result = 0;
    if (!item.trimmed().isEmpty()) {
        const auto v = openIC("IC0290");
        v->put("ITEMNO", item.trimmed());
        v->put("LOCATION", location.trimmed());
        // The cost base only picks the field to read; the record is the same for all of them,
        // keyed by item and location.
        const QString field = costField(costBase);
        if (v->read() && !field.isEmpty())
            result = plus(runtime::toNumber(v->get(field)), markupPercent, markupAmount, priceType);
    }
    return roundToCurrency(result, currency);
}

double basePriceType(const QString& item, const QString& priceList, const QString& currency,
                     const bvPriceLine& line) {
    // Only these releases define a base price type.
    if (!common::usesDFields(g_strVersionIC)) return 0;
    const erp::View* v = Request::current().priceRecord(currency, item, priceList);
    if (!v) return 0;
    // Only base price type 3 is worked out from a cost. For the others 0 lets basePriceRequest
    // evaluate the price record itself.
    if (number16(*v, "BPRICETYPE") != 3) return 0;
    short priceType;
    // Translates BDEFUSING into the price types that plus understands: 1 becomes 4, the
    // percentage, and 2 becomes 0, which adds the amount.
    switch (number16(*v, "BDEFUSING")) {
    case 1:
        priceType = 4;
        break; // the cost plus a percentage
    case 2:
        priceType = 0;
        break; // the cost plus an amount
    default:
        return 0;
    }
    // BBASE counts from 1 where costField counts from 2, hence the + 1: BBASE 1 reads STDCOST and
    // BBASE 3 reads AVGCOST. Only the line's location is used here, without the quote's as a
    // substitute.
    return contractCostPrice(item.trimmed(), line.deLocation, runtime::toNumber(v->get("BPERCENT")),
                             runtime::toNumber(v->get("BAMOUNT")), priceType,
                             short(number16(*v, "BBASE") + 1), currency.trimmed());
}

} // namespace pricing

// Entry point for callers outside a request; basePriceRequest calls pricing::contractPrice
// directly and stays in its own. g_bolUseLowest is not cleared here, so the caller finds it as the
// contract set it.
double Return_ContractPrice(const QString& item, const QString& priceList, const QString& currency,
                            const bvPriceLine& line) {
    return pricing::runRequest("modGeneral.Return_ContractPrice", 0.0, [&] {
        return pricing::contractPrice(item, priceList, currency, line);
    });
}

double Return_ContractPercent(const QString& item, const QString& priceList,
                              const QString& currency, const bvPriceLine& line) {
    return pricing::runRequest("modGeneral.Return_ContractPercent", 0.0, [&] {
        return pricing::contractPercent(item, priceList, currency, line);
    });
}

// Returns the price rounded to the currency's decimals, as do the other two cost procedures below.
double Return_MarkupCostPrice(const QString& item, const QString& priceList,
                              const QString& currency, double markupPercent, double markupAmount,
                              short priceType) {
    return pricing::runRequest("modGeneral.Return_MarkupCostPrice", 0.0, [&] {
        return pricing::markupCostPrice(item, priceList, currency, markupPercent, markupAmount,
                                        priceType);
    });
}

// The location is used as given: the step from the line's to the quote's location is taken in
// costPlusPrice, not here.
double Return_ContractCostPrice(const QString& item, const QString& location, double markupPercent,
                                double markupAmount, short priceType, short costBase,
                                const QString& currency) {
    return pricing::runRequest("modGeneral.Return_ContractCostPrice", 0.0, [&] {
        return pricing::contractCostPrice(item, location, markupPercent, markupAmount, priceType,
                                          costBase, currency);
    });
}

// Of the line only deLocation is read, so it must be set to find a location cost.
double Return_BasePriceType(const QString& item, const QString& priceList, const QString& currency,
                            const bvPriceLine& line) {
    return pricing::runRequest("modGeneral.Return_BasePriceType", 0.0, [&] {
        return pricing::basePriceType(item, priceList, currency, line);
    });
}

} // namespace modGeneral
