#include "frmEmail.h"

#include "ReportSettings.h"
#include "ReportState.h"
#include "modGeneral.h"

#include "editbox/TeskEditbox.h"
#include "platform/mail/SmtpClient.h"
#include "platform/ui/Colors.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace bvreport {

QPointer<frmEmail> frmEmail::s_instance;

namespace {

TeskEditbox* editBox(QWidget* parent, const char* name) {
    auto* box = new TeskEditbox(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QString trimmed(const TeskEditbox* box) {
    return box->text().trimmed();
}

} // namespace

frmEmail::frmEmail(QWidget* parent)
    : QDialog(parent), lmeSMTP(editBox(this, "lmeSMTP")), lmeUser(editBox(this, "lmeUser")),
      lmePassword(editBox(this, "lmePassword")), cboPriority(new QComboBox(this)),
      chkReadReceipt(new QCheckBox(QStringLiteral("Request Read Receipt"), this)),
      lmeSendName(editBox(this, "lmeSendName")), lmeSendEmail(editBox(this, "lmeSendEmail")),
      lmeRecipName(editBox(this, "lmeRecipName")), lmeRecipEmail(editBox(this, "lmeRecipEmail")),
      lmeCCName(editBox(this, "lmeCCName")), lmeCCEmail(editBox(this, "lmeCCEmail")),
      lmeBCC(editBox(this, "lmeBCC")), lmeSubject(editBox(this, "lmeSubject")),
      txtAttach(new QPlainTextEdit(this)), txtBody(new QPlainTextEdit(this)),
      lstStatus(new QListWidget(this)), lblProgress(new QLabel(this)),
      gkbAttach(new QPushButton(QStringLiteral("&Attach"), this)),
      gkbReset(new QPushButton(QStringLiteral("&Reset"), this)),
      gkbSend(new QPushButton(QStringLiteral("&Send"), this)),
      gkbClose(new QPushButton(QStringLiteral("&Close"), this)),
      poSendMail(new mail::SmtpClient(this)) {
    setObjectName(QStringLiteral("frmEmail"));
    common::setWindowReporter(*this, modGeneral::reporter());
    setWindowTitle(QStringLiteral("Bravanto - Email Report"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    lmePassword->setPasswordChar(QStringLiteral("*"));
    cboPriority->setObjectName(QStringLiteral("cboPriority"));
    chkReadReceipt->setObjectName(QStringLiteral("chkReadReceipt"));
    txtAttach->setObjectName(QStringLiteral("txtAttach"));
    txtBody->setObjectName(QStringLiteral("txtBody"));
    // Multi-line boxes that Tab leaves, as every other box.
    txtAttach->setTabChangesFocus(true);
    txtBody->setTabChangesFocus(true);
    lstStatus->setObjectName(QStringLiteral("lstStatus"));
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    QFont bold = lblProgress->font();
    bold.setBold(true);
    lblProgress->setFont(bold);
    gkbAttach->setToolTip(QStringLiteral("Attach a file"));
    gkbReset->setToolTip(QStringLiteral("Reset the form"));
    gkbSend->setToolTip(QStringLiteral("Send the Email"));
    gkbClose->setToolTip(QStringLiteral("Close the form"));

    auto* grid = new QGridLayout(this);
    int row = 0;
    auto add = [&](const char* label, QWidget* w) {
        grid->addWidget(new QLabel(QLatin1String(label), this), row, 0);
        grid->addWidget(w, row++, 1, 1, 3);
    };
    add("SMTP Server", lmeSMTP);
    add("SMTP User", lmeUser);
    add("SMTP Password", lmePassword);
    add("Priority", cboPriority);
    grid->addWidget(chkReadReceipt, row++, 1, 1, 3);
    add("Sender Name", lmeSendName);
    add("Sender Email", lmeSendEmail);
    add("Recipient Name", lmeRecipName);
    add("Recipient Email", lmeRecipEmail);
    add("CC Name", lmeCCName);
    add("CC Email", lmeCCEmail);
    add("BCC Email", lmeBCC);
    add("Subject", lmeSubject);
    add("Attachement", txtAttach);
    add("Message", txtBody);
    add("Status", lstStatus);
    grid->addWidget(lblProgress, row++, 1, 1, 3);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {gkbAttach, gkbReset, gkbSend, gkbClose})
        buttons->addWidget(b);
    grid->addLayout(buttons, row, 0, 1, 4);
    ui::setBoxColour(*lstStatus, false); // shows, takes nothing
    // A fixed border: the window keeps the size its controls need.
    setFixedSize(QSize(ui::twipsToPixels(7000), ui::twipsToPixels(g_bolWinXP ? 9285 : 9180))
                     .expandedTo(minimumSizeHint()));

    for (TeskEditbox* box : {lmeSendEmail, lmeRecipEmail, lmeCCEmail, lmeBCC})
        addAddressCheck(box, box == lmeRecipEmail);
    connect(gkbAttach, &QPushButton::clicked, this, &frmEmail::gkbAttach_Click);
    connect(gkbReset, &QPushButton::clicked, this, &frmEmail::gkbReset_Click);
    connect(gkbSend, &QPushButton::clicked, this, &frmEmail::gkbSend_Click);
    connect(gkbClose, &QPushButton::clicked, this, &QDialog::close);
    connect(poSendMail, &mail::SmtpClient::progress, this, [this](int percent) {
        lblProgress->setText(QStringLiteral("%1% complete").arg(percent));
    });
    connect(poSendMail, &mail::SmtpClient::status, this, &frmEmail::showStatus);
    connect(poSendMail, &mail::SmtpClient::sendSuccessful, this, [this] {
        showStatus(QStringLiteral("Email sent successfully!"));
        lblProgress->clear();
    });
    connect(poSendMail, &mail::SmtpClient::sendFailed, this, &frmEmail::poSendMail_SendFailed);

    // Load: what the last export and the last quote document left, taken now and kept.
    modGeneral::Set_ButtonStyle(*this);
    Fill_PriorityList();
    Load_EmailSettings();
    lmeRecipName->setText(g_udtQuote.CustContact);
    lmeRecipEmail->setText(g_udtQuote.quEmail);
    if (Get_ReportSetting(QStringLiteral("CopyMe")).toInt() != 0)
        lmeBCC->setText(Get_ReportSetting(QStringLiteral("SendEmail")));
    if (Get_ReportSetting(QStringLiteral("Attach")).toInt() != 0 && g_bolExported)
        txtAttach->setPlainText(g_strExportFile);
    lblProgress->clear();
}

frmEmail::~frmEmail() = default;

frmEmail& frmEmail::instance() {
    if (!s_instance) s_instance = new frmEmail;
    return *s_instance;
}

void frmEmail::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    lmeSubject->setFocus();
}

// Coming back from another window the user starts at the Subject; coming back from a box or
// dialog over this window (a refused address, the attachment dialog) the focus stays where it
// was.
void frmEmail::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    if (!isActiveWindow()) {
        const QWidget* modal = QApplication::activeModalWidget();
        m_bolLeftForDialog = modal && modal != this;
        return;
    }
    if (!m_bolLeftForDialog) lmeSubject->setFocus();
    m_bolLeftForDialog = false;
}

void frmEmail::Fill_PriorityList() {
    cboPriority->clear();
    cboPriority->addItem(QStringLiteral("Low Priority"), 5);
    cboPriority->addItem(QStringLiteral("Normal Priority"), 3);
    cboPriority->addItem(QStringLiteral("High Priority"), 1);
    cboPriority->setCurrentIndex(1);
}

void frmEmail::Load_EmailSettings() {
    lmeSMTP->setText(Get_ReportSetting(QStringLiteral("SMTP")));
    lmeUser->setText(Get_ReportSetting(QStringLiteral("SMTPuser")));
    lmePassword->setText(modGeneral::Decrypt(Get_ReportSetting(QStringLiteral("SMTPpwd"))));
    lmeSendName->setText(Get_ReportSetting(QStringLiteral("Sender")));
    lmeSendEmail->setText(Get_ReportSetting(QStringLiteral("SendEmail")));
    chkReadReceipt->setChecked(Get_ReportSetting(QStringLiteral("ReadReceipt")).toInt() == 1);
}

void frmEmail::Clear_TheForm() {
    for (TeskEditbox* box : findChildren<TeskEditbox*>())
        box->clear();
    txtAttach->clear();
    txtBody->clear();
    lstStatus->clear();
    lblProgress->clear();
}

void frmEmail::addAddressCheck(TeskEditbox* box, bool refusesOnce) {
    box->installEventFilter(this);
    connect(box, &TeskEditbox::Change, this, [this] { m_bolChanged = true; });
    // A refused address is refused again until it is corrected or emptied; the recipient box
    // lets the same text through the second time.
    ui::LeaveGuard::addValidator(box, this, [this, box, refusesOnce] {
        if (trimmed(box).isEmpty() || !m_bolChanged) return true;
        if (modGeneral::IsValid_Email(trimmed(box))) return true;
        box->HighlightText();
        if (refusesOnce) m_bolChanged = false;
        return false;
    });
}

bool frmEmail::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) m_bolChanged = false;
    return QDialog::eventFilter(watched, event);
}

