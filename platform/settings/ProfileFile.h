#pragma once
#include <QString>

// Plain INI files read and written line by line, as the profile-string functions of the old
// platform did (the report-list files). Sections and keys match without regard to case. Lines
// that are not touched, comments among them, stay exactly as they were, and so do the file's
// line endings (CR LF or LF; a new file gets LF). Files are UTF-8; a file that is not valid
// UTF-8 is read in the old single-byte code page and written back in it.
namespace settings {

// The value of a key: the text after "=" with blanks around it removed and one pair of
// enclosing quotes ("..." or '...') taken off. A missing file, section or key gives the default
// (with its trailing blanks removed).
QString getPrivateProfileString(const QString& section, const QString& key,
                                const QString& defaultValue, const QString& file);

// Writes "key=value" in place of the key's line, or at the end of the section, or in a new
// section at the end of the file; creates the file (not its folder). Names with line breaks,
// a key with "=" or a section with "]", and values with line breaks are refused. False when
// the file could not be written.
bool writePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& file);

// Removes the key's line; a missing file, section or key counts as removed.
bool deletePrivateProfileKey(const QString& section, const QString& key, const QString& file);

// Removes the section's header and every line up to the next section.
bool deletePrivateProfileSection(const QString& section, const QString& file);

} // namespace settings
