// The units, taxes and pricing grids: each shows its ItemRows, row n for record n, and is edited
// through its floating cell editor.
#include "frmItem.h"

#include "ItemNumberBox.h"
#include "ItemPricing.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/optfields/OptionGrid.h"
#include "bravanto/quotedata/StoredRanges.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/shell/modGeneral_settings.h"
#include "common/NumberDisplay.h"
#include "editbox/GridEditbox.h"
#include "editbox/TeskEditbox.h"
#include "platform/runtime/Null.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "roravado/BV_APF.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The first character of a heading sets its column's alignment, "<" left and ">" right, and the
// blanks padding the text set the width. The column order is fixed: the handlers below address
// unit, factor and stocking flag as columns 0, 1 and 2.
const QString kUnitsFormat = "<Unit of Measure                   |>Conversion Factor         "
                             "|<Stocking Unit of Measure          ";
// A class and its description stand side by side, sales in columns 1 and 2, purchase in 3 and 4.
// taxesLeave writes a description to col + 1, so the pairs must stay together.
const QString kTaxesFormat = "<Tax Authority          |>Sales Tax Class           |< Description   "
                             "                 |>Purchase Tax Class     |<Description            "
                             "          ";
// An item's rows head their amounts "Profit" and "Margin", the cleared grid "Margin" and
// "Percentage".
const QString kPricingFormat = "<Currency              |<Price List                     |>Base "
                               "Price                  |>Cost                      |>Profit      "
                               "          |<Margin             ";
// Shown while m_rsPricing is not loaded. It has the same six columns as kPricingFormat, so the
// code that fills the cells need not know which of the two is in use.
const QString kClearedPricingFormat = "<Currency              |<Price List                     "
                                      "|>Base Price                  |>Cost                      "
                                      "|>Margin                |<Percentage  ";
const QColor kHighlight(249, 220, 123);

// Below the item's rows nothing is edited or marked.
void belowTheRows(int row, int count, ui::GridColumn& column) {
    // Row 0 is the heading, so the last record's row equals the count. With three records rows 1
    // to 3 pass and row 4 is locked; with none, row 1 is locked until an EnterCell handler or
    // Insert appends a record for it.
    if (row <= count) return;
    column.locked = true;
    column.markCurrent = false;
}

// A code the ERP refused: the cell shows this in place of what was typed.
bool refuseCell(ui::GridEditor& editor, const QString& shown) {
    // The false is for the validators, which hand it straight back: the cell was not accepted, and
    // the record behind it has not been written.
    editor.refuseWith(shown);
    return false;
}

} // namespace

// The three builders come first because they create the editors the loops below go through. What
// is set here is common to the grids; columns, cell rules, validators and key handlers are set by
// the builders.
void frmItem::buildGrids() {
    buildUnitsGrid();
    buildTaxesGrid();
    buildPricingGrid();
    // The strip takes the focus from a tax, price or optional-field cell without its check: the
    // strip commits the cell itself, and lets the page go after a refusal.
    for (ui::GridEditor* editor : {m_taxesEditor, m_pricingEditor})
        editor->keepEditingFor(sstItems->tabBar());
    for (ui::GridEditor* editor : {m_unitsEditor, m_taxesEditor, m_pricingEditor}) {
        watchGridFocus(*editor);
        editor->editor()->setPalette(QPalette(kHighlight));
        QPalette button = editor->finderButton()->palette();
        button.setColor(QPalette::Button, kHighlight);
        editor->finderButton()->setPalette(button);
        // Left and Right in the editor move between the row's cells; Up and Down stay on the row.
        editor->setColumnArrows(true);
        editor->setRowArrows(false);
        // A change not flagged as typed leaves the item's state alone here. Values chosen in a
        // finder mark the item in the finder or validator code instead.
        connect(editor, &ui::GridEditor::EditChange, this, [this](bool typed) {
            if (!typed) return;
            m_bolTyped = true;
            m_bolChanged = true;
        });
        // Tab stops on every column, the read-only ones included (the grid keeps the focus
        // there), and goes on to the next row's first column.
        editor->setTabRule(
            editor->everyColumnRule([this, editor] { return rowsOf(editor).count(); }));
        // Past the last cell the item number; before the first the tab strip.
        connect(editor, &ui::GridEditor::LeaveGrid, this, [this, editor](bool backward) {
            // The mark is taken off while the grid still stands on the cell left. Row 0 is the
            // heading, so afterwards no record is current.
            editor->unmark();
            {
                // With the grid's signals blocked, the move to the heading runs none of its
                // EnterCell handlers. The inner block ends the blocking before the focus moves on.
                const QSignalBlocker quiet(&editor->grid());
                editor->grid().setRow(0);
            }
            if (backward)
                sstItems->setFocus();
            else
                mebItem->setFocus();
        });
        // Delete Detail while a row of the grid is current.
        connect(&editor->grid(), &ui::FlexGrid::EnterCell, this, [this, editor] {
            const int row = editor->grid().Row();
            // The heading and the blank row of an empty grid have no record to delete, hence both
            // bounds. The count is read at the moment of entry, so added and removed rows are
            // taken into account.
            mnuFileSub[7]->setEnabled(row >= 1 && row <= rowsOf(editor).count());
        });
    }
}

// Grid mode begins when a grid or its cell editor takes the focus; the keys pressed there are
// grid keys to the item number and the tab strip, which they may lead to.
void frmItem::watchGridFocus(ui::GridEditor& editor) {
    connect(&editor.grid(), &ui::FlexGrid::GotFocus, this, [this] { gridFocused(); });
    // The cell editor is a widget of its own beside the grid; as its event filter the form also
    // sees the events that go to the editor and not to the grid.
    editor.editor()->installEventFilter(this);
    connect(&editor, &ui::GridEditor::KeyDown, this, [this](int&, int) { m_bolKeyFocus = true; });
    connect(&editor.grid(), &ui::FlexGrid::KeyDown, this,
            [this](int&, int) { m_bolKeyFocus = true; });
    connect(&editor, &ui::GridEditor::FinderClicked, this, [this] { m_bolKeyFocus = true; });
}

