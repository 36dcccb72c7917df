#include "KeyStore.h"

#include "Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <utility>

namespace settings {
namespace {
QStringList splitPath(const QString& keyPath) {
    QStringList parts;
    for (const QString& p :
         keyPath.split(QRegularExpression(QStringLiteral("[\\\\/]")), Qt::SkipEmptyParts))
        parts << p;
    return parts;
}

// Names a QSettings key cannot hold as they stand.
bool validName(const QString& name) {
    return !name.isEmpty() && !name.contains('/') && !name.contains('\\');
}

std::optional<QString> findIgnoringCase(const QStringList& names, const QString& name) {
    for (const QString& n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return n;
    return std::nullopt;
}

// The group path of a key path, each key in the spelling the store already holds. *found tells
// whether every key of the path exists.
QString resolveGroup(QSettings& s, const QString& keyPath, bool* found = nullptr) {
    QString group;
    bool all = true;
    for (const QString& part : splitPath(keyPath)) {
        std::optional<QString> match;
        if (all) {
            s.beginGroup(group);
            match = findIgnoringCase(s.childGroups(), part);
            s.endGroup();
        }
        all = all && match.has_value();
        group += (group.isEmpty() ? QString() : QStringLiteral("/")) + match.value_or(part);
    }
    if (found) *found = all;
    return group;
}

QString joinKey(const QString& group, const QString& name) {
    return group.isEmpty() ? name : group + '/' + name;
}

QString textOf(const QVariant& v) {
    QString text =
        v.typeId() == QMetaType::QStringList ? v.toStringList().join(", ") : v.toString();
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0) text.truncate(nul);
    return text;
}

bool syncOk(QSettings& s) {
    s.sync();
    return s.status() == QSettings::NoError;
}

bool prepareFolder(const QString& file) {
    return QDir().mkpath(QFileInfo(file).absolutePath());
}
} // namespace

KeyStore::KeyStore(QString file) : m_file(std::move(file)) {}

bool KeyStore::exists() const {
    return QFileInfo::exists(m_file);
}

std::optional<QString> KeyStore::value(const QString& keyPath, const QString& name) const {
    if (!validName(name) || !exists()) return std::nullopt;
    QSettings s(m_file, QSettings::IniFormat);
    bool found = false;
    const QString group = resolveGroup(s, keyPath, &found);
    if (!found) return std::nullopt;
    s.beginGroup(group);
    const std::optional<QString> key = findIgnoringCase(s.childKeys(), name);
    if (!key) return std::nullopt;
    return textOf(s.value(*key));
}

QString KeyStore::value(const QString& keyPath, const QString& name,
                        const QString& defaultValue) const {
    return value(keyPath, name).value_or(defaultValue);
}

bool KeyStore::setValue(const QString& keyPath, const QString& name, const QString& text) {
    if (!validName(name) || !prepareFolder(m_file)) return false;
    QSettings s(m_file, QSettings::IniFormat);
    const QString group = resolveGroup(s, keyPath);
    s.beginGroup(group);
    const QString key = findIgnoringCase(s.childKeys(), name).value_or(name);
    s.endGroup();
    s.setValue(joinKey(group, key), text);
    return syncOk(s);
}

bool KeyStore::deleteValue(const QString& keyPath, const QString& name) {
    if (!validName(name)) return false;
    if (!exists()) return true;
    QSettings s(m_file, QSettings::IniFormat);
    bool found = false;
    const QString group = resolveGroup(s, keyPath, &found);
    if (!found) return true;
    s.beginGroup(group);
    const std::optional<QString> key = findIgnoringCase(s.childKeys(), name);
    s.endGroup();
    if (!key) return true;
    s.remove(joinKey(group, *key));
    return syncOk(s);
}

bool KeyStore::deleteKey(const QString& keyPath) {
    if (splitPath(keyPath).isEmpty()) return false;
    if (!exists()) return true;
    QSettings s(m_file, QSettings::IniFormat);
    bool found = false;
    const QString group = resolveGroup(s, keyPath, &found);
    if (!found) return true;
    s.remove(group);
    return syncOk(s);
}

bool KeyStore::keyExists(const QString& keyPath) const {
    if (!exists()) return false;
    QSettings s(m_file, QSettings::IniFormat);
    bool found = false;
    resolveGroup(s, keyPath, &found);
    return found;
}

QStringList KeyStore::subKeys(const QString& keyPath) const {
    if (!exists()) return {};
    QSettings s(m_file, QSettings::IniFormat);
    bool found = false;
    const QString group = resolveGroup(s, keyPath, &found);
    if (!found) return {};
    s.beginGroup(group);
    return s.childGroups();
}

QStringList KeyStore::valueNames(const QString& keyPath) const {
    if (!exists()) return {};
    QSettings s(m_file, QSettings::IniFormat);
    bool found = false;
    const QString group = resolveGroup(s, keyPath, &found);
    if (!found) return {};
    s.beginGroup(group);
    return s.childKeys();
}

KeyStore machineStore() {
    return KeyStore(machineDir() + QStringLiteral("/machine.ini"));
}

KeyStore securityStore() {
    return KeyStore(machineDir() + QStringLiteral("/security.ini"));
}

} // namespace settings
