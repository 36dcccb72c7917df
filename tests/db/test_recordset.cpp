/*
 * Checks the updatable record set against a small table on each engine: adding, changing,
 * deleting, cancelling and finding fields by name. The tests act through the set and then ask the
 * table itself with countWhere, so that what the set shows and what has been written are told
 * apart. An edit stays in the set until update or a move writes it, or until cancelUpdate drops
 * it. The steps of a test build on one another, since position, pending edit and row counts carry
 * over from one to the next.
 */
#include "DbFixture.h"

using namespace adodb;

namespace {

// Starts each test with the rows "one", "two" and "three", which get ItemID 1 to 3. Their qty is
// 1, unlike the column's default of 0, so a default read back can be told from a copied value.
class Recordset_ : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        makeItems();
        for (const char* t : {"one", "two", "three"})
            cnn.execute("INSERT INTO Items (txt, qty) VALUES (?, 1)", {QString(t)});
    }
    Recordset editable() {
        Recordset rs;
        // Ordering by the key makes position and ItemID agree, which the tests rely on when they
        // move by number. The optimistic lock type is what lets the set be changed.
        rs.open("SELECT * FROM Items ORDER BY ItemID", cnn, LockType::Optimistic);
        return rs;
    }
};
BV_INSTANTIATE_ENGINES(Recordset_);

TEST_P(Recordset_, AddNewWritesTheRowAndReadsBackItsKey) {
    Recordset rs = editable();
    rs.addNew();
    EXPECT_EQ(rs.absolutePosition(), 4); // the new row counts at once
    EXPECT_EQ(rs.recordCount(), 4);
    rs["txt"].setValue("four");
    EXPECT_EQ(countWhere("txt = 'four'"), 0); // pending until Update
    rs.update();
    // The key was never set here: update has to fetch what the engine assigned.
    EXPECT_EQ(rs["ItemID"].toInt(), 4);
    EXPECT_EQ(rs["qty"].toInt(), 0); // the column's default comes back with the key
    EXPECT_EQ(countWhere("txt = 'four' AND ItemID = 4"), 1);

    rs.addNew();
    rs["txt"].setValue("five");
    rs.moveFirst(); // moving off a new row writes it
    EXPECT_EQ(countWhere("txt = 'five'"), 1);
    // The added row keeps its place at the end of the set, so the key read there is that of
    // "five".
    rs.moveLast();
    EXPECT_EQ(rs["ItemID"].toInt(), 5);
}

TEST_P(Recordset_, PendingChangesAreWrittenOnMoveAndDroppedOnCancel) {
    Recordset rs = editable();
    rs["txt"].setValue("uno");
    EXPECT_TRUE(rs.editPending());
    // The set already shows the new text while the table still has the old one.
    EXPECT_EQ(rs["txt"].toString(), "uno");
    EXPECT_EQ(countWhere("txt = 'uno'"), 0);
    rs.moveNext();
    EXPECT_EQ(countWhere("txt = 'uno'"), 1);

    rs["txt"].setValue("dos");
    rs.cancelUpdate();
    EXPECT_EQ(rs["txt"].toString(), "two");
    // A move writes whatever is pending, so moving on after the cancel shows that nothing was left
    // to write.
    rs.setAbsolutePosition(3);
    EXPECT_EQ(countWhere("txt = 'dos'"), 0);
    EXPECT_EQ(countWhere("txt = 'two'"), 1);

    rs.addNew();
    rs["txt"].setValue("never");
    rs.cancelUpdate(); // drops the new row too
    EXPECT_EQ(rs.recordCount(), 3);
    // The cancel returns to the row that was current before addNew, the third.
    EXPECT_EQ(rs.absolutePosition(), 3);
    rs.moveFirst();
    EXPECT_EQ(countWhere("1 = 1"), 3);
}

// A row read by its position leaves the set where it is, with its pending change unwritten.
TEST_P(Recordset_, ARowReadByItsPositionMovesNothingAndWritesNothing) {
    // Positions count from 1. Row 2 is current and answers with its pending text, while rows 1 and
    // 3 answer with what was read; position 4 and an unknown column are errors rather than empty
    // values.
    Recordset rs = editable();
    rs.setAbsolutePosition(2);
    rs["txt"].setValue("zwei");
    EXPECT_EQ(rs.valueAt(1, "txt").toString(), "one");
    EXPECT_EQ(rs.valueAt(2, "TXT").toString(), "zwei");
    EXPECT_EQ(rs.valueAt(3, "txt").toString(), "three");
    EXPECT_EQ(rs.absolutePosition(), 2);
    EXPECT_TRUE(rs.editPending());
    EXPECT_EQ(countWhere("txt = 'zwei'"), 0);
    EXPECT_THROW(rs.valueAt(4, "txt"), Error);
    EXPECT_THROW(rs.valueAt(1, "nothing"), Error);
}

