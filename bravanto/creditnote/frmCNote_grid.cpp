// The lines grid flgNote: its in-cell editors (the grid editing controller's edit box, and the
// credit-type combo over column 2), the checks of a cell when it is left, new lines, and the
// delete of a line with the renumbering of the lines after it.
#include "frmCNote.h"

#include "CNTotals.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/quotedata/StoredRanges.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "common/NumberDisplay.h"
#include "common/ProductNames.h"
#include "editbox/GridEditbox.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/Connection.h"
#include "platform/runtime/Error.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <optional>

namespace {

// The number at the start of a typed text; 0 when there is none.
double typedNumber(QString text) {
    return common::Return_NumberValue(text);
}

using quotedb::StoredColumn;

// Whether a line's column holds a typed value, and the line's total holds what it makes of it;
// the "Invalid Entry" box otherwise.
bool lineStored(StoredColumn column, double value, double total, const char* what) {
    return quotedb::acceptStored(column, value) &&
           quotedb::acceptStored(StoredColumn::LineTotal, total, QLatin1String(what));
}

} // namespace

void frmCNote::Build_Grid() {
    using T = TeskEditbox;
    const QString erp = common::kErpProductName;
    m_gridEditor = new ui::GridEditor(
        *flgNote,
        {
            {.locked = true, .markCurrent = true},                                // 0 Line
            {.locked = true, .markCurrent = true},                                // 1 Line Type
            {.locked = true},                                                     // 2 Credit Type
            {.editType = T::Uppercase, .finder = true, .toolTip = "Item Finder"}, // 3
            {.editType = T::Normal},                                              // 4 Description
            {.editType = T::Uppercase, .finder = true, .toolTip = erp + " Price List Finder"},
            {.editType = T::Uppercase, .finder = true, .toolTip = erp + " Location Finder"},
            {.editType = T::Numeric, .decimals = 0, .alignRight = true}, // 7 Quantity
            {.editType = T::Normal, .finder = true, .toolTip = "Unit of Measure Finder"},
            {.editType = T::CurrencyDec, .decimals = 2, .alignRight = true}, // 9 Price
            {.editType = T::CurrencyDec,
             .decimals = 2,
             .finder = true,
             .alignRight = true,
             .toolTip = erp + " Item Cost Finder"},
            {.locked = true, .markCurrent = true}, // 11 Total
            {.editType = T::Uppercase, .finder = true, .toolTip = erp + " Category Finder"},
        },
        editbox::gridEditor());
    Grid_Reset(2);
    m_gridEditor->setValidator(
        [this](int row, int col, QString& text) { return Validate_Cell(row, col, text); });
    // Tab steps through every column, those without an editor included.
    m_gridEditor->setTabRule(m_gridEditor->everyColumnRule(
        [this] { return m_rsDetailNote.isOpen() ? m_rsDetailNote.recordCount() : 0; }));
    connect(m_gridEditor, &ui::GridEditor::LeaveGrid, this, [this](bool backward) {
        cboFloat->hide();
        (backward ? static_cast<QWidget*>(txtReference) : lmeCNNumber)->setFocus();
        // Out past the last cell, the grid shows its first columns again.
        if (!backward) flgNote->setLeftCol(0);
        // Parked on the heading, so that coming back enters a line afresh.
        ui::GridEditor::Loading parked(*m_gridEditor);
        flgNote->setRow(0);
    });
    // Insert and Delete in the edit box and on the cells without an editor.
    m_gridEditor->takeKeys(this, [this](int& key, int) {
        if (key == ui::vbKeyInsert) {
            key = 0;
            Add_DetailLine();
        } else if (key == ui::vbKeyDelete && flgNote->Row() >= 1) {
            // No leaves the key to the edit box, which deletes in its text.
            if (ui::MsgBox("Are you sure you wish to delete this credit note detail line?",
                           ui::vbYesNo | ui::vbExclamation, "Delete Confirmation") != ui::vbYes)
                return;
            key = 0;
            Delete_CNDetail(flgNote->Row());
        }
    });
    connect(flgNote, &ui::FlexGrid::EnterCell, this, [this] { flgNote_EnterCell(); });
    connect(m_gridEditor, &ui::GridEditor::FinderClicked, this, [this] { picFloat_Click(); });
    // The combo moves with its cell, as the edit box does.
    connect(flgNote, &ui::FlexGrid::Scroll, this, [this] {
        if (cboFloat->isVisible()) placeCombo();
    });
    connect(cboFloat, &QComboBox::activated, this, [this](int index) {
        if (m_bolSkipCellEvents || index < 0 || flgNote->Row() < 1 || flgNote->Col() != 2) return;
        if (flgNote->Row() > m_rsDetailNote.recordCount() || !onLine(flgNote->Row())) return;
        m_rsDetailNote.setValue("CreditType", cboFloat->itemData(index).toInt());
        flgNote->setTextMatrix(flgNote->Row(), 2, cboFloat->itemText(index));
        m_bolSaveDetail = true;
    });
    cboFloat->installEventFilter(this);
    connect(m_gridEditor->editor(), &QLineEdit::textEdited, this, [this] {
        m_bolSaveHeader = true;
        m_bolSaveDetail = true;
    });
}

