#pragma once
#include <QString>

namespace adodb {
class Connection;
}
namespace erp {
class Session;
}

// The kinds of finder.
enum WhichFinder : int {
    eMSQuote = 0,
    eMSCustomer = 1,
    eMSItem = 2,
    eMSUnitPrice = 3,
    eMSUofM = 4,
    eMSBVPrice = 5,
    eMSCost = 6,
    eMSBVCost = 7,
    eMSCharge = 8,
    eMSMapped = 9,
    eMSDetail = 10,
    eMSRates = 11,
    eMSCreditNote = 12,
    eMSTerritory = 13,
    eMSSAOEInvoice = 14,
    eMSSAICItem = 15,
    eMSUsers = 16,
};

// The quote finder's status filter; 1-6 stand for the status ids of the company's defaults.
enum FindQuote : int {
    eQSAll = 0,
    eQSOpen = 1,
    eQSWon = 2,
    eQSLost = 3,
    eQSExpire = 4,
    eQSRevise = 5,
    eQSOnHold = 6,
};

// The finder library's class: the caller makes one, calls one method, reads its results. A
// method shows the finder window modally and returns when it closes; it never hands an error
// to its caller (its own box shows it). Nothing chosen leaves ResultID 0, the texts empty and
// ResultAmt -1.
class SQLFinder {
public:
    void Find_Quote(erp::Session& pSess, adodb::Connection& pConn, bool& pWinXP, int& pEngine,
                    int& pFind, int& pQuote, QString& pSessUser, bool& pOwnQuotes,
                    const QString& pSeed = QString());
    void Find_Customer(erp::Session& pSess, adodb::Connection& pConn, bool& pWinXP, int& pEngine,
                       int& pFind);
    void Find_Item(erp::Session& pSess, adodb::Connection& pConn, bool& pWinXP, int& pEngine,
                   int& pFind);
    // pConn: the direct connection to the ERP company's database.
    void Find_SAICItem(erp::Session& pSess, adodb::Connection& pConn, bool& pWinXP, int& pEngine,
                       int& pFind, bool& pHasQuota, QString& pAccpacID);
    // pConn: the direct connection to the ERP company's database.
    void Find_SAOEInvoice(erp::Session& pSess, adodb::Connection& pConn, bool& pWinXP, int& pEngine,
                          int& pFind, QString& pCustomer);
    void Find_UofM(erp::Session& pSess, adodb::Connection& pConn, bool& pWinXP, int& pEngine,
                   int& pFind, long& pItem);
    void Find_BVPrice(erp::Session& pSess, adodb::Connection& pConn, bool& pWinXP, int& pEngine,
                      int& pFind, long& pItem, QString& pPriceList, QString& pCurrency,
                      QString& pUofM, float& pFactor);
    void Find_UnitPrice(erp::Session& pSess, adodb::Connection& pConn, bool& pWinXP, int& pEngine,
                        int& pFind, QString& pUofM, QString& pAPItem, QString& pCurrency,
                        QString& pPriceList, float& pFactor, const QString& pLocation = QString());
    void Find_MappedItem(erp::Session& pSess, adodb::Connection& pConn, bool& pWinXP, int& pEngine,
                         int& pFind, QString& pAccpacID);
    void Find_BVCost(erp::Session& pSess, adodb::Connection& pConn, bool& pWinXP, int& pEngine,
                     int& pFind, long& pItem, QString& pItemDesc, QString& pCurrency,
                     QString& pPriceList);
    void Find_Cost(erp::Session& pSess, adodb::Connection& pConn, bool& pWinXP, int& pEngine,
                   int& pFind, QString& pAPItem, QString& pUofM, QString& pLocation);
    void Find_Detail(erp::Session& pSess, adodb::Connection& pConn, bool& pWinXP, int& pEngine,
                     int& pFind, long& pQuote, short& pShowCust, QString& pCurrency);
    void Find_Charge(erp::Session& pSess, adodb::Connection& pConn, bool& pWinXP, int& pEngine,
                     int& pFind, long& pQuote, QString& pCurrency);
    void Find_RateValue(erp::Session& pSess, adodb::Connection& pConn, bool& pWinXP, int& pEngine,
                        int& pFind, QString& pHome, QString& pRate, QString& pSource);
    // Always the credit-note finder.
    void Find_CreditNote(erp::Session& pSess, adodb::Connection& pConn, bool& pWinXP, int& pEngine,
                         QString& pSessUser, bool& pOwnCNotes);
    void Find_Territory(erp::Session& pSess, adodb::Connection& pConn, bool& pWinXP, int& pEngine,
                        int& pFind, QString& pAccpacID);
    // Shows the users of the quote database; needs no session.
    void Find_Users(adodb::Connection& pConn, bool& pWinXP, int& pEngine, int& pFind);
    // The finder options dialog.
    void Show_Settings(bool& pWinXP);

    QString Result1() const { return m_strResult1; }
    float ResultAmt() const { return m_sngResultAmt; }
    long ResultID() const { return m_lngResultID; }
    QString Result2() const { return m_strResult2; }
    QString Result3() const { return m_strResult3; }

private:
    enum Copy { CopyID = 1, Copy1 = 2, Copy2 = 4, Copy3 = 8, CopyAmt = 16 };
    void Reset_ClassResults();
    // Stores the arguments (store), shows the window and copies the results the method hands
    // back.
    template <class Store> void run(const char* method, int copy, Store&& store);

    long m_lngResultID = 0;
    QString m_strResult1;
    QString m_strResult2;
    QString m_strResult3;
    float m_sngResultAmt = 0;
};
