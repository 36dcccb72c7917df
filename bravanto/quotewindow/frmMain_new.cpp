// Starting a new quote, cancelling and closing one, clearing and resetting the window.
#include "frmMain.h"

#include "bravanto/quotedata/QuoteStore.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "editbox/TeskEditbox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ShownText.h"
#include "platform/ui/WidgetTree.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>

namespace {

QString displayDate(const QDate& date) {
    QVariant value = date;
    return modGeneral::Display_Date(value);
}

// A box with an input mask holds the mask's own characters when nothing is typed in it: it has
// nothing to clear either. What a cleared box of each mask holds is found once.
bool holdsNothing(const QLineEdit& box) {
    const QString text = box.text();
    if (text.isEmpty()) return true;
    const QString mask = box.inputMask();
    if (mask.isEmpty()) return false;
    static QHash<QString, QString> blanks;
    auto blank = blanks.constFind(mask);
    if (blank == blanks.cend()) {
        QLineEdit probe;
        probe.setInputMask(mask);
        blank = blanks.insert(mask, probe.text());
    }
    return text == *blank;
}

} // namespace

void frmMain::mnuFileNew_Click() {
    if (!m_bolCopy && !Check_ToSaveQuote()) return; // the unsaved quote stays in the window
    Clear_TheForm();
    Enable_AllControls(false, false);
    Enable_QuoteMenus(false);
    Reset_QuoteVariable();
    loadOptionalFields(true); // ---- Order optional fields (frmMain_optfields.cpp).
    msfgMain->setRows(2);
    m_bolLoading = true;
    enableInWindowColour({lblMain[0], txtQuote, gkbQuote, lblMain[1], cboFrom, lblMain[2],
                          lmeCustomer, lblCompany, gkbCustomer});
    gkbDetCustomer->setEnabled(false);
    for (QAction* a : {mnuFileReviseCurrent, mnuDetailSub[6], mnuDetailSub[3], mnuDetailSub[4],
                       mnuPopDetSub[3], mnuPopDetSub[7], mnuPopDetSub[8]})
        a->setEnabled(false);
    msfgMain->setEnabled(false);
    if (autoNumbering()) {
        txtQuote->setText("** New Quote **");
    } else {
        txtQuote->setText("** Enter Quote Number **");
        m_bolNewQuote = true;
    }
    lblQuoteDate->setText(displayDate(g_udtQuote.quDateEnter.date()) + ' ');
    lmeLocation->setText(g_udtQuote.quLocation);
    lblLocName->setText(modGeneral::Return_LocationName(g_udtQuote.quLocation) + ' ');
    chkTranComm->setChecked(g_udtQuote.quCommNote != 0);
    cboFrom->setCurrentIndex(0);
    setPageShown(7, false);
    showPage(0);
    mnuFileAccPacCustomer->setEnabled(true);
    mnuPopupSub[12]->setEnabled(true);
    for (QAction* a : {mnuFileNew, tlbButton[2], mnuPopupSub[3], mnuFileDelete, mnuFileClose})
        a->setEnabled(false);
    if (g_bolTransferAllow) setTransferCommands(false);
    mnuFileCancel->setEnabled(true);
    m_bolLoading = false;
    m_bolQuoteChanged = m_bolDetailChanged = m_bolChargeChanged = false;
    if (quotestore::defaultsInt("anQuote") == 0)
        txtQuote->setFocus();
    else if (!g_bolAutoTransfer) {
        lmeCustomer->setFocus();
        lmeCustomer->setCursorPosition(0);
    }
}

void frmMain::mnuFileCancel_Click() {
    if (ui::MsgBox("Are you sure that you want to cancel\r\nthe current Quote?",
                   ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2,
                   "Cancel Quote") != ui::vbYes)
        return;
    m_bolCopyComIn = false;
    m_lngCopyQuoteID = 0;
    Reset_MainForm();
}

void frmMain::mnuFileClose_Click() {
    if (!mnuFileSave_Click()) {
        // Closing would drop what could not be stored: the quote stays open.
        ui::MsgBox("The current Quote could not be saved, so it was not closed.\r\nYour changes "
                   "are still in the window.",
                   ui::vbOKOnly | ui::vbExclamation, "Close Quote");
        return;
    }
    Reset_MainForm();
    mnuFileReviseCurrent->setEnabled(false);
}

