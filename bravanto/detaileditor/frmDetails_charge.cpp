// The miscellaneous charge page: showing a charge with its taxes, moving between charges, the
// charge code, description and amount, new and delete.
#include "frmDetails.h"
#include "frmDetails_support.h"

#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/QuoteStore.h"
#include "bravanto/quotedata/StoredRanges.h"
#include "bravanto/quotedata/modGeneral_quote.h"
#include "bravanto/quotedata/modGeneral_totals.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "common/NumberDisplay.h"
#include "common/ProductNames.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "roravado/BV_APF.h"
#include "vevovado/SQLFinder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

using namespace detaileditor;

namespace {

// Tax numbers run from 1 to 5 and j is not checked here, so callers must stay in that range: j = 1
// reads classes[0], which is TaxClass1.
QString chargeClass(const bvMiscChargeInformation& c, int j) {
    const QString* classes[] = {&c.TaxClass1, &c.TaxClass2, &c.TaxClass3, &c.TaxClass4,
                                &c.TaxClass5};
    return *classes[j - 1];
}

// Uses the same numbering as chargeClass, so the class and the flag read for one j belong to the
// same tax.
QString chargeIncluded(const bvMiscChargeInformation& c, int j) {
    const QString* flags[] = {&c.TaxIncl1, &c.TaxIncl2, &c.TaxIncl3, &c.TaxIncl4, &c.TaxIncl5};
    return *flags[j - 1];
}

bool validIndex(int index) {
    return index >= 0 && index < int(g_udtMiscCharge.size());
}

// The quote's currency counts only while g_bolMultiCurrIC is set; otherwise, or when it is blank,
// the company's home currency is used. The code finder and the check of a typed code both take it
// from here, so they search in the same currency.
QString chargeCurrency() {
    QString currency = g_bolMultiCurrIC ? g_udtQuote.quCurCode.trimmed() : QString();
    if (currency.isEmpty()) currency = currentSession().company().homeCurrency;
    return currency;
}

} // namespace

// Fills the page from the record without changing it. The base and tax columns are left to
// Calculate_MiscChargeTotal, which has to run afterwards because the grid is cleared here. Save
// ends up disabled, so a caller that wants it offered must enable it after this call.
void frmDetails::Display_MiscChargeTax(int index) {
    if (!validIndex(index)) return;
    const bvMiscChargeInformation& c = g_udtMiscCharge.at(size_t(index));
    lmeMCCode->setText(c.ChargeCode);
    txtMCCodeDesc->setText(c.ChDesc);
    lmeMCAmount->setText(display(c.Amount));
    lblGLAcct->setText(' ' + c.GLAccount);
    lblGLAcctDesc->setText(' ' + c.GLAccountDesc);
    lblTGDesc->setText(' ' + g_udtQuote.quTaxGroup);
    lblTGDetail->setText(' ' + modGeneral::Return_TaxGroupDesc(g_udtQuote.quTaxGroup));
    // The flag covers only the grid fill, not the boxes set above, and ends false whatever it was
    // before.
    m_bolLoading = true;
    clearTaxGrid();
    // Row r takes tax r. The limit of 5 matches the five class and flag fields of a charge; a
    // larger g_intTaxCount would otherwise index past the arrays in chargeClass and
    // chargeIncluded.
    for (int r = 1; r <= g_intTaxCount && r <= 5; ++r)
        fillTaxRow(r, QVariant(chargeClass(c, r)), chargeIncluded(c, r));
    m_bolLoading = false;
    gkbSave->setEnabled(false);
}

