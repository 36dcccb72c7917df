// The quote window's controls: the header, the eight tab pages, the grids and their headings,
// the status bar. Qt's layouts keep them placed at any window size; the detail grid's paging bar
// and comment boxes are laid over the grid here.
#include "frmMain.h"

#include "bravanto/quotedata/QuoteStore.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "editbox/TeskEditbox.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSizePolicy>
#include <QStyle>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// A grid column: heading, right-aligned, characters of its starting width.
struct Heading {
    const char* text;
    bool right;
    int chars;
};

// The detail grid's 27 columns.
const Heading kDetailHeadings[] = {
    {"Line", false, 5},
    {"Line Type", false, 11},
    {"Item Type", false, 19},
    {"Item Number", false, 18},
    {"Customer Item", false, 16},
    {"Description", false, 50},
    {"Quantity", true, 11},
    {"Qty Avail", true, 11},
    {"Qty BO", true, 11},
    {"Quote UOM", false, 10},
    {"Unit Price", true, 16},
    {"Pricing UOM", false, 12},
    {"Base Price", true, 13},
    {"Item Total", true, 19},
    {"Discount %", true, 11},
    {"Discount Amount", true, 16},
    {"Discounted Amt", true, 16},
    {"Item Cost", true, 17},
    {"Profit", true, 16},
    {"Margin", false, 15},
    {"Exp Ship Date", false, 16},
    {"Price List", false, 15},
    {"Location", false, 17},
    {"Category", false, 12},
    {"Ext Weight", true, 14},
    {"Lead Time", false, 19},
    {"Comments/Instructions", false, 21},
};
const Heading kTaxHeadings[] = {
    {"Tax Authority", false, 16},
    {"Authority Description", false, 38},
    {"Customer Tax Class", true, 19},
    {" Class Description", false, 24},
    {"Tax Base", true, 21},
    {"Tax Amount", true, 17},
    {"Registration Number", false, 37},
};
const Heading kChargeHeadings[] = {
    {"Line", false, 5},   {"Charge Code", false, 13}, {"Description", false, 63},
    {"Amount", true, 18}, {"GL Account", false, 21},  {" Account Description", false, 43},
};
const Heading kSplitHeadings[] = {
    {"Salesperson Code", false, 19},
    {"Salesperson Name", false, 48},
    {"Percent Split", true, 40},
};

template <std::size_t N> QString buildFormatString(const Heading (&headings)[N]) {
    QStringList columns;
    for (const Heading& h : headings)
        columns << (h.right ? '>' : '<') + QString::fromLatin1(h.text).leftJustified(h.chars);
    return columns.join('|');
}

// Built once per table of headings: the grids are headed afresh for every quote shown.
template <std::size_t N> QString formatString(const Heading (&headings)[N]) {
    static QHash<const Heading*, QString> built;
    auto it = built.find(headings);
    if (it == built.end()) it = built.insert(headings, buildFormatString(headings));
    return it.value();
}

QLabel* label(const QString& text, QWidget* parent) {
    return new QLabel(text, parent);
}

QPushButton* button(const QString& name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setMaximumWidth(28);
    return b;
}

TeskEditbox* editbox(const QString& name, QWidget* parent, int editType = TeskEditbox::Normal) {
    auto* e = new TeskEditbox(parent);
    e->setObjectName(name);
    e->setEditType(editType);
    return e;
}

// A box without a length of its own unless one is given.
QLineEdit* textbox(const QString& name, QWidget* parent, int maxLength = 0) {
    auto* t = new QLineEdit(parent);
    t->setObjectName(name);
    if (maxLength > 0) t->setMaxLength(maxLength);
    return t;
}

// A multi-line box with a vertical scroll bar: Tab leaves it, Enter starts a new line.
QPlainTextEdit* notesBox(const QString& name, QWidget* parent) {
    auto* t = new QPlainTextEdit(parent);
    t->setObjectName(name);
    t->setTabChangesFocus(true);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Four lines where the page has room, the scroll bar reaching the rest; where it has not,
    // no taller than a line box, so the pages need no more height than they did.
    t->setMinimumHeight(QLineEdit().sizeHint().height());
    t->setMaximumHeight(t->fontMetrics().lineSpacing() * 4 + 2 * t->frameWidth() +
                        int(t->document()->documentMargin() * 2));
    return t;
}

