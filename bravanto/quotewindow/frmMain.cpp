#include "frmMain.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/shell/frmAbout.h"
#include "bravanto/shell/frmSwitch.h"
#include "bravanto/shell/frmUsers.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/shell/modGeneral_settings.h"
#include "bravanto/shell/modGeneral_start.h"
#include "bravanto/shell/modStart.h"

#include "platform/settings/UserSettings.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QPointer>

namespace {
const QString kConnectInfo = QStringLiteral("ConnectInfo");
const QString kFormMax = QStringLiteral("FormMax");
} // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));

    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFileCompany = mnuFile->addAction(QStringLiteral("Open a Different Company"));
    mnuFileUser = mnuFile->addAction(QStringLiteral("Login as Different User"));
    mnuFile->addSeparator();
    mnuFileExit = mnuFile->addAction(QStringLiteral("Exit Program"));
    connect(mnuFileCompany, &QAction::triggered, this, [this] { mnuFileCompany_Click(); });
    connect(mnuFileUser, &QAction::triggered, this, [this] { mnuFileUser_Click(); });
    connect(mnuFileExit, &QAction::triggered, this, [this] { mnuFileExit_Click(); });

    mnuConfig = menuBar()->addMenu(QStringLiteral("&Configure"));
    mnuConfigSub[0] = mnuConfig->addAction(QStringLiteral("Users"));
    connect(mnuConfigSub[0], &QAction::triggered, this, [this] { mnuConfigSub_Click(0); });

    mnuOptions = menuBar()->addMenu(QStringLiteral("&Options"));
    mnuOptionsSub[17] = mnuOptions->addAction(QStringLiteral("Open Maximized"));
    mnuOptionsSub[17]->setCheckable(true);
    connect(mnuOptionsSub[17], &QAction::triggered, this, [this] { mnuOptionsSub_Click(17); });

    mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelpSub[3] = mnuHelp->addAction(QStringLiteral("About"));
    connect(mnuHelpSub[3], &QAction::triggered, this, [this] { mnuHelpSub_Click(3); });

    modGeneral::Watch_Activation(*this, {});
    Form_Load();
}

frmMain::~frmMain() = default;

QString frmMain::Caption() const {
    QString name;
    if (g_objSession && g_objSession->isSignedOn()) name = g_objSession->company().name.trimmed();
    return modStart::kProgramTitle + QStringLiteral(": ") + name + QStringLiteral(" - Quotes");
}

void frmMain::Form_Load() {
    const QString procedure = QStringLiteral("frmMain.Form_Load");
    const auto& r = modGeneral::reporter();
    r.run(procedure, [&] { setWindowTitle(Caption()); });
    const bool maximized =
        settings::getSetting(modGeneral::kAppName, kConnectInfo, kFormMax, QStringLiteral("False"))
            .trimmed()
            .compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
    mnuOptionsSub[17]->setChecked(maximized);
    if (maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    else
        ui::resizeTwips(*this, 11055, g_bolWinXP ? 10185 : 10080);
    modGeneral::Set_ButtonStyle(*this);
    Load_QuoteDefaults();
    Set_StartupOptions();
    r.run(procedure, [&] {
        g_strVersionAR = modGeneral::AP_ModuleVersion(QStringLiteral("AR")).trimmed();
        g_strVersionAP = modGeneral::AP_ModuleVersion(QStringLiteral("AP")).trimmed();
        g_strVersionIC = modGeneral::AP_ModuleVersion(QStringLiteral("IC")).trimmed();
        g_strVersionGL = modGeneral::AP_ModuleVersion(QStringLiteral("GL")).trimmed();
        g_strVersionOE = modGeneral::AP_ModuleVersion(QStringLiteral("OE")).trimmed();
    });
    m_bolQuoteChanged = m_bolDetailChanged = m_bolChargeChanged = m_bolLostChanged = false;
}

void frmMain::Reset_MainForm() {
    m_bolQuoteChanged = m_bolDetailChanged = m_bolChargeChanged = m_bolLostChanged = false;
}

void frmMain::Load_QuoteDefaults() {
    modGeneral::reporter().run(QStringLiteral("frmMain.Load_QuoteDefaults"), [&] {
        g_rsDefaults.close();
        if (!g_cnnBV || !g_objSession) return;
        const QString company = g_objSession->companyId().trimmed();
        g_rsDefaults = quotedb::open({"sprQuoteDefaults",
                                      "SELECT * FROM Defaults WHERE Company = ?",
                                      {{"Comp", adodb::DataType::Text, 10, company}}});
        if (modGeneral::Records_Exist(g_rsDefaults)) {
            g_rsDefaults.disconnect();
            g_rsDefaults.moveFirst();
        }
    });
}

void frmMain::Set_StartupOptions() {
    modGeneral::reporter().run(QStringLiteral("frmMain.Set_StartupOptions"), [&] {
        const bool admin =
            g_objSession && g_objSession->userId().trimmed() == QStringLiteral("ADMIN");
        mnuConfigSub[0]->setVisible(admin);
    });
}

void frmMain::Switch(bool user) {
    frmSwitch window(this);
    window.m_bolSWUser = user;
    m_bolSwitch = ui::showModal(window) == QDialog::Accepted;
    if (modGeneral::Program_Ending() || !m_bolSwitch) return;
    if (!user) setWindowTitle(Caption());
    Reset_MainForm();
    Load_QuoteDefaults();
    Set_StartupOptions();
    m_bolQuoteChanged = m_bolDetailChanged = m_bolChargeChanged = m_bolLostChanged = false;
}

void frmMain::mnuFileCompany_Click() {
    Switch(false);
}

void frmMain::mnuFileUser_Click() {
    Switch(true);
}

void frmMain::mnuFileExit_Click() {
    close();
}

void frmMain::mnuConfigSub_Click(int Index) {
    if (Index != 0) return;
    static QPointer<frmUsers> users;
    if (users) {
        users->raise();
        users->activateWindow();
        return;
    }
    users = new frmUsers();
    ui::showModeless(*users, this);
}

void frmMain::mnuOptionsSub_Click(int Index) {
    if (Index != 17) return;
    const bool checked = mnuOptionsSub[17]->isChecked();
    settings::saveSetting(modGeneral::kAppName, kConnectInfo, kFormMax,
                          checked ? QStringLiteral("True") : QStringLiteral("False"));
}

void frmMain::mnuHelpSub_Click(int Index) {
    if (Index != 3) return;
    ui::showModeless(*new frmAbout(), this);
}

void frmMain::Form_QueryUnload() {
    g_rsDefaults.close();
    modGeneral::Exit_Program(*this);
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (!modGeneral::Program_Ending()) Form_QueryUnload();
    event->accept();
}
