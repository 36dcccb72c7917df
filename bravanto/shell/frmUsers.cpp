#include "frmUsers.h"

#include "bravanto/Globals.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "modGeneral_display.h"
#include "modGeneral_errors.h"
#include "modGeneral_settings.h"
#include "modGeneral_start.h"
#include "modGeneral_start_signon.h"
#include "modStart.h"

#include "cryption/modCryption.h"
#include "dbsetup/SlotStore.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/Error.h"
#include "platform/runtime/Error.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowPlacement.h"
#include "vevovado/SQLFinder.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>

namespace {

const QString kInvalidUserName = QStringLiteral("Invalid User Name");

bool programPasswords() {
    return modGeneral::Get_SecurityValue(QStringLiteral("008"), QStringLiteral("0")).trimmed() ==
           QStringLiteral("1");
}

QString scramble(const QString& text) {
    return modCryption::EncryptPWD(text, modGeneral::cryptionReporter());
}

QString unscramble(const QString& text) {
    return modCryption::DecryptPWD(text, modGeneral::cryptionReporter());
}

QPushButton* pictureButton(QWidget* parent, QStyle::StandardPixmap picture, const QString& tip) {
    auto* button = new QPushButton(parent);
    button->setIcon(QApplication::style()->standardIcon(picture));
    button->setToolTip(tip);
    return button;
}

QPushButton* textButton(QWidget* parent, const QString& caption, const QString& tip) {
    auto* button = new QPushButton(caption, parent);
    button->setToolTip(tip);
    return button;
}

} // namespace