QComboBox* combo(const QString& name, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    return c;
}

ui::FlexGrid* grid(const QString& name, QWidget* parent) {
    auto* g = new ui::FlexGrid(parent);
    g->setObjectName(name);
    return g;
}

// A row of controls in one grid cell.
QWidget* row(QWidget* parent, std::initializer_list<QWidget*> widgets) {
    auto* box = new QWidget(parent);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (QWidget* w : widgets) {
        w->setParent(box);
        layout->addWidget(w);
    }
    return box;
}

} // namespace

void frmMain::buildControls() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(6, 4, 6, 2);

    // Header.
    auto* header = new QGridLayout();
    outer->addLayout(header);
    for (int i = 0; i < 5; ++i)
        lblMain[i] = label(QString(), central);
    lblMain[0]->setText("Quote Number");
    lblMain[1]->setText("Customer from");
    lblMain[2]->setText("Customer Number");
    for (int i = 0; i < 12; ++i)
        lblQuote[i] = label(QString(), central);
    const char* const quoteLabels[] = {"PO Number",       "Quote Status", "Quote Date",
                                       "Location",        "Ship To Loc.", "Exp Ship Date",
                                       "Expiration Date", "Description",  "Reference",
                                       "Weight",          "Quote Type",   "Confidence"};
    for (int i = 0; i < 12; ++i)
        lblQuote[i]->setText(quoteLabels[i]);

    txtQuote = textbox("txtQuote", central, 30);
    gkbQuote = button("gkbQuote", "...", central);
    cboFrom = combo("cboFrom", central);
    lmeCustomer = editbox("lmeCustomer", central, TeskEditbox::Uppercase);
    gkbCustomer = button("gkbCustomer", "...", central);
    gkbNewCustomer = button("gkbNewCustomer", "+", central);
    gkbDetCustomer = button("gkbDetCustomer", "i", central);
    lblCompany = label(QString(), central);
    txtPONumber = textbox("txtPONumber", central);
    cboStatus = combo("cboStatus", central);
    cboType = combo("cboType", central);
    cboConfidence = combo("cboConfidence", central);
    lblQuoteDate = label(QString(), central);
    lmeLocation = editbox("lmeLocation", central, TeskEditbox::Uppercase);
    gkbLocation = button("gkbLocation", "...", central);
    lblLocName = label(QString(), central);
    lmeShipToLoc = editbox("lmeShipToLoc", central, TeskEditbox::Uppercase);
    gkbShipToLoc = button("gkbShipToLoc", "...", central);
    gkbFindShipTo = button("gkbFindShipTo", "?", central);
    gkbDetShipToLoc = button("gkbDetShipToLoc", "i", central);
    lmeShip = editbox("lmeShip", central, TeskEditbox::DateSys);
    gkbShip = button("gkbShip", "v", central);
    lmeExpiry = editbox("lmeExpiry", central, TeskEditbox::DateSys);
    gkbExpiry = button("gkbExpiry", "v", central);
    txtDesc = textbox("txtDesc", central);
    txtReference = textbox("txtReference", central);
    chkTranComm = new QCheckBox("Transfer Quote comments to OE Order Notes", central);
    chkPickSlip = new QCheckBox("Picking Slip printed", central);
    chkConfirm = new QCheckBox("Confirmation printed", central);
    lblACCPACNum = label(QString(), central);
    lblDateTransfer = label(QString(), central);
    lblWeightUnit = label(QString(), central);

    header->addWidget(lblMain[0], 0, 0);
    header->addWidget(row(central, {txtQuote, gkbQuote}), 0, 1);
    header->addWidget(lblMain[1], 0, 2);
    header->addWidget(cboFrom, 0, 3);
    header->addWidget(lblMain[2], 0, 4);
    header->addWidget(row(central, {lmeCustomer, gkbCustomer, gkbNewCustomer, gkbDetCustomer}), 0,
                      5);
    header->addWidget(lblCompany, 1, 4, 1, 2);
    // The quote's own fields stand above the pages here, but belong to the quote page: each cell
    // of them is a holder that the tab control switches with itself (setQuotePageEnabled).
    const auto onPage = [&](std::initializer_list<QWidget*> widgets, int r, int c, int rows = 1,
                            int columns = 1) {
        QWidget* holder = row(central, widgets);
        m_quotePageFields << holder;
        header->addWidget(holder, r, c, rows, columns);
    };
    onPage({lblQuote[0]}, 1, 0);
    onPage({txtPONumber}, 1, 1);
    onPage({lblQuote[1]}, 1, 2);
    onPage({cboStatus}, 1, 3);
    onPage({lblQuote[2]}, 2, 0);
    onPage({lblQuoteDate}, 2, 1);
    onPage({lblQuote[10]}, 2, 2);
    onPage({cboType}, 2, 3);
    onPage({lblQuote[11]}, 2, 4);
    onPage({cboConfidence}, 2, 5);
    onPage({lblQuote[3]}, 3, 0);
    onPage({lmeLocation, gkbLocation}, 3, 1);
    onPage({lblLocName}, 3, 2);
    onPage({lblQuote[4]}, 3, 4);
    onPage({lmeShipToLoc, gkbShipToLoc, gkbDetShipToLoc}, 3, 5);
    onPage({lblQuote[5]}, 4, 0);
    onPage({lmeShip, gkbShip}, 4, 1);
    onPage({lblQuote[6]}, 4, 2);
    onPage({lmeExpiry, gkbExpiry}, 4, 3);
    onPage({lblACCPACNum}, 4, 4);
    onPage({lblDateTransfer}, 4, 5);
    onPage({lblQuote[7]}, 5, 0);
    onPage({txtDesc}, 5, 1, 1, 3);
    onPage({lblQuote[8]}, 5, 4);
    onPage({txtReference}, 5, 5);
    onPage({chkTranComm}, 6, 0, 1, 3);
    // The printed marks of the order documents, in their own frame.
    fraOrder = new QGroupBox(central);
    fraOrder->setObjectName("fraOrder");
    auto* order = new QVBoxLayout(fraOrder);
    order->setContentsMargins(4, 2, 4, 2);
    order->addWidget(chkPickSlip);
    order->addWidget(chkConfirm);
    onPage({fraOrder}, 6, 3, 1, 2);
    onPage({lblQuote[9], lblMain[3], lblWeightUnit}, 6, 5);
    header->addWidget(lblMain[4], 7, 0, 1, 6);
    lmeCustomer->setMinimumWidth(110);

    // Pages.
    sstMain = new QTabWidget(central);
    sstMain->setObjectName("sstMain");
    outer->addWidget(sstMain, 1);
    const char* const pages[] = {"&Quote",       "&Customer", "Ta&x / Misc.", " &Optional Fields",
                                 "&Sales Split", "&Rates",    "&Totals",      "Re&jected"};
    QWidget* page[8];
    for (int i = 0; i < 8; ++i) {
        page[i] = new QWidget(sstMain);
        sstMain->addTab(page[i], pages[i]);
    }

    // Page 0: the detail grid with its paging scroll bar and the location quantities.
    auto* p0 = new QGridLayout(page[0]);
    msfgMain = grid("msfgMain", page[0]);
    vsbMain = new QScrollBar(Qt::Vertical, page[0]);
    vsbMain->setObjectName("vsbMain");
    vsbMain->resize(vsbMain->sizeHint()); // its width counts before it is first placed
    vsbMain->hide();
    msfgLocation = grid("msfgLocation", page[0]);
    msfgLocation->setMaximumHeight(90);
    {
        // Part of the window's surface: cells, the area past them and the grid lines in the
        // button face, the figures in the button text (greyed with the window, as it is).
        QPalette surface = msfgLocation->palette();
        for (QPalette::ColorGroup group :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            surface.setColor(group, QPalette::Base, surface.color(group, QPalette::Button));
            if (group != QPalette::Disabled)
                surface.setColor(group, QPalette::Text, surface.color(group, QPalette::ButtonText));
        }
        msfgLocation->setPalette(surface);
        msfgLocation->setGridColor(surface.color(QPalette::Active, QPalette::Button));
    }
    lmeFloat = editbox("lmeFloat", page[0]);
    lmeFloat->hide();
    picDetail = new QToolButton(page[0]);
    picDetail->setObjectName("picDetail");
    picDetail->setIcon(picDetail->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    picDetail->setToolTip("View and edit Comments/Instructions");
    picDetail->setFocusPolicy(Qt::NoFocus);
    picDetail->setAutoRaise(true);
    // Hidden, it keeps its place: the location quantities do not move when it shows.
    QSizePolicy keepsPlace = picDetail->sizePolicy();
    keepsPlace.setRetainSizeWhenHidden(true);
    picDetail->setSizePolicy(keepsPlace);
    picDetail->hide();
    auto* below = new QHBoxLayout;
    below->setContentsMargins(0, 0, 0, 0);
    below->addWidget(picDetail, 0, Qt::AlignTop);
    below->addWidget(msfgLocation, 1);
    // vsbMain floats over the grid's right edge (Position_FloatingScrollBar), out of the layout.
    p0->addWidget(msfgMain, 0, 0);
    p0->addLayout(below, 1, 0);
    p0->setRowStretch(0, 1);

    // Page 1: the customer.
    auto* p1 = new QGridLayout(page[1]);
    txtContact = textbox("txtContact", page[1]);
    lmeShipVia = editbox("lmeShipVia", page[1], TeskEditbox::Uppercase);
    txtShipViaDesc = textbox("txtShipViaDesc", page[1]);
    txtFOB = textbox("txtFOB", page[1]);
    cboCustType = combo("cboCustType", page[1]);
    cboCustType->addItems({"Base", "A", "B", "C", "D", "E"});
    lmePriceList = editbox("lmePriceList", page[1], TeskEditbox::Uppercase);
    lmeTaxGroup = editbox("lmeTaxGroup", page[1], TeskEditbox::Uppercase);
    lmeTermsCode = editbox("lmeTermsCode", page[1], TeskEditbox::Uppercase);
    txtTerritory = textbox("txtTerritory", page[1]);
    txtEmail = textbox("txtEmail", page[1]);
    const std::pair<const char*, QWidget*> customer[] = {
        {"Contact", txtContact},    {"Ship Via", lmeShipVia},       {"", txtShipViaDesc},
        {"FOB Point", txtFOB},      {"Customer Type", cboCustType}, {"Price List", lmePriceList},
        {"Tax Group", lmeTaxGroup}, {"Terms", lmeTermsCode},        {"Territory", txtTerritory},
        {"E-mail", txtEmail},
    };
    int r = 0;
    for (const auto& [text, widget] : customer) {
        p1->addWidget(label(text, page[1]), r, 0);
        p1->addWidget(widget, r++, 1);
    }
    p1->setRowStretch(r, 1);

    // The buttons under the detail grid; the items subtotal joins them (frmMain_totals.cpp).
    gkbItemTax = button("gkbItemTax", "Item Details", page[0]);
    gkbHistory = button("gkbHistory", "History", page[0]);
    for (QPushButton* captioned : {gkbItemTax, gkbHistory}) // no finder buttons: room for words
        captioned->setMaximumWidth(QWIDGETSIZE_MAX);

    // Page 2: taxes and charges.
    auto* p2 = new QVBoxLayout(page[2]);
    msfgTax = grid("msfgTax", page[2]);
    msfgCharge = grid("msfgCharge", page[2]);
    gkbMiscTax = button("gkbMiscTax", "Misc. Details", page[2]);
    gkbMiscTax->setMaximumWidth(QWIDGETSIZE_MAX);
    p2->addWidget(msfgTax);
    p2->addWidget(msfgCharge);
    p2->addWidget(gkbMiscTax);

    // Pages 3 and 4: optional fields, salesperson split.
    flgOption = grid("flgOption", page[3]);
    (new QVBoxLayout(page[3]))->addWidget(flgOption);
    msfgSSplit = grid("msfgSSplit", page[4]);
    (new QVBoxLayout(page[4]))->addWidget(msfgSSplit);

    // Page 5: rates.
    auto* p5 = new QGridLayout(page[5]);
    lmeRateType = editbox("lmeRateType", page[5], TeskEditbox::Uppercase);
    lmeRateDate = editbox("lmeRateDate", page[5], TeskEditbox::DateSys);
    lmeExchange = editbox("lmeExchange", page[5], TeskEditbox::Numeric);
    p5->addWidget(label("Rate Type", page[5]), 0, 0);
    p5->addWidget(lmeRateType, 0, 1);
    p5->addWidget(label("Rate Date", page[5]), 1, 0);
    p5->addWidget(lmeRateDate, 1, 1);
    p5->addWidget(label("Exchange Rate", page[5]), 2, 0);
    p5->addWidget(lmeExchange, 2, 1);
    p5->setRowStretch(3, 1);

    // Page 6: totals and notes.
    auto* p6 = new QGridLayout(page[6]);
    txtNotes = notesBox("txtNotes", page[6]);
    gkbCreditInfo = button("gkbCreditInfo", "Credit", page[6]);
    gkbCreditInfo->setMaximumWidth(QWIDGETSIZE_MAX);
    p6->addWidget(label("Notes", page[6]), 0, 0);
    p6->addWidget(txtNotes, 0, 1);
    p6->addWidget(gkbCreditInfo, 1, 0);
    p6->setRowStretch(2, 1);

    // Page 7: the rejected quote, laid out with the rest of its record (frmMain_rejected.cpp).
    new QGridLayout(page[7]);
    cboReason = combo("cboReason", page[7]);
    txtLostNotes = notesBox("txtLostNotes", page[7]);

    pdsMain = new ui::StatusBar(this);
    pdsMain->addPanel(0, true);
    pdsMain->addPanel(120);
    pdsMain->addPanel(80); // today's date
    pdsMain->setProgressPanel(2);
    setStatusBar(pdsMain);
    Set_GridHeadings();
}

