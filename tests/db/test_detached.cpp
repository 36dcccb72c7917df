/*
 * Works a record set that has no connection: fields are appended, the set is opened, and rows are
 * added, moved through, sorted, filtered, searched, cloned and deleted in memory. Most cases start
 * from the same five rows and lean on their insertion order, which an empty sort or filter brings
 * back. Position, sort and filter belong to each set, while a clone shares the row values with its
 * source. The last cases follow the life of a set through closing, moving and rebuilding, where
 * fields can be appended only while it is closed.
 */
#include "platform/db/adodb.h"
#include "tests/common/TestEnvironment.h"

using namespace adodb;

namespace {

// An in-memory set like the quote's detail lines: built field by field, filled in memory.
class Detached : public ::testing::Test {
protected:
    void SetUp() override {
        rs.appendField("Line", DataType::SmallInt);
        rs.appendField("deDType", DataType::SmallInt);
        rs.appendField("deDesc", DataType::Text, 10);
        rs.appendField("deQuotedPrice", DataType::Currency);
        rs.appendField("deShipDate", DataType::Date);
        rs.open();
        // The lines go in as 3, 1, 5, 2, 4, so insertion order and sorted order cannot be mistaken
        // for each other. Each ship date is the day of January with the row's line number.
        const struct {
            int line, type;
            const char* desc;
            double price;
        } rows[] = {{3, 20, "Bolt", 1.5},
                    {1, 21, "comment a", 0},
                    {5, 20, "bracket", 12.25},
                    {2, 20, "Nut", 0.1},
                    {4, 21, "Comment B", 0}};
        for (const auto& r : rows) {
            // Starting a new row completes the one before it, so a single update() after the loop
            // is enough for the last.
            rs.addNew();
            rs["line"].setValue(r.line);
            rs["deDType"].setValue(r.type);
            rs["deDesc"].setValue(r.desc);
            rs["deQuotedPrice"].setValue(r.price);
            rs["deShipDate"].setValue(QDate(2024, 1, r.line));
        }
        rs.update();
    }
    QStringList column(Recordset& set, const char* name) {
        QStringList out;
        // Leaves the set at EOF, so a case that reads the current row afterwards has to position
        // it again.
        for (set.moveFirst(); !set.eof(); set.moveNext())
            out << set[name].toString();
        return out;
    }
    Recordset rs;
};

TEST_F(Detached, NavigationAndPositions) {
    EXPECT_EQ(rs.recordCount(), 5);
    rs.moveFirst();
    EXPECT_EQ(rs.absolutePosition(), 1);
    EXPECT_FALSE(rs.bof());
    // Stepping back from the first row reaches BOF without an error; a further step back throws.
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    EXPECT_EQ(rs.absolutePosition(), adPosBOF);
    EXPECT_THROW(rs.movePrevious(), Error);
    rs.setAbsolutePosition(3);
    EXPECT_EQ(rs["deDesc"].toString(), "bracket");
    rs.move(-1);
    EXPECT_EQ(rs.absolutePosition(), 2);
    // A relative move past the end stops at EOF, while an absolute position outside the five rows
    // throws. At EOF there is no current row, so reading a value throws too.
    rs.move(10);
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.absolutePosition(), adPosEOF);
    EXPECT_THROW(rs.setAbsolutePosition(6), Error);
    EXPECT_THROW(rs["deDesc"].value(), Error);
}

