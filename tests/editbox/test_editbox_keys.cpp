// Typing into the box: which keys each kind takes, converts or refuses.
#include "EditboxFixture.h"

#include <QClipboard>
#include <QKeyEvent>

namespace {

// One row of the typing table: the state of the box before the keys, then what is expected after
// them. The text, beeps and lastKey together tell three outcomes apart. A key that is taken
// reports its code after conversion, so an 'a' in an upper case box reports 'A'. An ignored key
// reports its code and is silent, but the text stays, like the 3 of "13" typed as a month. A
// refused key beeps and reports 0.
struct KeyCase {
    const char* name;
    int editType;
    int decimals;
    QString start;
    int caret; // -1: at the end
    // The selection runs forward from the caret: in "+53" with caret 2 and length 1 the 3 is
    // selected, so the refused minus leaves "+5".
    int selLength;
    QString typed;
    QString text;      // after the keys
    int beeps;         // how many keys were refused
    int lastKey;       // what the host's KeyPress saw last
    int caretAfter;    // -1: not checked
    // Zero means no limit. Rows that leave this member out get the 0 from its initialiser, which
    // works only while it stands behind the members that every row fills in.
    int maxLength = 0; // MaxLength of the box
};

// googletest constructs a new fixture object for each row, unlike the loops further down, which
// run a whole table on one box.
class TypingTest : public EditboxTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(TypingTest, KeysGiveTextBeepAndReportedKey) {
    const KeyCase& c = GetParam();
    box->setEditType(c.editType);
    box->setDecimals(c.decimals);
    box->setMaxLength(c.maxLength);
    // A negative caret becomes the length of the start text, so "abc" with -1 is entered at 3. The
    // cast makes both branches of the conditional an int.
    enter(c.start, c.caret < 0 ? int(c.start.size()) : c.caret, c.selLength);
    QTest::keyClicks(box, c.typed);
    EXPECT_EQ(box->text(), c.text);
    EXPECT_EQ(beeps, c.beeps);
    // One report is expected for each typed character, refused ones included: ".." in a numeric
    // box gives two reports and one beep. This is an ASSERT because last() must not be called on
    // an empty list.
    ASSERT_EQ(keys.size(), c.typed.size());
    EXPECT_EQ(keys.last(), c.lastKey);
    // 0 is a real caret position, expected by NumericLetterRemovesSelection, so only a negative
    // value can stand for "not checked".
    if (c.caretAfter >= 0) {
        EXPECT_EQ(box->SelStart(), c.caretAfter);
    }
}

using T = TeskEditbox;
// The date and time rows rest on whether a digit can still begin a two-digit number. In "572026"
// the 5 cannot start a month, so it becomes "05/" at once; the 7 becomes "07/" and the year
// follows, giving "05/07/2026" with the caret at 10. A 1 could become 10 to 12, so it waits. In
// "945p" the 9 gives "09:", the 4 waits, the 5 completes "09:45 " and the p adds "PM". The member
// names are test names, so a new row needs a name not yet used in this table.
const KeyCase kCases[] = {
    // Normal: any key within MaxLength.
    {"NormalTakesAnyKey", T::Normal, 0, "ab", 1, 0, "x", "axb", 0, 'x', 2},
    {"NormalRefusesBeyondMaxLength", T::Normal, 0, "abc", -1, 0, "d", "abc", 1, 0, 3, 3},
    {"NormalWithoutMaxLength", T::Normal, 0, "abc", -1, 0, "d", "abcd", 0, 'd', 4},
    {"OutOfRangeKindActsNormal", 13, 0, "", -1, 0, "a.-", "a.-", 0, '-', 3},
    // Numeric.
    {"NumericDigits", T::Numeric, 0, "", -1, 0, "12", "12", 0, '2', 2},
    {"NumericPointFirstGetsZero", T::Numeric, 0, "", -1, 0, ".", "0.", 0, '.', 2},
    {"NumericSecondPointBeeps", T::Numeric, 0, "", -1, 0, "..", "0.", 1, 0, -1},
    {"NumericPointBehindCaretStillCounts", T::Numeric, 0, "12.5", 2, 0, ".", "12.5", 1, 0, -1},
    {"NumericPointFirstDropsTheRest", T::Numeric, 0, "12", 0, 0, ".", "0.", 0, '.', 2},
    {"NumericLetterRemovesSelection", T::Numeric, 0, "123", 0, 3, "x", "", 1, 0, 0},
    {"NumericMinusRefused", T::Numeric, 0, "5", -1, 0, "-", "5", 1, 0, -1},
    // Numeric Signed.
    {"SignedDigitsGetPlus", T::NumericSigned, 0, "", -1, 0, "53", "+53", 0, '3', 3},
    {"SignedMinusThenDigit", T::NumericSigned, 0, "", -1, 0, "-5", "-5", 0, '5', 2},
    {"SignedSecondMinusBeeps", T::NumericSigned, 0, "", -1, 0, "-5-", "-5", 1, 0, -1},
    {"SignedSignBehindTheDigits", T::NumericSigned, 0, "5", -1, 0, "-", "5-", 0, '-', 2},
    {"SignedRefusedSignRemovesSelection", T::NumericSigned, 0, "+53", 2, 1, "-", "+5", 1, 0, 2},
    {"SignedDigitInFrontOfSignGetsPlus", T::NumericSigned, 0, "-5", 0, 0, "3", "+3-5", 0, '3', 4},
    {"SignedPointFirstDropsTheRest", T::NumericSigned, 0, "-5", 0, 0, ".", "0.", 0, '.', 2},
    // Numeric With Symbols.
    {"SymbolsTakePunctuation", T::NumericWithSymbols, 0, "", -1, 0, "(1)-2", "(1)-2", 0, '2', 5},
    {"SymbolsRefuseLetters", T::NumericWithSymbols, 0, "12", -1, 0, "a", "12", 1, 0, -1},
    // Date MM/DD/YY.
    {"DateMonthDigitGetsZeroAndSlash", T::DateMMDDYY, 0, "", -1, 0, "5", "05/", 0, '5', 3},
    {"DateWholeDate", T::DateMMDDYY, 0, "", -1, 0, "572026", "05/07/2026", 0, '6', 10},
    {"DateMonthOver12Ignored", T::DateMMDDYY, 0, "", -1, 0, "13", "1", 0, '3', -1},
    {"DateDoubleZeroMonthIgnored", T::DateMMDDYY, 0, "", -1, 0, "00", "0", 0, '0', -1},
    {"DateSlashPadsMonth", T::DateMMDDYY, 0, "", -1, 0, "1/", "01/", 0, '/', -1},
    {"DateSlashPadsDay", T::DateMMDDYY, 0, "12/", -1, 0, "5/", "12/05/", 0, '/', -1},
    {"DateDayDigitGetsZeroAndSlash", T::DateMMDDYY, 0, "12/", -1, 0, "5", "12/05/", 0, '5', -1},
    {"DateDayOver31Ignored", T::DateMMDDYY, 0, "12/", -1, 0, "32", "12/3", 0, '2', -1},
    {"DateDay31Taken", T::DateMMDDYY, 0, "12/", -1, 0, "31", "12/31/", 0, '1', 6},
    {"DateYearZeroIgnored", T::DateMMDDYY, 0, "12/25/000", -1, 0, "0", "12/25/000", 0, '0', -1},
    {"DateNoEleventhDigit", T::DateMMDDYY, 0, "12/25/2026", -1, 0, "1", "12/25/2026", 0, '1', -1},
    {"DateDropsTail", T::DateMMDDYY, 0, "12/25/2026", 3, 0, "0", "12/0", 0, '0', 4},
    {"DateLetterBeeps", T::DateMMDDYY, 0, "", -1, 0, "x", "", 1, 0, -1},
    // Time HH:MM.
    {"TimeWhole", T::TimeHHMM, 0, "", -1, 0, "945p", "09:45 PM", 0, 'p', -1},
    {"TimeHourDigit", T::TimeHHMM, 0, "", -1, 0, "9", "09:", 0, '9', -1},
    {"TimeMinutesEndWithSpace", T::TimeHHMM, 0, "", -1, 0, "945", "09:45 ", 0, '5', -1},
    {"TimeMinuteSixStartsTwoDigits", T::TimeHHMM, 0, "09:", -1, 0, "60", "09:60 ", 0, '0', -1},
    {"TimeMinuteSevenIsOneDigit", T::TimeHHMM, 0, "09:", -1, 0, "7", "09:07 ", 0, '7', -1},
    {"TimeHour13Ignored", T::TimeHHMM, 0, "", -1, 0, "13", "1", 0, '3', -1},
    {"TimeOtherKeyBeeps", T::TimeHHMM, 0, "", -1, 0, "x", "", 1, 0, -1},
    // Currency.
    {"CurrencyDecFullDecimalsIgnored", T::CurrencyDec, 2, "12.34", -1, 0, "5", "12.34", 0, '5', 5},
    {"CurrencyDecMoreDecimalsAllowed", T::CurrencyDec, 3, "12.34", -1, 0, "5", "12.345", 0, '5', 6},
    {"CurrencyDigitsBeforePointFree", T::CurrencyDec, 2, "12.34", 0, 0, "9", "912.34", 0, '9', 1},
    {"CurrencyPointFirstKeepsDigits", T::CurrencySys, 0, "25", 0, 0, ".", "0.25", 0, '.', 2},
    {"CurrencySecondPointBeeps", T::CurrencySys, 0, "2.5", -1, 0, ".", "2.5", 1, 0, -1},
    {"CurrencyPointInFrontOfAPoint", T::CurrencySys, 0, "2.5", 0, 0, ".", "0.2.5", 0, '.', 2},
    {"CurrencyMinusAtStart", T::CurrencySys, 0, "", -1, 0, "-5", "-5", 0, '5', 2},
    {"CurrencyMinusBehindTheDigits", T::CurrencySys, 0, "12", -1, 0, "-", "12-", 0, '-', 3},
    {"CurrencyMinusInTheMiddle", T::CurrencyDec, 2, "12", 1, 0, "-", "1-2", 0, '-', 2},
    {"CurrencyDigitInFrontOfMinus", T::CurrencySys, 0, "-5", 0, 0, "3", "3-5", 0, '3', 1},
    {"CurrencyPointInFrontOfMinus", T::CurrencyDec, 2, "-5", 0, 0, ".", "0.-5", 0, '.', 2},
    {"CurrencySecondMinusBeeps", T::CurrencySys, 0, "-5", -1, 0, "-", "-5", 1, 0, -1},
    {"CurrencyLetterBeeps", T::CurrenyWithSymbol, 0, "12", 1, 0, "a", "12", 1, 0, 1},
    // Percent.
    {"PercentDigitsAndPoint", T::Percent, 0, "", -1, 0, "12.5", "12.5", 0, '5', 4},
    {"PercentPointFirst", T::Percent, 0, "", -1, 0, ".5", "0.5", 0, '5', 3},
    {"PercentPointAfterCaretBeeps", T::Percent, 0, "1.5", 0, 0, ".", "1.5", 1, 0, -1},
    {"PercentSignsBeep", T::Percent, 0, "5", -1, 0, "-%", "5", 2, 0, -1},
    // Case kinds.
    {"UppercaseConverts", T::Uppercase, 0, "", -1, 0, "a", "A", 0, 'A', 1},
    {"UppercaseKeepsOthers", T::Uppercase, 0, "", -1, 0, "b-1", "B-1", 0, '1', 3},
    // Only "Normal" holds to MaxLength while typing.
    {"UppercaseIgnoresMaxLength", T::Uppercase, 0, "AB", -1, 0, "c", "ABC", 0, 'C', 3, 2},
    {"NumericIgnoresMaxLength", T::Numeric, 0, "12", -1, 0, "3", "123", 0, '3', 3, 2},
    {"DateIgnoresMaxLength", T::DateMMDDYY, 0, "05/", -1, 0, "7", "05/07/", 0, '7', 6, 3},
    {"CurrencyIgnoresMaxLength", T::CurrencySys, 0, "1.5", -1, 0, "0", "1.50", 0, '0', 4, 3},
    {"LowercaseConverts", T::Lowercase, 0, "", -1, 0, "Q", "q", 0, 'q', 1},
    // Date Sys takes anything; the check is on leaving.
    {"DateSysTakesAnyKey", T::DateSys, 0, "", -1, 0, "1/5/x", "1/5/x", 0, 'x', 5},
};

// The lambda takes the test's name from the row instead of its index. googletest accepts only
// letters, digits and underscores there, and refuses duplicates.
INSTANTIATE_TEST_SUITE_P(Kinds, TypingTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Keys that act alike for every kind.

TEST_F(EditboxTest, BackspaceCases) {
    // Backspace takes the selection and also the character in front of it, unless the selection is
    // the whole text or starts at 0. In "abcd" with caret 2 and length 1 the c is selected and the
    // b goes with it, which leaves "ad" and the caret at 1. In the row of spaces the text stays
    // but the caret still moves from 2 to 1.
    struct Case {
        const char* name;
        QString start;
        int caret, sel;
        QString text;
        int caretAfter;
    } cases[] = {
        {"whole text selected", "abcd", 0, 4, "", 0},
        {"the selection and the character in front go", "abcd", 2, 1, "ad", 1},
        {"a selection at the start goes alone", "abcd", 0, 2, "cd", 0},
        {"character in front", "abcd", 2, 0, "acd", 1},
        {"nothing in front", "abcd", 0, 0, "abcd", 0},
        {"spaces stay", "   ", 2, 0, "   ", 1},
    };
    for (const Case& c : cases) {
        // The rows share the same check lines, so a failure can be traced to its row only by this
        // name.
        SCOPED_TRACE(c.name);
        enter(c.start, c.caret, c.sel);
        QTest::keyClick(box, Qt::Key_Backspace);
        EXPECT_EQ(box->text(), c.text);
        EXPECT_EQ(box->SelStart(), c.caretAfter);
        EXPECT_EQ(beeps, 0);
        // The key is reported as 8 even where nothing could be deleted. The list must hold this
        // row's key alone, so the loop depends on enter() starting the list afresh.
        EXPECT_EQ(keys, QList<int>{8});
    }
}

// Ctrl with a letter goes to the rules of the numeric, date, time, currency and percent kinds like
// any key
// they do not take: refused with a beep and reported as 0, the numeric kinds removing the
// selection, and the box counts as changed, so that leaving it formats the text. The kinds that
// would take the key into the text type nothing.
TEST_F(EditboxTest, CtrlLetterKeysGoToTheRulesOfTheKind) {
    using T = TeskEditbox;
    // The first row shows the whole path: in "123" the 2 is selected, Ctrl+B is refused but
    // removes it, "13" stays, and leaving formats that to "13.00". The last two rows report 2, the
    // control code of B as the second letter of the alphabet, and change nothing.
    const struct {
        const char* name;
        int editType;
        int decimals;
        QString start;
        int caret, sel;
        QString text;
        int beeps;
        int reported;
        QString left;
    } cases[] = {
        {"numeric", T::Numeric, 2, "123", 1, 1, "13", 1, 0, "13.00"},
        {"numeric signed", T::NumericSigned, 2, "+5", 2, 0, "+5", 1, 0, "+5.00"},
        {"currency", T::CurrencyDec, 2, "12", 2, 0, "12", 1, 0, "12.00"},
        {"percent", T::Percent, 0, "12.5", 4, 0, "12.5", 1, 0, "12.50%"},
        {"date", T::DateMMDDYY, 0, "05/07/2026", 10, 0, "05/07/2026", 1, 0, "05/07/2026"},
        {"time", T::TimeHHMM, 0, "09:45 PM", 8, 0, "09:45 PM", 1, 0, "09:45 PM"},
        {"normal", T::Normal, 0, "ab", 2, 0, "ab", 0, 2, "ab"},
        {"upper case", T::Uppercase, 0, "AB", 2, 0, "AB", 0, 2, "AB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        box->setEditType(c.editType);
        box->setDecimals(c.decimals);
        enter(c.start, c.caret, c.sel);
        ctrlKey(Qt::Key_B);
        EXPECT_EQ(box->text(), c.text);
        EXPECT_EQ(beeps, c.beeps);
        // Exactly one report is expected, so pressing Control itself must not show up as a key of
        // its own.
        ASSERT_EQ(keys.size(), 1);
        EXPECT_EQ(keys.last(), c.reported);
        // The refused key does not hold the user in the box. The text after leaving is what
        // reveals the change mark: a text that only the host has set is left unformatted, as
        // TextSetByHostIsNotFormatted checks.
        EXPECT_TRUE(leaveByTab());
        EXPECT_EQ(box->text(), c.left);
    }
}

// Ctrl+Backspace is the character 127, not a word deleted: the numeric kinds refuse it as any
// other key, the kinds that take any key type nothing for it.
TEST_F(EditboxTest, CtrlBackspaceDeletesNoWord) {
    using T = TeskEditbox;
    // The caret stands at the end of "abc def", where a plain line edit would delete "def" on this
    // key. The numeric row has a selection, because there the refusal still alters the text.
    const struct {
        const char* name;
        int editType;
        QString start;
        int caret, sel;
        QString text;
        int beeps;
        int reported;
    } cases[] = {
        {"normal", T::Normal, "abc def", 7, 0, "abc def", 0, 127},
        {"upper case", T::Uppercase, "ABC DEF", 7, 0, "ABC DEF", 0, 127},
        {"numeric, the selection removed", T::Numeric, "123", 1, 1, "13", 1, 0},
        {"currency", T::CurrencySys, "12.5", 4, 0, "12.5", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        box->setEditType(c.editType);
        enter(c.start, c.caret, c.sel);
        ctrlKey(Qt::Key_Backspace);
        EXPECT_EQ(box->text(), c.text);
        EXPECT_EQ(beeps, c.beeps);
        ASSERT_EQ(keys.size(), 1);
        EXPECT_EQ(keys.last(), c.reported);
    }
}

TEST_F(EditboxTest, EnterNeverChangesTheTextAndReachesTheHost) {
    // A numeric box is used because it refuses keys it does not take, so the silence and the code
    // 13 show that Enter is exempt from the rules of the kind.
    box->setEditType(TeskEditbox::Numeric);
    enter("12", 1);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->text(), "12");
    EXPECT_EQ(keys, QList<int>{13});
    EXPECT_EQ(beeps, 0);
}

// Escape works in two steps: the first brings back the text the box had when it was entered and
// selects it, and the second, with that text already showing, puts in DefaultText.
TEST_F(EditboxTest, EscapeRestoresEntryTextThenDefaultText) {
    enter("start", 5);
    QTest::keyClicks(box, "xy");
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(box->text(), "start");
    EXPECT_EQ(box->selectedText(), "start");
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(box->text(), ""); // DefaultText is empty

    box->setDefaultText("dflt");
    enter("start", 5);
    QTest::keyClick(box, Qt::Key_Escape);
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(box->text(), "dflt");

    // DefaultText is still "dflt" from the step above, so "start" surviving the second Escape is
    // due to this switch and not to an empty default.
    box->setUseDefaultText(false);
    enter("start", 5);
    QTest::keyClicks(box, "z");
    QTest::keyClick(box, Qt::Key_Escape);
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(box->text(), "start");
    EXPECT_EQ(keys.last(), 27);
}

TEST_F(EditboxTest, LockedBoxChangesNothingAndReportsTheKey) {
    QApplication::clipboard()->setText("before");
    box->setLocked(true);
    // The whole text is selected, so an accepted x would replace it and an accepted cut would
    // empty it.
    enter("abc", 0, 3);
    QTest::keyClicks(box, "x");
    ctrlKey(Qt::Key_C);
    ctrlKey(Qt::Key_X);
    EXPECT_EQ(box->text(), "abc");
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    // A locked box reports the real codes, 3 for Ctrl+C and 24 for Ctrl+X, where a refused key
    // would report 0. The extra brackets keep the commas of the list from splitting the macro's
    // arguments.
    EXPECT_EQ(keys, (QList<int>{'x', 3, 24}));
    EXPECT_EQ(beeps, 0);
}

// Clipboard keys: a pasted text is tested by the kind.

struct PasteCase {
    const char* name;
    int editType;
    // The caret is put behind this text, so the clipboard's text is appended to it.
    QString start;
    QString clip;
    QString text;
    int beeps;
    int maxLength = 0;
};

// A suite of its own, because a parameterised fixture takes one row type and the paste rows differ
// from the typing rows.
class PasteTest : public EditboxTest, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(PasteTest, CtrlVTestsThePastedText) {
    const PasteCase& c = GetParam();
    box->setEditType(c.editType);
    box->setMaxLength(c.maxLength);
    enter(c.start, int(c.start.size()));
    QApplication::clipboard()->setText(c.clip);
    ctrlKey(Qt::Key_V);
    EXPECT_EQ(box->text(), c.text);
    EXPECT_EQ(beeps, c.beeps);
    // Ctrl+V is reported as 22 whether the paste is kept or undone, so a refused paste shows only
    // in the beep and the text.
    EXPECT_EQ(keys, QList<int>{22});
}

// A paste is judged as a whole. With a limit of 4, "ab" and "cdef" would make six characters, so
// everything pasted is undone rather than cut to "abcd", while "cd" fills the limit exactly and is
// kept. Pasting also differs from typing: a pasted "12.50" gets a plus in a currency box, but
// typed digits do not.
const PasteCase kPastes[] = {
    {"NumericDropsSigns", T::Numeric, "", "-12", "12", 0},
    {"NumericRefusesWords", T::Numeric, "7", "abc", "7", 1},
    {"SignedGetsPlus", T::NumericSigned, "", "12", "+12", 0},
    {"CurrencyGetsPlus", T::CurrencySys, "", "12.50", "+12.50", 0},
    {"CurrencyKeepsOnePlus", T::CurrencySys, "+12", "5", "+125", 0},
    // The restored text is a change of its own and gets its sign like any other.
    {"CurrencyRefusesWords", T::CurrencyDec, "3", "twelve", "+3", 1},
    {"DateRefusesNonDate", T::DateMMDDYY, "", "02/30/2025", "", 1},
    {"DateTakesDate", T::DateMMDDYY, "", "02/28/2025", "02/28/2025", 0},
    {"UppercaseArrivesInCapitals", T::Uppercase, "A", "bc", "ABC", 0},
    {"LowercaseArrivesSmall", T::Lowercase, "", "AbC", "abc", 0},
    {"NormalTakesAnything", T::Normal, "x", "yz", "xyz", 0},
    {"OverLongPasteUndone", T::Normal, "ab", "cdef", "ab", 1, 4},
    {"PasteThatFitsTaken", T::Normal, "ab", "cd", "abcd", 0, 4},
};

INSTANTIATE_TEST_SUITE_P(Kinds, PasteTest, ::testing::ValuesIn(kPastes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditboxTest, PasteLeavesTheCaretBehindThePastedText) {
    // Also where the kind's test rewrote the text and put the caret at its end.
    box->setEditType(TeskEditbox::Uppercase);
    // The caret stands between A and D, so two pasted characters must leave it at 1 + 2 = 3. A
    // caret left at the end of the rewritten text would be at 4.
    enter("AD", 1);
    QApplication::clipboard()->setText("bc");
    ctrlKey(Qt::Key_V);
    EXPECT_EQ(box->text(), "ABCD");
    EXPECT_EQ(box->SelStart(), 3);
}

TEST_F(EditboxTest, CutAndCopyUseTheSelection) {
    enter("abcdef", 2, 2);
    ctrlKey(Qt::Key_C);
    EXPECT_EQ(QApplication::clipboard()->text(), "cd");
    EXPECT_EQ(box->text(), "abcdef");
    // The start is set before the length because the length counts from it: 0 and 2 select "ab".
    box->setSelStart(0);
    box->setSelLength(2);
    ctrlKey(Qt::Key_X);
    EXPECT_EQ(QApplication::clipboard()->text(), "ab");
    EXPECT_EQ(box->text(), "cdef");
    EXPECT_EQ(box->SelStart(), 0);
}

TEST_F(EditboxTest, SecondVWithControlStillHeldPastesNothing) {
    QApplication::clipboard()->setText("zz");
    enter("a", 1);
    // Control goes down once; V is pressed twice.
    QTest::keyPress(box, Qt::Key_Control);
    // The events are built by hand because QTest::keyClick with a modifier also presses and
    // releases Control around the key, and the test needs Control to stay down between the two
    // presses.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, "v");
    // V is let go between the presses, so the second paste is held back by Control still being
    // down and not by V being held.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier, "v");
    QApplication::sendEvent(box, &press);
    QApplication::sendEvent(box, &release);
    EXPECT_EQ(box->text(), "azz");
    QKeyEvent press2(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, "v");
    QApplication::sendEvent(box, &press2);
    EXPECT_EQ(box->text(), "azz");
    // The second V pastes nothing but is still reported to the host.
    EXPECT_EQ(keys, (QList<int>{22, 22}));
    QTest::keyRelease(box, Qt::Key_Control);
}

TEST_F(EditboxTest, PasswordNeverReachesTheClipboard) {
    // A known text on the clipboard makes an unwanted copy visible.
    QApplication::clipboard()->setText("before");
    box->setPasswordChar("*");
    enter("secret", 0, 6);
    ctrlKey(Qt::Key_C);
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    ctrlKey(Qt::Key_X);
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    // Cutting still removes the selected password; it only skips the copy.
    EXPECT_EQ(box->text(), "");
}

TEST_F(EditboxTest, HostKeyDownCanTakeANonCharacterKey) {
    enter("abc", 0);
    // The code arrives by reference, and setting it to 0 takes the key away from the box. With the
    // caret at 0, Delete would otherwise remove the a.
    QObject::connect(box, &TeskEditbox::KeyDown, box, [](int& code, int&) {
        if (code == 46) code = 0; // Delete
    });
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(box->text(), "abc");
    // The handler leaves other codes alone, so the arrow still moves the caret from 0 to 1.
    QTest::keyClick(box, Qt::Key_Right);
    EXPECT_EQ(box->SelStart(), 1);
}

TEST_F(EditboxTest, KeyDownAndKeyUpCarryCodeAndShift) {
    QList<QPair<int, int>> downs, ups;
    QObject::connect(box, &TeskEditbox::KeyDown, box, [&](int& c, int& s) {
        downs.append({c, s});
    });
    QObject::connect(box, &TeskEditbox::KeyUp, box, [&](int& c, int& s) { ups.append({c, s}); });
    enter("", 0);
    QTest::keyClick(box, Qt::Key_F5);
    QTest::keyClick(box, Qt::Key_A, Qt::ShiftModifier);
    // QTest sends the press of Shift as an event of its own, hence three reports for two clicks.
    ASSERT_GE(downs.size(), 3); // F5, Shift, A
    EXPECT_EQ(downs.first(), qMakePair(116, 0));
    // The code names the key and not the character, 65 for A, with Shift told separately as 1 in
    // the second value.
    EXPECT_EQ(downs.last(), qMakePair(65, 1));
    EXPECT_EQ(ups.first(), qMakePair(116, 0));
}

} // namespace
