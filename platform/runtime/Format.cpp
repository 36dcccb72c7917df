#include "Format.h"

#include "DecimalDigits.h"
#include "Numbers.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <vector>

namespace runtime {
namespace {
// One element of a parsed pattern: a placeholder or a literal text.
struct Token {
    enum Kind { Zero, Hash, Point, Literal, Percent } kind;
    QString text;
};

struct Pattern {
    std::vector<Token> tokens;
    bool grouping = false;
    int scaleThousands = 0; // "," right before the decimal mark or the end divides by 1000
    int percentCount = 0;
    std::vector<Token::Kind> wholeKinds;   // placeholders before the decimal mark
    std::vector<Token::Kind> decimalKinds; // and after it
    bool plainAmount = false; // written from the rounded value (isPlainAmount)
};

Pattern parse(const QString& pattern) {
    Pattern p;
    bool afterPoint = false;
    int pendingCommas = 0; // commas met since the last whole-part placeholder
    bool sawDigit = false;
    auto literal = [&](const QString& s) { p.tokens.push_back({Token::Literal, s}); };
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == '0' || c == '#') {
            if (pendingCommas > 0 && sawDigit && !afterPoint) p.grouping = true;
            pendingCommas = 0;
            sawDigit = true;
            const Token::Kind kind = c == '0' ? Token::Zero : Token::Hash;
            p.tokens.push_back({kind, QString()});
            (afterPoint ? p.decimalKinds : p.wholeKinds).push_back(kind);
        } else if (c == ',') {
            if (!afterPoint) ++pendingCommas;
        } else if (c == '.') {
            if (afterPoint) {
                literal(".");
                continue;
            }
            if (sawDigit) p.scaleThousands += pendingCommas;
            pendingCommas = 0;
            afterPoint = true;
            p.tokens.push_back({Token::Point, QString()});
        } else if (c == '%') {
            ++p.percentCount;
            p.tokens.push_back({Token::Percent, QString()});
        } else if (c == '\\' && i + 1 < pattern.size()) {
            literal(QString(pattern[++i]));
        } else if (c == '"') {
            int end = pattern.indexOf('"', i + 1);
            if (end < 0) end = int(pattern.size());
            literal(pattern.mid(i + 1, end - i - 1));
            i = end;
        } else {
            literal(QString(c));
        }
    }
    if (!afterPoint && sawDigit) p.scaleThousands += pendingCommas;
    return p;
}

// The patterns of amounts ("0", "0.00", "#,##0.00"): whole placeholders ending in their only
// "0", a decimal mark only before "0" decimals, and nothing else.
bool isPlainAmount(const Pattern& p) {
    if (p.percentCount > 0 || p.scaleThousands > 0) return false;
    if (p.wholeKinds.empty() || p.wholeKinds.back() != Token::Zero ||
        std::count(p.wholeKinds.begin(), p.wholeKinds.end(), Token::Zero) != 1)
        return false;
    if (!std::all_of(p.decimalKinds.begin(), p.decimalKinds.end(),
                     [](Token::Kind k) { return k == Token::Zero; }))
        return false;
    const auto point = std::find_if(p.tokens.begin(), p.tokens.end(),
                                    [](const Token& t) { return t.kind == Token::Point; });
    if ((point != p.tokens.end()) != !p.decimalKinds.empty()) return false;
    return std::all_of(p.tokens.begin(), p.tokens.end(), [](const Token& t) {
        return t.kind == Token::Zero || t.kind == Token::Hash || t.kind == Token::Point;
    });
}

// Patterns are few and asked for again and again (every amount shown): each is parsed once.
const Pattern& parsed(const QString& pattern) {
    constexpr qsizetype kMostKept = 64;
    thread_local QHash<QString, Pattern> kept;
    if (const auto it = kept.constFind(pattern); it != kept.cend()) return it.value();
    if (kept.size() >= kMostKept) kept.clear();
    Pattern p = parse(pattern);
    p.plainAmount = isPlainAmount(p);
    return kept.insert(pattern, std::move(p)).value();
}

