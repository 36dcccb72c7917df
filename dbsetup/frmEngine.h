#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

// Asks which engine holds a company's database when its slot does not say. The choice is left
// in modDBSetup::g_intChosenEngine; closing without a choice leaves eDBNone there.
class frmEngine : public QDialog {
    Q_OBJECT

public:
    explicit frmEngine(QWidget* parent = nullptr);

    // The database name shown; set before the window is shown.
    QString m_strDBName;

    QLabel* lblEngine[2] = {};
    QLabel* lblDBName = nullptr;
    QRadioButton* optEngine[2] = {};
    QPushButton* gkbOK = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void optEngine_Click(int index);
    void gkbOK_Click();
};
