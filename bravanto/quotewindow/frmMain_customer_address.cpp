// The bill-to and ship-to panels of the customer page and the quote's ERP ship-to location.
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
#include "platform/ui/Hourglass.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/MsgBox.h"
#include "roravado/BV_APF.h"

#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

namespace {

const QString kErpName = QStringLiteral("Sage Accpac ERP");

QString text(const erp::View& view, const QString& field) {
    return view.hasField(field) ? runtime::toText(view.get(field)).trimmed() : QString();
}

// An absent field gives 0, which applyAddressDefaults reads as "keep the tax class" and as no
// share.
double number(const erp::View& view, const QString& field) {
    return view.hasField(field) ? runtime::toNumber(view.get(field)) : 0.0;
}

// The address columns of a BillTo or ShipTo row under their prefix.
modGeneral::AddressLines ownRowAddress(adodb::Recordset& rs, const QString& prefix) {
    // The prefix tells the two tables' columns apart: "bt" with "Name" reads btName, and "st" with
    // "Address1" reads stAddress1. The street columns count from 1, the array from 0.
    const auto col = [&](const char* name) {
        return runtime::toText(rs.value(prefix + QLatin1String(name))).trimmed();
    };
    modGeneral::AddressLines a;
    a.name = col("Name");
    for (int i = 0; i < 4; ++i)
        a.streets[i] = col(QStringLiteral("Address%1").arg(i + 1).toLatin1());
    a.city = col("City");
    a.state = col("ProvState");
    a.phone = col("Phone");
    a.contact = col("Contact");
    return a;
}

// The defaults a ship-to location brings, or the customer's when the location is cleared. A
// tax class of 0 keeps the class the quote has.
void applyAddressDefaults(const erp::View& v, bool location, short& splitCount) {
    // Writes straight into the open quote, so the caller must compare old values before the call.
    // Currency, terms and customer type are not touched. splitCount is the caller's counter and is
    // recounted here.
    bvQuoteInformation& q = g_udtQuote;
    q.quShipVia = text(v, "SHPVIACODE");
    q.quShipViaDesc = text(v, "SHPVIADESC");
    q.quTaxGroup = text(v, "CODETAXGRP");
    q.quFOBPoint = text(v, "FOB");
    q.quPriceList = text(v, "PRICLIST");
    // These arrays let the loops below reach the separate members by index; index 0 stands for the
    // fields numbered 1.
    QString* classes[] = {&q.quTaxClass1, &q.quTaxClass2, &q.quTaxClass3, &q.quTaxClass4,
                          &q.quTaxClass5};
    QString* numbers[] = {&q.quRegNumber1, &q.quRegNumber2, &q.quRegNumber3, &q.quRegNumber4,
                          &q.quRegNumber5};
    QString* people[] = {&q.quSalesperson1, &q.quSalesperson2, &q.quSalesperson3, &q.quSalesperson4,
                         &q.quSalesperson5};
    double* shares[] = {&q.quPercentSS1, &q.quPercentSS2, &q.quPercentSS3, &q.quPercentSS4,
                        &q.quPercentSS5};
    for (int n = 0; n < 5; ++n) {
        // With class "2" in the quote, a 0 from the view leaves "2" and a 1 makes it "1".
        // Registration numbers and salespersons are replaced even by blanks.
        const double cls = number(v, QStringLiteral("TAXSTTS%1").arg(n + 1));
        if (cls > 0) *classes[n] = QString::number(cls);
    }
    for (int n = 0; n < 5; ++n)
        *numbers[n] = text(v, QStringLiteral("IDTAXREGI%1").arg(n + 1));
    // Counts the filled positions only. A position without a salesperson gets share 0 whatever the
    // view holds, so no percentage is left without a person.
    splitCount = 0;
    for (int n = 0; n < 5; ++n) {
        *people[n] = text(v, QStringLiteral("CODESLSP%1").arg(n + 1));
        *shares[n] = people[n]->isEmpty() ? 0 : number(v, QStringLiteral("PCTSASPLT%1").arg(n + 1));
        if (!people[n]->isEmpty()) ++splitCount;
    }
    q.CustContact = text(v, "NAMECTAC");
    // The location's view and the customer's view keep the email under different names; this is
    // the one thing the location flag decides.
    q.quEmail = text(v, location ? "CTACEMAIL" : "EMAIL1");
    q.quTerritory = text(v, "CODETERR");
}

} // namespace

