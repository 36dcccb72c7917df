/*
 * Looks up the web address in the machine-wide settings at each call and opens it; a stored value
 * of only blanks counts as unset.
 */
#include "MakerSite.h"

#include "platform/settings/KeyStore.h"
#include "platform/ui/CommonDialogs.h"

namespace common {

QString makerWebAddress() {
    const QString address =
        settings::machineStore()
            .value(settings::kProductKey, QStringLiteral("WebAddress"), QString())
            .trimmed();
    return address.isEmpty() ? QStringLiteral("http://www.corvanel.example") : address;
}

void visitMakerWebsite() {
    ui::shellOpen(makerWebAddress());
}

} // namespace common