bool frmItem::isCellEditor(const QObject* watched) const {
    // m_optFields is tested before the list below dereferences it. Until it is set, the answer is
    // false for the three grids' own editors too; the null test in the loop covers editors not
    // built yet.
    if (!m_optFields) return false;
    for (const ui::GridEditor* editor :
         {m_unitsEditor, m_taxesEditor, m_pricingEditor, &m_optFields->editor()})
        if (editor && watched == editor->editor()) return true;
    return false;
}

const itemwindow::ItemRows& frmItem::rowsOf(const ui::GridEditor* editor) const {
    // Whatever is neither the units nor the taxes editor gets the pricing rows, so the optional
    // fields' editor must not be passed here.
    return editor == m_unitsEditor ? m_rsUnits : editor == m_taxesEditor ? m_rsTaxes : m_rsPricing;
}

ui::GridEditor* frmItem::currentEditor() const {
    // The cases follow the order of the tabs: 1 units, 2 taxes, 3 pricing, 4 optional fields.
    // Moving a tab means changing them. On other tabs the result is null, which callers have to
    // expect.
    switch (sstItems->currentIndex()) {
    case 1:
        return m_unitsEditor;
    case 2:
        return m_taxesEditor;
    case 3:
        return m_pricingEditor;
    case 4:
        return &m_optFields->editor();
    default:
        return nullptr;
    }
}

// Insert on an item never stored stores it first; the row is added whatever the save said.
void frmItem::saveNeverSaved() {
    // An id of 0 marks an item not stored yet. The callers do this before they load rows by
    // itemId(), so that a save that succeeded has already supplied the id.
    if (itemId() == 0) Save_ItemInfo();
}

// A row is added whatever the cell left gave: a refused value is dropped, the cell keeping the
// value it held.
void frmItem::leaveForNewRow(ui::GridEditor& editor) {
    // The commit comes before the editor is hidden, while the typed text is still there to be
    // checked and stored.
    editor.commitOrDrop();
    editor.hideEditor();
    editor.unmark();
}

// ---- Units

bool frmItem::laterRelease() const {
    static const QStringList releases = {"54A", "55A", "56A", "60A"};
    // The match is exact and the list closed: "56A" is found, while a release not listed, even a
    // higher one, counts as not being a later release.
    return releases.contains(m_strVersionIC);
}

bool frmItem::definedUnits() const {
    // Both the ERP option and a listed release are needed. Then the unit must be one the ERP knows
    // and the factor comes with it, so the factor column is locked; otherwise both are typed
    // freely.
    return m_bolDefinedUOM && laterRelease();
}

void frmItem::buildUnitsGrid() {
    m_unitsEditor = new ui::GridEditor(
        *msfgUnits,
        {{.editType = TeskEditbox::Normal, .maxLength = 20, .toolTip = "Defined UOM Finder"},
         {.editType = TeskEditbox::Numeric, .decimals = 4, .alignRight = true},
         {.locked = true, .markCurrent = true}},
        editbox::gridEditor());
    // definedUnits() is asked each time the rule runs, not once at building, so the option and the
    // release may become known after the grid is built. belowTheRows comes last because it must
    // override the markCurrent set for column 1.
    m_unitsEditor->setCellRule([this](int row, int col, ui::GridColumn& column) {
        if (col == 0) column.finder = definedUnits();
        if (col == 1 && definedUnits()) column.locked = column.markCurrent = true;
        belowTheRows(row, m_rsUnits.count(), column);
    });
    m_unitsEditor->setValidator(
        [this](int row, int col, QString& text) { return unitsLeave(row, col, text); });
    m_unitsEditor->takeKeys(this, [this](int& key, int shift) { unitsKey(key, shift); });
    connect(m_unitsEditor, &ui::GridEditor::FinderClicked, this,
            [this](int row, int) { unitsFinder(row); });
    connect(msfgUnits, &ui::FlexGrid::EnterCell, this, [this] { unitsEnter(); });
    connect(msfgUnits, &ui::FlexGrid::DblClick, this, [this] { setStockingUnit(); });
    layGrid(msfgUnits, kUnitsFormat, 0);
}

// A negative id reads nothing and redraws the records already held, as Delete_UnitInfo needs after
// a removal; 0 and above load that item's units first. Either way the grid ends on its heading,
// with no record current.
void frmItem::Get_UnitInfo(int id) {
    ui::GridEditor::Loading loading(*m_unitsEditor);
    m_unitsEditor->hideEditor();
    if (id >= 0) m_rsUnits.load(id);
    layGrid(msfgUnits, kUnitsFormat, m_rsUnits.count());
    for (int row = 1; row <= m_rsUnits.count(); ++row)
        showUnitRow(row);
    msfgUnits->setRow(0);
}

void frmItem::showUnitRow(int row) {
    msfgUnits->setTextMatrix(row, 0, m_rsUnits.text(row, "umUnit"));
    msfgUnits->setTextMatrix(row, 1,
                             modGeneral::Format_Decimals(m_rsUnits.value(row, "umConversion"), 4));
    // The flag is stored as a number and shown as a word. An unset flag converted to 0 reads "No",
    // as a stored 0 does.
    msfgUnits->setTextMatrix(
        row, 2, runtime::toLong(m_rsUnits.value(row, "umStocking")) != 0 ? "Yes" : "No");
}

