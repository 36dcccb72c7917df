#pragma once
// The partner order import window: Halvorne and Quenta order files become quotes of the
// company's quote database, each run with its log and archive, and the Halvorne answer files.

#include "ImportFiles.h"
#include "ImportQuotes.h"
#include "RunFolder.h"

#include "configure/Context.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ClosingDialog.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QDateEdit;
class QFile;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimeEdit;
class TeskEditbox;

// One order file of a run.
struct bvImportFile {
    QString FileName;      // as the folder listed it: every file operation uses this name
    QString Key;           // the import key of its bytes
    bool Failed = false;   // refused (moved to Rejected) or not read this time (put back)
    bool Imported = false; // its quotes are committed, or it holds none: archived
};

struct bvHalvorneLine {
    QString OrderRef;
    QString LineNum;
    QString MapDesc;
    QString APItem;
    QString CustItem;
    QString Quantity;
    bool ItemFound = false; // the ERP knows APItem
};

// One Halvorne order file, checked whole.
struct bvHalvorneOrder {
    QString OrderRef;
    QString OrderInfo;
    QString ShipDate;
    QString OrderDesc;
    QString CustomerInfo;
    int File = -1;                     // its entry of m_udtHalvorneFiles
    bool CustomerFound = false;        // the ERP knows the Halvorne customer
    std::vector<bvHalvorneLine> Lines; // every line of the file
    partnerimport::PreparedQuote Prepared;
};

// One line of a checked Quenta order file.
struct bvQuentaLine {
    QString SourceFile;
    QString OrderNumber;
    QString CustomerNumber;
    QString ItemNumber;
    QString CurrencyCode;
    QString PriceListCode;
    QString Quantity;
    double QuotedPrice = 0;
    QString PriceText; // QuotedPrice in the currency's decimals and the user's number form
    short ShipDay = 0;
    short ShipMonth = 0;
    short ShipYear = 0;
    int File = -1;                     // its entry of m_udtQuentaFiles
    partnerimport::ErpRecord Customer; // of CustomerNumber, read for an order's first line
    partnerimport::ImportLine Line;    // as it is stored; Line.item.found false: no row
};

// An order that the ERP cannot place (its customer or an item is unknown): its lines are
// logged and counted; it is not stored, and its files stay for the next run.
struct OrderNotImported {};

// Files whose orders are stored together, in one transaction: an order spread over several
// files of a run becomes one quote.
struct ImportGroup {
    std::vector<int> files; // entries of the run's file list, in listing order
    std::vector<partnerimport::PreparedQuote> quotes;
    QString reference;   // Halvorne: the orders' reference
    QStringList numbers; // the quotes' numbers, once stored
    // Quenta: the lines of each order of quotes, in run order; an order whose first line's
    // customer the ERP does not know has its entry in quotes too, and is not stored.
    std::vector<std::vector<const bvQuentaLine*>> orderLines;
};

class frmImport : public ui::ClosingDialog {
    Q_OBJECT
public:
    frmImport(const configure::Context& context, configure::BasePricer& pricer,
              QWidget* parent = nullptr);
    ~frmImport() override;

    // Comma-separated numbers of the quotes the last Quenta run that found order files
    // committed.
    QString importedQuotes() const { return m_strImportedQuotes; }
    // True while a run works: the tabs, Import and Close are locked.
    bool running() const { return m_bolRunning; }

