// Saving the open quote: header, lines, charges and what follows a copy or a revision, in one
// transaction. A failure stores nothing and leaves the window's data as it was, so the user
// can try again.
#include "frmMain.h"

#include "bravanto/quotedata/QuoteStore.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/optfields/OptionGrid.h"
#include "bravanto/quotedata/modGeneral_quote.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/shell/modGeneral_workstations.h"

#include "bravanto/transfer/QuoteOrders.h"

#include "common/ProductNames.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/Connection.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Null.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/MsgBox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <optional>

namespace {

// A saver that reported its own failure: the save rolls back without a second box.
struct AlreadyReported {};

// What the window holds of the quote before a save, put back when the save is rolled back.
struct Snapshot {
    bvQuoteInformation quote;
    std::vector<bvMiscChargeInformation> charges;
    QVariantList lineQuoteIds;
    QVariant lostDetailId; // of the rejected-quote record held; Null when none is held
    bool quoteChanged, detailChanged, chargeChanged, lostChanged, newQuote, revise, copy, copyComIn;
    int reviseFamily;
};

QVariant heldLostDetailId() {
    return modGeneral::Records_Exist(g_rsLostDetail) ? g_rsLostDetail.value("LostDetailID")
                                                     : QVariant();
}

// The rejected-quote record a rolled-back save wrote is not stored: the record held goes back
// to the one held before, so the next save writes it again.
void restoreLostDetailId(const QVariant& id) {
    if (!modGeneral::Records_Exist(g_rsLostDetail)) return;
    if (runtime::isNull(id)) {
        g_rsLostDetail = adodb::Recordset();
        return;
    }
    g_rsLostDetail.setValue("LostDetailID", id);
    g_rsLostDetail.update();
}

QVariantList lineQuoteIds() {
    QVariantList ids;
    if (!modGeneral::Records_Exist(g_rsDetails)) return ids;
    for (g_rsDetails.moveFirst(); !g_rsDetails.eof(); g_rsDetails.moveNext())
        ids << g_rsDetails.value("QuoteID");
    return ids;
}

void restoreLineQuoteIds(const QVariantList& ids) {
    if (!modGeneral::Records_Exist(g_rsDetails)) return;
    int i = 0;
    for (g_rsDetails.moveFirst(); !g_rsDetails.eof() && i < ids.size(); g_rsDetails.moveNext()) {
        g_rsDetails.setValue("QuoteID", ids.at(i++));
        g_rsDetails.update();
    }
}

// An empty date box is no date; other text that is no date is refused.
QDateTime dateOf(const TeskEditbox* box) {
    const QString text = box->text().trimmed();
    return text.isEmpty() ? QDateTime() : runtime::cDate(text);
}

short itemData(const QComboBox* list, short unchanged) {
    return list->currentIndex() < 0 ? unchanged : short(list->currentData().toInt());
}

} // namespace

frmMain::HeaderSave frmMain::saveHeader() {
    if (!m_bolQuoteChanged) return HeaderSave::Nothing;
    copyControlsToQuote();
    if (g_udtQuote.QuoteID != 0) {
        if (!Update_QuoteInfo()) throw AlreadyReported();
        return HeaderSave::Written;
    }
    if (!Valid_QuoteNumber()) return HeaderSave::Refused;
    if (g_udtMiscCharge.empty() && !modGeneral::Records_Exist(g_rsDetails) &&
        ui::MsgBox("There are no Items or Misc. Charges on this Quote.\r\nDo you still want to "
                   "save this Quote at this time?",
                   ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2,
                   "No Details or Charges") != ui::vbYes)
        return HeaderSave::Declined;
    if (!AddNew_Quote()) throw AlreadyReported();
    return HeaderSave::Written;
}

// The insert and the update tell a failure in their own boxes, under their own names.
bool frmMain::AddNew_Quote() {
    const bool autoNumber = autoNumbering() && !m_bolRevise;
    return modGeneral::reporter().run(QStringLiteral("frmMain.AddNew_Quote"), [autoNumber] {
        quotestore::insertQuote(g_udtQuote, autoNumber);
    });
}

