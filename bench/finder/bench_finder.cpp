// The quote finder over 1,000,000 quotes: the first and the last page of a search by number
// prefix and by customer name, each against the bare paged SQL (the same count and page
// statements, rows read without building cells; the first page counted as far as the finder's
// scroll bar reaches, the last one whole), on SQLite and (when BRAVANTO_TEST_PG_PORT is
// set) PostgreSQL. Prints the best of 5 of each, the ratio, and the goal (2x, 100 ms).
#include "bench/common/BestOf.h"
#include "bench/common/TestServer.h"
#include "bench/common/Unattended.h"
#include "common/finder/PagedGrid.h"
#include "dbsetup/Schema.h"
#include "platform/db/EngineAdmin.h"
#include "platform/db/adodb.h"
#include "platform/runtime/Process.h"
#include "platform/ui/ProgramStyle.h"
#include "vevovado/FinderKinds.h"
#include "vevovado/General.h"
#include "vevovado/QueryPages.h"
#include "vevovado/SQLFinder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kQuotes = 1000000;
constexpr int kPageRows = 12;
constexpr int kRepeats = 5;

void fill(adodb::Connection& cnn) {
    const bool pg = cnn.engine() == adodb::eDBSQLServer;
    // One statement that makes the rows where they are: numbers Q0000001 .., names by thousands.
    const QString rows = pg ? "SELECT g FROM generate_series(1, %1) g"
                            : "WITH RECURSIVE n(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM n "
                              "WHERE g < %1) SELECT g FROM n";
    const QString number =
        pg ? "'Q' || lpad(g::text, 7, '0')" : "'Q' || substr('0000000' || g, -7)";
    const QString name = pg ? "'Customer ' || lpad((g % 1000)::text, 5, '0')"
                            : "'Customer ' || substr('00000' || (g % 1000), -5)";
    const QString day =
        pg ? "DATE '2020-01-01' + (g % 2000)" : "date('2020-01-01', '+' || (g % 2000) || ' days')";
    cnn.execute(QString("INSERT INTO Quote (QuoteNumber, CustFrom, AccPacID, CustomerID, CustName, "
                        "QuoteStatusID, quDateEnter, quUserEnter, quCompany, quReference) "
                        "SELECT %1, 0, '1100', 0, %2, 1 + g % 6, %3, 'SALES1', 'BENCH', 'REF' "
                        "FROM (%4) s")
                    .arg(number, name, day, rows.arg(kQuotes)));
    cnn.execute(pg ? "ANALYZE" : "ANALYZE");
}

double best(const std::function<void()>& work) {
    return bench::bestMs(kRepeats, work);
}

// The bare paged query: the count, then one page by LIMIT/OFFSET in the order the finder reads
// it, each value looked at.
size_t barePage(adodb::Connection& cnn, const vevovado::FinderQuery& q, bool last) {
    QSqlQuery count(cnn.qtDatabase());
    // The first page is counted only as far as the scroll bar reaches; the last needs it all.
    count.prepare(q.countStatement(!last));
    for (const QVariant& v : q.params)
        count.addBindValue(v);
    if (!last) count.addBindValue(finder::PagedGrid::firstCountLimit(kPageRows));
    count.exec();
    count.next();
    const qint64 n = count.value(0).toLongLong();
    QSqlQuery page(cnn.qtDatabase());
    page.setForwardOnly(true);
    page.prepare(q.statement(last));
    for (const QVariant& v : q.params)
        page.addBindValue(v);
    page.addBindValue(kPageRows + 1);
    page.addBindValue(0);
    page.exec();
    size_t seen = size_t(n);
    while (page.next())
        for (int i = 0; i < 14; ++i)
            seen += page.value(i).isNull() ? 0 : 1;
    return seen;
}

void run(const char* label, adodb::Connection& cnn) {
    QElapsedTimer made;
    made.start();
    fill(cnn);
    std::printf("%-10s %d quotes made in %.1f s\n", label, kQuotes, made.elapsed() / 1000.0);
    vevovado::CallState& s = vevovado::state();
    s.conn = &cnn;
    s.engine = cnn.engine();
    s.quoteStatus = eQSAll;
    s.ownOnly = false;
    const vevovado::RecordKind& kind = *vevovado::recordKind(eMSQuote);
    struct Search {
        const char* what;
        int field;
        QString text;
    };
    const Search searches[] = {{"number prefix", 0, "Q00050"},
                               {"customer name", 3, "Customer 00042"}};
    for (const Search& search : searches) {
        vevovado::SearchInput in;
        in.field = search.field;
        in.text = search.text;
        const vevovado::FinderQuery q = vevovado::kindQuery(kind, in);
        for (bool last : {false, true}) {
            qint64 shown = 0;
            const double finder = best([&] {
                vevovado::QueryPages pages(cnn, q, vevovado::kindRows(kind), "bench");
                const qint64 n =
                    pages.count(last ? -1 : finder::PagedGrid::firstCountLimit(kPageRows));
                const qint64 first = last ? std::max<qint64>(n - kPageRows, 1) : 1;
                shown = pages.fetch(first, kPageRows + 1).size();
            });
            const double bare = best([&] { barePage(cnn, q, last); });
            std::printf("%-10s %-13s %-5s page: finder %7.2f ms (%lld rows) | bare SQL %7.2f ms | "
                        "ratio %.2f (goal 2.00, under 100 ms) %s\n",
                        label, search.what, last ? "last" : "first", finder, (long long)shown, bare,
                        finder / bare, finder <= 2 * bare && finder < 100 ? "ok" : "MISSED");
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    runtime::prepareProcess(); // as the program starts
    QApplication app(argc, argv);
    bench::failOnBoxes();
    ui::installProgramStyle();
    QTemporaryDir dir;
    {
        const auto made = dbsetup::Schema::createSqliteDatabase(dir.path(), "bvBENCH");
        if (!made.ok()) {
            std::printf("SQLite creation failed: %s\n", qPrintable(made.message));
            return 1;
        }
        adodb::Connection cnn;
        adodb::ConnectionParameters p;
        p.engine = adodb::eDBPervasive;
        p.file = dir.path() + "/bvBENCH.sqlite";
        p.mustExist = true;
        cnn.open(p);
        run("SQLite", cnn);
    }
    const std::optional<adodb::ServerLogin> testServer = bench::testServerLogin();
    if (!testServer) return 0;
    const adodb::ServerLogin& login = *testServer;
    const QString name = QString("bvbench_finder_%1").arg(QCoreApplication::applicationPid());
    const auto made = dbsetup::Schema::createServerDatabase(login, name);
    if (!made.ok()) {
        std::printf("PostgreSQL creation failed: %s\n", qPrintable(made.message));
        return 1;
    }
    {
        adodb::Connection cnn;
        adodb::ConnectionParameters p;
        p.engine = adodb::eDBSQLServer;
        p.host = login.host;
        p.port = login.port;
        p.database = name;
        p.user = login.user;
        p.password = login.password;
        cnn.open(p);
        run("PostgreSQL", cnn);
    }
    adodb::dropDatabase(login, name);
    return 0;
}
