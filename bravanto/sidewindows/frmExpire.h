#pragma once
#include "platform/db/Recordset.h"

#include <QDate>
#include <QWidget>
#include <functional>
#include <optional>

struct bvQuoteInformation;

class QComboBox;
class QLabel;
class QPushButton;
namespace ui {
class FlexGrid;
class GridEditor;
struct GridCell;
} // namespace ui

// The open quotes that have expired or expire within a week, marked by how soon; a listed
// quote's status and expiry date are changed in the grid and written back. Modeless beside the
// quote window, one at a time; closing drops a change still pending.
class frmExpire : public QWidget {
    Q_OBJECT

public:
    explicit frmExpire(QWidget* parent = nullptr);
    ~frmExpire() override;

    // Shows the open window, or a new one filled afresh, beside the owner.
    static frmExpire* Show_Expire(QWidget* owner);
    static frmExpire* current();

    // Reads the list again: the company's open quotes (qdStatusOpen) expiring by today + 7
    // days, whoever entered them.
    void Get_QuoteExpiration();
    // Writes the pending change of the current row; false when the write failed (told, the
    // change still pending).
    bool gkbSave_Click();
    void gkbRefresh_Click();
    void gkbPrint_Click();
    // The status editor's choice for the current row.
    void cboFloat_Click();

    // The marker colour of a row by its expiry date.
    static QColor markerColor(const QDate& expiry, const QDate& today);

    QLabel* lblInfo = nullptr;
    ui::FlexGrid* flgExpire = nullptr;
    QComboBox* cboFloat = nullptr;
    QPushButton* gkbPrint = nullptr;
    QPushButton* gkbRefresh = nullptr;
    QPushButton* gkbSave = nullptr;
    QPushButton* gkbClose = nullptr;
    ui::GridEditor* editor() const { return m_editor; }

    adodb::Recordset m_rsExpire;
    bool m_bolRowChanged = false;
    bool m_bolBusy = false;
    // The current row's status as stored, which its write is made over.
    int m_intHeldStatus = 0;
    // The current row's expiry date as stored, which its write is made over.
    QDate m_heldExpiry;

    // After a row's status and expiry date were written: the quote window takes the write over
    // when it holds that quote.
    std::function<void(int quoteId)> onQuoteWritten;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
    void flgExpire_EnterCell();
    void flgExpire_LeaveCell();
    void flgExpire_KeyDown(int key, int shift);
    // The write of gkbSave_Click; a failure is thrown to the handler that asked for it.
    void Save_Row();
    bool validateDate(int row, int col, QString& text);
    void Hide_FloatingControls();
    void showStatus(int status);
    void followRow();
    void refuseChangedRow(const bvQuoteInformation& stored);
    bool cboFloat_KeyDown(int key);
    std::optional<ui::GridCell> tabRule(int row, int col, bool backward) const;
    void leaveGrid(bool backward);
    void showRow(int row);

    ui::GridEditor* m_editor = nullptr;
};