bool frmMain::Update_QuoteInfo() {
    return modGeneral::reporter().run(QStringLiteral("frmMain.Update_QuoteInfo"),
                                      [] { quotestore::updateQuote(g_udtQuote); });
}

// Every line: a line not stored yet is inserted under the quote's key, the others rewritten.
// A line with neither comment nor item (a new line left blank) is dropped, from the database too.
// The writes go to the database together, in line order; the quota work reads them, so it
// sends what is queued before it. The set ends on the position it stood on (past the lines left,
// on the last).
frmMain::LinesDropped frmMain::Save_DetailInfo() {
    if (!modGeneral::Records_Exist(g_rsDetails)) return {};
    const int remembered = g_rsDetails.absolutePosition();
    QList<int> dropped, droppedLines;
    modGeneral::DetailWrites writes;
    for (g_rsDetails.moveFirst(); !g_rsDetails.eof(); g_rsDetails.moveNext()) {
        const QVariant id = g_rsDetails.value("QuoteID");
        const bool stored = !runtime::isNull(id) && runtime::toLong(id) == g_udtQuote.QuoteID;
        if (!lineToWrite()) {
            if (stored) writes.queueDelete(runtime::toLong(id), g_rsDetails.value("Line"));
            dropped << g_rsDetails.absolutePosition();
            droppedLines << int(runtime::toLong(g_rsDetails.value("Line")));
            continue;
        }
        if (!stored) {
            g_rsDetails.setValue("QuoteID", g_udtQuote.QuoteID);
            g_rsDetails.update();
        }
        if (!writes.queueCurrent(stored)) throw AlreadyReported();
        if (quotaAfterLineSavePending() && !writes.send()) throw AlreadyReported();
        quotaAfterLineSave();
    }
    if (!writes.send()) throw AlreadyReported();
    if (!droppedLines.isEmpty() && quotestore::defaultsInt("Configure") == 2)
        moveQuotaRows(droppedLines, g_rsDetails.recordCount());
    for (auto it = dropped.crbegin(); it != dropped.crend(); ++it) {
        g_rsDetails.setAbsolutePosition(*it);
        g_rsDetails.deleteCurrent();
    }
    const bool linesLeft = modGeneral::Records_Exist(g_rsDetails);
    bool repriced = false;
    if (!dropped.isEmpty()) {
        short first = 1;
        if (linesLeft)
            modGeneral::Reset_DetailLineNum(first);
        else
            g_rsDetails = adodb::Recordset(); // no lines: no set, as a delete of the last leaves
        repriced = showLines();
    }
    if (linesLeft && remembered > 0)
        g_rsDetails.setAbsolutePosition(qMin(remembered, g_rsDetails.recordCount()));
    return {int(dropped.size()), !linesLeft, repriced};
}

// The quota rows of dropped lines go, and those of the later lines follow their lines' new
// numbers, as when a line is deleted.
void frmMain::moveQuotaRows(const QList<int>& droppedLines, int lastLine) {
    adodb::Connection& cnn = quoteConnection();
    const QString quote = g_udtQuote.QuoteNumber.trimmed();
    for (int line : droppedLines)
        cnn.execute("DELETE FROM QuotaChanges WHERE QuoteID = ? AND DetailLine = ?", {quote, line});
    // Upwards, each line moves into a number no line still to move holds.
    int gone = 0;
    for (int line = 1; line <= lastLine; ++line) {
        if (droppedLines.contains(line)) {
            ++gone;
            continue;
        }
        if (gone > 0)
            cnn.execute("UPDATE QuotaChanges SET DetailLine = ? WHERE QuoteID = ? AND "
                        "DetailLine = ?",
                        {line - gone, quote, line});
    }
}

void frmMain::Save_MiscChargeInfo() {
    for (short i = 0; i < short(g_udtMiscCharge.size()); ++i) {
        bvMiscChargeInformation& charge = g_udtMiscCharge[std::size_t(i)];
        if (charge.ChargeCode.trimmed().isEmpty()) continue;
        const bool stored = charge.ChargeID != 0;
        charge.QuoteID = g_udtQuote.QuoteID;
        if (!(stored ? modGeneral::Update_MiscChargeInfo(i) : modGeneral::AddNew_MiscCharge(i)))
            throw AlreadyReported();
    }
}

