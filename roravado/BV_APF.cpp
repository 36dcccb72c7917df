/*
 * Lets the user pick an ERP record, such as a customer, an item or a tax class, in a finder window
 * and keeps what was chosen. The public methods differ in the name they pass and in the filter,
 * seed or caption they pack into a KindRequest; all of them end in run. There the name selects the
 * finder kind, the kind's view is opened, the finder is described from both and shown, and its
 * results are copied to m_result1 and m_result2. Session, registry, display flag and the open
 * finder are shared through globals, so one finder at a time is assumed.
 */
#include "BV_APF.h"

#include "Finder.h"
#include "FinderKinds.h"
#include "modGeneral.h"

#include "platform/erp/Filter.h"
#include "platform/erp/Session.h"
#include "platform/erp/View.h"

#include <QDate>

using namespace roravado;
using namespace roravado::modGeneral;

namespace {

// An argument written into a fixed filter as a value, never as filter syntax.
QString equalsTerm(const QString& field, const QString& value) {
    // Only the value is handed over as data; the field name goes in as given, so pass a fixed
    // name. The trim makes "USD " ask for USD, and a blank value still produces a term, compared
    // with an empty text.
    return erp::filterTerm(field, QStringLiteral("="), value.trimmed());
}

// The other request fields keep their defaults, so a caller adds seed, caption or item flags
// afterwards.
KindRequest filtered(const QString& filter) {
    KindRequest r;
    r.fixedFilter = filter;
    return r;
}

// The item finder's flags hold only while its window is open, however the call ends.
struct ItemFinderFlags {
    ItemFinderFlags(bool on, bool hasQuota) : active(on) {
        if (!active) return;
        g_bolHasQuota = hasQuota;
        g_bolItemFinder = true;
    }
    // Puts the flags back to false, not to their earlier values, so item finders must not be
    // nested. For other finders the globals are never touched.
    ~ItemFinderFlags() {
        if (!active) return;
        g_bolHasQuota = false;
        g_bolItemFinder = false;
    }
    bool active;
};
} // namespace

void BV_APF::run(erp::Session& session, const QString& registry, bool winXP, const QString& method,
                 const KindRequest& request) {
    // The name must be one finderKind knows. This lookup runs before guardErp, so a failure here
    // is not handled by it.
    const FinderKind& kind = finderKind(method);
    g_objFinder = nullptr;
    // Declared outside the guarded body so that it outlives the finder, which is described with a
    // reference to it.
    std::unique_ptr<erp::View> view;
    guardErp(QStringLiteral("clsBV_APF.") + method, [&] {
        // These three globals keep their values after the call; g_objSession goes on pointing at
        // the caller's session.
        g_objSession = &session;
        g_strRegistry = registry.trimmed();
        g_bolWinXP = winXP;
        view = session.openView(kind.viewId, kind.moduleId());
        Finder finder;
        // Points at a local of this body, so it has to be cleared before the finder is destroyed.
        g_objFinder = &finder;
        describeFinder(finder, session, *view, kind, request);
        {
            // The inner block ends the flags as soon as ShowFinder returns, before the results are
            // read and the view is closed.
            ItemFinderFlags flags(request.itemFinder, request.hasQuota);
            finder.ShowFinder();
        }
        // An empty result leaves the member as it was, so a value from an earlier call on this
        // object stays. The test comes before the trim: a result of blanks alone is stored as an
        // empty text.
        if (!finder.FinderResult1.isEmpty()) m_result1 = finder.FinderResult1.trimmed();
        if (!finder.FinderResult2.isEmpty()) m_result2 = finder.FinderResult2.trimmed();
        g_objFinder = nullptr;
        view->close();
    });
    // Covers a body left early, before its own reset: once guardErp returns, no pointer to the
    // destroyed finder remains.
    g_objFinder = nullptr;
}

void BV_APF::FindAP_Customer(erp::Session& pSess, const QString& pRegistry, bool pWinXP,
                             CustType pType, const QString& pSeed) {
    // The fixed filter applies whatever the seed is. A type other than the two below passes the
    // seed on without a prepared search.
    KindRequest r = filtered(QStringLiteral("SWACTV=1"));
    r.seed = pSeed;
    if (pType == eCustID) {
        // An ID is matched from its start, a name anywhere: the seed "AB " gives AB% here and %AB%
        // for a name. An empty seed matches by the wildcard alone.
        r.seedPrepare = erp::filterTerm("IDCUST", "LIKE", pSeed.trimmed() + QLatin1Char('%'));
        r.seedDefault = 1;
    } else if (pType == eCustName) {
        r.seedPrepare = erp::filterTerm("NAMECUST", "LIKE",
                                        QLatin1Char('%') + pSeed.trimmed() + QLatin1Char('%'));
        r.seedDefault = 2;
    }
    run(pSess, pRegistry, pWinXP, QStringLiteral("FindAP_Customer"), r);
}

