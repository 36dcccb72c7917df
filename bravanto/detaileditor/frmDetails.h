#pragma once
#include "DetailFigures.h"

#include "platform/ui/ClosingDialog.h"

#include <QStringList>
#include <QVariant>
#include <functional>

class BV_APF;
class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TeskEditbox;
namespace ui {
class FlexGrid;
class GridEditor;
} // namespace ui

// The page the quote window opens the detail editor on: 0 detail lines, 1 charges.
extern int g_intDetailsMode;

// The editor of one detail line (page 0) or one miscellaneous charge (page 1) of the quote open
// in the quote window, with its taxes. It edits the quote window's own records in place
// (g_rsDetails, g_udtMiscCharge) and writes lines and charges to the quote database at once.
// Shown window-modal over the quote window; on closing it saves a changed line or charge and
// asks the quote window to refresh its grids and totals. Sources by topic: frmDetails.cpp
// (layout, loading, closing), _line (showing and moving), _figures (totals and entry boxes),
// _item (type and item entry), _save (save, delete, insert), _charge (the charge page).
class frmDetails : public ui::ClosingDialog {
    Q_OBJECT

public:
    // What the window needs of the quote window.
    struct Host {
        // Stores the quote header; afterwards g_udtQuote.QuoteID is not 0 when it is stored.
        std::function<void()> saveQuote;
        // Writes the six cells of a charge's row of the quote window's charge grid, if it has it.
        std::function<void(int row, const QStringList& cells)> showChargeRow;
        // After closing: the quote window refreshes its grids and totals. kept: the records hold
        // edits of the editor that were not stored, for the quote's own save.
        std::function<void(bool kept)> refresh;
        // The comments window of the current line (the side windows' frmDetComIn).
        std::function<void(QWidget* owner)> commentsWindow;
    };

    explicit frmDetails(Host host, QWidget* owner = nullptr);
    ~frmDetails() override;

    // Set by the quote window before showing.
    int m_intLine = 0;
    QString m_strCustomer;
    bool m_bolSaveAll = false;

    // Builds the page that g_intDetailsMode names and shows the line or charge m_intLine.
    void Form_Load();

    // ---- Showing and moving between lines (frmDetails_line.cpp).
    void Display_ItemTax();
    void Clear_DetailFields();
    // True when m_intLine was refused.
    bool Goto_DetailLine();
    void Set_LineButtons();
    void gkbFirst_Click();
    void gkbPrevious_Click();
    void gkbNext_Click();
    void gkbLast_Click();
    void gkbFind_Click();
    void gkbNew_Click();
    // The stock grid of the current line (frmDetails_stock.cpp).
    void Display_LocationDetails();
    // Confirms the typed line number (Enter, Tab, leaving); false keeps the focus in the box.
    bool lmeLine_Confirm();

    // ---- Figures and their boxes (frmDetails_figures.cpp).
    void Calculate_DetailTotal();
    void Calculate_ProfitMargin();
    bool lmeUnitPrice_Validate();
    bool lmeDiscount_Validate();
    bool lmeDiscPercent_Validate();
    bool lmeCost_Validate();
    bool lmeMargin_Validate();
    bool lmeProfit_Validate();
    bool lmeQuantity_Validate();
    bool txtQuanUOM_Validate();
    bool codeBox_Validate(TeskEditbox* box, const char* column);

    // ---- Finder buttons and the ship date (frmDetails_finders.cpp).
    void gkbQuanUOM_Click();
    void gkbUnitPrice_Click();
    void gkbCost_Click();
    void gkbPriceList_Click();
    void gkbLocation_Click();
    void gkbCategory_Click();
    void gkbShip_Click();
    void mvwDetail_DateClick(const QDate& date);
    bool lmeShip_Validate();
    QString Fetch_PriceListDefault(const QString& category);

    // ---- The tax grid (frmDetails_tax.cpp).
    void picFloat_Click(int row);
    void lmeFloat_DblClick();

