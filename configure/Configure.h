#pragma once
#include "Context.h"
#include "Enums.h"

#include <QString>

class QWidget;

// The configuration library's public class. The caller makes one for each use, calls one Show_
// method and lets it go. Each method hands its session, connection, themed-look flag and engine
// to the window it opens; nothing is kept between calls. Windows report their own errors.
class Configure {
public:
    // Given to every window opened: the program's finders and dialogs, when it has them.
    configure::Context base;
    QWidget* parent = nullptr;

    QString udtQuoteNum;

    // The company defaults window, modal, on the given page.
    void Show_Defaults(erp::Session& pSess, adodb::Connection& pConn, bool pWinXP, int pEngine,
                       configure::WhichFrame pFrame, bool pMultiCurI, bool pMultiCurC);

    // One option list of the quotes, modal; true when an entry of it was written.
    bool Show_Options(adodb::Connection& pConn, bool pWinXP, int pEngine,
                      configure::WhichOption pOption);

    // Territory validation, modal.
    void Show_Territory(erp::Session& pSess, adodb::Connection& pConn, bool pWinXP, int pEngine);

    // Location ranges (pRangeType 1) or picking-sequence ranges (any other), modal.
    void Show_Range(erp::Session& pSess, adodb::Connection& pConn, bool pWinXP, int pEngine,
                    int pRangeType);

    // The item-number mapping of a customer (pCustFrom 0: the ERP customer pAccpacID),
    // modeless: returns at once; the window goes when it is closed.
    void Show_Mapping(erp::Session& pSess, adodb::Connection& pConn, bool pWinXP, int pEngine,
                      int pCustFrom, const QString& pAccpacID);

    // Customer and category quotas, modal; pAccpacID may be empty.
    void Show_Quota(erp::Session& pSess, adodb::Connection& pConn, bool pWinXP, int pEngine,
                    const QString& pAccpacID);

    // The partner order import, modal, through base.importWindow, pricing Quenta lines with
    // pObjBV. Afterwards udtQuoteNum holds the numbers of the quotes the last Quenta run
    // committed, when there are any; otherwise it keeps its value.
    void Show_Import(erp::Session& pSess, adodb::Connection& pConn, bool pWinXP, int pEngine,
                     configure::BasePricer& pObjBV);

private:
    configure::Context context(erp::Session* session, adodb::Connection& connection, bool winXP,
                               int engine) const;
};
