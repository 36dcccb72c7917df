#pragma once
#include "platform/db/Recordset.h"
#include "platform/erp/Session.h"

#include <QHash>
#include <QMainWindow>
#include <QString>
#include <functional>
#include <optional>

class QAction;
class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class TeskEditbox;
namespace ui {
class FlexGrid;
class GridEditor;
class StatusBar;
} // namespace ui

// The credit-note window: one credit note at a time against an ERP Order Entry invoice or an
// ERP customer, stored in CreditNote and CNDetail and exported into the ERP's credit notes.
// Its sources are split by topic: layout, commands and states, records and display, customer,
// header fields, lines grid, invoice copy, totals, quota give-back, export, line delete.
class frmCNote : public QMainWindow {
    Q_OBJECT

public:
    explicit frmCNote(QWidget* parent = nullptr);
    ~frmCNote() override;

    // Shows the program's one credit-note window, made on first use and deleted when closed.
    static frmCNote* Show_Window();

    // The finders the window opens; the libraries' unless a test sets its own. Each returns the
    // chosen value, empty (or 0) when nothing was chosen.
    std::function<long()> creditNoteFinder;
    // Customer number and short name.
    std::function<QPair<QString, QString>(int findType, const QString& seed)> customerFinder;
    std::function<QString(const QString& customer)> invoiceFinder;
    std::function<QPair<QString, QString>(const QString& customer)> shipToFinder;
    std::function<QPair<QString, QString>()> locationFinder;
    // The details window of a customer (mode 7) or ship-to location (mode 8); wired to the side
    // windows' information window once it lands.
    std::function<void(int mode, const QString& customer, const QString& shipTo)> showInfo;
    // The lines grid's finders: a code for the column (item, price list, location, unit of the
    // item, category), and a cost of the item in a unit and location (-1 for none).
    std::function<QString(int col, const QString& item, bool hasQuota)> lineFinder;
    std::function<double(const QString& item, const QString& unit, const QString& location)>
        costFinder;

    // ---- Commands and states (frmCNote.cpp).
    void mnuFileSub_Click(int Index);
    void mnuSearchSub_Click(int Index);
    void Enable_HeaderControls(bool Enabled);
    void Lock_Controls(bool Enabled);
    void Hide_FloatingControls();
    // Writes the changed header and current line, in one transaction; false when a write
    // failed (the edits stay), or when another workstation exported or changed the note
    // meanwhile (said in a box; see writeNote).
    bool Save_CreditNote();

    // ---- Records and display (frmCNote_records.cpp).
    void Get_rsCreditNote(long CNID);
    void Get_rsDetailNote(long CNID);
    void Show_CreditNote();
    // The open note as stored, the window's changes dropped.
    void Show_StoredNote();
    void Clear_TheForm();
    static QString Return_LineType(int code);
    static QString Return_CreditType(int code);
    // The credit note's currency: the header's, else the ERP customer's.
    QString noteCurrency();
    // An amount in the note's currency, without symbol.
    QString amountText(double amount);
    void Show_DetailRow(int row);
    // The grid from the lines set: the heading and one row per line, at least minimumRows rows.
    void Fill_Grid(int minimumRows = 1);
    bool hasHeaderRow() const;
    long openCNID() const;

    // ---- Customer (frmCNote_customer.cpp).
    void gkbCreditNote_Click();
    void gkbCustomer_Click();
    void gkbDetCustomer_Click();
    // The customer box's check when it is left; false keeps the focus in it.
    bool lmeCustomer_Validate();
    void Create_Header(const QString& customer);

    // ---- Header fields (frmCNote_header.cpp).
    void gkbInvoice_Click();
    void gkbShipToLoc_Click();
    void gkbDetShipToLoc_Click();
    void gkbLocation_Click();
    void gkbReturnDate_Click();
    void mvwNote_DateClick(const QDate& date);
    bool lmeReturnDate_Validate();

    // ---- Invoice copy (frmCNote_invoice.cpp).
    void Fetch_OEInvoice(const QString& invoiceNumber);
    bool Valid_InvoiceNumber(const QString& invoiceNumber);

    // ---- Totals (frmCNote_totals.cpp).
    void Calculate_CNTotals();

    // ---- Quota give-back (frmCNote_quota.cpp).
    double Fetch_QuotaBack();
    void Adjust_CNQuota();
    void Load_QuotaChanges(const QString& customer);

    // ---- Export (frmCNote_export.cpp).
    bool Export_CreditNote();
    // Stores the ERP's number and the exported flag (with the quota give-back); false when
    // that failed, after which Save and Export try again without another ERP note.
    bool Store_Export(const QString& number);
    // Another workstation exported the note, or is exporting it: says so and shows it stored.
    void refuseExport(const QString& number, bool saving);
    // Another workstation wrote the note after this window read it: says so, and shows the
    // stored note when the user asks for it; else the window keeps what was typed.
    void refuseChangedElsewhere();
    // Runs write (of the open note's header or lines) in one transaction that holds the note's
    // row and raises its version, only while the database holds the note as this window read
    // it: unexported (an exported note keeps what it was exported with, whoever exported it),
    // not being exported elsewhere, and at the version the window holds, so that no write lands
    // on a line another workstation renumbered or deleted. Else nothing is written and the user
    // is told. False then, or when write failed (reported).
    bool writeNote(const QString& procedure, const std::function<void()>& write);

