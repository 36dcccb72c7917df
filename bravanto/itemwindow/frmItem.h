#pragma once
// The window of the program's own non-stock items (those not in the ERP yet): open, create,
// edit with their units, taxes, prices and optional fields, save, delete, list and export them.
#include "ItemMask.h"
#include "ItemRows.h"
#include "ItemState.h"

#include "bravanto/transfer/OwnExport.h"

#include "platform/db/Recordset.h"
#include "platform/erp/View.h"

#include <QHash>
#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

class QAction;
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

namespace itemwindow {
class ItemNumberBox;
}

class frmItem : public QMainWindow {
    Q_OBJECT

public:
    explicit frmItem(QWidget* parent = nullptr);
    ~frmItem() override;

    short m_intShowCustItem = 0; // written by the quote window

    // The export (Export_Item); tests put their own in.
    std::function<transfer::ownexport::Outcome(adodb::Recordset&, adodb::Recordset&,
                                               adodb::Recordset&, adodb::Recordset&,
                                               adodb::Recordset&)>
        exportItem;
    // The segment code finder (a segment number; the chosen code, "" when none).
    std::function<QString(const QString& segment)> segmentFinder;

    // ---- Record (frmItem_record.cpp).
    void Load_ItemDefaults();
    void Enable_ItemControls(bool enabled);
    void Clear_TheForm();
    void Clear_ItemVariable();
    void Show_ItemInfo();
    void Get_ItemInfo(bool byId, int itemId, int page);
    // True when the item and its rows were stored.
    bool Save_ItemInfo();
    void Delete_ItemInfo(int itemId);
    void Reset_TabStops();
    void parkCurrentGrid();
    itemwindow::ItemState state();
    void applyState();

    // ---- Item number (frmItem_number.cpp).
    void Fetch_StructureCodeInfo(const QString& structureCode);
    void Set_ItemMask();
    bool Valid_Separators(const QString& character);
    QString TrimX(QString& text, int& count);
    bool Check_APItemNumber(const QString& itemNumber);
    bool Validate_SegmentCode(const QString& itemNumber);
    QString Return_SegmentCode(const QString& segment);
    bool mebItem_Validate();

    // ---- Commands (frmItem_commands.cpp).
    void mnuFileSub_Click(int Index);
    void mnuSearchSub_Click(int Index);
    void mnuConfigSub_Click(int Index);
    void mnuHelpSub_Click(int Index);
    void gkbItem_Click();

    // ---- Grids (frmItem_grids.cpp).
    void Get_UnitInfo(int itemId);
    void Get_TaxInfo(int itemId);
    void Get_PricingInfo(int itemId);
    bool Valid_DefinedUOM(const QString& unit);
    void Check_DefinedUOM();
    void Fetch_PriceListItem(const QString& category);
    void setStockingUnit();
    void Delete_UnitInfo(int row);
    void Delete_TaxInfo(int row);
    void Delete_PricingInfo(int row);
    void Hide_FloatingControls();
    void Set_HeaderTabStops(bool value);
    void Set_GeneralTabStops(bool value);
    void Enable_Save();
    bool requiredFilled();
    bool definedUnits() const;
    void showStockingUnit(int row, const QString& unit);
    // Inventory releases 54A and later: defined units, required optional fields.
    bool laterRelease() const;

    // ---- Controls (the window owns them).
    itemwindow::ItemNumberBox* mebItem = nullptr;
    QPushButton* gkbItem = nullptr;
    QLabel* lblDescription = nullptr;
    QLineEdit* txtDescription = nullptr;
    QTabWidget* sstItems = nullptr;
    TeskEditbox *lmeStructureCode = nullptr, *lmeCategory = nullptr, *lmeAccountSet = nullptr,
                *lmePriceList = nullptr, *lmeWeight = nullptr;
    QPushButton *gkbStructureCode = nullptr, *gkbCategory = nullptr, *gkbAccountSet = nullptr,
                *gkbPriceList = nullptr;
    QLabel *lblSCodeDetail = nullptr, *lblCatDetail = nullptr, *lblASDetail = nullptr,
           *lblCMDetail = nullptr, *lblPLDetail = nullptr, *lblLMDetail = nullptr,
           *lblWeightUnit = nullptr, *lblStockUnit = nullptr, *lblBasePriceUofM = nullptr;
    QLineEdit* txtPickSeq = nullptr;
    std::array<QLineEdit*, 4> txtAdditional{};
    ui::FlexGrid *msfgUnits = nullptr, *msfgTaxes = nullptr, *msfgPricing = nullptr,
                 *flgOption = nullptr;
    ui::GridEditor *m_unitsEditor = nullptr, *m_taxesEditor = nullptr, *m_pricingEditor = nullptr;
    ui::StatusBar* pdsItem = nullptr;
    QToolBar* tlbItem = nullptr;
    std::array<QAction*, 16> mnuFileSub{};
    std::array<QAction*, 2> mnuFileOFSub{};
    std::array<QAction*, 6> mnuSearchSub{};
    std::array<QAction*, 2> mnuConfigSub{};
    std::array<QAction*, 7> tlbButton{}; // 1 to 6

