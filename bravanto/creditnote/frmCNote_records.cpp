// The open credit note's two record sets, and what the window shows of them.
#include "frmCNote.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "common/NumberDisplay.h"
#include "editbox/TeskEditbox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {

// Loads a credit note's header and lines and paints them. Show_StoredNote runs the whole path: it
// drops the pending-save flags, clears the form, reads both sets and shows them. storedHeader and
// storedLines just return sets; holdHeader and Get_rsDetailNote put them into the window's
// members. Grid row n shows record n, with row 0 as the heading, and other methods rely on that
// match. Flags are held or restored around the filling so that painting is not taken for the
// user's typing.
const char kFormat[] =
    "<Line  |<Line Type    |<Credit Type             |<Item Number    |<Description         "
    "        |<Price List |<Location  |>Quantity |<UOM    |>Price     |>Item Cost        "
    "|>Total       |<Category ";

// Widened because QVariant has no constructor for long, which makes a plain long ambiguous.
quotedb::Param idParam(long id) {
    return {"CNID", adodb::DataType::Integer, 0, qlonglong(id)};
}

QString trimmed(const adodb::Recordset& rs, const char* column) {
    return rs.value(column).toString().trimmed();
}

// A number as plain text: no grouping, no trailing zeros.
QString plainNumber(const QVariant& value) {
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 shows as "0.3" and 2.50 as "2.5". A
    // null value shows as "0".
    return QString::number(value.toDouble(), 'g', 15);
}

} // namespace

QString frmCNote::Return_LineType(int code) {
    switch (code) {
    case 1:
        return "Item";
    case 2:
        return "Miscellaneous";
    default:
        return {};
    }
}

// Grid_Reset measures these texts for types 1 to 3 to size the column, so a new type needs adding
// to its loop as well.
QString frmCNote::Return_CreditType(int code) {
    switch (code) {
    case 1:
        return "Items Returned to Inventory";
    case 2:
        return "Damaged Items";
    case 3:
        return "Price Adjustment";
    default:
        return {};
    }
}

adodb::Recordset frmCNote::storedHeader(long CNID) {
    adodb::Recordset header = quotedb::open(
        {"sprCreditNoteOneID", "SELECT * FROM CreditNote WHERE (CNID = ?)", {idParam(CNID)}},
        adodb::LockType::Optimistic);
    header.setUpdateTable("CreditNote");
    // An unknown id gives an empty set, which has no row to set a value in.
    if (!header.eof() && header.field("InvNumber").isNull()) {
        // Only in the set; written with the header's next write, not by showing the note.
        header.setValue("InvNumber", QString(""));
    }
    return header;
}

adodb::Recordset frmCNote::storedLines(long CNID) {
    adodb::Recordset lines =
        quotedb::open({"sprCreditNoteDetail",
                       "SELECT * FROM CNDetail WHERE (CNID = ?) ORDER BY CNID, LineNum",
                       {idParam(CNID)}},
                      adodb::LockType::Optimistic);
    lines.setUpdateTable("CNDetail");
    // The function has no order of its own.
    lines.setSort("LineNum ASC");
    // Guarded because an empty set has no first record to move to.
    if (lines.recordCount() > 0) lines.moveFirst();
    return lines;
}

void frmCNote::Get_rsCreditNote(long CNID) {
    // Emptied first, so that a failed read leaves no header instead of the previous note's.
    holdHeader(adodb::Recordset());
    modGeneral::reporter().run("frmCNote.Get_rsCreditNote",
                               [&] { holdHeader(storedHeader(CNID)); });
}

void frmCNote::holdHeader(adodb::Recordset header) {
    m_rsCreditNote = std::move(header);
    // Header and version change together here, so m_intVersion belongs to the row now held; it is
    // 0 without a row.
    m_intVersion = hasHeaderRow() ? m_rsCreditNote.value("CNVersion").toInt() : 0;
}

void frmCNote::Get_rsDetailNote(long CNID) {
    m_rsDetailNote = adodb::Recordset();
    // Set before the read, so the flag alone does not prove that the set is open; Fill_Grid tests
    // isOpen as well.
    m_bolDetailOpen = true;
    modGeneral::reporter().run("frmCNote.Get_rsDetailNote",
                               [&] { m_rsDetailNote = storedLines(CNID); });
}

