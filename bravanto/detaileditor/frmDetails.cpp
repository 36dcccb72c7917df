// The detail editor's frame: controls and layout, loading per page, company option and right,
// enabling, activation and closing.
#include "frmDetails.h"

#include "bravanto/Globals.h"
#include "bravanto/pricing/modGeneral_pricing.h"
#include "bravanto/quotedata/QuoteStore.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/shell/modStart.h"

#include "editbox/TeskEditbox.h"
#include "platform/runtime/Null.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <optional>
#include <tuple>

namespace {

// Layout sizes are in twips, 1440 to the inch, so a row of 315 is 21 pixels high at 96 dpi. kRow
// is the height of the boxes and picture buttons, kSmall the width of a picture button.
constexpr int kRow = 315;
constexpr int kSmall = 285;

// The width comes from the text's own size hint plus 30 twips, so a caption is as wide as the
// current font needs. It is measured once, here: a later setText does not measure it again.
QLabel* caption(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->adjustSize();
    ui::placeTwips(*l, left, top, ui::pixelsToTwips(l->sizeHint().width()) + 30, 240);
    return l;
}

QLabel* valueBox(QWidget* parent, const char* name, int left, int top, int width,
                 bool right = false) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setFrameShape(QFrame::Box);
    if (right) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui::placeTwips(*l, left, top, width, kRow);
    return l;
}

// Callers pass the horizontal alignment alone; vertical centring is added here. The decimals given
// are a starting value, which Form_Load replaces for the quantity and money boxes.
TeskEditbox* editBox(QWidget* parent, const char* name, int left, int top, int width, int type,
                     int decimals = 0, Qt::Alignment align = Qt::AlignLeft) {
    auto* b = new TeskEditbox(parent);
    b->setObjectName(QLatin1String(name));
    b->setEditType(type);
    b->setDecimals(decimals);
    b->setAlignment(align | Qt::AlignVCenter);
    ui::placeTwips(*b, left, top, width, kRow);
    return b;
}

QLineEdit* textBox(QWidget* parent, const char* name, int left, int top, int width) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    ui::placeTwips(*b, left, top, width, kRow);
    return b;
}

QPushButton* pictureButton(QWidget* parent, const char* name, const QString& tip, int left, int top,
                           const char* glyph = "...") {
    auto* b = new QPushButton(QLatin1String(glyph), parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(tip);
    ui::placeTwips(*b, left, top, kSmall, kRow);
    return b;
}

QPushButton* textButton(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    ui::placeTwips(*b, left, top, 975, 375);
    return b;
}

QFrame* line(QWidget* parent, const char* name, int x1, int y, int x2) {
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Plain);
    f->setStyleSheet(QStringLiteral("color: gray"));
    ui::placeTwips(*f, x1, y, x2 - x1, 15);
    return f;
}

// Only the top is converted. The left edge is kept in pixels, so repeated moves cannot shift it by
// rounding.
void moveTopTwips(QWidget* w, int top) {
    const QRect r = w->geometry();
    w->move(r.x(), ui::twipsToPixels(top, Qt::Vertical));
}

// The value is converted back from whole pixels, so it can be a few twips off the top that was
// asked for. Compare it with some tolerance, as placeBelowItem does.
int topTwips(const QWidget* w) {
    return ui::pixelsToTwips(w->y(), Qt::Vertical);
}

// The stepping row of a page: first, previous, the number box, next, last, finder, new.
struct NavigationRow {
    QPushButton* first;
    QPushButton* previous;
    TeskEditbox* line;
    QPushButton* next;
    QPushButton* last;
    QPushButton* find;
    QPushButton* add;
};

// Builds the same seven controls for both pages; the infix keeps their object names apart. An
// empty infix gives gkbFirst and lmeLine, "MC" gives gkbMCFirst and lmeMCLine.
NavigationRow navigationRow(QWidget* f, const QString& infix, const QString& noun,
                            const QString& findTip, const QString& newTip) {
    const auto name = [&infix](const char* what) {
        // Returns the bytes by value. The constData() pointers taken from them below last until
        // the end of their statement, which is enough because the helper copies the name into a
        // QString.
        return (QStringLiteral("gkb") + infix + QLatin1String(what)).toLatin1();
    };
    const auto view = [&noun](const char* which) {
        return QStringLiteral("View %1 ").arg(QLatin1String(which)) + noun;
    };
    NavigationRow row{};
    row.first = pictureButton(f, name("First").constData(), view("First"), 1140, 0, "|<");
    row.previous = pictureButton(f, name("Previous").constData(), view("Previous"), 1430, 0, "<");
    const QByteArray box = ("lme" + infix + "Line").toLatin1();
    row.line = editBox(f, box.constData(), 1725, 0, 915, TeskEditbox::Numeric, 0, Qt::AlignHCenter);
    row.next = pictureButton(f, name("Next").constData(), view("Next"), 2655, 0, ">");
    row.last = pictureButton(f, name("Last").constData(), view("Last"), 2945, 0, ">|");
    row.find = pictureButton(f, name("Find").constData(), findTip, 3230, 0);
    row.add = pictureButton(f, name("New").constData(), newTip, 3505, 0, "+");
    return row;
}

} // namespace

