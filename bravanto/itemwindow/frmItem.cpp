// The item window's frame: layout, menus, toolbar, loading, activation, closing, tabs and the
// state its commands follow.
#include "frmItem.h"

#include "ItemNumberBox.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/optfields/OptionGrid.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/transfer/modGeneral_export.h"
#include "editbox/TeskEditbox.h"
#include "platform/runtime/Null.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/StatusBar.h"

#include <QAction>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Twips become pixels at 15 to the pixel: 9750 / 15 = 650 and 6870 / 15 = 458.
constexpr int kWidth = 650;  // 9750 twips
constexpr int kHeight = 458; // 6870 twips

// A text box that Tab enters without selecting its text, as the item's description and
// additional lines are entered.
class PlainTextBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // QLineEdit selects all its text when the focus comes by Tab, Backtab or a shortcut. For these
    // three the event is passed on with a neutral reason, so the text stays unselected; other
    // reasons go through unchanged.
    void focusInEvent(QFocusEvent* event) override {
        const Qt::FocusReason reason = event->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason &&
            reason != Qt::ShortcutFocusReason) {
            QLineEdit::focusInEvent(event);
            return;
        }
        QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
        QLineEdit::focusInEvent(&plain);
    }
};

QLabel* detailLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setFrameShape(QFrame::Box);
    label->setMinimumWidth(160);
    return label;
}

} // namespace

frmItem::frmItem(QWidget* parent) : QMainWindow(parent) {
    exportItem = [](adodb::Recordset& item, adodb::Recordset& units, adodb::Recordset& taxes,
                    adodb::Recordset& prices, adodb::Recordset& optional) {
        return modGeneral::Export_Item(item, units, taxes, prices, optional);
    };
    segmentFinder = [this](const QString& segment) { return Return_SegmentCode(segment); };
    // The layout comes first: the steps after it work on the widgets, grids and option grid made
    // there.
    buildLayout();
    buildMenus();
    buildToolbar();
    buildTips();
    // Enter on a focused finder button clicks it, as its tip says.
    for (QPushButton* finder :
         {gkbItem, gkbStructureCode, gkbCategory, gkbAccountSet, gkbPriceList})
        finder->setAutoDefault(true);
    // Opening: greyed fields, the optional-field page by release, the defined-units option.
    sstItems->setCurrentIndex(0);
    // Must be read before layOutOptionPage(), which hands the release to the option grid.
    m_strVersionIC = modGeneral::AP_ModuleVersion("IC");
    layOutOptionPage();
    if (laterRelease()) Check_DefinedUOM();
    Clear_TheForm();
    Enable_ItemControls(false);
    // Refresh, Save and Cancel have to be switched off by hand here, because applyState() leaves
    // them as they are on an empty window. Tool buttons 1 and 3 are Refresh and Save.
    for (int entry : {0, 3, 6, 7, 4})
        mnuFileSub[size_t(entry)]->setEnabled(false);
    tlbButton[1]->setEnabled(false);
    tlbButton[3]->setEnabled(false);
    applyState();
    Load_ItemDefaults();
}

frmItem::~frmItem() {
    qDeleteAll(m_codeFields);
}

