#pragma once
#include "Context.h"
#include "Enums.h"
#include "RowGrid.h"

#include "platform/ui/ClosingDialog.h"

class QCheckBox;
class QPushButton;
namespace ui {
class FlexGrid;
class GridEditor;
} // namespace ui

namespace configure {

// One option list of the quotes (statuses, rejected-quote reasons, types, confidences): names,
// codes and descriptions edited in place, the active mark switched by a click or Space in the
// Active column, entries appended. Nothing is deleted.
class frmOption : public ui::ClosingDialog {
    Q_OBJECT
public:
    frmOption(Context context, WhichOption which, QWidget* parent = nullptr);

    // True once the window wrote an entry of its list.
    bool optionChanged() const { return m_optionChanged; }

    void Load_OptionList(bool showAll);
    void Verify_DBReasonNull();

    ui::FlexGrid* flgOptions = nullptr;
    ui::GridEditor* m_editor = nullptr;
    QCheckBox* chkShowInactive = nullptr;
    QPushButton* gkbAdd = nullptr;
    QPushButton* gkbSave = nullptr;
    QPushButton* gkbClose = nullptr;
    RowGrid* m_rows = nullptr;

    void gkbAdd_Click();
    void gkbSave_Click();
    // Switches the active mark of the entry in the grid row and writes it.
    void Toggle_Active(int row);

protected:
    bool queryUnload(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int activeField() const;

    Context m_context;
    WhichOption m_enmWhichOption;
    bool m_optionChanged = false;
    // A text was committed into an entry since the last save (or load).
    bool m_bolRowChanged = false;
    bool m_closing = false;
};

} // namespace configure