// Works the taxes out from the record's amount, not from the text in the box, so a typed amount
// must be stored in the record first. Only the grid and the amount box are written.
void frmDetails::Calculate_MiscChargeTotal(int index) {
    modGeneral::reporter().run(QStringLiteral("frmDetails.Calculate_MiscChargeTotal"), [&] {
        if (!validIndex(index)) return;
        const bvMiscChargeInformation& c = g_udtMiscCharge.at(size_t(index));
        const auto taxes = taxInputs([&c](int j) { return chargeClass(c, j); },
                                     [&c](int j) { return chargeIncluded(c, j); }, false);
        const auto figures =
            detailfigures::chargeTaxes(c.Amount, currencyDecimals(g_udtQuote.quCurCode), taxes);
        for (int j = 1; j <= int(figures.size()); ++j) {
            // figures counts from 0 and grid rows from 1, so row 2 shows figures.at(1). A tax that
            // is not shown is skipped and its cells keep their text.
            if (!figures.at(j - 1).shown) continue;
            msfgTax->setTextMatrix(j, 5, display(figures.at(j - 1).base));
            msfgTax->setTextMatrix(j, 6, display(figures.at(j - 1).tax));
        }
        lmeMCAmount->setText(display(c.Amount));
    });
}

void frmDetails::Set_ChargeButtons() {
    const int count = int(g_udtMiscCharge.size());
    gkbMCNext->setEnabled(m_intLine < count);
    gkbMCLast->setEnabled(m_intLine < count);
    gkbMCFirst->setEnabled(m_intLine > 1);
    gkbMCPrevious->setEnabled(m_intLine > 1);
}

// The tail of every move: the charge shown under its number with its taxes; the boxes filled
// mark it changed, for the caller to keep or clear.
void frmDetails::showCharge(int line) {
    // Set before the boxes are filled, because the lambda reads the number and the index from
    // m_intLine.
    m_intLine = line;
    // The order inside matters: Display_MiscChargeTax clears the tax grid, so the totals must be
    // calculated after it or their cells would be wiped.
    takeFilled(fillBoxes([this] {
        Clear_DetailFields();
        lmeMCLine->setText(QString::number(m_intLine));
        Display_MiscChargeTax(m_intLine - 1);
        Calculate_MiscChargeTotal(m_intLine - 1);
    }));
    Set_ChargeButtons();
}

// Save stays offered after a move, and does nothing until the charge changes.
void frmDetails::stepToCharge(int line) {
    // A failed save returns before anything moves, so the charge stays on show with its edits.
    if (m_bolChanged && !gkbSave_Click()) return;
    if (line > 0)
        showCharge(line);
    else
        Set_ChargeButtons();
    // Both lines must follow showCharge, which disables Save and may mark the charge changed just
    // by filling its boxes. Without the reset, the next step would save a charge nobody edited.
    gkbSave->setEnabled(true);
    m_bolChanged = false;
}

void frmDetails::gkbMCFirst_Click() {
    stepToCharge(g_udtMiscCharge.empty() ? 0 : 1);
}

void frmDetails::gkbMCPrevious_Click() {
    stepToCharge(m_intLine >= 2 ? m_intLine - 1 : 0);
}

void frmDetails::gkbMCNext_Click() {
    stepToCharge(m_intLine >= 1 && m_intLine < int(g_udtMiscCharge.size())
                     ? g_udtMiscCharge.at(size_t(m_intLine)).Line
                     : 0);
}

// The count is also the number of the last charge, and an empty list gives 0, which means no move.
void frmDetails::gkbMCLast_Click() {
    stepToCharge(int(g_udtMiscCharge.size()));
}

// Returns true when the move was refused, because the number is out of range or the save failed,
// and false once the charge is on show. The range is checked first, so an unusable number does not
// trigger a save.
bool frmDetails::Goto_ChargeLine() {
    QString t = lmeMCLine->text().trimmed();
    const double n = common::Return_NumberValue(t);
    if (n < 1 || n > double(g_udtMiscCharge.size())) return true;
    if (m_bolChanged && !gkbSave_Click()) return true;
    // The charge filled in stays marked changed, so the next move by a button or the closing
    // writes it.
    showCharge(int(std::nearbyint(n)));
    gkbSave->setEnabled(false);
    gkbMCFind->setFocus();
    return false;
}

