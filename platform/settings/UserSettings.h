#pragma once
#include <QList>
#include <QPair>
#include <QString>

// The per-user settings store: text values addressed by application, section and key (the
// application "Corvanel\Bravanto" holds every setting of the system). Kept in the user's
// settings file; section and key names match without regard to case.
namespace settings {

// The value, or the default when the section or key is absent.
QString getSetting(const QString& app, const QString& section, const QString& key,
                   const QString& defaultValue = QString());

// Creates section and key as needed; false when the value could not be written.
bool saveSetting(const QString& app, const QString& section, const QString& key,
                 const QString& value);

// Several values of one application written at once (one write of the settings file); false
// when any could not be written.
struct SettingValue {
    QString section, key, value;
};
bool saveSettings(const QString& app, const QList<SettingValue>& values);

// Deletes one key, or the whole section when key is empty.
bool deleteSetting(const QString& app, const QString& section, const QString& key = QString());

// The keys of a section with their values, ordered by key name.
QList<QPair<QString, QString>> getAllSettings(const QString& app, const QString& section);

} // namespace settings
