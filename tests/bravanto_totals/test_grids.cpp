// The taxes, charges and salesperson split grids and the rejected-quote record of a stored
// quote opened in the window, on both engines.
#include "TotalsFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/QuoteStore.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "tests/program_support/UserInput.h"

#include "platform/erp/Session.h"
#include "platform/erp/Trace.h"
#include "platform/erpsim/Catalogue.h"
#include "platform/erpsim/Store.h"
#include "platform/ui/Application.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/StatusBar.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <functional>

using bvtest::TotalsTest;

class GridsTest : public TotalsTest {
protected:
    QStringList storedLines(int quoteId) {
        QStringList lines;
        adodb::Recordset rs = cnn().query(
            "SELECT ChargeCode, Line FROM DMiscCharge WHERE QuoteID = ? ORDER BY Line", {quoteId});
        for (; !rs.eof(); rs.moveNext())
            lines << rs.field(0).value().toString().trimmed() + ":" +
                         rs.field(1).value().toString();
        return lines;
    }
    // The window shown and active on one of its pages, as the user works in it.
    void showOnPage(int page) {
        w->show();
        QApplication::setActiveWindow(w.get());
        w->sstMain->setCurrentIndex(page);
        QApplication::processEvents();
    }
    QStringList arrayLines() {
        QStringList lines;
        for (const bvMiscChargeInformation& charge : g_udtMiscCharge)
            lines << charge.ChargeCode.trimmed() + ":" + QString::number(charge.Line);
        return lines;
    }
};

TEST_P(GridsTest, ChargesAreInsertedDeletedAndSavedWithTheirLines) {
    const int id = addQuote("T-1");
    addRow("DMiscCharge", {{"QuoteID", id}, {"Line", 1}, {"ChargeCode", "FRT"}, {"Amount", 45}});
    addRow("DMiscCharge", {{"QuoteID", id}, {"Line", 2}, {"ChargeCode", "HDL"}, {"Amount", 15}});
    open(id);
    ASSERT_EQ(arrayLines(), QStringList({"FRT:1", "HDL:2"}));
    EXPECT_EQ(w->msfgCharge->TextMatrix(2, 2), "Handling");
    EXPECT_EQ(w->lblMiscTotal->text(), "60.00");

    // A new charge after the first: the stored one below moves down at once.
    w->Insert_MiscCharge(1);
    EXPECT_EQ(arrayLines(), QStringList({"FRT:1", ":2", "HDL:3"}));
    EXPECT_EQ(storedLines(id), QStringList({"FRT:1", "HDL:3"}));
    EXPECT_EQ(w->msfgCharge->TextMatrix(3, 0), "3");

    // Its code brings the ERP charge; the save stores it.
    QString code = "INS";
    {
        ui::ScriptedResponder responder;
        ASSERT_TRUE(w->msfgCharge_LeaveCell(2, 1, code));
        EXPECT_TRUE(responder.boxes().isEmpty());
    }
    EXPECT_EQ(w->msfgCharge->TextMatrix(2, 2), "Insurance");
    EXPECT_EQ(w->msfgCharge->TextMatrix(2, 4), "4900-INS");
    ASSERT_TRUE(w->m_chargeEditor->editCell(2, 3));
    w->m_chargeEditor->editor()->setText("30");
    ASSERT_TRUE(w->m_chargeEditor->commit());
    EXPECT_EQ(w->msfgCharge->TextMatrix(2, 3), "30.00");
    EXPECT_EQ(w->lblMiscTotal->text(), "90.00");
    w->mnuPopMiscSub_Click(1);
    EXPECT_EQ(storedLines(id), QStringList({"FRT:1", "INS:2", "HDL:3"}));

    // An unknown code is refused; No leaves the charge as it was.
    ASSERT_TRUE(w->m_chargeEditor->editCell(1, 1));
    w->m_chargeEditor->editor()->setText("ZZZ");
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbNo);
        EXPECT_FALSE(w->m_chargeEditor->commit());
        EXPECT_EQ(responder.boxes().at(0).title, " Misc. Charge Not Found");
    }
    EXPECT_EQ(g_udtMiscCharge[0].ChargeCode, "FRT");
    w->m_chargeEditor->hideEditor();

    // The Delete key asks nothing; the stored row goes and the later ones move up at once.
    {
        ui::ScriptedResponder responder;
        w->msfgCharge->setCurrentCell(1, 0);
        QTest::keyClick(w->msfgCharge->focusProxy(), Qt::Key_Delete);
        EXPECT_TRUE(responder.boxes().isEmpty());
    }
    EXPECT_EQ(arrayLines(), QStringList({"INS:1", "HDL:2"}));
    EXPECT_EQ(storedLines(id), QStringList({"INS:1", "HDL:2"}));
    EXPECT_EQ(w->lblMiscTotal->text(), "45.00");
    EXPECT_EQ(w->msfgCharge->Rows(), 3);

    // A charge left without a code is not stored: Save Misc. Charge leaves it in the grid, the
    // quote's save reads the charges again without it.
    w->Insert_MiscCharge(2);
    w->mnuPopMiscSub_Click(1);
    EXPECT_EQ(arrayLines(), QStringList({"INS:1", "HDL:2", ":3"}));
    EXPECT_EQ(storedLines(id), QStringList({"INS:1", "HDL:2"}));
    ASSERT_TRUE(w->mnuFileSave_Click());
    EXPECT_EQ(arrayLines(), QStringList({"INS:1", "HDL:2"}));
    EXPECT_EQ(storedLines(id), QStringList({"INS:1", "HDL:2"}));
}

namespace {
// Takes a charge away from the ERP at the second opening of the charges view: after the check
// of a typed code, before the read of its charge.
class ChargeGoneAfterCheck : public erp::TraceObserver {
public:
    explicit ChargeGoneAfterCheck(QString code) : m_code(std::move(code)) {}
    void called(const erp::TraceCall& call) override {
        if (call.kind != erp::TraceCall::Kind::Open || call.text != "OE0440" || ++m_opens != 2)
            return;
        erp::sim::Store& store = currentSession().store();
        store.execute("DELETE FROM " +
                          store.quoted(erp::sim::Catalogue::instance().view("OE0440")->table) +
                          " WHERE " + store.quoted("MISCCHARGE") + " = ?",
                      {m_code});
    }

private:
    QString m_code;
    int m_opens = 0;
};
} // namespace

