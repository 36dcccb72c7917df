/*
 * Gives callers one method for each kind of finder, and all the finder methods go through run.
 * That resets both sets of results, lets the method store its arguments in the shared call state,
 * shows the window modally and copies back the results the method asked for. The window gets no
 * arguments of its own, so the state has to be filled before it is constructed. Since state and
 * results are shared by the whole library, calls must not overlap. The settings dialog takes a
 * shorter path that leaves the results alone.
 */
#include "SQLFinder.h"

#include "General.h"
#include "frmSetting.h"
#include "frmVEVovado.h"

#include "platform/ui/Modal.h"

using namespace vevovado;

namespace {

// The first five arguments of every method.
void storeCommon(erp::Session* session, adodb::Connection& conn, bool winXP, int engine, int kind) {
    CallState& s = state();
    // A null session keeps the one stored by an earlier call, if there was one.
    if (session) s.session = session;
    // Only the address is stored, so the caller's connection must stay alive for as long as the
    // state is used, beyond the end of the call if need be.
    s.conn = &conn;
    s.winXP = winXP;
    s.engine = engine;
    s.finder = kind;
}

} // namespace

// Resets the object's own copies as well as the shared results. Without the shared part, a window
// closed with nothing chosen would hand back the choice of the call before.
void SQLFinder::Reset_ClassResults() {
    m_lngResultID = 0;
    m_strResult1.clear();
    m_strResult2.clear();
    m_strResult3.clear();
    m_sngResultAmt = 0;
    Clear_Results();
}

// The copy argument is a sum of Copy flags. A result whose flag is not set keeps its reset value,
// even if the window wrote something to the shared results.
template <class Store> void SQLFinder::run(const char* method, int copy, Store&& store) {
    Reset_ClassResults();
    // The reset above comes first, so a failure while storing or showing leaves the object with
    // reset values rather than an older choice. The method name goes to the reporter as the
    // procedure, for example clsSQLFinder.Find_Item.
    reporter().run(QStringLiteral("clsSQLFinder.") + QString::fromLatin1(method), [&] {
        store();
        {
            // The inner block destroys the window before the results are read. A window that
            // closed itself while being set up is never shown, yet the copying below still takes
            // place.
            frmVEVovado window;
            if (!window.closedDuringSetup()) ui::showModal(window);
        }
        const Results& r = results();
        if (copy & CopyID) m_lngResultID = r.id;
        if (copy & Copy1) m_strResult1 = r.text1;
        if (copy & Copy2) m_strResult2 = r.text2;
        if (copy & Copy3) m_strResult3 = r.text3;
        if (copy & CopyAmt) m_sngResultAmt = r.amount;
    });
}

void SQLFinder::Find_Quote(erp::Session& pSess, adodb::Connection& pConn, bool& pWinXP,
                           int& pEngine, int& pFind, int& pQuote, QString& pSessUser,
                           bool& pOwnQuotes, const QString& pSeed) {
    // The flags add up to 1 + 2 + 4 = 7: the id and two texts come back, while Result3 stays empty
    // and ResultAmt 0.
    run("Find_Quote", CopyID | Copy1 | Copy2, [&] {
        storeCommon(&pSess, pConn, pWinXP, pEngine, pFind);
        state().quoteStatus = pQuote;
        state().sessUser = pSessUser;
        state().ownOnly = pOwnQuotes;
        // Stored on each call, so leaving the seed out replaces an earlier one with an empty text.
        state().seed = pSeed;
    });
}

void SQLFinder::Find_Customer(erp::Session& pSess, adodb::Connection& pConn, bool& pWinXP,
                              int& pEngine, int& pFind) {
    // Only the common arguments are stored; fields such as customer and itemId still hold what
    // earlier calls put there.
    run("Find_Customer", CopyID, [&] { storeCommon(&pSess, pConn, pWinXP, pEngine, pFind); });
}

void SQLFinder::Find_Item(erp::Session& pSess, adodb::Connection& pConn, bool& pWinXP, int& pEngine,
                          int& pFind) {
    run("Find_Item", CopyID, [&] { storeCommon(&pSess, pConn, pWinXP, pEngine, pFind); });
}

