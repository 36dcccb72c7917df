// The item number's structure, mask and cutting.
#include "ItemMask.h"

#include "platform/runtime/Error.h"

namespace itemwindow {

namespace {

// Builds a mask from an item structure, cuts and splices formatted numbers by segment, and keeps
// what is typed into the mask. buildMask writes one '&' for each character of a segment, and
// MaskedNumber counts these to limit the input. Mask and typed characters are stored apart: text()
// and number() weave them together, while placesOf() takes a formatted text apart again.
constexpr QChar kPlace('&');

} // namespace

Structure Structure::cleared() {
    Structure s;
    // Code 0 is not the code for no delimiter, which is 1; separatorOf throws for it.
    s.delimiter0 = 0;
    for (Position& p : s.positions)
        p.delimiter = 0;
    return s;
}

QString separatorOf(int code) {
    static const std::array<QString, 9> separators = {"", "-", "/", "\\", "*", ".", "(", ")", "#"};
    if (code < 1 || code > 9)
        throw runtime::Error(runtime::errSubscript,
                             QStringLiteral("Invalid delimiter code in the item structure"));
    return separators[size_t(code - 1)];
}

// With no leading delimiter, a segment of 3 followed by code 2 and one of 2 followed by code 1
// give "&&&-&&".
QString buildMask(const Structure& structure) {
    QString mask = separatorOf(structure.delimiter0);
    for (const Structure::Position& p : structure.positions) {
        // An unused position adds no delimiter either, and its code is never looked up.
        if (p.segment == 0) continue;
        mask += QString(p.length, kPlace);
        mask += separatorOf(p.delimiter);
    }
    return mask;
}

QString keptCharacters(const QString& clip, const SeparatorTest& isSeparator) {
    if (clip.trimmed().isEmpty()) return QString();
    QString kept;
    for (QChar c : clip)
        if (!isSeparator(c)) kept += c;
    return kept;
}

QString TrimX(QString& text, int& count, const SeparatorTest& isSeparator) {
    text = text.trimmed();
    QString result;
    int i = 0;
    do {
        if (i < text.size()) {
            const QChar c = text.at(i);
            result += c;
            // Separators are taken without being counted: "A-12" with a count of 2 gives "A-1".
            if (!isSeparator(c)) --count;
        } else {
            // Past the end the count still falls, otherwise the loop would not finish for a short
            // text.
            --count;
        }
        ++i;
    } while (count > 0);
    return result;
}

QString segmentValue(const QString& number, int position, const Structure::Position& p) {
    const int start = position == 1 ? 0 : p.offset;
    return number.mid(start, p.length);
}

QString filledPlaces(const QString& mask, const QString& kept) {
    if (kept.isEmpty()) return QString();
    const int places = int(mask.count(kPlace));
    // For the mask "&&&-&&", "AB" becomes "ABxxx", and seven characters are cut to five.
    return kept.left(places).leftJustified(places, QChar('x'));
}

QString spliceSegment(const QString& number, int offset, const QString& value,
                      const QString& code) {
    // A number that ends before the offset has no place for the code.
    if (offset >= number.size() || number.mid(offset, value.size()) != value) return number;
    // The code may differ in length from the value, which shifts everything behind it: in
    // "A-12-B", replacing "12" at offset 2 by "345" gives "A-345-B".
    return number.left(offset) + code + number.mid(offset + value.size());
}

void MaskedNumber::setMask(const QString& mask) {
    m_mask = mask;
    // Characters cut here are gone; a longer mask set later does not bring them back.
    if (hasMask()) m_typed = m_typed.left(places());
}

void MaskedNumber::clear() {
    m_mask.clear();
    m_typed.clear();
}

void MaskedNumber::setClipText(const QString& typed) {
    m_typed = hasMask() ? typed.left(places()) : typed;
}

int MaskedNumber::places() const {
    // Gives 0 without a mask, so callers test hasMask() first to allow free text of any length.
    return int(m_mask.count(kPlace));
}

bool MaskedNumber::type(QChar c) {
    if (hasMask() && m_typed.size() >= places()) return false;
    m_typed += c;
    return true;
}

void MaskedNumber::backspace() {
    m_typed.chop(1);
}

QString MaskedNumber::placesOf(const QString& formatted) const {
    if (!hasMask()) return formatted;
    QString typed;
    // Goes by position alone: under "&&-&" both "AB-7" and "AB.7" give "AB7".
    for (int i = 0; i < formatted.size() && i < m_mask.size(); ++i)
        if (m_mask.at(i) == kPlace) typed += formatted.at(i);
    return typed;
}

QString MaskedNumber::text(QChar prompt) const {
    if (!hasMask()) return m_typed;
    QString shown;
    int next = 0;
    for (QChar c : m_mask) {
        if (c != kPlace) {
            shown += c;
        } else {
            shown += next < m_typed.size() ? m_typed.at(next) : prompt;
            ++next;
        }
    }
    return shown;
}

QString MaskedNumber::number() const {
    if (!hasMask()) return m_typed.trimmed();
    if (m_typed.trimmed().isEmpty()) return QString();
    // The mask's delimiters are fixed: only typed characters count.
    QString shown;
    int next = 0;
    for (QChar c : m_mask) {
        // Tested before a delimiter is added, so none trails the last typed character: under
        // "&&&-&&", "ABC" stays "ABC" and "ABCD" gives "ABC-D".
        if (next >= m_typed.size()) break;
        if (c == kPlace)
            shown += m_typed.at(next++);
        else
            shown += c;
    }
    return shown.trimmed();
}

} // namespace itemwindow
