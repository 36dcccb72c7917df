// The side windows the quote window opens: the information card, the address window and the
// quota windows. The quote window's areas call them through replaceable members so tests can
// stand in for them; this is where the real windows are put behind those members.
#include "frmMain.h"

#include "bravanto/Globals.h"
#include "bravanto/sidewindows/frmInfo.h"
#include "bravanto/sidewindows/frmQuotaHistory.h"
#include "bravanto/sidewindows/frmShipBillTo.h"
#include "bravanto/sidewindows/frmUpdQuotas.h"

#include "platform/ui/Modal.h"

#include <QPushButton>

namespace {

// The button beside which the information card opens, by what it shows.
QWidget* infoAnchor(const frmMain& quotes, int mode) {
    switch (mode) {
    case frmInfo::QuoteShipTo:
        return quotes.gkbDetShipToLoc;
    case frmInfo::CreditSummary:
        return quotes.gkbCreditInfo;
    case frmInfo::QuotaSummary:
        return quotes.gkbQuota;
    default:
        return quotes.gkbDetCustomer;
    }
}

} // namespace

void frmMain::connectSideWindows() {
    infoWindow = [this](int mode, const QString& apCustomer, int bvCustomer) {
        frmInfo::Request request;
        request.CustomerDetails = mode;
        request.APCustomer = apCustomer;
        request.BVCustomer = bvCustomer;
        frmInfo::Show_Info(request, infoAnchor(*this, mode));
    };
    shipBillToWindow = [this](int mode, int id, const QString& customer) {
        return frmShipBillTo::Edit_Address(this, mode, id, customer);
    };
    updQuotasWindow = [this](const QString& quoteNumber) {
        frmUpdQuotas window(this);
        window.m_strQuoteNum = quoteNumber;
        ui::showModal(window);
    };
    quotaHistoryWindow = [this] { frmQuotaHistory::Show_History(this); };
    underQuota = [this](const QString& category, double quantity) {
        return Under_Quota(category, quantity);
    };
}
