// Every command of the quote window, reached as a user reaches it: menu entries, tool bar
// buttons, pop-up entries and short-cut keys. Each row says what the command does: the window it
// opens, the box it asks, the file it hands to the desktop, or what it changes in the window or
// the database. An entry that does nothing has no row; the one entry the company's settings leave
// without an action here is named at the end.
#include "DetailFixture.h"

#include "bravanto/quotedata/QuoteStore.h"
#include "bravanto/shell/modGeneral_settings.h"
#include "bravanto/shell/modGeneral_start.h"

#include "platform/settings/UserSettings.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {

// What enterState puts into the window before a command: nothing, a quote just started with File >
// New and not stored, or a quote of two lines read back from the database.
enum class State { NoQuote, NewQuote, StoredQuote };

// What a command showed: "box <title>", "modal <class> <title>", "shell <target>",
// "window <class>", one per line.
struct Seen {
    // Modal windows are added while the command runs, boxes and shell calls once it has returned,
    // and windows left open last. The list is therefore not in order of time, and contains looks
    // for one line wherever it stands. It compares beginnings, so "modal" accepts a modal window
    // of whatever class, while "box Delete Quote" also asks for the title.
    QStringList events;
    bool contains(const QString& expected) const {
        return std::any_of(events.cbegin(), events.cend(),
                           [&](const QString& e) { return e.startsWith(expected); });
    }
};

// Returned as a set so that run can subtract the windows of before from those of after and keep
// what the command opened.
QSet<QWidget*> shownWindows() {
    QSet<QWidget*> shown;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible()) shown.insert(top);
    return shown;
}

} // namespace

// Drives a table of commands through one window. A test fills a vector of Command rows, and run
// takes one row at a time: enterState brings the window to the row's state, prepare adds what the
// entry needs, the answers are queued, the entry is used, and what appeared is compared with shows
// and check. Rows share the window and the database, and run does not take back the settings a row
// writes, so the order of the rows can matter.
class CommandsTest : public DetailLinesTest {
protected:
    // Filled by position in the table, so a new field belongs at the end and needs a default, or
    // the existing rows shift. The last three may be left out or given as {}: an empty
    // std::function is false, and run then skips it.
    struct Command {
        const char* entry;         // where the user finds it
        std::function<void()> use; // the user's click or key
        State state;               // what the window holds before
        const char* shows;         // what the command shows (a prefix of a Seen line), or ""
        std::function<void(ui::ScriptedResponder&)> answers = {}; // the boxes it asks
        std::function<void()> prepare = {};                       // settings the entry needs
        std::function<void()> check = {};                         // what it changed
    };

    void SetUp() override {
        DetailLinesTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Ending the process would take the test program with it, so the program's end is replaced
        // by a counter. The handler captures this, which is why TearDown puts the previous one
        // back before the fixture goes away.
        m_previousEnd = modGeneral::Set_ProcessEnd([this] { ++m_ended; });
    }
    void TearDown() override {
        modGeneral::Set_ProcessEnd(m_previousEnd);
        DetailLinesTest::TearDown();
    }