frmUsers::frmUsers(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmUsers"));
    ui::opensCentredOnScreen(*this);
    lblUser = new QLabel(QStringLiteral("User Name"), this);
    ui::placeTwips(*lblUser, 120, 405, 950, 255);
    gkbFirst = pictureButton(this, QStyle::SP_MediaSkipBackward, QStringLiteral("View First"));
    ui::placeTwips(*gkbFirst, 1080, 360, 285, 315);
    gkbPrev = pictureButton(this, QStyle::SP_MediaSeekBackward, QStringLiteral("View Previous"));
    ui::placeTwips(*gkbPrev, 1365, 360, 285, 315);
    lblUName = new QLabel(this);
    lblUName->setFrameShape(QFrame::Box);
    ui::placeTwips(*lblUName, 1680, 360, 2385, 315);
    gkbNext = pictureButton(this, QStyle::SP_MediaSeekForward, QStringLiteral("View Next"));
    ui::placeTwips(*gkbNext, 4080, 360, 285, 315);
    gkbLast = pictureButton(this, QStyle::SP_MediaSkipForward, QStringLiteral("View Last"));
    ui::placeTwips(*gkbLast, 4365, 360, 285, 315);
    gkbSearch =
        pictureButton(this, QStyle::SP_FileDialogContentsView, QStringLiteral("User Finder"));
    ui::placeTwips(*gkbSearch, 4650, 360, 285, 315);
    gkbNew = pictureButton(this, QStyle::SP_FileIcon, QStringLiteral("Create New User"));
    ui::placeTwips(*gkbNew, 4935, 360, 285, 315);
    Line1 = new QFrame(this);
    Line1->setFrameShape(QFrame::HLine);
    ui::placeTwips(*Line1, 120, 840, 5160, 15);
    lblUserName = new QLabel(QStringLiteral("User Name"), this);
    ui::placeTwips(*lblUserName, 120, 1125, 2000, 195);
    lmeName = new TeskEditbox(this);
    lmeName->setEditType(TeskEditbox::Uppercase);
    lmeName->setMaxLength(30);
    ui::placeTwips(*lmeName, 120, 1320, 2415, 315);
    chkActive = new QCheckBox(QStringLiteral("Active"), this);
    ui::placeTwips(*chkActive, 3360, 1320, 855, 315);
    lblPassword = new QLabel(QStringLiteral("Sage Accpac Password"), this);
    ui::placeTwips(*lblPassword, 120, 1845, 2400, 195);
    lmePassword = new TeskEditbox(this);
    lmePassword->setPasswordChar(QStringLiteral("*"));
    lmePassword->setMaxLength(40);
    ui::placeTwips(*lmePassword, 120, 2040, 2415, 315);
    lblBVPass = new QLabel(QStringLiteral("Bravanto Password"), this);
    ui::placeTwips(*lblBVPass, 2760, 1845, 2400, 195);
    lmeBVPassword = new TeskEditbox(this);
    lmeBVPassword->setPasswordChar(QStringLiteral("*"));
    lmeBVPassword->setMaxLength(40);
    ui::placeTwips(*lmeBVPassword, 2760, 2040, 2415, 315);
    fraPerm = new QGroupBox(QStringLiteral("Permissions"), this);
    ui::placeTwips(*fraPerm, 120, 2520, 5175, 1095);
    chkPriceOveride =
        new QCheckBox(QStringLiteral("Allow user to overide item base price"), fraPerm);
    ui::placeTwips(*chkPriceOveride, 480, 480, 3255, 255);
    gkbImport = textButton(this, QStringLiteral("&Import"),
                           QStringLiteral("Import previous entered users."));
    ui::placeTwips(*gkbImport, 120, 3720, 975, 375);
    gkbSave = textButton(this, QStringLiteral("&Save"), QStringLiteral("Save the information"));
    ui::placeTwips(*gkbSave, 3240, 3720, 975, 375);
    gkbClose = textButton(this, QStringLiteral("&Close"), QStringLiteral("Close the form"));
    ui::placeTwips(*gkbClose, 4320, 3720, 975, 375);
    ui::LeaveGuard::setCausesValidation(gkbClose, false);

    connect(gkbFirst, &QPushButton::clicked, this, [this] { gkbFirst_Click(); });
    connect(gkbPrev, &QPushButton::clicked, this, [this] { gkbPrev_Click(); });
    connect(gkbNext, &QPushButton::clicked, this, [this] { gkbNext_Click(); });
    connect(gkbLast, &QPushButton::clicked, this, [this] { gkbLast_Click(); });
    connect(gkbNew, &QPushButton::clicked, this, [this] { gkbNew_Click(); });
    connect(gkbSave, &QPushButton::clicked, this, [this] { gkbSave_Click(); });
    connect(gkbSearch, &QPushButton::clicked, this, [this] { gkbSearch_Click(); });
    connect(gkbImport, &QPushButton::clicked, this, [this] { gkbImport_Click(); });
    connect(gkbClose, &QPushButton::clicked, this, [this] { gkbClose_Click(); });
    connect(lmeName, &TeskEditbox::Change, this, [this] { lmeName_Change(); });
    connect(lmeName, &TeskEditbox::KeyPress, this, [this](int& k) { lmeName_KeyPress(k); });
    connect(lmeName, &TeskEditbox::KeyDown, this,
            [this](int& k, int& s) { lmeName_KeyDown(k, s); });
    for (TeskEditbox* box : {lmePassword, lmeBVPassword})
        connect(box, &TeskEditbox::Change, this, [this] {
            if (m_bolLoading) return;
            m_bolChanged = true;
            Set_SaveButton();
        });
    connect(chkActive, &QCheckBox::toggled, this, [this] { chkActive_Click(); });
    connect(chkPriceOveride, &QCheckBox::toggled, this, [this] { chkPriceOveride_Click(); });
    ui::LeaveGuard::addValidator(lmeName, this, [this] { return lmeName_Validate(); });
    ui::LeaveGuard::addValidator(lmePassword, this, [this] {
        return lmePassword_Validate(lmePassword, QStringLiteral("UserSAPWD"));
    });
    ui::LeaveGuard::addValidator(lmeBVPassword, this, [this] {
        return lmePassword_Validate(lmeBVPassword, QStringLiteral("UserBVPWD"));
    });

    ui::resizeTwips(*this, 5370, 4200 - 450);
    setFixedSize(size());
    modGeneral::Watch_Activation(*this, {});
    Form_Load();
}

frmUsers::~frmUsers() = default;

void frmUsers::Form_Load() {
    setWindowTitle(modStart::kProgramTitle + QStringLiteral(" - Users"));
    setWindowIcon(modStart::Program_Icon());
    modGeneral::Set_ButtonStyle(*this);
    Get_UserInfo();
}

