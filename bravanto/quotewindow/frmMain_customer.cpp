// The quote's customer: where it comes from, typing and finding it, and setting it with its
// defaults.
#include "frmMain.h"

#include "bravanto/quotedata/QuoteStore.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/quotedata/modGeneral_customer.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/shell/modGeneral_settings.h"

#include "editbox/TeskEditbox.h"
#include "platform/runtime/Null.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ShownText.h"
#include "roravado/BV_APF.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>

namespace {

// Display text only: hints, tooltips and messages are built from it, and no lookup compares
// against it.
const QString kErpName = QStringLiteral("Sage Accpac ERP");
// Stands in AccPacID while the quote has an own customer, whose real key is CustomerID. Code that
// takes AccPacID for an ERP customer number has to rule this value out first, as cboFrom_Click
// does.
const QString kOwnMarker = QStringLiteral("bv");

// Runs a handler for one kind of event of a widget; the handler says whether it took the event.
class EventHook : public QObject {
public:
    // The hook is a child of the widget it watches, so Qt deletes it together with the widget and
    // nobody has to keep the pointer.
    EventHook(QObject* watched, QEvent::Type type, std::function<bool(QEvent*)> handler)
        : QObject(watched), m_type(type), m_handler(std::move(handler)) {
        watched->installEventFilter(this);
    }

protected:
    // The type is tested first, so the handler sees no other kind of event. Returning true ends
    // the event here and the widget never gets it; the focus hints therefore return false, so that
    // the widget still takes the focus normally.
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == m_type && m_handler(event);
    }

private:
    QEvent::Type m_type;
    std::function<bool(QEvent*)> m_handler;
};

// A field the view does not have reads as an empty text, because hasField is asked before get. An
// absent field thus looks the same to the callers as a blank one.
QString text(const erp::View& view, const QString& field) {
    return view.hasField(field) ? runtime::toText(view.get(field)).trimmed() : QString();
}

// An absent field reads as 0, which the callers take as "keep the tax class", "not on hold" or "no
// percentage".
double number(const erp::View& view, const QString& field) {
    return view.hasField(field) ? runtime::toNumber(view.get(field)) : 0.0;
}

// The customer fields of positions 1 to 5 ("TAXSTTS1" ...), named once: every quote opened
// reads them all.
QStringList numberedFields(const char* stem) {
    // The stem "TAXSTTS" gives "TAXSTTS1" to "TAXSTTS5". The list counts from 0, so position n
    // stands at index n - 1.
    QStringList fields;
    for (int n = 1; n <= 5; ++n)
        fields << QLatin1String(stem) + QString::number(n);
    return fields;
}

// Turns a position into a pointer to the matching member of q, so that loops can both read and
// write the five separate members. n must be 1 to 5 and is not checked here; the pointer lives
// only as long as q does.
QString* taxClass(bvQuoteInformation& q, int n) {
    QString* members[] = {&q.quTaxClass1, &q.quTaxClass2, &q.quTaxClass3, &q.quTaxClass4,
                          &q.quTaxClass5};
    return members[n - 1];
}
QString* regNumber(bvQuoteInformation& q, int n) {
    QString* members[] = {&q.quRegNumber1, &q.quRegNumber2, &q.quRegNumber3, &q.quRegNumber4,
                          &q.quRegNumber5};
    return members[n - 1];
}

// The ERP customer's tax group, and its tax classes (a class of 0 keeps the quote's) and
// registration numbers; where blanksOnly, only those the quote has blank.
void takeTaxFields(const erp::View& v, bvQuoteInformation& q, bool blanksOnly) {
    // Built at the first call and kept, so later calls only look the names up.
    static const QStringList classes = numberedFields("TAXSTTS"),
                             registrations = numberedFields("IDTAXREGI");
    // The group is replaced in both modes: the caller that passes blanksOnly deals with quotes
    // that were stored without one.
    q.quTaxGroup = text(v, "CODETAXGRP");
    for (int n = 1; n <= 5; ++n) {
        if (blanksOnly && !taxClass(q, n)->trimmed().isEmpty()) continue;
        const double cls = number(v, classes[n - 1]);
        // With "3" in the quote, a customer class of 2 gives "2", while 0 or an absent field
        // leaves "3". With blanksOnly the "3" is never compared at all, since the line above skips
        // a position that is filled.
        if (cls > 0) *taxClass(q, n) = QString::number(cls);
    }
    // Unlike the classes, registration numbers have no value that means "keep": without blanksOnly
    // an empty number from the customer empties the quote's.
    for (int n = 1; n <= 5; ++n)
        if (!blanksOnly || regNumber(q, n)->trimmed().isEmpty())
            *regNumber(q, n) = text(v, registrations[n - 1]);
}
QString* salesperson(bvQuoteInformation& q, int n) {
    QString* members[] = {&q.quSalesperson1, &q.quSalesperson2, &q.quSalesperson3,
                          &q.quSalesperson4, &q.quSalesperson5};
    return members[n - 1];
}
// Pairs with salesperson: the same n gives the person and that person's share, so both have to be
// written or cleared together.
double* splitPercent(bvQuoteInformation& q, int n) {
    double* members[] = {&q.quPercentSS1, &q.quPercentSS2, &q.quPercentSS3, &q.quPercentSS4,
                         &q.quPercentSS5};
    return members[n - 1];
}

