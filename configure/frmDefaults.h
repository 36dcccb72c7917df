#pragma once
#include "Context.h"
#include "DefaultsRow.h"
#include "Enums.h"

#include "common/TaxInformation.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ClosingDialog.h"

#include <QList>
#include <functional>

class QCheckBox;
class QKeyEvent;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TeskEditbox;
namespace ui {
class FlexGrid;
class GridEditor;
class PageStack;
} // namespace ui

namespace configure {

// The company defaults window: the company settings row on thirteen pages chosen from a tree.
// It edits a copy of the row and, when it closes after a change, writes the changed columns
// back; nothing is locked while it is open. A failed write says so and keeps the window open.
class frmDefaults : public ui::ClosingDialog {
    Q_OBJECT
public:
    frmDefaults(Context context, WhichFrame frame, bool multiCurI, bool multiCurC,
                QWidget* parent = nullptr);
    ~frmDefaults() override;

    // Loads the tree, the row, the lists and the pages (the window's load).
    void Form_Load();

    WhichFrame m_enmFrame = eFQuGeneral;
    const DefaultsRow& row() const { return m_row; }
    bool isChangedMark() const { return m_bolChanged; }

    // ---- Controls, by page (public so the program's tests and screenshots can drive them).
    QTreeWidget* tvwDefault = nullptr;
    ui::PageStack* fraDefault = nullptr;
    QPushButton* gkbOK = nullptr;
    QLabel* lblInfo = nullptr;
    // Currency block of pages 0, 2 and 3.
    QCheckBox* chkCurrency = nullptr;
    QCheckBox* chkCCurrency = nullptr;
    QCheckBox* chkICurrency = nullptr;
    QFrame *Line1 = nullptr, *Line3 = nullptr, *Line2 = nullptr; // above the block, by page
    QLabel* lblFunCurLabel[3] = {};
    QLabel* lblCurrency[3] = {};
    QLabel* lblCurDesc[3] = {};
    // 0 General Settings
    QComboBox *cboOpen = nullptr, *cboWon = nullptr, *cboLost = nullptr, *cboExpire = nullptr,
              *cboRevise = nullptr, *cboOnHold = nullptr;
    TeskEditbox *lmeExpire = nullptr, *lmeLocation = nullptr, *lmeShipToLoc = nullptr;
    QPushButton* gkbLocation = nullptr;
    QLabel* lblLocDesc = nullptr;
    QCheckBox* chkShipToLoc = nullptr;
    // 1 Auto Number
    QCheckBox *chkQuote = nullptr, *chkRevision = nullptr;
    QLabel *lblPrefix = nullptr, *lblNumber = nullptr, *lblLength = nullptr, *lblNext2 = nullptr,
           *lblNext = nullptr, *lblSeparator = nullptr, *lblExample = nullptr,
           *lblExample2 = nullptr;
    TeskEditbox *lmePrefix = nullptr, *lmeNumber = nullptr;
    QComboBox *cboLength = nullptr, *cboSeparator = nullptr;
    QRadioButton* optRevision[2] = {};
    // 2 Customer
    TeskEditbox *lmeGroupCode = nullptr, *lmeAccountSet = nullptr, *lmePriceList = nullptr,
                *lmeTermsCode = nullptr, *lmeTaxGroup = nullptr;
    QPushButton *gkbGroupCode = nullptr, *gkbAccountSet = nullptr, *gkbPriceList = nullptr,
                *gkbTermsCode = nullptr, *gkbTaxGroup = nullptr;
    QLabel *lblGCDesc = nullptr, *lblASDesc = nullptr, *lblPLDesc = nullptr, *lblTCDesc = nullptr,
           *lblTGDesc = nullptr;
    QComboBox* cboCustType = nullptr;
    ui::FlexGrid* msfgTax = nullptr;
    ui::GridEditor* m_taxEditor = nullptr;
    // 3 Item
    TeskEditbox *lmeStructure = nullptr, *lmeCategory = nullptr, *lmeIAccountSet = nullptr,
                *lmeIPriceList = nullptr;
    QPushButton *gkbStructureCode = nullptr, *gkbCategory = nullptr, *gkbIAccountSet = nullptr,
                *gkbIPriceList = nullptr;
    QLabel *lblISCDesc = nullptr, *lblICatDesc = nullptr, *lblIASDesc = nullptr,
           *lblCMDesc = nullptr, *lblIPLDesc = nullptr;
    QCheckBox* chkPriceList = nullptr;
    QPushButton *cboInactive = nullptr, *cboSale = nullptr;
    // 4 Financial
    QCheckBox *chkCalculate = nullptr, *chkBasePrice = nullptr, *chkPLDefault = nullptr;
    TeskEditbox* lmeDefaultPL = nullptr;
    QPushButton* gkbDefaultPL = nullptr;
    QLabel* lblDefPLDesc = nullptr;
    // 5 Credit Check
    QCheckBox *chkCredit = nullptr, *chkARInvoice = nullptr, *chkARReceipt = nullptr,
              *chkOEOrder = nullptr, *chkCreditAuto = nullptr;
    QLabel* lblDoCheck = nullptr;
    // 6 Miscellaneous Options
    QCheckBox *chkSSplit = nullptr, *chkCustItem = nullptr, *chkDiscount = nullptr,
              *chkLeadTime = nullptr, *chkTranComm = nullptr, *chkCopyComIn = nullptr,
              *chkLocDetail = nullptr, *chkExpireLock = nullptr, *chkTerritory = nullptr,
              *chkTerrRequired = nullptr;
    QComboBox* cboExpireLock = nullptr;
    // 7 Transfer Settings
    QCheckBox *chkUseQuoteNum = nullptr, *chkTransSecurity = nullptr, *chkPORequired = nullptr,
              *chkDLRange = nullptr, *chkChecklist = nullptr, *chkUnitPriceTransfer = nullptr,
              *chkItemLoc = nullptr;
    QComboBox *cboRange = nullptr, *cboPrinter = nullptr;
    // 8 WMS Options
    QCheckBox* chkWMS = nullptr;
    // 9 Picking Slip Report
    QCheckBox *chkPickingSlip = nullptr, *chkAutoPS = nullptr, *chkPSReprint = nullptr;
    QRadioButton* optPickSlip[2] = {};
    QComboBox *cboPickingSlip = nullptr, *cboPSSplit = nullptr;
    TeskEditbox* lmeAPPickSlip = nullptr;
    QPushButton* gkbAPPickSlip = nullptr;
    QLabel* lblPSSlpit = nullptr;
    // 10 Order Confirmation Report
    QCheckBox *chkConfirmation = nullptr, *chkAutoOC = nullptr, *chkOCReprint = nullptr;
    QRadioButton* optConfirm[2] = {};
    QComboBox* cboConfirmation = nullptr;
    TeskEditbox* lmeAPConfirm = nullptr;
    QPushButton* gkbAPConfirm = nullptr;
    // 11 Back Order Options
    QCheckBox *chkQtyVerify = nullptr, *chkBackOrder = nullptr;
    // 12 Optional Fields
    QLabel* lblOFReq = nullptr;
    QCheckBox *chkOptFields = nullptr, *chkOptFieldsOE = nullptr, *chkOptFieldsAR = nullptr,
              *chkOptFieldsIC = nullptr;

