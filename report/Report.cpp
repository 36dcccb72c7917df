/*
 * Opens the report windows and prints the quote and order documents for a caller. Each method
 * first puts session and engine, and the connection if it has one, into the library's globals,
 * then loads what its work needs, and last shows a window or runs a builder from modPrint's table.
 * A new method must likewise fill the globals before it reaches a window or builder. The state is
 * shared, so a later call overwrites what an earlier one stored, even while that one's window is
 * open.
 */
#include "Report.h"

#include "ReportBuilders.h"
#include "frmConfigure.h"
#include "frmEmail.h"
#include "frmReport.h"
#include "modGeneral.h"
#include "modGeneral_lookups.h"
#include "modGeneral_quote.h"
#include "modPrint.h"

#include "platform/erp/Session.h"
#include "platform/ui/Modal.h"

#include <optional>

namespace bvreport {

namespace {

// Stores what the caller hands over, as every method does first; the library never owns
// session or connection. The multicurrency flag is the caller's where the method takes one,
// else the ERP's, so that no method works with what an earlier call left.
void takeContext(erp::Session& session, adodb::Connection* connection, int engine,
                 std::optional<bool> multiCurr = std::nullopt) {
    // Only the address is kept, so the session must outlive whatever still reads the global.
    g_objSession = &session;
    // Show_Emailer hands over no connection; the one stored earlier then stays in place.
    if (connection) g_cnnBV = connection;
    g_intEngine = engine;
    // Tested for presence, not truth: a caller's false is kept and does not fall through to the
    // ERP's setting.
    g_bolMultiCurr = multiCurr ? *multiCurr : modGeneral::Return_MultiCurrency();
}

void loadOptionLists() {
    modGeneral::Get_QuoteStatus(0);
    modGeneral::Get_QuoteType(0);
    modGeneral::Get_QuoteConfid(0);
    modGeneral::Get_Reasons(0);
}

void loadTaxAuthorities(const QString& group) {
    modGeneral::Get_TaxAuthorities(group, g_udtTaxInfo, g_intTaxCount);
}

} // namespace

bool Report::Show_Printers(erp::Session& pSess, adodb::Connection& pConn, bool pWinXP, int pEngine,
                           int pFrame) {
    return modGeneral::reporter().run(QStringLiteral("clsReport.Show_Printers"), false, [&] {
        takeContext(pSess, &pConn, pEngine);
        g_bolWinXP = pWinXP;
        g_strSection = sectionOf(pSess.company().id);
        modGeneral::Get_Defaults();
        modGeneral::Get_ModuleVersions();
        if (frmConfigure* open = frmConfigure::openInstance()) {
            // Open beside the Reports window: brought forward on the page asked for.
            open->showPage(pFrame);
            open->raise();
            return true;
        }
        frmConfigure window(pFrame);
        // The window lives on the stack, so Qt must not delete it when it closes; the end of the
        // block destroys it.
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        ui::showModal(window);
        return true;
    });
}

bool Report::Open_Reports(erp::Session& pSess, adodb::Connection& pConn, bool pWinXP, int pEngine,
                          int pWhichReport, bool pMultiCurr, const QString& pSessUser,
                          long pQuoteID, const QString& pCustGroup, bool pOwnQuotes, bool pEmailIt,
                          short pShowCust) {
    Q_UNUSED(pEmailIt);
    return modGeneral::reporter().run(QStringLiteral("clsReport.Open_Reports"), false, [&] {
        takeContext(pSess, &pConn, pEngine, pMultiCurr);
        g_bolWinXP = pWinXP;
        g_strSessUser = pSessUser;
        loadOptionLists();
        modGeneral::Get_Defaults();
        loadTaxAuthorities(pCustGroup);
        // Set before instance() is called, so that a window made there finds this call's quote and
        // report kind.
        g_lngQuoteID = pQuoteID;
        g_bolOwnQuotes = pOwnQuotes;
        g_intWhichReport = pWhichReport;
        g_intShowCust = pShowCust;
        g_strSection = sectionOf(pSess.company().id);
        modGeneral::Get_ModuleVersions();
        // Asked before instance(), after which a new window could no longer be told from an old
        // one.
        const bool existed = frmReport::openInstance() != nullptr;
        frmReport& window = frmReport::instance();
        // A window already open is not shown again, only raised and activated, though the globals
        // now hold this call's values.
        if (!existed) ui::showModeless(window, parent);
        window.raise();
        window.activateWindow();
        return true;
    });
}

bool Report::Print_CurrentQuote(erp::Session& pSess, adodb::Connection& pConn, int pEngine,
                                bool pMultiCurr, long pQuoteID, const QString& pCustGroup,
                                short pShowCust, const QString& pReportString, bool pExportIt,
                                bool pPreview) {
    return modGeneral::reporter().run(QStringLiteral("clsReport.Print_CurrentQuote"), false, [&] {
        takeContext(pSess, &pConn, pEngine, pMultiCurr);
        loadOptionLists();
        modGeneral::Get_Defaults();
        loadTaxAuthorities(pCustGroup);
        g_strSection = sectionOf(pSess.company().id);
        modGeneral::Get_ModuleVersions();
        const auto& build = modPrint::builders().Print_Quote;
        // An empty table entry gives false without a call. The builders take preview before
        // export, the reverse of this method's own order; both are bool, so a swap would compile
        // unnoticed.
        const bool done = build && build(pQuoteID, pReportString, pShowCust, pPreview, pExportIt);
        // An export without a format fails without a word of its own; the quote window's
        // Reports menu chooses one.
        if (pExportIt && !done && modPrint::Export_FormatCode() < 0) modPrint::Show_ExportFailure();
        return done;
    });
}

namespace {

// The order documents and the expiration report: no handler of their own beyond the builders'.
template <class F>
bool runDocument(erp::Session& session, adodb::Connection& connection, int engine, bool optionLists,
                 F&& build) {
    // No multicurrency flag comes with these documents, so takeContext asks modGeneral for it each
    // time.
    takeContext(session, &connection, engine);
    // True for the picking slip and the confirmation, false for the checklist and the expiration
    // report.
    if (optionLists) loadOptionLists();
    modGeneral::Get_Defaults();
    g_strSection = sectionOf(session.company().id);
    modGeneral::Get_ModuleVersions();
    // Runs only once the globals above are set; its result becomes the method's own.
    return build();
}

} // namespace

bool Report::Print_OrderChecklist(erp::Session& pSess, adodb::Connection& pConn, int pEngine,
                                  long pQuoteID, const QString& pReportString, bool pExportIt,
                                  bool pPreview) {
    return runDocument(pSess, pConn, pEngine, false, [&] {
        const auto& build = modPrint::builders().Print_Checklist;
        return build && build(pQuoteID, pReportString, pPreview, pExportIt);
    });
}

bool Report::Print_OrderPickingSlip(erp::Session& pSess, adodb::Connection& pConn, int pEngine,
                                    long pQuoteID, const QString& pReportString, bool pExportIt,
                                    bool pPreview, bool pQuantAsInt) {
    return runDocument(pSess, pConn, pEngine, true, [&] {
        const auto& build = modPrint::builders().Print_PickingSlip;
        return build && build(pQuoteID, pReportString, pPreview, pExportIt, pQuantAsInt);
    });
}

bool Report::Print_OrderConfirmation(erp::Session& pSess, adodb::Connection& pConn, int pEngine,
                                     long pQuoteID, const QString& pReportString, bool pExportIt,
                                     bool pPreview) {
    return runDocument(pSess, pConn, pEngine, true, [&] {
        const auto& build = modPrint::builders().Print_Confirmation;
        return build && build(pQuoteID, pReportString, pPreview, pExportIt);
    });
}

// Concerns no single quote, so its builder gets just the location and the two flags.
bool Report::Print_QuoteExpiration(erp::Session& pSess, adodb::Connection& pConn, int pEngine,
                                   const QString& pReportString, bool pExportIt, bool pPreview) {
    return runDocument(pSess, pConn, pEngine, false, [&] {
        const auto& build = modPrint::builders().Print_Expiration;
        return build && build(pReportString, pPreview, pExportIt);
    });
}

// No reporter().run wraps this method, so an exception raised here goes on to the caller. Defaults
// and option lists are not loaded here; the window meets those an earlier call left.
bool Report::Show_Emailer(erp::Session& pSess, bool pWinXP, int pEngine) {
    takeContext(pSess, nullptr, pEngine);
    g_bolWinXP = pWinXP;
    g_strSection = sectionOf(pSess.company().id);
    modGeneral::Get_ModuleVersions();
    const bool existed = frmEmail::openInstance() != nullptr;
    frmEmail& window = frmEmail::instance();
    if (!existed) ui::showModeless(window, parent);
    window.raise();
    return true;
}

} // namespace bvreport
