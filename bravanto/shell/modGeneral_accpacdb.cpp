#include "modGeneral_accpacdb.h"

#include "bravanto/Globals.h"
#include "modGeneral_errors.h"
#include "modGeneral_settings.h"

#include "platform/db/DataSources.h"
#include "platform/runtime/Error.h"
#include "platform/settings/KeyStore.h"

namespace modGeneral {

void Open_AccpacDBConnection() {
    g_cnnAccpac = std::make_unique<adodb::Connection>();
    if (g_intEngine != adodb::eDBSQLServer) {
        g_cnnAccpac.reset();
        return;
    }
    try {
        if (!g_objSession)
            throw runtime::Error::standard(runtime::errObjectNotSet);
        const int n = g_intDBIndex + 1;
        const settings::KeyStore store = settings::machineStore();
        const QString user =
            Decrypt(store.value(Slot_Key(n), QStringLiteral("DBUser%1").arg(n), QString()));
        const QString password = Decrypt(
            store.value(Slot_Key(n), QStringLiteral("DBPWD%1").arg(n), QString()).trimmed());
        // The ERP company's database is reached through a data source named like the company.
        g_cnnAccpac->open(
            adodb::dataSourceConnectionText(g_objSession->companyId(), user, password));
    } catch (const runtime::Error& e) {
        // Callers fall back to the ERP's own finders when there is no connection.
        ErrorMessenger(e.number(), e.description(), QString(),
                       QStringLiteral("modGeneral.Open_AccpacDBConnection"));
        g_cnnAccpac.reset();
    }
}

} // namespace modGeneral
