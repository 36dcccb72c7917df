/*
 * Checks how a grid shows a long result one page at a time, how a search bar turns typing into
 * signals and patterns, and how stored settings read back. The grid tests hand over a numbered
 * record source that logs each count it is asked for, so a test can tell what was shown and also
 * how much counting it cost. Ownership of the source moves into the grid, and the tests then drive
 * the grid's scroll bar and read its cells.
 */
#include "common/finder/FinderSettings.h"
#include "common/finder/PagedGrid.h"
#include "common/finder/SearchBar.h"
#include "platform/ui/FlexGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Records "1" .. "n", two columns: the number and its text.
class CountingSource : public finder::PageSource {
public:
    explicit CountingSource(qint64 n) : m_n(n) {}
    qint64 count(qint64 limit) override {
        limits.append(limit);
        if (onCount) onCount(limit);
        // A negative limit asks for the whole count; otherwise the answer stops at the limit, so
        // 40000 records with a limit of 32780 give 32780.
        return limit < 0 ? m_n : std::min(m_n, limit);
    }
    // Records are numbered from 1, and a page running past the end comes back short: of 40000
    // records, 13 rows from 39997 give four.
    QList<QStringList> fetch(qint64 first, int rows) override {
        QList<QStringList> page;
        for (qint64 i = first; i < first + rows && i <= m_n; ++i)
            page.append({QString::number(i), QStringLiteral("R%1").arg(i)});
        return page;
    }
    QList<qint64> limits; // of every count asked for
    std::function<void(qint64)> onCount;

private:
    qint64 m_n;
};

// The record rows a grid holds, without its header: the first column's texts and the number of
// rows.
struct Shown {
    QStringList first;
    int rows;
};

Shown shown(const finder::PagedGrid& g) {
    Shown s{{}, g.flgFinder->Rows() - 1};
    for (int r = 1; r < g.flgFinder->Rows(); ++r)
        s.first.append(g.flgFinder->TextMatrix(r, 0));
    return s;
}

