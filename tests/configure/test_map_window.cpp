#include "ConfigureFixture.h"

#include "configure/Configure.h"
#include "configure/frmInfo.h"
#include "configure/frmMap.h"
#include "editbox/TeskEditbox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using configure::frmMap;

namespace {

class MapWindowTest : public bvtest::ConfigureTest {
protected:
    static bool typeCell(frmMap& w, int row, int col, const QString& text) {
        if (!w.m_editor->editCell(row, col)) return false;
        w.m_editor->editor()->setText(text);
        return w.m_editor->commit();
    }
    int count(const QString& sql) { return scalar(sql).toInt(); }
    // Types a customer number over the box's text and presses Enter.
    static void lmeType(frmMap& w, const QString& customer) {
        w.lmeCustomer->clear();
        QTest::keyClicks(w.lmeCustomer, customer);
        QTest::keyClick(w.lmeCustomer, Qt::Key_Return);
    }
    // Customer 1100 with its one stored mapping (FA0001 to A1), and a new row with only the ERP
    // item typed.
    std::unique_ptr<frmMap> openWithANewItem(const QString& item) {
        cnn().execute("INSERT INTO CustItemMap (AccpacID, APItem, CustItem) "
                      "VALUES ('1100', 'FA0001', 'A1')");
        auto w = std::make_unique<frmMap>(context(), "1100");
        w->show();
        w->gkbAdd->click();
        EXPECT_TRUE(typeCell(*w, 2, 0, item));
        return w;
    }
};

TEST_P(MapWindowTest, MappingsAreAddedChangedAndReloaded) {
    ui::ScriptedResponder responder;
    pickInErpFinder(configure::ErpFinderKind::Item, "TO0002", "TO-0002");
    responder.answer(ui::vbOK); // no items mapped yet
    {
        frmMap w(context(), "1100");
        w.show();
        EXPECT_EQ(responder.boxes().last().title, "No Items Mapped");
        EXPECT_EQ(w.lblCompany->text(), "Alder Hardware ");
        w.gkbAdd->click();
        EXPECT_TRUE(typeCell(w, 1, 0, "fa-0001"));
        EXPECT_TRUE(typeCell(w, 1, 1, " HAMMER-9 "));
        w.gkbAdd->click(); // the first row is written before the second is added
        EXPECT_EQ(count("SELECT COUNT(*) FROM CustItemMap"), 1);
        // An item from the finder brings its description.
        w.m_editor->editCell(2, 0);
        emit w.m_editor->FinderClicked(2, 0);
        EXPECT_EQ(w.msfgMap->TextMatrix(2, 0), "TO-0002");
        EXPECT_EQ(w.msfgMap->TextMatrix(2, 2), "Claw hammer L");
        EXPECT_TRUE(typeCell(w, 2, 1, "CLAW"));
        w.gkbClose->click(); // writes the row without a question
    }
    EXPECT_EQ(scalar("SELECT APItem FROM CustItemMap WHERE CustItem = 'HAMMER-9'").toString(),
              "FA0001");
    EXPECT_EQ(count("SELECT COUNT(*) FROM CustItemMap WHERE AccpacID = '1100'"), 2);
    // A row added without a description stores an empty one, not a missing one.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CustItemMap WHERE CustItem = 'HAMMER-9' AND "
                    "Description = ''"),
              1);

    frmMap w(context(), "1100");
    EXPECT_EQ(w.findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly).size(), 5);
    EXPECT_EQ(w.msfgMap->TextMatrix(1, 0), "FA-0001"); // shown as the ERP formats it
    EXPECT_TRUE(typeCell(w, 1, 2, "Screws"));
    EXPECT_TRUE(w.Save_MapInfo());
    EXPECT_EQ(scalar("SELECT Description FROM CustItemMap WHERE APItem = 'FA0001'").toString(),
              "Screws");
}

