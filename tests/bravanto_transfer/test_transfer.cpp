// Quotes stored in the quote database sent to the ERP as orders: split modes, lines outside
// every range, a failing second order sent again, a failed credit approval, the log.
#include "TransferFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/modGeneral_quote.h"
#include "bravanto/transfer/ErpIntent.h"
#include "bravanto/transfer/QuoteTransfer.h"
#include "bravanto/transfer/modGeneral_transfer.h"

#include "platform/erp/Trace.h"
#include "platform/erp/View.h"
#include "platform/erpsim/Store.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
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

// The puts of the order views as the ERP was handed them.
class DetailPuts final : public erp::TraceObserver {
public:
    void called(const erp::TraceCall& call) override {
        if (call.kind != erp::TraceCall::Kind::Put || !call.view) return;
        if (call.view->viewId() == "OE0500") puts.append({call.text, call.value});
        if (call.view->viewId() == "OE0520") headerPuts.insert(call.text, call.value);
    }
    QList<QPair<QString, QVariant>> puts;
    QHash<QString, QVariant> headerPuts; // the last of each field
    // The values put into field on the lines of the given LINETYPE, in the order put.
    QVariantList of(int lineType, const QString& field) const {
        QVariantList values;
        int type = 0;
        for (const auto& [name, value] : puts) {
            if (name == "LINETYPE") type = value.toInt();
            if (type == lineType && name == field) values << value;
        }
        return values;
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
    addRow("DLocRange", {{"RName", "HIGH"}, {"RStart", "2"}, {"REnd", "2"}, {"RType", 0}});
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

// Either order of a split quote failing: the quote is complete only once both are made, whether
// its last order is made by the first run or by the one after.
TEST_P(TransferRunTest, AFailedOrderIsSentAgainWithoutTheOneMade) {
    setDefaults({{"mdUseDLRange", 1}, {"mdEachLoc", 0}, {"anUseQuoteNum", 1}});
    struct Case {
        const char* number;
        int failing; // the order (and line) whose item the ERP does not know
        QList<Line> lines;
    };
    const Case cases[] = {
        {"QRETRY", 1, {{"FA0001", "1", "FA01", 5}, {"ZZ9999", "2", "ZZ", 1}}},
        {"QFIRST", 0, {{"ZZ9999", "1", "ZZ", 5}, {"FA0001", "2", "FA01", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const QString number = c.number;
        const int failing = c.failing;
        const int id = storeQuote(number, c.lines);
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
            EXPECT_EQ(out.orders[1 - failing].outcome, transfer::OrderOutcome::Transferred);
            EXPECT_EQ(out.orders[failing].outcome, transfer::OrderOutcome::Failed);
            EXPECT_TRUE(out.log.contains("** TRANSFER ERRORS **"));
        }
        EXPECT_EQ(orders(number + "%"), 1);
        EXPECT_EQ(multiTrans(id), QStringList{QString::number(2 - failing)});
        EXPECT_EQ(complete(id), 0);

        cnn().execute("UPDATE Details SET APItem='TO0002' WHERE QuoteID=? AND Line=?",
                      {id, 10 * (failing + 1)});
        load(id);
        const Outcome again = transferQuote();
        EXPECT_TRUE(again.ok) << again.log.join("\n").toStdString();
        EXPECT_EQ(again.orders[1 - failing].outcome, transfer::OrderOutcome::AlreadyTransferred);
        EXPECT_TRUE(again.log.contains(
            QString("Order for Location %1 has already been transferred.").arg(2 - failing)));
        EXPECT_EQ(orders(number + "%"), 2);
        EXPECT_TRUE(multiTrans(id).isEmpty());
        EXPECT_EQ(complete(id), 1);
    }
}

// The approval goes to every order of a split quote, the last one as the first.
TEST_P(TransferRunTest, ApprovalReachesEveryOrderOfASplit) {
    setDefaults({{"ccDoCredit", 1}, {"anUseQuoteNum", 1}, {"mdUseDLRange", 1}, {"mdEachLoc", 0}});
    const int id = storeQuote("QAPP", {{"FA0001", "1", "FA01", 5}, {"TO0002", "2", "TO02", 2}});
    g_udtQuote.quOverCredit = true;
    g_udtQuote.quCrApproval = "SALES1";
    g_udtQuote.quCrApprPwd = "SALES1";
    ui::ScriptedResponder boxes;
    const Outcome out = transferQuote();
    EXPECT_TRUE(out.ok) << out.log.join("\n").toStdString();
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join("\n").toStdString();
    for (const QString number : {"QAPP-1", "QAPP-2"}) {
        SCOPED_TRACE(number.toStdString());
        EXPECT_EQ(erpScalar("SELECT \"APPROVEBY\" FROM \"OE0520\" WHERE \"ORDNUMBER\"=?", {number})
                      .toString()
                      .trimmed(),
                  "SALES1");
        EXPECT_EQ(
            erpScalar("SELECT \"ONHOLD\" FROM \"OE0520\" WHERE \"ORDNUMBER\"=?", {number}).toInt(),
            0);
    }
    // The approval stays valid for any later run.
    EXPECT_EQ(g_udtQuote.quCrApprPwd, "SALES1");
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
    // The approval is still to make: the retry needs the approver's password.
    EXPECT_EQ(g_udtQuote.quCrApprPwd, "WRONGSECRET");
    EXPECT_FALSE(out.log.join("\n").contains("WRONGSECRET"));
    EXPECT_FALSE(boxes.prompts().join("\n").contains("WRONGSECRET"));
    EXPECT_EQ(complete(id), 0);
}

// A record of an order about to be made, written again (a later run's), replaces the one before
// whatever state it was in, and leaves the records of the quote's other orders alone.
// A record whose order was never made is replaced or removed; that of a made order stays for
// good, and is never written over.
TEST_P(TransferRunTest, AnOrderRecordIsReplacedUntilItsOrderIsMade) {
    namespace intent = transfer::intent;
    const auto kind = intent::Kind::Order;
    intent::write(kind, 7, "1", "ORD-A", "1100");
    intent::write(kind, 7, "2", "ORD-B", "1100");
    intent::write(kind, 7, "3", "ORD-C", "1100");
    intent::setMade(kind, 7, "1");
    intent::setDone(kind, 7, "3");
    intent::write(kind, 7, "2", "ORD-D", "1200");
    for (const char* made : {"1", "3"}) {
        SCOPED_TRACE(made);
        EXPECT_ANY_THROW(intent::write(kind, 7, made, "ORD-E", "1200"));
        intent::remove(kind, 7, made);
    }
    const auto second = intent::find(kind, 7, "2");
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->number, "ORD-D");
    EXPECT_EQ(second->customer, "1200");
    EXPECT_EQ(second->state, intent::State::Sending);
    EXPECT_EQ(intent::madeNumbers(kind, 7), (QStringList{"ORD-A", "ORD-C"}));
    EXPECT_EQ(intent::find(kind, 7, "3")->state, intent::State::Done);
    intent::remove(kind, 7, "2");
    EXPECT_FALSE(intent::find(kind, 7, "2").has_value());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ErpIntent").toInt(), 2);
}

// Split by location: each order carries the taxes of its own lines; the quote's comment lines
// reach the first order's comment in Line order, whatever order they were stored in.
TEST_P(TransferRunTest, SplitOrdersCarryTheirOwnTaxesAndTheCommentsInLineOrder) {
    setDefaults({{"mdUseDLRange", 1}, {"mdEachLoc", 0}, {"anUseQuoteNum", 1}});
    const int id = storeQuote(
        "QTAX", {{"FA0001", "1", "FA01", 4}, {"TO0002", "2", "TO02", 2}},
        {{"quTaxClass1", "1"}, {"quTaxClass2", "1"}, {"quCommNote", 1}, {"quNotes", "  "}});
    cnn().execute("UPDATE Details SET deTaxClass1='1', deTaxClass2='1' WHERE QuoteID=? AND "
                  "Line=10",
                  {id});
    cnn().execute("UPDATE Details SET deTaxClass1='2', deTaxClass2='2' WHERE QuoteID=? AND "
                  "Line=20",
                  {id});
    addRow("Details", {{"QuoteID", id}, {"Line", 30}, {"deDType", 21}, {"deComment", " Café "}});
    addRow("Details", {{"QuoteID", id}, {"Line", 5}, {"deDType", 21}, {"deComment", "first"}});
    addRow("Details", {{"QuoteID", id}, {"Line", 1}, {"deDType", 21}, {"deComment", " "}});
    load(id);
    short authorities = 0;
    modGeneral::Get_TaxAuthorities("BC", g_udtTaxInfo, authorities);
    ASSERT_EQ(g_udtTaxInfo[1].Authority.trimmed(), "GST");
    DetailPuts trace;
    g_objSession->setTraceObserver(&trace);
    const Outcome out = transferQuote();
    g_objSession->setTraceObserver(nullptr);
    g_udtTaxInfo = common::TaxInformationArray();
    ASSERT_TRUE(out.ok) << out.log.join("\n").toStdString();

    const auto header = [&](const char* field, const QString& number) {
        return erpScalar(QString("SELECT \"%1\" FROM \"OE0520\" WHERE \"ORDNUMBER\"=?").arg(field),
                         {number});
    };
    // 4 x 4.25 taxed at 5% and 7%; 2 x 4.25 in the exempt class.
    EXPECT_EQ(header("TAUTH1", "QTAX-1").toString().trimmed(), "GST");
    EXPECT_DOUBLE_EQ(header("TBASE1", "QTAX-1").toDouble(), 17.0);
    EXPECT_DOUBLE_EQ(header("TAMOUNT1", "QTAX-1").toDouble(), 0.85);
    EXPECT_DOUBLE_EQ(header("TAMOUNT2", "QTAX-1").toDouble(), 1.19);
    EXPECT_EQ(header("TAUTH1", "QTAX-2").toString().trimmed(), "GST");
    EXPECT_DOUBLE_EQ(header("TBASE1", "QTAX-2").toDouble(), 8.5);
    EXPECT_DOUBLE_EQ(header("TAMOUNT1", "QTAX-2").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(header("TAMOUNT2", "QTAX-2").toDouble(), 0.0);
    EXPECT_EQ(header("COMMENT", "QTAX-1").toString(), "first\r\nCafé");
    EXPECT_EQ(header("COMMENT", "QTAX-2").toString(), "");
    // A later order is handed the notes as held, blank ones too.
    EXPECT_EQ(trace.headerPuts.value("COMMENT").toString(), "  ");
}

// Quantities to verify: a line short of its quantity sends what there is and makes the quote a
// back order (a new quote with the rest when the company asks for one), never complete. An own
// item goes whole, so the back order owes nothing of it; a line with nothing to send now stays
// out of the order, its log ending as every line's.
TEST_P(TransferRunTest, ShortLinesMakeABackOrder) {
    for (const int backOrder : {1, 0}) {
        SCOPED_TRACE(backOrder);
        setDefaults({{"mdQtyVerify", 1}, {"mdBackOrder", backOrder}, {"anUseQuoteNum", 1}});
        const QString number = QString("QBO%1").arg(backOrder);
        const int id = storeQuote(number, {{"FA0001", "1", "FA01", 5},
                                           {"TO0002", "1", "TO02", 2},
                                           {"PW0003", "1", "PW", 1},
                                           {"EL0015", "1", "EL", 2}});
        for (const auto& [line, sent] : {std::pair{10, 3}, {20, 0}, {30, 1}, {40, 0}})
            cnn().execute("UPDATE Details SET deQtyTransfer=? WHERE QuoteID=? AND Line=?",
                          {sent, id, line});
        cnn().execute("UPDATE Details SET deIType=31 WHERE QuoteID=? AND Line=40", {id});
        // Nothing of line 20's item is on hand: its stock check, when the transfer asks again,
        // still finds nothing to send.
        setOnHand("TO0002", "1", 0);
        load(id);
        // Held by the window as it holds a quote's lines: read, then off the connection.
        g_rsDetails = rows("Details", "QuoteID", id, "Line");
        g_rsDetails.disconnect();
        const Outcome out = transferQuote();
        g_rsDetails = adodb::Recordset();
        EXPECT_TRUE(out.ok) << out.log.join("\n").toStdString();
        // The line with nothing to send now stays out of the order.
        EXPECT_EQ(orderLines(number), 3);
        EXPECT_EQ(out.log.count("Item Detail transfer successful."), 4);
        const auto sent = [&](const char* field) {
            return erpScalar(QString("SELECT d.\"%1\" FROM \"OE0500\" d JOIN \"OE0520\" h ON "
                                     "h.\"ORDUNIQ\"=d.\"ORDUNIQ\" WHERE h.\"ORDNUMBER\"=? AND "
                                     "d.\"ITEM\"='FA0001'")
                                 .arg(field),
                             {number})
                .toDouble();
        };
        EXPECT_EQ(sent("QTYORDERED"), 3);
        EXPECT_EQ(sent("ORIGQTY"), 5);
        EXPECT_EQ(complete(id), 0);
        const QVariant copy = scalar("SELECT QuoteID FROM Quote WHERE quBOfor=?", {id});
        EXPECT_EQ(copy.isValid(), backOrder == 1);
        if (copy.isValid()) {
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM Details WHERE QuoteID=?", {copy}).toInt(), 2);
        }
    }
}

// The ERP made the order but the quote cannot record it: the order is named in a box and the
// log, and the run fails, so the log is kept.
TEST_P(TransferRunTest, AFailedRecordNamesTheCreatedOrder) {
    setDefaults({{"anUseQuoteNum", 1}});
    const int id = storeQuote("QREC", {{"FA0001", "1", "FA01", 5}});
    refuseQuoteUpdatesOf("quACCPACNum");
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbOK).answer(ui::vbOK);
    const Outcome out = transferQuote();
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(orders("QREC"), 1);
    ASSERT_EQ(out.orders.size(), 1);
    EXPECT_EQ(out.orders[0].number, "QREC");
    EXPECT_EQ(out.orders[0].outcome, transfer::OrderOutcome::Failed);
    EXPECT_TRUE(boxes.prompts().join("\n").contains("Order QREC was created"));
    EXPECT_TRUE(out.log.join("\n").contains("Order QREC was created"));
    EXPECT_FALSE(out.log.contains("Transfer of Order successful."));
    EXPECT_EQ(complete(id), 0);
}

// The order goes to the warehouse add-on after it is recorded; an add-on that cannot take it
// gets the warning box and the order still counts as made.
TEST_P(TransferRunTest, WarehouseHandOver) {
    setDefaults({{"mdToWMS", 1}, {"anUseQuoteNum", 1}});
    for (const bool active : {true, false}) {
        SCOPED_TRACE(active);
        if (active) g_objSession->store().setRelease("WM", "60A");
        g_objSession->signOn(g_objSession->userId(), g_objSession->userId(), demoCompanyId(),
                             QDate::currentDate());
        const QString number = active ? "QWMS1" : "QWMS0";
        const int id = storeQuote(number, {{"FA0001", "1", "FA01", 5}});
        ui::ScriptedResponder boxes;
        if (!active) boxes.answer(ui::vbOK);
        const Outcome out = transferQuote();
        EXPECT_TRUE(out.ok) << out.log.join("\n").toStdString();
        QStringList titles;
        for (const ui::RecordedBox& box : boxes.boxes())
            titles << box.title;
        EXPECT_EQ(titles, active ? QStringList() : QStringList{"WMS Transfer Error"});
        const auto at = [&](const QString& line) { return out.log.indexOf(line); };
        EXPECT_LT(at("Committing the Order header."), at("Sending the order to WMS."));
        EXPECT_LT(at("Sending the order to WMS."),
                  at("Sage Accpac has validated Order " + number + "."));
        EXPECT_EQ(
            scalar("SELECT quACCPACNum FROM Quote WHERE QuoteID=?", {id}).toString().trimmed(),
            number);
        EXPECT_EQ(complete(id), 1);
        if (active) {
            EXPECT_EQ(erpScalar("SELECT \"RBMODE\" FROM \"OE0520\" WHERE \"ORDNUMBER\"=?", {number})
                          .toInt(),
                      1);
        }
        g_objSession->store().setRelease("WM", "");
    }
}

// A foreign quote without a rate type takes the company's type and the rate that serves the
// quote's rate date (a later rate where the ERP allows it); with none the order stops.
TEST_P(TransferRunTest, ForeignQuoteTakesTheRateThatServesItsRateDate) {
    setDefaults({{"anUseQuoteNum", 1}});
    const double november =
        erpScalar("SELECT \"RATE\" FROM \"CS0006\" WHERE \"SOURCECUR\"='USD' AND "
                  "\"RATETYPE\"='SP' ORDER BY \"RATEDATE\" LIMIT 1 OFFSET 1") // 1 November 2023
            .toDouble();
    ASSERT_GT(november, 0);
    struct Case {
        const char* number;
        QDate rateDate;
        bool ok;
    };
    for (const Case& c :
         {Case{"QUSD1", QDate(2023, 10, 15), true}, Case{"QUSD2", QDate(2030, 1, 1), false}}) {
        SCOPED_TRACE(c.number);
        storeQuote(c.number, {{"FA0001", "1", "FA01", 1}},
                   {{"quCurCode", "USD"}, {"quSourceCurr", "USD"}, {"quRateDate", c.rateDate}});
        ui::ScriptedResponder boxes;
        if (!c.ok) boxes.answer(ui::vbOK);
        const Outcome out = transferQuote();
        EXPECT_EQ(out.ok, c.ok) << out.log.join("\n").toStdString();
        EXPECT_EQ(orders(c.number), c.ok ? 1 : 0);
        if (!c.ok) continue;
        EXPECT_EQ(g_udtQuote.quRateType.trimmed(), "SP");
        EXPECT_FLOAT_EQ(
            erpScalar("SELECT \"ORRATE\" FROM \"OE0520\" WHERE \"ORDNUMBER\"=?", {c.number})
                .toFloat(),
            float(november));
    }
}

// A quote's own rate goes to the order as the quote holds it, to the rate's seventh decimal.
TEST_P(TransferRunTest, AQuotesOwnRateGoesWhole) {
    setDefaults({{"anUseQuoteNum", 1}});
    storeQuote("QUSD7", {{"FA0001", "1", "FA01", 1}},
               {{"quCurCode", "USD"},
                {"quSourceCurr", "USD"},
                {"quRateType", "SP"},
                {"quRateEx", 17.1234567},
                {"quRateDate", QDate(2023, 10, 15)}});
    const Outcome out = transferQuote();
    ASSERT_TRUE(out.ok) << out.log.join("\n").toStdString();
    EXPECT_DOUBLE_EQ(
        erpScalar("SELECT \"ORRATE\" FROM \"OE0520\" WHERE \"ORDNUMBER\"='QUSD7'").toDouble(),
        17.1234567);
}

// What an item line and a charge line hand the ERP: a charge of more than single precision
// holds goes to the cent, a price equal to the list price is no override, a line without a
// tax-included value leaves it to the ERP, and the fields only the known releases have are put
// only for them.
TEST_P(TransferRunTest, ItemAndChargeLinesPutTheQuoteFigures) {
    setDefaults({{"anUseQuoteNum", 1}});
    for (const char* price : {"BASEPRICE", "DBASEPRICE"})
        g_objSession->store().execute(
            QString("UPDATE \"IC0480\" SET \"%1\"=2.10 WHERE \"ITEMNO\"='FA0001' AND "
                    "\"PRICELIST\"='RETAIL' AND \"CURRENCY\"='CAD'")
                .arg(price),
            {});
    for (const QString& release : {QString("60A"), QString("52A"), QString("")}) {
        SCOPED_TRACE(release.toStdString());
        setRelease("OE", release.isEmpty() ? QString("60A") : release);
        const QString number = "QFIG" + release;
        const int id = storeQuote(number, {{"FA0001", "1", "FA01", 3}});
        cnn().execute("UPDATE Details SET deQuotedPrice=2.10, deDiscPer=5, deCustItem='C-7', "
                      "deTaxIncl1=NULL, deTaxIncl2='1', deDesc=' Padded ' WHERE QuoteID=?",
                      {id});
        load(id);
        short authorities = 0;
        modGeneral::Get_TaxAuthorities("BC", g_udtTaxInfo, authorities);
        bvMiscChargeInformation charge;
        charge.ChargeCode = "FRT";
        charge.Amount = 262144.01;
        g_udtMiscCharge = {charge};
        // The older scheme's optional amount of the order header.
        const bool older = release == "52A";
        setDefaults({{"mdOptFieldsOE", older ? 1 : 0}});
        addRow(
            "OptionalOE52",
            {{"QuoteID", id}, {"optNumber", 8}, {"optName", "Deposit"}, {"optValue", "262144.01"}});
        adodb::Recordset optional = rows("OptionalOE52", "QuoteID", id);
        DetailPuts trace;
        g_objSession->setTraceObserver(&trace);
        Outcome out;
        transfer::Host host;
        host.log = [&](const QString& line) { out.log << line; };
        transfer::QuoteTransfer run(host, release, &optional);
        out.ok = run.run(out.split);
        g_objSession->setTraceObserver(nullptr);
        g_udtMiscCharge.clear();
        g_udtTaxInfo = common::TaxInformationArray();
        EXPECT_TRUE(out.ok) << out.log.join("\n").toStdString();

        EXPECT_EQ(trace.of(2, "EXTINVMISC"), QVariantList{262144.01});
        EXPECT_EQ(trace.of(2, "TBASE1"), QVariantList{262144.01});
        EXPECT_EQ(trace.of(1, "PRICEOVER"), QVariantList{0});
        EXPECT_TRUE(trace.of(1, "PRIUNTPRC").isEmpty());
        EXPECT_DOUBLE_EQ(trace.of(1, "UNITPRICE").value(0).toDouble(), 2.10);
        EXPECT_TRUE(trace.of(1, "TINCLUDED1").isEmpty());
        EXPECT_EQ(trace.of(1, "TINCLUDED2"), QVariantList{true});
        const bool known = !release.isEmpty();
        EXPECT_EQ(trace.of(1, "DISCPER").size(), known ? 1 : 0);
        EXPECT_EQ(trace.of(1, "CUSTITEMNO").size(), known ? 1 : 0);
        EXPECT_EQ(trace.headerPuts.value("OPTAMT"), older ? QVariant(262144.01) : QVariant());
        // The description goes to the log as the line holds it.
        EXPECT_TRUE(out.log.join("\n").contains(",  Padded .")) << out.log.join("\n").toStdString();
    }
}

// Without a currency to look for its prices in, a line's price is no override: the line goes
// out with its quoted price, and the order is made.
TEST_P(TransferRunTest, ALineWhosePricesCannotBeLookedForIsNoOverride) {
    setDefaults({{"anUseQuoteNum", 1}});
    storeQuote("QNOCUR", {{"FA0001", "1", "FA01", 2}});
    // A quote without a currency of its own, where the ERP keeps prices in several.
    g_udtQuote.quCurCode.clear();
    DetailPuts trace;
    g_objSession->setTraceObserver(&trace);
    const Outcome out = transferQuote();
    g_objSession->setTraceObserver(nullptr);
    EXPECT_TRUE(out.ok) << out.log.join("\n").toStdString();
    EXPECT_EQ(orders("QNOCUR"), 1);
    EXPECT_EQ(trace.of(1, "PRICEOVER"), QVariantList{0});
    EXPECT_TRUE(trace.of(1, "PRIUNTPRC").isEmpty());
}

// The order's address comes from its row: a bill-to address whose row is gone fails the order
// in the general box, naming the header step, and nothing of it reaches the ERP.
TEST_P(TransferRunTest, AnAddressWithoutItsRowFailsTheOrder) {
    setDefaults({{"anUseQuoteNum", 1}});
    storeQuote("QNOBILL", {{"FA0001", "1", "FA01", 1}}, {{"BillToID", 999999}});
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbOK);
    const Outcome out = transferQuote();
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(orders("QNOBILL%"), 0);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].title, "Bravanto Error");
    EXPECT_TRUE(
        boxes.boxes()[0].prompt.contains("Information: Start the transfer of the order header."))
        << boxes.boxes()[0].prompt.toStdString();
}

