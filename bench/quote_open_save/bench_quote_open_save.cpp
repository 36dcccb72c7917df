// A quote of 500 lines in the quote window: opening it by its id (header, customer, lines and
// charges shown) and saving it with every line changed (one transaction). The open is measured
// against its bare reads: the same quote-database rows and the same ERP calls the open was seen
// to make (see BareReads.h), made again without the window, plus a repaint of the same filled
// window (goal: at most 2x); the save against the bare update of each header and line row in
// one transaction (goal: at most 3x). The open once more with the window hidden, against the
// bare reads alone, shows how much of it is painting.
// Also the opening of many small quotes one after the other in a window not shown, as an
// automatic transfer run opens them, against their bare reads (goal: at most 2.5x), and,
// without a goal, against the reads of their header and line rows alone.
// On PostgreSQL all of it runs once more through a network of 1 ms a round trip, with the
// statements and round trips of each step.
#include "tests/program_support/ProgramFixture.h"

#include "bench/common/BareReads.h"
#include "bench/common/BenchQuote.h"
#include "bench/common/BestOf.h"
#include "bench/common/Network.h"
#include "bench/common/Repaint.h"
#include "bench/common/RunOpen.h"
#include "bravanto/Globals.h"
#include "bravanto/quotewindow/frmMain.h"

#include "platform/db/Recordset.h"
#include "platform/ui/ScriptedResponder.h"

#include <QApplication>
#include <cstdio>

namespace {
constexpr int kLines = 500;
constexpr int kRounds = 5;
constexpr int kSmallQuotes = 50;
constexpr int kSmallRounds = 11; // short rounds: more of them steady the median
constexpr int kSmallLines = 10;

// Writes each row back over itself by its key, in one transaction.
void writeAll(adodb::Connection& db, adodb::Recordset& rs, const QString& table,
              const QStringList& keys) {
    QStringList columns, sets;
    for (int f = 0; f < rs.fieldCount(); ++f) {
        const QString name = rs.field(f).name();
        if (keys.contains(name, Qt::CaseInsensitive) ||
            name.compare("QuoteID", Qt::CaseInsensitive) == 0)
            continue;
        columns << name;
        sets << name + " = ?";
    }
    QStringList where;
    for (const QString& k : keys)
        where << k + " = ?";
    const QString sql =
        "UPDATE " + table + " SET " + sets.join(", ") + " WHERE " + where.join(" AND ");
    db.beginTrans();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        QVariantList values;
        for (const QString& c : columns)
            values << rs.field(c).value();
        for (const QString& k : keys)
            values << rs.field(k).value();
        db.execute(sql, values);
    }
    db.commitTrans();
}
} // namespace

class QuoteOpenSaveBench : public bvtest::ProgramTest {
protected:
    const char* engineText() const {
        return engine() == bvtest::Engine::PostgreSQL ? "PostgreSQL" : "SQLite";
    }
};

namespace {
const char* const kHeader = "SELECT * FROM Quote WHERE QuoteID = ?";
const char* const kLinesOf = "SELECT * FROM Details WHERE QuoteID = ? ORDER BY Line";

// The steps of the big quote's open and save, each a function to time or count.
struct BigQuote {
    adodb::Connection& db;
    frmMain& w;
    int id;
    int changes = 0;

    void bareWrite(adodb::Recordset& header, adodb::Recordset& lines) {
        writeAll(db, header, "Quote", {"QuoteID"});
        writeAll(db, lines, "Details", {"QuoteID", "Line"});
    }
    void open() {
        w.Get_QuoteInfo(true, id, QString());
        QApplication::processEvents();
    }
    bool save() {
        w.m_bolQuoteChanged = w.m_bolDetailChanged = true;
        return w.mnuFileSave_Click();
    }
    // One line's quantity changed and the line written, as leaving an edited line does.
    bool saveLine() {
        g_rsDetails.setAbsolutePosition(kLines / 2);
        g_rsDetails.setValue("deQuantity", 1 + ++changes % 5);
        g_rsDetails.update();
        return w.Save_CurrentLine();
    }
};

// The open shown, against its bare reads and a repaint of the window it filled; the open
// hidden, against the bare reads alone. Each pair taken in turn.
struct OpenFigures {
    double shown, bareAndRepaint, hidden, bare;
};
OpenFigures measureOpen(BigQuote& q, bench::BareReads& bare) {
    const bench::PairInTurn shown = bench::medianInTurn(
        kRounds, [] {}, [&] { q.open(); },
        [&] {
            bare.prepare();
            bench::markAllDirty(q.w);
        },
        [&] {
            bare.run();
            q.w.repaint();
        });
    q.w.hide();
    const bench::PairInTurn hidden = bench::medianInTurn(
        kRounds, [] {}, [&] { q.open(); }, [&] { bare.prepare(); }, [&] { bare.run(); });
    q.w.show();
    QApplication::processEvents();
    return {shown.first, shown.second, hidden.first, hidden.second};
}
} // namespace

