// A transaction that rolls back leaves the record sets changed inside it as they were.
#include "DbFixture.h"

using namespace adodb;

namespace {

class Rollback_ : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        cnn.execute("CREATE TABLE L (q INTEGER NOT NULL, line INTEGER NOT NULL, txt VARCHAR(20), "
                    "PRIMARY KEY (q, line))");
        for (int line : {1, 2, 3})
            cnn.execute("INSERT INTO L (q, line, txt) VALUES (1, ?, ?)",
                        {line, QString("t%1").arg(line)});
    }

    // The lines as an editable set, still connected or detached.
    Recordset openLines(bool detached) {
        Recordset rs;
        rs.open("SELECT q, line, txt FROM L ORDER BY line", cnn, LockType::Optimistic);
        if (detached) rs.disconnect();
        return rs;
    }

    static QList<int> linesOf(Recordset& rs) {
        QList<int> lines;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            lines << rs.field("line").toInt();
        return lines;
    }

    // Moves every line to 10000 + its position, then to its position, as renumbering does.
    static void renumber(Recordset& rs) {
        for (const int offset : {10000, 0}) {
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                rs.setValue("line", rs.absolutePosition() + offset);
        }
    }
};
BV_INSTANTIATE_ENGINES(Rollback_);

TEST_P(Rollback_, AFailedRenumberingLeavesTheConnectedSetAsItWas) {
    Recordset rs;
    rs.open("SELECT q, line, txt FROM L WHERE line < 100 ORDER BY line DESC", cnn,
            LockType::Optimistic);
    // A stray stored line the set does not hold takes a number the renumbering needs.
    cnn.execute("INSERT INTO L (q, line, txt) VALUES (1, 10002, 'stray')");
    rs.moveLast();
    {
        Transaction tx(cnn);
        EXPECT_THROW(renumber(rs), Error);
    }
    EXPECT_FALSE(rs.editPending());
    EXPECT_EQ(rs.absolutePosition(), 1); // where the first change was made
    EXPECT_EQ(linesOf(rs), (QList<int>{3, 2, 1}));

    // A second try, once the stray line is gone, goes through with the keys the set holds.
    cnn.execute("DELETE FROM L WHERE line = 10002");
    {
        Transaction tx(cnn);
        renumber(rs);
        tx.commit();
    }
    EXPECT_EQ(linesOf(rs), (QList<int>{1, 2, 3}));
    Recordset check = cnn.query("SELECT txt FROM L ORDER BY line");
    QStringList texts;
    for (; !check.eof(); check.moveNext())
        texts << check["txt"].toString();
    EXPECT_EQ(texts, (QStringList{"t3", "t2", "t1"}));
}

TEST_P(Rollback_, AddedAndDeletedRowsComeBackAsTheyWere) {
    for (const bool detached : {false, true}) {
        SCOPED_TRACE(detached ? "detached" : "connected");
        Recordset rs = openLines(detached);
        {
            Transaction tx(cnn);
            rs.moveFirst();
            rs.deleteCurrent();
            rs.addNew();
            rs.setValue("q", 1);
            rs.setValue("line", 9);
            rs.update();
            rs.moveFirst();
            rs.setValue("txt", "changed");
            rs.update();
            EXPECT_EQ(rs.recordCount(), 3);
        }
        EXPECT_EQ(rs.recordCount(), 3);
        EXPECT_EQ(linesOf(rs), (QList<int>{1, 2, 3}));
        rs.moveFirst();
        EXPECT_EQ(rs["txt"].toString(), "t1");
        rs.moveNext();
        EXPECT_EQ(rs["txt"].toString(), "t2");
        // The clone sees the same rows.
        Recordset copy = rs.clone();
        EXPECT_EQ(linesOf(copy), (QList<int>{1, 2, 3}));
    }
}