// Pending edits are saved before the finder opens, and a failed save keeps it closed. A result of
// 0 means no choice and leaves the same charge on show.
void frmDetails::gkbMCFind_Click() {
    ui::HourglassGuard hourglass;
    if (m_bolChanged && !gkbSave_Click()) return;
    const int chosen =
        modGeneral::reporter().run(QStringLiteral("frmDetails.gkbMCFind_Click"), 0, [&] {
            if (chargeFinder) return chargeFinder();
            SQLFinder finder;
            int kind = eMSCharge;
            long quote = g_udtQuote.QuoteID;
            finder.Find_Charge(currentSession(), quoteConnection(), g_bolWinXP, g_intEngine, kind,
                               quote, m_strCurrency);
            return int(finder.ResultID());
        });
    if (chosen == 0) return;
    // The chosen number goes through the box because Goto_ChargeLine takes its target from there.
    lmeMCLine->setText(QString::number(chosen));
    Goto_ChargeLine();
}

// Appends a charge to the list in memory only; nothing is written to the database here beyond the
// save of the charge being left.
void frmDetails::gkbMCNew_Click() {
    if (m_bolChanged && !gkbSave_Click()) return;
    modGeneral::reporter().run(QStringLiteral("frmDetails.gkbMCNew_Click"), [&] {
        Clear_DetailFields();
        Enable_Controls(true);
        bvMiscChargeInformation c;
        c.QuoteID = g_udtQuote.QuoteID;
        c.Line = short(g_udtMiscCharge.size() + 1);
        g_udtMiscCharge.push_back(c);
        m_intLine = c.Line;
        Display_MiscChargeTax(m_intLine - 1);
        gkbDelete->setEnabled(true);
        lmeMCLine->setText(QString::number(m_intLine));
        Set_ChargeButtons();
        // Cleared after the boxes are filled, so that filling them does not count as an edit and a
        // move away from an untouched new charge skips the save.
        m_bolChanged = false;
        lmeMCCode->setFocus();
    });
}

void frmDetails::gkbMCCode_Click() {
    const int index = m_intLine - 1;
    if (!validIndex(index)) return;
    ui::HourglassGuard hourglass;
    const QString code =
        modGeneral::reporter().run(QStringLiteral("frmDetails.gkbMCCode_Click"), QString(), [&] {
            if (chargeCodeFinder) return chargeCodeFinder();
            BV_APF finder;
            finder.FindAP_MiscCharge(currentSession(), QStringLiteral("Corvanel\\Bravanto"),
                                     g_bolWinXP, chargeCurrency());
            return finder.Result1().trimmed();
        });
    if (code.isEmpty() || !modGeneral::Get_APCharge(short(index), code)) return;
    Display_MiscChargeTax(index);
    Calculate_MiscChargeTotal(index);
    // Marking comes last because Display_MiscChargeTax disables Save.
    markChanged();
}

// True lets the focus leave the box, false keeps it there. An empty box or one without a new value
// passes with no lookup, and the record keeps its code.
bool frmDetails::lmeMCCode_Validate() {
    const int index = m_intLine - 1;
    const QString code = lmeMCCode->text().trimmed();
    if (code.isEmpty() || !m_bolValueChanged || !validIndex(index)) return true;
    bvMiscChargeInformation& c = g_udtMiscCharge.at(size_t(index));
    if (modGeneral::Check_APChargeCode(code, chargeCurrency())) {
        if (!modGeneral::Get_APCharge(short(index), code)) return true;
        txtMCCodeDesc->setText(c.ChDesc);
        lblGLAcct->setText(' ' + c.GLAccount);
        lblGLAcctDesc->setText(' ' + c.GLAccountDesc);
        Calculate_MiscChargeTotal(index);
        markChanged();
        return true;
    }
    const int answer = ui::MsgBox(
        QStringLiteral("The Misc. Charge Code that was entered is not a valid ") +
            common::kErpProductName +
            QStringLiteral(" Misc. Charge Code.\r\nDo you want to use the  Misc. Charge finder to "
                           "search for a specific  Misc. Charge?"),
        ui::vbExclamation | ui::vbYesNo, QStringLiteral(" Misc. Charge Not Found"));
    if (answer == ui::vbYes) {
        gkbMCCode_Click();
        return true;
    }
    // The charge keeps what it held; leaving again does not read the old code back from the ERP.
    lmeMCCode->setText(c.ChargeCode);
    lmeMCCode->selectAll();
    m_bolValueChanged = false;
    return false;
}