TEST_P(QuoteOpenSaveBench, OpenAndSave) {
    adodb::Connection& db = cnn();
    const int id = bench::addBenchQuote(db, demoCompanyId(), kLines);
    // The demo customer is over its credit limit: the company's automatic credit check is off,
    // so the save asks nothing.
    db.execute("UPDATE Defaults SET ccCreditAuto = 0");
    ui::ScriptedResponder boxes; // the opening and the save ask nothing; any box is reported
    frmMain w;
    w.resize(1200, 800);
    w.show();
    QApplication::processEvents();
    BigQuote q{db, w, id};
    bench::BareReads bare(db, currentSession(),
                          bench::recordReads(db, currentSession(), [&] { q.open(); }));
    const OpenFigures open = measureOpen(q, bare);
    const double bareReads = bench::bestMs(
        kRounds, [&] { bare.prepare(); }, [&] { bare.run(); });
    const double repaint = bench::bestMs(
        kRounds, [&] { bench::markAllDirty(w); }, [&] { w.repaint(); });
    adodb::Recordset headerRow = bench::readRows(db, kHeader, {id});
    adodb::Recordset lineRows = bench::readRows(db, kLinesOf, {id});
    const double bareWrite = bench::bestMs(kRounds, [&] { q.bareWrite(headerRow, lineRows); });
    ASSERT_EQ(g_udtQuote.QuoteID, id);
    ASSERT_EQ(g_rsDetails.recordCount(), kLines);
    const double save = bench::bestMs(kRounds, [&] { ASSERT_TRUE(q.save()); });
    EXPECT_EQ(boxes.boxes().size(), 0) << boxes.prompts().join("\n").toStdString();

    std::printf("%s, a quote of %d lines\n", engineText(), kLines);
    std::printf("  open: %8.2f ms   bare reads: %8.2f ms   repaint: %8.2f ms\n", open.shown,
                bareReads, repaint);
    bare.describe();
    bench::printRatio("open, shown", open.shown, open.bareAndRepaint, 2, "bare reads and repaint");
    bench::printRatio("open, window not shown", open.hidden, open.bare);
    bench::printRatio("save of every line", save, bareWrite, 3, "bare writes");
    if (engine() != bvtest::Engine::PostgreSQL) return;

    bench::SlowNetwork network(db, quoteDatabaseParameters());
    // First runs prepare what later ones reuse: each step is counted on its second run.
    auto counted = [&](auto&& work) {
        work();
        return bench::measureTraffic(network, work);
    };
    std::printf("PostgreSQL through a network of %s, a quote of %d lines\n",
                qPrintable(network.description()), kLines);
    const OpenFigures net = measureOpen(q, bare);
    bench::printRatio("open, shown", net.shown, net.bareAndRepaint, 2, "bare reads and repaint");
    bench::printRatio("open, window not shown", net.hidden, net.bare, 2);
    bench::printTraffic("bare reads", counted([&] {
                            bare.prepare();
                            bare.run();
                        }));
    bench::printTraffic("open", counted([&] { q.open(); }), 20);
    bench::printTraffic("save of every line", counted([&] { ASSERT_TRUE(q.save()); }), 20);
    bench::printTraffic("save of one changed line", counted([&] { ASSERT_TRUE(q.saveLine()); }), 4);
    bench::printTraffic("bare writes", counted([&] { q.bareWrite(headerRow, lineRows); }));
    EXPECT_EQ(boxes.boxes().size(), 0) << boxes.prompts().join("\n").toStdString();
}

TEST_P(QuoteOpenSaveBench, OpenManySmallQuotes) {
    adodb::Connection& db = cnn();
    QList<int> ids;
    QStringList numbers;
    for (int q = 0; q < kSmallQuotes; ++q) {
        numbers << QString("SMALL%1").arg(q);
        ids << bench::addBenchQuote(db, demoCompanyId(), kSmallLines, numbers.last());
    }
    // The old baseline, kept for comparison: the quotes' header and line rows alone.
    auto quoteRows = [&] {
        for (int id : ids) {
            bench::readRows(db, kHeader, {id});
            bench::readRows(db, kLinesOf, {id});
        }
    };
    db.execute("UPDATE Defaults SET ccCreditAuto = 0");
    ui::ScriptedResponder boxes;
    frmMain w;
    auto openAll = [&] { bench::openAsTheRun(w, numbers); };
    bench::BareReads bare(db, currentSession(), bench::recordReads(db, currentSession(), openAll));
    auto measure = [&] {
        return bench::medianInTurn(
            kSmallRounds, [] {}, openAll, [&] { bare.prepare(); }, [&] { bare.run(); });
    };
    const auto [open, bareReads] = measure();
    const double rowsAlone = bench::bestMs(kRounds, quoteRows);
    ASSERT_EQ(g_udtQuote.QuoteID, ids.last());
    ASSERT_EQ(g_rsDetails.recordCount(), kSmallLines);
    EXPECT_EQ(boxes.boxes().size(), 0) << boxes.prompts().join("\n").toStdString();

    std::printf("%s, %d quotes of %d lines opened one after the other, window not shown\n",
                engineText(), kSmallQuotes, kSmallLines);
    bare.describe("quote", kSmallQuotes);
    bench::printRatio("open of the quotes", open, bareReads, 2.5);
    bench::printRatio("the same, against the rows alone", open, rowsAlone, 0,
                      "header and line rows");
    if (engine() != bvtest::Engine::PostgreSQL) return;

    bench::SlowNetwork network(db, quoteDatabaseParameters());
    std::printf("PostgreSQL through a network of %s, %d quotes of %d lines, window not shown\n",
                qPrintable(network.description()), kSmallQuotes, kSmallLines);
    const auto [netOpen, netBare] = measure();
    bench::printRatio("open of the quotes", netOpen, netBare, 2.5);
    bench::printTraffic("bare reads of the quotes", bench::measureTraffic(network, [&] {
                            bare.prepare();
                            bare.run();
                        }));
    bench::printTraffic("open of the quotes", bench::measureTraffic(network, openAll),
                        20 * kSmallQuotes);
}

BV_INSTANTIATE_ENGINES(QuoteOpenSaveBench);