// Run once, after the widgets and the popup menu exist, as a second call would connect the
// handlers again.
void frmMain::connectAddresses() {
    connect(gkbBillTo, &QPushButton::clicked, this, [this] { gkbBillTo_Click(); });
    connect(gkbShipTo, &QPushButton::clicked, this, [this] { gkbShipTo_Click(); });
    connect(gkbCopyBillTo, &QPushButton::clicked, this, [this] { gkbCopyBillTo_Click(); });
    connect(gkbShipToLoc, &QPushButton::clicked, this, [this] { gkbShipToLoc_Click(); });
    connect(gkbFindShipTo, &QPushButton::clicked, this, [this] { gkbFindShipTo_Click(); });
    connect(gkbDetShipToLoc, &QPushButton::clicked, this, [this] {
        if (infoWindow) infoWindow(2, g_udtQuote.AccPacID, g_udtQuote.CustomerID);
    });
    connect(lmeShipToLoc, &TeskEditbox::Change, this, [this] {
        m_bolValueChanged = true;
        m_bolQuoteChanged = true;
    });
    connect(lmeShipToLoc, &TeskEditbox::KeyDown, this, [this](int& key, int&) {
        if (key == Qt::Key_F5 || key == 116) gkbShipToLoc_Click();
    });
    ui::LeaveGuard::addValidator(lmeShipToLoc, this, [this] { return lmeShipToLoc_Validate(); });
    // Clearing the flag as the focus comes in makes lmeShipToLoc_Validate act only on changes made
    // during this visit. The customer box uses the same flag, so a value left over from there must
    // not count here.
    watchEvent(lmeShipToLoc, QEvent::FocusIn, [this](QEvent*) {
        showStatus("Customer's Ship To location.");
        m_bolValueChanged = false;
        return false;
    });
    for (QLabel* panel : {lblBillTo, lblShipTo})
        watchEvent(panel, QEvent::MouseButtonRelease, [this](QEvent* event) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Only the right button opens the popup and takes the event; other buttons go on to
            // the label.
            if (mouse->button() != Qt::RightButton) return false;
            mnuPopup->popup(mouse->globalPosition().toPoint());
            return true;
        });
    const std::pair<QPushButton*, const char*> hints[] = {
        {gkbBillTo, "Press 'Enter' to view the current Bill To Address details."},
        {gkbShipTo, "Press 'Enter' to view the current Ship To Address details."},
        {gkbShipToLoc, "Press 'Enter' to use the Ship To Location finder."},
        {gkbDetShipToLoc, "Press 'Enter' to view the current Ship To Location details."},
        {gkbFindShipTo, "Press 'Enter' to use the Ship To Address finder."}};
    for (const auto& [button, hint] : hints)
        watchEvent(button, QEvent::FocusIn, [this, hint = QString(hint)](QEvent*) {
            showStatus(hint);
            return false;
        });
    shipToFinder = [](const QString& customer) {
        BV_APF finder;
        finder.FindAP_ShipToLocation(currentSession(), modGeneral::kAppName, g_bolWinXP, customer);
        return finder.Result1();
    };
}

// ---- Panels.

void frmMain::Get_AccPacBillTo(const QString& customerNumber) {
    bvQuoteInformation& q = g_udtQuote;
    // Nothing to do without a customer number, or when the quote has its own rows for both panels.
    if (customerNumber.trimmed().isEmpty() || (q.ShipToID != 0 && q.BillToID != 0)) return;
    modGeneral::reporter().run(QStringLiteral("frmMain.Get_AccPacBillTo"), [&] {
        auto view = modGeneral::Read_ERPRecord("AR0024", "AR", {{"IDCUST", customerNumber}});
        if (!view) return;
        // Filled before Get_AccPacShipTo is called below, so a quote without a location shows the
        // customer's primary one.
        if (q.quShipToLoc.trimmed().isEmpty()) q.quShipToLoc = text(*view, "PRIMSHIPTO");
        const QString address =
            modGeneral::Address_Text(modGeneral::Address_OfView(*view, "NAMECUST"));
        if (q.BillToID == 0) lblBillTo->setText(address);
        // The location is tried first, with defaults off so that the quote's stored values stay.
        // Only when there is none does the customer's own address go into the ship-to panel. The
        // call also writes the panel when the quote has its own ShipTo row; Show_CustomerSide puts
        // that row over it afterwards.
        if (!Get_AccPacShipTo(q.AccPacID, q.quShipToLoc, false) && q.ShipToID == 0)
            lblShipTo->setText(address);
    });
}