// Selects the page: 1 is the charge page, any other value the line page. It has to be set before
// Form_Load, which lays out the window by it, and must not change while the window is open, since
// enabling, greying and focus read it again.
int g_intDetailsMode = 0;

// Every column shows in the grid's width in the window's type, the amounts at its right too.
const QString kTaxFormat =
    QStringLiteral("<Tax Authority |<Authority Description  |>Tax Class |< Class Description  "
                   "|< Included |>Tax Base      |>Tax Amount  ");

// The order matters: the controls have to exist before the tax editor, the connections and the tab
// order can refer to them. The quote's own data comes later, in Form_Load.
frmDetails::frmDetails(Host host, QWidget* owner)
    : ui::ClosingDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_host(std::move(host)) {
    setObjectName(QStringLiteral("frmDetails"));
    setWindowTitle(QStringLiteral("Item/Misc Details and Taxes"));
    // Window modality blocks the owner's windows but not unrelated windows of the program, so the
    // user can move to one of those and come back. The event handler deals with that return.
    setWindowModality(Qt::WindowModal);
    buildControls();
    setupTaxEditor();
    connectControls();
    setupTabOrder();
}

frmDetails::~frmDetails() = default;

// Places the controls for the fullest layout, with both frames present. The window is therefore
// taller here than on either page; setupLinePage and setupChargePage then set the real height and
// hide or move what their page does not use.
void frmDetails::buildControls() {
    ui::resizeTwips(*this, 9735, 10005);
    lblQuoteNum = caption(this, "lblQuoteNum", "Quote Number", 120, 160);
    // The captions end before their boxes in the window's type.
    lblQuote = valueBox(this, "lblQuote", 1380, 120, 1755);
    lblCustomer = caption(this, "lblCustomer", "Customer", 3300, 160);
    lblName = valueBox(this, "lblName", 4200, 120, 5415);
    Line2 = line(this, "Line2", 120, 540, 9600);
    buildItemFrame();
    Line1 = line(this, "Line1", 120, 4320, 9600);
    lblTaxGroup = caption(this, "lblTaxGroup", "Tax Group", 120, 4545);
    lblTGDesc = valueBox(this, "lblTGDesc", 1200, 4500, 1815);
    lblTGDetail = valueBox(this, "lblTGDetail", 3840, 4500, 3975);
    msfgTax = new ui::FlexGrid(this);
    msfgTax->setObjectName(QStringLiteral("msfgTax"));
    ui::placeTwips(*msfgTax, 150, 4920, 9450, 1455);
    // Runs before setupTaxEditor, so this first call finds no editor to hide.
    clearTaxGrid();
    fraLocation = new QFrame(this);
    fraLocation->setObjectName(QStringLiteral("fraLocation"));
    fraLocation->setFrameShape(QFrame::Box);
    ui::placeTwips(*fraLocation, 150, 6480, 9450, 1360);
    msfgLocation = new ui::FlexGrid(fraLocation);
    msfgLocation->setObjectName(QStringLiteral("msfgLocation"));
    ui::placeTwips(*msfgLocation, 120, 120, 9255, 1200);
    gkbSave = textButton(this, "gkbSave", "&Save", 6480, 7920);
    gkbDelete = textButton(this, "gkbDelete", "&Delete", 7560, 7920);
    gkbClose = textButton(this, "gkbClose", "&Close", 8640, 7920);
    ui::LeaveGuard::setCausesValidation(gkbClose, true);
    buildChargeFrame();
}

