// The pages between the create-or-connect choice and the result: the PostgreSQL server, the
// SQLite folder, the data-source list and the data-source test.
#include "frmSetup.h"

#include "SlotStore.h"
#include "modDBSetup.h"

#include "editbox/TeskEditbox.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSources.h"
#include "platform/db/EngineAdmin.h"
#include "platform/runtime/Error.h"
#include "platform/settings/Paths.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSysInfo>

using modDBSetup::g_strDBName;

namespace {

QLabel* placedLabel(QWidget* parent, const QString& caption, int left, int top, int width,
                    int height = 285, bool bordered = false) {
    QLabel* label = modDBSetup::newLabel(parent, caption, bordered);
    ui::placeTwips(*label, left, top, width, height);
    return label;
}

TeskEditbox* placedBox(QWidget* parent, int left, int top, int width, int editType) {
    auto* box = new TeskEditbox(parent);
    box->setEditType(editType);
    ui::placeTwips(*box, left, top, width, 315);
    return box;
}

QProgressBar* placedProgress(QWidget* parent, int left, int top, int width) {
    auto* bar = new QProgressBar(parent);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    ui::placeTwips(*bar, left, top, width, 255);
    return bar;
}

void setListLook(QListWidget& list, bool enabled) {
    list.setEnabled(enabled);
    QPalette palette = list.palette();
    palette.setColor(QPalette::Base,
                     ui::oleColor(enabled ? ui::vbWindowBackground : ui::vbButtonFace));
    list.setPalette(palette);
}

void setBoxLook(TeskEditbox& box, bool enabled) {
    box.setEnabled(enabled);
    box.setBackColor(ui::oleColor(enabled ? ui::vbWindowBackground : ui::vbButtonFace));
}

// The name of the database a connection reached: the server's database, or the SQLite file's
// name without its folder and extension.
QString databaseNameOf(const adodb::Connection& connection) {
    if (connection.engine() == adodb::eDBPervasive)
        return QFileInfo(connection.databaseName()).completeBaseName();
    return connection.databaseName();
}

} // namespace

