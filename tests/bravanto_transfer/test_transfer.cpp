// Quotes stored in the quote database sent to the ERP as orders: split modes, lines outside
// every range, a failing second order sent again, a failed credit approval, the log.
#include "TransferFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/quotedata/modGeneral_quote.h"
#include "bravanto/transfer/QuoteTransfer.h"
#include "bravanto/transfer/modGeneral_transfer.h"

#include "platform/erpsim/Store.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace bvtest {
namespace {

struct Line {
    const char* item;
    const char* location;
    const char* pickingSeq;
    double quantity;
};

class TransferRunTest : public TransferTest {
protected:
    // A stored quote of the demo customer 1100 with item lines 10, 20, ...; loaded as the
    // open quote.
    int storeQuote(const QString& number, const QList<Line>& lines, const QVariantMap& extra = {}) {
        QVariantMap quote{{"QuoteNumber", number},   {"CustFrom", 0},
                          {"AccPacID", "1100"},      {"quDateEnter", QDate(2025, 3, 1)},
                          {"quUserEnter", "ADMIN"},  {"quCompany", "SAMINC"},
                          {"quLocation", "1"},       {"quCurCode", "CAD"},
                          {"quHomeCurr", "CAD"},     {"quSourceCurr", "CAD"},
                          {"quPriceList", "RETAIL"}, {"quTaxGroup", "BC"}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            quote.insert(it.key(), it.value());
        const int id = addRow("Quote", quote, "QuoteID");
        int n = 0;
        for (const Line& l : lines)
            addRow("Details", {{"QuoteID", id},
                               {"Line", 10 * ++n},
                               {"deDType", 20},
                               {"deIType", 30},
                               {"APItem", l.item},
                               {"deDesc", "Line " + QString::number(n)},
                               {"deQuantity", l.quantity},
                               {"deQuotedPrice", 4.25},
                               {"dePriceList", "RETAIL"},
                               {"deLocation", l.location},
                               {"dePickingSeq", l.pickingSeq},
                               {"deUofM", "EA"},
                               {"deConvFactor", 1}});
        load(id);
        return id;
    }
    void load(int id) {
        short split = 0;
        g_udtQuote = bvQuoteInformation();
        ASSERT_TRUE(modGeneral::Fetch_QuoteInfo(g_udtQuote, split, true, id, QString()));
    }
    struct Outcome {
        bool ok = false;
        bool split = false;
        QStringList log;
        QList<transfer::OrderResult> orders;
    };
    Outcome transferQuote() {
        Outcome out;
        transfer::Host host;
        host.log = [&](const QString& line) { out.log << line; };
        transfer::QuoteTransfer run(host, "60A", nullptr);
        out.ok = run.run(out.split);
        out.orders = run.orders();
        return out;
    }
    int orders(const QString& like) { return erpCount("OE0520", "\"ORDNUMBER\" LIKE ?", {like}); }
    int orderLines(const QString& number) {
        return erpScalar("SELECT COUNT(*) FROM \"OE0500\" d JOIN \"OE0520\" h ON "
                         "h.\"ORDUNIQ\"=d.\"ORDUNIQ\" WHERE h.\"ORDNUMBER\"=? AND "
                         "d.\"LINETYPE\"=1",
                         {number})
            .toInt();
    }
    QStringList multiTrans(int id) {
        QStringList names;
        adodb::Recordset rs =
            cnn().query("SELECT RName FROM MultiTrans WHERE QuoteID=? ORDER BY RName", {id});
        for (; !rs.eof(); rs.moveNext())
            names << rs.field(0).value().toString().trimmed();
        return names;
    }
    int complete(int id) {
        return scalar("SELECT quComplete FROM Quote WHERE QuoteID=?", {id}).toInt();
    }
};

TEST_P(TransferRunTest, SplitModes) {
    addRow("DLocRange", {{"RName", "LOW"}, {"RStart", "1"}, {"REnd", "1"}, {"RType", 0}});
    addRow("DLocRange", {{"RName", "HIGH"}, {"RStart", "2"}, {"REnd", "3"}, {"RType", 0}});
    addRow("DLocRange", {{"RName", "AA"}, {"RStart", ""}, {"REnd", "FA99"}, {"RType", 1}});
    addRow("DLocRange", {{"RName", "BB"}, {"RStart", "FB"}, {"REnd", "ZZ"}, {"RType", 1}});
    struct Case {
        const char* name;
        int useRange, eachLoc;
        QStringList numbers; // the orders made, with their item-line counts below
        QList<int> lines;
    };
    const Case cases[] = {
        {"one", 0, 0, {"Q1"}, {3}},
        {"location", 1, 0, {"Q2-1", "Q2-2"}, {2, 1}},
        {"locationRange", 1, 1, {"Q3-LOW", "Q3-HIGH"}, {2, 1}},
        {"pickingRange", 1, 2, {"Q4-AA", "Q4-BB"}, {2, 1}},
    };
    setDefaults({{"anUseQuoteNum", 1}});
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setDefaults({{"mdUseDLRange", c.useRange}, {"mdEachLoc", c.eachLoc}});
        const QString number = QString("Q%1").arg(++k);
        const int id = storeQuote(
            number,
            {{"FA0001", "1", "FA01", 5}, {"TO0002", "2", "TO02", 2}, {"FA0001", "1", "FA01", 1}});
        g_udtMiscCharge = {bvMiscChargeInformation()};
        g_udtMiscCharge[0].ChargeCode = "FRT";
        g_udtMiscCharge[0].Amount = 12.5;
        const Outcome out = transferQuote();
        EXPECT_TRUE(out.ok) << out.log.join("\n").toStdString();
        EXPECT_EQ(out.split, c.numbers.size() > 1);
        for (int i = 0; i < c.numbers.size(); ++i)
            EXPECT_EQ(orderLines(c.numbers[i]), c.lines[i]) << c.numbers[i].toStdString();
        EXPECT_EQ(orders(number + "%"), c.numbers.size());
        // The charges go to one order only: the first here (quote location 1, first range).
        EXPECT_EQ(erpScalar("SELECT COUNT(*) FROM \"OE0500\" d JOIN \"OE0520\" h ON "
                            "h.\"ORDUNIQ\"=d.\"ORDUNIQ\" WHERE h.\"ORDNUMBER\" LIKE ? AND "
                            "d.\"LINETYPE\"=2",
                            {number + "%"})
                      .toInt(),
                  1);
        EXPECT_TRUE(multiTrans(id).isEmpty());
        EXPECT_EQ(complete(id), 1);
        EXPECT_EQ(
            scalar("SELECT quACCPACNum FROM Quote WHERE QuoteID=?", {id}).toString().trimmed(),
            c.numbers.size() == 1 ? number : QString());
        EXPECT_TRUE(out.log.contains("Transfer of Order successful."));
    }
    g_udtMiscCharge.clear();
}

TEST_P(TransferRunTest, LinesOutsideEveryRangeStopBeforeAnythingIsSent) {
    addRow("DLocRange", {{"RName", "LOW"}, {"RStart", "1"}, {"REnd", "1"}, {"RType", 0}});
    setDefaults({{"mdUseDLRange", 1}, {"mdEachLoc", 1}, {"anUseQuoteNum", 1}});
    const int id = storeQuote("QOUT", {{"FA0001", "1", "FA01", 5}, {"TO0002", "3", "TO02", 2}});
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbOK);
    const Outcome out = transferQuote();
    EXPECT_FALSE(out.ok);
    EXPECT_TRUE(boxes.prompts().join("").contains("20"));
    EXPECT_EQ(orders("QOUT%"), 0);
    EXPECT_EQ(complete(id), 0);
    EXPECT_TRUE(out.log.contains("Transfer aborted."));