bool frmMain::mnuFileSave_Click() {
    return saveAll(true);
}

bool frmMain::Save_QuoteInfo() {
    if (!m_bolQuoteChanged) return true;
    // The header's save commits the lines' cell as its leave does: an item number left blank is
    // pointed out.
    if (headerSaveMeetsBlankItemNumber()) showMissingItemNumber();
    return saveAll(false, SaveParts::Header);
}

bool frmMain::saveAll(bool everything, SaveParts parts) {
    m_bolSaveDeclined = false;
    ui::HourglassGuard wait;
    const bool whole = parts == SaveParts::Quote;
    // The save goes on past a refused cell: its box shows and the cell keeps what it held.
    if (whole) {
        m_detailEditor->commitOrDrop();
        if (msfgMain->Row() > 0) msfgMain->setRow(0); // the grid leaves the edited cell
        lmeFloat->hide();
    } else if (m_detailEditor->isEditing() && !m_detailEditor->commit()) {
        return false; // a part saved from a grid leaves the grid where it is
    }
    commitTotalsGrids(true); // ---- Totals grids (frmMain_totals.cpp).
    // A command takes no focus: the box being typed in is checked as if it were left, and the
    // boxes are then copied as they stand, the refused one too.
    if (QWidget* box = focusWidget()) ui::LeaveGuard::validate(box);
    const bool header = whole || parts == SaveParts::Header;
    const bool lines = whole || parts == SaveParts::Lines;
    const bool charges = whole || parts == SaveParts::Charges;
    const Snapshot before{g_udtQuote,         g_udtMiscCharge,   lineQuoteIds(),
                          heldLostDetailId(), m_bolQuoteChanged, m_bolDetailChanged,
                          m_bolChargeChanged, m_bolLostChanged,  m_bolNewQuote,
                          m_bolRevise,        m_bolCopy,         m_bolCopyComIn,
                          m_lngReviseFamily};
    bool inserted = false;
    bool refused = false;
    bool declined = false;
    bool reported = false;
    bool deletedElsewhere = false;
    LinesDropped dropped;
    std::optional<quotestore::StoredQuote> writtenElsewhere;
    const bool changes = (header && m_bolQuoteChanged) || (lines && m_bolDetailChanged) ||
                         (charges && m_bolChargeChanged) ||
                         (whole && (m_bolLostChanged || m_optFields->changed()));
    const bool ok = modGeneral::reporter().run("frmMain.mnuFileSave_Click", false, [&] {
        // What another workstation wrote since this one read the quote is not written over.
        std::optional<quotestore::QuoteWrite> tx;
        try {
            tx.emplace(g_udtQuote);
        } catch (quotestore::StaleQuote& stale) {
            // A quote gone is told whatever the window holds: the save would write into nothing.
            deletedElsewhere = !stale.stored.found;
            if (!changes && !deletedElsewhere) return true; // nothing to keep, nothing written
            if (!deletedElsewhere) writtenElsewhere = std::move(stale.stored);
            return false;
        } catch (const quotestore::QuoteBeingTransferred&) {
            if (!changes) return true;
            throw; // told in its box; the window keeps what was typed
        }
        const bool wasNew = g_udtQuote.QuoteID == 0;
        HeaderSave written = HeaderSave::Nothing;
        try {
            if (header) written = saveHeader();
        } catch (const AlreadyReported&) {
            return false; // told in its box; the window keeps what was typed
        }
        if (written == HeaderSave::Refused || written == HeaderSave::Declined) {
            refused = true;
            declined = written == HeaderSave::Declined;
            return false;
        }
        inserted = wasNew && written == HeaderSave::Written;
        if (g_udtQuote.QuoteID == 0) return true; // nothing stored yet, nothing else to save
        try {
            if ((lines && m_bolDetailChanged) || (inserted && m_bolCopy))
                dropped = Save_DetailInfo();
            // The header counts the lines kept; written now when this save writes the header.
            if (dropped.count > 0) {
                g_udtQuote.quLines =
                    modGeneral::Records_Exist(g_rsDetails) ? g_rsDetails.recordCount() : 0;
                if (header && !Update_QuoteInfo()) throw AlreadyReported();
            }
            if ((charges && m_bolChargeChanged) || inserted) Save_MiscChargeInfo();
        } catch (const AlreadyReported&) {
            reported = true;
            return false;
        }
        // ---- Rejected quote (frmMain_rejected.cpp): a changed record with any save, so what
        // was typed on its page is not lost when another quote replaces this one.
        if (whole && g_udtQuote.QuoteStatusID == quotestore::defaultsInt("qdStatusLost"))
            Save_LostDetailInfo();
        // A save that dropped every line has no line for the source's comments.
        if (inserted && m_bolCopyComIn && m_lngCopyQuoteID > 0 && !dropped.all)
            quotestore::copyComments(m_lngCopyQuoteID, g_udtQuote.QuoteID);
        if (inserted && m_lngReviseFamily > 0)
            quotestore::Update_RevisionInfo(m_lngReviseFamily, g_udtQuote.quRevision,
                                            g_udtQuote.QuoteID);
        // ---- Order optional fields (frmMain_optfields.cpp): written last, in the transaction;
        // changed ones with any save, so a quote replaced after its header's save loses none.
        if (whole && (everything || m_optFields->changed()) && !saveOptionalFields(true)) {
            reported = true;
            return false;
        }
        tx->commit(changes || inserted);
        return true;
    });
    if (!ok) {
        const QString number = g_udtQuote.QuoteNumber;
        g_udtQuote = before.quote;
        if (refused) g_udtQuote.QuoteNumber = number; // what the number check left
        g_udtMiscCharge = before.charges;
        restoreLineQuoteIds(before.lineQuoteIds);
        restoreLostDetailId(before.lostDetailId);
        m_bolLostChanged = before.lostChanged;
        m_bolQuoteChanged = before.quoteChanged;
        m_bolDetailChanged = before.detailChanged;
        m_bolChargeChanged = before.chargeChanged;
        m_bolNewQuote = before.newQuote;
        m_bolCopy = before.copy;
        m_bolCopyComIn = before.copyComIn;
        // A refused save keeps what the number check left: a revision that got its number
        // marks its family when it is stored.
        if (!refused) {
            m_bolRevise = before.revise;
            m_lngReviseFamily = before.reviseFamily;
        }
        m_bolSaveDeclined = declined;
        if (writtenElsewhere) {
            refuseStaleSave(*writtenElsewhere);
            return false;
        }
        if (deletedElsewhere) {
            if (!keepDeletedQuote("so it was not saved")) return true; // nothing left to save
            return saveAll(everything); // kept as a new quote, it is stored whole
        }
        if (!refused && reported)
            ui::MsgBox("The Quote could not be saved. Nothing of it was stored; your changes "
                       "are still in the window.",
                       ui::vbOKOnly | ui::vbExclamation, "Save Quote");
        return false;
    }
    if (header) m_bolQuoteChanged = false;
    if (lines) m_bolDetailChanged = false;
    if (charges) m_bolChargeChanged = false;
    if (g_udtQuote.QuoteID != 0) {
        m_bolNewQuote = false;
        m_bolCopy = false;
        m_bolRevise = false;
        m_lngReviseFamily = 0;
        if (inserted && m_bolCopyComIn && !dropped.all) {
            m_bolCopyComIn = false;
            m_lngCopyQuoteID = 0;
        }
    }
    // Dropped lines go as deleted ones do; the header's count waits for its own save unless
    // this one wrote it, and lines all dropped are still to be saved.
    if (dropped.count > 0) {
        afterDetailDeleted();
        if (header) m_bolQuoteChanged = false;
        if (dropped.all || dropped.repriced) m_bolDetailChanged = true;
    }
    if (inserted) afterInsert();
    // ---- Charges without a code (frmMain_charges.cpp): only a save of the whole quote reads
    // the stored ones again; a save of the header or the lines leaves the charges as they are.
    if (charges || inserted) Reload_MiscCharges(whole || inserted);
    showStoredCounts(); // ---- Totals page (frmMain_totals.cpp).
    return true;
}