    // ---- Lines grid (frmCNote_grid.cpp).
    void Load_FloatingCombo();
    // Starts a new line below the last one.
    void Add_DetailLine();
    // For a command that goes on past a refused cell: the cell being edited is left, a refused
    // entry dropped after its box, its row showing what the line holds (the line stays marked
    // for the write). False when the entry was refused.
    bool commitCell();
    bool Validate_Cell(int row, int col, QString& text);
    void flgNote_EnterCell();
    bool Save_CurrentLine();
    // The lines set on the line of a grid row: a changed line it leaves is written first, as
    // the grid's move to another line writes it. False when that write was refused or failed;
    // the set then stays on the changed line, which keeps its edits.
    bool onLine(int row);
    void Delete_CNDetail(int row);
    // Item data and taxes from the ERP for the current line (frmCNote_items.cpp).
    bool Get_ItemInfo(const QString& item);
    void Get_ItemTaxes();
    // The finder button of the current cell (frmCNote_linefinders.cpp).
    void picFloat_Click();

    // ---- Controls (frmCNote_layout.cpp).
    QToolBar* tlbNote = nullptr;
    TeskEditbox* lmeCNNumber = nullptr;
    QPushButton* gkbCreditNote = nullptr;
    QPushButton* gkbNewCreditNote = nullptr;
    QCheckBox* chkExport = nullptr;
    TeskEditbox* lmeCustomer = nullptr;
    QPushButton* gkbCustomer = nullptr;
    QPushButton* gkbDetCustomer = nullptr;
    QLabel* lblCompany = nullptr;
    QLineEdit* txtInvoice = nullptr;
    QPushButton* gkbInvoice = nullptr;
    QLineEdit* txtPONumber = nullptr;
    QLabel* lblInvDate = nullptr;
    QLabel* lblCreditNoteDate = nullptr;
    TeskEditbox* lmeReturnDate = nullptr;
    QPushButton* gkbReturnDate = nullptr;
    QLabel* lblOrderNum = nullptr;
    TeskEditbox* lmeShipToLoc = nullptr;
    QPushButton* gkbShipToLoc = nullptr;
    QPushButton* gkbDetShipToLoc = nullptr;
    TeskEditbox* lmeLocation = nullptr;
    QPushButton* gkbLocation = nullptr;
    QLabel* lblLocName = nullptr;
    QLineEdit* txtDesc = nullptr;
    QLineEdit* txtReference = nullptr;
    ui::FlexGrid* flgNote = nullptr;
    ui::GridEditor* m_gridEditor = nullptr;
    QComboBox* cboFloat = nullptr;
    QCalendarWidget* mvwNote = nullptr;
    QLabel* lblQuota = nullptr;
    QLabel* lblItemSubtotal = nullptr;
    QLabel* lblIncludedTax = nullptr;
    QLabel* lblTax = nullptr;
    QLabel* lblTotal = nullptr;
    QList<QLabel*> lblCNote;
    ui::StatusBar* pdsNote = nullptr;
    QList<QAction*> mnuFileSub;
    QList<QAction*> mnuSearchSub;
    QList<QAction*> mnuHelpSub;
    QList<QAction*> tlbButtons;

    // ---- Form members.
    adodb::Recordset m_rsCreditNote;
    adodb::Recordset m_rsDetailNote;
    bool m_bolDetailOpen = false; // m_rsDetailNote was created (Get_rsDetailNote ran)
    // The version of the note as this window read it or last wrote it (CreditNote.CNVersion).
    int m_intVersion = 0;
    QString m_strOEVersion;
    float m_sngQuotaBack = 0;
    bool m_bolQuotaCust = false;
    int m_intFindCustType = 0;
    bool m_bolSaveHeader = false;
    bool m_bolSaveDetail = false;
    bool m_bolChanged = false;
    bool m_bolSkipCellEvents = false;
    int m_intLastRow = 0;
    // The note currency's display while the grid is filled.
    std::optional<erp::Currency> m_fillCurrency;
    // The grid cell last refused and emptied; leaving it empty shows what the line holds.
    std::optional<std::pair<int, int>> m_refusedCell;
    // The status-bar tip of each header box, shown when it gets the focus or the pointer.
    QHash<QObject*, QString> m_tips;
    // The ERP's number of a note exported whose number could not be stored yet.
    QString m_strExportedNumber; // the line the grid was on, to write it when the grid leaves it

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Set_DefaultFinders();
    void Set_LineFinders();
    void pickItem(int row);
    void pickCost(const QString& item);
    void Build_Layout();
    void Build_Menus();
    void Connect_Header();
    void Build_Grid();
    void setStatus(const QString& text);
    void headerBoxChanged();
    // The header's focus order, tips and the way into the lines grid from it.
    void Connect_Tips();
    bool headerEvent(QObject* watched, QEvent* event);
    void showTip(const QString& tip);
    void enterGrid();
    void writeHeaderText(const char* column, const QString& text, int width);
    void enableSelection(bool enabled);
    void showCombo();
    void placeCombo();
    void Grid_Reset(int rows);
    bool isExported();
    // The note's header and lines as the database holds them (read in the caller's transaction
    // when one is open), ready for the window's writes. Throw on a database failure.
    static adodb::Recordset storedHeader(long CNID);
    static adodb::Recordset storedLines(long CNID);
    // The header row the window holds from now on, and the version it was read at.
    void holdHeader(adodb::Recordset header);
};
