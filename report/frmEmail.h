#pragma once
// The e-mail window: sends one message with attachments through the SMTP server of the
// report and e-mail settings. It takes its recipient and attachment once, when it opens.

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TeskEditbox;
namespace mail {
class SmtpClient;
}

namespace bvreport {

class frmEmail : public QDialog {
    Q_OBJECT
public:
    explicit frmEmail(QWidget* parent = nullptr);
    ~frmEmail() override;

    // The one open e-mail window, made and loaded when there is none.
    static frmEmail& instance();
    static frmEmail* openInstance() { return s_instance; }

    void Clear_TheForm();

    TeskEditbox *lmeSMTP, *lmeUser, *lmePassword;
    QComboBox* cboPriority;
    QCheckBox* chkReadReceipt;
    TeskEditbox *lmeSendName, *lmeSendEmail, *lmeRecipName, *lmeRecipEmail, *lmeCCName, *lmeCCEmail,
        *lmeBCC, *lmeSubject;
    QPlainTextEdit *txtAttach, *txtBody;
    QListWidget* lstStatus;
    QLabel* lblProgress;
    QPushButton *gkbAttach, *gkbReset, *gkbSend, *gkbClose;
    mail::SmtpClient* poSendMail;

    // The send button's work; true when the message went.
    bool gkbSend_Click();
    void gkbAttach_Click();
    void gkbReset_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fill_PriorityList();
    void Load_EmailSettings();
    void addAddressCheck(TeskEditbox* box, bool refusesOnce);
    void showStatus(const QString& text);
    void poSendMail_SendFailed(const QString& explanation);
    void endSend();

    bool m_bolChanged = false;
    bool m_bolLeftForDialog = false; // deactivated by a box or dialog over this window
    static QPointer<frmEmail> s_instance;
};

} // namespace bvreport
