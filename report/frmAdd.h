/*
 * Collects a file and a type, then hands one finished entry to the frmReport it was built with,
 * which must outlive the dialog.
 */
#pragma once
// Adds a report file to the list of the Reports window's kind.

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace bvreport {

class frmReport;

class frmAdd : public QDialog {
    Q_OBJECT
public:
    explicit frmAdd(frmReport& reports);

    QLineEdit* txtFile;
    QPushButton* gkbBrowse;
    QRadioButton *optCustom, *optPipe;
    QComboBox* cboPipe;
    QPushButton *gkbOK, *gkbCancel;

    void gkbBrowse_Click();
    void gkbOK_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void optCustom_Click();
    void optPipe_Click();

    frmReport& m_reports;
    QString m_strLocation;
    QString m_strName;
    // A number kept as text: 22 for a custom report, otherwise 1 to 10.
    QString m_strType;
    bool m_bolChanged = false;
};

} // namespace bvreport