    // ---- Type and item entry (frmDetails_item.cpp).
    void cboDetail_Click();
    void cboType_Click();
    bool commentsKeptOnTypeChange();
    void showKeptComments(bool kept);
    bool lmeItemNumber_Validate();
    bool txtCustItem_Validate();
    void gkbItem_Click();
    void gkbCustItem_Click();
    void gkbItemInfo_Click();
    void chkItemCom_Click();
    void gkbItemCom_Click();

    // ---- Saving and deleting (frmDetails_save.cpp).
    // True when nothing had to be written or everything was; false keeps the line or charge on
    // show with its edits.
    bool gkbSave_Click();
    void gkbDelete_Click();
    void Delete_DetailInfo();
    // Inserts an empty line after the current one; false when nothing changed.
    bool Rearrange_Details();

    // ---- The charge page (frmDetails_charge.cpp).
    void Display_MiscChargeTax(int index);
    void Calculate_MiscChargeTotal(int index);
    bool Goto_ChargeLine();
    void Set_ChargeButtons();
    void Delete_MiscChargeInfo(int index);
    void gkbMCFirst_Click();
    void gkbMCPrevious_Click();
    void gkbMCNext_Click();
    void gkbMCLast_Click();
    void gkbMCFind_Click();
    void gkbMCNew_Click();
    void gkbMCCode_Click();
    bool lmeMCCode_Validate();
    bool txtMCCodeDesc_Validate();
    bool lmeMCAmount_Validate();

    void gkbClose_Click();

    // ---- Layout procedures (frmDetails.cpp).
    void Hide_CustItem();
    void Hide_Discount();
    void Hide_CustItemDiscount();
    void Show_ItemFields(bool visible);
    void Enable_Controls(bool enabled);
    void Disable_Controls();

