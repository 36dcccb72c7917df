#include "PricingFixture.h"

#include "platform/erpsim/Catalogue.h"
#include "platform/erpsim/Store.h"
#include "platform/settings/UserSettings.h"

namespace bvtest {

void PricingTest::SetUp() {
    ProgramTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    g_strVersionIC = "60A";
    g_bolUseLowest = false;
    g_udtQuote = bvQuoteInformation();
    g_udtQuote.CustFrom = 0;
    g_udtQuote.AccPacID = "9000";
    g_udtQuote.quDateEnter = QDateTime(QDate(2025, 6, 15), QTime(0, 0));
    g_udtQuote.quPriceList = "PXL";
    g_udtQuote.quLocation = "1";
    g_udtQuote.quCurCode = "CAD";
    insert("IC0310", {{"ITEMNO", "PX100"},
                      {"FMTITEMNO", "PX-100"},
                      {"DESC", "Test item"},
                      {"CATEGORY", "PXC"},
                      {"DEFPRICLST", "PXD"},
                      {"STOCKUNIT", "EA"}});
    setDefaults(0, QVariant(), 0);
}

void PricingTest::TearDown() {
    g_strVersionIC.clear();
    g_udtQuote = bvQuoteInformation();
    g_bolUseLowest = false;
    ProgramTest::TearDown();
}

void PricingTest::insert(const QString& viewId, const QVariantMap& values) {
    g_objSession->store().insertRecord(*erp::sim::Catalogue::instance().view(viewId), values);
}

void PricingTest::clear(const QString& viewId) {
    erp::sim::Store& store = g_objSession->store();
    store.execute("DELETE FROM " + store.quoted(viewId), {});
}

void PricingTest::price(const QString& priceList, const QVariantMap& extra) {
    QVariantMap r{
        {"CURRENCY", "CAD"}, {"ITEMNO", "PX100"}, {"PRICELIST", priceList}, {"PRICETYPE", 1},
        {"PRICEBASE", 1},    {"PRICEFMT", 1},     {"BASEPRICE", 100},       {"DBASEPRICE", 100},
        {"MARKUPCOST", 60},  {"PRCNTLVL1", 10},   {"PRCNTLVL2", 20},        {"PRCNTLVL3", 30},
        {"PRCNTLVL4", 40},   {"PRCNTLVL5", 50},   {"BPRICETYPE", 1},        {"BASEUNIT", "EA"},
        {"DBASEUNIT", "EA"}, {"BASECONV", 1},     {"DBASECONV", 1}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        r.insert(it.key(), it.value());
    insert("IC0480", r);
}

void PricingTest::itemContract(const QVariantMap& extra) {
    QVariantMap r{{"CUSTNO", "9000"}, {"PRICEBY", 2}, {"ITEMNO", "PX100"}, {"PRICELIST", "PXL"}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        r.insert(it.key(), it.value());
    insert("IC0274", r);
}

void PricingTest::categoryContract(const QVariantMap& extra) {
    QVariantMap r{{"CUSTNO", "9000"}, {"PRICEBY", 1}, {"CATEGORY", "PXC"}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        r.insert(it.key(), it.value());
    insert("IC0274", r);
}

void PricingTest::location() {
    insert("IC0290", {{"ITEMNO", "PX100"},
                      {"LOCATION", "1"},
                      {"STDCOST", 20},
                      {"RECENTCOST", 21},
                      {"AVGCOST", 22},
                      {"LASTCOST", 23},
                      {"COST1", 24},
                      {"COST2", 25},
                      {"COSTCONV", 1}});
}

void PricingTest::setDefaults(int usePriceListDefault, const QVariant& defaultPriceList,
                              int configure) {
    cnn().execute("UPDATE Defaults SET mdUsePLDef = ?, mdDefaultPL = ?, Configure = ?",
                  {usePriceListDefault, defaultPriceList, configure});
    g_rsDefaults = cnn().query("SELECT * FROM Defaults");
}

void PricingTest::setItemPriceListFallback(bool on) {
    settings::saveSetting("Corvanel\\Bravanto", "Items", "SAPriceList", on ? "1" : "0");
}

double PricingTest::basePrice(const QString& priceList, short customerType, double quantity,
                              double factor) {
    QString list = priceList;
    QString currency = "CAD";
    modGeneral::bvPriceLine line;
    line.deConvFactor = factor;
    return modGeneral::Return_BasePrice("PX100", list, currency, customerType, quantity, line);
}

} // namespace bvtest
