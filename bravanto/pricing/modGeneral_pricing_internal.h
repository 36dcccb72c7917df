#pragma once
// The steps of a pricing request in their throwing form: inside one request a failure ends the
// whole request (reported once by its entry point), so no step goes on without its record.

#include "modGeneral_pricing.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace erp {
class Session;
class View;
} // namespace erp

namespace modGeneral::pricing {

erp::Session& session();
// Opens a view of the IC module.
std::unique_ptr<erp::View> openIC(const QString& viewId);
// Rounds to the currency's decimals (a half to the even neighbour); 0 needs no currency.
double roundToCurrency(double value, const QString& currency);
// Puts the key of the item price record (trimmed) and reads it.
bool readPriceKey(erp::View& ic0480, const QString& currency, const QString& item,
                  const QString& priceList);
// A column of the company settings row; Null when the row is not loaded.
QVariant defaultsValue(const QString& column);
// The per-user setting "SAPriceList" is "1".
bool itemPriceListFallback();

double basePriceOnly(const QString& item, const QString& priceList, const QString& currency,
                     short customerType);
double contractPrice(const QString& item, const QString& priceList, const QString& currency,
                     const bvPriceLine& line);
double contractPercent(const QString& item, const QString& priceList, const QString& currency,
                       const bvPriceLine& line);
double markupCostPrice(const QString& item, const QString& priceList, const QString& currency,
                       double markupPercent, double markupAmount, short priceType);
double contractCostPrice(const QString& item, const QString& location, double markupPercent,
                         double markupAmount, short priceType, short costBase,
                         const QString& currency);
double basePriceType(const QString& item, const QString& priceList, const QString& currency,
                     const bvPriceLine& line);
bool verifyItemPriceList(const QString& item, const QString& priceList);
QString itemDefaultPriceList(const QString& item);

} // namespace modGeneral::pricing
