#include "ConfigureFixture.h"

#include "configure/Configure.h"
#include "configure/frmTerritory.h"
#include "platform/db/Connection.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using configure::frmTerritory;

namespace {

class TerritoryWindowTest : public bvtest::ConfigureTest {
protected:
    static void typeCell(ui::GridEditor& editor, int row, const QString& text) {
        ASSERT_TRUE(editor.editCell(row, 0));
        editor.editor()->setText(text);
    }
    int count(const QString& sql) { return scalar(sql).toInt(); }
    static void clickUser(frmTerritory& w, int row) {
        QTest::mouseClick(
            w.flgUser->cellArea(), Qt::LeftButton, {},
            w.flgUser->cellArea()->mapFrom(w.flgUser, w.flgUser->cellRect(row, 0).center()));
    }
};

TEST_P(TerritoryWindowTest, UsersAndCodesAreAddedChangedAndReloaded) {
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK); // no users yet
    {
        frmTerritory w(context());
        w.show();
        EXPECT_EQ(responder.boxes().last().title, "No Territory Users");
        // A code needs its user.
        responder.answer(ui::vbOK);
        w.gkbTerritory->click();
        EXPECT_EQ(responder.boxes().last().title, "No User");
        EXPECT_TRUE(w.m_rows->rows().isEmpty());

        w.gkbUser_Click();
        w.m_userEditor->editor()->setText("  jsmith  ");
        w.gkbTerritory->click();
        EXPECT_EQ(w.flgUser->TextMatrix(1, 0), "jsmith");
        typeCell(*w.m_terrEditor, 1, "WESTERNX"); // held to the column's width
        w.gkbTerritory->click();                  // writes the row left
        EXPECT_EQ(count("SELECT COUNT(*) FROM TerrVal"), 1);
        EXPECT_EQ(w.flgTerr->TextMatrix(1, 0), "WESTER");
        typeCell(*w.m_terrEditor, 2, "EAST");
        EXPECT_TRUE(w.Save_TerrInfo());
        w.close();
    }
    EXPECT_EQ(scalar("SELECT TerrValue FROM TerrVal WHERE TerrValue LIKE 'W%'").toString(),
              "WESTER");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TerrVal WHERE TerrUser = 'jsmith'"), 2);

    cnn().execute("INSERT INTO TerrVal (TerrUser, TerrValue) VALUES ('ADMIN', 'HQ')");
    frmTerritory w(context());
    w.show();
    EXPECT_EQ(w.flgUser->Rows(), 3);
    EXPECT_EQ(w.flgUser->TextMatrix(1, 0), "ADMIN");
    EXPECT_EQ(w.flgTerr->TextMatrix(1, 0), "HQ");
    EXPECT_FALSE(w.m_userEditor->isEditable(1, 0)); // saved users are not renamed
    EXPECT_FALSE(w.gkbSave->isEnabled());
    typeCell(*w.m_terrEditor, 1, "HQ2");
    EXPECT_TRUE(w.gkbSave->isEnabled());
    // Another user's codes replace a change not written, without a question.
    const int boxes = responder.boxes().size();
    clickUser(w, 2);
    EXPECT_EQ(w.flgUser->Row(), 2);
    EXPECT_EQ(w.flgTerr->Rows(), 3);
    EXPECT_EQ(responder.boxes().size(), boxes);
    EXPECT_EQ(scalar("SELECT TerrValue FROM TerrVal WHERE TerrUser = 'ADMIN'").toString(), "HQ");
    w.close();
}

