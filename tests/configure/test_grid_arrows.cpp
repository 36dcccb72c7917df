// The arrow keys in the cell editors of the configuration grids: Left and Right move between the
// cells of the row, none past its ends, and the value typed is taken as the cell is left.
#include "ConfigureFixture.h"

#include "configure/frmDefaults.h"
#include "configure/frmOption.h"
#include "configure/frmQuota.h"
#include "configure/frmRange.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/ScriptedResponder.h"

#include <QApplication>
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
        {"categories", quotas.m_catEditor, 2, "2.5", Qt::Key_Left, 1},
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

BV_INSTANTIATE_ENGINES(GridArrowsTest);

} // namespace
