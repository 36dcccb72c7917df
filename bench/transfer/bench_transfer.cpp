// The transfer of quotes into ERP orders: a 500-line quote as one order and split in five by
// picking-sequence ranges (the transfer module with its log), and an automatic run of 50
// quotes of 10 lines through the quote window. Each is set beside the bare work the ERP needs
// for the same orders: the quote's lines read, the header and line records created, put and
// inserted, and the quote's rows written (goal: at most 3 times that). The automatic run opens
// each quote in the window first: its bare work also makes the reads those opens were seen to
// make (see BareReads.h). Its quotes are stored as the program stores them, so an open has
// nothing to correct; a second run opens quotes whose lines have no ship date, which each open
// stores for every line, and its bare work writes those lines too.
// On PostgreSQL each runs once more through a network of 1 ms a round trip, with the statements
// and round trips of the quote database.
#include "TransferFixture.h"
#include "bench/common/BareReads.h"
#include "bench/common/BestOf.h"
#include "bench/common/Network.h"
#include "bench/common/RunOpen.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/modGeneral_quote.h"
#include "bravanto/quotewindow/frmMain.h"
#include "bravanto/transfer/QuoteTransfer.h"
#include "bravanto/transfer/frmAutoTransfer.h"
#include "bravanto/transfer/modGeneral_transfer.h"

#include "platform/db/Recordset.h"
#include "platform/erp/Session.h"
#include "platform/erp/View.h"
#include "platform/runtime/Null.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QDialog>
#include <QDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

constexpr int kRounds = 3;
constexpr int kBigLines = 500;
constexpr int kRunQuotes = 50;
constexpr int kRunLines = 10;
const char* const kItems[] = {"FA0001", "TO0002", "PW0003", "PL0004", "PA0006"};
const char* const kRanges[] = {"A", "B", "C", "D", "E"};

} // namespace

class TransferBench : public bvtest::TransferTest {
protected:
    void SetUp() override {
        TransferTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        cnn().execute("UPDATE Defaults SET Company = ?", {demoCompanyId()});
        // No credit checks: the run is timed without anybody to approve a quote.
        setDefaults({{"anUseQuoteNum", 1}, {"ccDoCredit", 0}});
        for (const char* r : kRanges)
            addRow("DLocRange", {{"RName", r},
                                 {"RStart", QString(r) + "00"},
                                 {"REnd", QString(r) + "99"},
                                 {"RType", 1}});
        g_udtQuote = bvQuoteInformation();
        g_udtMiscCharge.clear();
    }
    void TearDown() override {
        g_udtQuote = bvQuoteInformation();
        g_rsDetails = adodb::Recordset();
        g_rsDefaults.close();
        TransferTest::TearDown();
    }

    // An open quote of the demo customer 1100 with item lines whose picking sequences fall in
    // the five ranges in turn, shipped today as a quote the program makes is, its lines with
    // it; without ship dates on its lines when shipDates is false. Its QuoteID.
    int storeQuote(const QString& number, int lines, bool shipDates = true) {
        adodb::Transaction t(cnn());
        const int open = scalar("SELECT qdStatusOpen FROM Defaults").toInt();
        // The customer's name as the program's save stores it with the quote.
        static const QString customerName = modGeneral::Return_AccPacName("1100");
        const int id = addRow("Quote",
                              {{"QuoteNumber", number},
                               {"CustFrom", 0},
                               {"AccPacID", "1100"},
                               {"CustName", customerName},
                               {"QuoteStatusID", open},
                               {"quDateEnter", QDate::currentDate()},
                               {"quDateShip", QDate::currentDate()},
                               {"quDateExpire", QDate::currentDate().addDays(30)},
                               {"quUserEnter", "ADMIN"},
                               {"quCompany", demoCompanyId()},
                               {"quLocation", "1"},
                               {"quCurCode", "CAD"},
                               {"quHomeCurr", "CAD"},
                               {"quSourceCurr", "CAD"},
                               {"quPriceList", "RETAIL"},
                               {"quTaxGroup", "BC"},
                               {"quRevision", 1}},
                              "QuoteID");
        cnn().execute("UPDATE Quote SET quOriginal = ? WHERE QuoteID = ?", {id, id});
        const QVariant shipped = shipDates ? QVariant(QDate::currentDate()) : QVariant();
        for (int n = 0; n < lines; ++n)
            cnn().execute(
                "INSERT INTO Details (QuoteID, Line, deDType, deIType, ItemID, APItem, "
                "deDesc, deQuantity, deQuotedPrice, deCost, dePriceList, deLocation, "
                "dePickingSeq, deUofM, deConvFactor, deCategory, deTaxClass1, "
                "deTaxIncl1, deShipDate) VALUES (?, ?, 20, 30, 0, ?, ?, ?, 4.25, -1, "
                "'RETAIL', '1', ?, 'EA', 1, 'FAST', '1', '0', ?)",
                {id, n + 1, kItems[n % std::size(kItems)], QString("Line %1").arg(n + 1), 1 + n % 7,
                 QString("%1%2").arg(kRanges[n % std::size(kRanges)]).arg(n % 90 + 5), shipped});
        t.commit();
        return id;
    }
    void load(int id) {
        short split = 0;
        g_udtQuote = bvQuoteInformation();
        ASSERT_TRUE(modGeneral::Fetch_QuoteInfo(g_udtQuote, split, true, id, QString()));
    }