// A charge code the ERP does not have, answered Yes, opens the charges finder; closed without a
// choice, the move goes on and the code cell shows the charge's code (only No returns to the
// cell). A code whose charge is gone between its check and its read leaves the row as it was.
TEST_P(GridsTest, ACodeRefusedOrGoneLeavesTheChargeAsItWas) {
    const int id = addQuote("T-1");
    addRow("DMiscCharge", {{"QuoteID", id},
                           {"Line", 1},
                           {"ChargeCode", "FRT"},
                           {"ChDesc", "Freight"},
                           {"Amount", 45}});
    const auto typeCode = [&](const QString& code, erp::TraceObserver* leaving) {
        open(id);
        showOnPage(2);
        bvtest::clickCell(*w->msfgCharge, 1, 1);
        ASSERT_TRUE(w->m_chargeEditor->isEditing());
        QLineEdit* editor = w->m_chargeEditor->editor();
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, code);
        currentSession().setTraceObserver(leaving);
        bvtest::clickCell(*w->msfgCharge, 1, 2);
        currentSession().setTraceObserver(nullptr);
    };
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbYes);
        boxes.answerModal([](QDialog& finder) { finder.reject(); });
        typeCode("ZZZ", nullptr);
        ASSERT_FALSE(boxes.boxes().isEmpty());
        EXPECT_EQ(boxes.boxes().first().title, " Misc. Charge Not Found");
        EXPECT_EQ(boxes.pendingCount(), 0); // the finder was opened
        EXPECT_EQ(w->msfgCharge->Col(), 2);
        EXPECT_EQ(w->msfgCharge->TextMatrix(1, 1), "FRT");
        EXPECT_EQ(g_udtMiscCharge[0].ChargeCode, "FRT");
    }
    ChargeGoneAfterCheck gone("HDL");
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbOK);
    typeCode("HDL", &gone);
    EXPECT_EQ(bvtest::boxTitles(boxes), QStringList{"Invalid Entry"});
    const QStringList row{w->msfgCharge->TextMatrix(1, 1), w->msfgCharge->TextMatrix(1, 2),
                          w->msfgCharge->TextMatrix(1, 3)};
    EXPECT_EQ(row, QStringList({"FRT", "Freight", "45.00"}));
    EXPECT_EQ(g_udtMiscCharge[0].ChargeCode, "FRT");
}

// "Save Misc. Charge", Insert and "Add Misc. Charge" go on past an unknown code answered No: the
// box shows, the charge keeps its code, and the charges are saved or the new line goes in.
TEST_P(GridsTest, TheChargeCommandsGoOnPastARefusedCode) {
    const int id = addQuote("T-CRF");
    addRow("DMiscCharge", {{"QuoteID", id},
                           {"Line", 1},
                           {"ChargeCode", "FRT"},
                           {"ChDesc", "Freight"},
                           {"Amount", 45}});
    const struct {
        const char* name;
        std::function<void()> run;
        QStringList lines;   // the charges afterwards
        QString description; // stored
    } commands[] = {
        {"Save Misc. Charge", [&] { w->mnuPopMiscSub[1]->trigger(); }, {"FRT:1"}, "By air"},
        {"Insert",
         [&] { QTest::keyClick(w->m_chargeEditor->editor(), Qt::Key_Insert); },
         {"FRT:1", ":2"},
         "Freight"},
        {"Add Misc. Charge", [&] { w->mnuPopMiscSub[0]->trigger(); }, {"FRT:1", ":2"}, "Freight"},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.name);
        cnn().execute("UPDATE DMiscCharge SET ChDesc = 'Freight' WHERE QuoteID = ?", {id});
        open(id);
        showOnPage(2);
        bvtest::clickCell(*w->msfgCharge, 1, 2);
        ASSERT_TRUE(w->m_chargeEditor->isEditing());
        QTest::keyClick(w->m_chargeEditor->editor(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->m_chargeEditor->editor(), "By air");
        bvtest::clickCell(*w->msfgCharge, 1, 1);
        ASSERT_EQ(w->msfgCharge->Col(), 1);
        QTest::keyClick(w->m_chargeEditor->editor(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->m_chargeEditor->editor(), "ZZZ");
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbNo);
        command.run();
        EXPECT_EQ(bvtest::boxTitles(boxes), QStringList{" Misc. Charge Not Found"});
        EXPECT_EQ(arrayLines(), command.lines);
        EXPECT_EQ(w->msfgCharge->TextMatrix(1, 1), "FRT");
        EXPECT_EQ(storedLines(id), QStringList{"FRT:1"});
        EXPECT_EQ(
            scalar("SELECT ChDesc FROM DMiscCharge WHERE QuoteID = ?", {id}).toString().trimmed(),
            command.description);
    }
}

// The filled grid stands on its last charge: Insert on the grid adds the next line after it.
TEST_P(GridsTest, TheFilledChargesGridStandsOnItsLastCharge) {
    const int id = addQuote("T-LAST");
    addRow("DMiscCharge", {{"QuoteID", id}, {"Line", 1}, {"ChargeCode", "FRT"}, {"Amount", 45}});
    addRow("DMiscCharge", {{"QuoteID", id}, {"Line", 2}, {"ChargeCode", "HDL"}, {"Amount", 15}});
    open(id);
    EXPECT_EQ(w->msfgCharge->Row(), 2);
    QTest::keyClick(w->msfgCharge->focusProxy(), Qt::Key_Insert);
    EXPECT_EQ(arrayLines(), QStringList({"FRT:1", "HDL:2", ":3"}));
    EXPECT_EQ(storedLines(id), QStringList({"FRT:1", "HDL:2"}));
}

TEST_P(GridsTest, TabRunsFromTheLastChargeToTheDetailsButtonAndOnToTheQuoteNumber) {
    const int id = addQuote("T-TAB");
    addRow("DMiscCharge", {{"QuoteID", id}, {"Line", 1}, {"ChargeCode", "FRT"}, {"Amount", 45}});
    open(id);
    showOnPage(2);
    // The amount, then the account and its description, then the button.
    ASSERT_TRUE(w->m_chargeEditor->editLastCell());
    for (int col : {4, 5}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(w->msfgCharge->Col(), col);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->gkbMiscTax);
    QTest::keyClick(w->gkbMiscTax, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(w->msfgCharge->Row(), 1);
    // Coming to the button leaves no current charge.
    w->gkbMiscTax->setFocus();
    EXPECT_EQ(w->msfgCharge->Row(), 0);
    EXPECT_EQ(w->gkbMiscTax->text(), "Misc. Details");
    QTest::keyClick(w->gkbMiscTax, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->txtQuote);
}

// Up and Down stay on the authorities and salespersons the quote has; Tab from the last tax cell
// enters the charges on their first line, and Shift+Tab before the first charge goes back to the
// first authority.
TEST_P(GridsTest, KeysMoveBetweenTheTaxAndChargeRowsTheQuoteHas) {
    const int id = addQuote("T-KEYS", {{"quTaxGroup", "BC"},
                                       {"quTaxClass1", "1"},
                                       {"quTaxClass2", "1"},
                                       {"quSalesperson1", "AB"},
                                       {"quPercentSS1", 100}});
    open(id);
    ASSERT_EQ(g_intTaxCount, 2);
    w->show();
    QApplication::setActiveWindow(w.get());
    w->sstMain->setCurrentIndex(2);
    QApplication::processEvents();
    const auto key = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };
    ASSERT_TRUE(w->m_taxEditor->editCell(2, 2));
    key(Qt::Key_Down);
    EXPECT_EQ(w->msfgTax->Row(), 2);
    EXPECT_TRUE(w->m_taxEditor->editor()->hasFocus());

    // No charges yet: the cell entry makes the first one.
    ASSERT_TRUE(w->m_taxEditor->editCell(2, 6));
    key(Qt::Key_Tab);
    EXPECT_EQ(arrayLines(), QStringList({":1"}));
    EXPECT_EQ(w->msfgCharge->Row(), 1);
    EXPECT_EQ(w->msfgTax->Row(), 0);
    ASSERT_TRUE(w->m_chargeEditor->isEditing());
    // The charge made opens on its code; Shift+Tab walks back over its line number and on to
    // the first authority.
    EXPECT_EQ(w->msfgCharge->Col(), 1);
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(w->msfgCharge->Col(), 0);
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(w->msfgTax->Row(), 1);
    EXPECT_EQ(w->msfgTax->Col(), 0);
    EXPECT_TRUE(w->msfgTax->hasFocus() || w->msfgTax->isAncestorOf(QApplication::focusWidget()));

    // With a charge the entry stands on its line number.
    ASSERT_TRUE(w->m_taxEditor->editCell(2, 6));
    key(Qt::Key_Tab);
    EXPECT_EQ(arrayLines(), QStringList({":1"}));
    EXPECT_EQ(w->msfgCharge->Row(), 1);
    EXPECT_EQ(w->msfgCharge->Col(), 0);
    EXPECT_TRUE(w->msfgCharge->hasFocus() ||
                w->msfgCharge->isAncestorOf(QApplication::focusWidget()));

    w->sstMain->setCurrentIndex(4);
    QApplication::processEvents();
    ASSERT_TRUE(w->m_splitEditor->editCell(1, 2));
    key(Qt::Key_Down);
    EXPECT_EQ(w->msfgSSplit->Row(), 1);
    EXPECT_TRUE(w->m_splitEditor->editor()->hasFocus());
}

