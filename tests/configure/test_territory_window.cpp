#include "ConfigureFixture.h"

#include "configure/Configure.h"
#include "configure/frmTerritory.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QLineEdit>
#include <QPushButton>

using configure::frmTerritory;

namespace {

class TerritoryWindowTest : public bvtest::ConfigureTest {
protected:
    static void typeCell(ui::GridEditor& editor, int row, const QString& text) {
        ASSERT_TRUE(editor.editCell(row, 0));
        editor.editor()->setText(text);
    }
    int count(const QString& sql) { return scalar(sql).toInt(); }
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
    typeCell(*w.m_terrEditor, 1, "HQ2");
    // Another user is chosen only after a question about the change.
    responder.answer(ui::vbCancel);
    w.flgUser->setRow(2);
    EXPECT_EQ(w.flgUser->Row(), 1);
    EXPECT_EQ(w.flgTerr->TextMatrix(1, 0), "HQ2");
    responder.answer(ui::vbYes);
    w.flgUser->setRow(2);
    EXPECT_EQ(w.flgUser->Row(), 2);
    EXPECT_EQ(w.flgTerr->Rows(), 3);
    EXPECT_EQ(scalar("SELECT TerrValue FROM TerrVal WHERE TerrUser = 'ADMIN'").toString(), "HQ2");
    w.close();
}

TEST_P(TerritoryWindowTest, AFailedWriteKeepsTheRowAndTheWindow) {
    ui::ScriptedResponder responder;
    cnn().execute("CREATE UNIQUE INDEX uxTerr ON TerrVal (TerrUser, TerrValue)");
    cnn().execute("INSERT INTO TerrVal (TerrUser, TerrValue) VALUES ('ADMIN', 'HQ')");
    Configure configure;
    responder.answerModal([&](QDialog& d) {
        auto& w = static_cast<frmTerritory&>(d);
        w.gkbTerritory->click();
        w.m_terrEditor->editor()->setText("HQ");
        responder.answer(ui::vbOK);
        EXPECT_FALSE(w.Save_TerrInfo());
        EXPECT_TRUE(w.m_rows->rows()[1].changed);
        responder.answer(ui::vbYes).answer(ui::vbOK);
        w.gkbClose->click(); // asks, the write fails again: the window stays
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(responder.pendingCount(), 0);
        w.m_terrEditor->editCell(2, 0);
        w.m_terrEditor->editor()->setText("NORTH");
        responder.answer(ui::vbYes);
        w.gkbClose->click();
    });
    configure.Show_Territory(session(), cnn(), false, context().engine);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TerrVal"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TerrVal WHERE TerrValue = 'NORTH'"), 1);
}

BV_INSTANTIATE_ENGINES(TerritoryWindowTest);

} // namespace
