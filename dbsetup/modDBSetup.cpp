#include "modDBSetup.h"

#include "SlotStore.h"

#include "common/ErrorReporting.h"
#include "cryption/Register.h"
#include "platform/db/DataSources.h"
#include "platform/erp/Session.h"
#include "platform/runtime/Error.h"
#include "platform/settings/KeyStore.h"
#include "platform/ui/ButtonStyle.h"
#include "platform/ui/Colors.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace modDBSetup {

bool g_bolWinXP = false;
int g_intChosenEngine = adodb::eDBNone;
QString g_strDBName;

namespace {
const QString kBreak = QStringLiteral("\r\n\n");
const QString kContact = QStringLiteral("Please contact Corvanel if this error occurs frequently.");
} // namespace

QPushButton* newButton(QWidget* parent, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    return button;
}

void Set_ButtonStyle(QWidget& form) {
    ui::setButtonStyle(form, g_bolWinXP);
}

QIcon libraryIcon() {
    return QApplication::style()->standardIcon(QStyle::SP_DriveHDIcon);
}

QLabel* newLabel(QWidget* parent, const QString& caption, bool bordered) {
    auto* label = new QLabel(caption, parent);
    label->setTextFormat(Qt::PlainText);
    if (bordered) {
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setAutoFillBackground(true);
    }
    return label;
}

QLabel* newLeadLabel(QWidget* parent, const QString& caption) {
    QLabel* label = newLabel(parent, caption);
    label->setFont(leadFont());
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QFont leadFont() {
    QFont font = QApplication::font();
    font.setPointSizeF(9.75);
    return font;
}

void setUpDialog(QWidget& form, const QString& caption, int widthTwips, int heightTwips) {
    common::setWindowReporter(form, reporter());
    form.setWindowTitle(caption);
    form.setWindowIcon(libraryIcon());
    form.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint);
    ui::resizeTwips(form, widthTwips, heightTwips);
    form.setFixedSize(form.size());
}

void clearOptions(std::initializer_list<QRadioButton*> options) {
    for (QRadioButton* option : options) {
        if (!option) continue;
        QButtonGroup* group = option->group();
        const bool exclusive = group ? group->exclusive() : option->autoExclusive();
        if (group)
            group->setExclusive(false);
        else
            option->setAutoExclusive(false);
        option->setChecked(false);
        if (group)
            group->setExclusive(exclusive);
        else
            option->setAutoExclusive(exclusive);
    }
}

QString errorMessageText(long number, const QString& description, const QString& procedure) {
    return QString::number(number) + QStringLiteral("; ") + description + kBreak +
           QStringLiteral("In Procedure: BV DBSetup.") + procedure + QStringLiteral(".") + kBreak +
           kContact;
}

void ErrorMessenger(long number, const QString& description, const QString& procedure) {
    ui::MsgBox(errorMessageText(number, description, procedure), ui::vbExclamation | ui::vbOKOnly,
               kErrorTitle);
}

namespace {
common::ReporterStyle reporterStyle() {
    common::ReporterStyle style;
    style.generalTitle = kErrorTitle;
    style.libraryPrefix = QStringLiteral("BV DBSetup.");
    style.erpTitle.clear();
    return style;
}
} // namespace

QString adoErrorText(const adodb::ErrorEntry& entry, const QString& procedure) {
    return common::adoEntryText(reporterStyle(), entry, procedure);
}

// The connection of a call is the caller's: the reporter shows its failures in the general box.
const common::Reporter& reporter() {
    static const common::Reporter r(reporterStyle(), {}, {});
    return r;
}

void ErrorADO(const adodb::ErrorList& errors, long number, const QString& description,
              const QString& procedure) {
    if (errors.isEmpty()) {
        ErrorMessenger(number, description, procedure);
        return;
    }
    for (const adodb::ErrorEntry& entry : errors)
        ui::MsgBox(adoErrorText(entry, procedure), ui::vbExclamation | ui::vbOKOnly,
                   QStringLiteral("ADO Database Error"));
}

bool Run(const QString& procedure, const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const runtime::Error& e) {
        ErrorMessenger(e.number(), e.description(), procedure);
    } catch (const std::exception& e) {
        ErrorMessenger(runtime::errInvalidCall, QString::fromLocal8Bit(e.what()), procedure);
    }
    return false;
}

QString Get_RegistryValue(const QString& keyPath, const QString& name,
                          const QString& defaultValue) {
    return settings::machineStore().value(keyPath, name, defaultValue);
}

bool Set_RegistryValue(const QString& keyPath, const QString& name, const QString& text) {
    return settings::machineStore().setValue(keyPath, name, text);
}

QString Get_SecurityValue(const QString& name, const QString& defaultValue) {
    return settings::securityStore().value(QString(), name, defaultValue);
}

bool Set_SecurityValue(const QString& name, const QString& text) {
    return settings::securityStore().setValue(QString(), name, text);
}

void Select_AllText(QLineEdit& box) {
    box.setSelection(0, int(box.text().size()));
}

void Load_ODBCSources(QListWidget& list, const QString& driver) {
    try {
        const QList<adodb::DataSource> sources = adodb::listDataSources();
        for (const adodb::DataSource& source : sources)
            if (adodb::driverName(source.engine) == driver) list.addItem(source.name);
    } catch (const runtime::Error&) {
        // An unreadable registry lists what it could, as the driver manager did.
    }
}

QString Encrypt(const QString& text) {
    QString value = text.trimmed();
    return Register().Set_EncryptPWD(value);
}

QString Decrypt(const QString& text) {
    // A blank value is the empty password, not a scrambled text.
    if (text.trimmed().isEmpty()) return QString();
    QString value = text;
    return Register().Get_DecryptPWD(value);
}

void SignOn_ERP(const QString& user, const QString& password, const QString& companyId) {
    erp::Session session;
    session.signOn(user.trimmed(), password.trimmed(), companyId.trimmed(), QDate::currentDate(),
                   0);
    session.signOff();
}

QString Slot_ConnectionText(int slot) {
    const dbsetup::SlotStore store;
    return store.connectionText(
        slot, store.value(slot, dbsetup::SlotStore::Value::Engine, QStringLiteral("0")).toInt());
}

QString Program_Folder() {
    const QString env = qEnvironmentVariable("BRAVANTO_PROGRAM_DIR");
    if (!env.isEmpty()) return QDir::cleanPath(env);
    return QCoreApplication::applicationDirPath();
}

QString Report_Folder() {
    return Program_Folder() + QStringLiteral("/Reports/");
}

} // namespace modDBSetup
