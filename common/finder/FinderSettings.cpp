/*
 * Keeps finder options as text under one application and section; numbers pass through the text
 * forms.
 */
#include "FinderSettings.h"

#include "platform/settings/UserSettings.h"

#include <cmath>

namespace finder {

namespace {
const QString kApp = QStringLiteral("Corvanel\\Bravanto");
const QString kSection = QStringLiteral("Finders");
} // namespace

QString settingText(const QString& key, const QString& defaultValue) {
    return settings::getSetting(kApp, kSection, key, defaultValue);
}

int settingNumber(const QString& key, int defaultValue) {
    const QString text = settingText(key, QString()).trimmed();
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Converting NaN, infinity or a value beyond the int range would be undefined, so these take
    // the default, as empty text does.
    if (!ok || !std::isfinite(value) || std::abs(value) > 2147483647.0) return defaultValue;
    // In the default rounding mode a half goes to the even neighbour: 2.5 reads as 2, 3.5 as 4.
    return int(std::nearbyint(value));
}

void saveSetting(const QString& key, const QString& value) {
    settings::saveSetting(kApp, kSection, key, value);
}

void saveSetting(const QString& key, int value) {
    saveSetting(key, QString::number(value));
}

QString positionKey(const QString& prefix, int kind) {
    return prefix + QString::number(kind);
}

} // namespace finder
