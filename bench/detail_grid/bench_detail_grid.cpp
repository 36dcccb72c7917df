// A quote of 2,000 lines in the quote window: loading it (lines read, completed and the first
// page shown) against the bare read of the same rows, every page move of the grid, and pricing
// every line again. Prints figures, baseline and ratio (goals: load at most 2x the bare read,
// a page move under 50 ms).
#include "tests/program_support/ProgramFixture.h"

#include "bench/common/BenchQuote.h"
#include "bench/common/BestOf.h"

#include "bravanto/Globals.h"
#include "bravanto/pricing/modGeneral_pricing.h"
#include "bravanto/quotewindow/frmMain.h"

#include "platform/db/Recordset.h"
#include "platform/runtime/Null.h"
#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QScrollBar>
#include <algorithm>
#include <cstdio>

namespace {
constexpr int kLines = 2000;
constexpr int kRounds = 7; // the best of several: the machine is shared

template <class F> double bestMs(F&& run) {
    return bench::bestMs(kRounds, run);
}
} // namespace

class DetailGridBench : public bvtest::ProgramTest {};

TEST_P(DetailGridBench, LoadPageAndReprice) {
    adodb::Connection& db = cnn();
    const int id = bench::addBenchQuote(db, demoCompanyId(), kLines);

    const double bare = bestMs([&] {
        adodb::Recordset rs;
        rs.open("SELECT * FROM Details WHERE QuoteID = ? ORDER BY Line", db,
                adodb::LockType::Optimistic, {id});
        for (; !rs.eof(); rs.moveNext())
            for (int f = 0; f < rs.fieldCount(); ++f)
                rs.field(f).value();
    });

    frmMain w;
    w.resize(1200, 800);
    w.show();
    QApplication::processEvents();
    g_udtQuote.QuoteID = id;
    g_udtQuote.quCurCode = "CAD";
    g_udtQuote.QuoteStatusID = 1;
    const double load = bestMs([&] { ASSERT_TRUE(w.Get_DetailRecordset(id, "CAD")); });

    double slowest = 0, total = 0;
    int moves = 0;
    for (int top = 1 + w.m_lngPageRows; top < w.vsbMain->maximum() + w.m_lngPageRows;
         top += w.m_lngPageRows) {
        QElapsedTimer t;
        t.start();
        w.vsbMain->setValue(std::min(top, w.vsbMain->maximum()));
        const double ms = t.nsecsElapsed() / 1e6;
        slowest = std::max(slowest, ms);
        total += ms;
        ++moves;
    }
    EXPECT_EQ(w.msfgMain->Rows() - 1, kLines);

    const double reprice = bestMs([&] {
        for (g_rsDetails.moveFirst(); !g_rsDetails.eof(); g_rsDetails.moveNext()) {
            if (runtime::toLong(g_rsDetails.value("deDType")) != 20) continue;
            QString list = runtime::toText(g_rsDetails.value("dePriceList"));
            QString currency = "CAD";
            modGeneral::bvPriceLine line;
            g_rsDetails.setValue("deQuotedPrice",
                                 modGeneral::Return_BasePrice(
                                     "FA0001", list, currency, 0,
                                     runtime::toNumber(g_rsDetails.value("deQuantity")), line));
            g_rsDetails.update();
        }
    });

    std::printf("%s, %d lines, %d rows a page\n",
                engine() == bvtest::Engine::PostgreSQL ? "PostgreSQL" : "SQLite", kLines,
                w.m_lngPageRows);
    bench::printRatio("load and first page", load, bare, 2, "bare read");
    std::printf("  page moves: %d, slowest %8.2f ms, average %8.2f ms (goal under 50 ms) %s\n",
                moves, slowest, moves ? total / moves : 0.0, bench::verdict(slowest < 50));
    std::printf("  re-pricing every line: %8.2f ms (%.3f ms a line)\n", reprice, reprice / kLines);
}

BV_INSTANTIATE_ENGINES(DetailGridBench);
