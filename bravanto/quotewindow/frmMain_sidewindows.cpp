// The side windows the quote window opens: the information card, the address window and the
// quota windows. The quote window's areas call them through replaceable members so tests can
// stand in for them; this is where the real windows are put behind those members.
#include "frmMain.h"

#include "bravanto/Globals.h"
#include "bravanto/sidewindows/frmHistory.h"
#include "bravanto/sidewindows/frmInfo.h"
#include "bravanto/sidewindows/frmQuotaHistory.h"
#include "bravanto/sidewindows/frmShipBillTo.h"
#include "bravanto/sidewindows/frmUpdQuotas.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/Modal.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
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
    connect(gkbHistory, &QPushButton::clicked, this, [this] { gkbHistory_Click(); });
    const std::pair<QPushButton*, const char*> hints[] = {
        {gkbItemTax, "Click to see the individual Item details and tax information."},
        {gkbHistory, "Click to see the individual Sage Accpac History."}};
    for (const auto& [button, hint] : hints) {
        button->setMouseTracking(true);
        watchEvent(button, QEvent::MouseMove, [this, hint = QString(hint)](QEvent*) {
            showStatus(hint);
            return false;
        });
        // The grid has no current line while a line button has the focus.
        watchEvent(button, QEvent::FocusIn, [this](QEvent*) {
            if (msfgMain->Row() != 0) msfgMain->setRow(0);
            return false;
        });
        watchEvent(button, QEvent::KeyPress,
                   [this, button = button](QEvent* event) { return lineButtonTab(button, event); });
    }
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

// Tab from "Item Details" goes on to the transfer-comments box, Shift+Tab back into the lines;
// from "History" Tab goes round to the quote number, Shift+Tab back to the transfer-comments box.
bool frmMain::lineButtonTab(QPushButton* button, QEvent* event) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (key.key() != Qt::Key_Tab && key.key() != Qt::Key_Backtab) return false;
    const bool backward = key.key() == Qt::Key_Backtab || key.modifiers() == Qt::ShiftModifier;
    if (button == gkbItemTax && backward) {
        markLineCell(1, 0);
        return true;
    }
    QWidget* next = button == gkbHistory && !backward ? static_cast<QWidget*>(txtQuote)
                                                       : chkTranComm;
    if (next->isVisible() && next->isEnabled()) next->setFocus(Qt::TabFocusReason);
    return true;
}

// The ERP order history of the quote's customer, a window of its own.
void frmMain::gkbHistory_Click() {
    frmHistory::Show_History(nullptr, g_udtQuote.AccPacID.trimmed(), m_strCustName.trimmed());
}