TEST_P(MapWindowTest, IncompleteAndRefusedRowsStayWithAMessage) {
    ui::ScriptedResponder responder;
    cnn().execute("CREATE UNIQUE INDEX uxCustItem ON CustItemMap (AccpacID, CustItem)");
    auto window = openWithANewItem("TO0002");
    frmMap& w = *window;
    // Add saves the incomplete row first and the move into the new row tries it again: each
    // says why it is not written, and the add goes on.
    responder.answer(ui::vbOK).answer(ui::vbOK);
    w.gkbAdd->click();
    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_EQ(responder.boxes()[0].title, "Mapping Incomplete");
    EXPECT_EQ(responder.boxes()[1].title, "Mapping Incomplete");
    EXPECT_EQ(responder.pendingCount(), 0);
    EXPECT_EQ(w.m_rows->rows().size(), 3);
    EXPECT_EQ(w.msfgMap->Row(), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CustItemMap"), 1);
    // Leaving the new row, untouched, tells the window's unsaved mapping again.
    responder.answer(ui::vbOK);
    EXPECT_TRUE(typeCell(w, 2, 1, "A1")); // the same customer item again
    EXPECT_EQ(responder.boxes().size(), 3);
    // The refused write says why.
    responder.answer(ui::vbOK);
    EXPECT_FALSE(w.Save_MapInfo());
    EXPECT_EQ(responder.pendingCount(), 0);
    EXPECT_TRUE(w.m_rows->rows()[1].changed);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CustItemMap"), 1);
    // Another customer typed in the box reloads at once: what was not saved goes.
    const int boxes = responder.boxes().size();
    responder.answer(ui::vbOK); // 1110 has no mappings
    lmeType(w, "1110");
    EXPECT_EQ(w.APMapper, "1110");
    ASSERT_EQ(responder.boxes().size(), boxes + 1);
    EXPECT_EQ(responder.boxes().last().title, "No Items Mapped");
    EXPECT_EQ(w.msfgMap->Rows(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CustItemMap"), 1);
    // A customer the ERP does not have is refused.
    EXPECT_FALSE(w.Choose_Customer("NOSUCH"));
    EXPECT_EQ(w.APMapper, "1110");
}

// A mapping refused as incomplete leaves the window with unsaved changes: leaving the new row
// added after it, or closing on that row, though nothing was typed there, says the mapping
// cannot be saved, and No keeps the window. A complete row then closes it, written again.
TEST_P(MapWindowTest, ARefusedMappingLeavesTheWindowWithUnsavedChanges) {
    ui::ScriptedResponder responder;
    auto window = openWithANewItem("TO0002");
    frmMap& w = *window;
    responder.answer(ui::vbOK).answer(ui::vbOK); // the save before the add, and the move
    w.gkbAdd->click();
    ASSERT_EQ(w.msfgMap->Row(), 3);
    responder.answer(ui::vbNo);
    w.gkbClose->click();
    ASSERT_EQ(responder.boxes().size(), 3);
    EXPECT_EQ(responder.boxes()[2].title, "Mapping Incomplete");
    EXPECT_TRUE(responder.boxes()[2].prompt.startsWith("This Item mapping cannot be saved."));
    EXPECT_TRUE(w.isVisible());
    responder.answer(ui::vbOK);
    w.m_editor->editCell(1, 1);
    ASSERT_EQ(responder.boxes().size(), 4);
    EXPECT_EQ(responder.boxes()[3].prompt,
              "This item mapping cannot be saved.\r\nPlease ensure that alll information is "
              "present.");
    w.gkbClose->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(responder.boxes().size(), 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CustItemMap"), 1);
}

// A mapping the database refuses is told under the step that wrote it: the insert of a new
// one (tried again as its row is left), the update of a stored one.
TEST_P(MapWindowTest, ARefusedWriteIsToldUnderItsInsertOrUpdate) {
    auto window = openWithANewItem("TO0002");
    frmMap& w = *window;
    ASSERT_TRUE(db().refuseWrites("CustItemMap", {"INSERT", "UPDATE"}));
    ui::ScriptedResponder responder;
    EXPECT_TRUE(typeCell(w, 2, 1, "B7"));
    responder.answer(ui::vbOK);
    EXPECT_FALSE(w.Save_MapInfo());
    responder.answer(ui::vbOK);
    EXPECT_TRUE(typeCell(w, 1, 1, "B8"));
    responder.answer(ui::vbOK);
    EXPECT_FALSE(w.Save_MapInfo());
    const QStringList prompts = responder.prompts();
    ASSERT_EQ(prompts.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(prompts[i].contains(QString("In Procedure: BV Configure.frmMap.%1.")
                                            .arg(i < 2 ? "AddNew_MapInfo" : "Update_MapInfo")))
            << prompts[i].toStdString();
    EXPECT_EQ(scalar("SELECT CustItem FROM CustItemMap").toString(), "A1");
}

// Save is allowed from the first keystroke that changes a value, not by moving through the
// cells or by Add; it writes the row being edited, whatever rows left incomplete wait.
TEST_P(MapWindowTest, SaveFollowsTheFirstChangeAndWritesTheRowBeingEdited) {
    ui::ScriptedResponder responder;
    cnn().execute("INSERT INTO CustItemMap (AccpacID, APItem, CustItem) "
                  "VALUES ('1100', 'FA0001', 'A1')");
    cnn().execute("INSERT INTO CustItemMap (AccpacID, APItem, CustItem) "
                  "VALUES ('1100', 'TO0002', 'B1')");
    frmMap w(context(), "1100");
    ASSERT_TRUE(showActive(w));
    EXPECT_FALSE(w.gkbSave->isEnabled());
    for (int row = 1; row <= 2; ++row)
        for (int col = 0; col < 3; ++col)
            w.m_editor->editCell(row, col);
    EXPECT_FALSE(w.gkbSave->isEnabled());
    w.gkbAdd->click();
    EXPECT_FALSE(w.gkbSave->isEnabled());
    w.m_editor->editCell(1, 1); // leaving the untouched new row says nothing
    EXPECT_TRUE(responder.boxes().isEmpty());
    EXPECT_EQ(w.m_rows->rows().size(), 3);
    QTest::keyClicks(w.m_editor->editor(), "x");
    EXPECT_TRUE(w.gkbSave->isEnabled());
    // No key moves between the cells; Tab leaves the grid, the typed text kept.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Up, Qt::Key_Down}) {
        QTest::keyClick(w.m_editor->editor(), key);
        EXPECT_EQ(w.msfgMap->Row(), 1);
        EXPECT_EQ(w.msfgMap->Col(), 1);
    }
    QTest::keyClick(w.m_editor->editor(), Qt::Key_Tab);
    EXPECT_EQ(w.msfgMap->Row(), 1);
    EXPECT_FALSE(w.msfgMap->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(w.msfgMap->TextMatrix(1, 1), "x");
    w.m_editor->editCell(1, 1);

    // Row 2 left incomplete; Save on row 1 writes row 1 alone.
    w.m_editor->editCell(2, 1);
    w.m_editor->editor()->setText("");
    responder.answer(ui::vbOK);
    w.m_editor->editCell(1, 1);
    EXPECT_EQ(responder.boxes().last().title, "Mapping Incomplete");
    w.m_editor->editor()->setText("A9");
    const int boxes = responder.boxes().size();
    EXPECT_TRUE(w.Save_MapInfo());
    EXPECT_EQ(responder.boxes().size(), boxes);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CustItemMap WHERE CustItem = 'A9'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CustItemMap WHERE CustItem = 'B1'"), 1);
    EXPECT_TRUE(w.m_rows->rows()[1].changed);
    EXPECT_TRUE(w.gkbSave->isEnabled());
}

// Emptying the customer box writes the mapping being edited, then leaves no customer; a row left
// incomplete earlier is not told about again.
TEST_P(MapWindowTest, EmptyingTheCustomerWritesTheRowBeingEdited) {
    ui::ScriptedResponder responder;
    auto window = openWithANewItem("TO0002");
    frmMap& w = *window;
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    responder.answer(ui::vbOK); // row 2 left incomplete
    w.m_editor->editCell(1, 1);
    ASSERT_EQ(responder.boxes().size(), 1);
    QTest::keyClicks(w.m_editor->editor(), "A2");
    QTest::mouseClick(w.lmeCustomer, Qt::LeftButton);
    lmeType(w, "");
    EXPECT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(w.APMapper, "");
    EXPECT_EQ(w.msfgMap->Rows(), 1);
    EXPECT_FALSE(w.gkbAdd->isEnabled());
    EXPECT_EQ(count("SELECT COUNT(*) FROM CustItemMap WHERE CustItem = 'A2' AND APItem = "
                    "'FA0001'"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CustItemMap"), 1);
}

// Closing writes a complete mapping without a question and asks before an incomplete one is
// discarded; No keeps the window as it was.
TEST_P(MapWindowTest, ClosingWritesACompleteMappingAndAsksAboutAnIncompleteOne) {
    ui::ScriptedResponder responder;
    {
        auto window = openWithANewItem("TO0002");
        frmMap& w = *window;
        QString question;
        responder.answer(ui::vbNo);
        w.gkbClose->click();
        question = responder.boxes().value(0).prompt;
        EXPECT_EQ(responder.boxes().value(0).title, "Mapping Incomplete");
        EXPECT_EQ(question, "This Item mapping cannot be saved.\r\nAre you sure you want to close "
                            "the\r\nform and discard this mapping.");
        EXPECT_TRUE(w.isVisible());
        w.m_editor->editCell(2, 1);
        QTest::keyClicks(w.m_editor->editor(), "A2");
        w.gkbClose->click();
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(responder.boxes().size(), 1);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM CustItemMap WHERE CustItem = 'A2'"), 1);
    frmMap w(context(), "1100");
    w.show();
    w.gkbAdd->click();
    EXPECT_TRUE(typeCell(w, 3, 1, "A3"));
    responder.answer(ui::vbYes);
    w.gkbClose->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM CustItemMap"), 2);
}

// Closing asks only about the mapping row being edited: one left incomplete earlier was told
// then and goes with the window. Save on a new row never typed in says it is incomplete. A
// customer number longer than the ERP's is typed whole and refused.
TEST_P(MapWindowTest, OnlyTheRowBeingEditedIsAskedAboutOnClosing) {
    ui::ScriptedResponder responder;
    auto window = openWithANewItem("TO0002");
    frmMap& w = *window;
    responder.answer(ui::vbOK);
    EXPECT_TRUE(typeCell(w, 1, 1, "A9")); // row 2 left incomplete
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_TRUE(w.Save_MapInfo());
    w.gkbAdd->click();
    responder.answer(ui::vbOK);
    w.gkbSave->click();
    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_EQ(responder.boxes()[1].title, "Mapping Incomplete");
    EXPECT_EQ(responder.boxes()[1].prompt,
              "This item mapping cannot be saved.\r\nPlease ensure that alll information is "
              "present.");
    responder.answer(ui::vbOK); // leaving the new row, marked by the refused Save
    EXPECT_TRUE(typeCell(w, 1, 2, "Screws"));

    EXPECT_EQ(enterCustomer(*w.lmeCustomer, "11000000000000"), "11000000000000");
    EXPECT_EQ(w.lmeCustomer->text(), "1100");
    EXPECT_EQ(w.APMapper, "1100");

    w.gkbClose->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(responder.boxes().size(), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CustItemMap"), 1);
    EXPECT_EQ(scalar("SELECT Description FROM CustItemMap").toString(), "Screws");
}

TEST_P(MapWindowTest, ShowMappingReturnsAtOnceAndOpensTheCustomerCard) {
    ui::ScriptedResponder responder;
    cnn().execute("INSERT INTO CustItemMap (AccpacID, APItem, CustItem) "
                  "VALUES ('1100', 'FA0001', 'A1')");
    Configure configure;
    configure.Show_Mapping(session(), cnn(), false, context().engine, 0, "1100");
    auto shownMap = [] {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmMap* found = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<frmMap*>(w); m && m->isVisible()) found = m;
        return found;
    };
    frmMap* map = shownMap();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->isVisible());
    EXPECT_EQ(map->m_rows->rows().size(), 1);
    // While it is open, another call brings the same window to the front, unchanged.
    Configure again;
    again.Show_Mapping(session(), cnn(), false, context().engine, 0, "1200");
    int maps = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<frmMap*>(w) && w->isVisible()) ++maps;
    EXPECT_EQ(maps, 1);
    EXPECT_EQ(shownMap(), map);
    EXPECT_EQ(map->APMapper, "1100");

    map->gkbCustomer->click();
    auto* card = map->findChild<configure::frmInfo*>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->lineValue(1), "1100");
    EXPECT_EQ(card->lineValue(3), "Alder Hardware");
    EXPECT_EQ(card->lineValue(20), "A");
    EXPECT_EQ(card->lineValue(17), "");
    map->close();
    EXPECT_FALSE(card->isVisible()); // the card goes with its window

    // Another origin opens the window without a customer.
    configure.Show_Mapping(session(), cnn(), false, context().engine, 1, "1100");
    map = shownMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->APMapper, "");
    EXPECT_FALSE(map->gkbAdd->isEnabled());
    map->close();
    EXPECT_EQ(shownMap(), nullptr);
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// The cells take what is typed whole and show it; the save cuts each text to its column.
TEST_P(MapWindowTest, TextsAreTypedWholeAndCutWhenSaved) {
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK); // no items mapped yet
    frmMap w(context(), "1100");
    ASSERT_TRUE(showActive(w));
    w.gkbAdd->click();
    const struct {
        int col;
        QString typed;
        const char* column;
        int width;
    } cases[] = {{0, QString(35, u'A'), "APItem", 30},
                 {1, QString(35, u'C'), "CustItem", 30},
                 {2, QString(70, u'd'), "Description", 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        ASSERT_TRUE(w.m_editor->editCell(1, c.col));
        QTest::keyClicks(w.m_editor->editor(), c.typed);
        EXPECT_EQ(w.m_editor->editor()->text(), c.typed);
        ASSERT_TRUE(w.m_editor->commit());
        EXPECT_EQ(w.msfgMap->TextMatrix(1, c.col), c.typed);
    }
    EXPECT_TRUE(w.Save_MapInfo());
    for (const auto& c : cases)
        EXPECT_EQ(scalar(QString("SELECT %1 FROM CustItemMap").arg(c.column)).toString(),
                  c.typed.left(c.width))
            << c.column;
    EXPECT_EQ(responder.boxes().size(), 1);
}

BV_INSTANTIATE_ENGINES(MapWindowTest);

} // namespace
