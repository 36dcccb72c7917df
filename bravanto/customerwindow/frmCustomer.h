#pragma once
// The window of the program's own customers (those not in the ERP yet): open, create, edit,
// check against the ERP's codes, save, delete, list and export them, with their tax classes and
// optional fields.
#include "bravanto/transfer/OwnExport.h"

#include "common/TaxInformation.h"
#include "platform/db/Recordset.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolBar;
class TeskEditbox;

namespace ui {
class FlexGrid;
class GridEditor;
class StatusBar;
} // namespace ui
namespace optfields {
class OptionGrid;
}

class frmCustomer : public QMainWindow {
    Q_OBJECT

public:
    explicit frmCustomer(QWidget* parent = nullptr);
    ~frmCustomer() override;

    // ---- Set by the opener before the window is shown.
    bool m_bolNewFromMain = false; // a new customer for the open quote; handed back on closing
    long m_lngCustID = 0;          // the customer to show; 0: none
    short m_intShowCustItem = 0;

    // Hooks the quote window fills: the open quote's customer was exported to the ERP. The
    // export (Export_CustomerDetails).
    std::function<void(const QString& customerNumber)> onQuoteCustomerExported;
    std::function<transfer::ownexport::Outcome(adodb::Recordset& customer,
                                               adodb::Recordset& optFields)>
        exportCustomer;

    // The handed-over customer's number and name (for the quote window).
    QString newCustomerNumber() const { return m_strNewCustNumber; }
    QString newCustomerName() const { return m_strNewCustName; }

    // ---- Commands and procedures.
    void Form_Load();
    void Form_Activate();
    // File entries: 0 New, 1 Save, 2 Delete, 4 Print Customer List, 6 Export, 10 Close.
    void mnuFileSub_Click(int Index);
    void mnuSearchSub_Click(int Index);
    void mnuConfigSub_Click(int Index);
    void mnuHelpSub_Click(int Index);
    void Get_CustomerInfo(bool pByID, long pCustID);
    void Show_CustomerInfo();
    void Specific_CustomerSearch();
    void Get_CustomerDefaults();
    // True when the customer was stored (or there was nothing to store).
    bool Save_CustomerInfo(bool pClosing);
    bool Still_RequireCustInfo();
    void Clear_CustomerVariable();
    void Clear_TheForm();
    void Enable_Controls(bool pEnabled);
    void Copy_CustInfo();
    void Delete_Customer();
    void Fill_TaxGrid();
    void Set_TaxClassDefaults();
    void Hide_FloatingControls();
    void Set_HeaderTabStops(bool value);
    void Set_GeneralTabStops(bool value);
    void Set_SettingsTabStops(bool value);
    void Restore_TabStops();
    bool lmeCustomerID_Validate();
    void gkbCustomer_Click();
    void sstCustomer_Click();

    // ---- Controls (the window owns them).
    QLabel* lblCustomerID = nullptr;
    TeskEditbox* lmeCustomerID = nullptr;
    QPushButton* gkbCustomer = nullptr;
    QTabWidget* sstCustomer = nullptr;
    QLineEdit *txtShortName = nullptr, *txtTerritory = nullptr, *txtName = nullptr;
    QLineEdit *txtAddress1 = nullptr, *txtAddress2 = nullptr, *txtAddress3 = nullptr,
              *txtAddress4 = nullptr;
    QLineEdit *txtCity = nullptr, *txtProvState = nullptr, *txtCountry = nullptr,
              *txtPCZip = nullptr;
    QLineEdit *txtPhone = nullptr, *mebPhone = nullptr, *txtFax = nullptr, *mebFax = nullptr;
    QLineEdit *txtContact = nullptr, *txtEmail1 = nullptr, *txtEmail2 = nullptr;
    QLabel *lblPhone = nullptr, *lblGroup = nullptr, *lblTaxGroup = nullptr;
    TeskEditbox *lmeGroupCode = nullptr, *lmeAccountSet = nullptr, *lmePriceList = nullptr,
                *lmeTermsCode = nullptr, *lmeTaxGroup = nullptr, *lmeRateType = nullptr;
    QPushButton *gkbGroupCode = nullptr, *gkbAccountSet = nullptr, *gkbPriceList = nullptr,
                *gkbTermsCode = nullptr, *gkbTaxGroup = nullptr, *gkbRateType = nullptr;
    QLabel *lblGCDesc = nullptr, *lblASDesc = nullptr, *lblCurrency = nullptr,
           *lblCurDesc = nullptr, *lblPLDesc = nullptr, *lblTCDesc = nullptr, *lblTGDesc = nullptr,
           *lblRateType = nullptr, *lblRateTypeDesc = nullptr;
    QComboBox* cboCustType = nullptr;
    ui::FlexGrid* msfgCustomer = nullptr;
    ui::FlexGrid* flgOption = nullptr;
    ui::StatusBar* pdsCustomer = nullptr;
    QToolBar* tlbCustomer = nullptr;
    QMenu* mnuFile = nullptr;
    std::array<QAction*, 11> mnuFileSub{};
    std::array<QAction*, 2> mnuFileOptSub{};
    std::array<QAction*, 7> mnuSearchSub{};
    std::array<QAction*, 2> mnuConfigSub{};
    std::array<QAction*, 4> mnuHelpSub{};
    QAction* tlbSave = nullptr;
    QAction* tlbExport = nullptr;