TEST(PagedGrid, PagesFollowTheCount) {
    // The expected pages are the steps below the first page, (records - 1) / pageRows in whole
    // numbers: 25 records by 12 give 2, and 2 * 12 is the bar's maximum of 24. For 40000 records
    // 2731 * 12 would be 32772, so the maximum is held at 32767. The grid fills one row more than
    // pageRows if there are records for it, hence 13, and 1 for a pageRows of 0.
    struct Case {
        qint64 records;
        int pageRows;
        bool bar;
        int max;
        qint64 pages;
        int firstPageRows;
    };
    // Past what the bar reaches the count stops: the bar ends at 32767 (see the scrolling test).
    const Case cases[] = {
        {25, 12, true, 24, 2, 13},
        {24, 12, true, 12, 1, 13},
        {12, 12, false, 0, 0, 12},
        {13, 12, true, 12, 1, 13},
        {32779, 12, true, 32772, 2731, 13},
        {40000, 12, true, 32767, 2731, 13},
        {5, 0, false, 0, 0, 1},
        {5, -1, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 records, %2 rows").arg(c.records).arg(c.pageRows).toStdString());
        finder::PagedGrid g;
        g.resize(600, 400);
        // A child widget reports itself visible only once its parent is shown, so the check of the
        // bar needs this.
        g.show();
        g.setColumns(QStringLiteral("<Number|<Text"));
        g.setPageRows(c.pageRows);
        ASSERT_TRUE(g.setSource(std::make_unique<CountingSource>(c.records)));
        EXPECT_EQ(g.vsbFinder->isVisible(), c.bar);
        EXPECT_EQ(g.pages(), c.pages);
        if (c.bar) {
            EXPECT_EQ(g.vsbFinder->maximum(), c.max);
            EXPECT_EQ(g.vsbFinder->pageStep(), c.pageRows);
        }
        EXPECT_EQ(shown(g).rows, c.firstPageRows);
        EXPECT_EQ(g.topRecord(), 1);
    }
}

// A search counts only as far as the bar reaches; the user's move to the bar's end finishes the
// count, and the bar then reaches every record. A new search puts the bar back to the top.
TEST(PagedGrid, ScrollingShowsEveryRecordAndANewSearchStartsAtTheTop) {
    finder::PagedGrid g;
    g.resize(600, 400);
    g.show();
    g.setColumns(QStringLiteral("<Number|<Text"));
    g.setPageRows(12);
    auto source = std::make_unique<CountingSource>(40000);
    // The grid takes the source over, so this pointer is good only until the next setSource and is
    // not read after it.
    CountingSource* s = source.get();
    ASSERT_TRUE(g.setSource(std::move(source)));
    // The bar's last position, 32767, shows records 32768 to 32780, so the count needs to go no
    // further than that.
    EXPECT_EQ(s->limits, QList<qint64>({32780}));
    EXPECT_FALSE(g.countExact());
    int paged = 0;
    QObject::connect(&g, &finder::PagedGrid::paged, [&] { ++paged; });

    g.vsbFinder->setValue(12);
    EXPECT_EQ(shown(g).first.front(), "13");
    EXPECT_EQ(shown(g).first.back(), "25");
    EXPECT_EQ(s->limits.size(), 1);
    // The maximum is read before the move, so the bar goes to 32767. The full count made during
    // the move raises the maximum to 39996 but leaves the value where it was.
    g.vsbFinder->setValue(g.vsbFinder->maximum());
    EXPECT_EQ(shown(g).first.front(), "32768");
    EXPECT_EQ(shown(g).first.back(), "32780");
    EXPECT_EQ(s->limits, QList<qint64>({32780, -1}));
    EXPECT_TRUE(g.countExact());
    EXPECT_EQ(g.recordCount(), 40000);
    EXPECT_EQ(g.vsbFinder->maximum(), 39996);
    EXPECT_EQ(g.vsbFinder->value(), 32767);
    g.vsbFinder->setValue(g.vsbFinder->maximum());
    EXPECT_EQ(shown(g).first.front(), "39997");
    EXPECT_EQ(shown(g).first.back(), "40000");
    EXPECT_EQ(g.recordAt(4), 40000);
    // Row 0 is the header and row 5 lies past the last record, so neither has a record number.
    EXPECT_EQ(g.recordAt(0), 0);
    EXPECT_EQ(g.recordAt(5), 0);
    // One signal for each of the three moves; widening the bar's range adds none.
    EXPECT_EQ(paged, 3);
    EXPECT_EQ(s->limits.size(), 2); // counted whole once

    ASSERT_TRUE(g.setSource(std::make_unique<CountingSource>(3)));
    EXPECT_EQ(g.vsbFinder->value(), 0);
    EXPECT_FALSE(g.vsbFinder->isVisible());
    EXPECT_EQ(shown(g).first, QStringList({"1", "2", "3"}));
    EXPECT_EQ(paged, 4); // the scrolled bar put back to the top has moved
    ASSERT_TRUE(g.setSource(std::make_unique<CountingSource>(40)));
    EXPECT_EQ(paged, 4); // a bar already at the top has not
}

// Paints of the grid's cells, each with the first record the grid held then.
class PaintWatch : public QObject {
public:
    // The grid must outlive the watch, which keeps a reference to it. The filter sits on the cell
    // area, the widget that receives the cells' paint events.
    explicit PaintWatch(finder::PagedGrid& g) : m_grid(g) {
        g.flgFinder->cellArea()->installEventFilter(this);
    }
    QStringList firstShown;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        // With only the header there is no row 1 to read, so an empty text is noted instead.
        if (e->type() == QEvent::Paint)
            firstShown.append(m_grid.flgFinder->Rows() > 1 ? m_grid.flgFinder->TextMatrix(1, 0)
                                                           : QString());
        // False passes the event on, so the cells are still painted.
        return false;
    }

private:
    finder::PagedGrid& m_grid;
};

// A large result's first page reaches the screen before the count that sizes the bar; a result
// that ends within its first page needs no count.
TEST(PagedGrid, TheFirstPageIsPaintedBeforeTheCountThatSizesTheBar) {
    finder::PagedGrid g;
    g.resize(600, 400);
    g.show();
    // Paint events reach a window only once it is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    g.setColumns(QStringLiteral("<Number|<Text"));
    g.setPageRows(12);
    auto small = std::make_unique<CountingSource>(13);
    CountingSource* s = small.get();
    ASSERT_TRUE(g.setSource(std::move(small)));
    EXPECT_TRUE(s->limits.isEmpty());
    EXPECT_EQ(g.recordCount(), 13);
    // Paints left over from the small result must be done before the watch starts: its first
    // record is also "1" and would pass for the large result's.
    QCoreApplication::processEvents();

    PaintWatch watch(g);
    QStringList paintedBeforeCount;
    auto large = std::make_unique<CountingSource>(1000);
    // Runs inside the grid's count call, while setSource is still at work, so the copy holds only
    // paints made before the count.
    large->onCount = [&](qint64 limit) {
        paintedBeforeCount = watch.firstShown;
        EXPECT_EQ(limit, 32780);
    };
    ASSERT_TRUE(g.setSource(std::move(large)));
    EXPECT_TRUE(paintedBeforeCount.contains(QStringLiteral("1"))) << paintedBeforeCount.join(',').toStdString();
    EXPECT_TRUE(g.countExact());
    EXPECT_EQ(g.recordCount(), 1000);
    // 999 / 12 gives 83 whole steps, so the last page starts after record 996.
    EXPECT_EQ(g.vsbFinder->maximum(), 12 * 83);
}

