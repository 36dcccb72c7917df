// Entering lines as the user does: where each command puts a new line on a quote of more lines
// than a page, what the lines show after a line went in between, the counts a save shows, and
// what a quote leaves on screen when it goes.
#include "DetailFixture.h"

#include "bravanto/quotedata/QuoteStore.h"

#include "bravanto/Globals.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_settings.h"

#include "editbox/TeskEditbox.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <functional>

namespace {

class LineEntryTest : public DetailLinesTest {
protected:
    // 25 lines, more than the page of ten: comments on lines 2 and 25, each item's quantity its
    // line number.
    int pagedQuote(const QString& number) {
        QList<Line> lines;
        for (int n = 1; n <= 25; ++n)
            lines << (n == 2 || n == 25
                          ? Line{n, 21, "", 0, 0, {{"deComment", QString("note %1").arg(n)}}}
                          : Line{n, 20, "FA0001", double(n), 10});
        return quoteWith(number, lines);
    }
    // What tells a line apart: an item's quantity, a comment's text.
    QString markOf(int line) {
        if (lineValue(line, "deDType").toInt() == 21)
            return lineValue(line, "deComment").toString().trimmed();
        return QString::number(lineValue(line, "deQuantity").toDouble());
    }
    void saveFromToolBar() {
        QWidget* save = w->tlbMain->widgetForAction(w->tlbButton[3]);
        ASSERT_TRUE(save && save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
    }
    bool aCommentBoxShows() {
        for (const QLineEdit* box : w->txtComment)
            if (box->isVisible()) return true;
        return false;
    }
};

// A quantity typed into the cell editor goes with the page left, however the page changes, and a
// stored quote's page save stores it.
TEST_P(LineEntryTest, AQuantityBeingTypedIsTakenHoweverThePageChanges) {
    QTabBar* tabs = w->sstMain->tabBar();
    const struct {
        const char* road;
        int page;
        std::function<void()> change;
    } roads[] = {
        {"a click on the tab", 1,
         [&] { QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center()); }},
        {"the tab's Alt key", 6, [&] { press(Qt::Key_T, Qt::AltModifier); }},
        {"code", 2, [&] { w->sstMain->setCurrentIndex(2); }},
    };
    int n = 0;
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        const int id = quoteWith(QString("PAGE-Q%1").arg(++n), {{1, 20, "FA0001", 1, 10}});
        open(id);
        w->sstMain->setCurrentIndex(0);
        ui::ScriptedResponder boxes;
        clickCell(1, 6);
        ASSERT_TRUE(w->m_detailEditor->isEditing());
        w->m_detailEditor->editor()->selectAll();
        const QString typed = QString::number(8 + n);
        QTest::keyClicks(w->m_detailEditor->editor(), typed);
        r.change();
        ASSERT_EQ(w->sstMain->currentIndex(), r.page);
        EXPECT_EQ(markOf(1), typed);
        EXPECT_FALSE(w->m_detailEditor->isEditing());
        EXPECT_EQ(scalar("SELECT deQuantity FROM Details WHERE QuoteID = ?", {id}).toDouble(),
                  typed.toDouble());
        EXPECT_TRUE(boxes.boxes().isEmpty()) << bvtest::boxTitles(boxes).join(", ").toStdString();
    }
}

