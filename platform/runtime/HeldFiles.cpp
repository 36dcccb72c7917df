/*
 * Keeps a process-wide count of the HeldFile objects behind each file name, grouped by canonical
 * folder. Constructors count their names up and destructors count them down, while the two queries
 * only test whether an entry exists. One mutex guards the whole table.
 */
#include "HeldFiles.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>

namespace runtime {

namespace {

// How many holders each file name has, by canonical folder.
struct Held {
    QMutex mutex;
    QHash<QString, QHash<QString, int>> folders;
};

Held& held() {
    static Held h;
    return h;
}

// The folder resolved through its links; "" when it does not exist.
QString canonicalFolder(const QString& folder) {
    return QFileInfo(folder).canonicalFilePath();
}

} // namespace

HeldFile::HeldFile(const QString& path, const QStringList& suffixes) {
    const QFileInfo file(path);
    // Only the folder is resolved, so the file itself need not exist yet. Keeping the result lets
    // the destructor find the same entry even if the folder has since been moved or deleted.
    m_folder = canonicalFolder(file.absolutePath());
    // m_names stays empty here, which tells the destructor that nothing was counted.
    if (m_folder.isEmpty()) return;
    m_names << file.fileName();
    for (const QString& suffix : suffixes)
        m_names << file.fileName() + suffix;
    QMutexLocker lock(&held().mutex);
    QHash<QString, int>& names = held().folders[m_folder];
    for (const QString& name : m_names)
        ++names[name];
}

HeldFile::~HeldFile() {
    if (m_names.isEmpty()) return;
    QMutexLocker lock(&held().mutex);
    auto folder = held().folders.find(m_folder);
    Q_ASSERT(folder != held().folders.end());
    // Entries must go at zero because the queries test presence, not counts. With two holders of
    // one file, the first to go leaves a count of 1.
    for (const QString& name : m_names)
        if (--(*folder)[name] == 0) folder->remove(name);
    if (folder->isEmpty()) held().folders.erase(folder);
}

bool isHeldFile(const QString& path) {
    const QFileInfo file(path);
    const QString folder = canonicalFolder(file.absolutePath());
    if (folder.isEmpty()) return false;
    QMutexLocker lock(&held().mutex);
    const auto at = held().folders.constFind(folder);
    return at != held().folders.cend() && at->contains(file.fileName());
}

bool holdsHeldFiles(const QString& folder) {
    const QString canonical = canonicalFolder(folder);
    if (canonical.isEmpty()) return false;
    QMutexLocker lock(&held().mutex);
    return held().folders.contains(canonical);
}

} // namespace runtime
