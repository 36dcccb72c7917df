#pragma once
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

// The About box: title, version, engines, the running session's company and user, and the
// maker's texts. Opened modeless by the sign-on, quote, item and credit-note windows.
class frmAbout : public QWidget {
    Q_OBJECT

public:
    explicit frmAbout(QWidget* parent = nullptr);

    // Shows the About box modeless, owned by owner; while one is open, that one is brought
    // forward instead.
    static void Show(QWidget* owner);

    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDatabase = nullptr;
    QLabel* lblSessionComp = nullptr;
    QLabel* lblSessionUser = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblCopyright = nullptr;
    QFrame* Line1 = nullptr;
    QLabel* lblDisclaimer = nullptr;
    QPushButton* gkbOK = nullptr;
    QPushButton* gkbSysInfo = nullptr;

    // The system information program has no counterpart here: it shows the unavailability box.
    void StartSysInfo();

private:
    void Form_Load();
    void gkbOK_Click();
    void gkbSysInfo_Click();
};
