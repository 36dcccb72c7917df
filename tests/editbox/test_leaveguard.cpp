// The shared validate-on-leave mechanism, on plain line edits and buttons.
#include "EditboxFixture.h"

#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QCheckBox>
#include <QWindow>

namespace {

// A window with four widgets in which the guarded box holds the focus when a test starts. Its
// validator counts its runs and returns accept, which starts false, so a checked move out of the
// box is refused until a test sets it to true. Tests then move the focus by key, mouse or code and
// compare the counters.
class LeaveGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        // Tab order: next, guarded, OK, Cancel.
        next = new QLineEdit(window.get());
        guarded = new QLineEdit(window.get());
        ok = new QPushButton("OK", window.get());
        cancel = new QPushButton("Cancel", window.get());
        // The casts give the braced list one element type. QLineEdit* and QPushButton* together
        // would not deduce an initializer list.
        for (QWidget* w : {static_cast<QWidget*>(next), static_cast<QWidget*>(guarded),
                           static_cast<QWidget*>(ok), static_cast<QWidget*>(cancel)})
            layout->addWidget(w);
        ui::LeaveGuard::setCausesValidation(cancel, false);
        QObject::connect(ok, &QPushButton::clicked, ok, [this] { ++okClicks; });
        QObject::connect(cancel, &QPushButton::clicked, cancel, [this] { ++cancelClicks; });
        ui::LeaveGuard::addValidator(guarded, window.get(), [this] {
            ++checks;
            return accept;
        });
        // A widget reports hasFocus() only while its window is active, so the window is shown and
        // activated before the focus is set. A failed ASSERT here keeps the test body from
        // running.
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        guarded->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(guarded->hasFocus());
        // The counters are attached once the focus has settled, so the focus-in made by the setup
        // is not in their totals.
        guardedFocus = new FocusCounter(guarded);
        nextFocus = new FocusCounter(next);
    }

    std::unique_ptr<QWidget> window;
    QLineEdit* guarded = nullptr;
    QLineEdit* next = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    FocusCounter* guardedFocus = nullptr;
    FocusCounter* nextFocus = nullptr;
    // Read afresh at each check, so a test can switch from refusing to accepting midway.
    bool accept = false;
    int checks = 0;
    int okClicks = 0;
    int cancelClicks = 0;
};

TEST_F(LeaveGuardTest, RefusedMovesLeaveNoTrace) {
    struct Move {
        const char* name;
        std::function<void()> act;
    } moves[] = {
        {"Tab", [&] { QTest::keyClick(guarded, Qt::Key_Tab); }},
        {"Shift+Tab", [&] { QTest::keyClick(guarded, Qt::Key_Tab, Qt::ShiftModifier); }},
        {"code", [&] { next->setFocus(Qt::OtherFocusReason); }},
        {"Enter as Tab", [&] { next->setFocus(Qt::TabFocusReason); }},
        {"click on a box", [&] { QTest::mouseClick(next, Qt::LeftButton); }},
        {"click on a button", [&] { QTest::mouseClick(ok, Qt::LeftButton); }},
        {"click through the window",
         [&] {
             // Sent to the QWindow instead of the button, so Qt itself finds the widget under the
             // point. The position therefore has to be in window coordinates, hence mapTo.
             QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                               ok->mapTo(window.get(), ok->rect().center()));
         }},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        // Reset for each move, while the click and focus counters run on over all seven and are
        // compared once after the loop.
        checks = 0;
        m.act();
        EXPECT_TRUE(guarded->hasFocus());
        EXPECT_EQ(checks, 1); // once, not in a loop
    }
    EXPECT_EQ(okClicks, 0); // the refused click pressed nothing
    // Zero in both directions means the box never lost the focus. A guard that let the focus go
    // and then put it back would be caught here, although hasFocus() would still be true.
    EXPECT_EQ(guardedFocus->out, 0);
    EXPECT_EQ(guardedFocus->in, 0);
    EXPECT_EQ(nextFocus->in, 0);
    EXPECT_EQ(window->focusWidget(), guarded);
}

TEST_F(LeaveGuardTest, AcceptedMoveHappensOnce) {
    accept = true;
    // Shift+Tab leads to next because it was created just before guarded.
    QTest::keyClick(guarded, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(guardedFocus->out, 1);
    EXPECT_EQ(nextFocus->in, 1);

    // Coming back from next runs no check of the guarded box, so the count goes from 1 to 2 only
    // with the click that follows.
    guarded->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_TRUE(ok->hasFocus());
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(checks, 2);

    guarded->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      ok->mapTo(window.get(), ok->rect().center()));
    EXPECT_EQ(okClicks, 2);
    EXPECT_EQ(checks, 3);
}

TEST_F(LeaveGuardTest, CancelButtonBypassesTheChecks) {
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_EQ(cancelClicks, 1);
    EXPECT_TRUE(cancel->hasFocus());
    EXPECT_EQ(checks, 0);
}

