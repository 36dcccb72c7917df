// Copying and revising: a new, unsaved quote built from a stored one.
#include "frmMain.h"

#include "bravanto/quotedata/QuoteStore.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/QuoteColumns.h"
#include "bravanto/quotedata/modGeneral_quote.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "bravanto/pricing/modGeneral_pricing.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/Connection.h"
#include "platform/runtime/Null.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"

#include <QAction>
#include <QLineEdit>
#include <QTabWidget>
#include <algorithm>
#include <optional>

namespace {

// The source's lines (and charges) as new ones: no quote key until the first save.
void loadSourceLines(int sourceId, bool clearComments) {
    quotestore::loadLines(sourceId);
    if (!modGeneral::Records_Exist(g_rsDetails)) return;
    for (g_rsDetails.moveFirst(); !g_rsDetails.eof(); g_rsDetails.moveNext()) {
        g_rsDetails.setValue("QuoteID", 0);
        if (clearComments) g_rsDetails.setValue("deHasItemCom", false);
        g_rsDetails.update();
    }
    g_rsDetails.moveFirst();
}

bool loadSourceCharges(int sourceId) {
    if (!modGeneral::Get_MiscChargeInfo(g_udtMiscCharge, sourceId, g_udtQuote.quCurCode))
        return false;
    for (bvMiscChargeInformation& charge : g_udtMiscCharge)
        charge.ChargeID = charge.QuoteID = 0;
    return true;
}

} // namespace

void frmMain::Get_CopyQuoteInfo(int sourceId, bool withLines, bool asRevision) {
    mnuFileNew_Click();
    modGeneral::reporter().run("frmMain.Get_CopyQuoteInfo", [&] {
        bvQuoteInformation source;
        short split = 0;
        if (modGeneral::Fetch_QuoteInfo(source, split, true, sourceId, QString())) {
            bvQuoteInformation& q = g_udtQuote;
            q.CustFrom = source.CustFrom;
            q.CustomerID = source.CustomerID;
            q.AccPacID = source.AccPacID;
            q.CustContact = source.CustContact;
            // A plain copy starts a family of its own at its first save.
            if (asRevision) {
                q.quOriginal = source.quOriginal;
                q.quRevision = short(source.quRevision + 1);
                txtQuote->setText("** New Revision **");
                q.quPONumber = source.quPONumber;
                q.quDesc = source.quDesc;
                q.quReference = source.quReference;
                q.quDateShip = source.quDateShip;
                q.quDateExpire = source.quDateExpire;
            }
            q.BillToID = Copy_BillTo(source.BillToID);
            q.ShipToID = Copy_ShipTo(source.ShipToID);
            q.quLocation = source.quLocation;
            q.QuoteTypeID = source.QuoteTypeID;
            q.quLines = source.quLines;
            q.quShipToLoc = source.quShipToLoc;
            q.quShipVia = source.quShipVia;
            q.quShipViaDesc = source.quShipViaDesc;
            q.quFOBPoint = source.quFOBPoint;
            q.quCustomerType = source.quCustomerType;
            q.quPriceList = source.quPriceList;
            q.quTaxGroup = source.quTaxGroup;
            q.quTermsCode = source.quTermsCode;
            q.quCurCode = source.quCurCode;
            q.quEmail = source.quEmail;
            q.quNotes = source.quNotes;
            q.quCommNote = source.quCommNote;
            q.quTaxClass1 = source.quTaxClass1;
            q.quTaxClass2 = source.quTaxClass2;
            q.quTaxClass3 = source.quTaxClass3;
            q.quTaxClass4 = source.quTaxClass4;
            q.quTaxClass5 = source.quTaxClass5;
            q.quRegNumber1 = source.quRegNumber1;
            q.quRegNumber2 = source.quRegNumber2;
            q.quRegNumber3 = source.quRegNumber3;
            q.quRegNumber4 = source.quRegNumber4;
            q.quRegNumber5 = source.quRegNumber5;
            q.quSalesperson1 = source.quSalesperson1;
            q.quSalesperson2 = source.quSalesperson2;
            q.quSalesperson3 = source.quSalesperson3;
            q.quSalesperson4 = source.quSalesperson4;
            q.quSalesperson5 = source.quSalesperson5;
            q.quPercentSS1 = source.quPercentSS1;
            q.quPercentSS2 = source.quPercentSS2;
            q.quPercentSS3 = source.quPercentSS3;
            q.quPercentSS4 = source.quPercentSS4;
            q.quPercentSS5 = source.quPercentSS5;
            q.quSourceCurr = source.quSourceCurr;
            m_intSplitCount = split;
            if (!q.quTaxGroup.trimmed().isEmpty())
                modGeneral::Get_TaxAuthorities(q.quTaxGroup, g_udtTaxInfo, g_intTaxCount);
            showTaxClasses();
            if (quotestore::defaultsInt("Configure") == 2) Fetch_CIGLevel();
        }
        if (withLines) {
            loadSourceLines(sourceId, false);
            if (modGeneral::Records_Exist(g_rsDetails)) m_bolDetailChanged = true;
            if (loadSourceCharges(sourceId)) {
                Fill_ChargeGrid();
                m_bolChargeChanged = true;
            }
        }
        const QString placeholder = txtQuote->text();
        showLinesKeepingPrices();
        // The copy draws on its customer's quota as an opened quote does.
        Get_QuotaInfo(g_udtQuote.AccPacID, QDate::currentDate());
        Show_QuoteInfo();
        txtQuote->setText(placeholder);
        if (withLines) Calculate_QuoteTotals(true, false);
        msfgMain->setEnabled(true);
        setPageShown(7, false);
        if (!autoNumbering() && !asRevision) Enable_QuoteHeader(false);
        m_bolLoading = false;
        m_bolQuoteChanged = true;
    });
}

