#pragma once
#include "platform/db/Types.h"

#include <QString>

namespace adodb {
class Connection;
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

// The finder library's class: the caller makes one, calls one method, reads its results.
class SQLFinder {
public:
    // Shows the users of the quote database (table Users, by user name) modally; ResultID is
    // the picked user's UserID, 0 when nothing was picked. Failures show the library's box.
    void Find_Users(adodb::Connection& pConn, bool& pWinXP, int& pEngine, int& pFind);

    long ResultID() const { return m_lngResultID; }
    QString Result1() const { return m_strResult1; }
    QString Result2() const { return m_strResult2; }
    QString Result3() const { return m_strResult3; }
    float ResultAmt() const { return m_sngResultAmt; }

private:
    void Clear_Results();

    long m_lngResultID = 0;
    QString m_strResult1;
    QString m_strResult2;
    QString m_strResult3;
    float m_sngResultAmt = 0;
};
