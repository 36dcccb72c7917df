#include "frmSwitch.h"

#include "SignedOn.h"
#include "bravanto/Globals.h"
#include "bravanto/quotewindow/frmMain.h"
#include "modGeneral_display.h"
#include "modGeneral_errors.h"
#include "modGeneral_settings.h"
#include "modGeneral_start.h"
#include "modGeneral_start_signon.h"
#include "modStart.h"

#include "editbox/TeskEditbox.h"
#include "platform/runtime/Null.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

QPushButton* newButton(QWidget* parent, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    return button;
}

} // namespace

frmSwitch::frmSwitch(frmMain* owner) : ui::ClosingDialog(owner), m_frmMain(owner) {
    setObjectName(QStringLiteral("frmSwitch"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    lblInfo = new QLabel(this);
    ui::placeTwips(*lblInfo, 120, 120, 3135, 405); // two lines
    lblInfo->setWordWrap(true);
    Label1 = new QLabel(QStringLiteral("Company ID"), this);
    ui::placeTwips(*Label1, 120, 645, 1020, 255); // clear of its box
    label2 = new QLabel(QStringLiteral("User Name"), this);
    ui::placeTwips(*label2, 120, 1035, 1020, 255);
    Label3 = new QLabel(QStringLiteral("Password"), this);
    ui::placeTwips(*Label3, 120, 1440, 1020, 255);
    cboDatabase = new QComboBox(this);
    ui::placeTwips(*cboDatabase, 1200, 600, 1935, 315);
    lblCompany = new QLabel(this);
    lblCompany->setFrameShape(QFrame::Box);
    ui::placeTwips(*lblCompany, 1200, 600, 1935, 315);
    lmeUser = new TeskEditbox(this);
    lmeUser->setEditType(TeskEditbox::Uppercase);
    ui::placeTwips(*lmeUser, 1200, 1005, 1935, 315);
    lmePassword = new TeskEditbox(this);
    lmePassword->setEditType(TeskEditbox::Uppercase);
    lmePassword->setPasswordChar(QStringLiteral("*"));
    ui::placeTwips(*lmePassword, 1200, 1440, 1935, 315);
    gkbOK = newButton(this, QStringLiteral("O&K"));
    ui::placeTwips(*gkbOK, 1080, 1920, 975, 375);
    gkbClose = newButton(this, QStringLiteral("&Close"));
    ui::placeTwips(*gkbClose, 2160, 1920, 975, 375);

    connect(cboDatabase, &QComboBox::currentIndexChanged, this, [this] { cboDatabase_Click(); });
    modGeneral::Watch_PasswordKeys(*lmePassword, [this] { lmePassword_KeyDown(); });
    connect(lmePassword, &TeskEditbox::KeyPress, this,
            [this](int& KeyAscii) { lmePassword_KeyPress(KeyAscii); });
    connect(gkbOK, &QPushButton::clicked, this, [this] { gkbok_Click(); });
    connect(gkbClose, &QPushButton::clicked, this, [this] { gkbClose_Click(); });

    // 3465 twips wide, 3015 (themed) or 2910 high with the frame.
    ui::resizeTwips(*this, 3375, g_bolWinXP ? 2565 : 2460);
    setFixedSize(size());
    modGeneral::Watch_Activation(*this, [this] { Form_Activate(); });
}

frmSwitch::~frmSwitch() = default;

void frmSwitch::showEvent(QShowEvent* event) {
    if (!m_bolLoaded) {
        m_bolLoaded = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void frmSwitch::Form_Load() {
    setWindowTitle(modStart::kProgramTitle);
    setWindowIcon(modStart::Program_Icon());
    modGeneral::Set_ButtonStyle(*this);
    modGeneral::reporter().run(QStringLiteral("frmSwitch.Form_Load"), [&] {
        if (m_bolSWUser) {
            const erp::Company company = g_objSession ? g_objSession->company() : erp::Company();
            // A name that ends its sentence itself ("… Inc.") gets no second full stop.
            const QString name = company.name.trimmed();
            lblInfo->setText(QStringLiteral("Change Users within ") + name +
                             (name.endsWith(QChar('.')) ? QString() : QStringLiteral(".")));
            lblCompany->setText(QChar(' ') + company.id);
            cboDatabase->hide();
        } else {
            lblInfo->setText(QStringLiteral("Change your Company."));
            lblCompany->hide();
        }
    });
    gkbOK->setEnabled(false);
}

void frmSwitch::Form_Activate() {
    m_bolLoading = true;
    Load_ConnectInfo();
    Load_DatabaseInfo();
    // A user switch stays with the signed-on company when the remembered one is gone.
    if (m_bolSWUser && cboDatabase->currentIndex() < 0 && g_objSession)
        cboDatabase->setCurrentIndex(cboDatabase->findText(g_objSession->companyId()));
    if (cboDatabase->currentIndex() < 0 && cboDatabase->isVisible())
        cboDatabase->setFocus();
    else
        lmeUser->setFocus();
    m_bolLoading = false;
}

void frmSwitch::Load_ConnectInfo() {
    modGeneral::Load_ConnectInfo(m_intDBNumber, *lmePassword,
                                 QStringLiteral("frmSwitch.Load_ConnectInfo"));
}

void frmSwitch::Load_DatabaseInfo() {
    modGeneral::Load_DatabaseInfo(m_udtCompany, *cboDatabase, m_intDBNumber,
                                  QStringLiteral("frmSwitch.Load_DatabaseInfo"));
}

void frmSwitch::Save_ConnectInfo() {
    modGeneral::reporter().run(QStringLiteral("frmSwitch.Save_ConnectInfo"), [&] {
        if (cboDatabase->currentIndex() < 0) return;
        const int n = cboDatabase->currentData().toInt();
        const QString section = modGeneral::Slot_UserSection(n);
        settings::saveSetting(modGeneral::kAppName, QStringLiteral("ConnectInfo"),
                              QStringLiteral("APDatabase"), QString::number(n));
        settings::saveSetting(modGeneral::kAppName, section, QStringLiteral("SavedUser"),
                              QStringLiteral("-1"));
        const bool save = runtime::toBool(
            settings::getSetting(modGeneral::kAppName, QStringLiteral("ConnectInfo"),
                                 QStringLiteral("Save"), QStringLiteral("False")));
        settings::saveSetting(modGeneral::kAppName, section, QStringLiteral("SavedPWD"),
                              save ? modGeneral::Encrypt(lmePassword->text()) : QString());
    });
}

void frmSwitch::cboDatabase_Click() {
    if (m_bolLoading || cboDatabase->currentIndex() < 0) return;
    m_intDBNumber = short(cboDatabase->currentData().toInt());
    lmePassword->clear();
}

void frmSwitch::lmePassword_KeyDown() {
    gkbOK->setEnabled(modGeneral::OK_Allowed(*cboDatabase, *lmeUser, *lmePassword));
}

void frmSwitch::lmePassword_KeyPress(int& KeyAscii) {
    if (KeyAscii == 13 && gkbOK->isEnabled()) gkbok_Click();
}

void frmSwitch::Close_Connections() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        QPointer<QWidget> alive(window);
        if (alive && alive != this && alive != m_frmMain && alive->isVisible()) alive->close();
    }
    signedOn::release();
}

// The new company's connection and ERP session are opened and the password is checked against
// the chosen company's users before anything of the signed-on state is given up.
void frmSwitch::gkbok_Click() {
    modGeneral::SignOnRequest request =
        modGeneral::Typed_Request(*cboDatabase, *lmeUser, *lmePassword);
    request.form = QStringLiteral("frmSwitch");
    request.procedure = QStringLiteral("frmSwitch.gkbok_Click");
    request.switching = true;
    request.remember = [this] { Save_ConnectInfo(); };
    // The window's lead line says what a long sign-on is doing, and comes back after.
    request.status = [this, lead = lblInfo->text()](const QString& text) {
        lblInfo->setText(text.isEmpty() ? lead : text);
        ui::keepPainting();
    };
    modGeneral::SignOnResult result = modGeneral::Run_SignOn(m_udtCompany, request);
    if (modGeneral::Prepare_Retry(result.outcome, *gkbOK, *lmePassword)) return;
    switch (result.outcome) {
    case modGeneral::SignOnOutcome::SignedOn:
        break;
    case modGeneral::SignOnOutcome::DatabaseUnreachable:
        gkbClose_Click();
        return;
    case modGeneral::SignOnOutcome::EndProgram:
        modGeneral::Exit_Program(*this);
        return;
    default:
        return;
    }

    ui::HourglassGuard busy;
    Close_Connections();
    signedOn::takeOver(std::move(result.state));
    modGeneral::Load_SignOnLists();
    busy.release();
    accept();
}

void frmSwitch::gkbClose_Click() {
    close();
}

void frmSwitch::Form_QueryUnload() {
    Save_ConnectInfo();
}

bool frmSwitch::queryUnload(int) {
    if (!modGeneral::Program_Ending()) Form_QueryUnload();
    return true;
}
