#include "frmLogin.h"

#include "SignedOn.h"
#include "bravanto/Globals.h"
#include "bravanto/quotewindow/frmMain.h"
#include "frmAbout.h"
#include "modGeneral_display.h"
#include "modGeneral_errors.h"
#include "modGeneral_settings.h"
#include "modGeneral_start.h"
#include "modGeneral_start_signon.h"
#include "modStart.h"

#include "dbsetup/Setup.h"
#include "editbox/TeskEditbox.h"
#include "platform/runtime/Null.h"
#include "platform/settings/KeyStore.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

bool configuredSetting() {
    return runtime::toBool(modStart::Get_RegistryValue(
        settings::kProductKey, QStringLiteral("Configured"), QStringLiteral("False")));
}

QPushButton* newButton(QWidget* parent, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    return button;
}

} // namespace

frmLogin::frmLogin(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmLogin"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    auto* client = new QWidget(this);
    layout->addWidget(client);

    mnuFile = menuBar->addMenu(QStringLiteral("&File"));
    mnuFileSub[0] = mnuFile->addAction(QStringLiteral("Company Setup"));
    mnuFile->addSeparator();
    mnuFileSub[4] = mnuFile->addAction(QStringLiteral("Exit"));
    mnuHelp = menuBar->addMenu(QStringLiteral("&Help"));
    mnuHelpSub[0] = mnuHelp->addAction(QStringLiteral("About"));
    connect(mnuFileSub[0], &QAction::triggered, this, [this] { mnuFileSub_Click(0); });
    connect(mnuFileSub[4], &QAction::triggered, this, [this] { mnuFileSub_Click(4); });
    connect(mnuHelpSub[0], &QAction::triggered, this, [this] { mnuHelpSub_Click(0); });

    picLogo = new QLabel(client);
    ui::placeTwips(*picLogo, 120, 120, 4215, 1095);
    lblTitle = new QLabel(client);
    QFont title = font();
    title.setPointSizeF(18);
    title.setBold(true);
    lblTitle->setFont(title);
    ui::placeTwips(*lblTitle, 120, 1200, 4215, 420);
    lblVersion = new QLabel(client);
    QFont version = font();
    version.setPointSizeF(13.5);
    lblVersion->setFont(version);
    ui::placeTwips(*lblVersion, 120, 1620, 4215, 360);
    const char* captions[] = {"Company ID", "User Name", "Password"};
    const int tops[] = {165, 645, 1125};
    for (int i = 0; i < 3; ++i) {
        lblLogin[i] = new QLabel(QString::fromLatin1(captions[i]), client);
        ui::placeTwips(*lblLogin[i], 4425, tops[i], 1020, 255); // clear of their boxes
    }
    cboDatabase = new QComboBox(client);
    ui::placeTwips(*cboDatabase, 5520, 120, 1935, 315);
    lmeUser = new TeskEditbox(client);
    lmeUser->setEditType(TeskEditbox::Uppercase);
    ui::placeTwips(*lmeUser, 5520, 600, 1935, 315);
    lmePassword = new TeskEditbox(client);
    lmePassword->setEditType(TeskEditbox::Uppercase);
    lmePassword->setPasswordChar(QStringLiteral("*"));
    ui::placeTwips(*lmePassword, 5520, 1080, 1935, 315);
    gkbOK = newButton(client, QStringLiteral("O&K"));
    ui::placeTwips(*gkbOK, 5400, 1920, 975, 375);
    gkbExit = newButton(client, QStringLiteral("E&xit"));
    ui::placeTwips(*gkbExit, 6480, 1920, 975, 375);
    lblStatus = new QLabel(client);
    ui::placeTwips(*lblStatus, 120, 2010, 5160, 255); // beside the buttons, under the version
    setTabOrder(cboDatabase, lmeUser);
    setTabOrder(lmeUser, lmePassword);
    setTabOrder(lmePassword, gkbOK);
    setTabOrder(gkbOK, gkbExit);

    connect(cboDatabase, &QComboBox::currentIndexChanged, this, [this] { cboDatabase_Click(); });
    modGeneral::Watch_PasswordKeys(*lmePassword, [this] { lmePassword_KeyDown(); });
    connect(lmePassword, &TeskEditbox::KeyPress, this,
            [this](int& KeyAscii) { lmePassword_KeyPress(KeyAscii); });
    connect(gkbOK, &QPushButton::clicked, this, [this] { gkbOK_Click(); });
    connect(gkbExit, &QPushButton::clicked, this, [this] { gkbExit_Click(); });

    // The window keeps its size: 7665 twips wide, 3210 (themed) or 3105 high with its frame.
    client->setFixedSize(ui::twipsToPixels(7575),
                         ui::twipsToPixels(g_bolWinXP ? 2460 : 2355, Qt::Vertical));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    modGeneral::Watch_Activation(*this, [this] { Form_Activate(); });
    Form_Load();
}

frmLogin::~frmLogin() = default;

void frmLogin::Form_Load() {
    setWindowTitle(modStart::kProgramTitle + QStringLiteral(" - Login"));
    setWindowIcon(modStart::Program_Icon());
    modGeneral::Set_ButtonStyle(*this);
    lblTitle->setText(modStart::kProgramTitle);
    lblVersion->setText(QStringLiteral("Version  ") + modStart::Version_Text());
    gkbOK->setEnabled(false);
}

