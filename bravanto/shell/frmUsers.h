#pragma once
#include "platform/db/Recordset.h"

#include <QWidget>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class TeskEditbox;

// The program users of the signed-on company (table Users): name, ERP and program password
// (stored scrambled, shown only masked), price-override right and active flag; imports the old
// per-slot user list of the machine settings.
class frmUsers : public QWidget {
    Q_OBJECT

public:
    explicit frmUsers(QWidget* parent = nullptr);
    ~frmUsers() override;

    QLabel* lblUser = nullptr;
    QPushButton* gkbFirst = nullptr;
    QPushButton* gkbPrev = nullptr;
    QLabel* lblUName = nullptr;
    QPushButton* gkbNext = nullptr;
    QPushButton* gkbLast = nullptr;
    QPushButton* gkbSearch = nullptr;
    QPushButton* gkbNew = nullptr;
    QFrame* Line1 = nullptr;
    QLabel* lblUserName = nullptr;
    TeskEditbox* lmeName = nullptr;
    QCheckBox* chkActive = nullptr;
    QLabel* lblPassword = nullptr;
    TeskEditbox* lmePassword = nullptr;
    QLabel* lblBVPass = nullptr;
    TeskEditbox* lmeBVPassword = nullptr;
    QGroupBox* fraPerm = nullptr;
    QCheckBox* chkPriceOveride = nullptr;
    QPushButton* gkbImport = nullptr;
    QPushButton* gkbSave = nullptr;
    QPushButton* gkbClose = nullptr;

    void gkbFirst_Click();
    void gkbPrev_Click();
    void gkbNext_Click();
    void gkbLast_Click();
    void gkbNew_Click();
    void gkbSave_Click();
    void gkbSearch_Click();
    void gkbImport_Click();
    void gkbClose_Click();

    // The shown row (for tests and the finder's result).
    adodb::Recordset& users() { return m_rsUsers; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void Get_UserInfo();
    void Display_Userinfo();
    void Set_SaveButton();
    bool Check_UserExists();
    void Import_UsersFromRegistry();
    void Save_User();
    void Find_ByName();
    void Navigate(const QString& procedure, int move);
    void Discard_NewUser();
    void Enable_ActiveUser(bool active);
    // Runs the leave check of the box that has the focus (before a command); false when refused.
    bool Leave_Focused();

    void lmeName_Change();
    void lmeName_KeyPress(int& KeyAscii);
    void lmeName_KeyDown(int& KeyCode, int& Shift);
    bool lmeName_Validate();
    bool lmePassword_Validate(TeskEditbox* box, const QString& column);
    void chkActive_Click();
    void chkPriceOveride_Click();

    adodb::Recordset m_rsUsers;
    bool m_bolNewUser = false;
    bool m_bolChanged = false;
    bool m_bolLoading = false;
    QString m_strShownName; // the shown stored user's name as stored
};
