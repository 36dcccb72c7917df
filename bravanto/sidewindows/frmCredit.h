#pragma once
#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class TeskEditbox;

// The credit check of a quote that takes its customer over the credit limit: an ERP user with
// the credit right approves with user id and password, or the quote goes on hold. Shown
// modally; Check_Credit hands the outcome to g_udtQuote. Approve with Place On Hold ticked
// records the hold and leaves the window open; the close box and Cancel change nothing else.
class frmCredit : public QDialog {
    Q_OBJECT

public:
    enum Outcome { Unchanged = QDialog::Rejected, Approved = 1, OnHold = 2 };

    explicit frmCredit(QWidget* parent = nullptr);
    ~frmCredit() override;

    // Shows the window over the owner for the quote's total and "number - name" of its customer
    // and puts the outcome into g_udtQuote: quCrApproval and quCrApprPwd, or quOnHold.
    static Outcome Check_Credit(QWidget* owner, double quoteTotal, const QString& customer);

    // True when the ERP accepts the password for the user id and that same user may approve
    // credit ("OECREDIT" in one of their Order Entry profiles, or ADMIN). The user text is
    // trimmed in place; an id longer than the ERP's 8 characters is refused, never cut.
    static bool Valid_CreditApproval(QString& user, const QString& password);

    void Fill_CreditList();

    double QuoteTotal = 0;
    QString Customer;

    // After Approved: the approver and the password as typed (never shown or logged).
    QString approver() const { return m_approver; }
    QString approvalPassword() const { return m_password; }

    QLabel* lblWarning = nullptr;
    QLabel* lblQuote = nullptr;
    QLabel* lblName = nullptr;
    QTreeWidget* lvwCredit = nullptr;
    QLabel* lblExceed = nullptr;
    QLabel* lblUser = nullptr;
    TeskEditbox* lmeUser = nullptr;
    QLabel* lblPWD = nullptr;
    TeskEditbox* lmePWD = nullptr;
    QCheckBox* chkHold = nullptr;
    QPushButton* gkbApprove = nullptr;
    QPushButton* gkbCancel = nullptr;

    void chkHold_Click();
    void gkbApprove_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();

    QString m_approver;
    QString m_password;
    bool m_onHold = false;
};
