#include "frmPassword.h"

#include "modDBSetup.h"

#include "cryption/modCryption.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace {

TeskEditbox* newPasswordBox(QWidget* parent, int top) {
    auto* box = new TeskEditbox(parent);
    box->setEditType(TeskEditbox::Uppercase);
    box->setPasswordChar(QStringLiteral("*"));
    ui::placeTwips(*box, 1440, top, 2040, 315);
    return box;
}

} // namespace

frmPassword::frmPassword(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPassword"));
    modDBSetup::setUpDialog(*this, QStringLiteral("Bravanto - Change Password"), 3630, 2925);

    ui::placeTwips(*modDBSetup::newLabel(this, QStringLiteral("Company ID")), 120, 150, 1260, 300);
    lblDatabase = modDBSetup::newLabel(this, QString(), true);
    ui::placeTwips(*lblDatabase, 1440, 120, 2040, 315);
    ui::placeTwips(*modDBSetup::newLabel(this, QStringLiteral("User Name")), 120, 540, 1260, 300);
    lblUserName = modDBSetup::newLabel(this, QString(), true);
    ui::placeTwips(*lblUserName, 1440, 510, 2040, 315);
    ui::placeTwips(*modDBSetup::newLabel(this, QStringLiteral("Old Password")), 120, 930, 1260,
                   300);
    txtOld = newPasswordBox(this, 900);
    lblNew = modDBSetup::newLabel(this, QStringLiteral("New Password"));
    ui::placeTwips(*lblNew, 120, 1320, 1260, 300);
    txtNew = newPasswordBox(this, 1290);
    lblVerify = modDBSetup::newLabel(this, QStringLiteral("Verify Password"));
    ui::placeTwips(*lblVerify, 120, 1710, 1260, 300);
    txtVerify = newPasswordBox(this, 1680);

    gkbOK = modDBSetup::newButton(this, QStringLiteral("O&K"));
    ui::placeTwips(*gkbOK, 1395, 2280, 975, 375);
    gkbCancel = modDBSetup::newButton(this, QStringLiteral("&Cancel"));
    ui::placeTwips(*gkbCancel, 2505, 2280, 975, 375);

    setTabOrder(txtOld, txtNew);
    setTabOrder(txtNew, txtVerify);
    setTabOrder(txtVerify, gkbOK);
    setTabOrder(gkbOK, gkbCancel);

    ui::LeaveGuard::addValidator(txtOld, this, [this] { return txtOld_Validate(); });
    connect(txtVerify, &TeskEditbox::KeyPress, this, [this](int& key) { txtVerify_KeyPress(key); });
    connect(gkbOK, &QPushButton::clicked, this, [this] { gkbOK_Click(); });
    connect(gkbCancel, &QPushButton::clicked, this, [this] { reject(); });
    gkbCancel->installEventFilter(this);
}

void frmPassword::showEvent(QShowEvent* event) {
    Form_Load();
    QDialog::showEvent(event);
}

bool frmPassword::eventFilter(QObject* watched, QEvent* event) {
    if (watched == gkbCancel && event->type() == QEvent::FocusIn) gkbCancel_GotFocus();
    return QDialog::eventFilter(watched, event);
}

void frmPassword::Form_Load() {
    modDBSetup::Set_ButtonStyle(*this);
    m_bolBVSecurity = modDBSetup::Get_SecurityValue(QStringLiteral("008"), "0") == "1";
    lblDatabase->setText(QStringLiteral(" ") + m_strDB.trimmed());
    lblUserName->setText(QStringLiteral(" ") + m_strUser.trimmed());
    Load_UserInfo(m_intDB);
    gkbOK->setEnabled(false);
    Enable_NewFields(false);
    txtOld->setFocus();
}

void frmPassword::Load_UserInfo(int slot) {
    m_bolFound = false;
    m_strSAPassword.clear();
    m_strBVPassword.clear();
    modDBSetup::Run(QStringLiteral("frmPassword.Load_UserInfo"), [&] {
        adodb::Connection connection;
        connection.open(modDBSetup::Slot_ConnectionText(slot));
        // The sign-on reads the first row of the user's name; so does this window.
        adodb::Recordset row = connection.query(
            QStringLiteral("SELECT UserSAPWD, UserBVPWD FROM Users WHERE UserName = ? "
                           "ORDER BY UserID"),
            {m_strUser.trimmed()});
        if (row.eof()) return;
        m_bolFound = true;
        m_strSAPassword = modDBSetup::Decrypt(row.field(0).toString());
        m_strBVPassword = modDBSetup::Decrypt(row.field(1).toString());
    });
}

