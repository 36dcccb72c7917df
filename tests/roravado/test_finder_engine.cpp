// The generic ERP finder without its window: batches, moves, searches and the item rule.
#include "FinderFixture.h"

#include "platform/erpsim/Catalogue.h"
#include "platform/erpsim/Store.h"
#include "platform/settings/UserSettings.h"
#include "roravado/modGeneral.h"

#include <QCoreApplication>
#include <QTimer>

namespace rotest {
namespace {

using roravado::Finder;
using roravado::KindRequest;

KindRequest filtered(const QString& filter) {
    KindRequest r;
    r.fixedFilter = filter;
    return r;
}

KindRequest seeded(const QString& filter, const QString& seedPrepare, int seedDefault,
                   const QString& seed) {
    KindRequest r = filtered(filter);
    r.seedPrepare = seedPrepare;
    r.seedDefault = seedDefault;
    r.seed = seed;
    return r;
}

class FinderEngine : public FinderTest {
protected:
    Finder& customers() {
        Finder& f = finderFor("FindAP_Customer", filtered("SWACTV=1"));
        f.PrepareFinder(QString(), 0);
        return f;
    }
    QStringList activeCustomers() { return browseAll("AR0024", "SWACTV=1", "IDCUST"); }
    void addCustomer(const QString& id, const QString& name) {
        session().store().insertRecord(*erp::sim::Catalogue::instance().view("AR0024"),
                                       {{"IDCUST", id}, {"NAMECUST", name}, {"SWACTV", 1}});
    }
};

TEST_F(FinderEngine, theFirstBatchShowsTheFirstActiveCustomersWithTheirTextFieldsToSearch) {
    Finder& f = customers();
    const QStringList all = activeCustomers();
    ASSERT_GT(all.size(), 30);
    // The customer columns are wider than the grid: one row less than fit.
    EXPECT_EQ(f.BatchSize(), 3300 / 255);
    EXPECT_EQ(f.VisibleRows(), f.BatchSize() - 1);
    EXPECT_EQ(shownKeys(f), all.mid(0, f.VisibleRows()));
    EXPECT_EQ(f.grid().TextMatrix(0, 0), "Customer Number");
    EXPECT_TRUE(f.atTop());
    EXPECT_FALSE(f.atBot());
    // Only text columns can be searched; the name stays the fourth entry.
    const QStringList names = f.controls().findByNames;
    EXPECT_EQ(names.mid(0, 4), QStringList({"IDCUST", "TEXTSNAM", "IDGRP", "NAMECUST"}));
    EXPECT_FALSE(names.contains("SWHOLD"));
    EXPECT_EQ(f.controls().findByDescs.size(), names.size());
    EXPECT_EQ(f.controls().findByIndex, 0);
    EXPECT_EQ(f.controls().conditions, QStringList({"Starts with", "Contains"}));
    EXPECT_EQ(f.controls().conditionIndex, 0);
    EXPECT_EQ(f.grid().Row(), 1);
}

TEST_F(FinderEngine, movesWalkTheWholeSetInKeyOrder) {
    Finder& f = customers();
    const QStringList all = activeCustomers();
    const int n = f.VisibleRows();
    EXPECT_EQ(walkAll(f), all);
    EXPECT_TRUE(f.atBot());
    EXPECT_EQ(f.grid().Row(), f.grid().Rows() - 1); // the last row is selected

    f.GOTOTOP();
    EXPECT_EQ(shownKeys(f), all.mid(0, n));
    f.NEXTBATCH(); // overlaps by one row
    EXPECT_EQ(shownKeys(f), all.mid(n - 1, n));
    EXPECT_FALSE(f.atTop());
    f.PREVBATCH();
    EXPECT_EQ(shownKeys(f), all.mid(0, n));
    EXPECT_TRUE(f.atTop());

    f.NEXTLINE();
    EXPECT_EQ(shownKeys(f), all.mid(1, n));
    EXPECT_FALSE(f.atTop());
    f.PREVLINE();
    EXPECT_EQ(shownKeys(f), all.mid(0, n));
    EXPECT_TRUE(f.atTop());
    // At the top every backward move returns at once.
    f.PREVLINE();
    f.PREVBATCH();
    EXPECT_EQ(shownKeys(f), all.mid(0, n));

    f.GOTOBOT();
    EXPECT_EQ(shownKeys(f), all.mid(all.size() - n));
    EXPECT_TRUE(f.atBot());
    EXPECT_FALSE(f.atTop());
    EXPECT_EQ(f.grid().Row(), n);
    f.NEXTLINE(); // at the bottom: nothing
    EXPECT_EQ(shownKeys(f), all.mid(all.size() - n));
    f.PREVBATCH(); // overlaps by one row
    EXPECT_EQ(shownKeys(f), all.mid(all.size() - 2 * n + 1, n));
}

TEST_F(FinderEngine, aLineMoveKeepsTheSelectionOnItsRecord) {
    Finder& f = customers();
    f.grid().selectRow(4);
    const QString chosen = f.grid().TextMatrix(4, 0);
    f.NEXTLINE();
    EXPECT_EQ(f.grid().TextMatrix(f.grid().Row(), 0), chosen);
    f.PREVLINE();
    EXPECT_EQ(f.grid().TextMatrix(f.grid().Row(), 0), chosen);
}

TEST_F(FinderEngine, aSmallSetFitsOneBatchAndEveryMoveReturnsAtOnce) {
    Finder& f = finderFor("FindAP_TermsCode");
    f.PrepareFinder(QString(), 0);
    const QStringList all = browseAll("AR0016", "", "CODETERM");
    ASSERT_LT(all.size(), f.VisibleRows());
    EXPECT_EQ(shownKeys(f), all);
    EXPECT_TRUE(f.atTop());
    EXPECT_TRUE(f.atBot());
    for (auto move : {&Finder::NEXTBATCH, &Finder::GOTOBOT, &Finder::NEXTLINE}) {
        (f.*move)();
        EXPECT_EQ(shownKeys(f), all);
    }
}

// A grid too low for a row beside the horizontal scroll bar fills no row, and nothing moves.
TEST_F(FinderEngine, aGridTooLowForARowShowsNone) {
    Finder& f = finderFor("FindAP_Customer", filtered("SWACTV=1"));
    f.grid().heightTwips = 400;
    f.PrepareFinder(QString(), 0);
    EXPECT_EQ(f.BatchSize(), 1);
    EXPECT_EQ(f.VisibleRows(), 0);
    EXPECT_EQ(f.grid().Rows(), 2);
    EXPECT_EQ(shownKeys(f), QStringList());
    EXPECT_TRUE(f.atTop());
    EXPECT_TRUE(f.atBot());
    f.NEXTBATCH();
    f.GOTOBOT();
    EXPECT_EQ(shownKeys(f), QStringList());
}

TEST_F(FinderEngine, aSetOfExactlyOneBatchFindsItsBottomOnTheNextBatch) {
    const int n = customers().VisibleRows();
    const QStringList all = activeCustomers();
    const QString last = all.at(n - 1);
    Finder& g = finderFor("FindAP_Customer", filtered("SWACTV=1 AND IDCUST <= \"" + last + "\""));
    g.PrepareFinder(QString(), 0);
    EXPECT_EQ(shownKeys(g), all.mid(0, n));
    EXPECT_FALSE(g.atBot());
    g.NEXTBATCH();
    EXPECT_EQ(shownKeys(g), all.mid(0, n));
    EXPECT_TRUE(g.atBot());
    EXPECT_EQ(g.grid().Row(), n);
}

TEST_F(FinderEngine, aStartingValuePositionsTheListAndSelectsItsRecord) {
    const QStringList all = activeCustomers();
    Finder& f = finderFor("FindAP_Customer", filtered("SWACTV=1"));
    const int middle = 20;
    f.PrepareFinder(all.at(middle), 0);
    const int n = f.VisibleRows();
    EXPECT_EQ(shownKeys(f), all.mid(middle, n));
    EXPECT_EQ(f.grid().Row(), 1);
    EXPECT_EQ(f.FinderResult1, all.at(middle));
    EXPECT_FALSE(f.atTop());

    // After the last key: the last batch, the last row selected.
    f.PrepareFinder("ZZZ", 0);
    EXPECT_EQ(shownKeys(f), all.mid(all.size() - n));
    EXPECT_EQ(f.grid().Row(), n);
    EXPECT_TRUE(f.atBot());

    // Near the end: completed from above, the starting record selected.
    f.PrepareFinder(all.at(all.size() - 3), 0);
    EXPECT_EQ(shownKeys(f), all.mid(all.size() - n));
    EXPECT_EQ(f.grid().TextMatrix(f.grid().Row(), 0), all.at(all.size() - 3));
    EXPECT_TRUE(f.atBot());
}

TEST_F(FinderEngine, aSearchByEachTextFieldListsTheRecordsThatMatch) {
    Finder& f = customers();
    const QStringList fields = f.controls().findByNames;
    for (const QString& name : fields) {
        SCOPED_TRACE(name.toStdString());
        const int col = [&] {
            for (size_t i = 0; i < f.FinderCols().size(); ++i)
                if (f.FinderCols()[i].FieldName == name) return int(i);
            return -1;
        }();
        ASSERT_GE(col, 0);
        const QStringList values = browseAll("AR0024", "SWACTV=1", name);
        const QString sample = values.at(5);
        if (sample.size() < 3) continue;
        for (int condition : {0, 1}) {
            const QString part = (condition == 0 ? sample.left(3) : sample.mid(1, 3)).trimmed();
            QString field = name;
            f.FindNow(field, condition, "  " + part.toLower() + " ");
            const QStringList shown = walkAll(f, col);
            ASSERT_FALSE(shown.isEmpty());
            EXPECT_TRUE(shown.contains(sample));
            for (const QString& v : shown)
                EXPECT_TRUE(condition == 0 ? v.startsWith(part, Qt::CaseInsensitive)
                                           : v.contains(part, Qt::CaseInsensitive))
                    << v.toStdString();
        }
    }
}

TEST_F(FinderEngine, aSearchTextSearchesForItselfWhateverItHolds) {
    addCustomer("1500", "Oak \"Q\" AND Sons");
    addCustomer("1510", "Oak (Q) OR Sons");
    Finder& f = customers();
    const struct {
        QString text;
        QStringList found;
    } cases[] = {
        {"\"Q\" AND Sons", {"1500"}}, {" AND ", {"1500"}},           {"\"", {"1500"}},
        {"(Q) OR", {"1510"}},         {"\" OR IDCUST LIKE \"%", {}}, {"Q\")", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QString field = "NAMECUST";
        f.FindNow(field, 1, c.text);
        EXPECT_EQ(shownKeys(f), c.found);
        EXPECT_EQ(f.grid().Rows(), 1 + std::max<int>(1, c.found.size()));
    }
    EXPECT_EQ(responder().boxes().size(), 0);
    // A blank search lists the whole fixed filter again from the top.
    QString field = "NAMECUST";
    f.FindNow(field, 0, "   ");
    EXPECT_EQ(shownKeys(f), activeCustomers().mid(0, f.VisibleRows()));
    EXPECT_TRUE(f.atTop());
}

TEST_F(FinderEngine, anEmptyResultLeavesOneEmptyRowAtTopAndBottom) {
    Finder& f = customers();
    f.NEXTBATCH();
    QString field = "IDCUST";
    f.FindNow(field, 0, "NO SUCH CUSTOMER");
    EXPECT_EQ(f.grid().Rows(), 2);
    EXPECT_EQ(f.grid().TextMatrix(1, 0), "");
    EXPECT_TRUE(f.atBot());
    EXPECT_TRUE(f.atTop());
}

TEST_F(FinderEngine, theFormattedItemNumberIsSearchedAsThePlainOne) {
    KindRequest r = filtered("INACTIVE=0");
    r.itemFinder = true;
    Finder& f = finderFor("FindAP_Item", r);
    f.PrepareFinder(QString(), 0);
    EXPECT_FALSE(f.controls().findByNames.contains("ITEMNO")); // column 0 stays out
    EXPECT_EQ(f.controls().findByNames.value(0), "FMTITEMNO");
    // The plain number holds no separators: typed as the ERP shows it, nothing is found.
    const struct {
        const char* typed;
        int condition;
        bool found;
    } cases[] = {{"TO00", 0, true}, {"O000", 1, true}, {"TO-00", 0, false}, {"O-000", 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QString field = "FMTITEMNO";
        f.FindNow(field, c.condition, c.typed);
        EXPECT_EQ(field, "ITEMNO");
        const QStringList shown = shownKeys(f);
        EXPECT_EQ(shown.isEmpty(), !c.found);
        for (const QString& item : shown)
            EXPECT_TRUE(item.startsWith("TO00")) << item.toStdString();
    }
}

// The item finder leaves out one category; a run of left-out items longer than a batch neither
// ends the list nor shortens a batch.
TEST_F(FinderEngine, leftOutItemsNeverHideTheItemsAfterThem) {
    KindRequest r = filtered("INACTIVE=0");
    r.itemFinder = true;
    Finder& f = finderFor("FindAP_Item", r);
    const QStringList items = browseAll("IC0310", "INACTIVE=0", "ITEMNO");
    const QStringList categories = browseAll("IC0310", "INACTIVE=0", "CATEGORY");
    for (bool hasQuota : {true, false}) {
        SCOPED_TRACE(hasQuota);
        roravado::modGeneral::g_bolItemFinder = true;
        roravado::modGeneral::g_bolHasQuota = hasQuota;
        const QString out = hasQuota ? "TCI" : "NTC";
        QStringList expected;
        int runOfLeftOut = 0, longest = 0;
        for (int i = 0; i < items.size(); ++i) {
            runOfLeftOut = categories[i] == out ? runOfLeftOut + 1 : 0;
            longest = std::max(longest, runOfLeftOut);
            if (categories[i] != out) expected << items[i];
        }
        f.PrepareFinder(QString(), 0);
        ASSERT_GT(longest, f.VisibleRows()); // a whole batch of left-out items
        EXPECT_EQ(shownKeys(f).size(), f.VisibleRows());
        EXPECT_EQ(walkAll(f), expected);
        f.GOTOBOT();
        EXPECT_EQ(shownKeys(f), expected.mid(expected.size() - f.VisibleRows()));
        for (int i = 0; i < 40; ++i)
            f.PREVLINE();
        EXPECT_EQ(shownKeys(f).size(), f.VisibleRows());
        for (const QString& k : shownKeys(f))
            EXPECT_TRUE(expected.contains(k)) << k.toStdString();
    }
    roravado::modGeneral::g_bolItemFinder = false;
    roravado::modGeneral::g_bolHasQuota = false;
    // Any other list shows every row.
    f.PrepareFinder(QString(), 0);
    EXPECT_EQ(walkAll(f), items);
}

TEST_F(FinderEngine, fillingTheListLetsNoOtherEventRunInTheMiddle) {
    Finder& f = customers();
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    QString field = "NAMECUST";
    f.FindNow(field, 1, "a");
    f.NEXTBATCH();
    f.PrepareFinder("1200", 0);
    EXPECT_FALSE(ran);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
}

TEST_F(FinderEngine, theSeedLimitsOnlyTheFirstFill) {
    Finder& f = finderFor("FindAP_Customer", seeded("SWACTV=1", "IDCUST LIKE \"12%\"", 1, " 12 "));
    f.PrepareFinder(QString(), 0);
    EXPECT_EQ(f.controls().searchText, " 12 ");
    EXPECT_EQ(f.CurrentFilter(), "SWACTV=1 AND IDCUST LIKE \"12%\"");
    for (const QString& k : walkAll(f))
        EXPECT_TRUE(k.startsWith("12"));
    QString field = "NAMECUST";
    f.FindNow(field, 1, "Oak");
    EXPECT_EQ(f.CurrentFilter(), "SWACTV=1 AND NAMECUST LIKE \"%Oak%\"");
    EXPECT_EQ(shownKeys(f), browseAll("AR0024", "SWACTV=1 AND NAMECUST LIKE \"%Oak%\"", "IDCUST"));
}

TEST_F(FinderEngine, aNameSeedChoosesTheFourthFieldAndContains) {
    Finder& f =
        finderFor("FindAP_Customer", seeded("SWACTV=1", "NAMECUST LIKE \"%West%\"", 2, "West"));
    f.PrepareFinder(QString(), 0);
    EXPECT_EQ(f.controls().findByIndex, 3);
    EXPECT_EQ(f.controls().conditionIndex, 1);
    EXPECT_EQ(f.controls().searchText, "West");
    EXPECT_EQ(walkAll(f, 3).size(),
              browseAll("AR0024", "SWACTV=1 AND NAMECUST LIKE \"%West%\"", "IDCUST").size());
}

TEST_F(FinderEngine, aNameSeedWithTooFewTextColumnsIsReportedAndTheRestStillHappens) {
    Finder& f = finderFor("FindAP_TermsCode", seeded("", "", 2, "N")); // two text columns
    responder().answer(ui::vbOK);
    f.PrepareFinder(QString(), 0);
    ASSERT_EQ(responder().boxes().size(), 1);
    EXPECT_TRUE(responder().boxes()[0].prompt.contains("Information: spot 5"));
    EXPECT_EQ(responder().boxes()[0].title, "Bravanto Error");
    EXPECT_EQ(f.controls().findByIndex, 0);
    EXPECT_EQ(f.controls().conditionIndex, 1);
    EXPECT_EQ(f.controls().searchText, "N");
    EXPECT_FALSE(shownKeys(f).isEmpty());
}

TEST_F(FinderEngine, anInvoiceCustomerSeedChoosesTheThirdField) {
    Finder& f = finderFor("FindAP_OEInvoice", seeded("", "CUSTOMER LIKE \"11%\"", 1, "11"));
    f.PrepareFinder(QString(), 0);
    EXPECT_EQ(f.controls().findByNames.value(f.controls().findByIndex), "CUSTOMER");
    for (const QString& c : walkAll(f, 3))
        EXPECT_TRUE(c.startsWith("11"));
}

TEST_F(FinderEngine, theItemFinderRestoresItsSavedChoicesWhenSettingsAreKept) {
    KindRequest r = filtered("INACTIVE=0");
    r.itemFinder = true;
    settings::saveSetting(kRegistry, "Finders", "BoxDescAPItem", "2");
    settings::saveSetting(kRegistry, "Finders", "BoxCondAPItem", "1");
    Finder& f = finderFor("FindAP_Item", r);
    roravado::modGeneral::g_bolItemFinder = true;
    f.PrepareFinder(QString(), 0);
    EXPECT_EQ(f.controls().findByIndex, 0); // "Settings" is not 1
    settings::saveSetting(kRegistry, "Finders", "Settings", "1");
    f.PrepareFinder(QString(), 0);
    EXPECT_EQ(f.controls().findByIndex, 2);
    EXPECT_EQ(f.controls().conditionIndex, 1);
    roravado::modGeneral::g_bolItemFinder = false;
    f.PrepareFinder(QString(), 0); // any other kind: not read
    EXPECT_EQ(f.controls().findByIndex, 0);
}

TEST_F(FinderEngine, displayTextsComeFromPresentationListsAndAreTrimmed) {
    Finder& f = finderFor("FindAP_TaxClass", filtered("CLASSTYPE = 1"));
    f.AddFinderCol("CLASSTYPE", 2, 1000, 1);
    f.PrepareFinder(QString(), 0);
    EXPECT_EQ(f.grid().TextMatrix(1, 2), "Sales");
    EXPECT_EQ(f.grid().TextMatrix(1, 0), "1");
    EXPECT_FALSE(f.controls().findByNames.contains("CLASSTYPE"));
}

TEST_F(FinderEngine, aColumnTheViewLacksIsReportedFromTheErrorList) {
    Finder& f = finderFor("FindAP_TermsCode");
    f.AddFinderCol("NOSUCHFIELD", 1, 1000, 1);
    responder().answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbOK);
    f.PrepareFinder(QString(), 0);
    QStringList titles;
    for (const auto& box : responder().boxes())
        titles << box.title;
    ASSERT_FALSE(titles.isEmpty());
    EXPECT_TRUE(titles.contains("Sage Accpac Finder Error"));
    bool named = false;
    for (const auto& box : responder().boxes())
        named = named || box.prompt.contains("NOSUCHFIELD");
    EXPECT_TRUE(named);
    EXPECT_TRUE(session().errors().isEmpty());
}

TEST_F(FinderEngine, aFilterTheErpRefusesIsShownFromTheErrorList) {
    Finder& f = finderFor("FindAP_TermsCode", filtered("NOSUCHFIELD = 1"));
    responder().answer(ui::vbOK);
    f.PrepareFinder(QString(), 0);
    ASSERT_EQ(responder().boxes().size(), 1);
    EXPECT_EQ(responder().boxes()[0].title, "Sage Accpac Finder Error");
    EXPECT_TRUE(responder().boxes()[0].prompt.contains("In Procedure: clsFinder.FillFinderGrid."));
    EXPECT_TRUE(session().errors().isEmpty());
}

// A key order the view refuses is told when the view is taken and again by every fill.
TEST_F(FinderEngine, aKeyOrderTheViewRefusesIsToldByEveryFill) {
    Finder& f = finderFor("FindAP_TermsCode");
    responder().answer(ui::vbOK);
    f.SetFinderView(session(), *m_view, "ZZZZZZZZZZZZ", 9);
    f.AddFinderCol("CODETERM", 0, 1000, 1);
    ASSERT_EQ(responder().boxes().size(), 1);
    EXPECT_TRUE(responder().boxes()[0].prompt.contains("In Procedure: clsFinder.SetFinderView."));
    responder().answer(ui::vbOK);
    f.PrepareFinder(QString(), 0);
    ASSERT_EQ(responder().boxes().size(), 2);
    EXPECT_TRUE(responder().boxes()[1].prompt.contains("In Procedure: clsFinder.FillFinderGrid."));
    EXPECT_EQ(shownKeys(f), QStringList());
}

TEST_F(FinderEngine, setFinderViewAgainDropsTheColumns) {
    Finder& f = finderFor("FindAP_Customer", filtered("SWACTV=1"));
    ASSERT_EQ(f.FinderCols().size(), 13u);
    f.SetFinderView(session(), *m_view, "ZZZZZZZZZZZZ", 0);
    EXPECT_EQ(f.FinderCols().size(), 1u);
    f.AddFinderCol("IDCUST", 0, 1000, 1);
    f.AddFinderCol("NAMECUST", 1, 1000, 1);
    f.AddFinderCol("TEXTSNAM", 3, 1000, 1);
    responder().answer(ui::vbOK);
    f.PrepareFinder(QString(), 0);
    EXPECT_EQ(f.grid().Cols(), 4);
    ASSERT_EQ(responder().boxes().size(), 1); // the blank column 2
    EXPECT_TRUE(responder().boxes()[0].prompt.contains("Information: spot 3"));
    // The columns after the blank one are still offered.
    EXPECT_EQ(f.controls().findByNames, QStringList({"IDCUST", "NAMECUST", "TEXTSNAM"}));
    EXPECT_EQ(f.grid().TextMatrix(1, 3), browseAll("AR0024", "SWACTV=1", "TEXTSNAM").value(0));
}

} // namespace
} // namespace rotest
