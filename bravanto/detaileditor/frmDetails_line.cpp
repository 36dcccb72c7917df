// Showing the current detail line and moving between lines.
#include "frmDetails.h"
#include "frmDetails_support.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/pricing/modGeneral_pricing.h"
#include "bravanto/quotedata/QuoteStore.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "common/ProductNames.h"
#include "editbox/TeskEditbox.h"
#include "platform/runtime/Null.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "vevovado/SQLFinder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace detaileditor;

namespace {

QString text(const char* column) {
    return lineText(QLatin1String(column));
}
double number(const char* column) {
    return lineNumber(QLatin1String(column));
}

} // namespace

// The row number serves both as the grid row and as the index into g_udtTaxInfo, so the two must
// stay in step; the callers here start at 1.
void frmDetails::fillTaxRow(int row, const QVariant& classValue, const QString& included) {
    const QString authority = g_udtTaxInfo[row].Authority;
    const QString taxClass = runtime::toText(classValue);
    msfgTax->setTextMatrix(row, 0, authority);
    msfgTax->setTextMatrix(row, 1, modGeneral::Return_TaxAuthDesc(authority));
    msfgTax->setTextMatrix(row, 2, taxClass);
    msfgTax->setTextMatrix(row, 3, modGeneral::Return_TaxClassDesc(authority, 1, 2, taxClass));
    // A blank text leaves the fifth column as it was. After trimming, "0" shows No and whatever
    // else is there shows Yes, so " 0 " gives No and "1" gives Yes.
    if (!included.trimmed().isEmpty())
        msfgTax->setTextMatrix(row, 4,
                               included.trimmed() == QLatin1String("0") ? QStringLiteral("No")
                                                                        : QStringLiteral("Yes"));
    // A class without a value shows the figures of one; a blank class shows none.
    if (runtime::isNull(classValue) || !taxClass.trimmed().isEmpty()) {
        msfgTax->setTextMatrix(row, 5, QStringLiteral("0.00"));
        msfgTax->setTextMatrix(row, 6, QStringLiteral("0.00"));
    }
}

// Fills the page from the current row of g_rsDetails, so the caller must have positioned the set
// first. m_bolLoading stays up during the fill. The early return for a blank line leaves just the
// lambda, so the flag still drops and Save is still turned off.
void frmDetails::Display_ItemTax() {
    m_bolLoading = true;
    // A blank line shown while the window loads sets only the two lists.
    modGeneral::reporter().run(QStringLiteral("frmDetails.Display_ItemTax"), [&] {
        const bool item = isItemLine();
        if (!item) {
            Show_ItemFields(false);
            lblTGDesc->clear();
            lblTGDetail->clear();
            cboDetail->setCurrentIndex(1);
            lmeItemNumber->setEditType(TeskEditbox::Normal);
            // On a line that is not an item, this box carries the comment text instead of an item
            // number, which is why the edit type differs between the two branches.
            lmeItemNumber->setText(text("deComment").trimmed());
        } else {
            lmeItemNumber->setEditType(TeskEditbox::Uppercase);
            if (text("APItem").trimmed().isEmpty() && m_bolFormLoad) {
                cboDetail->setCurrentIndex(0);
                cboType->setCurrentIndex(0);
                // Leaving here skips the tax grid and the location details as well as the item
                // boxes.
                return false;
            }
            lblTGDesc->setText(' ' + g_udtQuote.quTaxGroup);
            lblTGDetail->setText(' ' + modGeneral::Return_TaxGroupDesc(g_udtQuote.quTaxGroup));
            Show_ItemFields(true);
            cboDetail->setCurrentIndex(0);
            const bool erp = isErpItem();
            cboType->setCurrentIndex(erp ? 0 : 1);
            gkbItem->setToolTip(erp ? common::kErpProductName + QStringLiteral(" Item Finder")
                                    : QStringLiteral("Bravanto Item Finder"));
            if (erp) {
                lmeItemNumber->setText(modGeneral::Return_FormatItem(text("APItem")));
                if (quoteOpen())
                    for (QWidget* w :
                         std::initializer_list<QWidget*>{lblCustItem, txtCustItem, gkbCustItem})
                        w->setEnabled(true);
            } else {
                lmeItemNumber->setText(text("APItem").trimmed());
                for (QWidget* w :
                     std::initializer_list<QWidget*>{lblCustItem, txtCustItem, gkbCustItem})
                    w->setEnabled(false);
            }
            showItemFields(erp);
            Calculate_ProfitMargin();
        }
        clearTaxGrid();
        msfgTax->setEnabled(item);
        if (item)
            for (int i = 1; i <= g_intTaxCount && i <= 5; ++i) {
                // The tax columns stop at five, whatever the tax count: a count of 7 fills rows 1
                // to 5, a count of 0 fills none.
                const QString incl = numbered("deTaxIncl", i);
                // Showing a line can change its record: a blank flag is stored as "0" before it is
                // read back below, so the grid shows No and a later write of the line carries the
                // same value.
                if (text(incl.toLatin1().constData()).trimmed().isEmpty())
                    g_rsDetails.setValue(incl, QStringLiteral("0"));
                fillTaxRow(i, g_rsDetails.value(numbered("deTaxClass", i)),
                           runtime::toText(g_rsDetails.value(incl)));
            }
        Display_LocationDetails();
        return true;
    });
    m_bolLoading = false;
    // This turns off the button but leaves m_bolChanged alone. A caller that wants the line to
    // count as unchanged must clear that flag itself, as stepTo does.
    gkbSave->setEnabled(false);
}