// An access key takes the focus to its button before pressing it, so the box left is checked;
// a refusal presses nothing, a button that causes no validation is pressed unchecked.
TEST_F(LeaveGuardTest, AnAccessKeyMovesTheFocusToItsButtonFirst) {
    ok->setText("O&K");
    cancel->setText("&Cancel");
    auto* tick = new QCheckBox("&Tick", window.get());
    window->layout()->addWidget(tick);
    // A child created under a window that is already visible starts hidden, and the shortcut of a
    // hidden button does not respond.
    tick->show();
    // The button goes down at once and is clicked a moment later.
    const auto accessKey = [&](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        // The wait serves the refusals as well: without it a click count of 0 could be read before
        // a late click arrived.
        QTest::qWait(250);
    };
    accessKey(Qt::Key_K);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(okClicks, 0);
    EXPECT_TRUE(guarded->hasFocus());
    accessKey(Qt::Key_T);
    EXPECT_EQ(checks, 2);
    EXPECT_FALSE(tick->isChecked());
    EXPECT_TRUE(guarded->hasFocus());
    EXPECT_EQ(guardedFocus->out, 0);

    // accept is still false here, so the focus can leave only because Cancel is exempt; checks
    // stays at 2.
    accessKey(Qt::Key_C);
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(cancelClicks, 1);
    EXPECT_TRUE(cancel->hasFocus());

    accept = true;
    guarded->setFocus(Qt::OtherFocusReason);
    accessKey(Qt::Key_K);
    EXPECT_EQ(checks, 3);
    EXPECT_EQ(okClicks, 1);
    EXPECT_TRUE(ok->hasFocus());
}

// A widget the guarded box passes to takes the focus without the checks; any other is still
// refused.
TEST_F(LeaveGuardTest, TheWidgetPassedToTakesTheFocusUnchecked) {
    ui::LeaveGuard::setPassesTo(guarded, ok);
    // This refused click accounts for the single check. The click on OK that follows adds none,
    // although accept is still false.
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_TRUE(guarded->hasFocus());
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_TRUE(ok->hasFocus());
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(guardedFocus->out, 1);
}

TEST_F(LeaveGuardTest, CheckMayShowAMessage) {
    // A second validator on the same box joins the one from SetUp and does not replace it.
    ui::LeaveGuard::addValidator(guarded, window.get(), [] {
        ui::MsgBox("Invalid Entry", ui::vbExclamation);
        return false;
    });
    accept = true; // the first check passes, the second refuses
    ui::ScriptedResponder responder;
    // The answer has to be in place before the key press, because the message is raised inside
    // keyClick.
    responder.answer(ui::vbOK);
    QTest::keyClick(guarded, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(guarded->hasFocus());
    EXPECT_EQ(responder.prompts(), QStringList{"Invalid Entry"});
    EXPECT_EQ(nextFocus->in, 0);
}

TEST_F(LeaveGuardTest, NoCheckForHiddenDeactivatedOrDestroyed) {
    // Another window taking over is no leave.
    QWidget popup;
    popup.show();
    QApplication::setActiveWindow(&popup);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&popup));
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(checks, 0);
    EXPECT_TRUE(guarded->hasFocus());

    // accept is false, so a check at this point would show both in the count and as a refusal.
    guarded->hide(); // the focus moves on without asking
    EXPECT_FALSE(guarded->hasFocus());
    guarded->show();
    guarded->setFocus(Qt::OtherFocusReason);
    // The box has the focus when it is deleted. Qt takes a deleted child off its parent, so the
    // window does not delete it again.
    delete guarded; // nor when it goes away
    guarded = nullptr;
    EXPECT_EQ(checks, 0);
}

TEST_F(LeaveGuardTest, ValidateOnDemandAndContextLifetime) {
    // Runs the checks and returns their verdict with no move of the focus involved.
    EXPECT_FALSE(ui::LeaveGuard::validate(guarded));
    accept = true;
    EXPECT_TRUE(ui::LeaveGuard::validate(guarded));
    EXPECT_EQ(checks, 2);

    // A check whose context is gone no longer runs.
    auto context = std::make_unique<QObject>();
    int contextChecks = 0;
    ui::LeaveGuard::addValidator(next, context.get(), [&] {
        ++contextChecks;
        return false;
    });
    EXPECT_FALSE(ui::LeaveGuard::validate(next));
    context.reset();
    // With its only check gone the box has nothing left to refuse, so the result is true and
    // contextChecks stays at 1.
    EXPECT_TRUE(ui::LeaveGuard::validate(next));
    EXPECT_EQ(contextChecks, 1);

    // Checks never run inside one another.
    bool inner = false;
    // accept is true by now, so the validator from SetUp passes and this one is reached.
    ui::LeaveGuard::addValidator(guarded, window.get(), [&] {
        // The nested call returns true without running the checks; if it ran them, this lambda
        // would call itself without end. inner starts false, so true can only come from here.
        inner = ui::LeaveGuard::validate(guarded);
        return true;
    });
    EXPECT_TRUE(ui::LeaveGuard::validate(guarded));
    EXPECT_TRUE(inner);
}

} // namespace
