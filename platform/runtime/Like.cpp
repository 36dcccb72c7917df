/*
 * Matches a text against a wildcard pattern by consuming both from the front, one pattern element
 * at a time. Only "*" needs backtracking, which matchFrom() does by calling itself on the rest;
 * listTakes() decides the bracket lists.
 */
#include "Like.h"

namespace runtime {

namespace {

// Whether the list of a "[...]" (without its brackets) takes the character.
bool listTakes(QStringView list, QChar c) {
    bool negated = false;
    if (!list.isEmpty() && list.front() == QLatin1Char('!')) {
        negated = true;
        list = list.mid(1);
    }
    bool found = false;
    for (qsizetype i = 0; i < list.size() && !found; ++i) {
        // A "-" makes a range only with a character on both sides; first or last in the list it
        // stands for itself. In "a-c-" the range a to c is followed by a plain "-".
        if (i + 2 < list.size() && list[i + 1] == QLatin1Char('-')) {
            found = list[i] <= c && c <= list[i + 2];
            i += 2;
        } else {
            found = list[i] == c;
        }
    }
    return found != negated;
}

bool matchFrom(QStringView text, QStringView pattern) {
    while (!pattern.isEmpty()) {
        const QChar p = pattern.front();
        if (p == QLatin1Char('*')) {
            pattern = pattern.mid(1);
            // Tries the shortest run first, up to the whole rest of the text. For "*c" on "bcc",
            // skipping 0 fails on "b", skipping 1 leaves a "c" over, and skipping 2 matches.
            for (qsizetype skip = 0; skip <= text.size(); ++skip)
                if (matchFrom(text.mid(skip), pattern)) return true;
            return false;
        }
        if (p == QLatin1Char('[')) {
            const qsizetype close = pattern.indexOf(QLatin1Char(']'), 1);
            if (close < 0) return false;
            const QStringView list = pattern.mid(1, close - 1);
            pattern = pattern.mid(close + 1);
            // An empty list stands for no character at all.
            if (list.isEmpty()) continue;
            if (text.isEmpty() || !listTakes(list, text.front())) return false;
            text = text.mid(1);
            continue;
        }
        if (text.isEmpty()) return false;
        const QChar c = text.front();
        // Wildcards are special only outside brackets: "[#]" takes a "#" itself, since listTakes()
        // compares plain characters.
        const bool taken =
            p == QLatin1Char('?') ||
            (p == QLatin1Char('#') ? c >= QLatin1Char('0') && c <= QLatin1Char('9') : p == c);
        if (!taken) return false;
        text = text.mid(1);
        pattern = pattern.mid(1);
    }
    // The pattern must cover the whole text, so "ab" does not match "abc".
    return text.isEmpty();
}

} // namespace

bool like(const QString& text, const QString& pattern) {
    return matchFrom(text, pattern);
}

} // namespace runtime
