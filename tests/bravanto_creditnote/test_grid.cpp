// The lines grid driven by the keyboard offscreen: the Tab ring through the edit box and the
// credit-type combo, typed items under the category rule, and the window's way in and out.
#include "NoteFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/quotewindow/frmMain.h"
#include "bravanto/shell/modGeneral_start.h"

#include "editbox/TeskEditbox.h"
#include "platform/erpsim/Catalogue.h"
#include "platform/erpsim/Store.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/program_support/UserInput.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

class GridTest : public bvtest::NoteTest {};

TEST_P(GridTest, TabRingsThroughTheEditorsAndTheComboAndLeavesAfterTheLastCell) {
    copyInvoice("IN007001");
    ASSERT_TRUE(w->m_gridEditor->editCell(1, 3));
    // The Total, without an editor, is a stop of its own, where the grid keeps the focus.
    const int expected[] = {4, 5, 6, 7, 8, 9, 10, 11, 12};
    for (int col : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(w->flgNote->Col(), col);
        EXPECT_EQ(QApplication::focusWidget() == w->m_gridEditor->editor(), col != 11) << col;
    }
    // Past the line's last cell: the next line's first column, where the grid keeps the focus,
    // then the line type and the credit type, in the combo.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(w->flgNote->Row(), 2);
    EXPECT_EQ(w->flgNote->Col(), 0);
    EXPECT_TRUE(w->flgNote->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(w->flgNote->Col(), 1);
    EXPECT_TRUE(w->flgNote->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(w->flgNote->Col(), 2);
    EXPECT_TRUE(w->cboFloat->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->cboFloat);
    // The combo takes a type by Enter and passes Tab on to the item number.
    w->cboFloat->setCurrentIndex(2);
    QTest::keyClick(w->cboFloat, Qt::Key_Return);
    EXPECT_EQ(w->flgNote->TextMatrix(2, 2), "Price Adjustment");
    EXPECT_EQ(w->m_rsDetailNote.value("CreditType").toInt(), 3);
    QTest::keyClick(w->cboFloat, Qt::Key_Tab);
    EXPECT_EQ(w->flgNote->Col(), 3);
    EXPECT_FALSE(w->cboFloat->isVisible());
    // Shift+Tab in the combo goes one column back on the same line.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(w->flgNote->Col(), 2);
    ASSERT_EQ(QApplication::focusWidget(), w->cboFloat);
    QTest::keyClick(w->cboFloat, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(w->flgNote->Row(), 2);
    EXPECT_EQ(w->flgNote->Col(), 1);
    EXPECT_FALSE(w->cboFloat->isVisible());
    EXPECT_NE(QApplication::focusWidget(), w->m_gridEditor->editor());
    // Back through the first column to the last cell of the line above.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(w->flgNote->Col(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(w->flgNote->Row(), 1);
    EXPECT_EQ(w->flgNote->Col(), 12);
    EXPECT_EQ(QApplication::focusWidget(), w->m_gridEditor->editor());
    // The last cell of the last line leaves the grid for the credit-note number.
    ASSERT_TRUE(w->m_gridEditor->editCell(2, 12));
    QTest::keyClick(w->m_gridEditor->editor(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->lmeCNNumber);
    EXPECT_EQ(w->flgNote->Row(), 0);
    EXPECT_FALSE(w->lmeCNNumber->text().isEmpty());
    EXPECT_EQ(w->lmeCNNumber->selectedText(), w->lmeCNNumber->text()) << "shown highlighted";
    // The changed credit type was written when the grid left its line.
    w->mnuFileSub_Click(3);
    EXPECT_EQ(scalar("SELECT CreditType FROM CNDetail WHERE LineNum = 2").toInt(), 3);
}

// An inactive item is credited as an active one.
// Up and Down in the credit-type combo move between the lines, the type staying as it was;
// Alt+Down opens the list, where Down and Enter take a type.
TEST_P(GridTest, UpAndDownInTheComboMoveBetweenLines) {
    copyInvoice("IN007002");
    ASSERT_GE(w->m_rsDetailNote.recordCount(), 2);
    ASSERT_TRUE(w->m_gridEditor->editCell(1, 3));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(w->flgNote->Col(), 2);
    ASSERT_EQ(QApplication::focusWidget(), w->cboFloat);
    const QString before = w->flgNote->TextMatrix(1, 2);
    QTest::keyClick(w->cboFloat, Qt::Key_Down);
    EXPECT_EQ(w->flgNote->Row(), 2);
    EXPECT_EQ(w->flgNote->Col(), 2);
    EXPECT_EQ(QApplication::focusWidget(), w->cboFloat);
    EXPECT_EQ(w->flgNote->TextMatrix(1, 2), before);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(w->flgNote->Row(), 1);
    EXPECT_EQ(w->flgNote->TextMatrix(1, 2), before);
    // Alt with Up moves up too: only Alt+Down opens the list.
    QTest::keyClick(w->cboFloat, Qt::Key_Down);
    ASSERT_EQ(w->flgNote->Row(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(w->flgNote->Row(), 1);
    EXPECT_EQ(w->flgNote->TextMatrix(2, 2), before);
    EXPECT_FALSE(w->cboFloat->view()->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(w->flgNote->Row(), 1) << "Up on the first line stays";
    EXPECT_EQ(w->m_rsDetailNote.value("CreditType").toInt(), 1);
    // The edit box moves the same way, in its column.
    ASSERT_TRUE(w->m_gridEditor->editCell(1, 4));
    QTest::keyClick(w->m_gridEditor->editor(), Qt::Key_Down);
    EXPECT_EQ(w->flgNote->Row(), 2);
    EXPECT_EQ(w->flgNote->Col(), 4);
}

TEST_P(GridTest, TypedItemsFollowTheCategoryRuleAndAnInactiveItemIsCredited) {
    newNoteFor("1100");
    w->Add_DetailLine();
    struct Case {
        const char* item;
        bool accepted;
    };
    const Case cases[] = {{"NT0010", false}, {"LU0037", true}, {"PA0006", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ui::ScriptedResponder boxes;
        if (!c.accepted) boxes.answer(ui::vbOK);
        typeCell(1, 3, c.item);
        EXPECT_EQ(boxes.prompts().size(), c.accepted ? 0 : 1);
        EXPECT_EQ(w->flgNote->Col(), c.accepted ? 4 : 3);
        if (c.accepted) EXPECT_EQ(w->m_rsDetailNote.value("ItemNum").toString(), c.item);
        if (!c.accepted) w->m_gridEditor->hideEditor();
    }
    EXPECT_EQ(w->m_rsDetailNote.value("PriceList").toString(), "RETAIL");
    EXPECT_GT(w->m_rsDetailNote.value("CNPrice").toDouble(), 0);
    EXPECT_EQ(w->m_rsDetailNote.value("TaxClass1").toInt(), 1);
}

// A typed line's taxes are added to its price, never included, whatever the authority allows.
TEST_P(GridTest, ATypedLinesTaxesAreAddedToItsPrice) {
    newNoteFor("1100");
    w->Add_DetailLine();
    typeCell(1, 3, "PA0006");
    typeCell(1, 7, "1");
    for (int n = 1; n <= 5; ++n)
        EXPECT_FALSE(w->m_rsDetailNote.value("TaxIncl" + QString::number(n)).toBool()) << n;
    EXPECT_EQ(w->lblIncludedTax->text().trimmed(), "0.00");
    EXPECT_EQ(w->lblTotal->text().trimmed(), "88.99") << "79.46 with GST 5 % and PST 7 % added";
}

// The ERP keeps costs and factors to six decimals and rates to five, the line's columns four:
// a looked-up figure is kept as the column holds it, and the line saves.
TEST_P(GridTest, LookedUpFiguresFinerThanTheColumnsAreKeptAsTheyHoldThem) {
    erp::sim::Store& erp = currentSession().store();
    erp.execute("UPDATE \"IC0290\" SET \"AVGCOST\" = ?, \"LASTCOST\" = ?, \"STDCOST\" = ?, "
                "\"RECENTCOST\" = ? WHERE \"ITEMNO\" = 'PA0006'",
                {49.123456, 49.123456, 49.123456, 49.123456});
    erp.execute("UPDATE \"IC0750\" SET \"FACTOR\" = ? WHERE \"ITEMNO\" = 'PA0006' AND "
                "\"UNIT\" = 'EA'",
                {1.000012});
    erp.execute("UPDATE \"TX0004\" SET \"ITEMRATE1\" = ? WHERE \"AUTHORITY\" = 'GST' AND "
                "\"BUYERCLASS\" = 1",
                {5.12345});
    newNoteFor("1100");
    w->Add_DetailLine();
    typeCell(1, 3, "PA0006");
    typeCell(1, 7, "1");
    {
        ui::ScriptedResponder boxes;
        w->mnuFileSub_Click(3);
        EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join("|").toStdString();
    }
    EXPECT_DOUBLE_EQ(scalar("SELECT ItemCost FROM CNDetail").toDouble(), 49.1235);
    EXPECT_DOUBLE_EQ(scalar("SELECT ConvFactor FROM CNDetail").toDouble(), 1);
    EXPECT_DOUBLE_EQ(scalar("SELECT TRate1 FROM CNDetail").toDouble(), 5.1235);
}

// A credit-note line is priced for no quote: a contract of the customer of the quote open in
// the quote window does not price it.
TEST_P(GridTest, TheOpenQuotesContractDoesNotPriceALine) {
    newNoteFor("1100");
    w->Add_DetailLine();
    typeCell(1, 3, "PA0006");
    const double listPrice = w->m_rsDetailNote.value("CNPrice").toDouble();
    ASSERT_GT(listPrice, 1);
    currentSession().store().insertRecord(*erp::sim::Catalogue::instance().view("IC0274"),
                                          {{"CUSTNO", "1120"},
                                           {"PRICEBY", 2},
                                           {"ITEMNO", "PA0006"},
                                           {"PRICELIST", "RETAIL"},
                                           {"PRICETYPE", 6},
                                           {"FIXPRICE", 1.0},
                                           {"STARTDATE", QDate(2000, 1, 1)}});
    const auto quote = g_udtQuote;
    g_udtQuote.CustFrom = 0;
    g_udtQuote.AccPacID = "1120";
    g_udtQuote.quDateEnter = QDateTime::currentDateTime();
    w->Add_DetailLine();
    typeCell(2, 3, "PA0006");
    g_udtQuote = quote;
    EXPECT_DOUBLE_EQ(w->m_rsDetailNote.value("CNPrice").toDouble(), listPrice);
}

// A figure the line's columns cannot hold, or one that makes the line's total more than an
// amount holds, is refused as other cells are: told, the cell emptied, the line keeps its value.
TEST_P(GridTest, AFigureTheLineCannotHoldIsRefused) {
    copyInvoice("IN007002");
    const struct {
        int col;
        const char* typed;
        const char* column;
        const char* says;
    } cases[] = {
        {7, "99999999999999999", "QtyReturn", "The Quantity that was entered is too large."},
        // What an invoice line's price makes of 99,999,999,999,999 returned.
        {7, "99999999999999", "QtyReturn", "The Quantity that was entered makes the line's"},
        {9, "999999999999999", "CNPrice", "The Price that was entered is too large."},
        {10, "999999999999999", "ItemCost", "The Cost that was entered is too large."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        w->m_rsDetailNote.setAbsolutePosition(1);
        const QVariant kept = w->m_rsDetailNote.value(c.column);
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK);
        typeCell(1, c.col, c.typed);
        ASSERT_EQ(boxes.boxes().size(), 1) << boxes.prompts().join("|").toStdString();
        EXPECT_EQ(boxes.boxes().first().title, "Invalid Entry");
        EXPECT_TRUE(boxes.prompts().first().startsWith(c.says))
            << boxes.prompts().first().toStdString();
        EXPECT_EQ(w->flgNote->Col(), c.col);
        EXPECT_TRUE(w->flgNote->TextMatrix(1, c.col).isEmpty());
        w->m_rsDetailNote.setAbsolutePosition(1);
        EXPECT_EQ(w->m_rsDetailNote.value(c.column), kept);
        w->m_gridEditor->hideEditor();
    }
}

// A refused cell is emptied and the user stays in it while the line keeps its value; leaving
// it empty shows the line's value again. A price that is no number is reported the same way.
// An item the category rule refuses blanks the line, and the row shows it.
TEST_P(GridTest, RefusedCellsAreEmptiedAndTheLineKeepsItsValue) {
    copyInvoice("IN007002");
    QLineEdit* editor = w->m_gridEditor->editor();
    struct Case {
        int col;
        const char* typed;
        const char* column;
        const char* title; // the box shown
    };
    const Case cases[] = {{5, "NOLIST", "PriceList", "Invalid Entry"},
                          {6, "", "Location", nullptr},
                          {9, "", "CNPrice", "Bravanto Error"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        w->m_rsDetailNote.setAbsolutePosition(1);
        const QVariant kept = w->m_rsDetailNote.value(c.column);
        const QString shown = w->flgNote->TextMatrix(1, c.col);
        ui::ScriptedResponder boxes;
        if (c.title) boxes.answer(ui::vbOK);
        ASSERT_TRUE(w->m_gridEditor->editCell(1, c.col));
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, c.typed);
        QTest::keyClick(editor, Qt::Key_Tab);
        EXPECT_EQ(w->flgNote->Col(), c.col);
        EXPECT_EQ(boxes.boxes().size(), c.title ? 1 : 0) << boxes.prompts().join("|").toStdString();
        if (c.title) {
            EXPECT_EQ(boxes.boxes().first().title, c.title);
        }
        if (c.col == 9) {
            EXPECT_TRUE(boxes.prompts().first().contains("Colunm - 9"));
            w->m_gridEditor->editor()->setText(shown);
        } else {
            EXPECT_TRUE(editor->text().isEmpty());
            EXPECT_TRUE(w->flgNote->TextMatrix(1, c.col).isEmpty());
        }
        EXPECT_EQ(w->m_rsDetailNote.value(c.column), kept);
        QTest::keyClick(editor, Qt::Key_Tab);
        EXPECT_NE(w->flgNote->Col(), c.col);
        EXPECT_EQ(w->flgNote->TextMatrix(1, c.col), shown);
    }

    // A description is kept trimmed.
    typeCell(1, 4, "  Screws, boxed  ");
    w->m_rsDetailNote.setAbsolutePosition(1);
    EXPECT_EQ(w->m_rsDetailNote.value("ItemDesc").toString(), "Screws, boxed");

    // The sample item is for quota customers only.
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK);
        typeCell(1, 3, "NT0010");
        EXPECT_EQ(boxes.boxes().size(), 1);
    }
    EXPECT_EQ(w->flgNote->Col(), 3);
    for (int col = 3; col <= 12; ++col)
        EXPECT_TRUE(w->flgNote->TextMatrix(1, col).isEmpty()) << col;
    w->m_rsDetailNote.setAbsolutePosition(1);
    EXPECT_TRUE(w->m_rsDetailNote.value("ItemNum").toString().isEmpty());
    w->mnuFileSub[3]->trigger();
    EXPECT_EQ(scalar("SELECT ItemNum FROM CNDetail WHERE LineNum = 1").toString(), "");
}

TEST_P(GridTest, TheFinderButtonWritesTheChoiceOfItsColumnIntoTheLine) {
    newNoteFor("1100");
    w->Add_DetailLine();
    QList<int> asked;
    bool quotaAsked = true;
    w->lineFinder = [&](int col, const QString&, bool hasQuota) -> QString {
        asked << col;
        quotaAsked = hasQuota;
        switch (col) {
        case 3:
            return "PA0006";
        case 6:
            return "2";
        case 12:
            return "";
        default:
            return "WHSL";
        }
    };
    double cost = -1;
    w->costFinder = [&](const QString&, const QString&, const QString&) { return cost; };

    // The cost needs an item first.
    ASSERT_TRUE(w->m_gridEditor->editCell(1, 10));
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK);
        w->picFloat_Click();
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes()[0].title, "Invalid Item");
    }
    // An item fills the line and moves on to its quantity; no quota without the quota variant.
    ASSERT_TRUE(w->m_gridEditor->editCell(1, 3));
    w->picFloat_Click();
    EXPECT_FALSE(quotaAsked);
    EXPECT_EQ(w->m_rsDetailNote.value("ItemNum").toString(), "PA0006");
    EXPECT_EQ(w->flgNote->Col(), 7);
    EXPECT_EQ(w->flgNote->TextMatrix(1, 7), "0");
    EXPECT_FALSE(w->flgNote->TextMatrix(1, 9).isEmpty());

    // Code columns: the choice goes into the line; no choice changes nothing.
    ASSERT_TRUE(w->m_gridEditor->editCell(1, 6));
    w->picFloat_Click();
    EXPECT_EQ(w->m_rsDetailNote.value("Location").toString(), "2");
    EXPECT_EQ(w->flgNote->TextMatrix(1, 6), "2");
    const QString category = w->m_rsDetailNote.value("Category").toString();
    ASSERT_TRUE(w->m_gridEditor->editCell(1, 12));
    w->picFloat_Click();
    EXPECT_EQ(w->m_rsDetailNote.value("Category").toString(), category);

    // A cost closed without a choice writes nothing; a chosen one is rounded to the currency.
    ASSERT_TRUE(w->m_gridEditor->editCell(1, 10));
    const QVariant before = w->m_rsDetailNote.value("ItemCost");
    w->picFloat_Click();
    EXPECT_EQ(w->m_rsDetailNote.value("ItemCost"), before);
    cost = 12.3456;
    w->picFloat_Click();
    EXPECT_DOUBLE_EQ(w->m_rsDetailNote.value("ItemCost").toDouble(), 12.35);
    EXPECT_TRUE(w->m_bolSaveDetail);

    // Columns without a finder ask none.
    asked.clear();
    ASSERT_TRUE(w->m_gridEditor->editCell(1, 7));
    w->picFloat_Click();
    EXPECT_TRUE(asked.isEmpty());
}

// On the cells without an editor (line type, total) the grid itself has the focus, and
// its Insert and Delete act as in the edit box: Insert adds a line, Delete asks and deletes.
TEST_P(GridTest, InsertAndDeleteOnTheCellsWithoutAnEditor) {
    copyInvoice("IN007001");
    const int lines = w->m_rsDetailNote.recordCount();
    ASSERT_GE(lines, 2);
    const struct {
        int col;
        Qt::Key key;
        int answer; // to the delete question; 0 when none is asked
        int lines;  // afterwards, more than at the start
    } cases[] = {
        {11, Qt::Key_Insert, 0, 1},        {1, Qt::Key_Insert, 0, 2},
        {1, Qt::Key_Delete, ui::vbNo, 2},  {11, Qt::Key_Delete, ui::vbYes, 1},
        {1, Qt::Key_Delete, ui::vbYes, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("column %1 key %2").arg(c.col).arg(c.key).toStdString());
        bvtest::clickCell(*w->flgNote, 1, c.col);
        ASSERT_EQ(w->flgNote->Row(), 1);
        ASSERT_EQ(w->flgNote->Col(), c.col);
        ASSERT_FALSE(w->m_gridEditor->isEditing());
        ui::ScriptedResponder boxes;
        if (c.answer) boxes.answer(c.answer);
        QTest::keyClick(QApplication::focusWidget(), c.key);
        EXPECT_EQ(w->m_rsDetailNote.recordCount(), lines + c.lines);
        if (c.answer) {
            ASSERT_EQ(boxes.boxes().size(), 1);
            EXPECT_EQ(boxes.boxes()[0].title, "Delete Confirmation");
        } else {
            EXPECT_TRUE(boxes.boxes().isEmpty());
            // The new line's item number takes the edit box.
            EXPECT_EQ(w->flgNote->Row(), lines + c.lines);
            EXPECT_EQ(w->flgNote->Col(), 3);
            EXPECT_TRUE(w->m_gridEditor->isEditing());
        }
    }
    // No in the edit box deletes no line, and the key deletes in the box's text.
    ASSERT_TRUE(w->m_gridEditor->editCell(1, 4));
    QLineEdit* box = w->m_gridEditor->editor();
    box->selectAll();
    QTest::keyClicks(box, "Boxes");
    const QString text = box->text();
    box->setCursorPosition(0);
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbNo);
        QTest::keyClick(box, Qt::Key_Delete);
    }
    EXPECT_EQ(w->m_rsDetailNote.recordCount(), lines);
    EXPECT_EQ(box->text(), text.mid(1));
    QTest::keyClick(box, Qt::Key_Escape);
    // The lines left are numbered from 1 in the database too.
    w->mnuFileSub[3]->trigger();
    const QVariantList note = {qlonglong(w->openCNID())};
    EXPECT_EQ(count("CNDetail", "CNID = ?", note), lines);
    EXPECT_EQ(scalar("SELECT MAX(LineNum) FROM CNDetail WHERE CNID = ?", note).toInt(), lines);
}

// Tab out of the grid's last cell and a deleted line bring the grid back to its first columns.
TEST_P(GridTest, LeavingByTabAndDeletingShowTheFirstColumnsAgain) {
    copyInvoice("IN007002");
    const int last = w->m_rsDetailNote.recordCount();
    ASSERT_GE(last, 2);
    ASSERT_TRUE(w->m_gridEditor->editCell(last, 12));
    const int first = w->flgNote->FixedCols(); // the leftmost LeftCol
    ASSERT_GT(w->flgNote->LeftCol(), first) << "the last column is scrolled into view";
    QTest::keyClick(w->m_gridEditor->editor(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->lmeCNNumber);
    EXPECT_EQ(w->flgNote->LeftCol(), first);

    ASSERT_TRUE(w->m_gridEditor->editCell(1, 12));
    ASSERT_GT(w->flgNote->LeftCol(), first);
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbYes);
    QTest::keyClick(w->m_gridEditor->editor(), Qt::Key_Delete);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(w->m_rsDetailNote.recordCount(), last - 1);
    EXPECT_EQ(w->flgNote->LeftCol(), first);
}

// Insert in the Quantity cell checks the typed quantity first and then adds the line, whether
// the check takes the quantity or refuses it; a refused one leaves the line and its row as
// they were.
TEST_P(GridTest, InsertInTheQuantityCellChecksItThenAddsALine) {
    copyInvoice("IN007002");
    int lines = w->m_rsDetailNote.recordCount();
    const double before = w->m_rsDetailNote.valueAt(1, "QtyReturn").toDouble();
    const double shipped = w->m_rsDetailNote.valueAt(1, "QtyShipped").toDouble();
    ASSERT_GT(shipped, 1);
    const struct {
        QString typed;
        const char* says; // the refusal's box; none when the quantity is taken
        double stored;
    } cases[] = {{QString::number(shipped + 1), "The quantity returned cannot be larger", before},
                 {"99999999999999999", "The Quantity that was entered is too large.", before},
                 {"1", nullptr, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        ASSERT_TRUE(w->m_gridEditor->editCell(1, 7));
        QLineEdit* editor = w->m_gridEditor->editor();
        editor->selectAll();
        QTest::keyClicks(editor, c.typed);
        ui::ScriptedResponder boxes;
        if (c.says) boxes.answer(ui::vbOK);
        QTest::keyClick(editor, Qt::Key_Insert);
        ASSERT_EQ(boxes.boxes().size(), c.says ? 1 : 0);
        if (c.says) {
            EXPECT_TRUE(boxes.prompts().first().startsWith(c.says))
                << boxes.prompts().first().toStdString();
        }
        EXPECT_EQ(w->m_rsDetailNote.recordCount(), ++lines);
        EXPECT_EQ(w->flgNote->Row(), lines);
        EXPECT_EQ(w->flgNote->Col(), 3);
        EXPECT_TRUE(w->m_gridEditor->isEditing());
        EXPECT_DOUBLE_EQ(w->m_rsDetailNote.valueAt(1, "QtyReturn").toDouble(), c.stored);
        EXPECT_EQ(w->flgNote->TextMatrix(1, 7), QString::number(c.stored));
    }
    w->mnuFileSub[3]->trigger();
    EXPECT_DOUBLE_EQ(scalar("SELECT QtyReturn FROM CNDetail WHERE LineNum = 1").toDouble(), 1);
    EXPECT_EQ(count("CNDetail", "1 = 1"), lines);
}

TEST_P(GridTest, TheQuoteWindowOpensOneWindowAndShutDownSavesItFirst) {
    w.reset();
    // Credit notes belong to the variant with quotas.
    cnn().execute("UPDATE Defaults SET Company = ?, Configure = 2", {demoCompanyId()});
    frmMain main;
    main.mnuFileCreditNote->trigger();
    frmCNote* note = frmCNote::Show_Window();
    main.mnuFileCreditNote->trigger();
    EXPECT_EQ(frmCNote::Show_Window(), note);
    note->invoiceFinder = [](const QString&) { return QString("IN007001"); };
    {
        ui::ScriptedResponder notice;
        if (!g_cnnAccpac) notice.answer(ui::vbOK);
        note->gkbInvoice_Click();
    }
    note->txtDesc->setFocus();
    note->txtDesc->setText("At shut-down");
    ASSERT_TRUE(ui::LeaveGuard::validate(note->txtDesc));
    const auto previous = modGeneral::Set_ProcessEnd([] {});
    modGeneral::Exit_Program(main);
    modGeneral::Set_ProcessEnd(previous);
    QApplication::processEvents();
    adodb::Connection check;
    check.open(quoteDatabaseParameters());
    adodb::Recordset rs = check.query("SELECT Description FROM CreditNote");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value("Description").toString(), "At shut-down");
}

// Escape in the description an item look-up filled puts that description back; leaving the
// cell by a click then stores it unchanged.
TEST_P(GridTest, EscapeInTheDescriptionPutsBackWhatTheLookUpFilled) {
    newNoteFor("1100");
    w->Add_DetailLine();
    typeCell(1, 3, "PA0006");
    ASSERT_EQ(w->flgNote->Col(), 4);
    const QString described = w->flgNote->TextMatrix(1, 4);
    ASSERT_FALSE(described.isEmpty());
    QLineEdit* editor = w->m_gridEditor->editor();
    EXPECT_EQ(editor->text(), described);
    QTest::keyClicks(editor, "xy");
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(editor->text(), described);
    bvtest::clickCell(*w->flgNote, 1, 6);
    EXPECT_EQ(w->flgNote->TextMatrix(1, 4), described);
    w->mnuFileSub_Click(3);
    EXPECT_EQ(scalar("SELECT ItemDesc FROM CNDetail WHERE LineNum = 1").toString(), described);
}

// A line's write refused because another workstation wrote the note meanwhile: taking the
// stored note shows it, and the editor no longer lies over it with the typed item.
TEST_P(GridTest, TheStoredNoteTakenAfterARefusedWriteShowsNoEditorOverIt) {
    copyInvoice("IN007002");
    const qlonglong id = scalar("SELECT MAX(CNID) FROM CreditNote").toLongLong();
    const QString storedItem = w->flgNote->TextMatrix(2, 3);
    typeCell(2, 3, "PA0006");
    ASSERT_EQ(w->flgNote->TextMatrix(2, 3).trimmed(), "PA-0006");
    cnn().execute("UPDATE CreditNote SET CNVersion = CNVersion + 1 WHERE CNID = ?", {id});
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbYes);
    bvtest::clickCell(*w->flgNote, 1, 3);
    ASSERT_EQ(bvtest::boxTitles(boxes).join("|"), "Credit Note Changed on Another Workstation");
    EXPECT_EQ(w->flgNote->TextMatrix(2, 3), storedItem);
    // No line is current, and no editor shows a text over the stored lines.
    EXPECT_EQ(w->flgNote->Row(), 0);
    EXPECT_FALSE(w->m_gridEditor->editor()->isVisible());
    EXPECT_FALSE(w->m_gridEditor->isEditing());
}