    // ---- Controls.
    QLabel* lblQuoteNum = nullptr;
    QLabel* lblQuote = nullptr;
    QLabel* lblCustomer = nullptr;
    QLabel* lblName = nullptr;
    QFrame* fraItem = nullptr;
    QLabel* lblLine = nullptr;
    QPushButton* gkbFirst = nullptr;
    QPushButton* gkbPrevious = nullptr;
    TeskEditbox* lmeLine = nullptr;
    QPushButton* gkbNext = nullptr;
    QPushButton* gkbLast = nullptr;
    QPushButton* gkbFind = nullptr;
    QPushButton* gkbNew = nullptr;
    QLabel* lblDType = nullptr;
    QComboBox* cboDetail = nullptr;
    QLabel* lblType = nullptr;
    QComboBox* cboType = nullptr;
    QLabel* lblItemNumber = nullptr;
    TeskEditbox* lmeItemNumber = nullptr;
    QPushButton* gkbItem = nullptr;
    QPushButton* gkbItemInfo = nullptr;
    QLineEdit* txtItemDesc = nullptr;
    QLabel* lblCustItem = nullptr;
    QLineEdit* txtCustItem = nullptr;
    QPushButton* gkbCustItem = nullptr;
    QLabel* lblQuantity = nullptr;
    TeskEditbox* lmeQuantity = nullptr;
    QLabel* lblAvail2 = nullptr;
    QLabel* lblAvail = nullptr;
    QLabel* lblBO2 = nullptr;
    QLabel* lblBO = nullptr;
    QLabel* lblLocation = nullptr;
    TeskEditbox* lmeLocation = nullptr;
    QPushButton* gkbLocation = nullptr;
    QLabel* lblCost = nullptr;
    TeskEditbox* lmeCost = nullptr;
    QPushButton* gkbCost = nullptr;
    QLabel* lblExPrice = nullptr;
    QLabel* lblExtPrice = nullptr;
    QLabel* lblQuanUOM = nullptr;
    QLineEdit* txtQuanUOM = nullptr;
    QPushButton* gkbQuanUOM = nullptr;
    QLabel* lblPriceList = nullptr;
    TeskEditbox* lmePriceList = nullptr;
    QPushButton* gkbPriceList = nullptr;
    QLabel* lblProfit = nullptr;
    TeskEditbox* lmeProfit = nullptr;
    QLabel* lblUnitPrice = nullptr;
    TeskEditbox* lmeUnitPrice = nullptr;
    QPushButton* gkbUnitPrice = nullptr;
    QLabel* lblPriceUOM1 = nullptr;
    QLabel* lblPriceUOM = nullptr;
    QLabel* lblCategory = nullptr;
    TeskEditbox* lmeCategory = nullptr;
    QPushButton* gkbCategory = nullptr;
    QLabel* lblMargin = nullptr;
    TeskEditbox* lmeMargin = nullptr;
    QLabel* lblTotal = nullptr;
    QLabel* lblItemTotal = nullptr;
    QLabel* lblShipDate = nullptr;
    TeskEditbox* lmeShip = nullptr;
    QPushButton* gkbShip = nullptr;
    QLabel* lblDisc = nullptr;
    TeskEditbox* lmeDiscount = nullptr;
    QLabel* lblDiscPer = nullptr;
    TeskEditbox* lmeDiscPercent = nullptr;
    QLabel* lblWeight = nullptr;
    QLabel* lblExtWeight = nullptr;
    QLabel* lblWeightUnit = nullptr;
    QLabel* lblDiscTotal = nullptr;
    QLabel* lblDiscAmt = nullptr;
    QLabel* lblLeadTime = nullptr;
    QLineEdit* txtLeadTime = nullptr;
    QCheckBox* chkItemCom = nullptr;
    QPushButton* gkbItemCom = nullptr;
    QFrame* Line1 = nullptr;
    QFrame* Line2 = nullptr;
    QLabel* lblTaxGroup = nullptr;
    QLabel* lblTGDesc = nullptr;
    QLabel* lblTGDetail = nullptr;
    ui::FlexGrid* msfgTax = nullptr;
    QFrame* fraLocation = nullptr;
    ui::FlexGrid* msfgLocation = nullptr;
    QPushButton* gkbSave = nullptr;
    QPushButton* gkbDelete = nullptr;
    QPushButton* gkbClose = nullptr;
    QFrame* fraMiscCharge = nullptr;
    QLabel* lblMCLine = nullptr;
    QPushButton* gkbMCFirst = nullptr;
    QPushButton* gkbMCPrevious = nullptr;
    TeskEditbox* lmeMCLine = nullptr;
    QPushButton* gkbMCNext = nullptr;
    QPushButton* gkbMCLast = nullptr;
    QPushButton* gkbMCFind = nullptr;
    QPushButton* gkbMCNew = nullptr;
    QLabel* lblMCInfo = nullptr;
    QLabel* lblMCCode = nullptr;
    TeskEditbox* lmeMCCode = nullptr;
    QPushButton* gkbMCCode = nullptr;
    QLineEdit* txtMCCodeDesc = nullptr;
    QLabel* lblMCAmount = nullptr;
    TeskEditbox* lmeMCAmount = nullptr;
    QLabel* lblGLLabel = nullptr;
    QLabel* lblGLAcct = nullptr;
    QLabel* lblGLAcctDesc = nullptr;
    // The tax grid's in-cell editor and its floating box.
    ui::GridEditor* m_taxEditor = nullptr;
    QLineEdit* lmeFloat = nullptr;
    // The ship date calendar, made when first opened.
    QCalendarWidget* mvwDetail = nullptr;

    // ---- Members.
    bool m_bolChanged = false;
    bool m_bolLoading = false;
    bool m_bolValueChanged = false;
    bool m_bolFormLoad = false;
    QString m_strCurrency;