void SQLFinder::Find_SAICItem(erp::Session& pSess, adodb::Connection& pConn, bool& pWinXP,
                              int& pEngine, int& pFind, bool& pHasQuota, QString& pAccpacID) {
    // The choice comes back as a text alone, so ResultID is 0 even after a choice and the caller
    // has to look at Result1.
    run("Find_SAICItem", Copy1, [&] {
        storeCommon(&pSess, pConn, pWinXP, pEngine, pFind);
        state().hasQuota = pHasQuota;
        state().accpacId = pAccpacID;
    });
}

void SQLFinder::Find_SAOEInvoice(erp::Session& pSess, adodb::Connection& pConn, bool& pWinXP,
                                 int& pEngine, int& pFind, QString& pCustomer) {
    run("Find_SAOEInvoice", Copy1, [&] {
        storeCommon(&pSess, pConn, pWinXP, pEngine, pFind);
        state().customer = pCustomer;
    });
}

void SQLFinder::Find_UofM(erp::Session& pSess, adodb::Connection& pConn, bool& pWinXP, int& pEngine,
                          int& pFind, long& pItem) {
    // The item goes in by its numeric id, and the chosen unit comes back in Result1.
    run("Find_UofM", Copy1, [&] {
        storeCommon(&pSess, pConn, pWinXP, pEngine, pFind);
        state().itemId = pItem;
    });
}

void SQLFinder::Find_BVPrice(erp::Session& pSess, adodb::Connection& pConn, bool& pWinXP,
                             int& pEngine, int& pFind, long& pItem, QString& pPriceList,
                             QString& pCurrency, QString& pUofM, float& pFactor) {
    // Only the amount is copied back. The unit and factor are inputs here: the caller's own
    // variables are not changed by this method.
    run("Find_BVPrice", CopyAmt, [&] {
        storeCommon(&pSess, pConn, pWinXP, pEngine, pFind);
        CallState& s = state();
        s.itemId = pItem;
        s.priceList = pPriceList;
        s.currency = pCurrency;
        s.uofm = pUofM;
        s.factor = pFactor;
    });
}

void SQLFinder::Find_UnitPrice(erp::Session& pSess, adodb::Connection& pConn, bool& pWinXP,
                               int& pEngine, int& pFind, QString& pUofM, QString& pAPItem,
                               QString& pCurrency, QString& pPriceList, float& pFactor,
                               const QString& pLocation) {
    run("Find_UnitPrice", CopyAmt, [&] {
        storeCommon(&pSess, pConn, pWinXP, pEngine, pFind);
        CallState& s = state();
        s.uofm = pUofM;
        s.apItem = pAPItem;
        s.currency = pCurrency;
        s.priceList = pPriceList;
        s.factor = pFactor;
        // The default location is an empty text, and it too is stored, so a location from an
        // earlier Find_Cost does not carry over.
        s.location = pLocation;
    });
}

void SQLFinder::Find_MappedItem(erp::Session& pSess, adodb::Connection& pConn, bool& pWinXP,
                                int& pEngine, int& pFind, QString& pAccpacID) {
    // This is the one method that hands back all three texts; the id is not copied and stays 0.
    run("Find_MappedItem", Copy1 | Copy2 | Copy3, [&] {
        storeCommon(&pSess, pConn, pWinXP, pEngine, pFind);
        state().accpacId = pAccpacID;
    });
}

void SQLFinder::Find_BVCost(erp::Session& pSess, adodb::Connection& pConn, bool& pWinXP,
                            int& pEngine, int& pFind, long& pItem, QString& pItemDesc,
                            QString& pCurrency, QString& pPriceList) {
    run("Find_BVCost", CopyAmt, [&] {
        storeCommon(&pSess, pConn, pWinXP, pEngine, pFind);
        CallState& s = state();
        s.itemId = pItem;
        // The item description travels in accpacId, the field that Find_SAICItem, Find_MappedItem
        // and Find_Territory fill with their pAccpacID. Code that reads the field has to take the
        // kind of finder into account.
        s.accpacId = pItemDesc;
        s.currency = pCurrency;
        s.priceList = pPriceList;
    });
}