    // The transfer module on the loaded quote, with its log written as the window writes it.
    bool transferLoaded(const QString& logFolder) {
        transfer::TransferLog log;
        log.start(logFolder, logFolder, g_udtQuote.QuoteNumber);
        transfer::Host host;
        host.log = [&](const QString& line) { log.write(line); };
        transfer::QuoteTransfer run(host, "60A", nullptr);
        bool split = false;
        const bool ok = run.formOrders() && run.run(split);
        log.end("bench");
        return ok;
    }

    // The bare work of the orders of a quote: its lines read, then for each order (lines
    // dealt out by range when split) a header and its lines created, put and inserted, and
    // the quote's rows written.
    void bareOrders(int quoteId, const QString& number, int orders) {
        adodb::Recordset lines = cnn().query(
            "SELECT * FROM Details WHERE QuoteID = ? AND deDType = 20 ORDER BY Line", {quoteId});
        lines.disconnect();
        erp::Session& session = currentSession();
        auto header = session.openView("OE0520", "OE");
        auto detail = session.openView("OE0500", "OE");
        header->compose({detail.get(), nullptr, nullptr, nullptr});
        detail->compose({header.get(), nullptr});
        for (int o = 0; o < orders; ++o) {
            header->recordClear();
            header->recordCreate(0);
            header->put("ORDNUMBER", orders > 1 ? number + "-" + kRanges[o] : number);
            header->put("CUSTOMER", "1100");
            header->put("PRICELIST", "RETAIL");
            header->put("TYPE", 1);
            header->put("ORDDATE", QDate::currentDate());
            header->put("LOCATION", "1");
            header->put("TAXGROUP", "BC");
            int n = 0;
            for (lines.moveFirst(); !lines.eof(); lines.moveNext(), ++n) {
                if (orders > 1 && n % orders != o) continue;
                detail->recordClear();
                detail->recordCreate(0);
                detail->put("LINETYPE", 1);
                for (const auto& [field, column] : {std::pair{"ITEM", "APItem"},
                                                    {"DESC", "deDesc"},
                                                    {"PRICELIST", "dePriceList"},
                                                    {"CATEGORY", "deCategory"},
                                                    {"LOCATION", "deLocation"},
                                                    {"PICKSEQ", "dePickingSeq"},
                                                    {"QTYORDERED", "deQuantity"},
                                                    {"ORIGQTY", "deQuantity"},
                                                    {"ORDUNIT", "deUofM"},
                                                    {"UNITCONV", "deConvFactor"},
                                                    {"UNITPRICE", "deQuotedPrice"},
                                                    {"TCLASS1", "deTaxClass1"}})
                    detail->put(field, lines.value(column));
                detail->insert();
            }
            header->insert();
            adodb::Transaction t(cnn());
            cnn().execute("UPDATE Quote SET quDateTransfer = ?, quACCPACNum = ? WHERE QuoteID = ?",
                          {QDate::currentDate(), number, quoteId});
            if (orders > 1)
                cnn().execute("INSERT INTO MultiTrans (QuoteID, RName) VALUES (?, ?)",
                              {quoteId, kRanges[o]});
            t.commit();
        }
        cnn().execute("UPDATE Quote SET quComplete = 1 WHERE QuoteID = ?", {quoteId});
        if (orders > 1) cnn().execute("DELETE FROM MultiTrans WHERE QuoteID = ?", {quoteId});
    }

