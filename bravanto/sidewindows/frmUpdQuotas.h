#pragma once
#include <QDialog>
#include <QString>

#include <optional>

class QLabel;
class QPushButton;
namespace ui {
class FlexGrid;
class GridEditor;
struct GridCell;
} // namespace ui

// Closes the quota account of one shipped quote: the user enters the shipped quantity of each
// quota line, and Update gives what did not ship back to the customer's used quota of the
// period the quote drew from, records the shipped quantities in QuotaChanges and marks the quote
// (Quote.quUpdQuota), all in one transaction. Modal over the quote window, for g_udtQuote; the
// dialog's result is Accepted when the quote was marked.
class frmUpdQuotas : public QDialog {
    Q_OBJECT

public:
    explicit frmUpdQuotas(QWidget* parent = nullptr);
    ~frmUpdQuotas() override;

    QString m_strQuoteNum;

    void Fill_ShipGrid(int quoteId);
    // The quantity to give back: ordered less shipped over the quota lines (lines without a
    // shipped quantity count nothing).
    double quotaDifference() const;
    // Runs the update; true when everything was written.
    bool gkbUpdate_Click();

    QLabel* lblUpdateQuotas = nullptr;
    ui::FlexGrid* flgShip = nullptr;
    QLabel* lblQuotaDiff = nullptr;
    QPushButton* gkbUpdate = nullptr;
    QPushButton* gkbClose = nullptr;
    ui::GridEditor* editor() const { return m_editor; }

    // Grid columns.
    enum { colItem, colDesc, colOrdered, colShipped, colCategory };

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isQuotaLine(int row) const;
    std::optional<ui::GridCell> tabStop(int row, int col, bool backward) const;
    bool checkShipped(int row, int col, QString& text);
    void showDifference();
    void Track_QuotaChanges();
    bool Update_QuotaCustomer();

    ui::GridEditor* m_editor = nullptr;
};
