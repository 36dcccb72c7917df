#pragma once
#include "FileModes.h"

#include <QString>
#include <QStringList>
#include <optional>

class QSettings;

namespace settings {

// A store of keys and named text values in the manner of the registry, kept in one INI file.
// Key paths are written with "\" between keys ("Software\Corvanel\Bravanto\Database1"); the
// empty path is the store's root. Key and value names match without regard to case; a new key
// or value keeps the spelling it was first written with. A key exists while it or a key below
// it holds a value. Every call looks at the file afresh, so writes of other code and other
// processes are seen at once; writes reach the disk before the call returns, and a write that
// cannot be made returns false.
//
// The stores hold scrambled passwords, so each write first gives the file its mode (creating it
// empty with that mode when it is new), and each read gives an existing file its mode: read and
// write for its owner only (0600), or with Sharing::FolderGroup also for the group (0660) when
// the folder is shared (see FileModes.h).
class KeyStore {
public:
    using Sharing = settings::Sharing;

    explicit KeyStore(QString file, Sharing sharing = Sharing::OwnerOnly);

    const QString& file() const { return m_file; }
    // The store's file exists (it is created by the first write).
    bool exists() const;

    // The text of a value, cut at its first NUL character; nullopt when the key or value is
    // missing.
    std::optional<QString> value(const QString& keyPath, const QString& name) const;
    QString value(const QString& keyPath, const QString& name, const QString& defaultValue) const;

    // Writes a text value, creating the key and the keys above it.
    bool setValue(const QString& keyPath, const QString& name, const QString& text);
    struct Value {
        QString keyPath, name, text;
    };
    // Writes several values with one write of the file; false when any could not be written.
    bool setValues(const QList<Value>& values);
    // Deletes one value; a value that is not there counts as deleted.
    bool deleteValue(const QString& keyPath, const QString& name);
    // Deletes a key with its values and every key below it. The root cannot be deleted.
    bool deleteKey(const QString& keyPath);

    bool keyExists(const QString& keyPath) const;
    QStringList subKeys(const QString& keyPath) const;
    QStringList valueNames(const QString& keyPath) const;

private:
    // Gives the file its mode before a write, and again after it (QSettings replaces the file).
    bool secureFile() const;
    bool sync(QSettings& s) const;
    std::optional<QString> readValue(const QString& keyPath, const QString& name) const;

    QString m_file;
    Sharing m_sharing;
};

// The machine-wide product key lives under this path of the machine store.
inline const QString kProductKey = QStringLiteral("Software\\Corvanel\\Bravanto");

// The machine-wide store that stands for the registry's local-machine root: machine.ini in the
// machine settings folder, shared with the folder's group. Make one per use; the folder is
// looked up at each call.
KeyStore machineStore();

// The machine-wide security settings ("004", "007", ...), values at the root of
// security.ini in the machine settings folder, shared as machine.ini.
KeyStore securityStore();

} // namespace settings