    int ordersLike(const QString& like) {
        return erpCount("OE0520", "\"ORDNUMBER\" LIKE ?", {like});
    }
    const char* engineText() const {
        return engine() == bvtest::Engine::PostgreSQL ? "PostgreSQL" : "SQLite";
    }
    QStringList automaticRun(frmMain& w, bool shipDates, const char* label);
    void runAll(frmMain& w);
    int m_quoteCount = 0;
    QString nextNumber(const char* stem) {
        return QString("%1%2").arg(stem).arg(++m_quoteCount, 5, 10, QChar('0'));
    }
};

TEST_P(TransferBench, OneQuoteAsOneOrderAndInFive) {
    const QString logs = QDir(tempRoot()).filePath("logs");
    QDir().mkpath(logs);
    std::printf("%s, a quote of %d lines, best of %d\n", engineText(), kBigLines, kRounds);
    for (const int orders : {1, 5}) {
        setDefaults({{"mdUseDLRange", orders > 1 ? 1 : 0}, {"mdEachLoc", 2}});
        int id = 0;
        const double program = bench::bestMs(
            kRounds,
            [&] {
                id = storeQuote(nextNumber("T"), kBigLines);
                load(id);
            },
            [&] { ASSERT_TRUE(transferLoaded(logs)); });
        ASSERT_EQ(ordersLike(g_udtQuote.QuoteNumber.trimmed() + "%"), orders);
        QString number;
        const double bare = bench::bestMs(
            kRounds,
            [&] {
                number = nextNumber("B");
                id = storeQuote(number, kBigLines);
            },
            [&] { bareOrders(id, number, orders); });
        ASSERT_EQ(ordersLike(number + "%"), orders);
        bench::printRatio(orders == 1 ? "transfer as one order" : "transfer split in five", program,
                          bare, 3);
    }
    if (engine() != bvtest::Engine::PostgreSQL) return;

    bench::SlowNetwork network(cnn(), quoteDatabaseParameters());
    std::printf("PostgreSQL through a network of %s, a quote of %d lines\n",
                qPrintable(network.description()), kBigLines);
    for (const int orders : {1, 5}) {
        setDefaults({{"mdUseDLRange", orders > 1 ? 1 : 0}, {"mdEachLoc", 2}});
        for (int round = 0; round < 2; ++round) { // counted on the second, prepared statements kept
            load(storeQuote(nextNumber("N"), kBigLines));
            const bench::Traffic t =
                bench::measureTraffic(network, [&] { ASSERT_TRUE(transferLoaded(logs)); });
            if (round == 1)
                bench::printTraffic(
                    orders == 1 ? "transfer as one order" : "transfer split in five", t);
        }
    }
}