void frmItem::unitsEnter() {
    // Entering a cell starts a first unit just when there is none, the cell is below the heading
    // and an item is there to own it. In an occupied grid this handler does nothing.
    if (m_rsUnits.count() > 0 || msfgUnits->Row() < 1 || !modGeneral::Records_Exist(m_rsItem))
        return;
    // The first unit is the stocking unit.
    if (!m_rsUnits.isLoaded()) m_rsUnits.load(itemId());
    // The record is appended before the editor opens. Should editCell raise EnterCell again, the
    // count is then 1 and the handler returns at once, without a second record.
    m_rsUnits.append({{"umUnit", QString()}, {"umConversion", 1.0}, {"umStocking", 1}});
    showUnitRow(1);
    // A row only looked into is no change of the item; its unit typed is.
    m_unitsEditor->editCell(1, 0);
}

// The units grid's validator. True lets the cell go with whatever text then holds, false refuses
// it. A row without a record passes untouched, as there is nothing to store it in.
bool frmItem::unitsLeave(int row, int col, QString& text) {
    if (row < 1 || row > m_rsUnits.count()) return true;
    // A blank editor never blanks a cell.
    if (text.trimmed().isEmpty()) {
        // The cell's present text is put back before m_bolChanged is set below, so emptying a cell
        // and moving on is no change of the item.
        text = msfgUnits->TextMatrix(row, col);
        return true;
    }
    m_bolChanged = true;
    if (col == 1) {
        const double factor = modGeneral::Return_NumberValue(text);
        text = modGeneral::Format_Decimals(factor, 4);
        // The record takes the number and the cell its text with four decimals, so later code
        // reads a double and does not have to parse the display.
        m_rsUnits.setValue(row, "umConversion", factor);
        return true;
    }
    if (col != 0) return true;
    if (definedUnits()) {
        // A refused unit leaves the row's unit in its cell.
        if (!Valid_DefinedUOM(text.trimmed()))
            return refuseCell(*m_unitsEditor, msfgUnits->TextMatrix(row, col));
        // Valid_DefinedUOM has already written the ERP's unit and its factor to the record.
        // Reading the unit back shows the ERP's spelling in place of the typed one.
        text = m_rsUnits.text(row, "umUnit");
        Enable_Save();
        return true;
    }
    text = text.trimmed();
    m_rsUnits.setValue(row, "umUnit", text);
    // The factor is left as it was: a freely typed unit has no default conversion to bring along.
    showStockingUnit(row, text);
    Enable_Save();
    return true;
}

// The stocking row's unit, or the only row's, is the item's stocking unit.
void frmItem::showStockingUnit(int row, const QString& unit) {
    // With two units, one flagged 0 is passed over and the one flagged 1 goes on. A single unit
    // goes on even with its flag at 0, since no other row could supply the stocking unit.
    if (runtime::toLong(m_rsUnits.value(row, "umStocking")) == 0 && m_rsUnits.count() != 1) return;
    setLabel(lblStockUnit, unit);
    setLabel(lblBasePriceUofM, unit);
    setItemValue("itStockUnit", unit.trimmed());
}

// Looks the unit up in the ERP and, when found, also fills the row with the ERP's unit and factor.
// It works on the grid's current row, not on one passed in, so the caller's cell must still be the
// current one.
bool frmItem::Valid_DefinedUOM(const QString& unit) {
    const QString code = unit.trimmed();
    if (code.isEmpty()) return false;
    const int row = msfgUnits->Row();
    return modGeneral::reporter().run("frmItem.Valid_DefinedUOM", false, [&] {
        auto view = currentSession().openView("IC0746", "IC");
        bool found = false;
        // The length or form of a code is tested before it is put into the key. A code the field
        // cannot hold skips the read and ends in the same message as an unknown one.
        if (view->canHold("UNIT", code)) {
            view->put("UNIT", code);
            found = view->read();
        }
        if (!found) {
            // The view is closed before the message box opens, so it does not stay open until the
            // user answers.
            view->close();
            ui::MsgBox("The Unit of Measure entered is not valid. Please enter\r\na valid Unit of "
                       "Measure or use the finder.\r\n\nBe aware that the Unit of Measure may be "
                       "case sensitive.",
                       ui::vbOKOnly | ui::vbExclamation, "Invalid Entry");
            return false;
        }
        // Both fields are copied out before the view is closed; nothing below reads from it.
        const QString erpUnit = view->get("UNIT").toString().trimmed();
        const double factor = runtime::toNumber(view->get("DEFCONV"));
        view->close();
        // With the grid on no record the unit still counts as valid, but nothing is written.
        if (row >= 1 && row <= m_rsUnits.count()) {
            m_rsUnits.setValue(row, "umUnit", erpUnit);
            m_rsUnits.setValue(row, "umConversion", factor);
            msfgUnits->setTextMatrix(row, 0, erpUnit);
            msfgUnits->setTextMatrix(row, 1, modGeneral::Format_Decimals(factor, 4));
            showStockingUnit(row, erpUnit);
        }
        return true;
    });
}

void frmItem::Check_DefinedUOM() {
    modGeneral::reporter().run("frmItem.Check_DefinedUOM", [&] {
        auto options = currentSession().openView("IC0380", "IC");
        // Without an options record, or without this field in it, m_bolDefinedUOM keeps the value
        // it had.
        if (options->read() && options->hasField("DEFUOM"))
            m_bolDefinedUOM = runtime::toBool(options->get("DEFUOM"));
        options->close();
    });
}

// Tells whether Tab or Enter would take the user off a row that still lacks its key value. With
// lastCol 2, Tab in column 2 leaves the row and Tab in column 0 does not; Shift+Tab leaves it from
// column 0. The caller decides what makes a row complete.
bool frmItem::leavesIncompleteRow(ui::GridEditor& editor, int keyCode, int shift, int lastCol,
                                  bool complete) {
    if (keyCode != ui::vbKeyTab && keyCode != ui::vbKeyReturn) return false;
    const int col = editor.grid().Col();
    const bool offRow = shift == 1 ? col == 0 : col >= lastCol;
    return offRow && !complete;
}

