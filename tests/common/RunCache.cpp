#include "RunCache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

namespace bvtest {

QString runCacheDir() {
    const QString shared = qEnvironmentVariable("BRAVANTO_TEST_CACHE_DIR");
    if (!shared.isEmpty()) {
        QDir().mkpath(shared);
        return shared;
    }
    static QTemporaryDir own(QDir::tempPath() + "/bravanto-testcache-XXXXXX");
    return own.path();
}

QString runCacheFile(const QString& name,
                     const std::function<bool(const QString& path, QString* error)>& make,
                     QString* error) {
    const QString path = QDir(runCacheDir()).filePath(name);
    // A finished file only ever appears by the rename below, so one that exists is whole.
    if (QFileInfo::exists(path)) return path;
    QLockFile lock(path + ".lock");
    // Making a file may take long on a busy machine: only a dead maker's lock is stale.
    lock.setStaleLockTime(0);
    if (!lock.lock()) {
        *error = "cannot lock " + path + ".lock";
        return {};
    }
    if (QFileInfo::exists(path)) return path;
    const QString partial = path + ".partial";
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(partial + suffix);
    if (!make(partial, error)) return {};
    if (!QFile::rename(partial, path)) {
        *error = "cannot rename " + partial + " to " + path;
        return {};
    }
    return path;
}

QString digestOf(const QByteArray& data) {
    return QString::fromLatin1(
        QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex().left(16));
}

} // namespace bvtest
