#pragma once
// The Reports window: the report list of one kind, the criteria the selected report needs and
// its output to the printer, the screen, a file or an e-mail. It keeps its own kind, quote and
// settings section, so a later call into the library never changes an open window.

#include "ReportState.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolBar;
class QCalendarWidget;
class QTreeWidget;
class TeskEditbox;

namespace bvreport {

class frmReport : public QMainWindow {
    Q_OBJECT
public:
    // Made by Report::Open_Reports from the library's state at that moment.
    explicit frmReport(QWidget* parent = nullptr);
    ~frmReport() override;

    static frmReport* openInstance() { return s_instance; }
    static frmReport& instance();

    void Setup_Form();
    void Reset_Frames();
    void Load_Reports();
    void Show_Criteria(short pType);
    void Enable_Output(bool pEnable);
    void Update_Output();
    // Runs the selected entry; true when its builder output anything.
    bool Print_Report(bool pPreview, bool pExport);
    bool Check_QuantAsInt();
    void Remove_Report();
    // File menu entries 0-8; Reports menu entries 0-11.
    void mnuFileSub_Click(int index);
    void mnuReportSub_Click(int index);
    void mnuOptionSub_Click(int index);
    void mnuHelpSub_Click(int index);
    void lstReports_Click();

    // The window's own context.
    int kind() const { return m_intWhichReport; }
    long quoteId() const { return m_lngQuoteID; }
    void setQuoteId(long id) { m_lngQuoteID = id; }
    const std::vector<bvReportInformation>& reports() const { return m_udtReports; }
    // Adds an entry to the kind's list file and to the list shown (Add Report).
    void addReport(const bvReportInformation& entry);

    QToolBar* tlbReport;
    QListWidget* lstReports;
    QGroupBox *fraQuote, *fraOrder, *fraOverview, *fraOther;
    QLabel* lblNoCriteria;
    QPushButton* gkbClose;
    TeskEditbox* lmeQuote;
    QPushButton* gkbQuote;
    QTreeWidget* lvwQuote;
    QCheckBox *chkPickSlip, *chkConfirm;
    std::array<QRadioButton*, 2> optAll, optDates;
    std::array<QComboBox*, 2> cboFrom;
    std::array<TeskEditbox*, 2> lmeFrom, lmeTo, lmeCustomer;
    std::array<QPushButton*, 2> gkbFrom, gkbTo, gkbCustomer;
    std::array<QLabel*, 2> lblFrom, lblTo, lblCustomer, lblCustomerFrom, lblCompany;
    QLabel* lblQuote;
    QComboBox *cboStatus, *cboLost;
    QLabel *lblStatus, *lblLost;
    QCalendarWidget* mvwReport;
    std::array<QAction*, 9> mnuFileSub;
    std::array<QAction*, 12> mnuReportSub;
    std::array<QAction*, 3> mnuHelpSub;
    std::array<QAction*, 15> mnuPopupSub;
    QMenu* mnuPopup;

    // Chosen in the customer and status criteria.
    long m_lngCustomerID = 0;
    QString m_strAPCustomer;
    short m_intQuoteStatus = 0;
    short m_intLostReason = 0;
    // The text of the box with the focus changed since it got the focus.
    bool m_bolChanged = false;
    bool m_bolCalendarFrom = false;

    // Quote criteria.
    bool Valid_QuoteNumber(const QString& number);
    void Get_QuoteInformation(bool byId, long quoteId, const QString& quoteNumber);
    void gkbQuote_Click();
    bool lmeQuote_Validate();
    // Date ranges and the calendar.
    void Enable_DateRange(int index, bool on);
    void gkbDate_Click(int index, bool from);
    void mvwReport_DateClick(const QDate& date);
    bool lmeDate_Validate(int index, bool from, bool force = false);
    void cboStatus_Click();
    void cboLost_Click();
    // Customer criteria.
    void Enable_CustomerCriteria(int index, bool on);
    void cboFrom_Click(int index);
    void gkbCustomer_Click(int index);
    bool lmeCustomer_Validate(int index);
    void Find_BravantoCustomer(int index);
    void Get_BVReportCustomer(bool byId, int index, long customerId, const QString& number);
    void Find_AccPacCustomer(int index);
    void Get_APReportCustomerInfo(const QString& number, int index);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The two "Remove Report" entries, on only while a report is selected.
    void enableRemove(bool on);
    void Form_Load();
    void buildMenus();
    QGroupBox* criteriaFrame(int index, const QString& caption, bool withStatus);
    void buildQuoteCriteria(QGroupBox* frame);
    void connectCriteria(int index);
    void resetCriteria();
    void watchEntry(TeskEditbox* box, int f5Button);
    bool reportSelected() const;
    void enablePreviewPrint();
    void clearCustomer(int index);
    bool isOrderKind() const;
    // A number of the company's Defaults row; 0 when there is none.
    static double defaultNumber(const char* column);
    bool printedMark(const char* column);
    void useContext() const;
    bool runEntry(const bvReportInformation& entry, bool preview, bool exportIt);
    // Where the right button opens the pop-up, besides the window itself.
    bool offersPopup(const QWidget* at) const;

    int m_intWhichReport;
    long m_lngQuoteID;
    QString m_strSection;
    QString m_strSessUser;
    short m_intShowCust;
    std::vector<bvReportInformation> m_udtReports;
    std::vector<int> m_fileIndex; // position of each shown entry in the kind's file
    static QPointer<frmReport> s_instance;
};

} // namespace bvreport