// Setting keyCode to 0 uses the key up, so the grid does not act on it as well; a key left
// unchanged goes on to the grid's own handling.
void frmItem::unitsKey(int& keyCode, int shift) {
    m_bolKeyFocus = true;
    const int row = msfgUnits->Row();
    if (row >= 1 && row <= m_rsUnits.count() &&
        (keyCode == ui::vbKeyTab || keyCode == ui::vbKeyReturn)) {
        // The commit comes before the test for a missing unit, because that test reads the record:
        // a unit just typed must already be stored there. After a refusal the key is dropped and
        // the cell stays current.
        if (!m_unitsEditor->commit()) {
            keyCode = 0;
            return;
        }
        if (leavesIncompleteRow(*m_unitsEditor, keyCode, shift, msfgUnits->Cols() - 1,
                                !m_rsUnits.text(row, "umUnit").isEmpty())) {
            keyCode = 0;
            unitRequired();
            return;
        }
    }
    if (keyCode == ui::vbKeyInsert) {
        keyCode = 0;
        addUnitRow();
    } else if (keyCode == ui::vbKeyDelete && row >= 1) {
        keyCode = 0;
        // The upper bound is checked in Delete_UnitInfo, which merely redraws the grid for a row
        // past the last record.
        Delete_UnitInfo(row);
    } else if (keyCode == ui::vbKeySpace && msfgUnits->Col() == 2) {
        keyCode = 0;
        // The stocking flag's column is locked, so Space has no text to go into there and can
        // choose the row, as a double click does.
        setStockingUnit();
    } else if (keyCode == ui::vbKeyF5 && msfgUnits->Col() == 0 && !definedUnits() &&
               laterRelease()) {
        // The ERP's defined units are offered also while units are typed freely.
        keyCode = 0;
        // With definedUnits() true this branch is not taken: column 0 then has a finder of its
        // own, and F5 is left to it.
        unitsFinder(row);
    }
}

void frmItem::addUnitRow() {
    // The steps depend on their order: the cell left is settled first, the item stored, its units
    // loaded, and then the record is appended and edited. Appending before the load would put the
    // new row at risk of being replaced by the rows read.
    if (!modGeneral::Records_Exist(m_rsItem)) return;
    leaveForNewRow(*m_unitsEditor);
    saveNeverSaved();

    if (!m_rsUnits.isLoaded()) m_rsUnits.load(itemId());
    // The first unit is the stocking unit, however it is added.
    const bool first = m_rsUnits.count() == 0;
    const int row = m_rsUnits.append(
        {{"umUnit", QString()}, {"umConversion", 1.0}, {"umStocking", first ? 1 : 0}});
    {
        // The guard covers the resizing and filling and ends with the block, so the editor opens
        // below under normal event handling.
        ui::GridEditor::Loading loading(*m_unitsEditor);
        // The heading takes one grid row, so record n needs n + 1. After two records, row is 3 and
        // a grid of 3 rows grows to 4. In an empty grid that shows one blank row, record 1 takes
        // that row and nothing grows.
        if (msfgUnits->Rows() <= row) msfgUnits->setRows(row + 1);
        showUnitRow(row);
    }
    m_bolChanged = true;
    m_unitsEditor->editCell(row, 0);
}

void frmItem::unitsFinder(int row) {
    if (row < 1 || row > m_rsUnits.count()) return;
    ui::HourglassGuard hourglass;
    m_bolKeyFocus = true;
    modGeneral::reporter().run("frmItem.picFloat_Click", [&] {
        BV_APF finder;
        finder.FindAP_DefinedUOM(currentSession(), modGeneral::kAppName, g_bolWinXP);
        const QString code = finder.Result1().trimmed();
        // A finder left without a choice gives a blank code; row, flags and editor then stay as
        // they were.
        if (code.isEmpty()) return;
        // The finder's second column is the unit's default conversion factor.
        QString conversion = finder.Result2().trimmed();
        const double factor = modGeneral::Return_NumberValue(conversion);
        // The choice goes straight to the record, not through the validator, because the factor
        // has to come along with the unit; a commit of column 0 alone would carry just the code.
        m_rsUnits.setValue(row, "umUnit", code);
        m_rsUnits.setValue(row, "umConversion", factor);
        showUnitRow(row);
        showStockingUnit(row, code);
        m_bolChanged = true;
        Enable_Save();
        // An editor still open on the unit takes the choice, so that moving on keeps it.
        if (m_unitsEditor->isEditing()) m_unitsEditor->editor()->setText(code);
        m_unitsEditor->editCell(row, 1);
    });
}

void frmItem::setStockingUnit() {
    const int row = msfgUnits->Row();
    // Double click and Space both lead here, and a double click may fall on another column, on the
    // heading or below the records; those do nothing.
    if (msfgUnits->Col() != 2 || row < 1 || row > m_rsUnits.count()) return;
    const QString unit = m_rsUnits.text(row, "umUnit");
    if (unit.isEmpty()) {
        ui::MsgBox("The Unit of Measure cannot be Blank.\r\nPlease enter a Unit of Measure before "
                   "setting\r\nthe Stocking Unit of Measure.",
                   ui::vbOKOnly | ui::vbExclamation, "Required Information Missing");
        return;
    }
    // The flags are rewritten on each row and not just on the old and new ones, which leaves
    // exactly one set whatever was there before. Choosing row 2 of three gives 0, 1, 0.
    for (int r = 1; r <= m_rsUnits.count(); ++r) {
        m_rsUnits.setValue(r, "umStocking", r == row ? 1 : 0);
        msfgUnits->setTextMatrix(r, 2, r == row ? "Yes" : "No");
    }
    showStockingUnit(row, unit);
    m_bolChanged = true;
    if (itemId() == 0) Save_ItemInfo();
    // The save parks the grid on its heading: back to the chosen row's flag.
    msfgUnits->setCurrentCell(row, 2);
    msfgUnits->setFocus();
}

