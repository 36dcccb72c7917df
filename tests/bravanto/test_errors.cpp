// The three reporters: the exact texts of their boxes, which entries they show and the lock retry.
#include "bravanto/Globals.h"
#include "bravanto/shell/SignedOn.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "dbsetup/modDBSetup.h"
#include "platform/db/Error.h"
#include "platform/erp/Error.h"
#include "platform/runtime/Error.h"
#include "platform/ui/Application.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/common/TestDatabase.h"

#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

using namespace modGeneral;

namespace {
// The closing sentence of the error boxes; the prompts below are compared with it to the last
// character.
const QString kContact = "Please contact Corvanel if this error occurs frequently.";

// Gives each test a fresh session whose error list is empty, without signing on to a company.
class ErrorsTest : public bvtest::TempEnvTest {
protected:
    void SetUp() override {
        TempEnvTest::SetUp();
        g_objSession = std::make_unique<erp::Session>();
    }
    void TearDown() override {
        // The globals outlive a test, so the session and any connection are dropped here, before
        // the base class clears its own environment.
        signedOn::release();
        TempEnvTest::TearDown();
    }
};
} // namespace

// Three calls leave two boxes, because number 0 shows none. The padded texts of the second call
// come out trimmed, and its blank information drops the whole Information paragraph, which the
// third call keeps.
TEST_F(ErrorsTest, MessengerTextsAndNumberZero) {
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK).answer(ui::vbOK);
    ErrorMessenger(0, "nothing", "", "modX.Proc");
    ErrorMessenger(13, " Type mismatch ", "   ", " modGeneral.Display_Date ");
    ErrorMessenger(5, "Invalid", "Index: 2", "frmLogin.mnuFileSub_Click 2");
    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_EQ(responder.boxes()[0].prompt, "13; Type mismatch\r\n\nIn Procedure: "
                                           "modGeneral.Display_Date.\r\n\n" +
                                               kContact);
    EXPECT_EQ(responder.boxes()[0].title, "Bravanto Error");
    EXPECT_EQ(responder.boxes()[0].flags, ui::vbExclamation);
    EXPECT_EQ(responder.boxes()[1].prompt, "5; Invalid\r\n\nInformation: Index: 2\r\n\n"
                                           "In Procedure: frmLogin.mnuFileSub_Click 2.\r\n\n" +
                                               kContact);
}

TEST_F(ErrorsTest, AccpacShowsFirstThreeAndLastTwoEntriesThenClearsTheList) {
    // Seven entries are enough to leave a gap: 1, 2 and 3 are the first three, 6 and 7 the last
    // two, and 4 and 5 are passed over.
    for (int i = 1; i <= 7; ++i)
        g_objSession->errors().add(3, QString("entry %1").arg(i));
    ui::ScriptedResponder responder;
    for (int i = 0; i < 5; ++i)
        responder.answer(ui::vbOK);
    // False tells the caller not to run its work again.
    EXPECT_FALSE(ErrorACCPAC(1, "failed", "modGeneral.Check_Terms", 0));
    QStringList shown;
    for (const auto& box : responder.boxes()) {
        EXPECT_EQ(box.title, "Sage Accpac ERP Error");
        // Keeps the text before the first carriage return, so "3: entry 1\r\n\nIn Procedure: ..."
        // is compared as "3: entry 1".
        shown << box.prompt.section(QChar('\r'), 0, 0);
    }
    EXPECT_EQ(shown,
              QStringList({"3: entry 1", "3: entry 2", "3: entry 3", "3: entry 6", "3: entry 7"}));
    EXPECT_EQ(responder.boxes()[0].prompt,
              "3: entry 1\r\n\nIn Procedure: modGeneral.Check_Terms.\r\n\n" + kContact);
    EXPECT_TRUE(g_objSession->errors().isEmpty());
}

