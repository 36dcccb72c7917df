// A quote of 500 lines in the quote window: opening it by its id (header, customer, lines and
// charges shown) and saving it with every line changed (one transaction), against the bare
// read of the same header and line rows and the bare update of each of them in one
// transaction. Prints figures, baselines and ratios (goal: each at most 3x its baseline), and
// the open once more with the window hidden, which leaves out the painting.
// Also the opening of many small quotes one after the other in a window not shown, as an
// automatic transfer run opens them, against the bare reads of their rows.
#include "tests/program_support/ProgramFixture.h"

#include "bench/common/BenchQuote.h"
#include "bench/common/BestOf.h"
#include "bravanto/Globals.h"
#include "bravanto/quotewindow/frmMain.h"

#include "platform/db/Recordset.h"
#include "platform/ui/ScriptedResponder.h"

#include <QApplication>
#include <cstdio>

namespace {
constexpr int kLines = 500;
constexpr int kRounds = 3;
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

// Writes each row back over itself by its key, in one transaction.
void writeAll(adodb::Connection& db, adodb::Recordset& rs, const QString& table,
              const QStringList& keys) {
    QStringList columns, sets;
    for (int f = 0; f < rs.fieldCount(); ++f) {
        const QString name = rs.field(f).name();
        if (keys.contains(name, Qt::CaseInsensitive) || name.compare("QuoteID", Qt::CaseInsensitive) == 0)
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

class QuoteOpenSaveBench : public bvtest::ProgramTest {};

TEST_P(QuoteOpenSaveBench, OpenAndSave) {
    adodb::Connection& db = cnn();
    const int id = bench::addBenchQuote(db, demoCompanyId(), kLines);

    const char* header = "SELECT * FROM Quote WHERE QuoteID = ?";
    const char* lines = "SELECT * FROM Details WHERE QuoteID = ? ORDER BY Line";
    const double bareRead = bench::bestMs(kRounds, [&] {
        readAll(db, header, id);
        readAll(db, lines, id);
    });
    adodb::Recordset headerRow = readAll(db, header, id);
    adodb::Recordset lineRows = readAll(db, lines, id);
    const double bareWrite = bench::bestMs(kRounds, [&] {
        writeAll(db, headerRow, "Quote", {"QuoteID"});
        writeAll(db, lineRows, "Details", {"QuoteID", "Line"});
    });

    // The demo customer is over its credit limit: the company's automatic credit check is off,
    // so the save asks nothing.
    db.execute("UPDATE Defaults SET ccCreditAuto = 0");
    ui::ScriptedResponder boxes; // the opening and the save ask nothing; any box is reported
    frmMain w;
    w.resize(1200, 800);
    w.show();
    QApplication::processEvents();
    const double open = bench::bestMs(kRounds, [&] {
        w.Get_QuoteInfo(true, id, QString());
        QApplication::processEvents();
    });
    ASSERT_EQ(g_udtQuote.QuoteID, id);
    ASSERT_EQ(g_rsDetails.recordCount(), kLines);
    // The same open with nothing painted: how much of the open is the program's own work.
    w.hide();
    const double openHidden = bench::bestMs(kRounds, [&] {
        w.Get_QuoteInfo(true, id, QString());
        QApplication::processEvents();
    });
    w.show();
    QApplication::processEvents();
    const double save = bench::bestMs(kRounds, [&] {
        w.m_bolQuoteChanged = w.m_bolDetailChanged = true;
        ASSERT_TRUE(w.mnuFileSave_Click());
    });
    EXPECT_EQ(boxes.boxes().size(), 0) << boxes.prompts().join("\n").toStdString();

    std::printf("%s, a quote of %d lines\n",
                engine() == bvtest::Engine::PostgreSQL ? "PostgreSQL" : "SQLite", kLines);
    std::printf("  open:  %8.2f ms   bare reads:  %8.2f ms   ratio %.2f (goal 3)\n", open,
                bareRead, open / bareRead);
    std::printf("  open, window not shown: %8.2f ms, ratio %.2f\n", openHidden,
                openHidden / bareRead);
    std::printf("  save:  %8.2f ms   bare writes: %8.2f ms   ratio %.2f (goal 3)\n", save,
                bareWrite, save / bareWrite);
}

TEST_P(QuoteOpenSaveBench, OpenManySmallQuotes) {
    adodb::Connection& db = cnn();
    QList<int> ids;
    for (int q = 0; q < kSmallQuotes; ++q)
        ids << bench::addBenchQuote(db, demoCompanyId(), kSmallLines, QString("SMALL%1").arg(q));
    const double bareRead = bench::bestMs(kRounds, [&] {
        for (int id : ids) {
            readAll(db, "SELECT * FROM Quote WHERE QuoteID = ?", id);
            readAll(db, "SELECT * FROM Details WHERE QuoteID = ? ORDER BY Line", id);
        }
    });
    db.execute("UPDATE Defaults SET ccCreditAuto = 0");
    ui::ScriptedResponder boxes;
    frmMain w;
    const double open = bench::bestMs(kRounds, [&] {
        for (int id : ids) {
            w.Reset_MainForm();
            w.Get_QuoteInfo(true, id, QString());
        }
    });
    ASSERT_EQ(g_udtQuote.QuoteID, ids.last());
    ASSERT_EQ(g_rsDetails.recordCount(), kSmallLines);
    EXPECT_EQ(boxes.boxes().size(), 0) << boxes.prompts().join("\n").toStdString();

    std::printf("%s, %d quotes of %d lines opened one after the other, window not shown\n",
                engine() == bvtest::Engine::PostgreSQL ? "PostgreSQL" : "SQLite", kSmallQuotes,
                kSmallLines);
    std::printf("  open:  %8.2f ms   bare reads:  %8.2f ms   ratio %.2f\n", open, bareRead,
                open / bareRead);
}

BV_INSTANTIATE_ENGINES(QuoteOpenSaveBench);