    // ---- State shared by the window's procedures.
    adodb::Recordset m_rsItem;
    itemwindow::ItemRows m_rsUnits{"IUnits", "UnitID", "umStocking DESC, umUnit"};
    itemwindow::ItemRows m_rsTaxes{"ITaxes", "TaxID", "TaxID"};
    itemwindow::ItemRows m_rsPricing{"IPricing", "PriceID", "ipCurrency, ipPriceList"};
    optfields::OptionGrid* m_optFields = nullptr;
    itemwindow::Structure m_objStructure;
    bool m_bolStructureFetched = false;
    QString m_strVersionIC;
    QString m_strDefCategory, m_strDefPriceList, m_strDefStructure, m_strDefAccountSet;
    bool m_bolChanged = false;
    bool m_bolTyped = false;
    bool m_bolKeyFocus = false;
    // Set by the pricing page's cell finder: the item number's next focus arrival does nothing.
    bool m_bolSkipFocus = false;
    // Grid mode: a grid or its cell editor took the focus; a header field entered ends it.
    bool m_bolKeyPreview = false;
    bool m_bolDefinedUOM = false;

    QString status() const;
    void setStatus(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct CodeField;
    void buildLayout();
    QWidget* generalPage();
    QWidget* gridPage(ui::FlexGrid*& grid, QLabel** caption, QLabel** label);
    void buildMenus();
    void buildToolbar();
    void buildCodeFields();
    void buildNumberBox();
    void buildGrids();
    void buildUnitsGrid();
    void buildTaxesGrid();
    void buildPricingGrid();
    void layOutOptionPage();
    bool optionalFieldsOn() const;
    bool isAdmin() const;
    int itemId() const;
    QString itemText(const char* column) const;
    void setItemValue(const char* column, const QVariant& value);
    void newItem();
    void cancelItem();
    // The window holds no item, cleared and greyed on its first page, as after a delete.
    void holdNoItem();
    // After a write refused for what another workstation did: the stored item, or none.
    void showFound(transfer::ownexport::Found found, int id);
    void deleteItem_Click();
    void deleteDetail();
    void exportItem_Click();
    bool saveIfChanged();
    bool storeItem();
    void storedState();
    void offerSave();
    void accountSetChosen(const QString& code);
    // A code box has the focus: nothing typed in it yet.
    void codeFocused(QObject* box);
    void categoryAccepted(const QString& code);
    void structureAccepted(const QString& code);
    void sstItems_Click(int previous);
    bool leaveCurrentGrid();
    ui::GridEditor* currentEditor() const;
    // The rows a grid's editor shows.
    const itemwindow::ItemRows& rowsOf(const ui::GridEditor* editor) const;
    bool checkChildRows();
    bool untouchedTax(int row);
    bool untouchedPrice(int row);
    static void unitRequired();
    static void taxRequired();
    // Tab or Enter off the row's end (or Shift before its start) with the row's code blank.
    bool leavesIncompleteRow(ui::GridEditor& editor, int keyCode, int shift, int lastCol,
                             bool complete);
    void mebItem_KeyDown(int& keyCode, int shift);
    void mebItem_KeyPress(int& keyAscii);
    void mebItem_Enter();
    void mebItem_GotFocus();
    // Grid cells.
    void unitsEnter();
    bool unitsLeave(int row, int col, QString& text);
    void unitsKey(int& keyCode, int shift);
    void addUnitRow();
    void unitsFinder(int row);
    void showUnitRow(int row);
    void taxesEnter();
    void firstTaxRow();
    bool taxesLeave(int row, int col, QString& text);
    void taxesKey(int& keyCode, int shift);
    void addTaxRow();
    void taxesFinder(int row, int col);
    void showTaxRow(int row);
    void markTaxAdded(const QString& procedure);
    void storeTaxAdded(const QString& procedure);
    // A grid or its cell editor took the focus.
    void gridFocused();
    void watchGridFocus(ui::GridEditor& editor);
    bool isCellEditor(const QObject* watched) const;
    void pricingEnter();
    bool pricingLeave(int row, int col, QString& text);
    void pricingKey(int& keyCode, int shift);
    void addPricingRow();
    void pricingFinder(int row, int col);
    void showPricingRow(int row);
    QString homeCurrency() const;
    int currencyDecimals(int row);
    void saveNeverSaved();
    void leaveForNewRow(ui::GridEditor& editor);
    void layGrid(ui::FlexGrid* grid, const QString& format, int rows);

    // A description label: one blank, then the text.
    static void setLabel(QLabel* label, const QString& text);
    void buildTips();
    void showTip(const QString& tip);
    void hoverTip(QObject* watched, const QPoint& position);
    void sstItems_GotFocus();
    bool sstItems_KeyDown(QKeyEvent* event);

    QList<CodeField*> m_codeFields;
    QHash<QObject*, std::pair<QString, QString>> m_tips; // focus text, hover text
    QString m_strLastCode;
};
