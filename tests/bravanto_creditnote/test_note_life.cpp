// A credit note's life in the window on both engines: the invoice copy, editing lines in the
// grid, save and reopen, line delete with renumbering, and failures that keep the edits.
#include "NoteFixture.h"

#include "bravanto/Globals.h"

#include "editbox/TeskEditbox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

class NoteLifeTest : public bvtest::NoteTest {
protected:
    long storedId() { return scalar("SELECT MAX(CNID) FROM CreditNote").toLongLong(); }
    void reopen(long id) {
        w->creditNoteFinder = [id] { return id; };
        w->gkbCreditNote_Click();
    }
};

TEST_P(NoteLifeTest, AnInvoiceIsCopiedWithItsLinesPricesAndTaxes) {
    copyInvoice("IN007002");
    const long id = storedId();
    ASSERT_GT(id, 0);
    EXPECT_EQ(scalar("SELECT CustNumber FROM CreditNote WHERE CNID = ?", {qlonglong(id)}), "1120");
    EXPECT_EQ(scalar("SELECT Currency FROM CreditNote WHERE CNID = ?", {qlonglong(id)}), "CAD");
    struct Line {
        int lineNum;
        const char* item;
        double qty, price, cost;
    };
    const Line expected[] = {{1, "FA0011", 4, 70.42, 44.01},
                             {2, "TO0022", 5, 157.06, 98.16},
                             {3, "PW0033", 6, 136.67, 85.42}};
    adodb::Recordset rs =
        cnn().query("SELECT * FROM CNDetail WHERE CNID = ? ORDER BY LineNum", {qlonglong(id)});
    for (const Line& e : expected) {
        ASSERT_FALSE(rs.eof());
        SCOPED_TRACE(e.item);
        EXPECT_EQ(rs.value("LineNum").toInt(), e.lineNum);
        EXPECT_EQ(rs.value("ItemNum").toString(), e.item);
        EXPECT_EQ(rs.value("CreditType").toInt(), 1);
        EXPECT_DOUBLE_EQ(rs.value("QtyReturn").toDouble(), e.qty);
        EXPECT_DOUBLE_EQ(rs.value("QtyShipped").toDouble(), e.qty);
        EXPECT_DOUBLE_EQ(rs.value("CNPrice").toDouble(), e.price);
        EXPECT_DOUBLE_EQ(rs.value("ItemCost").toDouble(), e.cost);
        EXPECT_EQ(rs.value("TaxClass1").toInt(), 1);
        EXPECT_DOUBLE_EQ(rs.value("TRate2").toDouble(), 7);
        EXPECT_EQ(rs.value("TaxIncl2").toInt(), 0);
        rs.moveNext();
    }
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(w->flgNote->TextMatrix(2, 3), "TO0022");
    EXPECT_EQ(w->flgNote->TextMatrix(3, 11), "820.02");
    // 1,887.00 with GST 5% and PST 7% added: 94.35 + 132.09.
    EXPECT_EQ(w->lblItemSubtotal->text(), "1,887.00");
    EXPECT_EQ(w->lblTax->text(), "226.44");
    EXPECT_EQ(w->lblTotal->text(), "2,113.44");
    EXPECT_TRUE(w->mnuFileSub[5]->isEnabled());
}

TEST_P(NoteLifeTest, AnUnknownInvoiceStoresNothing) {
    w->mnuFileSub_Click(2);
    copyInvoice("IN999999");
    EXPECT_EQ(count("CreditNote", "1 = 1"), 0);
    EXPECT_FALSE(w->hasHeaderRow());
}

