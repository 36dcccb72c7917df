// In-cell editing of the detail grid: which cells open the editor, what leaving an edited cell
// does to the line, and inserting, deleting and saving single lines.
#include "frmMain.h"

#include "bravanto/quotedata/QuoteStore.h"
#include "bravanto/quotedata/StoredRanges.h"

#include "bravanto/detaileditor/DetailFigures.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/pricing/modGeneral_pricing.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/quotedata/modGeneral_quote.h"
#include "bravanto/quotedata/modGeneral_totals.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "common/NumberDisplay.h"
#include "editbox/GridEditbox.h"
#include "editbox/TeskEditbox.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Null.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"

#include <QAction>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <cmath>
#include <optional>
#include <utility>

namespace {

const QString kErpName = QStringLiteral("Sage Accpac ERP");

QString lineText(const char* column) {
    return runtime::toText(g_rsDetails.value(QLatin1String(column)));
}

double lineNumber(const char* column) {
    return runtime::toNumber(g_rsDetails.value(QLatin1String(column)));
}

int lineInt(const char* column) {
    return int(runtime::toLong(g_rsDetails.value(QLatin1String(column))));
}

bool erpLine() {
    return lineInt("deIType") == 30;
}

bool itemLineAt(int row) {
    if (!modGeneral::Records_Exist(g_rsDetails) || row < 1 || row > g_rsDetails.recordCount())
        return false;
    adodb::Recordset line = g_rsDetails.clone();
    line.setAbsolutePosition(row);
    return runtime::toLong(line.value("deDType")) == 20;
}

// The leading number of a text: blanks anywhere are ignored, reading stops at the first
// character that cannot continue a number with a decimal point; no number reads as 0.
double leadingNumber(const QString& text) {
    QString compact;
    for (QChar c : text)
        if (!c.isSpace()) compact += c;
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const auto match = number.match(compact);
    return match.hasMatch() ? match.captured(0).toDouble() : 0;
}

// A value its column cannot hold is refused: the user is told and the cell keeps what the line
// holds. what names the entry when the column is the line's total it would make.
bool refuseUnstorable(quotedb::StoredColumn column, double value, const QString& held,
                      QString& text, const QString& what = QString()) {
    if (quotedb::acceptStored(column, value, what)) return false;
    text = held;
    return true;
}

// An entry that makes the quote's totals more than an amount holds is refused the same way.
bool refuseTotals(const modGeneral::TypedFigures& typed, const QString& what, const QString& held,
                  QString& text) {
    if (modGeneral::acceptTypedTotals(typed, what)) return false;
    text = held;
    return true;
}

// The pricing engine's view of the current line.
modGeneral::bvPriceLine priceLine() {
    modGeneral::bvPriceLine line;
    line.deConvFactor = lineNumber("deConvFactor") == 0 ? 1 : lineNumber("deConvFactor");
    line.deLocation = lineText("deLocation");
    return line;
}

// The pricing unit's factor of the current line; never 0.
double pricingFactor(QString& currency) {
    double f = 0;
    if (erpLine()) {
        modGeneral::bvPriceLine line = priceLine();
        f = modGeneral::Return_BaseConvFactor(lineText("APItem").trimmed(), lineText("dePriceList"),
                                              currency, false, line);
    } else {
        f = modGeneral::Return_BVBaseConvFactor(lineInt("ItemID"));
    }
    return f == 0 ? 1 : f;
}

// The line's item total at this quantity and base price.
double itemTotal(double quantity, double price, QString& currency) {
    return quantity * price * (lineNumber("deConvFactor") / pricingFactor(currency));
}

// The line priced again for its quantity, price list and unit, unless priced by hand.
void repriceLine() {
    if (runtime::toBool(g_rsDetails.value("deManualPrice"))) return;
    QString currency = g_udtQuote.quCurCode.trimmed();
    if (erpLine()) {
        QString priceList = lineText("dePriceList");
        modGeneral::bvPriceLine line = priceLine();
        const double price =
            modGeneral::Return_BasePrice(lineText("APItem").trimmed(), priceList, currency,
                                         g_udtQuote.quCustomerType, lineNumber("deQuantity"), line);
        if (line.dePriceList) g_rsDetails.setValue("dePriceList", *line.dePriceList);
        g_rsDetails.setValue("deQuotedPrice", price);
    } else {
        g_rsDetails.setValue(
            "deQuotedPrice",
            modGeneral::Return_BVBasePrice(lineInt("ItemID"), currency, lineText("dePriceList")));
    }
}

// An ERP line's pricing unit is looked up with its warning on, so a price list without one is
// pointed out ("Base Pricing Unit Unavailable"); the list the look-up fell back to is kept.
void checkPricingUnit(QString& currency) {
    if (!erpLine()) return;
    modGeneral::bvPriceLine line = priceLine();
    modGeneral::Return_BaseUnit(lineText("APItem").trimmed(), lineText("dePriceList"), currency,
                                true, QString(), line);
    if (line.dePriceList) g_rsDetails.setValue("dePriceList", *line.dePriceList);
}

// The discount amount follows the discount percent of the line's item total.
void discountFromPercent(QString& currency) {
    const double total = lineNumber("deQuantity") * lineNumber("deQuotedPrice") *
                         (lineNumber("deConvFactor") / pricingFactor(currency));
    g_rsDetails.setValue("deDiscount", lineNumber("deDiscPer") / 100 * total);
}

struct EditorColumn {
    int col;
    int editType;
    bool right;
    int decimals; // -1: the quote currency's, -2: by fractional quantities, -3: unchanged
    bool finder;
    bool date;
    const char* toolTip;
};

// The columns the editor opens on; every other column is never edited.
const EditorColumn kEditorColumns[] = {
    {3, TeskEditbox::Uppercase, false, -3, true, false, nullptr},
    {4, TeskEditbox::Normal, false, -3, true, false, "Mapped Customer Item Finder"},
    {5, TeskEditbox::Normal, false, -3, false, false, nullptr},
    {6, TeskEditbox::Numeric, true, -2, false, false, nullptr},
    {9, TeskEditbox::Normal, false, -3, true, false, "Unit of Measure Finder"},
    {12, TeskEditbox::CurrencyDec, true, -1, true, false, "Unit Price Finder"},
    {14, TeskEditbox::Numeric, true, TeskEditbox::DecUnlimited, false, false, nullptr},
    {15, TeskEditbox::CurrencyDec, true, -1, false, false, nullptr},
    {17, TeskEditbox::CurrencyDec, true, -1, true, false, "Item Cost Finder"},
    {18, TeskEditbox::CurrencyDec, true, -1, false, false, nullptr},
    {19, TeskEditbox::Percent, false, 2, false, false, nullptr},
    {20, TeskEditbox::DateSys, false, -3, false, true, nullptr},
    {21, TeskEditbox::Uppercase, false, -3, true, false, " Price List Finder"},
    {22, TeskEditbox::Uppercase, false, -3, true, false, " Location Finder"},
    {23, TeskEditbox::Uppercase, false, -3, true, false, " Category Finder"},
    {25, TeskEditbox::Normal, false, -3, false, false, nullptr},
};

QList<ui::GridColumn> detailColumns() {
    QList<ui::GridColumn> columns(27, ui::GridColumn{.locked = true});
    for (const EditorColumn& e : kEditorColumns) {
        ui::GridColumn& c = columns[e.col];
        c = ui::GridColumn{.editType = e.editType,
                           .decimals = e.decimals >= 0 ? e.decimals : 0,
                           .locked = false,
                           .finder = e.finder,
                           .date = e.date,
                           .alignRight = e.right};
        if (e.toolTip)
            c.toolTip = e.toolTip[0] == ' ' ? kErpName + QLatin1String(e.toolTip)
                                            : QString::fromLatin1(e.toolTip);
    }
    return columns;
}

int currencyDecimals() {
    if (!g_objSession) return 2;
    try {
        return g_objSession->currency(g_udtQuote.quCurCode.trimmed()).decimals;
    } catch (...) {
        return 2;
    }
}

} // namespace