    // A menu entry the user can reach, clicked.
    static std::function<void()> menu(QAction* entry) {
        // A user cannot click a disabled entry, but trigger() is a call from code, so the entry's
        // state is asserted first. The assertion runs when the row is used, after prepare, because
        // many entries are enabled by the quote or the settings. When it fails it leaves this
        // lambda alone, and run goes on to its own checks.
        return [entry] {
            ASSERT_TRUE(entry->isEnabled()) << entry->text().toStdString();
            entry->trigger();
        };
    }
    // The button number is the index into tlbButton, which counts from 1: 1 is Refresh and 9 is
    // Help. The click goes to the widget the tool bar made for the action, so it takes the path of
    // a real mouse click and not that of trigger().
    std::function<void()> tool(int button) {
        return [this, button] {
            QWidget* widget = w->tlbMain->widgetForAction(w->tlbButton[button]);
            ASSERT_TRUE(widget->isEnabled()) << button;
            QTest::mouseClick(widget, Qt::LeftButton);
        };
    }
    // The key goes to the widget that has the focus, as a typed key does, and to the window itself
    // where none has it. The focus is looked up when the row is used, not when the table is built,
    // since enterState and prepare may move it.
    std::function<void()> key(int key, Qt::KeyboardModifiers modifiers = {}) {
        return [this, key, modifiers] {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : w.get(), Qt::Key(key), modifiers);
        };
    }

    // Records and closes the modal window the command opens.
    static std::function<void(ui::ScriptedResponder&)> modal(Seen& seen) {
        // The inner lambda runs later, when the window opens, and holds seen by reference, so the
        // Seen must outlive the command. Rejecting the window is needed as well as recording it: a
        // modal window keeps its caller waiting until it is closed.
        return [&seen](ui::ScriptedResponder& r) {
            r.answerModal([&seen](QDialog& window) {
                seen.events << QString("modal %1 %2")
                                   .arg(window.metaObject()->className(), window.windowTitle());
                window.reject();
            });
        };
    }

    // Brings the shared window to a known state, whatever the row before left in it. n is the
    // row's index and goes into the number of a stored quote, so row 0 makes CMD-0 and no two rows
    // share a number.
    void enterState(State state, int n) {
        QApplication::setActiveWindow(w.get()); // the windows of the row before are closed
        w->Reset_MainForm();
        w->showPage(0);
        if (state == State::NoQuote) return;
        if (state == State::NewQuote) {
            w->mnuFileNew_Click();
            return;
        }
        // Two lines are what the table's line counts start from: adding an item or a comment gives
        // lines(3), removing one gives lines(1). The id is kept in m_id for the checks that read
        // the quote back.
        m_id = quoteWith(QString("CMD-%1").arg(n), {{1}, {2, 20, "TO0002", 2, 20}});
        // A customer in good standing: no overdue invoices, credit to spare.
        cnn().execute("UPDATE Quote SET AccPacID = '1340' WHERE QuoteID = ?", {m_id});
        open(m_id);
        // Puts the current cell on the first line, so that the commands on the current detail have
        // one to work on.
        grid().setCurrentCell(1, 3);
    }

    // Runs one row from start to end. The trace names the entry in whatever fails below, which is
    // the way to tell the rows of the one long test apart.
    void run(const Command& c, int n) {
        SCOPED_TRACE(c.entry);
        enterState(c.state, n);
        if (c.prepare) c.prepare();
        // Taken after prepare, so a window that the preparation left open does not count as one
        // the command showed.
        const QSet<QWidget*> before = shownWindows();
        Seen seen;
        {
            // The responder lives for this block, so it is gone before check runs and before the
            // leftover windows are closed. What it recorded has to be copied into seen inside the
            // block.
            ui::ScriptedResponder boxes;
            // The rows' answer functions are made before this Seen exists, so they reach it
            // through the member. The pointer is of use during this call alone.
            m_seen = &seen;
            // Queued before the command is used, because a box or modal window is answered while
            // c.use() is still running.
            if (c.answers) c.answers(boxes);
            c.use();
            // Lets work that the command posted to the event loop happen before the boxes are read
            // and the windows compared.
            QApplication::processEvents();
            for (const ui::RecordedBox& box : boxes.boxes()) {
                if (box.kind == ui::BoxKind::MsgBox) seen.events << "box " + box.title;
                if (box.kind == ui::BoxKind::Shell) seen.events << "shell " + box.prompt;
            }
        }
        for (QWidget* top : shownWindows() - before)
            seen.events << QString("window ") + top->metaObject()->className();
        // An empty shows has the terminating zero as its first character, so the comparison is
        // skipped and the row rests on its check.
        if (*c.shows) {
            EXPECT_TRUE(seen.contains(c.shows)) << seen.events.join(" | ").toStdString();
        }
        // Runs while the command's windows are still open, which the About row needs to count
        // them.
        if (c.check) c.check();
        // Compared anew, since check or the events above may have changed what is open. Windows
        // that were there before the command stay.
        for (QWidget* top : shownWindows() - before)
            top->close();
        // Carries out the deletions that close() or deleteLater() have put off. Otherwise windows
        // already closed could still be found among the top-level widgets by the rows that follow.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Closes a window of that class once it is shown (the own customer window of a new quote
    // holds the quote window until it closes).
    void closeWhenShown(const char* className) {
        // Has no parent and deletes itself once it has closed the window. A timer is used because
        // the command does not return while the customer window is open, yet timers still fire in
        // the event loop that runs meanwhile.
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [this, poll, className] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible() &&
                    QLatin1String(top->metaObject()->className()) == QLatin1String(className)) {
                    // Noted here and not left to run, which compares the windows after the command
                    // has returned, when this one is already closed.
                    m_seen->events << QString("window ") + className;
                    top->close();
                    poll->deleteLater();
                }
        });
        poll->start(20);
    }

    // The Seen of the row being run, set by run before the command is used. It is null while the
    // table is built, so functions in the table may dereference it when called but not before.
    Seen* m_seen = nullptr;
    // Width of grid column 5 before the first row, against which the Auto Size row compares.
    int m_descriptionWidth = 0;
    // QuoteID of the quote enterState stored last. Rows in the other two states leave it alone, so
    // it has a meaning for StoredQuote rows alone.
    int m_id = 0;
    // How often the program asked to end; the Exit row expects exactly one.
    int m_ended = 0;
    modGeneral::ProcessEnd m_previousEnd;
};

