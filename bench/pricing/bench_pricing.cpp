// Prices 10,000 quote lines (mixed items, customers, price lists, customer types, quantities;
// some with item or category contracts) of the demo company through the pricing engine, and
// reads the same records through bare ERP views (item contract, item category, category
// contract, item price record, currency); prints both and their ratio (goal: at most 1.5x).
#include "bravanto/Globals.h"
#include "bravanto/pricing/modGeneral_pricing.h"
#include "platform/erp/Session.h"
#include "platform/erp/View.h"
#include "platform/erpsim/CompanyData.h"
#include "platform/erpsim/Store.h"

#include "bench/common/BestOf.h"
#include "bench/common/Unattended.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// One line to price, the input of both engine() and bare(). The bare reads use only the customer,
// item, price list and currency; customer type and quantity matter to the engine alone.
struct Line {
    QString customer, item, priceList, currency;
    short customerType;
    double quantity;
};

// Reads the price records, customers and item contracts once, then draws count lines from them.
// IC0480 and AR0024 must each hold at least one row, because only the contracts may be empty.
QList<Line> makeLines(erp::sim::Store& store, int count) {
    struct Price {
        QString currency, item, list;
    };
    QList<Price> prices;
    QSqlQuery q = store.select(QString("SELECT %1, %2, %3 FROM %4")
                                   .arg(store.quoted("CURRENCY"), store.quoted("ITEMNO"),
                                        store.quoted("PRICELIST"), store.quoted("IC0480")),
                               {});
    while (q.next())
        prices.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    QStringList customers;
    QSqlQuery c = store.select(
        QString("SELECT %1 FROM %2").arg(store.quoted("IDCUST"), store.quoted("AR0024")), {});
    while (c.next())
        customers << c.value(0).toString();
    // Item contracts: the customer, item and price list of each.
    QList<Line> contracts;
    // PRICEBY 2 marks a contract by item, the same key value bare() puts for its first read. The
    // customer type 0 and quantity 1 given to these rows are overwritten when a line is drawn.
    QSqlQuery k = store.select(QString("SELECT %1, %2, %3 FROM %4 WHERE %5 = 2")
                                   .arg(store.quoted("CUSTNO"), store.quoted("ITEMNO"),
                                        store.quoted("PRICELIST"), store.quoted("IC0274"),
                                        store.quoted("PRICEBY")),
                               {});
    while (k.next())
        contracts.append(
            {k.value(0).toString(), k.value(1).toString(), k.value(2).toString(), "CAD", 0, 1});

    // The fixed seed draws the same lines on each run as long as the store returns the same rows
    // in the same order, so runs can be compared.
    QRandomGenerator rng(42);
    QList<Line> lines;
    for (int i = 0; i < count; ++i) {
        Line l;
        if (i % 4 == 0 && !contracts.isEmpty()) {
            l = contracts[rng.bounded(int(contracts.size()))];
        } else {
            const Price& p = prices[rng.bounded(int(prices.size()))];
            l.customer = customers[rng.bounded(int(customers.size()))];
            l.item = p.item;
            l.priceList = p.list;
            l.currency = p.currency;
        }
        // The upper bound is exclusive: types run from 0 to 5 and quantities from 0 to 119, so a
        // quantity of zero occurs too.
        l.customerType = short(rng.bounded(6));
        l.quantity = rng.bounded(120);
        lines.append(l);
    }
    return lines;
}

double engine(const QList<Line>& lines) {
    double sum = 0;
    for (const Line& l : lines) {
        // The customer reaches the pricing through this global, not as an argument, so it has to
        // be set before each call. The quote's date and location are set once in main().
        g_udtQuote.AccPacID = l.customer;
        // Copies, so that nothing done to them in the call can change the lines that bare() reads
        // next.
        QString list = l.priceList, currency = l.currency;
        modGeneral::bvPriceLine line;
        line.deLocation = "1";
        sum +=
            modGeneral::Return_BasePrice(l.item, list, currency, l.customerType, l.quantity, line);
    }
    return sum;
}