void frmUsers::Get_UserInfo() {
    modGeneral::reporter().run(QStringLiteral("frmUsers.Get_UserInfo"), [&] {
        m_rsUsers = adodb::Recordset();
        m_rsUsers =
            quotedb::open({"sprUsersAll", "SELECT * FROM Users", {}}, adodb::LockType::Optimistic);
        m_rsUsers.setUpdateTable(QStringLiteral("Users"));
        if (!modGeneral::Records_Exist(m_rsUsers)) {
            // Only New, Import and Close remain; the display enables what a shown user needs.
            for (QWidget* w : std::initializer_list<QWidget*>{
                     gkbFirst, gkbPrev, gkbNext, gkbLast, gkbSearch, lblUserName, lmeName,
                     chkActive, lblPassword, lmePassword, lblBVPass, lmeBVPassword, chkPriceOveride,
                     fraPerm, gkbSave})
                w->setEnabled(false);
        } else {
            m_rsUsers.moveFirst();
            Display_Userinfo();
        }
        m_bolChanged = false;
    });
}

void frmUsers::Display_Userinfo() {
    ui::HourglassGuard busy;
    // Its failures, a row the set does not hold among them, go to the general box.
    try {
        m_bolLoading = true;
        if (!m_bolNewUser) chkActive->setChecked(false);
        lblUName->clear();
        lmeName->clear();
        lmePassword->clear();
        lmeBVPassword->clear();
        chkPriceOveride->setChecked(false);

        const QString name = m_rsUsers.field(QStringLiteral("UserName")).toString();
        m_strShownName = name;
        lblUName->setText(name);
        lmeName->setText(name);
        // Stored passwords are shown only in the masked boxes.
        if (!m_rsUsers.field(QStringLiteral("UserSAPWD")).isNull())
            lmePassword->setText(
                unscramble(m_rsUsers.field(QStringLiteral("UserSAPWD")).toString()));
        if (!m_rsUsers.field(QStringLiteral("UserBVPWD")).isNull())
            lmeBVPassword->setText(
                unscramble(m_rsUsers.field(QStringLiteral("UserBVPWD")).toString()));
        m_bolLoading = false;

        const bool active = m_rsUsers.field(QStringLiteral("IsActive")).toInt() != 0;
        if (!active && !chkActive->isChecked()) Enable_ActiveUser(false);
        if (!m_bolNewUser) {
            const bool was = chkActive->isChecked();
            chkActive->setChecked(active);
            if (was == active) Enable_ActiveUser(active);
        }
        {
            const QSignalBlocker quiet(chkPriceOveride);
            chkPriceOveride->setChecked(m_rsUsers.field(QStringLiteral("PriceOveride")).toInt() !=
                                        0);
        }

        if (!modGeneral::Records_Exist(m_rsUsers)) {
            for (QPushButton* b : {gkbFirst, gkbPrev, gkbNext, gkbLast})
                b->setEnabled(false);
        } else {
            const int position = m_rsUsers.absolutePosition();
            const int count = m_rsUsers.recordCount();
            const bool first = position == 1;
            const bool last = position == count;
            gkbFirst->setEnabled(!first);
            gkbPrev->setEnabled(!first);
            gkbNext->setEnabled(!last);
            gkbLast->setEnabled(!last);
        }
        m_bolChanged = false;
        gkbSave->setEnabled(false);
    } catch (const runtime::Error& e) {
        modGeneral::ErrorMessenger(e.number(), e.description(), QString(),
                                   QStringLiteral("frmUsers.Display_Userinfo"));
    }
    m_bolLoading = false;
}

void frmUsers::Enable_ActiveUser(bool active) {
    for (QWidget* w : std::initializer_list<QWidget*>{lblUserName, lmeName, lblPassword,
                                                      lmePassword, chkPriceOveride, fraPerm})
        w->setEnabled(active);
    const bool bv = active && programPasswords();
    lblBVPass->setEnabled(bv);
    lmeBVPassword->setEnabled(bv);
}

void frmUsers::chkActive_Click() {
    if (m_bolLoading) return;
    modGeneral::reporter().run(QStringLiteral("frmUsers.chkActive_Click"), [&] {
        const int active = chkActive->isChecked() ? 1 : 0;
        if (m_rsUsers.field(QStringLiteral("IsActive")).toInt() != active ||
            m_rsUsers.field(QStringLiteral("IsActive")).isNull())
            m_rsUsers.field(QStringLiteral("IsActive")).setValue(active);
        m_bolChanged = true;
        Enable_ActiveUser(chkActive->isChecked());
        if (chkActive->isChecked())
            Set_SaveButton();
        else
            gkbSave->setEnabled(true);
    });
}

