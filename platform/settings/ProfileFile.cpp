/*
 * Reads and edits INI files by loading the whole file into lines, finding a section and then a key
 * in it, and, for a change, writing all lines back. The loaded profile carries the file's encoding
 * and line-ending traits from load to save. Nothing is kept between calls, so each one reads the
 * file again, and two writers working at once can lose one another's change.
 */
#include "ProfileFile.h"

#include "platform/runtime/Ansi.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringList>
#include <optional>

namespace settings {
namespace {
// A profile file as lines, with what it takes to write it back as it was.
struct Profile {
    QStringList lines;
    QString eol = QStringLiteral("\n");
    bool endsWithEol = true;
    bool bom = false;
    bool ansi = false;
    // False for a file that was missing at load; save then ends the last line with a line break.
    bool existed = false;
};

// A missing file gives an empty profile, which a write can fill; nullopt means the file is there
// but could not be opened.
std::optional<Profile> load(const QString& file) {
    Profile p;
    QFile f(file);
    if (!f.exists()) return p;
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = f.readAll();
    p.existed = true;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        p.bom = true;
        bytes.remove(0, 3);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError()) {
        p.ansi = true;
        text = runtime::fromAnsi(bytes);
    }
    // The first line break decides the ending for the whole file. An LF at index 0 has no
    // character before it to look at.
    const qsizetype firstLf = text.indexOf('\n');
    p.eol =
        firstLf > 0 && text.at(firstLf - 1) == '\r' ? QStringLiteral("\r\n") : QStringLiteral("\n");
    p.endsWithEol = text.isEmpty() || text.endsWith('\n');
    p.lines = text.split('\n');
    // "a\nb\n" splits into "a", "b" and an empty piece that is no line of its own. Empty text also
    // splits into one empty piece, so it ends up with no lines.
    if (p.endsWithEol) p.lines.removeLast();
    for (QString& line : p.lines)
        if (line.endsWith('\r')) line.chop(1);
    return p;
}

bool save(const Profile& p, const QString& file) {
    QString text = p.lines.join(p.eol);
    if (!p.lines.isEmpty() && (p.endsWithEol || !p.existed)) text += p.eol;
    QByteArray bytes;
    // Starts false for a UTF-8 file, which leads to the UTF-8 branch below. For a single-byte file
    // toAnsi sets it, and text that does not fit turns the whole file into UTF-8.
    bool fits = p.ansi;
    if (p.ansi) bytes = runtime::toAnsi(text, &fits);
    if (!fits) bytes = (p.bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
    // QSaveFile writes to a temporary file and replaces the target only at commit, so a failed
    // write leaves the old content in place.
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

QString trimBlanks(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t'))
        --e;
    return s.mid(b, e - b);
}

// The section name of a header line, if the line is one.
std::optional<QString> sectionName(const QString& line) {
    const QString t = trimBlanks(line);
    if (!t.startsWith('[')) return std::nullopt;
    const qsizetype close = t.indexOf(']');
    if (close < 0) return std::nullopt;
    // For "[ab]" close is 3, so two characters are taken from index 1. Text after the bracket is
    // ignored.
    return trimBlanks(t.mid(1, close - 1));
}

bool isComment(const QString& line) {
    const QString t = trimBlanks(line);
    return t.isEmpty() || t.startsWith(';') || t.startsWith('#');
}

QString keyOf(const QString& line) {
    const qsizetype eq = line.indexOf('=');
    // A line without "=" is a key as a whole; its value reads as empty.
    return trimBlanks(eq < 0 ? line : line.left(eq));
}

// Lines [first, end) of a section's body; first == -1 when the section is missing.
struct Range {
    // Index of the header line itself, so the body starts at header + 1.
    int header = -1;
    int end = -1;
};

// The first section of that name wins. The next header of whatever name ends it, so a later
// section with the same name is not looked at.
Range findSection(const Profile& p, const QString& section) {
    Range r;
    for (int i = 0; i < p.lines.size(); ++i) {
        const std::optional<QString> name = sectionName(p.lines[i]);
        if (!name) continue;
        if (r.header >= 0) {
            r.end = i;
            return r;
        }
        if (name->compare(section, Qt::CaseInsensitive) == 0) r.header = i;
    }
    if (r.header >= 0) r.end = int(p.lines.size());
    return r;
}

int findKey(const Profile& p, const Range& r, const QString& key) {
    for (int i = r.header + 1; i < r.end; ++i)
        if (!isComment(p.lines[i]) && keyOf(p.lines[i]).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool hasLineBreak(const QString& s) {
    return s.contains('\n') || s.contains('\r');
}
} // namespace

QString getPrivateProfileString(const QString& section, const QString& key,
                                const QString& defaultValue, const QString& file) {
    QString fallback = defaultValue;
    while (fallback.endsWith(' '))
        fallback.chop(1);
    const std::optional<Profile> p = load(file);
    if (!p) return fallback;
    const Range r = findSection(*p, trimBlanks(section));
    if (r.header < 0) return fallback;
    const int line = findKey(*p, r, trimBlanks(key));
    if (line < 0) return fallback;
    const QString& text = p->lines[line];
    const qsizetype eq = text.indexOf('=');
    QString value = eq < 0 ? QString() : trimBlanks(text.mid(eq + 1));
    // The size check keeps a lone quote character from being taken as both ends of a pair.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

bool writePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& file) {
    const QString s = trimBlanks(section), k = trimBlanks(key);
    // A line break would split the entry into several lines, and a key starting with "[", ";" or
    // "#" would be read back as a header or comment.
    if (s.isEmpty() || k.isEmpty() || hasLineBreak(s) || hasLineBreak(k) || hasLineBreak(value) ||
        s.contains(']') || k.contains('=') || k.startsWith('[') || k.startsWith(';') ||
        k.startsWith('#'))
        return false;
    std::optional<Profile> p = load(file);
    if (!p) return false;
    const Range r = findSection(*p, s);
    if (r.header < 0) {
        p->lines << '[' + s + ']' << k + '=' + value;
        return save(*p, file);
    }
    const int line = findKey(*p, r, k);
    if (line >= 0) {
        // The key keeps the file's spelling, not the caller's; blanks around it are dropped.
        p->lines[line] = keyOf(p->lines[line]) + '=' + value;
        return save(*p, file);
    }
    // After the section's last line that is not blank.
    int at = r.end;
    // With the header at 0, a key at 1 and a blank line at 2, at goes from 3 to 2, so the new key
    // stays above the blank line. In a section without keys it stops right below the header.
    while (at > r.header + 1 && trimBlanks(p->lines[at - 1]).isEmpty())
        --at;
    p->lines.insert(at, k + '=' + value);
    return save(*p, file);
}

bool deletePrivateProfileKey(const QString& section, const QString& key, const QString& file) {
    std::optional<Profile> p = load(file);
    if (!p) return false;
    const Range r = findSection(*p, trimBlanks(section));
    // A missing file loads without lines and ends here too, so deleting never creates one.
    if (r.header < 0) return true;
    const int line = findKey(*p, r, trimBlanks(key));
    if (line < 0) return true;
    p->lines.removeAt(line);
    return save(*p, file);
}

bool deletePrivateProfileSection(const QString& section, const QString& file) {
    std::optional<Profile> p = load(file);
    if (!p) return false;
    const Range r = findSection(*p, trimBlanks(section));
    if (r.header < 0) return true;
    // Takes the comments and blank lines above the next header along, since they count as this
    // section's body.
    p->lines.erase(p->lines.begin() + r.header, p->lines.begin() + r.end);
    return save(*p, file);
}

} // namespace settings
