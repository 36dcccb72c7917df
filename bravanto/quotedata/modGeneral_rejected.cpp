/*
 * Asks the user to confirm a rejection and answers Rejected only when reasons exist to choose
 * from; both questions default to No, and a No keeps the quote.
 */
#include "modGeneral_rejected.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/shell/modGeneral_display.h"

#include "platform/ui/MsgBox.h"

namespace modGeneral {

RejectAnswer Confirm_QuoteRejected() {
    if (ui::MsgBox("Are you sure that the Quote has been Rejected?",
                   ui::vbYesNo | ui::vbInformation | ui::vbDefaultButton2,
                   "Quote Rejected") != ui::vbYes)
        return RejectAnswer::Kept;
    // A set already open is not loaded again, even when empty, and then leads to the second
    // question.
    if (!g_rsReasons.isOpen()) Get_Reasons(false);
    if (Records_Exist(g_rsReasons)) return RejectAnswer::Rejected;
    return ui::MsgBox("Bravanto has not detected any Rejected Quote Reasons.\r\n\nWould you like "
                      "to add a rejected reason now?",
                      ui::vbYesNo | ui::vbInformation | ui::vbDefaultButton2,
                      "Rejected Quote") == ui::vbYes
               ? RejectAnswer::AddReasons
               : RejectAnswer::Kept;
}

} // namespace modGeneral