void frmEmail::gkbAttach_Click() {
    const QString chosen = ui::showOpen(this, QStringLiteral("Select the attachment."),
                                        QStringLiteral("All Files(*.*)|*.*"),
                                        Get_ReportSetting(QStringLiteral("Export"), QString()));
    for (const QString& part : chosen.split(QChar(0), Qt::SkipEmptyParts)) {
        const QString file = part.trimmed();
        if (file.isEmpty()) continue;
        if (txtAttach->toPlainText().trimmed().isEmpty())
            txtAttach->setPlainText(file);
        else
            txtAttach->setPlainText(txtAttach->toPlainText() + QLatin1Char(';') + file);
    }
}

void frmEmail::gkbReset_Click() {
    Clear_TheForm();
    Load_EmailSettings();
}

void frmEmail::showStatus(const QString& text) {
    lstStatus->addItem(text);
    lstStatus->setCurrentRow(lstStatus->count() - 1);
    lstStatus->clearSelection();
}

void frmEmail::poSendMail_SendFailed(const QString& explanation) {
    ui::MsgBox(
        QStringLiteral("Your attempt to send mail failed for the following reason(s): \r\n") +
            explanation,
        ui::vbInformation, QStringLiteral("Email Failure"));
    lblProgress->clear();
    endSend();
}

