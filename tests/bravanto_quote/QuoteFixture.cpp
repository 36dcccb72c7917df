/*
 * Resets the quote globals around each test and gives the tests short ways to write rows and read
 * single values. SetUp runs the program fixture first and then opens g_rsDefaults on the
 * connection; setConfigure replaces that recordset after changing the table. Quote rows go through
 * addRow, which builds its INSERT from a column map, while addLine writes to the global
 * g_rsDetails and itemLine just returns a map.
 */
#include "QuoteFixture.h"

#include "bravanto/quotedata/modGeneral_quote.h"

#include <QDate>

namespace bvtest {

void QuoteTest::SetUp() {
    ProgramTest::SetUp();
    // A skip or fatal failure in the base SetUp returns from that function alone, so it has to be
    // checked here before the connection is used.
    if (IsSkipped() || HasFatalFailure()) return;
    g_udtQuote = bvQuoteInformation();
    g_udtMiscCharge.clear();
    g_udtTaxInfo = common::TaxInformationArray();
    g_intTaxCount = 0;
    g_bolMultiCurrIC = true;
    g_rsDefaults.open("SELECT * FROM Defaults", cnn(), adodb::LockType::Optimistic);
}

void QuoteTest::TearDown() {
    g_udtQuote = bvQuoteInformation();
    g_udtMiscCharge.clear();
    ProgramTest::TearDown();
}

int QuoteTest::addQuote(const QString& number, const QVariantMap& columns) {
    QVariantMap all{{"QuoteNumber", number},  {"CustFrom", 0},
                    {"AccPacID", "1100"},     {"quDateEnter", QDate(2025, 3, 1)},
                    {"quUserEnter", "ADMIN"}, {"quCompany", "SAMINC"},
                    {"quLocation", "1"}};
    // Inserting under an existing key replaces its value, so the caller's columns win over the
    // defaults.
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        all.insert(it.key(), it.value());
    addRow("Quote", all);
    // The row is found again by its number, so a test should use each quote number once.
    return scalar("SELECT QuoteID FROM Quote WHERE QuoteNumber = ?", {number}).toInt();
}

QVariantMap QuoteTest::itemLine(int quoteId, int line, const QString& item,
                                const QVariantMap& columns) {
    QVariantMap all{{"QuoteID", quoteId},   {"Line", line},       {"deDType", 20},
                    {"deIType", 30},        {"ItemID", 0},        {"APItem", item},
                    {"deQuantity", 1},      {"deQuotedPrice", 2}, {"deManualPrice", false},
                    {"deConvFactor", 1},    {"deDiscount", 0},    {"deDiscPer", 0},
                    {"deHasItemCom", false}};
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        all.insert(it.key(), it.value());
    return all;
}

void QuoteTest::addRow(const QString& table, const QVariantMap& columns) {
    const QStringList names = columns.keys();
    // QVariantMap gives keys and values in the same key order, so each ? meets its own column: two
    // columns give "(a,b) VALUES (?,?)".
    cnn().execute("INSERT INTO " + table + " (" + names.join(",") + ") VALUES (" +
                      QStringList(names.size(), "?").join(",") + ")",
                  columns.values());
}

QVariant QuoteTest::scalar(const QString& sql, const QVariantList& parameters) {
    adodb::Recordset rs = cnn().query(sql, parameters);
    // The invalid QVariant returned here becomes 0 in toInt().
    if (rs.eof()) return {};
    return rs.field(0).value();
}

void QuoteTest::setConfigure(int mode) {
    g_rsDefaults = adodb::Recordset();
    cnn().execute("UPDATE Defaults SET Configure = ?", {mode});
    g_rsDefaults.open("SELECT * FROM Defaults", cnn(), adodb::LockType::Optimistic);
}

void QuoteTest::setAuthorities(const QStringList& authorities) {
    g_udtTaxInfo = common::TaxInformationArray();
    // The list counts from 0 and the tax positions from 1: the first authority goes to position 1.
    for (int k = 1; k <= authorities.size(); ++k)
        g_udtTaxInfo[k].Authority = authorities.at(k - 1);
    g_intTaxCount = short(authorities.size());
}

void QuoteTest::addLine(const QVariantMap& columns) {
    if (!g_rsDetails.isOpen()) {
        // ASSERT_TRUE leaves this helper but not the calling test.
        ASSERT_TRUE(modGeneral::Blank_DetailRecordset());
    }
    g_rsDetails.addNew();
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        g_rsDetails.setValue(it.key(), it.value());
    g_rsDetails.update();
}

} // namespace bvtest
