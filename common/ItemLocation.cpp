#include "ItemLocation.h"

#include "platform/runtime/Numbers.h"

namespace common {

bool isStockingLocation(const QString& code) {
    return runtime::val(code) != 0;
}

} // namespace common