TEST_P(GridsTest, TheFirstChargeOfAQuoteWithoutCharges) {
    const int id = addQuote("T-1");
    open(id);
    w->mnuPopMiscSub_Click(0); // "Add Misc. Charge"
    ASSERT_EQ(arrayLines(), QStringList({":1"}));
    EXPECT_EQ(w->msfgCharge->TextMatrix(1, 0), "1");
    EXPECT_TRUE(w->mnuPopMiscSub[2]->isEnabled());
    // Left without a code, it is gone after the save.
    ASSERT_TRUE(w->mnuFileSave_Click());
    EXPECT_TRUE(g_udtMiscCharge.empty());
    EXPECT_EQ(count("DMiscCharge", "QuoteID = ?", {id}), 0);
}

TEST_P(GridsTest, ALockedQuotesChargesTakeNoEditor) {
    const int id = addQuote("T-1", {{"QuoteStatusID", quotestore::defaultsInt("qdStatusWon")}});
    addRow("DMiscCharge", {{"QuoteID", id}, {"Line", 1}, {"ChargeCode", "FRT"}, {"Amount", 45}});
    open(id);
    ui::ScriptedResponder responder;
    EXPECT_FALSE(w->m_chargeEditor->editCell(1, 3));
    EXPECT_EQ(arrayLines(), QStringList({"FRT:1"}));
}

TEST_P(GridsTest, TheTaxesGridKeepsClassesAndNumbersInStep) {
    const int id = addQuote(
        "T-1",
        {{"quTaxGroup", "BC"}, {"quTaxClass1", "1"}, {"quTaxClass2", ""}, {"quRegNumber1", "R-1"}});
    open(id);
    ASSERT_EQ(g_intTaxCount, 2);
    EXPECT_EQ(w->msfgTax->TextMatrix(1, 0), "GST");
    EXPECT_EQ(w->msfgTax->TextMatrix(1, 1), "Goods and Services Tax");
    EXPECT_EQ(w->msfgTax->TextMatrix(1, 3), "Taxable");
    EXPECT_EQ(w->msfgTax->TextMatrix(1, 6), "R-1");
    // Base and amount of a row without a class wait for the totals.
    w->Show_Taxes();
    EXPECT_EQ(w->msfgTax->TextMatrix(1, 4), "0.00");
    EXPECT_EQ(w->msfgTax->TextMatrix(2, 4), "");

    QString exempt = " 2 ";
    EXPECT_TRUE(w->msfgTax_LeaveCell(2, 2, exempt));
    EXPECT_EQ(exempt, "2");
    EXPECT_EQ(g_udtTaxInfo[2].TaxClass, "2");
    EXPECT_EQ(g_udtQuote.quTaxClass2, "2");
    EXPECT_EQ(w->msfgTax->TextMatrix(2, 3), "Exempt");
    EXPECT_TRUE(w->m_bolQuoteChanged);

    QString unknown = "9";
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK);
        EXPECT_FALSE(w->msfgTax_LeaveCell(1, 2, unknown));
        EXPECT_EQ(responder.boxes().at(0).title, "Invalid Entry");
    }
    EXPECT_EQ(g_udtQuote.quTaxClass1, "1");
    QString blank;
    EXPECT_TRUE(w->msfgTax_LeaveCell(1, 2, blank));
    EXPECT_EQ(blank, "1");

    // Through the grid's editor: the class cell takes a typed class when it is left.
    ASSERT_TRUE(w->m_taxEditor->editCell(1, 2));
    w->m_taxEditor->editor()->setText("2");
    ASSERT_TRUE(w->m_taxEditor->commit());
    EXPECT_EQ(g_udtQuote.quTaxClass1, "2");
    EXPECT_EQ(w->msfgTax->TextMatrix(1, 2), "2");
    // A refused class puts the class still held back into the cell, and leaving it again
    // without typing says nothing more.
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK);
        w->m_taxEditor->editor()->setText("9");
        EXPECT_FALSE(w->m_taxEditor->commit());
        EXPECT_EQ(responder.boxes().size(), 1);
        EXPECT_EQ(w->m_taxEditor->editor()->text(), "2");
        EXPECT_TRUE(w->m_taxEditor->commit());
        EXPECT_EQ(responder.boxes().size(), 1);
    }
    // Coming to a class with the grid scrolled past it brings the authority back into view.
    w->m_taxEditor->hideEditor();
    w->show();
    w->sstMain->setCurrentIndex(2);
    QApplication::processEvents();
    w->msfgTax->setLeftCol(6);
    ASSERT_GE(w->msfgTax->LeftCol(), 2);
    ASSERT_TRUE(w->m_taxEditor->editCell(2, 2));
    EXPECT_EQ(w->msfgTax->LeftCol(), 0);
    EXPECT_EQ(w->m_taxEditor->editor()->geometry().topLeft(),
              w->msfgTax->cellArea()->mapFrom(w->msfgTax, w->msfgTax->cellRect(2, 2).topLeft()));
    w->m_taxEditor->hideEditor();
    EXPECT_FALSE(w->m_taxEditor->editCell(1, 0)); // the authority is shown only
    EXPECT_FALSE(w->m_taxEditor->editCell(3, 2)); // no third authority

    QString number = "  ";
    EXPECT_TRUE(w->msfgTax_LeaveCell(1, 6, number));
    EXPECT_EQ(g_udtQuote.quRegNumber1, "");
    ASSERT_TRUE(w->mnuFileSave_Click());
    EXPECT_EQ(scalar("SELECT quTaxClass2 FROM Quote WHERE QuoteID = ?", {id}).toString().trimmed(),
              "2");
}