void frmItem::Delete_UnitInfo(int row) {
    m_unitsEditor->hideEditor();
    if (row >= 1 && row <= m_rsUnits.count()) {
        // Worked out before the removal, while the row's flag and unit can still be read. A blank
        // unit does not count, as it never reached the stocking labels through this grid.
        const bool onlyStocking = runtime::toLong(m_rsUnits.value(row, "umStocking")) != 0 &&
                                  m_rsUnits.count() == 1 &&
                                  !m_rsUnits.text(row, "umUnit").isEmpty();
        if (!modGeneral::reporter().run("frmItem.Delete_UnitInfo", [&] { m_rsUnits.remove(row); }))
            return;
        // The only unit gone, the item has no stocking unit until one is added: the save asks for
        // it. Among others, the deleted one stays the item's until another is chosen.
        if (onlyStocking) {
            lblStockUnit->clear();
            lblBasePriceUofM->clear();
            setItemValue("itStockUnit", QString());
            m_bolChanged = true;
        }
    }
    // Row n must show record n, so after a removal the remaining rows are drawn again: with row 2
    // of three gone, the former third record appears in row 2.
    Get_UnitInfo(-1);
}

// ---- Taxes

void frmItem::buildTaxesGrid() {
    m_taxesEditor = new ui::GridEditor(*msfgTaxes,
                                       {{.editType = TeskEditbox::Uppercase,
                                         .finder = true,
                                         .toolTip = "Sage Accpac ERP Tax Authority Finder"},
                                        {.editType = TeskEditbox::Uppercase,
                                         .finder = true,
                                         .alignRight = true,
                                         .toolTip = "Sage Accpac ERP Sales Tax Class Finder"},
                                        {.locked = true, .markCurrent = true},
                                        {.editType = TeskEditbox::Uppercase,
                                         .finder = true,
                                         .alignRight = true,
                                         .toolTip = "Sage Accpac ERP Purchase Tax Class Finder"},
                                        {.locked = true, .markCurrent = true}},
                                       editbox::gridEditor());
    // No column depends on a setting here, so the limit to existing records is the whole rule; the
    // two description columns are locked by their definitions above.
    m_taxesEditor->setCellRule([this](int row, int, ui::GridColumn& column) {
        belowTheRows(row, m_rsTaxes.count(), column);
    });
    m_taxesEditor->setValidator(
        [this](int row, int col, QString& text) { return taxesLeave(row, col, text); });
    m_taxesEditor->takeKeys(this, [this](int& key, int shift) { taxesKey(key, shift); });
    connect(m_taxesEditor, &ui::GridEditor::FinderClicked, this,
            [this](int row, int col) { taxesFinder(row, col); });
    connect(msfgTaxes, &ui::FlexGrid::EnterCell, this, [this] { taxesEnter(); });
    layGrid(msfgTaxes, kTaxesFormat, 0);
}

void frmItem::Get_TaxInfo(int id) {
    ui::GridEditor::Loading loading(*m_taxesEditor);
    m_taxesEditor->hideEditor();
    // As with the units, a negative id keeps the records in memory and just redraws them; a load
    // would bring back what is stored.
    if (id >= 0) m_rsTaxes.load(id);
    layGrid(msfgTaxes, kTaxesFormat, m_rsTaxes.count());
    for (int row = 1; row <= m_rsTaxes.count(); ++row)
        showTaxRow(row);
    msfgTaxes->setRow(0);
}

void frmItem::showTaxRow(int row) {
    const QString authority = m_rsTaxes.text(row, "txAuthority");
    const QString sales = m_rsTaxes.text(row, "txSalesClass");
    const QString purchase = m_rsTaxes.text(row, "txPurchaseClass");
    msfgTaxes->setTextMatrix(row, 0, authority);
    msfgTaxes->setTextMatrix(row, 1, sales);
    // Type 1 asks for the sales class and type 2 for the purchase class, the same numbers
    // taxesLeave uses. A description depends on the authority as well as the class, so a new
    // authority calls for a redraw of the whole row.
    msfgTaxes->setTextMatrix(row, 2, modGeneral::Return_TaxClassDesc(authority, 1, 2, sales));
    msfgTaxes->setTextMatrix(row, 3, purchase);
    msfgTaxes->setTextMatrix(row, 4, modGeneral::Return_TaxClassDesc(authority, 2, 2, purchase));
}

// The item's first tax row marks it as one with taxes: a stored item's row at once, which is no
// change of the item.
void frmItem::markTaxAdded(const QString& procedure) {
    // An item already marked is left alone, so later rows cause no further write. An item without
    // an id is marked in memory alone, there being no stored row to update yet.
    if (runtime::toLong(m_rsItem.value("itTaxAdded")) != 0) return;
    setItemValue("itTaxAdded", 1);
    if (itemId() != 0) storeTaxAdded(procedure);
}

void frmItem::taxesEnter() {
    if (m_rsTaxes.count() > 0 || msfgTaxes->Row() < 1 || !modGeneral::Records_Exist(m_rsItem))
        return;
    firstTaxRow();
}