bool frmMain::linesEditable() const {
    const int status = g_udtQuote.QuoteStatusID;
    return status == quotestore::defaultsInt("qdStatusOpen") ||
           status == quotestore::defaultsInt("qdStatusRevise");
}

bool frmMain::mayChangePrice() const {
    return isAdmin() || modGeneral::Verify_UserPricePerm();
}

void frmMain::setupDetailEditor() {
    ui::CellEditorKind kind = editbox::gridEditor();
    // The window's own edit box is the detail grid's editor.
    kind.create = [this](QWidget* parent) -> QLineEdit* {
        lmeFloat->setParent(parent);
        return lmeFloat;
    };
    m_detailEditor = new ui::GridEditor(*msfgMain, detailColumns(), kind);
    m_detailEditor->setCellRule([this](int row, int col, ui::GridColumn& column) {
        if (column.locked) return;
        if (!linesEditable() || !modGeneral::Records_Exist(g_rsDetails) ||
            row > g_rsDetails.recordCount()) {
            column.locked = true;
            return;
        }
        adodb::Recordset line = g_rsDetails.clone();
        line.setAbsolutePosition(row);
        const double cost = runtime::toNumber(line.value("deCost"));
        const bool own = runtime::toLong(line.value("deIType")) == 31;
        if (runtime::toLong(line.value("deDType")) == 21 || (col == 4 && own) ||
            ((col == 12 || col == 18 || col == 19) && !mayChangePrice()) ||
            ((col == 18 || col == 19) && cost == 0)) {
            column.locked = true;
            return;
        }
        if (col == 3)
            column.toolTip =
                own ? QStringLiteral("Bravanto Item Finder") : kErpName + " Item Finder";
        if (col == 6) column.decimals = g_bolFractQty ? 4 : 0;
        // The calendar shows the line's stored ship date, not what has been typed since.
        if (col == 20)
            column.calendarText = [row] {
                adodb::Recordset at = g_rsDetails.clone();
                at.setAbsolutePosition(row);
                QVariant date = at.value("deShipDate");
                return modGeneral::Display_Date(date);
            };
        if (col == 12 || col == 15 || col == 17 || col == 18) column.decimals = currencyDecimals();
    });
    m_detailEditor->setValidator(
        [this](int row, int col, QString& text) { return msfgMain_LeaveCell(row, col, text); });
    connect(msfgMain, &ui::FlexGrid::EnterCell, this, [this] { msfgMain_EnterCell(); });
    connect(msfgMain, &ui::FlexGrid::LeaveCell, this, [this] {
        if (m_bolLoading) return;
        // What was typed into the cell has been taken; the next cell starts afresh.
        const bool valueChanged = std::exchange(m_bolValueChanged, false);
        if (msfgMain->Row() < 1) return;
        // The type cells are never typed into: only a switch made there counts as an entry.
        if ((msfgMain->Col() == 1 || msfgMain->Col() == 2) && valueChanged)
            saveTypedLine(msfgMain->Row());
        if (msfgMain->CellBackColor() == ui::highlightColour())
            msfgMain->setCellBackColor(QColor());
        // An item line's cell left without an item number, and without anything typed, is
        // pointed out once the move is done, whatever the cell it leaves for: another line's,
        // or the heading row's (a save).
        m_bolMissingItem = itemNumberLeftBlank(valueChanged);
    });
    connect(m_detailEditor, &ui::GridEditor::KeyDown, this,
            [this](int& keyCode, int shift) { msfgMain_KeyDown(keyCode, shift); });
    // Every change of the editor's text marks the lines, the fill of a cell entered too; only
    // typing marks the value and the quantity.
    connect(m_detailEditor, &ui::GridEditor::EditChange, this, [this](bool typed) {
        if (typed) m_bolValueChanged = true;
        if (g_udtQuote.QuoteID != 0) {
            mnuDetailSub[3]->setEnabled(true);
            mnuPopDetSub[7]->setEnabled(true);
        }
        m_bolDetailChanged = true;
        if (typed && msfgMain->Col() == 6 && !m_bolLoading) m_bolQtyChanged = true;
    });
    const auto on = [this](QAction* action, std::function<void()> run) {
        connect(action, &QAction::triggered, this, std::move(run));
    };
    // Items and comments added from the menus go at the end; only the Insert key puts a line
    // in between.
    for (QAction* a : {mnuDetailSub[0], mnuPopDetSub[0]})
        on(a, [this] { Add_OneItem(20, true); });
    for (QAction* a : {mnuDetailSub[1], mnuPopDetSub[1]})
        on(a, [this] { Add_OneItem(21, true); });
    for (QAction* a : {mnuDetailSub[4], mnuPopDetSub[8]})
        on(a, [this] { Delete_DetailInfo(msfgMain->Row()); });
    // "Save Detail" stores the lines of a stored quote, and nothing of its header.
    for (QAction* a : {mnuDetailSub[3], mnuPopDetSub[7]})
        on(a, [this] {
            if (m_detailEditor->commit() && g_udtQuote.QuoteID != 0)
                saveAll(false, SaveParts::Lines);
        });
    connectDetailKeys();
}

