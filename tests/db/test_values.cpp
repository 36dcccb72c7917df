/*
 * Checks that values come out of a record set in the type and form they should have, whether read
 * from a database or kept in a set built in memory without a connection. Expectations come from a
 * generator, a table or vectors kept in step with the edits, and the loops pair them with rows by
 * position alone, so the order of the rows matters throughout. Null is compared apart from the
 * value, because a Null converts to the same 0 or empty text that a real value can hold. The
 * date-time test also depends on the process's time zone, which must stay the same from building
 * the expectations to reading the rows.
 */
#include "DbFixture.h"

#include <QTemporaryDir>
#include <algorithm>
#include <climits>
#include <ctime>
#include <vector>

using namespace adodb;

namespace {

// What the rows of the value tests hold: texts of every length up to past the point where a
// set keeps them apart, empty texts beside Null ones, and Nulls in every column.
struct Row {
    // A QVariant left unset stands for Null in that column.
    QVariant txt, qty, amount, day, stamp, flag;
};

// Depends on nothing but i, so the tests call it once to write a row and again to check it,
// without keeping the rows in between.
Row expectedRow(int i) {
    Row r;
    // The first condition that fits wins: row 77 is Null although 7 divides it too, row 7 is an
    // empty text, row 97 has 1500 + 2 = 1502 accented letters, and row 1 reads "row 1 b".
    if (i % 11 == 0)
        r.txt = QVariant();
    else if (i % 7 == 0)
        r.txt = QString("");
    else if (i % 97 == 0)
        r.txt = QString(1500 + i % 5, QChar(u'é'));
    else
        r.txt = QString("row %1 ").arg(i) + QString(i % 50, QChar('a' + i % 26));
    // Each column skips a different prime step, so row 13 lacks only qty, while row 0 has no value
    // in any of the six.
    if (i % 13) r.qty = i - 1500;
    // Eighths are exact in binary (row 3 gives 0.375), which lets the test compare doubles for
    // equality without a tolerance.
    if (i % 17) r.amount = i / 8.0;
    if (i % 19) r.day = QDate(2020, 1, 1).addDays(i);
    // Steps of 61 seconds move minutes and seconds together: row 1 is 00:01:01, and the last rows
    // fall two days later.
    if (i % 23) r.stamp = QDateTime(QDate(2021, 6, 1), QTime(0, 0)).addSecs(i * 61LL);
    if (i % 29) r.flag = i % 2 == 1;
    return r;
}

class Values_ : public DbFixture {};
BV_INSTANTIATE_ENGINES(Values_);

TEST_P(Values_, ManyRowsReadBackAsTheyWereWritten) {
    cnn.execute(sql("CREATE TABLE V (id INTEGER PRIMARY KEY, txt TEXT, qty INTEGER, "
                    "amount DOUBLE, day DATE, stamp DATETIME, flag BOOLEAN)",
                    "CREATE TABLE V (id INTEGER PRIMARY KEY, txt TEXT, qty INTEGER, "
                    "amount DOUBLE PRECISION, day DATE, stamp TIMESTAMP, flag BOOLEAN)"));
    constexpr int kRows = 3000;
    {
        // All the inserts share one transaction, and without the commit at its end the rows would
        // be rolled back when the scope closes.
        Transaction tx(cnn);
        Command insert(cnn, "INSERT INTO V (id, txt, qty, amount, day, stamp, flag) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?)");
        // The parameters are created in the order of the question marks. Each states its type,
        // since the empty QVariant used for a Null carries none.
        insert.createParameter("id", DataType::Integer, ParameterDirection::Input);
        insert.createParameter("txt", DataType::Text, ParameterDirection::Input);
        insert.createParameter("qty", DataType::Integer, ParameterDirection::Input);
        insert.createParameter("amount", DataType::Double, ParameterDirection::Input);
        insert.createParameter("day", DataType::Date, ParameterDirection::Input);
        insert.createParameter("stamp", DataType::DateTime, ParameterDirection::Input);
        insert.createParameter("flag", DataType::Boolean, ParameterDirection::Input);
        for (int i = 0; i < kRows; ++i) {
            const Row r = expectedRow(i);
            insert.setParameterValue("id", i);
            insert.setParameterValue("txt", r.txt);
            insert.setParameterValue("qty", r.qty);
            insert.setParameterValue("amount", r.amount);
            insert.setParameterValue("day", r.day);
            insert.setParameterValue("stamp", r.stamp);
            insert.setParameterValue("flag", r.flag);
            insert.executeNoRecords();
        }
        tx.commit();
    }

    Recordset rs;
    rs.open("SELECT * FROM V ORDER BY id", cnn);
    // Stops here on a wrong count, since the loop below compares each row with the expectation of
    // the same index.
    ASSERT_EQ(rs.recordCount(), kRows);
    int i = 0;
    for (; !rs.eof(); rs.moveNext(), ++i) {
        const Row r = expectedRow(i);
        SCOPED_TRACE(i);
        const QVariant txt = rs["txt"].value();
        ASSERT_EQ(txt.isNull(), r.txt.isNull());
        EXPECT_EQ(rs["txt"].isNull(), r.txt.isNull());
        if (!r.txt.isNull()) {
            EXPECT_EQ(txt.typeId(), QMetaType::QString);
            EXPECT_EQ(txt.toString(), r.txt.toString());
            EXPECT_FALSE(txt.toString().isNull()); // an empty text is no Null
        }
        // Row 1500 holds a real 0, which toInt() alone could not tell from a Null.
        EXPECT_EQ(rs["qty"].isNull(), r.qty.isNull());
        EXPECT_EQ(rs["qty"].toInt(), r.qty.toInt());
        EXPECT_EQ(rs["amount"].isNull(), r.amount.isNull());
        EXPECT_EQ(rs["amount"].toDouble(), r.amount.toDouble());
        // For a Null day this compares the value with itself and so passes; the next line is what
        // decides that case.
        EXPECT_EQ(rs["day"].value(), r.day.isNull() ? rs["day"].value() : r.day);
        EXPECT_EQ(rs["day"].isNull(), r.day.isNull());
        EXPECT_EQ(rs["stamp"].toDateTime(), r.stamp.toDateTime());
        EXPECT_EQ(rs["stamp"].isNull(), r.stamp.isNull());
        EXPECT_EQ(rs["flag"].isNull(), r.flag.isNull());
        if (!r.flag.isNull()) {
            EXPECT_EQ(rs["flag"].value(), r.flag);
        }
    }
    EXPECT_EQ(i, kRows);

    // Criteria and order read the same values.
    rs.setFilter("txt LIKE 'row 1*'");
    // Counted afresh from the generator: rows 1, 10 to 19, 100 to 199 and 1000 to 1999, less those
    // whose text is Null, empty or accented. A Null turns into an empty text here and does not
    // match.
    int matches = 0;
    for (int k = 0; k < kRows; ++k) {
        const Row r = expectedRow(k);
        matches += r.txt.toString().startsWith("row 1");
    }
    EXPECT_EQ(rs.recordCount(), matches);
    rs.setFilter("txt = Null");
    // The multiples of 11 from 0 to 2999, rounded up: 3010 / 11 gives 273. Empty texts must not be
    // among them.
    EXPECT_EQ(rs.recordCount(), (kRows + 10) / 11);
    // Clears the filter first, so that the sort covers all rows again.
    rs.setFilter("");
    rs.setSort("qty DESC");
    rs.moveFirst();
    int highest = INT_MIN;
    for (int k = 0; k < kRows; ++k) {
        if (const Row r = expectedRow(k); !r.qty.isNull())
            highest = std::max(highest, r.qty.toInt());
    }
    // Row 2999 has a qty, so the highest is 2999 - 1500 = 1499.
    EXPECT_EQ(rs["qty"].toInt(), highest);
    rs.moveLast();
    EXPECT_TRUE(rs["qty"].isNull()); // Null sorts first, so last when descending
}

// A value SQLite holds against its column's declared type stays as it was stored, beside the
// values of the column that do read as that type.
TEST_P(Values_, ValuesAgainstTheDeclaredTypeKeepTheirForm) {
    if (isPg()) GTEST_SKIP() << "only SQLite stores values against a column's type";
    cnn.execute("CREATE TABLE M (id INTEGER PRIMARY KEY, qty INTEGER, day DATE, free)");
    cnn.execute("INSERT INTO M VALUES (1, 5, '2024-05-06', 7)");
    cnn.execute("INSERT INTO M VALUES (2, 'many', 'soon', 'text')");
    cnn.execute("INSERT INTO M VALUES (3, NULL, NULL, NULL)");
    // A time behind the date is dropped when the column is declared DATE, and a blob stays bytes,
    // including its zero byte.
    cnn.execute("INSERT INTO M VALUES (4, 9, '2024-05-07 08:09:10', x'ff00')");
    // One more than an int can hold, so the value widens to 64 bits instead of wrapping. 30
    // February is no date and stays text.
    cnn.execute("INSERT INTO M VALUES (5, 2147483648, '2024-02-30', 'Zürich')");
    // SQLite keeps 2.5 as a real even in an INTEGER column, and the set reads it as 2. The empty
    // text must not turn into Null.
    cnn.execute("INSERT INTO M VALUES (6, 2.5, '2024-05-08T07:08', '')");
    // SQLite itself turns '12' into a number on storing it. The leading space does not stop the
    // date from being read, and the text keeps all three characters past the embedded zero.
    cnn.execute("INSERT INTO M VALUES (7, '12', ' 2024-05-09', 'a' || char(0) || 'b')");
    Recordset rs;
    rs.open("SELECT * FROM M ORDER BY id", cnn);
    const struct {
        QVariant qty, day, free;
    } expected[] = {
        {QVariant(5), QVariant(QDate(2024, 5, 6)), QVariant(qlonglong(7))},
        {QVariant(QString("many")), QVariant(QString("soon")), QVariant(QString("text"))},
        {QVariant(QMetaType::fromType<int>()), QVariant(QMetaType::fromType<QDate>()),
         QVariant(QMetaType::fromType<qlonglong>())},
        {QVariant(9), QVariant(QDate(2024, 5, 7)), QVariant(QByteArray("\xff\x00", 2))},
        {QVariant(qlonglong(2147483648)), QVariant(QString("2024-02-30")),
         QVariant(QString("Zürich"))},
        {QVariant(2), QVariant(QDate(2024, 5, 8)), QVariant(QString(""))},
        {QVariant(12), QVariant(QDate(2024, 5, 9)),
         QVariant(QString("a") + QChar(0) + QString("b"))},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(rs.absolutePosition());
        // The type is checked separately because QVariant compares numbers by value, so an int 5
        // would equal a 64-bit 5.
        EXPECT_EQ(rs["qty"].value().typeId(), e.qty.typeId());
        EXPECT_EQ(rs["qty"].value(), e.qty);
        EXPECT_EQ(rs["day"].value().typeId(), e.day.typeId());
        EXPECT_EQ(rs["day"].value(), e.day);
        EXPECT_EQ(rs["free"].value().typeId(), e.free.typeId());
        EXPECT_EQ(rs["free"].value(), e.free);
        rs.moveNext();
    }
    EXPECT_TRUE(rs.eof());
}

// The process's time zone for the length of a scope.
class TimeZoneScope {
public:
    // Whether TZ was set is noted before it is overwritten: qgetenv() gives an empty result both
    // for an unset and for an empty variable.
    explicit TimeZoneScope(const char* zone) : m_had(qEnvironmentVariableIsSet("TZ")) {
        m_old = qgetenv("TZ");
        qputenv("TZ", zone);
        // The C library takes up a changed TZ once tzset() is called, hence the call here and
        // again after restoring.
        tzset();
    }
    ~TimeZoneScope() {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    bool m_had;
    QByteArray m_old;
};

// What tells two local date-times apart: validity, the wall clock, the instant, summer time.
std::string describe(const QDateTime& t) {
    // An invalid date-time gets 0 for its instant and its summer time, so two of them differ only
    // by what their date and time print.
    return QString("%1 %2 %3 %4 %5")
        .arg(t.isValid())
        .arg(t.date().toString(Qt::ISODate), t.time().toString(Qt::ISODateWithMs))
        .arg(t.isValid() ? t.toMSecsSinceEpoch() : 0)
        .arg(t.isValid() && t.isDaylightTime())
        .toStdString();
}

// SQLite keeps date-times as texts of local time; a set reads each as the local QDateTime it
// names, in zones whose offset changes (by an hour, by half an hour, at midnight, by a day),
// every 20 minutes (each twice) over the days around a change, in order, as a set mostly reads
// them.
TEST(SqliteDateTimes, ReadAsTheLocalTimesTheyNameAcrossOffsetChanges) {
    const struct {
        const char* zone;
        // The middle one of the three days written.
        QDate change;
    } cases[] = {{"Europe/Berlin", {2024, 3, 31}},     {"Europe/Berlin", {2024, 10, 27}},
                 {"America/New_York", {2024, 11, 3}},  {"Australia/Lord_Howe", {2024, 4, 7}},
                 {"America/Sao_Paulo", {2018, 11, 4}}, {"America/Sao_Paulo", {2019, 2, 17}},
                 {"Pacific/Apia", {2011, 12, 30}},     {"Asia/Kolkata", {1899, 12, 30}}};
    QTemporaryDir dir;
    Connection cnn;
    ConnectionParameters p;
    p.engine = eDBPervasive;
    p.file = createSqliteDatabase(dir.path(), "zones");
    cnn.open(p);
    cnn.execute("CREATE TABLE T (id INTEGER PRIMARY KEY, zone TEXT, stamp DATETIME)");
    const QTime start(0, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        // Must be in force while the expected values are built and while the rows are read, since
        // a local QDateTime takes its offset from the process's zone.
        const TimeZoneScope zone(c.zone);
        // Each zone starts with an empty table, so reading by id gives just its own rows in the
        // order of named.
        cnn.execute("DELETE FROM T");
        std::vector<QDateTime> named; // the wall clocks written, made the plain way
        {
            Transaction tx(cnn);
            for (int minutes = 0; minutes < 3 * 24 * 60; minutes += 20) {
                // Minute 1460 is day 1460 / 1440 - 1 = 0, the day of the change itself, at 1460 %
                // 1440 = 20 minutes past midnight.
                const QDate day = c.change.addDays(minutes / (24 * 60) - 1);
                const QTime time = start.addSecs(minutes % (24 * 60) * 60);
                for (int twice = 0; twice < 2; ++twice) {
                    named.emplace_back(day, time);
                    // Stored as a ready-made text, so no date-time conversion on the way in can
                    // hide an error on the way out.
                    cnn.execute("INSERT INTO T (zone, stamp) VALUES (?, ?)",
                                {c.zone, day.toString(Qt::ISODate) + time.toString(" HH:mm:ss")});
                }
            }
            tx.commit();
        }
        Recordset rs;
        rs.open("SELECT stamp FROM T ORDER BY id", cnn);
        size_t i = 0;
        for (; !rs.eof() && i < named.size(); rs.moveNext(), ++i)
            EXPECT_EQ(describe(rs["stamp"].toDateTime()), describe(named[i])) << i;
        // Surplus rows fail here, missing ones at the next check.
        EXPECT_TRUE(rs.eof());
        EXPECT_EQ(i, named.size());
    }
}

// Texts read from a set are values of their own: they end as texts do, outlive the set, and a
// change to one changes neither the set nor the texts read beside it.
TEST(DetachedValues, TextsReadAreTheirOwn) {
    Recordset rs;
    rs.appendField("txt", DataType::Text);
    rs.open();
    constexpr int kRows = 3000;
    auto text = [](int i) { return QString("text %1").arg(i); };
    for (int i = 0; i < kRows; ++i) {
        // Starting the next row stores the pending one, so a single update() after the loop is
        // enough for the last.
        rs.addNew();
        rs["txt"].setValue(text(i));
    }
    rs.update();
    std::vector<QString> kept;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        kept.push_back(rs["txt"].toString());
    ASSERT_EQ(int(kept.size()), kRows);
    for (const QString& t : kept)
        ASSERT_EQ(t.utf16()[t.size()], 0) << t.toStdString();

    // One text grows and its neighbour is overwritten in place; a buffer shared with the set or
    // between texts would show in either case.
    kept[5].append(" changed");
    kept[6][0] = 'T';
    // Positions count from 1, so position 6 is the row behind kept[5].
    rs.setAbsolutePosition(6);
    EXPECT_EQ(rs["txt"].toString(), text(5));
    rs.moveNext();
    EXPECT_EQ(rs["txt"].toString(), text(6));
    // The other direction: a change in the set must not reach a text already read from the
    // following row.
    rs["txt"].setValue("new");
    rs.update();
    EXPECT_EQ(kept[7], text(7));

    rs.close();
    // Grows the texts with odd index from the back, after the set has gone; the even ones between
    // them must stay untouched.
    for (int i = kRows - 1; i >= 0; i -= 2)
        kept[size_t(i)].append(QString(40, QChar('x')));
    // Starts at 7 because kept[5] and kept[6] were changed above.
    for (int i = 7; i < kRows; ++i)
        ASSERT_EQ(kept[size_t(i)], text(i) + (i % 2 ? QString(40, QChar('x')) : QString())) << i;
}

// Changes to a large in-memory set land on the right rows: texts grown, shrunk, emptied and
// set to Null, numbers set to Null, rows deleted, and a clone sees every change.
TEST(DetachedValues, EditsOfManyRowsKeepEveryValue) {
    Recordset rs;
    rs.appendField("n", DataType::Integer);
    rs.appendField("txt", DataType::Text);
    rs.open();
    constexpr int kRows = 2000;
    // The expected contents, changed along with the set in each step below.
    std::vector<QVariant> txt(kRows), n(kRows);
    for (int i = 0; i < kRows; ++i) {
        rs.addNew();
        n[i] = i;
        txt[i] = QString("t%1").arg(i);
        rs["n"].setValue(n[i]);
        rs["txt"].setValue(txt[i]);
    }
    rs.update();
    rs.moveFirst();
    // Moving on stores the edit of the row being left, so no update() is needed inside the loop.
    for (int i = 0; i < kRows; ++i, rs.moveNext()) {
        switch (i % 5) {
        case 0:
            txt[i] = QString(1200, QChar('L')) + QString::number(i); // past the short-text size
            break;
        case 1:
            txt[i] = QString("");
            break;
        case 2:
            txt[i] = QVariant();
            n[i] = QVariant();
            rs["n"].setValue(QVariant());
            break;
        case 3:
            txt[i] = QString::number(i);
            break;
        // Every fifth row stays as added. The continue belongs to the for loop, so it skips the
        // write below but still moves to the next row.
        default:
            continue;
        }
        rs["txt"].setValue(txt[i]);
    }
    rs.setAbsolutePosition(10);
    rs.deleteCurrent(); // row 9
    Recordset copy = rs.clone();
    for (Recordset* set : {&rs, &copy}) {
        int i = 0;
        for (set->moveFirst(); !set->eof(); set->moveNext(), ++i) {
            // The vectors still hold the deleted row 9, so its index is stepped over. That makes
            // 1999 rows end at i = 2000.
            if (i == 9) ++i;
            SCOPED_TRACE(i);
            ASSERT_EQ((*set)["txt"].isNull(), txt[i].isNull());
            EXPECT_EQ((*set)["txt"].value().toString(), txt[i].toString());
            EXPECT_EQ((*set)["n"].isNull(), n[i].isNull());
            EXPECT_EQ((*set)["n"].toInt(), n[i].toInt());
        }
        EXPECT_EQ(i, kRows);
    }
    copy.setFilter("n = Null");
    // Row 9 came from the untouched fifth, so its deletion leaves 400 Null rows here and 400 empty
    // texts below. Counting Null as empty would give 800 there.
    EXPECT_EQ(copy.recordCount(), kRows / 5);
    copy.setFilter("txt = ''");
    EXPECT_EQ(copy.recordCount(), kRows / 5);
}

} // namespace