// Decides whether reading a customer also sets the source currency, rate type, rate date and rate.
// When it is off those four keep what the quote has.
bool multicurrency() {
    return currentSession().company().multicurrency != 0;
}

// An own customer brings no salespersons and its split shows none: the previous ERP customer's
// would be stored with the quote unseen and come back when it is opened.
void clearSalesSplit(bvQuoteInformation& q) {
    // Only the record is cleared here. The count in m_intSplitCount is a window member, which
    // Get_BVCustomer has already set to 0 by the time this runs.
    for (int n = 1; n <= 5; ++n) {
        salesperson(q, n)->clear();
        *splitPercent(q, n) = 0;
    }
}

// What belongs to the previous customer alone: its overdue and level results, and its ship-to
// location, which the new customer's order would otherwise carry.
void clearCustomerChecks(bvQuoteInformation& q) {
    // Run before the new customer is read. The blank location also matters later: Get_AccPacBillTo
    // takes the customer's primary location only when this field is empty.
    q.OverdueInvoices = false;
    q.CIGLevel.clear();
    q.quShipToLoc.clear();
}

} // namespace

void frmMain::watchEvent(QWidget* widget, int type, std::function<bool(QEvent*)> handler) {
    // Focus handlers are wrapped: takeFocusHint gets the widget and a call that runs the original
    // handler, and its result becomes the answer to the event. The old handler is moved into the
    // new one before the assignment replaces it. Other event types reach their handler directly.
    if (type == QEvent::FocusIn)
        handler = [this, widget, handler = std::move(handler)](QEvent* event) {
            return takeFocusHint(widget, [&] { return handler(event); });
        };
    new EventHook(widget, QEvent::Type(type), std::move(handler));
}

// Needs the widgets and menu actions to exist, and is to run once: lambda connections are not
// recognised as duplicates, so a second call would run each handler twice. The finders are stored
// as replaceable functions, and the code that uses them copes with an empty one.
void frmMain::connectCustomer() {
    connect(cboFrom, &QComboBox::currentIndexChanged, this, [this] { cboFrom_Click(); });
    connect(cboCustType, &QComboBox::currentIndexChanged, this, [this] { cboCustType_Click(); });
    // Filling the box from code is not typing: only typing asks for the customer's check.
    connect(lmeCustomer, &TeskEditbox::Change, this, [this] {
        if (m_bolLoading) return;
        m_bolValueChanged = true;
        m_bolQuoteChanged = true;
    });
    connect(lmeCustomer, &TeskEditbox::KeyDown, this, [this](int& key, int&) {
        if (key == Qt::Key_F5 || key == 116) lmeCustomer_F5();
    });
    // Enter checks the number at once without leaving the box (the edit box raises no
    // returnPressed: it hands Enter on as a key).
    connect(lmeCustomer, &TeskEditbox::KeyPress, this, [this](int& key) {
        // The result is dropped because there is no leave to stop; the check itself shows the
        // message and clears the box. After an accepted number m_strOldCustomer equals the text,
        // so leaving the box does not look the customer up again.
        if (key == ui::vbKeyReturn) lmeCustomer_Validate();
    });
    ui::LeaveGuard::addValidator(lmeCustomer, this, [this] { return lmeCustomer_Validate(); });
    watchEvent(lmeCustomer, QEvent::FocusIn, [this](QEvent*) {
        lmeCustomer_GotFocus();
        return false;
    });
    watchEvent(cboFrom, QEvent::FocusIn, [this](QEvent*) {
        showStatus("Select whether the Customer will come from " + kErpName + " or Bravanto.");
        return false;
    });
    watchEvent(cboCustType, QEvent::FocusIn, [this](QEvent*) {
        showStatus("Select the Customer pricing level.");
        return false;
    });
    const std::pair<QPushButton*, const char*> hints[] = {
        {gkbNewCustomer, "Press 'Enter' to create a new Bravanto Customer."},
        {gkbDetCustomer, "Press 'Enter' to view the current Customer details."}};
    // Each handler holds its own QString copy of the hint, as it runs long after this array is
    // gone.
    for (const auto& [button, hint] : hints)
        watchEvent(button, QEvent::FocusIn, [this, hint = QString(hint)](QEvent*) {
            showStatus(hint);
            return false;
        });
    // Built when the button gets the focus, not when it is connected, because the customer source
    // can change while the window is open.
    watchEvent(gkbCustomer, QEvent::FocusIn, [this](QEvent*) {
        showStatus("Press 'Enter' to use the " +
                   (g_udtQuote.CustFrom != 0 ? QStringLiteral("Bravanto") : kErpName) +
                   " Customer finder.");
        return false;
    });
    connect(gkbCustomer, &QPushButton::clicked, this, [this] { gkbCustomer_Click(); });
    connect(gkbNewCustomer, &QPushButton::clicked, this, [this] { gkbNewCustomer_Click(); });
    connect(gkbDetCustomer, &QPushButton::clicked, this, [this] { gkbDetCustomer_Click(); });
    connect(mnuFileAccPacCustomer, &QAction::triggered, this,
            [this] { mnuFileAccPacCustomer_Click(); });
    connect(mnuFileBravantoCustomer, &QAction::triggered, this,
            [this] { mnuFileBravantoCustomer_Click(); });
    connect(mnuFileNewCustomer, &QAction::triggered, this, [this] { gkbNewCustomer_Click(); });

    // seedKind says what the seed text is: 0 when nothing was set, eCustID for a number, eCustName
    // for a name. An empty result means that no customer was chosen.
    erpCustomerFinder = [](int seedKind, const QString& seed) {
        BV_APF finder;
        finder.FindAP_Customer(currentSession(), modGeneral::kAppName, g_bolWinXP,
                               CustType(seedKind), seed);
        return finder.Result1();
    };
    // Returns the chosen CustomerID; the caller takes 0 as no choice.
    ownCustomerFinder = [] {
        SQLFinder finder;
        int engine = g_intEngine;
        int kind = 1;
        finder.Find_Customer(currentSession(), quoteConnection(), g_bolWinXP, engine, kind);
        return int(finder.ResultID());
    };
}