void frmItem::buildLayout() {
    setWindowTitle("Bravanto - Items, Non Stock");
    setFixedSize(kWidth, kHeight);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* header = new QGridLayout;
    // mebItem and gkbItem are placed in the header below, so they must exist by then.
    buildNumberBox();
    auto* nonStock = new QLabel("Non-Stock Items", central);
    QFont bold = nonStock->font();
    bold.setBold(true);
    nonStock->setFont(bold);
    txtDescription = new PlainTextBox(central);
    txtDescription->setMaxLength(60);
    header->addWidget(new QLabel("Item Number", central), 0, 0);
    header->addWidget(mebItem, 0, 1);
    header->addWidget(gkbItem, 0, 2);
    header->addWidget(nonStock, 0, 3);
    lblDescription = new QLabel("Description", central);
    header->addWidget(lblDescription, 1, 0);
    header->addWidget(txtDescription, 1, 1, 1, 3);
    layout->addLayout(header);
    sstItems = new QTabWidget(central);
    // The order of the addTab calls fixes the page numbers: General 0, Units 1, Taxes 2, Pricing
    // 3, Optional Fields 4. The editor table in sstItems_Click() and layOutOptionPage() rely on
    // them.
    sstItems->addTab(generalPage(), "&General");
    QLabel* stockCaption = nullptr;
    sstItems->addTab(gridPage(msfgUnits, &stockCaption, &lblStockUnit), "&Units");
    stockCaption->setText("Stocking Unit of Measure");
    sstItems->addTab(gridPage(msfgTaxes, nullptr, nullptr), "&Taxes");
    QLabel* priceCaption = nullptr;
    sstItems->addTab(gridPage(msfgPricing, &priceCaption, &lblBasePriceUofM), "&Pricing");
    priceCaption->setText("Base Price Unit of Measure");
    sstItems->addTab(gridPage(flgOption, nullptr, nullptr), "Optional Fields");
    layout->addWidget(sstItems);
    setCentralWidget(central);
    pdsItem = new ui::StatusBar(this);
    setStatusBar(pdsItem);
    pdsItem->addPanel(0, true);
    setStatus(" ");
    // A click on a tab takes the focus, so a refused cell keeps its page.
    sstItems->tabBar()->setFocusPolicy(Qt::StrongFocus);
    // The signal gives only the new page, so the lambda keeps its own copy of the last one,
    // starting at 0. If a Units cell refuses the move from page 1 to 2, the index read afterwards
    // is 1 again. The connection is made after the pages are added, so adding them does not run
    // the handler.
    int shown = 0;
    connect(sstItems, &QTabWidget::currentChanged, this, [this, shown](int) mutable {
        sstItems_Click(shown);
        shown = sstItems->currentIndex(); // a refused cell may have kept its page
    });
    // textChanged also fires when the program sets the text, so Save follows a loaded item too.
    // textEdited below fires for the user's typing only, so loading does not mark the item as
    // changed.
    connect(txtDescription, &QLineEdit::textChanged, this, [this] { Enable_Save(); });
    // A description change alone is a change of the item.
    connect(txtDescription, &QLineEdit::textEdited, this, [this] { m_bolChanged = true; });
    buildGrids();

    optfields::GridHost host;
    // The id is asked for at each call, since the window shows different items during the grid's
    // life.
    host.ownerId = [this]() -> QVariant { return itemId(); };
    // Amount defaults show in the home currency, whatever quote is open.
    host.currency = [] { return QString(); };
    // Going backward out of the grid leads to the tabs, going forward starts again at the item
    // number.
    host.leaveGrid = [this](bool backward) {
        if (backward)
            sstItems->setFocus();
        else
            mebItem->setFocus();
    };
    host.edited = [this] { m_bolChanged = true; };
    host.status = [this](const QString& text) { setStatus(text); };
    // Delete Detail is offered only while the current row holds an optional field.
    host.rowEntered = [this](bool onField) { mnuFileSub[7]->setEnabled(onField); };
    // The grid refers to flgOption and copies the host's callbacks' targets from this window, so
    // the pages and the host are set up before it is made.
    m_optFields = new optfields::OptionGrid(*flgOption, optfields::RecordKind::Item, host, this);
    watchGridFocus(m_optFields->editor());
    m_optFields->editor().keepEditingFor(sstItems->tabBar());
}