    // An unknown split mode stops it too.
    setDefaults({{"mdEachLoc", 7}});
    boxes.answer(ui::vbOK);
    EXPECT_FALSE(transferQuote().ok);
    EXPECT_EQ(orders("QOUT%"), 0);
}

TEST_P(TransferRunTest, FailingSecondOrderIsSentAgainWithoutTheFirst) {
    setDefaults({{"mdUseDLRange", 1}, {"mdEachLoc", 0}, {"anUseQuoteNum", 1}});
    const int id = storeQuote("QRETRY", {{"FA0001", "1", "FA01", 5}, {"ZZ9999", "2", "ZZ", 1}});
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK);
        g_bolAutoTransfer = true;
        g_bolAutoTransferError = false;
        const Outcome out = transferQuote();
        g_bolAutoTransfer = false;
        EXPECT_FALSE(out.ok);
        EXPECT_TRUE(g_bolAutoTransferError);
        ASSERT_EQ(out.orders.size(), 2);
        EXPECT_EQ(out.orders[0].outcome, transfer::OrderOutcome::Transferred);
        EXPECT_EQ(out.orders[1].outcome, transfer::OrderOutcome::Failed);
        EXPECT_TRUE(out.log.contains("** TRANSFER ERRORS **"));
    }
    EXPECT_EQ(orders("QRETRY%"), 1);
    EXPECT_EQ(multiTrans(id), QStringList{"1"});
    EXPECT_EQ(complete(id), 0);

    cnn().execute("UPDATE Details SET APItem='TO0002' WHERE QuoteID=? AND Line=20", {id});
    load(id);
    const Outcome again = transferQuote();
    EXPECT_TRUE(again.ok) << again.log.join("\n").toStdString();
    EXPECT_EQ(again.orders[0].outcome, transfer::OrderOutcome::AlreadyTransferred);
    EXPECT_TRUE(again.log.contains("Order for Location 1 has already been transferred."));
    EXPECT_EQ(orders("QRETRY%"), 2);
    EXPECT_TRUE(multiTrans(id).isEmpty());
    EXPECT_EQ(complete(id), 1);
}

