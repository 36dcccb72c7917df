#include "frmSecurity.h"

#include "modDBSetup.h"

#include "platform/settings/UserSettings.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

// A check box cannot wrap its caption: break it into lines that fit the width.
QString wrapped(const QString& text, const QFont& font, int width) {
    const QFontMetrics metrics(font);
    QStringList lines;
    QString line;
    const QStringList words = text.split(QLatin1Char(' '));
    for (const QString& word : words) {
        const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(candidate) > width) {
            lines << line;
            line = word;
        } else {
            line = candidate;
        }
    }
    if (!line.isEmpty()) lines << line;
    return lines.join(QLatin1Char('\n'));
}

QCheckBox* newOption(QWidget* parent, const QString& caption, int top, int height) {
    auto* box = new QCheckBox(parent);
    // The caption as written, whatever the line breaks on screen.
    box->setProperty("caption", caption);
    ui::placeTwips(*box, 240, top, 5325, height);
    box->setText(wrapped(caption, box->font(), box->width() - 24));
    return box;
}

} // namespace

frmSecurity::frmSecurity(QWidget* parent) : ui::ClosingDialog(parent) {
    setObjectName(QStringLiteral("frmSecurity"));
    modDBSetup::setUpDialog(*this, QStringLiteral("Bravanto - Security"), 5805, 4935);

    lblSecurity = modDBSetup::newLabel(this, QStringLiteral("Select the security settings that "
                                                            "you wish to use during the operation "
                                                            "of the Bravanto program."));
    lblSecurity->setFont(modDBSetup::leadFont());
    lblSecurity->setWordWrap(true);
    ui::placeTwips(*lblSecurity, 120, 120, 5565, 480);

    chkSecurity = newOption(this,
                            QStringLiteral("Use Bravanto Security. Users will use a Bravanto "
                                           "password. This allows you to keep your Sage Accpac "
                                           "passwords secure."),
                            720, 630);
    chkAllowChange = newOption(
        this, QStringLiteral("Allow users to change their Bravanto password."), 1380, 300);
    chkAllowChange->setEnabled(false);
    chkAllowSave = newOption(
        this,
        QStringLiteral("Allow users to save their password. This will save the password of the "
                       "last user and place it on the login form the next time Bravanto is run. "
                       "This feature is for convenience and may pose a security problem."),
        1710, 900);
    chkOwnQuote = newOption(this,
                            QStringLiteral("Only allow users to view and edit quotes that they "
                                           "created. The 'ADMIN' user can still view and edit all "
                                           "quotes."),
                            2640, 630);
    chkCustSalesperson = newOption(
        this,
        QStringLiteral("Assign a Sage Accpac salesperson to each user and allow them to see only "
                       "the customers to which the salesperson is assigned. The 'ADMIN' user can "
                       "still see all customers."),
        3300, 900);

    gkbOK = modDBSetup::newButton(this, QStringLiteral("O&K"));
    ui::placeTwips(*gkbOK, 3600, 4380, 975, 375);
    gkbCancel = modDBSetup::newButton(this, QStringLiteral("&Cancel"));
    ui::placeTwips(*gkbCancel, 4710, 4380, 975, 375);

    for (QCheckBox* box : {chkSecurity, chkAllowSave, chkOwnQuote, chkCustSalesperson})
        connect(box, &QCheckBox::clicked, this, [this] { m_bolChanged = true; });
    connect(gkbOK, &QPushButton::clicked, this, [this] { gkbOK_Click(); });
    connect(gkbCancel, &QPushButton::clicked, this, [this] { gkbCancel_Click(); });
}

void frmSecurity::showEvent(QShowEvent* event) {
    Form_Load();
    QDialog::showEvent(event);
    // Form_Activate.
    QTimer::singleShot(0, gkbOK, [this] { gkbOK->setFocus(); });
}

void frmSecurity::Form_Load() {
    modDBSetup::Set_ButtonStyle(*this);
    const auto load = [](QCheckBox* box, const char* name) {
        box->setChecked(modDBSetup::Get_SecurityValue(QString::fromLatin1(name), "0").toInt() != 0);
    };
    load(chkSecurity, "008");
    load(chkAllowSave, "010");
    load(chkOwnQuote, "007");
    load(chkCustSalesperson, "011");
    chkAllowChange->setChecked(false);
    m_bolChanged = false;
}

void frmSecurity::gkbOK_Click() {
    accept();
}

void frmSecurity::gkbCancel_Click() {
    m_bolChanged = false;
    reject();
}

bool frmSecurity::queryUnload(int) {
    Form_QueryUnload();
    return true;
}

void frmSecurity::Form_QueryUnload() {
    if (!m_bolChanged) return;
    m_bolChanged = false;
    const auto value = [](QCheckBox* box) {
        return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    };
    modDBSetup::Set_SecurityValue(QStringLiteral("008"), value(chkSecurity));
    modDBSetup::Set_SecurityValue(QStringLiteral("010"), value(chkAllowSave));
    modDBSetup::Set_SecurityValue(QStringLiteral("007"), value(chkOwnQuote));
    modDBSetup::Set_SecurityValue(QStringLiteral("011"), value(chkCustSalesperson));
    if (!chkAllowSave->isChecked())
        settings::saveSetting(modDBSetup::kAppName, QStringLiteral("ConnectInfo"),
                              QStringLiteral("Save"), QStringLiteral("False"));
}
