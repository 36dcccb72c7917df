/*
 * Reads one per-user transfer option; the comparison minds case, so a stored "false" still means
 * yes.
 */
#include "TransferChoices.h"

#include "platform/settings/UserSettings.h"

namespace common {

bool transferAddsItemLocation() {
    return settings::getSetting(QStringLiteral("Corvanel\\Bravanto"), QStringLiteral("Transfer"),
                                QStringLiteral("ItemLocation")) != QLatin1String("False");
}

} // namespace common
