#include "modStart.h"

#include "bravanto/Globals.h"
#include "frmLogin.h"
#include "modGeneral_errors.h"
#include "modGeneral_settings.h"

#include "dbsetup/AdminPassword.h"
#include "dbsetup/SlotStore.h"
#include "platform/runtime/Error.h"
#include "platform/settings/KeyStore.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/Application.h"
#include "platform/ui/ControlHabits.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ProgramStyle.h"
#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QFont>
#include <QStyle>
#include <QSysInfo>

namespace modStart {
namespace {

const QString kProcedure = QStringLiteral("modStart.Main");

void reportMain(const runtime::Error& e) {
    modGeneral::ErrorMessenger(e.number(), e.description(), QString(), kProcedure);
}

void saveUserValue(const QString& section, const QString& key, const QString& value) {
    if (!settings::saveSetting(modGeneral::kAppName, section, key, value))
        throw runtime::Error(
            75, QStringLiteral("The setting %1 of %2 could not be written.").arg(key, section));
}

// The first start's security settings. "004" holds a salted hash of the installation's initial
// administrator password; it is only ever compared, so nothing that gives it back is kept.
void writeSecuritySettings() {
    const QString initial =
        Get_RegistryValue(settings::kProductKey, kInitialAdminPasswordValue, QString());
    settings::KeyStore security = settings::securityStore();
    const QString stored =
        initial.trimmed().isEmpty() ? QString() : dbsetup::hashAdminPassword(initial);
    bool written = security.setValue(QString(), dbsetup::kAdminPasswordSetting, stored);
    for (const char* name : {"007", "008", "010", "011"})
        written =
            security.setValue(QString(), QString::fromLatin1(name), QStringLiteral("0")) && written;
    if (!written)
        throw runtime::Error(runtime::errFileAccess,
                             QStringLiteral("The security settings could not be written."));
    if (!initial.isEmpty())
        settings::machineStore().deleteValue(settings::kProductKey, kInitialAdminPasswordValue);
}

void writeNameAndVersion() {
    Set_RegistryValue(settings::kProductKey, QStringLiteral("Name"), kProgramTitle);
    Set_RegistryValue(settings::kProductKey, QStringLiteral("Version"), Version_Text());
}

} // namespace

QIcon Program_Icon() {
    return QApplication::style()->standardIcon(QStyle::SP_ComputerIcon);
}

QString Version_Text() {
    return QStringLiteral("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision);
}

QString GetOS() {
    // Every desktop this program runs on draws its controls with a theme.
    g_bolWinXP = true;
    return QSysInfo::prettyProductName();
}

void Prepare_Application() {
    // A failure that leaves a window's handler is told in a box; the program goes on.
    ui::Application::setFailureHandler(&modGeneral::Report_Uncaught);
    ui::installProgramStyle();
    ui::installWindowPlacement();
    ui::installControlHabits();
    QApplication::setApplicationName(kProgramTitle);
    QApplication::setOrganizationName(QStringLiteral("Corvanel"));
    QApplication::setApplicationVersion(Version_Text());
    // The program ends through its shut-down only, never because a window closed.
    QApplication::setQuitOnLastWindowClosed(false);
    // The windows are laid out for eight-point dialog text.
    QFont font = QApplication::font();
    font.setPointSizeF(8);
    QApplication::setFont(font);
}

void Prepare_Settings() {
    // First start on this machine: the security settings do not exist yet.
    if (!settings::securityStore().exists()) {
        try {
            writeSecuritySettings();
        } catch (const runtime::Error& e) {
            reportMain(e);
        }
        bool configured = true;
        const QString text = Get_RegistryValue(settings::kProductKey, QStringLiteral("Configured"),
                                               QStringLiteral("False"))
                                 .trimmed();
        if (text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0 ||
            text.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0) {
            configured = text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
        } else {
            bool numeric = false;
            const double value = text.toDouble(&numeric);
            if (numeric)
                configured = value != 0;
            else
                reportMain(runtime::Error::standard(runtime::errTypeMismatch));
        }
        if (!configured) {
            try {
                Set_DefaultSettings();
            } catch (const runtime::Error& e) {
                reportMain(e);
            }
        }
    } else {
        writeNameAndVersion();
    }
}

void Main() {
    GetOS();
    Prepare_Settings();
    auto* login = new frmLogin();
    login->setAttribute(Qt::WA_DeleteOnClose);
    login->show();
}

void Set_DefaultSettings() {
    writeNameAndVersion();
    Set_RegistryValue(settings::kProductKey, QStringLiteral("Configured"), QStringLiteral("False"));
    dbsetup::SlotStore store;
    for (int n = 1; n <= dbsetup::SlotStore::kSlots; ++n) {
        // Slot by slot: its values, its two per-user values, then its user list.
        bvCompanyInformation empty;
        empty.Number = short(n);
        store.write(n, empty);
        const QString section = modGeneral::Slot_UserSection(n);
        saveUserValue(section, QStringLiteral("SavedUser"), QStringLiteral("-1"));
        saveUserValue(section, QStringLiteral("SavedPWD"), QString());
        store.clearUserPlaces(n);
    }
    const QString finders = QStringLiteral("Finders");
    for (const char* key : {"FinderMax", "Settings", "AutoSize", "AutoSearch"})
        saveUserValue(finders, QString::fromLatin1(key), QStringLiteral("0"));
    saveUserValue(finders, QStringLiteral("DaysBack"), QStringLiteral("30"));
    const QString connect = QStringLiteral("ConnectInfo");
    saveUserValue(connect, QStringLiteral("APDatabase"), QString());
    saveUserValue(connect, QStringLiteral("Save"), QStringLiteral("False"));
    saveUserValue(connect, QStringLiteral("FormMax"), QStringLiteral("False"));
    saveUserValue(connect, QStringLiteral("AutoCalc"), QStringLiteral("True"));
}

QString Get_RegistryValue(const QString& subKey, const QString& valueName,
                          const QString& defaultValue) {
    return settings::machineStore().value(subKey, valueName, defaultValue);
}

void Set_RegistryValue(const QString& subKey, const QString& valueName, const QString& value) {
    // A value that cannot be written is lost without a message, as the registry's was.
    settings::machineStore().setValue(subKey, valueName, value);
}

} // namespace modStart