void frmCNote::Load_FloatingCombo() {
    cboFloat->clear();
    for (int code = 1; code <= 3; ++code)
        cboFloat->addItem(Return_CreditType(code), code);
}

bool frmCNote::eventFilter(QObject* watched, QEvent* event) {
    if (headerEvent(watched, event)) return true;
    if (watched != cboFloat || event->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const int row = flgNote->Row();
    switch (key->key()) {
    case Qt::Key_Tab:
        cboFloat->hide();
        m_gridEditor->editCell(row, 3);
        return true;
    case Qt::Key_Backtab:
        // One column back on the same line: the line type, which has no editor.
        cboFloat->hide();
        m_gridEditor->editCell(row, 1);
        flgNote->setFocus();
        return true;
    case Qt::Key_Down:
    case Qt::Key_Up: {
        // Alt+Down opens the list, where the arrows choose; closed, they move between lines and
        // leave the line's type alone.
        if (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier))
            return QMainWindow::eventFilter(watched, event);
        const int next = key->key() == Qt::Key_Down ? row + 1 : row - 1;
        if (next >= 1 && next < flgNote->Rows()) {
            cboFloat->hide();
            m_gridEditor->editCell(next, 2);
        }
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit cboFloat->activated(cboFloat->currentIndex());
        return true;
    case Qt::Key_Insert:
        Add_DetailLine();
        return true;
    default:
        return QMainWindow::eventFilter(watched, event);
    }
}

void frmCNote::placeCombo() {
    const QRect cell = flgNote->cellRect(flgNote->Row(), 2);
    const QPoint topLeft = flgNote->mapTo(cboFloat->parentWidget(), cell.topLeft());
    cboFloat->setGeometry(QRect(topLeft, cell.size()));
}

void frmCNote::showCombo() {
    m_bolSkipCellEvents = true;
    const int code = m_rsDetailNote.value("CreditType").toInt();
    cboFloat->setCurrentIndex(cboFloat->findData(code));
    placeCombo();
    cboFloat->raise();
    cboFloat->show();
    cboFloat->setFocus();
    m_bolSkipCellEvents = false;
    m_bolChanged = false;
}

bool frmCNote::Save_CurrentLine() {
    if (!m_rsDetailNote.isOpen() || m_rsDetailNote.recordCount() == 0) return true;
    if (m_rsDetailNote.eof() || m_rsDetailNote.bof()) return true;
    if (m_rsDetailNote.value("CNID").toLongLong() == 0)
        m_rsDetailNote.setValue("CNID", qlonglong(openCNID()));
    m_rsDetailNote.update();
    return true;
}

bool frmCNote::onLine(int row) {
    if (m_rsDetailNote.absolutePosition() == row) return true;
    // Moving off a changed line would write it unchecked.
    if (m_rsDetailNote.editPending() &&
        !writeNote("frmCNote.flgNote_EnterCell", [&] { Save_CurrentLine(); }))
        return false;
    m_rsDetailNote.setAbsolutePosition(row);
    return true;
}

void frmCNote::flgNote_EnterCell() {
    if (m_bolSkipCellEvents) return;
    cboFloat->hide();
    const int row = flgNote->Row();
    if (row < 1 || !m_rsDetailNote.isOpen() || !hasHeaderRow()) return;
    if (m_rsDetailNote.recordCount() == 0) {
        Add_DetailLine();
        return;
    }
    // The line left is written, with the header, as the note's other writes are.
    const bool leaving = m_bolSaveDetail && m_rsDetailNote.absolutePosition() != row;
    if ((m_bolSaveHeader || leaving) && !writeNote("frmCNote.flgNote_EnterCell", [&] {
            if (m_bolSaveHeader) m_rsCreditNote.update();
            if (leaving) Save_CurrentLine();
        }))
        return;
    m_bolSaveHeader = false;
    modGeneral::reporter().run("frmCNote.flgNote_EnterCell", [&] {
        if (m_rsDetailNote.absolutePosition() != row) m_bolSaveDetail = false;
        if (row > m_rsDetailNote.recordCount() || !onLine(row)) return;
        m_intLastRow = row;
        if (flgNote->Col() == 2) showCombo();
    });
}

void frmCNote::Add_DetailLine() {
    if (!hasHeaderRow() || !m_rsDetailNote.isOpen() || isExported()) return;
    // The cell typed in is checked first; the line is added whatever its check said.
    if (!commitCell()) m_gridEditor->hideEditor();
    const bool added = writeNote("frmCNote.Add_DetailLine", [&] {
        if (m_bolSaveDetail) Save_CurrentLine();
        m_rsDetailNote.addNew();
        m_rsDetailNote.setValue("CNID", qlonglong(openCNID()));
        m_rsDetailNote.setValue("LineNum", m_rsDetailNote.recordCount());
        m_rsDetailNote.setValue("LineType", 1);
        m_rsDetailNote.setValue("CreditType", 1);
        m_rsDetailNote.update();
    });
    if (!added) return;
    const int row = m_rsDetailNote.recordCount();
    {
        ui::GridEditor::Loading loading(*m_gridEditor);
        m_bolSkipCellEvents = true;
        if (flgNote->Rows() <= row) flgNote->setRows(row + 1);
        Show_DetailRow(row);
        m_bolSkipCellEvents = false;
    }
    m_gridEditor->editCell(row, 3);
}

bool frmCNote::commitCell() {
    const int row = flgNote->Row();
    if (m_gridEditor->commitOrDrop()) return true;
    m_refusedCell.reset();
    if (row >= 1 && m_rsDetailNote.isOpen() && m_rsDetailNote.absolutePosition() == row) {
        ui::GridEditor::Loading loading(*m_gridEditor);
        Show_DetailRow(row);
    }
    return false;
}

// A price or cost typed as a whole number; none for an empty or any other text.
static std::optional<double> wholeNumber(const QString& text) {
    QString plain = text.trimmed();
    plain.remove(QLatin1Char(','));
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok || plain.isEmpty()) return std::nullopt;
    return value;
}

