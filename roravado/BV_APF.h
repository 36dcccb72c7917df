#pragma once
#include <QString>

namespace erp {
class Session;
}
namespace roravado {
struct KindRequest;
}

// How FindAP_Customer uses its seed.
enum CustType : int { eCustNone = 0, eCustID = 1, eCustName = 2 };

// The ERP finder library's class: the caller makes one, calls one finder method, reads Result1
// (the chosen code; empty when nothing was chosen) and Result2 (its description). Each method
// shows a modal, searchable list of one ERP view through the caller's session. A method only
// ever overwrites a result with a non-empty one, and reports its failures in its own boxes.
class BV_APF {
public:
    QString Result1() const { return m_result1; }
    void setResult1(const QString& value) { m_result1 = value; }
    QString Result2() const { return m_result2; }
    void setResult2(const QString& value) { m_result2 = value; }

    // Active customers; pType eCustID opens with the numbers that begin with the seed,
    // eCustName with the names that contain it.
    void FindAP_Customer(erp::Session& pSess, const QString& pRegistry, bool pWinXP,
                         CustType pType = eCustNone, const QString& pSeed = QString());
    void FindAP_SalesPerson(erp::Session& pSess, const QString& pRegistry, bool pWinXP);
    void FindAP_MiscCharge(erp::Session& pSess, const QString& pRegistry, bool pWinXP,
                           const QString& pCurrency);
    void FindAP_TermsCode(erp::Session& pSess, bool pWinXP, const QString& pRegistry);
    void FindAP_Category(erp::Session& pSess, const QString& pRegistry, bool pWinXP);
    void FindAP_Location(erp::Session& pSess, const QString& pRegistry, bool pWinXP);
    void FindAP_PriceList(erp::Session& pSess, const QString& pRegistry, bool pWinXP);
    void FindAP_StructureCode(erp::Session& pSess, const QString& pRegistry, bool pWinXP);
    void FindAP_SegmentCode(erp::Session& pSess, const QString& pRegistry, bool pWinXP,
                            const QString& pSegment);
    void FindAP_AccountSet(erp::Session& pSess, const QString& pRegistry, bool pWinXP);
    void FindAP_CustAccountSet(erp::Session& pSess, const QString& pRegistry, bool pWinXP);
    void FindAP_GroupCode(erp::Session& pSess, const QString& pRegistry, bool pWinXP);
    void FindAP_ShipVia(erp::Session& pSess, const QString& pRegistry, bool pWinXP);
    // Sales tax groups of a source currency; Result2 is the group's description.
    void FindAP_TaxGroup(erp::Session& pSess, const QString& pRegistry, bool pWinXP,
                         const QString& pCurrency);
    void FindAP_ShipToLocation(erp::Session& pSess, const QString& pRegistry, bool pWinXP,
                               const QString& pCustID);
    // Active items; leaves out category "TCI" when the customer has a quota, "NTC" when not.
    // Result1 is the unformatted item number, Result2 the formatted one.
    void FindAP_Item(erp::Session& pSess, const QString& pRegistry, bool pWinXP, bool pHasQuota);
    void FindAP_UOM(erp::Session& pSess, const QString& pRegistry, bool pWinXP,
                    const QString& pItemNo);
    void FindAP_Currency(erp::Session& pSess, const QString& pRegistry, bool pWinXP);
    void FindAP_TaxClass(erp::Session& pSess, const QString& pRegistry, bool pWinXP,
                         const QString& pAuthority, short pCType, short pCAxis);
    void FindAP_TaxAuthority(erp::Session& pSess, const QString& pRegistry, bool pWinXP);
    void FindAP_Optional52(erp::Session& pSess, const QString& pRegistry, bool pWinXP,
                           const QString& pTable);
    void FindAP_RateType(erp::Session& pSess, const QString& pRegistry, bool pWinXP);
    // Invoices of the last six months; a seed lists the customer numbers that begin with it.
    void FindAP_OEInvoice(erp::Session& pSess, const QString& pRegistry, bool pWinXP,
                          const QString& pSeed = QString());
    void FindAP_DefinedUOM(erp::Session& pSess, const QString& pRegistry, bool pWinXP);
    void FindAP_OptFieldValues(erp::Session& pSess, const QString& pRegistry, bool pWinXP,
                               const QString& pField);
    void FindAP_OptFieldsOE(erp::Session& pSess, const QString& pRegistry, bool pWinXP);
    void FindAP_OptFieldsAR(erp::Session& pSess, const QString& pRegistry, bool pWinXP);
    void FindAP_OptFieldsIC(erp::Session& pSess, const QString& pRegistry, bool pWinXP);

private:
    void run(erp::Session& session, const QString& registry, bool winXP, const QString& method,
             const roravado::KindRequest& request);

    QString m_result1;
    QString m_result2;
};
