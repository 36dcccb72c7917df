/*
 * Runs filter texts against the AR0024 view and compares the customer ids fetched, order included,
 * with the expected lists. Refused texts must surface twice: as an erp::Error and as a single
 * entry in the session's error list. The parameterised tests go through the same open, browse and
 * fetch calls for every engine they are instantiated with, so the engines have to agree row for
 * row; a derived fixture adds awkward customers to the store and narrows its filters to them.
 * Built filters are judged by the rows they select, and refused builder terms by the error raised
 * before a view is involved.
 */
#include "ErpFixture.h"

#include "platform/erp/Filter.h"
#include "platform/erpsim/Catalogue.h"

#include <QElapsedTimer>
#include <functional>

using namespace erptest;

namespace {

class ErpFilter : public ErpEngineTest {
protected:
    // Opens a new view for each filter, so that no filter or position carries over from an earlier
    // case. The ids come back in fetch order and the lists are compared in that order, which makes
    // every case a check of the ascending key order too.
    QStringList browse(const QString& filter) {
        auto v = open("AR0024");
        v->browse(filter, true);
        QStringList ids;
        while (v->fetch())
            ids << v->get("IDCUST").toString();
        return ids;
    }
};

// An empty ids list means that the filter is accepted and matches nothing; a refused filter would
// throw out of browse() instead.
struct Selection {
    const char* filter;
    QStringList ids;
};

TEST_P(ErpFilter, selectsTheRecordsTheFilterNames) {
    // Customer 1300 can enter the mixed filters only through SWHOLD = 1, because the AMTCRLIMT >=
    // 950.5 case leaves it out. In the last case everything after the equals sign counts as one
    // bare value, semicolon included, and no IDCUST equals it.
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
    // The filter leaves 1100 to 1400, so the first fetch must give 1400, the greatest key that
    // passes, and not 9000, the greatest in the table.
    v->browse("SWACTV = 1 AND IDCUST < 2000", false);
    QStringList ids;
    while (v->fetch())
        ids << v->get("IDCUST").toString();
    EXPECT_EQ(ids, (QStringList{"1400", "1300", "1200", "1100"}));
}

TEST_P(ErpFilter, malformedFiltersAreErpErrorsNeverSql) {
    // An unquoted AND or OR ends a bare value: NAMECUST = Cedar AND Sons breaks off at Cedar and
    // leaves Sons without an operator, while the quoted form selects 1300 in the first test. Other
    // texts parse but give a value that the field's type cannot take, such as abc for an amount.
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
        // A value left empty never takes what follows for itself.
        "IDCUST = ",
        "AMTCRLIMT = ",
        "NAMECUST =  OR IDCUST = 1100",
        "NAMECUST = AND IDCUST = 1100",
        "(NAMECUST = ) OR IDCUST = 1100",
        "NAMECUST LIKE  OR IDCUST = 1100",
    };
    for (const char* filter : malformed) {
        SCOPED_TRACE(filter);
        // The error list belongs to the session and outlives the view, so without this the count
        // of one below would include the refusals before it.
        session().errors().clear();
        auto v = open("AR0024");
        const erp::Error e = expectErpError([&] { v->browse(filter, true); });
        EXPECT_EQ(e.number(), erp::errViewFailed);
        ASSERT_EQ(session().errors().count(), 1);
        const QString d = session().errors().item(0).description;
        EXPECT_TRUE(d.contains(filter)) << d.toStdString();
        // None of the filters contains these letters, so a match could come only from the message
        // around the quoted filter.
        EXPECT_FALSE(d.contains("SQL", Qt::CaseInsensitive)) << d.toStdString();
        // The view goes on working after a refused filter.
        v->browse("IDCUST = 1100", true);
        EXPECT_TRUE(v->fetch());
    }
}

