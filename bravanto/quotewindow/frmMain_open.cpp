// Opening a quote (by number, through the finder, by key) and showing its record.
#include "frmMain.h"

#include "bravanto/quotedata/QuoteStore.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/pricing/modGeneral_pricing.h"
#include "bravanto/quotedata/modGeneral_quote.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "editbox/TeskEditbox.h"
#include "platform/db/Connection.h"
#include "platform/runtime/Null.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ShownText.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <functional>

namespace {

const QStringList kPlaceholders = {"** Enter Quote Number **", "** New Quote **",
                                   "** New Revision **"};

QString displayDate(const QDateTime& value) {
    QVariant v = value;
    return modGeneral::Display_Date(v);
}

// Holds the painting of the window until the guard goes, then paints it once: the opening
// fills the whole window, and each status message would otherwise paint every half-filled box
// on the way. A box or window the opening shows ends the hold, so nothing stale stands behind
// it. A hidden window paints nothing, so it is not held: the hold walks every widget twice.
class PaintHold : public QObject {
public:
    explicit PaintHold(QWidget* widget) {
        if (!widget || !widget->isVisible() || !widget->updatesEnabled()) return;
        m_widget = widget;
        m_widget->setUpdatesEnabled(false);
        m_widget->window()->installEventFilter(this);
    }
    ~PaintHold() override { release(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowBlocked) release();
        return QObject::eventFilter(watched, event);
    }

private:
    void release() {
        if (!m_widget) return;
        m_widget->window()->removeEventFilter(this);
        m_widget->setUpdatesEnabled(true);
        m_widget = nullptr;
    }
    QPointer<QWidget> m_widget;
};

// Answers the sale-price question once per item, currency and price list while it lives: the
// page shows many lines of few items, and the ERP's sale dates do not change during one opening.
class SalePriceMemo {
public:
    using Check = std::function<bool(const QString&, const QString&, const QString&)>;
    explicit SalePriceMemo(Check& check) : m_check(check), m_original(check) {
        if (!m_original) return;
        m_check = [this](const QString& currency, const QString& item, const QString& list) {
            const QString key =
                QStringList{currency.trimmed(), item.trimmed(), list.trimmed()}.join(QChar(0x1f));
            auto known = m_answers.constFind(key);
            if (known == m_answers.cend())
                known = m_answers.insert(key, m_original(currency, item, list));
            return *known;
        };
    }
    ~SalePriceMemo() { m_check = m_original; }
    SalePriceMemo(const SalePriceMemo&) = delete;
    SalePriceMemo& operator=(const SalePriceMemo&) = delete;

private:
    Check& m_check;
    Check m_original;
    QHash<QString, bool> m_answers;
};

} // namespace

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sstMain->tabBar() && tabBarEvent(event)) return true;
    if (watched == txtQuote) {
        const auto* key =
            event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
        if (key && key->key() == Qt::Key_F5) {
            Find_MSQuotes(eQSOpen);
            return true;
        }
        // A typed a to z goes in as its capital; a pasted or dropped number stays as it came.
        if (key && key->text().size() == 1 &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            const QChar typed = key->text().at(0);
            if (typed >= QLatin1Char('a') && typed <= QLatin1Char('z')) {
                txtQuote->insert(QString(QChar(typed.unicode() - 32)));
                return true;
            }
        }
        // Shift+Tab goes back into the grid of the optional-field or split page from its first
        // row; the focus then moves as the key moves it.
        if (key && (key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Tab) &&
            key->modifiers() == Qt::ShiftModifier) {
            const int page = sstMain->currentIndex();
            ui::FlexGrid* grid = page == 3 ? flgOption : page == 4 ? msfgSSplit : nullptr;
            if (grid && grid->Rows() > 1) grid->setCurrentCell(1, 0);
        }
        // The box's own pop-up menu, or another window made active, takes the focus for a while
        // without the user leaving the box.
        const bool passing =
            (event->type() == QEvent::FocusOut || event->type() == QEvent::FocusIn) && [&] {
                const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
                return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
            }();
        if (event->type() == QEvent::FocusOut && !passing) txtQuote_Validate();
        if (event->type() == QEvent::FocusIn && !passing) {
            takeFocusHint(txtQuote, [this] {
                showStatus(g_udtQuote.QuoteID != 0 || m_bolFormLoad
                               ? "Type in the Quote number and press 'Enter'. You can also use "
                                 "the Quote finder."
                               : "Enter a unique Quote Number.");
                return false;
            });
            m_bolFormLoad = false;
            m_bolValueChanged = false;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// The lists as the sign-on loaded them: one it failed to load is reported by its fill and stays
// empty.
void frmMain::Load_Options() {
    m_bolLoading = true;
    modGeneral::Load_Options(g_rsQuoteStatus, *cboStatus, modGeneral::eQuoteStatus);
    modGeneral::Load_Options(g_rsQuoteType, *cboType, modGeneral::eQuoteType);
    modGeneral::Load_Options(g_rsQuoteConfid, *cboConfidence, modGeneral::eQuoteConfid);
    modGeneral::Load_Options(g_rsReasons, *cboReason, modGeneral::eReason);
    for (QComboBox* list : {cboStatus, cboType, cboConfidence, cboReason})
        list->setCurrentIndex(-1);
    m_bolLoading = false;
}

void frmMain::txtQuote_Enter() {
    m_bolValueChanged = false;
    // The number typed is the one opened, whatever the save of the open quote shows meanwhile.
    const QString typed = txtQuote->text();
    if (!Check_ToSaveQuote()) {
        // The quote that could not be saved stays, under its own number.
        if (g_udtQuote.QuoteID != 0) txtQuote->setText(g_udtQuote.QuoteNumber.trimmed());
        return;
    }
    Get_QuoteInfo(false, 0, typed);
}

void frmMain::txtQuote_Validate() {
    if (!m_bolValueChanged && !(m_bolNewQuote && !autoNumbering())) return;
    m_bolValueChanged = false;
    if (g_udtQuote.QuoteID != 0) {
        txtQuote->setText(g_udtQuote.QuoteNumber.trimmed()); // a stored quote keeps its number
        return;
    }
    if (autoNumbering()) {
        txtQuote->setText(m_bolRevise ? "** New Revision **" : "** New Quote **");
        return;
    }
    const QString typed = txtQuote->text().trimmed();
    if (typed.isEmpty() || kPlaceholders.contains(typed)) return;
    g_udtQuote.QuoteNumber = typed;
    Enable_QuoteHeader(true);
    m_bolQuoteChanged = true;
}

void frmMain::Find_MSQuotes(int statusFilter) {
    ui::HourglassGuard wait;
    if (!Check_ToSaveQuote()) return;
    showStatus("Preparing the Quote Finder...");
    const int id = quoteFinder(statusFilter);
    if (id != 0 && id != g_udtQuote.QuoteID) {
        showStatus("Loading selected Quote...");
        Get_QuoteInfo(true, id, QString());
        return;
    }
    if (g_udtQuote.QuoteID == 0) Reset_MainForm();
    // Nothing was opened: the finder's progress text gives way to the hint of where the user is.
    showFocusHint();
}

bool frmMain::Check_QuoteUser(int quoteID, const QString& quoteNumber) {
    if (!ownQuotesOnly() || isAdmin()) return true;
    if (quoteID <= 0 && quoteNumber.trimmed().isEmpty()) return false;
    return modGeneral::reporter().run(QStringLiteral("frmMain.Check_QuoteUser"), false, [&] {
        const quotestore::Owner owner = quotestore::quoteOwner(quoteID, quoteNumber);
        if (!owner.found || owner.userEnter == currentSession().userId().trimmed()) return true;
        ui::MsgBox("You do not have rights to open the selected Quote.\r\nPlease check with your "
                   "Sage Accpac ERP administrator.",
                   ui::vbOKOnly | ui::vbExclamation, "Insufficient Rights");
        modGeneral::Select_AllText(*txtQuote);
        return false;
    });
}

void frmMain::Get_QuoteInfo(bool byID, int quoteID, const QString& quoteNumber) {
    // The own-quotes rule holds on every road a quote is opened by.
    if (!Check_QuoteUser(byID ? quoteID : 0, byID ? QString() : quoteNumber)) return;
    ui::HourglassGuard wait;
    const PaintHold hold(this);
    // The grids are filled cell by cell: each tells its table of them once, filled.
    const ui::GridBatches grids{msfgMain, msfgLocation, msfgTax, msfgCharge, msfgSSplit, flgOption};
    // What the opening asks the ERP, about the customer and the lines' items, is read once.
    const modGeneral::SharedErpReads erpReads;
    const SalePriceMemo salePrices(checkSalePrice);
    if (!g_bolAutoTransfer) {
        Clear_TheForm();
        // The detail grid stays as the clearing headed it until the lines are shown.
        m_bolDetailGridCleared = true;
    }
    showStatus("Fetching the Quote information...");
    const bool ok = modGeneral::reporter().run(QStringLiteral("frmMain.Get_QuoteInfo"), [&] {
        short split = 0;
        if (!modGeneral::Fetch_QuoteInfo(g_udtQuote, split, byID, quoteID, quoteNumber)) {
            g_udtQuote = bvQuoteInformation();
            if (byID) return;
            Reset_QuoteVariable();
            g_udtQuote.QuoteID = 0;
            Enable_QuoteNumberOnly();
            m_bolLoading = true;
            for (QComboBox* list : {cboStatus, cboType, cboConfidence})
                list->setCurrentIndex(-1);
            m_bolLoading = false;
            if (g_bolAutoTransfer) return;
            txtQuote->setFocus();
            if (ui::MsgBox("The Quote that you requested does not exist in the database.\r\nDo "
                           "you want to use the Quote finder to search for a specific Quote?",
                           ui::vbYesNo | ui::vbInformation, "Quote Not Found") == ui::vbYes)
                Find_MSQuotes(eQSOpen);
            return;
        }
        m_intSplitCount = split;
        // A status the checks below change (a customer on hold, an expiry) is stored at the
        // next save.
        const int read = g_udtQuote.QuoteStatusID;
        if (!g_udtQuote.quTaxGroup.trimmed().isEmpty())
            modGeneral::Get_TaxAuthorities(g_udtQuote.quTaxGroup, g_udtTaxInfo, g_intTaxCount);
        else
            takeCustomerTaxes();
        const bool held = Open_CustomerChecks();
        showTaxClasses();
        Show_QuoteInfo();
        showStatus("Loading the Quote information...");
        // What the loading below changes in the header is stored before the quote is shown.
        m_bolQuoteChanged = false;
        const bvQuoteInformation shown = g_udtQuote;
        m_bolNTCItem = false; // set again by the lines shown
        Get_DetailRecordset(g_udtQuote.QuoteID, g_udtQuote.quCurCode);
        // Read after the lines: the quote's own share is taken from them.
        Get_QuotaInfo(g_udtQuote.AccPacID, QDate::currentDate());
        if (!modGeneral::Get_MiscChargeInfo(g_udtMiscCharge, g_udtQuote.QuoteID,
                                            g_udtQuote.quCurCode)) {
            for (int i : {1, 2, 4})
                mnuPopMiscSub[i]->setEnabled(false);
            msfgCharge->setRows(2);
        }
        // ---- Totals area (frmMain_totals.cpp): charges shown, rejected record, totals.
        Fill_ChargeGrid();
        if (g_udtQuote.QuoteStatusID == quotestore::defaultsInt("qdStatusLost"))
            Get_LostDetailInfo();
        loadOptionalFields(false); // ---- Order optional fields (frmMain_optfields.cpp).
        m_bolDetailChanged = m_bolChargeChanged = false;
        Calculate_QuoteTotals(true, false);
        // Told last, over the quote shown with its lines and totals.
        Check_OverDueInvoice(g_udtQuote.AccPacID);
        // The totals' own figures in the discount boxes mark the header as well: a header
        // the loading left as read is not written, so an opening raises no version that
        // another workstation holding the quote would then find changed.
        if (m_bolQuoteChanged && quotestore::updateDiffers(shown, g_udtQuote)) Save_QuoteInfo();
        m_bolQuoteChanged = false;

        const int status = g_udtQuote.QuoteStatusID;
        const auto is = [&](const char* column) {
            return status == quotestore::defaultsInt(column);
        };
        if (is("qdStatusLost")) {
            setPageShown(7, true);
            Lock_Controls(false);
        } else if (is("qdStatusOpen")) {
            setPageShown(7, false);
            if (g_bolTransferAllow) setTransferCommands(true);
            for (QAction* a : {tlbButton[2], mnuFileReviseCurrent, mnuDetailSub[0], mnuDetailSub[1],
                               mnuPopDetSub[0], mnuPopDetSub[1]})
                a->setEnabled(true);
            for (QAction* a : {mnuDetailSub[3], mnuDetailSub[4], mnuPopDetSub[7], mnuPopDetSub[8]})
                a->setEnabled(false);
            Check_Expired();
            if (g_bolAutoTransferError) return;
            if (!shownTransferred())
                Show_UpdQuotasButton(false, false);
            else if (quotestore::defaultsInt("Configure") == 2)
                Show_UpdQuotasButton(!g_udtQuote.quUpdQuota, !g_udtQuote.quUpdQuota);
        } else if (is("qdStatusWon") || is("qdStatusExpire") || is("qdStatusOnHold") ||
                   is("qdStatusRevise")) {
            setPageShown(7, false);
            Lock_Controls(false);
            if (g_bolTransferAllow) setTransferCommands(false);
            // The quota is updated by hand only for a quote with an "NTC" line.
            const bool ntc =
                g_bolTransferAllow && m_bolNTCItem && quotestore::defaultsInt("Configure") == 2;
            m_bolNTCItem = false;
            Show_UpdQuotasButton(ntc && !g_udtQuote.quUpdQuota, ntc && !g_udtQuote.quUpdQuota);
            if (is("qdStatusOnHold"))
                for (QAction* a : {mnuFileSave, tlbButton[3], mnuPopupSub[4]})
                    a->setEnabled(true);
        } else {
            setPageShown(7, false);
            if (g_bolTransferAllow) setTransferCommands(false);
        }
        gkbDetCustomer->setEnabled(true);
        for (QAction* a : {mnuFileNew, tlbButton[2], mnuPopupSub[3], mnuFileDelete, mnuFileClose})
            a->setEnabled(true);
        m_bolLoading = false;
        // Only the hold found and the expiry the user accepted leave the quote changed.
        m_bolQuoteChanged = held || read != g_udtQuote.QuoteStatusID;
        m_intCurrentRow = -1;
        showStatus("Loading of Quote " + g_udtQuote.QuoteNumber + " completed.");
        if (txtPONumber->isEnabled())
            txtPONumber->setFocus();
        else if (txtQuote->isEnabled())
            txtQuote->setFocus();
        Update_MRUList();
    });
    m_bolDetailGridCleared = false;
    if (!ok) showStatus(QString());
}

// The quote's tax classes and registration numbers stand in the tax entries the save reads.
void frmMain::showTaxClasses() {
    const bvQuoteInformation& q = g_udtQuote;
    const QString classes[] = {q.quTaxClass1, q.quTaxClass2, q.quTaxClass3, q.quTaxClass4,
                               q.quTaxClass5};
    const QString numbers[] = {q.quRegNumber1, q.quRegNumber2, q.quRegNumber3, q.quRegNumber4,
                               q.quRegNumber5};
    for (int k = 1; k <= 5; ++k) {
        g_udtTaxInfo[k].TaxClass = classes[k - 1];
        g_udtTaxInfo[k].RegNumber = numbers[k - 1];
    }
}

void frmMain::Check_Expired() {
    modGeneral::reporter().run(QStringLiteral("frmMain.Check_Expired"), [&] {
        if (g_udtQuote.quDateExpire.date() >= QDate::currentDate()) return;
        const int answer = ui::MsgBox(
            "The current Quote has expired.\r\nDo you want to change the Quote Status to "
            "'Expired'?\r\n\nClick 'Yes' to change the Quote to Expired.\r\nClick 'No' to "
            "continue without making changes.",
            ui::vbYesNo | ui::vbInformation, "Expired Quote");
        if (answer != ui::vbYes) return;
        if (g_bolAutoTransfer) {
            g_bolAutoTransferError = true;
            return;
        }
        g_udtQuote.QuoteStatusID = short(quotestore::defaultsInt("qdStatusExpire"));
        m_bolLoading = true;
        cboStatus->setCurrentIndex(
            g_rsQuoteStatus.isOpen()
                ? modGeneral::Return_ListIndex(g_rsQuoteStatus, g_udtQuote.QuoteStatusID)
                : -1);
        m_bolLoading = false;
        m_bolQuoteChanged = true;
        setPageShown(7, false);
        Lock_Controls(false);
        if (g_bolTransferAllow) setTransferCommands(false);
    });
}

void frmMain::Show_QuoteInfo(const QString& customerNumber, const QString& customerName) {
    const bvQuoteInformation& q = g_udtQuote;
    const auto& r = modGeneral::reporter();
    const QString procedure = QStringLiteral("frmMain.Show_QuoteInfo");
    // What the showing below switches for this quote itself.
    Enable_AllControls(true, true,
                       {gkbNewCustomer, lmeShipToLoc, gkbShipToLoc, gkbFindShipTo, gkbCopyBillTo});
    Enable_QuoteMenus(true, {mnuFileAccPacCustomer, mnuPopupSub[12], mnuFileBravantoCustomer,
                             mnuPopupSub[11], mnuFileNewCustomer, mnuFilePrintOrderChecklist,
                             mnuFilePrintOrderPickSlip, mnuFilePrintOrderConfirm, mnuDetailSub[0],
                             mnuDetailSub[1], mnuDetailSub[3], mnuDetailSub[4], mnuPopDetSub[0],
                             mnuPopDetSub[1], mnuPopDetSub[7], mnuPopDetSub[8]});
    m_bolLoading = true;
    if (q.QuoteID != 0 && (!g_bolAutoTransfer || txtQuote->text().trimmed().isEmpty()))
        ui::showText(*txtQuote, q.QuoteNumber);
    cboFrom->setCurrentIndex(q.CustFrom);
    const bool erpCustomer = q.CustFrom == 0;
    r.run(procedure, [&] {
        if (erpCustomer) {
            ui::showText(*lmeCustomer, q.AccPacID);
            m_strCustName = modGeneral::Return_AccPacName(q.AccPacID);
            return;
        }
        // A customer just made in the window comes with its number and name: no look-up.
        ui::showText(*lmeCustomer, customerNumber.trimmed().isEmpty()
                                       ? modGeneral::Return_BVCustomerNumber(q.CustomerID)
                                       : customerNumber);
        m_strCustName = customerName.trimmed().isEmpty()
                            ? modGeneral::Return_BVCustomerName(q.CustomerID)
                            : customerName;
    });
    showCustomerSource(!erpCustomer);
    enableShipToLocations(erpCustomer);
    if (!m_strCustName.trimmed().isEmpty())
        lblCompany->setText(
            ' ' + m_strCustName.trimmed() +
            (q.CustContact.trimmed().isEmpty() ? QString() : ", " + q.CustContact.trimmed()));
    ui::showText(*txtPONumber, q.quPONumber);
    r.run(procedure, [&] {
        const auto select = [](QComboBox* list, adodb::Recordset& rs, short id) {
            list->setCurrentIndex(rs.isOpen() ? modGeneral::Return_ListIndex(rs, id) : -1);
        };
        select(cboStatus, g_rsQuoteStatus, q.QuoteStatusID);
        select(cboType, g_rsQuoteType, q.QuoteTypeID);
        select(cboConfidence, g_rsQuoteConfid, q.QuoteConfidID);
    });
    lblACCPACNum->setText(q.quACCPACNum.trimmed().isEmpty()
                              ? QString()
                              : "Sage Accpac OE: " + q.quACCPACNum.trimmed());
    const QString transferred = displayDate(q.quDateTransfer);
    lblDateTransfer->setText(transferred.isEmpty() ? QString() : "Transfer Date: " + transferred);
    const bool won = q.QuoteStatusID == quotestore::defaultsInt("qdStatusWon");
    mnuFilePrintOrderChecklist->setEnabled(won);
    mnuFilePrintOrderPickSlip->setEnabled(
        won && mnuFilePrintOrder->menuAction()->isVisible() &&
        (quotestore::defaultsInt("mdPSReprint") == 1 || !q.quPrPickSlip));
    mnuFilePrintOrderConfirm->setEnabled(
        won && mnuFilePrintOrderConfirm->isVisible() &&
        (quotestore::defaultsInt("mdOCReprint") == 1 || !q.quPrConfirm));
    for (QAction* a : {mnuDetailSub[0], mnuDetailSub[1], mnuPopDetSub[0], mnuPopDetSub[1]})
        a->setEnabled(true);
    for (QAction* a : {mnuDetailSub[3], mnuDetailSub[4], mnuPopDetSub[7], mnuPopDetSub[8]})
        a->setEnabled(false);
    lblQuoteDate->setText(' ' + displayDate(q.quDateEnter));
    ui::showText(*lmeLocation, q.quLocation);
    r.run(procedure,
          [&] { lblLocName->setText(' ' + modGeneral::Return_LocationName(q.quLocation)); });
    ui::showText(*lmeShip, displayDate(q.quDateShip));
    ui::showText(*lmeExpiry, displayDate(q.quDateExpire));
    // An ERP customer's box gets its location with the address panels (Show_CustomerSide).
    if (!erpCustomer) ui::showText(*lmeShipToLoc, QString());
    ui::showText(*txtDesc, q.quDesc);
    ui::showText(*txtReference, q.quReference);
    chkTranComm->setChecked(q.quCommNote != 0);
    chkPickSlip->setChecked(q.quPrPickSlip);
    chkConfirm->setChecked(q.quPrConfirm);
    Show_CustomerSide();
    ui::showText(*txtNotes, q.quNotes);
    // ---- Totals area (frmMain_totals.cpp).
    Show_Taxes();
    Show_SalesSplit();
    Set_Multicurrency();
    m_bolLoading = false;
    // What code filled in was not typed: moving the focus checks nothing it left.
    m_bolValueChanged = false;
    if (txtPONumber->isEnabled()) txtPONumber->setFocus();
    if (lmeCustomer->text().trimmed().isEmpty())
        ui::MsgBox("The Customer has been forgotten or lost on the current Quote.\r\nPlease "
                   "re-enter then customer before continuing.",
                   ui::vbOKOnly | ui::vbExclamation, "Customer Missing");
}
