#pragma once
#include <QString>

// The modes of the files that hold secrets (settings with scrambled passwords, quote databases,
// the ERP's companies) and of the folders made for them. Such a file is read and written by its
// owner only (0600), a folder entered by its owner only (0700). In a shared folder, one that is
// writable by its group and set-group-id so that everything in it belongs to the folder's
// group, the group may do the same (0660, 02770) where the file allows it.
namespace settings {

enum class Sharing {
    OwnerOnly,   // never for the group
    FolderGroup, // for the group of a shared folder
};

// Creates the file empty with its mode when it is missing, or gives an existing file of ours its
// mode. A file of another member of a shared folder's group is left as it is. False when the
// mode cannot be given.
bool securePrivateFile(const QString& file, Sharing sharing = Sharing::FolderGroup);

// Gives an existing file of ours its mode; a missing file is left missing.
bool tightenPrivateFile(const QString& file, Sharing sharing = Sharing::FolderGroup);

// Makes a folder and the missing ones above it, each new one for its owner only, or for the
// group too below a shared folder. Folders already there keep their modes.
bool makePrivateFolder(const QString& folder);

} // namespace settings
