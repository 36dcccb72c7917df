// The ranges that entries are checked against are those the creation scripts of both engines
// declare, and the checks hold what the columns hold and refuse what they do not.
#include "bravanto/quotedata/StoredRanges.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The declared digits of table.column in a creation script: "p,s", or "" when not found.
QString declaredDigits(const QString& script, const QString& table, const QString& column) {
    // The blank and bracket after the name keep a longer table name with the same beginning from
    // matching.
    const qsizetype start = script.indexOf("CREATE TABLE " + table + " (");
    if (start < 0) return {};
    // The search stops at the end of this table, so that a column of the same name in a later one
    // is not taken. The bracket that closes a column's digits is not followed by a semicolon and
    // does not end it early.
    const QString body = script.mid(start, script.indexOf(");", start) - start);
    // The name must open its line, so a longer name that merely ends the same way is passed over.
    // A line such as "Qty DECIMAL(9,4)," gives "9,4".
    const QRegularExpression declaration("\\n\\s*" + column +
                                             "\\s+(?:DECIMAL|numeric)\\((\\d+),(\\d+)\\)",
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = declaration.match(body);
    return m.hasMatch() ? m.captured(1) + "," + m.captured(2) : QString();
}

TEST(StoredRanges, AreTheDigitsTheCreationScriptsDeclare) {
    for (const char* path : {":/dbsetup/sql/sqlite.sql", ":/dbsetup/sql/postgresql.sql"}) {
        QFile file(QString::fromLatin1(path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path;
        const QString script = QString::fromUtf8(file.readAll());
        for (const quotedb::StoredRange& r : quotedb::storedRanges()) {
            // A range without a table has no declaration to compare with.
            if (!r.table) continue;
            SCOPED_TRACE(std::string(path) + " " + r.table + "." + r.name);
            EXPECT_EQ(declaredDigits(script, r.table, r.name),
                      QString("%1,%2").arg(r.precision).arg(r.scale));
        }
    }
}

TEST(StoredRanges, HoldWhatTheColumnsHold) {
    using C = quotedb::StoredColumn;
    // largestText groups its digits by locale. Fixing it keeps the commas and points expected
    // below independent of the machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const struct {
        C column;
        double value;
        bool held;
    } cases[] = {
        {C::DetailQuantity, 99999.9999, true},    {C::DetailQuantity, -99999.9999, true},
        {C::DetailQuantity, 100000, false},       {C::DetailQuantity, -100000, false},
        {C::DetailQuantity, 99999.99996, false},  {C::DetailPrice, 922337203685477, true},
        {C::DetailPrice, 922337203685478, false}, {C::LineTotal, -922337203685477, true},
        {C::CreditQuantity, 1e14, false},         {C::DetailPrice, qInf(), false},
        {C::DetailPrice, qQNaN(), false},
    };
    // 99999.99996 is below 100000 but rounds to 100000.0000 at four decimals, which no longer
    // fits. Infinity and NaN are refused as well.
    for (const auto& c : cases)
        EXPECT_EQ(quotedb::holds(c.column, c.value), c.held) << c.value;
    EXPECT_EQ(quotedb::largestText(C::DetailQuantity), "99,999.9999");
    EXPECT_EQ(quotedb::largestText(C::DetailPrice), "922,337,203,685,477.5807");
}

} // namespace
