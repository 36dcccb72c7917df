#pragma once
// The report library's public class. The caller makes one, calls one method and lets it go;
// what the method stores stays with the library for the windows it opened. Each method says
// whether it output anything (a window shown, a report printed, previewed or exported).

#include "ReportState.h"

#include <QString>

class QWidget;

namespace adodb {
class Connection;
}
namespace erp {
class Session;
}

namespace bvreport {

class Report {
public:
    // The caller's window: the modeless windows opened stay in front of it without blocking it.
    QWidget* parent = nullptr;

    // The report options window, modal, on a page; false when it could not be shown.
    bool Show_Printers(erp::Session& pSess, adodb::Connection& pConn, bool pWinXP, int pEngine,
                       int pFrame);
    // The Reports window, modeless, on a kind.
    bool Open_Reports(erp::Session& pSess, adodb::Connection& pConn, bool pWinXP, int pEngine,
                      int pWhichReport, bool pMultiCurr, const QString& pSessUser,
                      long pQuoteID = 0, const QString& pCustGroup = QString(),
                      bool pOwnQuotes = false, bool pEmailIt = false, short pShowCust = 0);
    // The documents of one quote; export wins over preview, neither prints.
    bool Print_CurrentQuote(erp::Session& pSess, adodb::Connection& pConn, int pEngine,
                            bool pMultiCurr, long pQuoteID, const QString& pCustGroup,
                            short pShowCust, const QString& pReportString, bool pExportIt,
                            bool pPreview);
    bool Print_OrderChecklist(erp::Session& pSess, adodb::Connection& pConn, int pEngine,
                              long pQuoteID, const QString& pReportString, bool pExportIt,
                              bool pPreview);
    bool Print_OrderPickingSlip(erp::Session& pSess, adodb::Connection& pConn, int pEngine,
                                long pQuoteID, const QString& pReportString, bool pExportIt,
                                bool pPreview, bool pQuantAsInt = false);
    bool Print_OrderConfirmation(erp::Session& pSess, adodb::Connection& pConn, int pEngine,
                                 long pQuoteID, const QString& pReportString, bool pExportIt,
                                 bool pPreview);
    bool Print_QuoteExpiration(erp::Session& pSess, adodb::Connection& pConn, int pEngine,
                               const QString& pReportString, bool pExportIt, bool pPreview);
    // The e-mail window, modeless, with what the last export and quote document left.
    bool Show_Emailer(erp::Session& pSess, bool pWinXP, int pEngine);
};

} // namespace bvreport