TEST_P(GridsTest, AQuoteWithLinesKeepsEveryTaxAndSplitRowShown) {
    const int id = addQuote("T-1", {{"quTaxGroup", "BC"},
                                    {"quTaxClass1", "1"},
                                    {"quTaxClass2", "1"},
                                    {"quSalesperson1", "AB"},
                                    {"quPercentSS1", 60},
                                    {"quSalesperson2", "CD"},
                                    {"quPercentSS2", 40}});
    addRow("Details", {{"QuoteID", id},
                       {"Line", 1},
                       {"deDType", 20},
                       {"deIType", 30},
                       {"APItem", "FA0001"},
                       {"deQuantity", 1},
                       {"deQuotedPrice", 99},
                       {"deManualPrice", 1},
                       {"deLocation", "1"},
                       {"deUofM", "EA"},
                       {"dePriceList", "RETAIL"}});
    const auto expectRows = [&] {
        ASSERT_EQ(g_intTaxCount, 2);
        EXPECT_EQ(w->msfgTax->Rows(), 6);
        EXPECT_EQ(w->msfgTax->TextMatrix(1, 0), "GST");
        EXPECT_FALSE(w->msfgTax->TextMatrix(2, 0).isEmpty());
        EXPECT_NE(w->msfgTax->TextMatrix(2, 5), "");
        EXPECT_EQ(w->msfgSSplit->TextMatrix(2, 2), "40.00000");
    };
    open(id);
    ASSERT_EQ(g_rsDetails.recordCount(), 1);
    expectRows();
    // Showing the lines again after a save leaves the other grids as they were.
    w->m_bolQuoteChanged = w->m_bolDetailChanged = true;
    ASSERT_TRUE(w->mnuFileSave_Click());
    expectRows();
}

// A percent emptied in its cell is no number: the cell shows nothing, and the share is 0.
TEST_P(GridsTest, AnEmptiedPercentSplitShowsNothing) {
    const int id = addQuote("T-1", {{"quSalesperson1", "AB"},
                                    {"quPercentSS1", 60},
                                    {"quSalesperson2", "CD"},
                                    {"quPercentSS2", 40}});
    open(id);
    showOnPage(4);
    ui::ScriptedResponder boxes;
    bvtest::clickCell(*w->msfgSSplit, 2, 2);
    ASSERT_TRUE(w->m_splitEditor->isEditing());
    QLineEdit* editor = w->m_splitEditor->editor();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Backspace); // Delete would take the salesperson away
    bvtest::clickCell(*w->msfgSSplit, 1, 0);
    ASSERT_EQ(w->m_intSplitCount, 2);
    EXPECT_EQ(w->msfgSSplit->TextMatrix(2, 2), "");
    EXPECT_EQ(g_udtQuote.quPercentSS2, 0);
    EXPECT_EQ(w->msfgSSplit->TextMatrix(1, 2), "60.00000");
    EXPECT_TRUE(boxes.boxes().isEmpty()) << bvtest::boxTitles(boxes).join(", ").toStdString();
}

TEST_P(GridsTest, TheSplitKeepsItsHundredPercent) {
    const int id = addQuote("T-1", {{"quSalesperson1", "AB"},
                                    {"quPercentSS1", 60},
                                    {"quSalesperson2", "CD"},
                                    {"quPercentSS2", 40}});
    open(id);
    ASSERT_EQ(w->m_intSplitCount, 2);
    EXPECT_EQ(w->msfgSSplit->TextMatrix(1, 1), "Avery Brooks");
    EXPECT_EQ(w->msfgSSplit->TextMatrix(2, 2), "40.00000");

    QString percent = "50";
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK);
        EXPECT_TRUE(w->msfgSSplit_LeaveCell(2, 2, percent));
        EXPECT_EQ(responder.boxes().at(0).title, "Invalid Percentage Total");
    }
    EXPECT_EQ(percent, "0.00000");
    EXPECT_EQ(g_udtQuote.quPercentSS2, 0);
    percent = "40";
    EXPECT_TRUE(w->msfgSSplit_LeaveCell(2, 2, percent));
    EXPECT_EQ(percent, "40.00000");

    // A third salesperson gets no share while the others hold some.
    w->Insert_SalesSplit();
    QString code = "EF";
    EXPECT_TRUE(w->msfgSSplit_LeaveCell(3, 0, code));
    EXPECT_EQ(g_udtQuote.quSalesperson3, "EF");
    EXPECT_EQ(g_udtQuote.quPercentSS3, 0);
    QString unknown = "QQ";
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK);
        EXPECT_FALSE(w->msfgSSplit_LeaveCell(3, 0, unknown));
    }
    EXPECT_EQ(g_udtQuote.quSalesperson3, "EF");

    // Removing asks nothing; the one left takes the whole sale, stored at once.
    {
        ui::ScriptedResponder responder;
        w->Remove_SalesSplit(3);
        w->Remove_SalesSplit(1);
        EXPECT_TRUE(responder.boxes().isEmpty());
    }
    EXPECT_EQ(w->m_intSplitCount, 1);
    EXPECT_EQ(w->msfgSSplit->TextMatrix(1, 0), "CD");
    EXPECT_EQ(w->msfgSSplit->TextMatrix(1, 2), "100.00000");
    EXPECT_EQ(
        scalar("SELECT quSalesperson1 FROM Quote WHERE QuoteID = ?", {id}).toString().trimmed(),
        "CD");
    EXPECT_DOUBLE_EQ(scalar("SELECT quPercentSS1 FROM Quote WHERE QuoteID = ?", {id}).toDouble(),
                     100);
}

