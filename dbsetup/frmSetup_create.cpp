// Creating the quote database or connecting an existing one, with its data source.
#include "frmSetup.h"

#include "Schema.h"
#include "SlotStore.h"
#include "frmBrowseDlg.h"
#include "modDBSetup.h"

#include "editbox/TeskEditbox.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSources.h"
#include "platform/db/EngineAdmin.h"
#include "platform/runtime/Error.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QProgressBar>

using modDBSetup::g_strDBName;

namespace {

const QString kCreationFailed =
    QStringLiteral("Bravanto database creation has not completed correctly. ") +
    QStringLiteral("Please run the database setup again and ensure the SQLite data folder is ") +
    QStringLiteral("selected and the current user has read and write rights to it.");
const QString kConnectFailed =
    QStringLiteral("Bravanto could not connect to the database. ") +
    QStringLiteral("The required data source could not be created. Please run ") +
    QStringLiteral("the database setup again or create a data source manually.");

bool isLoginFailure(const dbsetup::SchemaResult& result) {
    for (const adodb::ErrorEntry& entry : result.errors)
        if (entry.sqlState.startsWith(QLatin1String("28"))) return true;
    return false;
}

void removeSqliteFiles(const QString& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

} // namespace

dbsetup::SchemaOptions& frmSetup::creationOptions() {
    static dbsetup::SchemaOptions options;
    return options;
}

// Engine 1: the database g_strDBName on the server with its whole schema, in one transaction.
// A complete database of that name is used as it is; an incomplete one is refused.
void frmSetup::Create_Database(const QString& pServer, const QString& pLogin,
                               const QString& pPassword) {
    pgbServer->setValue(0);
    ui::keepPainting();
    adodb::ServerLogin login;
    login.host = pServer;
    login.port = m_intPort;
    login.user = pLogin;
    login.password = pPassword;
    m_bolMadeDatabase = false;
    m_strServerDatabase = g_strDBName;
    const dbsetup::SchemaResult result = dbsetup::Schema::createServerDatabase(
        login, g_strDBName,
        [this](int value) {
            pgbServer->setValue(value);
            ui::keepPainting();
        },
        creationOptions());
    pgbServer->setValue(95);
    if (!result.ok()) {
        m_bolFailed = true;
        if (isLoginFailure(result)) {
            ui::MsgBox(QStringLiteral("PostgreSQL Login failed for the user entered.\r\n"
                                      "Ensure that the user has a valid PostgreSQL login\r\n"
                                      "and user rights or enter a valid\r\n"
                                      "login and password."),
                       ui::vbExclamation | ui::vbOKOnly,
                       QStringLiteral("PostgreSQL Login Failure"));
        } else {
            modDBSetup::ErrorMessenger(result.errors.isEmpty() ? long(adodb::adErrProvider)
                                                               : result.errors.first().number,
                                       result.message, QStringLiteral("frmSetup.Create_Database"));
        }
        return;
    }
    m_bolMadeDatabase = result.outcome == dbsetup::SchemaResult::Created;
    // The data source names the database as the server spells it.
    try {
        const QStringList names = adodb::listDatabases(login);
        for (const QString& name : names)
            if (name.compare(g_strDBName, Qt::CaseInsensitive) == 0) m_strServerDatabase = name;
    } catch (const runtime::Error&) {
        // The name as asked for.
    }
}

// Engine 1: the data source of the new or chosen database. 1 when it was made, else 0.
long frmSetup::Create_SQLServerDSN() {
    const QString name = m_bolExisting ? m_strDatabase : g_strDBName;
    adodb::DataSource source;
    source.name = name;
    source.engine = adodb::eDBSQLServer;
    source.server = m_strServer;
    source.port = m_intPort;
    source.database = m_bolExisting ? m_strDatabase : m_strServerDatabase;
    source.description = QStringLiteral("Bravanto ODBC Connection");
    try {
        adodb::addDataSource(source);
        return 1;
    } catch (const runtime::Error& e) {
        modDBSetup::ErrorMessenger(e.number(), e.description(),
                                   QStringLiteral("frmSetup.Create_SQLServerDSN"));
        return 0;
    }
}

// An existing database is used only when its creation completed.
bool frmSetup::Check_ExistingDatabase(adodb::Connection& connection, const QString& name,
                                      QString* why) {
    switch (dbsetup::Schema::inspect(connection)) {
    case dbsetup::SchemaState::Complete:
        return true;
    case dbsetup::SchemaState::Empty:
        *why = QStringLiteral("The database %1 holds no Bravanto tables. Create a new database "
                              "for the company instead.")
                   .arg(name);
        return false;
    case dbsetup::SchemaState::Incomplete:
        break;
    }
    *why = QStringLiteral("The database %1 holds tables but its creation never completed. Remove "
                          "it or create the company database under another name.")
               .arg(name);
    return false;
}

// The PostgreSQL page's Next: creates or checks the database, makes its data source, and
// stores the company.
void frmSetup::Next_SQLServer() {
    m_bolFailed = false;
    m_bolExisting = !m_bolCreate;
    adodb::DataSource target;
    target.name = m_bolExisting ? m_strDatabase : g_strDBName;
    target.engine = adodb::eDBSQLServer;
    target.server = m_strServer;
    target.port = m_intPort;
    target.database = target.name;
    if (!Confirm_TakeOver(target, true)) {
        Show_StandardFailure(QStringLiteral("Failure - Company Not Added"));
        return;
    }
    if (m_bolCreate) {
        Create_Database(m_strServer, m_strSQLUser, m_strSQLPassword);
    } else {
        try {
            adodb::ConnectionParameters parameters;
            parameters.engine = adodb::eDBSQLServer;
            parameters.host = m_strServer;
            parameters.port = m_intPort;
            parameters.database = m_strDatabase;
            parameters.user = m_strSQLUser;
            parameters.password = m_strSQLPassword;
            adodb::Connection connection;
            connection.open(parameters);
            QString why;
            if (!Check_ExistingDatabase(connection, m_strDatabase, &why)) {
                m_bolFailed = true;
                m_strError = why;
            }
        } catch (const adodb::Error& e) {
            m_bolFailed = true;
            m_strError = e.description();
        }
    }
    if (!m_bolFailed && Create_SQLServerDSN() != 1) {
        m_bolFailed = true;
        // Nothing half-made: a database this run made goes again.
        if (m_bolMadeDatabase) {
            try {
                adodb::dropDatabase({m_strServer, m_intPort, m_strSQLUser, m_strSQLPassword},
                                    m_strServerDatabase);
            } catch (const runtime::Error&) {
                // The data source's failure is the one reported.
            }
        }
    }
    if (m_bolFailed) {
        Show_StandardFailure(QStringLiteral("Failure - Company Not Added"));
    } else {
        Save_CompanyInfo();
        Save_DatabaseInfo();
        Save_ServerLogin();
        pgbServer->setValue(100);
        Show_Success(QStringLiteral("Success - New Company Added"));
    }
}

// The server login goes with the slot (scrambled), so the sign-on can open the database.
void frmSetup::Save_ServerLogin() {
    if (m_strSQLUser.isEmpty()) return;
    const QString id = txtNewDB->text().trimmed();
    for (int n = 1; n <= 5; ++n) {
        if (m_udtCompany[n - 1].APDB != id) continue;
        dbsetup::SlotStore().setLogin(
            n, {m_bolExisting ? m_strDatabase : g_strDBName, m_strSQLUser, m_strSQLPassword});
        return;
    }
}

QString frmSetup::Browse_DataFolder(const QString& pPrompt, const QString& pStartFolder) {
    if (!m_frmBrowse) m_frmBrowse = new frmBrowseDlg(this);
    m_frmBrowse->setOwner(this);
    m_frmBrowse->setPrompt1(pPrompt);
    m_frmBrowse->setRootFolder(m_frmBrowse->FolderString(0));
    m_frmBrowse->setPreSelectedFolder(pStartFolder);
    m_frmBrowse->setShowPrompt2(true);
    if (!m_frmBrowse->Browse()) return QString();
    return m_frmBrowse->SelectedFolder();
}

// The folder typed in the location box becomes the data folder; a folder that is missing is
// made when its parent exists.
void frmSetup::Create_PerServerFolder() {
    const QString location = txtLocation->text().trimmed();
    if (location.isEmpty()) return;
    if (!m_bolCreate) {
        // Connecting only looks into the folder; it makes nothing.
        const QString folder = QDir::cleanPath(location);
        m_strDataFolder = QFileInfo(folder).isDir() ? folder : QString();
        Fill_FolderDatabases();
        return;
    }
    const bool made = modDBSetup::Run(QStringLiteral("frmSetup.Create_PerServerFolder"), [&] {
        const QString folder = QDir::cleanPath(location);
        if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder))
            throw runtime::Error::standard(runtime::errPathNotFound);
        m_strDataFolder = folder;
    });
    if (!made) {
        m_strDataFolder.clear();
        gkbNext->setEnabled(false);
    }
}

