// Deleting the open quote with every row that hangs on it, in one transaction. The delete is a
// write of the quote like any other: refused while another workstation transfers the quote, once
// it was transferred there or the ERP holds an order of it, and made over another workstation's
// later save only when the user says so.
#include "frmMain.h"

#include "bravanto/quotedata/QuoteStore.h"

#include "bravanto/Globals.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/transfer/QuoteOrders.h"

#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"

#include <optional>

namespace {

// The stored quote holds what a transfer made of it since the window read it: its orders stay
// recorded on it, so it stays too. Throws on a database or ERP failure.
bool transferredSince(const quotestore::StoredQuote& stored, const bvQuoteInformation& held) {
    const int won = quotestore::defaultsInt("qdStatusWon");
    return stored.transferredSince(held) ||
           (stored.row.QuoteStatusID == won && held.QuoteStatusID != won) ||
           !transfer::ordersMade(stored.row).isEmpty();
}

// Another workstation saved the quote after the window read it: the user decides whether that
// save goes with the delete.
bool deleteChangedQuote(const QString& number) {
    return ui::MsgBox("Quote " + number.trimmed() +
                          " was changed on another workstation after you opened it, so it was "
                          "not deleted: those changes would be deleted with it.\r\n\r\nDo you "
                          "want to delete the stored Quote now? The changes made on the other "
                          "workstation are then lost.",
                      ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2,
                      "Quote Changed on Another Workstation") == ui::vbYes;
}

} // namespace

void frmMain::mnuFileDelete_Click() {
    if (g_udtQuote.QuoteID <= 0) return;
    if (ui::MsgBox("Are you sure that you want to permanently\r\ndelete the current Quote?",
                   ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2,
                   "Delete Quote") != ui::vbYes)
        return;
    // A transferred quote stays: the ERP's orders were made from it.
    if (g_udtQuote.QuoteStatusID == quotestore::defaultsInt("qdStatusWon")) {
        ui::MsgBox("A transferred Quote cannot be deleted.", ui::vbOKOnly | ui::vbExclamation,
                   "Delete Quote");
        return;
    }
    ui::HourglassGuard wait;
    showStatus("Deleting Quote " + g_udtQuote.QuoteNumber + " ...");
    // What the window holds, put back when nothing is deleted; the quote deleted is this one, or
    // the stored one the user chose to delete over another workstation's save.
    const bvQuoteInformation held = g_udtQuote;
    for (;;) {
        bool gone = false;
        bool transferred = false;
        std::optional<quotestore::StoredQuote> changed;
        const bool ok = modGeneral::reporter().run("frmMain.mnuFileDelete_Click", [&] {
            std::optional<quotestore::QuoteWrite> write;
            try {
                write.emplace(g_udtQuote);
            } catch (quotestore::StaleQuote& stale) {
                gone = !stale.stored.found;
                if (gone) return;
                // Asked first: a failure to tell asks nothing after its report.
                transferred = transferredSince(stale.stored, g_udtQuote);
                changed = std::move(stale.stored);
                return;
            } catch (const quotestore::QuoteBeingTransferred&) {
                throw quotestore::QuoteBeingTransferred(g_udtQuote.QuoteNumber,
                                                        QStringLiteral("it was not deleted"));
            }
            // A quote the ERP holds orders of stays, also when its transfer did not end: the
            // next one records them on it.
            transfer::refuseDeleteWithOrders(quotestore::storedForWrite(g_udtQuote.QuoteID).row,
                                             QStringLiteral("it was not deleted"));
            // The customer's quota gets back what the stored lines drew, while they still exist.
            if (quotestore::defaultsInt("Configure") == 2) Update_QuotaFromDeletion(true);
            quotestore::deleteQuote(g_udtQuote);
            write->commit();
        });
        // Deleted here or elsewhere, the window holds no quote any more.
        if (gone || (ok && !changed)) return Reset_MainForm();
        if (changed && transferred)
            return refuseTransferredElsewhere(*changed, QStringLiteral("it was not deleted"));
        if (changed && deleteChangedQuote(g_udtQuote.QuoteNumber)) {
            g_udtQuote = changed->row;
            continue;
        }
        g_udtQuote = held;
        showStatus(QString());
        return;
    }
}
