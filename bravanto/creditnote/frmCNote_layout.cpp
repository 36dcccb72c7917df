// The credit-note window's controls, menus, toolbar and status bar, placed in twips as the
// window is a fixed-size dialog-like window.
#include "frmCNote.h"

#include "bravanto/Globals.h"
#include "common/MakerSite.h"

#include "editbox/TeskEditbox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Twips.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>

namespace {

// Builds the credit-note window. Build_Layout creates the widgets as children of one page and
// places them in twips; Build_Menus adds the menu bar and toolbar. Captions and places are
// parallel tables, joined by index, and lblCNote keeps the labels in that same order. File menu
// entries and toolbar buttons meet in mnuFileSub_Click, which is told a position in the File list,
// so that order is a contract between menu, toolbar and handler. The widgets have Qt parents,
// which delete them.
const char* const kLabels[] = {"Credit Note Number", "Customer Number",  "Invoice Number",
                               "PO Number",          "Credit Note Date", "Actual Return Date",
                               "Ship to Location",   "Location",         "Description",
                               "Reference",          "Items Subtotal",   "Included Tax",
                               "Total Tax",          "Credit NoteTotal", "Invoice Date",
                               "Order No.",          "Quota Returned"};

// Where each label of lblCNote sits: left, top, width.
// Wide enough for their texts in the window's type.
const int kLabelPlaces[][3] = {{120, 480, 1680},   {120, 840, 1680},   {120, 1440, 1500},
                               {120, 1800, 1500},  {5160, 1800, 1650}, {5160, 2160, 1650},
                               {120, 2160, 1500},  {120, 2520, 1500},  {5820, 2520, 960},
                               {5820, 2880, 960},  {6600, 6600, 1500}, {6600, 6960, 1500},
                               {6600, 7320, 1500}, {6600, 7680, 1500}, {5160, 1440, 1650},
                               {8160, 1440, 810},  {120, 6600, 1500}};

// The amounts and the quota ask for right alignment so that their digits line up; names and dates
// keep Qt's default, the left.
QLabel* borderedLabel(QWidget* parent, bool right = false) {
    auto* label = new QLabel(parent);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (right) label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QPushButton* button(QWidget* parent, const QString& text, const QString& tip) {
    auto* b = new QPushButton(text, parent);
    b->setToolTip(tip);
    return b;
}

TeskEditbox* editBox(QWidget* parent, int editType) {
    auto* box = new TeskEditbox(parent);
    box->setEditType(editType);
    return box;
}

} // namespace

// Creates and places, but connects no signals. Widgets made later lie above earlier siblings where
// they overlap, so creation order matters for the floating editors over the grid.
void frmCNote::Build_Layout() {
    auto* page = new QWidget(this);
    setCentralWidget(page);
    // The loop is bounded by kLabels alone, so kLabelPlaces needs a row for each caption; a
    // shorter table would be read past its end. Entry 14, "Invoice Date", starts at 5160 and is
    // 1650 wide, ending at 6810, just before lblInvDate at 6840.
    for (int i = 0; i < int(std::size(kLabels)); ++i) {
        auto* label = new QLabel(kLabels[i], page);
        ui::placeTwips(*label, kLabelPlaces[i][0], kLabelPlaces[i][1], kLabelPlaces[i][2], 285);
        lblCNote.append(label);
    }
    // The default height of 315 suits a one-line box or button; the horizontal rule and the grid
    // pass their own.
    const auto place = [](QWidget* w, int left, int top, int width, int height = 315) {
        ui::placeTwips(*w, left, top, width, height);
    };
    lmeCNNumber = editBox(page, TeskEditbox::Uppercase);
    // The number is put here by Show_CreditNote from the CNNumber column and is not meant to be
    // typed.
    lmeCNNumber->setLocked(true);
    lmeCNNumber->setAutoSelect(false);
    // A little right of the designed place: "Credit Note Number" stands clear of its box.
    place(lmeCNNumber, 1845, 480, 2355);
    gkbCreditNote = button(page, "...", "Credit Note Finder");
    place(gkbCreditNote, 4260, 480, 360);
    gkbNewCreditNote = button(page, "+", "New Credit Note");
    place(gkbNewCreditNote, 4680, 480, 360);
    chkExport = new QCheckBox("Exported", page);
    // Disabling stops the user's clicks but not setChecked, by which Show_CreditNote sets the box
    // from the record. That method then reads the box to decide whether the note is closed to
    // changes.
    chkExport->setEnabled(false);
    place(chkExport, 5280, 480, 1500);

    lmeCustomer = editBox(page, TeskEditbox::Uppercase);
    place(lmeCustomer, 1845, 840, 2355);
    gkbCustomer = button(page, "...", "Customer Finder");
    place(gkbCustomer, 4260, 840, 360);
    gkbDetCustomer = button(page, "i", "View Customer Details");
    place(gkbDetCustomer, 4680, 840, 360);
    lblCompany = borderedLabel(page);
    place(lblCompany, 5280, 840, 5000);
    auto* line = new QFrame(page);
    line->setFrameShape(QFrame::HLine);
    place(line, 120, 1320, 10215, 30);

    txtInvoice = new QLineEdit(page);
    place(txtInvoice, 1740, 1440, 2400);
    gkbInvoice = button(page, "...", "Invoice Finder");
    place(gkbInvoice, 4200, 1440, 360);
    lblInvDate = borderedLabel(page);
    place(lblInvDate, 6840, 1440, 1260);
    // Its right edge where the boxes below end, inside the window.
    lblOrderNum = borderedLabel(page);
    place(lblOrderNum, 8985, 1440, 1350);
    txtPONumber = new QLineEdit(page);
    place(txtPONumber, 1740, 1800, 2400);
    lblCreditNoteDate = borderedLabel(page);
    place(lblCreditNoteDate, 6840, 1800, 1500);
    lmeShipToLoc = editBox(page, TeskEditbox::Uppercase);
    place(lmeShipToLoc, 1740, 2160, 1500);
    gkbShipToLoc = button(page, "...", "Ship To Location Finder");
    place(gkbShipToLoc, 3300, 2160, 360);
    gkbDetShipToLoc = button(page, "i", "View Ship To Location Details");
    place(gkbDetShipToLoc, 3720, 2160, 360);
    lmeReturnDate = editBox(page, TeskEditbox::DateSys);
    place(lmeReturnDate, 6840, 2160, 1500);
    gkbReturnDate = button(page, "...", "Select Shipping Date");
    place(gkbReturnDate, 8400, 2160, 360);
    lmeLocation = editBox(page, TeskEditbox::Uppercase);
    place(lmeLocation, 1740, 2520, 1500);
    gkbLocation = button(page, "...", "Location Finder");
    place(gkbLocation, 3300, 2520, 360);
    lblLocName = borderedLabel(page);
    place(lblLocName, 3720, 2520, 2040);
    txtDesc = new QLineEdit(page);
    place(txtDesc, 6810, 2520, 3510);
    txtReference = new QLineEdit(page);
    place(txtReference, 6810, 2880, 3510);

    flgNote = new ui::FlexGrid(page);
    // The right edge, 120 + 10215 = 10335, matches the horizontal rule above. The bottom, 3300 +
    // 3135 = 6435, leaves 165 twips before the totals at 6600.
    place(flgNote, 120, 3300, 10215, 3135);
    // The combo box and the calendar start hidden and without a place. Being created after the
    // grid, they can be shown on top of it.
    cboFloat = new QComboBox(page);
    cboFloat->hide();
    mvwNote = new QCalendarWidget(page);
    mvwNote->hide();
    // Sized in pixels from its own hint, not in twips, because the room a calendar needs depends
    // on style and font.
    mvwNote->resize(mvwNote->sizeHint());

    lblQuota = borderedLabel(page, true);
    place(lblQuota, 1680, 6600, 1500);
    lblItemSubtotal = borderedLabel(page, true);
    place(lblItemSubtotal, 8160, 6600, 2160);
    lblIncludedTax = borderedLabel(page, true);
    place(lblIncludedTax, 8160, 6960, 2160);
    lblTax = borderedLabel(page, true);
    place(lblTax, 8160, 7320, 2160);
    lblTotal = borderedLabel(page, true);
    place(lblTotal, 8160, 7680, 2160);

    pdsNote = new ui::StatusBar(this);
    pdsNote->addPanel(0, true);
    pdsNote->setPanelText(1, " ");
    setStatusBar(pdsNote);
    // The size must be set before setFixedSize, which freezes whatever size() returns at that
    // moment. The width of 10485 leaves 150 twips to the right of the grid's edge at 10335.
    ui::resizeTwips(*this, 10485, g_bolWinXP ? 8475 + 600 : 8370 + 600);
    setFixedSize(size());
}

void frmCNote::Build_Menus() {
    // The handler receives an entry's position in its list, separators included: in the File menu
    // "New" is 2, "Save" 3 and "Exit" 9. Separators are appended to the action list too, so that
    // its indexes match those positions. Adding or removing an entry shifts the numbers after it.
    const auto addMenu = [this](const QString& title, const QStringList& entries,
                                QList<QAction*>& actions, auto handler) {
        QMenu* menu = menuBar()->addMenu(title);
        for (int i = 0; i < entries.size(); ++i) {
            QAction* action =
                entries[i] == "-" ? menu->addSeparator() : menu->addAction(entries[i]);
            actions.append(action);
            // The handler and the index are captured by value, as both locals are gone by the time
            // the user picks an entry.
            connect(action, &QAction::triggered, this, [this, handler, i] { (this->*handler)(i); });
        }
    };
    addMenu("&File",
            {"Refresh", "-", "New", "Save", "-", "Export to Accpac", "-", "Bravanto", "-", "Exit"},
            mnuFileSub, &frmCNote::mnuFileSub_Click);
    addMenu("&Search",
            {"Credit Note", "Customers", "-", "Invoices", "-", "Ship To Location", "Location"},
            mnuSearchSub, &frmCNote::mnuSearchSub_Click);
    QMenu* help = menuBar()->addMenu("&Help");
    for (const char* entry : {"Contents", "-", "Visit Corvanel Website", "About"})
        mnuHelpSub.append(QString(entry) == "-" ? help->addSeparator() : help->addAction(entry));
    // Hidden instead of left out, so the website entry keeps index 2, which the connection below
    // relies on.
    mnuHelpSub[0]->setVisible(false);
    mnuHelpSub[1]->setVisible(false);
    connect(mnuHelpSub[2], &QAction::triggered, this, [] { common::visitMakerWebsite(); });

    tlbNote = addToolBar("Credit Notes");
    tlbNote->setMovable(false);
    struct Tool {
        const char* caption;
        const char* tip;
        int fileIndex; // -1: closes, -2: does nothing
    };
    // Indexes of zero and up are positions in the File menu's list: 5 is "Export to Accpac".
    // Change them together with that list, or a button will run another entry's action.
    const Tool tools[] = {
        {"Refresh      ", "Refresh the Credit Note form.", 0},
        {"New            ", "Create a New Credit Note.", 2},
        {"Save           ", "Save the current Credit Note.", 3},
        {"Export        ", "Export the current Credit Note to Sage Accpac ERP.", 5},
        {"Bravanto", "Return to the Quote form.", -1},
        {"Help            ", "View the Help files.", -2}};
    for (const Tool& tool : tools) {
        QAction* action = tlbNote->addAction(QString(tool.caption).trimmed());
        action->setToolTip(tool.tip);
        // Copied out because the tools table is local to this method, while the connected lambda
        // outlives it.
        const int index = tool.fileIndex;
        connect(action, &QAction::triggered, this, [this, index] {
            if (index >= 0) mnuFileSub_Click(index);
            // close() sends the window a close event, so it can be handled there like a click on
            // the title bar's button.
            if (index == -1) close();
        });
        tlbButtons.append(action);
    }
}
