// The finder library's reference data: the quote statuses and the company's defaults from the
// quote database, and the cost-plus price from the ERP.
#include "FinderFixture.h"

#include "bravanto/Globals.h"
#include "platform/db/Connection.h"
#include "platform/erp/Session.h"
#include "platform/erp/View.h"
#include "platform/erpsim/Store.h"
#include "platform/ui/MsgBox.h"
#include "vevovado/General.h"

namespace {

class CompanyLookups : public bvtest::FinderTest {
protected:
    void SetUp() override {
        FinderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        vevovado::state().session = g_objSession.get();
        vevovado::state().conn = &cnn();
        vevovado::state().engine = m_engine;
        vevovado::quoteStatuses().clear();
    }
    void TearDown() override {
        vevovado::state() = vevovado::CallState{};
        vevovado::quoteStatuses().clear();
        vevovado::defaultsRow() = adodb::Recordset();
        FinderTest::TearDown();
    }
    static QList<int> statusIds() {
        QList<int> ids;
        for (const vevovado::bvQuoteStatusInformation& s : vevovado::quoteStatuses())
            ids.append(s.QuoteStatusID);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

// The active statuses by the engine's own query; an empty result or an engine the library has
// no query for leaves the list as it was, the latter told in the general box. The defaults of
// such an engine are not read at all.
TEST_P(CompanyLookups, StatusesAndDefaultsByTheEnginesQuery) {
    cnn().execute("UPDATE QuoteStatus SET qsActive = 0 WHERE QuoteStatusID = 6");
    EXPECT_EQ(vevovado::Return_ItemName(vevovado::quoteStatuses(), 1), "");
    vevovado::Get_QuoteStatus(false);
    EXPECT_EQ(statusIds(), QList<int>({1, 2, 3, 4, 5}));
    EXPECT_FALSE(vevovado::Return_ItemName(vevovado::quoteStatuses(), 1).isEmpty());
    EXPECT_EQ(vevovado::Return_ItemName(vevovado::quoteStatuses(), 6), "");
    vevovado::Get_StatusDefaults();
    ASSERT_FALSE(vevovado::defaultsRow().eof());
    EXPECT_EQ(vevovado::defaultsNumber("DefaultID"), 1);

    cnn().execute("UPDATE QuoteStatus SET qsActive = 0");
    vevovado::Get_QuoteStatus(false);
    EXPECT_EQ(statusIds(), QList<int>({1, 2, 3, 4, 5}));

    vevovado::state().engine = 0;
    m_responder->answer(ui::vbOK);
    vevovado::Get_QuoteStatus(true);
    ASSERT_EQ(m_responder->boxes().size(), 1);
    EXPECT_EQ(m_responder->boxes()[0].title, "Bravanto Error");
    EXPECT_TRUE(
        m_responder->boxes()[0].prompt.contains("In Procedure: modGeneral.Get_QuoteStatus."));
    EXPECT_EQ(statusIds(), QList<int>({1, 2, 3, 4, 5}));
    vevovado::Get_StatusDefaults();
    EXPECT_EQ(m_responder->boxes().size(), 1);
    EXPECT_FALSE(vevovado::defaultsRow().isOpen());
}

// The cost-plus price: a cost of the item's location raised by a percent or an amount, rounded
// to the currency; nothing for a cost type outside the six, a blank item or an older release.
TEST_P(CompanyLookups, CostPlusPrice) {
    {
        auto location = g_objSession->openView("IC0290", "IC");
        location->put("ITEMNO", "FA0001");
        location->put("LOCATION", "1");
        ASSERT_TRUE(location->read());
        location->put("STDCOST", 10);
        location->put("COST2", 10.004);
        location->update();
        location->close();
    }
    const struct {
        const char* item;
        float percent, amount;
        int kind, costType;
        float price;
    } cases[] = {
        {"FA0001", 15, 0, 4, 2, 11.5f}, {"FA0001", 0, 2.5f, 0, 2, 12.5f},
        {"FA0001", 15, 0, 4, 8, 0},     {" ", 15, 0, 4, 2, 0},
        {"FA0001", 0, 0, 0, 7, 10.0f}, // 10.004 to the currency's two decimals
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(vevovado::Return_ContractCostPrice(c.item, "1", c.percent, c.amount, c.kind,
                                                           c.costType, "CAD"),
                        c.price)
            << c.item << " cost type " << c.costType;
    setPriceRecord("FA0001", "RETAIL", "CAD",
                   {{"BPRICETYPE", 3}, {"BDEFUSING", 1}, {"BBASE", 1}, {"BPERCENT", 15}});
    setModuleRelease("IC", "55A");
    EXPECT_FLOAT_EQ(vevovado::Return_BasePriceType("FA0001", "RETAIL", "CAD"), 11.5f);
    setModuleRelease("IC", "53A");
    EXPECT_FLOAT_EQ(vevovado::Return_BasePriceType("FA0001", "RETAIL", "CAD"), 0);
    EXPECT_TRUE(m_responder->boxes().isEmpty());
}

BV_INSTANTIATE_ENGINES(CompanyLookups);

} // namespace