// The grid's one empty row becomes a new record, with the editor on its authority.
void frmItem::firstTaxRow() {
    if (!m_rsTaxes.isLoaded()) m_rsTaxes.load(itemId());
    // Both classes start at 1, so a row needs just its authority to be complete. Delete_TaxInfo
    // also comes here, after removing the last row.
    m_rsTaxes.append({{"txAuthority", QString()}, {"txSalesClass", 1}, {"txPurchaseClass", 1}});
    showTaxRow(1);
    markTaxAdded("frmItem.msfgTaxes_EnterCell");
    m_taxesEditor->editCell(1, 0);
}

bool frmItem::taxesLeave(int row, int col, QString& text) {
    if (row < 1 || row > m_rsTaxes.count()) return true;
    if (text.trimmed().isEmpty()) {
        text = msfgTaxes->TextMatrix(row, col);
        return true;
    }
    const QString code = text.trimmed();
    if (col == 0) {
        // A code the ERP refuses empties its cell; the row keeps its authority.
        if (!modGeneral::Check_TaxAuthority(text)) return refuseCell(*m_taxesEditor, QString());
        m_rsTaxes.setValue(row, "txAuthority", code);
        text = code;
        // The authority decides what the classes mean, so both descriptions are looked up again;
        // the class numbers themselves are kept.
        showTaxRow(row);
        m_bolChanged = true;
        return true;
    }
    if (col != 1 && col != 3) return true;
    const short type = col == 1 ? 1 : 2;
    const QString authority = m_rsTaxes.text(row, "txAuthority");
    // A class belongs to its authority: the authority comes first.
    if (authority.isEmpty()) {
        taxRequired();
        return false;
    }
    // After a refusal the cell shows 1 while the record keeps the class it had, since the refusal
    // returns before setValue.
    if (!modGeneral::Check_TaxClass(authority, type, 2, text))
        return refuseCell(*m_taxesEditor, QStringLiteral("1"));
    // The class is stored as a number although it is typed as text: "2" becomes 2. The cell shows
    // the trimmed text.
    m_rsTaxes.setValue(row, col == 1 ? "txSalesClass" : "txPurchaseClass", int(runtime::val(code)));
    text = code;
    // The description is the column to the right of its class: 2 for sales in 1, 4 for purchase in
    // 3.
    msfgTaxes->setTextMatrix(row, col + 1,
                             modGeneral::Return_TaxClassDesc(authority, type, 2, code));
    m_bolChanged = true;
    return true;
}

void frmItem::taxesKey(int& keyCode, int shift) {
    m_bolKeyFocus = true;
    const int row = msfgTaxes->Row();
    if (row >= 1 && row <= m_rsTaxes.count() &&
        (keyCode == ui::vbKeyTab || keyCode == ui::vbKeyReturn)) {
        if (!m_taxesEditor->commit()) {
            keyCode = 0;
            return;
        }
        // Off the grid's ends a row without its authority is let go: given nothing, it is no
        // row of the item, and the save leaves it.
        const bool offGrid = shift == 1 ? row <= 1 : row >= m_rsTaxes.count();
        if (!offGrid && leavesIncompleteRow(*m_taxesEditor, keyCode, shift, msfgTaxes->Cols() - 1,
                                            !m_rsTaxes.text(row, "txAuthority").isEmpty())) {
            keyCode = 0;
            taxRequired();
            return;
        }
    }
    if (keyCode == ui::vbKeyInsert) {
        keyCode = 0;
        addTaxRow();
    } else if (keyCode == ui::vbKeyDelete && row >= 1) {
        keyCode = 0;
        Delete_TaxInfo(row);
    }
}

void frmItem::addTaxRow() {
    if (!modGeneral::Records_Exist(m_rsItem)) return;
    leaveForNewRow(*m_taxesEditor);
    saveNeverSaved();
    if (!m_rsTaxes.isLoaded()) m_rsTaxes.load(itemId());
    // Unlike firstTaxRow this may follow existing rows, so the number append returns is used for
    // the grid row and for the editor.
    const int row =
        m_rsTaxes.append({{"txAuthority", QString()}, {"txSalesClass", 1}, {"txPurchaseClass", 1}});
    {
        ui::GridEditor::Loading loading(*m_taxesEditor);
        if (msfgTaxes->Rows() <= row) msfgTaxes->setRows(row + 1);
        showTaxRow(row);
    }
    markTaxAdded("frmItem.msfgTaxes_KeyDown");
    m_taxesEditor->editCell(row, 0);
}

void frmItem::taxesFinder(int row, int col) {
    if (row < 1 || row > m_rsTaxes.count()) return;
    ui::HourglassGuard hourglass;
    m_bolKeyFocus = true;
    modGeneral::reporter().run("frmItem.picFloat_Click", [&] {
        BV_APF finder;
        // The class finder is given the row's authority and its side, 1 for sales and 2 for
        // purchase, so it needs the authority already in the record.
        if (col == 0)
            finder.FindAP_TaxAuthority(currentSession(), modGeneral::kAppName, g_bolWinXP);
        else
            finder.FindAP_TaxClass(currentSession(), modGeneral::kAppName, g_bolWinXP,
                                   m_rsTaxes.text(row, "txAuthority"), col == 1 ? 1 : 2, 2);
        const QString code = finder.Result1().trimmed();
        if (code.isEmpty()) return;
        // The choice is put into the editor and committed as if typed, so taxesLeave checks and
        // stores it and fills the description. The editor moves on one column if that succeeds;
        // after a refusal it stays.
        m_taxesEditor->editor()->setText(code);
        if (m_taxesEditor->commit()) m_taxesEditor->editCell(row, col + 1);
    });
}

