#pragma once
#include <QWidget>

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace erp {

class Session;

// The ERP's order-entry inquiry screen as a control a window hosts: a customer chosen by number
// (or shown by name) lists that customer's sales orders and invoices. The host creates it,
// calls open(), and learns from UIAppOpened that the screen is up (then CompanyID, UIName and the
// minimum size are known) and from UIAppClosed that the user closed it.
class OrderInquiry : public QWidget {
    Q_OBJECT

public:
    explicit OrderInquiry(QWidget* parent = nullptr);
    ~OrderInquiry() override;

    // Starts the screen on the session's company; raises UIAppOpened.
    void open(Session& session);

    QString CompanyID() const { return m_companyId; }
    QString UIName() const;
    // Twips.
    int MinimumHeight() const { return 3600; }
    int MinimumWidth() const { return 7200; }

    // The screen's two customer fields: putting a number lists the customer's documents; the
    // name field only shows a name (its changes look nothing up while suppressed).
    void putCustomerNumber(const QString& number);
    void putCustomerName(const QString& name, bool lookUp = false);
    QLineEdit* customerNumberField() const { return m_number; }
    QLineEdit* customerNameField() const { return m_name; }
    // One row per document: "Order" or "Invoice", number, date, total due.
    QTreeWidget* documents() const { return m_documents; }

signals:
    void UIAppOpened();
    void UIAppClosed();

private:
    void listDocuments();

    Session* m_session = nullptr;
    QString m_companyId;
    QLineEdit* m_number = nullptr;
    QLineEdit* m_name = nullptr;
    QTreeWidget* m_documents = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace erp