TEST_F(ErrorsTest, AccpacLockAsksForThreeRetriesWithoutABox) {
    ui::ScriptedResponder responder;
    // The last argument is the number of retries already made: 0, 1 and 2 are answered with true,
    // 3 with false. Giving up is silent too, so no answer is queued for a box.
    for (int retry = 0; retry < 4; ++retry) {
        // All capitals here and mixed case in the run test below: both spellings count as a lock.
        g_objSession->errors().add(3, "ANOTHER TASK HAS LOCKED THE DATABASE.");
        EXPECT_EQ(ErrorACCPAC(1, "locked", "modGeneral.Check_Terms", retry), retry < 3) << retry;
    }
    EXPECT_TRUE(responder.boxes().isEmpty());
}

// With a session whose list is empty the general box shows the failure as given; without a
// session or connection the reporter fails itself and the general box names it.
TEST_F(ErrorsTest, ErpAndDatabaseBoxesWithoutTheirListFallBackToTheGeneralBox) {
    // What the reporter's own failure reads like when the object it needs is not there.
    const QString notSet = "91; Object variable or With block variable not set\r\n\n";
    ui::ScriptedResponder responder;
    for (int i = 0; i < 3; ++i)
        responder.answer(ui::vbOK);
    EXPECT_FALSE(ErrorACCPAC(5, "Invalid", "modGeneral.Check_Terms", 0));
    // Takes away both the session and the database connection, so each of the next two calls fails
    // inside its reporter. Their boxes name ErrorACCPAC and ErrorADO instead of the procedure
    // passed in, and "5; Invalid" is lost.
    signedOn::release();
    EXPECT_FALSE(ErrorACCPAC(5, "Invalid", "modGeneral.Check_Terms", 0));
    ErrorADO(5, "Invalid", "modGeneral.Get_Reasons");
    const QStringList expected = {"5; Invalid\r\n\nIn Procedure: modGeneral.Check_Terms.\r\n\n" +
                                      kContact,
                                  notSet + "In Procedure: modGeneral.ErrorACCPAC.\r\n\n" + kContact,
                                  notSet + "In Procedure: modGeneral.ErrorADO.\r\n\n" + kContact};
    ASSERT_EQ(responder.boxes().size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(responder.boxes()[i].title, "Bravanto Error");
        EXPECT_EQ(responder.boxes()[i].prompt, expected[i]);
    }
}

TEST_F(ErrorsTest, RunRetriesALockedBodyAndReportsOtherFailures) {
    ui::ScriptedResponder responder;
    int calls = 0;
    // The second argument is the value run returns when the body fails for good. Here it is not
    // used: calls 1 and 2 throw a lock, call 3 returns 42.
    const int value = reporter().run("modGeneral.Test", -1, [&] {
        if (++calls < 3) {
            g_objSession->errors().add(3, "Another task has locked the database.");
            throw erp::Error(1, "locked", true);
        }
        return 42;
    });
    EXPECT_EQ(value, 42);
    EXPECT_EQ(calls, 3);

    calls = 0;
    // The body only throws, so its return type has to be written out; it would otherwise be
    // deduced as void and not match the fallback -1.
    const int gaveUp = reporter().run("modGeneral.Test", -1, [&]() -> int {
        ++calls;
        g_objSession->errors().add(3, "Another task has locked the database.");
        throw erp::Error(1, "locked", true);
    });
    EXPECT_EQ(gaveUp, -1);
    // The first run and three retries, the same limit as in the ErrorACCPAC test above.
    EXPECT_EQ(calls, 4);
    EXPECT_TRUE(responder.boxes().isEmpty());

    responder.answer(ui::vbOK);
    // Without a fallback value run returns a bool, false for a failure. An error that is not a
    // lock is shown at once and the body is not repeated.
    EXPECT_FALSE(reporter().run("modGeneral.Other", [] { throw runtime::Error(6, "Overflow"); }));
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_TRUE(responder.boxes()[0].prompt.startsWith("6; Overflow\r\n\nIn Procedure: "
                                                       "modGeneral.Other."));

    // A refusal is told in its own box, without the error box's procedure and contact lines.
    responder.answer(ui::vbOK);
    // The fallback is returned for a refusal as well, so a caller can't tell it from an error by
    // the value.
    EXPECT_EQ(reporter().run("modGeneral.Other", -1,
                             []() -> int { throw common::Refusal("Busy Elsewhere", "Not now."); }),
              -1);
    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_EQ(responder.boxes()[1].title, "Busy Elsewhere");
    EXPECT_EQ(responder.boxes()[1].prompt, "Not now.");
}