TEST_P(TransferRunTest, FailedApprovalKeepsTheRecordedOrder) {
    setDefaults({{"ccDoCredit", 1}, {"anUseQuoteNum", 1}});
    const int id = storeQuote("QCRED", {{"FA0001", "1", "FA01", 5}});
    g_udtQuote.quOverCredit = true;
    g_udtQuote.quCrApproval = "SALES1";
    g_udtQuote.quCrApprPwd = "WRONGSECRET";
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbOK);
    const Outcome out = transferQuote();
    EXPECT_FALSE(out.ok);
    ASSERT_EQ(out.orders.size(), 1);
    EXPECT_EQ(out.orders[0].outcome, transfer::OrderOutcome::Incomplete);
    EXPECT_EQ(orders("QCRED"), 1);
    // Recorded before the approval, so a second transfer finds it made.
    EXPECT_EQ(scalar("SELECT quACCPACNum FROM Quote WHERE QuoteID=?", {id}).toString().trimmed(),
              "QCRED");
    EXPECT_TRUE(g_udtQuote.quCrApprPwd.isEmpty());
    EXPECT_FALSE(out.log.join("\n").contains("WRONGSECRET"));
    EXPECT_FALSE(boxes.prompts().join("\n").contains("WRONGSECRET"));
    EXPECT_EQ(complete(id), 0);
}

TEST(TransferLogNames, HostileNumbersStayInTheFolder) {
    const QDateTime at(QDate(2026, 1, 2), QTime(3, 4));
    const char* numbers[] = {"../../etc/passwd", "..", "A\\B:C*?", "/abs", "Q1\nQ2", ""};
    for (const char* n : numbers) {
        const QString name = transfer::logFileName(n, at);
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(name.contains('/'));
        EXPECT_FALSE(name.contains('\\'));
        EXPECT_FALSE(name.contains(".."));
        EXPECT_FALSE(name.startsWith('.'));
        EXPECT_TRUE(name.endsWith(" (20260102 0304) Transfer Log.txt"));
        EXPECT_TRUE(transfer::isTransferLogName(name));
    }
    EXPECT_FALSE(transfer::isTransferLogName("notes.txt"));
}

TEST(TransferLogFiles, DeleteAllKeepsOtherFiles) {
    const QString folder = QDir::temp().filePath("bv-transfer-logs-test");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    transfer::TransferLog log;
    ASSERT_TRUE(log.start(folder, folder, "../Q100"));
    log.write("line one");
    ASSERT_TRUE(log.end("1.0.0"));
    EXPECT_EQ(QFileInfo(log.path()).absolutePath(), QFileInfo(folder).absoluteFilePath());
    QFile other(folder + "/notes.txt");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    EXPECT_EQ(transfer::TransferLog::deleteAll(folder), 1);
    EXPECT_TRUE(QFile::exists(folder + "/notes.txt"));
    QDir(folder).removeRecursively();
}

BV_INSTANTIATE_ENGINES(TransferRunTest);

} // namespace
} // namespace bvtest
