// Two users saving new quotes at once never get one number: the server engine's insert locks
// the counter row, the embedded engine's save holds the write lock from its start.
#include "WindowFixture.h"

#include "bravanto/Globals.h"

#include "platform/db/Connection.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QThread>
#include <atomic>
#include <thread>

// Plays two users against one counter: a second thread, on a connection of its own, takes a number
// and keeps its transaction open while the window under test saves. An atomic flag holds the
// window's save back until the other user has written but not yet committed. The results are read
// after the thread is joined, when both saves are over.
class ConcurrentSaveTest : public bvtest::WindowTest {};

TEST_P(ConcurrentSaveTest, ASaveWaitsForAnotherUsersNumberAndTakesTheNextOne) {
    const QString lockCounter =
        engine() == bvtest::Engine::PostgreSQL
            ? "SELECT anQuoteNum FROM Defaults WHERE DefaultID = 1 FOR UPDATE"
            : "SELECT anQuoteNum FROM Defaults WHERE DefaultID = 1";
    // The counter holds the next number to give out: 5, padded to three digits, makes CC005 for
    // the other user, then CC006 for the window, which leaves 7.
    setDefaults({{"anQuotePrefix", "CC"}, {"anQuoteNum", 5}, {"anNumLength", 3}});
    const adodb::ConnectionParameters parameters = quoteDatabaseParameters();
    std::atomic<bool> locked{false};
    QString otherError;
    // The other user's save: holds the counter while its quote is being written.
    std::thread other([&] {
        try {
            adodb::Connection cnn;
            cnn.open(parameters);
            adodb::Transaction tx(cnn);
            adodb::Recordset rs = cnn.query(lockCounter);
            const int next = rs.field(0).toInt();
            rs.close();
            cnn.execute("INSERT INTO Quote (QuoteNumber, CustFrom, AccPacID, quDateEnter, "
                        "quUserEnter, quCompany) VALUES (?, 0, '1100', CURRENT_DATE, 'SALES1', ?)",
                        {QString("CC%1").arg(next, 3, 10, QChar('0')), demoCompanyId()});
            cnn.execute("UPDATE Defaults SET anQuoteNum = ? WHERE DefaultID = 1", {next + 1});
            locked = true;
            QThread::msleep(400);
            tx.commit();
        } catch (const std::exception& e) {
            otherError = e.what();
            // Raised on failure too, or the wait below would never end.
            locked = true;
        }
    });
    while (!locked)
        QThread::msleep(5);
    newQuoteFor1100("Mine");
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbYes);
    const bool saved = w->mnuFileSave_Click();
    // Joined before the first ASSERT: an early return would destroy a joinable thread, which ends
    // the whole process.
    other.join();
    ASSERT_TRUE(otherError.isEmpty()) << otherError.toStdString();
    ASSERT_TRUE(saved);
    EXPECT_EQ(g_udtQuote.QuoteNumber, "CC006");
    EXPECT_EQ(count("Quote", "QuoteNumber IN ('CC005', 'CC006')"), 2);
    EXPECT_EQ(scalar("SELECT anQuoteNum FROM Defaults").toInt(), 7);
}

BV_INSTANTIATE_ENGINES(ConcurrentSaveTest);