TEST_F(Detached, ValuesTakeTheFieldTypesAndSizes) {
    rs.moveFirst();
    rs["deDesc"].setValue("a very long description");
    EXPECT_EQ(rs["deDesc"].toString(), "a very lon");
    rs["Line"].setValue(2.5); // a half goes to the even neighbour
    EXPECT_EQ(rs["Line"].value(), QVariant(2));
    rs["deShipDate"].setValue("2024-03-01");
    EXPECT_EQ(rs["deShipDate"].value(), QVariant(QDate(2024, 3, 1)));
    EXPECT_THROW(rs["Line"].setValue("abc"), Error);
    // Beyond the 16-bit range, whose highest value is 32767: refused, not wrapped round.
    EXPECT_THROW(rs["Line"].setValue(70000), Error);
    EXPECT_THROW(rs["NoSuchField"], Error);
    rs["deQuotedPrice"].setValue(QVariant());
    EXPECT_TRUE(rs["deQuotedPrice"].isNull());
    EXPECT_EQ(rs["deQuotedPrice"].toDouble(), 0.0);
}

TEST_F(Detached, SortKeepsTheCurrentRow) {
    // The current row is kept by identity, not by number: Nut is fourth as inserted and second
    // once sorted by Line.
    rs.setAbsolutePosition(4); // Nut
    rs.setSort("Line");
    EXPECT_EQ(rs["deDesc"].toString(), "Nut");
    EXPECT_EQ(rs.absolutePosition(), 2);
    EXPECT_EQ(column(rs, "Line"), QStringList({"1", "2", "3", "4", "5"}));
    // Type 21 comes first because of DESC. Within a type the texts sort without regard to case, so
    // "bracket" stands between "Bolt" and "Nut".
    rs.setSort("deDType DESC, deDesc");
    EXPECT_EQ(column(rs, "deDesc"),
              QStringList({"comment a", "Comment B", "Bolt", "bracket", "Nut"}));
    rs.setSort("");
    EXPECT_EQ(column(rs, "Line"), QStringList({"3", "1", "5", "2", "4"}));
    EXPECT_THROW(rs.setSort("Nope"), Error);
}