// The headings of the grids, with the detail columns the company does not use hidden.
void frmMain::Set_GridHeadings() {
    setDetailHeadings();
    msfgTax->setRows(2);
    msfgTax->setFixedRows(1);
    msfgTax->setFormatString(formatString(kTaxHeadings));
    msfgCharge->setRows(2);
    msfgCharge->setFixedRows(1);
    msfgCharge->setFormatString(formatString(kChargeHeadings));
    msfgSSplit->setRows(2);
    msfgSSplit->setFixedRows(1);
    msfgSSplit->setFormatString(formatString(kSplitHeadings));
}

// The detail grid's alone: showing the lines leaves the taxes, charges and split grids as
// they are.
void frmMain::setDetailHeadings() {
    msfgMain->setRows(2);
    msfgMain->setFixedRows(1);
    msfgMain->setFormatString(formatString(kDetailHeadings), unusedDetailColumns());
}

QList<int> frmMain::unusedDetailColumns(bool quotaVariant) {
    QList<int> hidden;
    if (!g_rsDefaults.isOpen()) return hidden;
    if (quotestore::defaultsInt("mdShowCustItem") == 0) hidden << 4;
    if (quotestore::defaultsInt("mdLeadTime") == 0) hidden << 25;
    if (quotestore::defaultsInt("mdQtyVerify") == 0) hidden << 7 << 8;
    if (quotaVariant && quotestore::defaultsInt("Configure") == 2) hidden << 14 << 15 << 18 << 19;
    return hidden;
}

