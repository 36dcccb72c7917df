// The item window's menus and the item finder.
#include "frmItem.h"

#include "ItemNumberBox.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/optfields/OptionGrid.h"
#include "bravanto/shell/frmAbout.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/transfer/modGeneral_export.h"
#include "configure/Configure.h"
#include "editbox/TeskEditbox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "report/Report.h"
#include "report/ReportState.h"
#include "vevovado/SQLFinder.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

// No edit is lost: a changed item is saved first, and a failed save stops the command.
bool frmItem::saveIfChanged() {
    // True when the command may go on: nothing changed, no record held, or the save worked. The
    // tests run in that order, so Save_ItemInfo is reached only with a changed record.
    return !m_bolChanged || !modGeneral::Records_Exist(m_rsItem) || Save_ItemInfo();
}

// An Index with no case here does nothing. Case 3 saves whether or not m_bolChanged is set, while
// cases 0 and 2 save only a changed item.
void frmItem::mnuFileSub_Click(int Index) {
    switch (Index) {
    case 0: {
        ui::HourglassGuard hourglass;
        // Saved before the reload, which would otherwise read the stored values over the user's
        // edits.
        if (!saveIfChanged()) return;
        // An item with ID 0 has no stored row to read back. The page on screen is passed along so
        // that the reload can stay on it.
        if (modGeneral::Records_Exist(m_rsItem) && itemId() > 0)
            Get_ItemInfo(true, itemId(), sstItems->currentIndex());
        return;
    }
    case 2:
        newItem();
        return;
    case 3:
        Save_ItemInfo();
        return;
    case 4:
        cancelItem();
        return;
    case 6:
        deleteItem_Click();
        return;
    case 7:
        deleteDetail();
        return;
    case 9:
        modGeneral::reporter().run("frmItem.mnuFileSub_Click(9)", [&] {
            bvreport::Report report;
            report.parent = this;
            report.Open_Reports(currentSession(), quoteConnection(), g_bolWinXP, g_intEngine,
                                bvreport::eRptItemList, g_bolMultiCurrIC,
                                currentSession().userId());
        });
        return;
    case 11:
        exportItem_Click();
        return;
    case 15:
        close();
        return;
    default:
        return;
    }
}

// Starts an item from the configured defaults. The item on screen is saved first if it was
// changed, and a failed save leaves it there.
void frmItem::newItem() {
    if (!saveIfChanged()) return;
    Clear_ItemVariable();
    Enable_ItemControls(true);
    // Comes before addNew because the new row goes into the recordset that this call leaves in
    // m_rsItem.
    Get_ItemInfo(true, -1, 0);
    m_rsItem.addNew();
    // ID 0 marks an item not stored yet: structureAccepted allows a new number layout for it, and
    // the reload in mnuFileSub_Click passes it by.
    m_rsItem.setValue("ItemID", 0);
    m_rsItem.setValue("itWeight", 0);
    m_rsItem.setValue("itTaxAdded", 0);
    m_rsItem.setValue("Exported", 0);
    m_rsItem.update();
    Enable_ItemControls(true);
    if (optionalFieldsOn()) m_optFields->load(true);
    lmeStructureCode->setText(m_strDefStructure);
    setLabel(lblSCodeDetail, modGeneral::Return_StructureCode(m_strDefStructure));
    Fetch_StructureCodeInfo(m_strDefStructure);
    Set_ItemMask();
    lmeCategory->setText(m_strDefCategory);
    setLabel(lblCatDetail, modGeneral::Return_CategoryDesc(m_strDefCategory));
    lmeAccountSet->setText(m_strDefAccountSet);
    setLabel(lblASDetail, modGeneral::Return_AccountSetDesc(m_strDefAccountSet));
    setLabel(lblCMDetail, modGeneral::Return_CostingMethod(m_strDefAccountSet));
    lmePriceList->setText(m_strDefPriceList);
    setLabel(lblPLDetail, modGeneral::Return_PriceListDesc(m_strDefPriceList));
    QVariant today = QDate::currentDate();
    setLabel(lblLMDetail, modGeneral::Display_Date(today));
    setLabel(lblWeightUnit, modGeneral::Return_ItemWeightUnit());
    lmeWeight->setText("0.0000");
    // Set after the boxes are filled. Even an untouched new item counts as changed, so starting
    // another one or opening the item finder tries to save it first.
    m_bolChanged = true;
    applyState();
    // Typed only now: back in the tab order, whatever the General page's stops were.
    lmeStructureCode->setFocusPolicy(Qt::StrongFocus);
    sstItems->setCurrentIndex(0);
    mebItem->setFocus();
}

// Does not go through saveIfChanged, so unsaved edits are dropped. That is why a question comes
// first, with No as the default button.
void frmItem::cancelItem() {
    if (ui::MsgBox("Are you sure that you want to cancel\r\nthe current Item?",
                   ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2,
                   "Cancel Item") != ui::vbYes)
        return;
    holdNoItem();
}

