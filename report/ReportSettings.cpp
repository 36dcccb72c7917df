#include "ReportSettings.h"

#include "ReportState.h"

#include "dbsetup/modDBSetup.h"
#include "platform/settings/UserSettings.h"

#include <QHash>

namespace bvreport {

namespace {

const QString kApplication = QStringLiteral("Corvanel\\Bravanto");

// Defaults of the keys read without one of their own; folders and files below the program folder.
struct KeyDefault {
    const char* key;
    const char* value;
    bool belowProgram;
};

const KeyDefault kDefaults[] = {
    {"Default", "True", false},
    {"Preview", "0", false},
    {"Quote0", "True", false},
    {"Quote1", "False", false},
    {"Quote2", "False", false},
    {"Format", "-1", false},
    {"Export", "/Export", true},
    {"SMTPport", "587", false},
    {"SMTPsecurity", "1", false}, // STARTTLS
    {"Attach", "0", false},
    {"CopyMe", "0", false},
    {"ReadReceipt", "0", false},
    {"LogFolder", "/Log File", true},
    {"DeleteLog", "0", false},
    {"Checklist", "/Reports/Order Checklist.rpt", true},
    {"PickingSlip", "/Reports/Picking Slip.rpt", true},
    {"Confirmation", "/Reports/Confirmation, Taxes.rpt", true},
    {"Expiration", "/Reports/Quote Expiration.rpt", true},
    {"PreExpire", "0", false},
    {"CommIns", "0", false},
};

} // namespace

QString reportSettingDefault(const QString& key) {
    for (const KeyDefault& d : kDefaults)
        if (key.compare(QLatin1String(d.key), Qt::CaseInsensitive) == 0)
            return d.belowProgram ? modDBSetup::Program_Folder() + QLatin1String(d.value)
                                  : QLatin1String(d.value);
    return QString();
}

QString Get_ReportSetting(const QString& key) {
    return Get_ReportSetting(key, reportSettingDefault(key));
}

QString Get_ReportSetting(const QString& key, const QString& defaultValue) {
    return settings::getSetting(kApplication, g_strSection, key, defaultValue);
}

void Save_ReportSetting(const QString& key, const QString& value) {
    settings::saveSetting(kApplication, g_strSection, key, value);
}

} // namespace bvreport
