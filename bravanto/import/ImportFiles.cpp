/*
 * Brings partner order files from a data folder into checked values and moves the files on
 * afterwards. The names are listed and checked first; a Document then reads the bytes once, parses
 * them and gives out Node handles, which point into its tree and are valid only while it lives.
 * Text taken from a Node goes through the number, date and length checks, which refuse bad content
 * with BadFile. Moving and syncing report their failures as std::runtime_error instead. The move
 * tries numbered names until one is free and copies only between file systems.
 */
#include "ImportFiles.h"

#include "platform/runtime/Numbers.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>
#include <optional>
#include <pugixml.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace partnerimport {

// The System and Hidden filters also list dot files, broken links and special files, so that
// checkFile can refuse them with a message and they do not go unnoticed. The name filter ignores
// case, so "A.XML" is found too.
QStringList orderFileNames(const QString& folder) {
    QDir dir(folder);
    return dir.entryList({QStringLiteral("*.xml")},
                         QDir::Files | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden,
                         QDir::Name);
}

// Finds the .xml entries whose raw bytes are not valid UTF-8, which is why it reads the folder
// with readdir and not through QDir. The returned names have replacement characters for the bad
// bytes: they serve for display, not for opening the file. A folder that cannot be opened gives an
// empty list.
QStringList undecodableOrderFileNames(const QString& folder) {
    QStringList names;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArrayView name(entry->d_name);
        if (!name.toByteArray().toLower().endsWith(".xml")) continue;
        // Sub-folders (a link to one too) are no order files, as orderFileNames lists them.
        struct stat info {};
        // Some file systems do not report a type, and a link has to be followed to know its
        // target; only these entries need the extra stat call. If that call fails, as for a broken
        // link, the entry is kept.
        const bool mayBeFolder = entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK;
        if (entry->d_type == DT_DIR ||
            (mayBeFolder && ::fstatat(::dirfd(dir), entry->d_name, &info, 0) == 0 &&
             S_ISDIR(info.st_mode)))
            continue;
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder(name);
        if (decoder.hasError()) names << text;
    }
    ::closedir(dir);
    // readdir returns entries in no defined order.
    names.sort();
    return names;
}