// The helpers below are closures shared by the rows: answers take a responder, preparations and
// checks take nothing. The table is built completely before the first row runs, so a value that
// differs from row to row, such as m_id or *m_seen, must be read inside a closure through this and
// never be copied while the table is built.
TEST_P(CommandsTest, EveryEntryButtonAndKeyRunsItsCommand) {
    // modal is called afresh in each use, with the Seen of the row then running; calling it here
    // once would bind it while m_seen is still null.
    const auto opens = [this](ui::ScriptedResponder& r) { modal (*m_seen)(r); };
    // A finder of a status no quote has says so, and opens empty.
    const auto noneThenOpens = [this](ui::ScriptedResponder& r) {
        // The window's answer is queued first and the box's second, the reverse of boxThenOpens
        // below.
        modal (*m_seen)(r);
        r.answer(ui::vbOK);
    };
    // A window that first tells what it does not have yet.
    const auto boxThenOpens = [this](ui::ScriptedResponder& r) {
        r.answer(ui::vbOK);
        modal (*m_seen)(r);
    };
    // Company settings that show the entry, applied as the defaults window applies them.
    const auto reloaded = [this](QVariantMap columns) {
        // The columns are captured by value, because the returned function runs long after the
        // argument is gone. setDefaults stores them and loads them into the window;
        // Reload_QuoteDefaults follows, so it finds the new values already stored.
        return [this, columns] {
            setDefaults(columns);
            w->Reload_QuoteDefaults();
        };
    };
    const auto orderReports = reloaded({{"mdUseDLRange", 1},
                                        {"mdPickingSlip", 1},
                                        {"mdUseAPPickSlip", 1},
                                        {"mdConfirmation", 1},
                                        {"mdUseAPConfirm", 1}});
    const auto yes = [](ui::ScriptedResponder& r) { r.answer(ui::vbYes); };
    const auto no = [](ui::ScriptedResponder& r) { r.answer(ui::vbNo); };
    const auto ok = [](ui::ScriptedResponder& r) { r.answer(ui::vbOK); };
    // A server slot reaches the ERP company's database and finds items with the program's own
    // finder; a file slot uses the ERP's.
    const char* const itemFinder = engine() == bvtest::Engine::PostgreSQL
                                       ? "modal frmVEVovado Bravanto - 1340, Valid IC Item Finder"
                                       : "modal roravado::frmRORavado";
    const auto shell = [](ui::ScriptedResponder& r) { r.answerShell(true); };
    // Sets the company option first and then has the window work out its start-up options again,
    // from the value just stored.
    const auto quotaCompany = [this] {
        setDefaults({{"Configure", 2}});
        w->Set_StartupOptions();
    };
    // Changes the stored quote behind the window's back. The new text can reach txtDesc only by
    // reading the quote again, which is what the refresh rows have to show.
    const auto descriptionElsewhere = [this] {
        cnn().execute("UPDATE Quote SET quDesc = 'Changed elsewhere' WHERE QuoteID = ?", {m_id});
    };
    const auto refreshed = [this] { EXPECT_EQ(w->txtDesc->text(), "Changed elsewhere"); };
    const auto totalled = [this] { EXPECT_FALSE(w->lblTotal->text().trimmed().isEmpty()); };
    // A started quote has no id yet and shows a placeholder beginning with "** " instead of a
    // number. The empty number field in reset below tells a closed quote from a new one, as both
    // have the id 0.
    const auto started = [this] {
        EXPECT_EQ(g_udtQuote.QuoteID, 0);
        EXPECT_TRUE(w->txtQuote->text().startsWith("** ")) << w->txtQuote->text().toStdString();
    };
    // Asks the database and not the window, which shows the typed text whether it was saved or
    // not.
    const auto saved = [this] {
        EXPECT_EQ(scalar("SELECT quDesc FROM Quote WHERE QuoteID = ?", {m_id}).toString(),
                  "Typed here");
    };
    // Typed key by key, with the old text selected so that it is replaced. Nothing here raises
    // m_bolQuoteChanged by hand, as newQuoteFor1100 does after setText, so the typing itself has
    // to count as a change.
    const auto typeDescription = [this] {
        w->txtDesc->setFocus();
        w->txtDesc->selectAll();
        QTest::keyClicks(w->txtDesc, "Typed here");
    };
    const auto reset = [this] {
        EXPECT_EQ(g_udtQuote.QuoteID, 0);
        EXPECT_EQ(w->txtQuote->text(), "");
    };
    // Makes a check for a given number of lines. It counts the recordset the window works on, so a
    // line just added counts before it is saved.
    const auto lines = [this](int expected) {
        return [this, expected] { EXPECT_EQ(g_rsDetails.recordCount(), expected); };
    };
    const auto revision = [this] { EXPECT_EQ(w->txtQuote->text(), "** New Revision **"); };
    // enterState leaves the current cell in column 3, so going to column 1 is a real move within
    // the first line.
    const auto enterLine = [this] { grid().setCurrentCell(1, 1); };
    const auto typeQuantity = [this] { ASSERT_TRUE(type(1, 6, "7")); };
    // Shows the customer item column and gives the first line an item of the customer's own;
    // positions in the recordset count from 1. Map Current Details must then store MINE-1 for
    // customer 1340.
    const auto customerItem = [this] {
        setDefaults({{"mdShowCustItem", 1}});
        w->Reload_QuoteDefaults();
        g_rsDetails.setAbsolutePosition(1);
        g_rsDetails.setValue("deCustItem", "MINE-1");
        g_rsDetails.update();
    };
    // Inserts the charge straight into the database and opens the quote again, since the window
    // would not know of it otherwise. Page 2 holds the charges. The amount of 25 is what the Save
    // Misc. Charge row changes to 40.
    const auto withCharge = [this] {
        addRow("DMiscCharge", {{"QuoteID", m_id},
                               {"Line", 1},
                               {"ChargeCode", "FRT"},
                               {"ChDesc", "Freight"},
                               {"Amount", 25}});
        open(m_id);
        w->showPage(2);
    };
    // Chooses the second customer source; index 0 is the one newQuoteFor1100 uses for an ERP
    // customer.
    const auto ownSource = [this] { w->cboFrom->setCurrentIndex(1); };
    // The state has already started a new quote, but before the setting was changed. Another is
    // started here so that it begins with optional fields switched on.
    const auto optionalFields = [this] {
        setDefaults({{"mdOptFieldsOE", 1}});
        w->Reload_QuoteDefaults();
        w->mnuFileNew_Click();
    };
    // The order documents of a transferred quote, with no report file set for them.
    const auto orderDocuments = [this] {
        setDefaults({{"mdUseDLRange", 1},
                     {"mdPickingSlip", 1},
                     {"mdUseAPPickSlip", 1},
                     {"mdConfirmation", 1},
                     {"mdUseAPConfirm", 1}});
        w->Reload_QuoteDefaults();
        // The status of a transferred quote is read from the company's defaults and not written as
        // a number, so the row follows the demo data.
        cnn().execute("UPDATE Quote SET QuoteStatusID = ? WHERE QuoteID = ?",
                      {quotestore::defaultsInt("qdStatusWon"), m_id});
        // A report that cannot be found: the entry reaches the printing and says why it failed
        // (with no report set, it would rightly print nothing and say nothing).
        for (const char* key : {"Checklist", "PickingSlip", "Confirmation"})
            settings::saveSetting(modGeneral::kAppName, demoCompanyId().trimmed() + "_Report", key,
                                  "no such report.rpt");
        // Opened again because the window still holds the quote with its former status.
        open(m_id);
    };
    // Has to be read before the loop, as rows in the table change the width of this column.
    m_descriptionWidth = grid().ColWidth(5);

    // Refresh reads the stored quote again; a typed change is saved first.
    std::vector<Command> commands = {
        {"File > Refresh", menu(w->mnuFileRefresh), State::StoredQuote, "", {}, descriptionElsewhere, refreshed},
        {"F2", key(Qt::Key_F2), State::StoredQuote, "", {}, descriptionElsewhere, refreshed},
        {"tool bar Refresh", tool(1), State::StoredQuote, "", {}, descriptionElsewhere, refreshed},
        {"pop-up Refresh", menu(w->mnuPopupSub[0]), State::StoredQuote, "", {}, descriptionElsewhere, refreshed},
        {"File > Calculate Totals", menu(w->mnuFileCalculate), State::StoredQuote, "", {}, {},
         totalled},
        {"tool bar Calculate", tool(4), State::StoredQuote, "", {}, {}, totalled},
        {"pop-up Calculate Totals", menu(w->mnuPopupSub[1]), State::StoredQuote, "", {}, {},
         totalled},
        {"detail pop-up Calculate Totals", menu(w->mnuPopDetSub[9]), State::StoredQuote, "", {},
         {}, totalled},
        {"File > Credit Notes", menu(w->mnuFileCreditNote), State::NoQuote, "window frmCNote",
         {}, quotaCompany},
        {"File > New Quote", menu(w->mnuFileNew), State::NoQuote, "", {}, {}, started},
        {"Ctrl+N", key(Qt::Key_N, Qt::ControlModifier), State::NoQuote, "", {}, {}, started},
        {"tool bar New", tool(2), State::NoQuote, "", {}, {}, started},
        {"pop-up New", menu(w->mnuPopupSub[3]), State::NoQuote, "", {}, {}, started},
        {"File > Save Quote", menu(w->mnuFileSave), State::StoredQuote, "", {}, typeDescription,
         saved},
        {"Ctrl+S", key(Qt::Key_S, Qt::ControlModifier), State::StoredQuote, "", {},
         typeDescription, saved},
        {"tool bar Save", tool(3), State::StoredQuote, "", {}, typeDescription, saved},
        {"pop-up Save", menu(w->mnuPopupSub[4]), State::StoredQuote, "", {}, typeDescription,
         saved},
        {"File > Cancel Quote", menu(w->mnuFileCancel), State::NewQuote, "box Cancel Quote", yes,
         {}, reset},
        {"File > Delete Quote", menu(w->mnuFileDelete), State::StoredQuote, "box Delete Quote",
         yes, {},
         [this] { EXPECT_EQ(count("Quote", "QuoteID = ?", {m_id}), 0); }},
        {"File > Close Quote", menu(w->mnuFileClose), State::StoredQuote, "", {}, {}, reset},
        {"File > Transfer", menu(w->mnuFileTransfer), State::StoredQuote,
         "box Quote Ready to Transfer", no},
        {"tool bar Transfer", tool(6), State::StoredQuote, "box Quote Ready to Transfer", no},
        {"pop-up Transfer", menu(w->mnuPopupSub[6]), State::StoredQuote,
         "box Quote Ready to Transfer", no},
        {"File > Automatic Transfer", menu(w->mnuFileAutoTransfer), State::NoQuote,
         "modal frmAutoTransfer", opens},
        {"File > Transfer Logs > Delete All", menu(w->mnuFileLog->actions()[1]), State::NoQuote,
         "box Delete All Log Files", no},
        {"File > Transfer Logs > Set Options", menu(w->mnuFileLog->actions()[2]), State::NoQuote,
         "modal", opens},
        {"File > Print Current Quote", menu(w->mnuFilePrint), State::StoredQuote,
         "window bvreport::frmReport"},
        {"tool bar Print", tool(5), State::StoredQuote, "window bvreport::frmReport"},
        {"pop-up Print Current Quote", menu(w->mnuPopupSub[8]), State::StoredQuote,
         "window bvreport::frmReport"},
        {"File > Export Current Quote", menu(w->mnuFileExport), State::StoredQuote,
         "window bvreport::frmReport"},
        {"File > Email Current Quote", menu(w->mnuFileEmail), State::StoredQuote,
         "window bvreport::frmReport"},
        {"File > Revise Quote > Current Quote", menu(w->mnuFileReviseCurrent), State::StoredQuote,
         "", {}, {}, revision},
        {"File > Revise Quote > Existing Quote", menu(w->mnuFileReviseExisting), State::NoQuote,
         "modal frmVEVovado Bravanto - Quote Finder, Open Quotes", opens},
        {"File > Copy Quote > Entire Quote", menu(w->mnuFileCopyQuote), State::NoQuote,
         "modal frmVEVovado Bravanto - Quote Finder, All Quotes", opens},
        {"File > Copy Quote > Details only", menu(w->mnuFileCopyDetails), State::NoQuote,
         "modal frmVEVovado Bravanto - Quote Finder, All Quotes", opens},
        {"File > Copy Quote > Customer only", menu(w->mnuFileCopyCustomer), State::NoQuote,
         "modal frmVEVovado Bravanto - Quote Finder, All Quotes", opens},
        {"File > Find Sage Accpac Customers", menu(w->mnuFileAccPacCustomer), State::NewQuote,
         "modal roravado::frmRORavado", opens},
        {"pop-up Find Sage Accpac Customer", menu(w->mnuPopupSub[12]), State::NewQuote,
         "modal roravado::frmRORavado", opens},
        {"File > Open a Different Company", menu(w->mnuFileCompany), State::NoQuote,
         "modal frmSwitch", opens},
        {"File > Login as Different User", menu(w->mnuFileUser), State::NoQuote,
         "modal frmSwitch", opens},
        {"Quotes > Find All", menu(w->mnuQuoteSub[0]), State::NoQuote,
         "modal frmVEVovado Bravanto - Quote Finder, All Quotes", opens},
        {"F3", key(Qt::Key_F3), State::NoQuote,
         "modal frmVEVovado Bravanto - Quote Finder, All Quotes", opens},
        {"pop-up Find Quote", menu(w->mnuPopupSub[10]), State::NoQuote,
         "modal frmVEVovado Bravanto - Quote Finder, Open Quotes", opens},
        {"Quotes > Open Quotes", menu(w->mnuQuoteSub[2]), State::NoQuote,
         "modal frmVEVovado Bravanto - Quote Finder, Open Quotes", opens},
        {"Quotes > Transferred Quotes", menu(w->mnuQuoteSub[3]), State::NoQuote,
         "modal frmVEVovado Bravanto - Quote Finder, Accepted Quotes", noneThenOpens},
        {"Quotes > Rejected Quotes", menu(w->mnuQuoteSub[4]), State::NoQuote,
         "modal frmVEVovado Bravanto - Quote Finder, Rejected Quotes", noneThenOpens},
        {"Quotes > Expired Quotes", menu(w->mnuQuoteSub[5]), State::NoQuote,
         "modal frmVEVovado Bravanto - Quote Finder, Expired Quotes", noneThenOpens},
        {"Quotes > Revised Quotes", menu(w->mnuQuoteSub[6]), State::NoQuote,
         "modal frmVEVovado Bravanto - Quote Finder, Revised Quotes", noneThenOpens},
        {"Quotes > On Hold Quotes", menu(w->mnuQuoteSub[7]), State::NoQuote,
         "modal frmVEVovado Bravanto - Quote Finder, On Hold Quotes", noneThenOpens},
        {"Quotes > View Quotes about to Expire", menu(w->mnuQuoteSub[9]), State::StoredQuote,
         "window frmExpire", {}, [this] {
             // An expiry date of today gives the window of expiring quotes one to list.
             cnn().execute("UPDATE Quote SET quDateExpire = ? WHERE QuoteID = ?",
                           {QDate::currentDate(), m_id});
         }},

        {"Details > Add Item", menu(w->mnuDetailSub[0]), State::StoredQuote, "", {}, {},
         lines(3)},
        {"Ctrl+I", key(Qt::Key_I, Qt::ControlModifier), State::StoredQuote, "", {}, {}, lines(3)},
        {"detail pop-up Add Detail Item", menu(w->mnuPopDetSub[0]), State::StoredQuote, "", {},
         {}, lines(3)},
        {"Details > Add Comment", menu(w->mnuDetailSub[1]), State::StoredQuote, "", {}, {},
         lines(3)},
        {"Ctrl+M", key(Qt::Key_M, Qt::ControlModifier), State::StoredQuote, "", {}, {},
         lines(3)},
        {"detail pop-up Add Detail Comment", menu(w->mnuPopDetSub[1]), State::StoredQuote, "",
         {}, {}, lines(3)},
        {"Details > Find Item", menu(w->mnuDetailSub[6]), State::StoredQuote, itemFinder, opens},
        {"detail pop-up Find Detail Item", menu(w->mnuPopDetSub[3]), State::StoredQuote,
         itemFinder, opens},
        {"Details > View Item Details", menu(w->mnuDetailSub[8]), State::StoredQuote,
         "window frmDetails"},
        {"F9", key(Qt::Key_F9), State::StoredQuote, "window frmDetails"},
        {"detail pop-up Item Details", menu(w->mnuPopDetSub[5]), State::StoredQuote,
         "window frmDetails"},

        {"Reports > Quote", menu(w->mnuReportSub[0]), State::StoredQuote,
         "window bvreport::frmReport"},
        {"Reports > Overview Quotes", menu(w->mnuReportSub[2]), State::NoQuote,
         "window bvreport::frmReport"},
        {"Reports > Customer List", menu(w->mnuReportSub[3]), State::NoQuote,
         "window bvreport::frmReport"},
        {"Reports > Item List", menu(w->mnuReportSub[4]), State::NoQuote,
         "window bvreport::frmReport"},
        {"Reports > Win-Loss Ratio Graph", menu(w->mnuReportSub[5]), State::NoQuote,
         "window bvreport::frmReport"},
        {"Reports > Lost Reason Ratio Graph", menu(w->mnuReportSub[6]), State::NoQuote,
         "window bvreport::frmReport"},
        {"Reports > Order", menu(w->mnuReportSub[7]), State::NoQuote,
         "window bvreport::frmReport", {}, orderReports},
        {"Reports > Quote Expiration", menu(w->mnuReportSub[8]), State::NoQuote,
         "window bvreport::frmReport"},
        {"Reports > Back Order Items", menu(w->mnuReportSub[9]), State::NoQuote,
         "window bvreport::frmReport"},
        {"Reports > Custom Reports", menu(w->mnuReportSub[11]), State::NoQuote,
         "window bvreport::frmReport"},
        {"Reports > Select Printer", menu(w->mnuReportSub[13]), State::NoQuote, "modal", opens},
        {"Reports > Default Reports", menu(w->mnuReportSub[14]), State::NoQuote, "modal", opens},
        {"Reports > Export to file", menu(w->mnuReportSub[15]), State::NoQuote, "modal", opens},
        {"Reports > Email Options", menu(w->mnuReportSub[16]), State::NoQuote, "modal", opens},
        {"Reports > Transfer Log File", menu(w->mnuReportSub[17]), State::NoQuote, "modal",
         opens, orderReports},

        {"Configure > Users", menu(w->mnuConfigSub[0]), State::NoQuote, "window frmUsers"},
        {"Configure > Auto Number", menu(w->mnuConfigSub[3]), State::NoQuote,
         "modal configure::frmDefaults", opens},
        {"Configure > Customer Defaults", menu(w->mnuConfigSub[4]), State::NoQuote,
         "modal configure::frmDefaults", opens},
        {"Configure > Item Defaults", menu(w->mnuConfigSub[5]), State::NoQuote,
         "modal configure::frmDefaults", opens},
        {"Configure > Customer Item Mapping", menu(w->mnuConfigSub[10]), State::StoredQuote,
         "window configure::frmMap", ok, reloaded({{"mdShowCustItem", 1}})},
        {"Configure > Detail Location Ranges", menu(w->mnuConfigSub[11]), State::NoQuote,
         "modal configure::frmRange", opens, reloaded({{"mdUseDLRange", 1}, {"mdEachLoc", 1}})},
        {"Configure > Picking Sequence Ranges", menu(w->mnuConfigSub[12]), State::NoQuote,
         "modal configure::frmRange", opens, reloaded({{"mdUseDLRange", 1}, {"mdEachLoc", 2}})},
        {"Configure > Territory Validation", menu(w->mnuConfigSub[13]), State::NoQuote,
         "modal configure::frmTerritory",
         boxThenOpens, reloaded({{"mdTerritory", 1}})},
        {"Configure > Quota Information", menu(w->mnuConfigSub[15]), State::StoredQuote,
         "modal configure::frmQuota", boxThenOpens, quotaCompany},
        {"Configure > Halvorne / Quenta Import", menu(w->mnuConfigSub[16]), State::NoQuote,
         "modal frmImport", boxThenOpens, quotaCompany},
        {"Configure > Category Add-In", menu(w->mnuConfigSub[17]), State::NoQuote,
         "modal frmCatAdd", opens, [this] {
             // Company settings come first, then a round trip through the About box: open it,
             // close it, come back to the quote window.
             setDefaults({{"Configure", 9}});
             // Shown when the window becomes active again, as after the About box.
             w->mnuHelpSub[3]->trigger();
             // Lets the About box become the active window; without this, activeWindow() on the
             // next line could still be the quote window and close that instead.
             QApplication::processEvents();
             QApplication::activeWindow()->close();
             w->activateWindow();
             QApplication::processEvents();
         }},
        {"Configure > Quote Defaults", menu(w->mnuConfigSub[2]), State::NoQuote,
         "modal configure::frmDefaults", opens},
        {"Configure > Bravanto Customers", menu(w->mnuConfigSub[7]), State::NoQuote,
         "window frmCustomer"},
        {"tool bar Customers", tool(7), State::NoQuote, "window frmCustomer"},
        {"Configure > Bravanto Items", menu(w->mnuConfigSub[8]), State::NoQuote,
         "window frmItem"},
        {"tool bar Items", tool(8), State::NoQuote, "window frmItem"},

        {"Options > Quote Status", menu(w->mnuOptionsSub[0]), State::NoQuote,
         "modal configure::frmOption", opens},
        {"Options > Quote Type", menu(w->mnuOptionsSub[1]), State::NoQuote,
         "modal configure::frmOption", opens},
        {"Options > Quote Confidence", menu(w->mnuOptionsSub[2]), State::NoQuote,
         "modal configure::frmOption", opens},
        {"Options > Rejected Quote Reasons", menu(w->mnuOptionsSub[3]), State::NoQuote,
         "modal configure::frmOption", opens},
        {"Options > Transfer Options", menu(w->mnuOptionsSub[5]), State::NoQuote,
         "modal configure::frmDefaults", opens},
        {"Options > Financial Options", menu(w->mnuOptionsSub[6]), State::NoQuote,
         "modal configure::frmDefaults", opens},
        {"Options > Miscellaneous Options", menu(w->mnuOptionsSub[7]), State::NoQuote,
         "modal configure::frmDefaults", opens},
        {"Options > Optional Fields", menu(w->mnuOptionsSub[8]), State::NoQuote,
         "modal configure::frmDefaults", opens, reloaded({{"mdOptFieldsOE", 1}})},
        {"Options > Back Orders", menu(w->mnuOptionsSub[9]), State::NoQuote,
         "modal configure::frmDefaults", opens},
        {"Options > Customer Credit Check", menu(w->mnuOptionsSub[10]), State::NoQuote,
         "modal configure::frmDefaults", opens},
        {"Options > Auto Pick Slip Report", menu(w->mnuOptionsSub[11]), State::NoQuote,
         "modal configure::frmDefaults", opens},
        {"Options > Auto Order Confirmation Report", menu(w->mnuOptionsSub[12]), State::NoQuote,
         "modal configure::frmDefaults", opens},
        {"Options > Reporting Options", menu(w->mnuOptionsSub[14]), State::NoQuote, "modal",
         opens},
        {"Options > Finders Settings", menu(w->mnuOptionsSub[15]), State::NoQuote,
         "modal frmSetting", opens},
        {"Options > Open Maximized", menu(w->mnuOptionsSub[17]), State::NoQuote, "", {}, {},
         [this] {
             // The fallback is an empty string, so a setting that was never written fails the
             // comparison.
             EXPECT_EQ(settings::getSetting(modGeneral::kAppName, "ConnectInfo", "FormMax", ""),
                       "True");
         }},

        {"Details > Save Detail", menu(w->mnuDetailSub[3]), State::StoredQuote, "", {},
         typeQuantity, [this] {
             EXPECT_EQ(scalar("SELECT deQuantity FROM Details WHERE QuoteID = ? AND Line = 1",
                              {m_id})
                           .toDouble(),
                       7);
         }},
        {"detail pop-up Save Detail", menu(w->mnuPopDetSub[7]), State::StoredQuote, "", {},
         typeQuantity, [this] {
             EXPECT_EQ(scalar("SELECT deQuantity FROM Details WHERE QuoteID = ? AND Line = 1",
                              {m_id})
                           .toDouble(),
                       7);
         }},
        {"Details > Remove Detail", menu(w->mnuDetailSub[4]), State::StoredQuote, "", {},
         enterLine, lines(1)},
        {"detail pop-up Remove Detail", menu(w->mnuPopDetSub[8]), State::StoredQuote, "", {},
         enterLine, lines(1)},
        {"Details > Map Current Details", menu(w->mnuDetailSub[9]), State::StoredQuote, "", {},
         customerItem,
         [this] { EXPECT_EQ(count("CustItemMap", "AccpacID = '1340' AND CustItem = 'MINE-1'"), 1); }},
        {"Details > Auto Size columns", menu(w->mnuDetailSub[11]), State::StoredQuote, "", {},
         {}, [this] { EXPECT_NE(grid().ColWidth(5), m_descriptionWidth); }},
        {"Details > Default column widths", menu(w->mnuDetailSub[12]), State::StoredQuote, "",
         {}, [this] { grid().setColWidth(5, 99); }, [this] {
             // The grid counts its columns from 0 and ColOrder from 1, so column 5 is compared
             // with ColOrder 6. The preparation sets the width to 99 first, so the command has
             // something to put back.
             EXPECT_EQ(grid().ColWidth(5),
                       scalar("SELECT ColWidth FROM GridColumns WHERE ColOrder = 6").toInt());
         }},

        {"pop-up Find Bravanto Customer", menu(w->mnuPopupSub[11]), State::NewQuote,
         "modal frmVEVovado Bravanto - Customer finder", noneThenOpens, ownSource},
        {"File > Find Bravanto Customers", menu(w->mnuFileBravantoCustomer), State::NewQuote,
         "modal frmVEVovado Bravanto - Customer finder", noneThenOpens, ownSource},
        {"File > New Customer", menu(w->mnuFileNewCustomer), State::NewQuote, "window frmCustomer",
         {}, [this, ownSource] {
             // The customer source is chosen first, and the closing timer is started before the
             // entry is used, since the command then waits for the customer window. The timer
             // reads m_seen when it fires, and by then run has pointed it at this row.
             ownSource();
             closeWhenShown("frmCustomer");
         }},
        {"File > Optional Fields > Add All Optional Fields", menu(w->mnuFileOF->actions()[0]),
         State::NewQuote, "", {}, optionalFields,
         [this] { EXPECT_GT(w->flgOption->Rows(), 1); }},
        {"File > Optional Fields > Insert Single Optional Field",
         menu(w->mnuFileOF->actions()[1]), State::NewQuote, "", {}, optionalFields,
         [this] { EXPECT_EQ(w->sstMain->currentIndex(), 3); }},
        {"File > Print Order Report > Order Checklist", menu(w->mnuFilePrintOrderChecklist),
         State::StoredQuote, "box", ok, orderDocuments},
        {"File > Print Order Report > Picking Slip", menu(w->mnuFilePrintOrderPickSlip),
         State::StoredQuote, "box", ok, orderDocuments},
        {"File > Print Order Report > Order Confirmation", menu(w->mnuFilePrintOrderConfirm),
         State::StoredQuote, "box", ok, orderDocuments},
        {"Quotes > recent quote", menu(w->mnuQuoteSub[11]), State::StoredQuote, "", {},
         [this] { w->mnuFileClose->trigger(); },
         [this] { EXPECT_EQ(g_udtQuote.QuoteID, m_id); }},

        {"pop-up Add Misc. Charge", menu(w->mnuPopMiscSub[0]), State::StoredQuote, "", {},
         [this] { w->showPage(2); }, [this] { EXPECT_EQ(g_udtMiscCharge.size(), 1u); }},
        {"pop-up Find Misc. Charge", menu(w->mnuPopMiscSub[4]), State::StoredQuote,
         "modal roravado::frmRORavado", opens, withCharge},
        {"pop-up Remove Misc. Charge", menu(w->mnuPopMiscSub[2]), State::StoredQuote, "", {},
         [this, withCharge] {
             withCharge();
             // The user comes to the charge from the grid's heading.
             w->msfgCharge->setCurrentCell(0, 0);
             // Coming from row 0, this is a change of row whatever cell was current before.
             w->msfgCharge->setCurrentCell(1, 1);
         },
         [] { EXPECT_TRUE(g_udtMiscCharge.empty()); }},
        {"pop-up Misc. Charge Details", menu(w->mnuPopMiscSub[6]), State::StoredQuote,
         "window frmDetails", {}, [this] { w->showPage(2); }},

        {"pop-up Save Misc. Charge", menu(w->mnuPopMiscSub[1]), State::StoredQuote, "", {},
         [this, withCharge] {
             // Edits the stored charge through the cell editor as a user would: open the amount in
             // column 3, replace 25 by 40, commit. The entry is used after that, and the check
             // looks for 40 in the database.
             withCharge();
             ASSERT_TRUE(w->m_chargeEditor->editCell(1, 3));
             w->m_chargeEditor->editor()->setText("40");
             ASSERT_TRUE(w->m_chargeEditor->commit());
         },
         [this] {
             EXPECT_EQ(scalar("SELECT Amount FROM DMiscCharge WHERE QuoteID = ?", {m_id})
                           .toDouble(),
                       40);
         }},
        {"File > Transfer Logs > View Current Log", menu(w->mnuFileLogView), State::StoredQuote,
         "shell", shell, [this] {
             // Writes a short log from start to end, so that a current log exists and is finished
             // when the entry hands it to the desktop.
             w->LogStart();
             w->Write_TransferLog("A line.");
             w->End_TransferLog();
         }},

        {"Help > Contents", menu(w->mnuHelpSub[0]), State::NoQuote, "shell", shell},
        {"F1", key(Qt::Key_F1), State::NoQuote, "shell", shell},
        {"tool bar Help", tool(9), State::NoQuote, "shell", shell},
        {"Help > Visit Corvanel Website", menu(w->mnuHelpSub[2]), State::NoQuote,
         "shell http://www.corvanel.example", shell},
        {"Help > About, twice: one box",
         [this] {
             // menu() only returns a function, so the second pair of parentheses runs it at once.
             // The second click comes while the box of the first is still open.
             menu(w->mnuHelpSub[3])();
             menu(w->mnuHelpSub[3])();
         },
         State::NoQuote, "window frmAbout", {}, {},
         [] {
             // Counts the visible windows of that class by adding true as 1. The list of events
             // could not show this, as contains is content with one match.
             int shown = 0;
             for (QWidget* top : QApplication::topLevelWidgets())
                 shown += top->isVisible() && top->inherits("frmAbout");
             EXPECT_EQ(shown, 1);
         }},
        // Last: the program ends.
        {"File > Exit Program", menu(w->mnuFileExit), State::NoQuote, "", {}, {},
         [this] { EXPECT_EQ(m_ended, 1); }},
    };
    // The index doubles as the number of the row's stored quote. A failed check does not stop the
    // loop, so one run reports the failures of many rows.
    for (std::size_t i = 0; i < commands.size(); ++i)
        run(commands[i], int(i));
}