TEST_P(Recordset_, UpdateOfARowGoneOrChangedUnderUsIsAnError) {
    Recordset rs = editable();
    // Both changes go past the set, which has already read its rows and still holds "one" and a
    // qty of 1 for "two".
    cnn.execute("DELETE FROM Items WHERE txt = 'one'");
    cnn.execute("UPDATE Items SET qty = 5 WHERE txt = 'two'");

    rs["txt"].setValue("gone");
    try {
        rs.update();
        FAIL() << "the update of a deleted row succeeded";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), adErrRowNotFound);
        // The failed update leaves exactly one entry in the connection's error list, with the same
        // number as the exception.
        ASSERT_EQ(cnn.errors().size(), 1);
        EXPECT_EQ(cnn.errors().first().number, adErrRowNotFound);
    }
    EXPECT_TRUE(rs.editPending()); // the change is kept for the caller to cancel
    // The edit must be dropped before moving on, or moveNext would try to write it again and fail.
    rs.cancelUpdate();
    rs.moveNext();
    rs["qty"].setValue(2); // read as 1, now 5 in the table
    EXPECT_THROW(rs.update(), Error);
    rs.cancelUpdate();
    // The refused update has not overwritten the other change: the table still has 5, not 2.
    EXPECT_EQ(countWhere("qty = 5"), 1);

    rs.moveNext();
    rs["qty"].setValue(3);
    rs.update();
    // After the first update the set must take 3 as the value last known in the table. If it still
    // compared with the 1 it had read at first, this update would be refused like the one on row
    // "two".
    rs["qty"].setValue(4); // a second change of the same row goes through
    rs.update();
    EXPECT_EQ(countWhere("txt = 'three' AND qty = 4"), 1);
}

// After a delete the position stays where the row was: the count drops to 2 and reading a field
// there is an error, but moveNext still leads to "three".
TEST_P(Recordset_, DeleteRemovesTheRowAndStandsOnAHole) {
    Recordset rs = editable();
    rs.moveNext();
    rs.deleteCurrent();
    EXPECT_EQ(countWhere("txt = 'two'"), 0);
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_THROW(rs["txt"].value(), Error);
    rs.moveNext();
    EXPECT_EQ(rs["txt"].toString(), "three");

    // The current row is removed behind the set's back, so deleting it through the set finds no
    // row and must say so.
    cnn.execute("DELETE FROM Items WHERE txt = 'three'");
    EXPECT_THROW(rs.deleteCurrent(), Error);
}

TEST_P(Recordset_, ReadOnlyAndDetachedSetsNeverWriteTheTable) {
    // A set from query is read-only: changing a field and adding a row are both refused at once,
    // before any update.
    Recordset ro = cnn.query("SELECT * FROM Items");
    EXPECT_THROW(ro["txt"].setValue("x"), Error);
    EXPECT_THROW(ro.addNew(), Error);

    Recordset rs = editable();
    // Once disconnected, update and the write on moving end in the set itself. It grows to 4 rows
    // and shows "local", and the table sees neither change.
    rs.disconnect();
    EXPECT_FALSE(rs.isConnected());
    rs["txt"].setValue("local");
    rs.update();
    rs.addNew();
    rs["txt"].setValue("added");
    rs.moveFirst();
    EXPECT_EQ(rs["txt"].toString(), "local");
    EXPECT_EQ(rs.recordCount(), 4);
    EXPECT_EQ(countWhere("txt IN ('local', 'added')"), 0);
}

TEST_P(Recordset_, ChangesOfAJoinOrKeylessTableAreRefused) {
    cnn.execute("CREATE TABLE Loose (a INTEGER, b INTEGER)");
    cnn.execute("INSERT INTO Loose (a, b) VALUES (1, 2)");
    Recordset rs;
    rs.open("SELECT * FROM Loose", cnn, LockType::Optimistic);
    // The edit itself is accepted; the refusal comes only when update needs a key to address the
    // row.
    rs["b"].setValue(3);
    try {
        rs.update();
        FAIL() << "a table without a key was written";
    } catch (const Error& e) {
        EXPECT_TRUE(e.description().contains("no primary key")) << e.what();
    }
    rs.cancelUpdate();
    Recordset joined;
    // The key of Items is among the columns, yet a set drawn from two tables is still refused.
    joined.open("SELECT i.ItemID, i.txt, l.a FROM Items i, Loose l", cnn, LockType::Optimistic);
    joined["txt"].setValue("x");
    EXPECT_THROW(joined.update(), Error);
}

TEST_P(Recordset_, BlankSetFromAnEmptyQueryTakesTheColumnTypes) {
    Recordset rs;
    rs.open("SELECT * FROM Items WHERE ItemID = -1", cnn, LockType::Optimistic);
    EXPECT_TRUE(rs.bof() && rs.eof());
    EXPECT_EQ(rs.recordCount(), 0);
    ASSERT_EQ(rs.fieldCount(), 3);
    // With no row to judge by, the type can only come from the column's description.
    EXPECT_EQ(rs["qty"].type(), DataType::Integer);
    rs.disconnect();
    rs.addNew();
    // A text given to an integer column is converted, so the field holds the number 12 afterwards,
    // even with the set disconnected.
    rs["qty"].setValue("12");
    rs.update();
    EXPECT_EQ(rs["qty"].value(), QVariant(12));
}

