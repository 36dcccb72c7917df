#pragma once
#include <QMainWindow>
#include <QPointer>

class QFrame;

namespace erp {
class OrderInquiry;
}

// Hosts the ERP's order-entry inquiry screen for the quote's customer, modeless beside the quote
// window. The customer fields are filled once, when the screen reports that it is open; the
// window closes when the screen is closed.
class frmHistory : public QMainWindow {
    Q_OBJECT

public:
    explicit frmHistory(QWidget* parent = nullptr);
    ~frmHistory() override;

    // The quote window's History button: shows the open window, or a new one preset with the
    // customer's number and name.
    static frmHistory* Show_History(QWidget* owner, const QString& customerNumber,
                                    const QString& customerName);
    static frmHistory* current();

    erp::OrderInquiry* auiCTRL = nullptr;
    QFrame* Line1 = nullptr;
    // Twips; 0 until the screen is open.
    int m_sngMinHeight = 0;
    int m_sngMinWidth = 0;

    void auiCTRL_OnUIAppOpened();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
    // Twips of the window's frame, title bar and menu bar: its outer size less its inner area.
    QSize nonClientTwips() const;

    QString m_customer;
    QString m_customerName;
};
