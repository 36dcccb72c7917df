#pragma once
// The customers whose transferred item lines get the category suffix "SCL" (table CatAdd).

#include "platform/db/Recordset.h"
#include "platform/ui/ClosingDialog.h"

#include <QStringList>
#include <functional>

class QListWidget;
class QPushButton;

class frmCatAdd : public ui::ClosingDialog {
    Q_OBJECT

public:
    explicit frmCatAdd(QWidget* parent = nullptr);

    // The ERP customer finder: the chosen number, empty when none was chosen. The finder
    // library's unless a test sets its own.
    std::function<QString()> customerFinder;

    void Load_CustNumber();
    void gkbAdd_Click();
    void gkbRemove_Click();
    void lstCustomers_Click();
    // Stores the customers added since the window opened.
    void saveAdditions();

    QListWidget* lstCustomers = nullptr;
    QPushButton* gkbAdd = nullptr;
    QPushButton* gkbRemove = nullptr;
    QPushButton* gkbOK = nullptr;

protected:
    bool queryUnload(int result) override;

private:
    static QString numberOf(const QString& line);
    static QString lineFor(const QString& number);
    QStringList m_added; // listed, not stored yet
    bool m_saved = false;
    bool m_bolSelecting = false; // the Add command moves the choice: no Click meanwhile
};