void frmSetup::buildServerPages() {
    // Step 9: the PostgreSQL server, its login and its Bravanto databases.
    fraSQL = newPage(stepSQL);
    newLead(6, fraSQL, QString());
    // The captions take their texts' width in the window's type; the boxes and the list of
    // databases share what is left.
    const int caption = 1620, box = 1740, boxWidth = 1500, list = 3360, listWidth = 1695;
    placedLabel(fraSQL, QStringLiteral("PostgreSQL Server"), 120, 420, caption);
    cboServers = new QComboBox(fraSQL);
    cboServers->setEditable(true);
    ui::placeTwips(*cboServers, box, 390, boxWidth, 315);
    placedLabel(fraSQL, QStringLiteral("Port"), 120, 750, caption);
    txtPort = placedBox(fraSQL, box, 720, boxWidth, TeskEditbox::Numeric);
    placedLabel(fraSQL, QStringLiteral("User Name"), 120, 1080, caption);
    txtSQLUser = placedBox(fraSQL, box, 1050, boxWidth, TeskEditbox::Normal);
    placedLabel(fraSQL, QStringLiteral("Password"), 120, 1410, caption);
    txtSQLPassword = placedBox(fraSQL, box, 1380, boxWidth, TeskEditbox::Normal);
    txtSQLPassword->setPasswordChar(QStringLiteral("*"));
    gkbConnect = modDBSetup::newButton(fraSQL, QStringLiteral("Connect"));
    ui::placeTwips(*gkbConnect, box + boxWidth - 975, 1710, 975, 315);
    lblBVDBs = placedLabel(fraSQL, QStringLiteral("Bravanto Databases"), list, 390, listWidth);
    lstSQLDBs = new QListWidget(fraSQL);
    lstSQLDBs->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ui::placeTwips(*lstSQLDBs, list, 675, listWidth, 1350);
    // Room for the creation sentence wrapped in the list's width.
    lblDatabaseName = placedLabel(fraSQL, QString(), list, 390, listWidth, 1080);
    lblDatabaseName->setWordWrap(true);
    lblDatabaseName->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pgbServer = placedProgress(fraSQL, list, 1740, listWidth);
    connect(gkbConnect, &QPushButton::clicked, this, [this] { cboServers_Click(); });
    // A list's choice counts whether the mouse or the arrow keys made it.
    connect(lstSQLDBs, &QListWidget::itemSelectionChanged, this, [this] { lstSQLDBs_Click(); });

    // Step 11: the SQLite folder, or the database in it.
    fraPerWork = newPage(stepPerWork);
    newLead(9, fraPerWork, QString());
    lblDatabase[0] = placedLabel(fraPerWork, QStringLiteral("Server"), 120, 450, 840);
    lblPerDBName[0] = placedLabel(fraPerWork, QString(), 960, 420, 3975, 315, true);
    lblDatabase[1] = placedLabel(fraPerWork, QStringLiteral("Database"), 120, 810, 840);
    lblPerDBName[1] = placedLabel(fraPerWork, QString(), 960, 780, 3975, 315, true);
    lblLocation = placedLabel(fraPerWork, QStringLiteral("Location"), 120, 1170, 840);
    txtLocation = placedBox(fraPerWork, 960, 1140, 2880, TeskEditbox::Normal);
    gkbBrowseFolder = modDBSetup::newButton(fraPerWork, QStringLiteral("Browse..."));
    ui::placeTwips(*gkbBrowseFolder, 3960, 1140, 975, 315);
    lblExisting =
        placedLabel(fraPerWork, QStringLiteral("Existing Databases"), 120, 1530, 840, 480);
    lblExisting->setWordWrap(true);
    lstDatabase = new QListWidget(fraPerWork);
    ui::placeTwips(*lstDatabase, 960, 1500, 3975, 540);
    pgbSetup = placedProgress(fraPerWork, 960, 1620, 3975);
    ui::LeaveGuard::addValidator(txtLocation, this, [this] {
        txtLocation_Validate();
        return true;
    });
    connect(gkbBrowseFolder, &QPushButton::clicked, this, [this] { gkbBrowseFolder_Click(); });
    connect(lstDatabase, &QListWidget::itemSelectionChanged, this, [this] { lstDatabase_Click(); });

    // Step 14: the data sources of the engine.
    fraSQLManual = newPage(stepManual);
    newLead(7, fraSQLManual, QStringLiteral("Select the data source to connect to."));
    placedLabel(fraSQLManual, QStringLiteral("Database"), 240, 480, 1260);
    lblDBManual = placedLabel(fraSQLManual, QString(), 1560, 450, 3000, 315, true);
    placedLabel(fraSQLManual, QStringLiteral("Data Sources"), 240, 870, 1260);
    lstODBC = new QListWidget(fraSQLManual);
    ui::placeTwips(*lstODBC, 1560, 840, 3000, 1140);
    connect(lstODBC, &QListWidget::itemSelectionChanged, this, [this] { lstODBC_Click(); });

    // Step 16: the data source's login and the test.
    fraODBC = newPage(stepODBC);
    newLead(12, fraODBC, QStringLiteral("Set the data source settings."));
    auto* group = new QButtonGroup(this);
    optAuth = new QRadioButton(QStringLiteral("Operating System Authentication"), fraODBC);
    ui::placeTwips(*optAuth, 240, 420, 3150, 300);
    optUser = new QRadioButton(QStringLiteral("Database User"), fraODBC);
    ui::placeTwips(*optUser, 3420, 420, 1635, 300);
    group->addButton(optAuth);
    group->addButton(optUser);
    lblUser = placedLabel(fraODBC, QStringLiteral("User Name"), 240, 780, 1260);
    txtUser = placedBox(fraODBC, 1560, 750, 2040, TeskEditbox::Normal);
    lblPWD = placedLabel(fraODBC, QStringLiteral("Password"), 240, 1110, 1260);
    txtPWD = placedBox(fraODBC, 1560, 1080, 2040, TeskEditbox::Normal);
    txtPWD->setPasswordChar(QStringLiteral("*"));
    placedLabel(fraODBC, QStringLiteral("Data Source"), 240, 1440, 1260);
    txtDSN = placedBox(fraODBC, 1560, 1410, 2040, TeskEditbox::Normal);
    placedLabel(fraODBC, QStringLiteral("Database"), 240, 1770, 1260);
    lblSQL = placedLabel(fraODBC, QString(), 1560, 1740, 2040, 285, true);
    gkbTest = modDBSetup::newButton(fraODBC, QStringLiteral("Test"));
    ui::placeTwips(*gkbTest, 3720, 1410, 975, 315);
    lblTest = placedLabel(fraODBC, QString(), 3720, 1770, 1335);
    connect(optAuth, &QRadioButton::clicked, this, [this] { optAuth_Click(); });
    connect(optUser, &QRadioButton::clicked, this, [this] { optUser_Click(); });
    connect(gkbTest, &QPushButton::clicked, this, [this] { gkbTest_Click(); });

    // Entering a box selects its text.
    for (TeskEditbox* box : {txtSQLUser, txtSQLPassword, txtDSN, txtUser, txtPWD})
        box->setAutoSelect(true);
}

