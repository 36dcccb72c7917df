#pragma once
#include <QWidget>

class QLabel;
class QPushButton;
namespace ui {
class FlexGrid;
}

// The quota changes of the open quote's ERP customer, read-only: each quote and credit-note
// line's draw, shipped quantity and give-back. Modeless beside the quote window, one at a time.
class frmQuotaHistory : public QWidget {
    Q_OBJECT

public:
    explicit frmQuotaHistory(QWidget* parent = nullptr);
    ~frmQuotaHistory() override;

    // Shows the open window, or a new one read afresh, beside the owner.
    static frmQuotaHistory* Show_History(QWidget* owner);
    static frmQuotaHistory* current();

    void Load_QuotaChanges();
    // The trimmed number of the quote of that id; empty when there is none.
    static QString Return_QuoteNumber(const QString& pQID);

    QLabel* lblQuHist = nullptr;
    ui::FlexGrid* flgHistory = nullptr;
    QPushButton* gkbClose = nullptr;

private:
    bool m_bolLoading = false;
};