// A failure that leaves a command's handler reaches the program's net: the box of the reporter
// the window names (a library's window, and a dialog it opens, name the library's), else the
// program's; a lock is shown, as nothing runs the command again; and the window goes on.
TEST_F(ErrorsTest, TheNetShowsAFailureLeftByACommandInItsWindowsBoxes) {
    ui::Application::setFailureHandler(&Report_Uncaught); // as the program starts
    // The handler is static and would stay set for later tests. The destructor also runs when a
    // failed ASSERT returns early.
    const struct Restore {
        ~Restore() { ui::Application::setFailureHandler({}); }
    } restore;
    QWidget program;
    program.setObjectName("frmPlain");
    // Each window is declared after its parent and so destroyed before it; in the other order the
    // parent would delete a child that lives on the stack.
    QDialog library(&program);
    library.setObjectName("frmLibrary");
    // The only window given a reporter: program has none and falls back to the program's, opened
    // reaches this one through its parent.
    common::setWindowReporter(library, modDBSetup::reporter());
    QDialog opened(&library);
    opened.setObjectName("frmOpened");
    enum class Fails { Runtime, ErpLock };
    const struct {
        QWidget* window;
        Fails fails;
        const char* title;
        const char* prompt;
    } cases[] = {
        {&program, Fails::Runtime, "Bravanto Error",
         "5; Invalid\r\n\nIn Procedure: frmPlain.gkbGo.\r\n\n"},
        {&program, Fails::ErpLock, "Sage Accpac ERP Error",
         "3: Another task has locked the database.\r\n\nIn Procedure: frmPlain.gkbGo.\r\n\n"},
        {&library, Fails::Runtime, "Company Setup Error",
         "5; Invalid\r\n\nIn Procedure: BV DBSetup.frmLibrary.gkbGo.\r\n\n"},
        {&opened, Fails::Runtime, "Company Setup Error",
         "5; Invalid\r\n\nIn Procedure: BV DBSetup.frmOpened.gkbGo.\r\n\n"},
    };
    // Each case puts its own button into the window. The procedure in the box is made of the
    // window's and the button's object names, as in "frmPlain.gkbGo", with the library's prefix
    // before it where its reporter is used.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prompt);
        auto* go = new QPushButton("Go", c.window);
        go->setObjectName("gkbGo");
        int clicks = 0;
        QObject::connect(go, &QPushButton::clicked, [&] {
            ++clicks;
            if (c.fails == Fails::Runtime) throw runtime::Error(5, "Invalid");
            // Added on every click, since showing the box clears the list and the second click
            // would otherwise find no lock message.
            g_objSession->errors().add(3, "Another task has locked the database.");
            throw erp::Error(1, "locked", true);
        });
        c.window->show();
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK).answer(ui::vbOK);
        QTest::mouseClick(go, Qt::LeftButton);
        // The second click shows that the first failure left the button working. Two clicks make
        // exactly two runs, so the lock is not retried here.
        QTest::mouseClick(go, Qt::LeftButton);
        EXPECT_EQ(clicks, 2);
        ASSERT_EQ(responder.boxes().size(), 2);
        EXPECT_EQ(responder.boxes()[0].title, c.title);
        EXPECT_EQ(responder.boxes()[0].prompt, c.prompt + kContact);
        EXPECT_TRUE(g_objSession->errors().isEmpty());
        // The handler refers to clicks and c, which end with this round, while the window lives
        // on; deleting the button ends the connection.
        delete go;
    }
}

