#include "ConfigureFixture.h"

#include "configure/Configure.h"
#include "configure/frmOption.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using configure::frmOption;

namespace {

class OptionWindowTest : public bvtest::ConfigureTest {
protected:
    std::unique_ptr<frmOption> open(configure::WhichOption which) {
        auto w = std::make_unique<frmOption>(context(), which);
        w->show();
        return w;
    }
    // Types into a cell through the grid's editor.
    static void typeCell(frmOption& w, int row, int col, const QString& text) {
        ASSERT_TRUE(w.m_editor->editCell(row, col));
        w.m_editor->editor()->setText(text);
    }
    int count(const QString& sql) { return scalar(sql).toInt(); }
};

TEST_P(OptionWindowTest, NewEntryRenameAndDeactivation) {
    ui::ScriptedResponder responder;
    cnn().execute("INSERT INTO QuoteType (qtName) VALUES ('Standard')");
    cnn().execute("INSERT INTO QuoteConfidence (qcName) VALUES ('High')");
    cnn().execute("INSERT INTO Reason (reCode) VALUES ('PRICE')");
    for (auto which : {configure::eQuoteType, configure::eQuoteConfid, configure::eReason}) {
        SCOPED_TRACE(int(which));
        const QString table = which == configure::eQuoteType     ? "QuoteType"
                              : which == configure::eQuoteConfid ? "QuoteConfidence"
                                                                 : "Reason";
        auto w = open(which);
        const int before = w->m_rows->rows().size();
        w->gkbAdd->click();
        const int row = before + 1;
        typeCell(*w, row, 1, "  New entry name  ");
        typeCell(*w, row, 2, "CODE");
        // Moving to another row writes the row left.
        ASSERT_TRUE(w->m_editor->editCell(row, 1));
        w->m_editor->editCell(1, 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM " + table), before + 1);
        EXPECT_FALSE(w->m_rows->rows()[row - 1].changed);
        EXPECT_EQ(w->flgOptions->TextMatrix(row, 1), which == configure::eReason
                                                         ? "New entry " // cut to the code's width
                                                         : "New entry name");
        // Rename, then deactivate by a click in the Active column.
        typeCell(*w, row, 1, "Renamed");
        w->gkbSave->click();
        w->Toggle_Active(row);
        EXPECT_TRUE(w->optionChanged());
        w->close();
    }
    EXPECT_EQ(scalar("SELECT qtName FROM QuoteType WHERE qtCode = 'CODE'").toString(), "Renamed");
    EXPECT_EQ(count("SELECT qtActive FROM QuoteType WHERE qtCode = 'CODE'"), 0);
    EXPECT_EQ(scalar("SELECT reCode FROM Reason WHERE reDescription = 'CODE'").toString(),
              "Renamed");
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// An entry is written as it stands, blank too: the next Add writes the one before it (it can be
// renamed or set inactive later). One added and not touched goes with the window.
TEST_P(OptionWindowTest, ABlankEntryIsWrittenByTheNextAddAndAnUntouchedOneGoesOnClosing) {
    ui::ScriptedResponder responder;
    for (auto which : {configure::eQuoteType, configure::eReason}) {
        SCOPED_TRACE(int(which));
        const QString table = which == configure::eReason ? "Reason" : "QuoteType";
        auto w = open(which);
        w->gkbAdd->click();
        w->gkbAdd->click();
        EXPECT_EQ(w->m_rows->rows().size(), 2);
        EXPECT_EQ(count("SELECT COUNT(*) FROM " + table), 1);
        EXPECT_TRUE(w->optionChanged());
        w->close();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(count("SELECT COUNT(*) FROM " + table), 1);
    }
    EXPECT_EQ(scalar("SELECT qtName FROM QuoteType").toString(), "");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Reason WHERE reCode IS NULL AND reDescription IS NULL"),
              1);
    EXPECT_TRUE(responder.boxes().isEmpty());
    // A complete entry is written by closing, without a question.
    auto again = open(configure::eQuoteType);
    again->gkbAdd->click();
    typeCell(*again, 2, 1, "Repair");
    again->close();
    EXPECT_FALSE(again->isVisible());
    EXPECT_EQ(scalar("SELECT qtName FROM QuoteType WHERE qtName <> ''").toString(), "Repair");
    EXPECT_TRUE(again->optionChanged());
}

// Tab out of the grid, forward past an untouched new entry's last cell or back before its
// first, writes nothing: the entry stays pending and goes with the window, and appending alone
// makes the list no changed one.
TEST_P(OptionWindowTest, TabOutPastAnUntouchedNewEntryWritesNothing) {
    ui::ScriptedResponder responder;
    responder.answerModal([this](QDialog& d) {
        auto& w = static_cast<frmOption&>(d);
        ASSERT_TRUE(showActive(w));
        ASSERT_TRUE(w.m_rows->rows().isEmpty());
        const auto key = [](Qt::KeyboardModifiers m = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, m);
            return QApplication::focusWidget();
        };
        QTest::mouseClick(w.gkbAdd, Qt::LeftButton);
        ASSERT_EQ(w.flgOptions->Row(), 1);
        EXPECT_EQ(key(Qt::ShiftModifier), w.gkbClose);
        EXPECT_EQ(w.flgOptions->Row(), 0);
        key(); // back onto the entry's Active cell
        ASSERT_EQ(w.flgOptions->Row(), 1);
        for (int col = 1; col <= 3; ++col) {
            key();
            EXPECT_EQ(w.flgOptions->Col(), col);
        }
        EXPECT_EQ(key(), w.chkShowInactive);
        EXPECT_EQ(count("SELECT COUNT(*) FROM QuoteType"), 0);
        EXPECT_FALSE(w.optionChanged());
        w.gkbClose->click();
    });
    Configure configure;
    EXPECT_FALSE(configure.Show_Options(cnn(), false, context().engine, configure::eQuoteType));
    EXPECT_EQ(count("SELECT COUNT(*) FROM QuoteType"), 0);
    EXPECT_EQ(responder.boxes().size(), 1) << "the window alone, no message";
}

// Save tells the caller the list was written, also when nothing in it was changed.
TEST_P(OptionWindowTest, SaveMakesTheListAWrittenOne) {
    cnn().execute("INSERT INTO QuoteType (qtName, qtActive) VALUES ('Service', 1)");
    ui::ScriptedResponder responder;
    responder.answerModal([](QDialog& d) {
        auto& w = static_cast<frmOption&>(d);
        ASSERT_TRUE(showActive(w));
        ASSERT_TRUE(w.m_editor->editCell(1, 1));
        QTest::keyClick(w.m_editor->editor(), Qt::Key_End); // allows Save, changes nothing
        ASSERT_TRUE(w.gkbSave->isEnabled());
        QTest::mouseClick(w.gkbSave, Qt::LeftButton);
        w.gkbClose->click();
    });
    Configure configure;
    EXPECT_TRUE(configure.Show_Options(cnn(), false, context().engine, configure::eQuoteType));
    EXPECT_EQ(scalar("SELECT qtName FROM QuoteType").toString(), "Service");
    EXPECT_EQ(responder.boxes().size(), 1) << "the window alone, no message";
}

// A write that fails as Add writes the entry before it is told under Add.
TEST_P(OptionWindowTest, AWriteRefusedAsAddWritesIsToldUnderAdd) {
    ASSERT_TRUE(db().refuseWrites("QuoteType", {"INSERT"}));
    ui::ScriptedResponder responder;
    auto w = open(configure::eQuoteType);
    w->gkbAdd->click();
    typeCell(*w, 1, 1, "Repair");
    responder.answer(ui::vbOK);
    w->gkbAdd->click();
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_TRUE(
        responder.prompts()[0].contains("In Procedure: BV Configure.frmOption.gkbAdd_Click."))
        << responder.prompts()[0].toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM QuoteType"), 0);
    responder.answer(ui::vbOK); // closing tries once more
    w->close();
}

TEST_P(OptionWindowTest, AFailedWriteKeepsTheRowMarked) {
    ui::ScriptedResponder responder;
    cnn().execute("CREATE UNIQUE INDEX uxTypeCode ON QuoteType (qtCode)");
    cnn().execute("INSERT INTO QuoteType (qtName, qtCode) VALUES ('Service', 'SRV')");
    auto w = open(configure::eQuoteType);
    w->gkbAdd->click();
    typeCell(*w, 2, 1, "Repair");
    typeCell(*w, 2, 2, "SRV");
    responder.answer(ui::vbOK);
    w->gkbSave->click();
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_TRUE(w->m_rows->rows()[1].changed);
    EXPECT_FALSE(w->optionChanged());
    typeCell(*w, 2, 2, "REP");
    w->gkbSave->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM QuoteType"), 2);
    w->close();
    EXPECT_EQ(responder.boxes().size(), 1);
}

// Show Inactive reloads at once: what was typed and not saved, and an entry added and not
// written, go with the old list, without a question.
TEST_P(OptionWindowTest, ShowInactiveReloadsWithoutAQuestion) {
    ui::ScriptedResponder responder;
    cnn().execute("INSERT INTO QuoteType (qtName, qtActive) VALUES ('Service', 1)");
    cnn().execute("INSERT INTO QuoteType (qtName, qtActive) VALUES ('Old', 0)");
    auto w = open(configure::eQuoteType);
    ASSERT_EQ(w->m_rows->rows().size(), 1);
    ASSERT_TRUE(w->m_editor->editCell(1, 1));
    QTest::keyClicks(w->m_editor->editor(), "Repair");
    QTest::mouseClick(w->chkShowInactive, Qt::LeftButton);
    EXPECT_TRUE(w->chkShowInactive->isChecked());
    EXPECT_TRUE(responder.boxes().isEmpty());
    ASSERT_EQ(w->m_rows->rows().size(), 2);
    EXPECT_EQ(w->flgOptions->TextMatrix(1, 1), "Service");
    EXPECT_EQ(w->flgOptions->TextMatrix(2, 0), "");
    EXPECT_FALSE(w->gkbSave->isEnabled());
    w->gkbAdd->click();
    QTest::mouseClick(w->chkShowInactive, Qt::LeftButton);
    EXPECT_FALSE(w->chkShowInactive->isChecked());
    EXPECT_EQ(w->m_rows->rows().size(), 1);
    w->close();
    EXPECT_TRUE(responder.boxes().isEmpty());
    EXPECT_EQ(scalar("SELECT qtName FROM QuoteType WHERE qtActive = 1").toString(), "Service");
    EXPECT_EQ(count("SELECT COUNT(*) FROM QuoteType"), 2);
    EXPECT_FALSE(w->optionChanged());
}

// Opening the reasons leaves their code column 20 wide and open to a missing code, with the
// reasons' own column widths; reopening changes nothing.
TEST_P(OptionWindowTest, TheReasonsWidenTheirCodeColumn) {
    ui::ScriptedResponder responder;
    for (int pass = 0; pass < 2; ++pass) {
        auto w = open(configure::eReason);
        EXPECT_EQ(w->flgOptions->FormatString(), "^Active  |<" + QString("Code").leftJustified(21) +
                                                     "|<" +
                                                     QString("Description").leftJustified(115));
        w->close();
    }
    EXPECT_TRUE(responder.boxes().isEmpty());
    cnn().execute("INSERT INTO Reason (reCode, reActive) VALUES ('ABCDEFGHIJKLMNO', 1)");
    cnn().execute("INSERT INTO Reason (reCode, reActive) VALUES (NULL, 1)");
    EXPECT_EQ(scalar("SELECT reCode FROM Reason WHERE reCode IS NOT NULL").toString(),
              "ABCDEFGHIJKLMNO");
    auto types = open(configure::eQuoteType);
    EXPECT_EQ(types->flgOptions->FormatString(), "^Active  |<" + QString("Name").leftJustified(31) +
                                                     "|<" + QString("Code").leftJustified(12) +
                                                     "|<" +
                                                     QString("Description").leftJustified(87));
}

// Tab walks every cell, the Active ones too; past the last cell the entry is saved and the focus
// goes to the check box, round the buttons and back to the first Active cell. Add starts on the
// new entry's Active cell.
TEST_P(OptionWindowTest, TabWalksTheCellsAndTheButtons) {
    ui::ScriptedResponder responder;
    cnn().execute("INSERT INTO QuoteType (qtName, qtActive) VALUES ('Service', 1)");
    auto w = open(configure::eQuoteType);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    const auto key = [](Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, m);
        return QApplication::focusWidget();
    };
    ASSERT_TRUE(w->m_editor->editCell(1, 3));
    QTest::keyClicks(w->m_editor->editor(), "On site");
    EXPECT_EQ(key(), w->chkShowInactive);
    EXPECT_EQ(w->flgOptions->Row(), 0);
    EXPECT_EQ(scalar("SELECT qtDescription FROM QuoteType").toString(), "On site");
    EXPECT_EQ(key(), w->gkbAdd);
    EXPECT_EQ(key(), w->gkbSave);
    EXPECT_EQ(key(), w->gkbClose);
    key();
    EXPECT_EQ(w->flgOptions->Row(), 1);
    EXPECT_EQ(w->flgOptions->Col(), 0);
    EXPECT_EQ(w->flgOptions->CellBackColorAt(1, 0), ui::highlightColour()); // marked while current
    key();
    EXPECT_EQ(w->flgOptions->Col(), 1);
    EXPECT_NE(w->flgOptions->CellBackColorAt(1, 0), ui::highlightColour());
    key(Qt::ShiftModifier);
    EXPECT_EQ(w->flgOptions->Col(), 0);
    EXPECT_EQ(key(Qt::ShiftModifier), w->gkbClose);
    EXPECT_EQ(key(Qt::ShiftModifier), w->gkbSave);
    EXPECT_EQ(key(Qt::ShiftModifier), w->gkbAdd);
    EXPECT_EQ(key(Qt::ShiftModifier), w->chkShowInactive);
    key(Qt::ShiftModifier);
    EXPECT_EQ(w->flgOptions->Row(), 1);
    EXPECT_EQ(w->flgOptions->Col(), 0);
    w->gkbAdd->click();
    EXPECT_EQ(w->flgOptions->Row(), 2);
    EXPECT_EQ(w->flgOptions->Col(), 0);
    EXPECT_EQ(w->flgOptions->TextMatrix(2, 0), "X");
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// Any status can be switched off, one the company settings give a role too; a click on its
// Active cell writes it at once.
TEST_P(OptionWindowTest, AnyStatusIsSwitchedByAClickOnItsActiveCell) {
    ui::ScriptedResponder responder;
    responder.answerModal([](QDialog& d) {
        auto& w = static_cast<frmOption&>(d);
        EXPECT_EQ(w.windowTitle(), "Configuration: Quote Status'");
        ASSERT_EQ(w.m_rows->rows().size(), 6);
        ui::FlexGrid* grid = w.flgOptions;
        const QRect cell = grid->cellRect(2, 0); // "Transferred" is the won status
        QTest::mouseClick(grid->cellArea(), Qt::LeftButton, {},
                          grid->cellArea()->mapFrom(grid, cell.center()));
        EXPECT_EQ(grid->TextMatrix(2, 0), "");
        w.gkbClose->click();
    });
    Configure configure;
    EXPECT_TRUE(configure.Show_Options(cnn(), false, context().engine, configure::eQuoteStatus));
    EXPECT_TRUE(responder.boxes().size() == 1) << "the window alone, no message";
    EXPECT_EQ(count("SELECT qsActive FROM QuoteStatus WHERE QuoteStatusID = 2"), 0);
}

// The window opens on the first entry's Active cell, where Space switches it and writes it.
TEST_P(OptionWindowTest, OpensOnTheFirstActiveCellWhereSpaceSwitchesIt) {
    cnn().execute("INSERT INTO QuoteType (qtName, qtActive) VALUES ('Service', 1)");
    ui::ScriptedResponder responder;
    auto w = open(configure::eQuoteType);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    EXPECT_EQ(w->flgOptions->Row(), 1);
    EXPECT_EQ(w->flgOptions->Col(), 0);
    EXPECT_FALSE(w->gkbSave->isEnabled());
    w->flgOptions->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(w->flgOptions->TextMatrix(1, 0), "");
    EXPECT_EQ(count("SELECT qtActive FROM QuoteType"), 0);
    EXPECT_TRUE(w->optionChanged());
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// Add alone allows no Save. Enter moves nowhere, on the grid or in the edit box; in the edit
// box any key but the moving ones allows Save, Up and Down too, which stay in the cell.
TEST_P(OptionWindowTest, EnterMovesNowhereAndAnyKeyInTheBoxAllowsSave) {
    cnn().execute("INSERT INTO QuoteType (qtName, qtActive) VALUES ('Service', 1)");
    ui::ScriptedResponder responder;
    auto w = open(configure::eQuoteType);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->gkbAdd->click();
    EXPECT_FALSE(w->gkbSave->isEnabled());
    ASSERT_EQ(w->flgOptions->Row(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(w->flgOptions->Row(), 2);
    EXPECT_EQ(w->flgOptions->Col(), 0);
    EXPECT_FALSE(w->gkbSave->isEnabled());

    ASSERT_TRUE(w->m_editor->editCell(1, 1));
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home}) {
        w->gkbSave->setEnabled(false);
        QTest::keyClick(w->m_editor->editor(), key);
        EXPECT_EQ(w->flgOptions->Row(), 1) << key;
        EXPECT_EQ(w->flgOptions->Col(), 1) << key;
        EXPECT_TRUE(w->gkbSave->isEnabled()) << key;
    }
    EXPECT_EQ(w->m_editor->editor()->text(), "Service");
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// A committed text marks the list changed until a save: Add's write of the entry before the new
// one does not clear it, so closing, or Tab out past the new entry, writes the new one too.
TEST_P(OptionWindowTest, AnEntryAddedAfterACommittedEditIsWrittenByCloseAndTabOut) {
    cnn().execute("INSERT INTO QuoteType (qtName, qtActive) VALUES ('Service', 1)");
    ui::ScriptedResponder responder;
    int entries = 1;
    for (bool tabOut : {false, true}) {
        SCOPED_TRACE(tabOut ? "Tab out" : "close");
        auto w = open(configure::eQuoteType);
        ASSERT_TRUE(showActive(*w));
        ASSERT_TRUE(w->m_editor->editCell(1, 1));
        QTest::keyClicks(w->m_editor->editor(), tabOut ? "Field" : "Repair");
        QTest::keyClick(w->m_editor->editor(), Qt::Key_Tab); // committed, on to the code
        QTest::mouseClick(w->gkbAdd, Qt::LeftButton);
        EXPECT_EQ(count("SELECT COUNT(*) FROM QuoteType"), entries);
        ASSERT_EQ(w->flgOptions->Row(), entries + 1);
        if (tabOut) {
            for (int col = 1; col <= 3; ++col)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), w->chkShowInactive);
            EXPECT_EQ(count("SELECT COUNT(*) FROM QuoteType"), entries + 1);
        }
        w->close();
        EXPECT_EQ(count("SELECT COUNT(*) FROM QuoteType"), ++entries);
        EXPECT_EQ(scalar("SELECT qtName FROM QuoteType WHERE QuoteTypeID = 1").toString(),
                  tabOut ? "Field" : "Repair");
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM QuoteType WHERE qtName = '' AND qtActive = 1"), 2);
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// An entry another workstation changed since the window read it is not written over: the save
// is told and the stored text stays.
TEST_P(OptionWindowTest, AnEntryAnotherWorkstationChangedMeanwhileIsNotWrittenOver) {
    cnn().execute("INSERT INTO QuoteType (qtName, qtActive) VALUES ('Service', 1)");
    ui::ScriptedResponder responder;
    auto w = open(configure::eQuoteType);
    typeCell(*w, 1, 1, "Repair");
    openSecond()->execute("UPDATE QuoteType SET qtName = 'Field'");
    responder.answer(ui::vbOK);
    w->gkbSave->click();
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_TRUE(responder.prompts()[0].contains("changed")) << responder.prompts()[0].toStdString();
    EXPECT_TRUE(responder.prompts()[0].contains("frmOption.gkbSave_Click"));
    EXPECT_EQ(scalar("SELECT qtName FROM QuoteType").toString(), "Field");
    // So for the active mark, switched at once: it shows what is stored again.
    openSecond()->execute("UPDATE QuoteType SET qtActive = 0");
    responder.answer(ui::vbOK);
    w->Toggle_Active(1);
    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_TRUE(responder.prompts()[1].contains("changed")) << responder.prompts()[1].toStdString();
    EXPECT_EQ(w->flgOptions->TextMatrix(1, 0), "X");
    EXPECT_EQ(count("SELECT qtActive FROM QuoteType"), 0);
    w->close(); // tries nothing again
    EXPECT_EQ(responder.boxes().size(), 2);
}

// Only Shift alone makes Tab go back: Ctrl+Shift+Tab goes where Tab goes.
TEST_P(OptionWindowTest, CtrlShiftTabGoesForward) {
    ui::ScriptedResponder responder;
    auto w = open(configure::eQuoteType);
    ASSERT_TRUE(showActive(*w));
    w->gkbSave->setEnabled(true);
    expectCtrlShiftTabForward(
        {{w->chkShowInactive, w->gkbAdd}, {w->gkbAdd, w->gkbSave}, {w->gkbSave, w->gkbClose}});
    EXPECT_TRUE(responder.boxes().isEmpty());
}

BV_INSTANTIATE_ENGINES(OptionWindowTest);

} // namespace
