// Profit and margin of a price row.
#include "ItemPricing.h"

#include "common/NumberDisplay.h"

namespace itemwindow {

double profit(double basePrice, double cost) {
    return basePrice - cost;
}

QString marginText(double basePrice, double cost) {
    if (basePrice <= 0) return QString();
    return common::Format_Decimals((basePrice - cost) / basePrice * 100.0, 2) + "%";
}

} // namespace itemwindow