TEST_P(ErpFilter, builtFiltersQuoteEveryValue) {
    using erp::FilterBuilder;
    // Without the C++ escapes, A "B" becomes "A ""B""": each inner quote is doubled, then one pair
    // goes around the whole.
    EXPECT_EQ(erp::filterQuote("A \"B\""), "\"A \"\"B\"\"\"");
    // Unquoted, the value would end at OR and the filter would be refused; the row is found
    // because equals() quotes what it is given.
    EXPECT_EQ(browse(FilterBuilder().equals("NAMECUST", "Elm OR Oak Inc").text()),
              QStringList{"2000"});
    EXPECT_EQ(browse(FilterBuilder().equals("NAMECUST", "Birch \"Best\" Supplies").text()),
              QStringList{"1200"});
    // A typed code cannot change what the filter selects.
    EXPECT_EQ(browse(FilterBuilder().equals("IDCUST", "1100\" OR IDCUST LIKE \"%").text()),
              QStringList{});
    // The alternatives have to stay together as one term, which the later terms then narrow with
    // AND. The bool must be written as something that equals the 1 held by active customers.
    EXPECT_EQ(browse(FilterBuilder()
                         .addAnyOf("IDCUST", {"1100", "2000"})
                         .add("AMTCRLIMT", "<", 10)
                         .add("SWACTV", "=", true)
                         .text()),
              (QStringList{"1100", "2000"}));
    // No alternatives select nothing.
    EXPECT_EQ(browse(FilterBuilder().addAnyOf("IDCUST", {}).text()), QStringList{});
    // The field's type matters here: a value that a date or an amount cannot take is refused, so
    // the term for no alternatives must be valid for these types and still match no row.
    EXPECT_EQ(browse(FilterBuilder().addAnyOf("DATELASTMN", {}).text()), QStringList{});
    EXPECT_EQ(browse(FilterBuilder().addAnyOf("AMTCRLIMT", {}).text()), QStringList{});
    EXPECT_EQ(erp::filterTerm("INVDATE", ">=", QDate(2024, 1, 31)), "INVDATE >= \"2024-01-31\"");
    // The operator is trimmed and put in capitals before it is written.
    EXPECT_EQ(erp::filterTerm("NAMECUST", " like ", "B%"), "NAMECUST LIKE \"B%\"");
}

// Customers whose names and types try the edges of the language: blank names, a backslash,
// letters beyond ASCII, integers beyond a double's exact range.
class ErpFilterEdges : public ErpFilter {
protected:
    void SetUp() override {
        ErpFilter::SetUp();
        // A fatal failure or a skip in the base SetUp ends that function but not this one, so this
        // one has to stop by itself before it uses the store.
        if (HasFatalFailure() || IsSkipped()) return;
        const auto& view = *erp::sim::Catalogue::instance().view("AR0024");
        // A double cannot hold 9007199254740993 and rounds it to 9007199254740992, so X1 and X2
        // would look alike if a type passed through a double on its way in or in a comparison.
        const struct {
            const char* id;
            QString name;
            qlonglong type;
        } rows[] = {
            {"X1", "", 9007199254740992LL},
            {"X2", "Back\\slash", 9007199254740993LL},
            {"X3", QString::fromUtf8("\u00C4rger GmbH"), 2},
            {"X4", QString::fromUtf8("\u00E4rger ag"), 3},
            {"X5", "   ", -5},
        };
        for (const auto& r : rows)
            store().insertRecord(view,
                                 {{"IDCUST", r.id}, {"NAMECUST", r.name}, {"CUSTTYPE", r.type}});
    }
    QStringList edges(const QString& filter) {
        // The parentheses keep an OR inside the filter from reaching past the X% condition and
        // bringing in the fixture's other customers.
        return browse("IDCUST LIKE X% AND (" + filter + ")");
    }
};