// ---- Customer source.

void frmMain::cboFrom_Click() {
    if (m_bolLoading) return;
    bvQuoteInformation& q = g_udtQuote;
    // 1 is an own customer and 0 an ERP customer, the same values as CustFrom. With nothing
    // selected the index is -1: neither branch runs and CustFrom keeps its value, though the
    // customer box is still emptied below.
    const int position = cboFrom->currentIndex();
    const bool credit = quotestore::defaultsInt("ccDoCredit") == 1;
    if (position == 1) {
        showCustomerSource(true);
        enableShipToLocations(false);
        if (credit) gkbCreditInfo->hide();
        q.AccPacID = kOwnMarker;
    } else if (position == 0) {
        showCustomerSource(false);
        // Read before the number is cleared below. Coming from an own customer it holds the
        // marker, so the ship-to location fields are not switched on for it; an ERP number such as
        // "1200" does switch them on.
        const QString id = q.AccPacID.trimmed();
        if (id != kOwnMarker && !id.isEmpty()) enableShipToLocations(true);
        // With m_bolCustExport set, the source changes but the customer stays: number, CustFrom,
        // box and company label are all left alone, here and in the block further down.
        if (!m_bolCustExport) {
            q.CustomerID = 0;
            q.AccPacID.clear();
        }
        if (credit) gkbCreditInfo->show();
    }
    if (!m_bolCustExport) {
        if (position >= 0) q.CustFrom = short(position);
        // Keeps the Change handler from taking the emptied box for typing. Setting the flag back
        // to plain false is right because this method returns at the top when it is already set.
        m_bolLoading = true;
        lmeCustomer->clear();
        m_bolLoading = false;
        lblCompany->clear();
        gkbDetCustomer->setEnabled(false);
    }
    m_bolQuoteChanged = true;
}

// Switches the commands of the two sources against each other, so that a finder of the wrong
// source cannot be started from the menus. In the popup, entry 12 follows the ERP command and
// entry 11 the own one. New customers can be created for the own source only.
void frmMain::showCustomerSource(bool own) {
    gkbCustomer->setToolTip((own ? QStringLiteral("Bravanto") : kErpName) + " Customer Finder");
    gkbNewCustomer->setEnabled(own);
    mnuFileAccPacCustomer->setEnabled(!own);
    mnuPopupSub[12]->setEnabled(!own);
    for (QAction* a : {mnuFileBravantoCustomer, mnuPopupSub[11], mnuFileNewCustomer})
        a->setEnabled(own);
}

// The box colour is set by hand along with the state: the palette's Base colour when it can be
// typed in, the Button colour when it cannot.
void frmMain::enableShipToLocations(bool on) {
    lmeShipToLoc->setEnabled(on);
    lmeShipToLoc->setBackColor(
        QApplication::palette("QWidget").color(on ? QPalette::Base : QPalette::Button));
    gkbShipToLoc->setEnabled(on);
    gkbFindShipTo->setEnabled(on);
}

void frmMain::cboCustType_Click() {
    if (m_bolLoading) return;
    m_bolQuoteChanged = true;
    // No selection, index -1, is stored as type 0, since the type is also used as the index of
    // this box when the customer is shown.
    g_udtQuote.quCustomerType = short(std::max(0, cboCustType->currentIndex()));
}

// ---- Typing a customer number.

void frmMain::lmeCustomer_GotFocus() {
    // Sets the starting point for lmeCustomer_Validate, which acts only when the text differs from
    // m_strOldCustomer and a change was made since the focus came in.
    m_bolValueChanged = false;
    m_strOldCustomer = lmeCustomer->text().trimmed();
    showStatus(g_udtQuote.CustFrom != 0
                   ? QStringLiteral("Enter a Bravanto Customer number and press 'Enter', or use "
                                    "the Bravanto Customer finder.")
                   : "Enter an " + kErpName + " Customer number and press 'Enter', or use the " +
                         kErpName + " Customer finder.");
    // F5 and the "use the finder" answer set a seed kind that stays set afterwards; each new visit
    // to the box starts without one.
    m_lngCustFindType = 0;
}

