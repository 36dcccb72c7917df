/*
 * Turns an application and a section into one store path and reads, writes or deletes text values
 * below it through KeyStore. Nothing is kept between calls: each makes its own store object on the
 * user's settings file. A blank application or section yields no path, and every function then
 * ends before touching the store, with the default, false or an empty list.
 */
#include "UserSettings.h"

#include "KeyStore.h"
#include "Paths.h"

namespace settings {
namespace {
KeyStore userStore() {
    return KeyStore(userSettingsFile());
}

// A section is a key below the application's keys; an empty name addresses nothing.
std::optional<QString> sectionPath(const QString& app, const QString& section) {
    // Trimming serves only this test; the path keeps the names as given, so "Main" and " Main"
    // become different paths.
    if (app.trimmed().isEmpty() || section.trimmed().isEmpty()) return std::nullopt;
    return app + '\\' + section;
}
} // namespace

QString getSetting(const QString& app, const QString& section, const QString& key,
                   const QString& defaultValue) {
    const std::optional<QString> path = sectionPath(app, section);
    if (!path) return defaultValue;
    return userStore().value(*path, key, defaultValue);
}

bool saveSetting(const QString& app, const QString& section, const QString& key,
                 const QString& value) {
    const std::optional<QString> path = sectionPath(app, section);
    return path && userStore().setValue(*path, key, value);
}

bool saveSettings(const QString& app, const QList<SettingValue>& values) {
    QList<KeyStore::Value> writes;
    for (const SettingValue& v : values) {
        // All paths are built before the first write, so one blank section among the values leaves
        // the whole batch unwritten.
        const std::optional<QString> path = sectionPath(app, v.section);
        if (!path) return false;
        writes.append({*path, v.key, v.value});
    }
    return userStore().setValues(writes);
}

bool deleteSetting(const QString& app, const QString& section, const QString& key) {
    const std::optional<QString> path = sectionPath(app, section);
    if (!path) return false;
    KeyStore store = userStore();
    // A key computed by the caller and found empty removes the whole section; a key of spaces
    // still counts as a value name.
    return key.isEmpty() ? store.deleteKey(*path) : store.deleteValue(*path, key);
}

QList<QPair<QString, QString>> getAllSettings(const QString& app, const QString& section) {
    QList<QPair<QString, QString>> all;
    const std::optional<QString> path = sectionPath(app, section);
    if (!path) return all;
    const KeyStore store = userStore();
    QStringList names = store.valueNames(*path);
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    for (const QString& name : names)
        all.append({name, store.value(*path, name, QString())});
    return all;
}

} // namespace settings