// Positions are relative to fraItem, not to the window. Captions sit 45 twips below the top of
// their row's boxes, so their text lines up with the text in the box. The quantity row's top,
// 1320, is also the limit placeBelowItem uses to decide what moves; change both together.
void frmDetails::buildItemFrame() {
    fraItem = new QFrame(this);
    fraItem->setObjectName(QStringLiteral("fraItem"));
    ui::placeTwips(*fraItem, 120, 720, 9600, 3495);
    QWidget* f = fraItem;
    lblLine = caption(f, "lblLine", "Line Number", 0, 45);
    const NavigationRow lines =
        navigationRow(f, "", "Detail Line", "Detail Finder", "Insert New Detail Line");
    // Copies the row's pointers into the members by position. Six of the seven are plain push
    // buttons, so swapping two of them on one side would still compile and would connect the wrong
    // button.
    std::tie(gkbFirst, gkbPrevious, lmeLine, gkbNext, gkbLast, gkbFind, gkbNew) = std::tie(
        lines.first, lines.previous, lines.line, lines.next, lines.last, lines.find, lines.add);
    lblDType = caption(f, "lblDType", "Detail Type", 4080, 45);
    cboDetail = new QComboBox(f);
    cboDetail->setObjectName(QStringLiteral("cboDetail"));
    ui::placeTwips(*cboDetail, 5040, 0, 1455, kRow);
    lblType = caption(f, "lblType", "Item Type", 6780, 45);
    cboType = new QComboBox(f);
    cboType->setObjectName(QStringLiteral("cboType"));
    ui::placeTwips(*cboType, 7620, 0, 1575, kRow);

    lblItemNumber = caption(f, "lblItemNumber", "Item Number", 0, 525);
    lmeItemNumber = editBox(f, "lmeItemNumber", 1140, 480, 2055, TeskEditbox::Uppercase);
    gkbItem = pictureButton(f, "gkbItem", "Item Finder", 3205, 480);
    gkbItemInfo = pictureButton(f, "gkbItemInfo", "View more Item details.", 3495, 480, "i");
    txtItemDesc = textBox(f, "txtItemDesc", 3840, 480, 5355);

    lblCustItem = caption(f, "lblCustItem", "Customer Item", 0, 885);
    txtCustItem = textBox(f, "txtCustItem", 1140, 840, 2055);
    gkbCustItem = pictureButton(f, "gkbCustItem", "Mapped Customer Item Finder", 3205, 840);

    const auto right = Qt::AlignRight;
    lblQuantity = caption(f, "lblQuantity", "Quantity", 0, 1365);
    // No decimals yet: Form_Load allows four when fractional quantities are switched on.
    lmeQuantity = editBox(f, "lmeQuantity", 1140, 1320, 1095, TeskEditbox::Numeric, 0, right);
    lblAvail2 = caption(f, "lblAvail2", "Avail", 2370, 1365);
    lblAvail = valueBox(f, "lblAvail", 2800, 1320, 1095, true);
    lblBO2 = caption(f, "lblBO2", "BO", 4035, 1365);
    lblBO = valueBox(f, "lblBO", 4305, 1320, 1095, true);
    // The captions of the third and fourth columns start a little left and their boxes a
    // little right of the designed places, so each caption stands clear of its box.
    lblLocation = caption(f, "lblLocation", "Location", 5460, 1365);
    lmeLocation = editBox(f, "lmeLocation", 6300, 1320, 915, TeskEditbox::Uppercase);
    gkbLocation = pictureButton(f, "gkbLocation", "Location Finder", 7230, 1320);
    lblCost = caption(f, "lblCost", "Cost", 7620, 1365);
    // The 2 decimals given to the money boxes stand until Form_Load knows the currency. Discount %
    // and Margin are not in its list and keep the decimals set here.
    lmeCost = editBox(f, "lmeCost", 8265, 1320, 930, TeskEditbox::Numeric, 2, right);
    gkbCost = pictureButton(f, "gkbCost", "Item Cost Finder", 9210, 1320);

    lblExPrice = caption(f, "lblExPrice", "Unit Price", 0, 1725);
    lblExtPrice = valueBox(f, "lblExtPrice", 1140, 1680, 1095, true);
    // The captions of the second column and their boxes leave room for "Pricing UOM".
    lblQuanUOM = caption(f, "lblQuanUOM", "Quote UOM", 2625, 1725);
    txtQuanUOM = textBox(f, "txtQuanUOM", 3705, 1680, 1095);
    gkbQuanUOM = pictureButton(f, "gkbQuanUOM", "Unit of Measure Finder", 4815, 1680);
    lblPriceList = caption(f, "lblPriceList", "Price List", 5460, 1725);
    lmePriceList = editBox(f, "lmePriceList", 6300, 1680, 915, TeskEditbox::Uppercase);
    gkbPriceList = pictureButton(f, "gkbPriceList", "Price List Finder", 7230, 1680);
    lblProfit = caption(f, "lblProfit", "Profit", 7620, 1725);
    lmeProfit = editBox(f, "lmeProfit", 8265, 1680, 930, TeskEditbox::Numeric, 2, right);

    lblUnitPrice = caption(f, "lblUnitPrice", "Base Price", 0, 2085);
    lmeUnitPrice = editBox(f, "lmeUnitPrice", 1140, 2040, 1095, TeskEditbox::Numeric, 2, right);
    gkbUnitPrice = pictureButton(f, "gkbUnitPrice", "Unit Price Finder", 2250, 2040);
    lblPriceUOM1 = caption(f, "lblPriceUOM1", "Pricing UOM", 2625, 2085);
    lblPriceUOM = valueBox(f, "lblPriceUOM", 3705, 2040, 1095);
    lblCategory = caption(f, "lblCategory", "Category", 5460, 2085);
    lmeCategory = editBox(f, "lmeCategory", 6300, 2040, 915, TeskEditbox::Uppercase);
    gkbCategory = pictureButton(f, "gkbCategory", "Category Finder", 7230, 2040);
    lblMargin = caption(f, "lblMargin", "Margin", 7620, 2085);
    lmeMargin = editBox(f, "lmeMargin", 8265, 2040, 930, TeskEditbox::Percent, 2);

    lblTotal = caption(f, "lblTotal", "Ext Total", 0, 2445);
    lblItemTotal = valueBox(f, "lblItemTotal", 1140, 2400, 1095, true);
    lblShipDate = caption(f, "lblShipDate", "Exp Ship Date", 5280, 2445);
    lmeShip = editBox(f, "lmeShip", 6480, 2400, 1515, TeskEditbox::DateSys);
    gkbShip = pictureButton(f, "gkbShip", "Select Shipping Date", 8010, 2400);

    lblDisc = caption(f, "lblDisc", "Discount Amt", 0, 2805);
    // Its caption is the first column's longest: the box stands a little right of the others.
    lmeDiscount = editBox(f, "lmeDiscount", 1170, 2760, 1065, TeskEditbox::Numeric, 2, right);
    lblDiscPer = caption(f, "lblDiscPer", "Discount %", 2625, 2805);
    lmeDiscPercent = editBox(f, "lmeDiscPercent", 3705, 2760, 1095, TeskEditbox::Numeric, 5, right);
    lblWeight = caption(f, "lblWeight", "Ext Weight", 5280, 2805);
    lblExtWeight = valueBox(f, "lblExtWeight", 6480, 2760, 1515, true);
    lblWeightUnit = valueBox(f, "lblWeightUnit", 8040, 2760, 975);

    lblDiscTotal = caption(f, "lblDiscTotal", "Item Total", 0, 3165);
    lblDiscAmt = valueBox(f, "lblDiscAmt", 1140, 3120, 1095, true);
    lblLeadTime = caption(f, "lblLeadTime", "Lead Time", 2625, 3165);
    txtLeadTime = textBox(f, "txtLeadTime", 3705, 3120, 1995);
    chkItemCom = new QCheckBox(QStringLiteral("Comments/Instructons"), f);
    chkItemCom->setObjectName(QStringLiteral("chkItemCom"));
    ui::placeTwips(*chkItemCom, 5880, 3120, 2580, kRow); // its text whole before its button
    gkbItemCom = pictureButton(f, "gkbItemCom", "View and edit Comments/Instructions", 8505, 3120);
}