void frmMain::Clear_TheForm() {
    // The grids are emptied and headed cell by cell: each tells its table of them once.
    const ui::GridBatches grids{msfgMain, msfgLocation, msfgTax, msfgCharge, msfgSSplit, flgOption};
    modGeneral::reporter().run(QStringLiteral("frmMain.Clear_TheForm"), [&] {
        // Every way a quote leaves the window comes here: nothing of its lines stays over them.
        Hide_FloatingControls();
        Remove_CommentTextBoxes();
        m_bolLoading = true;
        m_runTexts.release(); // anything a run reset held is cleared anew
        const auto reset = [&](QLineEdit& box, const QString& text) {
            if (!holdForRun(box, text)) ui::showText(box, text);
        };
        // An empty box has nothing to clear (most are, on the way from one quote to the next);
        // nor has a comment box, hidden until it is laid over a line again with that line's text.
        const QList<QLineEdit*> boxes = plainTextBoxes(); // the clearing may change the list
        for (QLineEdit* box : boxes)
            if (!holdsNothing(*box) && !txtComment.contains(box) && !holdForRun(*box, QString()))
                box->clear();
        for (QPlainTextEdit* notes : {txtNotes, txtLostNotes})
            ui::showText(*notes, QString());
        reset(*lmeCustomer, QString());
        for (QComboBox* list : {cboFrom, cboStatus, cboType, cboConfidence, cboReason})
            list->setCurrentIndex(-1);
        for (QLabel* l :
             {lblCompany, lblLocName, lblPLDetail, lblTGDetail, lblTCDetail, lblQuSubtotal,
              lblCredit, lblQuota, lblACCPACNum, lblDateTransfer, lblMain[4]})
            l->clear();
        clearShownFigures();
        // A red credit of the last quote does not stay behind.
        const QColor text = palette().color(QPalette::WindowText);
        for (QLabel* l : {lblCredit, lblMain[4]}) {
            QPalette colours = l->palette();
            if (l == lblCredit)
                colours.setColor(QPalette::Window, palette().color(QPalette::Button));
            colours.setColor(QPalette::WindowText, text);
            ui::showPalette(*l, colours);
        }
        const QDate today = QDate::currentDate();
        lblQuoteDate->setText(displayDate(today) + ' ');
        reset(*lmeShip, displayDate(today));
        reset(*lmeExpiry, displayDate(today.addDays(quotestore::defaultsInt("qdDaysExpire"))));
        for (TeskEditbox* box : {lmeLocation, lmeShipToLoc, lmeShipVia, lmePriceList, lmeTaxGroup,
                                 lmeTermsCode, lmeRateType, lmeRateDate, lmeExchange})
            reset(*box, QString());
        chkTranComm->setChecked(false);
        chkPickSlip->setChecked(false);
        chkConfirm->setChecked(false);
        cboCustType->setCurrentIndex(0);
        m_bolLoading = false;
        Check_ExpiryDateLocking(false);
        // The headings leave the grid its heading row and one empty row: the other rows go
        // before the clearing, which then has only those two to empty.
        msfgMain->setRows(2);
        msfgMain->Clear();
        Set_GridHeadings();
        g_udtQuote = bvQuoteInformation();
        g_udtMiscCharge.clear();
        g_udtTaxInfo = common::TaxInformationArray();
        g_rsLostDetail = adodb::Recordset();
        m_intSplitCount = 0;
        g_intTaxCount = 0;
        g_rsDetails = adodb::Recordset();
        // ---- Totals area (frmMain_totals.cpp): the taxes, charges and split grids empty.
        m_udtSalesSplit = {};
        Show_Taxes();
        Fill_ChargeGrid();
        writeSplitRows();
        clearOptionalFields(); // ---- Order optional fields (frmMain_optfields.cpp).
        showFailure(false);    // a failed transfer's red belongs to the quote it was told of
        // No line is shown: the stock panel shows none either.
        Show_LocationDetails(false);
        vsbMain->hide();
        m_bolValueChanged = m_bolQuoteChanged = m_bolDetailChanged = m_bolOptChanged = false;
        m_bolNewQuote = false;
        m_lngReviseFamily = 0;
        showPage(0);
    });
}

