// Completing and formatting the text when the box is left.
#include "EditboxFixture.h"

#include "platform/ui/ScriptedResponder.h"

#include <QDate>

namespace {

// One row of the leaving table. The text is typed key by key because text set by code does not
// count as changed and would be left unformatted.
struct LeaveCase {
    const char* name;
    int editType;
    int decimals;
    QString typed; // "%3": the first three digits of this year; "\b": Backspace
    QString text;  // after leaving; "%C" this century's two digits, "%P" the one before, "%Y" year
    bool accepted = true;
};

// Fills in the parts that depend on today's year, so the rows do not go out of date. In 2026, "%3"
// becomes "202", "%C" "20", "%P" "19" and "%Y" "2026", so "12/25/%P55" reads "12/25/1955". The
// closing percent sign of "12.50%" matches none of them and stays.
QString withYear(QString s) {
    const QString year = QString::number(QDate::currentDate().year());
    s.replace("%3", year.left(3));
    s.replace("%C", year.left(2));
    s.replace("%P", QString::number(year.left(2).toInt() - 1));
    s.replace("%Y", year);
    return s;
}

class LeaveTest : public EditboxTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveTest, TypedTextIsFormattedOrRefusedOnLeaving) {
    const LeaveCase& c = GetParam();
    box->setEditType(c.editType);
    box->setDecimals(c.decimals);
    // Two-digit years up to 54 belong to this century and those from 55 on to the one before; the
    // pivot rows test both sides of this edge.
    box->setCenturyYear(54);
    enter("");
    box->clear(); // no "Date Sys" hint
    QTest::keyClicks(box, withYear(c.typed));
    // Counting from here keeps a beep during the typing apart from one made by the leaving.
    const int beepsBefore = beeps;
    // A refusal only beeps, a refused date too: there is no message.
    ui::ScriptedResponder boxes;
    EXPECT_EQ(leaveByTab(), c.accepted);
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_EQ(box->text(), withYear(c.text));
    // An accepted text lets the focus move on in silence. A refused one keeps the focus in the box
    // and adds exactly one beep.
    if (c.accepted) {
        EXPECT_TRUE(other->hasFocus());
        EXPECT_EQ(beeps, beepsBefore);
    } else {
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(beeps, beepsBefore + 1);
    }
}

