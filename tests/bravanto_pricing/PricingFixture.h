#pragma once
// A signed-on program with one test item "PX100" (formatted "PX-100", category "PXC", default
// price list "PXD") in the demo company, and an open quote for ERP customer "9000" dated
// 15 June 2025 with price list "PXL", location "1" and currency "CAD".
#include "tests/program_support/ProgramFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/pricing/modGeneral_pricing.h"

#include <QVariantMap>

namespace bvtest {

class PricingTest : public ProgramTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A record written as given (plain and D fields may differ), blank fields not given.
    void insert(const QString& viewId, const QVariantMap& values);
    // Drops every record of a view.
    void clear(const QString& viewId);
    // An item price record of PX100 in CAD: a discount in percent by customer type, base
    // price 100, levels 10 to 50 percent, markup cost 60; extra overrides or adds fields.
    void price(const QString& priceList, const QVariantMap& extra = {});
    // An item contract of customer 9000 for PX100 and PXL, valid always; extra overrides.
    void itemContract(const QVariantMap& extra);
    // A category contract of customer 9000 for PXC, valid always; extra overrides.
    void categoryContract(const QVariantMap& extra);
    // Location "1" of PX100 with costs 20 (standard) to 25 (alternate 2).
    void location();
    // The company settings row (mdUsePLDef, mdDefaultPL, Configure), loaded into g_rsDefaults.
    void setDefaults(int usePriceListDefault, const QVariant& defaultPriceList, int configure);
    void setItemPriceListFallback(bool on);

    // Return_BasePrice of PX100 in CAD.
    double basePrice(const QString& priceList, short customerType = 0, double quantity = 0,
                     double factor = 1);
};

// ERP-only cases run once; the quote database plays no part in them.
#define BV_INSTANTIATE_ERP_ONLY(Suite)                                                             \
    INSTANTIATE_TEST_SUITE_P(Erp, Suite, ::testing::Values(::bvtest::Engine::SQLite),              \
                             [](const ::testing::TestParamInfo<::bvtest::Engine>& info) {          \
                                 return ::bvtest::engineName(info.param).toStdString();            \
                             })

} // namespace bvtest
