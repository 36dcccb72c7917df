#pragma once
// The partner order files as the import reads them: which names of a folder are order files,
// the values of a document by the position of their nodes, numbers and dates as the files
// write them, and the names the archive gives. No window and no database here.

#include "bravanto/quotedata/StoredRanges.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>
#include <vector>

namespace pugi {
class xml_document;
struct xml_node_struct;
} // namespace pugi

namespace partnerimport {

// A file that cannot be imported as it stands; what() is its one log entry.
class BadFile : public std::runtime_error {
public:
    // notLoaded: the file cannot be read or is no well-formed XML.
    explicit BadFile(const QString& reason, bool notLoaded = false)
        : std::runtime_error(reason.toStdString()), m_notLoaded(notLoaded) {}
    QString reason() const { return QString::fromStdString(what()); }
    bool notLoaded() const { return m_notLoaded; }

private:
    bool m_notLoaded = false;
};

// Larger order files are refused unread.
constexpr qint64 kMaxFileBytes = 10 * 1024 * 1024;
// The partners' files nest four levels; a file nested deeper than this is refused.
constexpr int kMaxDepth = 100;
// The lines of one file, as the quote's line counters count them.
constexpr int kMaxLines = 32767;

// The names of the folder's order files ("*.xml", any letter case), sorted so that a run reads
// them in a known order. Files only, no sub-folder; links and other odd entries are listed too:
// checkFile refuses them.
QStringList orderFileNames(const QString& folder);
// The folder's "*.xml" names that are no valid UTF-8, which orderFileNames cannot list; each
// shown with its bad bytes as U+FFFD.
QStringList undecodableOrderFileNames(const QString& folder);
// Throws BadFile unless the name is a plain file of the folder (no link, no path), ends in
// ".xml" and is at most kMaxFileBytes long.
void checkFile(const QString& folder, const QString& name);

// A node of a loaded document: an element, comment, processing instruction, CDATA or text that
// is not only white space. A handle into its Document, valid while the Document lives.
class Node {
public:
    // The kept child at a position; throws BadFile naming what is missing.
    Node child(int position, const char* what) const;
    // The text of the kept child at a position: child(position, what).text(what).
    QString value(int position, const char* what) const;
    // The kept children, in document order.
    std::vector<Node> children() const;
    // The node's text content (of the node and all below it), trimmed. Throws BadFile naming
    // what when it holds invalid UTF-8, a NUL character or another control character.
    QString text(const char* what) const;

private:
    friend class Document;
    explicit Node(pugi::xml_node_struct* node) : m_node(node) {}
    pugi::xml_node_struct* m_node = nullptr;
};

// An order file loaded whole. Texts are built only for the nodes read, and nothing walks the
// tree by recursion, so a file's shape cannot exhaust the stack or the memory.
class Document {
public:
    // BadFile when the file does not load as XML, nests deeper than kMaxDepth or its root is
    // not named root.
    Document(const QString& path, const QString& root);
    ~Document();
    Node root() const;
    // The file's import key: the hash of its bytes (fileKey).
    const QString& key() const { return m_key; }

private:
    std::unique_ptr<pugi::xml_document> m_doc;
    QString m_key;
};

// A control character: C0, DEL or C1 (a terminal's escapes among them).
bool isControl(QChar c);

// The import key of a file's bytes: their SHA-256, in lower-case hex.
QString bytesKey(const QByteArray& bytes);
// The import key of the file at path; throws std::runtime_error when it cannot be read.
QString fileKey(const QString& path);

// Numbers written with a decimal point, whatever the user's locale; BadFile naming the value
// when the text is no such number.
double number(const QString& text, const char* what);
// BadFile naming the value (what) when the quote's column does not hold it.
void fitColumn(quotedb::StoredColumn column, double value, const QString& what);
// A line's price: a number that a quote line's price holds.
double price(const QString& text, const char* what);
// An ordered quantity: a number up to what a quote line's quantity holds, with no more
// decimals than it keeps; below 0 only when signedQuantity (Quenta's, taken as it stands).
double quantity(const QString& text, const char* what, bool signedQuantity = false);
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
// The archived name of a Quenta file from its base name without the ERP's separators: base,
// "-", the year, month and day without leading zeros ("2024" "3" "5"), " ", HHmmss, ".xml". Two
// days can give one name (2024-1-15, 2024-11-5): moveInto never lets one replace the other.
QString quentaArchiveName(const QString& bareBase, const QDateTime& when);
// Renames from to to unless to exists; false with errno set when it cannot (EEXIST: to
// exists, EXDEV: another file system).
bool renameNoReplace(const QString& from, const QString& to);
// Moves the file (or link or folder) into the folder (made when missing) under a free name
// and returns its new path. On the same file system it is renamed (sync the folders for it to
// last a power failure); across file systems its bytes are copied and on disk before the file
// leaves where it was. Throws std::runtime_error; the file stays where it was then.
QString moveInto(const QString& path, const QString& folder, const QString& name);
// Puts the folder's changed names, and the folder's own name in its parent, on disk.
void syncFolder(const QString& folder);

// Numbers with a decimal point and no separators (answer files, logs).
QString plainNumber(double value);

// A reference forms an answer file's name and nothing else: no path separator, no drive mark,
// not the parent folder.
bool isSafeReference(const QString& reference);

} // namespace partnerimport