// An empty request adds no filter, seed or caption; the name alone sets this finder apart from the
// other plain ones.
void BV_APF::FindAP_SalesPerson(erp::Session& pSess, const QString& pRegistry, bool pWinXP) {
    run(pSess, pRegistry, pWinXP, QStringLiteral("FindAP_SalesPerson"), {});
}

void BV_APF::FindAP_MiscCharge(erp::Session& pSess, const QString& pRegistry, bool pWinXP,
                               const QString& pCurrency) {
    run(pSess, pRegistry, pWinXP, QStringLiteral("FindAP_MiscCharge"),
        filtered(equalsTerm("CURRENCY", pCurrency)));
}

// Takes pWinXP before pRegistry, unlike the other finders; run still gets the registry first.
void BV_APF::FindAP_TermsCode(erp::Session& pSess, bool pWinXP, const QString& pRegistry) {
    run(pSess, pRegistry, pWinXP, QStringLiteral("FindAP_TermsCode"), {});
}

void BV_APF::FindAP_Category(erp::Session& pSess, const QString& pRegistry, bool pWinXP) {
    run(pSess, pRegistry, pWinXP, QStringLiteral("FindAP_Category"), {});
}

void BV_APF::FindAP_Location(erp::Session& pSess, const QString& pRegistry, bool pWinXP) {
    run(pSess, pRegistry, pWinXP, QStringLiteral("FindAP_Location"), {});
}

void BV_APF::FindAP_PriceList(erp::Session& pSess, const QString& pRegistry, bool pWinXP) {
    run(pSess, pRegistry, pWinXP, QStringLiteral("FindAP_PriceList"), {});
}

void BV_APF::FindAP_StructureCode(erp::Session& pSess, const QString& pRegistry, bool pWinXP) {
    run(pSess, pRegistry, pWinXP, QStringLiteral("FindAP_StructureCode"), {});
}

void BV_APF::FindAP_SegmentCode(erp::Session& pSess, const QString& pRegistry, bool pWinXP,
                                const QString& pSegment) {
    run(pSess, pRegistry, pWinXP, QStringLiteral("FindAP_SegmentCode"),
        filtered(equalsTerm("SEGMENT", pSegment)));
}

void BV_APF::FindAP_AccountSet(erp::Session& pSess, const QString& pRegistry, bool pWinXP) {
    run(pSess, pRegistry, pWinXP, QStringLiteral("FindAP_AccountSet"), {});
}

void BV_APF::FindAP_CustAccountSet(erp::Session& pSess, const QString& pRegistry, bool pWinXP) {
    run(pSess, pRegistry, pWinXP, QStringLiteral("FindAP_CustAccountSet"), {});
}

void BV_APF::FindAP_GroupCode(erp::Session& pSess, const QString& pRegistry, bool pWinXP) {
    run(pSess, pRegistry, pWinXP, QStringLiteral("FindAP_GroupCode"), {});
}

void BV_APF::FindAP_ShipVia(erp::Session& pSess, const QString& pRegistry, bool pWinXP) {
    run(pSess, pRegistry, pWinXP, QStringLiteral("FindAP_ShipVia"), {});
}

void BV_APF::FindAP_TaxGroup(erp::Session& pSess, const QString& pRegistry, bool pWinXP,
                             const QString& pCurrency) {
    // Both conditions must hold, so the fixed one is joined to the currency term by hand.
    run(pSess, pRegistry, pWinXP, QStringLiteral("FindAP_TaxGroup"),
        filtered(QStringLiteral("TType = 1 AND ") + equalsTerm("SRCCURN", pCurrency)));
}

void BV_APF::FindAP_ShipToLocation(erp::Session& pSess, const QString& pRegistry, bool pWinXP,
                                   const QString& pCustID) {
    run(pSess, pRegistry, pWinXP, QStringLiteral("FindAP_ShipToLocation"),
        filtered(equalsTerm("IDCUST", pCustID)));
}

void BV_APF::FindAP_Item(erp::Session& pSess, const QString& pRegistry, bool pWinXP,
                         bool pHasQuota) {
    KindRequest r = filtered(QStringLiteral("INACTIVE=0"));
    r.itemFinder = true;
    // Reaches the finder through g_bolHasQuota, which ItemFinderFlags sets because itemFinder is
    // on.
    r.hasQuota = pHasQuota;
    run(pSess, pRegistry, pWinXP, QStringLiteral("FindAP_Item"), r);
}

void BV_APF::FindAP_UOM(erp::Session& pSess, const QString& pRegistry, bool pWinXP,
                        const QString& pItemNo) {
    run(pSess, pRegistry, pWinXP, QStringLiteral("FindAP_UOM"),
        filtered(equalsTerm("ITEMNO", pItemNo)));
}