void frmUsers::chkPriceOveride_Click() {
    if (m_bolLoading) return;
    modGeneral::reporter().run(QStringLiteral("frmUsers.chkPriceOveride_Click"), [&] {
        const int allowed = chkPriceOveride->isChecked() ? 1 : 0;
        if (m_rsUsers.field(QStringLiteral("PriceOveride")).toInt() != allowed ||
            m_rsUsers.field(QStringLiteral("PriceOveride")).isNull())
            m_rsUsers.field(QStringLiteral("PriceOveride")).setValue(allowed);
        m_bolChanged = true;
        Set_SaveButton();
    });
}

void frmUsers::Set_SaveButton() {
    bool allowed = !lmeName->text().trimmed().isEmpty() && !lmePassword->text().trimmed().isEmpty();
    if (allowed && programPasswords()) allowed = !lmeBVPassword->text().trimmed().isEmpty();
    gkbSave->setEnabled(allowed);
}

void frmUsers::lmeName_Change() {
    if (m_bolLoading) return;
    modGeneral::reporter().run(QStringLiteral("frmUsers.lmeName_Change"), [&] {
        m_rsUsers.field(QStringLiteral("UserName")).setValue(lmeName->text().trimmed());
        m_bolChanged = true;
        Set_SaveButton();
    });
}

bool frmUsers::lmeName_Validate() {
    const QString name = lmeName->text().trimmed();
    if (name.isEmpty()) return true;
    if (name == modGeneral::kAdminUser) {
        ui::MsgBox(QStringLiteral("The user name 'ADMIN' cannot be used\r\nas a seperate program "
                                  "user.\r\n\nPlease enter a different user name."),
                   ui::vbExclamation | ui::vbOKOnly, kInvalidUserName);
        lmeName->clear();
        gkbSave->setEnabled(false);
        return false;
    }
    return modGeneral::reporter().run(QStringLiteral("frmUsers.lmeName_Validate"), true, [&] {
        m_rsUsers.field(QStringLiteral("UserName")).setValue(name);
        return true;
    });
}

bool frmUsers::lmePassword_Validate(TeskEditbox* box, const QString& column) {
    const QString text = box->text().trimmed();
    // A blank box keeps the stored password.
    if (text.isEmpty()) return true;
    return modGeneral::reporter().run(QStringLiteral("frmUsers.lmePassword_Validate"), true, [&] {
        if (m_rsUsers.isOpen() && !(m_rsUsers.bof() || m_rsUsers.eof()))
            m_rsUsers.field(column).setValue(scramble(text));
        return true;
    });
}

bool frmUsers::Leave_Focused() {
    QWidget* focused = QApplication::focusWidget();
    if (focused == lmeName || focused == lmePassword || focused == lmeBVPassword)
        return ui::LeaveGuard::validate(focused);
    return true;
}

void frmUsers::Discard_NewUser() {
    if (m_rsUsers.isOpen() && m_rsUsers.editPending()) m_rsUsers.cancelUpdate();
    m_bolChanged = false;
    m_bolNewUser = false;
    chkActive->setEnabled(true);
    gkbSave->setEnabled(false);
}

bool frmUsers::Check_UserExists() {
    return modGeneral::reporter().run(QStringLiteral("frmUsers.Check_UserExists"), false, [&] {
        adodb::Recordset rs = quoteConnection().query(QStringLiteral("SELECT UserName FROM Users"));
        const QString name = lmeName->text().trimmed();
        for (; !rs.eof(); rs.moveNext())
            if (rs.field(0).toString().trimmed() == name) return true;
        return false;
    });
}

// Stores the shown user; the callers report a failed write under their own names.
void frmUsers::Save_User() {
    if (m_bolChanged) {
        if (m_bolNewUser) {
            if (lmePassword->text().trimmed().isEmpty() || lmeName->text().trimmed().isEmpty()) {
                Discard_NewUser();
                return;
            }
            if (Check_UserExists()) {
                ui::MsgBox(QStringLiteral("The user name entered already exists in the database."
                                          "\r\n\nPlease ensure that the user name is a unique "
                                          "user name."),
                           ui::vbCritical | ui::vbOKOnly, kInvalidUserName);
                lmeName->clear();
                lmePassword->clear();
                lmeBVPassword->clear();
                chkPriceOveride->setChecked(false);
                return;
            }
        }
        m_bolChanged = false;
        m_rsUsers.update();
        lblUName->setText(lmeName->text().trimmed());
        m_strShownName = lmeName->text().trimmed();
    }
    if (m_bolNewUser) {
        chkActive->setEnabled(true);
        m_bolNewUser = false;
    }
    gkbSave->setEnabled(false);
}

