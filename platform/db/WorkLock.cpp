#include "WorkLock.h"

#include "Batch.h"
#include "Connection.h"
#include "ConnectionState.h"
#include "Error.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace adodb {

namespace {

const char kSource[] = "Bravanto WorkLock";

// One byte of the lock file per lock: the space in the high half, the key in the low one.
off_t byteOf(qint32 space, qint32 key) {
    return off_t((quint64(quint32(space)) << 32) | quint32(key));
}

// The locks held on each connection of this process, so that a holder's own question about a
// lock it holds is answered as the engine answers another session's: not held elsewhere.
using Held = std::tuple<const Connection*, qint32, qint32>;
std::mutex heldMutex;
std::map<Held, int> heldHere;

void noteHeld(const Held& lock, int change) {
    const std::lock_guard guard(heldMutex);
    if ((heldHere[lock] += change) <= 0) heldHere.erase(lock);
}

bool isHeldHere(const Held& lock) {
    const std::lock_guard guard(heldMutex);
    return heldHere.count(lock) > 0;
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

// True when another open file description holds a lock on the byte.
bool byteLockedElsewhere(int file, off_t byte) {
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = byte;
    range.l_len = 1;
    return fcntl(file, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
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

QByteArray lockFilePath(const Connection& connection) {
    return QFile::encodeName(connection.databaseName()) + "-worklocks";
}

[[noreturn]] void cannotOpen(const QByteArray& path) {
    throw Error(adErrProvider,
                QStringLiteral("The lock file %1 cannot be opened: %2")
                    .arg(QFile::decodeName(path), QString::fromLocal8Bit(strerror(errno))),
                kSource);
}

} // namespace

WorkLock::WorkLock(Connection& connection, qint32 space, qint32 key)
    : m_connection(connection), m_space(space), m_key(key) {
    Q_ASSERT(space >= 0);
    if (connection.engine() == eDBSQLServer) {
        Recordset taken =
            connection.query(QStringLiteral("SELECT pg_try_advisory_lock(?, ?)"), {space, key});
        m_held = !taken.eof() && taken.field(0).toBool();
        if (m_held) {
            noteHeld({&m_connection, m_space, m_key}, 1);
            ++connection.state()->sessionLocks;
        }
        return;
    }
    const QByteArray path = lockFilePath(connection);
    m_file = openLockFile(QFile::encodeName(connection.databaseName()), path);
    if (m_file < 0) cannotOpen(path);
    m_held = lockByte(m_file, byteOf(space, key), F_WRLCK);
    if (m_held) {
        noteHeld({&m_connection, m_space, m_key}, 1);
        return;
    }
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
    noteHeld({&m_connection, m_space, m_key}, -1);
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
    // Counted down only now: the unlock is never sent to a session opened in place of this one.
    int& locks = m_connection.state()->sessionLocks;
    if (locks > 0) --locks;
}

namespace {
// PostgreSQL: how many other sessions hold the lock. A lock of two keys shows its first in
// classid, its second in objid.
const char kHoldersElsewhere[] =
    "SELECT count(*) FROM pg_locks l JOIN pg_database d ON d.oid = l.database WHERE l.locktype "
    "= 'advisory' AND d.datname = current_database() AND l.classid = CAST(? AS oid) AND l.objid "
    "= CAST(? AS oid) AND l.objsubid = 2 AND l.granted AND l.pid <> pg_backend_pid()";
} // namespace

bool WorkLock::heldElsewhere(Connection& connection, qint32 space, qint32 key) {
    if (isHeldHere({&connection, space, key})) return false;
    if (connection.engine() == eDBSQLServer) {
        Recordset holders = connection.query(QLatin1String(kHoldersElsewhere), {space, key});
        return !holders.eof() && holders.field(0).toInt() > 0;
    }
    const QByteArray path = lockFilePath(connection);
    const int file = openLockFile(QFile::encodeName(connection.databaseName()), path);
    if (file < 0) cannotOpen(path);
    // Closing this description drops no lock: the holders' locks are their descriptions' own.
    const bool locked = byteLockedElsewhere(file, byteOf(space, key));
    ::close(file);
    return locked;
}

WorkLock::Question::Question(Batch& batch, qint32 space, qint32 key) : m_batch(batch) {
    Connection& connection = batch.connection();
    if (connection.engine() != eDBSQLServer || isHeldHere({&connection, space, key})) {
        m_answer = WorkLock::heldElsewhere(connection, space, key);
        return;
    }
    m_statement = batch.size();
    batch.add(QLatin1String(kHoldersElsewhere), {space, key});
}

bool WorkLock::Question::heldElsewhere() const {
    if (m_statement < 0) return m_answer;
    return m_batch.firstValues().value(m_statement).toInt() > 0;
}

} // namespace adodb