bool frmMain::lmeCustomer_Validate() {
    const QString typed = lmeCustomer->text().trimmed();
    // An unchanged number is not looked up again, which would reset the quote to the customer's
    // defaults. An empty box may be left as well, so a user whose wrong number was just cleared is
    // not held in it.
    if (typed == m_strOldCustomer || typed.isEmpty() || !m_bolValueChanged) return true;
    // Both are set inside the lambda and start as false. A path that sets neither lets the focus
    // go and keeps the old starting text, so the number is checked again at a later leave if it
    // was changed.
    bool cancel = false;
    bool taken = false;
    modGeneral::reporter().run(QStringLiteral("frmMain.lmeCustomer_Validate"), [&] {
        if (g_udtQuote.CustFrom != 0) {
            if (modGeneral::Check_BVCustNumber(typed)) {
                // ID 0 means "not known yet": the row is then found by the typed number and brings
                // its own CustomerID.
                SetNew_BVCustomer(0, typed);
                taken = true;
            } else {
                ui::MsgBox("The Bravanto Customer number that you entered does not exist.\r\n"
                           "Please re-enter the Customer number or use the finder.",
                           ui::vbOKOnly | ui::vbExclamation, "Invalid Input");
                lmeCustomer->clear();
                cancel = true;
            }
        } else if (modGeneral::Check_APCustNumber(typed)) {
            SetNew_APCustomer(typed);
            taken = true;
        } else if (ui::MsgBox("The " + kErpName +
                                  " Customer number that you entered does not exist.\r\n"
                                  "Please re-enter the Customer number or use the finder.\r\n"
                                  "Do you want to use the finder now?",
                              ui::vbYesNo | ui::vbExclamation, "Invalid Input") == ui::vbYes) {
            // Tells the finder that the text still in the box is a customer number, so it is
            // passed as a seed of that kind.
            m_lngCustFindType = eCustID;
            mnuFileAccPacCustomer_Click();
            // A finder closed without a choice leaves the unknown number to be checked again.
            const QString shown = lmeCustomer->text().trimmed();
            // With "12X" typed and the quote still on "1200", a finder closed without a choice
            // leaves box and record different, so nothing counts as taken. After a choice they
            // match once the box shows the chosen number.
            taken = !shown.isEmpty() && shown == g_udtQuote.AccPacID.trimmed();
        } else {
            lmeCustomer->clear();
            cancel = true;
        }
    });
    if (quotestore::defaultsInt("Configure") == 2) Show_QuotaHistoryButton();
    // The customer taken counts as the box's starting text for the next leave.
    if (taken) m_strOldCustomer = lmeCustomer->text().trimmed();
    return !cancel;
}

// ---- Finding a customer.

void frmMain::gkbCustomer_Click() {
    if (g_udtQuote.CustFrom == 0)
        mnuFileAccPacCustomer_Click();
    else
        mnuFileBravantoCustomer_Click();
    if (!lmeCustomer->text().trimmed().isEmpty() && quotestore::defaultsInt("Configure") == 2)
        Show_QuotaHistoryButton();
}

void frmMain::lmeCustomer_F5() {
    // F5 takes the typed text as a name, so "Acme" seeds a search by customer name. With an empty
    // box the kind stays as it was.
    if (!lmeCustomer->text().trimmed().isEmpty()) m_lngCustFindType = eCustName;
    gkbCustomer_Click();
}

void frmMain::mnuFileAccPacCustomer_Click() {
    ui::HourglassGuard wait;
    showStatus("Preparing the " + kErpName + " Customer Finder...");
    modGeneral::reporter().run(QStringLiteral("frmMain.mnuFileAccPacCustomer_Click"), [&] {
        const QString chosen =
            erpCustomerFinder
                ? erpCustomerFinder(m_lngCustFindType, lmeCustomer->text().trimmed()).trimmed()
                : QString();
        // An empty result covers both a finder closed without a choice and no finder set; the
        // quote's customer then stays.
        if (!chosen.isEmpty()) SetNew_APCustomer(chosen);
    });
    showStatus("Retrieved information for " + m_strCustName.trimmed() + ".");
}

void frmMain::mnuFileBravantoCustomer_Click() {
    ui::HourglassGuard wait;
    showStatus("Preparing the Bravanto Customer Finder...");
    modGeneral::reporter().run(QStringLiteral("frmMain.mnuFileBravantoCustomer_Click"), [&] {
        const int id = ownCustomerFinder ? ownCustomerFinder() : 0;
        if (id != 0) SetNew_BVCustomer(id, QString());
    });
}

// ---- A new own customer, the details window.

void frmMain::gkbNewCustomer_Click() {
    modGeneral::reporter().run(QStringLiteral("frmMain.gkbNewCustomer_Click"), [&] {
        QString number, name;
        // number and name are filled by the window through references and are used only when it
        // returns true.
        if (!newCustomerWindow || !newCustomerWindow(number, name)) return;
        // The customer's row is not read here; the record is used as it stands once the window
        // closes. Without a positive CustomerID there is no customer to show.
        if (g_udtQuote.CustomerID <= 0) return;
        // An own customer brings no salespersons, so the split starts empty. The tax authorities
        // are then looked up for the quote's tax group before the quote is shown and its totals
        // are calculated.
        m_intSplitCount = 0;
        modGeneral::Get_TaxAuthorities(g_udtQuote.quTaxGroup, g_udtTaxInfo, g_intTaxCount);
        Show_QuoteInfo(number.trimmed(), name.trimmed());
        if (calculateQuoteTotals) calculateQuoteTotals(true, false);
    });
}