void BV_APF::FindAP_Currency(erp::Session& pSess, const QString& pRegistry, bool pWinXP) {
    run(pSess, pRegistry, pWinXP, QStringLiteral("FindAP_Currency"), {});
}

void BV_APF::FindAP_TaxClass(erp::Session& pSess, const QString& pRegistry, bool pWinXP,
                             const QString& pAuthority, short pCType, short pCAxis) {
    KindRequest r = filtered(erp::FilterBuilder()
                                 .equals("CLASSTYPE", int(pCType))
                                 .equals("CLASSAXIS", int(pCAxis))
                                 .equals("AUTHORITY", pAuthority.trimmed())
                                 .text());
    // The caption follows the same two numbers as the filter: type 1 with axis 1 names customer
    // classes, type 1 with axis 2 item classes, and any other pair gets the general wording.
    if (pCType == 1 && pCAxis == 1)
        r.caption = QStringLiteral(" - Sage Accpac Customer Tax Classes for ");
    else if (pCType == 1 && pCAxis == 2)
        r.caption = QStringLiteral(" - Sage Accpac Item Tax Classes for ");
    else
        r.caption = QStringLiteral(" - Sage Accpac Tax Classes for ");
    // Each wording ends in "for ", so the authority must be appended last.
    r.caption += pAuthority.trimmed();
    run(pSess, pRegistry, pWinXP, QStringLiteral("FindAP_TaxClass"), r);
}

void BV_APF::FindAP_TaxAuthority(erp::Session& pSess, const QString& pRegistry, bool pWinXP) {
    run(pSess, pRegistry, pWinXP, QStringLiteral("FindAP_TaxAuthority"), {});
}

void BV_APF::FindAP_Optional52(erp::Session& pSess, const QString& pRegistry, bool pWinXP,
                               const QString& pTable) {
    run(pSess, pRegistry, pWinXP, QStringLiteral("FindAP_Optional52"),
        filtered(equalsTerm("TABLE", pTable)));
}

void BV_APF::FindAP_RateType(erp::Session& pSess, const QString& pRegistry, bool pWinXP) {
    run(pSess, pRegistry, pWinXP, QStringLiteral("FindAP_RateType"), {});
}

void BV_APF::FindAP_OEInvoice(erp::Session& pSess, const QString& pRegistry, bool pWinXP,
                              const QString& pSeed) {
    // The lower bound moves with today's date. addMonths falls back to the last day of a shorter
    // month: from 31 August it gives 28 February, or 29 in a leap year.
    KindRequest r = filtered(erp::filterTerm("INVDATE", ">=", QDate::currentDate().addMonths(-6)));
    // A blank seed leaves the seed fields at their defaults, so only the date bound narrows the
    // list.
    if (!pSeed.trimmed().isEmpty()) {
        r.seedPrepare = erp::filterTerm("CUSTOMER", "LIKE", pSeed + QLatin1Char('%'));
        r.seedDefault = 1;
        r.seed = pSeed;
    }
    run(pSess, pRegistry, pWinXP, QStringLiteral("FindAP_OEInvoice"), r);
}

void BV_APF::FindAP_DefinedUOM(erp::Session& pSess, const QString& pRegistry, bool pWinXP) {
    run(pSess, pRegistry, pWinXP, QStringLiteral("FindAP_DefinedUOM"), {});
}

void BV_APF::FindAP_OptFieldValues(erp::Session& pSess, const QString& pRegistry, bool pWinXP,
                                   const QString& pField) {
    run(pSess, pRegistry, pWinXP, QStringLiteral("FindAP_OptFieldValues"),
        filtered(equalsTerm("OPTFIELD", pField)));
}

void BV_APF::FindAP_OptFieldsOE(erp::Session& pSess, const QString& pRegistry, bool pWinXP) {
    run(pSess, pRegistry, pWinXP, QStringLiteral("FindAP_OptFieldsOE"),
        filtered(QStringLiteral("LOCATION = 1")));
}

// Uses the same filter as FindAP_OptFieldsIC; the two differ only in the name that selects the
// finder kind.
void BV_APF::FindAP_OptFieldsAR(erp::Session& pSess, const QString& pRegistry, bool pWinXP) {
    run(pSess, pRegistry, pWinXP, QStringLiteral("FindAP_OptFieldsAR"),
        filtered(QStringLiteral("LOCATION = 0")));
}

void BV_APF::FindAP_OptFieldsIC(erp::Session& pSess, const QString& pRegistry, bool pWinXP) {
    run(pSess, pRegistry, pWinXP, QStringLiteral("FindAP_OptFieldsIC"),
        filtered(QStringLiteral("LOCATION = 0")));
}
