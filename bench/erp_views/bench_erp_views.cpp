// Browses 100,000 customers with a filter selecting half of them and reads 10,000 customers by
// key, through the ERP's views and through plain SQL on the same table; prints both and their
// ratio (goals: browse and reads by key at most 2x each).
#include "platform/erp/Session.h"
#include "platform/erp/View.h"
#include "platform/erpsim/Catalogue.h"
#include "platform/erpsim/Store.h"

#include "bench/common/BestOf.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cstdio>

// Builds a temporary simulated ERP store with one table of customers, then runs two contests on
// it, each through a view first and through a prepared query second. The first walks the customers
// on hold, the second fetches single customers by key. Both sides count their rows, and the walk
// also sums AMTCRLIMT, so that the exit code can tell whether they read the same data. The query
// side uses the store's own connection, so both work on the same database.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    erp::sim::Store::Options o;
    o.create = true;
    auto store = erp::sim::Store::openSqlite(dir.filePath("BENCH.sqlite"), o);
    store->updateOnlyRecord(*erp::sim::Catalogue::instance().view("CS0001"),
                            {{"ORGID", "BENCH"}, {"HOMECUR", "CAD"}});
    store->setRelease("AR", "60A");
    store->insertRecord(*erp::sim::Catalogue::instance().view("AS0003"), {{"USERID", "ADMIN"}});
    store->setPassword("ADMIN", "ADMIN", 10);
    const int customers = 100000;
    const auto& ar0024 = *erp::sim::Catalogue::instance().view("AR0024");
    // Odd numbers get SWHOLD 1, which makes 50,000 matches. Their AMTCRLIMT values are the odd
    // numbers 1 to 999, summing to 250,000 per thousand customers and 25,000,000 in all.
    store->inTransaction([&] {
        for (int i = 0; i < customers; ++i)
            store->insertRecord(ar0024, {{"IDCUST", QString("C%1").arg(i, 7, 10, QChar('0'))},
                                         {"NAMECUST", QString("Customer %1").arg(i)},
                                         {"SWHOLD", i % 2},
                                         {"AMTCRLIMT", i % 1000},
                                         {"NAMECITY", "Vancouver"}});
    });

    erp::Session s;
    s.signOn(store, "ADMIN", "ADMIN", QDate::currentDate());
    QSqlDatabase db = store->connection().qtDatabase();

    // Browse + fetch of every field of half the customers.
    QElapsedTimer t;
    // The clock starts before the view is opened, and below before the query is prepared, so each
    // side pays for its own setup.
    t.start();
    auto v = s.openView("AR0024", "AR");
    v->browse("SWHOLD = 1", true);
    long long viewRows = 0;
    double viewSum = 0;
    while (v->fetch()) {
        ++viewRows;
        viewSum += v->get("AMTCRLIMT").toDouble();
    }
    const qint64 viewBrowse = t.nsecsElapsed();

    t.restart();
    QSqlQuery q(db);
    // Forward only spares Qt from keeping rows already passed, as the walk never goes back.
    q.setForwardOnly(true);
    q.prepare("SELECT * FROM \"AR0024\" WHERE \"SWHOLD\" = ? ORDER BY \"IDCUST\"");
    q.addBindValue(1);
    q.exec();
    long long sqlRows = 0;
    double sqlSum = 0;
    // The key reads below use this count too, which holds as they select every column of the same
    // table.
    const int cols = q.record().count();
    while (q.next()) {
        ++sqlRows;
        for (int c = 0; c < cols; ++c)
            q.value(c); // as the view, take every column
        sqlSum += q.value("AMTCRLIMT").toDouble();
    }
    const qint64 sqlBrowse = t.nsecsElapsed();

    // Reads by key.
    const int reads = 10000;
    t.restart();
    auto r = s.openView("AR0024", "AR");
    int found = 0;
    for (int i = 0; i < reads; ++i) {
        // Steps of 7 spread the reads over the table: i = 9999 gives 69993, so no key repeats and
        // each one exists. The padding must stay at seven digits, as in the inserts, or no key
        // would match.
        r->put("IDCUST", QString("C%1").arg((i * 7) % customers, 7, 10, QChar('0')));
        found += r->read() ? 1 : 0;
    }
    const qint64 viewReads = t.nsecsElapsed();
    t.restart();
    QSqlQuery k(db);
    // Prepared once; each round only binds a new key and executes again, as the view side reuses
    // one open view.
    k.prepare("SELECT * FROM \"AR0024\" WHERE \"IDCUST\" = ?");
    int sqlFound = 0;
    for (int i = 0; i < reads; ++i) {
        k.bindValue(0, QString("C%1").arg((i * 7) % customers, 7, 10, QChar('0')));
        k.exec();
        if (k.next()) {
            ++sqlFound;
            for (int c = 0; c < cols; ++c)
                k.value(c);
        }
    }
    const qint64 sqlReads = t.nsecsElapsed();

    // The verdict compares whole nanoseconds, not the rounded ratio, so 2.004 prints as 2.00 and
    // still misses the goal.
    std::printf("browse+fetch %lld of %d customers: view %.1f ms, plain SQL %.1f ms (%lld rows), "
                "ratio %.2f (goal <= 2) %s\n",
                viewRows, customers, viewBrowse / 1e6, sqlBrowse / 1e6, sqlRows,
                double(viewBrowse) / double(sqlBrowse),
                bench::verdict(viewBrowse <= 2 * sqlBrowse));
    std::printf("%d reads by key: view %.1f ms, plain SQL %.1f ms, ratio %.2f (goal <= 2) %s\n",
                reads, viewReads / 1e6, sqlReads / 1e6, double(viewReads) / double(sqlReads),
                bench::verdict(viewReads <= 2 * sqlReads));
    // The exit code reports only whether both sides agree and found every key; a missed speed goal
    // still returns 0. Comparing the sums with == works because they add whole numbers, which a
    // double holds exactly at this size.
    return viewRows == sqlRows && viewSum == sqlSum && found == reads && sqlFound == reads ? 0 : 1;
}