bool frmMain::itemNumberLeftBlank(bool valueChanged) {
    return !valueChanged && msfgMain->Col() == 3 && m_detailEditor->isEditing() &&
           msfgMain->Text().trimmed().isEmpty() && itemLineAt(msfgMain->Row());
}

// As the cell's leave reads it: the grid's current cell and the editor's text, the editor shown
// or already put away with its page.
bool frmMain::headerSaveMeetsBlankItemNumber() {
    return m_intActiveGrid == 0 && !m_bolValueChanged && msfgMain->Col() == 3 &&
           m_detailEditor->editor()->text().trimmed().isEmpty() && itemLineAt(msfgMain->Row());
}

void frmMain::showMissingItemNumber() {
    ui::MsgBox("A missing item number has been detected.\r\n\n Please enter an item number "
               "of use the finder.",
               ui::vbExclamation | ui::vbOKOnly, "Missing Item Number");
}

// ---- Entering a cell.

void frmMain::msfgMain_EnterCell() {
    if (m_bolLoading) return;
    picDetail->hide();
    if (std::exchange(m_bolMissingItem, false)) showMissingItemNumber();
    if (m_bolHeaderClick) {
        m_bolHeaderClick = false;
        return;
    }
    m_intActiveGrid = 0;
    ui::FlexGrid& grid = *msfgMain;
    const int row = grid.Row();
    const auto removeEnabled = [this](bool on) {
        mnuDetailSub[4]->setEnabled(on);
        mnuPopDetSub[8]->setEnabled(on);
    };
    if (row < 1) {
        mnuDetailSub[3]->setEnabled(false);
        mnuPopDetSub[7]->setEnabled(false);
        removeEnabled(false);
        return;
    }
    // A quote without lines gets its first: what is typed into it marks the lines changed.
    if (!modGeneral::Records_Exist(g_rsDetails)) {
        addLine(20, true, false);
        return;
    }
    // Moving on in a stored quote stores a changed header, then the line left when it changed.
    // The cell left had its own check: the cell entered is not committed.
    if (g_udtQuote.QuoteID != 0 && m_bolQuoteChanged) saveAll(false, SaveParts::Header);
    if (g_udtQuote.QuoteID != 0 && m_intCurrentRow != row && m_bolDetailChanged &&
        m_intCurrentRow >= 1 && m_intCurrentRow <= g_rsDetails.recordCount()) {
        g_rsDetails.setAbsolutePosition(m_intCurrentRow);
        Save_CurrentLine();
    }
    if (g_rsDetails.recordCount() < row) {
        m_intCurrentRow = -1;
        removeEnabled(false);
        return;
    }
    if (!linesEditable()) return;
    if (g_rsDetails.absolutePosition() != row) g_rsDetails.setAbsolutePosition(row);
    removeEnabled(true);
    const bool comment = lineInt("deDType") == 21;
    const auto findItem = [this](bool on) {
        mnuDetailSub[6]->setEnabled(on);
        mnuPopDetSub[3]->setEnabled(on);
    };
    if (comment && grid.Col() > 1) {
        m_intCurrentRow = row;
        if (const int box = commentBoxOver(row); box >= 0) txtComment.at(box)->setFocus();
        findItem(false);
        return;
    }
    if (m_intCurrentRow != row) Show_LocationDetails(true);
    m_intCurrentRow = row;
    // Cells that cannot be edited show it.
    const bool editable = m_detailEditor->isEditable(row, grid.Col());
    if (!editable) grid.setCellBackColor(ui::highlightColour());
    if (!comment) followEnteredColumn(grid.Col(), editable);
    findItem(grid.Col() == 3 && !comment);
}