namespace {

// The quote's own BillTo or ShipTo row; the panel keeps its text when there is none.
bool showOwnRow(const QString& procedure, const quotedb::Query& query, const QString& prefix,
                QLabel* panel) {
    return modGeneral::reporter().run(procedure, [&] {
        adodb::Recordset rs = quotedb::open(query);
        if (modGeneral::Records_Exist(rs))
            panel->setText(modGeneral::Address_Text(ownRowAddress(rs, prefix)));
        rs.close();
    });
}

} // namespace

void frmMain::Get_BVShipTo(int id) {
    showOwnRow("frmMain.Get_BVShipTo",
               {"sprShipToOne",
                "SELECT * FROM ShipTo WHERE (ShipToID=?)",
                {{"STID", adodb::DataType::Integer, 0, id}}},
               "st", lblShipTo);
}

// Resets the changed flag on success, so a caller must handle that flag itself: gkbBillTo_Click
// sets it after the call and Show_CustomerSide saves and restores it.
void frmMain::Get_BVBillTo(int id) {
    if (showOwnRow("frmMain.Get_BVBillTo",
                   {"sprBillToOne",
                    "SELECT * FROM BillTo WHERE (BillToID=?)",
                    {{"BTID", adodb::DataType::Integer, 0, id}}},
                   "bt", lblBillTo))
        m_bolQuoteChanged = false;
}

void frmMain::gkbBillTo_Click() {
    if (!shipBillToWindow) return;
    // The first argument is 1 for the bill-to and 0 for the ship-to address; a result of 0 means
    // no address was chosen and the quote stays as it is.
    const int id = shipBillToWindow(1, g_udtQuote.BillToID, lmeCustomer->text().trimmed());
    if (id == 0) return;
    g_udtQuote.BillToID = id;
    gkbCopyBillTo->setEnabled(true);
    Get_BVBillTo(id);
    // Must stay after Get_BVBillTo, which would otherwise reset the flag and let the new address
    // go unsaved.
    m_bolQuoteChanged = true;
}

void frmMain::gkbShipTo_Click() {
    if (!shipBillToWindow) return;
    const int id = shipBillToWindow(0, g_udtQuote.ShipToID, lmeCustomer->text().trimmed());
    if (id == 0) return;
    g_udtQuote.ShipToID = id;
    // An own ship-to address replaces the ERP location.
    g_udtQuote.quShipToLoc.clear();
    Get_BVShipTo(id);
    const bool loading = m_bolLoading;
    m_bolLoading = true;
    lmeShipToLoc->clear();
    m_bolLoading = loading;
    m_bolQuoteChanged = true;
}

void frmMain::gkbCopyBillTo_Click() {
    modGeneral::reporter().run(QStringLiteral("frmMain.gkbCopyBillTo_Click"), [&] {
        bvQuoteInformation& q = g_udtQuote;
        if (q.BillToID == 0) return;
        // The address is copied into a new ShipTo row instead of sharing the BillTo row, so either
        // can be edited alone. The two column lists are matched by position, stName with btName
        // and so on, so a column added to one needs its partner at the same place in the other.
        const QString copy = QStringLiteral(
            "INSERT INTO ShipTo (stName, stAddress1, stAddress2, stAddress3, stAddress4, stCity, "
            "stProvState, stPCZip, stCountry, stPhone, stFax, stContact) SELECT btName, "
            "btAddress1, btAddress2, btAddress3, btAddress4, btCity, btProvState, btPCZip, "
            "btCountry, btPhone, btFax, btContact FROM BillTo WHERE (BillToID=?)");
        const int id = quotedb::insert(
            {"cpyBillToShipTo", copy, {{"BTID", adodb::DataType::Integer, 0, q.BillToID}}}, "Auto");
        if (id > 0) q.ShipToID = id;
        if (q.ShipToID <= 0) return;
        lblShipTo->setText(lblBillTo->text());
        m_bolQuoteChanged = true;
    });
}

