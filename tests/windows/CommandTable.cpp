/*
 * Supplies the steps and checks from which window tests build their command tables, and the loop
 * that runs them. The factories return lambdas that do nothing until runCommands calls them, so a
 * table can be put together before any window reacts. Answers, action and check of a row meet in
 * one ScriptedResponder: answers are queued on it, the action brings up the boxes, the check reads
 * what was recorded. The lambdas keep raw pointers and references to widgets, which must therefore
 * outlive the run. The notInTable functions go the other way and walk a real bar to list what no
 * row names.
 */
#include "CommandTable.h"

#include "bravanto/optfields/OptionGrid.h"
#include "bravanto/shell/frmAbout.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>
#include <memory>

namespace bvtest {

void runCommands(const QList<Command>& commands) {
    for (const Command& c : commands) {
        SCOPED_TRACE(c.entry.toStdString());
        // Lives for one row, so neither a recorded box nor an unused answer carries over into the
        // next.
        ui::ScriptedResponder responder;
        // Queued before the action, because a modal box holds up use() until it is answered.
        // Unlike answers and check, use is called untested: a row without it would throw
        // std::bad_function_call.
        if (c.answers) c.answers(responder);
        c.use();
        // Lets posted events run first, so that boxes they bring still count for this row.
        QApplication::processEvents();
        if (c.check)
            c.check(responder);
        else
            EXPECT_TRUE(responder.boxes().isEmpty()) << "an entry without an action did something";
        // Checked for every row, with or without a check of its own: no box may come unscripted
        // and no scripted answer may be left over.
        EXPECT_EQ(responder.unexpectedCount(), 0);
        EXPECT_EQ(responder.pendingCount(), 0) << "an answer was never asked for";
    }
}

std::function<void()> chooseMenu(QAction* entry) {
    return [entry] {
        // A failed assertion leaves only this lambda; runCommands still goes on to the row's
        // check.
        ASSERT_TRUE(entry->isEnabled()) << entry->text().toStdString() << " is disabled";
        entry->trigger();
    };
}

std::function<void()> clickTool(QToolBar* bar, QAction* button) {
    return [bar, button] {
        // Null when the action is not on this bar. The click goes to the button itself, so the
        // tool bar's own mouse handling is tested too.
        QWidget* w = bar->widgetForAction(button);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isEnabled()) << button->text().toStdString() << " is disabled";
        QTest::mouseClick(w, Qt::LeftButton);
    };
}

std::function<void()> pressKeys(QWidget* window, const QKeySequence& keys) {
    return [window, keys] {
        QApplication::setActiveWindow(window->window());
        // The keys go where a user's typing would go, but only if the focus lies in the same
        // top-level window; with no focus, or focus elsewhere, the given widget gets them.
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != window->window()) target = window;
        QTest::keySequence(target, keys);
    };
}

std::function<void(ui::ScriptedResponder&)> closeWindow(std::function<void(QDialog&)> driver) {
    return [driver](ui::ScriptedResponder& r) {
        // Only queued here; the driver runs once the dialog is up. A driver has to end the dialog
        // itself, since reject() is called only when none was given.
        r.answerModal([driver](QDialog& d) {
            if (driver)
                driver(d);
            else
                d.reject();
        });
    };
}

std::function<void(const ui::ScriptedResponder&)> opened(const QString& titleEnding) {
    return [titleEnding](const ui::ScriptedResponder& r) {
        QStringList windows;
        // Message boxes are passed over, so a command may ask something as well, but exactly one
        // modal window must have come.
        for (const ui::RecordedBox& b : r.boxes())
            if (b.kind == ui::BoxKind::Modal) windows << b.prompt;
        ASSERT_EQ(windows.size(), 1) << windows.join(" | ").toStdString();
        EXPECT_TRUE(windows[0].endsWith(titleEnding))
            << windows[0].toStdString() << " is not " << titleEnding.toStdString();
    };
}

std::function<void(const ui::ScriptedResponder&)> asked(const QString& title) {
    return [title](const ui::ScriptedResponder& r) {
        // Looks at the first box only; later ones are left to the counts in runCommands.
        ASSERT_FALSE(r.boxes().isEmpty());
        EXPECT_EQ(r.boxes()[0].title.toStdString(), title.toStdString())
            << r.boxes()[0].prompt.toStdString();
    };
}

std::function<void(const ui::ScriptedResponder&)> openedWindow(const QString& objectName) {
    return [objectName](const ui::ScriptedResponder& r) {
        ASSERT_FALSE(r.boxes().isEmpty());
        EXPECT_EQ(r.boxes()[0].kind, ui::BoxKind::Modal);
        // For a modal window the record's title holds the object name, while opened() reads the
        // window's title from prompt.
        EXPECT_EQ(r.boxes()[0].title.toStdString(), objectName.toStdString());
    };
}

std::function<void(const ui::ScriptedResponder&)> handedToDesktop(const QString& address) {
    return [address](const ui::ScriptedResponder& r) {
        ASSERT_EQ(r.boxes().size(), 1);
        EXPECT_EQ(r.boxes()[0].kind, ui::BoxKind::Shell);
        EXPECT_EQ(r.boxes()[0].prompt.toStdString(), address.toStdString());
    };
}

Command visitWebsite(QAction* entry) {
    return {"Help > Visit Corvanel Website", chooseMenu(entry),
            [](ui::ScriptedResponder& r) { r.answerShell(); },
            handedToDesktop("http://www.corvanel.example")};
}