void frmItem::deleteItem_Click() {
    // Rights and state are tested before the question, so a user who is no admin, or an item in
    // any state but Stored, gets no box at all.
    if (!isAdmin() || state() != itemwindow::ItemState::Stored) return;
    if (ui::MsgBox("Are you sure that you want to permanently\r\ndelete the current Bravanto "
                   "Item\r\nAND all Quotes that contain this Item?",
                   ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2,
                   "Delete Item") != ui::vbYes)
        return;
    Delete_ItemInfo(itemId());
}

// Removes the current row of the grid on the shown page. Page 0 falls to the default, and nothing
// happens.
void frmItem::deleteDetail() {
    switch (sstItems->currentIndex()) {
    case 1:
        Delete_UnitInfo(msfgUnits->Row());
        return;
    case 2:
        Delete_TaxInfo(msfgTaxes->Row());
        return;
    case 3:
        Delete_PricingInfo(msfgPricing->Row());
        return;
    case 4:
        m_optFields->Delete_OFCurrent();
        return;
    default:
        return;
    }
}

// The order matters: save, confirm, check the required optional fields, read the pages not opened
// yet, export. A step that fails or is declined returns before exportItem is called, and the item
// stays on screen.
void frmItem::exportItem_Click() {
    // A changed item may go on because it is saved below; an unchanged one must be stored already.
    if (state() != itemwindow::ItemState::Stored && !m_bolChanged) return;
    if (m_bolChanged) {
        // The label's text starts with a blank (see setLabel), so it is trimmed before the test
        // for empty.
        if (lblStockUnit->text().trimmed().isEmpty()) {
            ui::MsgBox("The Stocking Unit of Measure cannot be blank.\r\nThe Units of Measure "
                       "must be completed before \r\nthe Item can be added.",
                       ui::vbOKOnly | ui::vbExclamation, "Stocking Unit Required");
            return;
        }
        // The export takes the item as stored: a failed save stops it.
        if (!Save_ItemInfo()) return;
    }
    if (ui::MsgBox("Are you sure that you want to export the current\r\nBravanto Item to Sage "
                   "Accpac ERP IC Items?\r\n\nIf exported the item will become a non-stock item.",
                   ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2,
                   "Export Bravanto Item") != ui::vbYes)
        return;
    adodb::Recordset& options = m_optFields->rows();
    if (optionalFieldsOn()) {
        // Release 52A has its own test, and a missing value there ends the export with no box from
        // this method; the later releases get the box below.
        if (m_strVersionIC == QLatin1String("52A") &&
            modGeneral::Still_RequireOptional52(options, "IC"))
            return;
        if (laterRelease() && modGeneral::Still_OptFieldRequiredIC(options)) {
            ui::MsgBox("At least one required Optional Field does not have a\r\nValue entered. "
                       "Please return to the Optional Fields\r\nand ensure that all required "
                       "Values are entered.\r\n\nThe Item Export will be cancelled.",
                       ui::vbOKOnly | ui::vbCritical, "Required Information Missing");
            return;
        }
    }
    // Copied now because exportItem gets m_rsItem by reference: the success text must not depend
    // on what the export leaves in the record.
    const QString number = itemText("ItemNumber");
    // Rows of a page never opened are read now: the export sends them all.
    for (itemwindow::ItemRows* rows : {&m_rsUnits, &m_rsTaxes, &m_rsPricing})
        if (!rows->isLoaded() && !modGeneral::reporter().run("frmItem.mnuFileSub_Click(11)",
                                                             [&] { rows->load(itemId()); }))
            return;
    // What another workstation did to the item is said as its box said it.
    const transfer::ownexport::Outcome exported = exportItem(
        m_rsItem, m_rsUnits.records(), m_rsTaxes.records(), m_rsPricing.records(), options);
    if (!exported) {
        // An item deleted elsewhere is taken off the window; after any other failure this method
        // leaves it there, so the export can be tried again.
        if (exported.kind == transfer::ownexport::Outcome::Kind::DeletedElsewhere) holdNoItem();
        if (!exported.told.isEmpty()) setStatus(exported.told);
        return;
    }
    setStatus(!exported.told.isEmpty() ? exported.told
                                       : "Item " + number + " has been exported successfully.");
    holdNoItem();
}

void frmItem::mnuSearchSub_Click(int Index) {
    if (Index == 0) {
        gkbItem_Click();
        return;
    }
    QPushButton* const buttons[] = {gkbStructureCode, gkbCategory, gkbAccountSet, gkbPriceList};
    // Index 2 to 5 picks buttons[0] to buttons[3], so Index 3 opens the category finder; the array
    // must keep the menu's order. Emitting the signal runs the slot connected in buildCodeFields,
    // the same one a click runs.
    if (Index >= 2 && Index <= 5) emit buttons[Index - 2]->clicked();
}