// Delete on the charges grid of a quote that is not open removes the charge at once, as on an
// open quote: the key does not look at the status.
TEST_P(GridsTest, TheChargesDeleteActsWhateverTheStatus) {
    const int id = addQuote("T-CWD", {{"QuoteStatusID", quotestore::defaultsInt("qdStatusWon")}});
    addRow("DMiscCharge", {{"QuoteID", id}, {"Line", 1}, {"ChargeCode", "FRT"}, {"Amount", 45}});
    addRow("DMiscCharge", {{"QuoteID", id}, {"Line", 2}, {"ChargeCode", "HDL"}, {"Amount", 15}});
    open(id);
    showOnPage(2);
    {
        ui::ScriptedResponder responder;
        bvtest::clickCell(*w->msfgCharge, 1, 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        EXPECT_TRUE(responder.boxes().isEmpty());
    }
    EXPECT_EQ(arrayLines(), QStringList({"HDL:1"}));
    EXPECT_EQ(storedLines(id), QStringList({"HDL:1"}));
    EXPECT_EQ(w->lblMiscTotal->text(), "15.00");
}

// Delete on the split grid of a quote that is not open takes the salesperson out at once and
// stores the split; a percent cell left unchanged still has the total checked.
TEST_P(GridsTest, TheSplitsDeleteActsWhateverTheStatusAndEveryPercentLeftIsChecked) {
    const int id = addQuote("T-SSD", {{"QuoteStatusID", quotestore::defaultsInt("qdStatusWon")},
                                      {"quSalesperson1", "AB"},
                                      {"quPercentSS1", 60},
                                      {"quSalesperson2", "CD"},
                                      {"quPercentSS2", 40}});
    open(id);
    showOnPage(4);
    {
        ui::ScriptedResponder responder;
        bvtest::clickCell(*w->msfgSSplit, 1, 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        EXPECT_TRUE(responder.boxes().isEmpty());
    }
    EXPECT_EQ(w->msfgSSplit->TextMatrix(1, 0), "CD");
    EXPECT_EQ(w->msfgSSplit->TextMatrix(1, 2), "100.00000");
    EXPECT_EQ(
        scalar("SELECT quSalesperson1 FROM Quote WHERE QuoteID = ?", {id}).toString().trimmed(),
        "CD");

    // Shares stored over 100 %: leaving one unchanged is refused like a typed one.
    const int over = addQuote("T-SSO", {{"quSalesperson1", "AB"},
                                        {"quPercentSS1", 60},
                                        {"quSalesperson2", "CD"},
                                        {"quPercentSS2", 50}});
    open(over);
    w->sstMain->setCurrentIndex(4);
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    bvtest::clickCell(*w->msfgSSplit, 2, 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(bvtest::boxTitles(responder), QStringList{"Invalid Percentage Total"});
    EXPECT_EQ(w->msfgSSplit->TextMatrix(2, 2), "0.00000");
    EXPECT_EQ(g_udtQuote.quPercentSS2, 0);
}

TEST_P(GridsTest, TheSplitStoresAChangedHeaderWhenACellIsLeftAndTabsOutOfTheGrid) {
    const int id = addQuote("T-SS", {{"quSalesperson1", "AB"},
                                     {"quPercentSS1", 60},
                                     {"quSalesperson2", "CD"},
                                     {"quPercentSS2", 30}});
    open(id);
    showOnPage(4);
    const auto stored = [&](const char* column) {
        return scalar(QString("SELECT %1 FROM Quote WHERE QuoteID = ?").arg(column), {id});
    };
    const auto key = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };
    const auto current = [&] { return ui::GridCell{w->msfgSSplit->Row(), w->msfgSSplit->Col()}; };

    // The paths of Tab, Enter and Shift+Tab; past the used rows the focus leaves the grid. The
    // name cell has no editor: the grid keeps the focus there.
    const struct {
        int row, col;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        ui::GridCell to; // {0, 0}: out of the grid
        QWidget* focus;
    } paths[] = {
        {1, 0, Qt::Key_Tab, Qt::NoModifier, {1, 1}, w->msfgSSplit},
        {1, 2, Qt::Key_Tab, Qt::NoModifier, {2, 0}, nullptr},
        {1, 2, Qt::Key_Return, Qt::NoModifier, {2, 0}, nullptr},
        {2, 0, Qt::Key_Tab, Qt::ShiftModifier, {1, 2}, nullptr},
        {1, 2, Qt::Key_Tab, Qt::ShiftModifier, {1, 1}, w->msfgSSplit},
        {1, 0, Qt::Key_Tab, Qt::ShiftModifier, {0, 0}, w->sstMain},
        {2, 2, Qt::Key_Tab, Qt::NoModifier, {0, 0}, w->txtQuote},
        {2, 2, Qt::Key_Return, Qt::NoModifier, {0, 0}, w->txtQuote},
    };
    for (const auto& p : paths) {
        SCOPED_TRACE(QString("from %1,%2 key %3").arg(p.row).arg(p.col).arg(p.key).toStdString());
        ASSERT_TRUE(w->m_splitEditor->editCell(p.row, p.col));
        key(p.key, p.modifiers);
        if (p.focus) {
            EXPECT_TRUE(p.focus->hasFocus());
            EXPECT_FALSE(w->m_splitEditor->isEditing());
        } else {
            EXPECT_TRUE(w->m_splitEditor->editor()->hasFocus());
        }
        if (p.to.row != 0) EXPECT_EQ(current(), p.to);
    }
    EXPECT_FALSE(w->m_bolQuoteChanged); // moving alone changes nothing

    // A changed percent goes with the save of the next cell left.
    ASSERT_TRUE(w->m_splitEditor->editCell(1, 2));
    w->m_splitEditor->editor()->setText("70");
    key(Qt::Key_Tab);
    EXPECT_EQ(current(), (ui::GridCell{2, 0}));
    key(Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(stored("quPercentSS1").toDouble(), 70);
    EXPECT_FALSE(w->m_bolQuoteChanged);

    // Over 100 on the last row: refused once, the row's share 0, on to the number.
    ASSERT_TRUE(w->m_splitEditor->editCell(2, 2));
    w->m_splitEditor->editor()->setText("45");
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK);
        key(Qt::Key_Tab);
        ASSERT_EQ(responder.boxes().size(), 1);
        EXPECT_EQ(responder.boxes().at(0).title, "Invalid Percentage Total");
    }
    EXPECT_TRUE(w->txtQuote->hasFocus());
    EXPECT_EQ(w->msfgSSplit->TextMatrix(2, 2), "0.00000");
    EXPECT_DOUBLE_EQ(g_udtQuote.quPercentSS2, 0);

    // A new code typed in row 1 and left backwards is taken in, for the next save.
    ASSERT_TRUE(w->m_splitEditor->editCell(1, 0));
    w->m_splitEditor->editor()->setText("EF");
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(w->sstMain->hasFocus());
    EXPECT_EQ(w->msfgSSplit->TextMatrix(1, 1), "Erin Fong");
    EXPECT_TRUE(w->m_bolQuoteChanged);
    ASSERT_TRUE(w->mnuFileSave_Click());
    EXPECT_EQ(stored("quSalesperson1").toString().trimmed(), "EF");
    EXPECT_DOUBLE_EQ(stored("quPercentSS2").toDouble(), 0);
}

TEST_P(GridsTest, TheFinderButtonsTakeTheirPickAtOnce) {
    const int id = addQuote("T-FIND", {{"quTaxGroup", "BC"}, {"quTaxClass1", "1"}});
    addRow("DMiscCharge", {{"QuoteID", id}, {"Line", 1}, {"ChargeCode", "FRT"}, {"Amount", 45}});
    open(id);
    const auto status = [&] { return w->pdsMain->panelText(1); };
    const auto hint = [&](ui::GridEditor* editor) {
        w->pdsMain->setPanelText(1, QString());
        QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(editor->finderButton(), &move);
        return status();
    };
    ui::ScriptedResponder responder;

    // A tax class: both copies of the class, its description and the totals follow at once.
    ASSERT_TRUE(w->m_taxEditor->editCell(2, 2));
    EXPECT_EQ(hint(w->m_taxEditor), "Click the finder to select a new Tax Class.");
    responder.answerModal(pickInFinder("2"));
    w->m_taxEditor->finderButton()->click();
    EXPECT_EQ(g_udtTaxInfo[2].TaxClass, "2");
    EXPECT_EQ(g_udtQuote.quTaxClass2, "2");
    EXPECT_EQ(w->msfgTax->TextMatrix(2, 2), "2");
    EXPECT_EQ(w->msfgTax->TextMatrix(2, 3), "Exempt");
    EXPECT_TRUE(w->m_bolQuoteChanged);
    EXPECT_EQ(status(), "Calculation of the Quote financial totals complete.");

    // A charge replaces the row, whatever was typed in its code cell, and the amount is next.
    ASSERT_TRUE(w->m_chargeEditor->editCell(1, 1));
    EXPECT_EQ(hint(w->m_chargeEditor), "Click the finder to select a new Miscellaneous Charge.");
    w->m_chargeEditor->editor()->setText("XX");
    w->mnuPopMiscSub[2]->setEnabled(false);
    responder.answerModal(pickInFinder("INS"));
    w->m_chargeEditor->finderButton()->click();
    QStringList row;
    for (int c = 0; c < 6; ++c)
        row << w->msfgCharge->TextMatrix(1, c);
    EXPECT_EQ(row,
              QStringList({"1", "INS", "Insurance", "25.00", "4900-INS", "Insurance revenue"}));
    EXPECT_EQ(w->msfgCharge->Col(), 3);
    EXPECT_TRUE(w->m_chargeEditor->isEditing());
    EXPECT_TRUE(w->m_bolChargeChanged);
    EXPECT_TRUE(w->mnuPopMiscSub[2]->isEnabled());
    w->mnuPopMiscSub_Click(1);
    EXPECT_EQ(storedLines(id), QStringList({"INS:1"}));

    // The finder offered after an unknown code picks the same way.
    ASSERT_TRUE(w->m_chargeEditor->editCell(1, 1));
    w->m_chargeEditor->editor()->setText("ZZZ");
    responder.answer(ui::vbYes);
    responder.answerModal(pickInFinder("HDL"));
    EXPECT_FALSE(w->m_chargeEditor->commit());
    EXPECT_EQ(responder.boxes().at(responder.boxes().size() - 2).title, " Misc. Charge Not Found");
    EXPECT_EQ(g_udtMiscCharge[0].ChargeCode, "HDL");
    EXPECT_EQ(w->msfgCharge->TextMatrix(1, 2), "Handling");
    EXPECT_EQ(w->msfgCharge->Col(), 3);
    EXPECT_TRUE(w->m_chargeEditor->isEditing());

    // A charge the ERP does not have in the quote's currency (none here) changes nothing.
    const bool multiCurrency = g_bolMultiCurrIC;
    g_bolMultiCurrIC = true;
    g_udtQuote.quCurCode.clear();
    QString handed = "unset";
    w->chargeFinder = [&](const QString& currency) {
        handed = currency;
        return QString("FRT");
    };
    w->mnuPopMiscSub[2]->setEnabled(false);
    responder.answer(ui::vbOK);
    ASSERT_TRUE(w->m_chargeEditor->editCell(1, 1));
    w->m_chargeEditor->finderButton()->click();
    g_bolMultiCurrIC = multiCurrency;
    EXPECT_EQ(handed, "");
    EXPECT_EQ(responder.boxes().last().title, "Invalid Entry");
    EXPECT_EQ(g_udtMiscCharge[0].ChargeCode, "HDL");
    EXPECT_EQ(w->msfgCharge->TextMatrix(1, 1), "HDL");
    EXPECT_TRUE(w->mnuPopMiscSub[2]->isEnabled());

    // A salesperson: the whole sale into an empty split, none when others hold a share.
    w->Insert_SalesSplit();
    ASSERT_TRUE(w->m_splitEditor->isEditing());
    EXPECT_EQ(hint(w->m_splitEditor), "Click the finder to select a new Salesperson.");
    responder.answerModal(pickInFinder("AB"));
    w->m_splitEditor->finderButton()->click();
    EXPECT_EQ(w->msfgSSplit->TextMatrix(1, 0), "AB");
    EXPECT_EQ(w->msfgSSplit->TextMatrix(1, 1), " Avery Brooks");
    EXPECT_EQ(w->msfgSSplit->TextMatrix(1, 2), "100.00000");
    EXPECT_EQ(g_udtQuote.quSalesperson1, "AB");
    EXPECT_DOUBLE_EQ(g_udtQuote.quPercentSS1, 100);
    EXPECT_TRUE(w->m_bolQuoteChanged);
    w->Insert_SalesSplit(); // leaving the cell stores the header
    EXPECT_EQ(
        scalar("SELECT quSalesperson1 FROM Quote WHERE QuoteID = ?", {id}).toString().trimmed(),
        "AB");
    responder.answerModal(pickInFinder("CD"));
    w->m_splitEditor->finderButton()->click();
    EXPECT_EQ(g_udtQuote.quSalesperson2, "CD");
    EXPECT_DOUBLE_EQ(g_udtQuote.quPercentSS2, 0);
    EXPECT_EQ(w->msfgSSplit->TextMatrix(2, 2), "");
    EXPECT_EQ(responder.unexpectedCount(), 0);
}

// Another task holds the ERP's database, and goes on holding it, while the user clicks the
// charge finder's button, whose command reads the ERP as it starts: the program's net shows the
// ERP's error in a box, and the window goes on; with the ERP free again the same button picks a
// charge.
TEST_P(GridsTest, AnErpFailureUnderACommandIsToldInABoxAndTheWindowGoesOn) {
    ui::Application::setFailureHandler(&modGeneral::Report_Uncaught); // as the program starts
    const struct Restore {
        ~Restore() { ui::Application::setFailureHandler({}); }
    } restore;
    const int id = addQuote("T-NET");
    addRow("DMiscCharge", {{"QuoteID", id}, {"Line", 1}, {"ChargeCode", "FRT"}, {"Amount", 45}});
    open(id);
    showWindow();
    w->showPage(2);
    ASSERT_TRUE(w->m_chargeEditor->editCell(1, 1));
    QToolButton* finder = w->m_chargeEditor->finderButton();
    ASSERT_TRUE(finder->isVisible());
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK);
        g_objSession->store().simulateLocks(1000000);
        QTest::mouseClick(finder, Qt::LeftButton);
        g_objSession->store().simulateLocks(0);
        ASSERT_EQ(responder.boxes().size(), 1);
        const ui::RecordedBox& box = responder.boxes().first();
        EXPECT_EQ(box.title, "Sage Accpac ERP Error");
        EXPECT_TRUE(box.prompt.contains("Another task has locked the database"))
            << box.prompt.toStdString();
        EXPECT_TRUE(box.prompt.contains("In Procedure: frmMain.msfgCharge."))
            << box.prompt.toStdString();
    }
    EXPECT_EQ(g_udtMiscCharge[0].ChargeCode, "FRT");
    ui::ScriptedResponder responder;
    responder.answerModal(pickInFinder("INS"));
    ASSERT_TRUE(w->m_chargeEditor->editCell(1, 1));
    QTest::mouseClick(w->m_chargeEditor->finderButton(), Qt::LeftButton);
    EXPECT_EQ(g_udtMiscCharge[0].ChargeCode, "INS");
    EXPECT_EQ(w->msfgCharge->TextMatrix(1, 1), "INS");
}