    // ---- State shared by the window's procedures.
    adodb::Recordset m_rsCustomer;
    adodb::Recordset m_rsCustDefaults;
    common::TaxInformationArray m_udtTaxInfo{};
    short m_intTaxCount = 0;
    QString m_strARVersion;
    bool m_bolCustChanged = false;
    bool m_bolValueChanged = false;
    bool m_bolClosing = false;
    bool m_bolDuplicateNumber = false;
    short m_intSaveAnswer = 0;
    optfields::OptionGrid* m_optFields = nullptr;
    ui::GridEditor* m_taxEditor = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct CodeField;
    void buildLayout();
    void buildMenus();
    void buildCodeFields();
    void buildTaxGrid();
    void buildNumberBox();
    QWidget* generalPage();
    QWidget* settingsPage();
    void newCustomer();
    void exportCustomer_Click();
    // The window holds no customer and waits for a customer number, as after a delete.
    void holdNoCustomer();
    // After a write refused for what another workstation did: the stored customer, or none.
    void showFound(transfer::ownexport::Found found, int id);
    bool requiredFieldMissing();
    bool optionalFieldsOn() const;
    void codeAccepted(CodeField& field, const QString& code, bool fromFinder);
    void accountSetAccepted(const QString& code, bool fromFinder);
    void taxGroupAccepted(const QString& code);
    void groupCodeAccepted(const QString& code);
    void Fetch_AccountSetCustomer(const QString& groupCode);
    void Fetch_TermsCodeCustomer(const QString& groupCode);
    QString groupField(const QString& groupCode, const char* field);
    void keepTaxGroupFor(const QString& currency);
    // The tax grid's header and five empty rows.
    void layTaxGrid();
    bool taxCellLeft(int row, int col, QString& text);
    void taxFinder(int row);
    void copyIntoRow();
    bool phoneFormatted() const;
    // Nothing typed yet in the number and code boxes (after code filled them).
    void clearTyped();
    // A code box getting the focus starts a new edit: only what changes from here is checked.
    void codeBoxEntered(QObject* box);
    QString status() const;
    void setStatus(const QString& text);

    // The shown customer's record, tax authorities and tax group dropped; the boxes kept.
    void dropCustomer();
    // Read once per window: the company record's phone format, multicurrency flag and home
    // currency.
    void readCompany();
    // The currency labels of a customer's currency.
    // The ERP's description of a currency; empty for none.
    QString currencyDesc(const QString& currency, const char* procedure);
    void showCurrency(const QString& currency);
    // A description label beside a code: a blank, then the ERP's description.
    static void showDescription(QLabel* label, const QString& description);
    // The authorities of a tax group into m_udtTaxInfo, its description kept for the display.
    void readTaxGroup(const QString& code);
    QString taxGroupDesc(const QString& code);

    // Hints, keyboard mode and the text fields' rules (frmCustomer_keys.cpp).
    void buildHints();
    void buildTextChecks();
    void showHint(const QString& hint);
    void focusIn(QObject* watched);
    void lostFocus(QObject* watched);
    void hover(QObject* watched, QEvent* event);
    bool keyPress(QObject* watched, QKeyEvent* key);
    void Enter_KeyMode(bool parkTaxGrid);
    void parkGrid(ui::GridEditor& editor);
    void enterGrid(ui::GridEditor& editor);
    void sstCustomer_GotFocus();
    void lmeCustomerID_GotFocus();
    bool lmeCustomerID_KeyDown(QKeyEvent* key);
    void taxGridLeft(bool back);
    bool typingLimit(QObject* watched, QKeyEvent* key);
    bool txtTerritory_Validate();
    // A column of the shown row, trimmed; "" without a row.
    QString storedText(const char* column) const;
    // A column of the shown row; Null without a row.
    QVariant storedValue(const char* column);

    QList<CodeField*> m_codeFields;
    QHash<QObject*, std::pair<QString, QString>> m_hints; // focus and pointer hints
    QSet<QObject*> m_restoresTabStops;
    QSet<QObject*> m_keyModeControls;
    bool m_bolKeyPreview = false; // keyboard mode: every tab stop off
    bool m_bolKeyMove = false;    // the focus moved by a key of a grid or the tab strip
    bool m_bolTerritoryTyped = false;
    QString m_strStoredTerritory; // the territory of the customer as last read or stored
    bool m_bolPhoneFormat = false;
    bool m_bolMultiCurrency = false;
    QString m_strHomeCurrency;
    struct {
        bool read = false;
        QString code;
        QString description;
    } m_taxGroup;
    QString m_strNewCustNumber;
    QString m_strNewCustName;
    bool m_activated = false;
};
