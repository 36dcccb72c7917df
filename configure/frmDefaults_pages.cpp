// The controls of the company defaults window, page by page.
#include "frmDefaults.h"

#include "editbox/TeskEditbox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/PageStack.h"
#include "platform/ui/WrappingButtons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace configure {

namespace {

// The index is the page number: page() looks the caption up with an eF constant, and buildWindow
// numbers the stack by list position. The order here has to match both, so "Customer" at index 2
// belongs to the third page in buildWindow. With fewer strings than kFrameCount the remaining
// entries would be null pointers; with more the array would not compile.
const char* const kPageNames[kFrameCount] = {"General Settings",
                                             "Auto Number",
                                             "Customer",
                                             "Item",
                                             "Financial",
                                             "Credit Check",
                                             "Miscellaneous Options",
                                             "Transfer Settings",
                                             "WMS Options",
                                             "Picking Slip Report",
                                             "Order Confirmation Report",
                                             "Back Order Options",
                                             "Optional Fields"};

// Makes the check box as a child of the page, so Qt deletes it together with its parent. The
// object name repeats the member name, which keeps the control findable by name. Callers still
// have to add it to a layout, because a parent alone gives it no place on the page.
QCheckBox* check(QWidget* parent, const char* name, const QString& text) {
    // The explanations are long: they wrap within the page.
    auto* box = new ui::WrappingCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// The list comes back empty. cboLength, cboSeparator and cboCustType get their fixed items right
// after this call; the other lists on these pages are left without items here.
QComboBox* list(QWidget* parent, const char* name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    return combo;
}

// The width of 80 suits short codes. A caller that needs a wider box sets its own fixed width
// afterwards, as the two report pages do with 250. A caller that leaves out maxLength passes 0 on
// to the box.
TeskEditbox* editBox(QWidget* parent, const char* name, int editType, int maxLength = 0) {
    auto* box = new TeskEditbox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditType(editType);
    box->setMaxLength(maxLength);
    box->setFixedWidth(80);
    return box;
}

// Plain captions leave out the name and stay without an object name; a label that is also a member
// passes one. Word wrap is on for every label made here, so long explanations grow downwards
// instead of widening the page.
QLabel* label(QWidget* parent, const QString& text, const char* name = nullptr) {
    auto* l = new QLabel(text, parent);
    if (name) l->setObjectName(QLatin1String(name));
    l->setWordWrap(true);
    return l;
}

// An empty label drawn as a sunken panel, so it reads as an output field next to an edit box while
// the user cannot type into it. The minimum width of 250 keeps its place visible while there is no
// text; currencyBlock lowers it for the short currency code.
QLabel* descLabel(QWidget* parent, const char* name) {
    auto* l = label(parent, QString(), name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(250);
    return l;
}

// The button stands for the lookup that belongs to a code box. Its face shows just three dots, so
// the tooltip is what tells the user which finder it is.
QPushButton* finderButton(QWidget* parent, const char* name, const QString& tip) {
    auto* b = new QPushButton(QStringLiteral("..."), parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(tip);
    b->setFixedWidth(22);
    return b;
}

// A control that depends on the one above it stands indented under it, one step per level.
void addIndented(QVBoxLayout* rows, QWidget* control, int level) {
    auto* line = new QHBoxLayout;
    // Level 1 starts 30 pixels in and level 2 starts 60 pixels in. The indent is visual only: it
    // does not enable or disable the control when the one above it changes.
    line->addSpacing(30 * level);
    line->addWidget(control);
    rows->addLayout(line);
}

// A page: its frame with the page's caption and a column of rows.
QGroupBox* page(int frame, QVBoxLayout*& rows) {
    // The box starts without a parent and is handed over to the stack in buildWindow. The frame
    // number is used as an index unchecked, so it must lie between 0 and kFrameCount - 1. Creating
    // the layout with the box as its parent installs it there, and the caller's rows pointer,
    // uninitialised until now, becomes usable.
    auto* box = new QGroupBox(QLatin1String(kPageNames[frame]));
    rows = new QVBoxLayout(box);
    return box;
}

// A code row: caption, box, finder button and description, into the grid's next row.
void codeRow(QGridLayout* grid, const QString& caption, QWidget* box, QWidget* button,
             QWidget* description) {
    // Qt reports one row even for a new, empty grid, so the first call fills row 1, the next row
    // 2, and row 0 stays empty. The number is read once before anything is added, because adding
    // the caption already raises the count.
    const int r = grid->rowCount();
    // The caption takes its parent from the box, so the box must exist and have been created on
    // the page before this function is called; a null box would crash here.
    grid->addWidget(label(box->parentWidget(), caption), r, 0);
    grid->addWidget(box, r, 1);
    // A row without a finder or description passes null and leaves that column empty, so the boxes
    // of the other rows still line up. The quote expiry days and the customer type use this.
    if (button) grid->addWidget(button, r, 2);
    if (description) grid->addWidget(description, r, 3);
}

} // namespace

// Creates the controls and fills the member pointers, so it has to run before any code that uses
// them, and once per window: Qt refuses a second layout on the same widget, and the members would
// be overwritten. It connects no signals and loads no values.
void frmDefaults::buildWindow() {
    // This replaces the whole set of window flags, leaving a title bar with a close button and, on
    // Windows, a thin fixed-size border. Qt hides a visible window when its flags change, so it
    // belongs before the window is shown.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowTitleHint);
    auto* outer = new QVBoxLayout(this);
    lblInfo =
        label(this, QStringLiteral("Select the defaults and options for the program."), "lblInfo");
    // Starting from the label's own font keeps its family; just the size and weight change.
    QFont bold = lblInfo->font();
    bold.setPointSize(12);
    bold.setBold(true);
    lblInfo->setFont(bold);
    outer->addWidget(lblInfo);

    auto* middle = new QHBoxLayout;
    // The tree is created empty. Its fixed width of 240, with the stretch factor of 1 on the page
    // stack below, gives any width left over to the pages.
    tvwDefault = new QTreeWidget(this);
    tvwDefault->setObjectName(QStringLiteral("tvwDefault"));
    tvwDefault->setHeaderHidden(true);
    tvwDefault->setFixedWidth(240);
    middle->addWidget(tvwDefault);
    fraDefault = new ui::PageStack(this);
    fraDefault->setObjectName(QStringLiteral("fraDefault"));
    fraDefault->setMinimumSize(505, 361);
    middle->addWidget(fraDefault, 1);
    outer->addLayout(middle);

    // The ampersand makes Alt+K the shortcut for this button.
    gkbOK = new QPushButton(QStringLiteral("O&K"), this);
    gkbOK->setObjectName(QStringLiteral("gkbOK"));
    auto* bottom = new QHBoxLayout;
    // The stretch comes before the button and pushes it to the right edge.
    bottom->addStretch();
    bottom->addWidget(gkbOK);
    outer->addLayout(bottom);

    // The position in this list becomes the page number in the stack, while the constant inside
    // each builder selects the caption. The two must agree: moving buildItemPage() alone would
    // show the "Item" page under another page's number. The braces also guarantee that the
    // builders run from left to right.
    const QList<QWidget*> pages = {
        buildGeneralPage(),       buildAutoNumberPage(),   buildCustomerPage(),
        buildItemPage(),          buildFinancialPage(),    buildCreditPage(),
        buildMiscPage(),          buildTransferPage(),     buildWmsPage(),
        buildPickingSlipPage(),   buildConfirmationPage(), buildBackOrderPage(),
        buildOptionalFieldsPage()};
    for (int i = 0; i < pages.size(); ++i)
        fraDefault->addPage(i, pages[i]);
}

namespace {

// The read-only currency block of pages 0, 2 and 3.
QCheckBox* currencyBlock(QWidget* parent, QVBoxLayout* rows, const char* name, QFrame*& line,
                         QLabel*& caption, QLabel*& code, QLabel*& description) {
    // The block's parts are returned through the reference parameters, and the check box as the
    // result. The caller's array index counts blocks, not pages: page 0 uses entry 0, page 2 uses
    // entry 1 and page 3 uses entry 2.
    line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    rows->addWidget(line);
    QCheckBox* box = check(parent, name, QStringLiteral("Multicurrency"));
    // Disabled for the user, but code can still set the check mark to show the state.
    box->setEnabled(false);
    rows->addWidget(box);
    auto* row = new QHBoxLayout;
    caption = label(parent, QStringLiteral("Functional Currency"));
    // The code and description labels have the same object names on all three pages, so a search
    // by name across the window cannot tell them apart; the lblCurrency and lblCurDesc members
    // can.
    code = descLabel(parent, "lblCurrency");
    // Overrides the 250 set by descLabel, since a currency code is short. The stretch factor on
    // the description then gives it the spare width of the row.
    code->setMinimumWidth(60);
    description = descLabel(parent, "lblCurDesc");
    row->addWidget(caption);
    row->addWidget(code);
    row->addWidget(description, 1);
    rows->addLayout(row);
    return box;
}

} // namespace

QWidget* frmDefaults::buildGeneralPage() {
    QVBoxLayout* rows;
    QGroupBox* p = page(eFQuGeneral, rows);
    auto* grid = new QGridLayout;
    // Each entry holds the address of a member pointer, its object name and its explanation. The
    // loop writes the new list through that address, so a further status needs just one more entry
    // here, and the order of entries is the order on the page.
    const QList<QPair<QComboBox**, QPair<const char*, const char*>>> statuses = {
        {&cboOpen, {"cboOpen", "Status for new or open Quotes."}},
        {&cboWon, {"cboWon", "Status for Quotes accepted and tranferred to Sage Accpac."}},
        {&cboLost, {"cboLost", "Status for Quotes that have been rejected by the customer."}},
        {&cboExpire, {"cboExpire", "Status for Quotes that have expired."}},
        {&cboRevise, {"cboRevise", "Status for Quotes that have been revised."}},
        {&cboOnHold, {"cboOnHold", "Status for Quotes that are currently on hold."}}};
    for (const auto& [member, texts] : statuses) {
        *member = list(p, texts.first);
        // Read before the list is added, so that the list and its text share a row. The six
        // statuses land in rows 1 to 6; reading the count again for the text would put it one row
        // lower.
        const int r = grid->rowCount();
        grid->addWidget(*member, r, 0);
        grid->addWidget(label(p, QLatin1String(texts.second)), r, 1, 1, 3);
    }
    rows->addLayout(grid);
    // A second grid, so the code boxes and the status lists do not force their column widths on
    // each other.
    auto* codes = new QGridLayout;
    // Three digits make 999 the longest period that can be entered.
    lmeExpire = editBox(p, "lmeExpire", TeskEditbox::Numeric, 3);
    codeRow(codes, QStringLiteral("Number of days before Quotes expire:"), lmeExpire, nullptr,
            nullptr);
    lmeLocation = editBox(p, "lmeLocation", TeskEditbox::Uppercase);
    gkbLocation = finderButton(p, "gkbLocation", QStringLiteral("Location Finder"));
    lblLocDesc = descLabel(p, "lblLocDesc");
    codeRow(codes, QStringLiteral("Default Location"), lmeLocation, gkbLocation, lblLocDesc);
    rows->addLayout(codes);
    chkShipToLoc = check(p, "chkShipToLoc",
                         QStringLiteral("Use Ship To Location when creating a new quote (If it "
                                        "exists for the customer)."));
    rows->addWidget(chkShipToLoc);
    lmeShipToLoc = editBox(p, "lmeShipToLoc", TeskEditbox::Uppercase);
    // Starts disabled, unlike the other edit boxes on these pages. Creating chkShipToLoc does not
    // link the two, so ticking it has no effect on this box until other code enables it.
    lmeShipToLoc->setEnabled(false);
    rows->addWidget(lmeShipToLoc);
    // The stretch goes in before the currency block, which is what keeps that block at the bottom
    // of the page.
    rows->addStretch();
    chkCurrency = currencyBlock(p, rows, "chkCurrency", Line1, lblFunCurLabel[0], lblCurrency[0],
                                lblCurDesc[0]);
    return p;
}

QWidget* frmDefaults::buildAutoNumberPage() {
    QVBoxLayout* rows;
    QGroupBox* p = page(eFQuAutoNum, rows);
    chkQuote = check(p, "chkQuote", QStringLiteral("Use Quote Auto Numbers"));
    rows->addWidget(chkQuote);
    auto* grid = new QGridLayout;
    lblPrefix = label(p, QStringLiteral("Prefix"), "lblPrefix");
    lmePrefix = editBox(p, "lmePrefix", TeskEditbox::Normal, 4);
    lblNumber = label(p, QStringLiteral("Number"), "lblNumber");
    // Ten digits allow values up to 9999999999, which is beyond the 2147483647 of a signed 32-bit
    // integer.
    lmeNumber = editBox(p, "lmeNumber", TeskEditbox::Numeric, 10);
    lblLength = label(p, QStringLiteral("Min. Length"), "lblLength");
    cboLength = list(p, "cboLength");
    // The index is not the length: index 0 stands for 4 and each step adds 2, so index 3 stands
    // for 10. Inserting a value in the middle would shift the meaning of the indexes after it.
    cboLength->addItems({"4", "6", "8", "10", "12", "14", "16"});
    // Qt selects the first item when an empty list is filled. Clearing the selection shows that no
    // value has been set yet, instead of suggesting 4.
    cboLength->setCurrentIndex(-1);
    lblNext2 = label(p, QStringLiteral("Next Number"), "lblNext2");
    lblNext = descLabel(p, "lblNext");
    grid->addWidget(lblPrefix, 0, 0);
    grid->addWidget(lmePrefix, 0, 1);
    grid->addWidget(lblNumber, 1, 0);
    grid->addWidget(lmeNumber, 1, 1);
    grid->addWidget(lblLength, 2, 0);
    grid->addWidget(cboLength, 2, 1);
    grid->addWidget(lblNext2, 3, 0);
    grid->addWidget(lblNext, 3, 1, 1, 2);
    rows->addLayout(grid);
    chkRevision = check(p, "chkRevision", QStringLiteral("Use Revision Suffix"));
    rows->addWidget(chkRevision);
    // Both buttons have the page as parent, so Qt makes them exclude each other without a button
    // group. Neither is checked at first. Another radio button placed directly on this page would
    // join the same group.
    optRevision[0] = new QRadioButton(QStringLiteral("Numeric Sequencing (1, 2, 3...)"), p);
    optRevision[1] = new QRadioButton(
        QStringLiteral("Alphabetical Sequencing (A, B, C...) - Limited to 26 revisions."), p);
    optRevision[0]->setObjectName(QStringLiteral("optRevision0"));
    optRevision[1]->setObjectName(QStringLiteral("optRevision1"));
    rows->addWidget(optRevision[0]);
    rows->addWidget(optRevision[1]);
    auto* sep = new QGridLayout;
    lblSeparator = label(p, QStringLiteral("Separator"), "lblSeparator");
    cboSeparator = list(p, "cboSeparator");
    // The items are descriptions, not the separators themselves: the character stands between the
    // parentheses, so "Dash (-)" means "-" and "None ()" means nothing at all. Code that builds a
    // quote number has to translate the choice.
    cboSeparator->addItems({"None ()", "Dash (-)", "Space ( )", "Underscore (_)"});
    cboSeparator->setCurrentIndex(-1);
    lblExample = label(p, QStringLiteral("Example"), "lblExample");
    lblExample2 = descLabel(p, "lblExample2");
    sep->addWidget(lblSeparator, 0, 0);
    sep->addWidget(cboSeparator, 0, 1);
    sep->addWidget(lblExample, 1, 0);
    sep->addWidget(lblExample2, 1, 1, 1, 2);
    rows->addLayout(sep);
    rows->addStretch();
    return p;
}

QWidget* frmDefaults::buildCustomerPage() {
    QVBoxLayout* rows;
    QGroupBox* p = page(eFQuCustomer, rows);
    auto* grid = new QGridLayout;
    // One row per code field, with the addresses of the three member pointers the loop fills. The
    // caption is used twice, as the row's label and as the start of the tooltip, so "Tax Group"
    // also yields "Tax Group Finder".
    const struct {
        const char* caption;
        TeskEditbox** box;
        const char* boxName;
        QPushButton** button;
        const char* buttonName;
        QLabel** desc;
        const char* descName;
    } fields[] = {{"Group Code", &lmeGroupCode, "lmeGroupCode", &gkbGroupCode, "gkbGroupCode",
                   &lblGCDesc, "lblGCDesc"},
                  {"Account Set", &lmeAccountSet, "lmeAccountSet", &gkbAccountSet, "gkbAccountSet",
                   &lblASDesc, "lblASDesc"},
                  {"Price List", &lmePriceList, "lmePriceList", &gkbPriceList, "gkbPriceList",
                   &lblPLDesc, "lblPLDesc"},
                  {"Terms Code", &lmeTermsCode, "lmeTermsCode", &gkbTermsCode, "gkbTermsCode",
                   &lblTCDesc, "lblTCDesc"},
                  {"Tax Group", &lmeTaxGroup, "lmeTaxGroup", &gkbTaxGroup, "gkbTaxGroup",
                   &lblTGDesc, "lblTGDesc"}};
    for (const auto& f : fields) {
        *f.box = editBox(p, f.boxName, TeskEditbox::Uppercase);
        *f.button = finderButton(p, f.buttonName, QLatin1String(f.caption) + " Finder");
        *f.desc = descLabel(p, f.descName);
        // The box has to be created before this call, because codeRow takes the caption's parent
        // from it. The five fields fill rows 1 to 5, and the customer type follows in row 6.
        codeRow(grid, QLatin1String(f.caption), *f.box, *f.button, *f.desc);
    }
    cboCustType = list(p, "cboCustType");
    cboCustType->addItems({"Base", "A", "B", "C", "D", "E"});
    // Without this the list would open on "Base", as if that type had been chosen.
    cboCustType->setCurrentIndex(-1);
    codeRow(grid, QStringLiteral("Customer Type"), cboCustType, nullptr, nullptr);
    rows->addLayout(grid);
    msfgTax = new ui::FlexGrid(p);
    msfgTax->setObjectName(QStringLiteral("msfgTax"));
    // The fixed height stops the tax grid from growing with the page, which has no stretch row of
    // its own to take up spare space.
    msfgTax->setFixedHeight(130);
    rows->addWidget(msfgTax);
    chkCCurrency = currencyBlock(p, rows, "chkCCurrency", Line3, lblFunCurLabel[1], lblCurrency[1],
                                 lblCurDesc[1]);
    return p;
}

QWidget* frmDefaults::buildItemPage() {
    QVBoxLayout* rows;
    QGroupBox* p = page(eFQuItem, rows);
    auto* grid = new QGridLayout;
    lmeStructure = editBox(p, "lmeStructure", TeskEditbox::Uppercase);
    gkbStructureCode = finderButton(p, "gkbStructureCode", "Structure Code Finder");
    lblISCDesc = descLabel(p, "lblISCDesc");
    codeRow(grid, "Structure Code", lmeStructure, gkbStructureCode, lblISCDesc);
    lmeCategory = editBox(p, "lmeCategory", TeskEditbox::Uppercase);
    gkbCategory = finderButton(p, "gkbCategory", "Category Finder");
    lblICatDesc = descLabel(p, "lblICatDesc");
    codeRow(grid, "Category", lmeCategory, gkbCategory, lblICatDesc);
    lmeIAccountSet = editBox(p, "lmeIAccountSet", TeskEditbox::Uppercase);
    gkbIAccountSet = finderButton(p, "gkbIAccountSet", "Account Set Finder");
    lblIASDesc = descLabel(p, "lblIASDesc");
    codeRow(grid, "Account Set", lmeIAccountSet, gkbIAccountSet, lblIASDesc);
    // The costing method is shown but not entered here. It has no edit box for codeRow to work
    // with, so its row is laid out by hand.
    lblCMDesc = descLabel(p, "lblCMDesc");
    // Three code rows are in the grid by now, so the count is 4 and this row goes directly below
    // the account set. The description uses column 3 to line up with those above, and the price
    // list follows in row 5.
    const int r = grid->rowCount();
    grid->addWidget(label(p, "Costing Method"), r, 0);
    grid->addWidget(lblCMDesc, r, 3);
    lmeIPriceList = editBox(p, "lmeIPriceList", TeskEditbox::Uppercase);
    gkbIPriceList = finderButton(p, "gkbIPriceList", "Price List Finder");
    lblIPLDesc = descLabel(p, "lblIPLDesc");
    codeRow(grid, "Price List", lmeIPriceList, gkbIPriceList, lblIPLDesc);
    rows->addLayout(grid);
    chkPriceList = check(p, "chkPriceList",
                         "Use Sage Accpac default item price list when no Customer or Default "
                         "price list exists for the item.");
    rows->addWidget(chkPriceList);
    auto* colours = new QGridLayout;
    // Despite their prefix, cboInactive and cboSale are push buttons. They carry no text, and the
    // captions beside them say which cell colour each one stands for.
    cboInactive = new QPushButton(p);
    cboInactive->setObjectName("cboInactive");
    cboSale = new QPushButton(p);
    cboSale->setObjectName("cboSale");
    colours->addWidget(label(p, "Cell Colour for Inactive Items"), 0, 0);
    colours->addWidget(cboInactive, 0, 1);
    colours->addWidget(label(p, "Cell Colour for Sale Items"), 1, 0);
    colours->addWidget(cboSale, 1, 1);
    rows->addLayout(colours);
    rows->addStretch();
    chkICurrency = currencyBlock(p, rows, "chkICurrency", Line2, lblFunCurLabel[2], lblCurrency[2],
                                 lblCurDesc[2]);
    return p;
}

QWidget* frmDefaults::buildFinancialPage() {
    QVBoxLayout* rows;
    QGroupBox* p = page(eFQuFinancial, rows);
    chkCalculate = check(p, "chkCalculate",
                         "Automatically calculate the Quote Financial totals when a change is "
                         "made to the Detail Items or Misc. Charges. If not selected then the "
                         "Calculate button or menu must be clicked manually.");
    chkBasePrice = check(p, "chkBasePrice",
                         "Automatically ensure that the Item Base Price is the same as the "
                         "current Sage Accpac Base Price when Copying or Revising a Quote.");
    // Placed last of the three check boxes so that it stands directly above the price list row it
    // refers to.
    chkPLDefault = check(p, "chkPLDefault",
                         "Use the following Price List to determine an Sage Accpac Item Base "
                         "Price if the item is not included in the customer price list.");
    // The order in these braces is the order on the page. All three are check boxes, so the
    // compiler can deduce the element type without casts.
    for (QWidget* w : {chkCalculate, chkBasePrice, chkPLDefault})
        rows->addWidget(w);
    auto* grid = new QGridLayout;
    lmeDefaultPL = editBox(p, "lmeDefaultPL", TeskEditbox::Uppercase);
    gkbDefaultPL = finderButton(p, "gkbDefaultPL", "Price List Finder");
    lblDefPLDesc = descLabel(p, "lblDefPLDesc");
    codeRow(grid, "Price List", lmeDefaultPL, gkbDefaultPL, lblDefPLDesc);
    rows->addLayout(grid);
    rows->addStretch();
    return p;
}

QWidget* frmDefaults::buildCreditPage() {
    QVBoxLayout* rows;
    QGroupBox* p = page(eFQuCreditCheck, rows);
    chkCredit = check(p, "chkCredit",
                      "Perform the Sage Accpac Customer Credit Check. If not used the credit "
                      "checking will be handled by Sage Accpac.");
    // A plain explanation rather than an option: according to its text the AR balance is part of
    // the check in any case, and the boxes below it add further amounts.
    lblDoCheck = label(p,
                       "The customer AR balance will be checked along with any others selected "
                       "below.",
                       "lblDoCheck");
    chkARInvoice = check(p, "chkARInvoice", "Check unposted AR Invoices");
    chkARReceipt = check(p, "chkARReceipt", "Check unposted AR Receipts");
    chkOEOrder = check(p, "chkOEOrder", "Check OE Orders / Invoices");
    chkCreditAuto = check(p, "chkCreditAuto",
                          "Run the Credit Check automatically. If not selected the Credit Check "
                          "must be run manually from the 'Calculate' button or the appropriate "
                          "'File' menu item.");
    // The casts are needed because a braced list in a range loop must have a single element type,
    // and this one mixes check boxes with a label.
    for (QWidget* w : {static_cast<QWidget*>(chkCredit), static_cast<QWidget*>(lblDoCheck),
                       static_cast<QWidget*>(chkARInvoice), static_cast<QWidget*>(chkARReceipt),
                       static_cast<QWidget*>(chkOEOrder), static_cast<QWidget*>(chkCreditAuto)})
        rows->addWidget(w);
    rows->addStretch();
    return p;
}

QWidget* frmDefaults::buildMiscPage() {
    QVBoxLayout* rows;
    QGroupBox* p = page(eFQuMiscOptions, rows);
    // Qt's default tab order follows the order of creation, while the position on the page follows
    // the list at the end of this method. A new option should be added at the same place in both,
    // or the keyboard focus will jump about.
    chkSSplit = check(p, "chkSSplit", "Hide the Sales Split tab on the main Quote form.");
    chkCustItem = check(p, "chkCustItem",
                        "Show and use the Customer Item number. Customer Item numbers can be "
                        "mapped to your Sage Accpac Item numbers.");
    chkDiscount = check(p, "chkDiscount", "Hide and do not use Quote / Item Discounts.");
    chkLeadTime = check(p, "chkLeadTime", "Show and use 'Lead Times' on the Quote details.");
    chkTranComm = check(p, "chkTranComm",
                        "Always turn on the 'Transfer Quote comments to OE Order Notes' option "
                        "for New Quotes.");
    chkCopyComIn = check(p, "chkCopyComIn",
                         "Copy the item Comments/Intructions when copying the Quote details.");
    chkLocDetail = check(p, "chkLocDetail",
                         "Show Item Location Details in the Quote UOM rather than in the "
                         "Stocking UOM.");
    chkExpireLock = check(p, "chkExpireLock", "Lock the expiry date on Quotes.");
    // Belongs to the expiry lock option and stands in the row directly below it, without an
    // indent. The list stays enabled whatever the state of that option, since nothing here links
    // them.
    cboExpireLock = list(p, "cboExpireLock");
    chkTerritory = check(p, "chkTerritory", "Validate entered Territories.");
    chkTerrRequired = check(p, "chkTerrRequired", "Territory is required to transfer a Quote.");
    for (QWidget* w : {static_cast<QWidget*>(chkSSplit), static_cast<QWidget*>(chkCustItem),
                       static_cast<QWidget*>(chkDiscount), static_cast<QWidget*>(chkLeadTime),
                       static_cast<QWidget*>(chkTranComm), static_cast<QWidget*>(chkCopyComIn),
                       static_cast<QWidget*>(chkLocDetail), static_cast<QWidget*>(chkExpireLock),
                       static_cast<QWidget*>(cboExpireLock), static_cast<QWidget*>(chkTerritory),
                       static_cast<QWidget*>(chkTerrRequired)})
        rows->addWidget(w);
    rows->addStretch();
    return p;
}

QWidget* frmDefaults::buildTransferPage() {
    QVBoxLayout* rows;
    QGroupBox* p = page(eFTrSettings, rows);
    chkUseQuoteNum = check(p, "chkUseQuoteNum",
                           "Use the Bravanto Quote number as the Sage Accpac Order number when "
                           "accepting a Quote. If not used Sage Accpac will create its own Order "
                           "number.");
    chkTransSecurity = check(p, "chkTransSecurity",
                             "Only allow Users to transfer Quotes if they have been granted "
                             "\"Order Entry\" access in Sage Accpac Security Groups and User "
                             "Authorizations.");
    chkPORequired = check(p, "chkPORequired", "PO Number is required to transfer a Quote.");
    chkDLRange = check(p, "chkDLRange",
                       "Create separate Sage Accpac Orders based on the options below. Option "
                       "information, such as the Location, will be appended to the Order Number "
                       "if Bravanto Quote numbers are used.");
    cboRange = list(p, "cboRange");
    chkChecklist = check(p, "chkChecklist",
                         "Automatically Print the Order Checklist report to the selected "
                         "default printer below.");
    cboPrinter = list(p, "cboPrinter");
    chkUnitPriceTransfer = check(p, "chkUnitPriceTransfer",
                                 "Do not allow the transfer of a quote if any detail line has a "
                                 "unit price of 0.00.");
    chkItemLoc =
        check(p, "chkItemLoc", "Add the item to I/C Location Details if it does not exists.");
    for (QWidget* w : {chkUseQuoteNum, chkTransSecurity, chkPORequired, chkDLRange})
        rows->addWidget(w);
    // The indents show what depends on what: the range list and the checklist option belong to
    // chkDLRange, and the printer list belongs to the checklist, hence level 2. The two options
    // after them stand alone and return to the left edge.
    addIndented(rows, cboRange, 1);
    addIndented(rows, chkChecklist, 1);
    addIndented(rows, cboPrinter, 2);
    rows->addWidget(chkUnitPriceTransfer);
    rows->addWidget(chkItemLoc);
    rows->addStretch();
    return p;
}

QWidget* frmDefaults::buildWmsPage() {
    QVBoxLayout* rows;
    QGroupBox* p = page(eFTrWMSOptions, rows);
    chkWMS = check(p, "chkWMS",
                   "Transfer Quotes directly into Sage Accpac WMS as well as Sage Accpac OE.");
    rows->addWidget(chkWMS);
    rows->addStretch();
    return p;
}

namespace {

// The twin controls of the two report pages.
struct ReportPage {
    // The struct borrows pointers to controls that the page owns, and it lives just for the layout
    // call. It is filled by position, and three of its fields are check boxes, so swapping
    // autoPrint and reprint would still compile but exchange their rows.
    QCheckBox* allow;
    // Points to the first element of the form's radio button array, which must hold two created
    // buttons.
    QRadioButton** options;
    QComboBox* printer;
    QCheckBox* autoPrint;
    QCheckBox* reprint;
    TeskEditbox* report;
    QPushButton* browse;
};

// The order shows which controls go with which choice: printer, automatic printing and reprinting
// follow the first radio button, while the report path and its browse button follow the second.
// Each control must already exist, as the pointers are not checked.
void layOutReportPage(QVBoxLayout* rows, const ReportPage& r) {
    rows->addWidget(r.allow);
    rows->addWidget(r.options[0]);
    rows->addWidget(r.printer);
    rows->addWidget(r.autoPrint);
    rows->addWidget(r.reprint);
    rows->addWidget(r.options[1]);
    auto* line = new QHBoxLayout;
    line->addWidget(r.report);
    line->addWidget(r.browse);
    // Takes the spare width, so the path box and the browse button stay together at the left.
    line->addStretch();
    rows->addLayout(line);
}

} // namespace

QWidget* frmDefaults::buildPickingSlipPage() {
    QVBoxLayout* rows;
    QGroupBox* p = page(eFRpPickingSlip, rows);
    chkPickingSlip = check(p, "chkPickingSlip", "Allow printing of Picking Slips.");
    // The long first option needs the wrapping button; the second fits on one line and uses the
    // plain Qt class. As children of the same page the two exclude each other.
    optPickSlip[0] = new ui::WrappingRadioButton(
        "Bravanto Picking Slips to the selected printer below. If Quotes are being split into "
        "mutiple Orders then each configured Picking Sequence and/or Location range must have a "
        "printer selected.",
        p);
    optPickSlip[1] =
        new QRadioButton("Sage Accpac Picking Slips (can only be done automatically).", p);
    optPickSlip[0]->setObjectName("optPickSlip0");
    optPickSlip[1]->setObjectName("optPickSlip1");
    cboPickingSlip = list(p, "cboPickingSlip");
    chkAutoPS = check(p, "chkAutoPS", "Automatically Print the Picking Slip report.");
    chkPSReprint = check(p, "chkPSReprint", "Allow reprinting of the Picking Slips.");
    lmeAPPickSlip = editBox(p, "lmeAPPickSlip", TeskEditbox::Normal, 50);
    // Has to come after editBox, which sets the width to 80. A report path may have up to 50
    // characters and needs the extra room.
    lmeAPPickSlip->setFixedWidth(250);
    gkbAPPickSlip = new QPushButton("&Browse...", p);
    gkbAPPickSlip->setObjectName("gkbAPPickSlip");
    gkbAPPickSlip->setToolTip("Browse for a Report");
    layOutReportPage(rows, {chkPickingSlip, optPickSlip, cboPickingSlip, chkAutoPS, chkPSReprint,
                            lmeAPPickSlip, gkbAPPickSlip});
    lblPSSlpit = label(p,
                       "Print multiple Picking Slips (This option will be overriden if the "
                       "Transfer option to split the Quote into multiple orders is selected).",
                       "lblPSSlpit");
    // This list is found on the picking slip page but not on the confirmation page, so it is added
    // after the shared layout. Its label states the precedence: splitting a quote into several
    // orders on transfer overrides the choice made here.
    cboPSSplit = list(p, "cboPSSplit");
    rows->addWidget(lblPSSlpit);
    rows->addWidget(cboPSSplit);
    rows->addStretch();
    return p;
}

QWidget* frmDefaults::buildConfirmationPage() {
    QVBoxLayout* rows;
    QGroupBox* p = page(eFRpConfirmation, rows);
    chkConfirmation = check(p, "chkConfirmation", "Allow printing of Order Confirmation report.");
    // Built in the same way as the picking slip page, with option 0 for the program's own report
    // and option 1 for the Sage Accpac one. The shared layout relies on that order, so a change to
    // one page's options normally needs the same change on the other.
    optConfirm[0] = new ui::WrappingRadioButton(
        "Bravanto Order Confirmation report to the selected default printer below.", p);
    optConfirm[1] =
        new QRadioButton("Sage Accpac Order Confirmation (can only be done automatically).", p);
    optConfirm[0]->setObjectName("optConfirm0");
    optConfirm[1]->setObjectName("optConfirm1");
    cboConfirmation = list(p, "cboConfirmation");
    chkAutoOC = check(p, "chkAutoOC", "Automatically Print the Order Confirmation report.");
    chkOCReprint = check(p, "chkOCReprint", "Allow reprinting of the Order Confirmation.");
    lmeAPConfirm = editBox(p, "lmeAPConfirm", TeskEditbox::Normal, 50);
    lmeAPConfirm->setFixedWidth(250);
    gkbAPConfirm = new QPushButton("&Browse...", p);
    gkbAPConfirm->setObjectName("gkbAPConfirm");
    gkbAPConfirm->setToolTip("Browse for a Report");
    layOutReportPage(rows, {chkConfirmation, optConfirm, cboConfirmation, chkAutoOC, chkOCReprint,
                            lmeAPConfirm, gkbAPConfirm});
    rows->addStretch();
    return p;
}

QWidget* frmDefaults::buildBackOrderPage() {
    QVBoxLayout* rows;
    QGroupBox* p = page(eFQuBackOrder, rows);
    chkQtyVerify = check(p, "chkQtyVerify",
                         "Check the item quantity and only transfer what is available in stock. "
                         "The remaining will be shown as on Back Order.");
    chkBackOrder = check(p, "chkBackOrder",
                         "Create a Back Order Quote for any item quantities not transferred.");
    rows->addWidget(chkQtyVerify);
    // Indented because a back order quote covers the quantities left behind by the stock check
    // above it. Both boxes can still be ticked independently, as the indent does not link them.
    addIndented(rows, chkBackOrder, 1);
    rows->addStretch();
    return p;
}

QWidget* frmDefaults::buildOptionalFieldsPage() {
    QVBoxLayout* rows;
    QGroupBox* p = page(eFQuOptFields, rows);
    lblOFReq = label(p,
                     "If at least one of the Sage Accpac Optional Fields is a required field "
                     "then you must use the appropriate Optional Fields in Bravanto as well.",
                     "lblOFReq");
    chkOptFields = check(p, "chkOptFields", "Show and use Sage Accpac Optional Fields.");
    // The three area options stand under the general switch chkOptFields, one each for orders,
    // customers and items. They are created enabled and are not tied to that switch here.
    chkOptFieldsOE = check(p, "chkOptFieldsOE", "Quote / OE Order Entry Optional Fields.");
    chkOptFieldsAR = check(p, "chkOptFieldsAR", "Customer / AR Customer Optional Fields.");
    chkOptFieldsIC = check(p, "chkOptFieldsIC", "Item / IC Items Optional Fields.");
    rows->addWidget(lblOFReq);
    rows->addWidget(chkOptFields);
    for (QCheckBox* box : {chkOptFieldsOE, chkOptFieldsAR, chkOptFieldsIC}) {
        box->setContentsMargins(30, 0, 0, 0);
        rows->addWidget(box);
    }
    rows->addStretch();
    return p;
}

} // namespace configure