TEST_P(GridsTest, ARejectedQuoteKeepsItsRecord) {
    addRow("Reason", {{"reCode", "PRICE"}, {"reDescription", "Price too high"}, {"reActive", 1}});
    modGeneral::Get_Reasons(true);
    modGeneral::Load_Options(g_rsReasons, *w->cboReason, modGeneral::eReason);
    const int id = addQuote("T-1", {{"QuoteStatusID", quotestore::defaultsInt("qdStatusLost")}});
    open(id);

    // Rejected without a word on the page: the quote saves, no record and no box.
    w->openLostDetail();
    {
        ui::ScriptedResponder responder;
        w->m_bolQuoteChanged = true;
        ASSERT_TRUE(w->mnuFileSave_Click());
        EXPECT_TRUE(responder.boxes().isEmpty());
    }
    EXPECT_EQ(count("LostDetail", "QuoteID = ?", {id}), 0);

    // Notes without a reason: the box, nothing stored; the notes wait for the reason.
    w->txtLostNotes->setPlainText("Lost");
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK);
        ASSERT_TRUE(w->mnuFileSave_Click());
        ASSERT_EQ(responder.boxes().size(), 1);
        EXPECT_EQ(responder.boxes().at(0).title, "No Rejected Quote Reason");
    }
    EXPECT_EQ(count("LostDetail", "QuoteID = ?", {id}), 0);

    // With a reason the record is stored; a later edit rewrites the same record.
    w->cboReason->setCurrentIndex(0);
    w->cboReason_Click();
    EXPECT_EQ(w->findChild<QLabel*>("lblReasonDesc")->text(), " Price too high");
    w->txtConfirm->setText("  Pat  ");
    ASSERT_TRUE(w->mnuFileSave_Click());
    EXPECT_EQ(w->txtConfirm->text(), "  Pat  "); // the page keeps what was typed
    EXPECT_EQ(scalar("SELECT ldNotes FROM LostDetail WHERE QuoteID = ?", {id}).toString(), "Lost");
    EXPECT_EQ(count("LostDetail", "QuoteID = ?", {id}), 1);
    EXPECT_EQ(scalar("SELECT ldUserLost FROM LostDetail WHERE QuoteID = ?", {id}).toString(),
              "ADMIN");
    w->txtLostNotes->setPlainText("Went elsewhere");
    ASSERT_TRUE(w->mnuFileSave_Click());
    EXPECT_EQ(count("LostDetail", "QuoteID = ?", {id}), 1);
    EXPECT_EQ(scalar("SELECT ldNotes FROM LostDetail WHERE QuoteID = ?", {id}).toString(),
              "Went elsewhere");
    EXPECT_EQ(scalar("SELECT ldConfirm FROM LostDetail WHERE QuoteID = ?", {id}).toString(), "Pat");
    EXPECT_GT(scalar("SELECT ReasonID FROM LostDetail WHERE QuoteID = ?", {id}).toInt(), 0);

    // Opening the quote again shows the record.
    w->Clear_TheForm();
    open(id);
    EXPECT_EQ(w->txtLostNotes->toPlainText(), "Went elsewhere");
    EXPECT_EQ(w->cboReason->currentIndex(), 0);
    EXPECT_FALSE(w->m_bolLostChanged);
}

