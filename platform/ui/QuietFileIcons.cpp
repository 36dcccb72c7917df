/*
 * Gives a file list its icons and type names from three style icons fetched once and from
 * QFileInfo alone.
 */
#include "QuietFileIcons.h"

#include <QApplication>
#include <QFileInfo>
#include <QStyle>

namespace ui {

QuietFileIcons::QuietFileIcons() {
    QStyle* style = QApplication::style();
    m_folder = style->standardIcon(QStyle::SP_DirIcon);
    m_file = style->standardIcon(QStyle::SP_FileIcon);
    m_drive = style->standardIcon(QStyle::SP_DriveHDIcon);
}

QIcon QuietFileIcons::icon(IconType type) const {
    if (type == Drive || type == Computer || type == Network) return m_drive;
    if (type == Folder || type == Desktop || type == Trashcan) return m_folder;
    return m_file;
}

QIcon QuietFileIcons::icon(const QFileInfo& info) const {
    // A root is a directory too, so it is tested first or a drive would get the folder icon.
    if (info.isRoot()) return m_drive;
    return info.isDir() ? m_folder : m_file;
}

QString QuietFileIcons::type(const QFileInfo& info) const {
    if (info.isRoot()) return QStringLiteral("Drive");
    if (info.isDir()) return QStringLiteral("Folder");
    // Only the part after the last dot counts: "a.tar.gz" gives "GZ File", "README" gives "File".
    const QString suffix = info.suffix();
    return suffix.isEmpty() ? QStringLiteral("File") : suffix.toUpper() + QStringLiteral(" File");
}

} // namespace ui
