/*
 * Reads and writes the report settings as text. Each call uses the section that g_strSection names
 * at that moment, so that variable must be set before the first call. A read without a default of
 * its own takes one from a fixed table, which puts the program or data folder in front of path
 * values. Turning the text into a truth value is left to the caller, through settingTruth.
 */
#include "ReportSettings.h"

#include "ReportState.h"

#include "dbsetup/modDBSetup.h"
#include "platform/settings/Paths.h"
#include "platform/runtime/Error.h"
#include "platform/settings/UserSettings.h"

#include <QHash>

namespace bvreport {

namespace {

const QString kApplication = QStringLiteral("Corvanel\\Bravanto");

// Where a default path lies.
enum class Below { Nothing, Program, Data };

// Defaults of the keys read without one of their own: the shipped reports lie below the program
// folder, exports and logs below the data folder, which the user can write.
struct KeyDefault {
    const char* key;
    const char* value;
    Below below;
};

// The search stops at the first match, so a second row for the same key would have no effect.
const KeyDefault kDefaults[] = {
    {"Default", "True", Below::Nothing},
    {"Preview", "0", Below::Nothing},
    {"Quote0", "True", Below::Nothing},
    {"Quote1", "False", Below::Nothing},
    {"Quote2", "False", Below::Nothing},
    {"Format", "-1", Below::Nothing},
    {"Export", "/Export", Below::Data},
    {"SMTPport", "587", Below::Nothing},
    {"SMTPsecurity", "1", Below::Nothing}, // STARTTLS
    {"Attach", "0", Below::Nothing},
    {"CopyMe", "0", Below::Nothing},
    {"ReadReceipt", "0", Below::Nothing},
    {"LogFolder", "/Log File", Below::Data},
    {"DeleteLog", "0", Below::Nothing},
    {"Checklist", "/Reports/Order Checklist.rpt", Below::Program},
    {"PickingSlip", "/Reports/Picking Slip.rpt", Below::Program},
    {"Confirmation", "/Reports/Confirmation, Taxes.rpt", Below::Program},
    {"Expiration", "/Reports/Quote Expiration.rpt", Below::Program},
    {"PreExpire", "0", Below::Nothing},
    {"CommIns", "0", Below::Nothing},
};

} // namespace

QString reportSettingDefault(const QString& key) {
    for (const KeyDefault& d : kDefaults)
        if (key.compare(QLatin1String(d.key), Qt::CaseInsensitive) == 0) {
            // A path value brings its own leading slash: with a program folder of C:/App,
            // "pickingslip" gives C:/App/Reports/Picking Slip.rpt.
            switch (d.below) {
            case Below::Program:
                return modDBSetup::Program_Folder() + QLatin1String(d.value);
            case Below::Data:
                return settings::dataDir() + QLatin1String(d.value);
            case Below::Nothing:
                return QLatin1String(d.value);
            }
        }
    return QString();
}

bool settingTruth(const QString& text) {
    const QString word = text.trimmed();
    if (word.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (word.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    bool isNumber = false;
    // Empty text is no number either and ends in the type mismatch; "-1" gives true and "0.0"
    // gives false.
    const double number = word.toDouble(&isNumber);
    if (!isNumber) throw runtime::Error::standard(runtime::errTypeMismatch);
    return number != 0;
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