// Add Item, Add Comment and their keys and pop-up entries append; the Insert key puts the new
// line after the current one, or at the end on the last line; the grid, its paging bar and the
// stored line numbers follow.
TEST_P(LineEntryTest, EachCommandPutsTheNewLineWhereItSays) {
    const auto triggered = [](QAction* entry) {
        ASSERT_TRUE(entry->isEnabled()) << entry->text().toStdString();
        entry->trigger();
    };
    const auto onLine3 = [this] { clickCell(3, 0); };
    const auto onLastPage = [this] { w->vsbMain->setValue(16); };
    const struct {
        const char* command;
        std::function<void()> before, use;
        int at;
        bool comment;
    } cases[] = {
        {"Ctrl+I", onLine3, [&] { press(Qt::Key_I, Qt::ControlModifier); }, 26, false},
        {"Details > Add Item", onLine3, [&] { triggered(w->mnuDetailSub[0]); }, 26, false},
        {"pop-up Add Detail Item",
         {},
         [&] { chooseFromPopup(3, 0, w->mnuPopDetSub[0]); },
         26,
         false},
        {"Ctrl+M", onLine3, [&] { press(Qt::Key_M, Qt::ControlModifier); }, 26, true},
        {"pop-up Add Detail Comment",
         {},
         [&] { chooseFromPopup(3, 0, w->mnuPopDetSub[1]); },
         26,
         true},
        {"Insert in the grid", onLine3, [&] { press(Qt::Key_Insert); }, 4, false},
        {"Insert in the grid on the last line", [&] { onLastPage(), clickCell(25, 0); },
         [&] { press(Qt::Key_Insert); }, 26, false},
        {"Insert in a comment box", [&] { QTest::mouseClick(commentBoxOf(2), Qt::LeftButton); },
         [&] { press(Qt::Key_Insert); }, 3, false},
        {"Insert in the last line's comment box",
         [&] { onLastPage(), QTest::mouseClick(commentBoxOf(25), Qt::LeftButton); },
         [&] { press(Qt::Key_Insert); }, 26, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const int id = pagedQuote(QString("PLACE-%1").arg(++n));
        open(id);
        QStringList marks;
        for (int line = 1; line <= 25; ++line)
            marks << markOf(line);
        if (c.before) c.before();
        const int top = w->vsbMain->value();
        ui::ScriptedResponder boxes;
        c.use();
        ASSERT_EQ(g_rsDetails.recordCount(), 26);
        EXPECT_EQ(g_udtQuote.quLines, 26);

        // The new line, and every other line in its order, numbered by its place.
        EXPECT_EQ(lineValue(c.at, "deDType").toInt(), c.comment ? 21 : 20);
        EXPECT_EQ(lineValue(c.at, "APItem").toString().trimmed(), "");
        marks.insert(c.at - 1, markOf(c.at));
        QStringList now;
        for (int line = 1; line <= 26; ++line) {
            now << markOf(line);
            EXPECT_EQ(lineValue(line, "Line").toInt(), line);
        }
        EXPECT_EQ(now, marks);
        // Stored lines after it moved up by one; the new one is not stored yet.
        if (c.at < 26) {
            EXPECT_EQ(count("Details", "QuoteID = ? AND Line = ?", {id, c.at}), 0);
            EXPECT_EQ(count("Details", "QuoteID = ? AND Line = ? AND deQuantity = ?",
                            {id, c.at + 1, c.at}),
                      1);
        }
        EXPECT_EQ(count("Details", "QuoteID = ?", {id}), 25);

        // The grid's rows follow, numbered; the paging bar knows the 26 lines.
        ASSERT_GT(grid().Rows() - 1, c.at - 1);
        for (int r = 1; r < grid().Rows(); ++r)
            EXPECT_EQ(grid().TextMatrix(r, 0), QString::number(r)) << r;
        EXPECT_EQ(grid().TextMatrix(c.at, 1), c.comment ? "Comment" : "Item");
        EXPECT_EQ(w->m_lngPageCount, 3);
        EXPECT_FALSE(w->vsbMain->isHidden());
        EXPECT_EQ(w->vsbMain->maximum(), 17);
        EXPECT_EQ(w->vsbMain->pageStep(), 10);
        if (c.at == 26) {
            // Appended: the last page is in view, the bar at its end.
            EXPECT_EQ(grid().Rows() - 1, 26);
            EXPECT_EQ(w->vsbMain->value(), 17);
            EXPECT_EQ(w->m_lngTopRecord, 17);
            EXPECT_LE(grid().TopRow(), 26);
            EXPECT_TRUE(grid().cellArea()->rect().contains(
                grid().cellArea()->mapFrom(&grid(), grid().cellRect(26, 0).center())));
        } else {
            EXPECT_EQ(w->vsbMain->value(), top);
        }

        // The user goes on in the new line: its item number, or its comment box.
        if (c.comment) {
            QLineEdit* box = commentBoxOf(c.at);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(QApplication::focusWidget(), box);
            EXPECT_EQ(box->text(), " ");
            EXPECT_EQ(box->cursorPosition(), 1);
            EXPECT_EQ(w->txtComment.indexOf(box), lineValue(c.at, "deSelected").toInt());
        } else {
            EXPECT_TRUE(w->m_detailEditor->isEditing());
            EXPECT_EQ(grid().Row(), c.at);
            EXPECT_EQ(grid().Col(), 3);
        }
        EXPECT_EQ(boxes.unexpectedCount(), 0);
    }
}

// After a line went in between, each line keeps its own cells: the quantity of the item line
// below it opens, its Line Type cell leads on to its Item Type, a later ship date reaches its
// row, and the comment typed in the comment box is stored on the comment line.
TEST_P(LineEntryTest, ALineInsertedInTheMiddleLeavesEachLineItsOwnCells) {
    const int id = quoteWith("MIDDLE-1", {{1, 20, "FA0001", 1, 10},
                                          {2, 20, "FA0001", 2, 10},
                                          {3, 21, "", 0, 0, {{"deComment", "Note"}}},
                                          {4, 20, "FA0001", 4, 10}});
    open(id);
    ui::ScriptedResponder boxes;
    clickCell(1, 0);
    press(Qt::Key_Insert);
    ASSERT_TRUE(w->m_detailEditor->isEditing());
    ASSERT_EQ(grid().Row(), 2);
    QTest::keyClicks(w->m_detailEditor->editor(), "FA0001");
    press(Qt::Key_Tab);
    QTest::keyClicks(w->m_detailEditor->editor(), "7");
    press(Qt::Key_Return);
    ASSERT_EQ(markOf(2), "7");
    ASSERT_EQ(markOf(3), "2");
    ASSERT_EQ(markOf(4), "Note");

    clickCell(3, 6);
    EXPECT_TRUE(w->m_detailEditor->isEditing() && grid().Row() == 3 && grid().Col() == 6);
    press(Qt::Key_Escape);

    clickCell(3, 1);
    press(Qt::Key_Right);
    EXPECT_EQ(grid().Col(), 2);
    EXPECT_FALSE(w->txtComment.contains(qobject_cast<QLineEdit*>(QApplication::focusWidget())));

    QVariant later = QDate(2031, 6, 1);
    const QString shown = modGeneral::Display_Date(later);
    w->lmeShip->setFocus();
    w->lmeShip->selectAll();
    QTest::keyClicks(w->lmeShip, shown);
    press(Qt::Key_Tab);
    for (int row : {1, 2, 3, 5})
        EXPECT_EQ(grid().TextMatrix(row, 20), shown) << row;

    QLineEdit* box = commentBoxOf(4);
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton);
    box->selectAll();
    QTest::keyClicks(box, "deliver to gate B");
    EXPECT_EQ(markOf(4), "deliver to gate B");
    EXPECT_EQ(lineValue(3, "deComment").toString().trimmed(), "");

    saveFromToolBar();
    EXPECT_EQ(scalar("SELECT Line FROM Details WHERE QuoteID = ? AND deDType = 21", {id}).toInt(),
              4);
    EXPECT_EQ(scalar("SELECT deComment FROM Details WHERE QuoteID = ? AND deDType = 21", {id})
                  .toString()
                  .trimmed(),
              "deliver to gate B");
    EXPECT_EQ(count("Details", "QuoteID = ? AND deDType = 20 AND deComment <> ''", {id}), 0);
    open(id);
    ASSERT_NE(commentBoxOf(4), nullptr);
    EXPECT_EQ(commentBoxOf(4)->text(), " deliver to gate B");
    EXPECT_EQ(boxes.unexpectedCount(), 0);
}

