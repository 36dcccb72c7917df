#include "QuoteDb.h"

#include "bravanto/Globals.h"

namespace quotedb {

Database programDatabase() {
    return {quoteConnection(), g_intEngine};
}

Param dateParam(const QString& name, const QVariant& value) {
    return dateParam(g_intEngine, name, value);
}

} // namespace quotedb