// Engine 2: the SQLite database g_strDBName in the data folder with its whole schema, then its
// data source. A failure leaves neither behind.
void frmSetup::Create_PervasiveDatabase() {
    ui::HourglassGuard busy;
    m_bolFailed = false;
    m_bolExisting = false;
    const dbsetup::SchemaResult result = dbsetup::Schema::createSqliteDatabase(
        m_strDataFolder, g_strDBName,
        [this](int value) {
            pgbSetup->setValue(value);
            ui::keepPainting();
        },
        creationOptions());
    if (!result.ok()) {
        m_bolFailed = true;
        m_strError = kCreationFailed + QStringLiteral("\r\n") + result.message;
        return;
    }
    const QString file = adodb::sqliteFilePath(m_strDataFolder, g_strDBName);
    if (Create_PervasiveEngineDSN(file)) {
        m_bolFailed = true;
        m_strError = kCreationFailed;
        removeSqliteFiles(file);
        return;
    }
    pgbSetup->setValue(100);
    m_bolConfig = true;
}

// Engine 2: the data source of a complete database chosen in the folder.
void frmSetup::Connect_PervasiveDatabase() {
    ui::HourglassGuard busy;
    m_bolExisting = true;
    m_bolFailed = false;
    QString why;
    try {
        adodb::ConnectionParameters parameters;
        parameters.engine = adodb::eDBPervasive;
        parameters.file = m_strDatabaseFile;
        parameters.mustExist = true;
        adodb::Connection connection;
        connection.open(parameters);
        if (!Check_ExistingDatabase(connection, m_strDatabase, &why)) m_bolFailed = true;
    } catch (const adodb::Error& e) {
        m_bolFailed = true;
        why = e.description();
    }
    if (!m_bolFailed) m_bolFailed = Create_PervasiveEngineDSN(m_strDatabaseFile);
    if (m_bolFailed)
        m_strError = why.isEmpty() ? kConnectFailed : kConnectFailed + QStringLiteral("\r\n") + why;
}