void frmItem::Delete_TaxInfo(int row) {
    m_taxesEditor->hideEditor();
    if (row >= 1 && row <= m_rsTaxes.count()) {
        // A removal that fails returns before the redraw, and the grid goes on showing the row,
        // which the records still hold.
        if (!modGeneral::reporter().run("frmItem.Delete_TaxInfo", [&] { m_rsTaxes.remove(row); }))
            return;
    }
    Get_TaxInfo(-1);
    // The last row gone, the grid starts a new one, as entering it empty does.
    if (m_rsTaxes.count() == 0 && modGeneral::Records_Exist(m_rsItem)) firstTaxRow();
}

// ---- Pricing

QString frmItem::homeCurrency() const {
    // The empty string beside the name is the answer when the company cannot be read, so callers
    // must be ready for a blank code.
    return modGeneral::reporter().run("frmItem.Get_PricingInfo", QString(), [] {
        return currentSession().company().homeCurrency.trimmed();
    });
}

int frmItem::currencyDecimals(int row) {
    QString currency = m_rsPricing.text(row, "ipCurrency");
    // A row without its currency yet takes the home currency's decimals.
    if (currency.isEmpty()) currency = homeCurrency();
    // Two decimals are used when the currency cannot be looked up, which keeps the amount cells
    // editable.
    return modGeneral::reporter().run("frmItem.msfgPricing_EnterCell", 2,
                                      [&] { return currentSession().currency(currency).decimals; });
}

void frmItem::buildPricingGrid() {
    m_pricingEditor = new ui::GridEditor(
        *msfgPricing,
        {{.editType = TeskEditbox::Uppercase, .finder = true, .toolTip = "Currency Code Finder"},
         {.editType = TeskEditbox::Uppercase, .finder = true, .toolTip = "Item Price List Finder"},
         {.editType = TeskEditbox::Numeric, .alignRight = true},
         {.editType = TeskEditbox::Numeric, .alignRight = true},
         {.locked = true, .markCurrent = true},
         {.locked = true, .markCurrent = true}},
        editbox::gridEditor());
    m_pricingEditor->setCellRule([this](int row, int col, ui::GridColumn& column) {
        if (col == 0 && !g_bolMultiCurrIC) column.locked = column.markCurrent = true;
        // Decimals belong to the row's currency and not to the column, so they are set cell by
        // cell. The bounds come first because currencyDecimals reads the row's record, which the
        // heading and blank rows lack.
        if ((col == 2 || col == 3) && row >= 1 && row <= m_rsPricing.count())
            column.decimals = currencyDecimals(row);
        belowTheRows(row, m_rsPricing.count(), column);
    });
    m_pricingEditor->setValidator(
        [this](int row, int col, QString& text) { return pricingLeave(row, col, text); });
    m_pricingEditor->takeKeys(this, [this](int& key, int shift) { pricingKey(key, shift); });
    connect(m_pricingEditor, &ui::GridEditor::FinderClicked, this,
            [this](int row, int col) { pricingFinder(row, col); });
    connect(msfgPricing, &ui::FlexGrid::EnterCell, this, [this] { pricingEnter(); });
    layGrid(msfgPricing, kClearedPricingFormat, 0);
}

void frmItem::Get_PricingInfo(int id) {
    ui::GridEditor::Loading loading(*m_pricingEditor);
    m_pricingEditor->hideEditor();
    if (id >= 0) m_rsPricing.load(id);
    // The headings are chosen after the load, since loading is what turns the cleared grid into an
    // item's. A redraw with a negative id keeps the headings that fit the present state.
    layGrid(msfgPricing, m_rsPricing.isLoaded() ? kPricingFormat : kClearedPricingFormat,
            m_rsPricing.count());
    for (int row = 1; row <= m_rsPricing.count(); ++row)
        showPricingRow(row);
    msfgPricing->setRow(0);
}

void frmItem::showPricingRow(int row) {
    const QString currency = m_rsPricing.text(row, "ipCurrency");
    const double base = runtime::toNumber(m_rsPricing.value(row, "ipBasePrice"));
    const double cost = runtime::toNumber(m_rsPricing.value(row, "ipCost"));
    msfgPricing->setTextMatrix(row, 0, currency);
    msfgPricing->setTextMatrix(row, 1, m_rsPricing.text(row, "ipPriceList"));
    // The row's three amounts in its currency's form (a blank code: the home currency).
    const std::optional<erp::Currency> form = modGeneral::reporter().run(
        "modGeneral.Display_AccpacCurrency", std::optional<erp::Currency>(), [&] {
            return std::optional<erp::Currency>(
                currentSession().currency(currency.isEmpty() ? homeCurrency() : currency));
        });
    // Profit is worked out here from price and cost and not read from the record. Columns 2, 3 and
    // 4 take entries 0, 1 and 2, so the order of the array is the order of the columns.
    const double amounts[] = {base, cost, itemwindow::profit(base, cost)};
    for (int col = 2; col <= 4; ++col)
        msfgPricing->setTextMatrix(row, col,
                                   form ? common::currencyAmountText(amounts[col - 2], *form, false)
                                        : QString());
    msfgPricing->setTextMatrix(row, 5, itemwindow::marginText(base, cost));
}

void frmItem::pricingEnter() {
    if (m_rsPricing.count() > 0 || msfgPricing->Row() < 1 || !modGeneral::Records_Exist(m_rsItem))
        return;
    // The rows read lay the grid out as an item's, its amounts headed "Profit" and "Margin".
    if (!m_rsPricing.isLoaded()) Get_PricingInfo(itemId());
    // The first row gets the home currency even where several are in use, and the editor opens on
    // the price list. Rows added by Insert leave the currency blank in that case.
    m_rsPricing.append({{"ipCurrency", homeCurrency()},
                        {"ipPriceList", QString()},
                        {"ipBasePrice", 0.0},
                        {"ipCost", 0.0}});
    showPricingRow(1);
    m_pricingEditor->editCell(1, 1);
}