// Pricing UOM scrolls the lead columns out of view, and coming back to Customer Item brings them
// back; the comment boxes and the editor follow.
void frmMain::followEnteredColumn(int col, bool editable) {
    ui::FlexGrid& grid = *msfgMain;
    int left = grid.LeftCol();
    if (col == 11 && left < 4)
        left = 4;
    else if (!editable && col == 24 && left == 16)
        left = 18;
    else if (col == 4 && left == 4)
        left = 0;
    if (left == grid.LeftCol()) return;
    m_bolLoading = true;
    grid.setLeftCol(left);
    relayCommentBoxes();
    m_bolLoading = false;
    if (m_detailEditor->isEditing()) m_detailEditor->placeEditor();
}

// ---- Leaving an edited cell.

bool frmMain::msfgMain_LeaveCell(int row, int col, QString& text) {
    if (m_bolLoading) return true;
    if (!modGeneral::Records_Exist(g_rsDetails) || row < 1 || row > g_rsDetails.recordCount())
        return true;
    g_rsDetails.setAbsolutePosition(row);
    bool accepted = true;
    const QString information = "Colunm - " + QString::number(col);
    const bool ok =
        modGeneral::reporter().runInformed("frmMain.msfgMain_LeaveCell", information, [&] {
            const QString t = text.trimmed();
            QString currency = fillCurrency();
            m_bolDetailChanged = true;
            switch (col) {
            case 3:
                accepted = leaveItemNumber(row, t, text, currency);
                break;
            case 4:
                accepted = leaveCustomerItem(row, t, text, currency);
                break;
            case 5:
                g_rsDetails.setValue("deDesc", t.left(60));
                text = t.left(60);
                break;
            case 6:
                accepted = leaveQuantity(row, t, text, currency);
                break;
            case 9:
                accepted = leaveUnit(row, t, text, currency);
                break;
            case 12:
                accepted = leavePrice(row, t, text, currency);
                break;
            case 14:
            case 15:
            case 17:
            case 18:
            case 19:
                accepted = leaveAmounts(row, col, t, text, currency);
                break;
            default:
                accepted = leaveOther(row, col, t, text, currency);
                break;
            }
            if (g_rsDetails.editPending()) g_rsDetails.update();
            // Whatever the step did, a save of the line included, the lines count as changed.
            m_bolDetailChanged = true;
        });
    if (!ok) return false; // reported: the user stays in the cell
    return accepted;
}

bool frmMain::leaveItemNumber(int row, const QString& t, QString& text, QString& currency) {
    ui::FlexGrid& grid = *msfgMain;
    if (t.isEmpty()) {
        text = grid.TextMatrix(row, 3); // deleting what was typed keeps the item
        return true;
    }
    if (erpLine()) {
        if (!modGeneral::Get_APItem(t, 0)) {
            g_rsDetails.update();
            ui::MsgBox("The " + kErpName +
                           " Item number that you entered does not exist\r\nor is currently set "
                           "as 'Inactive'.\r\nPlease re-enter the Item number or use the finder.",
                       ui::vbExclamation | ui::vbOKOnly, "Invalid Input");
            // The grid shows what the line now holds: no item.
            for (int c = 5; c <= 23; ++c)
                grid.setTextMatrix(row, c, QString());
            grid.setTextMatrix(row, 24, QStringLiteral("0.000"));
            Show_LocationDetails(false);
            m_detailEditor->refuseWith(QString());
            return false;
        }
    } else {
        const int id = modGeneral::Check_BVItemNumber(t);
        if (!modGeneral::Get_BVItem(id)) {
            ui::MsgBox("The Bravanto Item number that you entered does not exist.\r\nPlease "
                       "re-enter the Item number or use the finder.",
                       ui::vbExclamation | ui::vbOKOnly, "Invalid Input");
            m_detailEditor->refuseWith(QString());
            return false;
        }
    }
    const bool erpItem = erpLine();
    g_rsDetails.setValue("deCustItem", modGeneral::Return_MappedCustItem(
                                           lineText("APItem").trimmed(), g_udtQuote.AccPacID));
    g_rsDetails.update();
    showItemCells(row, currency, erpItem);
    text = grid.TextMatrix(row, 3);
    if (erpItem) {
        colourItemCell(row, currency, false);
        g_rsDetails.setAbsolutePosition(row);
        Show_LocationDetails(true);
    }
    return true;
}

bool frmMain::leaveCustomerItem(int row, const QString& t, QString& text, QString& currency) {
    ui::FlexGrid& grid = *msfgMain;
    if (t.isEmpty() || !erpLine()) {
        text = grid.TextMatrix(row, 4);
        return true;
    }
    g_rsDetails.setValue("deCustItem", t);
    const QString apItem = lineText("APItem").trimmed();
    if (!apItem.isEmpty() && Not_Mapped(t, apItem, g_udtQuote.AccPacID)) {
        g_rsDetails.update();
        text = t;
        if (ui::MsgBox("This Item has not been Mapped.\r\nDo you want to map this Item now?",
                       ui::vbYesNo | ui::vbInformation, "Item Not Mapped") == ui::vbYes)
            Map_CurrentDetailItem();
        g_rsDetails.setAbsolutePosition(row);
        return true;
    }
    const QString mapped = modGeneral::Return_MappedAPItem(t, g_udtQuote.AccPacID).trimmed();
    if (!modGeneral::Get_APItem(mapped, 0)) {
        g_rsDetails.setValue("deCustItem", t);
        g_rsDetails.update();
        ui::MsgBox("The mapped Customer Item number that you entered does not exist.\r\nPlease "
                   "re-enter the Customer Item number or use the finder.",
                   ui::vbExclamation | ui::vbOKOnly, "Invalid Input");
        m_detailEditor->refuseWith(QString());
        return false;
    }
    g_rsDetails.setValue("deCustItem", t);
    g_rsDetails.update();
    if (sstMain->currentIndex() == 0) showItemCells(row, currency, true);
    text = t;
    Show_LocationDetails(true);
    return true;
}