// The cancels of the order views, in the order made.
class OrderViewCancels final : public erp::TraceObserver {
public:
    void called(const erp::TraceCall& call) override {
        if (call.kind != erp::TraceCall::Kind::Cancel || !call.view) return;
        const QString id = call.view->viewId();
        if (id == "OE0500" || id == "OE0520") cancelled << id;
    }
    QStringList cancelled;
};

// An order an earlier run made is passed over without touching the views; the order sent has
// both cancelled after it, details first.
TEST_P(TransferRunTest, OnlyAnOrderSentCancelsTheViews) {
    setDefaults({{"mdUseDLRange", 1}, {"mdEachLoc", 0}, {"anUseQuoteNum", 1}});
    const int id = storeQuote("QCANCEL", {{"FA0001", "1", "FA01", 1}, {"TO0002", "2", "TO02", 1}});
    addRow("MultiTrans", {{"QuoteID", id}, {"RName", "1"}});
    OrderViewCancels trace;
    g_objSession->setTraceObserver(&trace);
    const Outcome out = transferQuote();
    g_objSession->setTraceObserver(nullptr);
    ASSERT_TRUE(out.ok) << out.log.join("\n").toStdString();
    EXPECT_EQ(orders("QCANCEL-%"), 1);
    EXPECT_EQ(trace.cancelled, (QStringList{"OE0500", "OE0520"}));
}