// Built below the buttons, at a top of 8520. The line page hides this frame; the charge page moves
// it up to 840, near the place of the item frame.
void frmDetails::buildChargeFrame() {
    fraMiscCharge = new QFrame(this);
    fraMiscCharge->setObjectName(QStringLiteral("fraMiscCharge"));
    ui::placeTwips(*fraMiscCharge, 120, 8520, 9600, 1335);
    QWidget* f = fraMiscCharge;
    lblMCLine = caption(f, "lblMCLine", "Line Number", 0, 45);
    const NavigationRow charges =
        navigationRow(f, "MC", "Misc. Charge", "Misc. Charge Finder", "Create New Misc. Charge");
    std::tie(gkbMCFirst, gkbMCPrevious, lmeMCLine, gkbMCNext, gkbMCLast, gkbMCFind, gkbMCNew) =
        std::tie(charges.first, charges.previous, charges.line, charges.next, charges.last,
                 charges.find, charges.add);
    lblMCInfo = caption(f, "lblMCInfo", " Miscellaneous Charge", 4440, 45);
    lblMCCode = caption(f, "lblMCCode", "Charge", 0, 520);
    lmeMCCode = editBox(f, "lmeMCCode", 1140, 480, 2055, TeskEditbox::Uppercase);
    gkbMCCode = pictureButton(f, "gkbMCCode", "Misc. Charge Code Finder", 3205, 480);
    txtMCCodeDesc = textBox(f, "txtMCCodeDesc", 3720, 480, 5475);
    lblMCAmount = caption(f, "lblMCAmount", "Amount", 0, 1000);
    lmeMCAmount =
        editBox(f, "lmeMCAmount", 1140, 960, 1335, TeskEditbox::Numeric, 2, Qt::AlignRight);
    lblGLLabel = caption(f, "lblGLLabel", "GL Account", 2760, 1005);
    lblGLAcct = valueBox(f, "lblGLAcct", 3720, 960, 1575);
    lblGLAcctDesc = valueBox(f, "lblGLAcctDesc", 5400, 960, 3810);
}

void frmDetails::clearTaxGrid() {
    // An optional lets the loading guard be held only when an editor exists, and still live until
    // the function returns, so that it covers the whole rebuild of the grid.
    std::optional<ui::GridEditor::Loading> quiet;
    if (m_taxEditor) {
        // The editor is put away first, because the cell it stands on is about to be emptied.
        m_taxEditor->hideEditor();
        quiet.emplace(*m_taxEditor);
    }
    msfgTax->Clear();
    // One heading row and five blank rows. The seven columns must match the seven headings in
    // kTaxFormat, which is applied last, once the columns exist.
    msfgTax->setRows(6);
    msfgTax->setCols(7);
    msfgTax->setFixedRows(1);
    msfgTax->setFormatString(kTaxFormat);
}

// Which status counts as open is a setting, not a fixed number, so the quote's status is compared
// with the configured id.
bool frmDetails::quoteOpen() const {
    return quotestore::defaultsInt("qdStatusOpen") == g_udtQuote.QuoteStatusID;
}

// Wider than quoteOpen: a quote in the revise status has its other boxes greyed by
// Disable_Controls, but its taxes can still be edited.
bool frmDetails::taxesEditable() const {
    return quoteOpen() || quotestore::defaultsInt("qdStatusRevise") == g_udtQuote.QuoteStatusID;
}

