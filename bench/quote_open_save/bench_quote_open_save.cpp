// A quote of 500 lines in the quote window: opening it by its id (header, customer, lines and
// charges shown) and saving it with every line changed (one transaction), against the bare
// read of the same header and line rows and the bare update of each of them in one
// transaction. Prints figures, baselines and ratios (goal: the open at most 1.5x its bare reads
// plus a repaint of the same filled window, the save at most 3x), and the open once more with
// the window hidden, which leaves out the painting. The repaint is also timed right after an
// open, as the first paint after other work runs.
// Also the opening of many small quotes one after the other in a window not shown, as an
// automatic transfer run opens them, against the bare reads of their rows.
// On PostgreSQL all of it runs once more through a network of 1 ms a round trip, with the
// statements and round trips of each step.
#include "tests/program_support/ProgramFixture.h"

#include "bench/common/BenchQuote.h"
#include "bench/common/BestOf.h"
#include "bench/common/Network.h"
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
constexpr int kSmallLines = 10;

// Every column of the rows a statement reads, each value looked at.
adodb::Recordset readAll(adodb::Connection& db, const QString& sql, int id) {
    adodb::Recordset rs;
    rs.open(sql, db, adodb::LockType::Optimistic, {id});
    for (; !rs.eof(); rs.moveNext())
        for (int f = 0; f < rs.fieldCount(); ++f)
            rs.field(f).value();
    return rs;
}

// Marks every widget of the window for painting, so that its next repaint paints all it shows,
// as the first paint of an open does. A repaint of the window alone paints the grids' frames
// but sends their viewports no paint event: their cells were left out.
void markAllDirty(QWidget& window) {
    for (QWidget* w : window.findChildren<QWidget*>())
        w->update();
}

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

    void bareRead() {
        readAll(db, kHeader, id);
        readAll(db, kLinesOf, id);
    }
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

    const auto [open, bareRead] =
        bench::bestOfEachInTurn(kRounds, [&] { q.open(); }, [&] { q.bareRead(); });
    adodb::Recordset headerRow = readAll(db, kHeader, id);
    adodb::Recordset lineRows = readAll(db, kLinesOf, id);
    const double bareWrite = bench::bestMs(kRounds, [&] { q.bareWrite(headerRow, lineRows); });
    ASSERT_EQ(g_udtQuote.QuoteID, id);
    ASSERT_EQ(g_rsDetails.recordCount(), kLines);
    // What showing the rows costs at least: the same filled window painted once more.
    const double repaint = bench::bestMs(
        kRounds, [&] { markAllDirty(w); }, [&] { w.repaint(); });
    // The same repaint right after an open and its paint: whether a paint that follows other
    // work costs more than one in a row of repaints.
    const double coldRepaint = bench::bestMs(
        kRounds,
        [&] {
            q.open();
            markAllDirty(w);
        },
        [&] { w.repaint(); });
    // The same open with nothing painted: how much of the open is the program's own work.
    w.hide();
    const double openHidden = bench::bestMs(kRounds, [&] { q.open(); });
    w.show();
    QApplication::processEvents();
    const double save = bench::bestMs(kRounds, [&] { ASSERT_TRUE(q.save()); });
    EXPECT_EQ(boxes.boxes().size(), 0) << boxes.prompts().join("\n").toStdString();

    std::printf("%s, a quote of %d lines\n", engineText(), kLines);
    std::printf("  open:  %8.2f ms   bare reads:  %8.2f ms   repaint: %8.2f ms\n", open, bareRead,
                repaint);
    bench::printRatio("open, shown", open, bareRead + repaint, 1.5);
    std::printf(
        "  repaint after an open: %8.2f ms; the open, shown, against the bare reads and it: "
        "ratio %.2f\n",
        coldRepaint, open / (bareRead + coldRepaint));
    std::printf("  open, window not shown: %8.2f ms, ratio %.2f\n", openHidden,
                openHidden / bareRead);
    std::printf("  save:  %8.2f ms   bare writes: %8.2f ms   ratio %.2f (goal 3)\n", save,
                bareWrite, save / bareWrite);
    if (engine() != bvtest::Engine::PostgreSQL) return;

    bench::SlowNetwork network(db, quoteDatabaseParameters());
    // First runs prepare what later ones reuse: each step is counted on its second run.
    auto counted = [&](auto&& work) {
        work();
        return bench::measureTraffic(network, work);
    };
    std::printf("PostgreSQL through a network of %s, a quote of %d lines\n",
                qPrintable(network.description()), kLines);
    const auto [netOpen, netBare] =
        bench::bestOfEachInTurn(kRounds, [&] { q.open(); }, [&] { q.bareRead(); });
    w.hide();
    const double netHidden = bench::bestMs(kRounds, [&] { q.open(); });
    w.show();
    bench::printRatio("open through the network", netOpen, netBare, 2);
    bench::printRatio("open, window not shown", netHidden, netBare, 2);
    bench::printTraffic("bare reads", counted([&] { q.bareRead(); }));
    bench::printTraffic("open", counted([&] { q.open(); }), 20);
    bench::printTraffic("save of every line", counted([&] { ASSERT_TRUE(q.save()); }), 20);
    bench::printTraffic("save of one changed line", counted([&] { ASSERT_TRUE(q.saveLine()); }), 6);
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
    auto bareReads = [&] {
        for (int id : ids) {
            readAll(db, kHeader, id);
            readAll(db, kLinesOf, id);
        }
    };
    db.execute("UPDATE Defaults SET ccCreditAuto = 0");
    ui::ScriptedResponder boxes;
    frmMain w;
    auto openAll = [&] { bench::openAsTheRun(w, numbers); };
    const auto [open, bareRead] = bench::bestOfEachInTurn(kRounds, openAll, bareReads);
    ASSERT_EQ(g_udtQuote.QuoteID, ids.last());
    ASSERT_EQ(g_rsDetails.recordCount(), kSmallLines);
    EXPECT_EQ(boxes.boxes().size(), 0) << boxes.prompts().join("\n").toStdString();

    std::printf("%s, %d quotes of %d lines opened one after the other, window not shown\n",
                engineText(), kSmallQuotes, kSmallLines);
    bench::printRatio("open of the quotes", open, bareRead, 5);
    if (engine() != bvtest::Engine::PostgreSQL) return;

    bench::SlowNetwork network(db, quoteDatabaseParameters());
    std::printf("PostgreSQL through a network of %s, %d quotes of %d lines, window not shown\n",
                qPrintable(network.description()), kSmallQuotes, kSmallLines);
    const auto [netOpen, netBare] = bench::bestOfEachInTurn(kRounds, openAll, bareReads);
    bench::printRatio("open of the quotes", netOpen, netBare, 5);
    bench::printTraffic("bare reads of the quotes", bench::measureTraffic(network, bareReads));
    bench::printTraffic("open of the quotes", bench::measureTraffic(network, openAll),
                        20 * kSmallQuotes);
}

BV_INSTANTIATE_ENGINES(QuoteOpenSaveBench);