    // The controls, by the names the import's users know them.
    QTabWidget* sstImport = nullptr;
    QLabel* lblProgress = nullptr;
    QLabel* imgFetch = nullptr;
    QLabel* imgImport = nullptr;
    QLabel* imgMove = nullptr;
    QListWidget* lstProgress = nullptr;
    TeskEditbox* lmeHalvorneCustNum = nullptr;
    QPushButton* gkbHalvorneCustNum = nullptr;
    QLabel* lblHalvorneDetails = nullptr;
    QProgressBar* pgbImport = nullptr;
    QLabel* lblError = nullptr;
    QLabel* lblFailure = nullptr;
    TeskEditbox* lmePickRefNum = nullptr;
    QPushButton* gkbPickRefNum = nullptr;
    QPushButton* gkbPick = nullptr;
    TeskEditbox* lmeReference = nullptr;
    QPushButton* gkbReference = nullptr;
    QComboBox* cboStatus = nullptr;
    QDateEdit* dtDate = nullptr;
    QTimeEdit* dtTime = nullptr;
    QPushButton* gkbDelivery = nullptr;
    QLineEdit* txtDataFile = nullptr;
    QLineEdit* txtXMLOutput = nullptr;
    QLineEdit* txtErrorLog = nullptr;
    QLineEdit* txtArchiveFile = nullptr;
    QLineEdit* txtQuentaDataFile = nullptr;
    QLineEdit* txtQuentaErrorLog = nullptr;
    QLineEdit* txtQuentaArchiveFile = nullptr;
    QPushButton* gkbDataFile = nullptr;
    QPushButton* gkbXMLOutput = nullptr;
    QPushButton* gkbErrorLog = nullptr;
    QPushButton* gkbArchiveFile = nullptr;
    QPushButton* gkbQuentaDataFile = nullptr;
    QPushButton* gkbQuentaErrorLog = nullptr;
    QPushButton* gkbQuentaArchiveFile = nullptr;
    QLabel* lblQuentaProgress = nullptr;
    QLabel* imgQuentaFetch = nullptr;
    QLabel* imgQuentaImport = nullptr;
    QLabel* imgQuentaMove = nullptr;
    QListWidget* lstQuenta = nullptr;
    QLabel* lblQuentaQuote = nullptr;
    QProgressBar* pgbQuentaImport = nullptr;
    QLabel* lblQuentaError = nullptr;
    QLabel* lblQuentaFailure = nullptr;
    // File menu entries 0 to 5 and the toolbar's Import, View Log and Print Log.
    QList<QAction*> mnuFileSub;
    QList<QAction*> tlbMain;

    void Form_Load();
    void mnuFileSub_Click(int Index);
    void tlbMain_ButtonClick(const QString& key);
    void gkbHalvorneCustNum_Click();
    void Find_MSQuotes(int pStatus, bool pPicked);
    void Create_DeliveryXMLFile();
    void Create_PickedXMLFile();
    void View_ImportLog();
    void LogPrint();

    // The path of the current tab's partner's latest log.
    QString logFile() const;
    // A test's fault hook: called after each step of a run that leaves something on disk or in
    // the quote database ("taken", "rejected", "stored", "committed", "archived", "returned",
    // "recovered").
    std::function<void(const QString& step)> afterStep;

protected:
    // Refused while a run works; writes the settings.
    bool queryUnload(int result) override;

private:
    void buildWindow();
    QWidget* buildHalvorneTab();
    QWidget* buildFoldersTab();
    QWidget* buildQuentaTab();
    void browse(QLineEdit* box);
    QString browseStart(const QLineEdit* box) const;
    void sstImport_Click(int previousTab);
    void setImportEnabled(bool enabled);
    void setLogCommandsEnabled(bool enabled);
    void Get_BVDefaultInfo();
    void saveSettings();
    void takeFolders();
    bool quenta() const;