// ---- ERP ship-to locations.

bool frmMain::Get_AccPacShipTo(const QString& customerNumber, const QString& location,
                               bool defaults) {
    // Both keys are needed to find a location, so a blank one is answered with false before any
    // lookup.
    if (location.trimmed().isEmpty() || customerNumber.trimmed().isEmpty()) return false;
    return modGeneral::reporter().run(QStringLiteral("frmMain.Get_AccPacShipTo"), false, [&] {
        auto view = modGeneral::Read_ERPRecord(
            "AR0023", "AR", {{"IDCUST", customerNumber}, {"IDCUSTSHPT", location}, {"SWACTV", 1}});
        if (!view) return false;
        lblShipTo->setText(modGeneral::Address_Text(modGeneral::Address_OfView(*view, "NAMELOCN")));
        // Showing a stored quote stops here with only the panel changed. A newly chosen location
        // goes on to replace shipping, price list, tax and salesperson values.
        if (!defaults) return true;
        bvQuoteInformation& q = g_udtQuote;
        // Compared before applyAddressDefaults overwrites the quote's price list; afterwards the
        // two would always be equal. The detail lines are then checked only on a real change, and
        // the totals come last, after prices and taxes are settled.
        const bool priceListChanged = text(*view, "PRICLIST") != q.quPriceList.trimmed();
        applyAddressDefaults(*view, true, m_intSplitCount);
        Show_CustomerInfo();
        if (showTaxesAndSplit) showTaxesAndSplit();
        if (priceListChanged && checkDetailsPriceList) checkDetailsPriceList(q.quPriceList, false);
        if (calculateQuoteTotals) calculateQuoteTotals(true, false);
        return true;
    });
}

// Shows the message itself when the location is not found, so the caller only has to restore the
// box.
bool frmMain::Check_ShipToLocation(const QString& customerNumber, const QString& location) {
    return modGeneral::reporter().run(QStringLiteral("frmMain.Check_ShipToLocation"), false, [&] {
        if (modGeneral::Read_ERPRecord("AR0023", "AR",
                                       {{"IDCUST", customerNumber}, {"IDCUSTSHPT", location}}))
            return true;
        ui::MsgBox("The Ship To Location that was entered is not a valid\r\n" + kErpName +
                       " Ship To Location for the selected customer.\r\nPlease re-enter the "
                       "Ship To Location or use the finder.",
                   ui::vbOKOnly | ui::vbExclamation, "Invalid Entry");
        return false;
    });
}

void frmMain::Clear_AccPacShipTo(const QString& customerNumber) {
    if (customerNumber.trimmed().isEmpty()) return;
    modGeneral::reporter().run(QStringLiteral("frmMain.Clear_AccPacShipTo"), [&] {
        auto view = modGeneral::Read_ERPRecord("AR0024", "AR", {{"IDCUST", customerNumber}});
        // The customer is read before anything is removed: when it is not found, the quote keeps
        // its ShipTo row and its values.
        if (!view) return;
        bvQuoteInformation& q = g_udtQuote;
        if (q.ShipToID != 0) {
            quotedb::execute(
                quotedb::text("DELETE FROM ShipTo WHERE (ShipToID = ?)",
                              {{"ShipToID", adodb::DataType::Integer, 0, q.ShipToID}}));
            // Set to 0 along with deleting the row, so the quote does not point to an address that
            // is gone. The ship-to panel then repeats the bill-to text.
            q.ShipToID = 0;
        }
        lblShipTo->setText(lblBillTo->text());
        applyAddressDefaults(*view, false, m_intSplitCount);
        Show_CustomerInfo();
        if (showTaxesAndSplit) showTaxesAndSplit();
        if (checkDetailsPriceList) checkDetailsPriceList(q.quPriceList, true);
        if (calculateQuoteTotals) calculateQuoteTotals(true, false);
    });
}

