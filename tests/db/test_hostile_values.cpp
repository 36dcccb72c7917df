// Values a column cannot hold are refused on both engines, through every way of writing them,
// and nothing of them is stored or shown.
#include "DbFixture.h"

#include <cmath>
#include <functional>
#include <limits>

using namespace adodb;

namespace {

// Works on a table H with a column for each kind of value under test. The three writers each
// insert one row with a single named column filled, so a test can send the same value down each
// path and compare the results.
class HostileValues_ : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the table would be created on a connection that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        // SQLite takes declared types as affinities and enforces neither VARCHAR(20) nor
        // DECIMAL(19,4), so a refusal there cannot come from the column. In both engines'
        // declarations amt has 4 decimals and leaves 15 digits before the point.
        cnn.execute(sql("CREATE TABLE H (id INTEGER PRIMARY KEY AUTOINCREMENT, txt VARCHAR(20), "
                        "d DATE, dt DATETIME, dbl DOUBLE, big BIGINT, amt DECIMAL(19,4))",
                        "CREATE TABLE H (id SERIAL PRIMARY KEY, txt citext, d DATE, dt TIMESTAMP, "
                        "dbl DOUBLE PRECISION, big BIGINT, amt NUMERIC(19,4))"));
    }
    int rows() {
        QSqlQuery q(db().openQt());
        // A failed count gives -1, which matches none of the expected counts, so it cannot pass
        // for an empty table.
        return q.exec("SELECT COUNT(*) FROM H") && q.next() ? q.value(0).toInt() : -1;
    }

    // The ways a value reaches a column.
    void writeByExecute(const QString& column, const QVariant& value) {
        // A placeholder can stand only for a value, so the column name is joined into the
        // statement; the names come from the literals in the tests.
        cnn.execute("INSERT INTO H (" + column + ") VALUES (?)", {value});
    }
    void writeByCommand(const QString& column, DataType type, const QVariant& value) {
        Command c(cnn, "INSERT INTO H (" + column + ") VALUES (?)");
        // Size 0 sets no limit on a text: the longer texts below must come back whole through this
        // path.
        c.createParameter(column, type, ParameterDirection::Input, 0, value);
        c.executeNoRecords();
    }
    void writeByRecordset(const QString& column, const QVariant& value) {
        Recordset rs;
        // The set must be opened for writing, or addNew would be refused. An error may come from
        // setValue or from update; the callers catch both alike, and a new row abandoned in
        // between must not reach the table.
        rs.open("SELECT * FROM H", cnn, LockType::Optimistic);
        rs.addNew();
        rs.setValue(column, value);
        rs.update();
    }
};
BV_INSTANTIATE_ENGINES(HostileValues_);

// One refused value and how widely it is tried: Everywhere runs all three writers, Typed leaves
// out execute, SetOnly leaves just the record set. A case that names no reach gets Everywhere.
struct Hostile {
    const char* name;
    const char* column;
    // Used by the command writer only; the record set goes by the column and execute passes no
    // type.
    DataType type;
    QVariant value;
    // Untyped values reach the driver as they are; only a set knows a column's scale.
    enum Reach { Everywhere, Typed, SetOnly } reach = Everywhere;
};

TEST_P(HostileValues_, ValuesNoColumnCanHoldAreRefusedByEveryWayOfWriting) {
    const double inf = std::numeric_limits<double>::infinity();
    // Several cases lie just past a limit. 2^63 is one more than the largest signed 64-bit
    // integer, 1e15 needs 16 digits where amt has room for 15, and 1.23456 would lose its fifth
    // decimal at a scale of 4.
    const Hostile cases[] = {
        {"NUL in a text", "txt", DataType::Text, QString("ab") + QChar(0) + "secret"},
        {"year 10000", "d", DataType::Date, QDate(10000, 1, 1)},
        {"year 0", "d", DataType::Date, QDate(0, 6, 1)},
        {"invalid date", "d", DataType::Date, QDate()},
        {"invalid date-time", "dt", DataType::DateTime, QDateTime()},
        {"NaN", "dbl", DataType::Double, std::nan("")},
        {"infinity", "dbl", DataType::Double, inf},
        {"minus infinity", "amt", DataType::Decimal, -inf},
        {"NaN as text", "amt", DataType::Decimal, "NaN", Hostile::Typed},
        {"largest unsigned", "big", DataType::BigInt,
         QVariant::fromValue(std::numeric_limits<quint64>::max())},
        {"2^63 as a double", "big", DataType::BigInt, 9223372036854775808.0, Hostile::Typed},
        {"five decimals", "amt", DataType::Currency, 1.23456, Hostile::Typed},
        {"five decimals as text", "amt", DataType::Decimal, "1.23456", Hostile::SetOnly},
        {"1e300", "amt", DataType::Currency, 1e300, Hostile::Typed},
        {"1e15", "amt", DataType::Currency, 1e15, Hostile::Typed},
        {"1e300 as a decimal", "amt", DataType::Decimal, 1e300, Hostile::Typed},
    };
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.name);
        // The writers capture the case by reference, so the list is built anew for each case and
        // used before the case goes out of scope.
        std::vector<std::pair<const char*, std::function<void()>>> ways = {
            {"record set", [&] { writeByRecordset(c.column, c.value); }}};
        if (c.reach != Hostile::SetOnly)
            ways.push_back({"command", [&] { writeByCommand(c.column, c.type, c.value); }});
        if (c.reach == Hostile::Everywhere)
            ways.push_back({"execute", [&] { writeByExecute(c.column, c.value); }});
        for (const auto& [way, write] : ways) {
            SCOPED_TRACE(way);
            try {
                write();
                // This failure is not fatal, so the remaining ways and cases still run.
                ADD_FAILURE() << "stored";
            } catch (const Error& e) {
                EXPECT_EQ(e.number(), adErrDataConversion) << e.what();
                // Only the NUL case carries this word: its text goes on after the NUL, and an
                // error that quoted the value would reveal it.
                EXPECT_FALSE(e.description().contains("secret")) << e.what();
            }
            // Nothing empties H between the cases, so one stored value makes this check fail for
            // each later case too.
            EXPECT_EQ(rows(), 0);
        }
    }
}

