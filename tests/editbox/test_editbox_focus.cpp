// Entry, click, colours and the properties of a new box.
#include "EditboxFixture.h"

#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QClipboard>
#include <QDate>

namespace {

// Scans the middle row of the box from the left and returns the first pixel that maps to the caret
// position, so the tests don't depend on font or margins. When no pixel matches, the result is
// (-1, -1).
QPoint pointOfPosition(TeskEditbox* box, int position) {
    for (int x = 0; x < box->width(); ++x) {
        const QPoint p(x, box->height() / 2);
        if (box->cursorPositionAt(p) == position) return p;
    }
    return QPoint(-1, -1);
}

TEST_F(EditboxTest, NewBoxDefaults) {
    TeskEditbox fresh;
    EXPECT_EQ(fresh.EditType(), TeskEditbox::Normal);
    EXPECT_EQ(fresh.Decimals(), TeskEditbox::DecNone);
    // The default follows the current year: in 2026 it is (2026 + 50) % 100 = 76.
    EXPECT_EQ(fresh.CenturyYear(), (QDate::currentDate().year() + 50) % 100);
    EXPECT_EQ(fresh.CenturyYear(), TeskEditbox::defaultCenturyYear());
    EXPECT_TRUE(fresh.AutoSelect());
    EXPECT_FALSE(fresh.AutoFocus());
    EXPECT_EQ(fresh.BackColor_GotFocus(), QColor(0, 255, 255));
    EXPECT_EQ(fresh.BackColor_Normal(), QColor(255, 255, 255));
    EXPECT_TRUE(fresh.UseDefaultText());
    EXPECT_EQ(fresh.DefaultText(), "");
    EXPECT_EQ(fresh.MaxLength(), 0);
    EXPECT_EQ(fresh.text(), "");
}

TEST_F(EditboxTest, CenturyYearTakesOnly0To99) {
    ui::ScriptedResponder responder;
    // One answer is queued for each of the two rejected values, -1 and 100.
    responder.answer(ui::vbOK).answer(ui::vbOK);
    box->setCenturyYear(40);
    box->setCenturyYear(-1);
    box->setCenturyYear(100);
    EXPECT_EQ(box->CenturyYear(), 40);
    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_EQ(responder.boxes()[0].prompt, "Invalid Property Value. Must be from 0 to 99.");
    EXPECT_EQ(responder.boxes()[0].flags, ui::vbExclamation | ui::vbOKOnly);
    box->setCenturyYear(0);
    EXPECT_EQ(box->CenturyYear(), 0);
    box->setCenturyYear(99);
    EXPECT_EQ(box->CenturyYear(), 99);
    // Both ends of the range, 0 and 99, are accepted without another message, so the count stays
    // at two.
    EXPECT_EQ(responder.boxes().size(), 2);
}

TEST_F(EditboxTest, KindAndDecimalsDoNotReformatTheText) {
    enter("12.5");
    box->setEditType(TeskEditbox::CurrencyDec);
    box->setDecimals(8); // outside the enumeration: stored as it is
    EXPECT_EQ(box->text(), "12.5");
    EXPECT_EQ(box->Decimals(), 8);
    box->setEditType(13);
    EXPECT_EQ(box->EditType(), 13);
    EXPECT_EQ(box->text(), "12.5");
}

TEST_F(EditboxTest, TabIntoBoxSelectsAllWhenAutoSelect) {
    for (bool autoSelect : {true, false}) {
        SCOPED_TRACE(autoSelect);
        box->setAutoSelect(autoSelect);
        box->setText("hello");
        // The previous pass leaves the focus in the box, so it has to move away before Shift+Tab
        // can enter the box again.
        other->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(other, Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_TRUE(box->hasFocus());
        EXPECT_EQ(box->selectedText(), autoSelect ? "hello" : "");
    }
}

TEST_F(EditboxTest, ClickIntoBoxSelectsAllAtTheClickOnly) {
    box->setText("hello");
    int clicks = 0;
    // The lambda holds a reference to a local and stays connected until TearDown destroys the box,
    // so no click may follow the end of the test body.
    QObject::connect(box, &TeskEditbox::Click, box, [&] { ++clicks; });
    const QPoint middle = pointOfPosition(box, 2);
    // Press and release are sent separately so that the selection can be checked between them.
    QTest::mousePress(box, Qt::LeftButton, {}, middle);
    ASSERT_TRUE(box->hasFocus());
    EXPECT_EQ(box->selectedText(), ""); // not at the press
    QTest::mouseRelease(box, Qt::LeftButton, {}, middle);
    EXPECT_EQ(box->selectedText(), "hello");
    EXPECT_EQ(clicks, 1);
    // A second click in the focused box does not select everything again.
    QTest::mouseClick(box, Qt::LeftButton, {}, middle, 500);
    // The plain click drops the selection and leaves the caret at 2. The 500 ms delay sets it
    // apart from the first click, as a double click would select the word.
    EXPECT_EQ(box->selectedText(), "");
    EXPECT_EQ(box->SelStart(), 2);
    EXPECT_EQ(clicks, 2);
}

TEST_F(EditboxTest, AutoFocusColours) {
    box->setAutoFocus(true);
    box->setBackColor_GotFocus(QColor(1, 2, 3));
    box->setBackColor_Normal(QColor(4, 5, 6));
    box->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(box->BackColor(), QColor(1, 2, 3));
    other->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(box->BackColor(), QColor(4, 5, 6));
}

TEST_F(EditboxTest, DateClickSelectsFromCaretToEnd) {
    box->setEditType(TeskEditbox::DateMMDDYY);
    // Entering by code first means the click below is not the one that brings the focus. The caret
    // starts at the end, 10, so the click has to move it.
    enter("12/25/2026", 10);
    const QPoint p = pointOfPosition(box, 3);
    ASSERT_GE(p.x(), 0);
    QTest::mouseClick(box, Qt::LeftButton, {}, p);
    // Position 3 lies just after "12/", which leaves "25/2026" as the tail.
    EXPECT_EQ(box->selectedText(), "25/2026");
    QTest::keyClicks(box, "0");
    EXPECT_EQ(box->text(), "12/0"); // the selected tail is replaced
    // An arrow key moves the caret and selects the tail again.
    QTest::keyClick(box, Qt::Key_Left);
    // Typing left the caret at 4, behind "12/0"; Left moves it to 3 and the tail is "0".
    EXPECT_EQ(box->SelStart(), 3);
    EXPECT_EQ(box->selectedText(), "0");
}

TEST_F(EditboxTest, RightClickThenMenuPasteIsTested) {
    box->setEditType(TeskEditbox::Numeric);
    enter("12", 2);
    QApplication::clipboard()->setText("abc");
    // The button stays down during the paste, so the box handles it as a menu paste: "abc" is
    // refused with one beep.
    QTest::mousePress(box, Qt::RightButton, {}, pointOfPosition(box, 2));
    box->paste(); // what the context menu's Paste does
    QTest::mouseRelease(box, Qt::RightButton, {}, pointOfPosition(box, 2));
    EXPECT_EQ(box->text(), "12");
    EXPECT_EQ(beeps, 1);
    // Without the right button the menu's text is not the clipboard keys' business.
    QApplication::clipboard()->setText("-3");
    // The caret is set explicitly because the expected "12-3" depends on inserting at the end.
    box->setCursorPosition(2);
    box->paste();
    EXPECT_EQ(box->text(), "12-3");
}

TEST_F(EditboxTest, ChangeIsRaisedForHostAndTypedTexts) {
    // This also resets the counter, so only "a" and the typed "b" count: two changes.
    enter("");
    box->setText("a");
    QTest::keyClicks(box, "b");
    box->setText("ab"); // the same text is no change
    EXPECT_EQ(changes, 2);
}

TEST_F(EditboxTest, DoubleClickRaisesDblClick) {
    int doubles = 0;
    QObject::connect(box, &TeskEditbox::DblClick, box, [&] { ++doubles; });
    enter("word", 0);
    QTest::mouseDClick(box, Qt::LeftButton, {}, pointOfPosition(box, 1));
    // QTest sends ordinary presses and releases along with the double click, yet the signal must
    // come only once.
    EXPECT_EQ(doubles, 1);
}

} // namespace