void frmMain::Resize_Controls() {
    // The layouts place the controls; the in-cell editor follows its cell.
    if (lmeFloat && lmeFloat->isVisible()) lmeFloat->hide();
}

// ---- Comment boxes and the paging scroll bar over the detail grid.

// Twips: the text columns in view from the left column (not left of column 2), or the room the
// grid leaves for them beside the shown lead columns and the paging bar.
double frmMain::Get_CommentWidth() const {
    double width = 0;
    modGeneral::reporter().run("frmMain.Get_CommentWidth", [&] {
        const ui::FlexGrid& grid = *msfgMain;
        double lead = 0, text = 0;
        for (int c = grid.LeftCol(); c < grid.Cols(); ++c)
            (c < 2 ? lead : text) += grid.ColWidth(c);
        double room = Return_TwipsFromPixels(grid.width()) - lead;
        if (!vsbMain->isHidden()) room -= Return_TwipsFromPixels(vsbMain->width());
        width = (room >= text ? text + 15 : room) - 30;
    });
    return width;
}

namespace {
const char* const kCommentRow = "commentRow"; // the grid row a comment box lies over
}

// Over the comment line's row from column 2 on, or from the grid's left edge once the lead
// columns are scrolled away; a left column past 4 keeps the box's left.
void frmMain::placeCommentBox(QLineEdit& box, int row) const {
    box.setProperty(kCommentRow, row);
    const ui::FlexGrid& grid = *msfgMain;
    QWidget& area = *grid.cellArea();
    const QRect cell = grid.cellRect(row, 2);
    const int top = area.mapFrom(&grid, cell.topLeft()).y();
    int left = box.x();
    if (grid.LeftCol() <= 1)
        left = area.mapFrom(&grid, cell.topLeft()).x();
    else if (grid.LeftCol() <= 4)
        left = area.mapFrom(&grid, QPoint(ui::twipsToPixels(15), 0)).x();
    const int width = ui::twipsToPixels(int(std::lround(Get_CommentWidth())));
    box.setGeometry(left, top, qMax(1, width), cell.height());
}

