#pragma once
#include "CompanyInformation.h"

#include "platform/ui/ClosingDialog.h"

#include <QPointer>

namespace adodb {
class Connection;
struct DataSource;
} // namespace adodb
namespace dbsetup {
struct SchemaOptions;
}

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class TeskEditbox;
class frmBrowseDlg;
namespace ui {
class PageStack;
}

// The company setup wizard: adds a company (proves the ERP administrator password, chooses the
// engine, creates or connects its quote database and data source, stores it in the first free
// company slot with its report lists and report settings) or removes one from its slot. One
// page at a time, each the page of its step code; Next and Back move between them.
class frmSetup : public ui::ClosingDialog {
    Q_OBJECT

public:
    explicit frmSetup(QWidget* parent = nullptr);
    ~frmSetup() override;

    // Step codes of the pages.
    enum Step {
        stepStart = 0,
        stepNewDB = 1,
        stepRemove = 3,
        stepSuccess = 6,
        stepFailure = 7,
        stepSelect = 8,
        stepSQL = 9,
        stepPerWork = 11,
        stepManual = 14,
        stepEngine = 15,
        stepODBC = 16,
    };

    // A company is configured: True opens the start page, False the new-company page. Set
    // before the window is shown.
    bool m_bolConfig = false;

    // The company slots (Load_CompanyInfo at load).
    void Load_CompanyInfo();
    void Save_CompanyInfo();
    void Save_DatabaseInfo();
    bool Remove_Database(short slot);

    // What the database creation is given (a test makes it fail part way through).
    static dbsetup::SchemaOptions& creationOptions();

    // The run state a test looks at.
    int step() const { return m_intStep; }
    int companies() const { return m_intCompanies; }
    const bvCompanyInformation& company(int index) const { return m_udtCompany[index]; }
    QString errorText() const { return m_strError; }
    QString dataFolder() const { return m_strDataFolder; }

    // Shared controls.
    QLabel* picSide = nullptr;
    QPushButton* gkbSecurity = nullptr;
    QPushButton* gkbBack = nullptr;
    QPushButton* gkbNext = nullptr;
    QPushButton* gkbExit = nullptr;
    QLabel* lblInfo[13] = {};

    // Step 0.
    QFrame* fraSetup = nullptr;
    QRadioButton* optSetup[2] = {};
    // Step 1.
    QFrame* fraNewDB = nullptr;
    TeskEditbox* txtNewDB = nullptr;
    TeskEditbox* txtNewDBPwd = nullptr;
    // Step 3.
    QFrame* fraRemove = nullptr;
    QComboBox* cboRemoveDB = nullptr;
    // Step 15.
    QFrame* fraDBEngine = nullptr;
    QRadioButton* optDBEngine[2] = {};
    // Step 8.
    QFrame* fraBVDBSelect = nullptr;
    QRadioButton* optBVDB[3] = {};
    // Step 9: the PostgreSQL server.
    QFrame* fraSQL = nullptr;
    QComboBox* cboServers = nullptr; // host name, editable
    TeskEditbox* txtPort = nullptr;
    TeskEditbox* txtSQLUser = nullptr;
    TeskEditbox* txtSQLPassword = nullptr;
    QPushButton* gkbConnect = nullptr;
    QLabel* lblBVDBs = nullptr;
    QListWidget* lstSQLDBs = nullptr;
    QLabel* lblDatabaseName = nullptr;
    QProgressBar* pgbServer = nullptr;
    // Step 11: the SQLite folder.
    QFrame* fraPerWork = nullptr;
    QLabel* lblDatabase[2] = {};
    QLabel* lblPerDBName[2] = {};
    QLabel* lblLocation = nullptr;
    TeskEditbox* txtLocation = nullptr;
    QPushButton* gkbBrowseFolder = nullptr;
    QLabel* lblExisting = nullptr;
    QListWidget* lstDatabase = nullptr;
    QProgressBar* pgbSetup = nullptr;
    // Step 14.
    QFrame* fraSQLManual = nullptr;
    QLabel* lblDBManual = nullptr;
    QListWidget* lstODBC = nullptr;
    // Step 16.
    QFrame* fraODBC = nullptr;
    QRadioButton* optAuth = nullptr;
    QRadioButton* optUser = nullptr;
    QLabel* lblUser = nullptr;
    TeskEditbox* txtUser = nullptr;
    QLabel* lblPWD = nullptr;
    TeskEditbox* txtPWD = nullptr;
    TeskEditbox* txtDSN = nullptr;
    QLabel* lblSQL = nullptr;
    QPushButton* gkbTest = nullptr;
    QLabel* lblTest = nullptr;
    // Result pages.
    QFrame* fraSuccess = nullptr;
    QLabel* lblSuccess[2] = {};
    QFrame* fraFailure = nullptr;
    QLabel* lblFail[2] = {};

