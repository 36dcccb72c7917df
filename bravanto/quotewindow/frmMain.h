#pragma once
#include <QMainWindow>
#include <array>

class QAction;
class QMenu;

// The quote window: the program's main window from the sign-on until the program ends. It owns
// the company and user switch; closing it ends the program.
class frmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The outcome of the last company or user switch: True when it took place.
    bool m_bolSwitch = false;

    // Resets the window to the state without an open quote.
    void Reset_MainForm();
    // The signed-on company's row of table Defaults into g_rsDefaults.
    void Load_QuoteDefaults();
    // Prepares the window from the company's settings and the user.
    void Set_StartupOptions();

    void mnuFileCompany_Click();
    void mnuFileUser_Click();
    void mnuFileExit_Click();
    void mnuConfigSub_Click(int Index);
    void mnuOptionsSub_Click(int Index);
    void mnuHelpSub_Click(int Index);

    // Menus; the arrays are addressed by the entries' indexes (entries not built stay null).
    QMenu* mnuFile = nullptr;
    QAction* mnuFileCompany = nullptr;
    QAction* mnuFileUser = nullptr;
    QAction* mnuFileExit = nullptr;
    QMenu* mnuConfig = nullptr;
    std::array<QAction*, 18> mnuConfigSub{};
    QMenu* mnuOptions = nullptr;
    std::array<QAction*, 18> mnuOptionsSub{};
    QMenu* mnuHelp = nullptr;
    std::array<QAction*, 4> mnuHelpSub{};

    // Change marks of the open quote.
    bool m_bolQuoteChanged = false;
    bool m_bolDetailChanged = false;
    bool m_bolChargeChanged = false;
    bool m_bolLostChanged = false;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void Form_QueryUnload();
    void Switch(bool user);
    QString Caption() const;
};
