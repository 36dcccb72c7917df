#include "ItemLocation.h"

#include "platform/runtime/Numbers.h"

#include <QRegularExpression>

namespace common {

bool isStockingLocation(const QString& code) {
    if (code.trimmed().isEmpty()) return false;
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d|\\.\\d)"));
    return !number.match(code).hasMatch() || runtime::val(code) != 0;
}

} // namespace common
