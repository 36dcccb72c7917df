#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class TeskEditbox;

// Lets a user of a company slot replace a stored password after proving the old one. The
// passwords live in table Users of the company's quote database, where the sign-on reads
// them: with security setting 008 on the program password (UserBVPWD), else the ERP password
// (UserSAPWD), which is taken only after the ERP has signed the user on with it.
class frmPassword : public QDialog {
    Q_OBJECT

public:
    explicit frmPassword(QWidget* parent = nullptr);

    // Set before the window is shown.
    short m_intDB = 0; // company slot 1-5
    QString m_strDB;   // the slot's ERP company id
    QString m_strUser; // the user whose password changes

    QLabel* lblDatabase = nullptr;
    QLabel* lblUserName = nullptr;
    TeskEditbox* txtOld = nullptr;
    QLabel* lblNew = nullptr;
    TeskEditbox* txtNew = nullptr;
    QLabel* lblVerify = nullptr;
    TeskEditbox* txtVerify = nullptr;
    QPushButton* gkbOK = nullptr;
    QPushButton* gkbCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void Load_UserInfo(int slot);
    void Enable_NewFields(bool enabled);
    void txtVerify_KeyPress(int& KeyAscii);
    bool txtOld_Validate();
    void gkbCancel_GotFocus();
    void gkbOK_Click();
    bool Check_APLogin(const QString& password);
    bool Store_Password(const QString& column, const QString& password);
    void Refuse_Change();

    bool m_bolBVSecurity = false;
    bool m_bolFound = false; // the user has a row in Users
    QString m_strSAPassword; // the stored passwords, unscrambled
    QString m_strBVPassword;
    bool m_bolOldVerified = false;
};