void frmItem::mnuConfigSub_Click(int Index) {
    modGeneral::reporter().run(QString("frmItem.mnuConfigSub_Click(%1)").arg(Index), [&] {
        if (Index == 0) {
            Configure().Show_Defaults(currentSession(), quoteConnection(), g_bolWinXP, g_intEngine,
                                      configure::eFQuItem, g_bolMultiCurrIC, g_bolMultiCurrAR);
            // Read again at once, so the next newItem starts from the defaults as just configured.
            Load_ItemDefaults();
        } else if (Index == 1) {
            bvreport::Report().Show_Printers(currentSession(), quoteConnection(), g_bolWinXP,
                                             g_intEngine, bvreport::eFPrinter);
        }
    });
}

void frmItem::mnuHelpSub_Click(int Index) {
    if (Index != 1) return;
    frmAbout::Show(this);
}

void frmItem::gkbItem_Click() {
    // A changed item is saved first; one that cannot be saved (the box said why) stays on
    // screen until the user chooses another item in the finder.
    saveIfChanged();
    setStatus("Preparing the Item Finder...");
    // Still 0 after a finder that failed or gave no ID, and then the item on screen is kept.
    int id = 0;
    {
        ui::HourglassGuard hourglass;
        modGeneral::reporter().run("frmItem.gkbItem_Click", [&] {
            SQLFinder finder;
            bool winXp = g_bolWinXP;
            int engine = g_intEngine;
            int find = 2;
            finder.Find_Item(currentSession(), quoteConnection(), winXp, engine, find);
            id = int(finder.ResultID());
        });
    }
    if (id != 0) Get_ItemInfo(true, id, 0);
}

// eventFilter calls codeFocused only for widgets entered in this table, so a code box left out
// would lose not just its tips but also the reset of its typed flag.
void frmItem::buildTips() {
    const struct {
        QWidget* widget;
        const char* focus; // nullptr: the hover text
        const char* hover;
    } tips[] = {
        {lblASDetail, nullptr, "Account Set code description."},
        {lblBasePriceUofM, nullptr, "Item Base Price unit of measure."},
        {lblCatDetail, nullptr, "Item Category code description."},
        {lblCMDetail, nullptr, "Account Set code costing method."},
        {lblLMDetail, nullptr, "Date the default Price List was last maintained."},
        {lblPLDetail, nullptr, "Default Price List description."},
        {lblSCodeDetail, nullptr, "Structure code description."},
        {lblStockUnit, nullptr, "Item stocking unit of measure."},
        {lmeStructureCode, nullptr, "Item Structure code."},
        {lmeCategory, nullptr, "Item Category code."},
        {lmeAccountSet, nullptr, "Item Account Set code."},
        {lmePriceList, nullptr, "Item Default Price List."},
        {lmeWeight, nullptr, "Item Estimated Weight."},
        {txtDescription, nullptr, "Item Description."},
        {txtPickSeq, nullptr, "Item Default Picking Sequence."},
        {txtAdditional[0], nullptr, "Additional Item information."},
        {txtAdditional[1], nullptr, "Additional Item information."},
        {txtAdditional[2], nullptr, "Additional Item information."},
        {txtAdditional[3], nullptr, "Additional Item information."},
        {gkbItem, "Press 'Enter' to use the Bravanto Item finder.",
         "Click the finder to find existing the Bravanto Items."},
        {gkbStructureCode, "Press 'Enter' to use the Structure Code finder.",
         "Click the finder to select a new Structure Code."},
        {gkbCategory, "Press 'Enter' to use the Category finder.",
         "Click the finder to select a new Category."},
        {gkbAccountSet, "Press 'Enter' to use the Account Set Code finder.",
         "Click the finder to select a new Account Set Code."},
        {gkbPriceList, "Press 'Enter' to use the Default Price List finder.",
         "Click the finder to select a new Default Price List."},
    };
    for (const auto& tip : tips) {
        // Both texts are stored for each widget, and with no focus text the hover text serves
        // twice: gkbCategory shows "Press 'Enter'..." on focus and "Click the finder..." under the
        // mouse, lmeWeight the same words for both.
        m_tips.insert(tip.widget, {tip.focus ? tip.focus : tip.hover, tip.hover});
        tip.widget->setMouseTracking(true);
        tip.widget->installEventFilter(this);
    }
    // The tab strip and the toolbar are not in m_tips because their tip depends on where the
    // pointer is. hoverTip works it out on mouse moves, which Qt sends without a pressed button
    // only when tracking is on.
    sstItems->tabBar()->installEventFilter(this);
    sstItems->tabBar()->setMouseTracking(true);
    tlbItem->installEventFilter(this);
    tlbItem->setMouseTracking(true);
}

