/*
 * Runs the run time's pattern match over a table of texts, where a pattern has to cover the whole
 * text and case counts.
 */
#include "platform/runtime/Like.h"

#include <gtest/gtest.h>

TEST(Like, PatternCharactersAndCase) {
    // "#" stands for one digit, so "#2" matches "22" but not a literal "#2", which needs "[#]2".
    // An empty list "[]" matches no character at all.
    const struct {
        const char* text;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"Office Laser 2", "*Laser*", true},
        {"Office Laser 2", "*laser*", false},
        {"Laser", "*Laser*", true},
        {"", "*", true},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"Printer 22", "*Printer #2*", true},
        {"Printer #2", "*Printer #2*", false},
        {"Printer #2", "*Printer [#]2*", true},
        {"b", "[a-c]", true},
        {"d", "[a-c]", false},
        {"d", "[!a-c]", true},
        {"x-y", "x[-]y", true},
        {"ab", "a[]b", true},
        {"a[b", "a[b", false}, // an open list is no pattern
        {"abc", "abc", true},
        {"abcd", "abc", false},
        {"aXbXc", "*X*X*", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(runtime::like(c.text, c.pattern), c.matches) << c.text << " like " << c.pattern;
}
