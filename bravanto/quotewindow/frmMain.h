#pragma once
#include "platform/ui/ShownText.h"
#include "vevovado/SQLFinder.h"

#include <QDate>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QAction;
class QCheckBox;
class QColor;
class QComboBox;
class QCalendarWidget;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTabWidget;
class QToolBar;
class QToolButton;
class TeskEditbox;
namespace bvreport {
class Report;
}
namespace ui {
class FlexGrid;
class StatusBar;
} // namespace ui
// ---- ERP transfer (frmMain_transfer.cpp).
namespace adodb {
class Recordset;
}
namespace transfer {
class TransferLog;
class QuoteTransfer;
struct Host;
} // namespace transfer

// ---- Totals (frmMain_totals.cpp).
namespace modGeneral {
struct bvQuoteTotals;
}

// ---- Order optional fields (frmMain_optfields.cpp).
namespace optfields {
class OptionGrid;
}

// ---- Saving (frmMain_save.cpp).
namespace quotestore {
struct StoredQuote;
}

// ---- In-cell editing of the detail grid (frmMain_edit.cpp).
namespace ui {
class GridEditor;
struct GridColumn;
} // namespace ui

// The quote window: the program's main window from the sign-on until the program ends. It holds
// one quote at a time (none, a new one not stored yet, or a stored one), and owns the company
// and user switch; closing it ends the program. Its sources are split by topic: layout, menus,
// state (enabling and locking), new and clear, open and show, save and numbering, copy and
// revise, delete, recent quotes.
class frmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The quote finder: the chosen quote's id for a status filter (the finder library's
    // FindQuote), 0 when nothing was chosen. The library's finder unless a test sets its own.
    std::function<int(int statusFilter)> quoteFinder;

    // The outcome of the last company or user switch: True when it took place.
    bool m_bolSwitch = false;

    // ---- Public methods other windows call.
    void Reset_MainForm();
    void Clear_TheForm();
    // Writes the header when it changed; false when a write was refused or failed.
    bool Save_QuoteInfo();
    void Load_QuoteDefaults();
    void Set_StartupOptions();
    // Loads the company row again and reapplies the settings the defaults window can change.
    void Reload_QuoteDefaults();

    // ---- Opening and showing (frmMain_open.cpp).
    void Get_QuoteInfo(bool byID, int quoteID, const QString& quoteNumber);
    void Find_MSQuotes(int statusFilter);
    bool Check_QuoteUser(int quoteID, const QString& quoteNumber);
    // The customer's number and name are given for a customer just made in the window, empty
    // otherwise (they are looked up).
    void Show_QuoteInfo(const QString& customerNumber = QString(),
                        const QString& customerName = QString());
    void Check_Expired();
    void txtQuote_Enter();
    void txtQuote_Validate();

    // ---- New, cancel, close (frmMain_new.cpp).
    void mnuFileNew_Click();
    void mnuFileCancel_Click();
    void mnuFileClose_Click();
    void Reset_QuoteVariable();
    void clearShownFigures();

    // ---- Saving (frmMain_save.cpp, frmMain_numbering.cpp).
    // Saves the open quote in full, in one transaction; false when nothing or not all was
    // stored (the window then keeps every change).
    bool mnuFileSave_Click();
    // Offers to save before the open quote is replaced; false when a save failed.
    bool Check_ToSaveQuote();
    // Check_ToSaveQuote offers to save a new quote waiting for its number, or one numbered.
    bool offersNewQuoteSave() const;
    // Check_ToSaveQuote would write (or offer to write) the quote: a new one it offers to save,
    // or the changes of a quote with its customer.
    bool savesBeforeItGoes() const;
    bool Valid_QuoteNumber();
    QString Return_ReviseQNumber(int familyId, int suffixIndex);

    // ---- Copy and revise (frmMain_copy.cpp).
    void mnuFileCopyQuote_Click();
    void mnuFileCopyDetails_Click();
    void mnuFileCopyCustomer_Click();
    void mnuFileReviseCurrent_Click();
    void mnuFileReviseExisting_Click();
    void Get_CopyQuoteInfo(int sourceId, bool withLines, bool asRevision);
    void Get_CopyQuoteDetails(int sourceId);
    // A new row copied from the quote's address row of that id; 0 for none, or when the copy
    // failed (told in its box).
    int Copy_BillTo(int billToId);
    int Copy_ShipTo(int shipToId);
    void reviseFrom(int sourceId);
    int chooseCopySource();
    // The quote a copy or revision is made from is still stored. One deleted on another
    // workstation is said so in its box (made: "copied", "revised"); when it is the window's own
    // quote, the user keeps what the window holds as a new quote, saved at once, or has the
    // window cleared.
    bool copySourceStored(int sourceId, const char* made);
    // Marks the copied lines whose price changed since the source quote.
    void Check_CopyPrices();
    // The lines of g_rsDetails on the detail grid, their prices as they stand (a copy's).
    void showLinesKeepingPrices();
    // The lines of g_rsDetails on the detail grid, completed as a page fill completes them;
    // whether a price changed on the way.
    bool showLines();

    // ---- Delete (frmMain_delete.cpp).
    void mnuFileDelete_Click();

    // ---- Enabling and locking (frmMain_state.cpp).
    // Every control, or every quote command, on or off. Those in setAfter, which the caller
    // switches itself right after, are left as they are: they do not go on only to go off again.
    void Enable_AllControls(bool enabled, bool force, const QList<const QObject*>& setAfter = {});
    void Enable_QuoteMenus(bool enabled, const QList<const QObject*>& setAfter = {});
    // The window holding no quote: every control off but the quote number's.
    void Enable_QuoteNumberOnly();
    void enableInWindowColour(std::initializer_list<QWidget*> widgets);
    void Enable_QuoteHeader(bool enabled);
    void paintGridText(ui::FlexGrid& grid, int fromRow, const QColor& colour);
    void Lock_Controls(bool rejected);
    void Check_ExpiryDateLocking(bool force);
    // The text boxes below the central widget that are not edit boxes; found again only when
    // the window's widgets change.
    const QList<QLineEdit*>& plainTextBoxes();

    // ---- Tabs (frmMain_tabs.cpp): the page left and the page entered.
    void sstMain_Click(int left, int entered);
    void sstMain_GotFocus();
    bool sstMain_KeyDown(const QKeyEvent& key);
    // Grid mode: on while a grid, its editor or a control beside it has the focus; a header
    // control taking the focus ends it (Reset_TabStops), which puts the page's grids back.
    bool m_bolGridMode = false;
    void connectGridMode();
    void Reset_TabStops();
    void showPage(int page);
    void setPageShown(int page, bool shown);

    // ---- Print, export, e-mail and the Reports menu (frmMain_print.cpp). Each command says
    // whether the report library output anything.
    // The quote document's report file; empty when it is chosen in the Reports window.
    QString Retrieve_ReportName();
    bool mnuFilePrint_Click();
    bool mnuFileExport_Click();
    // Opens the e-mail window only after the quote was exported.
    bool mnuFileEmail_Click();
    void mnuReportSub_Click(int Index);
    // The order documents of the open quote; false when the output failed (a report not
    // configured prints nothing and counts as done).
    bool Print_OrderChecklist(bool silent);
    bool Print_PickingSlips(bool silent);
    bool Print_OrderConfirmation(bool silent);
    // Whether the quote's confirmation or picking slips have been printed.
    bool Check_ConfirmationFlag(int quoteId);
    bool Check_PickSlipFlag(int quoteId);

    // ---- Recent quotes (frmMain_mru.cpp).
    void Get_MRUList();
    void Update_MRUList();
    void mnuQuoteSub_Click(int Index);

    // ---- Menus and toolbar (frmMain_menus.cpp).
    void mnuFileRefresh_Click();
    void mnuFileCompany_Click();
    void mnuFileUser_Click();
    void mnuFileExit_Click();
    void mnuConfigSub_Click(int Index);
    void mnuOptionsSub_Click(int Index);
    void mnuHelpSub_Click(int Index);
    void mnuPopupSub_Click(int Index);
    void tlbMain_ButtonClick(int index);

    // ---- Side windows behind the replaceable members (frmMain_sidewindows.cpp).
    void connectSideWindows();
    void gkbHistory_Click();

    // ---- Order documents of the ERP's own reports (frmMain_erpdocuments.cpp).
    bool Print_AccpacPickSlip();
    bool Print_AccpacConfirmation();
    bool erpDocumentRange(const char* setting, const QString& kind, QString& file);

    // ---- The header's month calendar (frmMain_calendar.cpp).
    QCalendarWidget* mvwBV = nullptr;
    // Which box the calendar fills: 0 ship date, 1 expiry date.
    int m_intCalendar = 0;
    void connectCalendar();
    void gkbShip_Click();
    void gkbExpiry_Click();
    void mvwBV_DateClick(const QDate& date);
    void showCalendar(const QDate& shown, const QPoint& topLeft);

    // ---- Own customer window (frmMain_customerwindow.cpp).
    // Opens the customer window for a new customer; the number and name of a stored one, or
    // false when none was stored.
    bool Run_NewCustomerWindow(QString& number, QString& name);
    void Show_CustomerWindow();

    // ---- Own item window (frmMain_itemwindow.cpp).
    void Show_ItemWindow();

    // ---- Controls (frmMain_layout.cpp builds them).
    QLabel* lblMain[5]{};
    QLineEdit* txtQuote = nullptr;
    QPushButton* gkbQuote = nullptr;
    QComboBox* cboFrom = nullptr;
    TeskEditbox* lmeCustomer = nullptr;
    QPushButton* gkbCustomer = nullptr;
    QPushButton* gkbNewCustomer = nullptr;
    QPushButton* gkbDetCustomer = nullptr;
    QLabel* lblCompany = nullptr;
    QLabel* lblQuote[12]{};
    QLineEdit* txtPONumber = nullptr;
    QComboBox* cboStatus = nullptr;
    QComboBox* cboType = nullptr;
    QComboBox* cboConfidence = nullptr;
    QLabel* lblQuoteDate = nullptr;
    TeskEditbox* lmeLocation = nullptr;
    QPushButton* gkbLocation = nullptr;
    QLabel* lblLocName = nullptr;
    TeskEditbox* lmeShipToLoc = nullptr;
    QPushButton* gkbShipToLoc = nullptr;
    QPushButton* gkbFindShipTo = nullptr;
    QPushButton* gkbDetShipToLoc = nullptr;
    TeskEditbox* lmeShip = nullptr;
    QPushButton* gkbShip = nullptr;
    TeskEditbox* lmeExpiry = nullptr;
    QPushButton* gkbExpiry = nullptr;
    QLineEdit* txtDesc = nullptr;
    QLineEdit* txtReference = nullptr;
    QCheckBox* chkTranComm = nullptr;
    QCheckBox* chkPickSlip = nullptr;
    QCheckBox* chkConfirm = nullptr;
    QLabel* lblACCPACNum = nullptr;
    QLabel* lblDateTransfer = nullptr;
    QLabel* lblWeightUnit = nullptr;
    // Customer page.
    QLineEdit* txtContact = nullptr;
    TeskEditbox* lmeShipVia = nullptr;
    QLineEdit* txtShipViaDesc = nullptr;
    QLineEdit* txtFOB = nullptr;
    QComboBox* cboCustType = nullptr;
    TeskEditbox* lmePriceList = nullptr;
    TeskEditbox* lmeTaxGroup = nullptr;
    TeskEditbox* lmeTermsCode = nullptr;
    QLineEdit* txtTerritory = nullptr;
    QLineEdit* txtEmail = nullptr;
    // Rates and totals pages.
    TeskEditbox* lmeRateType = nullptr;
    TeskEditbox* lmeRateDate = nullptr;
    TeskEditbox* lmeExchange = nullptr;
    QPlainTextEdit* txtNotes = nullptr;
    // Rejected page.
    QComboBox* cboReason = nullptr;
    QPlainTextEdit* txtLostNotes = nullptr;
    // Grids, the in-cell editor, the detail scroll bar.
    ui::FlexGrid* msfgMain = nullptr;
    ui::FlexGrid* msfgLocation = nullptr;
    ui::FlexGrid* msfgTax = nullptr;
    ui::FlexGrid* msfgCharge = nullptr;
    ui::FlexGrid* msfgSSplit = nullptr;
    ui::FlexGrid* flgOption = nullptr;
    TeskEditbox* lmeFloat = nullptr;
    QScrollBar* vsbMain = nullptr;
    // The comments button of a line just given comments, below the grid's left end.
    QToolButton* picDetail = nullptr;
    QPushButton* gkbItemTax = nullptr;
    QPushButton* gkbHistory = nullptr;
    QPushButton* gkbMiscTax = nullptr;
    QPushButton* gkbCreditInfo = nullptr;
    QTabWidget* sstMain = nullptr;
    ui::StatusBar* pdsMain = nullptr;
    QToolBar* tlbMain = nullptr;
    // Toolbar buttons 1 to 9 (index 0 unused): Refresh, New, Save, Calculate, Print, Transfer,
    // Customers, Items, Help.
    std::array<QAction*, 10> tlbButton{};

    // ---- Menus; arrays are addressed by the entries' indexes.
    QMenu* mnuFile = nullptr;
    QAction* mnuFileRefresh = nullptr;
    QAction* mnuFileCalculate = nullptr;
    QAction* mnuFileCreditNote = nullptr;
    QAction* mnuFileNew = nullptr;
    QAction* mnuFileSave = nullptr;
    QAction* mnuFileCancel = nullptr;
    QAction* mnuFileDelete = nullptr;
    QAction* mnuFileClose = nullptr;
    QAction* mnuFileTransfer = nullptr;
    QAction* mnuFileAutoTransfer = nullptr;
    QMenu* mnuFileLog = nullptr;
    QAction* mnuFileLogView = nullptr;
    QAction* mnuFilePrint = nullptr;
    QMenu* mnuFilePrintOrder = nullptr;
    QAction* mnuFilePrintOrderChecklist = nullptr;
    QAction* mnuFilePrintOrderPickSlip = nullptr;
    QAction* mnuFilePrintOrderConfirm = nullptr;
    QAction* mnuFileExport = nullptr;
    QAction* mnuFileEmail = nullptr;
    QMenu* mnuFileRevise = nullptr;
    QAction* mnuFileReviseCurrent = nullptr;
    QAction* mnuFileReviseExisting = nullptr;
    QMenu* mnuFileCopy = nullptr;
    QAction* mnuFileCopyQuote = nullptr;
    QAction* mnuFileCopyDetails = nullptr;
    QAction* mnuFileCopyCustomer = nullptr;
    QMenu* mnuFileOF = nullptr;
    QAction* f7 = nullptr;
    QAction* mnuFileNewCustomer = nullptr;
    QAction* mnuFileBravantoCustomer = nullptr;
    QAction* mnuFileAccPacCustomer = nullptr;
    QAction* mnuFileCompany = nullptr;
    QAction* mnuFileUser = nullptr;
    QAction* mnuFileExit = nullptr;
    QMenu* mnuQuote = nullptr;
    std::array<QAction*, 21> mnuQuoteSub{};
    QMenu* mnuDetails = nullptr;
    std::array<QAction*, 13> mnuDetailSub{};
    QMenu* mnuReport = nullptr;
    std::array<QAction*, 18> mnuReportSub{};
    QMenu* mnuConfig = nullptr;
    std::array<QAction*, 18> mnuConfigSub{};
    QMenu* mnuOptions = nullptr;
    std::array<QAction*, 18> mnuOptionsSub{};
    QMenu* mnuHelp = nullptr;
    std::array<QAction*, 4> mnuHelpSub{};
    QMenu* mnuPopup = nullptr;
    std::array<QAction*, 13> mnuPopupSub{};
    QMenu* mnuPopDetail = nullptr;
    std::array<QAction*, 10> mnuPopDetSub{};
    QMenu* mnuPopMisc = nullptr;
    std::array<QAction*, 7> mnuPopMiscSub{};

    // ---- Form members shared by the window's sources.
    bool m_bolQuoteChanged = false;
    bool m_bolDetailChanged = false;
    bool m_bolChargeChanged = false;
    bool m_bolLostChanged = false;
    bool m_bolOptChanged = false;
    bool m_bolLoading = false;
    bool m_bolValueChanged = false;
    bool m_bolNewQuote = false;
    bool m_bolRevise = false;
    bool m_bolCopy = false;
    bool m_bolCopyComIn = false;
    int m_lngCopyQuoteID = 0;
    bool m_bolFormLoad = false;
    int m_intDetailsCall = 0;
    int m_intActiveGrid = 0;
    short m_intSplitCount = 0;
    QString m_strOEVersion;
    QString m_strCustName;
    // A revision numbered by the save waits for its family to be marked once it is stored.
    int m_lngReviseFamily = 0;

    struct MRUEntry {
        int id = 0;
        QString quote;
        QString customer;
    };
    std::array<MRUEntry, 10> m_udtMRU{};

    // Writes a hint into the status bar's first panel.
    void showStatus(const QString& text);
    // Writes the control's hint as the mouse moves over it.
    void hintOnMouse(QWidget* control, std::function<QString()> hint);
    void hintOnMouse(QWidget* control, const QString& hint);
    // The hints of the header's boxes, finder buttons and labels (frmMain_hints.cpp).
    void connectHints();
    // What a control writes as it takes the focus is its hint: when the focus moves on to a
    // control that writes none, the panel is emptied (frmMain_hints.cpp).
    bool takeFocusHint(QWidget* control, const std::function<bool()>& focusIn);
    void focusMoved(QWidget* old, QWidget* now);
    // The hint of the control that has the focus again, or none, once work that wrote its
    // progress into the panel ended with nothing to say.
    void showFocusHint();
    struct FocusHint {
        QPointer<QWidget> control;
        quint64 write = 0; // m_statusWrites when it was written
        QString text;
    };
    FocusHint m_focusHint;
    quint64 m_statusWrites = 0;

    // ---- Customer, addresses, status, credit and quotas (frmMain_customer*.cpp,
    // frmMain_status*.cpp, frmMain_credit*.cpp, frmMain_quota*.cpp).
    // Windows and finders of other areas, replaceable by tests; an unset one does nothing.
    // The ERP customer finder: seed kind (CustType) and seed; the chosen number, "" for none.
    std::function<QString(int seedKind, const QString& seed)> erpCustomerFinder;
    // The own customer finder: the chosen CustomerID, 0 for none.
    std::function<int()> ownCustomerFinder;
    // The ERP ship-to location finder of a customer: the chosen code, "" for none.
    std::function<QString(const QString& customer)> shipToFinder;
    // The address window (mode 0 ship-to, 1 bill-to) over the quote's row id (0 none), with the
    // customer number shown; the id it hands back, 0 for none.
    std::function<int(int mode, int id, const QString& customer)> shipBillToWindow;
    // The customer window opened for a new customer; it copies a saved one into g_udtQuote and
    // hands back its number and name; false when no customer was stored.
    std::function<bool(QString& newNumber, QString& newName)> newCustomerWindow;
    // The information window: mode, ERP customer number, own CustomerID.
    std::function<void(int mode, const QString& apCustomer, int bvCustomer)> infoWindow;
    // The update-quotas and quota-history windows.
    std::function<void(const QString& quoteNumber)> updQuotasWindow;
    std::function<void()> quotaHistoryWindow;
    // Steps of the totals and pricing area, run when set.
    std::function<void(bool automatic, bool credit)> calculateQuoteTotals;
    std::function<void()> checkItemPricing;
    std::function<void(const QString& priceList, bool noQuestion)> checkDetailsPriceList;
    std::function<void()> showDetailAmounts;
    std::function<void()> showTaxesAndSplit;
    // The exchange rate of a rate type and source currency against the home currency.
    std::function<double(const QString& rateType, const QString& currency)> currencyRate;

    QLabel* lblBillTo = nullptr;
    QLabel* lblShipTo = nullptr;
    QPushButton* gkbBillTo = nullptr;
    QPushButton* gkbShipTo = nullptr;
    QPushButton* gkbCopyBillTo = nullptr;
    QLabel* lblCreditCaption = nullptr; // "Available Credit"
    QLabel* lblCredit = nullptr;
    QLabel* lblQuotaCaption = nullptr; // "Available Quota"
    QLabel* lblQuota = nullptr;
    QPushButton* gkbQuota = nullptr;
    QPushButton* gkbUpdQuotas = nullptr;
    QPushButton* gkbQuChangeHist = nullptr;
    QLabel* lblDateLost = nullptr;
    QLabel* lblPLDetail = nullptr;
    QLabel* lblTGDetail = nullptr;
    QLabel* lblTCDetail = nullptr;
    QPushButton* gkbShipVia = nullptr;
    QPushButton* gkbPriceList = nullptr;
    QPushButton* gkbTaxGroup = nullptr;
    QPushButton* gkbTermsCode = nullptr;
    QPushButton* gkbTerritory = nullptr;
    // The ship date's line step (the detail lines' area): lines dated earlier take the date.
    std::function<void()> checkDetailShipDate;

    QString m_strOldCustomer;
    int m_lngCustFindType = 0;
    bool m_bolCustExport = false;
    bool m_bolNoCateQuota = false;
    bool m_bolQtyChanged = false;

    // Customer source and entry.
    void cboFrom_Click();
    bool lmeCustomer_Validate();
    void lmeCustomer_GotFocus();
    void gkbCustomer_Click();
    void lmeCustomer_F5();
    void mnuFileAccPacCustomer_Click();
    void mnuFileBravantoCustomer_Click();
    void gkbNewCustomer_Click();
    void gkbDetCustomer_Click();
    void cboCustType_Click();
    // The customer commands of a source: the finder button's tip, the new-customer commands and
    // the finder entries of each source.
    void showCustomerSource(bool own);
    // Ship-to locations are an ERP customer's: the box, in the window colour or the button face,
    // and its buttons.
    void enableShipToLocations(bool on);
    // Setting a customer and its defaults.
    void SetNew_APCustomer(const QString& customerNumber);
    void SetNew_BVCustomer(int customerId, const QString& customerNumber);
    // True when the customer was found and read.
    bool Get_APCustomerInfo(const QString& customerNumber);
    bool Get_BVCustomer(int customerId, const QString& customerNumber);
    void takeCustomerTaxes();
    void Get_BVDefaultAddress(int customerId);
    void Show_CustomerInfo();
    bool Check_CustOnHold();
    // The customer side of Show_QuoteInfo: address panels, ship-to location, credit, quota.
    void Show_CustomerSide();
    // Address panels and ship-to locations.
    void Get_AccPacBillTo(const QString& customerNumber);
    void Get_BVBillTo(int id);
    void Get_BVShipTo(int id);
    void gkbBillTo_Click();
    void gkbShipTo_Click();
    void gkbCopyBillTo_Click();
    bool Get_AccPacShipTo(const QString& customerNumber, const QString& location, bool defaults);
    bool Check_ShipToLocation(const QString& customerNumber, const QString& location);
    void Clear_AccPacShipTo(const QString& customerNumber);
    bool Check_ShipToLoc();
    QString Get_PrimaryShipToLoc();
    void gkbShipToLoc_Click();
    void gkbFindShipTo_Click();
    // The ship-to location finder of both buttons; a failure is told under the button's name.
    void findShipToLocation(const QString& procedure);
    bool lmeShipToLoc_Validate();
    // Status workflow and header choice boxes.
    void cboStatus_Click();
    // Whether the status box may move the quote from its held status to a status id.
    bool statusMoveAllowed(int toStatus) const;
    void Offer_StatusMoves();
    // Credit, overdue invoices, customer level.
    void Get_CreditInfo(const QString& customerNumber, int customerId);
    void gkbCreditInfo_Click();
    void Check_OverDueInvoice(const QString& customerNumber);
    void Fetch_CIGLevel();
    // Quotas.
    void Get_QuotaInfo(const QString& customerNumber, const QDate& date);
    double Fetch_QuotaUsed();
    bool Under_Quota(const QString& category, double quantity);
    double Get_SumQuota();
    bool Verify_LineChange(int line, int changeId);
    void gkbQuota_Click();
    void Adjust_Quota(bool refresh);
    void quotaAfterLineSave();
    // Whether quotaAfterLineSave has work to do: it reads the lines written so far.
    bool quotaAfterLineSavePending() const;
    void Load_QuotaChanges(const QString& customerNumber);
    void Track_ShippedQuota(const QString& customerNumber);
    void Update_QuotaFromDeletion(bool wholeQuote);
    void Show_UpdQuotasButton(bool show, bool enable);
    void gkbUpdQuotas_Click();
    void gkbQuChangeHist_Click();
    void Show_QuotaHistoryButton();
    // Header code, date and text boxes.
    void connectHeaderBoxes();
    // The leave check of a code box (location, price list, ship via, tax group, terms code).
    bool codeBox_Validate(TeskEditbox* box);
    bool txtTerritory_Validate();
    // A header box's caption in red, as the transfer marks a required box it finds empty, or
    // back in the window's colour.
    static void markCaption(QLabel* caption, bool red);
    QLabel* territoryCaption() const;
    bool txtEmail_Validate();
    bool txtContact_Validate();
    bool txtPONumber_Validate();
    bool lmeShip_Validate();
    void txtReference_Tab(bool backward);
    void gkbLocation_Click();
    void gkbPriceList_Click();
    void gkbShipVia_Click();
    void gkbTaxGroup_Click();
    void gkbTermsCode_Click();
    void gkbTerritory_Click();
    // Creates the controls of these areas and connects them (frmMain_layout.cpp calls it).
    void buildCustomerSide();
    void connectCustomer();
    void connectAddresses();
    void connectStatus();
    void connectCreditAndQuota();
    void placeOnHold();
    void openLostDetail();
    void countOrders(const QString& customer);
    // The credit check's ERP views, kept open between checks (frmMain_credit.cpp).
    struct CreditViews;
    CreditViews& creditViews();
    std::shared_ptr<CreditViews> m_creditViews;
    void Track_QuotaChanges(const QString& customerNumber);
    // The customer checks of a quote being opened (hold, overdue invoices, level);
    // whether the ERP hold put the quote on hold.
    bool Open_CustomerChecks();
    // Runs a handler for one kind of event (QEvent::Type) of a widget; true takes the event.
    void watchEvent(QWidget* widget, int type, std::function<bool(QEvent*)> handler);
    // ---- Detail lines: loading, page fill, paging, comment boxes (frmMain_detail*.cpp,
    // frmMain_grid*.cpp).
    // Loads the quote's lines into g_rsDetails and shows the first page; false when it has none.
    bool Get_DetailRecordset(int QuoteID, const QString& Currency);
    // Adds the grid rows of one page not shown yet; firstLine below 1 becomes 1.
    void Fill_MainGrid(int& firstLine, const int& pageRows, QString& currency);
    // Completes the current line from its ERP item and prices it again where allowed.
    void Fetch_ItemDetails(QString& currency, short flag);
    bool needsItemRead() const;
    // The status box names the quote's status "Transferred": its prices are the ordered ones.
    bool shownTransferred() const;
    int Return_TwipsFromPixels(int pixels) const;
    void Hide_FloatingControls();
    void Remove_CommentTextBoxes();
    void Reset_CommentTextboxes(bool scrolled);
    int firstRowInView() const;
    int lastRowInView() const;
    void vsbMain_Change();
    void msfgMain_Scroll();
    // The comment boxes laid again over the comment lines now in view, and the paging bar on
    // the line at the grid's top.
    void followGridScroll();
    void msfgMain_MouseDown(int button, int shift, int x, int y);
    void msfgMain_MouseUp(int button, int shift, int x, int y);
    // The currency the page fill prices in: the quote's with multicurrency inventory, else home.
    QString fillCurrency() const;
    // m_lngPageRows from the grid's height; the paging state and vsbMain from the line count.
    void setPageRows();
    void setPaging();
    void refillAfterResize();
    // A new size or state of the window: the lines paged anew, the page shown set up again.
    void Form_Resize();
    // The page left, for sstMain_Click, when a page is only set up again.
    static constexpr int kNoPageLeft = -1;
    int m_lngPageRows = 10;
    int m_lngTopRecord = 1;
    int m_lngPageCount = 0;
    short m_intCommentBoxes = -1;
    bool m_bolResizing = false;
    bool m_bolTabMove = false;
    bool m_bolHeaderClick = false;
    bool m_bolNTCItem = false;
    // The comment text boxes laid over comment lines; box i belongs to the line whose deSelected
    // is i among the lines in view (a line out of view keeps the index it was last laid with).
    QList<QLineEdit*> txtComment;
    // Builds the comment box, item refresh and paging connections of the detail grid.
    void connectDetailGrid();
    void refreshLineItem(QString& currency);
    void showDetailPage(QString currency);
    void layCommentBox(int row);
    // A box of its own for the next comment line; the first stands from the start, and every
    // later one is enabled as the first is.
    void addCommentBox();
    void commentBoxEntered(int box);
    // Comment boxes and the paging bar laid over the detail grid (frmMain_layout.cpp), the
    // left column following the entered one (frmMain_edit.cpp), the comment boxes' keys and
    // the mark of a Tab move onto a line (frmMain_grid_keys.cpp).
    double Get_CommentWidth() const;
    void placeCommentBox(QLineEdit& box, int row) const;
    void relayCommentBoxes();
    // A box in use and the grid row it lies over, both ways: its row (0 for none), the box over
    // a row (-1 for none), the comment line under a box (0 for none).
    int commentBoxRow(int box) const;
    int commentBoxOver(int row) const;
    int commentLineOf(int box) const;
    void Position_FloatingScrollBar();
    void followEnteredColumn(int col, bool editable);
    void connectCommentBox(QLineEdit& box);
    bool txtComment_KeyDown(int keyCode, bool backward);
    void markLineCell(int row, int col);
    bool lineButtonTab(QPushButton* button, QEvent* event);
    void txtComment_Change(int index);
    void Check_DetailColours(int row);

    // ---- In-cell editing, inserting and deleting lines (frmMain_edit*.cpp).
    ui::GridEditor* m_detailEditor = nullptr;
    // The customer's category quota allows the quantity (Under_Quota); none: no quotas checked.
    std::function<bool(const QString& category, double quantity)> underQuota;
    int m_intCurrentRow = -1;
    bool m_bolMissingItem = false;
    // The edited cell is an item line's Item Number, blank and left as it was entered.
    bool itemNumberLeftBlank(bool valueChanged);
    // The same for the header save, which commits the detail grid's cell.
    bool headerSaveMeetsBlankItemNumber();
    static void showMissingItemNumber();
    // A copy keeps the source's prices on screen until the copied-price check has run.
    bool m_bolKeepLinePrices = false;
    void setupDetailEditor();
    void msfgMain_EnterCell();
    // The leave of an edited cell: false refuses the typed text (the user stays in the cell).
    bool msfgMain_LeaveCell(int row, int col, QString& text);
    void msfgMain_KeyDown(int& keyCode, int shift);
    // The lines may be edited: the quote is open or revised.
    bool linesEditable() const;
    bool mayChangePrice() const;
    // Writes the cells of an item line's row from the current line: from the quantity on, or
    // with itemCells every cell (the line received its item).
    void showLineRow(int row, QString& currency, bool itemCells = false);
    // Writes the current line when it holds a comment or an item; true when written.
    bool Save_CurrentLine();
    // The current line is a comment or names an item: a line worth storing.
    static bool lineToWrite();
    // Adds an item (20) or comment (21) line after the current row, or at the end.
    void Add_OneItem(short lineType, bool atEnd);
    // The same on any quote; marksChanged: the quote and its lines count as changed.
    void addLine(short lineType, bool atEnd, bool marksChanged);
    void fillToLastLine();
    void Delete_DetailInfo(int row);
    void afterDetailDeleted();
    void Check_QtyOnHand();
    void showStockCells(int row);
    static QString quantityShown(double quantity);
    // The leave of each column: t the trimmed typed text, text what the cell then shows.
    bool leaveItemNumber(int row, const QString& t, QString& text, QString& currency);
    bool leaveCustomerItem(int row, const QString& t, QString& text, QString& currency);
    bool leaveQuantity(int row, const QString& t, QString& text, QString& currency);
    bool leaveUnit(int row, const QString& t, QString& text, QString& currency);
    bool takeUnit(int row, const QString& t, QString& text, QString& currency);
    void saveTypedLine(int row);
    bool refuseCode();
    bool leavePrice(int row, const QString& t, QString& text, QString& currency);
    bool leaveAmounts(int row, int col, const QString& t, QString& text, QString& currency);
    bool leaveOther(int row, int col, const QString& t, QString& text, QString& currency);
    // ---- Detail grid keys and menus, finders, colours, location quantities, column widths
    // (frmMain_grid_keys.cpp, frmMain_detail_finder.cpp, frmMain_detail_colours.cpp,
    // frmMain_grid_location.cpp, frmMain_grid_widths.cpp).
    // The cost and sale-price checks of the totals area; while unset the price passes and no
    // item is on sale.
    std::function<bool(const QString& item, const QString& location, double price)> checkCost;
    std::function<bool(const QString& currency, const QString& item, const QString& priceList)>
        checkSalePrice;
    // The column the next cell entry returns to after a refused entry; -1 none.
    int m_intReturnCol = -1;
    bool m_bolRestoreGrid = false;
    int m_intTopRow = 0;
    int m_intLeftCol = 0;
    void connectDetailKeys();
    void msfgMain_DblClick();
    void msfgMain_KeyPress(int& keyAscii);
    void picDetail_Click();
    // Where Tab (or Shift+Tab) leads from a detail cell; false when it leaves the grid.
    bool detailTabStop(int& row, int& col, bool backward) const;
    void detailLeftGrid(bool backward);
    // Empties the item of the current line; 21 makes it a comment line.
    void Clear_ItemDetails(short lineType);
    void writeBlankLine(short lineType);
    void Find_DetailItem();
    bool Not_Mapped(const QString& custItem, const QString& apItem, const QString& customer);
    void Map_CurrentDetailItem();
    void Check_DetailShipDate();
    // The detail grid's finder button: the pick of the current column.
    void picFloat_Click();
    void pickCustomerItem(int row);
    void pickUnit(int row);
    void pickPrice(int row);
    void pickCost(int row);
    void pickCode(int row, int col);
    // The current line's item cells written again from the line (after a new item).
    void showItemCells(int row, QString& currency, bool erpItem);
    // The Item Number cell's colour (Check_DetailColours does it for a row being added);
    // knownInactive: the item's inactive mark when the caller has read it; a page fill reads
    // the quota categories once for all its rows.
    void colourItemCell(int row, const QString& saleCurrency, bool transferReport,
                        std::optional<bool> knownInactive = std::nullopt,
                        bool readCategories = true);
    void Show_LocationDetails(bool showLine);
    void clearCurrentLine();
    void Setup_LocationGrid();
    void Default_ColumnWidths();
    void Autosize_DetailColumns();
    void hideUnusedColumns();
    // The comments mark of a row's last cell; none: no mark (a comment line).
    void showCommentMark(int row, bool checked, bool none = false);
    // The quote totals after a line's amounts changed: the totals area's calculateQuoteTotals.
    void recalculateTotals();
    void showQuotaLeft();
    // ---- ERP transfer (frmMain_transfer.cpp).
    // The Transfer command: checks, saves and sends the open quote into ERP orders.
    void mnuFileTransfer_Click();
    void mnuFileAutoTransfer_Click();
    // An automatic run's steps on the window. Between two quotes the window is cleared with its
    // controls left on, since the next quote's open switches them all on again; when no quote
    // follows, they are switched off as a reset does.
    void openRunQuote(const QString& number);
    void resetAfterRunQuote();
    void endRun();
    // The transfer run itself; split is raised when several orders were made.
    bool Transfer_Quote(bool& split);
    void LogStart();
    void Write_TransferLog(const QString& line);
    void End_TransferLog();
    void View_TransferLog();
    void Delete_TransferLogs(bool currentOnly);
    void mnuFileLogOptions_Click();
    // The lowest and the highest order number of the last transfer.
    QStringList m_strOrderNums;
    // The quote's order optional fields (set by the optional-fields tab); may stay null.
    adodb::Recordset* m_rsOptFields = nullptr;
    // Whether the grid marks a line for attention (inactive item, price variance): an item cell
    // with a background of its own (frmMain_detail_colours.cpp).
    bool linesNeedAttention();
    // A transfer is running: no second one starts.
    bool m_bolTransferring = false;
    std::unique_ptr<transfer::TransferLog> m_transferLog;
    // Steps of the Transfer command; each false to stop it.
    bool transferChecks();
    bool checkUnitPrices();
    // How the export of the quote's own customer and items ends: on to the transfer, a stop for
    // a missing value or line (the run itself did not fail), or a failed export.
    enum class OwnExport { Done, Stopped, Failed };
    OwnExport exportOwnRecords();
    bool printOrderDocuments(bool split);
    void showFailure(bool failed);
    transfer::Host transferHost();
    bool runTransfer(transfer::QuoteTransfer& run, bool& split);
    void writeTransferredHeader();
    void greyDetailGrid();
    void connectTransfer();
    // Lets pending events run (the window's painting, a run's progress), at most ten times a
    // second.
    void letEventsRun();
    QElapsedTimer m_eventsRun;

    // ---- Totals, taxes, charges, split, currency and the rejected quote (frmMain_totals*.cpp,
    // frmMain_taxes*.cpp, frmMain_charges*.cpp, frmMain_split*.cpp, frmMain_currency*.cpp,
    // frmMain_rejected*.cpp).
    // Builds the controls of these areas, sets the window's hooks to them and connects them.
    void buildTotals();
    // Works out the quote's money and shows it; automatic runs follow the AutoCalc setting.
    void Calculate_QuoteTotals(bool bolAutomatic, bool bolCheckCredit);
    // Holds the quote total against the customer's available credit.
    void Check_QuoteCredit(double quoteTotal, bool bolCheckCredit);
    // The money columns of the current line of g_rsDetails in its grid row (none without one).
    void Show_DetailAmounts();
    void Show_DetailDiscount();
    // Show_DetailAmounts for every line, the current line kept.
    void Show_AllDetailAmounts();
    // Re-pricing of item lines after a customer or price-list change.
    void Check_ItemPricing();
    void Check_DetailsPriceList(const QString& priceList, bool noQuestion);
    void Reset_ItemPricing(bool save);
    // The ERP item line's price against the item's recent cost with its markup; its sale.
    bool Check_Cost(const QString& itemNumber, const QString& location, double price);
    bool Check_SalePrice(const QString& currency, const QString& itemNumber,
                         const QString& priceList);
    // The quote discount and notes of the totals page.
    void Calculate_Discounts(float percentage);
    void lmeDiscount_Validate();
    void lmeDiscPercent_Validate();
    bool txtNotes_Validate();
    // The rejected-quote record.
    void Get_LostDetailInfo();
    void Show_LostDetailInfo();
    void Save_LostDetailInfo();
    void cboReason_Click();
    // The multicurrency page and the exchange rate.
    void Set_Multicurrency();
    bool lmeRateType_Validate();
    void lmeExchange_Validate();
    void gkbRateType_Click();
    void gkbRateDate_Click();
    // The calendar's day for the rate date (calendar mode 3).
    void rateDatePicked(const QDate& date);
    void gkbExchange_Click();
    float Return_CurrencyRate(const QString& rateType, const QString& currency, bool check,
                              float enteredRate);
    // The salesperson split.
    void Show_SalesSplit();
    QString Return_SalesPersonName(const QString& code);
    void Check_SalesSplitTotal();
    // The rows in use add up to more than 100: said in its box.
    bool splitTotalRefused();
    void Remove_SalesSplit(int row);
    bool msfgSSplit_LeaveCell(int row, int col, QString& text);
    void Insert_SalesSplit();
    // The taxes grid.
    void Show_Taxes();
    bool msfgTax_LeaveCell(int row, int col, QString& text);
    // The charges grid.
    void Fill_ChargeGrid();
    bool msfgCharge_LeaveCell(int row, int col, QString& text);
    void Insert_MiscCharge(int row);
    // False when the stored charges could not be moved down (reported): the charges are as
    // they were, and no charge is inserted.
    bool Rearrange_MiscCharge(short position);
    void Delete_MiscChargeInfo(short index);
    // After the charges were saved: a single charge without code is dropped; of several, with
    // readAgain, the stored ones are read again (the ones without code are left out).
    void Reload_MiscCharges(bool readAgain);
    void mnuPopMiscSub_Click(int index);
    // Finders and windows of these areas, replaceable by tests; an unset one does nothing.
    // The class ("" for none) and its description.
    std::function<std::pair<QString, QString>(const QString& authority)> taxClassFinder;
    std::function<QString(const QString& currency)> chargeFinder;   // the charge code
    std::function<std::pair<QString, QString>()> salespersonFinder; // the code and name
    std::function<QString()> rateTypeFinder;                        // the rate type
    std::function<double()> exchangeRateFinder;                     // the rate, -1 for none
    // Controls of these areas.
    QLabel* lblItemLines = nullptr;
    QLabel* lblCommentNum = nullptr;
    QLabel* lblMiscChargeNum = nullptr;
    QLabel* lblItemSubtotal = nullptr;
    QLabel* lblMiscTotal = nullptr;
    QLabel* lblIncludedTax = nullptr;
    QLabel* lblTax = nullptr;
    std::array<QLabel*, 14> lblTotals{};
    QLabel* lblTotalCost = nullptr;
    QLabel* lblTotalProfit = nullptr;
    QLabel* lblAvgMargin = nullptr;
    QLabel* lblEstWeight = nullptr;
    QWidget* fraTotal = nullptr;
    QLabel* lblSubtotal = nullptr;
    TeskEditbox* lmeDiscount = nullptr;
    TeskEditbox* lmeDiscPercent = nullptr;
    QLabel* lblNetAmount = nullptr;
    QLabel* lblTotalTax = nullptr;
    QLabel* lblTotal = nullptr;
    QLabel* lblTotalCurr = nullptr;
    QLabel* lblQuSubtotal = nullptr;
    QLabel* lblSubtotalCur = nullptr;
    QLabel* lblOrCur = nullptr;
    QLabel* lblOrCurDesc = nullptr;
    QLabel* lblRateTypeDesc = nullptr;
    QPushButton* gkbRateType = nullptr;
    QPushButton* gkbRateDate = nullptr;
    QPushButton* gkbExchange = nullptr;
    QLabel* lblReasonDesc = nullptr;
    QLineEdit* txtConfirm = nullptr;
    QLineEdit* txtPhone = nullptr;
    QLineEdit* mebPhone = nullptr;
    QLineEdit* txtLostRefNum = nullptr;
    QLabel* lblSalesSplit = nullptr;
    ui::GridEditor* m_taxEditor = nullptr;
    ui::GridEditor* m_chargeEditor = nullptr;
    ui::GridEditor* m_splitEditor = nullptr;
    struct bvSalesSplitInformation {
        QString SalesPerson;
        QString SalesName;
        float Percent = 0;
    };
    std::array<bvSalesSplitInformation, 6> m_udtSalesSplit{}; // entries 1 to 5
    short m_intChargeLine = 0;
    // The last Return_CurrencyRate found no rate that fits (its result is then no real rate).
    bool m_bolRateMissing = false;
    // Tells the user that no rate was found; the quote keeps the rate it had.
    float keepRate(float found, bool typed);
    bool m_bolChargeInsert = false;
    void buildTotalsPage();
    void buildRatesPage();
    void buildRejectedPage();
    void setupTaxGrid();
    void setupChargeGrid();
    void setupSplitGrid();
    // The finder picks of the taxes, charges and split grids.
    void pickTaxClass(int row);
    void pickCharge(int row);
    void pickSalesperson(int row);
    // The tax class picked in the finder, with the finder's description, while it is taken.
    std::optional<std::pair<QString, QString>> m_taxPick;
    // The grid is left without a current row (its cell taken in first), as code that moves it
    // does, with m_bolLoading set.
    void leaveGridRow(ui::GridEditor& editor);
    // The grid scrolled back to its first column, with m_bolLoading set.
    void scrollGridHome(ui::FlexGrid& grid);
    // Saves the header of a stored quote when it changed.
    void saveChangedHeader();
    // The same without the split cell being edited, which is taken in after it.
    void saveHeaderBeforeSplitCell();
    void connectTotals();
    // Takes in the cell being edited in the taxes, charges or split grid; false when refused.
    // dropRefused: for a command that goes on, a refused text is dropped (after its box).
    bool commitTotalsGrids(bool dropRefused = false);
    void showTotals(const modGeneral::bvQuoteTotals& totals);
    void showStoredCounts();
    bool quoteEditable() const;
    // The keyboard focus is in the grid or its editor: a cell entry is the user's.
    static bool userInGrid(const ui::FlexGrid& grid);
    short quoteDecimals();
    void setChargePopup(bool enabled);
    void writeChargeRow(int row, bool zeroAmount);
    // Every charge in its row, the grid cleared first; no charge is dropped.
    void showChargeRows();
    void writeSplitRows();
    void resetDiscount();
    void discountLeft(TeskEditbox* box, bool percent);
    double itemTotalShown();
    bool phoneFormatted();
    // ---- Set-up from the company row and the user (frmMain_startup.cpp).
    QGroupBox* fraOrder = nullptr; // the printed marks of the order documents
    QAction* fh3 = nullptr;        // the separator after the transfer logs
    // The holders of the quote page's own fields above the pages (frmMain_layout.cpp).
    QList<QWidget*> m_quotePageFields;
    // The tab control and the quote page's fields above it go on and off together, as the
    // fields of a page go with their tab control: each keeps its own state within.
    void setQuotePageEnabled(bool enabled);
    void setConfigureCommands(bool admin);
    void setConfigureRanges(bool allowed);
    void askFirstConfiguration(bool admin);
    void setTransferCommandsShown();
    void setColumnsShown(std::initializer_list<std::pair<int, int>> columns, bool shown,
                         bool restore);
    void setDiscountsShown(bool shown, bool restore);
    void setCreditShown(bool shown);
    void setOrderReportCommands();

    // ---- Order optional fields on tab 3 (frmMain_optfields.cpp).
    optfields::OptionGrid* m_optFields = nullptr;
    void setupOptionalFields();
    void clearOptionalFields();
    // The open quote's fields; a new quote (newQuote) gets the ERP's, when the company keeps
    // order optional fields.
    void loadOptionalFields(bool newQuote);
    // Writes the changed fields (every row, or the one the grid's current row shows); false
    // when a write failed (nothing of a save of every row is stored then).
    bool saveOptionalFields(bool allRows);
    bool Still_OptFieldRequiredOE();
    // Before a transfer: true, after telling the user, when a required value is missing.
    bool Check_OptFieldsRequired();
    void mnuFileOFAll_Click();
    void mnuFileOFsingle_Click();

    // ---- Detail editor (bravanto/detaileditor; frmMain_details.cpp).
    void gkbItemTax_Click();
    void gkbMiscTax_Click();
    void connectDetailsButtons();
    void openDetails(int line, int call);
    // The refresh after the editor closed: the grid of the page it showed, then the totals.
    void Refresh_FromDetails(bool kept);
    static bool allLinesStored();
    // ---- End of the detail editor's block.

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    void resetWindow(bool controlsOff);
    bool m_bolRunCleared = false; // an automatic run cleared the window for its next quote
    // Between two quotes of a run the header boxes keep their texts until the next quote shows
    // its own (frmMain_new.cpp).
    bool m_bolRunReset = false;
    ui::HeldTexts m_runTexts;
    QList<QLineEdit*> m_runHeldBoxes;
    bool holdForRun(QLineEdit& box, const QString& resetText);
    // The central widget's controls by kind, kept while its widgets stay (frmMain_state.cpp).
    struct Controls;
    std::shared_ptr<Controls> m_controls;
    Controls& controls();
    void sizeToScreen();
    void Switch(bool user);
    void takeBackKeptQuote(int status);
    QString Caption() const;
    void Load_Options();
    void showTaxClasses();

    // Layout and menus (frmMain_layout.cpp, frmMain_menus.cpp).
    void buildControls();
    void buildMenus();
    void buildToolbar();
    void connectControls();
    void connectTabs();
    bool tabBarEvent(QEvent* event);
    int m_intShownPage = 0;
    // The grid's current row goes back to its heading row without its cell events.
    void toHeadingRow(ui::FlexGrid& grid, ui::GridEditor& editor);
    void Set_GridHeadings();
    void setDetailHeadings();
    // The detail columns the company's settings leave unused; with quotaVariant also those the
    // quota variant hides in a freshly headed grid.
    static QList<int> unusedDetailColumns(bool quotaVariant = true);
    bool m_bolDetailGridCleared = false; // the opening's clearing left it empty and headed
    void Resize_Controls();

    // The save in one transaction (frmMain_save.cpp). everything: also the rejected-quote
    // record and the optional fields, as the Save command saves them. parts: what of the quote
    // is written; the header alone, the lines alone or the charges alone leave the other parts'
    // changes pending (a new quote's first insert writes its lines and charges with it).
    enum class SaveParts { Quote, Header, Lines, Charges };
    bool saveAll(bool everything, SaveParts parts = SaveParts::Quote);
    // Declined: the user chose not to store a quote without lines or charges.
    enum class HeaderSave { Nothing, Written, Refused, Declined };
    // The last save stopped at that choice: whatever would replace the quote goes on.
    bool m_bolSaveDeclined = false;
    // Throws when a write fails.
    HeaderSave saveHeader();
    // The quote's row written from g_udtQuote; false when it failed (told in its box).
    bool AddNew_Quote();
    bool Update_QuoteInfo();
    // The blank lines a save of the lines dropped, and whether it dropped every line.
    struct LinesDropped {
        int count = 0;
        bool all = false;
        bool repriced = false; // the grid filled again priced a line anew: not stored yet
    };
    LinesDropped Save_DetailInfo();
    void moveQuotaRows(const QList<int>& droppedLines, int lastLine);
    void Save_MiscChargeInfo();
    void copyControlsToQuote();
    void afterInsert();
    // A save refused because another workstation wrote the quote meanwhile: says so, and
    // shows the stored quote where the window's copy cannot be saved any more.
    void refuseStaleSave(const quotestore::StoredQuote& stored);
    // The quote was transferred on another workstation since the window read it: says so
    // (refused: what became of the command, "it was not saved") and shows the stored quote.
    void refuseTransferredElsewhere(const quotestore::StoredQuote& stored, const QString& refused);
    void showStoredQuote();
    // The quote was deleted on another workstation, so a write or revision of it could not be
    // made (outcome says so: "so it was not saved"): asks whether to keep what the window holds
    // as a new quote (true: kept, keepAsNewQuote, for the caller to save) or to clear the window
    // (false: cleared).
    bool keepDeletedQuote(const QString& outcome);
    // What the window holds becomes a new quote, not stored yet, as a copy of it would be.
    void keepAsNewQuote();

public:
    // Another window of this workstation wrote the open quote: its status and expiry date
    // (the expiring quotes' window), or its customer, now the ERP customer of that number (the
    // customer's export). The window takes what was written and the quote's new version over,
    // unless another workstation wrote the quote meanwhile (its next save is refused then).
    void takeStatusWrite(int quoteId);
    void takeCustomerExport(const QString& customerNumber);

private:
    // Helpers shared by the sources.
    bool isAdmin() const;
    bool ownQuotesOnly() const;
    int findQuote(int statusFilter) const;
    bool autoNumbering() const;
    void setTransferCommands(bool enabled);
    void setStoredQuoteCommands();
    bool outputCurrentQuote(const QString& procedure, bool exportIt);
    bool printOrderDocument(const QString& procedure, const QString& settingKey, bool silent,
                            const QString& noReport,
                            const std::function<bool(bvreport::Report&, const QString&)>& print);
    void markPrinted(bool printed, bool& flag, QCheckBox* box, QAction* entry, const char* reprint);
};