// A rejected quote saved before its page was touched has no record; a reason chosen and notes
// typed on its page later are stored as its record.
TEST_P(GridsTest, ARejectedQuoteWithoutARecordTakesOneWhenItsPageIsEdited) {
    addRow("Reason", {{"reCode", "PRICE"}, {"reDescription", "Price too high"}, {"reActive", 1}});
    modGeneral::Get_Reasons(true);
    modGeneral::Load_Options(g_rsReasons, *w->cboReason, modGeneral::eReason);
    const int id =
        addQuote("T-NOREC", {{"QuoteStatusID", quotestore::defaultsInt("qdStatusLost")}});
    open(id);
    showWindow();
    QTabBar* tabs = w->sstMain->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(7).center());
    ASSERT_EQ(w->sstMain->currentIndex(), 7);
    w->cboReason->setFocus();
    QTest::keyClick(w->cboReason, Qt::Key_Down);
    ASSERT_EQ(w->cboReason->currentIndex(), 0);
    w->txtLostNotes->setFocus();
    QTest::keyClicks(w->txtLostNotes, "Went elsewhere");
    ui::ScriptedResponder responder;
    QTest::keyClick(w->txtLostNotes, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(responder.boxes().isEmpty());
    ASSERT_EQ(count("LostDetail", "QuoteID = ?", {id}), 1);
    EXPECT_EQ(scalar("SELECT ldNotes FROM LostDetail WHERE QuoteID = ?", {id}).toString(),
              "Went elsewhere");
    EXPECT_EQ(scalar("SELECT ReasonID FROM LostDetail WHERE QuoteID = ?", {id}).toInt(),
              w->cboReason->currentData().toInt());
    EXPECT_EQ(scalar("SELECT ldDateLost FROM LostDetail WHERE QuoteID = ?", {id}).toDate(),
              QDate::currentDate());
    // The next save rewrites that record.
    QTest::keyClicks(w->txtLostNotes, " again");
    QTest::keyClick(w->txtLostNotes, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(count("LostDetail", "QuoteID = ?", {id}), 1);
    EXPECT_EQ(scalar("SELECT ldNotes FROM LostDetail WHERE QuoteID = ?", {id}).toString(),
              "Went elsewhere again");
}

// The record is shown with its texts trimmed; a column without a value leaves its box as it
// was, so what was typed there before the quote was rejected again stays.
TEST_P(GridsTest, TheRecordShownTrimsItsTextsAndLeavesTheBoxOfAnEmptyColumn) {
    addRow("Reason", {{"reCode", "PRICE"}, {"reDescription", "Too dear  "}, {"reActive", 1}});
    modGeneral::Get_Reasons(true);
    modGeneral::Load_Options(g_rsReasons, *w->cboReason, modGeneral::eReason);
    const int lost = quotestore::defaultsInt("qdStatusLost");
    const int id = addQuote("T-SHOWN", {{"QuoteStatusID", lost}});
    addRow("LostDetail", {{"QuoteID", id},
                          {"ReasonID", scalar("SELECT MAX(ReasonID) FROM Reason")},
                          {"ldDateLost", QDate::currentDate().addDays(-3)},
                          {"ldUserLost", "ADMIN"},
                          {"ldNotes", "  Late  "}});
    open(id);
    EXPECT_EQ(w->lblReasonDesc->text(), " Too dear");
    EXPECT_EQ(w->txtLostNotes->toPlainText(), "Late");
    w->txtConfirm->setText("Ann");
    ui::ScriptedResponder responder;
    responder.answer(ui::vbYes);
    w->cboStatus->setCurrentIndex(w->cboStatus->findData(quotestore::defaultsInt("qdStatusOpen")));
    w->cboStatus->setCurrentIndex(w->cboStatus->findData(lost));
    ASSERT_TRUE(w->sstMain->isTabVisible(7));
    EXPECT_EQ(w->txtConfirm->text(), "Ann");
    EXPECT_EQ(w->txtLostNotes->toPlainText(), "Late");
}

// A command that saves first goes on past a refused tax class, charge code or salesperson code,
// and past a refused ship-to location in the box being typed in: the refusal's box shows, the
// cell or box keeps what it held, and the rest of the quote is stored.
TEST_P(GridsTest, ASaveGoesOnPastARefusedCellOrBox) {
    const int id = addQuote("T-RFS", {{"quTaxGroup", "BC"},
                                      {"quTaxClass1", "1"},
                                      {"quSalesperson1", "AB"},
                                      {"quPercentSS1", 100}});
    addRow("DMiscCharge", {{"QuoteID", id},
                           {"Line", 1},
                           {"ChargeCode", "FRT"},
                           {"ChDesc", "Freight"},
                           {"Amount", 45}});
    const auto storedText = [&](const char* column) {
        return scalar(QString("SELECT %1 FROM Quote WHERE QuoteID = ?").arg(column), {id})
            .toString()
            .trimmed();
    };
    QString shipTo; // the location the window holds
    const auto typeInCell = [&](int page, ui::FlexGrid& grid, ui::GridEditor& editor, int row,
                                int col, const QString& text) {
        showOnPage(page);
        bvtest::clickCell(grid, row, col);
        ASSERT_TRUE(editor.isEditing());
        QTest::keyClick(editor.editor(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor.editor(), text);
    };
    const struct {
        const char* name;
        std::function<void()> type;
        int answer;
        const char* title;
        std::function<void()> kept;
    } refusals[] = {
        {"tax class", [&] { typeInCell(2, *w->msfgTax, *w->m_taxEditor, 1, 2, "9"); }, ui::vbOK,
         "Invalid Entry", [&] { EXPECT_EQ(storedText("quTaxClass1"), "1"); }},
        {"charge code", [&] { typeInCell(2, *w->msfgCharge, *w->m_chargeEditor, 1, 1, "ZZZ"); },
         ui::vbNo, " Misc. Charge Not Found",
         [&] { EXPECT_EQ(storedLines(id), QStringList{"FRT:1"}); }},
        {"salesperson code", [&] { typeInCell(4, *w->msfgSSplit, *w->m_splitEditor, 1, 0, "QQ"); },
         ui::vbOK, "Invalid Entry", [&] { EXPECT_EQ(storedText("quSalesperson1"), "AB"); }},
        {"ship-to location",
         [&] {
             w->lmeShipToLoc->setFocus();
             QTest::keyClicks(w->lmeShipToLoc, "NOWHERE");
         },
         ui::vbOK, "Invalid Entry", [&] { EXPECT_EQ(storedText("quShipToLoc"), shipTo); }},
    };
    const struct {
        const char* name;
        std::function<void()> run;
    } commands[] = {
        {"Ctrl+S",
         [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier); }},
        {"tool bar Save",
         [&] { QTest::mouseClick(w->tlbMain->widgetForAction(w->tlbButton[3]), Qt::LeftButton); }},
        {"File > New Quote", [&] { w->mnuFileNew->trigger(); }},
    };
    int round = 0;
    for (const auto& command : commands) {
        for (const auto& refusal : refusals) {
            SCOPED_TRACE(std::string(command.name) + ", " + refusal.name);
            const QString description = QString("Saved past a refusal %1").arg(++round);
            open(id);
            shipTo = w->lmeShipToLoc->text();
            ASSERT_FALSE(shipTo.isEmpty());
            showOnPage(0);
            w->txtDesc->setFocus();
            w->txtDesc->selectAll();
            QTest::keyClicks(w->txtDesc, description);
            refusal.type();
            ui::ScriptedResponder boxes;
            boxes.answer(refusal.answer);
            command.run();
            EXPECT_EQ(bvtest::boxTitles(boxes), QStringList{refusal.title});
            EXPECT_EQ(storedText("quDesc"), description);
            EXPECT_FALSE(w->m_bolQuoteChanged); // nothing left unsaved
            refusal.kept();
        }
    }
    // A date box whose text is no date still ends the save: copied as it stands, it cannot be
    // read, and nothing is written.
    open(id);
    showOnPage(0);
    w->txtDesc->setFocus();
    w->txtDesc->selectAll();
    QTest::keyClicks(w->txtDesc, "Not saved");
    w->lmeShip->setFocus();
    w->lmeShip->selectAll();
    QTest::keyClicks(w->lmeShip, "02/30/2031");
    ASSERT_EQ(w->lmeShip->text(), "02/30/2031");
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbOK);
    w->mnuFileSave->trigger();
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_TRUE(boxes.prompts().first().startsWith("13; Type mismatch"));
    EXPECT_TRUE(boxes.prompts().first().contains("frmMain.mnuFileSave_Click"));
    EXPECT_NE(storedText("quDesc"), "Not saved");
}