// A tip is written only when the status bar does not show it already.
void frmItem::showTip(const QString& tip) {
    if (status().trimmed() != tip.trimmed()) setStatus(tip);
}

// Watches focus, keys and mouse for several widgets at once. Apart from a key that
// sstItems_KeyDown has used up, the event goes on to the base class, so the widget still handles
// it itself.
bool frmItem::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mebItem && event->type() == QEvent::FocusIn) mebItem_GotFocus();
    if (event->type() == QEvent::FocusIn && isCellEditor(watched)) {
        // Back from a finder or the box's own menu is no new entry.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            gridFocused();
            m_bolTyped = false;
        }
    }
    if (event->type() == QEvent::MouseMove &&
        (watched == tlbItem || (sstItems && watched == sstItems->tabBar())))
        hoverTip(watched, static_cast<QMouseEvent*>(event)->position().toPoint());
    if (sstItems && watched == sstItems->tabBar()) {
        if (event->type() == QEvent::FocusIn) sstItems_GotFocus();
        // True stops the key here; otherwise Qt would also move the focus by Tab after the method
        // had already placed it.
        if (event->type() == QEvent::KeyPress && sstItems_KeyDown(static_cast<QKeyEvent*>(event)))
            return true;
    }
    const auto tip = m_tips.constFind(watched);
    if (tip != m_tips.cend()) {
        if (event->type() == QEvent::FocusIn) {
            // Back from a pop-up (the box's own menu, with its Paste) is still the same entry.
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
                codeFocused(watched);
            if (watched == txtDescription || watched == gkbItem) Reset_TabStops();
            if (watched == txtPickSeq) txtPickSeq->selectAll();
            showTip(tip->first);
        } else if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
            showTip(tip->second);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

namespace {

// Indexed by tab page, 0 to 4. A page added to the tabs needs a text here and a wider range test
// in hoverTip and sstItems_GotFocus.
const char* const kPageTips[] = {
    "General Item information.", "Units of Measure and Stocking Unit of measure selection.",
    "Tax information and selection.", "Item base pricing information.", "Item Optional Fields."};

} // namespace

// The tab caption or toolbar button under the pointer; over no button the status is blank.
void frmItem::hoverTip(QObject* watched, const QPoint& position) {
    if (watched == tlbItem) {
        QAction* action = tlbItem->actionAt(position);
        if (action && !action->toolTip().isEmpty())
            showTip(action->toolTip());
        else
            setStatus(" ");
        return;
    }
    const int page = sstItems->tabBar()->tabAt(position);
    // tabAt gives -1 beside the tabs, and then the status text stays as it is.
    if (page >= 0 && page <= 4) showTip(kPageTips[page]);
}

void frmItem::sstItems_GotFocus() {
    // Parking the grid leaves the cell of taxes, prices or optional fields the strip took the
    // focus from: it is committed, refused or not, and put away (a refused unit keeps the focus
    // from the strip).
    const int shown = sstItems->currentIndex();
    // The units page, 1, is left out by the test for 2 and up. The commit comes before hideEditor,
    // so the typed text is handled while the editor is still open.
    if (ui::GridEditor* editor = currentEditor(); editor && shown >= 2 && editor->isEditing()) {
        editor->commit();
        editor->hideEditor();
    }
    // A one-time mark: sstItems_KeyDown sets it when Tab goes into the optional fields, and it
    // spares the next arrival here one Reset_TabStops.
    if (m_bolKeyFocus)
        m_bolKeyFocus = false;
    else
        Reset_TabStops();
    parkCurrentGrid();
    if (shown >= 0 && shown <= 4) setStatus(kPageTips[shown]);
}

// Tab leads into the page's grid, on row 1's first cell, Shift+Tab back to the description,
// Insert adds a grid row.
bool frmItem::sstItems_KeyDown(QKeyEvent* event) {
    ui::GridEditor* editor = currentEditor();
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    // Shift+Tab comes as Backtab; only Shift alone leads back.
    const int shift = ui::vbShiftState(event->modifiers()) |
                      (event->key() == Qt::Key_Backtab ? ui::vbShiftMask : 0);
    if (tab && shift == ui::vbShiftMask) {
        txtDescription->setFocus();
        return true;
    }
    if (tab) {
        // A page without a grid editor: false lets Qt move the focus in its usual way.
        if (!editor) return false;
        if (sstItems->currentIndex() == 4) m_bolKeyFocus = true;
        editor->editCell(1, 0);
        return true;
    }
    if (event->key() == Qt::Key_Insert && editor) {
        int key = ui::vbKeyInsert;
        // Sent as if Insert had been pressed in the grid itself, so the page's own key handling
        // adds the row and that logic stays in one place.
        emit editor->KeyDown(key, 0);
        return true;
    }
    return false;
}