TEST_P(Rollback_, AnInnerLevelUndoesOnlyItsOwnChangesAndACommitKeepsThem) {
    Recordset rs;
    rs.open("SELECT q, line, txt FROM L ORDER BY line", cnn, LockType::Optimistic);
    Transaction outer(cnn);
    rs.setValue("txt", "outer");
    rs.update();
    {
        Transaction inner(cnn);
        rs.setValue("txt", "inner");
        rs.moveNext();
        rs.setValue("txt", "inner 2");
        rs.update();
    }
    rs.moveFirst();
    EXPECT_EQ(rs["txt"].toString(), "outer");
    rs.moveNext();
    EXPECT_EQ(rs["txt"].toString(), "t2");
    {
        Transaction inner(cnn);
        rs.setValue("txt", "kept");
        rs.update();
        inner.commit();
    }
    outer.commit();
    // Committed: nothing is undone any more, even by a later rollback.
    {
        Transaction later(cnn);
        cnn.execute("DELETE FROM L");
    }
    rs.moveFirst();
    EXPECT_EQ(rs["txt"].toString(), "outer");
    rs.moveNext();
    EXPECT_EQ(rs["txt"].toString(), "kept");
}

TEST_P(Rollback_, ADetachedSetChangedWhileATransactionIsOpenIsUndoneWithIt) {
    Recordset lines;
    lines.appendField("Line", DataType::Integer);
    lines.open();
    for (int line : {5, 6}) {
        lines.addNew();
        lines.setValue("Line", line);
        lines.update();
    }
    lines.moveLast();
    {
        Transaction tx(cnn);
        lines.moveFirst();
        lines.setValue("Line", 1);
        lines.moveNext();
        lines.setValue("Line", 2);
        lines.update();
    }
    EXPECT_EQ(lines.absolutePosition(), 1); // where the first change was made
    lines.moveFirst();
    EXPECT_EQ(lines["Line"].toInt(), 5);
    lines.moveNext();
    EXPECT_EQ(lines["Line"].toInt(), 6);
    // Outside any transaction changes simply stay.
    lines.setValue("Line", 7);
    lines.update();
    EXPECT_EQ(lines["Line"].toInt(), 7);
}

// Pending changes are part of what a set was: an edit begun inside the transaction is gone after
// its rollback, whether or not a write took it yet; one begun before comes back pending, a new
// row added before comes back as a pending new row.
TEST_P(Rollback_, PendingEditsComeBackAsTheyWereBeforeTheTransaction) {
    for (const bool detached : {false, true}) {
        SCOPED_TRACE(detached ? "detached" : "connected");
        Recordset rs = openLines(detached);
        {
            Transaction tx(cnn);
            rs.setValue("line", 10001); // not written when the transaction fails
        }
        EXPECT_FALSE(rs.editPending());
        EXPECT_EQ(linesOf(rs), (QList<int>{1, 2, 3}));

        rs.moveFirst();
        rs.setValue("txt", "typed before");
        {
            Transaction tx(cnn);
            rs.setValue("txt", "typed inside");
            rs.update();
            rs.moveNext();
            rs.setValue("txt", "second");
        }
        EXPECT_TRUE(rs.editPending());
        EXPECT_EQ(rs.absolutePosition(), 1);
        EXPECT_EQ(rs["txt"].toString(), "typed before");
        rs.cancelUpdate();
        EXPECT_EQ(rs["txt"].toString(), "t1");

        rs.addNew();
        rs.setValue("q", 1);
        rs.setValue("line", 4);
        {
            Transaction tx(cnn);
            rs.setValue("txt", "t4");
            rs.update();
            rs.cancelUpdate();
        }
        EXPECT_TRUE(rs.editPending());
        EXPECT_EQ(rs.recordCount(), 4);
        EXPECT_EQ(rs["line"].toInt(), 4);
        EXPECT_TRUE(rs["txt"].isNull());
        rs.cancelUpdate();
        EXPECT_EQ(linesOf(rs), (QList<int>{1, 2, 3}));
    }
    Recordset stored = cnn.query("SELECT COUNT(*) FROM L WHERE txt LIKE 't_'");
    EXPECT_EQ(stored.field(0).toInt(), 3);
}

} // namespace