bool frmMain::leaveQuantity(int row, const QString& t, QString& text, QString& currency) {
    if (lineInt("deDType") != 20) return true;
    const double quantity = leadingNumber(t);
    const QString held = msfgMain->TextMatrix(row, 6);
    if (quantity == lineNumber("deQuantity")) {
        text = held;
        return true;
    }
    using quotedb::StoredColumn;
    if (refuseUnstorable(StoredColumn::DetailQuantity, quantity, held, text) ||
        refuseUnstorable(StoredColumn::LineTotal,
                         itemTotal(quantity, lineNumber("deQuotedPrice"), currency), held, text,
                         QStringLiteral("Quantity")) ||
        refuseTotals({.quantity = quantity}, QStringLiteral("Quantity"), held, text))
        return true;
    if (underQuota && !underQuota(lineText("deCategory"), quantity)) {
        ui::MsgBox("The quantity entered exceeds the available Quota.\r\nPlease re-enter the "
                   "quantity.",
                   ui::vbExclamation | ui::vbOKOnly, "Quantity Exceeds Quota");
        // Back in the cell with the quantity the line still holds.
        const double stored = lineNumber("deQuantity");
        m_detailEditor->refuseWith(stored > 0 ? runtime::numberText(stored) : QString());
        return false;
    }
    g_rsDetails.setValue("deQuantity", quantity);
    repriceLine();
    checkPricingUnit(currency);
    discountFromPercent(currency);
    const bool stockChecked = erpLine() && quotestore::defaultsInt("mdQtyVerify") == 1;
    if (stockChecked) Check_QtyOnHand();
    g_rsDetails.update();
    showLineRow(row, currency);
    if (stockChecked) showStockCells(row);
    // The quantity as read, a 0 included; the typed text may hold more than the number.
    text = quantityShown(quantity);
    msfgMain->setTextMatrix(row, 6, text);
    if (g_udtQuote.QuoteID != 0) Save_CurrentLine();
    recalculateTotals();
    showQuotaLeft();
    return true;
}

// Every way out of the unit, a refused unit included, stores the pending line of a stored quote.
bool frmMain::leaveUnit(int row, const QString& t, QString& text, QString& currency) {
    const bool accepted = takeUnit(row, t, text, currency);
    if (!accepted) m_detailEditor->refuseWith(QString());
    if (g_rsDetails.editPending()) g_rsDetails.update();
    if (g_udtQuote.QuoteID != 0) Save_CurrentLine();
    return accepted;
}

bool frmMain::takeUnit(int row, const QString& t, QString& text, QString& currency) {
    if (t.isEmpty()) {
        text = msfgMain->TextMatrix(row, 9);
        return true;
    }
    const bool known = erpLine() ? modGeneral::Check_ItemUofM(lineText("APItem").trimmed(), t, 0)
                                 : modGeneral::Check_BVItemUofM(lineInt("ItemID"), t);
    if (!known) return false;
    text = t;
    if (t == lineText("deUofM")) return true;
    g_rsDetails.setValue("deUofM", t);
    g_rsDetails.setValue("deConvFactor",
                         erpLine() ? modGeneral::Return_APFactor(lineText("APItem").trimmed(), t)
                                   : modGeneral::Return_BVConvFactor(lineInt("ItemID"), t));
    repriceLine();
    g_rsDetails.update();
    showLineRow(row, currency);
    recalculateTotals();
    if (erpLine()) Show_LocationDetails(true);
    return true;
}

bool frmMain::leavePrice(int row, const QString& t, QString& text, QString& currency) {
    if (!mayChangePrice()) {
        text = msfgMain->TextMatrix(row, 12);
        return true;
    }
    const double price = common::strictNumber(t);
    const QString held = msfgMain->TextMatrix(row, 12);
    using quotedb::StoredColumn;
    if (refuseUnstorable(StoredColumn::DetailPrice, price, held, text) ||
        refuseUnstorable(StoredColumn::LineTotal,
                         itemTotal(lineNumber("deQuantity"), price, currency), held, text,
                         QStringLiteral("Price")) ||
        refuseTotals({.price = price}, QStringLiteral("Price"), held, text))
        return true;
    const bool manual = runtime::toBool(g_rsDetails.value("deManualPrice"));
    if (manual || price != lineNumber("deQuotedPrice") || price == 0) {
        g_rsDetails.setValue("deManualPrice", true);
        g_rsDetails.setValue("deQuotedPrice", price);
    }
    g_rsDetails.update();
    showLineRow(row, currency);
    text = msfgMain->TextMatrix(row, 12);
    recalculateTotals();
    return true;
}