TEST_P(NoteLifeTest, ALongInvoiceIsCopiedWholeOrNotAtAll) {
    // More lines than one statement stores; the second invoice's last price has more decimals
    // than the column keeps.
    postInvoice("IN900001", 900001, 70);
    postInvoice("IN900002", 900002, 70, [](int n, QVariantMap& line) {
        if (n == 70) line["UNITPRICE"] = 9.87654;
    });

    copyInvoice("IN900001");
    const long id = storedId();
    EXPECT_EQ(count("CNDetail", "CNID = ?", {qlonglong(id)}), 70);
    EXPECT_EQ(scalar("SELECT SUM(LineNum) FROM CNDetail WHERE CNID = ?", {qlonglong(id)}).toInt(),
              70 * 71 / 2);
    EXPECT_DOUBLE_EQ(
        scalar("SELECT CNPrice FROM CNDetail WHERE CNID = ? AND LineNum = 69", {qlonglong(id)})
            .toDouble(),
        9.75 + 69 % 11);
    EXPECT_EQ(w->flgNote->Rows() - 1, 70);
    {
        ui::ScriptedResponder boxes;
        if (!g_cnnAccpac) boxes.answer(ui::vbOK); // the finder's delay notice
        boxes.answer(ui::vbOK);
        w->invoiceFinder = [](const QString&) { return QString("IN900002"); };
        w->gkbInvoice_Click();
        EXPECT_EQ(boxes.boxes().last().title, "ADO Database Error");
    }
    EXPECT_EQ(storedId(), id);
    EXPECT_EQ(count("CNDetail", "1 = 1"), 70);
    EXPECT_FALSE(w->hasHeaderRow());
}

// A unit cost enters no amount of the note: the ERP's six decimals are kept to the column's four.
TEST_P(NoteLifeTest, AnInvoiceLinesFineCostIsKeptToFourDecimals) {
    postInvoice("IN900003", 900003, 1, [](int, QVariantMap& line) { line["UNITCOST"] = 3.456789; });
    copyInvoice("IN900003");
    EXPECT_DOUBLE_EQ(scalar("SELECT ItemCost FROM CNDetail").toDouble(), 3.4568);
}

TEST_P(NoteLifeTest, EditedLinesAreSavedAndReopened) {
    copyInvoice("IN007002");
    const long id = storedId();
    // Credit type by the combo over column 2.
    w->m_gridEditor->editCell(1, 2);
    ASSERT_TRUE(w->cboFloat->isVisible());
    w->cboFloat->setCurrentIndex(1);
    emit w->cboFloat->activated(1);
    EXPECT_EQ(w->flgNote->TextMatrix(1, 2), "Damaged Items");
    typeCell(1, 7, "3");
    EXPECT_EQ(w->flgNote->TextMatrix(1, 11), "211.26");
    // Retyping the shown price keeps it: the cell and the stored price are one thing.
    typeCell(2, 9, w->flgNote->TextMatrix(2, 9));
    typeCell(3, 9, "100");
    EXPECT_EQ(w->flgNote->TextMatrix(3, 11), "600.00");
    w->txtDesc->setFocus();
    w->txtDesc->setText("Returned goods");
    ASSERT_TRUE(ui::LeaveGuard::validate(w->txtDesc));
    w->mnuFileSub_Click(3);

    w->mnuFileSub_Click(2);
    reopen(id);
    EXPECT_EQ(w->txtDesc->text(), "Returned goods");
    EXPECT_EQ(w->flgNote->TextMatrix(1, 2), "Damaged Items");
    EXPECT_EQ(w->flgNote->TextMatrix(1, 7), "3");
    EXPECT_EQ(w->flgNote->TextMatrix(2, 9), "157.06");
    EXPECT_EQ(w->flgNote->TextMatrix(3, 9), "100.00");
    EXPECT_DOUBLE_EQ(
        scalar("SELECT CNPrice FROM CNDetail WHERE CNID = ? AND LineNum = 3", {qlonglong(id)})
            .toDouble(),
        100);
}

