// The quote status workflow and the header's type, confidence and transfer-comments boxes.
#include "frmMain.h"

#include "bravanto/quotedata/QuoteStore.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/quotedata/modGeneral_rejected.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QStandardItemModel>
#include <QTabWidget>

namespace {

int role(const char* column) {
    return quotestore::defaultsInt(column);
}

} // namespace

void frmMain::connectStatus() {
    connect(cboStatus, &QComboBox::currentIndexChanged, this, [this] { cboStatus_Click(); });
    for (QComboBox* list : {cboType, cboConfidence})
        connect(list, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_bolLoading) m_bolQuoteChanged = true;
        });
    connect(chkTranComm, &QCheckBox::toggled, this, [this] { m_bolQuoteChanged = true; });
    const std::pair<QWidget*, const char*> hints[] = {
        {cboStatus, "Select a Quote Status."},
        {cboType, "Select a Quote Type (used for reporting purposes)."},
        {cboConfidence, "Select a Quote Confidence (used for reporting purposes)."},
        {chkTranComm, "Select to transfer the Quote comments as Notes."}};
    for (const auto& [control, hint] : hints)
        watchEvent(control, QEvent::FocusIn, [this, hint = QString(hint)](QEvent*) {
            showStatus(hint);
            return false;
        });
    // The moves the locking rules allow are worked out when the list opens.
    watchEvent(cboStatus, QEvent::MouseButtonPress, [this](QEvent*) {
        Offer_StatusMoves();
        return false;
    });
    watchEvent(cboStatus, QEvent::FocusIn, [this](QEvent*) {
        Offer_StatusMoves();
        return false;
    });
}

// ---- The moves are quote data's, shared with the expiring quotes window.
bool frmMain::statusMoveAllowed(int toStatus) const {
    return quotestore::statusMoveAllowed(g_udtQuote.QuoteStatusID, toStatus, isAdmin());
}

void frmMain::Offer_StatusMoves() {
    auto* model = qobject_cast<QStandardItemModel*>(cboStatus->model());
    if (!model) return;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStandardItem* item = model->item(row);
        const bool allowed = statusMoveAllowed(cboStatus->itemData(row).toInt());
        item->setFlags(allowed ? item->flags() | Qt::ItemIsEnabled
                               : item->flags() & ~Qt::ItemIsEnabled);
    }
}

void frmMain::cboStatus_Click() {
    if (m_bolLoading) return;
    m_bolQuoteChanged = true;
    const int position = cboStatus->currentIndex();
    if (position < 0) return;
    const int chosen = cboStatus->itemData(position).toInt();
    const auto backToHeld = [this] {
        cboStatus->setCurrentIndex(
            g_rsQuoteStatus.isOpen()
                ? modGeneral::Return_ListIndex(g_rsQuoteStatus, g_udtQuote.QuoteStatusID)
                : -1);
    };
    const auto enableSave = [this] {
        for (QAction* a : {mnuFileSave, tlbButton[3], mnuPopupSub[4]})
            a->setEnabled(true);
    };
    const auto transfer = [this](bool on) {
        if (g_bolTransferAllow) setTransferCommands(on);
    };
    // The lock's grey text of the lines goes.
    const auto gridTextNormal = [this] {
        if (modGeneral::Records_Exist(g_rsDetails)) paintGridText(*msfgMain, 1, QColor());
    };
    if (!statusMoveAllowed(chosen)) {
        ui::MsgBox("The Quote cannot be set back to this status.\r\nPlease check with your "
                   "Sage Accpac ERP administrator.",
                   ui::vbOKOnly | ui::vbExclamation, "Quote Status");
        // The held status's window stands as it was: its branch does not run again.
        m_bolLoading = true;
        backToHeld();
        m_bolLoading = false;
        enableSave();
        return;
    }
    bvQuoteInformation& q = g_udtQuote;
    if (chosen == role("qdStatusLost")) {
        // ---- The questions are quote data's, shared with the expiring quotes window.
        const modGeneral::RejectAnswer answer = modGeneral::Confirm_QuoteRejected();
        if (answer != modGeneral::RejectAnswer::Rejected) {
            if (answer == modGeneral::RejectAnswer::AddReasons) mnuOptionsSub_Click(3);
            backToHeld();
            m_bolQuoteChanged = false;
        } else {
            Lock_Controls(true);
            openLostDetail();
            QVariant today = QDate::currentDate();
            lblDateLost->setText(' ' + modGeneral::Display_Date(today));
            setPageShown(7, true);
            sstMain->setCurrentIndex(7);
            Show_UpdQuotasButton(false, false);
        }
    } else if (chosen == role("qdStatusOpen") || chosen == role("qdStatusRevise")) {
        Show_UpdQuotasButton(false, false);
        setPageShown(7, false);
        transfer(true);
        tlbButton[2]->setEnabled(true);
        mnuFileReviseCurrent->setEnabled(true);
        if (q.CustFrom == 0) Check_CustOnHold();
        const bool credit = quotestore::defaultsInt("ccDoCredit") == 1;
        if (q.quOnHold && !(credit && q.quOverCredit)) {
            Lock_Controls(false);
            backToHeld();
        } else {
            Enable_AllControls(true, false);
            gridTextNormal();
            if (credit) {
                if (q.quOverCredit) transfer(false);
                if (calculateQuoteTotals) calculateQuoteTotals(true, false);
            }
        }
    } else if (chosen == role("qdStatusWon") || chosen == role("qdStatusExpire") ||
               chosen == role("qdStatusOnHold")) {
        setPageShown(7, false);
        Lock_Controls(false);
        transfer(false);
        if (chosen != role("qdStatusWon"))
            Show_UpdQuotasButton(false, false);
        else if (quotestore::defaultsInt("Configure") == 2)
            Show_UpdQuotasButton(!q.quUpdQuota, !q.quUpdQuota);
    } else {
        setPageShown(7, false);
        transfer(false);
    }
    enableSave();
}

// The quote's rejected-quote row, a new one when it has none, dated today; it is stored with
// the quote.
void frmMain::openLostDetail() {
    Get_LostDetailInfo(); // ---- Rejected quote (frmMain_rejected.cpp): the stored record shown.
    modGeneral::reporter().run(QStringLiteral("frmMain.Get_LostDetailInfo"), [&] {
        if (!modGeneral::Records_Exist(g_rsLostDetail)) g_rsLostDetail.addNew();
        g_rsLostDetail.setValue("ldDateLost", QDate::currentDate());
        g_rsLostDetail.setValue("QuoteID", g_udtQuote.QuoteID);
    });
}