// Insert on the user grid adds a user; Insert in a territory code adds a code after writing it.
TEST_P(TerritoryWindowTest, InsertAddsAUserOrACode) {
    cnn().execute("INSERT INTO TerrVal (TerrUser, TerrValue) VALUES ('ADMIN', 'HQ')");
    ui::ScriptedResponder responder;
    frmTerritory w(context());
    ASSERT_TRUE(showActive(w));
    w.flgUser->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
    ASSERT_EQ(w.flgUser->Rows(), 3);
    ASSERT_TRUE(w.m_userEditor->isEditing());
    QTest::keyClick(w.m_userEditor->editor(), Qt::Key_Insert); // nothing on a user cell
    EXPECT_EQ(w.flgUser->Rows(), 3);
    QTest::keyClicks(w.m_userEditor->editor(), "kim");
    QTest::mouseClick(w.gkbTerritory, Qt::LeftButton);
    QTest::keyClicks(w.m_terrEditor->editor(), "west");
    QTest::keyClick(w.m_terrEditor->editor(), Qt::Key_Insert);
    EXPECT_EQ(w.flgTerr->Rows(), 3);
    EXPECT_EQ(w.flgTerr->Row(), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TerrVal WHERE TerrUser = 'KIM' AND TerrValue = 'WEST'"),
              1);
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// Tab and Shift+Tab follow the window's order: from the users to the first code or Add User,
// out of a code to Add User or back to the users, round the buttons; Enter does nothing.
TEST_P(TerritoryWindowTest, TabFollowsTheWindowsOrder) {
    cnn().execute("INSERT INTO TerrVal (TerrUser, TerrValue) VALUES ('ADMIN', 'HQ')");
    cnn().execute("INSERT INTO TerrVal (TerrUser, TerrValue) VALUES ('ADMIN', 'NORTH')");
    ui::ScriptedResponder responder;
    frmTerritory w(context());
    ASSERT_TRUE(showActive(w));
    w.flgUser->setFocus();
    const auto key = [](int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), m);
        return QApplication::focusWidget();
    };
    EXPECT_EQ(key(Qt::Key_Tab), w.m_terrEditor->editor());
    EXPECT_EQ(w.flgTerr->Row(), 1);
    QTest::keyClicks(w.m_terrEditor->editor(), "x");
    EXPECT_EQ(key(Qt::Key_Return), w.m_terrEditor->editor());
    EXPECT_EQ(w.flgTerr->Row(), 1);
    EXPECT_EQ(key(Qt::Key_Tab), w.gkbUser); // not the next code
    EXPECT_EQ(w.flgTerr->Row(), 0);
    EXPECT_EQ(w.flgTerr->TextMatrix(1, 0), "X");
    EXPECT_EQ(key(Qt::Key_Tab), w.gkbTerritory);
    EXPECT_EQ(key(Qt::Key_Tab), w.gkbSave);
    EXPECT_EQ(key(Qt::Key_Tab), w.gkbClose);
    const auto inUsers = [&](QWidget* focus) {
        return focus == w.flgUser || w.flgUser->isAncestorOf(focus);
    };
    EXPECT_TRUE(inUsers(key(Qt::Key_Tab)));
    EXPECT_EQ(key(Qt::Key_Tab, Qt::ShiftModifier), w.gkbClose);
    EXPECT_EQ(key(Qt::Key_Tab, Qt::ShiftModifier), w.gkbSave);
    EXPECT_EQ(key(Qt::Key_Tab, Qt::ShiftModifier), w.gkbTerritory);
    EXPECT_EQ(key(Qt::Key_Tab, Qt::ShiftModifier), w.gkbUser);
    EXPECT_EQ(key(Qt::Key_Tab, Qt::ShiftModifier), w.m_terrEditor->editor());
    EXPECT_EQ(w.flgTerr->Row(), 1);
    EXPECT_TRUE(inUsers(key(Qt::Key_Tab, Qt::ShiftModifier)));
    // A new user without codes: Tab goes to Add User.
    QTest::mouseClick(w.gkbUser, Qt::LeftButton);
    QTest::keyClicks(w.m_userEditor->editor(), "kim");
    EXPECT_EQ(key(Qt::Key_Tab), w.gkbUser);
    EXPECT_EQ(w.flgUser->TextMatrix(2, 0), "KIM");
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// Any key but Tab on a push button is its click; Shift pressed alone (as for Shift+Tab) is none.
TEST_P(TerritoryWindowTest, AnyKeyButTabOnAButtonClicksIt) {
    cnn().execute("INSERT INTO TerrVal (TerrUser, TerrValue) VALUES ('ADMIN', 'HQ')");
    ui::ScriptedResponder responder;
    frmTerritory w(context());
    ASSERT_TRUE(showActive(w));
    w.gkbTerritory->setFocus();
    QTest::keyClick(w.gkbTerritory, Qt::Key_A);
    ASSERT_EQ(w.flgTerr->Rows(), 3);
    QTest::keyClicks(w.m_terrEditor->editor(), "east");
    w.gkbSave->setFocus();
    QTest::keyClick(w.gkbSave, Qt::Key_Space);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TerrVal WHERE TerrValue = 'EAST'"), 1);
    w.gkbClose->setFocus();
    QTest::keyClick(w.gkbClose, Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_TRUE(w.isVisible());
    QTest::keyClick(w.gkbClose, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// Closing writes the pending code without a question; one the database refuses is reported and
// the window closes all the same.
TEST_P(TerritoryWindowTest, ClosingWritesThePendingCodeWithoutAQuestion) {
    ui::ScriptedResponder responder;
    cnn().execute("CREATE UNIQUE INDEX uxTerr ON TerrVal (TerrUser, TerrValue)");
    cnn().execute("INSERT INTO TerrVal (TerrUser, TerrValue) VALUES ('ADMIN', 'HQ')");
    Configure configure;
    for (const char* code : {"NORTH", "HQ"}) {
        SCOPED_TRACE(code);
        const bool refused = QString(code) == "HQ";
        responder.answerModal([&](QDialog& d) {
            auto& w = static_cast<frmTerritory&>(d);
            w.gkbTerritory->click();
            QTest::keyClicks(w.m_terrEditor->editor(), code);
            if (refused) responder.answer(ui::vbOK);
            w.gkbClose->click();
            EXPECT_FALSE(w.isVisible());
        });
        configure.Show_Territory(session(), cnn(), false, context().engine);
        EXPECT_EQ(responder.pendingCount(), 0);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM TerrVal"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TerrVal WHERE TerrValue = 'NORTH'"), 1);
}

// Add User first writes the code being typed, without a question.
TEST_P(TerritoryWindowTest, AddUserSavesThePendingCodeWithoutAQuestion) {
    cnn().execute("INSERT INTO TerrVal (TerrUser, TerrValue) VALUES ('ADMIN', 'HQ')");
    ui::ScriptedResponder responder;
    frmTerritory w(context());
    w.show();
    QTest::mouseClick(w.gkbTerritory, Qt::LeftButton);
    QTest::keyClicks(w.m_terrEditor->editor(), "north");
    QTest::mouseClick(w.gkbUser, Qt::LeftButton);
    EXPECT_TRUE(responder.boxes().isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM TerrVal WHERE TerrUser = 'ADMIN' AND TerrValue = "
                    "'NORTH'"),
              1);
    EXPECT_EQ(w.flgUser->Rows(), 3);
    EXPECT_TRUE(w.m_userEditor->isEditing());
}

// The boxes' texts; a new user entered again without a code says it has none; a code added while
// the new user's row is still empty is stored with an empty user, listed at the next opening.
TEST_P(TerritoryWindowTest, ANewUserWithoutCodesAndACodeWithoutAUser) {
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    {
        frmTerritory w(context());
        w.show();
        ASSERT_EQ(responder.boxes().size(), 1);
        EXPECT_EQ(responder.boxes()[0].title, "No Territory Users");
        EXPECT_EQ(responder.boxes()[0].prompt,
                  "There are currently no Users with Territory\r\nvalidations configured.");
        w.gkbUser->click();
        QTest::keyClicks(w.m_userEditor->editor(), "jsmith");
        w.gkbUser->click(); // a second new user; the first keeps its id
        ASSERT_EQ(w.flgUser->Rows(), 3);
        ASSERT_EQ(w.flgUser->TextMatrix(1, 0), "JSMITH");
        responder.answer(ui::vbOK);
        w.flgUser->setRow(1);
        ASSERT_EQ(responder.boxes().size(), 2);
        EXPECT_EQ(responder.boxes()[1].title, "No Validation Territories");
        EXPECT_EQ(responder.boxes()[1].prompt,
                  "There are currently no validation Territories\r\nconfigured for the selected "
                  "user.");
        w.flgUser->setRow(2); // the second, still empty: no box
        EXPECT_EQ(responder.boxes().size(), 2);
        w.gkbTerritory->click();
        QTest::keyClicks(w.m_terrEditor->editor(), "east");
        w.gkbSave->click();
        w.gkbClose->click();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM TerrVal WHERE TerrUser = '' AND TerrValue = 'EAST'"), 1);
    frmTerritory w(context());
    w.show();
    EXPECT_EQ(w.flgUser->Rows(), 2);
    EXPECT_EQ(w.flgUser->TextMatrix(1, 0), "");
    EXPECT_EQ(w.flgTerr->TextMatrix(1, 0), "EAST");
    EXPECT_EQ(responder.boxes().size(), 2);
}

// The current user's cell takes the highlight colour and gives it back when left. Only Add User
// opens a user's cell for typing: the new user's row, entered again, is not.
TEST_P(TerritoryWindowTest, TheCurrentUserIsMarkedAndOnlyAddUserOpensItsCell) {
    cnn().execute("INSERT INTO TerrVal (TerrUser, TerrValue) VALUES ('ADMIN', 'HQ')");
    ui::ScriptedResponder responder;
    frmTerritory w(context());
    ASSERT_TRUE(showActive(w));
    EXPECT_EQ(w.flgUser->CellBackColorAt(1, 0), ui::highlightColour());
    QTest::mouseClick(w.gkbUser, Qt::LeftButton);
    ASSERT_TRUE(w.m_userEditor->isEditing());
    EXPECT_NE(w.flgUser->CellBackColorAt(1, 0), ui::highlightColour());
    EXPECT_EQ(w.flgUser->CellBackColorAt(2, 0), ui::highlightColour());
    QTest::keyClicks(w.m_userEditor->editor(), "kim");
    clickUser(w, 1);
    EXPECT_EQ(w.flgUser->TextMatrix(2, 0), "KIM");
    EXPECT_EQ(w.flgUser->CellBackColorAt(1, 0), ui::highlightColour());
    EXPECT_NE(w.flgUser->CellBackColorAt(2, 0), ui::highlightColour());
    responder.answer(ui::vbOK); // KIM has no codes yet
    clickUser(w, 2);
    EXPECT_EQ(responder.boxes().value(0).title, "No Validation Territories");
    EXPECT_EQ(w.flgUser->Row(), 2);
    EXPECT_FALSE(w.m_userEditor->isEditing());
    clickUser(w, 2);
    EXPECT_FALSE(w.m_userEditor->isEditing());
    EXPECT_EQ(responder.boxes().size(), 1);
}

// A reading that fails is told, and its routine ends there: no box saying there is nothing.
TEST_P(TerritoryWindowTest, AFailedReadingEndsItsRoutine) {
    cnn().execute("INSERT INTO TerrVal (TerrUser, TerrValue) VALUES ('ADMIN', 'HQ')");
    cnn().execute("INSERT INTO TerrVal (TerrUser, TerrValue) VALUES ('KIM', 'WEST')");
    ui::ScriptedResponder responder;
    frmTerritory w(context());
    ASSERT_TRUE(showActive(w));
    ASSERT_TRUE(responder.boxes().isEmpty());
    openSecond()->execute("DROP TABLE TerrVal");
    responder.answer(ui::vbOK);
    clickUser(w, 2);
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_TRUE(responder.prompts()[0].contains("frmTerritory.Get_Territories"));
    EXPECT_EQ(w.flgTerr->Rows(), 1);

    responder.answer(ui::vbOK);
    frmTerritory again(context());
    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_TRUE(responder.prompts()[1].contains("frmTerritory.Get_TerrUsers"));
    EXPECT_EQ(again.flgUser->Rows(), 1);
}

// A code cell left or saved without typing still goes into its row, trimmed, a missing code as
// an empty one, and the row is written.
TEST_P(TerritoryWindowTest, ACodeCellLeftOrSavedUntypedIsWrittenBackTrimmed) {
    cnn().execute("INSERT INTO TerrVal (TerrUser, TerrValue) VALUES ('ADMIN', 'N1  ')");
    cnn().execute("INSERT INTO TerrVal (TerrUser, TerrValue) VALUES ('ADMIN', NULL)");
    ui::ScriptedResponder responder;
    frmTerritory w(context());
    ASSERT_TRUE(showActive(w));
    ASSERT_EQ(w.flgTerr->Rows(), 3);
    const int named = w.flgTerr->TextMatrix(1, 0) == "N1" ? 1 : 2;
    const int missing = 3 - named;
    ASSERT_EQ(w.flgTerr->TextMatrix(named, 0), "N1");
    ASSERT_TRUE(w.m_terrEditor->editCell(missing, 0));
    ASSERT_TRUE(w.m_terrEditor->editCell(named, 0)); // leaves the missing code's row
    EXPECT_EQ(count("SELECT COUNT(*) FROM TerrVal WHERE TerrValue IS NULL"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TerrVal WHERE TerrValue = ''"), 1);
    QTest::mouseClick(w.gkbSave, Qt::LeftButton);
    EXPECT_EQ(count("SELECT LENGTH(TerrValue) FROM TerrVal WHERE TerrValue LIKE 'N1%'"), 2);
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// A code another workstation changed since the window read it is not written over: the save is
// told and the stored code stays.
TEST_P(TerritoryWindowTest, ACodeAnotherWorkstationChangedMeanwhileIsNotWrittenOver) {
    cnn().execute("INSERT INTO TerrVal (TerrUser, TerrValue) VALUES ('ADMIN', 'HQ')");
    ui::ScriptedResponder responder;
    frmTerritory w(context());
    ASSERT_TRUE(showActive(w));
    typeCell(*w.m_terrEditor, 1, "HQ2");
    openSecond()->execute("UPDATE TerrVal SET TerrValue = 'HQX'");
    responder.answer(ui::vbOK);
    w.gkbSave->click();
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_TRUE(responder.prompts()[0].contains("changed")) << responder.prompts()[0].toStdString();
    EXPECT_TRUE(responder.prompts()[0].contains("frmTerritory.Save_TerrInfo"));
    EXPECT_EQ(scalar("SELECT TerrValue FROM TerrVal").toString(), "HQX");
}

// Only Shift alone makes Tab go back: Ctrl+Shift+Tab goes where Tab goes.
TEST_P(TerritoryWindowTest, CtrlShiftTabGoesForward) {
    cnn().execute("INSERT INTO TerrVal (TerrUser, TerrValue) VALUES ('ADMIN', 'HQ')");
    ui::ScriptedResponder responder;
    frmTerritory w(context());
    ASSERT_TRUE(showActive(w));
    expectCtrlShiftTabForward({{w.gkbUser, w.gkbTerritory}, {w.gkbSave, w.gkbClose}});
    w.gkbClose->setFocus();
    QTest::keyClick(w.gkbClose, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(w.flgUser->isAncestorOf(QApplication::focusWidget()));
    EXPECT_TRUE(responder.boxes().isEmpty());
}

BV_INSTANTIATE_ENGINES(TerritoryWindowTest);

} // namespace
