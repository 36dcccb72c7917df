/*
 * Judges a code by its leading number alone, so "0.5" passes.
 */
#include "ItemLocation.h"

#include "NumberDisplay.h"

namespace common {

bool isStockingLocation(const QString& code) {
    return leadingNumber(code) != 0;
}

} // namespace common
