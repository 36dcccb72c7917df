#pragma once
// A run's hold on the order files it imports. The run renames each file of the data folder
// into a folder of its own inside it, which it keeps locked while it works: of two runs on one
// folder (two workstations) only one takes a file, and a run that stops half-way (a crash, a
// lost connection, an archive that cannot be written) leaves its files where the next run
// finds them.

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace partnerimport {

class RunFolder {
public:
    // Makes the run's folder in the data folder, locked. Throws std::runtime_error.
    static std::unique_ptr<RunFolder> make(const QString& dataFolder);
    // The folders of runs that stopped without finishing, each locked for the caller now.
    static std::vector<std::unique_ptr<RunFolder>> abandoned(const QString& dataFolder);

    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    // Releases the lock only: what the folder holds stays for the next run.
    ~RunFolder();

    const QString& path() const { return m_path; }
    QString filePath(const QString& name) const;
    // The names the folder holds, sorted.
    QStringList names() const;
    // Renames the data folder's entry name into the folder; false when it is gone (another run
    // took it). Throws std::runtime_error when it is there but cannot be taken.
    bool take(const QString& name);
    // Renames an entry back into the data folder, under a free name, which it returns. Throws
    // std::runtime_error.
    QString giveBack(const QString& name);
    // Removes the folder when it holds nothing more; false when it still does.
    bool finish();

private:
    RunFolder(QString dataFolder, QString path, int lock);

    QString m_dataFolder;
    QString m_path;
    int m_lock = -1;
};

} // namespace partnerimport