// Throws BadFile at the first rule broken. The name is checked before the disk is touched, so
// "../a.xml" or "sub/a.xml" cannot lead out of the folder.
void checkFile(const QString& folder, const QString& name) {
    if (name.isEmpty() || name.contains('/') || name.contains('\\') || name.startsWith('.'))
        throw BadFile(QStringLiteral("The name %1 is not a file of the data folder.").arg(name));
    if (!name.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
        throw BadFile(QStringLiteral("The file %1 is not an .xml file.").arg(name));
    const QFileInfo info(QDir(folder).filePath(name));
    // Must come before the isFile test, which follows links and would accept a link to a plain
    // file.
    if (info.isSymLink())
        throw BadFile(QStringLiteral("The file %1 is a link, not a plain file.").arg(name));
    if (!info.isFile()) throw BadFile(QStringLiteral("The name %1 is not a plain file.").arg(name));
    if (info.size() > kMaxFileBytes)
        throw BadFile(QStringLiteral("The file %1 is larger than 10 MB.").arg(name));
}

namespace {

using pugi::xml_node;

// Decides which nodes count as a position for child() and children(). Comments and processing
// instructions do, so in <a/><!--x--><b/> the element b is at position 2; text made only of white
// space does not.
bool kept(const xml_node& n) {
    switch (n.type()) {
    case pugi::node_element:
    case pugi::node_comment:
    case pugi::node_pi:
    case pugi::node_cdata:
        return true;
    case pugi::node_pcdata:
        return !QString::fromUtf8(n.value()).trimmed().isEmpty();
    default:
        return false;
    }
}

// The node after n in document order, staying below top; an empty node after the last. depth,
// when given, follows the steps down and up.
xml_node nextInTree(xml_node n, const xml_node& top, int* depth = nullptr) {
    if (n.first_child()) {
        if (depth) ++*depth;
        return n.first_child();
    }
    // Climbs until a node has a sibling to go on with. Reaching top ends the walk, so siblings of
    // top are not visited, and a top without children gives an empty node at once. Without
    // recursion, deep nesting costs no stack.
    while (n != top && !n.next_sibling()) {
        n = n.parent();
        if (depth) --*depth;
    }
    return n == top ? xml_node() : n.next_sibling();
}

[[noreturn]] void refuse(const char* what, const QString& why) {
    throw BadFile(QStringLiteral("The %1 %2.").arg(QLatin1String(what), why));
}

// Stateless makes the decoder report a character cut off at the end of the bytes as an error and
// not wait for more input.
QString checkedUtf8(const char* bytes, const char* what) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(QByteArrayView(bytes));
    if (decoder.hasError()) refuse(what, QStringLiteral("is not valid UTF-8 text"));
    return text;
}

// The character a reference body such as "#65" or "#x41" stands for; none when it is
// malformed.
std::optional<char32_t> characterReference(QStringView body) {
    const bool hex = body.size() > 1 && (body[1] == u'x' || body[1] == u'X');
    const QStringView digits = body.mid(hex ? 2 : 1);
    // Eight digits fit 32 bits in either base, the largest being FFFFFFFF. "#x41" leaves the
    // digits 41 in base 16, which is 65; "#" and "#x" leave none.
    if (digits.isEmpty() || digits.size() > 8) return std::nullopt;
    bool ok = false;
    const uint value = digits.toUInt(&ok, hex ? 16 : 10);
    return ok ? std::optional<char32_t>(value) : std::nullopt;
}

// A text node's characters with the five entities and the character references replaced. The
// parser leaves them to us: it would cut a value short at "&#0;".
void appendDecoded(const QString& raw, QString& out, const char* what) {
    static const struct {
        QStringView name;
        QChar character;
    } entities[] = {
        {u"lt", u'<'}, {u"gt", u'>'}, {u"amp", u'&'}, {u"apos", u'\''}, {u"quot", u'"'}};
    // Start of the part not yet copied. For "a&lt;b" the first pass copies "a", adds "<" and moves
    // this to 5; the rest, "b", is added after the loop.
    qsizetype from = 0;
    for (qsizetype amp = raw.indexOf(u'&'); amp >= 0; amp = raw.indexOf(u'&', from)) {
        out += QStringView(raw).mid(from, amp - from);
        from = amp + 1;
        const qsizetype end = raw.indexOf(u';', amp);
        // A body may have up to 11 characters, enough for "#x" and eight digits.
        if (end < 0 || end - amp > 12) {
            out += u'&'; // no reference: kept as written
            continue;
        }
        const QStringView body = QStringView(raw).mid(amp + 1, end - amp - 1);
        const auto entity = std::find_if(std::begin(entities), std::end(entities),
                                         [&](const auto& e) { return body == e.name; });
        if (entity != std::end(entities)) {
            out += entity->character;
        } else if (body.startsWith(u'#')) {
            // A malformed reference gets a value above the last code point, so the range test
            // below refuses it together with the surrogates.
            const char32_t c = characterReference(body).value_or(0xFFFFFFFF);
            if (c == 0) refuse(what, QStringLiteral("holds a NUL character (&%1;)").arg(body));
            if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
                refuse(what, QStringLiteral("holds a reference to no character (&%1;)").arg(body));
            out += QString::fromUcs4(&c, 1);
        } else {
            // Only the ampersand is copied and the search goes on right behind it, so a real
            // reference further on is still found: in "AT&T &lt;" the first body is "T &lt", which
            // matches nothing, and the result is "AT&T <".
            out += u'&';
            continue;
        }
        // Continues behind the semicolon, so replaced text is not decoded again: "&amp;lt;"
        // becomes "&lt;" and stays so.
        from = end + 1;
    }
    out += QStringView(raw).mid(from);
}

void appendNodeText(const xml_node& n, QString& out, const char* what) {
    const QString raw = checkedUtf8(n.value(), what);
    // Entities mean something only in ordinary text; CDATA, comments and processing instructions
    // are taken as written.
    if (n.type() == pugi::node_pcdata)
        appendDecoded(raw, out, what);
    else
        out += raw;
}

} // namespace