// A comment box types into the line it lies over, on any page: a comment line out of view still
// holds the number of the box it was last shown in.
TEST_P(LineEntryTest, ACommentTypedOnAnotherPageIsStoredOnItsLine) {
    const int id = pagedQuote("NOTE-PAGE");
    open(id);
    w->vsbMain->setValue(16);
    QLineEdit* box = commentBoxOf(25);
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClicks(box, " and ring");
    EXPECT_EQ(markOf(25), "note 25 and ring");
    EXPECT_EQ(markOf(2), "note 2");
    saveFromToolBar();
    const auto stored = [&](int line) {
        return scalar("SELECT deComment FROM Details WHERE QuoteID = ? AND Line = ?", {id, line})
            .toString()
            .trimmed();
    };
    EXPECT_EQ(stored(25), "note 25 and ring");
    EXPECT_EQ(stored(2), "note 2");
}

// The line counts of the totals show what a save stored: a comment added since the totals were
// last worked out counts, a blank line the save dropped does not.
TEST_P(LineEntryTest, ASaveShowsTheLineCountsOfWhatItStored) {
    settings::saveSetting(modGeneral::kAppName, "ConnectInfo", "AutoCalc", "True");
    const int id = quoteWith("COUNT-1", {{1}, {2}});
    open(id);
    ASSERT_EQ(w->lblItemLines->text(), "2");
    ASSERT_EQ(w->lblCommentNum->text(), "0");
    ui::ScriptedResponder boxes;
    clickCell(2, 0);
    press(Qt::Key_I, Qt::ControlModifier); // a blank line, left blank
    press(Qt::Key_M, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), "Call before delivery");
    saveFromToolBar();
    EXPECT_EQ(count("Details", "QuoteID = ? AND deDType = 21", {id}), 1);
    EXPECT_EQ(count("Details", "QuoteID = ?", {id}), 3);
    EXPECT_EQ(w->lblCommentNum->text(), "1");
    EXPECT_EQ(w->lblItemLines->text(), "2");
}

