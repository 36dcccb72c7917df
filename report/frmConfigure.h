#pragma once
// The report options window: the report and e-mail settings of the signed-on company, one page
// each in a tree. OK saves every page at once; Close discards.

#include "ReportState.h"

#include <QDialog>
#include <QPointer>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class TeskEditbox;
namespace ui {
class PageStack;
}

namespace bvreport {

class frmConfigure : public QDialog {
    Q_OBJECT
public:
    // Opens on page m_enmFrame.
    explicit frmConfigure(int frame, QWidget* parent = nullptr);

    static frmConfigure* openInstance() { return s_instance; }
    // The one window, made on the page when there is none.
    static frmConfigure& instance(int frame);

    int m_enmFrame;

    QTreeWidget* tvwDefault;
    ui::PageStack* fraDefault;
    QLabel* lblPrinter;
    QListWidget* lstNames;
    QCheckBox* chkDefault;
    std::array<QRadioButton*, 3> optQuote;
    QComboBox* cboReport;
    QLineEdit* txtCustom;
    QCheckBox* chkPreview;
    QLineEdit *txtExpire, *txtChecklist, *txtConfirm, *txtPickSlip;
    QCheckBox* chkExpire;
    QComboBox* cboExport;
    QLineEdit* txtExport;
    TeskEditbox *lmeSMTP, *lmeUser, *lmePassword, *lmeName, *lmeEmail;
    QLineEdit* txtPort;
    QComboBox* cboSecurity;
    QLineEdit* txtCAFile;
    QCheckBox *chkEmail, *chkCopyMe, *chkReadReceipt;
    QLineEdit* txtLogFile;
    QCheckBox* chkDeleteLog;
    QComboBox* cboCommIns;
    QPushButton *gkbOK, *gkbClose, *gkbBrowse, *gkbExpire, *gkbChecklist, *gkbConfirm, *gkbPickSlip,
        *gkbExport, *gkbLogFile;

    // Shows the page and selects its node, unless the node chosen is to stay selected.
    void showPage(int page, bool selectNode = true);
    void gkbOK_Click();
    // False after a loading error: the window then cannot save.
    bool loaded() const { return m_loaded; }

private:
    void Load_Treeview();
    void Load_Printers();
    bool Load_QuoteReports();
    void Load_CommInsTypes();
    bool LoadPrinterInfo();
    void SavePrinterInfo();
    void chkDefault_Click();
    void optQuote_Click(int index);
    bool browseReport(QLineEdit* target, const QString& title);
    void browseFolder(QLineEdit* target);
    void disablePage(int page, const char* node, QLineEdit* box, QPushButton* button);
    QGroupBox* page(int number, const QString& caption);

    QStringList m_strDatapipe;
    QString m_strCustom;
    QString m_printer; // the current printer's name
    bool m_loaded = false;
    std::array<bool, 3> m_orderPages{}; // checklist, confirmation, picking slip switched on
    static QPointer<frmConfigure> s_instance;
};

} // namespace bvreport