// Tabs and line breaks count as control characters too, as do DEL and the range 0x80 to 0x9F.
bool isControl(QChar c) {
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

// Positions start at 0 and count only kept nodes: the && leaves the counter alone for the others.
// A position past the end throws BadFile naming the value that was expected.
Node Node::child(int position, const char* what) const {
    int at = 0;
    for (xml_node c = xml_node(m_node).first_child(); c; c = c.next_sibling())
        if (kept(c) && at++ == position) return Node(c.internal_object());
    throw BadFile(QStringLiteral("The %1 is missing.").arg(QLatin1String(what)));
}

QString Node::value(int position, const char* what) const {
    return child(position, what).text(what);
}

// Uses the same filter as child(), so an index into this list equals the position there.
std::vector<Node> Node::children() const {
    std::vector<Node> list;
    for (xml_node c = xml_node(m_node).first_child(); c; c = c.next_sibling())
        if (kept(c)) list.push_back(Node(c.internal_object()));
    return list;
}

// For an element, joins the text of the whole subtree in document order: <a>12<b>3</b></a> gives
// "123", and an empty element gives empty text. Any other node gives its own value, so a comment
// picked by position can be read.
QString Node::text(const char* what) const {
    const xml_node top(m_node);
    QString text;
    if (top.type() == pugi::node_element) {
        // Comments and processing instructions below an element are no part of its text.
        for (xml_node n = nextInTree(top, top); n; n = nextInTree(n, top))
            if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
                appendNodeText(n, text, what);
    } else {
        appendNodeText(top, text, what);
    }
    // Trimming first lets line breaks around a value pass, while one inside it is refused.
    // References are already decoded here, so "&#7;" is caught as well.
    text = text.trimmed();
    if (std::any_of(text.cbegin(), text.cend(), isControl))
        refuse(what, QStringLiteral("holds a control character"));
    return text;
}

Document::Document(const QString& path, const QString& root)
    : m_doc(std::make_unique<pugi::xml_document>()) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BadFile(QStringLiteral("The file cannot be read: %1").arg(file.errorString()), true);
    // Read no further than the limit: the file may have grown since it was checked.
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes)
        throw BadFile(QStringLiteral("The file is larger than 10 MB."));
    // The key is taken from the same bytes that are parsed, so it identifies exactly this content
    // even if the file changes on disk later.
    m_key = bytesKey(bytes);
    // Escapes stay undecoded because appendDecoded replaces them. Comments and processing
    // instructions, which the default options drop, must be kept because they count as positions.
    const unsigned options =
        (pugi::parse_default & ~pugi::parse_escapes) | pugi::parse_comments | pugi::parse_pi;
    const pugi::xml_parse_result parsed =
        m_doc->load_buffer(bytes.constData(), size_t(bytes.size()), options);
    if (!parsed)
        throw BadFile(QStringLiteral("The file is not valid XML (%1 at byte %2).")
                          .arg(QString::fromUtf8(parsed.description()))
                          .arg(parsed.offset),
                      true);
    // The document's direct children are at depth 0, so depths up to kMaxDepth - 1 pass. Text and
    // comments add a level just as elements do.
    int depth = 0;
    for (xml_node n = m_doc->first_child(); n; n = nextInTree(n, *m_doc, &depth))
        if (depth >= kMaxDepth)
            throw BadFile(QStringLiteral("The file nests its elements more than %1 levels deep.")
                              .arg(kMaxDepth));
    // A file without a root element gives an empty name here and is refused by the same
    // comparison, which respects case. The message shows at most 60 characters of the name.
    const QString name = QString::fromUtf8(m_doc->document_element().name());
    if (name != root)
        throw BadFile(QStringLiteral("The root element is %1, not %2.").arg(name.left(60), root));
}

// Defined where pugi::xml_document is a complete type, which the unique_ptr needs to delete it.
Document::~Document() = default;

Node Document::root() const {
    return Node(m_doc->document_element().internal_object());
}

