// The order history window's commands: its File and Help menus hold no entries, as the ERP's
// inquiry screen inside it brings its own; nothing is left to trigger.
#include "CommandTable.h"
#include "WindowsFixture.h"

#include "bravanto/sidewindows/frmHistory.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

class HistoryCommandsTest : public bvtest::WindowsTest {};

TEST_P(HistoryCommandsTest, ItsMenusHoldNoEntries) {
    frmHistory* f = frmHistory::Show_History(nullptr, "1100", "Alder Hardware");
    ASSERT_NE(f, nullptr);
    QStringList menus;
    for (QAction* top : f->menuBar()->actions()) {
        menus << top->text().remove('&');
        EXPECT_TRUE(top->menu()->actions().isEmpty()) << top->text().toStdString();
    }
    EXPECT_EQ(menus, (QStringList{"File", "Help"}));
    EXPECT_EQ(bvtest::notInTable(f->menuBar(), {}).join(", ").toStdString(), "");
    delete f;
}

BV_INSTANTIATE_ENGINES(HistoryCommandsTest);

} // namespace
