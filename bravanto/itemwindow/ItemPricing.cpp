// Profit and margin of a price row.
#include "ItemPricing.h"

#include "common/NumberDisplay.h"
#include "platform/runtime/Currency.h"

namespace itemwindow {

// Both are money: their difference is exact, as the cent rounding of the display needs.
double profit(double basePrice, double cost) {
    return (runtime::CCur(basePrice) - runtime::CCur(cost)).toDouble();
}

QString marginText(double basePrice, double cost) {
    if (basePrice <= 0) return QString();
    return common::Format_Decimals(100.0 * profit(basePrice, cost) / basePrice, 2) + "%";
}

} // namespace itemwindow