TEST_P(NoteLifeTest, NewSavesTheOpenNotesEditsFirstAndInsertStartsALine) {
    copyInvoice("IN007002");
    const long id = storedId();
    typeCell(1, 7, "2");
    // Insert in the grid starts a line below the last and stays in the grid's editor.
    ASSERT_TRUE(w->m_gridEditor->editCell(1, 4));
    const int lines = w->m_rsDetailNote.recordCount();
    QTest::keyClick(w->m_gridEditor->editor(), Qt::Key_Insert);
    EXPECT_EQ(w->m_rsDetailNote.recordCount(), lines + 1);
    EXPECT_EQ(w->flgNote->Row(), lines + 1);
    EXPECT_EQ(w->flgNote->Col(), 3);
    // New without Save: nothing typed is lost.
    w->mnuFileSub_Click(2);
    EXPECT_EQ(
        scalar("SELECT QtyReturn FROM CNDetail WHERE CNID = ? AND LineNum = 1", {qlonglong(id)})
            .toDouble(),
        2);
    EXPECT_EQ(count("CNDetail", "CNID = ?", {qlonglong(id)}), lines + 1);
}

TEST_P(NoteLifeTest, AQuantityAboveTheShippedOneIsRefusedAndTheCellShowsTheLine) {
    copyInvoice("IN007002");
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbOK);
    ASSERT_TRUE(w->m_gridEditor->editCell(1, 7));
    QLineEdit* editor = w->m_gridEditor->editor();
    editor->selectAll();
    QTest::keyClicks(editor, "9");
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(boxes.prompts().size(), 1);
    EXPECT_EQ(w->flgNote->Col(), 7);
    EXPECT_EQ(editor->text(), "4");
    EXPECT_DOUBLE_EQ(w->m_rsDetailNote.value("QtyReturn").toDouble(), 4);
}

TEST_P(NoteLifeTest, DeletingALineRenumbersTheRestInOneTransaction) {
    copyInvoice("IN007002");
    const long id = storedId();
    // Renumbering line 3 fails: nothing of the delete stays.
    failUpdatesWhen("CNDetail", "NEW.LineNum = 2");
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK);
        w->Delete_CNDetail(1);
        EXPECT_FALSE(boxes.prompts().isEmpty());
    }
    EXPECT_EQ(count("CNDetail", "CNID = ?", {qlonglong(id)}), 3);
    EXPECT_EQ(count("CNDetail", "CNID = ? AND LineNum = 1 AND ItemNum = 'FA0011'", {qlonglong(id)}),
              1);
    EXPECT_EQ(w->flgNote->TextMatrix(1, 3), "FA0011");
    dropFailures("CNDetail");

    w->Delete_CNDetail(1);
    adodb::Recordset rs = cnn().query(
        "SELECT LineNum, ItemNum FROM CNDetail WHERE CNID = ? ORDER BY LineNum", {qlonglong(id)});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value("LineNum").toInt(), 1);
    EXPECT_EQ(rs.value("ItemNum").toString(), "TO0022");
    rs.moveNext();
    EXPECT_EQ(rs.value("LineNum").toInt(), 2);
    EXPECT_EQ(rs.value("ItemNum").toString(), "PW0033");
    EXPECT_EQ(w->flgNote->Rows(), 3);
    EXPECT_EQ(w->flgNote->TextMatrix(2, 0), "2");
    EXPECT_EQ(w->lblItemSubtotal->text(), "1,605.32");
}

TEST_P(NoteLifeTest, AFailedSaveIsReportedAndKeepsTheEdits) {
    copyInvoice("IN007002");
    const long id = storedId();
    failUpdatesWhen("CreditNote", "NEW.Description = 'Kept'");
    w->txtDesc->setFocus();
    w->txtDesc->setText("Kept");
    ASSERT_TRUE(ui::LeaveGuard::validate(w->txtDesc));
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK);
        w->mnuFileSub_Click(3);
        EXPECT_FALSE(boxes.prompts().isEmpty());
        // New saves first: the failure keeps the note open.
        boxes.answer(ui::vbOK);
        w->mnuFileSub_Click(2);
    }
    EXPECT_EQ(w->openCNID(), id);
    EXPECT_EQ(w->txtDesc->text(), "Kept");
    dropFailures("CreditNote");
    w->close();
    EXPECT_EQ(scalar("SELECT Description FROM CreditNote WHERE CNID = ?", {qlonglong(id)}), "Kept");
}