// The boxes of an item line, filled from the current row.
void frmDetails::showItemFields(bool erp) {
    const int qtyDecimals = g_bolFractQty ? 4 : 0;
    txtItemDesc->setText(text("deDesc").trimmed());
    txtCustItem->setText(text("deCustItem").trimmed());
    lmeQuantity->setText(modGeneral::Format_Decimals(number("deQuantity"), qtyDecimals));
    // With the check on, a quantity of 10 with 7 in deQtyTransfer shows 7 available and 3 in
    // lblBO. With another setting neither label is touched here.
    if (quotestore::defaultsInt("mdQtyVerify") == 1) {
        lblAvail->setText(modGeneral::Format_Decimals(number("deQtyTransfer"), qtyDecimals));
        lblBO->setText(modGeneral::Format_Decimals(number("deQuantity") - number("deQtyTransfer"),
                                                   qtyDecimals));
    }
    txtQuanUOM->setText(text("deUofM").trimmed());
    lmeUnitPrice->setText(display(number("deQuotedPrice")));
    if (!text("APItem").trimmed().isEmpty()) {
        QString unit;
        if (erp) {
            // The price list and currency go in as local copies, so nothing the lookup does to
            // them can reach the record or m_strCurrency. The line object used by the lookup is
            // then passed to takePriceList.
            QString priceList = text("dePriceList");
            QString currency = m_strCurrency;
            modGeneral::bvPriceLine line = priceLine();
            unit = modGeneral::Return_BaseUnit(text("APItem"), priceList, currency, false,
                                               QString(), line);
            takePriceList(line);
        } else {
            unit = modGeneral::Return_BVBaseUnit(runtime::toLong(g_rsDetails.value("ItemID")));
        }
        // When neither lookup finds a base unit, the price is labelled with the line's own unit of
        // measure.
        if (unit.isEmpty()) unit = text("deUofM").trimmed();
        lblPriceUOM->setText(' ' + unit);
    }
    lmePriceList->setText(text("dePriceList").trimmed());
    lmeLocation->setText(text("deLocation").trimmed());
    lmeCategory->setText(text("deCategory").trimmed());
    QVariant ship = g_rsDetails.value("deShipDate");
    lmeShip->setText(modGeneral::Display_Date(ship));
    lblWeightUnit->setText(' ' + modGeneral::Return_ItemWeightUnit());
    txtLeadTime->setText(text("deLeadTime").trimmed());
    chkItemCom->setChecked(runtime::toBool(g_rsDetails.value("deHasItemCom")));
    // The comment button follows the check box just set from the record, so it is enabled when the
    // line has an item comment.
    gkbItemCom->setEnabled(chkItemCom->isChecked());
}