// The first argument selects the details shown and which key counts: 1 uses the CustomerID, 0 the
// ERP number. The unused key is passed empty or as 0.
void frmMain::gkbDetCustomer_Click() {
    if (!infoWindow) return;
    if (g_udtQuote.CustFrom != 0)
        infoWindow(1, QString(), g_udtQuote.CustomerID);
    else
        infoWindow(0, g_udtQuote.AccPacID, 0);
}

// ---- Setting a customer.

void frmMain::SetNew_APCustomer(const QString& customerNumber) {
    // The order matters: the number is stored and old results cleared, then the customer's
    // defaults are read, and only after that are item prices checked, the window filled and the
    // totals calculated, because these work on the price list and taxes just read. The hold is
    // dealt with last, when the window already shows the customer.
    modGeneral::reporter().run(QStringLiteral("frmMain.SetNew_APCustomer"), [&] {
        bvQuoteInformation& q = g_udtQuote;
        const QString previous = q.AccPacID.trimmed();
        q.AccPacID = customerNumber.trimmed();
        q.CustomerID = 0;
        // Choosing the same customer again keeps its ship-to location and results; going from
        // "1200" to "1300" drops them.
        if (previous != q.AccPacID) clearCustomerChecks(q);
        // A customer gone since it was chosen keeps the defaults; it is still the quote's.
        Get_APCustomerInfo(q.AccPacID);
        Check_OverDueInvoice(q.AccPacID);
        if (checkItemPricing) checkItemPricing();
        Show_QuoteInfo();
        Get_QuotaInfo(q.AccPacID, QDate::currentDate());
        if (quotestore::defaultsInt("Configure") == 2) Fetch_CIGLevel();
        if (calculateQuoteTotals) calculateQuoteTotals(true, false);
        if (showDetailAmounts && modGeneral::Records_Exist(g_rsDetails)) showDetailAmounts();
        m_bolQuoteChanged = true;
        msfgMain->setEnabled(true);
        // Get_APCustomerInfo has just refreshed this flag from the customer's record. A customer
        // not on hold ends here with the focus moved on; the rest is the hold case.
        if (!q.quOnHold) {
            if (txtPONumber->isEnabled()) txtPONumber->setFocus();
            return;
        }
        ui::MsgBox(kErpName + " customer " + q.AccPacID +
                       " is currently on hold.\r\nYou cannot continue with the Quote at this "
                       "time.\r\n\nThe Quote will be placed on hold.",
                   ui::vbOKOnly | ui::vbExclamation, "Quote On Hold");
        placeOnHold();
    });
}

// The on-hold status in the record and the box (its workflow locks the window).
void frmMain::placeOnHold() {
    // The record gets the status before the box does, so a handler of the box finds both in
    // agreement. With no status list open the box stays as it is, but the window is still locked
    // and the transfer commands are still switched off.
    g_udtQuote.QuoteStatusID = short(quotestore::defaultsInt("qdStatusOnHold"));
    m_bolQuoteChanged = true;
    if (g_rsQuoteStatus.isOpen())
        cboStatus->setCurrentIndex(
            modGeneral::Return_ListIndex(g_rsQuoteStatus, g_udtQuote.QuoteStatusID));
    Lock_Controls(false);
    if (g_bolTransferAllow) setTransferCommands(false);
}

void frmMain::SetNew_BVCustomer(int customerId, const QString& customerNumber) {
    modGeneral::reporter().run(QStringLiteral("frmMain.SetNew_BVCustomer"), [&] {
        bvQuoteInformation& q = g_udtQuote;
        // May be 0 when the customer was typed as a number; Get_BVCustomer then puts the found
        // row's ID here. The marker replaces any ERP number in the same step, so the two keys
        // never name different customers.
        q.CustomerID = customerId;
        q.AccPacID = kOwnMarker;
        clearCustomerChecks(q);
        // Reading an own customer leaves the salespersons alone, so they are cleared here, and
        // only when the row was found.
        if (Get_BVCustomer(customerId, customerNumber.trimmed())) clearSalesSplit(q);
        if (checkItemPricing) checkItemPricing();
        Show_QuoteInfo();
        if (calculateQuoteTotals) calculateQuoteTotals(true, false);
        if (showDetailAmounts && modGeneral::Records_Exist(g_rsDetails)) showDetailAmounts();
        msfgMain->setEnabled(true);
        m_bolQuoteChanged = true;
        if (txtPONumber->isEnabled()) txtPONumber->setFocus();
    });
}

