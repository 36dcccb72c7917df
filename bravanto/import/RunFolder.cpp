/*
 * Claims order files for one run by renaming them into a hidden folder of its own, where a flock
 * on a lock file shows that the run is still at work. make sets the folder up, take and giveBack
 * move entries in and out, and finish removes it once it is empty. abandoned goes through the
 * folders left behind and takes over those whose lock is free, so their files can be worked on
 * again. The lock lasts as long as the RunFolder object, which owns the descriptor.
 */
#include "RunFolder.h"

#include "ImportFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace partnerimport {

namespace {

const QString kRunPrefix = QStringLiteral(".import-run-");
const QString kNewPrefix = QStringLiteral(".import-new-");
const QString kLockName = QStringLiteral(".lock");

[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

// Reads errno, so it must be called before any other system call can change it.
QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The folder's lock, taken; -1 when another open of it holds it (its run is working) or it is
// gone. A lock of the whole file (flock) ends with the process that holds it, however it ends.
int lockFolder(const QString& folder, bool create) {
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(kLockName));
    // O_CLOEXEC keeps a program started from here from inheriting the descriptor, which would hold
    // the lock beyond this run. Without O_CREAT a missing lock file is a failure and is not made
    // anew.
    const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0600);
    if (fd < 0) return -1;
    // LOCK_NB gives up at once when the lock is held, instead of waiting for the other run to end.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

RunFolder::RunFolder(QString dataFolder, QString path, int lock)
    : m_dataFolder(std::move(dataFolder)), m_path(std::move(path)), m_lock(lock) {}

RunFolder::~RunFolder() {
    if (m_lock >= 0) ::close(m_lock);
}

std::unique_ptr<RunFolder> RunFolder::make(const QString& dataFolder) {
    const QDir data(dataFolder);
    const QString id = QUuid::createUuid().toString(QUuid::Id128);
    // Made and locked under another name first, so that no run ever sees it unlocked.
    const QString fresh = data.filePath(kNewPrefix + id);
    if (!QDir().mkdir(fresh))
        fail(QStringLiteral("The data folder %1 cannot be written to.").arg(dataFolder));
    const int lock = lockFolder(fresh, true);
    const QString path = data.filePath(kRunPrefix + id);
    // The lock belongs to the open file and not to its path, so it stays held through the rename.
    if (lock < 0 ||
        ::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()) != 0) {
        // Taken before the cleaning up below, which can overwrite errno.
        const QString why = systemError();
        if (lock >= 0) ::close(lock);
        QFile::remove(QDir(fresh).filePath(kLockName));
        QDir().rmdir(fresh);
        fail(QStringLiteral("The data folder %1 cannot be written to: %2.").arg(dataFolder, why));
    }
    return std::unique_ptr<RunFolder>(new RunFolder(dataFolder, path, lock));
}

std::vector<std::unique_ptr<RunFolder>> RunFolder::abandoned(const QString& dataFolder) {
    const QDir data(dataFolder);
    std::vector<std::unique_ptr<RunFolder>> found;
    const QStringList names =
        data.entryList({kRunPrefix + "*", kNewPrefix + "*"},
                       QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        const QString path = data.filePath(name);
        if (!QFileInfo::exists(QDir(path).filePath(kLockName))) {
            // Its run stopped while making it or finishing it: an empty folder, if anything.
            QDir().rmdir(path);
            continue;
        }
        // If the lock file vanished since the check above, its run has just finished, and nothing
        // is taken over.
        const int lock = lockFolder(path, false);
        if (lock >= 0) found.emplace_back(new RunFolder(dataFolder, path, lock));
    }
    return found;
}

QString RunFolder::filePath(const QString& name) const {
    return QDir(m_path).filePath(name);
}

QStringList RunFolder::names() const {
    QStringList names = QDir(m_path).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    // The lock file is no order file; counted, it would keep finish from ever seeing the folder as
    // empty.
    names.removeAll(kLockName);
    return names;
}

bool RunFolder::take(const QString& name) {
    const QByteArray from = QFile::encodeName(QDir(m_dataFolder).filePath(name));
    // The rename is atomic: of two runs after the same file one succeeds, and the other gets
    // ENOENT, which is the ordinary false.
    if (::rename(from.constData(), QFile::encodeName(filePath(name)).constData()) == 0) return true;
    if (errno == ENOENT) return false;
    fail(QStringLiteral("The file cannot be taken from the data folder: %1.").arg(systemError()));
}

// A new file may have arrived under the old name meanwhile, so "order.xml" can come back as "order
// (2).xml".
QString RunFolder::giveBack(const QString& name) {
    return QFileInfo(moveInto(filePath(name), m_dataFolder, name)).fileName();
}

bool RunFolder::finish() {
    if (!names().isEmpty()) return false;
    // The lock file goes first because rmdir removes empty folders only. A run stopped between the
    // two steps leaves an empty folder, which abandoned clears away.
    QFile::remove(filePath(kLockName));
    QDir().rmdir(m_path);
    return true;
}

} // namespace partnerimport