// The check of a typed cell when it is left; false keeps the user in it. A refused check empties
// the cell (the item column empties the row's cells 3 to 12) and the line keeps what it held;
// leaving the emptied cell again shows what the line holds.
bool frmCNote::Validate_Cell(int row, int col, QString& text) {
    if (m_bolSkipCellEvents || row < 1 || row > m_rsDetailNote.recordCount()) return true;
    if (!onLine(row)) return false;
    adodb::Recordset& line = m_rsDetailNote;
    const QString typed = text.trimmed();
    if (m_refusedCell == std::pair{row, col} && typed.isEmpty()) {
        m_refusedCell.reset();
        ui::GridEditor::Loading loading(*m_gridEditor);
        Show_DetailRow(row);
        text = flgNote->TextMatrix(row, col);
        return true;
    }
    m_refusedCell.reset();
    const auto refreshAmounts = [&] {
        flgNote->setTextMatrix(row, 9, amountText(line.value("CNPrice").toDouble()));
        flgNote->setTextMatrix(
            row, 11,
            amountText(line.value("QtyReturn").toDouble() * line.value("CNPrice").toDouble() *
                       line.value("ConvFactor").toDouble()));
    };
    // A refused cell is emptied, with its editor; the user stays in it.
    const auto refuse = [&](int lastCol) {
        for (int c = col; c <= lastCol; ++c)
            flgNote->setTextMatrix(row, c, QString());
        m_gridEditor->editor()->clear();
        text.clear();
        m_refusedCell = std::pair{row, col};
        m_bolSaveDetail = true;
    };
    // A price or cost that is no number: the general box, and the line keeps its value.
    const auto notANumber = [&] {
        modGeneral::ErrorMessenger(
            runtime::errTypeMismatch, runtime::standardDescription(runtime::errTypeMismatch),
            "Colunm - " + QString::number(col), "frmCNote.flgNote_LeaveCell");
    };
    bool accepted = true;
    const bool ran = modGeneral::reporter().run("frmCNote.flgNote_LeaveCell", [&] {
        switch (col) {
        case 3:
            if (!Get_ItemInfo(typed)) {
                ui::MsgBox("The " + common::kErpProductName +
                               " Item number that you entered does not exist\nor is currently "
                               "set as 'Inactive'.\nPlease re-enter the Item number or use the "
                               "finder.",
                           ui::vbExclamation, "Invalid Input");
                refuse(12);
                accepted = false;
                return;
            }
            {
                ui::GridEditor::Loading loading(*m_gridEditor);
                Show_DetailRow(row);
            }
            text = modGeneral::Return_FormatItem(line.value("ItemNum").toString());
            if (text.isEmpty()) text = line.value("ItemNum").toString();
            setStatus("Retrieved information for Item " + text + ".");
            Calculate_CNTotals();
            break;
        case 4:
            text = typed.left(60);
            line.setValue("ItemDesc", text);
            break;
        case 5:
        case 6:
        case 12: {
            const bool valid = col == 5   ? modGeneral::Check_PriceList(text)
                               : col == 6 ? modGeneral::Check_Location(text)
                                          : modGeneral::Check_Category(text);
            if (!valid) {
                refuse(col);
                accepted = false;
                return;
            }
            text = typed;
            line.setValue(col == 5 ? "PriceList" : col == 6 ? "Location" : "Category", typed);
            break;
        }
        case 7: {
            const double qty = typedNumber(text);
            const double conv = line.value("ConvFactor").toDouble();
            if (!lineStored(StoredColumn::CreditQuantity, qty,
                            qty * line.value("CNPrice").toDouble() * conv, "Quantity")) {
                refuse(col);
                accepted = false;
                return;
            }
            const double shipped = line.value("QtyShipped").toDouble();
            if (!txtInvoice->text().trimmed().isEmpty() && shipped != 0 && qty > shipped) {
                ui::MsgBox("The quantity returned cannot be larger than the\nquantity shipped. "
                           "Accept the quantity shipped value or\nenter a lower quantity.",
                           ui::vbExclamation, "Invalid Entry");
                // The cell offers the quantity shipped.
                m_gridEditor->editor()->setText(QString::number(shipped, 'g', 15));
                refreshAmounts();
                Calculate_CNTotals();
                accepted = false;
                return;
            }
            line.setValue("QtyReturn", qty);
            refreshAmounts();
            Calculate_CNTotals();
            break;
        }
        case 8:
            if (!modGeneral::Check_ItemUofM(line.value("ItemNum").toString(), text, 0)) {
                refuse(col);
                Calculate_CNTotals();
                accepted = false;
                return;
            }
            text = typed;
            line.setValue("CNUnit", typed);
            line.setValue("ConvFactor", cnotes::fourPlaces(modGeneral::Return_APFactor(
                                            line.value("ItemNum").toString(), typed)));
            refreshAmounts();
            Calculate_CNTotals();
            break;
        case 9:
        case 10: {
            const std::optional<double> value = wholeNumber(text);
            if (!value) {
                notANumber();
                accepted = false;
                return;
            }
            const bool price = col == 9;
            if (!lineStored(price ? StoredColumn::CreditPrice : StoredColumn::CreditCost, *value,
                            price ? line.value("QtyReturn").toDouble() * *value *
                                        line.value("ConvFactor").toDouble()
                                  : 0,
                            price ? "Price" : "Cost")) {
                refuse(col);
                accepted = false;
                return;
            }
            const char* column = price ? "CNPrice" : "ItemCost";
            // The typed amount is the stored one, as the cell shows it.
            line.setValue(column, cnotes::fourPlaces(*value));
            text = amountText(line.value(column).toDouble());
            if (col == 9) {
                refreshAmounts();
                Calculate_CNTotals();
            }
            break;
        }
        default:
            break;
        }
    });
    if (ran && accepted) m_bolSaveDetail = true;
    return ran && accepted;
}