QWidget* frmItem::generalPage() {
    auto* page = new QWidget(sstItems);
    auto* grid = new QGridLayout(page);
    // Fills in the three member pointers it is given, so the four code rows get the same kind of
    // box, finder button and description label.
    auto code = [&](TeskEditbox*& box, QPushButton*& button, QLabel*& desc, const char* tip) {
        box = new TeskEditbox(page);
        box->setEditType(TeskEditbox::Uppercase);
        box->setMaxLength(10);
        button = new QPushButton("...", page);
        button->setFixedWidth(24);
        button->setToolTip(tip);
        desc = detailLabel(page);
    };
    code(lmeStructureCode, gkbStructureCode, lblSCodeDetail, "Structure Code Fnder");
    code(lmeCategory, gkbCategory, lblCatDetail, "Category Finder");
    code(lmeAccountSet, gkbAccountSet, lblASDetail, "Account Set Code Finder");
    code(lmePriceList, gkbPriceList, lblPLDetail, "Default Price List Finder");
    lblCMDetail = detailLabel(page);
    lblLMDetail = detailLabel(page);
    lblWeightUnit = new QLabel(page);
    txtPickSeq = new QLineEdit(page);
    txtPickSeq->setMaxLength(10);
    lmeWeight = new TeskEditbox(page);
    lmeWeight->setEditType(TeskEditbox::Numeric);
    lmeWeight->setDecimals(4);
    lmeWeight->setAlignment(Qt::AlignRight);
    const QList<std::tuple<const char*, TeskEditbox*, QPushButton*, QLabel*>> rows = {
        {"Structure Code", lmeStructureCode, gkbStructureCode, lblSCodeDetail},
        {"Category", lmeCategory, gkbCategory, lblCatDetail},
        {"Account Set Code", lmeAccountSet, gkbAccountSet, lblASDetail},
        {"Default Price List", lmePriceList, gkbPriceList, lblPLDetail}};
    int r = 0;
    for (const auto& [caption, box, button, desc] : rows) {
        grid->addWidget(new QLabel(caption, page), r, 0);
        grid->addWidget(box, r, 1);
        grid->addWidget(button, r, 2);
        grid->addWidget(desc, r, 3);
        ++r;
    }
    grid->addWidget(new QLabel("Costing Method", page), r, 0);
    grid->addWidget(lblCMDetail, r++, 3);
    grid->addWidget(new QLabel("Last Maintained", page), r, 0);
    grid->addWidget(lblLMDetail, r++, 3);
    grid->addWidget(new QLabel("Default Picking Sequence", page), r, 0);
    grid->addWidget(txtPickSeq, r++, 1);
    grid->addWidget(new QLabel("Unit Weight", page), r, 0);
    grid->addWidget(lmeWeight, r, 1);
    grid->addWidget(lblWeightUnit, r++, 2);
    grid->addWidget(new QLabel("Additional Item Information", page), r++, 0);
    for (int i = 0; i < 4; ++i) {
        txtAdditional[size_t(i)] = new PlainTextBox(page);
        txtAdditional[size_t(i)]->setMaxLength(100);
        grid->addWidget(txtAdditional[size_t(i)], r++, 0, 1, 4);
        connect(txtAdditional[size_t(i)], &QLineEdit::textEdited, this,
                [this] { m_bolChanged = true; });
    }
    connect(txtPickSeq, &QLineEdit::textEdited, this, [this] { m_bolChanged = true; });
    connect(lmeWeight, &TeskEditbox::Change, this, [this] { m_bolChanged = true; });
    grid->setColumnStretch(3, 1);
    // Comes last because the code boxes, buttons and labels have to exist first.
    buildCodeFields();
    return page;
}

// Returns the page and sets grid to the new FlexGrid. Pass caption and label together or both as
// null: label is written to whenever caption is given.
QWidget* frmItem::gridPage(ui::FlexGrid*& grid, QLabel** caption, QLabel** label) {
    auto* page = new QWidget(sstItems);
    auto* layout = new QVBoxLayout(page);
    grid = new ui::FlexGrid(page);
    layout->addWidget(grid);
    if (caption) {
        auto* line = new QHBoxLayout;
        *caption = new QLabel(page);
        *label = detailLabel(page);
        line->addWidget(*caption);
        line->addWidget(*label);
        line->addStretch();
        layout->addLayout(line);
    }
    return page;
}

