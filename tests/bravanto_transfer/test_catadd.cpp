// The category additions window: additions stored at closing, removals at once, and an
// unsaved addition kept when another customer is removed.
#include "TransferFixture.h"

#include "bravanto/transfer/frmCatAdd.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"
#include "roravado/frmRORavado.h"
#include "tests/common/Clicks.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace bvtest {
namespace {

class CatAddTest : public TransferTest {
protected:
    QStringList stored() {
        QStringList numbers;
        adodb::Recordset rs = cnn().query("SELECT CustNum FROM CatAdd ORDER BY CustNum");
        for (; !rs.eof(); rs.moveNext())
            numbers << rs.field(0).value().toString();
        return numbers;
    }
    static QStringList lines(const frmCatAdd& w) {
        QStringList texts;
        for (int i = 0; i < w.lstCustomers->count(); ++i)
            texts << w.lstCustomers->item(i)->text();
        return texts;
    }
};

TEST_P(CatAddTest, AddRemoveAndClose) {
    addRow("CatAdd", {{"CustNum", "1110"}});
    QStringList chosen{"1100", "1100", "AB-12"};
    {
        frmCatAdd w;
        w.customerFinder = [&] { return chosen.isEmpty() ? QString() : chosen.takeFirst(); };
        EXPECT_EQ(lines(w), QStringList{"1110 - Birch Builders"});
        w.gkbAdd_Click();
        w.gkbAdd_Click(); // already listed: nothing added, that line selected
        EXPECT_EQ(w.lstCustomers->currentRow(), 1);
        w.gkbAdd_Click();
        EXPECT_EQ(w.lstCustomers->count(), 3);
        EXPECT_EQ(w.lstCustomers->item(2)->text(), "AB-12 - ");

        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbYes);
        w.lstCustomers->setCurrentRow(0);
        w.lstCustomers_Click();
        w.gkbRemove_Click();
        EXPECT_FALSE(w.gkbRemove->isEnabled());
        EXPECT_TRUE(stored().isEmpty()); // the removal is stored at once
        EXPECT_EQ(lines(w), (QStringList{"1100 - Alder Hardware", "AB-12 - "}));
        w.accept();
    }
    EXPECT_EQ(stored(), (QStringList{"1100", "AB-12"}));
}

// The customer is chosen in the ERP finder as a user does: its number searched for and its row
// double-clicked.
void chooseInFinder(ui::ScriptedResponder& responder, const QString& number) {
    responder.answerModal([number](QDialog& d) {
        auto& finder = static_cast<roravado::frmRORavado&>(d);
        QTest::keyClicks(finder.txtSearch, number);
        QTest::mouseClick(finder.gkbFind, Qt::LeftButton);
        ui::FlexGrid& grid = *finder.FinderGrid;
        for (int row = 1; row < grid.Rows(); ++row) {
            if (grid.TextMatrix(row, 0).trimmed() != number) continue;
            QWidget* area = grid.cellArea();
            QTest::mouseDClick(area, Qt::LeftButton, {},
                               area->mapFrom(&grid, grid.cellRect(row, 0).center()));
            return;
        }
        ADD_FAILURE() << "no row for " << number.toStdString();
        finder.gkbCancel->click();
    });
}

// An addition that matches no line leaves the line that was last before it selected, whichever
// line the user had clicked; one that matches selects that line.
TEST_P(CatAddTest, AnAdditionSelectsTheLineTheSearchEndsOn) {
    addRow("CatAdd", {{"CustNum", "1110"}});
    addRow("CatAdd", {{"CustNum", "1200"}});
    const struct {
        const char* chosen;
        int selected; // the line selected afterwards
        int lines;
    } cases[] = {{"1160", 1, 3}, {"1110", 0, 3}, {"1100", 2, 4}};
    frmCatAdd w;
    w.show();
    ui::ScriptedResponder responder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        QListWidget& list = *w.lstCustomers;
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualItemRect(list.item(0)).center());
        ASSERT_EQ(list.currentRow(), 0);
        chooseInFinder(responder, c.chosen);
        QTest::mouseClick(w.gkbAdd, Qt::LeftButton);
        EXPECT_EQ(list.count(), c.lines);
        EXPECT_EQ(list.currentRow(), c.selected);
        EXPECT_TRUE(w.gkbRemove->isEnabled()); // as the click left it
    }
    for (const ui::RecordedBox& box : responder.boxes()) // the finders, no message
        EXPECT_EQ(box.kind, ui::BoxKind::Modal) << box.prompt.toStdString();
}

// A line chosen with the arrow keys is chosen as a clicked one is: Remove takes it.
TEST_P(CatAddTest, TheArrowKeysChooseTheLineToRemove) {
    addRow("CatAdd", {{"CustNum", "1110"}});
    addRow("CatAdd", {{"CustNum", "1200"}});
    frmCatAdd w;
    w.show();
    EXPECT_FALSE(w.gkbRemove->isEnabled());
    w.lstCustomers->setFocus();
    QTest::keyClick(w.lstCustomers, Qt::Key_Down); // onto the first line
    ASSERT_TRUE(w.gkbRemove->isEnabled());
    QTest::keyClick(w.lstCustomers, Qt::Key_Down);
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbYes);
    QTest::keyClick(w.gkbRemove, Qt::Key_Space);
    EXPECT_EQ(stored(), QStringList{"1110"});
    EXPECT_FALSE(w.gkbRemove->isEnabled());
}

// The right button chooses no line, so Remove stays off; the left button chooses one.
TEST_P(CatAddTest, TheRightButtonChoosesNoLineToRemove) {
    addRow("CatAdd", {{"CustNum", "1110"}});
    addRow("CatAdd", {{"CustNum", "1200"}});
    frmCatAdd w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QListWidget& list = *w.lstCustomers;
    clickEntry(list, list.model()->index(1, 0), Qt::RightButton);
    EXPECT_TRUE(list.selectedItems().isEmpty());
    EXPECT_FALSE(w.gkbRemove->isEnabled());
    clickEntry(list, list.model()->index(1, 0), Qt::LeftButton);
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_TRUE(w.gkbRemove->isEnabled());
    // A right click on the other line leaves the one chosen.
    clickEntry(list, list.model()->index(0, 0), Qt::RightButton);
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_EQ(list.selectedItems().value(0), list.item(1));
}

BV_INSTANTIATE_ENGINES(CatAddTest);

} // namespace
} // namespace bvtest
