// The item window's rules that need no window: the number mask and its cutting, segment
// splicing, a price row's profit and margin, and the command table.
#include "bravanto/itemwindow/ItemMask.h"
#include "bravanto/itemwindow/ItemPricing.h"
#include "bravanto/itemwindow/ItemState.h"
#include "platform/runtime/Error.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace itemwindow;

namespace {

// "-" and "." are the separators the ERP allows here; "#" is not.
bool allowed(QChar c) {
    return c == '-' || c == '.';
}

// Fills the positions in list order. A length of 0 marks an unused position and gives it segment
// 0; otherwise the segment is the 1-based place, since n is already raised. The lengths 2, 0, 3
// thus give the segments 1, 0 and 3.
Structure structure(int delimiter0, std::initializer_list<std::pair<int, int>> lengthsAndDelims) {
    Structure s;
    s.delimiter0 = delimiter0;
    int n = 0;
    for (const auto& [length, delimiter] : lengthsAndDelims) {
        Structure::Position& p = s.positions[size_t(n++)];
        p.segment = length == 0 ? 0 : n;
        p.length = length;
        p.delimiter = delimiter;
    }
    return s;
}

} // namespace

TEST(ItemMask, MasksFollowTheUsedPositionsAndTheirDelimiters) {
    const struct {
        Structure s;
        const char* mask;
    } cases[] = {
        {structure(1, {{4, 1}}), "&&&&"},
        {structure(1, {{3, 2}, {3, 1}}), "&&&-&&&"},
        {structure(9, {{2, 9}}), "#&&#"},
        // An unused position adds neither places nor its delimiter.
        {structure(1, {{2, 6}, {0, 2}, {3, 1}}), "&&.&&&"},
        {structure(7, {{1, 8}, {2, 5}}), "(&)&&*"},
    };
    // A mask is the sign of delimiter0, then for each used position one "&" per character and its
    // delimiter; delimiter 1 adds nothing. The last case reads "(", "&", ")", "&&", "*".
    for (const auto& c : cases)
        EXPECT_EQ(buildMask(c.s), c.mask) << c.mask;
    // Delimiters run from 1 to 9, so the values just outside must throw.
    EXPECT_THROW(separatorOf(0), runtime::Error);
    EXPECT_THROW(separatorOf(10), runtime::Error);
}

TEST(ItemMask, TypedCharactersFillThePlacesAndSurviveANewMask) {
    MaskedNumber number;
    number.setMask("&&&-&&&");
    for (QChar c : QString("AB12"))
        EXPECT_TRUE(number.type(c));
    // The mask's hyphen is passed over while typing: A, B and 1 fill the first group and 2 starts
    // the second. text() shows the open places as "_", number() leaves them out.
    EXPECT_EQ(number.clipText(), "AB12");
    EXPECT_EQ(number.text(), "AB1-2__");
    EXPECT_EQ(number.number(), "AB1-2");
    // Unfilled places are never part of the number.
    number.setMask("&&&&&&");
    EXPECT_EQ(number.number(), "AB12");
    // A shorter mask drops the characters that no longer fit, and type() returns false once every
    // place is filled.
    number.setMask("&&");
    EXPECT_EQ(number.clipText(), "AB");
    EXPECT_FALSE(number.type('C'));
    number.backspace();
    EXPECT_EQ(number.number(), "A");
    // Characters are taken by position, whatever they are: the mask "&&" has places 0 and 1, so
    // "#XY#" gives "#X".
    EXPECT_EQ(number.placesOf("#XY#"), "#X") << "positions of the mask's places";
    MaskedNumber free;
    // Without a mask the text is kept as it is, and only the blanks around it are dropped.
    free.setClipText("  FREE-1 ");
    EXPECT_EQ(free.number(), "FREE-1");
}

TEST(ItemMask, OldCharactersDropAllowedSeparatorsOnly) {
    EXPECT_EQ(keptCharacters("AB-12", allowed), "AB12");
    // "#" is no allowed separator here, so it counts as a character of the number and stays.
    EXPECT_EQ(keptCharacters("AB#12", allowed), "AB#12");
    EXPECT_EQ(keptCharacters("   ", allowed), "");
}

TEST(ItemMask, TrimXCutsAfterTheCountedCharacter) {
    const struct {
        const char* text;
        int count;
        const char* result;
        const char* trimmed;
    } cases[] = {
        {"AB-12", 3, "AB-1", "AB-12"},
        {"AB-12", 9, "AB-12", "AB-12"},
        {"  AB  ", 2, "AB", "AB"},
        {"AB-12-", 4, "AB-12", "AB-12-"},
        {"A#B", 2, "A#", "A#B"}, // "#" is not allowed here: it counts
        {"X", 1, "X", "X"},
    };
    for (const auto& c : cases) {
        // TrimX changes both arguments, trimming the text and counting down, so each case needs
        // its own variables. For "AB-12" and 3 it counts A, B and 1, passes over the hyphen and
        // returns "AB-1". A count beyond the characters returns the whole text.
        QString text = c.text;
        int count = c.count;
        EXPECT_EQ(TrimX(text, count, allowed), c.result) << c.text << " " << c.count;
        EXPECT_EQ(text, c.trimmed);
        EXPECT_LE(count, 0);
    }
}