// A number optional field of the order goes whole: a single would make 1234567.89 of the
// quote 1234567.875 in the ERP.
TEST_P(TransferRunTest, ANumberOptionalFieldGoesWhole) {
    setRelease("OE", "60A");
    setDefaults({{"mdOptFieldsOE", 1}, {"anUseQuoteNum", 1}});
    const int id = storeQuote("QOPT6", {{"FA0001", "1", "FA01", 1}});
    addRow("OptFieldOE", {{"QuoteID", id}, {"OptField", "WEIGHT"}, {"ofType", 6},
                          {"ofValue", "1234567.89"}});
    load(id);
    adodb::Recordset optional = rows("OptFieldOE", "QuoteID", id);
    transfer::Host host;
    QStringList log;
    host.log = [&](const QString& line) { log << line; };
    transfer::QuoteTransfer run(host, "60A", &optional);
    bool split = false;
    ASSERT_TRUE(run.run(split)) << log.join("\n").toStdString();
    EXPECT_DOUBLE_EQ(erpScalar("SELECT \"VALIFNUM\" FROM \"OE0522\" WHERE \"OPTFIELD\"='WEIGHT'")
                         .toDouble(),
                     1234567.89);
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

// Two workstations transfer one quote within one minute, into one log folder: the first run's
// log keeps the minute's name, the later one takes a name of its own, and neither writes into
// the other's file. Both are logs to "Delete All".
TEST(TransferLogFiles, RunsOfOneQuoteInOneMinuteKeepTheirOwnLogs) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString dir = folder.path();
    transfer::TransferLog first, second;
    QDateTime minute;
    // Both started within one minute; a start that crossed into the next one is made again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        for (const QString& name : QDir(dir).entryList(QDir::Files))
            QFile::remove(dir + "/" + name);
        minute = QDateTime::currentDateTime();
        ASSERT_TRUE(first.start(dir, dir, "Q7"));
        ASSERT_TRUE(second.start(dir, dir, "Q7"));
        if (QFileInfo(first.path()).fileName() == transfer::logFileName("Q7", minute) &&
            QFileInfo(second.path()).fileName() == transfer::logFileName("Q7", minute, 2))
            break;
        first.end("1.0.0");
        second.end("1.0.0");
    }
    first.write("The first run's line.");
    second.write("The second run's line.");
    first.write("The first run's last line.");
    ASSERT_TRUE(second.end("1.0.0"));
    ASSERT_TRUE(first.end("1.0.0"));
    EXPECT_EQ(QFileInfo(first.path()).fileName(), transfer::logFileName("Q7", minute));
    EXPECT_EQ(QFileInfo(second.path()).fileName(), transfer::logFileName("Q7", minute, 2));
    EXPECT_TRUE(second.path().endsWith(") Transfer Log (2).txt")) << second.path().toStdString();
    const auto text = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    const QString one = text(first.path()), two = text(second.path());
    EXPECT_TRUE(one.startsWith("Bravanto Transfer Log")) << one.toStdString();
    EXPECT_TRUE(one.contains("The first run's line.\nThe first run's last line.\n"))
        << one.toStdString();
    EXPECT_FALSE(one.contains("second run"));
    EXPECT_TRUE(two.startsWith("Bravanto Transfer Log")) << two.toStdString();
    EXPECT_TRUE(two.contains("The second run's line."));
    EXPECT_FALSE(two.contains("first run"));
    for (const QString& log : {one, two})
        EXPECT_EQ(log.count("Created using BV Version: "), 1);
    EXPECT_TRUE(transfer::isTransferLogName(transfer::logFileName("Q7", minute, 12)));
    EXPECT_FALSE(transfer::isTransferLogName("Q7 (20260102 0304) Transfer Log (x).txt"));
    EXPECT_EQ(transfer::TransferLog::deleteAll(dir), 2);
}

BV_INSTANTIATE_ENGINES(TransferRunTest);

} // namespace
} // namespace bvtest
