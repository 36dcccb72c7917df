#pragma once
#include <QAbstractFileIconProvider>
#include <QIcon>

namespace ui {

// Icons and type names for lists of files that never open a file: they come from what the
// folder's listing says of an entry (folder, drive or file, and its suffix), never from its
// content. Qt's own provider reads files to guess their types, and an open and close by
// anyone in the process drops the locks SQLite holds on a database (runtime/HeldFiles.h).
// Made in the user-interface thread; a file list's worker thread only copies its icons.
class QuietFileIcons : public QAbstractFileIconProvider {
public:
    QuietFileIcons();
    QIcon icon(IconType type) const override;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

private:
    QIcon m_folder;
    QIcon m_file;
    QIcon m_drive;
};

} // namespace ui
