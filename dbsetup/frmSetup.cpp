// The wizard: its window, the order of the pages behind Next and Back, the start, new-company,
// engine, create-or-connect and remove pages, the result pages, starting over and closing.
#include "frmSetup.h"

#include "AdminPassword.h"
#include "frmBrowseDlg.h"
#include "frmSecurity.h"
#include "modDBSetup.h"

#include "editbox/TeskEditbox.h"
#include "platform/db/EngineAdmin.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PageStack.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>

using modDBSetup::g_strDBName;

namespace {

// The result pages' texts.
const QString kText110 = QStringLiteral("Success - New Company Added");
const QString kText112 = QStringLiteral("Success - Company Removed");
const QString kText114 = QStringLiteral("Click 'Finish' to return to Bravanto.");
const QString kText115 = QStringLiteral("Click 'Do Again' to start the Wizard again.");
const QString kText120 = QStringLiteral("Failure - Company Not Added");
const QString kText122 = QStringLiteral("Failure - Company Not Removed");
const QString kText124 = QStringLiteral("Error:");
const QString kText125 = QStringLiteral("Click 'Try Again' to start the wizard again.");
const QString kText126 =
    QStringLiteral("If the problem persists contact Corvanel for Technical Help.");
const QString kText132 = QStringLiteral("Failure - PostgreSQL tools not found");
const QString kText133 = QStringLiteral("Failure - No Data Sources found");
const QString kText134 =
    QStringLiteral("Please ensure that a data source for your Bravanto database, ");
const QString kText135 = QStringLiteral(", has been configured");
const QString kBreak = QStringLiteral("\r\n\n");

QRadioButton* newOption(QWidget* parent, QButtonGroup* group, const QString& caption, int left,
                        int top, int width) {
    auto* option = new QRadioButton(caption, parent);
    group->addButton(option);
    ui::placeTwips(*option, left, top, width, 300);
    return option;
}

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

} // namespace

frmSetup::frmSetup(QWidget* parent) : ui::ClosingDialog(parent) {
    setObjectName(QStringLiteral("frmSetup"));
    buildWindow();
    buildPages();
    buildServerPages();
}

frmSetup::~frmSetup() = default;

QFrame* frmSetup::newPage(Step step) {
    return m_pages->addPage(step);
}

void frmSetup::newLead(int index, QFrame* page, const QString& text, int height) {
    lblInfo[index] = modDBSetup::newLeadLabel(page, text);
    ui::placeTwips(*lblInfo[index], 120, 60, 4935, height);
}

void frmSetup::buildWindow() {
    modDBSetup::setUpDialog(*this, QStringLiteral("Bravanto - Company Setup"), 7300, 3050);
    picSide = new QLabel(this);
    picSide->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picSide->setAlignment(Qt::AlignCenter);
    picSide->setPixmap(QApplication::style()->standardPixmap(QStyle::SP_DriveNetIcon));
    ui::placeTwips(*picSide, 120, 105, 1710, 1950);
    m_pages = new ui::PageStack(this);
    ui::placeTwips(*m_pages, 1920, 0, 5175, 2055);

    gkbSecurity = modDBSetup::newButton(this, QStringLiteral("Security"));
    ui::placeTwips(*gkbSecurity, 120, 2160, 975, 375);
    gkbBack = modDBSetup::newButton(this, QStringLiteral("<< Back"));
    ui::placeTwips(*gkbBack, 3960, 2160, 975, 375);
    gkbNext = modDBSetup::newButton(this, QStringLiteral("Next >>"));
    ui::placeTwips(*gkbNext, 5040, 2160, 975, 375);
    gkbExit = modDBSetup::newButton(this, QStringLiteral("Exit"));
    ui::placeTwips(*gkbExit, 6120, 2160, 975, 375);
    connect(gkbSecurity, &QPushButton::clicked, this, [this] { gkbSecurity_Click(); });
    connect(gkbBack, &QPushButton::clicked, this, [this] { gkbBack_Click(); });
    connect(gkbNext, &QPushButton::clicked, this, [this] { gkbNext_Click(); });
    connect(gkbExit, &QPushButton::clicked, this, [this] { gkbExit_Click(); });
}

