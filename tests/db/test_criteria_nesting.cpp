/*
 * Feeds very long and very deep filter criteria to a three-row set in memory and checks the row
 * counts, or the refusal beyond the depth limit.
 */
#include "platform/db/adodb.h"
#include "tests/common/TestEnvironment.h"

using namespace adodb;

namespace {

// Criteria of any length or depth are evaluated or refused, never a crash.
class CriteriaNesting : public ::testing::Test {
protected:
    void SetUp() override {
        rs.appendField("Line", DataType::Integer);
        rs.open();
        for (int line = 1; line <= 3; ++line) {
            rs.addNew();
            rs["Line"].setValue(line);
        }
        rs.update();
    }
    Recordset rs;
};

QString nested(int depth, const QString& inner) {
    return QString(depth, '(') + inner + QString(depth, ')');
}

QString chain(int terms, const QString& op) {
    QStringList parts;
    for (int i = 0; i < terms; ++i)
        parts << QString("Line %1 %2").arg(op == "OR" ? "=" : "<>").arg(i % 2 ? 2 : 99);
    return parts.join(' ' + op + ' ');
}

TEST_F(CriteriaNesting, longChainsAndAllowedDepthsAreEvaluated) {
    const struct {
        QString criteria;
        int count;
    } cases[] = {
        {nested(200, "Line = 2"), 1},
        {chain(50000, "OR"), 1},
        {chain(50000, "AND"), 2},
        {nested(100, chain(1000, "OR")) + " AND Line >= 1", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.criteria.left(60).toStdString());
        rs.setFilter(c.criteria);
        EXPECT_EQ(rs.recordCount(), c.count);
    }
}

TEST_F(CriteriaNesting, deeperNestingIsRefused) {
    // 200 levels are accepted above, so 201 is the first depth refused; 20000 shows that the
    // refusal comes before deep recursion can exhaust the stack.
    for (const int depth : {201, 20000}) {
        SCOPED_TRACE(depth);
        EXPECT_THROW(rs.setFilter(nested(depth, "Line = 2")), Error);
    }
    // The set stays usable after a refused criteria.
    rs.setFilter("Line = 3");
    EXPECT_EQ(rs.recordCount(), 1);
}

} // namespace