// True when the data source could not be made.
bool frmSetup::Create_PervasiveEngineDSN(const QString& file) {
    const QString name = m_bolExisting ? m_strDatabase : g_strDBName;
    adodb::DataSource source;
    source.name = name;
    source.engine = adodb::eDBPervasive;
    source.database = file;
    source.description = QStringLiteral("Bravanto ODBC link to ") + name;
    try {
        adodb::addDataSource(source);
        return false;
    } catch (const runtime::Error&) {
        return true;
    }
}

// The SQLite page's Next.
void frmSetup::Next_Folder() {
    adodb::DataSource target;
    target.name = m_bolCreate ? g_strDBName : m_strDatabase;
    target.engine = adodb::eDBPervasive;
    target.database =
        m_bolCreate ? adodb::sqliteFilePath(m_strDataFolder, g_strDBName) : m_strDatabaseFile;
    if (!Confirm_TakeOver(target, true)) {
        Show_StandardFailure(QStringLiteral("Failure - Company Not Added"));
        return;
    }
    if (m_bolCreate)
        Create_PervasiveDatabase();
    else
        Connect_PervasiveDatabase();
    if (m_bolFailed) {
        Show_StandardFailure(QStringLiteral("Failure - Company Not Added"));
    } else {
        Save_CompanyInfo();
        Save_DatabaseInfo();
        Show_Success(QStringLiteral("Success - New Company Added"));
    }
}