// A command run while the cell being typed in holds an entry its check refuses goes on: the
// refusal's box shows, the entry is dropped and the line's other edits are written (closing
// included, which is never stopped); Export then exports.
TEST_P(NoteLifeTest, ACommandGoesOnPastARefusedCellAndWritesTheLine) {
    enum Command { Close, Save, Refresh, Export };
    for (const Command command : {Close, Save, Refresh, Export}) {
        SCOPED_TRACE(int(command));
        cnn().execute("DELETE FROM CNDetail");
        cnn().execute("DELETE FROM CreditNote");
        w = std::make_unique<frmCNote>();
        w->creditNoteFinder = [] { return 0L; };
        w->show();
        QApplication::setActiveWindow(w.get());
        copyInvoice("IN007002");
        const long id = storedId();
        const QString location = w->flgNote->TextMatrix(1, 6);
        typeCell(1, 7, "2");
        ASSERT_TRUE(w->m_gridEditor->editCell(1, 6));
        QLineEdit* editor = w->m_gridEditor->editor();
        editor->selectAll();
        QTest::keyClicks(editor, "NOWHERE");
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK);
        const auto click = [&](int button) {
            QTest::mouseClick(w->tlbNote->widgetForAction(w->tlbButtons[button]), Qt::LeftButton);
        };
        switch (command) {
        case Close:
            w->mnuFileSub[9]->trigger();
            EXPECT_FALSE(w->isVisible());
            break;
        case Save:
            click(2);
            break;
        case Refresh:
            click(0);
            break;
        case Export:
            click(3);
            break;
        }
        QStringList titles;
        for (const ui::RecordedBox& box : boxes.boxes())
            titles << box.title;
        EXPECT_EQ(titles, QStringList{"Invalid Entry"});
        const QVariantList line{qlonglong(id)};
        EXPECT_EQ(scalar("SELECT QtyReturn FROM CNDetail WHERE CNID = ? AND LineNum = 1", line)
                      .toDouble(),
                  2);
        EXPECT_EQ(scalar("SELECT Location FROM CNDetail WHERE CNID = ? AND LineNum = 1", line)
                      .toString()
                      .trimmed(),
                  location.trimmed());
        if (command == Close) continue;
        EXPECT_EQ(w->flgNote->TextMatrix(1, 6), location);
        EXPECT_EQ(w->flgNote->TextMatrix(1, 7), "2");
        EXPECT_EQ(scalar("SELECT Exported FROM CreditNote WHERE CNID = ?", {qlonglong(id)}).toInt(),
                  command == Export ? 1 : 0);
    }
}

TEST_P(NoteLifeTest, ANewNoteGetsItsHeaderRowWithItsCustomer) {
    // Stored as typed, blanks and all; a customer from the finder is stored trimmed.
    newNoteFor("  1100 ");
    ASSERT_TRUE(w->hasHeaderRow());
    EXPECT_EQ(scalar("SELECT CustNumber FROM CreditNote").toString(), "  1100 ");
    EXPECT_EQ(scalar("SELECT CNNumber FROM CreditNote").toString(), "** New Credit Note **");
    EXPECT_EQ(scalar("SELECT EnteredBy FROM CreditNote").toString(), "ADMIN");
    EXPECT_TRUE(w->txtPONumber->isEnabled());
    EXPECT_TRUE(w->flgNote->isEnabled());
}

