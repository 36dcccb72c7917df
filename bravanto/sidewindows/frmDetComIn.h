#pragma once
#include "platform/db/Recordset.h"
#include "platform/ui/ClosingDialog.h"

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QLineEdit;
namespace ui {
class FlexGrid;
class GridEditor;
} // namespace ui

// The comments and instructions of one detail line: the line that is the current row of
// g_rsDetails when the window opens. Each committed cell is written to CommIns at once; a
// deleted row is deleted at once. Shown modally (ui::showModal) by the detail grid's and the
// detail-line editor's comments buttons; the callers mark their lines changed afterwards.
class frmDetComIn : public ui::ClosingDialog {
    Q_OBJECT

public:
    explicit frmDetComIn(QWidget* parent = nullptr);
    ~frmDetComIn() override;

    // Kinds of row (CoInType).
    static constexpr short kComment = 1;
    static constexpr short kInstruction = 2;

    // Reloads the grid with the rows of that line and kind; on a line without rows of an
    // editable revision, the rows of its first quote are copied in.
    void Get_DetailCommIns(int quoteId, int line, short coInType);
    // Copies the rows of the source quote's line and kind as rows of the current line.
    void Copy_SourceCommIns(int sourceQuoteId, int line, short coInType);
    void Load_CommInsType();

    // The comment length the ERP's Order Entry release allows.
    static int commentLimit(const QString& versionOE);

    QLabel* lblType = nullptr;
    QComboBox* cboType = nullptr;
    QLabel* lblItem = nullptr;
    ui::FlexGrid* flgCI = nullptr;
    QPushButton* gkbOK = nullptr;
    QPushButton* gkbCancel = nullptr;
    // The floating editor over the current cell.
    QLineEdit* lmeFloat() const;
    ui::GridEditor* editor() const { return m_editor; }

    // ---- Handlers, public so the callers and tests can drive them as the user does.
    void cboType_Click();
    // Commits the row in hand and leaves the grid, so the kind list starts from no row.
    void cboType_GotFocus();
    // Insert (45), Enter (13), Delete (46); others are left to the grid.
    void flgCI_KeyDown(int& keyCode, int shift);
    void gkbOK_Click();
    void gkbCancel_Click();

    bool m_bolEditPending = false;
    bool m_bolEnteringCell = false;
    // The quote's status makes it read-only here.
    bool m_bolReadOnly = false;
    adodb::Recordset m_rsCommIns;

protected:
    bool queryUnload(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void flgCI_EnterCell();
    void flgCI_LeaveCell();
    // Commits the cell in hand; false when the user chose to complete an empty row, or when
    // the write was refused.
    bool commitCell();
    // procedure: the one a failure is told under.
    bool writeRows(const char* procedure, const std::function<void()>& write,
                   bool showStored = true);
    void addRecord();
    void moveToHeader();
    void reenter(int row);
    void resetGrid(int rows);
    short selectedType() const;
    int nextNumber();

    ui::GridEditor* m_editor = nullptr;
    // The current record was added and is not stored yet.
    bool m_bolNewRecord = false;
    bool m_bolClosing = false;
};