// The PostgreSQL page's server list: the servers of the engine's data sources, and this
// computer. Non-zero (with m_strError) when the PostgreSQL client is missing.
long frmSetup::Load_SQLServers() {
    lblDatabaseName->setText(QStringLiteral("Create the Bravanto database, ") + g_strDBName +
                             QStringLiteral(",on the selected PostgreSQL server."));
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        m_strError = QStringLiteral("429, The PostgreSQL client driver is not installed.");
        return 429;
    }
    QStringList servers{QStringLiteral("localhost")};
    try {
        const QList<adodb::DataSource> sources = adodb::listDataSources();
        for (const adodb::DataSource& source : sources)
            if (source.engine == adodb::eDBSQLServer && !source.server.isEmpty() &&
                !servers.contains(source.server, Qt::CaseInsensitive))
                servers << source.server;
    } catch (const runtime::Error&) {
        // Without the registry only this computer is offered.
    }
    const QString typed = cboServers->currentText();
    cboServers->clear();
    cboServers->addItems(servers);
    cboServers->setEditText(typed.isEmpty() ? servers.first() : typed);
    return 0;
}

void frmSetup::Prepare_SQLPage() {
    if (txtPort->text().trimmed().isEmpty()) txtPort->setText(QStringLiteral("5432"));
    lstSQLDBs->clear();
    m_strDatabase.clear();
    if (m_bolCreate) {
        lblInfo[6]->setText(QStringLiteral("Select the Server to create the Database on"));
        lstSQLDBs->hide();
        lblBVDBs->hide();
        lblDatabaseName->show();
        pgbServer->setValue(0);
        pgbServer->show();
    } else {
        lblInfo[6]->setText(QStringLiteral("Select the Server and the Database to connect to"));
        lstSQLDBs->show();
        lblBVDBs->show();
        lblBVDBs->setEnabled(false);
        setListLook(*lstSQLDBs, false);
        lblDatabaseName->hide();
        pgbServer->hide();
    }
}

// Connects to the server with the login typed and lists its Bravanto databases.
void frmSetup::cboServers_Click() {
    ui::HourglassGuard busy;
    ui::keepPainting();
    lstSQLDBs->clear();
    m_strDatabase.clear();
    setListLook(*lstSQLDBs, true);
    lblBVDBs->setEnabled(true);
    modDBSetup::Run(QStringLiteral("frmSetup.cboServers_Click"), [this] {
        adodb::ServerLogin login;
        login.host = cboServers->currentText().trimmed();
        bool ok = false;
        login.port = txtPort->text().trimmed().toInt(&ok);
        if (!ok || login.port <= 0 || login.port > 65535)
            throw runtime::Error(
                runtime::errInvalidCall,
                QStringLiteral("The port %1 is not valid.").arg(txtPort->text().trimmed()));
        login.user = txtSQLUser->text().trimmed();
        login.password = txtSQLPassword->text().trimmed();
        QString why;
        if (!adodb::checkServer(login, &why)) throw runtime::Error(adodb::adErrDataSource, why);
        const QStringList names = adodb::listDatabases(login);
        for (const QString& name : names)
            if (name.startsWith(QLatin1String("bv"))) lstSQLDBs->addItem(name);
        m_strServer = login.host;
        m_intPort = login.port;
        m_strSQLUser = login.user;
        m_strSQLPassword = login.password;
        gkbNext->setEnabled(true);
    });
}