// SHA-256 as 64 lower-case hex digits. fileKey builds the same form, so the keys of equal contents
// can be compared.
QString bytesKey(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// Hashes the file as a stream without holding it in memory, and therefore sets no size limit.
// Failure is a std::runtime_error, not a BadFile.
QString fileKey(const QString& path) {
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        throw std::runtime_error(
            QStringLiteral("The file %1 cannot be read.").arg(path).toStdString());
    return QString::fromLatin1(hash.result().toHex());
}

namespace {

// "-007.2500" captures "7" and "25". The pattern also matches an empty text, a lone sign or a lone
// point, so number() asks for at least one digit besides.
const QRegularExpression& numberPattern() {
    // Integral digits (leading zeros apart) and decimals (trailing zeros apart) captured.
    static const QRegularExpression pattern(QStringLiteral("^[+-]?0*([0-9]*)(?:\\.([0-9]*?)0*)?$"));
    return pattern;
}

} // namespace

// Accepts a sign, digits and a decimal point only: "1e5" and "1,000" are refused. The conversion
// does not depend on the user's locale.
double number(const QString& text, const char* what) {
    const QString t = text.trimmed();
    const QRegularExpressionMatch m = numberPattern().match(t);
    if (!m.hasMatch() ||
        std::none_of(t.cbegin(), t.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        throw BadFile(QStringLiteral("The %1 \"%2\" is not a number.").arg(QLatin1String(what), t));
    return t.toDouble();
}

// The caller passes a finished label, value included, for the message. The limit is printed
// without group separators, like the numbers in the files.
void fitColumn(quotedb::StoredColumn column, double value, const QString& what) {
    if (quotedb::holds(column, value)) return;
    throw BadFile(QStringLiteral("The %1 is larger than %2.")
                      .arg(what, quotedb::largestText(column).remove(QLocale().groupSeparator())));
}

double price(const QString& text, const char* what) {
    const double value = number(text, what);
    fitColumn(quotedb::StoredColumn::DetailPrice, value,
              QStringLiteral("%1 \"%2\"").arg(QLatin1String(what), text.trimmed()));
    return value;
}

// Checks sign, then range, then decimals, so a value breaking several rules reports the first.
// Trailing zeros do not count as decimals: "1.50000" has one.
double quantity(const QString& text, const char* what, bool signedQuantity) {
    const double value = number(text, what);
    const QString t = text.trimmed();
    const QRegularExpressionMatch m = numberPattern().match(t);
    if (value < 0 && !signedQuantity)
        throw BadFile(QStringLiteral("The %1 \"%2\" is negative.").arg(QLatin1String(what), t));
    const quotedb::StoredColumn column = quotedb::StoredColumn::DetailQuantity;
    fitColumn(column, value, QStringLiteral("%1 \"%2\"").arg(QLatin1String(what), t));
    const int decimals = quotedb::storedRange(column).scale;
    if (m.captured(2).size() > decimals)
        throw BadFile(QStringLiteral("The %1 \"%2\" has more than %3 decimals.")
                          .arg(QLatin1String(what), t)
                          .arg(decimals));
    return value;
}

// Decimals are rounded, not refused: 2.5 gives 2 and 3.5 gives 4. An exception from the conversion
// becomes a BadFile that quotes the text.
short smallInteger(const QString& text, const char* what) {
    const double value = number(text, what);
    // As a 16-bit conversion takes it: to the nearest whole number, a half to the even one.
    try {
        return runtime::CInt(value);
    } catch (const std::exception&) {
        throw BadFile(QStringLiteral("The %1 \"%2\" is not a whole number from -32768 to 32767.")
                          .arg(QLatin1String(what), text.trimmed()));
    }
}

// Takes year, month and day with any single non-digit between them, so "2024-03-05" and
// "2024/03/05" both pass, while a time behind the date does not. "2023-02-29" fits the pattern but
// is no valid QDate and is refused.
QDate isoDate(const QString& text, const char* what) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})\\D(\\d{2})\\D(\\d{2})$"));
    const QString t = text.trimmed();
    const QRegularExpressionMatch m = pattern.match(t);
    const QDate date =
        m.hasMatch() ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt())
                     : QDate();
    if (!date.isValid())
        throw BadFile(QStringLiteral("The %1 \"%2\" is not a date.").arg(QLatin1String(what), t));
    return date;
}

// Counts UTF-16 units, so a character outside the basic plane counts as two.
void fitText(const QString& text, int size, const char* what) {
    if (text.size() > size)
        throw BadFile(QStringLiteral("The %1 is longer than %2 characters.")
                          .arg(QLatin1String(what))
                          .arg(size));
}

// The month has no leading zero: March 2024 gives "2024-3".
QString monthFolder(const QDate& day) {
    return QStringLiteral("%1-%2").arg(day.year()).arg(day.month());
}

namespace {

// Numbers below 2 leave the name alone. The number goes before the last suffix: "a.b.xml" with 2
// becomes "a.b (2).xml".
QString numberedName(const QString& name, int n) {
    if (n < 2) return name;
    const QFileInfo info(name);
    const QString suffix = info.suffix().isEmpty() ? QString() : "." + info.suffix();
    return QStringLiteral("%1 (%2)%3").arg(info.completeBaseName()).arg(n).arg(suffix);
}

} // namespace

// Reserves nothing: the name is free only at the moment of the test.
QString freeName(const QString& folder, const QString& name) {
    const QDir dir(folder);
    for (int n = 1;; ++n) {
        const QString candidate = numberedName(name, n);
        if (!QFileInfo::exists(dir.filePath(candidate))) return candidate;
    }
}

// Month and day are not padded, but the time is: base "A" on 5 March 2024 at 14:07:09 gives
// "A-202435 140709.xml".
QString quentaArchiveName(const QString& bareBase, const QDateTime& when) {
    const QDate day = when.date();
    return QStringLiteral("%1-%2%3%4 %5.xml")
        .arg(bareBase)
        .arg(day.year())
        .arg(day.month())
        .arg(day.day())
        .arg(when.toString(QStringLiteral("HHmmss")));
}

