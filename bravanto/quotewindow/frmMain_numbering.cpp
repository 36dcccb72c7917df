// Numbering a new quote at its first save: a typed number checked for uniqueness, a blank one
// left to the automatic numbering, a revision numbered from its family's first quote.
#include "frmMain.h"

#include "bravanto/quotedata/QuoteStore.h"

#include "bravanto/Globals.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "platform/ui/MsgBox.h"

namespace {

// Bounds the prompting in Valid_QuoteNumber: after three taken numbers the save is refused.
constexpr int kTries = 3;

// A failing read is a failure, never a free number.
bool exists(const QString& number, bool& failed) {
    failed = false;
    return modGeneral::reporter().run("frmMain.Exists_QuoteNumber", true, [&] {
        // Raised before the read and lowered only after it, so a read that breaks off leaves it
        // set. The fallback answer is then true, which keeps the number from passing as free.
        failed = true;
        const bool taken = quotestore::Exists_QuoteNumber(number);
        failed = false;
        return taken;
    });
}

} // namespace

// Works on g_udtQuote itself through a reference, so a number accepted here is the one the quote
// carries afterwards.
bool frmMain::Valid_QuoteNumber() {
    bvQuoteInformation& q = g_udtQuote;
    bool failed = false;
    if (!exists(q.QuoteNumber, failed)) return true;
    // Tested after the free-number exit, because a failed read also answers "taken".
    if (failed) return false;
    // Under automatic numbering a taken number is no obstacle, except for a revision, which needs
    // its own number here.
    if (autoNumbering() && !m_bolRevise) return true;
    for (int tries = 1; tries <= kTries; ++tries) {
        if (m_bolRevise) {
            // The suffix index counts from zero: revision 2 asks for index 1.
            q.QuoteNumber = Return_ReviseQNumber(q.quOriginal, q.quRevision - 1);
        } else {
            q.QuoteNumber = ui::InputBox(
                "A unique Quote Number is required. Either the entered\r\nQuote Number already "
                "exists or no Quote Number has been entered.\r\nPlease enter a Quote Number and "
                "ensure that the Quote Number is unique.",
                "Unique Quote Number Required");
        }
        const bool taken = exists(q.QuoteNumber, failed);
        if (failed) return false;
        if (!taken) {
            if (m_bolRevise) {
                // The family is marked once the revision is stored, in the same transaction.
                m_lngReviseFamily = q.quOriginal;
                m_bolRevise = false;
            }
            return true;
        }
    }
    ui::MsgBox("A unique Quote Number has not been assigned to this\r\nQuote. The Quote cannot be "
               "saved at this time.\r\n\nPlease try again with a unique Quote Number.",
               ui::vbOKOnly | ui::vbCritical, "Cannot Save Quote");
    // The last number tried was taken, so it does not stay in the quote record.
    q.QuoteNumber.clear();
    return false;
}

QString frmMain::Return_ReviseQNumber(int familyId, int suffixIndex) {
    QString number;
    modGeneral::reporter().run("frmMain.Return_ReviseQNumber", [&] {
        number = quotestore::familyFirstNumber(familyId);
        if (quotestore::defaultsInt("anRevision") == 1) {
            number +=
                quotestore::revisionSuffix(quotestore::defaultsInt("anRevSeparator"),
                                           quotestore::defaultsInt("anRevSequence"), suffixIndex);
            // Leaves only the lambda; the suffixed number is still returned below.
            return;
        }
        number = ui::InputBox(
            "A unique Quote revision Number is required. Either the entered\r\nQuote Number "
            "already exists or no Quote Number has been entered.\r\nPlease add a suffix, change "
            "the existing suffix or ensure that\r\nthe revised Quote Number is unique.",
            "Unique Quote Number Required", number);
    });
    // If the first number cannot be read, this is still empty.
    return number;
}
