// A finder's result read from a real database a page at a time, its first page before any count.
#include "platform/db/Connection.h"
#include "platform/db/EngineAdmin.h"
#include "platform/db/Recordset.h"
#include "vevovado/QueryPages.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Records 1 .. records of a table of their own, read in number order; the builder leaves out
// the multiples of leaveOut (none when 0).
struct NumberedPages {
    QTemporaryDir dir;
    adodb::Connection cnn;

    NumberedPages(int records) {
        adodb::ConnectionParameters p;
        p.engine = adodb::eDBPervasive;
        p.file = adodb::createSqliteDatabase(dir.path(), "pages");
        cnn.open(p);
        cnn.execute("CREATE TABLE N (n INTEGER PRIMARY KEY)");
        adodb::Transaction tx(cnn);
        for (int n = 1; n <= records; ++n)
            cnn.execute("INSERT INTO N (n) VALUES (?)", {n});
        tx.commit();
    }
    std::unique_ptr<vevovado::QueryPages> pages(int leaveOut) {
        vevovado::FinderQuery q;
        q.columns = QStringLiteral("n");
        q.from = QStringLiteral("N");
        q.order.append({QStringLiteral("n"), false});
        return std::make_unique<vevovado::QueryPages>(
            cnn, q,
            [leaveOut](adodb::Recordset& rs) {
                const int n = rs.field(0).toInt();
                return leaveOut && n % leaveOut == 0 ? QStringList()
                                                     : QStringList{QString::number(n)};
            },
            QStringLiteral("test.Fill"));
    }
};

QStringList firstCells(const QList<QStringList>& rows) {
    QStringList cells;
    for (const QStringList& r : rows)
        cells.append(r.value(0));
    return cells;
}

// Fewer first rows than asked mean the result's end, and then they count it: a later page is
// read from that count. Records the builder leaves out are read past.
TEST(QueryPagesFirstRows, FewerRowsThanAskedOnlyAtTheResultsEnd) {
    const struct {
        int records;
        int leaveOut;
        QStringList rows;
    } cases[] = {
        {3, 0, {"1", "2", "3"}}, {5, 0, {"1", "2", "3", "4"}}, {9, 2, {"1", "3", "5", "7"}},
        {6, 2, {"1", "3", "5"}}, {0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.records << " records, leaving out " << c.leaveOut);
        NumberedPages table(c.records);
        auto pages = table.pages(c.leaveOut);
        EXPECT_EQ(firstCells(pages->firstRows(4)), c.rows);
    }
    NumberedPages three(3);
    auto pages = three.pages(0);
    pages->firstRows(4);
    // Counted as 3 by the first read, the page from 2 on is read back from the end.
    EXPECT_EQ(firstCells(pages->fetch(2, 4)), QStringList({"2", "3"}));
}

} // namespace