// Qt's menus are left without their own clean-up by a failing command: the entry still works,
// chosen from its menu or by its short-cut, each time with its box.
TEST_F(ErrorsTest, AMenuEntryWhoseCommandFailedWorksAgain) {
    ui::Application::setFailureHandler(&Report_Uncaught);
    const struct Restore {
        ~Restore() { ui::Application::setFailureHandler({}); }
    } restore;
    QMainWindow window;
    window.setObjectName("frmPlain");
    QMenu* file = window.menuBar()->addMenu("&File");
    QAction* entry = file->addAction("Transfer");
    entry->setShortcut(Qt::CTRL | Qt::Key_T);
    int runs = 0;
    QObject::connect(entry, &QAction::triggered, [&] {
        ++runs;
        throw runtime::Error(5, "Invalid");
    });
    window.show();
    // The menu and the short-cut need a window that is really on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ui::ScriptedResponder responder;
    // Each round chooses the entry once from the menu and once by Ctrl+T, so two rounds make four
    // runs and four boxes. The second round is the one that meets whatever the first failures left
    // behind.
    for (int round = 0; round < 2; ++round) {
        responder.answer(ui::vbOK).answer(ui::vbOK);
        // popup returns at once, where exec would wait for the user and the click below would not
        // be reached.
        file->popup(window.mapToGlobal(QPoint(0, 0)));
        QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(entry).center());
        // The menu has to close although its command threw in the middle of Qt's handling of the
        // click.
        EXPECT_FALSE(file->isVisible());
        QTest::keyClick(&window, Qt::Key_T, Qt::ControlModifier);
    }
    EXPECT_EQ(runs, 4);
    ASSERT_EQ(responder.boxes().size(), 4);
    for (const ui::RecordedBox& box : responder.boxes())
        EXPECT_TRUE(box.prompt.startsWith("5; Invalid\r\n\nIn Procedure: frmPlain"))
            << box.prompt.toStdString();
}

// Runs once per database engine, as a real connection is needed for a real error list.
class ErrorsAdoTest : public bvtest::DbEngineTest {
protected:
    void TearDown() override {
        // Closes the connection before the base class takes the database away.
        signedOn::release();
        DbEngineTest::TearDown();
    }
};

TEST_P(ErrorsAdoTest, DatabaseBoxSplitsPrefixesAndShowsOneBoxPerEntry) {
    // A made-up entry with three bracketed prefixes. Each prefix goes on its own line before the
    // message, and source, number, SQL state and native error follow below a blank line.
    adodb::ErrorEntry entry{"[Vendor][Driver][Server]Bad thing", "Provider", -2147217900, "42000",
                            102};
    common::ReporterStyle style;
    EXPECT_EQ(common::adoEntryText(style, entry, "frmMain.Save"),
              "[Vendor]\r\n\t   [Driver]\r\n\t   [Server]\r\n\t   Bad thing\r\n\t   "
              "\r\n\t   (Source\t\t: Provider)"
              "\r\n\t   (Number\t\t: -2147217900)"
              "\r\n\t   (SQL State\t: 42000)"
              "\r\n\t   (NativeError\t: 102)"
              "\r\n\nIn Procedure: frmMain.Save.\r\n" +
                  kContact);

    // A real failure on a real connection: its list is shown and cleared.
    g_cnnBV = std::make_unique<adodb::Connection>();
    g_cnnBV->open(db().connectionParameters());
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    // The misspelt SELECT is a syntax error on whichever engine runs. run is handed no connection,
    // so the failure is made on g_cnnBV, the global one whose list must be empty afterwards.
    EXPECT_FALSE(reporter().run("modGeneral.Broken",
                                [] { g_cnnBV->execute("SELEC nothing FROM nowhere"); }));
    ASSERT_GE(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].title, "ADO Database Error");
    EXPECT_TRUE(responder.boxes()[0].prompt.contains("In Procedure: modGeneral.Broken."));
    EXPECT_TRUE(g_cnnBV->errors().isEmpty());
}

BV_INSTANTIATE_ENGINES(ErrorsAdoTest);