// The counterpart of the refusals: the extremes of a 64-bit integer and of the four-digit years
// must pass, and so must doubles whose binary form only looks like too many decimals.
TEST_P(HostileValues_, ValuesAtTheLimitsAreStoredAsTheyAre) {
    const std::pair<const char*, QVariant> cases[] = {
        {"big", QVariant::fromValue(std::numeric_limits<qint64>::max())},
        {"big", QVariant::fromValue(std::numeric_limits<qint64>::min())},
        {"amt", 0.1 + 0.2},
        {"amt", 10.1},
        {"amt", -999999999.9999},
        {"amt", "99999999999999.9999"},
        {"d", QDate(1, 1, 1)},
        {"d", QDate(9999, 12, 31)},
    };
    for (const auto& [column, value] : cases) {
        SCOPED_TRACE(value.toString().toStdString());
        // With H emptied first, the query below stands on the row just written without a filter or
        // an order.
        cnn.execute("DELETE FROM H");
        writeByRecordset(column, value);
        Recordset rs = cnn.query("SELECT * FROM H");
        const QVariant stored = rs[column].value();
        // Amounts are compared as doubles with a small tolerance: 0.1 + 0.2 is
        // 0.30000000000000004, while a column of four decimals gives back 0.3.
        if (QString(column) == "amt")
            EXPECT_DOUBLE_EQ(stored.toDouble(), value.toDouble());
        else
            EXPECT_EQ(stored, value);
    }
}

// A text comes back exactly as it was written, or is refused with a clear error, the same way
// on both engines and by every way of writing: the engines would drop, change or merge what is
// refused here.
TEST_P(HostileValues_, TextsAreStoredWholeOrRefusedAlike) {
    // Together these two UTF-16 units make one character, U+1F600; either of them alone is not
    // valid text.
    const QChar high(0xD83D), low(0xDE00);
    const struct {
        const char* name;
        QVariant value;
        bool stored;
    } cases[] = {
        {"a character of two units", QString("a") + high + low + "b", true},
        {"a lone first half", QString("a") + high + "b", false},
        {"a lone first half at the end", QString("ab") + high, false},
        {"a lone second half", QString("a") + low + "b", false},
        {"two first halves", QString("a") + high + high + low, false},
        {"U+FFFE", QString("a") + QChar(0xFFFE), false},
        {"U+FFFF", QString("a") + QChar(0xFFFF) + "b", false},
        {"a leading byte-order mark", QString(QChar(0xFEFF)) + "abc", false},
        {"a byte-order mark inside", QString("ab") + QChar(0xFEFF) + "c", true},
        {"the replacement character", QString("a") + QChar(0xFFFD), true},
        {"another non-character", QString("a") + QChar(0xFDD0), true},
        {"controls", QString("a\x01\x1b[31mb\r\n\t"), true},
        {"UTF-8 bytes", QByteArray("caf\xc3\xa9"), true},
        {"bytes that are not UTF-8", QByteArray("caf\xe9 \xff\xfe"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Bytes become text only where a column or a parameter type says so, hence no execute for
        // them.
        const bool bytes = c.value.typeId() == QMetaType::QByteArray;
        std::vector<std::pair<const char*, std::function<void()>>> ways = {
            {"record set", [&] { writeByRecordset("txt", c.value); }},
            {"command", [&] { writeByCommand("txt", DataType::Text, c.value); }}};
        if (!bytes) ways.push_back({"execute", [&] { writeByExecute("txt", c.value); }});
        for (const auto& [way, write] : ways) {
            SCOPED_TRACE(way);
            // Emptied before each way, so that a count of 0 after a refusal speaks of this attempt
            // alone.
            cnn.execute("DELETE FROM H");
            try {
                write();
                EXPECT_TRUE(c.stored) << "stored";
                Recordset rs = cnn.query("SELECT txt FROM H");
                // Bytes are expected back as the text they spell in UTF-8: the five bytes of the
                // accented word return as four characters.
                const QString expected =
                    bytes ? QString::fromUtf8(c.value.toByteArray()) : c.value.toString();
                EXPECT_EQ(rs["txt"].toString(), expected);
            } catch (const Error& e) {
                EXPECT_FALSE(c.stored) << e.what();
                EXPECT_EQ(e.number(), adErrDataConversion) << e.what();
                EXPECT_EQ(rows(), 0);
            }
        }
    }
}

// A parameter's size counts characters, not UTF-16 units. The text has 7 characters in 8 units:
// size 4 keeps "abc" and the whole face, where a cut after 4 units would leave half of it.
TEST_P(HostileValues_, TextsAreCutByCharactersNeverInsideOne) {
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two UTF-16 units
    const QString text = "abc" + face + "def";
    Command c(cnn, "INSERT INTO H (txt) VALUES (?)");
    c.createParameter("txt", DataType::Text, ParameterDirection::Input, 4, text);
    c.executeNoRecords();
    c.parameter("txt").size = 3;
    c.executeNoRecords();
    // The order by id ties the first row to size 4 and the second to size 3.
    Recordset rs = cnn.query("SELECT txt FROM H ORDER BY id");
    EXPECT_EQ(rs["txt"].toString(), "abc" + face);
    rs.moveNext();
    EXPECT_EQ(rs["txt"].toString(), "abc");
}

} // namespace