    // ---- Procedures of the window
    void Load_Treeview();
    void Get_QuoteDefaults();
    void Display_QuoteDefaults();
    void Load_Options(QComboBox* list);
    int Return_ListIndex(int id);
    void Show_NextNumber();
    void Show_Example();
    void Load_Printers();
    void Load_OrderRanges();
    void Load_PickingSlipSplit();
    void Load_ExpireLockTypes();
    void Reset_TaxClasses();
    void Fill_TaxGrid();
    // False when the number would hand out a quote number again (prefix unchanged, number below
    // the counter stored now), after the "Auto Number Conflict" box.
    bool Check_AutoNumber();
    bool Required_OptFieldOE();
    bool Required_OptFieldAR();
    bool Required_OptFieldIC();
    bool Required_OptionalOE52();
    bool Required_OptionalAR52();
    bool Required_OptionalIC52();
    void Fetch_AccountSetDefault(const QString& groupCode);
    void Fetch_TermsCodeDefault(const QString& groupCode);
    void Fetch_PriceListDefault(const QString& category);

    // Writes the row when it was changed; false (after saying so) when the write failed.
    bool Save_Defaults();

    QString m_strOEVersion, m_strARVersion, m_strICVersion;
    common::TaxInformationArray m_udtTaxInfo;
    int m_intTaxCount = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // OK, Escape and the close box close the window alike: with the write.
    bool queryUnload(int result) override;

private:
    struct CodeField;