void frmUsers::gkbSave_Click() {
    if (!Leave_Focused()) return;
    modGeneral::reporter().run(QStringLiteral("frmUsers.gkbSave_Click"), [&] { Save_User(); });
}

void frmUsers::Navigate(const QString& procedure, int move) {
    if (!Leave_Focused()) return;
    modGeneral::reporter().run(procedure, [&] {
        try {
            if (m_bolChanged) Save_User();
            switch (move) {
            case 0:
                m_rsUsers.moveFirst();
                break;
            case 1:
                m_rsUsers.movePrevious();
                break;
            case 2:
                m_rsUsers.moveNext();
                break;
            default:
                m_rsUsers.moveLast();
                break;
            }
            Display_Userinfo();
        } catch (const adodb::Error& e) {
            // Before the first or after the last row: nothing to show.
            if (e.number() != adodb::adErrNoCurrentRecord) throw;
        }
    });
}

void frmUsers::gkbFirst_Click() {
    Navigate(QStringLiteral("frmUsers.gkbFirst_Click"), 0);
}
void frmUsers::gkbPrev_Click() {
    Navigate(QStringLiteral("frmUsers.gkbPrev_Click"), 1);
}
void frmUsers::gkbNext_Click() {
    Navigate(QStringLiteral("frmUsers.gkbNext_Click"), 2);
}
void frmUsers::gkbLast_Click() {
    Navigate(QStringLiteral("frmusers.gkbLast_Click"), 3);
}

void frmUsers::gkbNew_Click() {
    if (!Leave_Focused()) return;
    modGeneral::reporter().run(QStringLiteral("frmUsers.gkbNew_Click"), [&] {
        try {
            if (m_bolChanged) Save_User();
            m_bolNewUser = true;
            m_rsUsers.addNew();
            m_rsUsers.field(QStringLiteral("IsActive")).setValue(1);
            m_rsUsers.field(QStringLiteral("PriceOveride")).setValue(0);
            {
                const QSignalBlocker quiet(chkActive);
                chkActive->setChecked(true);
            }
            Enable_ActiveUser(true);
            chkActive->setEnabled(false);
            m_bolLoading = true;
            lblUName->clear();
            lmeName->clear();
            lmePassword->clear();
            lmeBVPassword->clear();
            chkPriceOveride->setChecked(false);
            Display_Userinfo();
            m_bolChanged = true;
            m_bolLoading = false;
        } catch (const adodb::Error& e) {
            if (e.number() != adodb::adErrNoCurrentRecord) throw;
        }
    });
    m_bolLoading = false;
}

void frmUsers::lmeName_KeyPress(int& KeyAscii) {
    if (KeyAscii == 13) Find_ByName();
}

void frmUsers::lmeName_KeyDown(int& KeyCode, int& /*Shift*/) {
    if (KeyCode == 116) gkbSearch_Click();
}

// Enter in the name box looks a user up by the beginning of the name. The typed text is a
// search, not a new name for the user shown: that user keeps its stored name.
void frmUsers::Find_ByName() {
    modGeneral::reporter().run(QStringLiteral("frmUsers.Find_ByName"), [&] {
        const QString text = lmeName->text().trimmed();
        if (m_bolChanged) {
            if (!m_bolNewUser && !(m_rsUsers.bof() || m_rsUsers.eof()))
                m_rsUsers.field(QStringLiteral("UserName")).setValue(m_strShownName);
            Save_User();
        }
        if (!modGeneral::Records_Exist(m_rsUsers)) return;
        const int remembered = m_rsUsers.absolutePosition();
        bool found = false;
        for (m_rsUsers.moveFirst(); !m_rsUsers.eof(); m_rsUsers.moveNext()) {
            if (m_rsUsers.field(QStringLiteral("UserName"))
                    .toString()
                    .startsWith(text, Qt::CaseInsensitive)) {
                found = true;
                break;
            }
        }
        if (found) {
            Display_Userinfo();
        } else {
            if (remembered > 0)
                m_rsUsers.setAbsolutePosition(remembered);
            else
                m_rsUsers.moveFirst();
            lmeName->setText(m_rsUsers.field(QStringLiteral("UserName")).toString().trimmed());
            ui::MsgBox(QStringLiteral("The requested user name could not be found.\r\n\n"
                                      "Please ensure that the user name is entered\r\n"
                                      "properly and try again."),
                       ui::vbExclamation | ui::vbOKOnly, kInvalidUserName);
        }
        lmeName->HighlightText();
    });
    m_bolLoading = false;
}