void frmSetup::lstSQLDBs_Click() {
    if (!lstSQLDBs->currentItem()) return;
    gkbNext->setEnabled(true);
    m_strDatabase = lstSQLDBs->currentItem()->text().trimmed();
}

void frmSetup::Prepare_FolderPage() {
    m_strServer = QSysInfo::machineHostName();
    lblPerDBName[0]->setText(QStringLiteral(" ") + m_strServer);
    lblPerDBName[1]->setText(QStringLiteral(" ") + g_strDBName);
    lstDatabase->clear();
    m_strDatabase.clear();
    m_strDatabaseFile.clear();
    if (m_bolCreate) {
        lblInfo[9]->setText(QStringLiteral("Set the folder location of the SQLite data"));
        lblDatabase[1]->show();
        lblPerDBName[1]->show();
        ui::placeTwips(*lblLocation, 120, 1170, 840, 285);
        ui::placeTwips(*txtLocation, 960, 1140, 2880, 315);
        ui::placeTwips(*gkbBrowseFolder, 3960, 1140, 975, 315);
        pgbSetup->setValue(0);
        pgbSetup->show();
        lblExisting->hide();
        lstDatabase->hide();
    } else {
        lblInfo[9]->setText(QStringLiteral("Select the Database to connect to"));
        lblDatabase[1]->hide();
        lblPerDBName[1]->hide();
        ui::placeTwips(*lblLocation, 120, 810, 840, 285);
        ui::placeTwips(*txtLocation, 960, 780, 2880, 315);
        ui::placeTwips(*gkbBrowseFolder, 3960, 780, 975, 315);
        ui::placeTwips(*lblExisting, 120, 1170, 840, 480);
        ui::placeTwips(*lstDatabase, 960, 1140, 3975, 900);
        pgbSetup->hide();
        lblExisting->show();
        lstDatabase->show();
        // The data folder of the quote databases is where to look first.
        if (txtLocation->text().trimmed().isEmpty()) txtLocation->setText(settings::dataDir());
        Create_PerServerFolder();
    }
}

// The SQLite databases of the folder whose names begin with "bv" in any case.
void frmSetup::Fill_FolderDatabases() {
    lstDatabase->clear();
    m_strDatabase.clear();
    m_strDatabaseFile.clear();
    if (m_strDataFolder.trimmed().isEmpty()) return;
    const QStringList names = adodb::listSqliteDatabases(m_strDataFolder, QStringLiteral("bv*"));
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(QStringLiteral("bv") + name.mid(2).trimmed(), lstDatabase);
        item->setData(Qt::UserRole, adodb::sqliteFilePath(m_strDataFolder, name));
    }
}

// Leaving the location box: the folder typed is the one used.
void frmSetup::txtLocation_Validate() {
    Create_PerServerFolder();
    if (m_bolCreate) gkbNext->setEnabled(!m_strDataFolder.trimmed().isEmpty());
}

void frmSetup::gkbBrowseFolder_Click() {
    modDBSetup::Run(QStringLiteral("frmSetup.gkbBrowseFolder_Click"), [this] {
        const QString answer =
            Browse_DataFolder(QStringLiteral("Please select a folder for the SQLite data."),
                              settings::dataDir())
                .trimmed();
        txtLocation->setText(answer);
        if (answer.isEmpty()) return;
        if (!QFileInfo(answer).isDir()) {
            ui::MsgBox(QStringLiteral("The specified folder could not be found.\r\n"
                                      "Browse for the correct folder."),
                       ui::vbExclamation | ui::vbOKOnly, QStringLiteral("Folder Not Found"));
            return;
        }
        m_strDataFolder = QDir::cleanPath(answer);
        if (m_bolCreate)
            gkbNext->setEnabled(true);
        else
            Fill_FolderDatabases();
    });
}

void frmSetup::lstDatabase_Click() {
    QListWidgetItem* item = lstDatabase->currentItem();
    if (!item) return;
    gkbNext->setEnabled(true);
    m_strDatabase = item->text().trimmed();
    m_strDatabaseFile = item->data(Qt::UserRole).toString();
}

bool frmSetup::Prepare_ManualPage() {
    lblDBManual->setText(QStringLiteral(" ") + g_strDBName);
    lstODBC->clear();
    modDBSetup::Load_ODBCSources(*lstODBC, adodb::driverName(adodb::Engine(m_intEngine)));
    // An embedded database has no logins.
    optUser->setEnabled(m_intEngine != adodb::eDBPervasive);
    return lstODBC->count() > 0;
}