TEST_P(Recordset_, ColumnsOfAJoinTakeTheirOwnTablesTypesAndAreFoundInAnyCase) {
    // PostgreSQL folds unquoted names to lower case and SQLite keeps them as written, so lookups
    // must ignore case to work alike on both.
    cnn.execute(sql("CREATE TABLE Notes (NoteID INTEGER PRIMARY KEY, ItemID INTEGER, "
                    "NoteText VARCHAR(12), Größe DECIMAL(9,2))",
                    "CREATE TABLE Notes (NoteID INTEGER PRIMARY KEY, ItemID INTEGER, "
                    "NoteText VARCHAR(12), Größe NUMERIC(9,2))"));
    cnn.execute("INSERT INTO Notes (NoteID, ItemID, NoteText, Größe) VALUES (1, 2, 'hi', 1.5)");
    Recordset rs = cnn.query("SELECT i.txt, n.NoteText, i.qty, n.Größe FROM Items i "
                             "JOIN Notes n ON n.ItemID = i.ItemID");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["NOTETEXT"].type(), DataType::Text);
    EXPECT_EQ(rs["notetext"].definedSize(), 12);
    EXPECT_EQ(rs["Qty"].type(), DataType::Integer);
    EXPECT_EQ(rs["TXT"].toString(), "two");
    EXPECT_EQ(rs["GRÖßE"].toDouble(), 1.5); // beyond ASCII too
    // The literal is split because E is a hex digit: written in one piece, the last escape would
    // take it in.
    const char latin1[] = "GR\xd6\xdf"
                          "E"; // the same name in Latin-1
    EXPECT_EQ(rs.value(QLatin1String(latin1)).toDouble(), 1.5);
    // The column exists in Notes but was not selected, so the set must not know it.
    EXPECT_FALSE(rs.hasField("NoteID"));
}

// A whole row of a table takes its names from the table's own index; a result whose columns
// are not the table's in its order, or a table changed since, must still find every name.
TEST_P(Recordset_, NamesAreFoundWhateverTheOrderOfTheColumns) {
    // Names and values run in parallel. In the third query the aliases swap two columns, so "QTY"
    // must give "two" and "txt" must give 1; a lookup by the table's own order would mix them up.
    struct Case {
        const char* sql;
        QStringList names; // each spelt oddly, with the value of row "two" it must give
        QVariantList values;
    } cases[] = {
        {"SELECT * FROM Items WHERE txt = 'two'", {"TXT", "qTy"}, {"two", 1}},
        {"SELECT qty, txt, ItemID FROM Items WHERE txt = 'two'", {"Txt", "QTY"}, {"two", 1}},
        {"SELECT ItemID, txt AS qty, qty AS txt FROM Items WHERE txt = 'two'",
         {"QTY", "txt"},
         {"two", 1}},
        {"SELECT qty FROM Items WHERE txt = 'two'", {"Qty"}, {1}},
    };
    for (const Case& c : cases) {
        for (int round = 0; round < 2; ++round) { // the second from what the first remembered
            Recordset rs = cnn.query(c.sql);
            ASSERT_FALSE(rs.eof()) << c.sql;
            for (qsizetype i = 0; i < c.names.size(); ++i) {
                // Compared as texts, so that the integer type an engine returns for qty does not
                // matter.
                EXPECT_EQ(rs[c.names[i]].value().toString(), c.values[i].toString())
                    << c.sql << " " << c.names[i].toStdString();
                // Spelt as a column literal is, and in another case again.
                for (const QByteArray& bytes :
                     {c.names[i].toLatin1(), c.names[i].toLower().toLatin1()})
                    EXPECT_EQ(rs.value(QLatin1String(bytes)).toString(), c.values[i].toString())
                        << c.sql << " " << bytes.toStdString();
            }
            EXPECT_FALSE(rs.hasField("Nothing"));
            try {
                rs.field(QLatin1String("Nothing"));
                ADD_FAILURE() << "an unknown name was found";
            } catch (const Error& e) {
                EXPECT_EQ(e.number(), adErrItemNotFound);
                EXPECT_TRUE(e.description().contains("\"Nothing\""))
                    << e.description().toStdString();
            }
        }
    }
    // The earlier rounds read all columns of Items when there were three. A fourth must now be
    // found as well, and the old names must still lead to their own values.
    cnn.execute("ALTER TABLE Items ADD COLUMN Extra VARCHAR(5)");
    cnn.execute("UPDATE Items SET Extra = 'x2' WHERE txt = 'two'");
    Recordset rs = cnn.query("SELECT * FROM Items WHERE txt = 'two'");
    EXPECT_EQ(rs["EXTRA"].toString(), "x2");
    EXPECT_EQ(rs["Txt"].toString(), "two");
}

} // namespace
