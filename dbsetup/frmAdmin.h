#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class TeskEditbox;

// The administrator sign-in of the company setup. It accepts the password held (hashed) in
// security setting 004, or one with which the ERP signs "ADMIN" on to the company of slot 1,
// which then becomes setting 004. Accepted: the dialog ends with Accepted and the caller shows
// the wizard.
class frmAdmin : public QDialog {
    Q_OBJECT

public:
    explicit frmAdmin(QWidget* parent = nullptr);

    QLabel* lblLogin = nullptr;
    QLabel* lblUser = nullptr;
    QLabel* lblUserName = nullptr;
    QLabel* lblPWD = nullptr;
    TeskEditbox* txtPWD = nullptr;
    QPushButton* gkbOK = nullptr;
    QPushButton* gkbCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void txtPWD_KeyPress(int& KeyAscii);
    void gkbOK_Click();
    void gkbCancel_Click();
};
