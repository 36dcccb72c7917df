/*
 * Builds the surroundings a report library test runs in and takes them down again. SetUp opens a
 * connection to the test database, installs the demo company under a temporary directory, signs a
 * session on and then stores both in the library's globals. Those globals hold plain pointers
 * while the fixture owns the objects, so TearDown empties the globals before it destroys what they
 * point to. The add functions write rows and ERP records through the same connection and session
 * that the library sees.
 */
#include "ReportLibFixture.h"

#include "report/modGeneral.h"
#include "tests/common/DemoCompany.h"
#include "tests/common/QuoteSchema.h"

#include "platform/erp/Session.h"
#include "platform/erpsim/Catalogue.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace bvtest {
namespace {

const QString kCompany = QStringLiteral("SAMINC");

// These globals outlast a single test in the same process, so a value left set would reach the
// next one.
void clearContext() {
    using namespace bvreport;
    g_objSession = nullptr;
    g_cnnBV = nullptr;
    g_intEngine = 0;
    g_bolWinXP = false;
    g_bolMultiCurr = false;
    for (adodb::Recordset* rs : {&g_rsQuoteStatus, &g_rsQuoteType, &g_rsQuoteConfid, &g_rsReasons,
                                 &g_rsDefaults, &g_rsDetails})
        *rs = adodb::Recordset();
    g_udtTaxInfo = common::TaxInformationArray();
    g_intTaxCount = 0;
    g_udtQuote = bvQuoteInformation();
    g_udtMiscCharge.clear();
    for (QString* v :
         {&g_strVersionAR, &g_strVersionAP, &g_strVersionIC, &g_strVersionGL, &g_strVersionOE})
        v->clear();
}

} // namespace

void ReportLibTest::SetUp() {
    DbEngineTest::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so it has to be
    // asked for here before db() is used.
    if (IsSkipped() || HasFatalFailure()) return;
    m_connection = std::make_unique<adodb::Connection>();
    m_connection->open(db().connectionParameters());

    const QString erpDir = tempRoot() + "/erp";
    QDir().mkpath(erpDir);
    // Neither the installation nor the sign-on below takes a path, so the directory has to be set
    // before both.
    erp::Session::setInstallationDir(erpDir);
    ASSERT_TRUE(bvtest::installDemoCompany(kCompany));
    m_session = std::make_unique<erp::Session>();
    m_session->signOn("ADMIN", "ADMIN", kCompany, QDate::currentDate());

    clearContext();
    bvreport::g_objSession = m_session.get();
    bvreport::g_cnnBV = m_connection.get();
    bvreport::g_intEngine = m_connection->engine();
}

const DatabaseTemplate* ReportLibTest::databaseTemplate() const {
    return &quoteSchema();
}

void ReportLibTest::TearDown() {
    clearContext();
    // reset() accepts an empty pointer, so this also works after a SetUp that returned early.
    m_session.reset();
    m_connection.reset();
    erp::Session::setInstallationDir(QString());
    DbEngineTest::TearDown();
}

erp::sim::Store& ReportLibTest::store() {
    return m_session->store();
}

void ReportLibTest::addGapTaxGroup() {
    // AUTHORITY2 is not given, which leaves a gap at position 2: a look-up that stopped at the
    // first blank place would miss PST.
    addErpRecord("TX0003", {{"GROUPID", "GAP"},
                            {"TTYPE", 1},
                            {"DESC", "Gap"},
                            {"AUTHORITY1", "GST"},
                            {"AUTHORITY3", "PST"},
                            {"TAXABLE3", 1}});
}

void ReportLibTest::addErpRecord(const QString& viewId, const QVariantMap& values) {
    try {
        store().insertRecord(*erp::sim::Catalogue::instance().view(viewId), values);
    } catch (const erp::sim::StoreFailure& f) {
        // FAIL() returns only from this function; the calling test goes on unless it checks for a
        // fatal failure itself.
        FAIL() << viewId.toStdString() << ": " << f.description.toStdString();
    }
}

void ReportLibTest::setErpRecord(const QString& viewId, const QVariantMap& values) {
    store().updateOnlyRecord(*erp::sim::Catalogue::instance().view(viewId), values);
}

int ReportLibTest::addRow(const QString& table, const QVariantMap& columns, const QString& key) {
    // keys() and values() both run in ascending key order, so names and bound values match by
    // position: {b: 2, a: 1} gives (a,b) VALUES (?,?) with 1 and 2. Table and column names go into
    // the SQL text as they are.
    const QStringList names = columns.keys();
    cnn().execute("INSERT INTO " + table + " (" + names.join(",") + ") VALUES (" +
                      QStringList(names.size(), "?").join(",") + ")",
                  columns.values());
    if (key.isEmpty()) return 0;
    // The highest key is the new row's as long as keys grow with each insert and nothing else
    // writes to the table in between.
    adodb::Recordset rs = cnn().query("SELECT MAX(" + key + ") FROM " + table);
    return rs.field(0).toInt();
}

int ReportLibTest::addQuote(const QString& number, const QVariantMap& columns) {
    QVariantMap all{{"QuoteNumber", number},  {"CustFrom", 0},
                    {"AccPacID", "1100"},     {"quDateEnter", QDate(2025, 3, 1)},
                    {"quUserEnter", "ADMIN"}, {"quCompany", kCompany},
                    {"quLocation", "1"}};
    // insert() replaces a value already under its key, so the caller's columns win over the
    // defaults. Keys are case sensitive: "custfrom" would add a second column, not replace
    // "CustFrom".
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        all.insert(it.key(), it.value());
    return addRow("Quote", all, "QuoteID");
}

int ReportLibTest::ownItem(const QString& number, bool exported, const QString& unit) {
    return addRow("Items",
                  {{"ItemNumber", number},
                   {"itDesc", "Own widget"},
                   {"itStockUnit", unit},
                   {"itStructureCode", "STD"},
                   {"itCategory", "FAST"},
                   {"itAccountSet", "STD"},
                   {"itPriceList", "RETAIL"},
                   {"itWeight", 0},
                   {"itTaxAdded", 0},
                   {"Exported", exported ? 1 : 0}},
                  "ItemID");
}

void ReportLibTest::itemPrice(int item, const QString& currency, const QString& list,
                              double price) {
    addRow("IPricing", {{"ItemID", item},
                        {"ipCurrency", currency},
                        {"ipPriceList", list},
                        {"ipBasePrice", price}});
}

} // namespace bvtest
