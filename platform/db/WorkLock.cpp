#include "WorkLock.h"

#include "Connection.h"
#include "Error.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace adodb {

namespace {

const char kSource[] = "Bravanto WorkLock";

// One byte of the lock file per lock: the space in the high half, the key in the low one.
off_t byteOf(qint32 space, qint32 key) {
    return off_t((quint64(quint32(space)) << 32) | quint32(key));
}

bool lockByte(int file, off_t byte, short type) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = byte;
    range.l_len = 1;
    // An open file description's lock: another description of the file (another connection of
    // this process, or another process) is refused it, and it ends with the description.
    return fcntl(file, F_OFD_SETLK, &range) == 0;
}

// The lock file, made on first use with the database file's own permissions (as SQLite makes
// its journal files), so every user who may write the database may take its locks.
int openLockFile(const QByteArray& database, const QByteArray& path) {
    const int made = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (made < 0) return errno == EEXIST ? ::open(path.constData(), O_RDWR | O_CLOEXEC) : -1;
    struct stat of {};
    if (::stat(database.constData(), &of) == 0) ::fchmod(made, of.st_mode & 0777);
    return made;
}

} // namespace

WorkLock::WorkLock(Connection& connection, qint32 space, qint32 key)
    : m_connection(connection), m_space(space), m_key(key) {
    Q_ASSERT(space >= 0);
    if (connection.engine() == eDBSQLServer) {
        Recordset taken =
            connection.query(QStringLiteral("SELECT pg_try_advisory_lock(?, ?)"), {space, key});
        m_held = !taken.eof() && taken.field(0).toBool();
        return;
    }
    const QByteArray database = QFile::encodeName(connection.databaseName());
    const QByteArray path = database + "-worklocks";
    m_file = openLockFile(database, path);
    if (m_file < 0)
        throw Error(adErrProvider,
                    QStringLiteral("The lock file %1 cannot be opened: %2")
                        .arg(QFile::decodeName(path), QString::fromLocal8Bit(strerror(errno))),
                    kSource);
    m_held = lockByte(m_file, byteOf(space, key), F_WRLCK);
    if (m_held) return;
    const int why = errno;
    ::close(m_file);
    m_file = -1;
    if (why != EAGAIN && why != EACCES)
        throw Error(adErrProvider,
                    QStringLiteral("The lock file %1 cannot be locked: %2")
                        .arg(QFile::decodeName(path), QString::fromLocal8Bit(strerror(why))),
                    kSource);
}

WorkLock::~WorkLock() {
    if (!m_held) return;
    if (m_file >= 0) {
        ::close(m_file); // the lock goes with its description
        return;
    }
    try {
        if (m_connection.isOpen())
            m_connection.query(QStringLiteral("SELECT pg_advisory_unlock(?, ?)"), {m_space, m_key});
    } catch (const Error&) {
        // A connection that broke has ended its session, and the lock with it.
    }
}

} // namespace adodb