TEST_P(ErpFilterEdges, selectsTheSameRowsOnBothEngines) {
    const QStringList all{"X1", "X2", "X3", "X4", "X5"};
    // The types are whole numbers, so > 2.5 acts as >= 3: X4 with 3 is in, X3 with 2 is out. In
    // Back\_lash the underscore stands for the s; if the backslash were an escape, the underscore
    // would be literal and X2 would be lost.
    const struct {
        QString filter;
        QStringList ids;
    } cases[] = {
        // An empty quoted value is the empty text, which blank names are.
        {"NAMECUST = \"\"", {"X1", "X5"}},
        {"NAMECUST = \"  \"", {"X1", "X5"}},
        {"NAMECUST <> \"\"", {"X2", "X3", "X4"}},
        {"NAMECUST =\t\"\"", {"X1", "X5"}},
        {"NAMECUST =\n\"Back\\slash\"", {"X2"}},
        {QString::fromUtf8("NAMECUST =\u00A0\"\u00C4rger GmbH\""), {"X3"}},
        // Whole numbers are exact, fractions compare as the integers around them.
        {"CUSTTYPE = 9007199254740993", {"X2"}},
        {"CUSTTYPE = 9007199254740992", {"X1"}},
        {"CUSTTYPE = 2.0", {"X3"}},
        {"CUSTTYPE = 2e0", {"X3"}},
        {"CUSTTYPE = 2.5", {}},
        {"CUSTTYPE <> 2.5", all},
        {"CUSTTYPE > 2.5", {"X1", "X2", "X4"}},
        {"CUSTTYPE >= 2.5", {"X1", "X2", "X4"}},
        {"CUSTTYPE < 2.5", {"X3", "X5"}},
        {"CUSTTYPE <= -4.5", {"X5"}},
        {"CUSTTYPE > -5.5 AND CUSTTYPE < -4.5", {"X5"}},
        // LIKE: a backslash is an ordinary character; ASCII letters match without case,
        // others with case.
        {"NAMECUST LIKE Back\\slash", {"X2"}},
        {"NAMECUST LIKE Back\\_lash", {"X2"}},
        {"NAMECUST LIKE %\\%", {"X2"}},
        {"NAMECUST LIKE %GMBH", {"X3"}},
        {"NAMECUST LIKE back%", {"X2"}},
        {QString::fromUtf8("NAMECUST LIKE \u00E4%"), {"X4"}},
        {QString::fromUtf8("NAMECUST LIKE \u00C4RGER%"), {"X3"}},
        // A long run of blanks inside a bare value, and deep but allowed nesting.
        {"NAMECUST = Back" + QString(100000, ' ') + "slash OR IDCUST = X1", {"X1"}},
        // 200 deep with the parentheses the test puts around each filter.
        {QString(199, '(') + "IDCUST = X4" + QString(199, ')'), {"X4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter.left(80).toStdString());
        // The limit is in milliseconds and aims at the case with 100000 blanks: a parser that
        // scanned the rest of the run again from each blank would need billions of steps.
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(edges(c.filter), c.ids);
        EXPECT_LT(timer.elapsed(), 3000);
    }
}

TEST_P(ErpFilterEdges, longRunsOfAlternativesStayWithinTheEngines) {
    QStringList alts;
    // Every seventh alternative, from i = 3 on, names X3; the rest name X9, which does not exist.
    // X3 is named 286 times and must still come back once.
    for (int i = 0; i < 2000; ++i)
        alts << QString("IDCUST = X%1").arg(i % 7 == 3 ? 3 : 9);
    EXPECT_EQ(edges(alts.join(" OR ")), QStringList{"X3"});
}

TEST_P(ErpFilterEdges, refusesWhatNoFieldCanMeanWithAShortMessage) {
    // These filters go to browse() without the parentheses that edges() adds, so the depth is
    // really 201, one more than the 200 accepted above.
    const QString tooDeep = QString(201, '(') + "IDCUST = X1" + QString(201, ')');
    const QString huge = QString(20000, '(') + "IDCUST = X1" + QString(20000, ')');
    const QString longValue = "AMTCRLIMT = " + QString(5000, '9') + "x";
    QStringList alternatives;
    for (int i = 0; i < 70000; ++i)
        alternatives << QString("IDCUST = X%1").arg(i);
    // The first number is one more than the largest signed 64-bit integer, and 1e400 is beyond the
    // range of a double. The 70000 alternatives are refused where 2000 pass.
    const QString filters[] = {
        "CUSTTYPE = 9223372036854775808",
        "CUSTTYPE = -1e19",
        "CUSTTYPE = inf",
        "CUSTTYPE = nan",
        "CUSTTYPE < 1.5e300",
        "AMTCRLIMT = inf",
        "AMTCRLIMT > -infinity",
        "AMTCRLIMT = NaN",
        "AMTCRLIMT = 1e400",
        "SWHOLD = nan",
        "AMTCRLIMT = %1%2",
        tooDeep,
        huge,
        longValue,
        "NAMECUST =  OR IDCUST = X1" + QString(100000, ' '),
        "NAMECUST = \"a" + QString(QChar(0)) + "b\"",
        "NAMECUST LIKE a" + QString(QChar(0)) + "%",
        "IDCUST = X" + QString(QChar(0)),
        alternatives.join(" OR "),
    };
    for (const QString& filter : filters) {
        SCOPED_TRACE(filter.left(80).toStdString());
        session().errors().clear();
        auto v = open("AR0024");
        const erp::Error e = expectErpError([&] { v->browse(filter, true); });
        EXPECT_EQ(e.number(), erp::errViewFailed);
        ASSERT_EQ(session().errors().count(), 1);
        const QString d = session().errors().item(0).description;
        // The message quotes the beginning of a long filter: its first 200 characters must appear,
        // yet the description stays under 700 even for filters of more than 100000.
        EXPECT_TRUE(d.contains(filter.left(200))) << d.toStdString();
        EXPECT_LT(d.size(), 700) << d.left(300).toStdString();
        EXPECT_FALSE(d.contains("SQL", Qt::CaseInsensitive)) << d.left(300).toStdString();
    }
    // The user's text is never taken for place holders.
    session().errors().clear();
    auto v = open("AR0024");
    expectErpError([&] { v->browse("AMTCRLIMT = %1%2", true); });
    // Chained QString::arg calls would replace a %1 or %2 that came in with the user's text, and
    // the count would fall below two.
    EXPECT_EQ(session().errors().item(0).description.count("%1%2"), 2);
}

BV_INSTANTIATE_ENGINES(ErpFilter);
// The derived fixture is a test suite of its own and does not inherit the instantiation above.
BV_INSTANTIATE_ENGINES(ErpFilterEdges);

TEST(ErpFilterBuilder, aRefusedTermIsAnErrorNeverAWiderFilter) {
    using erp::FilterBuilder;
    // Field names and operators are not quoted like values, so a bad one has to be refused. The
    // bad term stands before a good one in the first case and after it in the second, because
    // dropping it silently would leave a filter that selects more. A bad field name is refused
    // even with no alternatives to compare.
    const std::function<void()> refused[] = {
        [] { FilterBuilder().add("IDCUST; DROP", "=", 1).equals("IDCUST", "1100"); },
        [] { FilterBuilder().equals("IDCUST", "1100").add("SWACTV", "= 1 OR", 1); },
        [] { FilterBuilder().add("", "=", 1); },
        [] { FilterBuilder().add("IDCUST", "", 1); },
        [] {
            FilterBuilder().addAnyOf("ID CUST", {"1100", "1200"});
        },
        [] { FilterBuilder().addAnyOf("ID CUST", {}); },
        [] { erp::filterTerm("IDCUST", "IN", 1); },
    };
    for (const auto& build : refused) {
        const erp::Error e = expectErpError(build);
        EXPECT_EQ(e.number(), erp::errTypeMismatch);
    }
}

} // namespace
