#include "FileModes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace settings {
namespace {

bool isSharedFolder(const QByteArray& folder) {
    struct stat st {};
    return ::stat(folder.constData(), &st) == 0 && (st.st_mode & S_IWGRP) && (st.st_mode & S_ISGID);
}

mode_t modeFor(const QString& file, Sharing sharing) {
    const bool group = sharing == Sharing::FolderGroup &&
                       isSharedFolder(QFile::encodeName(QFileInfo(file).absolutePath()));
    return group ? 0660 : 0600;
}

// Gives an existing file its mode. Another group member's file cannot be changed; a write
// through it replaces it by one of ours, which gets the mode then.
bool applyMode(const QByteArray& path, mode_t mode) {
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) return errno == ENOENT;
    if ((st.st_mode & 07777) == mode || st.st_uid != ::geteuid()) return true;
    return ::chmod(path.constData(), mode) == 0;
}

} // namespace

bool securePrivateFile(const QString& file, Sharing sharing) {
    const mode_t mode = modeFor(file, sharing);
    const QByteArray path = QFile::encodeName(file);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) {
        const bool ok = ::fchmod(fd, mode) == 0; // the umask may have taken bits off
        ::close(fd);
        return ok;
    }
    if (errno != EEXIST) return false;
    return applyMode(path, mode);
}

bool tightenPrivateFile(const QString& file, Sharing sharing) {
    return applyMode(QFile::encodeName(file), modeFor(file, sharing));
}

bool makePrivateFolder(const QString& folder) {
    const QString absolute = QDir::cleanPath(QDir(folder).absolutePath());
    if (QFileInfo(absolute).isDir()) return true;
    const QString parent = QFileInfo(absolute).absolutePath();
    if (parent != absolute && !makePrivateFolder(parent)) return false;
    const QByteArray path = QFile::encodeName(absolute);
    const bool shared = isSharedFolder(QFile::encodeName(parent));
    const mode_t mode = shared ? 02770 : 0700;
    if (::mkdir(path.constData(), mode) != 0) return errno == EEXIST && QFileInfo(absolute).isDir();
    return ::chmod(path.constData(), mode) == 0; // the umask may have taken bits off
}

} // namespace settings
