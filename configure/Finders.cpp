#include "Finders.h"

#include "Context.h"

#include "platform/reporting/Printers.h"
#include "platform/ui/Hourglass.h"
#include "roravado/BV_APF.h"

#include <QStringList>

namespace configure {

namespace {

const QString kSettingsApp = QStringLiteral("Corvanel\\Bravanto");

// The finder library's method for each kind, on a new finder object.
ErpFinderPick findWithLibrary(const Context& context, const ErpFinderRequest& request) {
    erp::Session& session = context.erpSession();
    const bool themed = context.winXP;
    BV_APF finder;
    switch (request.kind) {
    case ErpFinderKind::Location:
        finder.FindAP_Location(session, kSettingsApp, themed);
        break;
    case ErpFinderKind::PriceList:
        finder.FindAP_PriceList(session, kSettingsApp, themed);
        break;
    case ErpFinderKind::GroupCode:
        finder.FindAP_GroupCode(session, kSettingsApp, themed);
        break;
    case ErpFinderKind::CustAccountSet:
        finder.FindAP_CustAccountSet(session, kSettingsApp, themed);
        break;
    case ErpFinderKind::TermsCode:
        finder.FindAP_TermsCode(session, themed, kSettingsApp);
        break;
    case ErpFinderKind::TaxGroup:
        finder.FindAP_TaxGroup(session, kSettingsApp, themed, request.currency);
        break;
    case ErpFinderKind::StructureCode:
        finder.FindAP_StructureCode(session, kSettingsApp, themed);
        break;
    case ErpFinderKind::Category:
        finder.FindAP_Category(session, kSettingsApp, themed);
        break;
    case ErpFinderKind::AccountSet:
        finder.FindAP_AccountSet(session, kSettingsApp, themed);
        break;
    case ErpFinderKind::TaxClass:
        finder.FindAP_TaxClass(session, kSettingsApp, themed, request.authority, 1, 1);
        break;
    case ErpFinderKind::Customer:
        finder.FindAP_Customer(session, kSettingsApp, themed,
                               request.byNumber ? eCustID : eCustNone, request.seed);
        break;
    case ErpFinderKind::Item:
        finder.FindAP_Item(session, kSettingsApp, themed, false);
        break;
    }
    return {finder.Result1(), finder.Result2()};
}

} // namespace

ErpFinderPick findErp(const Context& context, const ErpFinderRequest& request) {
    ui::HourglassGuard busy;
    ErpFinderPick pick =
        context.erpFinder ? context.erpFinder(context, request) : findWithLibrary(context, request);
    pick.code = pick.code.trimmed();
    pick.description = pick.description.trimmed();
    return pick;
}

QStringList installedPrinters() {
    return reporting::printerNames();
}

} // namespace configure
