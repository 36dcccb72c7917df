#pragma once
// Helpers shared by the quote data-access sources; not for use elsewhere.

#include "common/QuoteInformation.h"

#include <QString>

namespace modGeneral::quote {

// Tax class / included flag k (1 to 5) of a charge.
QString& chargeTaxClass(bvMiscChargeInformation& charge, int k);
QString& chargeTaxIncl(bvMiscChargeInformation& charge, int k);

// The element of g_udtMiscCharge at index; run-time error 9 outside the array.
bvMiscChargeInformation& chargeAt(short index);

// The Configure column of the company row g_rsDefaults.
int configureMode();

// The number a back order of this quote takes (lngBOfor not 0: the quote is a back order
// itself and the counter goes up), at most 30 characters, always keeping its suffix. Throws
// runtime::Error when the number of a back-order quote has no counter to read.
QString backOrderNumber(const QString& quoteNumber, int lngBOfor);

// ---- Calls into other subsystems, each in one place.
QString returnBaseUnit(const QString& item, const QString& priceList, const QString& currency,
                       bool message, const QString& altPriceList);
double returnBasePrice(const QString& item, const QString& priceList, const QString& currency,
                       short customerType, int quantity);
double returnCostPrice(const QString& item, const QString& location, const QString& unit,
                       short costMethod);
double returnBVConvFactor(int itemId, const QString& unit);

} // namespace modGeneral::quote