void frmUsers::gkbSearch_Click() {
    if (!Leave_Focused()) return;
    // The search tells its failures, a failed write of the shown user among them, in the
    // general box.
    modGeneral::reporter().runInGeneralBox(QStringLiteral("frmusers.gkbSearch_Click"), [&] {
        if (gkbSave->isEnabled() && m_bolChanged)
            Save_User();
        else if (m_bolChanged && m_bolNewUser)
            Discard_NewUser();
        SQLFinder finder;
        bool winXP = g_bolWinXP;
        int engine = g_intEngine;
        int kind = eMSUsers;
        finder.Find_Users(quoteConnection(), winXP, engine, kind);
        const long id = finder.ResultID();
        if (modGeneral::Records_Exist(m_rsUsers) && id > 0) {
            m_rsUsers.moveFirst();
            m_rsUsers.find(QStringLiteral("UserID = %1").arg(id));
            Display_Userinfo();
            gkbClose->setFocus();
        }
    });
}

void frmUsers::gkbImport_Click() {
    Import_UsersFromRegistry();
}

void frmUsers::Import_UsersFromRegistry() {
    ui::HourglassGuard busy;
    modGeneral::reporter().run(QStringLiteral("frmUsers.Import_UsersFromRegistry"), [&] {
        // The slot of the last sign-on; a remembered value that is no number names no slot.
        const int n = settings::getSetting(modGeneral::kAppName, QStringLiteral("ConnectInfo"),
                                           QStringLiteral("APDatabase"), QString())
                          .trimmed()
                          .toInt();
        const dbsetup::SlotStore store;
        for (int j = 1; j <= dbsetup::SlotStore::kUserPlaces; ++j) {
            const dbsetup::SlotStore::UserPlace place = store.userPlace(n, j);
            const QString user = place.user.trimmed();
            const QString password = modGeneral::Decrypt(place.password);
            const QString bvPassword = modGeneral::Decrypt(place.bvPassword);
            if (user.isEmpty() || user.toUpper() == modGeneral::kAdminUser) continue;
            bool exists = false;
            if (m_rsUsers.isOpen()) {
                adodb::Recordset rows = m_rsUsers.clone();
                for (rows.moveFirst(); !rows.eof() && !exists; rows.moveNext())
                    exists = rows.field(QStringLiteral("UserName")).toString().trimmed() == user;
            }
            if (exists) continue;
            m_rsUsers.addNew();
            m_rsUsers.field(QStringLiteral("UserName")).setValue(user);
            m_rsUsers.field(QStringLiteral("UserSAPWD")).setValue(scramble(password.trimmed()));
            m_rsUsers.field(QStringLiteral("UserBVPWD")).setValue(scramble(bvPassword.trimmed()));
            m_rsUsers.field(QStringLiteral("PriceOveride")).setValue(0);
            m_rsUsers.field(QStringLiteral("IsActive")).setValue(1);
            m_rsUsers.update();
        }
    });
    m_bolLoading = true;
    chkActive->setChecked(false);
    lblUName->clear();
    lmeName->clear();
    lmePassword->clear();
    lmeBVPassword->clear();
    chkPriceOveride->setChecked(false);
    m_bolLoading = false;
    Get_UserInfo();
}

void frmUsers::gkbClose_Click() {
    close();
}

void frmUsers::closeEvent(QCloseEvent* event) {
    // Nothing is saved: a pending new row is cancelled, other changes go with the window.
    if (m_rsUsers.isOpen() && m_rsUsers.editPending()) m_rsUsers.cancelUpdate();
    m_rsUsers = adodb::Recordset();
    event->accept();
}