bool frmMain::leaveAmounts(int row, int col, const QString& t, QString& text, QString& currency) {
    const double cost = lineNumber("deCost");
    switch (col) {
    case 14:
        g_rsDetails.setValue("deDiscPer", leadingNumber(t));
        discountFromPercent(currency);
        recalculateTotals();
        break;
    case 15: {
        const double total = lineNumber("deQuantity") * lineNumber("deQuotedPrice") *
                             (lineNumber("deConvFactor") / pricingFactor(currency));
        g_rsDetails.setValue("deDiscount", leadingNumber(t));
        g_rsDetails.setValue(
            "deDiscPer",
            total == 0 ? 0 : common::roundDecimals(100 * lineNumber("deDiscount") / total, 5));
        recalculateTotals();
        break;
    }
    case 17: {
        const double typed = t.isEmpty() ? -1.0 : common::strictNumber(t);
        const QString held = msfgMain->TextMatrix(row, col);
        if (refuseUnstorable(quotedb::StoredColumn::DetailCost, typed, held, text) ||
            refuseTotals({.cost = typed}, QStringLiteral("Cost"), held, text))
            return true;
        g_rsDetails.setValue("deCost", typed);
        break;
    }
    case 18:
    case 19: {
        // A profit or margin sets the price: only for those who may change prices.
        if (!mayChangePrice()) {
            text = msfgMain->TextMatrix(row, col);
            return true;
        }
        // Without a cost nothing is priced: the cell shows what was typed, a profit as an
        // amount, until the line is shown again.
        if (cost <= 0) {
            QString code = g_udtQuote.quCurCode;
            if (col == 19)
                text = t;
            else
                text = t.isEmpty() ? QStringLiteral("0")
                                   : modGeneral::Display_AccpacCurrency(common::strictNumber(t),
                                                                        code, false);
            return true;
        }
        double price = 0;
        if (col == 18) {
            // The profit counts as the cell shows it, an amount of the quote's currency.
            const double profit = t.isEmpty() ? 0 : common::strictNumber(t);
            price = cost + common::roundDecimals(profit, currencyDecimals());
        } else {
            // A margin with "%" is read from its first five characters, one without from
            // its whole text; either by its leading number.
            const double margin = leadingNumber(t.endsWith('%') ? t.left(5) : t);
            if (margin == 100) throw runtime::Error(11, QStringLiteral("Division by zero"));
            price = common::roundDecimals(100 * cost / (100 - margin), currencyDecimals());
        }
        const QString held = msfgMain->TextMatrix(row, col);
        const QString what = col == 18 ? QStringLiteral("Profit") : QStringLiteral("Margin");
        using quotedb::StoredColumn;
        if (refuseUnstorable(StoredColumn::DetailPrice, price, held, text, what) ||
            refuseUnstorable(StoredColumn::LineTotal,
                             itemTotal(lineNumber("deQuantity"), price, currency), held, text,
                             what) ||
            refuseTotals({.price = price}, what, held, text))
            return true;
        // Not a typed price: a line priced by its list is priced again by a later change.
        g_rsDetails.setValue("deQuotedPrice", price);
        break;
    }
    }
    g_rsDetails.update();
    showLineRow(row, currency);
    text = msfgMain->TextMatrix(row, col);
    return true;
}

// A code the ERP does not have, or none, is refused with its cell emptied.
bool frmMain::refuseCode() {
    m_detailEditor->refuseWith(QString());
    return false;
}

bool frmMain::leaveOther(int row, int col, const QString& t, QString& text, QString& currency) {
    bool stockChecked = false;
    switch (col) {
    case 20: {
        QDateTime date = runtime::isDate(t) ? runtime::cDate(t) : QDateTime();
        if (!date.isValid()) date = QDate(1899, 12, 31).startOfDay();
        g_rsDetails.setValue("deShipDate", date);
        break;
    }
    case 21:
        if (!modGeneral::Check_PriceList(t)) return refuseCode();
        g_rsDetails.setValue("dePriceList", t);
        g_rsDetails.update();
        Reset_ItemPricing(false);
        break;
    case 22:
        // Location codes are texts: letters are as good as digits.
        if (!modGeneral::Check_Location(t)) return refuseCode();
        g_rsDetails.setValue("deLocation", t);
        stockChecked = erpLine() && quotestore::defaultsInt("mdQtyVerify") == 1;
        if (stockChecked) Check_QtyOnHand();
        g_rsDetails.update();
        Show_LocationDetails(true);
        g_rsDetails.setAbsolutePosition(row);
        break;
    case 23:
        if (!modGeneral::Check_Category(t)) return refuseCode();
        g_rsDetails.setValue("deCategory", t);
        break;
    case 25:
        g_rsDetails.setValue("deLeadTime", t.left(60));
        break;
    default:
        return true;
    }
    g_rsDetails.update();
    showLineRow(row, currency);
    if (stockChecked) showStockCells(row);
    text = msfgMain->TextMatrix(row, col);
    return true;
}

// What the stock check found: the quantity that ships now and the rest, a quantity of 0
// included.
void frmMain::showStockCells(int row) {
    const double transfer = lineNumber("deQtyTransfer");
    msfgMain->setTextMatrix(row, 7, quantityShown(transfer));
    msfgMain->setTextMatrix(row, 8, quantityShown(lineNumber("deQuantity") - transfer));
}

// The same stock check as the detail editor's: what whole units on hand do not cover is short.
void frmMain::Check_QtyOnHand() {
    const double onHand = modGeneral::Return_QuantityOnHand(lineText("APItem").trimmed(),
                                                            lineText("deLocation").trimmed());
    bool shortage = false;
    g_rsDetails.setValue("deQtyTransfer",
                         detailfigures::transferQuantity(
                             onHand, lineNumber("deConvFactor"), lineNumber("deQuantity"),
                             detailfigures::StockEntry::Quantity, shortage));
    if (shortage)
        ui::MsgBox(
            "There is not enough quantity on hand to fulfill\r\nthe quantity ordered for the "
            "current detail line.\r\n\nPlease check you quantities and make any necesary "
            "changes.",
            ui::vbExclamation | ui::vbOKOnly, "Insufficient Quantities on Hand");
}

// ---- Saving, inserting and deleting lines.

// Leaving the line or item type stores a changed line of a stored quote once it names an item.
void frmMain::saveTypedLine(int row) {
    if (!m_bolDetailChanged || g_udtQuote.QuoteID == 0 || !itemLineAt(row)) return;
    g_rsDetails.setAbsolutePosition(row);
    const bool named = erpLine() ? !lineText("APItem").trimmed().isEmpty() : lineInt("ItemID") != 0;
    if (named) Save_CurrentLine();
}