TEST_F(Detached, FilterCriteria) {
    const struct {
        const char* criteria;
        QStringList lines;
    } cases[] = {
        {"deDType = 21", {"1", "4"}},
        {"deDType = 20 AND deQuotedPrice > 1", {"3", "5"}},
        {"deDType = 21 OR Line >= 5", {"1", "5", "4"}},
        {"(Line = 1 OR Line = 2) AND deDType = 20", {"2"}},
        {"deDesc = 'nut'", {"2"}}, // texts compare without regard to case
        {"deDesc LIKE 'b*'", {"3", "5"}},
        {"deDesc LIKE '%ment%'", {"1", "4"}},
        {"deShipDate < #2024-01-03#", {"1", "2"}},
        {"deShipDate = #1/4/2024#", {"4"}},
        {"deDesc <> 'Bolt'", {"1", "5", "2", "4"}},
        {"Line = 9", {}},
        {"", {"3", "1", "5", "2", "4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.criteria);
        // Replaces the filter before it; the conditions do not add up from case to case.
        rs.setFilter(c.criteria);
        EXPECT_EQ(rs.recordCount(), c.lines.size());
        EXPECT_EQ(column(rs, "Line"), c.lines);
    }
    for (const char* bad : {"Line = ", "Line 5", "deDesc = 'open", "(Line = 1", "Nope = 1"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(rs.setFilter(bad), Error);
    }
    // A doubled quote stands for one quote inside a text. No row matches, but the criteria must
    // parse.
    rs.setFilter("deDesc = 'it''s'");
    EXPECT_EQ(rs.recordCount(), 0);
}

TEST_F(Detached, FindSearchesFromTheCurrentRow) {
    rs.setSort("Line");
    rs.moveFirst();
    ASSERT_TRUE(rs.find("deDType = 21"));
    EXPECT_EQ(rs["Line"].toInt(), 1); // the current row itself counts
    ASSERT_TRUE(rs.find("deDType = 21", 1));
    EXPECT_EQ(rs["Line"].toInt(), 4);
    EXPECT_FALSE(rs.find("deDType = 21", 1));
    EXPECT_TRUE(rs.eof());
    rs.moveLast();
    ASSERT_TRUE(rs.find("deDType = 20", 0, SearchDirection::Backward));
    EXPECT_EQ(rs["Line"].toInt(), 5);
    EXPECT_TRUE(rs.find("Line = 2", 0, SearchDirection::Backward));
    EXPECT_FALSE(rs.find("Line = 9", 0, SearchDirection::Backward));
    EXPECT_TRUE(rs.bof());
}

TEST_F(Detached, CloneSharesRowsWithItsOwnPosition) {
    rs.moveFirst();
    Recordset copy = rs.clone();
    copy.setAbsolutePosition(3);
    EXPECT_EQ(rs.absolutePosition(), 1);
    // The rows are shared, so the source reads the new text once it moves there; its own position
    // and row count stay as they were.
    copy["deDesc"].setValue("changed");
    copy.update();
    rs.setAbsolutePosition(3);
    EXPECT_EQ(rs["deDesc"].toString(), "changed");
    copy.setFilter("deDType = 21");
    EXPECT_EQ(copy.recordCount(), 2);
    EXPECT_EQ(rs.recordCount(), 5);
}

// A position read from a clone is the same row in its source: the clone shows the source's rows
// in the source's order, sorted, filtered, and with what was added or renumbered since the sort
// where the source has it.
TEST_F(Detached, ACloneShowsTheRowsInItsSourcesOrder) {
    rs.setSort("Line");
    rs.addNew(); // after the sort: at the end
    rs["Line"].setValue(0);
    rs["deDType"].setValue(20);
    rs["deDesc"].setValue("Washer");
    rs.update();
    // Position 1 holds "comment a", which stays first in spite of its new line number 9.
    rs.setAbsolutePosition(1);
    rs["Line"].setValue(9); // renumbered after the sort: keeps its place
    rs.update();
    const auto orderOf = [this](Recordset& set) { return column(set, "deDesc"); };
    const QStringList sorted{"comment a", "Nut", "Bolt", "Comment B", "bracket", "Washer"};
    ASSERT_EQ(orderOf(rs), sorted);
    Recordset copy = rs.clone();
    EXPECT_EQ(orderOf(copy), sorted);
    EXPECT_EQ(copy.sort(), "Line");
    for (int p = 1; p <= rs.recordCount(); ++p) {
        rs.setAbsolutePosition(p);
        copy.setAbsolutePosition(p);
        EXPECT_EQ(copy["deDesc"].toString(), rs["deDesc"].toString()) << p;
    }

    rs.setFilter("deDType = 20");
    copy = rs.clone();
    EXPECT_EQ(copy.filter(), "deDType = 20");
    EXPECT_EQ(orderOf(copy), orderOf(rs));
    EXPECT_EQ(orderOf(copy), QStringList({"Washer", "Nut", "Bolt", "bracket"}));
    // A row the source deletes is gone from a clone made after.
    rs.setAbsolutePosition(2);
    // The second row under this filter is Nut.
    rs.deleteCurrent();
    copy = rs.clone();
    EXPECT_EQ(orderOf(copy), QStringList({"Washer", "Bolt", "bracket"}));
}

TEST_F(Detached, PendingRowsAndDeletes) {
    rs.moveFirst();
    rs["deDesc"].setValue("pending");
    rs.moveNext(); // a move keeps the change in the set
    rs.movePrevious();
    EXPECT_EQ(rs["deDesc"].toString(), "pending");
    // The move above completed "pending", so cancelUpdate() takes back just this later change and
    // not the first one.
    rs["deDesc"].setValue("dropped");
    rs.cancelUpdate();
    EXPECT_EQ(rs["deDesc"].toString(), "pending");

    rs.setAbsolutePosition(5);
    // The set stays on the deleted row until the next move: the count drops to 4 at once, but EOF
    // is reached only by moveNext().
    rs.deleteCurrent();
    EXPECT_EQ(rs.recordCount(), 4);
    EXPECT_FALSE(rs.eof());
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    rs.moveFirst();
    rs.deleteCurrent();
    // Goes to the row that followed the deleted one without skipping any, and that row now has
    // position 1.
    rs.moveNext();
    EXPECT_EQ(rs["deDesc"].toString(), "comment a");
    EXPECT_EQ(rs.absolutePosition(), 1);
}

TEST_F(Detached, AMovedFromSetIsAClosedSet) {
    Recordset taken = std::move(rs);
    EXPECT_EQ(taken.recordCount(), 5);
    EXPECT_FALSE(rs.isOpen());
    EXPECT_TRUE(rs.bof() && rs.eof());
    // A closed set answers -1 for its count, which keeps it apart from an open set with 0 rows.
    EXPECT_EQ(rs.recordCount(), -1);
    EXPECT_EQ(rs.absolutePosition(), adPosUnknown);
    EXPECT_EQ(rs.fieldCount(), 0);
    EXPECT_FALSE(rs.hasField("Line"));
    EXPECT_FALSE(rs.editPending());
    EXPECT_THROW(rs.moveFirst(), Error);
    EXPECT_THROW(rs.clone(), Error);
    // It is built and opened again like a new set, and can be moved over an open one.
    rs.appendField("A", DataType::Integer);
    rs.open();
    rs.addNew();
    rs["A"].setValue(7);
    rs.update();
    // The rows that taken held are replaced, and its current row is the one just added.
    taken = std::move(rs);
    EXPECT_EQ(taken["A"].toInt(), 7);
    EXPECT_FALSE(rs.isOpen());
}

// A closed set is still a set (closed, with no fields left); a released or moved-from one is
// not, and a failed call on it does not make it one.
TEST_F(Detached, AClosedSetIsSetAReleasedOneIsNot) {
    EXPECT_TRUE(rs.isSet());
    // Taken before close(), so that the clone can be seen to remain a set after its source is
    // closed.
    Recordset copy = rs.clone();
    rs.close();
    EXPECT_TRUE(rs.isSet());
    EXPECT_FALSE(rs.isOpen());
    EXPECT_EQ(rs.fieldCount(), 0);
    EXPECT_THROW(rs.moveFirst(), Error);
    rs.appendField("A", DataType::Integer);
    rs.open();
    EXPECT_TRUE(rs.isOpen());

    EXPECT_TRUE(copy.isSet());
    // Assigning a default-built set is how a variable is released.
    copy = Recordset();
    EXPECT_FALSE(copy.isSet());
    EXPECT_THROW(copy.moveFirst(), Error);
    EXPECT_FALSE(copy.isSet());
    Recordset taken = std::move(rs);
    EXPECT_TRUE(taken.isSet());
    EXPECT_FALSE(rs.isSet());
    Recordset built;
    EXPECT_FALSE(built.isSet());
    // The first field is what turns a default-built variable into a set, even before open().
    built.appendField("A", DataType::Integer);
    EXPECT_TRUE(built.isSet());
}

TEST(DetachedBuild, FieldsOnlyWhileClosed) {
    Recordset rs;
    EXPECT_THROW(rs.open(), Error); // no fields
    EXPECT_FALSE(rs.hasField("a"));
    // The last argument forbids null, which is why the null value is refused below.
    rs.appendField("A", DataType::Integer, 0, false);
    EXPECT_TRUE(rs.hasField("a"));
    EXPECT_THROW(rs.appendField("a", DataType::Text), Error); // names ignore case
    rs.open();
    // An open set without rows is at BOF and EOF at the same time.
    EXPECT_TRUE(rs.bof() && rs.eof());
    EXPECT_THROW(rs.appendField("B", DataType::Text), Error);
    rs.addNew();
    EXPECT_THROW(rs["A"].setValue(QVariant()), Error);
    rs["A"].setValue(1);
    rs.update();
    EXPECT_EQ(rs.recordCount(), 1);
}

} // namespace
