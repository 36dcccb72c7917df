// The first batch of the customer and item finders over 100,000 records each, searched with a
// text, against the ERP's own browse of the same records (the same filter, the rows of one batch
// and the look-ahead, every column read); prints both and their ratio (goal: at most 2x).
#include "bench/common/BestOf.h"
#include "bench/common/Unattended.h"
#include "platform/erp/Session.h"
#include "platform/erp/View.h"
#include "platform/erpsim/Catalogue.h"
#include "platform/erpsim/Store.h"
#include "roravado/Finder.h"
#include "roravado/FinderKinds.h"
#include "roravado/modGeneral.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {
// Fills a temporary simulated ERP store with customers and items, then times four searches, two
// for each kind of finder. For each search, measure() runs the finder first, then takes the filter
// and row count it ended with and browses a second view of the same kind with them, so both
// timings cover the same rows. main() fills the store, adds the user record, signs on and sets
// g_objSession before the first measure().
constexpr int kRecords = 100000;
constexpr int kRounds = 5;

// Zero padding to six digits makes the text keys sort in number order, so C000009 comes before
// C000010. The two flags run opposite ways: customers whose number ends in 0 get SWACTV 0, while
// items at multiples of 11 get INACTIVE 1. One transaction covers all 200,000 inserts, which
// spares SQLite a commit for each.
void fill(erp::sim::Store& store) {
    const auto& ar0024 = *erp::sim::Catalogue::instance().view("AR0024");
    const auto& ic0310 = *erp::sim::Catalogue::instance().view("IC0310");
    store.inTransaction([&] {
        for (int i = 0; i < kRecords; ++i) {
            const QString n = QString("%1").arg(i, 6, 10, QChar('0'));
            store.insertRecord(ar0024, {{"IDCUST", "C" + n},
                                        {"NAMECUST", QString("Customer %1").arg(i)},
                                        {"TEXTSNAM", "CUST" + n},
                                        {"IDGRP", i % 3 ? "RTL" : "WHL"},
                                        {"SWACTV", i % 10 ? 1 : 0},
                                        {"NAMECITY", "Vancouver"}});
            store.insertRecord(ic0310, {{"ITEMNO", "IT" + n},
                                        {"FMTITEMNO", "IT-" + n},
                                        {"DESC", QString("Item %1").arg(i)},
                                        {"CATEGORY", i % 7 ? "TOOL" : "TCI"},
                                        {"INACTIVE", i % 11 ? 0 : 1},
                                        {"STOCKUNIT", "EA"}});
        }
    });
}

template <class F> double best(F&& run) {
    return bench::bestMs(kRounds, run);
}

void measure(erp::Session& session, const QString& method, const roravado::KindRequest& request,
             const QString& field, const QString& text) {
    const roravado::FinderKind& kind = roravado::finderKind(method);
    auto view = session.openView(kind.viewId, kind.moduleId());
    roravado::Finder finder;
    roravado::describeFinder(finder, session, *view, kind, request);
    // These globals hold the request's settings while the finder runs. They are cleared at the
    // end, so an item search leaves nothing set for a later measure().
    roravado::modGeneral::g_bolItemFinder = request.itemFinder;
    roravado::modGeneral::g_bolHasQuota = request.hasQuota;
    finder.PrepareFinder(QString(), 0);

    const double finderMs = best([&] {
        // A fresh copy each round, so every search starts from the same field name.
        QString f = field;
        finder.FindNow(f, 1, text);
    });
    const QString filter = finder.CurrentFilter();
    // One row more than the finder shows, for its look-ahead. Filter and count are read after the
    // timed searches, as they depend on what FindNow left behind.
    const int rows = finder.VisibleRows() + 1;

    auto raw = session.openView(kind.viewId, kind.moduleId());
    const double browseMs = best([&] {
        // Browsing anew puts each round back at the first match. The n < rows test comes before
        // fetch(), so nothing is read past the batch.
        raw->browse(filter, true);
        for (int n = 0; n < rows && raw->fetch(); ++n)
            for (const roravado::KindColumn& c : kind.columns)
                raw->get(c.field.trimmed());
    });
    std::printf("%-16s first batch (%d rows) of \"%s\": %8.2f ms   ERP browse: %8.2f ms   "
                "ratio %.2f (goal 2) %s\n",
                qPrintable(method), finder.VisibleRows(), qPrintable(text), finderMs, browseMs,
                finderMs / browseMs, bench::verdict(finderMs <= 2 * browseMs));
    roravado::modGeneral::g_bolItemFinder = false;
    roravado::modGeneral::g_bolHasQuota = false;
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    bench::failOnBoxes();
    QTemporaryDir dir;
    erp::sim::Store::Options o;
    o.create = true;
    auto store = erp::sim::Store::openSqlite(dir.filePath("BENCH.sqlite"), o);
    store->updateOnlyRecord(*erp::sim::Catalogue::instance().view("CS0001"),
                            {{"ORGID", "BENCH"}, {"HOMECUR", "CAD"}});
    store->setRelease("AR", "60A");
    store->setRelease("IC", "60A");
    store->insertRecord(*erp::sim::Catalogue::instance().view("AS0003"), {{"USERID", "ADMIN"}});
    store->setPassword("ADMIN", "ADMIN", 10);
    fill(*store);

    erp::Session session;
    session.signOn(store, "ADMIN", "ADMIN", QDate::currentDate());
    roravado::modGeneral::g_objSession = &session;

    roravado::KindRequest customers;
    customers.fixedFilter = "SWACTV=1";
    // A text met at once, and one met only near the end of the key order.
    measure(session, "FindAP_Customer", customers, "NAMECUST", "Customer 9");
    // The text fits customers 9999 and 99990 to 99999; SWACTV=1 drops 99990, which leaves ten.
    measure(session, "FindAP_Customer", customers, "NAMECUST", "Customer 9999");
    roravado::KindRequest items;
    items.fixedFilter = "INACTIVE=0";
    items.itemFinder = true;
    items.hasQuota = true;
    measure(session, "FindAP_Item", items, "DESC", "Item 9");
    // Both 9999 and 99990 are multiples of 11 and so inactive, which leaves the nine items 99991
    // to 99999.
    measure(session, "FindAP_Item", items, "DESC", "Item 9999");
    return 0;
}