void frmSetup::buildPages() {
    const auto enableNext = [this] { gkbNext->setEnabled(true); };

    // Step 0: the action.
    fraSetup = newPage(stepStart);
    newLead(0, fraSetup, QStringLiteral("Select a Company Setup option."));
    auto* setupGroup = new QButtonGroup(this);
    optSetup[0] =
        newOption(fraSetup, setupGroup, QStringLiteral("Add a new Company"), 480, 600, 4000);
    optSetup[1] = newOption(fraSetup, setupGroup, QStringLiteral("Remove an existing Company "),
                            480, 960, 4000);

    // Step 1: the new company.
    fraNewDB = newPage(stepNewDB);
    newLead(1, fraNewDB,
            QStringLiteral("Enter the new Company and the Sage Accpac 'ADMIN' password."), 540);
    placedLabel(fraNewDB, QStringLiteral("Database ID"), 240, 630, 1260);
    txtNewDB = placedBox(fraNewDB, 1560, 600, 2040, TeskEditbox::Uppercase);
    placedLabel(fraNewDB, QStringLiteral("User Name"), 240, 1020, 1260);
    placedLabel(fraNewDB, QStringLiteral(" ADMIN"), 1560, 990, 2040, 315, true);
    placedLabel(fraNewDB, QStringLiteral("Password"), 240, 1410, 1260);
    txtNewDBPwd = placedBox(fraNewDB, 1560, 1380, 2040, TeskEditbox::Uppercase);
    txtNewDBPwd->setPasswordChar(QStringLiteral("*"));
    connect(txtNewDBPwd, &TeskEditbox::KeyPress, this,
            [this](int& key) { txtNewDBPwd_KeyPress(key); });

    // Step 3: the company to remove.
    fraRemove = newPage(stepRemove);
    newLead(3, fraRemove, QStringLiteral("Select the Company to remove."));
    placedLabel(fraRemove, QStringLiteral("Database ID"), 240, 750, 1260);
    cboRemoveDB = new QComboBox(fraRemove);
    ui::placeTwips(*cboRemoveDB, 1560, 720, 2040, 315);
    connect(cboRemoveDB, &QComboBox::activated, this, [this](int index) {
        if (index >= 0) gkbNext->setEnabled(true);
    });

    // Step 15: the engine.
    fraDBEngine = newPage(stepEngine);
    newLead(2, fraDBEngine, QStringLiteral("Select your Database Engine."));
    auto* engineGroup = new QButtonGroup(this);
    optDBEngine[0] =
        newOption(fraDBEngine, engineGroup, QStringLiteral("PostgreSQL"), 480, 600, 3000);
    optDBEngine[1] = newOption(fraDBEngine, engineGroup, QStringLiteral("SQLite"), 480, 960, 3000);

    // Step 8: create or connect.
    fraBVDBSelect = newPage(stepSelect);
    newLead(4, fraBVDBSelect, QStringLiteral("Select a Bravanto Database setup option"));
    QLabel* heading = placedLabel(fraBVDBSelect, QStringLiteral("Client / Server"), 240, 450, 3000);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto* selectGroup = new QButtonGroup(this);
    optBVDB[0] = newOption(fraBVDBSelect, selectGroup, QStringLiteral("Create a new Database"), 480,
                           750, 4500);
    heading = placedLabel(fraBVDBSelect, QStringLiteral("Client only"), 240, 1110, 3000);
    heading->setFont(bold);
    optBVDB[1] =
        newOption(fraBVDBSelect, selectGroup,
                  QStringLiteral("Connect automatically to an existing database"), 480, 1410, 4500);
    optBVDB[2] =
        newOption(fraBVDBSelect, selectGroup,
                  QStringLiteral("Connect manually to an existing data source"), 480, 1710, 4500);

    for (QRadioButton* option : {optSetup[0], optSetup[1], optDBEngine[0], optDBEngine[1],
                                 optBVDB[0], optBVDB[1], optBVDB[2]})
        connect(option, &QRadioButton::clicked, this, enableNext);

    // Result pages.
    const auto resultPage = [this](Step step, QFrame*& page, QLabel* labels[2],
                                   QStyle::StandardPixmap icon) {
        page = newPage(step);
        auto* picture = new QLabel(page);
        picture->setPixmap(QApplication::style()->standardPixmap(icon));
        ui::placeTwips(*picture, 120, 240, 480, 480);
        labels[0] = placedLabel(page, QString(), 720, 240, 4335, 330);
        QFont font = modDBSetup::leadFont();
        font.setBold(true);
        labels[0]->setFont(font);
        labels[1] = placedLabel(page, QString(), 720, 630, 4335, 1380);
        labels[1]->setWordWrap(true);
        labels[1]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    };
    resultPage(stepSuccess, fraSuccess, lblSuccess, QStyle::SP_DialogApplyButton);
    resultPage(stepFailure, fraFailure, lblFail, QStyle::SP_MessageBoxCritical);
}

