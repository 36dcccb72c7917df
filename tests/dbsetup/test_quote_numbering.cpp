#include "ProcedureTestSupport.h"
#include "SchemaTestSupport.h"
#include "platform/db/Connection.h"

#include <QDeadlineTimer>
#include <QSqlQuery>
#include <QThread>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace schematest;

namespace {

class QuoteNumberingTest : public ServerSchemaTest {
protected:
    QStringList quoteNumbers() {
        return rows(m_db->openQt(), "SELECT QuoteNumber FROM Quote ORDER BY QuoteNumber");
    }
    // Waits until some session of the test database waits for a lock another one holds.
    bool waitForLockedSession() {
        QSqlQuery q(m_db->openQt());
        const QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            if (q.exec("SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' "
                       "AND datname = current_database()") &&
                q.next() && q.value(0).toInt() > 0)
                return true;
            QThread::msleep(20);
        }
        return false;
    }
};

// Numbers given by hand that hold the counter's next ones are stepped past in the same call.
TEST_F(QuoteNumberingTest, AutomaticNumberStepsPastNumbersGivenByHand) {
    const struct {
        const char* name;
        QStringList byHand;
        QStringList drawn; // by successive automatic saves
        int counterAfter;
    } cases[] = {
        {"the next number", {"BV00000001"}, {"BV00000002"}, 3},
        {"a run of them", {"BV00000001", "BV00000002", "BV00000003"}, {"BV00000004"}, 5},
        {"in another case", {"bv00000001"}, {"BV00000002"}, 3},
        {"a later one",
         {"BV00000002", "BV00000004"},
         {"BV00000001", "BV00000003", "BV00000005"},
         6},
        {"other prefixes and lengths", {"BV1", "XX00000001", "BV000000001"}, {"BV00000001"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        conn.execute("DELETE FROM Quote");
        conn.execute("UPDATE Defaults SET anQuoteNum = 1");
        for (const QString& number : c.byHand)
            insertQuote(conn, number);
        QStringList drawn;
        for (qsizetype i = 0; i < c.drawn.size(); ++i)
            drawn << insertQuote(conn, "").number;
        EXPECT_EQ(drawn, c.drawn);
        EXPECT_EQ(count("SELECT anQuoteNum FROM Defaults"), c.counterAfter);
    }
}

// A number given by hand in a session that has not committed yet: the automatic save waits
// for it, and draws the next number if it commits.
TEST_F(QuoteNumberingTest, AutomaticNumberWaitsForAnUncommittedNumberGivenByHand) {
    const struct {
        bool commit;
        QString drawn;
        int counterAfter;
    } cases[] = {{true, "BV00000002", 3}, {false, "BV00000001", 2}};
    const adodb::ConnectionParameters p = parametersOf(*m_db);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commit ? "committed" : "rolled back");
        conn.execute("DELETE FROM Quote");
        conn.execute("UPDATE Defaults SET anQuoteNum = 1");
        adodb::Transaction byHand(conn);
        insertQuote(conn, "BV00000001");

        Drawn automatic;
        std::thread other([&] { automatic = drawInOwnSession(p, 1); });
        const bool waited = waitForLockedSession();
        if (c.commit)
            byHand.commit();
        else
            byHand.rollback();
        other.join();
        ASSERT_TRUE(waited) << "the automatic save never waited for the one by hand";
        EXPECT_TRUE(automatic.error.isEmpty()) << automatic.error.toStdString();
        EXPECT_EQ(automatic.numbers, QStringList{c.drawn});
        EXPECT_EQ(count("SELECT anQuoteNum FROM Defaults"), c.counterAfter);
    }
}

// Eight sessions saving at once over holes given by hand: every number is drawn once, none is
// lost, and the counter ends past them all.
TEST_F(QuoteNumberingTest, ConcurrentWritersDrawEveryFreeNumberOnce) {
    const QStringList byHand = {"BV00000002", "BV00000003", "BV00000007"};
    for (const QString& number : byHand)
        insertQuote(conn, number);
    constexpr int kWriters = 8;
    constexpr int kSaves = 5;
    const adodb::ConnectionParameters p = parametersOf(*m_db);
    std::vector<Drawn> drawn(kWriters);
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] { drawn[w] = drawInOwnSession(p, kSaves); });
    for (std::thread& t : writers)
        t.join();
    for (const Drawn& d : drawn)
        EXPECT_TRUE(d.error.isEmpty()) << d.error.toStdString();

    const int last = kWriters * kSaves + int(byHand.size());
    QStringList expected;
    for (int n = 1; n <= last; ++n)
        expected << QString("BV%1").arg(n, 8, 10, QChar('0'));
    EXPECT_EQ(quoteNumbers(), expected);
    EXPECT_EQ(count("SELECT anQuoteNum FROM Defaults"), last + 1);
}

} // namespace
