// The quote discount of the totals page, spread over the item lines as one percentage, and the
// quote notes.
#include "frmMain.h"

#include "bravanto/Globals.h"
#include "bravanto/quotedata/modGeneral_totals.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "editbox/TeskEditbox.h"
#include "platform/runtime/Null.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ShownText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

QString amountText(double amount) {
    QString code = g_udtQuote.quCurCode;
    return modGeneral::Display_AccpacCurrency(amount, code, false);
}

double shownNumber(const QString& shown) {
    QString text = shown;
    return modGeneral::Return_NumberValue(text);
}

// The percentage an amount is of the item total, to 5 decimals, as the lines receive it.
float percentageOf(double amount, double itemTotal) {
    return float(shownNumber(modGeneral::Format_Decimals(amount / itemTotal * 100, 5)));
}

QString shortest(float value) {
    return QString::number(double(value), 'g', 7) + '%';
}

void refuseDiscount() {
    ui::MsgBox("The Item Details total must be larger than\r\nthe Discount Amount. Currently the "
               "Item\r\ntotal is less than the Discount Amount.",
               ui::vbOKOnly | ui::vbExclamation, "Invalid Discount Amount");
}

} // namespace

// The item lines before discount: the quote subtotal less the charges, as last shown.
double frmMain::itemTotalShown() {
    return shownNumber(lblSubtotal->text()) - shownNumber(lblMiscTotal->text());
}

void frmMain::resetDiscount() {
    lmeDiscount->setText(amountText(0));
    lmeDiscPercent->setText(QStringLiteral("0.00000%"));
    Calculate_Discounts(0);
}

void frmMain::lmeDiscount_Validate() {
    discountLeft(lmeDiscount, false);
}

void frmMain::lmeDiscPercent_Validate() {
    discountLeft(lmeDiscPercent, true);
}

// A typed amount or percentage becomes the percentage its currency-rounded amount is of the
// item total, which every item line then receives.
void frmMain::discountLeft(TeskEditbox* box, bool percent) {
    if (!m_bolValueChanged) return;
    m_bolValueChanged = false;
    const QString typed = box->text().trimmed();
    const double value = shownNumber(typed);
    // A percentage of nothing or less is none; a negative amount is a surcharge.
    if (typed.isEmpty() || value == 0 || (percent && value < 0)) return resetDiscount();
    const double itemTotal = itemTotalShown();
    const double amount = percent ? itemTotal * value / 100 : value;
    // A discount of the whole item total or more leaves nothing to sell.
    if (itemTotal <= 0 || amount >= itemTotal) {
        refuseDiscount();
        return resetDiscount();
    }
    lmeDiscount->setText(amountText(amount));
    const float percentage = percentageOf(shownNumber(lmeDiscount->text()), itemTotal);
    lmeDiscPercent->setText(shortest(percentage));
    Calculate_Discounts(percentage);
}

void frmMain::Calculate_Discounts(float percentage) {
    if (!modGeneral::Records_Exist(g_rsDetails)) return;
    const int kept = g_rsDetails.absolutePosition();
    const bool done =
        modGeneral::reporter().run(QStringLiteral("frmMain.Calculate_Discounts"), [&] {
            QString currency = g_udtQuote.quCurCode;
            const short decimals = modGeneral::Return_CurrencyDecimals(currency);
            const int lastShown = msfgMain->TopRow() + m_lngPageRows;
            for (g_rsDetails.moveFirst(); !g_rsDetails.eof(); g_rsDetails.moveNext()) {
                if (runtime::toLong(g_rsDetails.value("deDType")) != 20) continue;
                const double value = modGeneral::Return_LineTotal(currency);
                double discount = 0, percent = 0;
                if (value != 0) {
                    discount =
                        modGeneral::Round_Amount(value * double(percentage / 100.0f), decimals);
                    percent = modGeneral::Round_Amount(100 * discount / value, 5);
                }
                g_rsDetails.setValue("deDiscount", discount);
                g_rsDetails.setValue("deDiscPer", percent);
                g_rsDetails.update();
                m_bolDetailChanged = true;
                const int row = g_rsDetails.absolutePosition();
                if (row > lastShown || row > msfgMain->Rows() - 1) continue;
                msfgMain->setTextMatrix(row, 14, modGeneral::Format_Decimals(percent, 5));
                msfgMain->setTextMatrix(row, 15, amountText(discount));
                msfgMain->setTextMatrix(row, 16, amountText(value - discount));
            }
        });
    if (!done) return;
    g_rsDetails.setAbsolutePosition(kept >= 1 && kept <= g_rsDetails.recordCount() ? kept : 1);
    Calculate_QuoteTotals(false, false);
    m_bolQuoteChanged = true;
}

bool frmMain::txtNotes_Validate() {
    const QString text = txtNotes->toPlainText();
    if (text.trimmed().isEmpty() || !m_bolValueChanged) return true;
    if (text.size() <= 250) {
        g_udtQuote.quNotes = text.trimmed();
        return true;
    }
    ui::MsgBox("The length of the Quote notes cannot exceed\r\n250 characters. Please shorten your "
               "notes.",
               ui::vbOKOnly | ui::vbExclamation, "Notes Too Long");
    ui::showText(*txtNotes, text.left(250));
    txtNotes->moveCursor(QTextCursor::End);
    return false;
}
