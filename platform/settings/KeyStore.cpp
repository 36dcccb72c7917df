#include "KeyStore.h"

#include "FileModes.h"
#include "Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSettings>
#include <sys/stat.h>
#include <utility>

namespace settings {
namespace {
QStringList splitPath(const QString& keyPath) {
    // Built once: compiling the pattern cost more than the rest of a settings write.
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    return keyPath.split(separators, Qt::SkipEmptyParts);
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

// The subgroups of each group one write has looked at: listing them walks every key of the
// file, and a write of many values under one key would list the same groups again and again.
using GroupLists = QHash<QString, QStringList>;

// The group path of a key path, each key in the spelling the store already holds. *found tells
// whether every key of the path exists. With lists, a group this write adds is entered in them,
// so its later values go under the same spelling.
QString resolveGroup(QSettings& s, const QString& keyPath, bool* found = nullptr,
                     GroupLists* lists = nullptr) {
    QString group;
    bool all = true;
    for (const QString& part : splitPath(keyPath)) {
        std::optional<QString> match;
        if (all) {
            auto known = lists ? lists->find(group) : GroupLists::iterator();
            if (!lists || known == lists->end()) {
                s.beginGroup(group);
                QStringList children = s.childGroups();
                s.endGroup();
                if (lists) known = lists->insert(group, children);
                match = findIgnoringCase(children, part);
            } else {
                match = findIgnoringCase(*known, part);
            }
            if (!match && lists) lists->find(group)->append(part);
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

bool prepareFolder(const QString& file) {
    return makePrivateFolder(QFileInfo(file).absolutePath());
}

bool sameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// A file is taken as unchanged while these are: the size and modification time that QSettings
// itself compares before it parses a file again, with the inode and the change time, which a
// replacing or rewriting writer changes too. The modes count too, the file's and, for a store
// shared with its folder's group, the folder's, which decides the file's: a file unchanged still
// has the mode its last read gave it.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{}, changed{};
    mode_t mode = 0, folderMode = 0;

    bool operator==(const FileStamp& o) const {
        return device == o.device && inode == o.inode && size == o.size &&
               sameTime(modified, o.modified) && sameTime(changed, o.changed) && mode == o.mode &&
               folderMode == o.folderMode;
    }
};

std::optional<FileStamp> stampOf(const QString& file, Sharing sharing) {
    const QByteArray path = QFile::encodeName(file);
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) return std::nullopt;
    FileStamp stamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim, st.st_mode, 0};
    if (sharing == Sharing::FolderGroup) {
        const qsizetype slash = path.lastIndexOf('/');
        const QByteArray folder = slash > 0 ? path.left(slash) : QByteArray(slash == 0 ? "/" : ".");
        if (::stat(folder.constData(), &st) != 0) return std::nullopt;
        stamp.folderMode = st.st_mode;
    }
    return stamp;
}

// The values read from each file while it stays unchanged. Finding a value walks every key of
// the file once for each key of its path, and the program reads the same few values over and
// over (an automatic run reads them for every quote). Any write of this process empties it, so
// a value written is read back at once whatever the file's times; another process's write
// changes the file's stamp.
class ReadMemo {
public:
    using Answer = std::optional<QString>;

    std::optional<Answer> find(const QString& file, const FileStamp& stamp, const QString& key) {
        const QMutexLocker lock(&m_mutex);
        const auto entry = m_files.constFind(file);
        if (entry == m_files.cend() || !(entry->stamp == stamp)) return std::nullopt;
        const auto answer = entry->answers.constFind(key);
        if (answer == entry->answers.cend()) return std::nullopt;
        return *answer;
    }
    void insert(const QString& file, const FileStamp& stamp, const QString& key,
                const Answer& answer) {
        const QMutexLocker lock(&m_mutex);
        if (!m_files.contains(file) && m_files.size() >= kFiles) m_files.clear();
        Entry& entry = m_files[file];
        if (!(entry.stamp == stamp) || entry.answers.size() >= kAnswers) {
            entry.stamp = stamp;
            entry.answers.clear();
        }
        entry.answers.insert(key, answer);
    }
    void clear() {
        const QMutexLocker lock(&m_mutex);
        m_files.clear();
    }

private:
    static constexpr qsizetype kFiles = 16;     // the program has a handful of stores
    static constexpr qsizetype kAnswers = 1024; // names made up as they come stay bounded
    struct Entry {
        FileStamp stamp;
        QHash<QString, Answer> answers; // by key path and name
    };
    QMutex m_mutex;
    QHash<QString, Entry> m_files;
};

ReadMemo& readMemo() {
    static ReadMemo memo;
    return memo;
}

} // namespace

KeyStore::KeyStore(QString file, Sharing sharing) : m_file(std::move(file)), m_sharing(sharing) {}

bool KeyStore::sync(QSettings& s) const {
    s.sync();
    readMemo().clear();
    return s.status() == QSettings::NoError && secureFile();
}

bool KeyStore::secureFile() const {
    return securePrivateFile(m_file, m_sharing);
}

bool KeyStore::exists() const {
    if (!QFileInfo::exists(m_file)) return false;
    // A file made before its mode was kept, or widened by hand, is tightened when it is read,
    // not only at the next write.
    tightenPrivateFile(m_file, m_sharing);
    return true;
}

std::optional<QString> KeyStore::value(const QString& keyPath, const QString& name) const {
    if (!validName(name)) return std::nullopt;
    // One look at the file (and its folder) for a value read before: an automatic run reads the
    // same few for every quote, and a home folder may be on the network.
    std::optional<FileStamp> stamp = stampOf(m_file, m_sharing);
    if (!stamp) return std::nullopt;
    const QString key = keyPath + QChar(0x1f) + name;
    if (const auto known = readMemo().find(m_file, *stamp, key)) return *known;
    if (!exists()) return std::nullopt;
    // Stamped after the file got its mode and before the read: a change made meanwhile is read
    // again next time.
    stamp = stampOf(m_file, m_sharing);
    if (!stamp) return std::nullopt;
    const std::optional<QString> answer = readValue(keyPath, name);
    readMemo().insert(m_file, *stamp, key, answer);
    return answer;
}

std::optional<QString> KeyStore::readValue(const QString& keyPath, const QString& name) const {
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
    return setValues({{keyPath, name, text}});
}

bool KeyStore::setValues(const QList<Value>& values) {
    for (const Value& v : values)
        if (!validName(v.name)) return false;
    if (!prepareFolder(m_file) || !secureFile()) return false;
    QSettings s(m_file, QSettings::IniFormat);
    GroupLists lists;
    QHash<QString, QString> groups; // by key path, as this write resolved it
    for (const Value& v : values) {
        auto known = groups.constFind(v.keyPath);
        if (known == groups.cend())
            known = groups.insert(v.keyPath, resolveGroup(s, v.keyPath, nullptr, &lists));
        const QString& group = *known;
        s.beginGroup(group);
        const QString key = findIgnoringCase(s.childKeys(), v.name).value_or(v.name);
        s.endGroup();
        s.setValue(joinKey(group, key), v.text);
    }
    return sync(s);
}

bool KeyStore::deleteValue(const QString& keyPath, const QString& name) {
    if (!validName(name)) return false;
    if (!exists()) return true;
    if (!secureFile()) return false;
    QSettings s(m_file, QSettings::IniFormat);
    bool found = false;
    const QString group = resolveGroup(s, keyPath, &found);
    if (!found) return true;
    s.beginGroup(group);
    const std::optional<QString> key = findIgnoringCase(s.childKeys(), name);
    s.endGroup();
    if (!key) return true;
    s.remove(joinKey(group, *key));
    return sync(s);
}

bool KeyStore::deleteKey(const QString& keyPath) {
    if (splitPath(keyPath).isEmpty()) return false;
    if (!exists()) return true;
    if (!secureFile()) return false;
    QSettings s(m_file, QSettings::IniFormat);
    bool found = false;
    const QString group = resolveGroup(s, keyPath, &found);
    if (!found) return true;
    s.remove(group);
    return sync(s);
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
    return KeyStore(machineDir() + QStringLiteral("/machine.ini"), KeyStore::Sharing::FolderGroup);
}

KeyStore securityStore() {
    return KeyStore(machineDir() + QStringLiteral("/security.ini"), KeyStore::Sharing::FolderGroup);
}

} // namespace settings