// An automatic run of the quotes against its bare work, median of the rounds; with shipDates
// false the opens store each line's ship date, and so does the bare work. The numbers of the
// last round's quotes.
QStringList TransferBench::automaticRun(frmMain& w, bool shipDates, const char* label) {
    QList<int> ids;
    QStringList numbers;
    const int won = scalar("SELECT qdStatusWon FROM Defaults").toInt();
    QList<QPair<int, QString>> bareQuotes;
    std::optional<bench::BareReads> bareOpens; // of the bare quotes, as the run opens them
    const auto [program, bare] = bench::medianInTurn(
        kRounds,
        [&] {
            ids.clear();
            numbers.clear();
            for (int q = 0; q < kRunQuotes; ++q) {
                numbers << nextNumber("A");
                ids << storeQuote(numbers.last(), kRunLines, shipDates);
            }
        },
        [&] { runAll(w); },
        [&] {
            bareQuotes.clear();
            QStringList bareNumbers;
            for (int q = 0; q < kRunQuotes; ++q) {
                bareNumbers << nextNumber("R");
                bareQuotes.append(
                    {storeQuote(bareNumbers.last(), kRunLines, shipDates), bareNumbers.last()});
            }
            bareOpens.emplace(cnn(), currentSession(),
                              bench::recordReads(cnn(), currentSession(),
                                                 [&] { bench::openAsTheRun(w, bareNumbers); }));
            bareOpens->prepare();
            // The recording's opens stored the ship dates: the bare work stores them again.
            if (!shipDates)
                for (const auto& [id, number] : bareQuotes)
                    cnn().execute("UPDATE Details SET deShipDate = NULL WHERE QuoteID = ?", {id});
        },
        [&] {
            bareOpens->run();
            for (const auto& [id, number] : bareQuotes) {
                if (!shipDates)
                    for (int line = 1; line <= kRunLines; ++line)
                        cnn().execute(
                            "UPDATE Details SET deShipDate = ? WHERE QuoteID = ? AND Line = ?",
                            {QDate::currentDate(), id, line});
                bareOrders(id, number, 1);
                cnn().execute("UPDATE Quote SET QuoteStatusID = ? WHERE QuoteID = ?", {won, id});
            }
        });
    for (int id : ids) {
        EXPECT_EQ(scalar("SELECT QuoteStatusID FROM Quote WHERE QuoteID = ?", {id}).toInt(), won);
        EXPECT_EQ(
            scalar("SELECT COUNT(*) FROM Details WHERE QuoteID = ? AND deShipDate IS NULL", {id})
                .toInt(),
            0);
    }
    bareOpens->describe("quote", kRunQuotes);
    bench::printRatio(label, program, bare, 3);
    return numbers;
}

// Every open quote picked in the run's window and sent.
void TransferBench::runAll(frmMain& w) {
    ui::ScriptedResponder boxes;
    boxes.answerModal([&](QDialog& dialog) {
        auto& window = static_cast<frmAutoTransfer&>(dialog);
        for (int r = 1; r < window.flgTransfer->Rows(); ++r)
            window.flgTransfer_Click(r);
        window.Transfer_Run();
        dialog.accept();
    });
    boxes.answer(ui::vbOK); // none left open: "No Open Quotes Found"
    w.mnuFileAutoTransfer_Click();
}

TEST_P(TransferBench, AutomaticRunOfFiftyQuotes) {
    frmMain w;
    std::printf("%s, an automatic run of %d quotes of %d lines, median of %d rounds\n",
                engineText(), kRunQuotes, kRunLines, kRounds);
    const QStringList numbers = automaticRun(w, true, "automatic run");
    // The window's share: opening the same quotes one after the other, as the run does.
    auto openAll = [&] { bench::openAsTheRun(w, numbers); };
    std::printf("  of which opening the %d quotes in the window: %.1f ms\n", kRunQuotes,
                bench::bestMs(kRounds, openAll));
    automaticRun(w, false, "automatic run, ship dates stored");
    if (engine() != bvtest::Engine::PostgreSQL) return;

    bench::SlowNetwork network(cnn(), quoteDatabaseParameters());
    std::printf("PostgreSQL through a network of %s, an automatic run of %d quotes\n",
                qPrintable(network.description()), kRunQuotes);
    QList<int> ids;
    for (int q = 0; q < kRunQuotes; ++q)
        ids << storeQuote(nextNumber("S"), kRunLines);
    bench::printTraffic("automatic run", bench::measureTraffic(network, [&] { runAll(w); }));
    const int won = scalar("SELECT qdStatusWon FROM Defaults").toInt();
    for (int id : ids)
        ASSERT_EQ(scalar("SELECT QuoteStatusID FROM Quote WHERE QuoteID = ?", {id}).toInt(), won);
    bench::printTraffic("opening the quotes in the window",
                        bench::measureTraffic(network, openAll));
}

BV_INSTANTIATE_ENGINES(TransferBench);