// A count of units of the last decimal as digits, the decimal mark before the last decimals.
QString unitsText(quint64 units, int decimals, QChar point) {
    static constexpr quint64 kUnit[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    Q_ASSERT(decimals >= 0 && decimals < int(std::size(kUnit)));
    QString text;
    text.reserve(24);
    detail::appendDigits(text, units / kUnit[decimals]);
    if (decimals == 0) return text;
    text += point;
    detail::appendDigits(text, units % kUnit[decimals], decimals);
    return text;
}

// Such a pattern's text of v written from the value rounded as the digits would round it:
// below 10^15 units of the last decimal the rounded value prints back as that decimal.
std::optional<QString> plainAmountText(double v, const Pattern& p, QChar point, QChar group,
                                       QChar minus) {
    static constexpr double kScale[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    const int decimals = int(p.decimalKinds.size());
    if (decimals > 6) return std::nullopt;
    const double rounded = roundAway(v, decimals);
    if (!(std::fabs(rounded) < 1e15 / kScale[decimals])) return std::nullopt;
    QString text =
        unitsText(quint64(std::llround(std::fabs(rounded) * kScale[decimals])), decimals, point);
    const qsizetype wholeEnd = decimals > 0 ? text.size() - decimals - 1 : text.size();
    if (p.grouping)
        for (qsizetype at = wholeEnd - 3; at > 0; at -= 3)
            text.insert(at, group);
    if (rounded < 0) text.prepend(minus);
    return text;
}

QString render(double v, const QString& pattern, QChar point, QChar group, QChar minus) {
    const Pattern& p = parsed(pattern);
    if (p.plainAmount)
        if (std::optional<QString> text = plainAmountText(v, p, point, group, minus))
            return *std::move(text);
    detail::Decimal d = detail::toDecimal(v);
    d = detail::scaled(d, 2 * p.percentCount - 3 * p.scaleThousands);
    const int decimals = int(p.decimalKinds.size());
    d = detail::roundDecimal(d, decimals, detail::Tie::AwayFromZero);
    const QString whole = QString::fromStdString(detail::wholeDigits(d));
    const QString fraction = QString::fromStdString(detail::fractionDigits(d, decimals));

    // The text of each whole-part placeholder: digits fill them from the right, the leftmost
    // takes every digit left over, grouped by thousands when asked.
    const int wholeSlots = int(p.wholeKinds.size());
    std::vector<QString> slotText(static_cast<size_t>(wholeSlots));
    int digitIndex = int(whole.size()) - 1;
    int written = 0;
    auto put = [&](QString& into, QChar digit) {
        if (p.grouping && written > 0 && written % 3 == 0) into.prepend(group);
        into.prepend(digit);
        ++written;
    };
    for (int slot = wholeSlots - 1; slot >= 0; --slot) {
        QString& text = slotText[size_t(slot)];
        if (digitIndex >= 0) {
            put(text, whole[digitIndex--]);
            if (slot == 0)
                while (digitIndex >= 0)
                    put(text, whole[digitIndex--]);
        } else if (p.wholeKinds[size_t(slot)] == Token::Zero) {
            put(text, '0');
        }
    }

    // Trailing "#" decimals drop the trailing zeros of the fraction.
    int lastShownDecimal = decimals;
    while (lastShownDecimal > 0 && p.decimalKinds[size_t(lastShownDecimal - 1)] == Token::Hash &&
           fraction[lastShownDecimal - 1] == '0')
        --lastShownDecimal;

    QString out;
    int wholeSlot = 0;
    int fracIndex = 0;
    bool afterPoint = false;
    for (const Token& t : p.tokens) {
        switch (t.kind) {
        case Token::Zero:
        case Token::Hash:
            if (!afterPoint) {
                out += slotText[size_t(wholeSlot++)];
            } else {
                if (fracIndex < lastShownDecimal) out += fraction[fracIndex];
                ++fracIndex;
            }
            break;
        case Token::Point:
            afterPoint = true;
            out += point;
            break;
        case Token::Percent:
            out += '%';
            break;
        case Token::Literal:
            out += t.text;
            break;
        }
    }
    if (wholeSlots == 0 && !whole.isEmpty())
        out.prepend(whole); // a pattern without whole placeholders still shows the whole part
    if (d.negative) out.prepend(minus);
    return out;
}
} // namespace

QString format(double v, const QString& pattern) {
    return render(v, pattern, '.', ',', '-');
}

QString format(double v, const QString& pattern, const QLocale& locale) {
    const QString point = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    const QString minus = locale.negativeSign();
    return render(v, pattern, point.isEmpty() ? QChar('.') : point.at(0),
                  group.isEmpty() ? QChar(',') : group.at(0),
                  minus.isEmpty() ? QChar('-') : minus.at(0));
}

} // namespace runtime