TEST(PagedGrid, AnEmptyResultLeavesTheHeaderAndHiddenColumnsStayHidden) {
    finder::PagedGrid g;
    g.resize(600, 400);
    g.show();
    g.setColumns(QStringLiteral("Id|<Name"), {0});
    g.setPageRows(12);
    ASSERT_TRUE(g.setSource(std::make_unique<finder::ListSource>(
        QList<QStringList>{{"7", "a rather long name for the column"}})));
    // Sizing to the contents must widen the long name's column without bringing the hidden one
    // back.
    g.sizeColumns();
    EXPECT_EQ(g.flgFinder->ColWidth(0), 0);
    EXPECT_GT(g.flgFinder->ColWidth(1), 1500);
    // An empty result makes setSource return false, yet the old rows are cleared.
    EXPECT_FALSE(g.setSource(std::make_unique<finder::ListSource>(QList<QStringList>{})));
    EXPECT_EQ(g.flgFinder->Rows(), 1);
    EXPECT_EQ(g.flgFinder->TextMatrix(0, 1), "Name");
    EXPECT_EQ(g.flgFinder->ColWidth(0), 0);
}

TEST(SearchBar, AutoSearchRunsOnEveryChangeOnlyWhenChecked) {
    finder::SearchBar bar;
    bar.setFields({"Number", "Name"});
    int autos = 0, finds = 0;
    QList<int> fields;
    QObject::connect(&bar, &finder::SearchBar::autoSearchRequested, [&] { ++autos; });
    QObject::connect(&bar, &finder::SearchBar::findRequested, [&] { ++finds; });
    QObject::connect(&bar, &finder::SearchBar::fieldChanged, [&](int f) { fields.append(f); });

    QTest::keyClicks(bar.txtSearch, "AB");
    EXPECT_EQ(autos, 0);
    bar.chkAuto->setChecked(true);
    QTest::keyClicks(bar.txtSearch, "C");
    bar.txtSearch->clear();
    // One for the typed "C" and one for the clearing; ticking the box asks for no search by
    // itself.
    EXPECT_EQ(autos, 2);
    bar.gkbFind->click();
    EXPECT_EQ(finds, 1);

    // While loading, a change of field goes unreported, so only the later move back to index 0 is
    // noted. Refilling the fields below is silent too.
    bar.setLoading(true);
    bar.cboDescription->setCurrentIndex(1);
    bar.setLoading(false);
    bar.cboDescription->setCurrentIndex(0);
    EXPECT_EQ(fields, QList<int>({0}));
    bar.setFields({"Only"});
    EXPECT_EQ(fields, QList<int>({0}));
}

// Typed wildcards and quotes go into the pattern unchanged, with "%" added at the end, and also in
// front for Contains. A condition of -1, a combo box's index with nothing selected, works as
// StartsWith.
TEST(SearchBar, PatternsKeepTheUsersWildcards) {
    EXPECT_EQ(finder::likePattern("AB", finder::StartsWith), "AB%");
    EXPECT_EQ(finder::likePattern("A_B%", finder::Contains), "%A_B%%");
    EXPECT_EQ(finder::likePattern("O'NEIL", -1), "O'NEIL%");
    finder::SearchBar bar;
    bar.txtSearch->setText("  x y ");
    // The enum value serves as the list index, so the entries must keep the enum's order.
    bar.cboCondition->setCurrentIndex(finder::Contains);
    // Only the outer blanks are trimmed; the one between the words stays.
    EXPECT_EQ(bar.searchText(), "x y");
    EXPECT_EQ(bar.pattern(), "%x y%");
}

// Halves round to the even neighbour, 12.5 to 12 and 13.5 to 14, blanks around a number are
// ignored, and text that is no number or too large for an int gives the default.
TEST(FinderSettings, ABadStoredValueReadsAsTheDefault) {
    const struct {
        const char* stored;
        int expected;
    } cases[] = {{"45", 45},  {" 7 ", 7}, {"12.5", 12}, {"13.5", 14},
                 {"abc", 30}, {"", 30},   {"1e300", 30}};
    for (const auto& c : cases) {
        finder::saveSetting(finder::key::DaysBack, QString::fromLatin1(c.stored));
        EXPECT_EQ(finder::settingNumber(finder::key::DaysBack, 30), c.expected) << c.stored;
    }
    EXPECT_EQ(finder::settingNumber(QStringLiteral("NeverStored"), 3), 3);
    // The name and the number join into one key, "BoxDesc16", and a value saved as a number can be
    // read as text.
    finder::saveSetting(finder::positionKey("BoxDesc", 16), 2);
    EXPECT_EQ(finder::settingText("BoxDesc16", "x"), "2");
}

} // namespace
