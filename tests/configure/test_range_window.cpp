#include "ConfigureFixture.h"

#include "configure/Configure.h"
#include "configure/frmRange.h"
#include "platform/reporting/Printers.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using configure::frmRange;

namespace {

class RangeWindowTest : public bvtest::ConfigureTest {
protected:
    static bool typeCell(frmRange& w, int row, int col, const QString& text) {
        if (!w.m_editor->editCell(row, col)) return false;
        w.m_editor->editor()->setText(text);
        return w.m_editor->commit();
    }
    int count(const QString& sql) { return scalar(sql).toInt(); }
};

TEST_P(RangeWindowTest, LocationAndPickingRangesAreAddedChangedAndReloaded) {
    ui::ScriptedResponder responder;
    reporting::TestPrinters printers({"Office", "Warehouse"}, "Office", tempRoot());
    {
        frmRange w(context(), 1);
        w.show();
        EXPECT_EQ(w.windowTitle(), "Configuration - Location Ranges");
        EXPECT_EQ(w.lblShow[0]->text(), "  Main Warehouse         1                 1");
        EXPECT_TRUE(w.lblShow[0]->font().bold());
        EXPECT_TRUE(w.lblShow[1]->font().bold());
        w.gkbAdd->click();
        EXPECT_TRUE(typeCell(w, 1, 0, " Main "));
        // A start that is no ERP location is refused where it was typed.
        responder.answer(ui::vbOK);
        EXPECT_FALSE(typeCell(w, 1, 1, "9"));
        EXPECT_EQ(responder.boxes().last().title, "Invalid Entry");
        w.m_editor->editor()->setText("1");
        EXPECT_TRUE(w.m_editor->commit());
        EXPECT_TRUE(typeCell(w, 1, 2, "2"));
        w.m_editor->editCell(1, 3);
        EXPECT_TRUE(w.cboFloat->isVisible());
        w.cboFloat->setCurrentIndex(1);
        emit w.cboFloat->activated(1);
        w.gkbClose->click(); // writes without a question
    }
    EXPECT_EQ(scalar("SELECT RPrinter FROM DLocRange WHERE RName = 'Main'").toString(),
              "Warehouse");
    EXPECT_EQ(count("SELECT RType FROM DLocRange"), 0);

    responder.answerModal([](QDialog& d) {
        auto& w = static_cast<frmRange&>(d);
        EXPECT_EQ(w.windowTitle(), "Configuration - Picking Sequence Ranges");
        EXPECT_EQ(w.flgRange->Rows(), 1); // location ranges are not shown here
        w.gkbAdd->click();
        EXPECT_TRUE(typeCell(w, 1, 0, "Range 1"));
        EXPECT_TRUE(typeCell(w, 1, 1, "A")); // taken as typed
        EXPECT_TRUE(typeCell(w, 1, 2, "FZZZZ"));
        w.Save_RangeInfo();
        w.gkbClose->click();
    });
    Configure configure;
    configure.Show_Range(session(), cnn(), false, context().engine, 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DLocRange WHERE RType = 1"), 1);

    frmRange again(context(), 1);
    EXPECT_EQ(again.flgRange->TextMatrix(1, 0), "Main");
    EXPECT_EQ(again.flgRange->TextMatrix(1, 3), "Warehouse");
}

// A range without a name, a start or an end is not written, and nothing is said: a new one
// leaves the grid, a stored one shows what is stored again. Add waits for a range written whole.
TEST_P(RangeWindowTest, AnIncompleteRangeIsDroppedWithoutAWord) {
    cnn().execute("INSERT INTO DLocRange (RName, RStart, REnd, RType) VALUES ('Range 1', 'A', "
                  "'F', 1)");
    ui::ScriptedResponder responder;
    {
        frmRange w(context(), 2);
        w.show();
        EXPECT_TRUE(typeCell(w, 1, 0, "North"));
        EXPECT_TRUE(typeCell(w, 1, 1, " "));
        w.gkbSave->click();
        EXPECT_EQ(w.flgRange->TextMatrix(1, 0), "Range 1");
        EXPECT_EQ(w.flgRange->TextMatrix(1, 1), "A");
        EXPECT_FALSE(w.m_rows->rows()[0].changed);
        EXPECT_EQ(scalar("SELECT RName FROM DLocRange").toString(), "Range 1");

        w.gkbAdd->click();
        EXPECT_TRUE(typeCell(w, 2, 0, "Range 2"));
        EXPECT_TRUE(typeCell(w, 2, 2, "Z"));
        w.m_editor->editCell(1, 0); // leaving the new row
        EXPECT_EQ(w.flgRange->Rows(), 2);
        EXPECT_EQ(w.m_rows->rows().size(), 1);
        EXPECT_FALSE(w.gkbAdd->isEnabled());
        EXPECT_EQ(count("SELECT COUNT(*) FROM DLocRange"), 1);
    }
    // Closing drops one the same way.
    frmRange w(context(), 2);
    w.show();
    w.gkbAdd->click();
    EXPECT_TRUE(typeCell(w, 2, 0, "Range 2"));
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM DLocRange"), 1);
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// A range added to an empty list and left without a name goes as the window closes, and
// nothing is stored.
TEST_P(RangeWindowTest, ARangeAddedToAnEmptyListAndLeftEmptyGoesQuietly) {
    ui::ScriptedResponder responder;
    frmRange w(context(), 1);
    ASSERT_TRUE(showActive(w));
    ASSERT_EQ(w.flgRange->Rows(), 1);
    QTest::mouseClick(w.gkbAdd, Qt::LeftButton);
    ASSERT_EQ(w.flgRange->Rows(), 2);
    EXPECT_NO_THROW(w.gkbClose->click());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.flgRange->Rows(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DLocRange"), 0);
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// A committed cell shows what the range holds, its blanks trimmed; a write that fails as Add
// writes the range being edited is told under Add.
TEST_P(RangeWindowTest, CellsShowTheirTextTrimmedAndAFailedAddIsToldUnderAdd) {
    cnn().execute("INSERT INTO DLocRange (RName, RStart, REnd, RType) VALUES ('Main', '1', '1', "
                  "0)");
    ASSERT_TRUE(db().refuseWrites("DLocRange", {"UPDATE"}));
    ui::ScriptedResponder responder;
    frmRange w(context(), 1);
    ASSERT_TRUE(showActive(w));
    for (const auto& [col, typed, shown] :
         {std::tuple{0, "  North  ", "North"}, {1, " 1 ", "1"}, {2, "2  ", "2"}}) {
        EXPECT_TRUE(typeCell(w, 1, col, typed));
        EXPECT_EQ(w.flgRange->TextMatrix(1, col), shown);
    }
    responder.answer(ui::vbOK);
    w.gkbAdd->click();
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_TRUE(
        responder.prompts()[0].contains("In Procedure: BV Configure.frmRange.gkbAdd_Click."))
        << responder.prompts()[0].toStdString();
    EXPECT_EQ(scalar("SELECT RName FROM DLocRange").toString(), "Main");
    responder.answer(ui::vbOK); // closing tries once more
    w.close();
}

// Entering a printer cell puts the list on the range's printer; a move of the list that way is
// a choice (Save allowed, the range written again). A printer no longer installed selects none
// and stays stored.
TEST_P(RangeWindowTest, EnteringAPrinterCellChoosesTheRangesPrinter) {
    cnn().execute("INSERT INTO DLocRange (RName, RStart, REnd, RType, RPrinter) VALUES "
                  "('Range 1', 'A', 'F', 1, 'Office')");
    cnn().execute("INSERT INTO DLocRange (RName, RStart, REnd, RType, RPrinter) VALUES "
                  "('Range 2', 'G', 'Z', 1, 'Gone')");
    ui::ScriptedResponder responder;
    reporting::TestPrinters printers({"Office", "Warehouse"}, "Office", tempRoot());
    frmRange w(context(), 2);
    ASSERT_TRUE(showActive(w));
    const auto enterPrinter = [&w](int row) {
        ASSERT_TRUE(w.m_editor->editCell(row, 2));
        QTest::keyClick(w.m_editor->editor(), Qt::Key_Right);
        ASSERT_TRUE(w.cboFloat->isVisible());
    };
    EXPECT_FALSE(w.gkbSave->isEnabled());
    enterPrinter(1);
    EXPECT_EQ(w.cboFloat->currentText(), "Office");
    EXPECT_TRUE(w.gkbSave->isEnabled());
    EXPECT_TRUE(w.m_rows->rows()[0].changed);
    w.gkbSave->click();
    EXPECT_FALSE(w.m_rows->rows()[0].changed);
    enterPrinter(1); // the list already stands on it
    EXPECT_FALSE(w.m_rows->rows()[0].changed);
    enterPrinter(2);
    EXPECT_EQ(w.cboFloat->currentIndex(), -1);
    EXPECT_EQ(w.flgRange->TextMatrix(2, 3), "Gone");
    w.close();
    EXPECT_EQ(scalar("SELECT RPrinter FROM DLocRange WHERE RName = 'Range 2'").toString(), "Gone");
    EXPECT_EQ(scalar("SELECT RPrinter FROM DLocRange WHERE RName = 'Range 1'").toString(),
              "Office");
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// The window opens on the first range's name with Save disabled; a typed change enables Save,
// which writes it and leaves the grid on its title row.
TEST_P(RangeWindowTest, OpensOnTheFirstNameAndSaveWaitsForAChange) {
    cnn().execute("INSERT INTO DLocRange (RName, RStart, REnd, RType) VALUES ('Range 1', 'A', "
                  "'F', 1)");
    ui::ScriptedResponder responder;
    frmRange w(context(), 2);
    w.show();
    ASSERT_TRUE(w.m_editor->isEditing());
    EXPECT_EQ(w.flgRange->Row(), 1);
    EXPECT_EQ(w.flgRange->Col(), 0);
    EXPECT_EQ(w.m_editor->editor()->text(), "Range 1");
    EXPECT_FALSE(w.gkbSave->isEnabled());
    w.m_editor->editor()->selectAll();
    QTest::keyClicks(w.m_editor->editor(), "North");
    EXPECT_TRUE(w.gkbSave->isEnabled());
    QTest::mouseClick(w.gkbSave, Qt::LeftButton);
    EXPECT_EQ(scalar("SELECT RName FROM DLocRange").toString(), "North");
    EXPECT_EQ(w.flgRange->Row(), 0);
    EXPECT_FALSE(w.m_editor->isEditing());
    EXPECT_FALSE(w.m_editor->editor()->isVisible());
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// Tab and Shift+Tab go through every column, the printer list's too; past the last cell or
// before the first the row is written and the focus goes to Add or Close. Add waits for a
// range written complete, F5 opens the location finder for both kinds, and Save is for what
// was typed in the cell being edited.
// Left and Right in the printer list move between the cells as in the edit box, and choose no
// other printer.
TEST_P(RangeWindowTest, ArrowsInThePrinterListMoveBetweenCells) {
    cnn().execute("INSERT INTO DLocRange (RName, RStart, REnd, RType, RPrinter) VALUES "
                  "('Range 1', 'A', 'F', 1, 'Office')");
    ui::ScriptedResponder responder;
    reporting::TestPrinters printers({"Office", "Warehouse"}, "Office", tempRoot());
    frmRange w(context(), 2);
    ASSERT_TRUE(showActive(w));
    ASSERT_TRUE(w.m_editor->editCell(1, 2));
    QTest::keyClick(w.m_editor->editor(), Qt::Key_Right);
    ASSERT_EQ(w.flgRange->Col(), 3);
    ASSERT_TRUE(w.cboFloat->hasFocus());
    EXPECT_EQ(w.cboFloat->currentText(), "Office");
    QTest::keyClick(w.cboFloat, Qt::Key_Right);
    EXPECT_EQ(w.flgRange->Col(), 3);
    EXPECT_EQ(w.cboFloat->currentText(), "Office");
    QTest::keyClick(w.cboFloat, Qt::Key_Left);
    EXPECT_EQ(w.flgRange->Col(), 2);
    EXPECT_EQ(w.flgRange->TextMatrix(1, 3), "Office");
    EXPECT_TRUE(responder.boxes().isEmpty());
}

TEST_P(RangeWindowTest, TabGoesThroughEveryCellAndOutToTheButtons) {
    cnn().execute("INSERT INTO DLocRange (RName, RStart, REnd, RType) VALUES ('Range 1', 'A', "
                  "'F', 1)");
    ui::ScriptedResponder responder;
    reporting::TestPrinters printers({"Office", "Warehouse"}, "Office", tempRoot());
    pickInErpFinder(configure::ErpFinderKind::Location, "2", "");
    frmRange w(context(), 2);
    ASSERT_TRUE(showActive(w));
    QLineEdit* box = w.m_editor->editor();
    box->setFocus();
    EXPECT_FALSE(w.gkbSave->isEnabled());

    // Add, then Add waits; F5 in the name cell of a picking range opens the location finder.
    w.gkbAdd->click();
    EXPECT_FALSE(w.gkbAdd->isEnabled());
    EXPECT_EQ(w.flgRange->Row(), 2);
    QTest::keyClick(box, Qt::Key_F5);
    EXPECT_EQ(box->text(), "2");
    EXPECT_EQ(w.flgRange->TextMatrix(2, 0), "2");
    EXPECT_TRUE(w.gkbSave->isEnabled());
    QTest::keyClick(box, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.flgRange->Col(), 1);
    EXPECT_EQ(w.flgRange->TextMatrix(2, 0), "2");
    EXPECT_FALSE(w.gkbSave->isEnabled()); // a Tab leaves nothing to save by hand
    QTest::keyClicks(box, "B");
    EXPECT_TRUE(w.gkbSave->isEnabled());
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Up, Qt::Key_Down}) { // they stay in the cell
        QTest::keyClick(box, key);
        EXPECT_EQ(w.flgRange->Row(), 2);
        EXPECT_EQ(w.flgRange->Col(), 1);
    }
    QTest::keyClick(box, Qt::Key_Tab);
    QTest::keyClicks(box, "C");
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(w.flgRange->Col(), 3);
    ASSERT_TRUE(w.cboFloat->isVisible());
    EXPECT_TRUE(w.cboFloat->hasFocus());
    EXPECT_EQ(count("SELECT COUNT(*) FROM DLocRange"), 1);
    // Tab in the last row's printer: written, no cell current, the focus on Add.
    QTest::keyClick(w.cboFloat, Qt::Key_Tab);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DLocRange WHERE RName = '2' AND RStart = 'B' AND "
                    "REnd = 'C'"),
              1);
    EXPECT_EQ(w.flgRange->Row(), 0);
    EXPECT_TRUE(w.gkbAdd->hasFocus());
    EXPECT_TRUE(w.gkbAdd->isEnabled()); // a range was written complete
    EXPECT_FALSE(w.cboFloat->isVisible());
    EXPECT_FALSE(w.m_editor->isEditing());

    // Shift+Tab from Add: the first name; from there back out to Close.
    QTest::keyClick(w.gkbAdd, Qt::Key_Backtab);
    ASSERT_TRUE(w.m_editor->isEditing());
    EXPECT_EQ(w.flgRange->Row(), 1);
    EXPECT_EQ(w.flgRange->Col(), 0);
    QTest::keyClick(box, Qt::Key_Backtab);
    EXPECT_TRUE(w.gkbClose->hasFocus());
    EXPECT_EQ(w.flgRange->Row(), 0);
    // Tab from Close: the first name again; Shift+Tab on the second row's name: the printer
    // of the first.
    QTest::keyClick(w.gkbClose, Qt::Key_Tab);
    EXPECT_EQ(w.flgRange->Row(), 1);
    w.m_editor->editCell(2, 0);
    QTest::keyClick(box, Qt::Key_Backtab);
    EXPECT_EQ(w.flgRange->Row(), 1);
    EXPECT_EQ(w.flgRange->Col(), 3);
    QTest::keyClick(w.cboFloat, Qt::Key_Backtab);
    EXPECT_EQ(w.flgRange->Col(), 2);
    EXPECT_TRUE(w.m_editor->isEditing());
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// A range another workstation changed since the window read it is not written over: the save
// is told and the stored name stays.
TEST_P(RangeWindowTest, ARangeAnotherWorkstationChangedMeanwhileIsNotWrittenOver) {
    cnn().execute("INSERT INTO DLocRange (RName, RStart, REnd, RPrinter, RType) "
                  "VALUES ('Main', '1', '2', '', 0)");
    ui::ScriptedResponder responder;
    frmRange w(context(), 1);
    w.show();
    EXPECT_TRUE(typeCell(w, 1, 0, "Front"));
    openSecond()->execute("UPDATE DLocRange SET RName = 'Back'");
    responder.answer(ui::vbOK);
    w.gkbSave->click();
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_TRUE(responder.prompts()[0].contains("changed")) << responder.prompts()[0].toStdString();
    EXPECT_TRUE(responder.prompts()[0].contains("frmRange.Save_RangeInfo"));
    EXPECT_EQ(scalar("SELECT RName FROM DLocRange").toString(), "Back");
    w.close(); // tries nothing again
    EXPECT_EQ(responder.boxes().size(), 1);
}

BV_INSTANTIATE_ENGINES(RangeWindowTest);

} // namespace