QString frmCNote::noteCurrency() {
    // A null currency falls back to the customer's, but an empty one is returned as it is;
    // Fill_Grid then takes the company's home currency.
    if (hasHeaderRow() && !m_rsCreditNote.field("Currency").isNull())
        return trimmed(m_rsCreditNote, "Currency");
    return modGeneral::Return_CustCurCode(lmeCustomer->text().trimmed());
}

QString frmCNote::amountText(double amount) {
    // While the grid is filled the currency's display is read once, not per cell.
    if (m_fillCurrency) return common::currencyAmountText(amount, *m_fillCurrency, false);
    QString currency = noteCurrency();
    return modGeneral::Display_AccpacCurrency(amount, currency, false);
}

// Rebuilds the empty grid; the record sets are not touched. The row count includes the heading, so
// 2 gives one blank row.
void frmCNote::Grid_Reset(int rows) {
    // The editors lay over cells that go now: what they show belongs to no line any more.
    Hide_FloatingControls();
    ui::GridEditor::Loading loading(*m_gridEditor);
    m_bolSkipCellEvents = true;
    flgNote->Clear();
    flgNote->setRows(rows);
    flgNote->setCols(13);
    flgNote->setFixedRows(1);
    flgNote->setFixedCols(1);
    flgNote->setFormatString(kFormat);
    // The credit type's column shows its longest choice whole, as its heading's width did in
    // the window's designed type; a cell keeps a margin each side and a pixel for its line.
    const int margin = 2 * (flgNote->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) + 1;
    int choices = 0;
    for (int type = 1; type <= 3; ++type)
        choices =
            std::max(choices, flgNote->fontMetrics().horizontalAdvance(Return_CreditType(type)));
    // Widens but does not narrow: the heading's width stays if it is larger. Text is measured in
    // pixels and the column is set in twips, hence the conversion.
    flgNote->setColWidth(2, std::max(flgNote->ColWidth(2), ui::pixelsToTwips(choices + margin)));
    flgNote->setRow(0);
    // Set to false outright, not back to its former value, so a caller that still needs quiet must
    // set it again afterwards.
    m_bolSkipCellEvents = false;
    m_intLastRow = 0;
}

// Reads the set's current record; row just says where to write. The caller has to position the set
// on the matching record first.
void frmCNote::Show_DetailRow(int row) {
    adodb::Recordset& rs = m_rsDetailNote;
    const auto cell = [&](int col, const QString& text) { flgNote->setTextMatrix(row, col, text); };
    cell(0, rs.value("LineNum").toString());
    cell(1, Return_LineType(rs.value("LineType").toInt()));
    cell(2, Return_CreditType(rs.value("CreditType").toInt()));
    cell(3, rs.value("ItemNum").toString());
    cell(4, rs.value("ItemDesc").toString());
    cell(5, rs.value("PriceList").toString());
    cell(6, rs.value("Location").toString());
    cell(7, plainNumber(rs.value("QtyReturn")));
    cell(8, rs.value("CNUnit").toString());
    // The Price cell always shows the stored unit price: shown, refreshed and typed alike.
    const double price = rs.value("CNPrice").toDouble();
    cell(9, amountText(price));
    const QVariant cost = rs.value("ItemCost");
    // A cost of -1 marks a line without a cost, as Get_ItemInfo stores when it finds no price. It
    // shows like a null, as zero, not as a negative amount.
    cell(10, cost.isNull() || cost.toDouble() == -1 ? QStringLiteral("0.00")
                                                    : amountText(cost.toDouble()));
    // Worked out from the stored values, not the rounded cell texts: 2 returned at 12.50 with a
    // factor of 12 gives 300.
    cell(11,
         amountText(rs.value("QtyReturn").toDouble() * price * rs.value("ConvFactor").toDouble()));
    cell(12, rs.value("Category").toString());
}