void frmEmail::endSend() {
    gkbSend->setEnabled(true);
}

bool frmEmail::gkbSend_Click() {
    gkbSend->setEnabled(false);
    lstStatus->clear();
    ui::HourglassGuard hourglass;
    const bool sent =
        modGeneral::reporter().run(QStringLiteral("frmEmail.gkbSend_Click"), false, [&] {
            mail::SmtpClient& smtp = *poSendMail;
            smtp.host = trimmed(lmeSMTP);
            smtp.port = Get_ReportSetting(QStringLiteral("SMTPport")).trimmed().toInt();
            smtp.security = mail::Security(
                std::clamp(Get_ReportSetting(QStringLiteral("SMTPsecurity")).toInt(), 0, 2));
            smtp.caFile = Get_ReportSetting(QStringLiteral("SMTPcafile")).trimmed();
            const bool signIn = !trimmed(lmeUser).isEmpty();
            smtp.user = signIn ? trimmed(lmeUser) : QString();
            smtp.password = signIn ? trimmed(lmePassword) : QString();
            mail::Message message;
            message.from = {trimmed(lmeSendName), trimmed(lmeSendEmail)};
            message.to = mail::addressList(trimmed(lmeRecipEmail), trimmed(lmeRecipName));
            message.cc = mail::addressList(trimmed(lmeCCEmail), trimmed(lmeCCName));
            for (const mail::Address& a : mail::addressList(trimmed(lmeBCC)))
                message.bcc.append(a.email);
            message.replyTo = trimmed(lmeSendEmail);
            message.subject = trimmed(lmeSubject);
            message.body = txtBody->toPlainText().trimmed();
            for (const QString& file :
                 txtAttach->toPlainText().split(QLatin1Char(';'), Qt::SkipEmptyParts))
                if (!file.trimmed().isEmpty()) message.attachments.append(file.trimmed());
            message.readReceipt = chkReadReceipt->isChecked();
            message.priority = cboPriority->currentData().toInt();
            return smtp.send(message);
        });
    endSend(); // after any failure too
    return sent;
}

} // namespace bvreport