void frmSetup::lstODBC_Click() {
    if (lstODBC->currentItem()) gkbNext->setEnabled(true);
}

void frmSetup::optAuth_Click() {
    lblUser->setEnabled(false);
    lblPWD->setEnabled(false);
    txtUser->clear();
    txtPWD->clear();
    setBoxLook(*txtUser, false);
    setBoxLook(*txtPWD, false);
}

void frmSetup::optUser_Click() {
    lblUser->setEnabled(true);
    lblPWD->setEnabled(true);
    setBoxLook(*txtUser, true);
    setBoxLook(*txtPWD, true);
}

QString frmSetup::Manual_ConnectionText() const {
    const QString dsn = txtDSN->text().trimmed();
    if (!optUser->isChecked()) return adodb::buildConnectionText({{QStringLiteral("DSN"), dsn}});
    return adodb::dataSourceConnectionText(dsn, txtUser->text().trimmed(),
                                           txtPWD->text().trimmed());
}

void frmSetup::gkbTest_Click() {
    const QString procedure = QStringLiteral("frmSetup.gkbTest_Click");
    adodb::Connection connection;
    try {
        connection.open(Manual_ConnectionText());
        lblSQL->setText(QStringLiteral(" ") + databaseNameOf(connection));
        QString why;
        const bool usable = Check_ExistingDatabase(connection, databaseNameOf(connection), &why);
        connection.close();
        if (!usable) {
            lblTest->setText(QStringLiteral("Failed."));
            modDBSetup::ErrorMessenger(adodb::adErrDataSource, why, procedure);
            return;
        }
    } catch (const adodb::Error& e) {
        if (e.number() == adodb::adErrDataSource || e.number() == adodb::adErrProvider) {
            const bool server = m_intEngine != adodb::eDBPervasive;
            const QString engine = server ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite");
            ui::MsgBox(modDBSetup::kLibraryTitle +
                           QStringLiteral(" was unable to connect to the ") + engine +
                           QStringLiteral(" database.\r\n\n") +
                           (server ? QStringLiteral("Please ensure that your PostgreSQL Server is "
                                                    "running\r\n")
                                   : QStringLiteral("Please ensure that your SQLite database file "
                                                    "exists\r\n")) +
                           QStringLiteral("and that you have a valid data source that is\r\n"
                                          "connected to the correct database."),
                       ui::vbCritical | ui::vbOKOnly, QStringLiteral("Database Connection Failed"));
            lblTest->setText(QStringLiteral("Failed."));
            txtDSN->setFocus();
            modDBSetup::Select_AllText(*txtDSN);
        } else {
            modDBSetup::ErrorADO(e.entries(), e.number(), e.description(), procedure);
        }
        return;
    }
    modDBSetup::Run(procedure, [this] {
        lblTest->setText(QStringLiteral("Successful."));
        const auto chosen = adodb::findDataSource(txtDSN->text().trimmed());
        if (chosen && !Confirm_TakeOver(*chosen, false)) {
            Show_StandardFailure(QStringLiteral("Failure - Company Not Added"));
            return;
        }
        Save_CompanyInfo();
        if (optUser->isChecked()) {
            const QString id = txtNewDB->text().trimmed();
            for (int n = 1; n <= 5; ++n) {
                if (m_udtCompany[n - 1].APDB != id) continue;
                dbsetup::SlotStore().setLogin(n,
                                              {txtDSN->text().trimmed(), txtUser->text().trimmed(),
                                               txtPWD->text().trimmed()});
                break;
            }
        }
        Save_DatabaseInfo();
        gkbNext->setEnabled(true);
        gkbBack->setEnabled(false);
    });
}

// The data source tested and its database, opened with the same login as the test.
void frmSetup::Get_DSNDatabase() {
    try {
        adodb::Connection connection;
        connection.open(Manual_ConnectionText());
        m_strManualDSN = txtDSN->text().trimmed();
        m_strManualDB = databaseNameOf(connection);
        connection.close();
    } catch (const runtime::Error&) {
        // Both stay as they were.
    }
}