void frmCNote::Show_CreditNote() {
    modGeneral::reporter().run("frmCNote.Show_CreditNote", [&] {
        // Resets the controls whatever the previous note left; the last step below calls this with
        // false for an exported note.
        Lock_Controls(true);
        Enable_HeaderControls(true);
        // Showing a note writes nothing: the boxes' Change handlers stay quiet meanwhile.
        const bool saveHeader = m_bolSaveHeader;
        m_bolSkipCellEvents = true;
        const adodb::Recordset& h = m_rsCreditNote;
        const bool row = hasHeaderRow();
        // Without a header row both helpers work on empty values, so the same lines fill or blank
        // the boxes.
        const auto text = [&](const char* column) { return row ? trimmed(h, column) : QString(); };
        const auto date = [&](const char* column) {
            QVariant value = row ? h.value(column) : QVariant();
            return modGeneral::Display_Date(value);
        };
        lmeCNNumber->setText(text("CNNumber"));
        lmeCustomer->setText(text("CustNumber"));
        if (!lmeCustomer->text().trimmed().isEmpty())
            m_bolQuotaCust = modGeneral::Get_QuotaCustomer(lmeCustomer->text().trimmed());
        lblCompany->setText(" " + modGeneral::Return_AccPacName(text("CustNumber")));
        txtInvoice->setText(text("InvNumber"));
        txtPONumber->setText(text("PONumber"));
        lblInvDate->setText(" " + date("InvDate"));
        lblCreditNoteDate->setText(" " + date("CNDate"));
        lmeReturnDate->setText(date("ReturnDate"));
        lblOrderNum->setText(" " + text("OrderNum"));
        lmeShipToLoc->setText(text("ShipToLoc"));
        if (lmeShipToLoc->text().isEmpty()) gkbDetShipToLoc->setEnabled(false);
        lmeLocation->setText(text("Location"));
        lblLocName->setText(" " + modGeneral::Return_LocationName(text("Location")));
        txtDesc->setText(text("Description"));
        txtReference->setText(text("Reference"));
        // A true flag may come back as 1 or, in the Access manner, as -1; both tick the box.
        chkExport->setChecked(row && std::abs(h.value("Exported").toInt()) == 1);
        // Restored after the last box is filled, so a handler that raised the flag meanwhile
        // leaves no false pending change.
        m_bolSaveHeader = saveHeader;
        m_bolSkipCellEvents = false;

        Fill_Grid();
        // Cleared after the filling, so nothing that the grid raised on the way counts as an edit.
        m_bolSaveDetail = false;
        Calculate_CNTotals();
        if (chkExport->isChecked()) Lock_Controls(false);
    });
}

void frmCNote::Show_StoredNote() {
    // Taken before anything is cleared, as Get_rsCreditNote empties the held header before it
    // reads.
    const long id = openCNID();
    // Pending edits are dropped here, so a caller that wants them must save first. Clear_TheForm
    // keeps the header flag as it finds it, so it has to be false before that call.
    m_bolSaveHeader = m_bolSaveDetail = false;
    // A note made in the ERP but not marked here is found again by its record.
    m_strExportedNumber.clear();
    Clear_TheForm();
    Get_rsCreditNote(id);
    Get_rsDetailNote(id);
    Show_CreditNote();
}

void frmCNote::Fill_Grid(int minimumRows) {
    const int lines = m_rsDetailNote.isOpen() ? m_rsDetailNote.recordCount() : 0;
    // One row more than the lines, for the heading: 3 lines with a minimum of 2 give 4 rows, none
    // give 2.
    Grid_Reset(std::max(lines + 1, minimumRows));
    ui::GridEditor::Loading loading(*m_gridEditor);
    modGeneral::reporter().run("frmCNote.Fill_Grid", [&] {
        QString code = noteCurrency();
        if (code.isEmpty()) code = currentSession().company().homeCurrency;
        // If this lookup fails, m_fillCurrency stays empty and amountText looks the currency up
        // for each cell.
        m_fillCurrency = currentSession().currency(code);
    });
    for (int i = 1; i <= lines; ++i) {
        m_rsDetailNote.setAbsolutePosition(i);
        Show_DetailRow(i);
    }
    // Must not outlast the filling, or amountText would go on using this note's currency for the
    // next one.
    m_fillCurrency.reset();
    if (lines > 0) m_rsDetailNote.moveFirst();
}

void frmCNote::Clear_TheForm() {
    // Clearing a box can fire its change handler, so the flag is saved here and put back once the
    // boxes are empty.
    const bool saveHeader = m_bolSaveHeader;
    for (QLineEdit* box : std::initializer_list<QLineEdit*>{
             lmeCNNumber, lmeCustomer, txtInvoice, txtPONumber, lmeReturnDate, lmeShipToLoc,
             lmeLocation, txtDesc, txtReference})
        box->clear();
    for (QLabel* label : std::initializer_list<QLabel*>{
             lblCompany, lblInvDate, lblCreditNoteDate, lblOrderNum, lblLocName, lblQuota,
             lblItemSubtotal, lblIncludedTax, lblTax, lblTotal})
        label->clear();
    m_bolSaveHeader = saveHeader;
    Grid_Reset(2);
}
