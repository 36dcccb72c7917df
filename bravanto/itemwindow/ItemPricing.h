#pragma once
// The profit and margin of an own item's price row.
#include <QString>

namespace itemwindow {

// Base price less cost.
double profit(double basePrice, double cost);
// The margin as a percentage of the base price, two decimals and "%"; "" unless the base price
// is above 0.
QString marginText(double basePrice, double cost);

} // namespace itemwindow
