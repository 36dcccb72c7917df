// The one-line hints of the header's boxes, finder buttons and description labels: written into
// the status bar's first panel when the pointer moves over a control, and for the finder buttons
// also when they take the focus. The boxes' focus hints stand with their leave checks.
#include "frmMain.h"

#include "bravanto/Globals.h"

#include "common/ProductNames.h"
#include "editbox/TeskEditbox.h"
#include "platform/ui/StatusBar.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using Hint = std::function<QString()>;

Hint fixed(const char* text) {
    return [hint = QString::fromLatin1(text)] { return hint; };
}

// The hint that names the quote customer's source: the program's own or the ERP.
Hint bySource(const QString& own, const QString& erpBefore, const QString& erpAfter) {
    return [=] {
        return g_udtQuote.CustFrom != 0 ? own : erpBefore + common::kErpProductName + erpAfter;
    };
}

} // namespace

void frmMain::connectHints() {
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget* old, QWidget* now) { focusMoved(old, now); });
    const auto onMouse = [this](QWidget* control, Hint hint) {
        hintOnMouse(control, std::move(hint));
    };
    const auto onFocus = [this](QWidget* control, const char* text) {
        watchEvent(control, QEvent::FocusIn, [this, hint = QString::fromLatin1(text)](QEvent*) {
            showStatus(hint);
            return false;
        });
    };
    const QString erp = common::kErpProductName;

    // The quote number and the customer.
    onMouse(txtQuote, [this] {
        return autoNumbering() || g_udtQuote.QuoteID != 0
                   ? QStringLiteral("Type in the Quote number and press 'Enter'. You can also "
                                    "use the Quote finder.")
                   : QStringLiteral("Enter a unique Quote Number.");
    });
    onMouse(gkbQuote, fixed("Use the Quote finder to search for an existing Quote."));
    onFocus(gkbQuote, "Press 'Enter' to use the Quote finder.");
    onMouse(
        lmeCustomer,
        bySource("Enter a Bravanto Customer number and press 'Enter', or use the Bravanto "
                 "Customer finder.",
                 "Enter an ",
                 " Customer number and press 'Enter', or use the " + erp + " Customer finder."));
    onMouse(gkbCustomer,
            bySource("Use the Bravanto Customer finder to search for an existing "
                     "Bravanto Customer.",
                     "Use the ",
                     " Customer finder to search for an existing " + erp + " Customer."));
    onMouse(gkbNewCustomer, fixed("Create a new Bravanto Customer."));
    onMouse(gkbDetCustomer, fixed("View the current Customer details."));
    onMouse(lblCompany, bySource("Bravanto customer and contact information.", QString(),
                                 " customer and contact information."));

    // Addresses and the ship-to location.
    onMouse(lblBillTo, fixed("The current customer's Bill To address."));
    onMouse(lblShipTo, fixed("The current customer's Ship To address."));
    onMouse(gkbBillTo, fixed("View the current Bill To Address details."));
    onMouse(gkbShipTo, fixed("View the current Ship To Address details."));
    onMouse(lmeShipToLoc, fixed("Customer's Ship To location."));
    onMouse(gkbShipToLoc, fixed("Click the finder to select a new Ship To Location."));
    onMouse(gkbDetShipToLoc, fixed("View the current Ship To Location details."));
    onMouse(gkbFindShipTo, fixed("Click the finder to select a new Ship To Address."));

    // The header's boxes show their focus hint under the pointer as well.
    const std::pair<QWidget*, const char*> boxes[] = {
        {txtPONumber, "PO Number provided for this quote by the customer."},
        {txtDesc, "A brief description of the Quote."},
        {txtReference, "Quote reference number."},
        {lmeLocation, "Default Item location."},
        {lmeShip, "Date the Quote items are to be shipped."},
        {lmeExpiry, "Date the Quote expires."},
        {txtContact, "The main contact person for this Quote."},
        {txtEmail, "Customer's Email Address."},
        {txtFOB, "Customer's 'Free on Board' location."},
        {lmeShipVia, "Ship Via Code, how the items are to be shipped."},
        {txtShipViaDesc, "Description of the Ship Via Code."},
        {txtTerritory, "Customer Territory."},
        {lmePriceList, "Customer's Price List."},
        {lmeTaxGroup, "Customer's Tax Group."},
        {lmeTermsCode, "Customer's Terms Code.."},
        {chkTranComm, "Select to transfer the Quote comments as Notes."}};
    for (const auto& [box, hint] : boxes)
        onMouse(box, fixed(hint));

    // Finder buttons: what Enter does when they have the focus, what a click does.
    const std::tuple<QPushButton*, const char*, const char*> finders[] = {
        {gkbLocation, "Press 'Enter' to use the Location finder.",
         "Click the finder to select another Location."},
        {gkbShipVia, "Press 'Enter' to use the Ship Via code finder.",
         "Click the finder to select a new Ship Via code."},
        {gkbPriceList, "Press 'Enter' to use the Default Price List finder.",
         "Click the finder to select a new Default Price List."},
        {gkbTaxGroup, "Press 'Enter' to use the Tax Group finder.",
         "Click the finder to select a new Tax Group."},
        {gkbTermsCode, "Press 'Enter' to use the Terms Code finder.",
         "Click the finder to select a new Terms Code."}};
    for (const auto& [button, focus, mouse] : finders) {
        onFocus(button, focus);
        onMouse(button, fixed(mouse));
    }

    // Description labels.
    const std::pair<QLabel*, const char*> labels[] = {
        {lblQuoteDate, "Date the Quote was first created."},
        {lblLocName, "Description of the selected Location."},
        {lblPLDetail, "Description of the selected Price List."},
        {lblTGDetail, "Description of the selected Tax Group."},
        {lblTCDetail, "Description of the selected Terms Code."}};
    for (const auto& [label, hint] : labels)
        onMouse(label, fixed(hint));
}

void frmMain::hintOnMouse(QWidget* control, std::function<QString()> hint) {
    // A scrolling box takes the mouse in its viewport.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control)) control = area->viewport();
    control->setMouseTracking(true);
    watchEvent(control, QEvent::MouseMove, [this, hint = std::move(hint)](QEvent*) {
        showStatus(hint());
        return false;
    });
}

void frmMain::hintOnMouse(QWidget* control, const QString& hint) {
    hintOnMouse(control, [hint] { return hint; });
}

bool frmMain::takeFocusHint(QWidget* control, const std::function<bool()>& focusIn) {
    const quint64 before = m_statusWrites;
    const bool handled = focusIn();
    if (m_statusWrites != before) m_focusHint = {control, m_statusWrites, pdsMain->panelText(1)};
    return handled;
}

// Qt tells of a move after the new control's focus-in, where it wrote its hint, if it has one.
void frmMain::focusMoved(QWidget* old, QWidget* now) {
    if (!old || old != m_focusHint.control || m_focusHint.write != m_statusWrites) return;
    // The focus stays in this window, on a control without a hint: the old one no longer applies.
    // (Work in another window leaves it for the user's return.)
    if (!now || now->window() != this) return;
    m_focusHint = {};
    showStatus(QString());
}

void frmMain::showFocusHint() {
    if (!m_focusHint.control || m_focusHint.control != focusWidget()) {
        showStatus(QString());
        return;
    }
    showStatus(m_focusHint.text);
    m_focusHint.write = m_statusWrites;
}