bool frmDetails::mayChangePrice() const {
    // Without a session nobody counts as ADMIN. The comparison is exact in case, after blanks
    // around the id are trimmed.
    const bool admin = g_objSession && g_objSession->userId().trimmed() == QStringLiteral("ADMIN");
    // Looked up before the two are combined, so the check also runs for ADMIN; folding it into the
    // return expression would skip it there.
    const bool right = modGeneral::Verify_UserPricePerm();
    return admin || right;
}

// A currency the ERP cannot give fails the caller's step, in the caller's own box.
int frmDetails::currencyDecimals(const QString& code) const {
    // A blank code stands for the company's home currency, provided there is a session to ask.
    QString c = code.trimmed();
    if (c.isEmpty() && g_objSession) c = g_objSession->company().homeCurrency;
    return currentSession().currency(c).decimals;
}

// Formats in m_strCurrency, so Form_Load has to set that before any amount is shown.
QString frmDetails::display(double amount) {
    return modGeneral::Display_AccpacCurrency(amount, m_strCurrency, false);
}

// ---- Loading.

void frmDetails::Form_Load() {
    // The whole load runs as one step under the reporter. Its order matters: the currency and the
    // price right come first, then the page is filled, and the hiding and greying that must win
    // over the page's own setup come last.
    modGeneral::reporter().run(QStringLiteral("frmDetails.Form_Load"), [&] {
        modGeneral::Set_ButtonStyle(*this);
        m_bolFormLoad = true;
        cboDetail->clear();
        cboDetail->addItems({QStringLiteral("Item"), QStringLiteral("Comment")});
        cboType->clear();
        cboType->addItems({QStringLiteral("Sage Accpac"), QStringLiteral("Bravanto")});
        // An id below 1 marks a quote that has no number to show yet.
        lblQuote->setText(g_udtQuote.QuoteID < 1 ? QStringLiteral(" ** New Quote **")
                                                 : ' ' + g_udtQuote.QuoteNumber);
        lblName->setText(' ' + m_strCustomer);
        // The quote's own currency counts only when multiple currencies are switched on.
        // Otherwise, or when the quote has none, the home currency is used.
        m_strCurrency = g_bolMultiCurrIC ? g_udtQuote.quCurCode.trimmed() : QString();
        if (m_strCurrency.isEmpty()) m_strCurrency = currentSession().company().homeCurrency;
        lmeQuantity->setDecimals(g_bolFractQty ? 4 : 0);
        const int decimals = currencyDecimals(m_strCurrency);
        for (TeskEditbox* b : {lmeMCAmount, lmeUnitPrice, lmeDiscount, lmeCost, lmeProfit})
            b->setDecimals(decimals);
        // Read once and kept, because Show_ItemFields and Enable_Controls use the stored answer
        // each time they run. It has to be known before the page is set up.
        m_bolPriceRight = mayChangePrice();
        if (g_intDetailsMode == 1)
            setupChargePage();
        else
            setupLinePage();
        // With Configure at 2 the discount, profit and margin boxes stay out of sight.
        // Show_ItemFields applies the same rule when it switches a line between item and comment,
        // so change both together.
        if (quotestore::defaultsInt("Configure") == 2)
            for (QWidget* w :
                 std::initializer_list<QWidget*>{lblDisc, lmeDiscount, lblDiscPer, lmeDiscPercent,
                                                 lblProfit, lmeProfit, lblMargin, lmeMargin})
                w->hide();
        if (!m_bolPriceRight) {
            lmeUnitPrice->setEnabled(false);
            gkbUnitPrice->hide();
        }
        // Comes after the page setup, so that the buttons and boxes the setup may have enabled end
        // up disabled on a quote that is not open.
        if (!quoteOpen()) Disable_Controls();
        // Filling the boxes is not an edit. Were the flag left set by the load, queryUnload would
        // save a line nobody touched.
        m_bolChanged = false;
        m_bolFormLoad = false;
        gkbSave->setEnabled(false);
    });
}