// Another workstation wrote the quote after this window read it. A transferred quote keeps
// what it was transferred with, so the window shows it as stored; any other change is kept
// from being undone, and the user's own changes stay in the window until the user chooses to
// see the stored quote instead.
void frmMain::refuseStaleSave(const quotestore::StoredQuote& stored) {
    const QString quote = "Quote " + g_udtQuote.QuoteNumber.trimmed();
    if (stored.transferredSince(g_udtQuote)) {
        refuseTransferredElsewhere(stored, QStringLiteral("it was not saved"));
        return;
    }
    if (modGeneral::askOpenStored({.title = QStringLiteral("Quote Changed on Another Workstation"),
                                   .subject = quote,
                                   .refused = QStringLiteral("it was not saved"),
                                   .noun = QStringLiteral("Quote"),
                                   .lineBreak = QStringLiteral("\r\n")}))
        showStoredQuote();
}

void frmMain::refuseTransferredElsewhere(const quotestore::StoredQuote& stored,
                                         const QString& refused) {
    ui::MsgBox("Quote " + g_udtQuote.QuoteNumber.trimmed() + " was transferred to " +
                   common::kErpProductName + transfer::ordersPhrase(stored.row) +
                   " on another workstation, so " + refused +
                   ": a transferred Quote keeps what it was transferred with.\r\n\r\nThe "
                   "window now shows the stored Quote.",
               ui::vbOKOnly | ui::vbExclamation, "Quote Already Transferred");
    showStoredQuote();
}

