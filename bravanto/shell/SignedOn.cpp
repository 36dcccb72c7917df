#include "SignedOn.h"

#include "bravanto/Globals.h"

namespace signedOn {

void takeOver(State state) {
    Q_ASSERT(state.connection && state.connection->isOpen());
    Q_ASSERT(state.session && state.session->isSignedOn());
    release();
    g_cnnBV = std::move(state.connection);
    g_objSession = std::move(state.session);
    g_intEngine = state.engine;
    g_intDBIndex = state.dbIndex;
}

void release() {
    g_rsDetails = adodb::Recordset();
    g_rsDefaults = adodb::Recordset();
    for (adodb::Recordset* list :
         {&g_rsQuoteStatus, &g_rsQuoteType, &g_rsQuoteConfid, &g_rsReasons})
        *list = adodb::Recordset();
    g_bolMultiCurrAR = false;
    g_bolMultiCurrIC = false;
    g_bolFractQty = false;
    if (g_cnnBV) g_cnnBV->close();
    g_cnnBV.reset();
    if (g_objSession) g_objSession->signOff();
    g_objSession.reset();
    g_cnnAccpac.reset();
    g_intEngine = adodb::eDBNone;
    g_intDBIndex = 0;
}

} // namespace signedOn