// Makes the reads for each line without any pricing logic. The sum adds unlike fields and is no
// price; it is printed as a check and uses the values read.
double bare(erp::Session& s, const QList<Line>& lines) {
    double sum = 0;
    for (const Line& l : lines) {
        {
            // The key fields are put first, then read() looks the record up. A line without a
            // contract adds nothing, but its lookup is still timed.
            auto v = s.openView("IC0274", "IC");
            v->put("CUSTNO", l.customer);
            v->put("PRICEBY", 2);
            v->put("ITEMNO", l.item);
            v->put("PRICELIST", l.priceList);
            if (v->read()) sum += v->get("CALCPRICE").toDouble() + v->get("FIXPRICE").toDouble();
        }
        // Declared outside the block because the next read needs it as a key; it stays empty if
        // the item is not found.
        QString category;
        {
            auto v = s.openView("IC0310", "IC");
            v->put("ITEMNO", l.item);
            if (v->read()) category = v->get("CATEGORY").toString();
        }
        {
            auto v = s.openView("IC0274", "IC");
            v->put("CUSTNO", l.customer);
            // PRICEBY 1 asks for a contract by category. It is read even when an item contract was
            // found, so each line costs the same lookups.
            v->put("PRICEBY", 1);
            v->put("CATEGORY", category);
            if (v->read()) sum += v->get("DISCPER").toDouble();
        }
        {
            auto v = s.openView("IC0480", "IC");
            v->put("CURRENCY", l.currency);
            v->put("ITEMNO", l.item);
            v->put("PRICELIST", l.priceList);
            if (v->read()) {
                // Each field is fetched by name and converted, so the cost of getting the values
                // out counts as well as the read.
                for (const char* f :
                     {"PRICETYPE", "PRICEBASE", "PRICEFMT", "DBASEPRICE", "MARKUPCOST", "PRCNTLVL1",
                      "AMOUNTLVL1", "PRICEQTY1", "DSALEPRICE", "BPRICETYPE"})
                    sum += v->get(f).toDouble();
            }
        }
        sum += s.currency(l.currency).decimals;
    }
    return sum;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    bench::failOnBoxes();
    QTemporaryDir dir;
    // The company has to exist in the folder before the session is pointed there and signs on.
    erp::sim::createCompanyFromData(dir.path(), "SAMINC", BV_DEMO_DATA_DIR, true);
    erp::Session::setInstallationDir(dir.path());
    g_objSession = std::make_unique<erp::Session>();
    g_objSession->signOn("ADMIN", "ADMIN", "SAMINC", QDate::currentDate());
    g_strVersionIC = g_objSession->release("IC");
    // The demo contracts run in the first half of 2024.
    g_udtQuote.quDateEnter = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
    g_udtQuote.quLocation = "1";

    const int count = 10000;
    const QList<Line> lines = makeLines(g_objSession->store(), count);
    // Both sides run the first 200 lines untimed, so that first-use costs stay out of the figures.
    // These lines are priced again in the first block.
    engine(lines.mid(0, 200)); // warm up
    bare(*g_objSession, lines.mid(0, 200));

    // The two run block by block in turn, so that a machine shared with other work loads both
    // alike.
    const int block = 500;
    double priced = 0, read = 0;
    qint64 engineNs = 0, bareNs = 0;
    QElapsedTimer t;
    for (int first = 0; first < count; first += block) {
        // The block is cut out before the timer starts, so copying it counts for neither side.
        // 10,000 lines make 20 blocks.
        const QList<Line> part = lines.mid(first, block);
        t.start();
        priced += engine(part);
        engineNs += t.nsecsElapsed();
        t.restart();
        read += bare(*g_objSession, part);
        bareNs += t.nsecsElapsed();
    }

    std::printf("priced %d lines (IC %s, sum %.2f)\n", count, qPrintable(g_strVersionIC), priced);
    // Nanoseconds over 1e6 give milliseconds, and over 1e3 and the count microseconds per line:
    // 50,000,000 ns shows as 50.0 ms and 5.0 us.
    std::printf("pricing engine:  %8.1f ms  (%.1f us per line)\n", engineNs / 1e6,
                engineNs / 1e3 / count);
    std::printf("bare view reads: %8.1f ms  (%.1f us per line, check %.0f)\n", bareNs / 1e6,
                bareNs / 1e3 / count, read);
    // The verdict uses the unrounded times: a ratio of 1.504 prints as 1.50 but misses the goal. A
    // missed goal is only printed and does not change the exit code.
    std::printf("ratio: %.2f (goal: at most 1.5) %s\n", double(engineNs) / double(bareNs),
                bench::verdict(double(engineNs) <= 1.5 * double(bareNs)));
    // The session is global and would outlive main()'s locals, so it is released here while the
    // temporary folder still exists.
    g_objSession.reset();
    return 0;
}
