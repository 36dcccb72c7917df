#include "frmSwitch.h"

#include "bravanto/Globals.h"
#include "bravanto/quotewindow/frmMain.h"
#include "modGeneral_display.h"
#include "modGeneral_errors.h"
#include "modGeneral_settings.h"
#include "modGeneral_start.h"
#include "modGeneral_start_signon.h"
#include "modStart.h"

#include "dbsetup/Setup.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/Error.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Null.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

namespace {

QPushButton* newButton(QWidget* parent, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

// Makes a connection the program's quote database for a while (its error list then goes to the
// database boxes), and puts the signed-on one back.
class BorrowConnection {
public:
    BorrowConnection(std::unique_ptr<adodb::Connection>& connection, int engine)
        : m_connection(connection), m_engine(engine) {
        std::swap(g_cnnBV, m_connection);
        std::swap(g_intEngine, m_engine);
    }
    ~BorrowConnection() {
        std::swap(g_cnnBV, m_connection);
        std::swap(g_intEngine, m_engine);
    }
    BorrowConnection(const BorrowConnection&) = delete;
    BorrowConnection& operator=(const BorrowConnection&) = delete;

private:
    std::unique_ptr<adodb::Connection>& m_connection;
    int m_engine;
};

} // namespace

frmSwitch::frmSwitch(frmMain* owner) : QDialog(owner), m_frmMain(owner) {
    setObjectName(QStringLiteral("frmSwitch"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    lblInfo = new QLabel(this);
    ui::placeTwips(*lblInfo, 120, 120, 3135, 375);
    lblInfo->setWordWrap(true);
    Label1 = new QLabel(QStringLiteral("Company ID"), this);
    ui::placeTwips(*Label1, 165, 645, 1000, 255);
    label2 = new QLabel(QStringLiteral("User Name"), this);
    ui::placeTwips(*label2, 165, 1035, 1000, 255);
    Label3 = new QLabel(QStringLiteral("Password"), this);
    ui::placeTwips(*Label3, 165, 1440, 1000, 255);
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
    connect(lmePassword, &TeskEditbox::KeyUp, this, [this](int&, int&) { lmePassword_KeyUp(); });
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
    setWindowIcon(QApplication::style()->standardIcon(QStyle::SP_ComputerIcon));
    modGeneral::Set_ButtonStyle(*this);
    modGeneral::reporter().run(QStringLiteral("frmSwitch.Form_Load"), [&] {
        if (m_bolSWUser) {
            const erp::Company company = g_objSession ? g_objSession->company() : erp::Company();
            lblInfo->setText(QStringLiteral("Change Users within ") + company.name.trimmed() +
                             QChar('.'));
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
        const QString n = QString::number(cboDatabase->currentData().toInt());
        const QString section = QStringLiteral("Database") + n;
        settings::saveSetting(modGeneral::kAppName, QStringLiteral("ConnectInfo"),
                              QStringLiteral("APDatabase"), n);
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

void frmSwitch::lmePassword_KeyUp() {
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
    g_rsDetails.close();
    if (g_cnnBV && g_cnnBV->isOpen()) g_cnnBV->close();
    g_cnnBV.reset();
    if (g_objSession) g_objSession->signOff();
    g_objSession.reset();
}

void frmSwitch::gkbok_Click() {
    const QString procedure = QStringLiteral("frmSwitch.gkbok_Click");
    // Only a switch that took place counts: after a refused one the quote window stays as it is.
    m_frmMain->m_bolSwitch = false;
    try {
        const int position =
            modGeneral::Find_SlotPosition(m_udtCompany, cboDatabase->currentText());
        if (position == 0) throw runtime::Error::standard(runtime::errSubscript);
        bvCompanyInformation& slot = m_udtCompany[position - 1];
        if (slot.WhichEngine == adodb::eDBNone) {
            bool winXP = g_bolWinXP;
            QString name = slot.BVDB;
            slot.WhichEngine = Setup().Confirm_Engine(winXP, name);
            const int n = cboDatabase->currentData().toInt();
            modStart::Set_RegistryValue(modGeneral::Slot_Key(n), QStringLiteral("Engine%1").arg(n),
                                        QString::number(slot.WhichEngine));
        }
        const int engine = slot.WhichEngine;
        if (engine != adodb::eDBSQLServer && engine != adodb::eDBPervasive) {
            modGeneral::Show_EngineNotDefined();
            return;
        }

        // The chosen company's quote database, reached as the sign-on reaches it: a server
        // data source holds no login of its own, so the slot's stored login goes with it.
        std::unique_ptr<adodb::Connection> connection;
        for (bool retried = false;;) {
            connection = std::make_unique<adodb::Connection>();
            try {
                connection->open(modGeneral::Quote_ConnectionText(slot, position));
                break;
            } catch (const runtime::Error& e) {
                if (!modGeneral::Is_SignOnRefusal(e.number())) throw;
                if (!retried) {
                    retried = true;
                    continue;
                }
                modGeneral::Show_DatabaseConnectionFailed(engine, slot, true);
                gkbClose_Click();
                return;
            }
        }

        // The password, against the users of the company chosen.
        modGeneral::UserPasswords stored;
        bool accepted = false;
        {
            BorrowConnection borrowed(connection, engine);
            stored = modGeneral::Load_UserPasswords(lmeUser->text(),
                                                    QStringLiteral("frmSwitch.Load_UserPasswords"));
            accepted = modGeneral::Check_Password(lmeUser->text(), lmePassword->text(), stored,
                                                  QStringLiteral("frmSwitch.Check_Password"));
        }
        if (!accepted || (stored.found && !stored.active)) {
            if (!accepted)
                modGeneral::Show_InvalidPassword();
            else
                modGeneral::Show_InactiveUser();
            gkbOK->setEnabled(false);
            lmePassword->setFocus();
            lmePassword->HighlightText();
            return;
        }

        ui::HourglassGuard busy;
        const QString user = lmeUser->text().trimmed();
        const QString password =
            user == modGeneral::kAdminUser ? lmePassword->text().trimmed() : stored.SAPWD.toUpper();
        std::unique_ptr<erp::Session> session =
            modGeneral::SignOn_Accpac(user, password, slot.APDB);
        if (!session) {
            busy.release();
            modGeneral::Show_AccpacConnectionFailed(cboDatabase->currentText());
            lmePassword->clear();
            lmePassword->setFocus();
            return;
        }

        // Everything new is open: end the signed-on state and take its place.
        Close_Connections();
        g_cnnBV = std::move(connection);
        g_intEngine = engine;
        g_intDBIndex = short(position - 1);
        g_objSession = std::move(session);
        m_frmMain->m_bolSwitch = true;

        Save_ConnectInfo();
        if (!modGeneral::Check_APDatabaseName(slot, true,
                                              QStringLiteral("frmSwitch.Check_APDatabaseName"))) {
            busy.release();
            if (modGeneral::Ask_IncorrectDatabase()) {
                modGeneral::Exit_Program(*this);
                return;
            }
        }
        modGeneral::Load_SignOnLists();
        busy.release();
        close();
    } catch (const runtime::Error& e) {
        if (e.number() != adodb::adErrObjectOpen)
            modGeneral::ErrorMessenger(e.number(), e.description(), QString(), procedure);
    }
}

void frmSwitch::gkbClose_Click() {
    m_frmMain->m_bolSwitch = false;
    close();
}

void frmSwitch::Form_QueryUnload() {
    Save_ConnectInfo();
}

void frmSwitch::reject() {
    close();
}

void frmSwitch::closeEvent(QCloseEvent* event) {
    if (!m_bolUnloaded) {
        m_bolUnloaded = true;
        if (!modGeneral::Program_Ending()) Form_QueryUnload();
    }
    QDialog::done(QDialog::Rejected);
    event->accept();
}