bool frmMain::lineToWrite() {
    if (lineInt("deDType") == 21) return true;
    if (lineInt("deIType") == 31) return lineInt("ItemID") != 0;
    return !lineText("APItem").trimmed().isEmpty();
}

// A line is written when it is a comment or names an item; the changed mark goes only when it
// was.
bool frmMain::Save_CurrentLine() {
    if (!modGeneral::Records_Exist(g_rsDetails) || g_rsDetails.eof() || g_rsDetails.bof())
        return false;
    if (!lineToWrite()) return false;
    const QVariant id = g_rsDetails.value("QuoteID");
    const bool stored = !runtime::isNull(id) && runtime::toLong(id) != 0;
    if (!stored) {
        g_rsDetails.setValue("QuoteID", g_udtQuote.QuoteID);
        g_rsDetails.update();
    }
    const bool written = stored ? modGeneral::Update_DetailInfo() : modGeneral::AddNew_Detail();
    if (!written && !stored) {
        g_rsDetails.setValue("QuoteID", 0);
        g_rsDetails.update();
    }
    m_bolDetailChanged = !written;
    if (written) quotaAfterLineSave();
    return written;
}

// A new line goes after the current line unless the caller asks for the end or the current line
// is the last; a quote without lines takes it as line 1. Stored lines after it move up by one at
// once; the new line is stored with the next save.
void frmMain::Add_OneItem(short lineType, bool atEnd) {
    // The pending entry is finished first; one refused (and told) is dropped, its cell showing
    // what it showed before, and the line goes in all the same. Only the commands that start an
    // insert are switched off on a locked quote.
    if (m_detailEditor->isEditing()) {
        const int row = msfgMain->Row(), col = msfgMain->Col();
        const QString shown = msfgMain->TextMatrix(row, col);
        if (!m_detailEditor->commit()) {
            m_detailEditor->hideEditor();
            msfgMain->setTextMatrix(row, col, shown);
        }
    }
    addLine(lineType, atEnd, true);
}

void frmMain::addLine(short lineType, bool atEnd, bool marksChanged) {
    if (!modGeneral::Records_Exist(g_rsDetails) && !g_rsDetails.isOpen() &&
        !modGeneral::Blank_DetailRecordset())
        return;
    const ui::HourglassGuard wait;
    ui::FlexGrid& grid = *msfgMain;
    const int count = modGeneral::Records_Exist(g_rsDetails) ? g_rsDetails.recordCount() : 0;
    const int row = grid.Row();
    const bool after = !atEnd && row > 0 && row < count;
    const int at = after ? row + 1 : count + 1;
    // Appended, the line's row follows the rows of all the others.
    if (!after) fillToLastLine();
    std::optional<ui::GridEditor::Loading> moving(std::in_place, *m_detailEditor);
    m_bolLoading = true;
    g_rsDetails.addNew();
    writeBlankLine(lineType);
    g_rsDetails.setValue("QuoteID", 0);
    g_rsDetails.setValue("Line", at);
    g_rsDetails.setValue("deIType", lineType == 20 ? 30 : 0);
    g_rsDetails.setValue("deCost", lineType == 20 ? -1 : 0);
    // A new line has no lead time yet, not an empty one: the write gives it its blank.
    g_rsDetails.setValue("deLeadTime", QVariant());
    g_rsDetails.setValue("deSelected", -1);
    g_rsDetails.update();
    if (after) {
        // The new row sorts before the line whose number it takes; then all are renumbered.
        g_rsDetails.setSort(QStringLiteral("Line ASC, deSelected ASC"));
        short position = short(at);
        modGeneral::Reset_DetailLineNum(position);
    }
    g_rsDetails.setAbsolutePosition(at);
    // The -1 only ordered the new line before the one it displaced; stored it breaks the
    // column's range.
    g_rsDetails.setValue("deSelected", 0);
    g_rsDetails.update();
    // Rows of the grid past the new line shift down with their numbers.
    if (count == 0) grid.setRows(1); // the blank row of a quote without lines
    if (at <= grid.Rows()) {
        const QString head =
            QString::number(at) + '\t' +
            (lineType == 21 ? QStringLiteral("Comment\t") : QStringLiteral("Item\tSage Accpac\t"));
        grid.AddItem(head, at);
        for (int r = at + 1; r < grid.Rows(); ++r)
            grid.setTextMatrix(r, 0, QString::number(r));
        if (lineType == 20) showCommentMark(at, false);
    }
    m_bolLoading = false;
    moving.reset();
    g_udtQuote.quLines = g_rsDetails.recordCount();
    // An appended line is shown on the last page, with the paging bar at its end; a line put in
    // between leaves the page where it is.
    if (!after && g_rsDetails.recordCount() > m_lngPageRows)
        m_lngTopRecord = g_rsDetails.recordCount() - m_lngPageRows + 1;
    setPaging();
    grid.setLeftCol(0);
    if (!after && g_rsDetails.recordCount() > m_lngPageRows) grid.setTopRow(m_lngTopRecord);
    Remove_CommentTextBoxes();
    Reset_CommentTextboxes(false);
    if (lineType == 21) {
        if (const int box = commentBoxOver(at); box >= 0) {
            QLineEdit* text = txtComment.at(box);
            text->setFocus();
            text->setCursorPosition(int(text->text().size()));
        }
    } else {
        m_detailEditor->editCell(at, 3);
    }
    // Marked after the new line's cell entry, which stores what the line left changed: the new
    // line and the header with its number of lines wait for their saves.
    if (marksChanged) m_bolDetailChanged = m_bolQuoteChanged = true;
}