bool frmMain::Get_APCustomerInfo(const QString& customerNumber) {
    return modGeneral::reporter().run(QStringLiteral("frmMain.Get_APCustomerInfo"), false, [&] {
        auto view = modGeneral::Read_ERPRecord("AR0024", "AR", {{"IDCUST", customerNumber}});
        // Leaving before the first assignment means that a customer who is not found changes no
        // default of the quote.
        if (!view) return false;
        const erp::View& v = *view;
        bvQuoteInformation& q = g_udtQuote;
        m_intSplitCount = 0;
        q.quOnHold = number(v, "SWHOLD") != 0;
        q.quShipVia = text(v, "SHPVIACODE");
        q.quShipViaDesc = text(v, "SHPVIADESC");
        q.quCustomerType = short(runtime::toNumber(text(v, "CUSTTYPE")));
        q.quTermsCode = text(v, "CODETERM");
        q.quFOBPoint = text(v, "FOB");
        q.quPriceList = text(v, "PRICLIST");
        q.quCurCode = text(v, "CODECURN");
        takeTaxFields(v, q, false);
        static const QStringList salespersons = numberedFields("CODESLSP"),
                                 splits = numberedFields("PCTSASPLT");
        for (int n = 1; n <= 5; ++n) {
            *salesperson(q, n) = text(v, salespersons[n - 1]);
            *splitPercent(q, n) = number(v, splits[n - 1]);
        }
        // A percentage without a salesperson is dropped, and the count is the number of filled
        // positions, gaps allowed. Persons "A", "", "B" with 60, 10 and 40 become 60, 0 and 40
        // with a count of 2.
        for (int n = 1; n <= 5; ++n) {
            if (salesperson(q, n)->isEmpty())
                *splitPercent(q, n) = 0;
            else
                ++m_intSplitCount;
        }
        q.CustContact = text(v, "NAMECTAC");
        q.quEmail = text(v, "EMAIL1");
        q.quTerritory = text(v, "CODETERR");
        // The customer's currency becomes the source currency. A customer without a rate type uses
        // the company's, which must be settled before the rate is asked for; without a rate
        // function the rate is 1.
        if (multicurrency()) {
            q.quSourceCurr = q.quCurCode;
            q.quRateType = text(v, "IDRATETYPE");
            if (q.quRateType.isEmpty())
                q.quRateType = currentSession().company().rateType.trimmed();
            q.quRateDate = QDate::currentDate().startOfDay();
            q.quRateEx = currencyRate ? currencyRate(q.quRateType, q.quCurCode) : 1.0;
        }
        gkbDetCustomer->setEnabled(true);
        // Has to follow takeTaxFields, which sets the group the authorities are looked up by.
        modGeneral::Get_TaxAuthorities(q.quTaxGroup, g_udtTaxInfo, g_intTaxCount);
        return true;
    });
}

// A quote stored without a tax group (a partner import makes them) takes its customer's tax
// group and authorities, and the classes and registration numbers it lacks. What else the quote
// stores stays as it is: the customer is read for its taxes only.
void frmMain::takeCustomerTaxes() {
    if (g_udtQuote.CustFrom == 0) {
        // The ERP customer's record is read for its taxes alone, as the customer's read takes
        // them.
        bvQuoteInformation& q = g_udtQuote;
        const bool read =
            modGeneral::reporter().run(QStringLiteral("frmMain.Get_APCustomerInfo"), false, [&] {
                auto view = modGeneral::Read_ERPRecord("AR0024", "AR", {{"IDCUST", q.AccPacID}});
                if (!view) return false;
                takeTaxFields(*view, q, true);
                gkbDetCustomer->setEnabled(true);
                return true;
            });
        // Only after a successful read; otherwise the authorities already loaded stay in place.
        if (read) modGeneral::Get_TaxAuthorities(q.quTaxGroup, g_udtTaxInfo, g_intTaxCount);
        return;
    }
    // Get_BVCustomer writes straight into g_udtQuote, far more than the taxes. So the record is
    // copied, the customer read over it, the result set aside and the copy put back. The split
    // count lives outside the record and is saved separately.
    const bvQuoteInformation kept = g_udtQuote;
    const short split = m_intSplitCount;
    const bool read = Get_BVCustomer(kept.CustomerID, QString());
    bvQuoteInformation customer = g_udtQuote;
    g_udtQuote = kept;
    m_intSplitCount = split;
    // Tested only after the record is restored, so a failed read leaves the quote as it was too.
    if (!read) return;
    bvQuoteInformation& q = g_udtQuote;
    q.quTaxGroup = customer.quTaxGroup;
    // Position by position, the quote's own value wins: a class "3" stays, while a blank one takes
    // the customer's "1".
    for (int n = 1; n <= 5; ++n) {
        if (taxClass(q, n)->trimmed().isEmpty()) *taxClass(q, n) = *taxClass(customer, n);
        if (regNumber(q, n)->trimmed().isEmpty()) *regNumber(q, n) = *regNumber(customer, n);
    }
    modGeneral::Get_TaxAuthorities(q.quTaxGroup, g_udtTaxInfo, g_intTaxCount);
}

namespace {

adodb::Recordset ownCustomerRow(int customerId, const QString& customerNumber) {
    // The ID wins when there is one; the number is used only with ID 0. Both values go in as
    // parameters, so a typed number is never part of the statement's text.
    if (customerId != 0)
        return quotedb::open({"sprCustomerOneID",
                              "SELECT * FROM Customer WHERE (CustomerID=?)",
                              {{"CID", adodb::DataType::Integer, 0, customerId}}});
    return quotedb::open({"sprCustomerOneNum",
                          "SELECT * FROM Customer WHERE (CustomerNumber=?)",
                          {{"CNum", adodb::DataType::Text, 20, customerNumber.trimmed()}}});
}

} // namespace

