#pragma once
#include "Context.h"
#include "RowGrid.h"

#include "platform/ui/ClosingDialog.h"

class QComboBox;
class QLabel;
class QPushButton;
namespace ui {
class FlexGrid;
class GridEditor;
} // namespace ui

namespace configure {

// Location ranges (range type 1) or picking-sequence ranges (any other type) of the order
// split: name, start, end and printer of each range (table DLocRange), typed in place.
class frmRange : public ui::ClosingDialog {
    Q_OBJECT
public:
    frmRange(Context context, int rangeType, QWidget* parent = nullptr);

    void Get_LocationRange(int type);
    void Load_Printers();
    bool Save_RangeInfo();
    void gkbSave_Click();
    void gkbAdd_Click();

    int RangeType = 1;
    QLabel *lblInfo = nullptr, *lblExample = nullptr, *lblShow[2] = {};
    ui::FlexGrid* flgRange = nullptr;
    ui::GridEditor* m_editor = nullptr;
    QComboBox* cboFloat = nullptr;
    RowGrid* m_rows = nullptr;
    QPushButton *gkbAdd = nullptr, *gkbSave = nullptr, *gkbClose = nullptr;

protected:
    bool queryUnload(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool locations() const { return RangeType == 1; }
    void placePrinterList();
    void choosePrinter(int index);
    void findLocation();
    void leaveGrid(bool backward);

    Context m_context;
};

} // namespace configure