bool frmMain::Check_ShipToLoc() {
    const QString general = QStringLiteral("General");
    const QString on = settings::getSetting(modGeneral::kAppName, general, "ShipToLoc", "False");
    const QString code =
        settings::getSetting(modGeneral::kAppName, general, "ShipToLocText", QString()).trimmed();
    // Any stored value other than "False" or a blank counts as on, and a missing setting counts as
    // "False". A code is needed too; only then is it looked up for the quote's customer, as
    // another customer need not have a location of that name.
    if (on == QLatin1String("False")) return false;
    if (on.trimmed().isEmpty() || code.isEmpty()) return false;
    return modGeneral::reporter().run(QStringLiteral("frmMain.Check_ShipToLoc"), false, [&] {
        return modGeneral::Read_ERPRecord(
                   "AR0023", "AR", {{"IDCUST", g_udtQuote.AccPacID}, {"IDCUSTSHPT", code}}) !=
               nullptr;
    });
}

QString frmMain::Get_PrimaryShipToLoc() {
    // Gives an empty text when the customer is not found or has no primary location, so the caller
    // can go on to its next fallback.
    return modGeneral::reporter().run(
        QStringLiteral("frmMain.Get_PrimaryShipToLoc"), QString(), [&] {
            auto view =
                modGeneral::Read_ERPRecord("AR0024", "AR", {{"IDCUST", g_udtQuote.AccPacID}});
            return view ? text(*view, "PRIMSHIPTO") : QString();
        });
}

void frmMain::gkbShipToLoc_Click() {
    findShipToLocation(QStringLiteral("frmMain.gkbShipToLoc_Click"));
}

void frmMain::gkbFindShipTo_Click() {
    findShipToLocation(QStringLiteral("frmMain.gkbFindShipTo_Click"));
}

// Shared by the two finder buttons; procedure only names the one that was pressed.
void frmMain::findShipToLocation(const QString& procedure) {
    ui::HourglassGuard wait;
    showStatus("Preparing the " + kErpName + " Ship To location Finder...");
    modGeneral::reporter().run(procedure, [&] {
        const QString chosen = shipToFinder ? shipToFinder(g_udtQuote.AccPacID).trimmed() : "";
        // An empty text stands for a closed finder or none set, and leaves the location and its
        // defaults alone.
        if (chosen.isEmpty()) return;
        g_udtQuote.quShipToLoc = chosen;
        lmeShipToLoc->setText(chosen);
        Get_AccPacShipTo(g_udtQuote.AccPacID, g_udtQuote.quShipToLoc, true);
    });
}

bool frmMain::lmeShipToLoc_Validate() {
    bvQuoteInformation& q = g_udtQuote;
    const QString typed = lmeShipToLoc->text().trimmed();
    if (typed.isEmpty()) {
        if (!m_bolValueChanged) return true;
        q.quShipToLoc.clear();
        // Emptying the box takes the location off the quote. The customer's defaults are put back
        // when the quote's price list differs from the customer's, for example list "B" from the
        // location against the customer's "A".
        if (q.quPriceList.trimmed() != modGeneral::Return_CustPriceList(q.AccPacID))
            Clear_AccPacShipTo(q.AccPacID);
        return true;
    }
    // Only a location typed during this visit is checked, and only for an ERP customer, as own
    // customers have no ERP locations.
    if (!m_bolValueChanged || q.CustFrom != 0) return true;
    if (Check_ShipToLocation(lmeCustomer->text(), typed)) {
        q.quShipToLoc = typed;
        Get_AccPacShipTo(q.AccPacID, q.quShipToLoc, true);
        // Cleared before the focus is moved: leaving the box runs this check again, and it then
        // returns at once instead of applying the location a second time.
        m_bolValueChanged = false;
        if (lmeShip->isEnabled()) lmeShip->setFocus(Qt::TabFocusReason);
        return true;
    }
    // A refused entry is replaced by the location the quote still has, selected so that typing
    // overwrites it, and false refuses the leave.
    lmeShipToLoc->setText(q.quShipToLoc);
    lmeShipToLoc->selectAll();
    return false;
}