// The quote as the database holds it, the window's changes dropped; a quote gone meanwhile
// leaves the window holding none.
void frmMain::showStoredQuote() {
    const int id = g_udtQuote.QuoteID;
    if (id == 0) return;
    Get_QuoteInfo(true, id, QString());
    if (g_udtQuote.QuoteID == 0) Reset_MainForm();
}

bool frmMain::keepDeletedQuote(const QString& outcome) {
    const QString number = g_udtQuote.QuoteNumber.trimmed();
    if (ui::MsgBox("Quote " + number + " was deleted on another workstation, " + outcome +
                       ".\r\n\r\nDo you want to keep what this window holds as a new Quote? Yes "
                       "saves it as a new Quote; No clears the window.",
                   ui::vbYesNo | ui::vbExclamation,
                   "Quote Deleted on Another Workstation") != ui::vbYes) {
        Reset_MainForm();
        return false;
    }
    keepAsNewQuote();
    return true;
}

void frmMain::keepAsNewQuote() {
    bvQuoteInformation& q = g_udtQuote;
    const QString number = q.QuoteNumber.trimmed();
    q.QuoteID = 0;
    q.quVersion = 0;
    q.QuoteNumber = autoNumbering() ? QString() : number;
    // A family of its own, open and not transferred, entered now by the user signed on.
    q.quOriginal = 0;
    q.quRevision = 1;
    q.QuoteStatusID = short(quotestore::defaultsInt("qdStatusOpen"));
    q.quACCPACNum.clear();
    q.quDateTransfer = QDate(1899, 12, 31).startOfDay();
    q.quComplete = false;
    q.quBOfor = 0;
    q.quUpdQuota = false;
    q.quPrPickSlip = q.quPrConfirm = false;
    q.quDateEnter = QDate::currentDate().startOfDay();
    q.quUserEnter = currentSession().userId();
    // Its own copies of the address rows still stored (another quote's), as a copy gets.
    q.BillToID = Copy_BillTo(q.BillToID);
    q.ShipToID = Copy_ShipTo(q.ShipToID);
    // Lines and charges go in as new rows under the new key; their comments went with the quote.
    if (modGeneral::Records_Exist(g_rsDetails)) {
        for (g_rsDetails.moveFirst(); !g_rsDetails.eof(); g_rsDetails.moveNext()) {
            g_rsDetails.setValue("QuoteID", 0);
            g_rsDetails.setValue("deHasItemCom", false);
            g_rsDetails.update();
        }
        g_rsDetails.moveFirst();
    }
    for (bvMiscChargeInformation& charge : g_udtMiscCharge)
        charge.ChargeID = charge.QuoteID = 0;
    m_optFields->makeRowsNew();
    g_rsLostDetail = adodb::Recordset();
    m_bolCopy = true; // every line is written at the first save
    m_bolRevise = m_bolCopyComIn = false;
    m_lngCopyQuoteID = m_lngReviseFamily = 0;
    m_bolNewQuote = !autoNumbering();
    m_bolQuoteChanged = m_bolDetailChanged = m_bolChargeChanged = true;
    // The delete gave back what the lines drew: stored again, they draw it again.
    m_bolQtyChanged = true;
    m_bolLoading = true;
    txtQuote->setText(autoNumbering() ? QStringLiteral("** New Quote **") : number);
    cboStatus->setCurrentIndex(modGeneral::Return_ListIndex(g_rsQuoteStatus, q.QuoteStatusID));
    lblACCPACNum->clear();
    lblDateTransfer->clear();
    m_bolLoading = false;
    showLinesKeepingPrices();
    setPageShown(7, false);
    mnuFileCancel->setEnabled(true);
    for (QAction* a : {mnuFileDelete, mnuFileClose, mnuFileReviseCurrent})
        a->setEnabled(false);
    if (g_bolTransferAllow) setTransferCommands(false);
}