void frmSetup::showEvent(QShowEvent* event) {
    if (!m_bolActivated) {
        Form_Load();
        QDialog::showEvent(event);
        m_bolActivated = true;
        QTimer::singleShot(0, this, [this] { Form_Activate(); });
        return;
    }
    QDialog::showEvent(event);
}

void frmSetup::Form_Load() {
    modDBSetup::Run(QStringLiteral("frmSetup.Form_Load"), [this] {
        modDBSetup::Set_ButtonStyle(*this);
        ui::resizeTwips(*this, 7300, modDBSetup::g_bolWinXP ? 3155 : 3050);
        setFixedSize(size());
        Load_CompanyInfo();
    });
    Arrange_Frames();
    if (m_bolConfig) {
        optSetup[0]->setEnabled(m_intCompanies != 5);
        Show_Step(stepStart);
    } else {
        Show_Step(stepNewDB);
    }
    gkbBack->hide();
    gkbNext->setEnabled(false);
}

void frmSetup::Form_Activate() {
    if (m_bolConfig) {
        if (gkbExit->isEnabled()) gkbExit->setFocus();
        return;
    }
    if (txtNewDB->isEnabled() && txtNewDB->isVisible())
        txtNewDB->setFocus();
    else if (gkbNext->isEnabled())
        gkbNext->setFocus();
    else if (gkbExit->isEnabled())
        gkbExit->setFocus();
}

void frmSetup::Arrange_Frames() {
    for (QFrame* page : {fraSetup, fraNewDB, fraRemove, fraDBEngine, fraBVDBSelect, fraSQL,
                         fraPerWork, fraSQLManual, fraODBC, fraSuccess, fraFailure})
        page->setFrameStyle(QFrame::NoFrame);
}

void frmSetup::Show_Step(Step step) {
    m_intStep = step;
    m_pages->showPage(step);
}

bool frmSetup::Form_QueryUnload() {
    if (m_intStep == stepSuccess) return true;
    return ui::MsgBox(QStringLiteral("Are you sure that you want to exit the Company Setup?"),
                      ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2,
                      QStringLiteral("Exit Company Setup")) == ui::vbYes;
}

bool frmSetup::queryUnload(int) {
    return Form_QueryUnload();
}

void frmSetup::gkbExit_Click() {
    reject();
}

void frmSetup::gkbSecurity_Click() {
    frmSecurity security(this);
    ui::showModal(security);
}

void frmSetup::txtNewDBPwd_KeyPress(int& KeyAscii) {
    if (KeyAscii == 13) {
        if (gkbNext->isEnabled()) {
            KeyAscii = 0;
            gkbNext_Click();
        }
        return;
    }
    gkbNext->setEnabled(true);
}

