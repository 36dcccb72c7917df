#pragma once
#include "Context.h"
#include "RowGrid.h"

#include "platform/ui/ClosingDialog.h"

class QLabel;
class QPushButton;
class TeskEditbox;
namespace ui {
class FlexGrid;
class GridEditor;
} // namespace ui

namespace configure {

// The mapping of one ERP customer's own item numbers to ERP items (table CustItemMap). It stays
// open beside the program's windows and keeps the company it was opened for.
class frmMap : public ui::ClosingDialog {
    Q_OBJECT
public:
    frmMap(Context context, QString customer, QWidget* parent = nullptr);

    void Get_MapInfo();
    bool Save_MapInfo();
    void gkbAdd_Click();
    void gkbCustomer_Click();
    // Takes a customer typed or chosen, reloading its list; false when the ERP has no such
    // customer.
    bool Choose_Customer(const QString& customer);

    QString APMapper;
    TeskEditbox* lmeCustomer = nullptr;
    QLabel* lblCompany = nullptr;
    QPushButton *gkbSearch = nullptr, *gkbCustomer = nullptr;
    ui::FlexGrid* msfgMap = nullptr;
    ui::GridEditor* m_editor = nullptr;
    RowGrid* m_rows = nullptr;
    QPushButton *gkbAdd = nullptr, *gkbSave = nullptr, *gkbClose = nullptr;

protected:
    bool queryUnload(int result) override;

private:
    void enableCustomer(bool chosen);
    // Commits the cell being typed in and writes the row being edited when it changed.
    void saveCurrentRow();
    // The window has unsaved changes: the row being edited carries them.
    void markChanged();
    QString Return_APItemDesc(const QString& item);

    Context m_context;
    bool m_valueChanged = false;
    // Unsaved changes of the window, not of one row: a row refused as incomplete leaves them
    // with the row entered next, until a row is written or the list is read again.
    bool m_bolMapChanged = false;
    int m_currentRow = 0; // the data row last entered
};

} // namespace configure