// Arranges the page first, then finds the record of m_intLine and fills the boxes from it. Without
// any detail records it stops after the layout.
void frmDetails::setupLinePage() {
    setWindowTitle(modStart::kProgramTitle +
                   QStringLiteral(" - Details (Items and Comments) and Taxes"));
    // Must come before the Hide_ calls: placeBelowItem takes its shift off the current height.
    ui::resizeTwips(*this, 9735, g_bolWinXP ? 8910 : 8805);
    fraMiscCharge->hide();
    // The two settings give four layouts. Customer item and discount both shown is the designed
    // one and needs no call; each of the other three combinations has its own function.
    const bool custItem = quotestore::defaultsInt("mdShowCustItem") == 1;
    const bool hideDiscount = quotestore::defaultsInt("mdHideDiscount") == 1;
    if (!custItem && !hideDiscount) Hide_CustItem();
    if (custItem && hideDiscount) Hide_Discount();
    if (!custItem && hideDiscount) Hide_CustItemDiscount();
    if (quotestore::defaultsInt("mdLeadTime") == 0) {
        lblLeadTime->hide();
        txtLeadTime->hide();
    }
    fraItem->show();
    if (!modGeneral::Records_Exist(g_rsDetails)) return;
    // Before the first or after the last record there is no current record to read a line number
    // from.
    if (g_rsDetails.bof() || g_rsDetails.eof()) g_rsDetails.moveFirst();
    const QVariant line = g_rsDetails.value("Line");
    // A record without a line number gets its position in the set, and m_intLine follows it, so
    // the page opens on this record and the search below is not needed.
    if (line.isNull()) {
        m_intLine = g_rsDetails.absolutePosition();
        g_rsDetails.setValue("Line", m_intLine);
    }
    if (runtime::toLong(g_rsDetails.value("Line")) != m_intLine) {
        // The search starts from the first record so that a line before the current one is found
        // too. If the line does not exist, the set ends at eof and the boxes are left unfilled.
        g_rsDetails.moveFirst();
        g_rsDetails.find(QStringLiteral("Line = %1").arg(m_intLine));
    }
    if (!g_rsDetails.eof()) {
        lmeLine->setText(QString::number(m_intLine));
        Display_ItemTax();
        Calculate_DetailTotal();
    }
    Set_LineButtons();
    const QVariant id = g_rsDetails.value("QuoteID");
    // Comes after Set_LineButtons, so it has the last word on the New button while the only line
    // still has a QuoteID of 0.
    if (g_rsDetails.recordCount() == 1 && runtime::toLong(id) == 0) gkbNew->setEnabled(false);
}

// Hides the item and location frames and closes the gap. The tax group row, its line and the grid
// all rise by 1320 twips (the grid from 4920 to 3600). The buttons rise by 2760, from 7920 to
// 5160, because the location frame's space goes as well.
void frmDetails::setupChargePage() {
    setWindowTitle(modStart::kProgramTitle + QStringLiteral(" - Misc. Charge Details and Taxes"));
    ui::resizeTwips(*this, 9735, g_bolWinXP ? 6150 : 6045);
    fraItem->hide();
    moveTopTwips(fraMiscCharge, 840);
    fraLocation->hide();
    for (QWidget* b : std::initializer_list<QWidget*>{gkbSave, gkbDelete, gkbClose})
        moveTopTwips(b, 5160);
    moveTopTwips(Line1, 3000);
    moveTopTwips(lblTaxGroup, 3225);
    moveTopTwips(lblTGDesc, 3180);
    moveTopTwips(lblTGDetail, 3180);
    moveTopTwips(msfgTax, 3600);
    fraMiscCharge->show();
    lmeMCLine->setText(QString::number(m_intLine));
    Display_MiscChargeTax(m_intLine - 1);
    Calculate_MiscChargeTotal(m_intLine - 1);
    Set_ChargeButtons();
    if (g_udtMiscCharge.size() == 1 && g_udtMiscCharge.front().QuoteID == 0)
        gkbMCNew->setEnabled(false);
}

// Moves the rows from the quantity row down, and what lies below the item frame.
void frmDetails::placeBelowItem(int shift) {
    // Goes by position, not by name, so a control added to a lower row moves too. The 5 twips
    // allow for rounding in topTwips. The customer item row, at 840 and 885, lies above the limit
    // and stays. The move is relative, so a second call would shift the rows again.
    for (QObject* o : fraItem->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && topTwips(w) >= 1320 - 5) moveTopTwips(w, topTwips(w) - shift);
    }
    // The last row moves from 3120 to 2760 and ends at 3075, which still fits in 3100.
    ui::resizeTwips(*fraItem, 9600, 3100);
    // These tops are fixed and already include a shift of 360: 7920 becomes 7560, and the grid's
    // 4920 becomes 4560. Another shift would move the rows and the window height but not these, so
    // they would have to be changed with it.
    for (QWidget* b : std::initializer_list<QWidget*>{gkbSave, gkbDelete, gkbClose})
        moveTopTwips(b, 7560);
    moveTopTwips(Line1, 3960);
    moveTopTwips(lblTaxGroup, 4185);
    moveTopTwips(lblTGDesc, 4140);
    moveTopTwips(lblTGDetail, 4140);
    moveTopTwips(msfgTax, 4560);
    moveTopTwips(fraLocation, 6120);
    resize(width(), height() - ui::twipsToPixels(shift, Qt::Vertical));
}

void frmDetails::Hide_CustItem() {
    for (QWidget* w : std::initializer_list<QWidget*>{lblCustItem, txtCustItem, gkbCustItem})
        w->hide();
    // 360 is the height of one row, the step from the item number at 480 to the customer item at
    // 840.
    placeBelowItem(360);
}

// Nothing moves up here, because the two discount rows also hold the weight and the lead time.
void frmDetails::Hide_Discount() {
    for (QWidget* w : std::initializer_list<QWidget*>{lblDisc, lmeDiscount, lblDiscPer,
                                                      lmeDiscPercent, lblDiscTotal, lblDiscAmt})
        w->hide();
    // The box captioned Item Total, the one after discount, has just been hidden, so the extended
    // total takes over its caption.
    lblTotal->setText(QStringLiteral("Item Total"));
}