int frmMain::Copy_BillTo(int billToId) {
    return modGeneral::reporter().run("frmMain.Copy_BillTo", 0, [&] {
        return quotedb::copyAddressRow(quotedb::kBillToTable, billToId);
    });
}

int frmMain::Copy_ShipTo(int shipToId) {
    return modGeneral::reporter().run("frmMain.Copy_ShipTo", 0, [&] {
        return quotedb::copyAddressRow(quotedb::kShipToTable, shipToId);
    });
}

void frmMain::Get_CopyQuoteDetails(int sourceId) {
    mnuFileNew_Click();
    msfgMain->setEnabled(true);
    modGeneral::reporter().run("frmMain.Get_CopyQuoteDetails", [&] {
        loadSourceLines(sourceId, true);
        showLinesKeepingPrices();
        if (loadSourceCharges(sourceId)) Fill_ChargeGrid();
        // The new quote's header is shown with every control on; its blank customer is told.
        Show_QuoteInfo();
        Calculate_QuoteTotals(true, false);
        setPageShown(7, false);
        m_bolLoading = false;
        m_bolDetailChanged = m_bolChargeChanged = true;
        m_bolQuoteChanged = false; // shown, not typed: the header changes when the user fills it
    });
}

namespace {

// Comments and instructions come along with a copy when the company says so.
bool copiesComments() {
    return quotestore::defaultsInt("mdCopyComIn") == 1;
}

bool checksPrices() {
    return quotestore::defaultsInt("mdCurrentPrice") == 1;
}

} // namespace

// The quote a copy command copies: 0 when none was chosen, -1 when the open quote could not be
// saved (it stays in the window).
int frmMain::chooseCopySource() {
    if (!Check_ToSaveQuote()) return -1;
    showStatus("Preparing to find a Quote to copy...");
    const int id = quoteFinder(eQSAll);
    return id > 0 && !copySourceStored(id, "copied") ? -1 : id;
}

bool frmMain::copySourceStored(int sourceId, const char* made) {
    bool found = true;
    if (!modGeneral::reporter().run("frmMain.Get_CopyQuoteInfo", [&] {
            found = quotestore::quoteOwner(sourceId, QString()).found;
        }))
        return false;
    if (found) return true;
    const QString outcome = QStringLiteral("so it could not be ") + QLatin1String(made);
    if (sourceId == g_udtQuote.QuoteID) {
        if (keepDeletedQuote(outcome)) saveAll(true);
        return false;
    }
    ui::MsgBox("The Quote you chose was deleted on another workstation, " + outcome + ".",
               ui::vbOKOnly | ui::vbExclamation, "Quote Deleted on Another Workstation");
    return false;
}

void frmMain::mnuFileCopyQuote_Click() {
    ui::HourglassGuard wait;
    const int id = chooseCopySource();
    if (id < 0) return;
    if (id == 0) return Reset_MainForm();
    m_bolCopy = true;
    Get_CopyQuoteInfo(id, true, false);
    if (checksPrices()) Check_CopyPrices();
    if (copiesComments()) {
        m_bolCopyComIn = true;
        m_lngCopyQuoteID = id;
    }
    if (!autoNumbering()) txtQuote->setFocus();
}

void frmMain::mnuFileCopyDetails_Click() {
    ui::HourglassGuard wait;
    const int id = chooseCopySource();
    if (id <= 0) return;
    m_bolCopy = true;
    Get_CopyQuoteDetails(id);
    if (checksPrices()) Check_CopyPrices();
    if (copiesComments()) {
        m_bolCopyComIn = true;
        m_lngCopyQuoteID = id;
    }
    m_bolNewQuote = !autoNumbering();
    if (m_bolNewQuote)
        txtQuote->setFocus();
    else if (lmeCustomer->isEnabled())
        lmeCustomer->setFocus();
}

void frmMain::mnuFileCopyCustomer_Click() {
    ui::HourglassGuard wait;
    const int id = chooseCopySource();
    if (id <= 0) return;
    m_bolCopy = true;
    Get_CopyQuoteInfo(id, false, false);
    if (!autoNumbering()) {
        txtQuote->setFocus();
        m_bolNewQuote = true;
    }
}

