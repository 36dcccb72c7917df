#pragma once
#include "Context.h"
#include "RowGrid.h"

#include "platform/ui/ClosingDialog.h"

class QLabel;
class QPushButton;
class QTabWidget;
class TeskEditbox;
namespace ui {
class FlexGrid;
class GridEditor;
} // namespace ui

namespace configure {

// Quotas: the quotas of one ERP customer (table CustQuota) and the draw-down factor of each
// item category (table CateQuota), on two tabs, typed in place.
class frmQuota : public ui::ClosingDialog {
    Q_OBJECT
public:
    enum Tab { tabCategories = 0, tabCustomers = 1 };

    frmQuota(Context context, QString customer, QWidget* parent = nullptr);

    void Get_QuotaCustomer();
    void Get_QuotaCategory();
    bool Save_QuotaInfo(int tab);
    bool Choose_Customer(const QString& customer);
    void gkbAdd_Click();
    void gkbSame_Click();

    // A date as the lists show it: the system's short date; blank before 1 January 1900.
    static QString Display_Date(const QVariant& value);

    QString m_APCust;
    QTabWidget* sstQuota = nullptr;
    TeskEditbox* lmeCustomer = nullptr;
    QLabel* lblCompany = nullptr;
    QPushButton *gkbSearch = nullptr, *gkbCustomer = nullptr;
    ui::FlexGrid *flgQuota = nullptr, *flgCat = nullptr;
    ui::GridEditor *m_quotaEditor = nullptr, *m_catEditor = nullptr;
    RowGrid *m_quotas = nullptr, *m_categories = nullptr;
    QPushButton *gkbSame = nullptr, *gkbAdd = nullptr, *gkbSave = nullptr, *gkbClose = nullptr;

protected:
    bool queryUnload(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RowGrid* rowsOf(int tab) const { return tab == tabCustomers ? m_quotas : m_categories; }
    void tabChanged(int tab);
    void returnOnRefusal(ui::GridEditor& editor);
    void leaveGrid(ui::GridEditor& editor, bool backward);
    void enterFirstRow(int tab);
    void enableCustomer(bool chosen);
    bool typedValue(bool date, const QString& typed, QVariant& value, const QString& procedure);

    Context m_context;
    bool m_valueChanged = false;
    int m_tab = tabCategories;
    // A category refused as its tab was left: the tab comes back to its cell.
    bool m_bolReturnToCell = false;
    int m_intReturnRow = 0;
    int m_intReturnCol = 0;
};

} // namespace configure
