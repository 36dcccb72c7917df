// The signed-on ERP user's right to create sales orders, from the ERP's security records.
#include "ExportSupport.h"
#include "modGeneral_export.h"

#include "bravanto/Globals.h"

#include "platform/erp/Filter.h"
#include "platform/runtime/Null.h"

#include <memory>

namespace modGeneral {
using namespace exporting;

namespace {

// The flags belong to the record that read() found, so found is tested first: for an unknown user
// the && stops before DISABLED and LOCKEDOUT are asked for.
bool enabledUser(Steps& step, erp::View& users, const QString& userId) {
    bool found = false;
    step([&] { users.put("USERID", userId); });
    step([&] { found = users.read(); });
    return found && !runtime::toBool(users.get("DISABLED")) &&
           !runtime::toBool(users.get("LOCKEDOUT"));
}

// True when one of the user's order-entry profiles in the company holds an order resource.
bool grantsOrders(Steps& step, const QString& sessionUser, const QString& company) {
    std::unique_ptr<erp::View> profiles, resources;
    step([&] { profiles = currentSession().openView("AS0002", "AS"); });
    step([&] { resources = currentSession().openView("AS0001", "AS"); });
    step([&] {
        profiles->browse(erp::FilterBuilder()
                             .equals("USERID", sessionUser)
                             .equals("COMPANYID", company)
                             .equals("PGMID", "OE")
                             .text(),
                         true);
    });
    bool more = false;
    // The fetch stands twice, before the first test and after each pass, because more must hold
    // the latest answer whenever the condition is tested; without a profile the body does not run
    // and the result is false.
    for (step([&] { more = profiles->fetch(); }); more; step([&] { more = profiles->fetch(); })) {
        const QString profile = runtime::toText(profiles->get("PROFILEID")).trimmed();
        // The one resources view is browsed afresh for each profile, so the inner loop walks the
        // resources of the profile just read.
        step([&] {
            resources->browse(
                erp::FilterBuilder().equals("PGMID", "OE").equals("PROFILEID", profile).text(),
                true);
        });
        bool next = false;
        for (step([&] { next = resources->fetch(); }); next;
             step([&] { next = resources->fetch(); })) {
            // Either of the two names is enough, and the first match leaves both loops.
            const QString resource = runtime::toText(resources->get("RESOURCEID")).trimmed();
            if (resource == QLatin1String("OEORDER") || resource == QLatin1String("OEORD"))
                return true;
        }
    }
    return false;
}

} // namespace

void Security_TransferAllow() {
    Steps step(QStringLiteral("modGeneral.Security_TransferAllow"));
    step.run([&] {
        QString sessionUser, company;
        step([&] {
            sessionUser = currentSession().userId();
            company = currentSession().company().id;
        });
        const QString userId = sessionUser.trimmed();
        // The comparison is exact after trimming, capitals included, and this account gets the
        // right before a security view is opened.
        if (userId == QLatin1String("ADMIN")) {
            g_bolTransferAllow = true;
            return;
        }
        // Cleared before the look-ups: if one of them leaves the body by an exception, the flag
        // stays false instead of keeping an earlier grant.
        g_bolTransferAllow = false;
        std::unique_ptr<erp::View> users;
        step([&] { users = currentSession().openView("AS0003", "AS"); });
        if (enabledUser(step, *users, userId))
            g_bolTransferAllow = grantsOrders(step, sessionUser, company);
    });
}

} // namespace modGeneral
