#pragma once
#include "dbsetup/CompanyInformation.h"

#include <QWidget>
#include <array>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class TeskEditbox;

// The sign-on window: the first window of the program. The user picks a configured company,
// types an ERP user id and a password and signs on; closing it any other way ends the program.
class frmLogin : public QWidget {
    Q_OBJECT

public:
    explicit frmLogin(QWidget* parent = nullptr);
    ~frmLogin() override;

    // Restores the remembered company and its saved password.
    void Load_ConnectInfo();

    QMenuBar* menuBar = nullptr;
    QMenu* mnuFile = nullptr;
    std::array<QAction*, 5> mnuFileSub{}; // 0 "Company Setup", 4 "Exit"
    QMenu* mnuHelp = nullptr;
    std::array<QAction*, 1> mnuHelpSub{}; // 0 "About"

    QLabel* picLogo = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    std::array<QLabel*, 3> lblLogin{};
    QComboBox* cboDatabase = nullptr;
    TeskEditbox* lmeUser = nullptr;
    TeskEditbox* lmePassword = nullptr;
    QPushButton* gkbOK = nullptr;
    QPushButton* gkbExit = nullptr;
    // What a sign-on that takes long is doing (an older quote database brought up to date).
    QLabel* lblStatus = nullptr;

    // The sign-on (OK, or Enter in the password box while OK is enabled).
    void gkbOK_Click();
    void gkbExit_Click();
    void mnuFileSub_Click(int Index);
    void mnuHelpSub_Click(int Index);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    void Form_QueryUnload(bool fromCode);
    void Load_DatabaseInfo();
    void Save_ConnectInfo();
    void cboDatabase_Click();
    // A key typed in the password box: OK is offered again by what the window holds.
    void lmePassword_KeyDown();
    void lmePassword_KeyPress(int& KeyAscii);
    // Unloads the window by code (after a successful sign-on).
    void Unload();

    bvCompanyInformation m_udtCompany[5];
    short m_intDBNumber = 0;
    bool m_bolLoading = false;
    bool m_bolUnloadByCode = false;
    bool m_bolUnloaded = false;
};