Command aboutBox(QAction* entry, QWidget* owner) {
    // Both choices fall within one use, so the second one meets the box the first has left open.
    const auto twice = [entry] {
        chooseMenu(entry)();
        chooseMenu(entry)();
    };
    return {"Help > About, twice: one box", twice, {}, [owner](const ui::ScriptedResponder&) {
                QList<frmAbout*> boxes;
                // Goes through all widgets of the application, hidden ones included, so a second
                // box is found even if it never became visible.
                for (QWidget* w : QApplication::allWidgets())
                    if (auto* about = qobject_cast<frmAbout*>(w)) boxes << about;
                ASSERT_EQ(boxes.size(), 1);
                EXPECT_EQ(boxes[0]->parentWidget(), owner);
                EXPECT_TRUE(boxes[0]->isVisible());
                // Deleted here so that a later search through all widgets does not count it again.
                delete boxes[0];
            }};
}

QList<Command> optionalFieldCommands(QAction* fileAddAll, QAction* fileInsert,
                                     optfields::OptionGrid& fields, QTabWidget& pages,
                                     int fieldsPage, bool insertShowsPage,
                                     const QString& automaticField,
                                     std::function<void()> withoutFields) {
    // Captures the grid by reference, as other lambdas below do with the pages: the table must be
    // run while both still exist.
    const auto shown = [&fields, automaticField](const ui::ScriptedResponder&) {
        const ui::FlexGrid& grid = fields.editor().grid();
        QStringList codes;
        // Starts at 1 to pass over the heading row; the codes are trimmed before they are
        // compared.
        for (int r = 1; r < grid.Rows(); ++r)
            codes << grid.TextMatrix(r, 0).trimmed();
        EXPECT_TRUE(codes.contains(automaticField)) << codes.join(",").toStdString();
    };
    // Shared, because std::function copies its lambdas: with a plain int each copy would keep its
    // own count. The action writes it and the check reads it, so 2 rows before must be 3 after.
    auto rowsBefore = std::make_shared<int>(0);
    const auto added = [&fields, rowsBefore](const ui::ScriptedResponder&) {
        EXPECT_EQ(fields.rows().recordCount(), *rowsBefore + 1);
    };
    const auto adding = [&fields, rowsBefore](std::function<void()> use) {
        return [&fields, rowsBefore, use] {
            *rowsBefore = fields.rows().recordCount();
            use();
        };
    };
    // Taken by position, Add All first and Insert second. value() gives null for a missing entry
    // and the lambdas below use the pointers untested, so the pop-up must already be filled.
    QAction* popupAddAll = fields.popupMenu().actions().value(0);
    QAction* popupInsert = fields.popupMenu().actions().value(1);
    return {
        {"File > Optional Fields > Add All Optional Fields",
         [=] {
             // Takes the field away first; otherwise the check would pass on a field that was
             // there before the command.
             withoutFields();
             chooseMenu(fileAddAll)();
         },
         {},
         shown},
        {"Pop-up of the optional fields > Add All Optional Fields",
         [=] {
             withoutFields();
             popupAddAll->trigger();
         },
         {},
         shown},
        {"File > Optional Fields > Insert Single Optional Field",
         adding([&pages, fileInsert] {
             // Starts from page 0, so the check can tell whether the command changed the page;
             // that needs a fieldsPage other than 0.
             pages.setCurrentIndex(0);
             chooseMenu(fileInsert)();
         }),
         {},
         [&pages, fieldsPage, insertShowsPage, added](const ui::ScriptedResponder& r) {
             EXPECT_EQ(pages.currentIndex(), insertShowsPage ? fieldsPage : 0);
             added(r);
         }},
        {"Pop-up of the optional fields > Insert Single Optional Field",
         adding([popupInsert] { popupInsert->trigger(); }),
         {},
         added},
    };
}

namespace {

QString plainText(const QAction* a) {
    // Drops the mnemonic mark, so "&File" compares as "File". text() returns a copy, and the
    // action keeps its own.
    return a->text().remove('&').trimmed();
}

bool named(const QString& path, const QList<Command>& commands) {
    for (const Command& c : commands)
        if (c.entry.contains(path)) return true;
    return false;
}

void collect(const QMenu* menu, const QString& path, const QList<Command>& commands,
             QStringList& missing) {
    // Only the leaves are reported: a submenu adds its name to the path and is walked in turn,
    // "File" becoming "File > Optional Fields" and so on down.
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        const QString here = path + " > " + plainText(a);
        if (a->menu())
            collect(a->menu(), here, commands, missing);
        else if (!named(here, commands))
            missing << here;
    }
}

} // namespace

QStringList notInTable(const QMenuBar* bar, const QList<Command>& commands) {
    QStringList missing;
    for (QAction* top : bar->actions())
        if (top->menu()) collect(top->menu(), plainText(top), commands, missing);
    return missing;
}

QStringList notInTable(const QToolBar* bar, const QList<Command>& commands) {
    QStringList missing;
    for (QAction* a : bar->actions()) {
        // Separators and buttons without text have no name a row could give, so they are passed
        // over.
        if (a->isSeparator() || plainText(a).isEmpty()) continue;
        const QString here = "Tool bar > " + plainText(a);
        if (!named(here, commands)) missing << here;
    }
    return missing;
}

} // namespace bvtest