void frmDetails::Hide_CustItemDiscount() {
    const std::initializer_list<QWidget*> discountRow{lblDisc,        lmeDiscount,  lblDiscPer,
                                                      lmeDiscPercent, lblDiscTotal, lblDiscAmt};
    // Hide_CustItem moves hidden controls as well. The tops are noted beforehand so the hidden
    // discount controls can be put back where they were.
    QList<int> tops;
    for (QWidget* w : discountRow)
        tops << topTwips(w);
    Hide_Discount();
    Hide_CustItem();
    // Both loops walk the same list, so the n-th noted top belongs to the n-th control.
    int i = 0;
    for (QWidget* w : discountRow)
        moveTopTwips(w, tops.at(i++));
}

// Switches the page between an item line and a comment line. A comment uses the item number box
// for its text, and the fields that only make sense for an item disappear.
void frmDetails::Show_ItemFields(bool visible) {
    lblItemNumber->setText(visible ? QStringLiteral("Item Number") : QStringLiteral("Comment"));
    // For a comment the box grows from 2055 to 8000 twips, over the places of the finder and the
    // description. From its left edge at 1140 it ends at 9140, inside the frame's 9600.
    lmeItemNumber->resize(ui::twipsToPixels(visible ? 2055 : 8000), lmeItemNumber->height());
    const auto follow = [visible](std::initializer_list<QWidget*> ws) {
        for (QWidget* w : ws)
            w->setVisible(visible);
    };
    follow({lblType, cboType, gkbItem, txtItemDesc, lblQuantity, lmeQuantity});
    // Optional fields are touched only when their setting shows them. Without this test, going
    // from a comment back to an item would bring up boxes that were hidden at load.
    if (quotestore::defaultsInt("mdShowCustItem") == 1)
        follow({lblCustItem, txtCustItem, gkbCustItem});
    // Availability and back order depend on both the setting and the line, so they are set in
    // either case.
    const bool verify = quotestore::defaultsInt("mdQtyVerify") == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{lblAvail2, lblAvail, lblBO2, lblBO})
        w->setVisible(verify && visible);
    follow({lblQuanUOM, txtQuanUOM, gkbQuanUOM, lblUnitPrice, lmeUnitPrice, lblExPrice, lblExtPrice,
            lblPriceUOM, lblPriceUOM1, lblTotal, lblItemTotal});
    // The finder would be a way to change the price, so it stays hidden from a user without that
    // right.
    gkbUnitPrice->setVisible(visible && m_bolPriceRight);
    const bool configure2 = quotestore::defaultsInt("Configure") == 2;
    // The discount boxes need both settings to agree: the discount not hidden, and Configure other
    // than 2. The total after discount depends on the first alone.
    if (quotestore::defaultsInt("mdHideDiscount") == 0) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{lblDisc, lmeDiscount, lblDiscPer, lmeDiscPercent})
            w->setVisible(visible && !configure2);
        follow({lblDiscTotal, lblDiscAmt});
    }
    follow({lblLocation, lmeLocation, gkbLocation, lblPriceList, lmePriceList, gkbPriceList,
            lblCategory, lmeCategory, gkbCategory, lblCost, lmeCost, gkbCost});
    for (QWidget* w : std::initializer_list<QWidget*>{lblProfit, lmeProfit, lblMargin, lmeMargin})
        w->setVisible(visible && !configure2);
    follow({lblShipDate, lmeShip, gkbShip, lblWeight, lblExtWeight, lblWeightUnit, chkItemCom,
            gkbItemCom});
    if (quotestore::defaultsInt("mdLeadTime") == 1) follow({lblLeadTime, txtLeadTime});
    // On a quote that is not open the enabled states belong to Disable_Controls, so only
    // visibility is changed. On an open one the taxes and locations are disabled for a comment
    // line.
    if (!quoteOpen()) return;
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblTaxGroup, msfgTax, fraLocation, msfgLocation})
        w->setEnabled(visible);
}

// Sets everything first and then corrects the exceptions, so the order of the blocks matters.
void frmDetails::Enable_Controls(bool enabled) {
    for (QWidget* w : findChildren<QWidget*>()) {
        const bool box = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w);
        if (box || qobject_cast<QLabel*>(w) || qobject_cast<ui::FlexGrid*>(w) ||
            qobject_cast<QPushButton*>(w))
            w->setEnabled(enabled);
        // A box greyed for the line before (the own item's customer number) is usable again.
        if (box && w != lmeFloat) ui::setBoxColour(*w, enabled);
    }
    // A check box is none of the classes tested in the loop, so it needs its own call.
    chkItemCom->setEnabled(enabled);
    // New, the line number box and Close stay usable even when enabled is false; otherwise the
    // user could neither leave the line nor close the window.
    if (g_intDetailsMode == 1) {
        gkbMCNew->setEnabled(true);
        lmeMCLine->setEnabled(true);
    } else {
        gkbNew->setEnabled(true);
        lmeLine->setEnabled(true);
    }
    gkbClose->setEnabled(true);
    // The loop has just given the price box back, so it is taken away again for a user without the
    // right, colour included. Its finder needs nothing here, being hidden for such a user.
    if (m_bolPriceRight) return;
    lmeUnitPrice->setEnabled(false);
    ui::setBoxColour(*lmeUnitPrice, false);
}