void frmMain::takeStatusWrite(int quoteId) {
    if (quoteId == 0 || quoteId != g_udtQuote.QuoteID) return;
    std::optional<bvQuoteInformation> stored;
    modGeneral::reporter().run("frmMain.Get_QuoteInfo",
                               [&] { stored = quotestore::storedAfterOneWrite(g_udtQuote); });
    if (!stored) return;
    g_udtQuote.quVersion = stored->quVersion;
    g_udtQuote.QuoteStatusID = stored->QuoteStatusID;
    g_udtQuote.quDateExpire = stored->quDateExpire;
    m_bolLoading = true;
    cboStatus->setCurrentIndex(
        modGeneral::Return_ListIndex(g_rsQuoteStatus, g_udtQuote.QuoteStatusID));
    QVariant expiry = g_udtQuote.quDateExpire;
    lmeExpiry->setText(modGeneral::Display_Date(expiry));
    m_bolLoading = false;
    // A save writes the rejected record the window holds: the one just written, then.
    if (g_udtQuote.QuoteStatusID == quotestore::defaultsInt("qdStatusLost")) Get_LostDetailInfo();
}

void frmMain::takeCustomerExport(const QString& customerNumber) {
    const int ownCustomer = g_udtQuote.CustomerID;
    g_udtQuote.AccPacID = customerNumber;
    g_udtQuote.CustFrom = 0;
    g_udtQuote.CustomerID = 0;
    {
        // The source box follows without running its handler, which would clear the customer.
        const QSignalBlocker keep(cboFrom);
        cboFrom->setCurrentIndex(0);
    }
    std::optional<bvQuoteInformation> stored;
    modGeneral::reporter().run("frmMain.Get_QuoteInfo",
                               [&] { stored = quotestore::storedAfterOneWrite(g_udtQuote); });
    // The export moved every quote of the customer; one whose customer changed elsewhere was
    // not moved, and keeps the window's copy stale.
    if (stored && stored->CustFrom == 0 && stored->CustomerID == ownCustomer &&
        stored->AccPacID.trimmed() == customerNumber.trimmed())
        g_udtQuote.quVersion = stored->quVersion;
}

void frmMain::afterInsert() {
    txtQuote->setText(g_udtQuote.QuoteNumber.trimmed());
    setStoredQuoteCommands();
    mnuFileCancel->setEnabled(false);
    Update_MRUList();
}

namespace {

bool quoteHasCustomer() {
    const bvQuoteInformation& q = g_udtQuote;
    return (q.CustFrom == 0 && !q.AccPacID.trimmed().isEmpty()) ||
           (q.CustFrom == 1 && q.CustomerID > 0);
}

} // namespace

bool frmMain::offersNewQuoteSave() const {
    const bool typedNumber = !txtQuote->text().trimmed().isEmpty() && g_udtQuote.QuoteID == 0;
    return m_bolNewQuote && (!autoNumbering() || typedNumber);
}

bool frmMain::savesBeforeItGoes() const {
    // The rejected page's boxes are marked by their clearing too: only a rejected quote's
    // record counts.
    const bool rejection =
        m_bolLostChanged && g_udtQuote.QuoteStatusID == quotestore::defaultsInt("qdStatusLost");
    return offersNewQuoteSave() ||
           (quoteHasCustomer() &&
            (m_bolQuoteChanged || m_bolDetailChanged || m_bolChargeChanged || rejection));
}

