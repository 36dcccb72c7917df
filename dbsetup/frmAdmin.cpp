/*
 * Asks for the administrator's password and ends with Accepted once it is proved. The constructor
 * lays out the controls, and Form_Load puts them in their starting state whenever the dialog is
 * shown. Typing enables OK, and Enter or a click leads to gkbOK_Click, which tries the stored
 * password first and the ERP second. A wrong password keeps the dialog open for another try.
 */
#include "frmAdmin.h"

#include "AdminPassword.h"
#include "SlotStore.h"
#include "modDBSetup.h"

#include "editbox/TeskEditbox.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

#include <QLabel>
#include <QPushButton>

frmAdmin::frmAdmin(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAdmin"));
    // The lead text takes three lines in the window's type: what follows is that much lower.
    const int lower = 240;
    modDBSetup::setUpDialog(*this, QStringLiteral("Company Setup"), 3750, 1935 + lower);

    lblLogin = modDBSetup::newLeadLabel(
        this, QStringLiteral("Login into the Company Setup using the Sage Accpac 'ADMIN' user."));
    // The text starts at 60 and is 480 + 240 = 720 high, so it ends at 780, clear of the user
    // name's box at 630 + 240 = 870. A change to lower moves all the rows and the window's height
    // together.
    ui::placeTwips(*lblLogin, 120, 60, 3510, 480 + lower);
    lblUser = modDBSetup::newLabel(this, QStringLiteral("User"));
    ui::placeTwips(*lblUser, 120, 660 + lower, 900, 300);
    lblUserName = modDBSetup::newLabel(this, QStringLiteral(" ADMIN"), true);
    ui::placeTwips(*lblUserName, 1080, 630 + lower, 2550, 315);
    lblPWD = modDBSetup::newLabel(this, QStringLiteral("Password"));
    ui::placeTwips(*lblPWD, 120, 1050 + lower, 900, 300);
    txtPWD = new TeskEditbox(this);
    txtPWD->setEditType(TeskEditbox::Uppercase);
    txtPWD->setPasswordChar(QStringLiteral("*"));
    ui::placeTwips(*txtPWD, 1080, 1020 + lower, 2550, 315);

    gkbOK = modDBSetup::newButton(this, QStringLiteral("O&K"));
    ui::placeTwips(*gkbOK, 1545, 1440 + lower, 975, 375);
    gkbCancel = modDBSetup::newButton(this, QStringLiteral("&Cancel"));
    ui::placeTwips(*gkbCancel, 2655, 1440 + lower, 975, 375);

    connect(txtPWD, &TeskEditbox::KeyPress, this, [this](int& key) { txtPWD_KeyPress(key); });
    connect(gkbOK, &QPushButton::clicked, this, [this] { gkbOK_Click(); });
    connect(gkbCancel, &QPushButton::clicked, this, [this] { gkbCancel_Click(); });
}

void frmAdmin::showEvent(QShowEvent* event) {
    // Runs before the base class handles the event, so the button style and the disabled OK are in
    // place by then.
    Form_Load();
    QDialog::showEvent(event);
}

void frmAdmin::Form_Load() {
    modDBSetup::Set_ButtonStyle(*this);
    gkbOK->setEnabled(false);
    txtPWD->setFocus();
}

void frmAdmin::txtPWD_KeyPress(int& KeyAscii) {
    if (KeyAscii == 13) {
        // Enter acts as OK only while the button is enabled, so it cannot submit an empty
        // password. KeyAscii is a reference: the edit box gets 0 back in place of the 13.
        if (gkbOK->isEnabled()) gkbOK_Click();
        KeyAscii = 0;
        return;
    }
    // A password of blanks alone leaves OK disabled, in line with the trimming in gkbOK_Click.
    gkbOK->setEnabled(!txtPWD->text().trimmed().isEmpty());
}

void frmAdmin::gkbOK_Click() {
    ui::HourglassGuard busy;
    // The same trimmed text is checked, sent to the ERP and stored, so blanks typed around a
    // password make no difference at the next sign-in.
    const QString typed = txtPWD->text().trimmed();
    bool proved = false;
    try {
        if (dbsetup::checkAdminPassword(typed)) {
            proved = true;
        } else {
            // Slot 1's company proves the ERP's administrator.
            const QString company = dbsetup::SlotStore().value(1, dbsetup::SlotStore::Value::APDB);
            // Its result is not looked at: coming back without an exception counts as proof. This
            // runs only when the stored password did not match.
            modDBSetup::SignOn_ERP(QStringLiteral("ADMIN"), typed, company);
            // The ERP has proved it: a setting that cannot be written keeps the old password
            // without calling this one wrong.
            dbsetup::storeAdminPassword(typed);
            proved = true;
        }
    } catch (const std::exception&) {
        // Any standard exception from the check or the sign-on ends up here, so an ERP that fails
        // for another reason gives the same message as a wrong password.
        proved = false;
    }
    if (proved) {
        busy.release();
        accept();
        return;
    }
    // The busy state ends before the message opens, since the box waits for the user while the
    // guard is still in scope.
    busy.release();
    ui::MsgBox(QStringLiteral("The 'ADMIN' password that was entered is not correct.\r\n"
                              "Please check your values carefully and try again."),
               ui::vbExclamation | ui::vbOKOnly, QStringLiteral("Warning - Invalid Password"));
    // The field is emptied next, so OK goes back to disabled until something is typed again.
    gkbOK->setEnabled(false);
    txtPWD->clear();
    txtPWD->setFocus();
}

void frmAdmin::gkbCancel_Click() {
    reject();
}
