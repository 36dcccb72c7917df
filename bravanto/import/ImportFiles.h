#pragma once
// The partner order files as the import reads them: which names of a folder are order files,
// the values of a document by the position of their nodes, numbers and dates as the files
// write them, and the names the archive gives. No window and no database here.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <vector>

namespace partnerimport {

// A file that cannot be imported as it stands; what() is its one log entry.
class BadFile : public std::runtime_error {
public:
    explicit BadFile(const QString& reason) : std::runtime_error(reason.toStdString()) {}
    QString reason() const { return QString::fromStdString(what()); }
};

// Larger order files are refused unread.
constexpr qint64 kMaxFileBytes = 10 * 1024 * 1024;

// The names of the folder's order files ("*.xml", any letter case), sorted so that a run reads
// them in a known order. Links and sub-folders are listed too: checkFile refuses them.
QStringList orderFileNames(const QString& folder);
// Throws BadFile unless the name is a plain file of the folder (no link, no path), ends in
// ".xml" and is at most kMaxFileBytes long.
void checkFile(const QString& folder, const QString& name);

// One node of a document with the children the files are read by: elements, comments,
// processing instructions, CDATA and text that is not only white space.
struct Node {
    QString name; // element name; empty for other nodes
    QString text; // the node's text content, trimmed
    std::vector<Node> children;

    // Child at a position; throws BadFile naming what is missing.
    const Node& child(int position, const char* what) const;
};

// The document element of the file, or BadFile when the file does not load as XML or its root
// is not named root.
Node readDocument(const QString& path, const QString& root);

// Numbers written with a decimal point, whatever the user's locale; BadFile naming the value
// when the text is no such number.
double number(const QString& text, const char* what);
// A whole number from -32768 to 32767.
short smallInteger(const QString& text, const char* what);
// A date written as four-digit year, two-digit month and day with one separator between them
// ("2024-03-05").
QDate isoDate(const QString& text, const char* what);
// Throws BadFile when text is longer than size characters.
void fitText(const QString& text, int size, const char* what);

// The archive's month folder of a day: "2024-3".
QString monthFolder(const QDate& day);
// A free name for the file in folder: name itself, else "base (2).xml", "base (3).xml" ...
QString freeName(const QString& folder, const QString& name);
// The archived name of a Quenta file: base name, "-", yyyyMMdd, " ", hhmmss, ".xml".
QString quentaArchiveName(const QString& name, const QDateTime& when);
// Copies the file into the folder (made when missing) under a free name, the copy's bytes on
// disk before it returns; on the same file system the copy is a second name (hard link) for
// the same bytes. Returns the copy's path.
QString copyInto(const QString& path, const QString& folder, const QString& name);
// Puts the folder's changed names, and the folder's own name in its parent, on disk.
void syncFolder(const QString& folder);
// Removes a file whose copy is on disk; fails when it cannot.
void removeCopied(const QString& path);
// Copies the file into the folder under a free name, then removes it from where it was, once
// the copy is safely on disk; the file stays where it was when its copy could not be written.
// Returns the archived path.
QString moveInto(const QString& path, const QString& folder, const QString& name);

// Numbers with a decimal point and no separators (answer files, logs).
QString plainNumber(double value);

// A reference forms an answer file's name: letters, digits, "-", "_" and "." only, not
// starting with ".".
bool isSafeReference(const QString& reference);

} // namespace partnerimport
