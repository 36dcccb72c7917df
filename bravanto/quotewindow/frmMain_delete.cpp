// Deleting the open quote with every row that hangs on it, in one transaction.
#include "frmMain.h"

#include "bravanto/quotedata/QuoteStore.h"

#include "bravanto/Globals.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "platform/db/Connection.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"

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
    const bool ok = modGeneral::reporter().run("frmMain.mnuFileDelete_Click", [&] {
        adodb::Transaction tx(quoteConnection());
        // The customer's quota gets back what the stored lines drew, while they still exist.
        if (quotestore::defaultsInt("Configure") == 2) Update_QuotaFromDeletion(true);
        quotestore::deleteQuote(g_udtQuote);
        tx.commit();
    });
    if (ok) Reset_MainForm();
}