// The boxes in use, laid again over their rows for the grid's present size and left column. A
// layout can come between rows taken out and the boxes laid anew: a box whose row went is hidden.
void frmMain::relayCommentBoxes() {
    const ui::FlexGrid& grid = *msfgMain;
    for (int i = 0; i <= m_intCommentBoxes && i < txtComment.size(); ++i) {
        QLineEdit& box = *txtComment.at(i);
        const int row = box.property(kCommentRow).toInt();
        if (row < 1 || row >= grid.Rows() || grid.Cols() <= 2)
            box.hide();
        else
            placeCommentBox(box, row);
    }
}

int frmMain::commentBoxRow(int box) const {
    if (box < 0 || box > m_intCommentBoxes || box >= txtComment.size()) return 0;
    return txtComment.at(box)->property(kCommentRow).toInt();
}

int frmMain::commentBoxOver(int row) const {
    if (row < 1) return -1;
    for (int i = 0; i <= m_intCommentBoxes && i < txtComment.size(); ++i)
        if (commentBoxRow(i) == row) return i;
    return -1;
}

// Inside the grid's right edge, above the grid's horizontal bar when the columns need one.
void frmMain::Position_FloatingScrollBar() {
    modGeneral::reporter().run("frmMain.Position_FloatingScrollBar", [&] {
        const ui::FlexGrid& grid = *msfgMain;
        vsbMain->setPageStep(qMax(1, m_lngPageRows));
        int columns = 0;
        for (int c = 0; c < grid.Cols(); ++c)
            columns += grid.ColWidth(c);
        const int gridTwips = Return_TwipsFromPixels(grid.width());
        const int spare = columns > gridTwips && grid.Cols() > 1 ? 270 : 30;
        const int edge = ui::twipsToPixels(15);
        const int width = vsbMain->sizeHint().width();
        vsbMain->setGeometry(grid.x() + grid.width() - edge - width, grid.y() + edge, width,
                             qMax(1, grid.height() - ui::twipsToPixels(spare)));
        vsbMain->raise();
    });
}
