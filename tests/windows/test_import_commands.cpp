// The partner order import window's table of commands: every menu entry, tool bar button and
// short-cut key doing what its Part gives it.
#include "CommandTable.h"
#include "ImportFixture.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QTabWidget>
#include <QToolBar>

namespace {

using bvtest::Command;

// Drives the import window through a table of commands, each row holding an entry's name, an
// action, the answers scripted for its boxes and a check of the outcome. The table is first
// compared with the menu bar and the tool bar, so that an entry without a row fails the test, and
// is then run against one window shared by all rows. Exit therefore comes last, as it hides that
// window.
class ImportCommandsTest : public bvtest::ImportTest {};

TEST_P(ImportCommandsTest, EveryEntryDoesWhatItsPartSays) {
    openWindow();
    w->show();
    QApplication::setActiveWindow(w.get());
    w->sstImport->setCurrentIndex(0);
    int quotes = 0;
    // An order file waiting in the Halvorne folder, then the import; each run makes its quote.
    const auto importing = [&](const QString& reference, std::function<void()> use) {
        // The reference and the action are captured by value because the returned function runs
        // after this call has ended. The count is captured by reference, so that the check
        // compares with the number taken just before the import, such as 4 and then 5.
        return [&, reference, use] {
            quotes = count("Quote");
            write("hdata", reference + ".xml",
                  halvorne(reference, "2024-03-05", {{"123456", "1"}}));
            // The order file has to be in place before the import starts.
            use();
        };
    };
    const auto imported = [&](const ui::ScriptedResponder&) {
        EXPECT_EQ(count("Quote"), quotes + 1);
    };
    const auto logShown = [&](const QString& verb) {
        return [&, verb](const ui::ScriptedResponder& r) {
            // A failed assertion leaves this check at once, so boxes()[0] is not read from an
            // empty list.
            ASSERT_EQ(r.boxes().size(), 1);
            EXPECT_EQ(r.boxes()[0].kind, ui::BoxKind::Shell);
            EXPECT_EQ(r.boxes()[0].prompt.toStdString(), w->logFile().toStdString());
            EXPECT_EQ(r.boxes()[0].text.toStdString(), verb.toStdString());
        };
    };
    const auto shell = [](ui::ScriptedResponder& r) { r.answerShell(true); };
    QToolBar* bar = w->findChild<QToolBar*>();
    const QList<Command> commands = {
        {"File > Import, Ctrl+I",
         importing("REF-KEY", bvtest::pressKeys(w.get(), QKeySequence("Ctrl+I"))),
         {},
         imported},
        {"Tool bar > Import",
         importing("REF-TOOL", bvtest::clickTool(bar, w->tlbMain[0])),
         {},
         imported},
        {"File > View Error Log", bvtest::chooseMenu(w->mnuFileSub[2]), shell, logShown("open")},
        {"Tool bar > View Log", bvtest::clickTool(bar, w->tlbMain[1]), shell, logShown("open")},
        {"File > Print Error Log", bvtest::chooseMenu(w->mnuFileSub[3]), shell, logShown("print")},
        {"Tool bar > Print Log", bvtest::clickTool(bar, w->tlbMain[2]), shell, logShown("print")},
        {"File > Exit",
         bvtest::chooseMenu(w->mnuFileSub[5]),
         {},
         [&](const ui::ScriptedResponder&) { EXPECT_FALSE(w->isVisible()); }},
    };
    EXPECT_EQ(bvtest::notInTable(w->findChild<QMenuBar*>(), commands).join(", ").toStdString(), "");
    EXPECT_EQ(bvtest::notInTable(bar, commands).join(", ").toStdString(), "");
    bvtest::runCommands(commands);
}

BV_INSTANTIATE_ENGINES(ImportCommandsTest);

} // namespace
