#pragma once
#include "platform/ui/ClosingDialog.h"

#include <QDate>
#include <QList>

class QCalendarWidget;
class QCheckBox;
class QFrame;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class TeskEditbox;
namespace finder {
class PagedGrid;
class SearchBar;
} // namespace finder
namespace ui {
class FlexGrid;
}

namespace vevovado {
struct RecordKind;
struct SearchInput;
} // namespace vevovado

// The finder window: set up for the kind of the running call, it searches, pages and hands
// the chosen row to the call's results. One window per call.
class frmVEVovado : public ui::ClosingDialog {
    Q_OBJECT

public:
    // Sets itself up for the kind of the running call (the load of the window).
    explicit frmVEVovado(QWidget* parent = nullptr);
    ~frmVEVovado() override;

    // A search during the set-up found nothing: the window closes as Cancel does.
    bool closedDuringSetup() const { return m_bolClosedInSetup; }

    finder::SearchBar* searchBar = nullptr;
    QLabel* lblFindBy = nullptr;
    QComboBox* cboDescription = nullptr;
    QComboBox* cboCondition = nullptr;
    QLineEdit* txtSearch = nullptr;
    QCheckBox* chkAuto = nullptr;
    QPushButton* gkbFind = nullptr;
    QLabel* lblQuoteStatus = nullptr;
    QComboBox* cboQuoteStatus = nullptr;
    QLabel* lblSort = nullptr;
    QComboBox* cboSort = nullptr;
    QLabel* lblFrom = nullptr;
    QLabel* lblTo = nullptr;
    TeskEditbox* lmeFrom = nullptr;
    TeskEditbox* lmeTo = nullptr;
    QPushButton* gkbFrom = nullptr;
    QPushButton* gkbTo = nullptr;
    QCalendarWidget* mvwMSF = nullptr;
    finder::PagedGrid* pagedGrid = nullptr;
    QFrame* Shape1 = nullptr; // the frame round the result grid
    ui::FlexGrid* flgFinder = nullptr;
    QScrollBar* vsbFinder = nullptr;
    QCheckBox* chkSize = nullptr;
    QPushButton* gkbSelect = nullptr;
    QPushButton* gkbCancel = nullptr;

    // The searches of the record kinds, as the controls run them.
    void Get_Quotes(const QString& text, const QDate& from, const QDate& to);
    void Get_Customers(const QString& text);
    void Get_Items(const QString& text);
    void Get_Charges(const QString& text);
    void Get_MappedItem(const QString& text);
    void Get_Details(const QString& text);
    void Get_CreditNotes(const QString& text, const QDate& from, const QDate& to);
    void Get_Territories(const QString& text);
    void Get_OEInvoice(const QString& text);
    void Get_ICItems(const QString& text);
    void Get_Users(const QString& text);
    // The company's quote-number prefix when it numbers quotes automatically, else "".
    QString Return_QuotePrefix();

    // Runs the search of the kind with the present criteria.
    void Load_TheGrid();
    void Size_GridColumns();
    // Takes the current row as the choice and closes; Cancel closes with nothing chosen.
    void gkbSelect_Click();
    void gkbCancel_Click();

    bool noRecords() const { return m_bolNoRecords; }
    int pageRows() const;

    // The pick lists' entries behind the grid rows.
    struct UnitEntry {
        long UnitID = 0;
        long Reserved = 0;
        QString Unit;
        float ConvFactor = 0;
        bool Stocking = false;
    };
    struct CostEntry {
        QString ItemNumber;
        long ItemID = 0;
        float Cost = 0;
        QString Method;
    };
    struct PriceRow {
        QString Level;
        QString Discount;
        float UnitPrice = 0;
        QString PricingUnit;
        float OrderPrice = 0;
        QString OrderUnit;
        bool HasPrice = false;
    };
    QList<UnitEntry> m_udtUnits;
    QList<CostEntry> m_udtCosts;
    QList<PriceRow> m_udtPrices;

    // The pick lists.
    void Get_UnitPrice();
    void Get_BVPrice();
    void Load_UnitPrice();
    void Get_UofM();
    void Get_Cost();
    void Get_BVCost();
    void Load_Cost();
    void Get_Rates();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool queryUnload(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    void setUpKind();
    void setUpQuoteFinder();
    void setUpPickList();
    void restorePositions();
    void Form_Activate();
    void Form_Resize();
    void Form_QueryUnload();

    // The record search of a kind: the statement, the no-records box or the first page.
    void searchRecords(int kind, const vevovado::SearchInput& input);
    vevovado::SearchInput currentInput(const QString& text, const QDate& from,
                                       const QDate& to) const;
    void runKindSearch(const QString& text, const QDate& from, const QDate& to);
    void setQuoteCaption();
    void noRecordsBox(const QString& title, const QString& firstLine);

    void cboDescription_Click();
    // The condition list greyed with the date entry, with the colour of a disabled box.
    void setConditionLook(bool enabled);
    void cboQuoteStatus_Click();
    void cboSort_Click();
    void gkbFind_Click();
    void txtSearch_Change();
    void afterControlSearch();

    QDate fromDate() const;
    QDate toDate() const;
    void showDateControls(bool show);
    void openCalendar(bool forFrom);
    void mvwMSF_DateClick(const QDate& day);
    void dateBoxLeft(bool isFrom);
    void searchDates();

    void flgFinder_DblClick();
    void sizeColumn(int col);
    void focusSearchBox();
    void focusIfUsable(QWidget* widget);
    void disableSearchControls();

    bool m_bolLoading = false;
    bool m_bolPreset = false;
    bool m_bolNoRecords = false;
    bool m_bolSizing = false;
    bool m_bolSelected = false;
    bool m_bolFromDate = false;
    bool m_bolDateChanged = false;
    bool m_bolClosedInSetup = false;
    bool m_bolSetupDone = false;
};
