#include "Configure.h"

#include "frmDefaults.h"
#include "frmMap.h"
#include "frmOption.h"
#include "frmQuota.h"
#include "frmRange.h"
#include "frmTerritory.h"

#include "platform/ui/Modal.h"

#include <QPointer>

configure::Context Configure::context(erp::Session* session, adodb::Connection& connection,
                                      bool winXP, int engine) const {
    configure::Context c = base;
    c.session = session;
    c.connection = &connection;
    c.winXP = winXP;
    c.engine = engine;
    return c;
}

void Configure::Show_Defaults(erp::Session& pSess, adodb::Connection& pConn, bool pWinXP,
                              int pEngine, configure::WhichFrame pFrame, bool pMultiCurI,
                              bool pMultiCurC) {
    configure::frmDefaults window(context(&pSess, pConn, pWinXP, pEngine), pFrame, pMultiCurI,
                                  pMultiCurC, parent);
    window.Form_Load();
    ui::showModal(window);
}

bool Configure::Show_Options(adodb::Connection& pConn, bool pWinXP, int pEngine,
                             configure::WhichOption pOption) {
    configure::frmOption window(context(nullptr, pConn, pWinXP, pEngine), pOption, parent);
    ui::showModal(window);
    return window.optionChanged();
}

void Configure::Show_Territory(erp::Session& pSess, adodb::Connection& pConn, bool pWinXP,
                               int pEngine) {
    configure::frmTerritory window(context(&pSess, pConn, pWinXP, pEngine), parent);
    ui::showModal(window);
}

void Configure::Show_Range(erp::Session& pSess, adodb::Connection& pConn, bool pWinXP, int pEngine,
                           int pRangeType) {
    configure::frmRange window(context(&pSess, pConn, pWinXP, pEngine), pRangeType, parent);
    ui::showModal(window);
}

void Configure::Show_Mapping(erp::Session& pSess, adodb::Connection& pConn, bool pWinXP,
                             int pEngine, int pCustFrom, const QString& pAccpacID) {
    // The library has one mapping window: while it is open, a further call brings it to the
    // front as it stands.
    static QPointer<configure::frmMap> open;
    if (open && open->isVisible()) {
        ui::showModeless(*open, open->parentWidget());
        return;
    }
    open = new configure::frmMap(context(&pSess, pConn, pWinXP, pEngine),
                                 pCustFrom == 0 ? pAccpacID : QString(), parent);
    open->setAttribute(Qt::WA_DeleteOnClose);
    ui::showModeless(*open, parent);
}

void Configure::Show_Quota(erp::Session& pSess, adodb::Connection& pConn, bool pWinXP, int pEngine,
                           const QString& pAccpacID) {
    configure::frmQuota window(context(&pSess, pConn, pWinXP, pEngine), pAccpacID, parent);
    ui::showModal(window);
}

void Configure::Show_Import(erp::Session& pSess, adodb::Connection& pConn, bool pWinXP, int pEngine,
                            configure::BasePricer& pObjBV) {
    if (!base.importWindow) return;
    const QString imported =
        base.importWindow(context(&pSess, pConn, pWinXP, pEngine), pObjBV, parent);
    if (!imported.trimmed().isEmpty()) udtQuoteNum = imported;
}