    // Building the pages (frmDefaults_pages.cpp).
    void buildWindow();
    QWidget* buildGeneralPage();
    QWidget* buildAutoNumberPage();
    QWidget* buildCustomerPage();
    QWidget* buildItemPage();
    QWidget* buildFinancialPage();
    QWidget* buildCreditPage();
    QWidget* buildMiscPage();
    QWidget* buildTransferPage();
    QWidget* buildWmsPage();
    QWidget* buildPickingSlipPage();
    QWidget* buildConfirmationPage();
    QWidget* buildBackOrderPage();
    QWidget* buildOptionalFieldsPage();

    // Handlers (frmDefaults_handlers.cpp).
    enum class OnLoading { Runs, Skips, WriteOnly, NoWrite };
    void bindFlag(QCheckBox* box, const char* column, OnLoading loading,
                  std::function<void(bool ticked)> rule = {});
    void bindList(QComboBox* list, OnLoading loading, std::function<void(int index)> write);
    void connectHandlers();
    void writeColumn(const char* column, const QVariant& value);
    void markChanged() { m_bolChanged = true; }
    void ruleQuote(bool ticked);
    void ruleRevision(bool ticked);
    void rulePLDefault(bool ticked);
    void ruleCredit(bool ticked);
    void ruleExpireLock(bool ticked);
    void ruleTerritory(bool ticked);
    void ruleDLRange(bool ticked);
    void ruleChecklist(bool ticked);
    void ruleQtyVerify(bool ticked);
    void ruleOptFields(bool ticked);
    void reportAllowed(int page, bool ticked);
    void reportChoice(int page, int index);
    void browseReport(int page);
    void chooseColour(QPushButton* swatch, const char* column);
    void leaveNumber(TeskEditbox* box, const char* column);
    bool leaveQuoteNumber();
    void fillFromRow();
    void describeCodes();
    void Set_UserSettings();
    // A per-user setting as a yes or no: "True", or a number other than 0.
    static bool readsTrue(const QString& value);
    void Set_Currency();

    // Code boxes (frmDefaults_codes.cpp).
    void setupCodeFields();
    void connectCodeField(CodeField& field);
    bool validateCode(CodeField& field);
    void findCode(CodeField& field);
    void acceptAccountSet(const QString& accountSet);
    void taxGroupFitCheck(const QString& accountSet);
    void taxGroupAccepted();
    void taxGroupEmptied();
    void fetchDefault(const char* procedure, const char* viewId, const char* module,
                      const char* keyField, const QString& key, const char* field,
                      CodeField& target);
    CodeField& codeField(TeskEditbox* box);

    // Tax grid (frmDefaults_tax.cpp).
    void setupTaxGrid();
    void enterTaxGrid();
    bool tabKey(QObject* watched, QKeyEvent* key);
    bool validateTaxClass(int row, QString& text);
    void pickTaxClass(int row);

    // Page switching.
    void tvwDefault_NodeClick(QTreeWidgetItem* node);
    void tvwDefault_Expand(QTreeWidgetItem* node);
    void showFrame(int frame);

    bool requiredLaterScheme(const char* procedure, const char* viewId, const char* module,
                             int location);
    bool required52(const char* procedure, const char* viewId, const char* module,
                    const QList<QPair<const char*, const char*>>& fields);
    void forceOptionalFields(const QString& release, QCheckBox* moduleBox, const char* column,
                             bool (frmDefaults::*check52)(), bool (frmDefaults::*checkLater)());

    Context m_context;
    bool m_multiCurI = false;
    bool m_multiCurC = false;
    DefaultsRow m_row;
    adodb::Recordset m_rsQuoteStatus;
    QString m_strQuotePrefix;
    int m_lngQuoteNum = 0;
    bool m_bolChanged = false;
    bool m_bolLoading = false;
    bool m_bolValueChanged = false;
    bool m_bolFirstActivate = false;
    bool m_bolForced = false; // the ERP forced optional-field columns on at load
    bool m_loaded = false;
    QTreeWidgetItem* m_nodeAtPress = nullptr; // the tree's current node as the mouse went down
    QList<CodeField*> m_codeFields;
};

} // namespace configure