// The item fields as a type change leaves them: the line number and the tax group stay shown.
void frmDetails::clearItemFields() {
    m_bolLoading = true;
    for (QLineEdit* b : std::initializer_list<QLineEdit*>{
             lmeItemNumber, txtItemDesc, txtCustItem, lmeQuantity, txtQuanUOM, lmeUnitPrice,
             lmeDiscount, lmeDiscPercent, lmeLocation, lmePriceList, lmeCategory, lmeCost,
             lmeProfit, lmeMargin, lmeShip, txtLeadTime})
        b->clear();
    for (QLabel* l :
         {lblExtPrice, lblPriceUOM, lblItemTotal, lblDiscAmt, lblExtWeight, lblWeightUnit})
        l->clear();
    chkItemCom->setChecked(false);
    clearTaxGrid();
    m_bolLoading = false;
}

void frmDetails::Clear_DetailFields() {
    lmeLine->clear();
    clearItemFields();
    // clearItemFields ends by lowering m_bolLoading, so the flag has to be raised again before the
    // remaining boxes are cleared.
    m_bolLoading = true;
    if (g_intDetailsMode == 1) {
        for (QLineEdit* b :
             std::initializer_list<QLineEdit*>{lmeMCLine, lmeMCAmount, lmeMCCode, txtMCCodeDesc})
            b->clear();
        lblGLAcct->clear();
        lblGLAcctDesc->clear();
    }
    lblTGDesc->clear();
    lblTGDetail->clear();
    m_bolLoading = false;
}

void frmDetails::Set_LineButtons() {
    const int count = modGeneral::Records_Exist(g_rsDetails) ? g_rsDetails.recordCount() : 0;
    const int line =
        g_rsDetails.eof() || g_rsDetails.bof() ? 0 : runtime::toLong(g_rsDetails.value("Line"));
    const bool first = line <= 1;
    const bool last = line >= count;
    gkbFirst->setEnabled(!first);
    gkbPrevious->setEnabled(!first);
    gkbNext->setEnabled(!last);
    gkbLast->setEnabled(!last);
}

// Shows the row at a position with its totals; the boxes filled mark the line changed, for the
// caller to keep or clear.
void frmDetails::showLineAt(int position) {
    takeFilled(fillBoxes([this, position] {
        Clear_DetailFields();
        // The position must be set before the calls below, since the line number and the display
        // are read from the current row.
        g_rsDetails.setAbsolutePosition(position);
        m_intLine = runtime::toLong(g_rsDetails.value("Line"));
        lmeLine->setText(QString::number(m_intLine));
        Display_ItemTax();
        Calculate_DetailTotal();
    }));
    Set_LineButtons();
}

// Expects the wanted line in m_intLine. The result is true when the line was refused and false
// when the move was made, so callers test for false as success.
bool frmDetails::Goto_DetailLine() {
    const int count = modGeneral::Records_Exist(g_rsDetails) ? g_rsDetails.recordCount() : 0;
    if (m_intLine < 1 || m_intLine > count) {
        ui::MsgBox(QStringLiteral("The requested Line number does not exist.\r\n"
                                  "Please check your line number, use the navigation buttons \r\n"
                                  "or use the finder to locate a specific Detail Item."),
                   ui::vbExclamation | ui::vbOKOnly, QStringLiteral("Invalid Line Number"));
        // A refused number must not stay in m_intLine, since it is also used to pick the line on
        // show. With three lines and the second current, a request for 9 puts 2 back in the member
        // and the box. Without a current row it falls back to 1.
        if (g_rsDetails.bof() || g_rsDetails.eof()) {
            m_intLine = 1;
            if (count > 0) g_rsDetails.setAbsolutePosition(1);
        } else {
            m_intLine = g_rsDetails.absolutePosition();
        }
        lmeLine->setText(QString::number(m_intLine));
        return true;
    }
    // The line filled in stays marked changed, so the next move by a button or the closing
    // writes it; Save waits for an entry.
    showLineAt(m_intLine);
    gkbSave->setEnabled(false);
    if (lmeItemNumber->isEnabled()) lmeItemNumber->setFocus();
    return false;
}

// A typed line number moves without saving: the line left keeps its edits in the records, and
// the quote window is told so when the window closes, for the quote's own save.
bool frmDetails::lmeLine_Confirm() {
    if (!m_bolValueChanged) return true;
    bool ok = false;
    const int wanted = lmeLine->text().trimmed().toInt(&ok);
    m_bolValueChanged = false;
    const int left = m_intLine;
    // Both values are taken before the move, because Goto_DetailLine overwrites m_intLine and
    // filling the boxes marks the new line changed.
    const bool leftChanged = m_bolChanged;
    // Text that is not a whole number becomes 0, which Goto_DetailLine refuses like other numbers
    // below 1.
    m_intLine = ok ? wanted : 0;
    if (!Goto_DetailLine()) {
        if (leftChanged && m_intLine != left) m_bolEditsKept = true;
        return true;
    }
    lmeLine->selectAll();
    return false;
}