bool frmMain::Get_BVCustomer(int customerId, const QString& customerNumber) {
    return modGeneral::reporter().run(QStringLiteral("frmMain.Get_BVCustomer"), false, [&] {
        adodb::Recordset rs = ownCustomerRow(customerId, customerNumber);
        // No row means false with the quote untouched, which SetNew_BVCustomer and
        // takeCustomerTaxes both depend on.
        if (!modGeneral::Records_Exist(rs)) return false;
        bvQuoteInformation& q = g_udtQuote;
        const auto col = [&](const char* name) {
            return runtime::toText(rs.value(QLatin1String(name))).trimmed();
        };
        m_intSplitCount = 0;
        // Taken from the row, because a search by number starts with CustomerID 0.
        q.CustomerID = rs.field("CustomerID").toInt();
        q.quCustomerType = short(rs.field("cuCustType").toInt());
        q.CustContact = col("cuContact");
        q.quEmail = col("cuEmail1");
        q.quCurCode = col("cuCurCode");
        q.quPriceList = col("cuPriceList");
        q.quTermsCode = col("cuTermsCode");
        q.quTaxGroup = col("cuTaxGroup");
        // Classes are copied as they are, blanks included, unlike the ERP customer's, where 0
        // keeps the previous one. The column name built here lives until the end of its statement,
        // by when col has used it.
        for (int n = 1; n <= 5; ++n) {
            *taxClass(q, n) = col(QStringLiteral("cuTaxClass%1").arg(n).toLatin1());
            *regNumber(q, n) = col(QStringLiteral("cuRegNumber%1").arg(n).toLatin1());
        }
        if (multicurrency()) {
            q.quSourceCurr = q.quCurCode;
            q.quRateType = col("cuRateType");
            if (q.quRateType.isEmpty())
                q.quRateType = currentSession().company().rateType.trimmed();
            q.quRateDate = QDate::currentDate().startOfDay();
            q.quRateEx = currencyRate ? currencyRate(q.quRateType, q.quCurCode) : 1.0;
        }
        q.quTerritory = col("cuTerritory");
        // col reads from this recordset, so no column may be read after this point.
        rs.close();
        gkbDetCustomer->setEnabled(true);
        modGeneral::Get_TaxAuthorities(q.quTaxGroup, g_udtTaxInfo, g_intTaxCount);
        return true;
    });
}

void frmMain::Show_CustomerInfo() {
    const bvQuoteInformation& q = g_udtQuote;
    const auto& r = modGeneral::reporter();
    const QString procedure = QStringLiteral("frmMain.Show_CustomerInfo");
    // The previous value is put back at the end instead of false, since this may run while a
    // larger load is still going on. While the flag is set, the pricing level box does not mark
    // the quote as changed.
    const bool loading = m_bolLoading;
    m_bolLoading = true;
    ui::showText(*txtContact, q.CustContact);
    ui::showText(*txtFOB, q.quFOBPoint);
    cboCustType->setCurrentIndex(q.quCustomerType);
    ui::showText(*lmeShipVia, q.quShipVia);
    ui::showText(*txtShipViaDesc, q.quShipViaDesc);
    ui::showText(*lmePriceList, q.quPriceList);
    ui::showText(*lmeTaxGroup, q.quTaxGroup);
    ui::showText(*lmeTermsCode, q.quTermsCode);
    // The description lookups run in a step of their own; the codes are in their boxes before it,
    // and the email, territory and flag follow outside it.
    r.run(procedure, [&] {
        lblPLDetail->setText(' ' + modGeneral::Return_PriceListDesc(q.quPriceList));
        lblTGDetail->setText(' ' + modGeneral::Return_TaxGroupDesc(q.quTaxGroup));
        lblTCDetail->setText(' ' + modGeneral::Return_TermsCodeDesc(q.quTermsCode));
    });
    ui::showText(*txtEmail, q.quEmail);
    ui::showText(*txtTerritory, q.quTerritory);
    m_bolLoading = loading;
}

bool frmMain::Check_CustOnHold() {
    return modGeneral::reporter().run(QStringLiteral("frmMain.Check_CustOnHold"), false, [&] {
        bvQuoteInformation& q = g_udtQuote;
        if (q.AccPacID.trimmed().isEmpty()) return false;
        auto view = modGeneral::Read_ERPRecord("AR0024", "AR", {{"IDCUST", q.AccPacID}});
        // When the customer cannot be read, the stored hold flag decides.
        if (view) q.quOnHold = number(*view, "SWHOLD") != 0;
        if (!q.quOnHold) return false;
        ui::MsgBox(kErpName + " customer " + q.AccPacID.trimmed() +
                       " is currently on hold.\r\nYou cannot continue with the Quote at this "
                       "time.\r\n\nThe Quote will be placed on hold.",
                   ui::vbOKOnly | ui::vbExclamation, "Quote On Hold");
        // Only the record gets the status here. Unlike placeOnHold, the status box and the locking
        // are left to the caller, who learns of the hold from the result.
        q.QuoteStatusID = short(quotestore::defaultsInt("qdStatusOnHold"));
        m_bolQuoteChanged = true;
        return true;
    });
}