// On false, errno holds the reason, and moveInto chooses its next step by it. Nothing that may
// change errno should come between a failing call and the return.
bool renameNoReplace(const QString& from, const QString& to) {
    const QByteArray f = QFile::encodeName(from), t = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, f.constData(), AT_FDCWD, t.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // Only these two codes mean that the flag is not supported. Others, such as EEXIST or EXDEV,
    // are real answers for the caller.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the no-replace rename: a second name cannot replace either.
    if (::link(f.constData(), t.constData()) == 0) return ::unlink(f.constData()) == 0;
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) return false;
    // Nor with second names (some network shares): a plain rename, once the name is free.
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink()) {
        // Set by hand so that a taken name looks the same to the caller whichever method found it.
        errno = EEXIST;
        return false;
    }
    return ::rename(f.constData(), t.constData()) == 0;
}

namespace {

// Writes the file's bytes to disk.
bool syncFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    const bool synced = fd >= 0 && ::fdatasync(fd) == 0;
    if (fd >= 0) ::close(fd);
    return synced;
}

// Copies the file's bytes to target, written under a temporary name and synced to disk by
// commit().
bool copyBytes(const QString& path, const QString& target) {
    QFile in(path);
    // QSaveFile replaces the target only in commit(), so a return before that discards the
    // temporary file and leaves the target name untouched.
    QSaveFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) return false;
    while (!in.atEnd()) {
        const QByteArray block = in.read(1 << 20);
        // An empty block alone is no failure; the error state tells a failed read from the end of
        // the data.
        if (block.isEmpty() && in.error() != QFileDevice::NoError) return false;
        if (out.write(block) != block.size()) return false;
    }
    return out.commit() && syncFile(target);
}

[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

} // namespace

// Returns the path the file really got, which can differ from the wished name: if "order.xml" is
// taken, "order (2).xml" is tried, and so on.
QString moveInto(const QString& path, const QString& folder, const QString& name) {
    if (!QDir().mkpath(folder))
        fail(QStringLiteral("The folder %1 cannot be created.").arg(folder));
    const QDir dir(folder);
    for (int n = 1;; ++n) {
        const QString target = dir.filePath(numberedName(name, n));
        if (renameNoReplace(path, target)) return target;
        if (errno == EEXIST) continue;
        // EXDEV, a target on another file system, is the only error that leads to a copy.
        if (errno != EXDEV)
            fail(QStringLiteral("The file cannot be moved to %1: %2.")
                     .arg(target, QString::fromLocal8Bit(std::strerror(errno))));
        // Another file system: the copy is on disk before the file leaves.
        const QFileInfo info(path);
        if (info.isSymLink() || !info.isFile())
            fail(QStringLiteral("%1 is not a plain file and cannot be copied to %2.")
                     .arg(path, folder));
        // A rename between file systems fails without telling whether the name is taken, so a free
        // one is looked up here.
        const QString free = dir.filePath(freeName(folder, name));
        if (!copyBytes(path, free))
            fail(QStringLiteral("The file cannot be copied to %1.").arg(free));
        // The new folder entry must be on disk before the original is removed, or a power cut
        // could lose both. If the removal fails, the file exists in both places.
        syncFolder(folder);
        if (!QFile::remove(path))
            fail(QStringLiteral("The file %1 cannot be removed after its copy.").arg(path));
        return free;
    }
}

// Syncing a file does not secure its name in the folder, so the folder is synced too, and then its
// parent, which holds the entry of a folder just created. The absolute path makes the parent known
// for a relative folder as well.
void syncFolder(const QString& folder) {
    const QString path = QFileInfo(folder).absoluteFilePath();
    for (const QString& dir : {path, QFileInfo(path).path()}) {
        const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY);
        const bool synced = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
        if (!synced) fail(QStringLiteral("The folder %1 cannot be written to disk.").arg(dir));
    }
}

// The six fixed decimals guarantee a point, so only zeros behind it are cut: 12.5 goes from
// "12.500000" to "12.5" and 100 from "100.000000" to "100". Values below half a millionth become
// "0".
QString plainNumber(double value) {
    return QString::number(value, 'f', 6).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

// Refuses separators, a colon, a NUL character and the parent name "..". Empty text and a name
// such as "a..b" pass, so a caller that needs a non-empty reference must test that itself.
bool isSafeReference(const QString& reference) {
    static const QRegularExpression otherFolder(QStringLiteral("[/\\\\:]"));
    return reference != QLatin1String("..") && !reference.contains(otherFolder) &&
           !reference.contains(QChar(0));
}

} // namespace partnerimport
