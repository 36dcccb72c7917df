#pragma once
#include <QtGlobal>

namespace adodb {

class Batch;
class Connection;

// A lock on a piece of work, named by two numbers, that one holder at a time has among all the
// processes and machines sharing a database. It goes with its holder: when this object goes,
// when the holder's process ends however it ends, and on PostgreSQL when the connection ends.
// PostgreSQL holds it as a session's advisory lock; SQLite has none, so an open-file lock on a
// file beside the database stands in (never the database's own files: closing any descriptor of
// a file drops every lock the process holds on it, SQLite's included).
class WorkLock {
public:
    // Tries once, without waiting. space must not be negative. Throws Error when the engine
    // cannot be asked; not getting the lock is no error: see held().
    WorkLock(Connection& connection, qint32 space, qint32 key);
    ~WorkLock();
    WorkLock(const WorkLock&) = delete;
    WorkLock& operator=(const WorkLock&) = delete;

    bool held() const { return m_held; }

    // Another holder than the locks taken on this connection has it now. Asks without taking
    // it, so it never keeps anyone else from taking it. Throws Error as the constructor does.
    static bool heldElsewhere(Connection& connection, qint32 space, qint32 key);

    // The same question put with the statements of a batch, so that it takes no round trip of
    // its own: asked as the batch is filled, answered once it ran. Where the engine needs no
    // statement for it, it is answered at once.
    class Question {
    public:
        Question(Batch& batch, qint32 space, qint32 key);
        bool heldElsewhere() const;

    private:
        const Batch& m_batch;
        int m_statement = -1; // the question's place in the batch; -1: answered at once
        bool m_answer = false;
    };

private:
    Connection& m_connection;
    qint32 m_space;
    qint32 m_key;
    bool m_held = false;
    int m_file = -1; // SQLite: the lock file, open while the lock is held
};

} // namespace adodb