using T = TeskEditbox;
// The same input can end differently by kind. Seven decimals leave a numeric text as typed but
// give a CurrencyDec amount seven places, and a lone minus is emptied by CurrencySys but refused
// by the kind with the symbol. "1225" becomes "12/25/" while typing and is dropped for want of a
// year, whereas "1225199" has a year that cannot be completed and is refused. "5\b" leaves the box
// empty but typed in, so it tests that no "0.00" appears.
const LeaveCase kLeaves[] = {
    {"NumericTwoDecimals", T::Numeric, 2, "12.5", "12.50"},
    {"NumericRounds", T::Numeric, 2, "1234.567", "1234.57"},
    {"NumericWholeNumberGetsDecimals", T::Numeric, 2, "7", "7.00"},
    {"NumericUnlimitedStaysAsTyped", T::Numeric, 7, "12.5", "12.5"},
    {"NumericOutOfRangeDecimalsStaysAsTyped", T::Numeric, 8, "12.5", "12.5"},
    {"NumericEmptyStays", T::Numeric, 2, "5\b", ""},
    {"SignedKeepsPlus", T::NumericSigned, 2, "5", "+5.00"},
    {"SignedMinus", T::NumericSigned, 2, "-5", "-5.00"},
    {"SignedNoDecimalsRounds", T::NumericSigned, 0, "-5.6", "-6"},
    {"SymbolsFormatted", T::NumericWithSymbols, 1, "3.25", "3.3"},
    {"SymbolsNoNumberStays", T::NumericWithSymbols, 2, "1-2", "1-2"},
    {"DateOneYearDigit", T::DateMMDDYY, 0, "12257", "12/25/2007"},
    {"DateTwoDigitsUpToPivot", T::DateMMDDYY, 0, "122505", "12/25/%C05"},
    {"DatePivotItself", T::DateMMDDYY, 0, "122554", "12/25/%C54"},
    {"DateAbovePivotCenturyBefore", T::DateMMDDYY, 0, "122555", "12/25/%P55"},
    {"DateThreeDigitsOfThisDecade", T::DateMMDDYY, 0, "1225%3", "12/25/%Y"},
    {"DateThreeDigitsOtherwiseRefused", T::DateMMDDYY, 0, "1225199", "12/25/199", false},
    {"DateUnfinishedDropped", T::DateMMDDYY, 0, "1225", ""},
    {"DateDayUnfinishedDropped", T::DateMMDDYY, 0, "122", ""},
    {"DateFullStays", T::DateMMDDYY, 0, "12252026", "12/25/2026"},
    {"DateNoSuchDayRefused", T::DateMMDDYY, 0, "023025", "02/30/25", false},
    {"TimeGetsAM", T::TimeHHMM, 0, "945", "09:45 AM"},
    {"TimeWithoutSpaceGetsAM", T::TimeHHMM, 0, "945\b", "09:45AM"},
    {"TimeTypedPMStays", T::TimeHHMM, 0, "945p", "09:45 PM"},
    {"TimeEmptyStays", T::TimeHHMM, 0, "9\b\b\b", ""},
    {"CurrencySysGroupsWithoutSymbol", T::CurrencySys, 0, "1234.5", "1,234.50"},
    {"CurrencySysNegativeInLocaleForm", T::CurrencySys, 0, "-5", "(5.00)"},
    {"CurrencySysLoneMinusEmptied", T::CurrencySys, 0, "-", ""},
    {"CurrencySysMinusBehindIsNegative", T::CurrencySys, 0, "12-", "(12.00)"},
    {"CurrencyWithSymbol", T::CurrenyWithSymbol, 0, "1234.5", "$1,234.50"},
    {"CurrencyWithSymbolLoneMinusRefused", T::CurrenyWithSymbol, 0, "-", "-", false},
    {"CurrencyDecThree", T::CurrencyDec, 3, "2.5", "2.500"},
    {"CurrencyDecUnlimitedIsSeven", T::CurrencyDec, 7, "2.5", "2.5000000"},
    {"CurrencyDecBelowZeroUsesLocale", T::CurrencyDec, -3, "2.5", "2.50"},
    {"PercentTwoDecimals", T::Percent, 0, "12.5", "12.50%"},
    {"DateSysFullYear", T::DateSys, 0, "1/5/2026", "1/5/2026"},
    {"DateSysTwoDigitYear", T::DateSys, 0, "1/5/26", "1/5/2026"},
    {"DateSysThreeDigitYearRefused", T::DateSys, 0, "1/5/026", "1/5/026", false},
    {"DateSysNoSuchDayRefused", T::DateSys, 0, "2/30/2025", "2/30/2025", false},
    {"DateSysTwoPartsRefused", T::DateSys, 0, "1/5", "1/5", false},
    {"DateSysWordRefused", T::DateSys, 0, "soon", "soon", false},
    {"NormalUntouched", T::Normal, 0, "a.b", "a.b"},
    {"UppercaseUntouched", T::Uppercase, 0, "ab", "AB"},
};

INSTANTIATE_TEST_SUITE_P(Kinds, LeaveTest, ::testing::ValuesIn(kLeaves),
                         [](const auto& info) { return std::string(info.param.name); });

// A refused date beeps, without a message, and selects the text; left again unchanged it is
// refused again, not emptied into "no date".
TEST_F(EditboxTest, RefusedDateSysBeepsAndStaysRefused) {
    box->setEditType(TeskEditbox::DateSys);
    enter("");
    box->clear();
    QTest::keyClicks(box, "1/5/026");
    // Nothing is typed in the second round. The box must remember the refusal, since an untouched
    // text that is no date is otherwise emptied on leaving.
    for (int leave = 0; leave < 2; ++leave) {
        ui::ScriptedResponder boxes;
        const int beepsBefore = beeps;
        EXPECT_FALSE(leaveByTab()) << leave;
        EXPECT_TRUE(boxes.boxes().isEmpty()) << leave;
        EXPECT_EQ(beeps, beepsBefore + 1) << leave;
        EXPECT_EQ(box->text(), "1/5/026") << leave;
        EXPECT_EQ(box->selectedText(), "1/5/026") << leave;
    }
    // Mended, it goes.
    box->selectAll();
    // With everything selected, the first key replaces the refused text.
    QTest::keyClicks(box, "1/5/2026");
    EXPECT_TRUE(leaveByTab());
    EXPECT_EQ(box->text(), "1/5/2026");
}

TEST_F(EditboxTest, PercentLeftAgainKeepsItsForm) {
    box->setEditType(TeskEditbox::Percent);
    enter("12.50%", 6);
    // The change mark sends a text that already has its percent sign through the formatting again,
    // which must neither add a second sign nor alter the number.
    QTest::keyClicks(box, "%"); // refused, yet the box counts as changed
    EXPECT_EQ(beeps, 1);
    ASSERT_TRUE(leaveByTab());
    EXPECT_EQ(box->text(), "12.50%");
}