// Whichever way a quote leaves the window, nothing of it stays on screen: no comment box over
// the lines, no editor in a cell, no figure of its totals. (The company switch, which needs the
// whole program, is a journey's.)
TEST_P(LineEntryTest, ALeavingQuoteLeavesNoBoxEditorOrFigure) {
    const int other = quoteWith("OTHER-1", {{1}});
    const struct {
        const char* way;
        std::function<void(ui::ScriptedResponder&)> leave;
    } ways[] = {
        {"Ctrl+N", [&](ui::ScriptedResponder&) { press(Qt::Key_N, Qt::ControlModifier); }},
        {"File > Close Quote", [&](ui::ScriptedResponder&) { w->mnuFileClose->trigger(); }},
        {"another quote opened by its number",
         [&](ui::ScriptedResponder&) {
             w->txtQuote->setFocus();
             w->txtQuote->selectAll();
             QTest::keyClicks(w->txtQuote, "OTHER-1");
             press(Qt::Key_Return);
             ASSERT_EQ(g_udtQuote.QuoteID, other);
         }},
        {"File > Delete Quote",
         [&](ui::ScriptedResponder& boxes) {
             boxes.answer(ui::vbYes);
             w->mnuFileDelete->trigger();
         }},
    };
    int n = 0;
    for (const auto& c : ways) {
        SCOPED_TRACE(c.way);
        const int id = quoteWith(QString("LEAVE-%1").arg(++n),
                                 {{1}, {2, 21, "", 0, 0, {{"deComment", "Gate B"}}}});
        open(id);
        ui::ScriptedResponder boxes;
        w->mnuFileCalculate->trigger();
        ASSERT_EQ(w->lblCommentNum->text(), "1");
        ASSERT_TRUE(aCommentBoxShows());
        clickCell(1, 6);
        ASSERT_TRUE(w->m_detailEditor->isEditing());
        c.leave(boxes);
        EXPECT_FALSE(aCommentBoxShows());
        EXPECT_FALSE(w->m_detailEditor->isEditing());
        EXPECT_FALSE(w->lmeFloat->isVisible());
        for (QLabel* figure : {w->lblCommentNum, w->lblItemLines, w->lblTotal})
            EXPECT_EQ(figure->text(), "") << figure->objectName().toStdString();
    }
}

// Entering a line row of a quote without lines makes line 1, an ERP item line, and opens its
// item number; nothing counts as changed until something is typed. A quote that cannot be
// edited shows the line too, without an editor.
TEST_P(LineEntryTest, EnteringAQuoteWithoutLinesMakesItsFirstLine) {
    const struct {
        const char* number;
        bool locked;
    } cases[] = {{"FIRST-1", false}, {"FIRST-2", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const int id = quoteWith(c.number, {});
        if (c.locked)
            cnn().execute("UPDATE Quote SET QuoteStatusID = ? WHERE QuoteID = ?",
                          {quotestore::defaultsInt("qdStatusWon"), id});
        open(id);
        ASSERT_FALSE(modGeneral::Records_Exist(g_rsDetails));
        ASSERT_FALSE(w->m_bolQuoteChanged || w->m_bolDetailChanged);
        clickCell(1, 5);
        ASSERT_TRUE(modGeneral::Records_Exist(g_rsDetails));
        EXPECT_EQ(g_rsDetails.recordCount(), 1);
        EXPECT_EQ(lineValue(1, "deDType").toInt(), 20);
        EXPECT_EQ(lineValue(1, "deIType").toInt(), 30);
        EXPECT_EQ(grid().Rows(), 2);
        EXPECT_EQ(grid().TextMatrix(1, 0), "1");
        EXPECT_EQ(grid().TextMatrix(1, 1), "Item");
        EXPECT_EQ(grid().TextMatrix(1, 2), "Sage Accpac");
        EXPECT_EQ(w->m_detailEditor->isEditing(), !c.locked);
        if (!c.locked) EXPECT_EQ(grid().Col(), 3);
        EXPECT_FALSE(w->m_bolQuoteChanged);
        EXPECT_FALSE(w->m_bolDetailChanged);
        w->mnuFileNew_Click();
    }
}

// Leaving the quote page of a stored quote saves its changed header, which commits the cell
// being edited as leaving it does: a new line's item number left blank is pointed out.
TEST_P(LineEntryTest, TheHeaderSaveOfThePageLeftPointsOutABlankItemNumber) {
    QTabBar* tabs = w->sstMain->tabBar();
    open(quoteWith("MISSING-1", {{1}}));
    clickCell(1, 0);
    press(Qt::Key_Insert);
    ASSERT_TRUE(w->m_detailEditor->isEditing() && grid().Row() == 2 && grid().Col() == 3);
    ASSERT_TRUE(w->m_bolQuoteChanged);
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbOK);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    ASSERT_EQ(w->sstMain->currentIndex(), 2);
    EXPECT_EQ(bvtest::boxTitles(boxes), QStringList{"Missing Item Number"});
    EXPECT_FALSE(w->m_bolQuoteChanged);
}