BV_INSTANTIATE_ENGINES(GridsTest);

// A header control taking the focus from the taxes and charges puts both grids back on their
// heading row; from the split it checks the split's total first.
TEST_P(GridsTest, TheHeaderTakingTheFocusFromAPageGridPutsItBack) {
    const int id = addQuote("T-HDR", {{"quSalesperson1", "AB"},
                                      {"quPercentSS1", 60},
                                      {"quSalesperson2", "CD"},
                                      {"quPercentSS2", 50}});
    addRow("DMiscCharge", {{"QuoteID", id}, {"Line", 1}, {"ChargeCode", "FRT"}, {"Amount", 45}});
    open(id);
    showOnPage(2);
    ASSERT_GT(w->msfgCharge->Rows(), 1);
    bvtest::clickCell(*w->msfgCharge, 1, 3);
    ASSERT_EQ(w->msfgCharge->Row(), 1);
    w->msfgTax->setRow(1);
    QTest::mouseClick(w->lmeCustomer, Qt::LeftButton);
    ASSERT_TRUE(w->lmeCustomer->hasFocus());
    EXPECT_EQ(w->msfgTax->Row(), 0);
    EXPECT_EQ(w->msfgCharge->Row(), 0);
    EXPECT_FALSE(w->m_chargeEditor->isEditing());

    w->sstMain->setCurrentIndex(4);
    QApplication::processEvents();
    bvtest::clickCell(*w->msfgSSplit, 2, 0);
    ASSERT_EQ(w->msfgSSplit->Row(), 2);
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    QTest::mouseClick(w->lmeCustomer, Qt::LeftButton);
    EXPECT_EQ(bvtest::boxTitles(responder), QStringList{"Invalid Percentage Total"});
    EXPECT_EQ(w->msfgSSplit->TextMatrix(2, 2), "0.00000");
    EXPECT_EQ(g_udtQuote.quPercentSS2, 0);
    EXPECT_EQ(w->msfgSSplit->Row(), 0);
}
