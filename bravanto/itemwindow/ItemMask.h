#pragma once
// The item number of a new own item as the ERP's item structure lays it out: up to ten
// segments of fixed length, a delimiter before the first and after each. The number box keeps
// the mask ('&' a place for one character, every other character a fixed delimiter) and the
// characters typed into its places; the mask's characters are our own, not an input-mask
// syntax, so every ERP separator is an ordinary fixed character.
#include <QString>
#include <array>
#include <functional>

namespace itemwindow {

using SeparatorTest = std::function<bool(QChar)>;

// One structure record (ERP view IC0320).
struct Structure {
    struct Position {
        int segment = 0; // 0: the position holds no segment
        int length = 0;
        int offset = 0; // characters before it in the formatted number, delimiters included
        bool validate = false;
        int delimiter = 1; // code of the delimiter after it
    };
    QString code;
    int delimiter0 = 1; // code of the delimiter before position 1
    std::array<Position, 10> positions{};

    // The view's record when no structure was read: every field 0.
    static Structure cleared();
};

// The delimiter character of an ERP delimiter code 1-9 (1: none); throws error 9 outside 1-9.
QString separatorOf(int code);

// The mask of a structure: its delimiters and a '&' per place of each used position.
QString buildMask(const Structure& structure);

// The characters of a clip text that are kept for a new mask: those that are no separators.
QString keptCharacters(const QString& clip, const SeparatorTest& isSeparator);

// What a new mask's places hold over the old characters kept: those characters, the places
// past them "x"; nothing when none were kept.
QString filledPlaces(const QString& mask, const QString& kept);

// The text trimmed and cut after its count-th character that is no separator (at least one
// character is taken); count is counted down as characters are taken.
QString TrimX(QString& text, int& count, const SeparatorTest& isSeparator);

// The value at a position of a formatted number: position 1 from the number's start, the
// others after their offset; short or empty where the number ends early.
QString segmentValue(const QString& number, int position, const Structure::Position& p);

// The number with the value at offset replaced by code, when the characters there equal value;
// unchanged when the number ends before the offset.
QString spliceSegment(const QString& number, int offset, const QString& value, const QString& code);

// What the number box holds: the mask and the characters typed into its places.
class MaskedNumber {
public:
    QString mask() const { return m_mask; }
    // A new mask keeps the typed characters that fit its places.
    void setMask(const QString& mask);
    void clear();

    // The entered characters without the mask's delimiters.
    QString clipText() const { return m_typed; }
    // Typed characters put into the places (the first ones that fit); free text without a mask.
    void setClipText(const QString& typed);
    int places() const;
    bool hasMask() const { return !m_mask.isEmpty(); }
    // One more character; false when every place is filled.
    bool type(QChar c);
    void backspace();
    // The characters of a text laid out by the mask that stand in its places.
    QString placesOf(const QString& formatted) const;

    // The content as shown: delimiters in their places, unfilled places as prompt.
    QString text(QChar prompt = QChar('_')) const;
    // The number up to and including its last entered character.
    QString number() const;

private:
    QString m_mask;
    QString m_typed;
};

} // namespace itemwindow