bool frmMain::Check_ToSaveQuote() {
    return modGeneral::reporter().run("frmMain.Check_ToSaveQuote", false, [&] {
        if (offersNewQuoteSave()) {
            if (ui::MsgBox("The current Quote has not been saved.\r\n\nDo you want to save this "
                           "Quote?",
                           ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2,
                           "Save New Quote") == ui::vbYes)
                return mnuFileSave_Click() || m_bolSaveDeclined;
            return true;
        }
        // A save that failed keeps the quote in the window; one the user declined lets the
        // action go on.
        if (savesBeforeItGoes()) return saveAll(false) || m_bolSaveDeclined;
        if (!quoteHasCustomer() && m_bolNewQuote)
            ui::MsgBox("There is not enough information to save the\r\ncurrent Quote. All "
                       "information will be lost.",
                       ui::vbOKOnly | ui::vbExclamation, "Cannot Save Quote");
        return true;
    });
}

void frmMain::copyControlsToQuote() {
    bvQuoteInformation& q = g_udtQuote;
    q.CustFrom = short(std::max(0, cboFrom->currentIndex()));
    q.AccPacID = q.AccPacID.trimmed();
    q.QuoteStatusID = itemData(cboStatus, q.QuoteStatusID);
    q.QuoteTypeID = itemData(cboType, q.QuoteTypeID);
    q.QuoteConfidID = itemData(cboConfidence, q.QuoteConfidID);
    q.quPONumber = txtPONumber->text().trimmed();
    q.quDateShip = dateOf(lmeShip);
    q.quDateExpire = dateOf(lmeExpiry);
    q.quCompany = q.quCompany.trimmed();
    q.quUserModify = currentSession().userId().trimmed();
    q.quLocation = lmeLocation->text().trimmed();
    q.quDesc = txtDesc->text().trimmed();
    q.quReference = txtReference->text().trimmed();
    q.quCommNote = chkTranComm->isChecked() ? 1 : 0;
    q.quNotes = txtNotes->toPlainText().trimmed();
    q.quShipToLoc = lmeShipToLoc->text().trimmed();
    q.quShipVia = lmeShipVia->text().trimmed();
    q.quShipViaDesc = txtShipViaDesc->text().trimmed();
    q.quFOBPoint = txtFOB->text().trimmed();
    q.quCustomerType = short(std::max(0, cboCustType->currentIndex()));
    q.quPriceList = lmePriceList->text().trimmed();
    q.quTaxGroup = lmeTaxGroup->text().trimmed();
    q.quTermsCode = lmeTermsCode->text().trimmed();
    q.quTerritory = txtTerritory->text().trimmed();
    q.quEmail = txtEmail->text().trimmed();
    QString* const classes[] = {&q.quTaxClass1, &q.quTaxClass2, &q.quTaxClass3, &q.quTaxClass4,
                                &q.quTaxClass5};
    QString* const numbers[] = {&q.quRegNumber1, &q.quRegNumber2, &q.quRegNumber3, &q.quRegNumber4,
                                &q.quRegNumber5};
    for (int k = 1; k <= 5; ++k) {
        *classes[k - 1] = g_udtTaxInfo[k].TaxClass.trimmed();
        *numbers[k - 1] = g_udtTaxInfo[k].RegNumber.trimmed();
    }
    const erp::Company company = currentSession().company();
    q.quHomeCurr = company.homeCurrency;
    q.quSourceCurr = q.quCurCode.trimmed();
    if (company.multicurrency == 0 || q.quSourceCurr == q.quHomeCurr.trimmed()) return;
    q.quRateType = lmeRateType->text().trimmed();
    if (q.quRateType.isEmpty()) q.quRateType = company.rateType;
    q.quRateDate = lmeRateDate->text().trimmed().isEmpty() ? QDate::currentDate().startOfDay()
                                                           : dateOf(lmeRateDate);
    // ---- Rates page (frmMain_currency.cpp): the rate is shown with digit grouping.
    QString rate = lmeExchange->text();
    q.quRateEx = float(modGeneral::Return_NumberValue(rate));
}