void frmPassword::Enable_NewFields(bool enabled) {
    for (QWidget* w : {static_cast<QWidget*>(lblNew), static_cast<QWidget*>(txtNew),
                       static_cast<QWidget*>(lblVerify), static_cast<QWidget*>(txtVerify)})
        w->setEnabled(enabled);
    const QColor back = ui::oleColor(enabled ? ui::vbWindowBackground : ui::vbButtonFace);
    txtNew->setBackColor(back);
    txtVerify->setBackColor(back);
}

void frmPassword::txtVerify_KeyPress(int& KeyAscii) {
    if (KeyAscii == 13) {
        if (gkbOK->isEnabled()) {
            KeyAscii = 0;
            gkbOK_Click();
        }
        return;
    }
    gkbOK->setEnabled(true);
}

bool frmPassword::txtOld_Validate() {
    const QString typed = txtOld->text().trimmed();
    if (typed.isEmpty()) return true;
    const QString stored = (m_bolBVSecurity && m_bolFound) ? m_strBVPassword : m_strSAPassword;
    // Compared as the sign-on compares; no stored password matches nothing.
    if (stored.isEmpty() || !modCryption::passwordsMatch(typed, stored)) {
        ui::MsgBox(QStringLiteral("The password you entered does not match\r\n"
                                  "your existing password. Please re-enter your password."),
                   ui::vbExclamation | ui::vbOKOnly, QStringLiteral("Warning - Invalid Password"));
        txtOld->HighlightText();
        return false;
    }
    Enable_NewFields(true);
    m_bolOldVerified = true;
    return true;
}

void frmPassword::gkbCancel_GotFocus() {
    if (!m_bolOldVerified) return;
    m_bolOldVerified = false;
    txtNew->setFocus();
}

void frmPassword::gkbOK_Click() {
    const QString verify = txtVerify->text().trimmed();
    if (txtNew->text().trimmed() != verify) {
        ui::MsgBox(QStringLiteral("The new password you entered could not be verified\r\n"
                                  "correctly. Please re-enter yout new password."),
                   ui::vbExclamation | ui::vbOKOnly, QStringLiteral("Warning - Invalid Password"));
        Refuse_Change();
        return;
    }
    QString column;
    if (m_bolBVSecurity && m_bolFound) {
        column = QStringLiteral("UserBVPWD");
    } else if (!Check_APLogin(verify)) {
        ui::MsgBox(
            QStringLiteral("The information you entered cannot create a valid connection.\r\n"
                           "Please check your values carefully and try again."),
            ui::vbExclamation | ui::vbOKOnly, QStringLiteral("Warning - Invalid Connection"));
        Refuse_Change();
        return;
    } else {
        column = QStringLiteral("UserSAPWD");
    }
    if (!Store_Password(column, verify)) {
        Refuse_Change();
        return;
    }
    ui::MsgBox(QStringLiteral("Your password has been successfully changed."),
               ui::vbExclamation | ui::vbOKOnly, QStringLiteral("Password Changed"));
    accept();
}

bool frmPassword::Check_APLogin(const QString& password) {
    ui::HourglassGuard busy;
    try {
        modDBSetup::SignOn_ERP(m_strUser, password, m_strDB);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Writes the scrambled password into every row of the user's name, so the sign-on reads it
// whichever row it meets first. A write that changes nothing or fails is reported.
bool frmPassword::Store_Password(const QString& column, const QString& password) {
    const QString procedure = QStringLiteral("frmPassword.gkbOK_Click");
    if (!m_bolFound) {
        modDBSetup::ErrorMessenger(
            adodb::adErrRowNotFound,
            QStringLiteral("The user %1 is not a user of this company; no password was stored.")
                .arg(m_strUser.trimmed()),
            procedure);
        return false;
    }
    adodb::Connection connection;
    try {
        connection.open(modDBSetup::Slot_ConnectionText(m_intDB));
        const QString scrambled = modDBSetup::Encrypt(password);
        if (scrambled.isEmpty()) return false; // the password library has shown why
        const long long changed = connection.execute(
            QStringLiteral("UPDATE Users SET %1 = ? WHERE UserName = ?").arg(column),
            {scrambled, m_strUser.trimmed()});
        if (changed == 0) {
            modDBSetup::ErrorMessenger(
                adodb::adErrRowNotFound,
                QStringLiteral("The user %1 is no longer a user of this company; no password "
                               "was stored.")
                    .arg(m_strUser.trimmed()),
                procedure);
            return false;
        }
        return true;
    } catch (const adodb::Error& e) {
        modDBSetup::ErrorADO(e.entries(), e.number(), e.description(), procedure);
    } catch (const runtime::Error& e) {
        modDBSetup::ErrorMessenger(e.number(), e.description(), procedure);
    }
    return false;
}

void frmPassword::Refuse_Change() {
    txtVerify->clear();
    txtNew->clear();
    gkbOK->setEnabled(false);
    txtNew->setFocus();
}
