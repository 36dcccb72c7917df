#include "modGeneral_accpacdb.h"

#include "bravanto/Globals.h"
#include "modGeneral_errors.h"

#include "dbsetup/SlotStore.h"
#include "platform/db/DataSources.h"
#include "platform/runtime/Error.h"

namespace modGeneral {

void Open_AccpacDBConnection() {
    g_cnnAccpac = std::make_unique<adodb::Connection>();
    if (g_intEngine != adodb::eDBSQLServer) {
        g_cnnAccpac.reset();
        return;
    }
    try {
        if (!g_objSession) throw runtime::Error::standard(runtime::errObjectNotSet);
        const dbsetup::SlotStore::Login login = dbsetup::SlotStore().login(g_intDBIndex + 1);
        // The ERP company's database is reached through a data source named like the company.
        g_cnnAccpac->open(
            adodb::dataSourceConnectionText(g_objSession->companyId(), login.user, login.password));
    } catch (const runtime::Error& e) {
        // Callers fall back to the ERP's own finders when there is no connection.
        ErrorMessenger(e.number(), e.description(), QString(),
                       QStringLiteral("modGeneral.Open_AccpacDBConnection"));
        g_cnnAccpac.reset();
    }
}

} // namespace modGeneral
