#pragma once
#include <QString>
#include <QStringList>

// Files whose POSIX locks this process holds through a library (SQLite's database, its
// write-ahead log and shared memory). Such locks belong to the process and the file: any other
// open and close of the file in the process, even a read to sniff its type, silently drops
// every one of them, and another process may then check the database in and delete its log
// under us. Whatever lists, opens, copies or measures files asks here first.
namespace runtime {

// Holds a file for its lifetime: the path and the path with each suffix ("-wal").
class HeldFile {
public:
    HeldFile(const QString& path, const QStringList& suffixes);
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

private:
    QString m_folder;
    QStringList m_names;
};

// Whether the path names a held file (through any link to its folder).
bool isHeldFile(const QString& path);
// Whether the folder holds a held file itself (not below it).
bool holdsHeldFiles(const QString& folder);

} // namespace runtime
