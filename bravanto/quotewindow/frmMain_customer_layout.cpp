// The controls of the customer side: address panels, credit and quota figures, the quota
// buttons and the date a quote was rejected.
#include "frmMain.h"

#include "bravanto/quotedata/QuoteStore.h"

#include "editbox/TeskEditbox.h"
#include "platform/ui/Twips.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Builds the customer side of the quote window in one pass and then connects it. Small helpers
// make the panels, buttons and captions; buildCustomerSide places the addresses and finders in the
// customer page's existing grid and the credit and quota figures in the central layout. The tab
// page, its grid and the code boxes must exist beforehand, because they are looked up and
// rearranged here, not created. The connect calls come at the end, when the controls made here are
// in place.
QLabel* panel(const QString& name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A twip is 1/1440 inch, so at 96 dpi 15 of them make a pixel and the smallest panel is 201 by
    // 112 pixels.
    l->setMinimumSize(ui::twipsToPixels(3015), ui::twipsToPixels(1680));
    return l;
}

// The width is capped at 28 pixels, which suits a caption of a few characters. Longer captions
// need a plain QPushButton, as the quota update button has.
QPushButton* smallButton(const QString& name, const QString& text, const QString& tip,
                         QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setMaximumWidth(28);
    return b;
}

QLabel* caption(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    return l;
}

} // namespace