// The grid is filled page by page until it holds a row for every line.
void frmMain::fillToLastLine() {
    if (!modGeneral::Records_Exist(g_rsDetails)) return;
    ui::FlexGrid& grid = *msfgMain;
    QString currency = fillCurrency();
    Hide_FloatingControls();
    while (grid.Rows() - 1 < g_rsDetails.recordCount()) {
        const int held = grid.Rows();
        int first = held;
        Fill_MainGrid(first, m_lngPageRows, currency);
        if (grid.Rows() == held) return; // nothing more could be filled
    }
}

void frmMain::Delete_DetailInfo(int row) {
    if (!linesEditable()) return; // a locked quote keeps its lines
    if (!modGeneral::Records_Exist(g_rsDetails)) {
        afterDetailDeleted();
        return;
    }
    if (row < 1 || row > g_rsDetails.recordCount()) return;
    m_detailEditor->hideEditor();
    g_rsDetails.setAbsolutePosition(row);
    const QVariant id = g_rsDetails.value("QuoteID");
    const bool stored = !runtime::isNull(id) && runtime::toLong(id) != 0;
    const int line = lineInt("Line");
    // A stored line's quantity goes back to the customer's quota before its row goes.
    if (stored && quotestore::defaultsInt("Configure") == 2) {
        Update_QuotaFromDeletion(false);
        Get_QuotaInfo(g_udtQuote.AccPacID, QDate::currentDate());
    }
    const bool quotas = quotestore::defaultsInt("Configure") == 2;
    const bool done = modGeneral::reporter().run("frmMain.Delete_DetailInfo", [&] {
        adodb::Connection& cnn = quoteConnection();
        quotestore::QuoteWrite tx(g_udtQuote);
        const QString quote = g_udtQuote.QuoteNumber.trimmed();
        if (stored) {
            const QVariantList key{runtime::toLong(id), line};
            cnn.execute("DELETE FROM CommIns WHERE QuoteID = ? AND Line = ?", key);
            if (quotas)
                cnn.execute("DELETE FROM QuotaChanges WHERE QuoteID = ? AND DetailLine = ?",
                            {quote, line});
            cnn.execute("DELETE FROM Details WHERE QuoteID = ? AND Line = ?", key);
        }
        // The quota rows of the later lines follow their lines' new numbers.
        if (quotas && !quote.isEmpty())
            for (int n = line + 1; n <= g_rsDetails.recordCount(); ++n)
                cnn.execute("UPDATE QuotaChanges SET DetailLine = ? WHERE QuoteID = ? AND "
                            "DetailLine = ?",
                            {n - 1, quote, n});
        tx.commit(stored);
        g_rsDetails.deleteCurrent();
    });
    if (!done) return;
    std::optional<ui::GridEditor::Loading> moving(std::in_place, *m_detailEditor);
    m_bolLoading = true;
    ui::FlexGrid& grid = *msfgMain;
    grid.setLeftCol(0);
    // The last line gone, the grid is laid out anew as its headings lay it.
    if (grid.Rows() > 2) {
        if (row < grid.Rows()) grid.RemoveItem(row);
    } else {
        grid.Clear();
        setDetailHeadings();
    }
    for (int r = row; r < grid.Rows(); ++r)
        if (!grid.TextMatrix(r, 0).isEmpty()) grid.setTextMatrix(r, 0, QString::number(r));
    if (modGeneral::Records_Exist(g_rsDetails)) {
        short position = short(qMin(row, g_rsDetails.recordCount()));
        modGeneral::Reset_DetailLineNum(position);
    }
    grid.setRow(0);
    m_bolLoading = false;
    moving.reset();
    Remove_CommentTextBoxes();
    Reset_CommentTextboxes(false);
    afterDetailDeleted();
}

// What every delete leaves, lines or none: the header to save with its number of lines, no
// current line, the paging and the totals again; a line still unsaved keeps the lines marked.
void frmMain::afterDetailDeleted() {
    const bool lines = modGeneral::Records_Exist(g_rsDetails);
    g_udtQuote.quLines = lines ? g_rsDetails.recordCount() : 0;
    m_bolQuoteChanged = true;
    m_intCurrentRow = -1;
    if (msfgMain->Row() != 0) {
        const ui::GridEditor::Loading quiet(*m_detailEditor);
        msfgMain->setRow(0);
    }
    mnuDetailSub[4]->setEnabled(false);
    mnuPopDetSub[8]->setEnabled(false);
    setPaging();
    if (lines) {
        const int position = g_rsDetails.absolutePosition();
        for (int p = 1; p <= g_rsDetails.recordCount(); ++p) {
            g_rsDetails.setAbsolutePosition(p);
            if (runtime::toLong(g_rsDetails.value("QuoteID")) != 0) continue;
            m_bolDetailChanged = true;
            break;
        }
        if (position >= 1) g_rsDetails.setAbsolutePosition(position);
    }
    recalculateTotals();
}

// The quote totals after a line's amounts changed (automatic: only when the user has that on).
void frmMain::recalculateTotals() {
    if (calculateQuoteTotals) calculateQuoteTotals(true, false);
}

// The quota still available to the customer, this quote's draw taken off while it is not stored.
void frmMain::showQuotaLeft() {
    if (quotestore::defaultsInt("Configure") == 2 && !m_bolNoCateQuota) {
        bvQuoteInformation& q = g_udtQuote;
        q.QuotaThisQuote = Fetch_QuotaUsed();
        const double left = q.QuotaValue - q.QuotaUsed - (q.QuoteID == 0 ? q.QuotaThisQuote : 0);
        lblQuota->setText(runtime::numberText(left));
    }
    m_bolNoCateQuota = false;
}