// An invoice number typed into its box is the note's, typed before the customer or after it,
// left by Tab or saved from the menu while the box has the focus.
TEST_P(NoteLifeTest, ATypedInvoiceNumberIsKept) {
    struct Case {
        const char* name;
        bool beforeCustomer;
        bool leaveByTab;
    };
    const Case cases[] = {{"after the customer, Tab", false, true},
                          {"after the customer, saved in the box", false, false},
                          {"before the customer", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w->mnuFileSub_Click(2);
        const auto typeInvoice = [&] {
            w->txtInvoice->setFocus();
            QTest::keyClicks(w->txtInvoice, " IN007000");
            if (c.leaveByTab) QTest::keyClick(w->txtInvoice, Qt::Key_Tab);
        };
        if (c.beforeCustomer) {
            typeInvoice();
            w->lmeCustomer->setFocus();
            w->lmeCustomer->setText("1100");
            ASSERT_TRUE(ui::LeaveGuard::validate(w->lmeCustomer));
        } else {
            newNoteFor("1100");
            typeInvoice();
        }
        ASSERT_TRUE(w->hasHeaderRow());
        w->mnuFileSub[3]->trigger();
        EXPECT_EQ(scalar("SELECT InvNumber FROM CreditNote WHERE CNID = ?", {qlonglong(storedId())})
                      .toString(),
                  "IN007000");
    }
}

// A customer the ERP does not know: the box offers the finder; No empties the box and keeps
// the focus there, Yes opens the customer finder.
TEST_P(NoteLifeTest, AnUnknownCustomerOffersTheFinder) {
    QString asked;
    w->customerFinder = [&](int kind, const QString& seed) {
        asked = QString("%1 %2").arg(kind).arg(seed);
        return QPair<QString, QString>("1100", "Alder Hardware");
    };
    for (const int answer : {ui::vbNo, ui::vbYes}) {
        SCOPED_TRACE(answer);
        w->mnuFileSub_Click(2);
        w->lmeCustomer->setFocus();
        QTest::keyClicks(w->lmeCustomer, "9999");
        ui::ScriptedResponder boxes;
        boxes.answer(answer);
        QTest::keyClick(w->lmeCustomer, Qt::Key_Tab);
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes().first().title, "Invalid Input");
        EXPECT_TRUE(boxes.prompts().first().contains("Do you want to use the finder now?"));
        if (answer == ui::vbNo) {
            EXPECT_TRUE(w->lmeCustomer->text().isEmpty());
            EXPECT_TRUE(w->lmeCustomer->hasFocus());
            EXPECT_FALSE(w->hasHeaderRow());
        } else {
            EXPECT_EQ(asked, "1 9999");
            EXPECT_EQ(w->lmeCustomer->text(), "1100");
            EXPECT_TRUE(w->hasHeaderRow());
        }
    }
}

// Search > Customers before any note is open or started: the choice is shown, and no header row
// is made and nothing fails.
TEST_P(NoteLifeTest, ACustomerChosenBeforeNewMakesNoNote) {
    w->customerFinder = [](int, const QString&) {
        return QPair<QString, QString>("1100", "Alder Hardware");
    };
    ui::ScriptedResponder boxes;
    w->mnuSearchSub[1]->trigger();
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_EQ(w->lmeCustomer->text(), "1100");
    EXPECT_FALSE(w->hasHeaderRow());
    EXPECT_EQ(count("CreditNote", "1 = 1"), 0);
    // New starts afresh from there.
    w->mnuFileSub_Click(2);
    EXPECT_TRUE(w->lmeCustomer->text().isEmpty());
    newNoteFor("1100");
    EXPECT_EQ(count("CreditNote", "1 = 1"), 1);
}