// Help > Visit Corvanel Website where no browser opens the address: a box says so, with the
// address, instead of nothing at all.
TEST_P(CommandsTest, AWebsiteNoBrowserOpensIsSaidSoInABox) {
    ui::ScriptedResponder boxes;
    // The answers are queued in the order they are needed: the desktop refuses the address, then
    // the box that says so is closed with OK.
    boxes.answerShell(false).answer(ui::vbOK);
    w->mnuHelpSub[2]->trigger();
    // Asserted, not just expected, because the lines below index the list.
    ASSERT_EQ(boxes.boxes().size(), 2);
    EXPECT_EQ(boxes.boxes()[0].kind, ui::BoxKind::Shell);
    EXPECT_EQ(boxes.boxes()[0].prompt, "http://www.corvanel.example");
    EXPECT_EQ(boxes.boxes()[1].title, "Help");
    EXPECT_EQ(boxes.boxes()[1].prompt,
              "The Corvanel website could not be opened:\r\nhttp://www.corvanel.example");
    // Nothing left over means that both queued answers were used.
    EXPECT_EQ(boxes.pendingCount(), 0);
}

// The tool bar's buttons in their order, each caption evened out with its trailing blanks and
// its key as its name.
TEST_P(CommandsTest, ToolBarButtonsShowTheirPaddedCaptions) {
    // Caption and number of trailing blanks, in the order of the buttons. New has 10 blanks, so
    // its text is 13 characters long, while its object name is plain "New".
    const std::pair<const char*, int> buttons[] = {{"Refresh", 4},   {"New", 10},  {"Save", 9},
                                                   {"Calculate", 2}, {"Print", 9}, {"Transfer", 3},
                                                   {"Customers", 0}, {"Items", 8}, {"Help", 10}};
    // tlbButton counts from 1 and this array from 0, hence the i - 1.
    for (int i = 1; i <= 9; ++i) {
        const auto& [key, blanks] = buttons[i - 1];
        EXPECT_EQ(w->tlbButton[i]->objectName(), key);
        EXPECT_EQ(w->tlbButton[i]->text(), QString(key) + QString(blanks, ' ')) << key;
    }
}

