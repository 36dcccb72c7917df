// The sign-on window's table of commands: every menu entry doing what its Part gives it.
#include "CommandTable.h"
#include "ShellFixture.h"

#include "bravanto/shell/frmAbout.h"
#include "bravanto/shell/frmLogin.h"

#include <QAction>
#include <QMenuBar>

namespace {

using bvtest::Command;

class LoginCommandsTest : public shelltest::SignOnTest {};

TEST_P(LoginCommandsTest, EveryEntryDoesWhatItsPartSays) {
    frmLogin* login = showLogin();
    ASSERT_NE(login, nullptr);
    const QList<Command> commands = {
        bvtest::aboutBox(login->mnuHelpSub[0], login),
        // The company set-up asks for the administrator's password first.
        {"File > Company Setup", bvtest::chooseMenu(login->mnuFileSub[0]), bvtest::closeWindow(),
         bvtest::openedWindow("frmAdmin")},
        {"File > Exit",
         bvtest::chooseMenu(login->mnuFileSub[4]),
         {},
         [&](const ui::ScriptedResponder&) {
             shelltest::settle();
             EXPECT_EQ(processEnds(), 1);
             EXPECT_EQ(shelltest::findWindow("frmLogin"), nullptr);
         }},
    };
    EXPECT_EQ(bvtest::notInTable(login->menuBar, commands).join(", ").toStdString(), "");
    bvtest::runCommands(commands);
}

BV_INSTANTIATE_ENGINES(LoginCommandsTest);

} // namespace
