// The arrow keys in the cell editors of the configuration grids: Left and Right move between the
// cells of the row, none past its ends, and the value typed is taken as the cell is left.
#include "ConfigureFixture.h"

#include "configure/frmDefaults.h"
#include "configure/frmOption.h"
#include "configure/frmQuota.h"
#include "configure/frmRange.h"
#include "platform/reporting/Printers.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/ScriptedResponder.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class GridArrowsTest : public bvtest::ConfigureTest {};

TEST_P(GridArrowsTest, ArrowsInTheCellEditorMoveAcrossTheRow) {
    ui::ScriptedResponder responder;
    cnn().execute("UPDATE Defaults SET cuTaxGroup = 'BC'");
    configure::frmOption options(context(), configure::eQuoteType);
    configure::frmRange ranges(context(), 2);
    configure::frmQuota quotas(context(), QString());
    configure::frmDefaults defaults(context(), configure::eFQuCustomer, true, false);
    defaults.Form_Load();
    for (QWidget* w : std::initializer_list<QWidget*>{&options, &ranges, &quotas, &defaults})
        w->show();
    options.gkbAdd->click();
    ranges.gkbAdd->click();
    quotas.gkbAdd->click();
    const int last = options.flgOptions->Cols() - 1;

    const struct {
        const char* grid;
        ui::GridEditor* editor;
        int col;
        QString typed;
        Qt::Key key;
        int toCol;
    } cases[] = {
        {"options", options.m_editor, 1, "Rush", Qt::Key_Right, 2},
        {"options", options.m_editor, last, "", Qt::Key_Right, last},
        {"options", options.m_editor, 1, "", Qt::Key_Left, 0},
        {"ranges", ranges.m_editor, 0, "Aisles", Qt::Key_Right, 1},
        {"ranges", ranges.m_editor, 0, "", Qt::Key_Left, 0}, // the first column
        {"categories", quotas.m_catEditor, 2, "2.50", Qt::Key_Left, 1},
        {"taxes", defaults.m_taxEditor, 1, "", Qt::Key_Right, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 column %2").arg(c.grid).arg(c.col).toStdString());
        QApplication::setActiveWindow(c.editor->grid().window());
        ASSERT_TRUE(c.editor->editCell(1, c.col));
        QLineEdit* box = c.editor->editor();
        if (!c.typed.isEmpty()) {
            box->selectAll();
            QTest::keyClicks(box, c.typed);
        }
        QTest::keyClick(box, c.key);
        EXPECT_EQ(c.editor->grid().Row(), 1);
        EXPECT_EQ(c.editor->grid().Col(), c.toCol);
        if (!c.typed.isEmpty()) {
            EXPECT_EQ(c.editor->grid().TextMatrix(1, c.col).trimmed(), c.typed);
        }
    }
}

// The ranges' printer list takes the arrows as the cell editor does: Left goes back to the end
// cell with its editor, Right in the last column stays, the chosen printer kept.
TEST_P(GridArrowsTest, ThePrinterListMovesOnTheArrowsAsTheCells) {
    ui::ScriptedResponder responder;
    reporting::TestPrinters printers({"Office", "Warehouse"}, "Office", tempRoot());
    configure::frmRange ranges(context(), 2);
    ranges.show();
    QApplication::setActiveWindow(&ranges);
    ranges.gkbAdd->click();
    ranges.m_editor->editCell(1, 3); // no editor: the list lies over the cell
    ASSERT_TRUE(ranges.cboFloat->isVisible());
    ranges.cboFloat->setCurrentIndex(1);
    emit ranges.cboFloat->activated(1);
    QTest::keyClick(ranges.cboFloat, Qt::Key_Right);
    EXPECT_EQ(ranges.flgRange->Col(), 3);
    EXPECT_EQ(ranges.cboFloat->currentText(), "Warehouse");
    QTest::keyClick(ranges.cboFloat, Qt::Key_Left);
    EXPECT_EQ(ranges.flgRange->Row(), 1);
    EXPECT_EQ(ranges.flgRange->Col(), 2);
    EXPECT_FALSE(ranges.cboFloat->isVisible());
    EXPECT_TRUE(ranges.m_editor->isEditing());
    EXPECT_EQ(ranges.flgRange->TextMatrix(1, 3), "Warehouse");
    // And back from the end cell to the list.
    QTest::keyClick(ranges.m_editor->editor(), Qt::Key_Right);
    EXPECT_EQ(ranges.flgRange->Col(), 3);
    EXPECT_TRUE(ranges.cboFloat->isVisible());
    EXPECT_EQ(ranges.cboFloat->currentText(), "Warehouse");
}

BV_INSTANTIATE_ENGINES(GridArrowsTest);

} // namespace
