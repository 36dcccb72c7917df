// A text the program shows in a line box, and a palette it gives a widget: whatever state the
// box or widget is in, what it shows and keeps afterwards is what setText or setPalette leaves.
#include "platform/ui/ShownText.h"

#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QDialog>
#include <QLineEdit>
#include <QPalette>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The state two line boxes are compared by. The defaulted == takes in each member, so boxes that
// differ in the caret alone count as different. A new member also needs its value in stateOf and
// its marker in describe.
struct BoxState {
    QString text, display;
    int cursor;
    bool modified, undo, redo, selected;
    bool operator==(const BoxState&) const = default;
};

// The values are matched to the members by position, so their order must follow the struct. Two of
// the bools swapped here would still compile.
BoxState stateOf(const QLineEdit& box) {
    return {box.text(),           box.displayText(),     box.cursorPosition(),
            box.isModified(),     box.isUndoAvailable(), box.isRedoAvailable(),
            box.hasSelectedText()};
}

// Both strings go in with a single arg call, so a marker such as %2 inside the box's text is not
// replaced by the display text. Each later arg fills the lowest marker left, which makes the order
// of the calls matter. The flags print as 0 or 1.
std::string describe(const BoxState& s) {
    return QString("'%1' shown '%2' caret %3 modified %4 undo %5 redo %6 selected %7")
        .arg(s.text, s.display)
        .arg(s.cursor)
        .arg(s.modified)
        .arg(s.undo)
        .arg(s.redo)
        .arg(s.selected)
        .toStdString();
}

} // namespace

