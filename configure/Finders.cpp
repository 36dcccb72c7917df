#include "Finders.h"

#include "Context.h"

#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Hourglass.h"

#include <QStringList>

namespace configure {

ErpFinderPick findErp(const Context& context, const ErpFinderRequest& request) {
    if (!context.erpFinder) return {};
    ui::HourglassGuard busy;
    ErpFinderPick pick = context.erpFinder(context, request);
    pick.code = pick.code.trimmed();
    pick.description = pick.description.trimmed();
    return pick;
}

QStringList installedPrinters() {
    return ui::printerNames();
}

} // namespace configure