void frmMain::mnuFileReviseCurrent_Click() {
    ui::HourglassGuard wait;
    const int source = g_udtQuote.QuoteID;
    if (!Check_ToSaveQuote()) return;
    // Deleted elsewhere, the quote was kept as a new one or the window cleared: nothing to revise.
    if (g_udtQuote.QuoteID != source) return;
    reviseFrom(source);
}

void frmMain::mnuFileReviseExisting_Click() {
    ui::HourglassGuard wait;
    showStatus("Preparing to find a Quote to revise...");
    if (!Check_ToSaveQuote()) return;
    reviseFrom(quoteFinder(eQSOpen));
}

// A revision of the stored quote; it takes the source's comments and instructions always.
void frmMain::reviseFrom(int source) {
    if (source == 0 || !copySourceStored(source, "revised")) return;
    m_bolRevise = m_bolCopy = true;
    Get_CopyQuoteInfo(source, true, true);
    if (checksPrices()) Check_CopyPrices();
    m_bolCopyComIn = true;
    m_lngCopyQuoteID = source;
    mnuFileCancel->setEnabled(true);
    mnuFileDelete->setEnabled(false);
    mnuFileClose->setEnabled(false);
}

namespace {

const QColor kPriceDown(101, 198, 43);
const QColor kPriceUp(243, 83, 78);
const QColor kPriceMissing(255, 214, 0);

// Today's price of a copied item line: 0 when nothing prices an ERP item; none for an own item
// without a price for the quote's list and currency (it is not marked).
std::optional<double> todaysPrice() {
    const QString item = runtime::toText(g_rsDetails.value("APItem")).trimmed();
    QString priceList = runtime::toText(g_rsDetails.value("dePriceList")).trimmed();
    QString currency = g_udtQuote.quCurCode.trimmed();
    if (g_rsDetails.field("deIType").toInt() == 30) {
        modGeneral::bvPriceLine line;
        const double price =
            modGeneral::Return_BasePrice(item, priceList, currency, g_udtQuote.quCustomerType,
                                         runtime::toNumber(g_rsDetails.value("deQuantity")), line);
        if (line.dePriceList) {
            g_rsDetails.setValue("dePriceList", *line.dePriceList);
            g_rsDetails.update();
        }
        return price;
    }
    adodb::Recordset rs = quoteConnection().query(
        "SELECT ipBasePrice FROM IPricing WHERE ItemID = ? AND ipPriceList = ? AND ipCurrency = ?",
        {g_rsDetails.value("ItemID"), priceList, currency});
    if (rs.eof()) return std::nullopt;
    return runtime::toNumber(rs.value("ipBasePrice"));
}

} // namespace

void frmMain::Check_CopyPrices() {
    int marked = 0;
    int missing = 0;
    m_bolLoading = true;
    const bool ok = modGeneral::reporter().run("frmMain.Check_CopyPrices", [&] {
        if (!modGeneral::Records_Exist(g_rsDetails)) return;
        // The lines of the page the grid shows are looked at, the rows it was filled with from
        // the page's first line; lines further on get no mark.
        int row = std::max(1, m_lngTopRecord);
        if (row > g_rsDetails.recordCount()) return;
        for (g_rsDetails.setAbsolutePosition(row); !g_rsDetails.eof() && row < msfgMain->Rows();
             g_rsDetails.moveNext(), ++row) {
            if (g_rsDetails.field("deDType").toInt() != 20) continue;
            const std::optional<double> price = todaysPrice();
            if (!price) continue;
            const double today = *price;
            const double quoted = runtime::toNumber(g_rsDetails.value("deQuotedPrice"));
            QColor mark;
            // An ERP item that nothing prices today comes back at 0, which is no lower price; an
            // own item's price row holding 0 is a price.
            if (today == 0 && g_rsDetails.field("deIType").toInt() == 30)
                mark = kPriceMissing;
            else if (quoted > today)
                mark = kPriceDown;
            else if (quoted < today)
                mark = kPriceUp;
            if (!mark.isValid()) continue;
            msfgMain->setCurrentCell(row, 12);
            msfgMain->setCellBackColor(mark);
            ++marked;
            missing += mark == kPriceMissing;
        }
        g_rsDetails.moveFirst();
    });
    if (msfgMain->Rows() > 0) msfgMain->setRow(0);
    m_bolLoading = false;
    // A check cut short by a failure keeps its marks but tells no summary of a part.
    if (!ok || marked == 0) return;
    ui::MsgBox("Item pricing has changed since the original Quote was created.\r\nPlease check the "
               "indicated Item pricing to ensure that the prices are correct.\r\n\nRed indicates "
               "that the price has gone up and margins will decrease.\r\nGreen indicated that the "
               "price has gone down and margins will increase." +
                   QString(missing ? "\r\nYellow indicates that no current price was found." : ""),
               ui::vbOKOnly | ui::vbInformation, "Copied Item Prices have Changed");
}