TEST(ShownText, LeavesEveryBoxAsSetTextLeavesIt) {
    const struct {
        const char* state;
        std::function<void(QLineEdit&)> make;
        QString shown;
    } cases[] = {
        {"blank, shown blank", [](QLineEdit&) {}, ""},
        {"blank, shown a text", [](QLineEdit&) {}, "PO-5"},
        {"written, shown the same", [](QLineEdit& b) { b.setText("PO-5"); }, "PO-5"},
        {"written, shown another", [](QLineEdit& b) { b.setText("PO-5"); }, "PO-6"},
        {"cleared: the old text to undo",
         [](QLineEdit& b) {
             b.setText("PO-5");
             // Unlike setText, clear keeps the old text in the undo history. The box then looks
             // blank already, yet showing "" in it still has to drop that history.
             b.clear();
         },
         ""},
        {"typed the same", [](QLineEdit& b) { QTest::keyClicks(&b, "PO-5"); }, "PO-5"},
        {"typed, then undone",
         [](QLineEdit& b) {
             QTest::keyClicks(&b, "PO-5");
             // Undo leaves a blank box with something to redo, and setText("") takes that away
             // too.
             b.undo();
         },
         ""},
        {"the same, selected",
         [](QLineEdit& b) {
             b.setText("PO-5");
             // setText drops a selection even when the text stays the same, so comparing texts
             // alone is not enough to skip the work.
             b.selectAll();
         },
         "PO-5"},
        {"the same, caret at the start",
         [](QLineEdit& b) {
             b.setText("PO-5");
             // setText moves the caret to the end, here from 0 to 4.
             b.setCursorPosition(0);
         },
         "PO-5"},
        {"the same, in focus",
         [](QLineEdit& b) {
             b.setText("PO-5");
             // Only one box of a window can have the focus. The preparation runs on the second box
             // last, so the focus ends on the one given to showText.
             b.setFocus();
         },
         "PO-5"},
        {"masked, blank", [](QLineEdit& b) { b.setInputMask("99/99/9999"); }, ""},
        {"masked, the same date",
         [](QLineEdit& b) {
             // With a mask, text() keeps the separators: a blank box reads "//", not "", so the
             // text asked for and the text read back can differ.
             b.setInputMask("99/99/9999");
             b.setText("01/02/2030");
         },
         "01/02/2030"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        // A new window for each case, so no focus or undo history carries over. It owns both boxes
        // and destroys them at the end of the pass.
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        // The first box is the reference, changed by setText itself; the second goes through
        // showText.
        QLineEdit* boxes[] = {new QLineEdit(&window), new QLineEdit(&window)};
        for (QLineEdit* box : boxes)
            layout->addWidget(box);
        window.show();
        window.activateWindow();
        for (QLineEdit* box : boxes)
            c.make(*box);
        boxes[0]->setText(c.shown);
        ui::showText(*boxes[1], c.shown);
        // Both states are read before the undo below, which changes the boxes.
        const BoxState set = stateOf(*boxes[0]), shown = stateOf(*boxes[1]);
        EXPECT_EQ(shown, set) << describe(shown) << " against " << describe(set);
        // And an undo afterwards brings back the same in both.
        for (QLineEdit* box : boxes)
            box->undo();
        // Equal undo flags say only that there is something to undo; this compares what it brings
        // back.
        EXPECT_EQ(boxes[1]->text(), boxes[0]->text());
    }
}

namespace {

// QPalette's == compares colours and brushes but not which of them were set explicitly, so the
// mask and the widget's own flag are compared beside it.
struct PaletteState {
    QPalette palette;
    quint64 resolveMask;
    bool own;
    bool operator==(const PaletteState& o) const {
        return palette == o.palette && resolveMask == o.resolveMask && own == o.own;
    }
};

PaletteState paletteOf(const QWidget& w) {
    return {w.palette(), w.palette().resolveMask(), w.testAttribute(Qt::WA_SetPalette)};
}

// The palette is taken by value, so the caller's stays as it was. setColor sets the role in all
// colour groups and marks it as set explicitly.
QPalette withText(QPalette p, const QColor& colour) {
    p.setColor(QPalette::WindowText, colour);
    return p;
}

} // namespace

// Whatever palette the widget had, it has what setPalette leaves, and a later change of its
// parent's palette reaches both alike.
TEST(ShownText, LeavesEveryWidgetsPaletteAsSetPaletteLeavesIt) {
    const struct {
        const char* state;
        std::function<void(QWidget&)> make;
        std::function<QPalette(const QWidget&)> shown;
    } cases[] = {
        {"inherited, shown the same colours", [](QWidget&) {},
         [](const QWidget& w) {
             // The colour stays the same but the role is now marked as set. A widget given this
             // palette no longer follows its parent's text colour, though it looks unchanged.
             return withText(w.palette(), w.palette().color(QPalette::WindowText));
         }},
        {"inherited, shown red", [](QWidget&) {},
         [](const QWidget& w) { return withText(w.palette(), Qt::red); }},
        {"own red, shown red", [](QWidget& w) { w.setPalette(withText(w.palette(), Qt::red)); },
         [](const QWidget& w) { return withText(w.palette(), Qt::red); }},
        {"own red, shown white", [](QWidget& w) { w.setPalette(withText(w.palette(), Qt::red)); },
         [](const QWidget& w) { return withText(w.palette(), Qt::white); }},
        {"own red, shown a palette that sets nothing",
         [](QWidget& w) { w.setPalette(withText(w.palette(), Qt::red)); },
         [](const QWidget&) { return QPalette(); }},
        {"inherited red, shown its own colours",
         [](QWidget& w) {
             // Both labels have the same parent, so this runs twice on it with the same result,
             // and each label inherits the red.
             w.parentWidget()->setPalette(withText(w.parentWidget()->palette(), Qt::red));
         },
         [](const QWidget& w) { return w.palette(); }},
        {"own red, shown the parent's",
         [](QWidget& w) { w.setPalette(withText(w.palette(), Qt::red)); },
         [](const QWidget& w) { return w.parentWidget()->palette(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        QWidget window;
        QWidget* labels[] = {new QWidget(&window), new QWidget(&window)};
        for (QWidget* l : labels)
            c.make(*l);
        // Each palette is worked out from the label that gets it, just before it is changed.
        labels[0]->setPalette(c.shown(*labels[0]));
        ui::showPalette(*labels[1], c.shown(*labels[1]));
        EXPECT_EQ(paletteOf(*labels[1]), paletteOf(*labels[0]));
        // Blue reaches a label only if it has no text colour of its own: one shown red stays red,
        // one shown an empty palette turns blue.
        window.setPalette(withText(window.palette(), Qt::blue));
        QPalette base = window.palette();
        // The second change is to a role that withText never sets.
        base.setColor(QPalette::Window, Qt::yellow);
        window.setPalette(base);
        EXPECT_EQ(paletteOf(*labels[1]), paletteOf(*labels[0])) << "after the parent's change";
    }
}

// A held box keeps its text until something shows one in it; release gives every box nothing
// showed a text in since the text the reset would have given it, and only those.
TEST(ShownText, HeldTextsGiveTheResetTextOnlyToTheBoxesNothingShowedATextIn) {
    QLineEdit same, other, untouched, empty, direct;
    for (QLineEdit* box : {&same, &other, &untouched, &direct})
        box->setText("old");
    // On the heap, so that it can be destroyed while it is still held.
    auto* destroyed = new QLineEdit;
    destroyed->setText("old");
    ui::HeldTexts held;
    for (QLineEdit* box : {&same, &other, &untouched, &empty, &direct, destroyed})
        held.hold(*box, "reset");
    delete destroyed;
    ui::showText(same, "old");  // the next record shows what the box held
    ui::showText(other, "new"); // or another text
    direct.setText("written");  // set directly with another text
    held.release();
    // The text is the same as before the hold, so the showing itself must count, not a change of
    // text.
    EXPECT_EQ(same.text(), "old");
    EXPECT_EQ(other.text(), "new");
    EXPECT_EQ(direct.text(), "written");
    EXPECT_EQ(untouched.text(), "reset");
    EXPECT_EQ(empty.text(), "reset");
    held.release(); // nothing is held any more
    untouched.setText("later");
    held.release();
    EXPECT_EQ(untouched.text(), "later");
}

// A box or a modal window is not shown over held texts: every held box shows its reset text
// first, inside the scope its owner gives.
TEST(ShownText, HeldTextsAreReleasedBeforeABoxOrAWindowIsShown) {
    for (const bool window : {false, true}) {
        SCOPED_TRACE(window ? "modal window" : "message box");
        QLineEdit box;
        box.setText("old");
        ui::HeldTexts held;
        int scopes = 0;
        QString seen;
        // The scope receives the showing as a function and must call it for the reset texts to
        // appear.
        held.setScope([&](const std::function<void()>& show) {
            ++scopes;
            show();
        });
        held.hold(box, "reset");
        ui::ScriptedResponder responder;
        if (window) {
            // The answer is set up first, since showModal returns only after the dialog is closed.
            // The text is read while the dialog is up.
            responder.answerModal([&](QDialog& dialog) {
                seen = box.text();
                dialog.reject();
            });
            QDialog dialog;
            ui::showModal(dialog);
        } else {
            responder.answer(ui::vbOK);
            ui::MsgBox("Shown", ui::vbOKOnly, "Box");
            seen = box.text();
        }
        EXPECT_EQ(seen, "reset");
        EXPECT_EQ(scopes, 1);
        // With nothing held, release does not enter the scope, so the count stays at 1.
        held.release(); // nothing is held any more
        EXPECT_EQ(scopes, 1);
    }
}