// Deletes the line of a grid row and renumbers the lines after it, in one transaction.
void frmCNote::Delete_CNDetail(int row) {
    if (!m_rsDetailNote.isOpen() || row < 1 || row > m_rsDetailNote.recordCount()) return;
    m_gridEditor->hideEditor();
    cboFloat->hide();
    const bool done = writeNote("frmCNote.Delete_CNDetail", [&] {
        const long id = m_rsDetailNote.valueAt(row, "CNID").toLongLong();
        const int lineNum = m_rsDetailNote.valueAt(row, "LineNum").toInt();
        // The line's own edits, or a started line not yet written, go with it; another line's
        // edits are written with the delete.
        if (m_rsDetailNote.absolutePosition() == row)
            m_rsDetailNote.cancelUpdate();
        else
            m_rsDetailNote.setAbsolutePosition(row);
        const auto num = [](const char* name, qlonglong v) {
            return quotedb::Param{name, adodb::DataType::Integer, 0, v};
        };
        quotedb::execute(quotedb::text("DELETE FROM CNDetail WHERE (CNID = ?) AND (LineNum = ?)",
                                       {num("CNID", id), num("LineNum", lineNum)}));
        adodb::Recordset after = quotedb::open(quotedb::text(
            "SELECT LineNum FROM CNDetail WHERE (CNID = ?) AND (LineNum > ?) ORDER BY LineNum",
            {num("CNID", id), num("LineNum", lineNum)}));
        QList<int> numbers;
        for (; !after.eof(); after.moveNext())
            numbers.append(after.value("LineNum").toInt());
        for (int old : numbers)
            quotedb::execute(
                quotedb::text("UPDATE CNDetail SET LineNum = ? WHERE (CNID = ?) AND (LineNum = ?)",
                              {num("LineNum", old - 1), num("CNID", id), num("LineNum", old)}));
    });
    if (!done) return;
    m_bolSaveHeader = true;
    m_bolSaveDetail = false;
    flgNote->setLeftCol(0);
    Get_rsDetailNote(openCNID());
    // The last line gone, an empty row stays under the heading.
    Fill_Grid(2);
    Calculate_CNTotals();
}