TEST_F(EditboxTest, NegativeAmountInBracketsIsReadBack) {
    box->setEditType(TeskEditbox::CurrencySys);
    enter("(5.00)", 6);
    // The caret is behind the closing bracket. Formatting has to read "(5.00)" as minus five to
    // write the same text again; otherwise the sign or the amount would be lost.
    QTest::keyClicks(box, "0"); // decimals full: ignored, yet the box counts as changed
    ASSERT_TRUE(leaveByTab());
    EXPECT_EQ(box->text(), "(5.00)");
}

TEST_F(EditboxTest, TextSetByHostIsNotFormatted) {
    box->setEditType(TeskEditbox::Numeric);
    box->setDecimals(2);
    // The same text when typed becomes "12.50" in the row NumericTwoDecimals; here no key is
    // pressed.
    enter("12.5");
    ASSERT_TRUE(leaveByTab());
    EXPECT_EQ(box->text(), "12.5");
}

TEST_F(EditboxTest, BackspaceAloneDoesNotMarkADateAsChanged) {
    box->setEditType(TeskEditbox::DateMMDDYY);
    enter("12/25/2026", 10);
    // The four keys remove "2026". Had they marked the box as changed, the date without a year
    // would be emptied on leaving, as in the row DateUnfinishedDropped.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(box, Qt::Key_Backspace);
    ASSERT_EQ(box->text(), "12/25/");
    ASSERT_TRUE(leaveByTab());
    EXPECT_EQ(box->text(), "12/25/"); // neither completed nor emptied
}

TEST_F(EditboxTest, UntouchedDateSysBoxDropsHintAndNonDates) {
    box->setEditType(TeskEditbox::DateSys);
    // Three untouched boxes follow: an empty one showing its hint, one with a text that is no
    // date, and one with a real date. Only the date survives, and the others are cleared without
    // holding the user back.
    enter("");
    EXPECT_EQ(box->text(), "M/d/yyyy"); // the hint while focused
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(box->text(), "M/d/yyyy");
    ASSERT_TRUE(leaveByTab());
    EXPECT_EQ(box->text(), "");

    enter("no date");
    ASSERT_TRUE(leaveByTab());
    EXPECT_EQ(box->text(), "");

    enter("3/15/2025");
    ASSERT_TRUE(leaveByTab());
    EXPECT_EQ(box->text(), "3/15/2025");
}

TEST_F(EditboxTest, LeavingToACancelButtonFormatsButCannotRefuse) {
    // The focus may go to this button whatever the check says, so a refusal can only beep and
    // leave the text as it is.
    ui::LeaveGuard::setCausesValidation(button, false);
    box->setEditType(TeskEditbox::DateSys);
    enter("");
    box->clear();
    QTest::keyClicks(box, "1/5/026");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(button->hasFocus());
    EXPECT_EQ(box->text(), "1/5/026"); // refused text stays behind, with a beep
    EXPECT_EQ(beeps, 1);
    // Left again without a change, the non-date goes.
    box->setFocus(Qt::OtherFocusReason);
    // The bad date was typed during the earlier visit. On this visit no key is pressed, so it is
    // treated as an untouched text.
    ASSERT_TRUE(leaveByTab());
    EXPECT_EQ(box->text(), "");
}

class GermanLeaveTest : public EditboxTest {
protected:
    // Replaces the fixture's own set-up so that the window is built with the German locale from
    // the start.
    void SetUp() override { setUpWindow(QLocale(QLocale::German, QLocale::Germany)); }
};

TEST_F(GermanLeaveTest, FormatsFollowTheLocale) {
    // The point typed in "12.5" and "1234.5" is the decimal point in this locale too; only the
    // formatted text has the comma, with the point then grouping thousands. In the date row the
    // points separate day, month and year.
    struct Case {
        int editType;
        int decimals;
        QString typed;
        QString text;
    } cases[] = {
        {TeskEditbox::Numeric, 2, "12.5", "12,50"},
        // The symbol goes; the space in front of it stays.
        {TeskEditbox::CurrencySys, 0, "1234.5", "1.234,50\u00a0"},
        {TeskEditbox::Percent, 0, "12.5", "12,50%"},
        {TeskEditbox::DateSys, 0, "5.1.2026", "05.01.2026"},
    };
    for (const Case& c : cases) {
        // QString has no stream output that googletest can use, hence the conversion.
        SCOPED_TRACE(c.typed.toStdString());
        box->setEditType(c.editType);
        box->setDecimals(c.decimals);
        enter("");
        box->clear();
        QTest::keyClicks(box, c.typed);
        EXPECT_TRUE(leaveByTab());
        EXPECT_EQ(box->text(), c.text);
    }
}

} // namespace