void frmSetup::gkbNext_Click() {
    ui::HourglassGuard busy;
    modDBSetup::Run(QStringLiteral("frmSetup.gkbNext_Click"), [this] {
        switch (m_intStep) {
        case stepStart:
            if (optSetup[0]->isChecked()) {
                Show_Step(stepNewDB);
            } else if (optSetup[1]->isChecked()) {
                Load_DBCombo(*cboRemoveDB);
                lblInfo[3]->setText(QStringLiteral("Select the Company to remove."));
                Show_Step(stepRemove);
            } else {
                return;
            }
            gkbBack->show();
            gkbBack->setEnabled(true);
            gkbNext->setEnabled(false);
            break;
        case stepNewDB:
            Next_NewCompany();
            break;
        case stepEngine:
            m_intEngine = optDBEngine[0]->isChecked()   ? adodb::eDBSQLServer
                          : optDBEngine[1]->isChecked() ? adodb::eDBPervasive
                                                        : adodb::eDBNone;
            if (m_intEngine == adodb::eDBNone) return;
            Show_Step(stepSelect);
            gkbNext->setEnabled(false);
            break;
        case stepSelect:
            Next_Select();
            break;
        case stepSQL:
            Next_SQLServer();
            break;
        case stepPerWork:
            Next_Folder();
            break;
        case stepManual:
            txtDSN->setText(lstODBC->currentItem() ? lstODBC->currentItem()->text().trimmed()
                                                   : QString());
            optAuth->setChecked(true);
            optAuth_Click();
            lblTest->clear();
            Show_Step(stepODBC);
            gkbNext->setEnabled(false);
            gkbBack->show();
            gkbBack->setEnabled(true);
            break;
        case stepODBC:
            Show_Success(kText110);
            break;
        case stepRemove: {
            const int index = cboRemoveDB->currentIndex();
            const short slot = index >= 0 ? short(cboRemoveDB->itemData(index).toInt()) : 0;
            if (Remove_Database(slot))
                Show_Success(kText112);
            else
                Show_StandardFailure(kText122);
            break;
        }
        case stepSuccess:
            StartOver();
            break;
        default:
            break;
        }
    });
}

void frmSetup::Next_NewCompany() {
    const QString password = txtNewDBPwd->text();
    const QString company = txtNewDB->text().trimmed();
    if (Check_APLogin(QStringLiteral("ADMIN"), password, company)) {
        if (!dbsetup::checkAdminPassword(password.trimmed()))
            dbsetup::storeAdminPassword(password.trimmed());
        g_strDBName = QStringLiteral("bv") + company;
        if (!adodb::isValidDatabaseName(g_strDBName)) {
            m_strError = QStringLiteral("The Company ID %1 cannot name a database. A database "
                                        "name holds only letters, digits and underscores.")
                             .arg(company);
            Show_StandardFailure(kText120);
        } else {
            Show_Step(stepEngine);
            gkbNext->setEnabled(false);
            if (!m_bolConfig) {
                gkbBack->show();
                gkbBack->setEnabled(true);
            }
        }
    } else {
        Show_StandardFailure(kText120);
        if (gkbBack->isEnabled()) gkbBack->setFocus();
    }
}

void frmSetup::Next_Select() {
    if (!optBVDB[0]->isChecked() && !optBVDB[1]->isChecked() && !optBVDB[2]->isChecked()) return;
    m_bolCreate = optBVDB[0]->isChecked();
    m_bolManual = optBVDB[2]->isChecked();
    if (m_bolManual) {
        if (Prepare_ManualPage()) {
            Show_Step(stepManual);
        } else {
            Show_Failure(kText133,
                         kText134 + g_strDBName + kText135 + kBreak + kText125 + kBreak + kText126);
        }
    } else if (m_intEngine == adodb::eDBSQLServer) {
        if (Load_SQLServers() != 0) {
            Show_StandardFailure(kText132);
        } else {
            Prepare_SQLPage();
            Show_Step(stepSQL);
        }
    } else {
        Prepare_FolderPage();
        Show_Step(stepPerWork);
    }
    gkbNext->setEnabled(false);
}

void frmSetup::gkbBack_Click() {
    ui::HourglassGuard busy;
    modDBSetup::Run(QStringLiteral("frmSetup.gkbBack_Click"), [this] {
        Step to = stepStart;
        switch (m_intStep) {
        case stepNewDB:
            txtNewDB->clear();
            txtNewDBPwd->clear();
            to = stepStart;
            break;
        case stepRemove:
            cboRemoveDB->setCurrentIndex(-1);
            to = stepStart;
            break;
        case stepFailure: // Try Again
            StartOver();
            to = stepStart;
            break;
        case stepSelect:
            modDBSetup::clearOptions({optBVDB[0], optBVDB[1], optBVDB[2]});
            if (!m_bolConfig) gkbBack->hide();
            to = stepEngine;
            break;
        case stepSQL:
            cboServers->clear();
            cboServers->clearEditText();
            lstSQLDBs->clear();
            m_strDatabase.clear();
            lstSQLDBs->show();
            lblBVDBs->show();
            pgbServer->setValue(0);
            pgbServer->hide();
            lblDatabaseName->hide();
            to = stepSelect;
            break;
        case stepPerWork:
            lblPerDBName[0]->clear();
            lblPerDBName[1]->clear();
            txtLocation->clear();
            m_strDataFolder.clear();
            pgbSetup->setValue(0);
            lstDatabase->clear();
            m_strDatabase.clear();
            to = stepSelect;
            break;
        case stepManual:
            lblDBManual->clear();
            lstODBC->clear();
            to = stepSelect;
            break;
        case stepEngine:
            modDBSetup::clearOptions({optDBEngine[0], optDBEngine[1]});
            m_intEngine = adodb::eDBNone;
            to = stepNewDB;
            break;
        case stepODBC:
            txtUser->clear();
            txtPWD->clear();
            txtDSN->clear();
            lblTest->clear();
            to = stepManual;
            break;
        default:
            return;
        }
        if (to == stepStart) {
            Show_StartPage();
            gkbBack->setEnabled(false);
        } else {
            Show_Step(to);
            gkbBack->setEnabled(true);
        }
        gkbNext->setEnabled(true);
    });
}