    // A run.
    void importRun();
    void step(const char* name);
    QString partner() const;
    int daysToExpire() const;
    // The day a new quote expires, from the company defaults; throws when they were not read.
    QDateTime expiryDate() const;
    void Read_HalvorneXMLOrder();
    // Reports its own failure; false then, with the results found before it.
    bool Get_MappedItemInfo(const QString& pAccpacID, const QString& pCustItem,
                            const QString& pAPItem, bool pByAPItem);
    bvHalvorneOrder readHalvorneFile(const partnerimport::Document& document);
    std::vector<ImportGroup> groupHalvorneOrders();
    void Prepare_HalvorneOrder();
    void Import_Order(ImportGroup& group);
    bool referenceImported(const QString& reference);
    double linePrice(const bvQuentaLine& line, double filePrice);
    void Read_XMLOrderInformation();
    void readQuentaFile(const partnerimport::Document& document, const QString& name, int file);
    std::vector<ImportGroup> groupQuentaLines();
    void Prepare_QuentaOrder();
    void Import_QuentaOrder(ImportGroup& group);
    // Takes the folder's order files into the run's own folder and reads each through read,
    // which throws for a file that cannot be imported; such a file is rejected. The files of
    // earlier runs that stopped half-way are archived or put back first.
    void readOrderFiles(const QString& folder, const QString& batch, const QString& root,
                        std::vector<bvImportFile>& files,
                        const std::function<void(const partnerimport::Document& document,
                                                 const QString& name, int index)>& read);
    bool takeOrderFiles(const QString& folder, std::vector<bvImportFile>& files);
    void recoverAbandonedRuns(const QString& folder);
    // The grouping's first lines (false: nothing to import) and its closing lines.
    bool beginGrouping(bool anyOrder);
    void endGrouping(QLabel* errors);
    // Stores the group in a transaction of its own, with the import keys of its files and
    // reference, after its separator line; store writes the group's quotes. True when committed.
    bool storeGroup(std::vector<bvImportFile>& files, ImportGroup& group, const QString& procedure,
                    const std::function<void(ImportGroup&)>& store);
    // Each group so; returns the groups committed.
    std::vector<const ImportGroup*> storeGroups(std::vector<bvImportFile>& files,
                                                std::vector<ImportGroup>& groups,
                                                const QString& procedure,
                                                const std::function<void(ImportGroup&)>& store);
    // The line before each order's (or file group's) own lines.
    void showOrderSeparator();
    void reportGroupFailure();
    void rejectFile(std::vector<bvImportFile>& files, int index, const QString& reason);
    // A failure in a run's progress lines: "** ERROR **" and its number, description and
    // procedure. A reader's failure is shown in the error box first, and its lines are
    // "**ERROR**" and the entry, then a blank line; about names what failed.
    void reportRunError(const QString& procedure, std::exception_ptr failure);
    void reportReadError(std::exception_ptr failure, const QString& about = QString());

    // Log, progress and archive.
    void LogStart();
    void Show_Progress(const QString& text);
    void keepNewestInView(QListWidget* list);
    void scrollProgressDown(QListWidget* list);
    void Set_StepPicture(bool failed, int step);
    void End_ImportLog();
    void Archive_ImportFiles();
    QString archiveFile(const QString& path, const QString& name);
    // Puts the files of the run that were not imported back into the data folder and removes
    // the run's folder.
    void releaseRunFolder();
    void updateFailureCount();

    configure::Context m_context;
    configure::BasePricer& m_pricer;
    adodb::Recordset m_rsDefaults;
    std::vector<bvImportFile> m_udtHalvorneFiles;
    std::vector<bvHalvorneOrder> m_udtHalvorneOrders;
    std::vector<bvImportFile> m_udtQuentaFiles;
    std::vector<bvQuentaLine> m_udtQuentaLines; // of the files that were not rejected
    QString m_strDataFile, m_strErrorLog, m_strArchiveFile;
    QString m_strQuentaDataFile, m_strQuentaErrorLog, m_strQuentaArchiveFile;
    QString m_strHalvorneLogFile, m_strQuentaLogFile;
    QString m_strMappedItem, m_strMappedDesc;
    QHash<QString, std::pair<QString, QString>> m_mappings; // a run's look-ups, by item code
    QString m_strImportedQuotes;
    QFile* m_log = nullptr;
    QElapsedTimer m_progressScrolled;             // when a progress list was last scrolled down
    bool m_scrollPending = false;                 // a scroll down waits for the window's events
    std::optional<partnerimport::ErpReads> m_erp; // while a run reads its files
    std::unique_ptr<partnerimport::RunFolder> m_runFolder; // the files the run took
    bool m_bolLogOpen = false;
    bool m_bolRunning = false;
    bool m_bolQuentaRun = false; // the partner the running run took when it started
    int m_intFileFailures = 0;
    long m_lngImportErrors = 0;
    bool m_bolNoOrders = false;
};

// Configure's import window (configure/Import.h): shows frmImport modally.
QString showImportWindow(const configure::Context& context, configure::BasePricer& pricer,
                         QWidget* parent);

// The program's pricing for the import: BV.Get_BasePrice, with its boxes.
class ImportPricer : public configure::BasePricer {
public:
    double Get_BasePrice(const QString& item, const QString& priceList,
                         const QString& currency) override;
};
