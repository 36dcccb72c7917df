/*
 * Builds a company from the demo data files and checks it from two sides: through the ERP session,
 * as a client would use it, and through the simulator's own session, whose rules are run again
 * over the stored records. Both tests need the company created in a temporary directory and the
 * installation directory set before signing on by company id. That directory is a static setting
 * of the session class, so it is cleared at the end of a test and does not point later ones at a
 * directory of this one.
 */
#include "ErpFixture.h"

#include "platform/erpsim/Behaviours.h"
#include "platform/erpsim/CompanyData.h"
#include "platform/erpsim/Session.h"
#include "platform/erpsim/View.h"

#include <QSqlQuery>

namespace {

class ErpDemo : public bvtest::TempEnvTest {};

TEST_F(ErpDemo, theDemoCompanyIsBuiltAndSignsOn) {
    const QString dir = tempRoot() + "/erp";
    QDir().mkpath(dir);
    try {
        // A StoreFailure is caught only to show its description in the test result; FAIL also
        // leaves the test before the installation directory is set.
        erp::sim::createCompanyFromData(dir, "SAMINC", BV_DEMO_DATA_DIR, false);
    } catch (const erp::sim::StoreFailure& f) {
        FAIL() << f.description.toStdString();
    }
    erp::Session::setInstallationDir(dir);
    erp::Session s;
    s.signOn("SALES1", "SALES1", "SAMINC", QDate(2024, 3, 15));
    EXPECT_EQ(s.company().name, "Sample Industries Inc.");
    EXPECT_EQ(s.release("OE"), "60A");
    EXPECT_EQ(s.currency("USD").decimals, 2);

    // Counts by walking the view itself. The first two letters of the view id serve as its program
    // id, so "AR0024" is opened for "AR"; an empty filter counts all records.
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
    // The header is inserted without a process call, so the insert has to work out the totals: 3 x
    // 10 = 30 before tax, and anything above 30 is tax.
    h->insert();
    EXPECT_GT(h->get("TERMTTLDUE").toDouble(), 30.0);
    erp::Session::setInstallationDir(QString());
}

// What the ERP works out itself must agree with what the demo data holds.
TEST_F(ErpDemo, theDemoDataAgreesWithTheErpsOwnRules) {
    const QString dir = tempRoot() + "/erp";
    QDir().mkpath(dir);
    erp::sim::createCompanyFromData(dir, "SAMINC", BV_DEMO_DATA_DIR, false);
    // The rules are the simulator's own; it is asked directly.
    erp::sim::Session::setInstallationDir(dir);
    erp::sim::Session s;
    s.signOn("ADMIN", "ADMIN", "SAMINC", QDate(2024, 3, 15));

    auto items = s.openView("IC0310", "IC");
    int n = 0;
    // A fetch without a browse before it walks the whole view, which the count of 150 confirms.
    while (items->fetch()) {
        const QString item = items->get("ITEMNO").toString();
        const QString formatted = items->get("FMTITEMNO").toString();
        EXPECT_EQ(
            erp::sim::behaviours::formatItemNumber(s, item, items->get("ITEMBRKID").toString()),
            formatted);
        EXPECT_EQ(erp::sim::behaviours::removeSeparators(s, formatted), item);
        ++n;
    }
    EXPECT_EQ(n, 150);

    auto contracts = s.openView("IC0274", "IC");
    int worked = 0;
    while (contracts->fetch()) {
        // The stored price has to be read first, because computeContractPrice overwrites CALCPRICE
        // in the current record. Nothing is updated, so the data stays as it was built.
        const double stored = contracts->get("CALCPRICE").toDouble();
        erp::sim::behaviours::computeContractPrice(*contracts);
        EXPECT_EQ(contracts->get("CALCPRICE").toDouble(), stored)
            << contracts->get("CUSTNO").toString().toStdString() << " "
            << contracts->get("ITEMNO").toString().toStdString();
        const int type = contracts->get("PRICETYPE").toInt();
        // Counts the contracts with a positive price of these kinds, so that the comparison above
        // cannot pass merely because the data holds none of them.
        if (contracts->get("PRICEBY").toInt() == 2 && type >= 1 && type <= 3 && stored > 0)
            ++worked;
    }
    EXPECT_GE(worked, 5);
    erp::sim::Session::setInstallationDir(QString());
}

} // namespace