// Of a stored quote's lines, leaving the quote page saves only the current one: a line typed
// into is stored, a blank line stays as it is, neither stored nor dropped.
TEST_P(LineEntryTest, LeavingTheQuotePageSavesTheCurrentLineOnly) {
    QTabBar* tabs = w->sstMain->tabBar();
    const auto leavePage = [&] {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
        ASSERT_EQ(w->sstMain->currentIndex(), 2);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    };
    const int id = quoteWith("LEAVE-1", {{1}, {2}});
    open(id);
    ui::ScriptedResponder boxes;
    clickCell(1, 5);
    ASSERT_TRUE(w->m_detailEditor->isEditing());
    w->m_detailEditor->editor()->selectAll();
    QTest::keyClicks(w->m_detailEditor->editor(), "Left with the page");
    leavePage();
    EXPECT_EQ(scalar("SELECT deDesc FROM Details WHERE QuoteID = ? AND Line = 1", {id})
                  .toString()
                  .trimmed(),
              "Left with the page");
    EXPECT_TRUE(boxes.boxes().isEmpty()) << bvtest::boxTitles(boxes).join(", ").toStdString();

    clickCell(2, 0);
    press(Qt::Key_Insert);
    ASSERT_EQ(g_rsDetails.recordCount(), 3);
    boxes.answer(ui::vbOK); // Missing Item Number
    leavePage();
    EXPECT_EQ(g_rsDetails.recordCount(), 3);
    EXPECT_EQ(grid().TextMatrix(3, 0), "3");
    EXPECT_EQ(count("Details", "QuoteID = ?", {id}), 2);
}

// The insert checks nothing itself: the Insert key puts a line in on a quote that is neither
// open nor revised, and after an entry its column refuses (told in its box), which is dropped.
TEST_P(LineEntryTest, InsertPutsTheLineInWhateverTheQuoteAndAPendingEntry) {
    const int won = quoteWith("INSERT-1", {{1}});
    cnn().execute("UPDATE Quote SET QuoteStatusID = ? WHERE QuoteID = ?",
                  {quotestore::defaultsInt("qdStatusWon"), won});
    open(won);
    ASSERT_FALSE(w->linesEditable());
    clickCell(1, 0);
    press(Qt::Key_Insert);
    EXPECT_EQ(g_rsDetails.recordCount(), 2);
    EXPECT_EQ(grid().TextMatrix(2, 1), "Item");

    open(quoteWith("INSERT-2", {{1, 20, "FA0001", 1, 10, {{"deLocation", "1"}}}}));
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbOK);
    clickCell(1, 22);
    ASSERT_TRUE(w->m_detailEditor->isEditing());
    w->m_detailEditor->editor()->selectAll();
    QTest::keyClicks(w->m_detailEditor->editor(), "Q9");
    press(Qt::Key_Insert);
    EXPECT_EQ(bvtest::boxTitles(boxes), QStringList{"Invalid Entry"});
    ASSERT_EQ(g_rsDetails.recordCount(), 2);
    EXPECT_EQ(lineValue(1, "deLocation").toString().trimmed(), "1");
    EXPECT_EQ(grid().TextMatrix(1, 22), "1");
    EXPECT_EQ(grid().Row(), 2);
    EXPECT_EQ(grid().Col(), 3);
    EXPECT_TRUE(w->m_detailEditor->isEditing());
}

BV_INSTANTIATE_ENGINES(LineEntryTest);

} // namespace