    // The finders, replaceable by tests: the chosen line or charge number, 0 for none.
    std::function<int()> detailFinder;
    std::function<int()> chargeFinder;
    // The ERP charge code finder: the chosen code, "" for none.
    std::function<QString()> chargeCodeFinder;
    // The code finders of a line by kind ("UOM", "PriceList", "Location", "Category"): the
    // chosen code, "" for none; the price and cost lists ("Price", "Cost"): -1 for none.
    std::function<QString(const QString& kind)> codeFinder;
    std::function<double(const QString& kind)> amountFinder;

protected:
    bool queryUnload(int result) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void buildControls();
    void buildItemFrame();
    void buildChargeFrame();
    void connectControls();
    void connectItemBoxes();
    void connectChargeBoxes();
    void Form_Activate();
    void Form_QueryUnload();
    void setupLinePage();
    void setupChargePage();
    void placeBelowItem(int shift);
    bool quoteOpen() const;
    // The tax grid takes edits on a revised quote too.
    bool taxesEditable() const;
    bool mayChangePrice() const;
    // A box's check that runs when it is left after typing; false keeps the focus there.
    void validateOnLeave(QWidget* box, std::function<bool()> check);
    // The stored figures of the current line turned into the window's figures.
    detailfigures::LineInput lineInput();
    std::vector<detailfigures::TaxInput> taxInputs(const std::function<QString(int)>& lineClass,
                                                   const std::function<QString(int)>& included,
                                                   bool withBaseKinds);
    double pricingFactor();
    int currencyDecimals(const QString& code) const;
    QString display(double amount);
    void fillTaxRow(int row, const QVariant& taxClass, const QString& included);
    void clearTaxGrid();
    void clearItemFields();
    void showLineAt(int position);
    // 0 first, 1 previous, 2 next, 3 last.
    void stepTo(int step);
    void showItemFields(bool erp);
    void checkStock(detailfigures::StockEntry entry);
    void setupTaxEditor();
    void setupTabOrder();
    bool focusTaxGrid();
    bool tabRing(QObject* watched, bool back);
    void trackGridMode(QWidget* now);
    void setTaxClass(int row, const QString& taxClass);
    void applyPriceList(const QString& priceList);
    QString chooseCode(const QString& kind, const std::function<void(BV_APF&)>& find);
    // A price the user did not set follows the line, in the currency given; with
    // discountFollows the discount amount keeps its percentage.
    void repriceLine(QString currency, bool discountFollows = false);
    // Writes the current row, inserting it when not stored; false after a reported failure.
    bool writeCurrentLine();
    bool writeCharge(int index);
    // A write of the quote's rows, refused once another workstation wrote the quote since it was
    // read here; false after a reported failure or refusal.
    bool writeOfQuote(const std::function<bool()>& write);
    void markChanged();
    void boxTyped(QLineEdit* box);
    // What the window's own writes into its boxes change, as each box's change counts: the
    // line or charge marked changed, Save offered.
    struct Filled {
        bool marks = false;
        bool offersSave = false;
    };
    Filled fillBoxes(const std::function<void()>& fill);
    // A quote that is not open is only looked at: what is shown of it marks nothing.
    void takeFilled(Filled filled);
    // A figure the line's columns cannot hold was typed into box: the boxes show the line's
    // figures again, the box's text selected; false, so the focus stays.
    bool refuseFigure(QLineEdit* box);
    // Moves of the charge page share their tail.
    void showCharge(int line);
    // The four stepping buttons of the charge page; line 0 when there is nowhere to go.
    void stepToCharge(int line);
    // Saves a changed line before a move by a button; false when the move must not go on.
    bool saveBeforeMove();
    bool m_bolClosing = false;
    // A line left by its typed number kept edits that were not stored.
    bool m_bolEditsKept = false;
    // Another workstation wrote the quote since it was read here: no write of this window can be
    // stored any more, so closing is not held up by one.
    bool m_bolWrittenElsewhere = false;
    // The user may change prices: the base price, and the profit and margin that set it.
    bool m_bolPriceRight = false;
    bool m_bolRefreshed = false;
    // The activation went to another window of the program (a finder, the item information),
    // not to a message box or another program: coming back activates the window anew.
    bool m_bolAwayToWindow = false;
    // The tax grid side (comments controls, tax grid, charge amount, Close) had the focus last:
    // Tab and Shift+Tab then walk the ring from the buttons instead of the tab order.
    bool m_bolGridMode = false;
    Host m_host;
};