void SQLFinder::Find_Cost(erp::Session& pSess, adodb::Connection& pConn, bool& pWinXP, int& pEngine,
                          int& pFind, QString& pAPItem, QString& pUofM, QString& pLocation) {
    // Price list, currency and factor are not set here and keep their earlier values.
    run("Find_Cost", CopyAmt, [&] {
        storeCommon(&pSess, pConn, pWinXP, pEngine, pFind);
        CallState& s = state();
        s.apItem = pAPItem;
        s.uofm = pUofM;
        s.location = pLocation;
    });
}

void SQLFinder::Find_Detail(erp::Session& pSess, adodb::Connection& pConn, bool& pWinXP,
                            int& pEngine, int& pFind, long& pQuote, short& pShowCust,
                            QString& pCurrency) {
    run("Find_Detail", CopyID, [&] {
        storeCommon(&pSess, pConn, pWinXP, pEngine, pFind);
        CallState& s = state();
        s.quoteId = pQuote;
        // Widened from short to the int of the state, which cannot lose anything.
        s.showCust = pShowCust;
        s.currency = pCurrency;
    });
}

void SQLFinder::Find_Charge(erp::Session& pSess, adodb::Connection& pConn, bool& pWinXP,
                            int& pEngine, int& pFind, long& pQuote, QString& pCurrency) {
    // Uses the same quoteId and currency fields as Find_Detail but does not touch showCust.
    run("Find_Charge", CopyID, [&] {
        storeCommon(&pSess, pConn, pWinXP, pEngine, pFind);
        state().quoteId = pQuote;
        state().currency = pCurrency;
    });
}

void SQLFinder::Find_RateValue(erp::Session& pSess, adodb::Connection& pConn, bool& pWinXP,
                               int& pEngine, int& pFind, QString& pHome, QString& pRate,
                               QString& pSource) {
    // The three inputs have fields of their own, so the currency field of the price finders is
    // left as it was.
    run("Find_RateValue", CopyAmt, [&] {
        storeCommon(&pSess, pConn, pWinXP, pEngine, pFind);
        CallState& s = state();
        s.homeCur = pHome;
        s.rateType = pRate;
        s.sourceCur = pSource;
    });
}

void SQLFinder::Find_CreditNote(erp::Session& pSess, adodb::Connection& pConn, bool& pWinXP,
                                int& pEngine, QString& pSessUser, bool& pOwnCNotes) {
    run("Find_CreditNote", CopyID, [&] {
        // The kind is fixed here because the method has no pFind argument. The user and own-only
        // fields are shared with Find_Quote, so each of the two overwrites the other's values.
        storeCommon(&pSess, pConn, pWinXP, pEngine, eMSCreditNote);
        state().sessUser = pSessUser;
        state().ownOnly = pOwnCNotes;
    });
}

void SQLFinder::Find_Territory(erp::Session& pSess, adodb::Connection& pConn, bool& pWinXP,
                               int& pEngine, int& pFind, QString& pAccpacID) {
    run("Find_Territory", Copy1, [&] {
        storeCommon(&pSess, pConn, pWinXP, pEngine, pFind);
        state().accpacId = pAccpacID;
    });
}

void SQLFinder::Find_Users(adodb::Connection& pConn, bool& pWinXP, int& pEngine, int& pFind) {
    // The null session makes storeCommon leave the stored session in place.
    run("Find_Users", CopyID, [&] { storeCommon(nullptr, pConn, pWinXP, pEngine, pFind); });
}

void SQLFinder::Show_Settings(bool& pWinXP) {
    // The dialog reads this flag from the state while it is constructed, so it has to be set
    // first. The other state fields and the results of the last search stay as they are.
    state().winXP = pWinXP;
    frmSetting dialog;
    ui::showModal(dialog);
}
