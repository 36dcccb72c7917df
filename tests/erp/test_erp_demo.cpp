#include "ErpFixture.h"

#include "platform/erp/CompanyData.h"

#include <QSqlQuery>

namespace {

class ErpDemo : public bvtest::TempEnvTest {};

TEST_F(ErpDemo, theDemoCompanyIsBuiltAndSignsOn) {
    const QString dir = tempRoot() + "/erp";
    QDir().mkpath(dir);
    try {
        erp::createCompanyFromData(dir, "SAMINC", BV_DEMO_DATA_DIR, false);
    } catch (const erp::StoreFailure& f) {
        FAIL() << f.description.toStdString();
    }
    erp::Session::setInstallationDir(dir);
    erp::Session s;
    s.signOn("SALES1", "SALES1", "SAMINC", QDate(2024, 3, 15));
    EXPECT_EQ(s.company().name, "Sample Industries Inc.");
    EXPECT_EQ(s.release("OE"), "60A");
    EXPECT_EQ(s.currency("USD").decimals, 2);

    auto count = [&](const char* view, const QString& filter) {
        auto v = s.openView(view, QString(view).left(2));
        v->browse(filter, true);
        int n = 0;
        while (v->fetch())
            ++n;
        return n;
    };
    EXPECT_EQ(count("AR0024", ""), 40);
    EXPECT_GE(count("AR0024", "SWHOLD = 1"), 2);
    EXPECT_GE(count("AR0024", "CODECURN = USD"), 5);
    EXPECT_EQ(count("IC0310", ""), 150);
    EXPECT_GT(count("IC0290", "LOCATION = 3"), 0);
    EXPECT_GE(count("OE0420", ""), 30);
    EXPECT_EQ(count("TX0002", "INCLUDABLE = 1"), 1);

    // An order through the views with the demo data.
    auto h = s.openView("OE0520", "OE");
    auto l = s.openView("OE0500", "OE");
    h->compose({l.get()});
    l->compose({h.get()});
    h->init();
    h->put("CUSTOMER", "1110");
    l->init();
    l->put("ITEM", "TO-0002");
    l->put("LOCATION", "1");
    l->put("QTYORDERED", 3);
    l->put("UNITPRICE", 10);
    l->insert();
    h->insert();
    EXPECT_GT(h->get("TERMTTLDUE").toDouble(), 30.0);
    erp::Session::setInstallationDir(QString());
}

} // namespace