    // The folder browse window of the folder page.
    QPointer<frmBrowseDlg> m_frmBrowse;

protected:
    // Leaving the wizard before its end asks first.
    bool queryUnload(int result) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildWindow();
    void buildPages();
    void buildServerPages();
    QFrame* newPage(Step step);
    // The page's lead sentence at its top, as lblInfo[index]; a height for two lines where the
    // page's boxes start below them.
    void newLead(int index, QFrame* page, const QString& text, int height = 300);

    // The wizard (frmSetup.cpp).
    void Form_Load();
    void Form_Activate();
    bool Form_QueryUnload();
    void Arrange_Frames();
    void gkbNext_Click();
    void gkbBack_Click();
    void gkbExit_Click();
    void gkbSecurity_Click();
    void txtNewDBPwd_KeyPress(int& KeyAscii);
    void Next_NewCompany();
    void Next_Select();
    void Show_StartPage();
    void Show_Success(const QString& title);
    void Show_Failure(const QString& title, const QString& text);
    void Show_StandardFailure(const QString& title);
    void StartOver();
    void Load_DBCombo(QComboBox& combo);
    bool Check_APLogin(const QString& user, const QString& password, const QString& companyId);
    void Show_Step(Step step);

    // The server and data-source pages (frmSetup_pages.cpp).
    long Load_SQLServers();
    void Prepare_SQLPage();
    void cboServers_Click();
    void lstSQLDBs_Click();
    void Next_SQLServer();
    void Prepare_FolderPage();
    void Fill_FolderDatabases();
    void txtLocation_Validate();
    void gkbBrowseFolder_Click();
    void lstDatabase_Click();
    void Next_Folder();
    bool Prepare_ManualPage();
    void lstODBC_Click();
    void optAuth_Click();
    void optUser_Click();
    QString Manual_ConnectionText() const;
    void gkbTest_Click();
    void Get_DSNDatabase();

    // Creation and connection (frmSetup_create.cpp).
    void Create_Database(const QString& pServer, const QString& pLogin, const QString& pPassword);
    long Create_SQLServerDSN();
    bool Check_ExistingDatabase(adodb::Connection& connection, const QString& name, QString* why);
    QString Browse_DataFolder(const QString& pPrompt, const QString& pStartFolder);
    void Create_PerServerFolder();
    void Create_PervasiveDatabase();
    void Connect_PervasiveDatabase();
    bool Create_PervasiveEngineDSN(const QString& file);
    void Save_ServerLogin();
    bool Confirm_TakeOver(const adodb::DataSource& target, bool makesDataSource);
    QString Slots_Using(const QString& dataSource) const;

    // Report lists and settings of a new company (frmSetup_slots.cpp).
    void Create_INIFiles(const bvCompanyInformation& company);
    void Create_ReportRegSettings(const bvCompanyInformation& company);

    ui::PageStack* m_pages = nullptr; // one page per step
    int m_intStep = stepStart;        // the step whose page shows
    int m_intEngine = 0;
    int m_intCompanies = 0;
    bvCompanyInformation m_udtCompany[5];
    bool m_bolCreate = false;
    bool m_bolManual = false;
    bool m_bolExisting = false;
    QString m_strServer;
    int m_intPort = 5432;
    QString m_strSQLUser;
    QString m_strSQLPassword;
    QString m_strDatabase;
    QString m_strDatabaseFile;      // the SQLite file of m_strDatabase
    QString m_strServerDatabase;    // the server's own spelling of the new database's name
    bool m_bolMadeDatabase = false; // this run made the server database
    QString m_strDataFolder;
    QString m_strManualDSN;
    QString m_strManualDB;
    bool m_bolFailed = false;
    QString m_strError;
    bool m_bolActivated = false;
};
