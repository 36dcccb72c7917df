#pragma once
#include "platform/ui/ClosingDialog.h"

class QCheckBox;
class QLabel;
class QPushButton;

// Edits the machine-wide security switches 008, 010, 007 and 011. They are stored when the
// window closes (OK or its close box) after an option was clicked; Cancel stores nothing.
class frmSecurity : public ui::ClosingDialog {
    Q_OBJECT

public:
    explicit frmSecurity(QWidget* parent = nullptr);

    QLabel* lblSecurity = nullptr;
    QCheckBox* chkSecurity = nullptr;
    QCheckBox* chkAllowChange = nullptr;
    QCheckBox* chkAllowSave = nullptr;
    QCheckBox* chkOwnQuote = nullptr;
    QCheckBox* chkCustSalesperson = nullptr;
    QPushButton* gkbOK = nullptr;
    QPushButton* gkbCancel = nullptr;

protected:
    bool queryUnload(int result) override;
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void gkbOK_Click();
    void gkbCancel_Click();
    void Form_QueryUnload();

    bool m_bolChanged = false;
};
