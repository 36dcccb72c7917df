#pragma once
#include "Context.h"
#include "RowGrid.h"

#include "platform/ui/ClosingDialog.h"

class QLabel;
class QPushButton;
namespace ui {
class FlexGrid;
class GridEditor;
} // namespace ui

namespace configure {

// Territory validation: for each ERP user the territory codes the user may put on quotes
// (table TerrVal). Users on the left, the chosen user's codes on the right, both typed in
// place. A user exists only through its saved codes; nothing is deleted.
class frmTerritory : public ui::ClosingDialog {
    Q_OBJECT
public:
    explicit frmTerritory(Context context, QWidget* parent = nullptr);

    void Get_TerrUsers();
    void Get_Territories(const QString& user);
    bool Save_TerrInfo();
    void gkbUser_Click();
    void gkbTerritory_Click();

    QLabel* lblInfo = nullptr;
    ui::FlexGrid* flgUser = nullptr;
    ui::FlexGrid* flgTerr = nullptr;
    ui::GridEditor* m_userEditor = nullptr;
    ui::GridEditor* m_terrEditor = nullptr;
    RowGrid* m_rows = nullptr;
    QPushButton *gkbUser = nullptr, *gkbTerritory = nullptr, *gkbSave = nullptr,
                *gkbClose = nullptr;

protected:
    bool queryUnload(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void enterTerritoriesOr(QWidget* other);
    QString currentUser() const;
    // The current user's cell in the highlight colour, or given the window's back.
    void markUser(bool current);

    Context m_context;
    bool m_bolPlacingUser = false; // Add User lays the edit box on its new row
};

} // namespace configure