// Between two quotes of a run, a box the next quote writes before anything reads it keeps its
// text until it does (most are the same from one quote to the next): the boxes of Show_QuoteInfo,
// the customer's own of Show_CustomerInfo, the rate page of a multicurrency company and the
// totals' discount boxes, whatever the quote holds. True when the box is held.
bool frmMain::holdForRun(QLineEdit& box, const QString& resetText) {
    if (!m_bolRunReset) return false;
    if (m_runHeldBoxes.isEmpty())
        m_runHeldBoxes = {lmeCustomer,  txtPONumber,  lmeLocation,  lmeShip,        lmeExpiry,
                          lmeShipToLoc, txtDesc,      txtReference, lmeRateType,    lmeRateDate,
                          lmeExchange,  txtContact,   txtFOB,       lmeShipVia,     txtShipViaDesc,
                          lmePriceList, lmeTaxGroup,  lmeTermsCode, txtEmail,       txtTerritory,
                          lmeDiscount,  lmeDiscPercent};
    if (!m_runHeldBoxes.contains(&box)) return false;
    m_runTexts.hold(box, resetText);
    return true;
}

// The figures of the last quote's address panels, currency and totals pages; the window shows
// them again as it shows a quote.
void frmMain::clearShownFigures() {
    for (QLabel* l :
         {lblBillTo,      lblShipTo,      lblOrCur,      lblOrCurDesc,     lblRateTypeDesc,
          lblSubtotalCur, lblItemLines,   lblCommentNum, lblMiscChargeNum, lblItemSubtotal,
          lblMiscTotal,   lblIncludedTax, lblTax,        lblTotalCost,     lblTotalProfit,
          lblAvgMargin,   lblEstWeight,   lblSubtotal,   lblNetAmount,     lblTotalTax,
          lblTotal,       lblTotalCurr})
        l->clear();
    lblTotals[8]->setText(QStringLiteral("Total Cost ()"));
    for (QLineEdit* box : std::initializer_list<QLineEdit*>{lmeDiscount, lmeDiscPercent})
        if (!holdForRun(*box, QString())) box->clear();
}

void frmMain::Reset_QuoteVariable() {
    modGeneral::reporter().run(QStringLiteral("frmMain.Reset_QuoteVariable"), [&] {
        bvQuoteInformation& q = g_udtQuote;
        const QDateTime today = QDate::currentDate().startOfDay();
        const int keptType = q.QuoteTypeID, keptConfid = q.QuoteConfidID;
        q = bvQuoteInformation();
        q.QuoteTypeID = short(keptType);
        q.QuoteConfidID = short(keptConfid);
        q.QuoteStatusID = short(quotestore::defaultsInt("qdStatusOpen"));
        q.quDateEnter = q.quDateShip = q.quDateModify = q.quRateDate = today;
        q.quDateExpire = today.addDays(quotestore::defaultsInt("qdDaysExpire"));
        q.quDateTransfer = QDate(1899, 12, 31).startOfDay();
        q.quCompany = currentSession().companyId().trimmed();
        q.quUserEnter = q.quUserModify = currentSession().userId();
        if (g_rsDefaults.isOpen() && !g_rsDefaults.eof())
            q.quLocation = g_rsDefaults.value("qdLocation").toString();
        q.quCommNote = short(quotestore::defaultsInt("mdTranComm"));
        q.quRevision = 1;
        q.quHomeCurr = currentSession().company().homeCurrency;
        q.quRateEx = 1;
    });
}

void frmMain::Reset_MainForm() {
    resetWindow(true);
}

void frmMain::resetWindow(bool controlsOff) {
    Clear_TheForm();
    if (controlsOff) {
        Enable_AllControls(false, false);
        Enable_QuoteMenus(false);
    }
    setPageShown(7, false);
    showPage(0);
    for (QAction* a : {mnuFileNew, tlbButton[2], mnuPopupSub[3]})
        a->setEnabled(true);
    for (QAction* a : {mnuFileCancel, mnuFileDelete, mnuFileClose})
        a->setEnabled(false);
    enableInWindowColour({lblMain[0], txtQuote, gkbQuote});
    if (g_bolTransferAllow) {
        setTransferCommands(false);
        mnuFileLogView->setEnabled(false);
    }
    if (quotestore::defaultsInt("ccDoCredit") == 1) gkbCreditInfo->show();
    lmeFloat->hide();
    Show_UpdQuotasButton(false, false);
    m_bolQuoteChanged = m_bolDetailChanged = m_bolChargeChanged = false;
    m_bolRevise = m_bolCopy = false;
}