// A note without lines shows the heading alone; Tab from the reference reaches the grid, where
// Insert starts the first line in the first row. Deleting it leaves the heading and an empty row.
TEST_P(NoteLifeTest, ANoteWithoutLinesShowsTheHeadingAloneUntilALineIsStarted) {
    postInvoice("IN900010", 900010, 0);
    copyInvoice("IN900010");
    ASSERT_TRUE(w->hasHeaderRow());
    EXPECT_EQ(w->flgNote->Rows(), 1);
    ui::ScriptedResponder boxes;
    w->txtReference->setFocus();
    QTest::keyClick(w->txtReference, Qt::Key_Tab);
    EXPECT_TRUE(w->flgNote->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
    EXPECT_TRUE(boxes.boxes().isEmpty());
    ASSERT_EQ(w->m_rsDetailNote.recordCount(), 1);
    EXPECT_EQ(w->flgNote->Rows(), 2);
    EXPECT_EQ(w->flgNote->TextMatrix(1, 0), "1");
    EXPECT_EQ(w->flgNote->Row(), 1);
    EXPECT_EQ(w->flgNote->Col(), 3);
    boxes.answer(ui::vbYes);
    QTest::keyClick(w->m_gridEditor->editor(), Qt::Key_Delete);
    EXPECT_EQ(w->m_rsDetailNote.recordCount(), 0);
    EXPECT_EQ(w->flgNote->Rows(), 2);
}

// A line without a known cost (none, or -1) shows "0.00" as its cost, in any currency; a cost
// is shown in the note's currency.
TEST_P(NoteLifeTest, ALineWithoutACostShowsZeroAsItsCost) {
    copyInvoice("IN007002");
    const QVariantList note = {qlonglong(storedId())};
    cnn().execute("UPDATE CreditNote SET Currency = 'JPY' WHERE CNID = ?", note);
    cnn().execute("UPDATE CNDetail SET ItemCost = NULL WHERE CNID = ? AND LineNum = 1", note);
    cnn().execute("UPDATE CNDetail SET ItemCost = -1 WHERE CNID = ? AND LineNum = 2", note);
    w->mnuFileSub_Click(0);
    EXPECT_EQ(w->flgNote->TextMatrix(1, 10), "0.00");
    EXPECT_EQ(w->flgNote->TextMatrix(2, 10), "0.00");
    EXPECT_EQ(w->flgNote->TextMatrix(3, 10), "85");
}

// Opening another note from the finder, or starting one from an invoice, stores what was typed
// into the open note first.
TEST_P(NoteLifeTest, OpeningAnotherNoteKeepsTheOpenNotesEdits) {
    copyInvoice("IN007001");
    const long other = storedId();
    for (const bool byInvoice : {false, true}) {
        SCOPED_TRACE(byInvoice ? "invoice copied" : "note opened");
        copyInvoice("IN007002");
        const long id = storedId();
        typeCell(1, 7, "1");
        w->txtDesc->setFocus();
        w->txtDesc->setText("Typed, not saved");
        if (byInvoice)
            copyInvoice("IN007001");
        else
            reopen(other);
        const QVariantList note = {qlonglong(id)};
        EXPECT_EQ(scalar("SELECT Description FROM CreditNote WHERE CNID = ?", note),
                  "Typed, not saved");
        EXPECT_DOUBLE_EQ(
            scalar("SELECT QtyReturn FROM CNDetail WHERE CNID = ? AND LineNum = 1", note)
                .toDouble(),
            1);
        EXPECT_NE(w->openCNID(), id);
    }
}

// A note whose customer the ERP no longer knows, without a currency of its own, has none to show
// amounts in: its totals stay empty rather than show those of the note shown before.
TEST_P(NoteLifeTest, ANoteWithoutACurrencyShowsNoOtherNotesTotals) {
    copyInvoice("IN007002");
    ASSERT_EQ(w->lblItemSubtotal->text(), "1,887.00");
    cnn().execute("INSERT INTO CreditNote (CNNumber, CustNumber, Exported) VALUES "
                  "('** New Credit Note **', 'GONE', 0)");
    ui::ScriptedResponder boxes;
    reopen(storedId());
    EXPECT_EQ(w->lmeCustomer->text(), "GONE");
    for (QLabel* label : {w->lblItemSubtotal, w->lblIncludedTax, w->lblTax, w->lblTotal})
        EXPECT_TRUE(label->text().isEmpty()) << label->text().toStdString();
}

BV_INSTANTIATE_ENGINES(NoteLifeTest);