// A blank description is not taken over: the record keeps the one it had, and the focus may leave
// in either case.
bool frmDetails::txtMCCodeDesc_Validate() {
    const int index = m_intLine - 1;
    const QString t = txtMCCodeDesc->text().trimmed();
    if (m_bolValueChanged && !t.isEmpty() && validIndex(index))
        g_udtMiscCharge.at(size_t(index)).ChDesc = t;
    return true;
}

bool frmDetails::lmeMCAmount_Validate() {
    const int index = m_intLine - 1;
    if (!m_bolValueChanged || !validIndex(index)) return true;
    QString t = lmeMCAmount->text();
    bvMiscChargeInformation& charge = g_udtMiscCharge.at(size_t(index));
    const double amount = common::Return_NumberValue(t);
    // Both checks run before the record is touched: first whether the column can hold the amount,
    // then whether the totals can with this charge's amount replaced. A refusal therefore leaves
    // the old amount in place to be shown again.
    if (!quotedb::acceptStored(quotedb::StoredColumn::ChargeAmount, amount) ||
        !modGeneral::acceptTypedTotals({.charge = index, .chargeAmount = amount},
                                       QStringLiteral("Misc. Charge Amount"))) {
        // The box shows the charge's amount again and keeps the focus.
        lmeMCAmount->setText(display(charge.Amount));
        lmeMCAmount->selectAll();
        return false;
    }
    charge.Amount = amount;
    lmeMCAmount->setText(display(charge.Amount));
    markChanged();
    // Runs after the record has taken the amount, since the taxes are worked out from the record.
    Calculate_MiscChargeTotal(index);
    return true;
}

void frmDetails::Delete_MiscChargeInfo(int index) {
    if (!validIndex(index)) return;
    // The list is changed before the commit, so this copy is what puts records and line numbers
    // back when a statement or the commit fails.
    const std::vector<bvMiscChargeInformation> before = g_udtMiscCharge;
    const bool done =
        modGeneral::reporter().run(QStringLiteral("frmDetails.Delete_MiscChargeInfo"), [&] {
            adodb::Connection& cnn = quoteConnection();
            quotestore::QuoteWrite tx(g_udtQuote);
            const int id = g_udtMiscCharge.at(size_t(index)).ChargeID;
            // A ChargeID of 0 marks a charge that has no row yet; it is only taken out of the
            // list, and the renumbering below skips the update for such charges too.
            if (id != 0) cnn.execute("DELETE FROM DMiscCharge WHERE ChargeID = ?", {id});
            g_udtMiscCharge.erase(g_udtMiscCharge.begin() + index);
            // Starts at index because the erase moved the next charge into that place; earlier
            // charges keep their numbers.
            for (size_t i = size_t(index); i < g_udtMiscCharge.size(); ++i) {
                bvMiscChargeInformation& c = g_udtMiscCharge.at(i);
                c.Line = short(i + 1);
                if (c.ChargeID != 0)
                    cnn.execute("UPDATE DMiscCharge SET Line = ? WHERE ChargeID = ?",
                                {int(c.Line), c.ChargeID});
            }
            tx.commit();
        });
    if (!done) {
        g_udtMiscCharge = before;
        return;
    }
    // With no charge left the line stays at 1, but index 0 is then refused by validIndex, so the
    // box checks do nothing until a charge is added.
    if (g_udtMiscCharge.empty()) {
        m_intLine = 1;
        Clear_DetailFields();
        Set_ChargeButtons();
        return;
    }
    if (m_intLine > int(g_udtMiscCharge.size())) m_intLine = int(g_udtMiscCharge.size());
    // showCharge can mark the charge changed by filling the boxes, so the earlier state is put
    // back afterwards.
    const bool changed = m_bolChanged;
    showCharge(m_intLine);
    m_bolChanged = changed;
    gkbSave->setEnabled(false);
}
