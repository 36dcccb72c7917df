#pragma once
#include "platform/ui/ClosingDialog.h"

#include <QList>

class QCheckBox;
class QWidget;
class QLabel;
class QPushButton;
class TeskEditbox;

// The finder options of the user: maximised finders, remembered search choices, automatic
// search and column sizing, and the days a date search starts back. A change is saved when the
// dialog closes, by OK or the close box; Cancel drops it.
class frmSetting : public ui::ClosingDialog {
    Q_OBJECT

public:
    explicit frmSetting(QWidget* parent = nullptr);

    QLabel* lblInfo = nullptr;
    QCheckBox* chkMax = nullptr;
    QCheckBox* chkSet = nullptr;
    QCheckBox* chkSearch = nullptr;
    QCheckBox* chkSize = nullptr;
    QLabel* lblDates = nullptr;
    TeskEditbox* lmeDays = nullptr;
    QPushButton* gkbOK = nullptr;
    QPushButton* gkbCancel = nullptr;

protected:
    bool queryUnload(int result) override;

private:
    void Form_Load();
    void Form_QueryUnload();
    // Widens what the screen's font needs wider than designed; the pixels the dialog grows by.
    int fitTexts(const QList<QWidget*>& separators);

    bool m_bolChanged = false;
    int m_extraWidth = 0;
};
