/*
 * Checks that a DefaultsRow, loaded as a copy of a company's settings, saves just what was changed
 * in it. Each test edits the copy, saves it and then compares with a second load or with SQL that
 * goes past the class.
 */
#include "ConfigureFixture.h"

#include "configure/DefaultsRow.h"
#include "platform/db/Error.h"

using configure::defaultsColumns;
using configure::DefaultsRow;

namespace {

class DefaultsRowTest : public bvtest::ConfigureTest {};

// A value for each column that differs from the seed row and fits the column.
QVariant changedValue(const configure::DefaultsColumn& column, int i) {
    // The cut keeps the value within the column: number 12 gives "V12", or "V" where the width is
    // 1.
    if (column.type == adodb::DataType::Text)
        return QStringLiteral("V%1").arg(i).left(column.width);
    // Gives 2 to 6: number 5 gives 2 and number 9 gives 6.
    return (i % 5) + 2;
}

TEST_P(DefaultsRowTest, EveryColumnRoundTrips) {
    DefaultsRow row;
    ASSERT_TRUE(row.load(context(), "SAMINC"));
    EXPECT_EQ(row.text("anQuotePrefix"), "BV");
    EXPECT_EQ(row.number("anNumLength"), 8);
    EXPECT_EQ(row.number("qdStatusOnHold"), 6);
    EXPECT_EQ(row.text("idSaleItemColour"), "16777215");

    int i = 0;
    for (const auto& column : defaultsColumns()) {
        // Company is the key that load() searches by; changed, the row would not be found again
        // below.
        if (QLatin1String(column.name) == QLatin1String("Company")) continue;
        row.setValue(column.name, changedValue(column, ++i));
    }
    row.save(context());
    EXPECT_FALSE(row.isChanged());

    DefaultsRow again;
    ASSERT_TRUE(again.load(context(), "SAMINC"));
    // Both loops skip the same column and count alike, so each column is compared with the value
    // it was given.
    i = 0;
    for (const auto& column : defaultsColumns()) {
        if (QLatin1String(column.name) == QLatin1String("Company")) continue;
        SCOPED_TRACE(column.name);
        EXPECT_EQ(again.value(column.name), row.value(column.name));
        // Compared as text, because the type read back may differ from the type set.
        EXPECT_EQ(again.value(column.name).toString(), changedValue(column, ++i).toString());
    }
}

TEST_P(DefaultsRowTest, ReadingLocksNothingAndSaveWritesOnlyChangedColumns) {
    DefaultsRow row;
    ASSERT_TRUE(row.load(context(), "SAMINC"));
    // Another user takes quote numbers while the copy is held.
    auto second = openSecond();
    // The copy still holds the older number, so a save that wrote every column would undo the 57.
    second->execute("UPDATE Defaults SET anQuoteNum = 57 WHERE DefaultID = 1");

    row.setValue("qdDaysExpire", 45);
    row.setValue("anNumLength", "8"); // the stored value, as text: no change
    EXPECT_EQ(row.changedColumns(), QStringList{"qdDaysExpire"});
    row.save(context());
    EXPECT_EQ(scalar("SELECT anQuoteNum FROM Defaults").toInt(), 57);
    EXPECT_EQ(scalar("SELECT qdDaysExpire FROM Defaults").toInt(), 45);
}

TEST_P(DefaultsRowTest, NullsStayNullAndOtherCompaniesFindNoRow) {
    DefaultsRow row;
    EXPECT_FALSE(row.load(context(), "OTHER"));
    ASSERT_TRUE(row.load(context(), "SAMINC"));
    EXPECT_TRUE(row.isNull("cuGroupCode"));
    row.setValue("cuGroupCode", "RTL");
    row.save(context());
    // An invalid QVariant stands for Null. The same object is saved twice without a new load.
    row.setValue("cuGroupCode", QVariant());
    row.save(context());
    EXPECT_TRUE(scalar("SELECT cuGroupCode FROM Defaults").isNull());
}

TEST_P(DefaultsRowTest, FailedSaveKeepsTheChangesAndWritesNothing) {
    DefaultsRow row;
    ASSERT_TRUE(row.load(context(), "SAMINC"));
    row.setValue("qdDaysExpire", 10);
    row.setValue("anQuotePrefix", QVariant()); // the column takes no Null
    EXPECT_THROW(row.save(context()), adodb::Error);
    EXPECT_TRUE(row.isChanged());
    // The valid change to 10 must not be stored without the refused one, so the old 30 remains.
    EXPECT_EQ(scalar("SELECT qdDaysExpire FROM Defaults").toInt(), 30);

    // Only the refused value is corrected; the 10 set earlier is still pending and goes out with
    // this save.
    row.setValue("anQuotePrefix", "Q");
    row.save(context());
    EXPECT_EQ(scalar("SELECT qdDaysExpire FROM Defaults").toInt(), 10);
}

BV_INSTANTIATE_ENGINES(DefaultsRowTest);

} // namespace