bool frmItem::pricingLeave(int row, int col, QString& text) {
    if (row < 1 || row > m_rsPricing.count()) return true;
    if (text.trimmed().isEmpty()) {
        text = msfgPricing->TextMatrix(row, col);
        return true;
    }
    const QString code = text.trimmed();
    if (col == 0 || col == 1) {
        // A currency is checked just where the company uses several. A price list is checked in
        // either case. A refused code empties the cell, but the record keeps its earlier value.
        if ((col == 0 && g_bolMultiCurrIC && !modGeneral::Check_Currency(text)) ||
            (col == 1 && !modGeneral::Check_PriceList(text)))
            return refuseCell(*m_pricingEditor, QString());
        m_rsPricing.setValue(row, col == 0 ? "ipCurrency" : "ipPriceList", code);
        text = code;
        // The whole row is drawn again because a new currency changes the form of its three
        // amounts.
        showPricingRow(row);
        m_bolChanged = true;
        return true;
    }
    if (col != 2 && col != 3) return true;
    const double amount = modGeneral::Return_NumberValue(text);
    using quotedb::StoredColumn;
    // The limits differ for price and cost, so the column picks the one to test against. An amount
    // outside them is refused before the record is touched, and the change flag stays as it was.
    if (!quotedb::acceptStored(col == 2 ? StoredColumn::ItemPrice : StoredColumn::ItemCost, amount))
        return false;
    m_rsPricing.setValue(row, col == 2 ? "ipBasePrice" : "ipCost", amount);
    showPricingRow(row);
    // Redrawing the row also renews profit and margin. The text is then taken from the cell, so
    // the accepted amount appears in the currency's form and not as it was typed.
    text = msfgPricing->TextMatrix(row, col);
    m_bolChanged = true;
    return true;
}

// Tab and Enter get no check here, unlike in the other two grids: a pricing row may be left with
// its currency or price list blank.
void frmItem::pricingKey(int& keyCode, int) {
    m_bolKeyFocus = true;
    // F5 is the cell finder's, on every column, whether it opens one or not.
    if (keyCode == ui::vbKeyF5) m_bolSkipFocus = true;
    const int row = msfgPricing->Row();
    if (keyCode == ui::vbKeyInsert) {
        keyCode = 0;
        addPricingRow();
    } else if (keyCode == ui::vbKeyDelete && row >= 1) {
        keyCode = 0;
        Delete_PricingInfo(row);
    } else if (keyCode == ui::vbKeyF5 && msfgPricing->Col() == 0 && !g_bolMultiCurrIC) {
        keyCode = 0;
        // Column 0 is locked without several currencies, so its editor offers no finder and F5
        // opens it from here.
        pricingFinder(row, 0);
    }
}

void frmItem::addPricingRow() {
    if (!modGeneral::Records_Exist(m_rsItem)) return;
    leaveForNewRow(*m_pricingEditor);
    saveNeverSaved();
    // Get_PricingInfo is used in place of a bare load because the headings must change with the
    // first load as well.
    if (!m_rsPricing.isLoaded()) Get_PricingInfo(itemId());
    const int row =
        m_rsPricing.append({{"ipCurrency", g_bolMultiCurrIC ? QString() : homeCurrency()},
                            {"ipPriceList", QString()},
                            {"ipBasePrice", 0.0},
                            {"ipCost", 0.0}});
    {
        ui::GridEditor::Loading loading(*m_pricingEditor);
        if (msfgPricing->Rows() <= row) msfgPricing->setRows(row + 1);
        showPricingRow(row);
    }
    // The editor opens on the first cell the user can fill: the currency where there are several,
    // otherwise the price list, the home currency being already in place.
    m_pricingEditor->editCell(row, g_bolMultiCurrIC ? 0 : 1);
}

void frmItem::pricingFinder(int row, int col) {
    // Set before the test below, so it also holds for a click that opens no finder, such as one on
    // an amount column.
    m_bolSkipFocus = true;
    if (row < 1 || row > m_rsPricing.count() || col > 1) return;
    ui::HourglassGuard hourglass;
    m_bolKeyFocus = true;
    modGeneral::reporter().run("frmItem.picFloat_Click", [&] {
        BV_APF finder;
        if (col == 0)
            finder.FindAP_Currency(currentSession(), modGeneral::kAppName, g_bolWinXP);
        else
            finder.FindAP_PriceList(currentSession(), modGeneral::kAppName, g_bolWinXP);
        const QString code = finder.Result1().trimmed();
        if (code.isEmpty()) return;
        // The currency of a company without several is no editor's: it is taken as it stands,
        // and the price list follows, as after any chosen code.
        if (col == 0 && !g_bolMultiCurrIC) {
            QString text = code;
            // The validator is called directly because a locked column has no editor to commit. It
            // stores the code and redraws the row, the amounts taking the chosen currency's form.
            if (!pricingLeave(row, 0, text)) return;
            msfgPricing->setTextMatrix(row, 0, text);
            m_pricingEditor->editCell(row, 1);
            return;
        }
        m_pricingEditor->editor()->setText(code);
        // After a currency the editor moves to the price list, after a price list to the base
        // price. If the code is refused it does not move.
        if (m_pricingEditor->commit()) m_pricingEditor->editCell(row, col + 1);
    });
}

void frmItem::Delete_PricingInfo(int row) {
    m_pricingEditor->hideEditor();
    if (row >= 1 && row <= m_rsPricing.count()) {
        if (!modGeneral::reporter().run("frmItem.Delete_PricingInfo",
                                        [&] { m_rsPricing.remove(row); }))
            return;
    }
    // Redraws from the records in memory, closing the gap the removed row left. Unlike the taxes,
    // an emptied pricing grid gets no new record here; entering a cell or Insert starts one.
    Get_PricingInfo(-1);
}
