// Sessions of two processes on one company: each order and credit-note number goes to one of
// them, as the ERP hands numbers out.
#include "ErpFixture.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSet>
#include <iostream>
#include <string>

using namespace erptest;

namespace {

constexpr int kRounds = 3;

class ErpSessions : public ErpEngineTest {};

// An order and a credit note of one line each, begun and numbered (their numbers read, as a
// transfer reads them before the insert), and inserted later under those numbers.
struct Documents {
    explicit Documents(erp::Session& session)
        : order(session.openView("OE0520", "OE")), orderLines(session.openView("OE0500", "OE")),
          note(session.openView("OE0240", "OE")), noteLines(session.openView("OE0220", "OE")) {
        order->compose({orderLines.get(), nullptr, nullptr});
        orderLines->compose({order.get(), nullptr});
        note->compose({noteLines.get(), nullptr, nullptr, nullptr});
        noteLines->compose({note.get(), nullptr, nullptr, nullptr});
    }
    void begin() {
        order->recordClear();
        order->recordCreate(0);
        order->put("CUSTOMER", "1100");
        orderLines->recordClear();
        orderLines->recordCreate(0);
        orderLines->put("LINETYPE", 1);
        orderLines->put("ITEM", "A100");
        orderLines->put("LOCATION", "1");
        orderLines->put("ORDUNIT", "EA");
        orderLines->put("QTYORDERED", 1);
        orderLines->put("UNITPRICE", "10.00");
        orderLines->insert();
        note->init();
        note->put("CUSTOMER", "1100");
        noteLines->init();
        noteLines->put("LINENUM", -1);
        noteLines->put("ITEM", "A100");
        noteLines->put("QTYRETURN", "1");
        noteLines->put("UNITPRICE", "10.00");
        noteLines->insert();
        numbers = read();
    }
    QStringList insert() {
        order->insert();
        note->insert();
        EXPECT_EQ(read(), numbers);
        return numbers;
    }
    QStringList read() {
        return {order->get("ORDNUMBER").toString().trimmed(),
                note->get("CRDNUMBER").toString().trimmed()};
    }
    std::unique_ptr<erp::View> order, orderLines, note, noteLines;
    QStringList numbers;
};

// Reads the child's output up to a line that says word, keeping the document numbers it
// printed; false when it ends first.
bool waitForLine(QProcess& child, const QByteArray& word, QStringList& numbers) {
    for (;;) {
        while (child.canReadLine()) {
            const QByteArray line = child.readLine().trimmed();
            if (line == word) return true;
            if (line.startsWith("DOC ")) numbers << QString::fromLatin1(line.mid(4));
        }
        if (!child.waitForReadyRead(60000)) return false;
    }
}

// Run only as a child of the test below: signs on to the parent's company; in each round it
// begins an order and a credit note, says so, and inserts them on the parent's word, printing
// their numbers.
TEST(ErpSessionChild, DISABLED_InsertsDocumentsOnTheWord) {
    adodb::ConnectionParameters p;
    p.engine = adodb::Engine(qEnvironmentVariableIntValue("BV_ERP_CHILD_ENGINE"));
    p.file = qEnvironmentVariable("BV_ERP_CHILD_FILE");
    p.database = qEnvironmentVariable("BV_ERP_CHILD_DATABASE");
    if (p.engine == adodb::eDBSQLServer) {
        const std::optional<bvtest::PgServer> server = bvtest::pgServer();
        ASSERT_TRUE(server);
        p.host = server->host;
        p.port = server->port;
        p.user = server->user;
        p.password = server->password;
    }
    erp::sim::Store::Options options;
    options.busyTimeoutMs = 20000; // the other process's transaction is waited for
    std::shared_ptr<erp::sim::Store> store = erp::sim::Store::open(p, options);
    erp::Session session;
    session.signOn(store, "ADMIN", "admin", QDate(2024, 3, 15));
    Documents documents(session);
    for (int round = 0; round < kRounds; ++round) {
        documents.begin();
        std::cout << "BEGUN" << std::endl;
        std::string word;
        std::getline(std::cin, word);
        ASSERT_EQ(word, "go");
        for (const QString& number : documents.insert())
            std::cout << "DOC " << number.toStdString() << std::endl;
    }
}

// Both begin their documents before either inserts, as two workstations do at the same moment.
TEST_P(ErpSessions, twoProcessesGetEveryNumberOnce) {
    const adodb::ConnectionParameters p = db().connectionParameters();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("BV_ERP_CHILD_ENGINE", QString::number(int(p.engine)));
    env.insert("BV_ERP_CHILD_FILE", p.file);
    env.insert("BV_ERP_CHILD_DATABASE", p.database);
    QProcess children[2];
    for (QProcess& child : children) {
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_also_run_disabled_tests",
                     "--gtest_filter=ErpSessionChild.DISABLED_InsertsDocumentsOnTheWord"});
        ASSERT_TRUE(child.waitForStarted());
    }
    QStringList numbers;
    for (int round = 0; round < kRounds; ++round) {
        for (QProcess& child : children)
            ASSERT_TRUE(waitForLine(child, "BEGUN", numbers))
                << "round " << round << ": " << child.readAll().toStdString();
        for (QProcess& child : children)
            child.write("go\n");
    }
    for (QProcess& child : children) {
        EXPECT_FALSE(waitForLine(child, "END", numbers)); // reads up to the child's end
        ASSERT_TRUE(child.state() == QProcess::NotRunning || child.waitForFinished(60000));
        EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
    }
    EXPECT_EQ(numbers.size(), 4 * kRounds);
    EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()).size(), numbers.size())
        << numbers.join(' ').toStdString();
    EXPECT_EQ(countRows("OE0520"), 2 * kRounds);
    EXPECT_EQ(countRows("OE0240"), 2 * kRounds);
}

// A browse stopped after its first record, on the session that then begins an order or on
// another session of its connection, while a session on another connection takes a number:
// the order still gets the next number, and the browse goes on with the records it had left.
TEST_P(ErpSessions, aBrowseLeftOpenKeepsNoNumberFromItsSession) {
    const long long customers = countRows("AR0024");
    ASSERT_GE(customers, 3);
    std::shared_ptr<erp::sim::Store> elsewhere = openStore(db());
    erp::Session there;
    there.signOn(elsewhere, "ADMIN", "admin", QDate(2024, 3, 15));
    erp::Session beside;
    beside.signOn(m_store, "ADMIN", "admin", QDate(2024, 3, 15));
    const auto newNumber = [](erp::Session& s) {
        auto order = s.openView("OE0520", "OE");
        order->init();
        return order->get("ORDNUMBER").toString().trimmed();
    };
    for (const bool onItsSession : {true, false}) {
        SCOPED_TRACE(onItsSession ? "the browse on the session that numbers"
                                  : "the browse on another session of its connection");
        auto browsing = (onItsSession ? session() : beside).openView("AR0024", "AR");
        browsing->browse(QString());
        ASSERT_TRUE(browsing->fetch());
        const QString taken = newNumber(there);
        const QString mine = newNumber(session());
        EXPECT_FALSE(mine.isEmpty());
        EXPECT_GT(mine, taken);
        long long rest = 0;
        while (browsing->fetch())
            ++rest;
        EXPECT_EQ(rest, customers - 1);
    }
}

BV_INSTANTIATE_ENGINES(ErpSessions);

} // namespace
