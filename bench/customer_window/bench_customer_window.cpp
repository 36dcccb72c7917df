// 1,000 own customers opened one after the other in the shown customer window (row read, boxes,
// code descriptions, tax grid, optional fields, the window painted), against the bare work of
// each: the customer's row and optional-field rows read, one ERP read of each record the window
// shows a description of (group, account set, price list, terms, tax group, rate type, the tax
// classes of the group's two authorities, the optional field and its value), and the same
// window painted again where the customer's open painted it. Goal: at most 2 times the bare
// work. Without a goal, the open against the bare reads alone, which paint nothing.
#include "ErpSetup.h"
#include "bench/common/BestOf.h"
#include "bench/common/Repaint.h"
#include "tests/program_support/ProgramFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/customerwindow/frmCustomer.h"
#include "editbox/TeskEditbox.h"

#include "platform/db/Recordset.h"
#include "platform/erp/Session.h"
#include "platform/erp/View.h"

#include <QApplication>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

constexpr int kCustomers = 1000;
constexpr int kRounds = 3;

struct Key {
    const char* field;
    QVariant value;
};

// One ERP record read by its key, one field taken.
QString erpRead(const char* view, const char* module, const QList<Key>& keys, const char* field) {
    auto v = currentSession().openView(view, module);
    for (const Key& k : keys)
        v->put(k.field, k.value);
    const QString value = v->read() ? v->get(field).toString() : QString();
    v->close();
    return value;
}

} // namespace

class CustomerWindowBench : public bvtest::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        cnn().execute("UPDATE Defaults SET Company = ?, mdOptFieldsAR = 1", {demoCompanyId()});
        g_rsDefaults = cnn().query("SELECT * FROM Defaults");
        g_strVersionAR = "60A";
        g_udtQuote = bvQuoteInformation();
        adodb::Transaction t(cnn());
        for (int n = 1; n <= kCustomers; ++n) {
            const int id = bvtest::addOwnCustomer(
                QString("OWN%1").arg(n, 5, 10, QChar('0')),
                {{"cuShortName", "Own"},         {"cuFullName", QString("Own customer %1").arg(n)},
                 {"cuAddress1", "12 Fir Street"}, {"cuCity", "Victoria"},
                 {"cuProvState", "BC"},           {"cuCountry", "Canada"},
                 {"cuGroupCode", "RTL"},          {"cuAccountSet", "CAD"},
                 {"cuCurCode", "CAD"},            {"cuPriceList", "RETAIL"},
                 {"cuTermsCode", "N30"},          {"cuTaxGroup", "BC"},
                 {"cuRateType", "SP"},            {"cuTaxClass1", "1"},
                 {"cuTaxClass2", "2"},            {"cuCustType", 1}});
            m_ids << id;
            cnn().execute("INSERT INTO OptFieldAR (CustomerID, OptField, ofType, ofValue, "
                          "ofLength) VALUES (?, 'CIGLEVEL', 1, 'GOLD', 10)",
                          {id});
        }
        t.commit();
    }
    void TearDown() override {
        g_rsDefaults.close();
        ProgramTest::TearDown();
    }

    // What showing one customer needs at the least.
    size_t bareCustomer(int id) {
        size_t seen = 0;
        adodb::Recordset row =
            cnn().query("SELECT * FROM Customer WHERE CustomerID = ?", {id});
        for (int f = 0; f < row.fieldCount(); ++f)
            seen += row.field(f).value().isNull() ? 0 : 1;
        adodb::Recordset options =
            cnn().query("SELECT * FROM OptFieldAR WHERE CustomerID = ?", {id});
        for (; !options.eof(); options.moveNext()) {
            const QString code = options.field("OptField").value().toString();
            seen += erpRead("CS0011", "CS", {{"OPTFIELD", code}}, "FDESC").size();
            seen += erpRead("CS0012", "CS",
                            {{"OPTFIELD", code}, {"VALUE", options.field("ofValue").value()}},
                            "VDESC")
                        .size();
        }
        seen += erpRead("AR0025", "AR", {{"IDGRP", "RTL"}}, "TEXTDESC").size();
        seen += erpRead("AR0013", "AR", {{"IDACCTSET", "CAD"}}, "TEXTDESC").size();
        seen += erpRead("IC0390", "IC", {{"PRICELIST", "RETAIL"}}, "DESC").size();
        seen += erpRead("AR0016", "AR", {{"CODETERM", "N30"}}, "TEXTDESC").size();
        seen += erpRead("TX0003", "TX", {{"GROUPID", "BC"}, {"TTYPE", 1}}, "DESC").size();
        seen += erpRead("CS0004", "CS", {{"RATETYPE", "SP"}}, "RATEDESC").size();
        for (const char* authority : {"GST", "PST"})
            seen += erpRead("TX0001", "TX",
                            {{"AUTHORITY", authority}, {"CLASSTYPE", 1}, {"CLASSAXIS", 1},
                             {"CLASS", 1}},
                            "DESC")
                        .size();
        return seen;
    }

    QList<int> m_ids;
};

TEST_P(CustomerWindowBench, OpenEveryCustomerInTurn) {
    frmCustomer w;
    w.show();
    QApplication::processEvents();
    const auto open = [&](int id) {
        w.Get_CustomerInfo(true, id);
        QApplication::processEvents(); // painted, as the user sees it
    };
    // What each open paints after the one before it, as the timed rounds open them.
    QList<bench::Paint> paints;
    for (int id : m_ids)
        paints << bench::recordPaint(w, [&] { open(id); });
    size_t seen = 0;
    const auto bareOne = [&](int id) { seen += bareCustomer(id); };
    // The open and its bare work with the paint, in turn, so that a machine that changes speed
    // meanwhile weighs on both.
    const auto openAll = [&] {
        for (int id : m_ids)
            open(id);
    };
    double program = 1e300, bareAndRepaint = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        program = std::min(program, bench::bestMs(1, openAll));
        bareAndRepaint = std::min(bareAndRepaint, bench::bareAndRepaintMs(paints, m_ids, bareOne));
    }
    ASSERT_EQ(w.lmeCustomerID->text(), QString("OWN%1").arg(kCustomers, 5, 10, QChar('0')));
    const double bare = bench::bestMs(kRounds, [&] {
        for (int id : m_ids)
            bareOne(id);
    });
    ASSERT_GT(seen, 0u);
    std::printf("%s, %d own customers opened in turn, best of %d\n",
                engine() == bvtest::Engine::PostgreSQL ? "PostgreSQL" : "SQLite", kCustomers,
                kRounds);
    bench::printRatio("open every customer", program, bareAndRepaint, 2, "bare reads and paint");
    bench::printRatio("the same, against the reads alone", program, bare, 0, "bare reads");
}

BV_INSTANTIATE_ENGINES(CustomerWindowBench);
