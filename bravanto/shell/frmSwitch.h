#pragma once
#include "dbsetup/CompanyInformation.h"
#include "platform/ui/ClosingDialog.h"

#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class TeskEditbox;
class frmMain;

// The company and user switch: signs the running program on again, as another user of the
// same company or to another configured company. Shown modally by the quote window; its result
// is Accepted exactly when the switch took place.
//
// The new company's connection and the new ERP session are opened and the password is checked
// against the chosen company's users before anything of the signed-on state is given up: a
// refused switch leaves the program signed on as it was.
class frmSwitch : public ui::ClosingDialog {
    Q_OBJECT

public:
    explicit frmSwitch(frmMain* owner);
    ~frmSwitch() override;

    // True for a user switch, False for a company switch; set before the window is shown.
    bool m_bolSWUser = false;

    QLabel* lblInfo = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* label2 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* cboDatabase = nullptr;
    QLabel* lblCompany = nullptr;
    TeskEditbox* lmeUser = nullptr;
    TeskEditbox* lmePassword = nullptr;
    QPushButton* gkbOK = nullptr;
    QPushButton* gkbClose = nullptr;

    void gkbok_Click();
    void gkbClose_Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool queryUnload(int result) override;

private:
    void Form_Load();
    void Form_Activate();
    void Form_QueryUnload();
    void Load_ConnectInfo();
    void Load_DatabaseInfo();
    void Save_ConnectInfo();
    // Ends the signed-on state: every other window but the quote window closes.
    void Close_Connections();
    void cboDatabase_Click();
    // A key typed in the password box: OK is offered again by what the window holds.
    void lmePassword_KeyDown();
    void lmePassword_KeyPress(int& KeyAscii);

    frmMain* m_frmMain;
    bvCompanyInformation m_udtCompany[5];
    short m_intDBNumber = 0;
    bool m_bolLoading = false;
    bool m_bolLoaded = false;
};
