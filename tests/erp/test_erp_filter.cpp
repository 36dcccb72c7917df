#include "ErpFixture.h"

#include "platform/erp/Filter.h"

using namespace erptest;

namespace {

class ErpFilter : public ErpEngineTest {
protected:
    QStringList browse(const QString& filter) {
        auto v = open("AR0024");
        v->browse(filter, true);
        QStringList ids;
        while (v->fetch())
            ids << v->get("IDCUST").toString();
        return ids;
    }
};

struct Selection {
    const char* filter;
    QStringList ids;
};

TEST_P(ErpFilter, selectsTheRecordsTheFilterNames) {
    const Selection cases[] = {
        {"", {"1100", "1200", "1300", "1400", "2000", "9000"}},
        {"IDCUST = \"1200\"", {"1200"}},
        {"IDCUST = 1200", {"1200"}},
        {"idcust=1200", {"1200"}},
        {"SWACTV=1", {"1100", "1200", "1300", "1400", "2000"}},
        {"SWHOLD = 1 OR AMTCRLIMT > 2000", {"1200", "1300"}},
        {"(SWHOLD = 1 OR AMTCRLIMT > 2000) AND NAMECITY = Richmond", {"1300"}},
        {"SWHOLD = 1 OR AMTCRLIMT > 2000 AND NAMECITY = Richmond", {"1300"}},
        {"((IDCUST = 1100))", {"1100"}},
        {"IDCUST LIKE 1%", {"1100", "1200", "1300", "1400"}},
        {"IDCUST LIKE 1_00", {"1100", "1200", "1300", "1400"}},
        {"NAMECUST LIKE %Acme Corp%", {"1100"}},
        {"NAMECUST LIKE %acme%", {"1100"}},
        {"(NAMECUST LIKE %Corp%) OR (NAMECUST LIKE %(US)%)", {"1100"}},
        {"(NAMECUST LIKE %Fir L%)", {"1400"}},
        {"NAMECUST = \"Birch \"\"Best\"\" Supplies\"", {"1200"}},
        {"NAMECUST = \"Cedar AND Sons\"", {"1300"}},
        {"IDCUST >= 1300 AND IDCUST < 9000", {"1300", "1400", "2000"}},
        {"IDCUST <> 1100 AND IDCUST != 1200 AND SWACTV = 1", {"1300", "1400", "2000"}},
        {"CODETERM = N30   ", {"1100", "1200", "1300", "1400", "2000"}},
        {"AMTCRLIMT >= 950.5", {"1200", "1400"}},
        {"IDCUST = ", {}},
        {"AMTCRLIMT = ", {}},
        {"IDCUST = 1; DROP TABLE \"AR0024\"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(browse(c.filter), c.ids);
    }
    EXPECT_EQ(countRows("AR0024"), 6);
}

TEST_P(ErpFilter, descendingBrowseStartsAtTheGreatestKey) {
    auto v = open("AR0024");
    v->browse("SWACTV = 1 AND IDCUST < 2000", false);
    QStringList ids;
    while (v->fetch())
        ids << v->get("IDCUST").toString();
    EXPECT_EQ(ids, (QStringList{"1400", "1300", "1200", "1100"}));
}

TEST_P(ErpFilter, malformedFiltersAreErpErrorsNeverSql) {
    const char* malformed[] = {
        "IDCUST = \"1200",
        "IDCUST 1200",
        "= 1200",
        "NOSUCH = 1",
        "(IDCUST = 1100",
        "IDCUST = 1100)",
        "IDCUST = 1100 AND",
        "IDCUST = 1100 OR OR IDCUST = 1200",
        "AMTCRLIMT = abc",
        "SWHOLD LIKE 1%",
        "IDCUST = \"1100\" \"1200\"",
        "NAMECUST = Cedar AND Sons",
        "DATELASTMN >= notadate",
        "IDCUST = \"1100\" OR \"1\" = \"1\"",
    };
    for (const char* filter : malformed) {
        SCOPED_TRACE(filter);
        session().errors().clear();
        auto v = open("AR0024");
        const erp::Error e = expectErpError([&] { v->browse(filter, true); });
        EXPECT_EQ(e.number(), erp::errViewFailed);
        ASSERT_EQ(session().errors().count(), 1);
        const QString d = session().errors().item(0).description;
        EXPECT_TRUE(d.contains(filter)) << d.toStdString();
        EXPECT_FALSE(d.contains("SQL", Qt::CaseInsensitive)) << d.toStdString();
        // The view goes on working after a refused filter.
        v->browse("IDCUST = 1100", true);
        EXPECT_TRUE(v->fetch());
    }
}

TEST_P(ErpFilter, builtFiltersQuoteEveryValue) {
    using erp::FilterBuilder;
    EXPECT_EQ(erp::filterQuote("A \"B\""), "\"A \"\"B\"\"\"");
    EXPECT_EQ(browse(FilterBuilder().equals("NAMECUST", "Elm OR Oak Inc").text()),
              QStringList{"2000"});
    EXPECT_EQ(browse(FilterBuilder().equals("NAMECUST", "Birch \"Best\" Supplies").text()),
              QStringList{"1200"});
    // A typed code cannot change what the filter selects.
    EXPECT_EQ(browse(FilterBuilder().equals("IDCUST", "1100\" OR IDCUST LIKE \"%").text()),
              QStringList{});
    EXPECT_EQ(browse(FilterBuilder()
                         .addAnyOf("IDCUST", {"1100", "2000"})
                         .add("AMTCRLIMT", "<", 10)
                         .add("SWACTV", "=", true)
                         .text()),
              (QStringList{"1100", "2000"}));
    EXPECT_EQ(erp::filterTerm("IDCUST; DROP", "=", "1"), QString());
    EXPECT_EQ(erp::filterTerm("IDCUST", "= 1 OR", "1"), QString());
    EXPECT_EQ(erp::filterTerm("INVDATE", ">=", QDate(2024, 1, 31)), "INVDATE >= \"2024-01-31\"");
}

BV_INSTANTIATE_ENGINES(ErpFilter);

TEST(ErpFilterBuilder, aRefusedTermAddsNothing) {
    using erp::FilterBuilder;
    const struct {
        QString built;
        QString expected;
    } cases[] = {
        {FilterBuilder().add("IDCUST; DROP", "=", 1).equals("IDCUST", "1100").text(),
         "IDCUST = \"1100\""},
        {FilterBuilder().equals("IDCUST", "1100").add("SWACTV", "= 1 OR", 1).text(),
         "IDCUST = \"1100\""},
        {FilterBuilder().add("", "=", 1).text(), ""},
        {FilterBuilder().addAnyOf("ID CUST", {"1100", "1200"}).text(), ""},
        {FilterBuilder().addAnyOf("IDCUST", {}).equals("SWACTV", 1).text(), "SWACTV = 1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.built, c.expected);
}

} // namespace