void frmItem::buildMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    const char* const entries[] = {"Refresh",     "-",
                                   "New",         "Save",
                                   "Cancel",      "-",
                                   "Delete Item", "Delete Detail",
                                   "-",           "Print Item List",
                                   "-",           "Export to Sage Accpac",
                                   "-",           "Optional Fields",
                                   "-",           "Close"};
    // The position in the list is the entry's number everywhere: in mnuFileSub_Click(), the
    // toolbar table and applyState(). Separators take a number as well, so adding or removing a
    // line shifts all entries after it.
    for (int i = 0; i < 16; ++i) {
        if (QLatin1String(entries[i]) == QLatin1String("-")) {
            mnuFileSub[size_t(i)] = file->addSeparator();
        } else if (i == 13) {
            // A submenu has no action of its own to click, so its menuAction() fills slot 13 and
            // lets layOutOptionPage() hide it like a plain entry.
            QMenu* sub = file->addMenu(entries[i]);
            mnuFileSub[size_t(i)] = sub->menuAction();
            mnuFileOFSub[0] = sub->addAction("Add All Optional Fields", this,
                                             [this] { m_optFields->addAllOptionalFields(); });
            // The item's page stays as it is; the row waits on the optional-field page.
            mnuFileOFSub[1] = sub->addAction("Insert Single Optional Field", this,
                                             [this] { m_optFields->insertSingleOptionalField(); });
        } else {
            mnuFileSub[size_t(i)] =
                file->addAction(entries[i], this, [this, i] { mnuFileSub_Click(i); });
        }
    }
    mnuFileSub[0]->setShortcut(Qt::Key_F2);
    mnuFileSub[2]->setShortcut(QKeySequence("Ctrl+N"));
    mnuFileSub[3]->setShortcut(QKeySequence("Ctrl+S"));
    QMenu* search = menuBar()->addMenu("&Search");
    const char* const finders[] = {
        "Items", "-", "Structure Code", "Category", "Account Set Code", "Price List"};
    // The separator holds slot 1, which puts the four code finders at 2 to 5, the range
    // applyState() switches.
    for (int i = 0; i < 6; ++i)
        mnuSearchSub[size_t(i)] =
            QLatin1String(finders[i]) == QLatin1String("-")
                ? search->addSeparator()
                : search->addAction(finders[i], this, [this, i] { mnuSearchSub_Click(i); });
    QMenu* config = menuBar()->addMenu("&Configure");
    mnuConfigSub[0] = config->addAction("Item Defaults", this, [this] { mnuConfigSub_Click(0); });
    mnuConfigSub[1] = config->addAction("Select Printer", this, [this] { mnuConfigSub_Click(1); });
    QMenu* help = menuBar()->addMenu("&Help");
    QAction* contents = help->addAction("Contents", this, [this] { mnuHelpSub_Click(0); });
    contents->setShortcut(Qt::Key_F1);
    contents->setVisible(false);
    help->addAction("About", this, [this] { mnuHelpSub_Click(1); });
}

void frmItem::buildToolbar() {
    tlbItem = addToolBar("tlbItem");
    tlbItem->setMovable(false);
    const struct {
        const char* caption;
        const char* tip;
        int file; // File entry; -1 the Help menu
    } buttons[] = {{"Refresh", "Refresh the Item form.", 0},
                   {"New", "Create a New Item.", 2},
                   {"Save", "Save the current Item.", 3},
                   {"Export", "Export the current Item to Sage Accpac.", 11},
                   {"Bravanto", "Return to the Quote form.", 15},
                   {"Help", "View the Help files.", -1}};
    // Buttons count from 1, apart from the File numbers they call: Save is button 3 and entry 3,
    // but Export is button 4 and entry 11.
    int i = 1;
    for (const auto& b : buttons) {
        // Copied into a local because the lambda runs long after the table is gone.
        const int file = b.file;
        tlbButton[size_t(i)] = tlbItem->addAction(b.caption, this, [this, file] {
            if (file >= 0)
                mnuFileSub_Click(file);
            else
                mnuHelpSub_Click(0);
        });
        tlbButton[size_t(i)]->setToolTip(b.tip);
        ++i;
    }
}

// The release has to be set before scheme() is read. The page shows under any scheme but None, the
// submenu only under OptField, so with Optional52 the page appears without the submenu. Separator
// 14 goes with entry 13, so no double line is left.
void frmItem::layOutOptionPage() {
    m_optFields->setRelease(m_strVersionIC);
    const optfields::Scheme scheme = m_optFields->scheme();
    const bool on = optionalFieldsOn();
    const bool page = on && scheme != optfields::Scheme::None;
    sstItems->setTabVisible(4, page);
    const bool menu = page && scheme == optfields::Scheme::OptField;
    mnuFileSub[13]->setVisible(menu);
    mnuFileSub[14]->setVisible(menu);
}

// Counts as off when the defaults are not open or hold no record; both are tested before the value
// is read.
bool frmItem::optionalFieldsOn() const {
    return g_rsDefaults.isOpen() && !g_rsDefaults.eof() &&
           g_rsDefaults.value("mdOptFieldsIC").toInt() == 1;
}