// The cells without an editor (the line, its type and its total) take the editing colour while
// current, the grid keeping the focus, and give it back when left.
TEST_P(GridTest, CellsWithoutAnEditorTakeTheEditingColour) {
    copyInvoice("IN007001");
    const QColor editing(249, 220, 123);
    ASSERT_TRUE(w->m_gridEditor->editCell(1, 12));
    QTest::keyClick(w->m_gridEditor->editor(), Qt::Key_Tab);
    ASSERT_EQ(w->flgNote->Row(), 2);
    ASSERT_EQ(w->flgNote->Col(), 0);
    EXPECT_EQ(w->flgNote->CellBackColorAt(2, 0), editing);
    EXPECT_TRUE(w->flgNote->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(w->flgNote->CellBackColorAt(2, 1), editing);
    EXPECT_NE(w->flgNote->CellBackColorAt(2, 0), editing);
    w->m_gridEditor->editCell(2, 11);
    EXPECT_EQ(w->flgNote->CellBackColorAt(2, 11), editing);
    EXPECT_NE(w->flgNote->CellBackColorAt(2, 1), editing);
    EXPECT_TRUE(w->flgNote->hasFocus());
    w->m_gridEditor->editCell(2, 4);
    EXPECT_NE(w->flgNote->CellBackColorAt(2, 11), editing);
}

// The description's editor takes what is typed; the line keeps the first 60 characters, as
// many as its column holds.
TEST_P(GridTest, ALongDescriptionIsCutToItsColumnWhenLeft) {
    copyInvoice("IN007001");
    const QString typed =
        QString("Returned because the carton was crushed in transit ").repeated(2);
    ASSERT_GT(typed.size(), 70);
    ASSERT_TRUE(w->m_gridEditor->editCell(1, 4));
    QLineEdit* editor = w->m_gridEditor->editor();
    editor->selectAll();
    QTest::keyClicks(editor, typed);
    EXPECT_EQ(editor->text(), typed);
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(w->m_rsDetailNote.value("ItemDesc").toString(), typed.trimmed().left(60));
    EXPECT_EQ(w->flgNote->TextMatrix(1, 4), typed.trimmed().left(60));
    w->mnuFileSub_Click(3);
    EXPECT_EQ(scalar("SELECT ItemDesc FROM CNDetail WHERE LineNum = 1").toString(),
              typed.trimmed().left(60));
}

// A new unit shows its line's new total at once, and a new item (whose quantity starts at 0)
// leaves the note's totals without the line's old amount.
TEST_P(GridTest, TheLineTotalAndTheTotalsFollowANewUnitOrItem) {
    copyInvoice("IN007002");
    ASSERT_EQ(w->lblItemSubtotal->text(), "1,887.00");
    typeCell(1, 8, "PK");
    EXPECT_EQ(w->flgNote->TextMatrix(1, 9), "70.42");
    EXPECT_EQ(w->flgNote->TextMatrix(1, 11), "1,690.08");
    EXPECT_EQ(w->lblItemSubtotal->text(), "3,295.40");
    typeCell(1, 3, "FA0001");
    EXPECT_EQ(w->flgNote->TextMatrix(1, 7), "0");
    EXPECT_EQ(w->lblItemSubtotal->text(), "1,605.32");
}

BV_INSTANTIATE_ENGINES(GridTest);