// A move by a button saves the shown line first. On a quote not stored yet the save cannot
// write, and the move goes on: the edits stay in the records, which the quote's own save
// stores. A stored quote's line whose write failed is not left: moving on would lose its edits.
bool frmDetails::saveBeforeMove() {
    // The order of the tests matters. gkbSave_Click can have the quote itself saved and so give it
    // an ID; QuoteID is therefore read after the attempt. If it is still 0 the move goes on,
    // otherwise the failed write holds the line.
    return !m_bolChanged || gkbSave_Click() || g_udtQuote.QuoteID == 0;
}

void frmDetails::stepTo(int step) {
    // Saving comes before the set is moved because writeCurrentLine writes whichever row is
    // current.
    if (!saveBeforeMove()) return;
    switch (step) {
    case 0:
        g_rsDetails.moveFirst();
        break;
    case 1:
        g_rsDetails.movePrevious();
        // Stepping back from the first row lands before the set, where there is no row to read, so
        // the first row is made current again and simply shown anew. Next does the same at the
        // other end.
        if (g_rsDetails.bof()) g_rsDetails.moveFirst();
        break;
    case 2:
        g_rsDetails.moveNext();
        if (g_rsDetails.eof()) g_rsDetails.moveLast();
        break;
    default:
        g_rsDetails.moveLast();
        break;
    }
    showLineAt(g_rsDetails.absolutePosition());
    gkbSave->setEnabled(false);
    // Filling the boxes marked the line changed; clearing the mark keeps the next move from
    // writing a line nobody edited.
    m_bolChanged = false;
}

void frmDetails::gkbFirst_Click() {
    stepTo(0);
}

void frmDetails::gkbPrevious_Click() {
    stepTo(1);
}

void frmDetails::gkbNext_Click() {
    stepTo(2);
}

void frmDetails::gkbLast_Click() {
    stepTo(3);
}

void frmDetails::gkbFind_Click() {
    ui::HourglassGuard hourglass;
    if (!saveBeforeMove()) return;
    const int chosen =
        modGeneral::reporter().run(QStringLiteral("frmDetails.gkbFind_Click"), 0, [&] {
            // A detailFinder that has been set replaces the SQL finder, and its result is used in
            // the same way, as a line number.
            if (detailFinder) return detailFinder();
            // The quote's currency counts only with g_bolMultiCurrIC on; otherwise, or when the
            // code is blank, the company's home currency is used.
            QString currency = g_bolMultiCurrIC ? g_udtQuote.quCurCode.trimmed() : QString();
            if (currency.isEmpty()) currency = currentSession().company().homeCurrency;
            SQLFinder finder;
            int kind = eMSDetail;
            long quote = g_udtQuote.QuoteID;
            short showCust = short(quotestore::defaultsInt("mdShowCustItem"));
            finder.Find_Detail(currentSession(), quoteConnection(), g_bolWinXP, g_intEngine, kind,
                               quote, showCust, currency);
            return int(finder.ResultID());
        });
    if (chosen == 0) return;
    // The wait cursor is given up before the move, which may stop at a message box.
    hourglass.release();
    m_intLine = chosen;
    Goto_DetailLine();
}

void frmDetails::gkbNew_Click() {
    if (!saveBeforeMove()) return;
    modGeneral::reporter().run(QStringLiteral("frmDetails.gkbNew_Click"), [&] {
        if (modGeneral::Records_Exist(g_rsDetails) && !Rearrange_Details()) return;
        Clear_DetailFields();
        Enable_Controls(true);
        // The count is taken after the insertion, so it includes the new line.
        g_udtQuote.quLines = short(g_rsDetails.recordCount());
        lmeLine->setText(runtime::toText(g_rsDetails.value("Line")));
        Display_ItemTax();
        gkbDelete->setEnabled(true);
        Set_LineButtons();
        // The new line is stored by the next save, as the lines after it were renumbered.
        m_bolChanged = true;
        lmeItemNumber->setFocus();
    });
}