// Makes the page read only but leaves stepping through it possible. Push buttons are left out of
// the loop for that reason, and those that would change something are disabled by name further
// down.
void frmDetails::Disable_Controls() {
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))
            w->setEnabled(false);
    // The grids stay usable, their texts, headings included, in grey.
    const QColor grey = QApplication::palette().color(QPalette::Disabled, QPalette::Text);
    // Headings take their colour from the grid, cells from the palette. Both the active and the
    // inactive group are set, so the text does not change when the window loses focus.
    for (ui::FlexGrid* g : {msfgTax, msfgLocation}) {
        g->setForeColorFixed(grey);
        QPalette p = g->palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            p.setColor(group, QPalette::Text, grey);
        g->setPalette(p);
    }
    // The line number box was disabled with the other edit boxes and comes back, because it is a
    // way to reach another line.
    if (g_intDetailsMode == 1) {
        lmeMCLine->setEnabled(true);
        gkbMCNew->setEnabled(false);
        gkbMCCode->setEnabled(false);
    } else {
        chkItemCom->setEnabled(false);
        lmeLine->setEnabled(true);
        for (QWidget* b : std::initializer_list<QWidget*>{gkbNew, gkbLocation, gkbCategory,
                                                          gkbPriceList, gkbQuanUOM, gkbUnitPrice,
                                                          gkbCost, gkbItem, gkbCustItem, gkbShip})
            b->setEnabled(false);
    }
    // The heading labels, which say whose quote this is, go back to normal text after the loop
    // greyed them.
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblQuoteNum, lblQuote, lblCustomer, lblName, lblLine})
        w->setEnabled(true);
    gkbClose->setEnabled(true);
    gkbDelete->setEnabled(false);
    gkbSave->setEnabled(false);
    // The loop disabled this box too. It comes back when the quote's status still allows tax
    // changes.
    lmeFloat->setEnabled(taxesEditable());
}

// ---- Activation and closing.

void frmDetails::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A zero timer puts the focus work off until the window has finished showing, since
    // Form_Activate tests visibility. With this as its context, the call is dropped if the dialog
    // is destroyed first.
    QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

bool frmDetails::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate) {
        QWidget* now = QApplication::activeWindow();
        // Notes whether another window of this program took over. For a message box or another
        // program the flag stays false, so on return the focus remains on the box the user was in.
        m_bolAwayToWindow = now && now != this && !qobject_cast<QMessageBox*>(now);
    } else if (event->type() == QEvent::WindowActivate && m_bolAwayToWindow) {
        m_bolAwayToWindow = false;
        // While queryUnload is saving, a return to this window must not move the focus.
        if (isVisible() && !m_bolClosing) Form_Activate();
    }
    return ui::ClosingDialog::event(event);
}

// Puts the focus on the box where entry starts: the charge code, with its text selected, or the
// item number. If that box cannot be used, as on a quote that is not open, Close gets it.
void frmDetails::Form_Activate() {
    if (g_intDetailsMode == 1) {
        if (lmeMCCode->isEnabled()) {
            lmeMCCode->setFocus();
            lmeMCCode->selectAll();
            return;
        }
    } else if (lmeItemNumber->isEnabled() && lmeItemNumber->isVisible()) {
        lmeItemNumber->setFocus();
        return;
    }
    gkbClose->setFocus();
}

void frmDetails::gkbClose_Click() {
    // Saving is not done here, so the button goes the same way as the other means of closing.
    close();
}

// Closing, however the window closes, saves a changed line or charge first. A failed write keeps
// the window open on it; a quote that is not stored yet, or one that another workstation wrote
// meanwhile (no retry can store the edits), lets it close, its edits staying in the quote
// window's records for the quote's own save.
bool frmDetails::queryUnload(int) {
    // Escape and the close box take no focus: what was typed into the focused box is checked
    // here.
    if (QWidget* box = focusWidget(); box && !ui::LeaveGuard::validate(box)) return false;
    // Held up only for the duration of the save. It keeps the event handler from sending the focus
    // to the first box if a window opens and closes meanwhile.
    m_bolClosing = true;
    // An unchanged line counts as saved, and the save routine is not called for it.
    const bool saved = !m_bolChanged || gkbSave_Click();
    m_bolClosing = false;
    // The window stays only if three things hold: the save failed, the quote has an id, and nobody
    // else wrote it meanwhile. With a QuoteID of 0 it closes even after a failed save.
    if (!saved && g_udtQuote.QuoteID != 0 && !m_bolWrittenElsewhere) return false;
    // Must wait until closing is certain, because it hides the window and informs the host.
    Form_QueryUnload();
    return true;
}

void frmDetails::Form_QueryUnload() {
    // The host is told once per window. The flag is set before hiding and before the callback, so
    // a second call arriving during either of them returns at once.
    if (m_bolRefreshed) return;
    m_bolRefreshed = true;
    hide();
    // The host may have given no callback. It receives true if a change is still marked or edits
    // were kept, and false otherwise.
    if (m_host.refresh) m_host.refresh(m_bolChanged || m_bolEditsKept);
}