void frmMain::Get_BVDefaultAddress(int customerId) {
    const bvQuoteInformation& q = g_udtQuote;
    // With own rows for both addresses neither panel would use the default, so the customer is not
    // read at all.
    if (q.ShipToID != 0 && q.BillToID != 0) return;
    modGeneral::reporter().run(QStringLiteral("frmMain.Get_BVDefaultAddress"), [&] {
        adodb::Recordset rs = ownCustomerRow(customerId, QString());
        if (!modGeneral::Records_Exist(rs)) return;
        const auto col = [&](const char* name) {
            return runtime::toText(rs.value(QLatin1String(name))).trimmed();
        };
        // Phone and contact are left out of the address lines and added below in their own form,
        // each only when filled: "  Phone: " follows the city line directly and "  Contact: "
        // starts a new line.
        modGeneral::AddressLines a;
        a.name = col("cuFullName");
        a.streets[0] = col("cuAddress1");
        a.streets[1] = col("cuAddress2");
        a.streets[2] = col("cuAddress3");
        a.streets[3] = col("cuAddress4");
        a.city = col("cuCity");
        a.state = col("cuProvState");
        // The city line of an own customer always ends its line; phone and contact follow.
        QString address = modGeneral::Address_Text(a) + QStringLiteral("\r\n");
        QString phone = col("cuPhone");
        if (!phone.isEmpty()) {
            const bool formats = currentSession().company().phoneFormat != 0;
            address += "  Phone: " + (formats ? modGeneral::Format_PhoneFax(phone) : phone);
        }
        if (!col("cuContact").isEmpty()) address += "\r\n  Contact: " + col("cuContact");
        // Each panel is decided on its own: a quote with its own bill-to row but no ship-to row
        // gets the default in the ship-to panel only.
        if (q.ShipToID == 0) lblShipTo->setText(address);
        if (q.BillToID == 0) lblBillTo->setText(address);
    });
}

// ---- The customer side of a quote being shown or opened.

void frmMain::Show_CustomerSide() {
    // The panels are filled from general to particular: first the customer's default addresses,
    // then the quote's own ShipTo and BillTo rows over them. In the other order the defaults could
    // cover the quote's own addresses.
    bvQuoteInformation& q = g_udtQuote;
    const bool erpCustomer = q.CustFrom == 0;
    Show_CustomerInfo();
    lblBillTo->clear();
    lblShipTo->clear();
    if (erpCustomer)
        Get_AccPacBillTo(q.AccPacID);
    else
        Get_BVDefaultAddress(q.CustomerID);
    if (q.ShipToID != 0) Get_BVShipTo(q.ShipToID);
    gkbCopyBillTo->setEnabled(q.BillToID != 0);
    if (q.BillToID != 0) {
        // Get_BVBillTo resets the changed flag when it succeeds. Showing a quote must not lose a
        // change still to be saved, so the flag is kept across the call.
        const bool changed = m_bolQuoteChanged;
        Get_BVBillTo(q.BillToID);
        m_bolQuoteChanged = changed;
    }
    if (erpCustomer) {
        // The first location found wins: the quote's own, then the customer's primary one where
        // Configure is 2, then the code from the user's settings if this customer has it. A
        // fallback goes into the box only; the record is not changed here.
        QString location = q.quShipToLoc.trimmed();
        if (location.isEmpty() && quotestore::defaultsInt("Configure") == 2)
            location = Get_PrimaryShipToLoc();
        if (location.isEmpty() && Check_ShipToLoc())
            location =
                settings::getSetting(modGeneral::kAppName, "General", "ShipToLocText", QString())
                    .trimmed();
        const bool loading = m_bolLoading;
        m_bolLoading = true;
        ui::showText(*lmeShipToLoc, location);
        m_bolLoading = loading;
    }
    const bool credit = quotestore::defaultsInt("ccDoCredit") == 1;
    gkbCreditInfo->setVisible(credit && erpCustomer);
    if (erpCustomer)
        Get_CreditInfo(q.AccPacID, 0);
    else
        Get_CreditInfo(QString(), q.CustomerID);
}

bool frmMain::Open_CustomerChecks() {
    bvQuoteInformation& q = g_udtQuote;
    const bool erpCustomer = q.CustFrom == 0;
    // Check_CustOnHold shows a message and changes the status, so it stands last in the condition
    // below. It is reached only for an ERP customer whose quote is not flagged as held and, with
    // credit checking on, not over its credit.
    const bool credit = quotestore::defaultsInt("ccDoCredit") == 1;
    // The stored hold flag, not the status, says the hold is known: a quote held once and
    // rejected since keeps its status.
    const bool held =
        erpCustomer && !q.quOnHold && !(credit && q.quOverCredit) && Check_CustOnHold();
    const bool quotas = quotestore::defaultsInt("Configure") == 2;
    if (quotas && erpCustomer) Fetch_CIGLevel();
    if (quotas) Show_QuotaHistoryButton();
    return held;
}