void frmLogin::Form_Activate() {
    modGeneral::reporter().run(QStringLiteral("frmLogin.Form_Activate"), [&] {
        if (configuredSetting()) {
            m_bolLoading = true;
            Load_ConnectInfo();
            Load_DatabaseInfo();
            if (cboDatabase->currentIndex() < 0)
                cboDatabase->setFocus();
            else
                lmeUser->setFocus();
            m_bolLoading = false;
            return;
        }
        const int answer = ui::MsgBox(
            QStringLiteral("Bravanto does not have a Company setup.\r\n"
                           "Would you like to setup a Company in Bravanto\r\nat this time."),
            ui::vbExclamation | ui::vbYesNo, QStringLiteral("Bravanto - No Company"));
        if (answer == ui::vbYes) mnuFileSub_Click(0);
    });
    m_bolLoading = false;
}

void frmLogin::Load_ConnectInfo() {
    modGeneral::Load_ConnectInfo(m_intDBNumber, *lmePassword,
                                 QStringLiteral("frmLogin.Load_ConnectInfo"));
}

void frmLogin::Load_DatabaseInfo() {
    modGeneral::Load_DatabaseInfo(m_udtCompany, *cboDatabase, m_intDBNumber,
                                  QStringLiteral("frmLogin.Load_DatabaseInfo"));
}

void frmLogin::Save_ConnectInfo() {
    modGeneral::reporter().run(QStringLiteral("frmLogin.Save_ConnectInfo"), [&] {
        if (cboDatabase->currentIndex() < 0) return;
        const int n = cboDatabase->currentData().toInt();
        settings::saveSetting(modGeneral::kAppName, QStringLiteral("ConnectInfo"),
                              QStringLiteral("APDatabase"), QString::number(n));
        settings::saveSetting(modGeneral::kAppName, modGeneral::Slot_UserSection(n),
                              QStringLiteral("SavedPWD"), QString());
    });
}

void frmLogin::cboDatabase_Click() {
    if (m_bolLoading || cboDatabase->currentIndex() < 0) return;
    m_intDBNumber = short(cboDatabase->currentData().toInt());
    lmePassword->clear();
}

void frmLogin::lmePassword_KeyDown() {
    gkbOK->setEnabled(modGeneral::OK_Allowed(*cboDatabase, *lmeUser, *lmePassword));
}

void frmLogin::lmePassword_KeyPress(int& KeyAscii) {
    if (KeyAscii == 13 && gkbOK->isEnabled()) gkbOK_Click();
}

void frmLogin::gkbOK_Click() {
    const QString procedure = QStringLiteral("frmLogin.gkbOK_Click");
    ui::keepPainting();
    modGeneral::SignOnRequest request =
        modGeneral::Typed_Request(*cboDatabase, *lmeUser, *lmePassword);
    request.form = QStringLiteral("frmLogin");
    request.procedure = procedure;
    request.remember = [this] { Save_ConnectInfo(); };
    request.status = [this](const QString& text) {
        lblStatus->setText(text);
        ui::keepPainting();
    };
    modGeneral::SignOnResult result = modGeneral::Run_SignOn(m_udtCompany, request);
    if (modGeneral::Prepare_Retry(result.outcome, *gkbOK, *lmePassword)) return;
    switch (result.outcome) {
    case modGeneral::SignOnOutcome::SignedOn:
        break;
    case modGeneral::SignOnOutcome::DatabaseUnreachable:
    case modGeneral::SignOnOutcome::EndProgram:
        gkbExit_Click();
        return;
    default:
        return;
    }

    ui::HourglassGuard busy;
    signedOn::takeOver(std::move(result.state));
    modGeneral::reporter().run(procedure, [&] {
        modGeneral::Load_SignOnLists();
        auto* main = new frmMain();
        main->setAttribute(Qt::WA_DeleteOnClose);
        main->show();
    });
    busy.release();
    Unload();
}

void frmLogin::gkbExit_Click() {
    g_bolLoginExit = true;
    Unload();
}

void frmLogin::mnuFileSub_Click(int Index) {
    modGeneral::reporter().run(QStringLiteral("frmLogin.mnuFileSub_Click %1").arg(Index), [&] {
        if (Index == 0) {
            bool winXP = g_bolWinXP;
            bool configured = configuredSetting();
            Setup().Database_Setup(winXP, configured);
            Load_ConnectInfo();
            Load_DatabaseInfo();
        } else if (Index == 4) {
            gkbExit_Click();
        }
    });
}

void frmLogin::mnuHelpSub_Click(int Index) {
    if (Index == 0) frmAbout::Show(this);
}

void frmLogin::Unload() {
    m_bolUnloadByCode = true;
    close();
    m_bolUnloadByCode = false;
}

void frmLogin::Form_QueryUnload(bool fromCode) {
    Save_ConnectInfo();
    // The unload that follows a successful sign-on leaves the program running.
    if (!fromCode || g_bolLoginExit) modGeneral::Exit_Program(*this);
}

void frmLogin::closeEvent(QCloseEvent* event) {
    if (!m_bolUnloaded && !modGeneral::Program_Ending()) {
        m_bolUnloaded = true;
        Form_QueryUnload(m_bolUnloadByCode);
    }
    event->accept();
}