void frmSetup::Show_StartPage() {
    if (m_intCompanies == 5) {
        modDBSetup::clearOptions({optSetup[0]});
        optSetup[0]->setEnabled(false);
    } else {
        optSetup[0]->setEnabled(true);
    }
    Show_Step(stepStart);
}

void frmSetup::Show_Success(const QString& title) {
    Show_Step(stepSuccess);
    lblSuccess[0]->setText(title);
    lblSuccess[1]->setText(kText114 + kBreak + kText115);
    gkbExit->setText(QStringLiteral("Finish"));
    gkbNext->setText(QStringLiteral("Do Again"));
    gkbNext->setEnabled(true);
    gkbBack->hide();
}

void frmSetup::Show_Failure(const QString& title, const QString& text) {
    Show_Step(stepFailure);
    lblFail[0]->setText(title);
    lblFail[1]->setText(text);
    QApplication::beep();
    gkbNext->setEnabled(false);
    gkbBack->setText(QStringLiteral("Try Again"));
    gkbBack->show();
    gkbBack->setEnabled(true);
}

void frmSetup::Show_StandardFailure(const QString& title) {
    Show_Failure(title, kText124 + QStringLiteral(" ") + m_strError + kBreak + kText125 + kBreak +
                            kText126);
}

void frmSetup::StartOver() {
    modDBSetup::Run(QStringLiteral("frmSetup.StartOver"), [this] {
        modDBSetup::clearOptions({optSetup[0], optSetup[1]});
        gkbExit->setText(QStringLiteral("Exit"));
        gkbNext->setText(QStringLiteral("Next >>"));
        gkbBack->setText(QStringLiteral("<< Back"));
        gkbNext->setEnabled(false);
        gkbBack->hide();
        Show_Step(stepStart);
        txtNewDB->clear();
        txtNewDBPwd->clear();
        modDBSetup::clearOptions(
            {optBVDB[0], optBVDB[1], optBVDB[2], optDBEngine[0], optDBEngine[1]});
        m_bolCreate = false;
        m_bolManual = false;
        m_strDataFolder.clear();
        m_strError.clear();
        optSetup[0]->setEnabled(m_intCompanies != 5);
        if (gkbExit->isEnabled()) gkbExit->setFocus();
    });
}

void frmSetup::Load_DBCombo(QComboBox& combo) {
    modDBSetup::Run(QStringLiteral("frmSetup.Load_DBCombo"), [&] {
        const QSignalBlocker quiet(&combo);
        combo.clear();
        for (int i = 0; i < 5; ++i)
            if (!m_udtCompany[i].APDB.trimmed().isEmpty())
                combo.addItem(m_udtCompany[i].APDB, int(i + 1));
        combo.setCurrentIndex(-1);
    });
}

bool frmSetup::Check_APLogin(const QString& user, const QString& password,
                             const QString& companyId) {
    ui::HourglassGuard busy;
    try {
        modDBSetup::SignOn_ERP(user, password, companyId);
        return true;
    } catch (const std::exception&) {
        m_strError = QStringLiteral("The Sage Accpac Login information is incorrect. ") +
                     QStringLiteral("Please check your Company ID and Sage Accpac login "
                                    "information.");
        return false;
    }
}