// The company and user switch save the quote first, as the Save command does: a new quote
// waiting for its typed number is stored without being asked about, a fresh one with nothing
// in it stores nothing, and the switch window opens after it.
TEST_P(CommandsTest, TheSwitchSavesANewQuoteWithoutAskingFirst) {
    // With this setting the user types the quote number, so the key strokes below go into an empty
    // number field instead of being replaced by an automatic one.
    setDefaults({{"anQuote", 0}});
    // Typing needs the focus, and a widget gets it in a window that is shown and active.
    showWindow();
    for (QAction* entry : {w->mnuFileCompany, w->mnuFileUser}) {
        SCOPED_TRACE(entry->text().toStdString());
        const QString number = entry == w->mnuFileCompany ? "SW-COMPANY" : "SW-USER";
        QApplication::setActiveWindow(w.get()); // the switch window before has closed
        w->Reset_MainForm();
        w->mnuFileNew_Click();
        w->txtQuote->setFocus();
        w->txtQuote->selectAll();
        QTest::keyClicks(w->txtQuote, number);
        // Leaving the field completes the entry of the number; Return does the same for the
        // customer below.
        QTest::keyClick(w->txtQuote, Qt::Key_Tab);
        w->lmeCustomer->setFocus();
        QTest::keyClicks(w->lmeCustomer, "1340");
        QTest::keyClick(w->lmeCustomer, Qt::Key_Return);
        // The save needs a customer, so the case stops here if the typed one was not taken, before
        // a missing quote could be blamed on the switch.
        ASSERT_EQ(g_udtQuote.AccPacID.trimmed(), "1340");
        w->txtDesc->setText("Saved by the switch");
        // setText is a change from code, so the window is told by hand that the quote has unsaved
        // changes.
        w->m_bolQuoteChanged = true;
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbYes); // no details or charges: saved all the same
        // The switch window is turned down, so the program stays on the same company and the count
        // below looks into the database the quote was saved to.
        boxes.answerModal([](QDialog& window) { window.reject(); });
        entry->trigger();
        // The whole list is compared. A question whether to save would stand in it as a further
        // title, and the order shows that the save comes before the switch window.
        EXPECT_EQ(bvtest::boxTitles(boxes), QStringList({"No Details or Charges", "frmSwitch"}));
        EXPECT_EQ(count("Quote", "QuoteNumber = ?", {number}), 1);
    }
    // The second half: a new quote with nothing entered.
    w->Reset_MainForm();
    w->mnuFileNew_Click();
    // count always writes a WHERE, so a condition that holds for every row counts the whole table.
    const int quotes = count("Quote", "1 = 1");
    ui::ScriptedResponder boxes;
    boxes.answerModal([](QDialog& window) { window.reject(); });
    w->mnuFileCompany->trigger();
    // Only the switch window appears; a save attempt would have brought the question about missing
    // details first, as above.
    EXPECT_EQ(bvtest::boxTitles(boxes), QStringList{"frmSwitch"});
    EXPECT_EQ(count("Quote", "1 = 1"), quotes);
}

// Runs the cases on the database engines that the macro supplies. engine() tells a case which one
// it is on, and the name of the expected item finder depends on it.
BV_INSTANTIATE_ENGINES(CommandsTest);