// Without a session the answer is no. Blanks around the user id are ignored, but case counts.
bool frmItem::isAdmin() const {
    return g_objSession && g_objSession->userId().trimmed() == QLatin1String("ADMIN");
}

// The item defaults are loaded again each time the window becomes active, not just at opening, and
// a minimized window is restored first.
bool frmItem::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        if (isMinimized()) showNormal();
        Load_ItemDefaults();
    }
    return QMainWindow::event(event);
}

// An unchanged window closes at once. For a changed item a blank number is checked first, then a
// missing stocking unit, and only if both are there is the item saved. In the two questions Yes
// keeps the window open, while No closes it without saving.
void frmItem::closeEvent(QCloseEvent* event) {
    if (m_bolChanged && modGeneral::Records_Exist(m_rsItem)) {
        if (mebItem->content().clipText().trimmed().isEmpty()) {
            if (ui::MsgBox("The Item Number cannot be blank.\r\nDo you want to complete the Item "
                           "Number\r\nso the Item can be added.",
                           ui::vbYesNo | ui::vbExclamation, "Item Number Required") == ui::vbYes) {
                event->ignore();
                return;
            }
        } else if (itemText("itStockUnit").isEmpty() && lblStockUnit->text().trimmed().isEmpty()) {
            // Reached only if both the record's field and the label are blank. The label is
            // trimmed because setLabel() puts a space before its text.
            if (ui::MsgBox("The Stocking Unit of Measure cannot be blank.\r\nDo you want to "
                           "complete the Units of Measure so\r\nthe Item can be added.",
                           ui::vbYesNo | ui::vbExclamation,
                           "Stocking Unit Required") == ui::vbYes) {
                event->ignore();
                return;
            }
        } else if (!Save_ItemInfo()) {
            // No edit is lost: a save that fails keeps the window and its edits.
            event->ignore();
            return;
        }
    }
    // Dropping the sets also drops any edits that were not saved.
    m_rsItem = adodb::Recordset();
    m_rsUnits.release();
    m_rsTaxes.release();
    m_rsPricing.release();
    event->accept();
}

// ---- Tabs

void frmItem::sstItems_Click(int previous) {
    // Off for the new page until something there turns it on again, as the option grid does when a
    // field's row is entered.
    mnuFileSub[7]->setEnabled(false);
    // Indexed by page number; General has no grid and so no editor, and the range test below keeps
    // its null from being used.
    ui::GridEditor* const editors[] = {nullptr, m_unitsEditor, m_taxesEditor, m_pricingEditor,
                                       &m_optFields->editor()};
    if (previous >= 1 && previous <= 4) {
        ui::GridEditor* left = editors[previous];
        // A refused unit keeps the user on its page; a refused tax, price or optional value,
        // its cell emptied or its value dropped, lets the page go.
        if (left->isEditing() && !left->commit() && previous == 1) {
            // Without the blocker, going back to the old page would raise currentChanged and run
            // this handler again.
            const QSignalBlocker block(sstItems);
            sstItems->setCurrentIndex(previous);
            left->placeEditor();
            return;
        }
        left->unmark();
    }
    // Optional values of a stored item are saved on leaving their page, without waiting for Save.
    // A new item has id 0 and is passed over here.
    if (previous == 4 && modGeneral::Records_Exist(m_optFields->rows()) && itemId() > 0)
        m_optFields->save(m_optFields->scheme() == optfields::Scheme::Optional52);
    // Only now, after the open cell has been committed above, are the editors hidden.
    Hide_FloatingControls();
    Set_HeaderTabStops(true);
    const int shown = sstItems->currentIndex();
    // The General controls are Tab stops only while their page is shown.
    Set_GeneralTabStops(shown == 0);
    // An optional field inserted from the menu waits on its row.
    if (!(shown == 4 && m_optFields->newFieldPending())) parkCurrentGrid();
}

// The leading space sets the text off from the label's frame; code that reads a label back has to
// trim it.
void frmItem::setLabel(QLabel* label, const QString& text) {
    label->setText(' ' + text);
}

// ---- State

itemwindow::ItemState frmItem::state() {
    if (!modGeneral::Records_Exist(m_rsItem)) return itemwindow::ItemState::Empty;
    // An id of 0 means the record exists only in this window so far.
    return itemId() == 0 ? itemwindow::ItemState::New : itemwindow::ItemState::Stored;
}

