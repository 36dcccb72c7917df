#pragma once
#include "vevovado/SQLFinder.h"

#include <QMainWindow>
#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
class QTabWidget;
class QToolBar;
class TeskEditbox;
namespace bvreport {
class Report;
}
namespace ui {
class FlexGrid;
class StatusBar;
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
    void Show_QuoteInfo();
    void Check_Expired();
    void txtQuote_Enter();
    void txtQuote_Validate();

    // ---- New, cancel, close (frmMain_new.cpp).
    void mnuFileNew_Click();
    void mnuFileCancel_Click();
    void mnuFileClose_Click();
    void Reset_QuoteVariable();

    // ---- Saving (frmMain_save.cpp, frmMain_numbering.cpp).
    // Saves the open quote in full, in one transaction; false when nothing or not all was
    // stored (the window then keeps every change).
    bool mnuFileSave_Click();
    // Offers to save before the open quote is replaced; false when a save failed.
    bool Check_ToSaveQuote();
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
    void reviseFrom(int sourceId);
    int chooseCopySource();
    // Marks the copied lines whose price changed since the source quote.
    void Check_CopyPrices();
    // The lines of g_rsDetails on the detail grid.
    void showLines();

    // ---- Delete (frmMain_delete.cpp).
    void mnuFileDelete_Click();

    // ---- Enabling and locking (frmMain_state.cpp).
    void Enable_AllControls(bool enabled, bool force);
    void Enable_QuoteMenus(bool enabled);
    void Enable_QuoteHeader(bool enabled);
    void Lock_Controls(bool rejected);
    void Check_ExpiryDateLocking(bool force);

    // ---- Tabs (frmMain_tabs.cpp): the page left and the page entered.
    void sstMain_Click(int left, int entered);
    void showPage(int page);

    // ---- Print, export, e-mail and the Reports menu (frmMain_print.cpp). Each command says
    // whether the report library output anything.
    // The quote document's report file; empty when it is chosen in the Reports window.
    QString Retrieve_ReportName();
    bool mnuFilePrint_Click();
    bool mnuFileExport_Click();
    // Opens the e-mail window only after the quote was exported.
    bool mnuFileEmail_Click();
    void mnuReportSub_Click(int Index);
    // The order documents of the open quote; false when the report is not configured or failed.
    bool Print_OrderChecklist(bool silent);
    bool Print_PickingSlips(bool silent);
    bool Print_OrderConfirmation(bool silent);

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

    // ---- Own customer window (frmMain_customerwindow.cpp).
    void gkbNewCustomer_Click();
    void Show_CustomerWindow();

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
    QLineEdit* txtNotes = nullptr;
    // Rejected page.
    QComboBox* cboReason = nullptr;
    QLineEdit* txtLostNotes = nullptr;
    // Grids, the in-cell editor, the detail scroll bar.
    ui::FlexGrid* msfgMain = nullptr;
    ui::FlexGrid* msfgLocation = nullptr;
    ui::FlexGrid* msfgTax = nullptr;
    ui::FlexGrid* msfgCharge = nullptr;
    ui::FlexGrid* msfgSSplit = nullptr;
    ui::FlexGrid* flgOption = nullptr;
    TeskEditbox* lmeFloat = nullptr;
    QScrollBar* vsbMain = nullptr;
    QPushButton* gkbItemTax = nullptr;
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
    bool m_bolFirstSave = false;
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

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    void Switch(bool user);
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
    void Set_GridHeadings();
    void Resize_Controls();

    // The save in one transaction (frmMain_save.cpp). everything: also the rejected-quote
    // record and the optional fields, as the Save command saves them.
    bool saveAll(bool everything);
    enum class HeaderSave { Nothing, Written, Refused };
    // Throws when a write fails.
    HeaderSave saveHeader();
    void Save_DetailInfo();
    void Save_MiscChargeInfo();
    void copyControlsToQuote();
    void afterInsert();

    // Helpers shared by the sources.
    bool isAdmin() const;
    bool ownQuotesOnly() const;
    int findQuote(int statusFilter) const;
    bool autoNumbering() const;
    void setTransferCommands(bool enabled);
    void setStoredQuoteCommands();
    bool outputCurrentQuote(const QString& procedure, bool exportIt);
    bool printOrderDocument(const QString& procedure, const QString& settingKey, bool silent,
                            const std::function<bool(bvreport::Report&, const QString&)>& print);
    void markPrinted(const char* column, QCheckBox* box, QAction* entry);
};