TEST(ItemMask, SegmentValuesAndSplicing) {
    Structure::Position first{1, 2, 0, true, 2};
    // The third value is where the segment starts: in "FA-1234" the second one begins at 3, after
    // the two letters and the hyphen.
    Structure::Position second{2, 4, 3, true, 1};
    EXPECT_EQ(segmentValue("FA-1234", 1, first), "FA");
    EXPECT_EQ(segmentValue("FA-1234", 2, second), "1234");
    EXPECT_EQ(segmentValue("FA-12", 2, second), "12") << "a short number gives a short value";
    EXPECT_EQ(segmentValue("FA", 2, second), "");
    EXPECT_EQ(spliceSegment("ZZ-1234", 0, "ZZ", "FA"), "FA-1234");
    // The new value goes in only if the old one stands at exactly that place; otherwise the number
    // comes back unchanged.
    EXPECT_EQ(spliceSegment("FA-9999", 3, "9999", "0001"), "FA-0001");
    EXPECT_EQ(spliceSegment("FA-9999", 3, "8888", "0001"), "FA-9999") << "value not there";
    EXPECT_EQ(spliceSegment("FA", 3, "", "0001"), "FA") << "the number ends before the place";
}

TEST(ItemPricing, ProfitAndMarginOfAPriceRow) {
    // The margin's text depends on the decimal sign of the default locale, so it is fixed before
    // any text is compared.
    QLocale::setDefault(QLocale::c());
    // The margin is a hundred times the profit over the price: 93.125% exactly for 1.6 and 0.11.
    const struct {
        double base, cost, profit;
        const char* margin;
    } cases[] = {
        {10, 6, 4, "40.00%"},      {10, 12, -2, "-20.00%"},     {100, 75, 25, "25.00%"},
        {80, 100, -20, "-25.00%"}, {50, 0, 50, "100.00%"},      {0, 5, -5, ""},
        {-1, 0, -1, ""},           {1.6, 0.11, 1.49, "93.13%"},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(profit(c.base, c.cost), c.profit);
        // A price of zero or less has no margin, and its text is empty. For 1.6 and 0.11 the
        // profit is 1.49, and 93.125 is shown as 93.13, the half rounded up.
        EXPECT_EQ(marginText(c.base, c.cost), c.margin) << c.base << " " << c.cost;
    }
}

TEST(ItemState, CommandsFollowTheWindowsState) {
    const struct {
        ItemState state;
        bool filled, admin;
        Commands expected;
    } cases[] = {
        // Emptied: Save and Cancel stay as they were.
        {ItemState::Empty, true, true, {.newItem = true, .itemFinder = true}},
        {ItemState::New,
         false,
         true,
         {.save = false, .cancel = true, .fields = true, .structureCode = true}},
        {ItemState::New,
         true,
         true,
         {.save = true, .cancel = true, .fields = true, .structureCode = true}},
        {ItemState::Stored,
         true,
         true,
         {.refresh = true,
          .newItem = true,
          .save = true,
          .cancel = false,
          .deleteItem = true,
          .exportItem = true,
          .fields = true,
          .itemFinder = true}},
        {ItemState::Stored,
         false,
         false,
         {.refresh = true,
          .newItem = true,
          .save = false,
          .cancel = false,
          .exportItem = true,
          .fields = true,
          .itemFinder = true}},
    };
    for (const auto& c : cases) {
        // A new item can be saved only when filled, but cancelled either way. A stored one with
        // both flags off loses Save and Delete and keeps refresh, export and its fields.
        const Commands got = commandsFor(c.state, c.filled, c.admin);
        const Commands& want = c.expected;
        SCOPED_TRACE(int(c.state));
        // The members are compared one by one, so that a failure names the command that differs.
        // Those left out of an expected value keep the defaults of Commands.
        EXPECT_EQ(got.refresh, want.refresh);
        EXPECT_EQ(got.newItem, want.newItem);
        EXPECT_EQ(got.save, want.save);
        EXPECT_EQ(got.cancel, want.cancel);
        EXPECT_EQ(got.deleteItem, want.deleteItem);
        EXPECT_EQ(got.exportItem, want.exportItem);
        EXPECT_EQ(got.fields, want.fields);
        EXPECT_EQ(got.structureCode, want.structureCode);
        EXPECT_EQ(got.itemFinder, want.itemFinder);
    }
}