void frmItem::applyState() {
    const itemwindow::Commands c = itemwindow::commandsFor(state(), requiredFilled(), isAdmin());
    // This tests whether a value was given, not whether it is true. For a stored item cancel is
    // given as false, so Cancel is switched off; for an empty window it is not given and stays as
    // it was.
    if (c.refresh) {
        mnuFileSub[0]->setEnabled(*c.refresh);
        tlbButton[1]->setEnabled(*c.refresh);
    }
    mnuFileSub[2]->setEnabled(c.newItem);
    tlbButton[2]->setEnabled(c.newItem);
    if (c.save) {
        mnuFileSub[3]->setEnabled(*c.save);
        tlbButton[3]->setEnabled(*c.save);
    }
    if (c.cancel) mnuFileSub[4]->setEnabled(*c.cancel);
    mnuFileSub[6]->setEnabled(c.deleteItem);
    // Other users don't see Delete Item at all, rather than seeing it greyed.
    mnuFileSub[6]->setVisible(isAdmin());
    // An item exported already is the ERP's: it is not offered for export again.
    const bool exportable = c.exportItem && runtime::toLong(m_rsItem.value("Exported")) == 0;
    // Exported is read only if exportItem is on, which needs a stored item, so the field is not
    // asked for when the window holds no record.
    mnuFileSub[11]->setEnabled(exportable);
    tlbButton[4]->setEnabled(exportable);
    for (int i = 2; i <= 5; ++i)
        mnuSearchSub[size_t(i)]->setEnabled(c.fields);
    lmeStructureCode->setEnabled(c.structureCode);
    gkbStructureCode->setEnabled(c.structureCode);
    gkbItem->setEnabled(c.itemFinder);
}

// Runs on each change of the description and sets just the Save entry and its button, leaving
// every other command to applyState().
void frmItem::Enable_Save() {
    const bool filled = requiredFilled();
    mnuFileSub[3]->setEnabled(filled);
    tlbButton[3]->setEnabled(filled);
}

// One blank among the six texts is enough for false, and text of only spaces counts as blank. With
// no unit row yet, text(1, "umUnit") gives "", so the first unit counts as missing.
bool frmItem::requiredFilled() {
    for (const QString& text :
         {mebItem->text(), txtDescription->text(), lmeStructureCode->text(), lmeCategory->text(),
          lmeAccountSet->text(), m_rsUnits.text(1, "umUnit")})
        if (text.trimmed().isEmpty()) return false;
    return true;
}

// With false the header controls are skipped by Tab but can still be clicked.
void frmItem::Set_HeaderTabStops(bool value) {
    for (QWidget* w : {static_cast<QWidget*>(mebItem), static_cast<QWidget*>(gkbItem),
                       static_cast<QWidget*>(txtDescription), static_cast<QWidget*>(sstItems),
                       static_cast<QWidget*>(sstItems->tabBar())})
        w->setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus);
}

void frmItem::Set_GeneralTabStops(bool value) {
    for (QWidget* w : sstItems->widget(0)->findChildren<QWidget*>()) {
        // Widgets that never take the focus, such as labels, stay that way. Controls switched off
        // below get ClickFocus rather than NoFocus, so a later call still finds them and can make
        // them Tab stops again.
        if (w->focusPolicy() == Qt::NoFocus) continue;
        // A greyed structure code box is not made a Tab stop even when the page is shown.
        const bool stop = value && (w != lmeStructureCode || lmeStructureCode->isEnabled());
        w->setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

// Hides the editors of all four grids, whichever page is shown, and forgets that anything was
// typed. It does not commit an open cell, so a caller that wants the value must commit first.
void frmItem::Hide_FloatingControls() {
    for (ui::GridEditor* editor : {m_unitsEditor, m_taxesEditor, m_pricingEditor})
        editor->hideEditor();
    m_optFields->editor().hideEditor();
    m_bolTyped = false;
}

// Panels count from 1; this is the one buildLayout() adds, and setStatus() writes to the same one.
QString frmItem::status() const {
    return pdsItem->panelText(1);
}

void frmItem::setStatus(const QString& text) {
    pdsItem->setPanelText(1, text);
}