void frmMain::buildCustomerSide() {
    // The address panels beside the customer page's boxes.
    QWidget* page = sstMain->widget(1);
    auto* grid = qobject_cast<QGridLayout*>(page->layout());
    // Q_ASSERT vanishes from release builds, where a page without a grid layout would give a null
    // pointer at the first use below.
    Q_ASSERT(grid);
    lblBillTo = panel("lblBillTo", page);
    lblShipTo = panel("lblShipTo", page);
    gkbBillTo = smallButton("gkbBillTo", "...", "View Bill To Address Details", page);
    gkbShipTo = smallButton("gkbShipTo", "...", "View Ship To Address Details", page);
    gkbCopyBillTo = smallButton("gkbCopyBillTo", "<", "Copy the Bill To Address", page);
    // This button is not created here; it only gets its tip and its place, so it must exist before
    // this method runs.
    gkbFindShipTo->setToolTip("Ship To Address Finder");
    auto* addresses = new QGridLayout();
    addresses->addWidget(caption("Bill To", page), 0, 0);
    addresses->addWidget(lblBillTo, 1, 0);
    auto* billButtons = new QVBoxLayout();
    billButtons->addWidget(gkbBillTo);
    billButtons->addStretch();
    addresses->addLayout(billButtons, 1, 1);
    addresses->addWidget(caption("Ship To", page), 0, 2);
    addresses->addWidget(lblShipTo, 1, 2);
    auto* shipButtons = new QHBoxLayout();
    shipButtons->addWidget(gkbFindShipTo);
    shipButtons->addWidget(gkbShipTo);
    shipButtons->addWidget(gkbCopyBillTo);
    auto* shipColumn = new QVBoxLayout();
    shipColumn->addLayout(shipButtons);
    shipColumn->addStretch();
    addresses->addLayout(shipColumn, 1, 3);
    // The row count is read at this moment, so the block spans the rows the grid has now. Rows
    // added later would not be covered.
    grid->addLayout(addresses, 0, 3, grid->rowCount(), 1);

    // Finder buttons and description labels beside the customer page's code boxes.
    const auto beside = [&](QWidget* box, QWidget* extra, int column) {
        int row = 0, col = 0, rowSpan = 0, colSpan = 0;
        // The box must still sit directly in the grid, since its row is looked up through its
        // index there. The column and spans are required by the call but not used.
        grid->getItemPosition(grid->indexOf(box), &row, &col, &rowSpan, &colSpan);
        grid->addWidget(extra, row, column);
    };
    gkbShipVia = smallButton("gkbShipVia", "...", "Ship Via Finder", page);
    gkbPriceList = smallButton("gkbPriceList", "...", "Price List Finder", page);
    gkbTaxGroup = smallButton("gkbTaxGroup", "...", "Tax Group Finder", page);
    gkbTermsCode = smallButton("gkbTermsCode", "...", "Terms Code Finder", page);
    gkbTerritory = smallButton("gkbTerritory", "...", "Territory Finder", page);
    lblPLDetail = new QLabel(page);
    lblTGDetail = new QLabel(page);
    lblTCDetail = new QLabel(page);
    // The ship via has no label because its description goes into a text box, and the territory
    // shows no description.
    const std::tuple<QWidget*, QPushButton*, QLabel*> codes[] = {
        {lmeShipVia, gkbShipVia, nullptr},
        {lmePriceList, gkbPriceList, lblPLDetail},
        {lmeTaxGroup, gkbTaxGroup, lblTGDetail},
        {lmeTermsCode, gkbTermsCode, lblTCDetail},
        {txtTerritory, gkbTerritory, nullptr}};
    for (const auto& [box, finder, detail] : codes) {
        // The button is placed first, because the box may be taken out of the grid just below and
        // could then no longer be found.
        beside(box, finder, 2);
        if (detail) {
            auto* cell = new QHBoxLayout();
            int row = 0, col = 0, rowSpan = 0, colSpan = 0;
            // The position is read before the box is removed. A box at row 4, column 1 gets its
            // button at row 4, column 2, then returns to row 4, column 1 inside a row layout
            // shared with its label.
            grid->getItemPosition(grid->indexOf(box), &row, &col, &rowSpan, &colSpan);
            grid->removeWidget(box);
            cell->addWidget(box);
            // The stretch of 1 gives the spare width to the description and not to the code box.
            cell->addWidget(detail, 1);
            grid->addLayout(cell, row, col);
        }
    }

    // Credit and quota figures under the header.
    auto* outer = qobject_cast<QBoxLayout*>(centralWidget()->layout());
    Q_ASSERT(outer);
    QWidget* central = centralWidget();
    lblCreditCaption = caption("Available Credit", central);
    lblCredit = new QLabel(central);
    lblCredit->setObjectName("lblCredit");
    lblCredit->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Lets the label paint its own background, so that a background colour set in its palette
    // shows.
    lblCredit->setAutoFillBackground(true);
    lblCredit->setMinimumWidth(120);
    lblQuotaCaption = caption("Available Quota", central);
    lblQuota = new QLabel(central);
    lblQuota->setObjectName("lblQuota");
    lblQuota->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblQuota->setMinimumWidth(90);
    gkbQuota = smallButton("gkbQuota", "i", "View Quota Details", central);
    gkbUpdQuotas = new QPushButton("Update Quotas", central);
    gkbUpdQuotas->setObjectName("gkbUpdQuotas");
    gkbQuChangeHist = smallButton("gkbQuChangeHist", "H", "View Quota Changes History", central);
    auto* figures = new QHBoxLayout();
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblCreditCaption, lblCredit, lblQuotaCaption, lblQuota,
                                         gkbQuota, gkbUpdQuotas, gkbQuChangeHist})
        figures->addWidget(w);
    figures->addStretch();
    // Index 1 puts the figures directly after the first item of the central layout.
    outer->insertLayout(1, figures);
    // The quota controls start hidden while the credit figures stay visible. Being hidden
    // explicitly, they do not appear with the window and need a show call of their own.
    for (QWidget* w : std::initializer_list<QWidget*>{lblQuotaCaption, lblQuota, gkbQuota,
                                                      gkbUpdQuotas, gkbQuChangeHist})
        w->hide();
    // Hidden and disabled are separate states: the button must be both shown and enabled before it
    // can be used.
    gkbUpdQuotas->setEnabled(false);
    gkbCreditInfo->setToolTip("View Credit Details");

    connectCustomer();
    connectAddresses();
    connectStatus();
    connectCreditAndQuota();
    // This reads the finder button pointers to connect them, so it must come after they have been
    // created above. The location's button and label are not made in this method and must exist
    // already.
    connectHeaderBoxes();
}
