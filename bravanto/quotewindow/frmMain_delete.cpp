// Deleting the open quote with every row that hangs on it, in one transaction. Whoever has the
// quote open may delete it, a transferred one too (its ERP orders stay). The delete is a write
// of the quote like any other: refused while another workstation transfers the quote and while
// the ERP holds orders of a transfer that did not end, and made over another workstation's later
// save only when the user says so.
#include "frmMain.h"

#include "bravanto/quotedata/QuoteStore.h"

#include "bravanto/Globals.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/transfer/QuoteOrders.h"

#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"

#include <optional>

namespace {

// A transfer elsewhere, since the window read the quote, stopped with ERP orders made of it: the
// next transfer records them on the quote, so it stays. Throws on a database or ERP failure.
bool cutOffElsewhere(const quotestore::StoredQuote& stored) {
    return stored.row.QuoteStatusID != quotestore::defaultsInt("qdStatusWon") &&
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
    ui::HourglassGuard wait;
    showStatus("Deleting Quote " + g_udtQuote.QuoteNumber + " ...");
    // What the window holds, put back when nothing is deleted; the quote deleted is this one, or
    // the stored one the user chose to delete over another workstation's save.
    const bvQuoteInformation held = g_udtQuote;
    for (;;) {
        bool gone = false;
        bool cutOff = false;
        std::optional<quotestore::StoredQuote> changed;
        const bool ok = modGeneral::reporter().run("frmMain.mnuFileDelete_Click", [&] {
            std::optional<quotestore::QuoteWrite> write;
            try {
                write.emplace(g_udtQuote);
            } catch (quotestore::StaleQuote& stale) {
                gone = !stale.stored.found;
                if (gone) return;
                // Asked first: a failure to tell asks nothing after its report.
                cutOff = cutOffElsewhere(stale.stored);
                changed = std::move(stale.stored);
                return;
            } catch (const quotestore::QuoteBeingTransferred&) {
                throw quotestore::QuoteBeingTransferred(g_udtQuote.QuoteNumber,
                                                        QStringLiteral("it was not deleted"));
            }
            transfer::refuseDeleteMidTransfer(quotestore::storedForWrite(g_udtQuote.QuoteID).row,
                                              QStringLiteral("it was not deleted"));
            // The customer's quota gets back what the stored lines drew, while they still exist.
            if (quotestore::defaultsInt("Configure") == 2) Update_QuotaFromDeletion(true);
            // The split orders' records stay with the orders the ERP keeps.
            quotestore::deleteQuote(g_udtQuote, quotestore::SplitOrders::Keep);
            write->commit();
        });
        // Deleted here or elsewhere, the window holds no quote any more.
        if (gone || (ok && !changed)) return Reset_MainForm();
        if (changed && cutOff)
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
