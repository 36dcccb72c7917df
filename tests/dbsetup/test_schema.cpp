/*
 * Runs the schema code against a live database on each of two kinds of engine, PostgreSQL
 * ("server") and SQLite ("embedded"), and compares the result with the descriptions from
 * SchemaExpectation.h. The fixture opens one connection to a test database, and most tests first
 * call createSchema() on it, then read the catalogue, the seed rows or the query plans back
 * through it or through a separate Qt connection. Other tests break the creation part way, take
 * pieces out of a finished schema to see them restored, or make whole databases of their own,
 * which they must also remove. server() picks the expected values wherever the two engines differ.
 */
#include "SchemaExpectation.h"
#include "SchemaTestSupport.h"
#include "dbsetup/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/EngineAdmin.h"
#include "platform/db/Recordset.h"
#include "tests/common/TestDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>
#include <gtest/gtest.h>

using dbsetup::Schema;
using dbsetup::SchemaResult;
using dbsetup::SchemaState;
using namespace schematest;

namespace {

// Fixture shared by the tests: conn is opened on the database of the base class after the base
// set-up and closed before the base tear-down, so it never outlives the database it points to. The
// helpers below use conn, so they are of use only once SetUp() has got past its early return.
class SchemaTest : public bvtest::DbEngineTest {
protected:
    void SetUp() override {
        DbEngineTest::SetUp();
        // A skip or fatal failure in the base set-up doesn't stop this function by itself. Without
        // the return, openConnection() would go on to use a database that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        openConnection(conn, db());
    }
    void TearDown() override {
        conn.close();
        DbEngineTest::TearDown();
    }
    adodb::Engine ado() const { return adodbEngine(engine()); }
    bool server() const { return ado() == adodb::eDBSQLServer; }
    // An ASSERT leaves only the function it stands in. After a failed creation the calling test
    // therefore goes on, and its later failures follow from the first one reported here.
    void createSchema() {
        const SchemaResult r = Schema::create(conn);
        ASSERT_EQ(r.outcome, SchemaResult::Created) << r.message.toStdString();
    }
    // Gives the first field of the first row. A result without rows gives -1, which can't be
    // mistaken for a real count of 0.
    long long count(const QString& sql) {
        adodb::Recordset rs = conn.query(sql);
        return rs.eof() ? -1 : rs.field(0).toLongLong();
    }

    // Copies the access data of the fixture's own server, so that a test can make further
    // databases there or sign on under another user by changing only the fields that differ.
    adodb::ServerLogin serverLogin() {
        adodb::ServerLogin login;
        login.host = db().server().host;
        login.port = db().server().port;
        login.user = db().server().user;
        login.password = db().server().password;
        return login;
    }

    adodb::Connection conn;
};

// Drops a server database made by a test, whatever the test's outcome.
struct DropAfter {
    adodb::ServerLogin login;
    QString name;
    // An empty name means that no server database was made, as in the embedded runs. The catch is
    // needed because a destructor is noexcept by default: an error leaving it would end the whole
    // test program, and with it the tests still to run.
    ~DropAfter() {
        if (name.isEmpty()) return;
        try {
            adodb::dropDatabase(login, name);
        } catch (const adodb::Error&) {
        }
    }
};

TEST_P(SchemaTest, StatementsKeepTheirNumbersInOrder) {
    const QList<dbsetup::SchemaStatement> list = Schema::statements(ado());
    ASSERT_FALSE(list.isEmpty());
    QList<int> ids;
    for (const auto& s : list) {
        EXPECT_FALSE(s.text.isEmpty()) << s.id;
        ids << s.id;
    }
    // Equality with the sorted copy proves ascending order but would accept a repeated number,
    // such as 201, 201, 202. The size of the set on the next line rules that out.
    QList<int> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(ids, sorted);
    EXPECT_EQ(QSet<int>(ids.begin(), ids.end()).size(), ids.size());
    // The original numbering: every number of its range is there.
    const int first = server() ? 501 : 201;
    const int last = server() ? 702 : 271;
    // Covers 202 numbers on the server engine (501 to 702) and 71 on the embedded one (201 to
    // 271). Numbers outside the range are not refused, so statements can be added beyond it
    // without touching this check.
    for (int id = first; id <= last; ++id)
        EXPECT_TRUE(ids.contains(id)) << id;
    EXPECT_TRUE(Schema::statements(adodb::eDBNone).isEmpty());

    // What the numbers stand for: the tables first, in their historical order; on the server
    // engine the 61 procedures and the function next; the seed rows last of the range.
    const QStringList tables = server() ? QStringList{"BillTo",       "CateQuota",
                                                      "CNDetail",     "CommIns",
                                                      "CreditNote",   "CustItemMap",
                                                      "Customer",     "CustQuota",
                                                      "Defaults",     "Details",
                                                      "DLocRange",    "DMiscCharge",
                                                      "GridColumns",  "IPricing",
                                                      "ITaxes",       "Items",
                                                      "IUnits",       "LostDetail",
                                                      "MultiTrans",   "OptFieldAR",
                                                      "OptFieldIC",   "OptFieldOE",
                                                      "OptionalAR52", "OptionalIC52",
                                                      "OptionalOE52", "PricePermission",
                                                      "Quote",        "QuoteConfidence",
                                                      "QuoteStatus",  "QuoteType",
                                                      "Reason",       "ShipTo",
                                                      "TerrVal",      "Users"}
                                        : QStringList{"BillTo",       "CateQuota",
                                                      "CNDetail",     "CommIns",
                                                      "CreditNote",   "CustItemMap",
                                                      "Customer",     "CustQuota",
                                                      "Defaults",     "Details",
                                                      "DLocRange",    "DMiscCharge",
                                                      "GridColumns",  "IPricing",
                                                      "ITaxes",       "IUnits",
                                                      "Items",        "LostDetail",
                                                      "MultiTrans",   "OptFieldAR",
                                                      "OptFieldIC",   "OptFieldOE",
                                                      "OptionalAR52", "OptionalIC52",
                                                      "OptionalOE52", "PricePermission",
                                                      "Quote",        "QuoteConfidence",
                                                      "QuoteStatus",  "QuoteType",
                                                      "Reason",       "ShipTo",
                                                      "TerrVal",      "Users"};
    // Finds a statement by its number and folds each run of white space into one blank, so that
    // line breaks and indentation in the SQL don't affect the prefix checks. An unknown number
    // gives an empty text, which fails them.
    const auto text = [&](int id) {
        for (const auto& s : list)
            if (s.id == id) return s.text.simplified();
        return QString();
    };
    // The position in the list fixes the number: the 34 tables take 501 to 534 or 201 to 234, so
    // Users, at index 33, must be 534 or 234. The lists differ between the engines only in the
    // order of Items and IUnits, so moving a name shifts the expected numbers.
    for (qsizetype i = 0; i < tables.size(); ++i)
        EXPECT_TRUE(text(first + int(i)).startsWith("CREATE TABLE " + tables[i] + " ("))
            << first + i;
    // The seed rows run to the end of the range: six numbers for QuoteStatus, one for Defaults and
    // 27 for GridColumns. On the server engine that is 669 to 674, 675 and 676 to 702; on the
    // embedded one 238 to 243, 244 and 245 to 271.
    const int seeds = server() ? 669 : 238;
    EXPECT_TRUE(text(seeds).startsWith("INSERT INTO QuoteStatus"));
    EXPECT_TRUE(text(seeds + 6).startsWith("INSERT INTO Defaults"));
    for (int id = seeds + 7; id <= last; ++id)
        EXPECT_TRUE(text(id).startsWith("INSERT INTO GridColumns")) << id;
    if (server()) {
        // Spot checks at the edges of the block: 607 to 667 are the 61 procedures, 668 is the
        // function, and the seed rows follow directly at 669.
        EXPECT_TRUE(text(607).startsWith("CREATE FUNCTION cpyBillToBillTo("));
        EXPECT_TRUE(text(616).startsWith("CREATE FUNCTION insNewQuote("));
        EXPECT_TRUE(text(667).startsWith("CREATE FUNCTION sprUsersAll("));
        EXPECT_TRUE(text(668).startsWith("CREATE FUNCTION udfFormatNum("));
    }
}

// Builds the schema, then reads it back from the engine's catalogue over a second connection and
// compares it as text with the descriptions. Both sides have to be written in the same form, so a
// change to describeColumn() or to the lower-casing here must be matched in the functions that
// read the actual state.
TEST_P(SchemaTest, TablesColumnsAndKeysAreThoseOfTheTableDescriptions) {
    createSchema();
    QSqlDatabase qt = db().openQt();
    const QList<Table> expected = expectedTables(ado());

    // The comparison is of the complete list, so a table too many fails as surely as a missing
    // one. A new table therefore needs its description in expectedTables() as well.
    QStringList expectedNames;
    for (const Table& t : expected)
        expectedNames << t.name.toLower();
    expectedNames.sort();
    EXPECT_EQ(actualTables(qt, ado()), expectedNames);

    for (const Table& t : expected) {
        SCOPED_TRACE(t.name.toStdString());
        // The lists are compared element by element, which makes the order of the columns part of
        // the check, not only their types, nullability, identity and defaults.
        QStringList columns;
        for (const Column& c : t.columns)
            columns << describeColumn(c.name, c.type, c.notNull, c.identity, c.defaultValue);
        EXPECT_EQ(actualColumns(qt, ado(), t.name), columns);

        QStringList key;
        for (const QString& k : t.primaryKey)
            key << k.toLower();
        EXPECT_EQ(actualPrimaryKey(qt, ado(), t.name), key);

        QStringList uniques;
        // uniqueNames and uniqueColumns run in parallel: the same index gives a constraint's name
        // and its columns. An entry missing from uniqueNames would make the index run past its
        // end.
        for (qsizetype i = 0; i < t.uniqueColumns.size(); ++i)
            uniques << t.uniqueNames[i].toLower() + ": " + t.uniqueColumns[i].toLower();
        EXPECT_EQ(actualUniques(qt, ado(), t.name), uniques);
    }

    // Foreign keys exist on the server engine only, none with a cascading action.
    QStringList keys;
    for (const ForeignKey& k : expectedForeignKeys(ado()))
        keys << QString("%1: foreign key (%2) references %3(%4)")
                    .arg(k.name, k.columns.join(", "), k.refTable, k.refColumns.join(", "))
                    .toLower();
    // Sorted after formatting, because the comparison depends on the order while the descriptions
    // may list the keys in any.
    keys.sort();
    EXPECT_EQ(actualForeignKeys(qt, ado()), keys);
}

TEST_P(SchemaTest, SeedRows) {
    createSchema();
    QSqlDatabase qt = db().openQt();
    // The seed data differ by engine in a few places, each marked by a choice on pg: three status
    // codes (four letters against three), the ColEdit value of grid column 19, the width of grid
    // column 25 and, further down, mdAutoOC.
    const bool pg = server();

    EXPECT_EQ(rows(qt, "SELECT QuoteStatusID, qsName, qsCode, qsDescription, qsActive "
                       "FROM QuoteStatus ORDER BY QuoteStatusID"),
              (QStringList{
                  "1|Open|OPEN|Quote is open and/or pending.|1",
                  "2|Transferred|TRANS|Quote has been accepted and transferred into Sage Accpac.|1",
                  QString("3|Rejected|%1|Quote has been rejected by the client.|1")
                      .arg(pg ? "REJE" : "REJ"),
                  QString("4|Expired|%1|Quote time limit has expired.|1").arg(pg ? "EXPI" : "EXP"),
                  QString("5|Revised|%1|Quote has been revised.|1").arg(pg ? "REVI" : "REV"),
                  "6|On Hold|HOLD|Quote is currently on hold.|1",
              }));

    // Each text is one row, its fields joined by "|" in the order of the SELECT. "4|Item
    // Number|4|1|1|1305" means ColumnID 4, that name, ColOrder 4, ColShow 1, ColEdit 1 and
    // ColWidth 1305.
    const QStringList grid = {
        "1|Line|1|1|0|435",
        "2|Line Type|2|1|0|885",
        "3|Item Type|3|1|0|1245",
        "4|Item Number|4|1|1|1305",
        "5|Customer Item|5|1|1|1230",
        "6|Description|6|1|1|2640",
        "7|Quantity|7|1|1|900",
        "8|Qty Avail|8|1|1|900",
        "9|Qty BO|9|1|1|900",
        "10|Quote UOM|10|1|1|990",
        "11|Unit Price|11|1|1|1050",
        "12|Pricing UOM|12|1|0|1035",
        "13|Base Price|13|1|1|990",
        "14|Item Total|14|1|0|1200",
        "15|Discount %|15|1|1|1110",
        "16|Discount Amount|16|1|1|1380",
        "17|Discounted Amt|17|1|0|1305",
        "18|Item Cost|18|1|1|1110",
        QString("19|Profit|19|1|%1|900").arg(pg ? 1 : 0),
        "20|Margin|20|1|1|975",
        "21|Exp Ship Date|21|1|1|1110",
        "22|Price List|22|1|1|960",
        "23|Location|23|1|1|1110",
        "24|Category|24|1|1|900",
        QString("25|Ext Weight|25|1|0|%1").arg(pg ? 960 : 1710),
        "26|Lead Time|26|1|1|1230",
        "27|Comments/Instructions|27|1|0|1710",
    };
    EXPECT_EQ(rows(qt, "SELECT ColumnID, ColName, ColOrder, ColShow, ColEdit, ColWidth "
                       "FROM GridColumns ORDER BY ColumnID"),
              grid);

    // The one settings row: what the insert gives and every default.
    const QMap<QString, QString> given = {
        {"DefaultID", "1"},
        {"Configure", "0"},
        {"anQuote", "1"},
        {"anQuotePrefix", "BV"},
        {"anQuoteNum", "1"},
        {"anNumLength", "8"},
        {"qdDaysExpire", "30"},
        {"qdStatusOpen", "1"},
        {"qdStatusWon", "2"},
        {"qdStatusLost", "3"},
        {"qdStatusExpire", "4"},
        {"qdStatusRevise", "5"},
        {"qdStatusOnHold", "6"},
        {"anRevision", "0"},
        {"anRevSequence", "0"},
        {"anRevSeparator", "0"},
        {"anUseQuoteNum", "0"},
        {"cuCustType", "0"},
        {"ccDoCredit", "1"},
        {"ccARInvoice", "1"},
        {"ccARReceipt", "1"},
        {"ccOEOrder", "1"},
        {"ccCreditAuto", "1"},
        {"mdCopyComIn", "1"},
        {"mdAutoOC", pg ? "1" : "0"},
        {"idInactiveItemColour", "16777215"},
        {"idSaleItemColour", "16777215"},
    };
    const QList<Table> tables = expectedTables(ado());
    const Table* defaults = findTable(tables, "Defaults");
    ASSERT_NE(defaults, nullptr);
    // The row count is checked before the row is read, because the loop below looks at the first
    // row only and wouldn't notice a second one.
    const QStringList header = rows(qt, "SELECT count(*) FROM Defaults");
    EXPECT_EQ(header, QStringList{"1"});
    QSqlQuery q(qt);
    ASSERT_TRUE(q.exec("SELECT * FROM Defaults"));
    ASSERT_TRUE(q.next());
    // Sorts each described column into one of three cases: a value listed in given, a column
    // starting with "md" and without a text width, which must be 0, or anything else, which must
    // be NULL. A new column with another default fails until it is added to given.
    for (const Column& c : defaults->columns) {
        SCOPED_TRACE(c.name.toStdString());
        const QVariant v = q.value(c.name);
        if (given.contains(c.name))
            EXPECT_EQ(v.toString(), given.value(c.name));
        else if (c.name.startsWith("md") && c.width == 0)
            EXPECT_EQ(v.toString(), "0"); // every other switch
        else
            EXPECT_TRUE(v.isNull()) << v.toString().toStdString(); // codes, printers, reports
    }
}

// Every text column takes its width and no more; small numbers keep their range.
TEST_P(SchemaTest, WidthsAndRangesAreEnforced) {
    createSchema();
    const QList<Table> expected = expectedTables(ado());
    // Parents first, so that the server engine's foreign keys find their rows.
    QStringList order = {"Quote", "Items", "Customer", "Reason", "Details"};
    QSet<QString> keyColumns; // a value of theirs must name a parent row
    // Collects the keys as "table.column", with each column of a composite key entered separately,
    // in the same form in which the range check below looks them up.
    for (const ForeignKey& k : expectedForeignKeys(ado()))
        for (const QString& c : k.columns)
            keyColumns << k.table + "." + c;
    // The remaining tables follow in the order of their descriptions. Only the five named above
    // have a fixed place, so a new table that others refer to may have to be added there.
    for (const Table& t : expected)
        if (!order.contains(t.name)) order << t.name;
    for (const QString& name : order) {
        const Table* t = findTable(expected, name);
        ASSERT_NE(t, nullptr);
        SCOPED_TRACE(name.toStdString());
        // The updates below need a row to work on. Tables that the creation has seeded already
        // have some; any other gets a single row here.
        if (count("SELECT count(*) FROM " + name) == 0) {
            QStringList cols;
            QStringList marks;
            QVariantList values;
            for (const Column& c : t->columns) {
                // Only columns that must have a value and don't number themselves are filled. The
                // others stay out of the statement, so the insert also shows that this minimum is
                // enough.
                if (c.identity || !c.notNull) continue;
                cols << c.name;
                marks << "?";
                // A width above 0 marks a text column. The same "x", date and 1 go into every
                // table, which lets a required reference match the parent row inserted before it.
                if (c.width > 0)
                    values << QVariant(QStringLiteral("x"));
                else if (c.type.contains("timestamp") || c.type == "DATE" || c.type == "date")
                    values << QVariant(QDate(2024, 1, 2));
                else
                    values << QVariant(1);
            }
            // A table without required columns would give empty parentheses, which neither engine
            // accepts as an INSERT; DEFAULT VALUES is the form for that case.
            const QString insert = cols.isEmpty()
                                       ? QString("INSERT INTO %1 DEFAULT VALUES").arg(name)
                                       : QString("INSERT INTO %1 (%2) VALUES (%3)")
                                             .arg(name, cols.join(", "), marks.join(", "));
            // Fatal on purpose: on a table without rows an UPDATE succeeds without storing
            // anything, so the width and range checks after it would prove nothing.
            ASSERT_NO_THROW(conn.execute(insert, values));
        }
        for (const Column& c : t->columns) {
            SCOPED_TRACE(c.name.toStdString());
            const QString update = QString("UPDATE %1 SET %2 = ?").arg(name, c.name);
            if (c.width > 0) {
                // The letter é takes two bytes in UTF-8, so a full-width text of it shows that the
                // width is counted in characters: a column of width 10 has to take ten of them, 20
                // bytes. One plain letter more than the width must be refused, not cut off.
                EXPECT_NO_THROW(conn.execute(update, {QString(c.width, QChar(u'é'))}));
                EXPECT_THROW(conn.execute(update, {QString(c.width + 1, QChar('a'))}),
                             adodb::Error);
            } else if (c.maxValue > 0 && server() && !keyColumns.contains(name + "." + c.name)) {
                // Tries both ends of the range: with a maxValue of 255, the value 255 is taken
                // while 256 and -1 are refused. Foreign key columns are left out because a value
                // without a parent row would be refused for that reason, whatever the range.
                EXPECT_NO_THROW(conn.execute(update, {c.maxValue}));
                EXPECT_THROW(conn.execute(update, {c.maxValue + 1}), adodb::Error);
                EXPECT_THROW(conn.execute(update, {-1}), adodb::Error);
            }
        }
    }
}

// The server engine compares texts without regard to case (but for the user columns); the
// embedded one exactly, LIKE included.
TEST_P(SchemaTest, TextComparisonFollowsTheEngine) {
    createSchema();
    const bool ci = server();
    conn.execute("INSERT INTO Customer (CustomerNumber, cuPhone) VALUES ('ABC100', '555')");
    conn.execute("INSERT INTO Users (UserName) VALUES ('ADMIN')");
    // Each case carries two expected counts, the first for the server engine and the second for
    // the embedded one. The stored texts are upper case, so "abc100" finds ABC100 only where case
    // is ignored, while "admin" finds nothing on either engine. In "AB_1%" the underscore stands
    // for the one letter C.
    const struct {
        const char* sql;
        const char* value;
        long long caseInsensitive;
        long long exact;
    } cases[] = {
        {"SELECT count(*) FROM Customer WHERE CustomerNumber = ?", "abc100", 1, 0},
        {"SELECT count(*) FROM Customer WHERE CustomerNumber = ?", "ABC100", 1, 1},
        {"SELECT count(*) FROM Customer WHERE CustomerNumber LIKE ?", "abc%", 1, 0},
        {"SELECT count(*) FROM Customer WHERE CustomerNumber LIKE ?", "AB_1%", 1, 1},
        {"SELECT count(*) FROM Users WHERE UserName = ?", "admin", 0, 0},
        {"SELECT count(*) FROM Users WHERE UserName = ?", "ADMIN", 1, 1},
    };
    for (const auto& c : cases) {
        adodb::Recordset rs = conn.query(c.sql, {QString(c.value)});
        EXPECT_EQ(rs.field(0).toLongLong(), ci ? c.caseInsensitive : c.exact)
            << c.sql << " " << c.value;
    }
    // Numbers that differ only in case collide on the server engine.
    const auto second = [&] {
        // The key differs from the row already there only in case. Kept in a lambda so that the
        // very same statement is expected to fail on one engine and to succeed on the other.
        conn.execute("INSERT INTO Customer (CustomerNumber, cuPhone) VALUES ('abc100', '555')");
    };
    if (ci)
        EXPECT_THROW(second(), adodb::Error);
    else
        EXPECT_NO_THROW(second());
}

// Breaks the creation half way and expects no trace of the statements that had already succeeded.
// The same connection must then be fit for a full creation, which shows that the failed attempt
// left no open transaction behind.
TEST_P(SchemaTest, FailedCreationLeavesNothingAndIsReported) {
    const QList<dbsetup::SchemaStatement> list = Schema::statements(ado());
    // The element at index size / 2 has exactly size / 2 statements before it. With 71 statements
    // that is index 35, so 35 must have run, which is the count checked below. The number is read
    // from the list because numbers needn't be the same as positions.
    const int failAt = list.at(list.size() / 2).id;
    QList<int> ran;
    Schema::Options options;
    options.failBeforeStatement = failAt;
    options.afterStatement = [&](int id) { ran << id; };
    const SchemaResult r = Schema::create(conn, options);
    EXPECT_EQ(r.outcome, SchemaResult::Failed);
    EXPECT_EQ(r.failedStatement, failAt);
    EXPECT_FALSE(r.errors.isEmpty());
    EXPECT_TRUE(r.message.contains(QString::number(failAt))) << r.message.toStdString();
    EXPECT_EQ(ran.size(), list.size() / 2);
    // Asked over a separate connection, so the answer is what the database really holds and not
    // what the session of the failed attempt sees.
    EXPECT_TRUE(actualTables(db().openQt(), ado()).isEmpty());
    EXPECT_EQ(Schema::inspect(conn), SchemaState::Empty);

    // Nothing half-made stands in the way of the next attempt.
    createSchema();
    EXPECT_EQ(Schema::inspect(conn), SchemaState::Complete);
}

// Every statement ran but the engine refuses the COMMIT: a row breaks a foreign key that is
// checked only then.
TEST_P(SchemaTest, RefusedCommitIsReportedAsSuch) {
    // The last number is taken from the list, not from the known range, since statements may
    // follow it. The hook below has to act after the final one, when only the COMMIT is left.
    const int last = Schema::statements(ado()).last().id;
    Schema::Options options;
    options.afterStatement = [&](int id) {
        if (id != last) return;
        // Runs on the connection that is creating the schema, hence inside its transaction. Row 1
        // names a parent 2 that doesn't exist; as the constraint is deferred, the INSERT itself
        // succeeds and the violation comes up only at the COMMIT.
        conn.execute("CREATE TABLE bv_refuse_commit (id integer PRIMARY KEY, parent integer "
                     "REFERENCES bv_refuse_commit (id) DEFERRABLE INITIALLY DEFERRED)");
        conn.execute("INSERT INTO bv_refuse_commit (id, parent) VALUES (1, 2)");
    };
    const SchemaResult r = Schema::create(conn, options);
    EXPECT_EQ(r.outcome, SchemaResult::Failed);
    // Zero stands for "no single statement": each of them succeeded, so the message has to speak
    // of the commit and carry the engine's own reason.
    EXPECT_EQ(r.failedStatement, 0);
    EXPECT_TRUE(r.message.startsWith("The database creation could not be committed: "))
        << r.message.toStdString();
    EXPECT_TRUE(r.message.contains("foreign key", Qt::CaseInsensitive)) << r.message.toStdString();
    EXPECT_FALSE(r.errors.isEmpty());
    EXPECT_EQ(Schema::inspect(conn), SchemaState::Empty);

    // Works only if the refused transaction was really ended, since otherwise the new one would
    // start inside it or meet its tables.
    createSchema();
    EXPECT_EQ(Schema::inspect(conn), SchemaState::Complete);
}

// Imitates an older database by taking parts out of a new one, then lets the upgrade put them
// back. Each upgrade is run again as well, because it must leave alone what is already there.
TEST_P(SchemaTest, AnOlderDatabaseGetsTheLaterAdditions) {
    createSchema();
    conn.execute("INSERT INTO ImportKey (ikPartner, ikKind, ikKey) VALUES ('Quenta', 'File', 'k')");
    Schema::upgrade(conn); // again, harmlessly: what is there stays
    EXPECT_EQ(count("SELECT count(*) FROM ImportKey"), 1);
    conn.execute("DROP TABLE ImportKey");
    Schema::upgrade(conn);
    // A count of 0 tells two things: the table exists again, since the query would fail without
    // it, and it is new, since the row inserted before the DROP is gone.
    EXPECT_EQ(count("SELECT count(*) FROM ImportKey"), 0);
    EXPECT_EQ(Schema::inspect(conn), SchemaState::Complete);

    // Later columns: the quotes and credit notes already there get them at sign-on, with their
    // rows as they were, each column on its own.
    conn.execute("INSERT INTO Quote (QuoteNumber, CustFrom, QuoteStatusID, quDateEnter, "
                 "quUserEnter, quCompany) VALUES ('Q1', 0, 1, CURRENT_DATE, 'ADMIN', 'SAMINC')");
    conn.execute("INSERT INTO CreditNote (CNNumber, CustNumber) VALUES ('CN1', '1100')");
    const struct {
        const char* table;
        const char* column;
        const char* row;
    } columns[] = {{"Quote", "quVersion", "QuoteNumber = 'Q1'"},
                   {"CreditNote", "CNVersion", "CNNumber = 'CN1'"}};
    // One column is dropped at a time, so the check for an older database has to notice each by
    // itself. The first count asks for the old row with the new column at 0, which proves both
    // that the row survived and that it got the value; a NULL would not match.
    for (const auto& c : columns) {
        SCOPED_TRACE(c.column);
        conn.execute(QString("ALTER TABLE %1 DROP COLUMN %2").arg(c.table, c.column));
        Schema::upgradeIfOlder(conn);
        EXPECT_EQ(count(QString("SELECT count(*) FROM %1 WHERE %2 AND %3 = 0")
                            .arg(c.table, c.row, c.column)),
                  1);
        Schema::upgradeIfOlder(conn);
        Schema::upgrade(conn);
        EXPECT_EQ(count(QString("SELECT count(*) FROM %1").arg(c.table)), 1);
    }
}

// A login that may not make the trigram extension (no right to create in the database; so too a
// server without its contrib package): the database is made without the text indexes, the
// sign-on's check asks for nothing it cannot make, and the searches' statements still run,
// reading the tables. Once the right is given, the next sign-on adds the indexes.
TEST_P(SchemaTest, ALoginThatMayNotMakeTheTrigramExtensionGetsTheTextIndexesOnceItMay) {
    if (!server()) GTEST_SKIP() << "an extension of the server";
    // Roles belong to the whole server and not to one database, so the name is drawn from that of
    // the test database to keep runs apart. It is in lower case because PostgreSQL folds the
    // unquoted name in CREATE ROLE, while the sign-on sends the name as written.
    const QString role = "bvtest_plain_" + db().pgDatabase().right(12).toLower();
    // As an administrator prepares a database for the program's login: its types made, the
    // schema open to the login, the database not.
    conn.execute("CREATE EXTENSION IF NOT EXISTS citext");
    conn.execute(QString("CREATE ROLE %1 LOGIN NOSUPERUSER").arg(role));
    // Removes the role however the test ends. DROP OWNED has to come first: PostgreSQL refuses to
    // drop a role that still owns objects or holds rights, and this one comes to own the schema's
    // tables. admin refers to the fixture's conn, which stays open until TearDown().
    struct DropRole {
        adodb::Connection& admin;
        QString role;
        ~DropRole() {
            try {
                admin.execute(QString("DROP OWNED BY %1").arg(role));
                admin.execute(QString("DROP ROLE %1").arg(role));
            } catch (const adodb::Error&) {
            }
        }
    } dropRole{conn, role};
    conn.execute(QString("GRANT USAGE, CREATE ON SCHEMA public TO %1").arg(role));
    adodb::ServerLogin login = serverLogin();
    login.user = role;
    // The role was created without a password, so the one copied from the administrator's login
    // doesn't belong to it. Signing on thus depends on the server admitting the role without one.
    login.password.clear();
    // Counts over the administrator's connection, independently of what the plain login may see.
    // The names are in lower case because the catalogue holds unquoted names in that form.
    const auto indexCount = [&] {
        return count("SELECT count(*) FROM pg_indexes WHERE indexname IN ('ix_quote_texts', "
                     "'ix_customer_texts', 'ix_items_texts')");
    };
    {
        adodb::Connection plain;
        plain.open(adodb::serverParameters(login, db().pgDatabase()));
        // The same question about the same database, put by two logins: the answer depends on what
        // the login may do, not only on what the server has installed.
        EXPECT_FALSE(Schema::offers(plain, "pg_trgm"));
        EXPECT_TRUE(Schema::offers(conn, "pg_trgm"));
        const SchemaResult r = Schema::create(plain);
        ASSERT_EQ(r.outcome, SchemaResult::Created) << r.message.toStdString();
        EXPECT_EQ(count("SELECT count(*) FROM pg_extension WHERE extname = 'pg_trgm'"), 0);
        EXPECT_EQ(indexCount(), 0);
        // Leaving out the text indexes must not cost the others: this ordinary index has to be
        // there all the same.
        EXPECT_EQ(count("SELECT count(*) FROM pg_indexes WHERE indexname = "
                        "'ix_quote_backorder'"),
                  1);
        EXPECT_NO_THROW(Schema::upgradeIfOlder(plain));
        EXPECT_EQ(indexCount(), 0);
        plain.execute("INSERT INTO Quote (QuoteNumber, CustFrom, CustContact, QuoteStatusID, "
                      "quDateEnter, quUserEnter, quCompany) VALUES ('Q1', 0, 'Ann Lee', 1, "
                      "CURRENT_DATE, 'ADMIN', 'SAMINC')");
        // Both sides are lowered, so "%ANN L%" finds "Ann Lee" without help from an index. ESCAPE
        // '' switches the escape character off, which makes a backslash in the search text an
        // ordinary character.
        adodb::Recordset found = plain.query(
            "SELECT count(*) FROM Quote WHERE lower(CustContact::text) LIKE lower(?) ESCAPE ''",
            {"%ANN L%"});
        EXPECT_EQ(found.field(0).toInt(), 1);
    }
    conn.execute(QString("GRANT CREATE ON DATABASE %1 TO %2").arg(db().pgDatabase(), role));
    // A new connection stands for the next sign-on; the first one went out of scope with the block
    // above. Only now may the check find the extension on offer and add it with the three indexes.
    adodb::Connection plain;
    plain.open(adodb::serverParameters(login, db().pgDatabase()));
    EXPECT_TRUE(Schema::offers(plain, "pg_trgm"));
    Schema::upgradeIfOlder(plain);
    EXPECT_EQ(count("SELECT count(*) FROM pg_extension WHERE extname = 'pg_trgm'"), 1);
    EXPECT_EQ(indexCount(), 3);
}

// The server's text indexes take each quote's texts as it is written: no pending list grows
// between vacuums for every search to read. A database whose indexes were made with one (as
// they were at first) gets that at sign-on, its pending entries moved into the indexes.
TEST_P(SchemaTest, TheTextIndexesKeepNoPendingList) {
    if (!server()) GTEST_SKIP() << "an index kind of the server";
    createSchema();
    // Adds 50 quotes in one statement, numbered with the prefix (A1 to A50) and with contacts
    // "Contact 1" to "Contact 50". The prefix keeps the quote numbers of the batches apart.
    const auto addQuotes = [&](const QString& prefix) {
        conn.execute("INSERT INTO Quote (QuoteNumber, CustFrom, CustContact, QuoteStatusID, "
                     "quDateEnter, quUserEnter, quCompany) SELECT ? || g, 0, 'Contact ' || g, 1, "
                     "CURRENT_DATE, 'ADMIN', 'SAMINC' FROM generate_series(1, 50) g",
                     {prefix});
    };
    // The function returns the number of pages it took off the pending list, so asking also
    // empties the list. After batch B the upgrade must therefore run before this is called, or the
    // call would do the work being tested.
    const auto pendingPages = [&] {
        return count("SELECT gin_clean_pending_list('ix_quote_texts'::regclass)");
    };
    // Counts those of the three indexes that have fastupdate=off among their stored options. An
    // index without options has NULL there and isn't counted.
    const QString withoutList = "SELECT count(*) FROM pg_class WHERE relname IN "
                                "('ix_quote_texts', 'ix_customer_texts', 'ix_items_texts') AND "
                                "'fastupdate=off' = ANY(reloptions)";
    EXPECT_EQ(count(withoutList), 3);
    addQuotes("A");
    EXPECT_EQ(pendingPages(), 0);

    // RESET returns the indexes to PostgreSQL's default, in which fastupdate is on. Batch B is
    // then written under that setting, so its entries can wait in the list until the upgrade.
    for (const char* index : {"IX_Quote_Texts", "IX_Customer_Texts", "IX_Items_Texts"})
        conn.execute(QString("ALTER INDEX %1 RESET (fastupdate)").arg(index));
    addQuotes("B");
    Schema::upgradeIfOlder(conn);
    EXPECT_EQ(count(withoutList), 3);
    EXPECT_EQ(pendingPages(), 0);
    addQuotes("C");
    EXPECT_EQ(pendingPages(), 0);
    // Within 1 to 50 only "Contact 7" fits the pattern, as 70 and above don't occur. One hit from
    // each of the batches A, B and C makes 3, so no entry was lost when the setting changed.
    EXPECT_EQ(count("SELECT count(*) FROM Quote WHERE lower(CustContact::text) LIKE 'contact 7%'"),
              3);
}

// What one quote, one status or one month takes is found by index, not by reading the whole
// table: the plans of the statements the program runs for them, on the embedded engine each with
// the index meant for it (none named: the table's own key). The quotes are each their own original,
// the newest few open and the others closed, with the engines' statistics taken; the server is told
// to avoid whole-table reads, as it does on a large table.
TEST_P(SchemaTest, OneQuoteStatementsAreServedByTheirIndexes) {
    createSchema();
    {
        adodb::Transaction t(conn);
        // The embedded engine gets its dates as ISO text, which sorts in the order of time, so
        // that the date limits written as text in the statements below compare correctly.
        const auto day = [&](int n) {
            const QDate d = QDate(2030, 1, 1).addDays(n);
            return server() ? QVariant(d) : QVariant(d.toString(Qt::ISODate));
        };
        // Spreads the rows so that the indexes are worth using: quotes 581 to 600 have status 1,
        // while the others run through 2 to 6 (quote 7 gets 7 % 5 + 2 = 4). Four quotes share most
        // entry dates, which run from day 0 to day 150, and each expires 30 days after its entry.
        for (int i = 1; i <= 600; ++i)
            conn.execute("INSERT INTO Quote (QuoteNumber, CustFrom, CustName, QuoteStatusID, "
                         "quOriginal, quDateEnter, quDateExpire, quUserEnter, quCompany) VALUES "
                         "(?, 0, ?, ?, ?, ?, ?, 'ADMIN', 'SAMINC')",
                         {QString("Q%1").arg(i, 4, 10, QChar('0')),
                          QString("Customer %1").arg(i % 30), i > 580 ? 1 : i % 5 + 2, i,
                          day(i / 4), day(i / 4 + 30)});
        t.commit();
    }
    // Comes after the commit and before the plans are asked for: the planners choose by these
    // statistics, and without them might judge the tables as if they were empty.
    conn.execute("ANALYZE");
    // Holds for this session only, so the plans have to be asked for on the same connection. It
    // makes a whole-table read look very costly but doesn't forbid it: with no usable index one
    // would still show up in the plan.
    if (server()) conn.execute("SET enable_seqscan = off");
    const struct {
        const char* sql;
        const char* table;
        const char* index;
        bool serverOnly = false; // a form of the statement the server's program runs
    } cases[] = {
        {"SELECT * FROM DMiscCharge WHERE QuoteID = 7 ORDER BY Line", "DMiscCharge",
         "IX_DMiscCharge_QuoteID"},
        {"DELETE FROM DMiscCharge WHERE QuoteID = 7", "DMiscCharge", "IX_DMiscCharge_QuoteID"},
        {"SELECT * FROM LostDetail WHERE QuoteID = 7", "LostDetail", "IX_LostDetail_QuoteID"},
        {"UPDATE Quote SET QuoteStatusID = 5 WHERE quOriginal = 7 AND QuoteID <> 9 AND "
         "QuoteStatusID = 1",
         "Quote", "IX_Quote_Original"},
        {"SELECT QuoteID FROM Quote WHERE ShipToID = 7 AND QuoteID <> 9", "Quote",
         "IX_Quote_ShipToID"},
        {"SELECT QuoteID FROM Quote WHERE BillToID = 7 AND QuoteID <> 9", "Quote",
         "IX_Quote_BillToID"},
        {"SELECT QuoteID, QuoteNumber FROM Quote WHERE QuoteStatusID = 1 ORDER BY QuoteNumber "
         "LIMIT 13",
         "Quote", "IX_Quote_StatusNumber"},
        {"SELECT QuoteID FROM Quote WHERE quDateExpire <= '2030-01-08' AND quDateExpire >= "
         "'1900-01-01' AND QuoteStatusID = 1",
         "Quote", "IX_Quote_StatusExpire"},
        {"SELECT QuoteID FROM Quote WHERE quDateEnter >= '2030-01-01' AND quDateEnter < "
         "'2030-02-01'",
         "Quote", "IX_Quote_DateEnter"},
        {"SELECT QuoteID FROM Quote WHERE quComplete = 0 AND quDateTransfer IS NOT NULL", "Quote",
         "IX_Quote_CompleteTransfer"},
        {"SELECT Quote.QuoteID, Details.Line FROM Quote INNER JOIN Details ON Quote.QuoteID = "
         "Details.QuoteID WHERE (Quote.quComplete = 0 AND Quote.quDateTransfer IS NOT NULL) IS "
         "TRUE AND Details.deDType = 20",
         "Quote", "IX_Quote_BackOrder", true},
        {"SELECT QuoteID FROM Quote WHERE QuoteStatusID = 3 AND quDateEnter >= '2030-01-01' AND "
         "quDateEnter < '2030-02-01'",
         "Quote", "IX_Quote_StatusDate"},
        {"SELECT QuoteID FROM Quote WHERE QuoteStatusID = 2 AND CustName LIKE 'Customer 1%'",
         "Quote", "IX_Quote_StatusName"},
        {"SELECT * FROM QuotaChanges WHERE QuoteID = 'Q7'", "QuotaChanges",
         "IX_QuotaChanges_QuoteID"},
        {"SELECT * FROM Details WHERE QuoteID = 7 ORDER BY Line", "Details", nullptr},
        {"SELECT * FROM CommIns WHERE QuoteID = 7", "CommIns", nullptr},
        {"SELECT * FROM OptFieldOE WHERE QuoteID = 7", "OptFieldOE", nullptr},
        {"SELECT * FROM OptionalOE52 WHERE QuoteID = 7", "OptionalOE52", nullptr},
        {"DELETE FROM MultiTrans WHERE QuoteID = 7", "MultiTrans", nullptr},
        {"SELECT * FROM CNDetail WHERE CNID = 7 ORDER BY CNID, LineNum", "CNDetail", nullptr},
    };
    for (const auto& c : cases) {
        if (c.serverOnly && !server()) continue;
        SCOPED_TRACE(c.sql);
        const QString table = QString::fromLatin1(c.table);
        const QString index = QString::fromLatin1(c.index);
        QStringList plan;
        // EXPLAIN without ANALYZE, like EXPLAIN QUERY PLAN, only plans the statement. The DELETE
        // and UPDATE cases therefore change nothing, and the cases can stand in any order.
        adodb::Recordset rs = conn.query((server() ? "EXPLAIN " : "EXPLAIN QUERY PLAN ") +
                                         QString::fromLatin1(c.sql));
        // PostgreSQL returns the plan as lines of text in its only column; SQLite returns id,
        // parent, an unused column and the description, hence field 3.
        for (; !rs.eof(); rs.moveNext())
            plan << rs.field(server() ? 0 : 3).value().toString();
        const QString text = plan.join('\n');
        if (server()) {
            // The planner weighs indexes that start alike by the data: any that searches.
            EXPECT_FALSE(text.contains("Seq Scan on " + table.toLower())) << text.toStdString();
            // "Index Cond" appears when the index is searched by a condition. An index merely read
            // from end to end has no such line, though it too would pass the check for "Seq Scan".
            EXPECT_TRUE(text.contains("Index Cond: ")) << text.toStdString();
            if (c.serverOnly) {
                EXPECT_TRUE(text.contains(index.toLower())) << text.toStdString();
            }
        } else {
            // A search, never a scan of the table (a scan in an index's order reads it all too).
            EXPECT_TRUE(text.contains("SEARCH " + table + " USING ")) << text.toStdString();
            // A null index in the case becomes an empty text, and then any search of the table
            // will do. The blank after the name keeps a longer index name with the same beginning
            // from matching.
            if (!index.isEmpty()) {
                EXPECT_TRUE(text.contains("INDEX " + index + " ")) << text.toStdString();
            }
        }
    }
}

TEST_P(SchemaTest, SecondRunLeavesACompleteDatabaseAndRefusesAnIncompleteOne) {
    createSchema();
    const SchemaResult again = Schema::create(conn);
    EXPECT_EQ(again.outcome, SchemaResult::Existing);
    EXPECT_TRUE(again.ok());
    // Still the six rows of the first run: the second creation neither repeated the seed rows nor
    // removed them.
    EXPECT_EQ(count("SELECT count(*) FROM QuoteStatus"), 6);

    // A database whose creation never finished: tables without the completion mark.
    conn.execute("DELETE FROM SchemaInfo");
    // Without the row in SchemaInfo the tables are all there but count as unfinished. Creation
    // must then refuse with its reason and leave the rows as they are, neither completing the
    // database nor starting afresh.
    EXPECT_EQ(Schema::inspect(conn), SchemaState::Incomplete);
    const SchemaResult incomplete = Schema::create(conn);
    EXPECT_FALSE(incomplete.ok());
    EXPECT_TRUE(incomplete.message.contains("never completed")) << incomplete.message.toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM QuoteStatus"), 6);

    // Losing the table itself counts the same as losing its row: what remains is Incomplete, not
    // Empty, since other tables are still there.
    conn.execute("DROP TABLE SchemaInfo");
    EXPECT_EQ(Schema::inspect(conn), SchemaState::Incomplete);
    EXPECT_FALSE(Schema::create(conn).ok());
}

// The whole procedure: the database itself, its schema, the progress bar, and cleaning up.
TEST_P(SchemaTest, CreatesTheCompanyDatabaseWithProgress) {
    QList<int> bar;
    // Records each reported value in order, so that the stages and the single steps can be checked
    // afterwards.
    const auto progress = [&](int value) { bar << value; };
    SchemaResult r;
    QString name = "bvSAMLTD";
    adodb::ServerLogin login;
    DropAfter drop;
    if (server()) {
        login = serverLogin();
        name = "bvtest_" + db().pgDatabase().right(12) + "_SAM";
        drop.login = login;
        // Set before the creation starts, so that a database left by a failed attempt is dropped
        // too. In the embedded case the name stays empty and the destructor does nothing.
        drop.name = name;
        r = Schema::createServerDatabase(login, name, progress);
    } else {
        r = Schema::createSqliteDatabase(db().folder(), name, progress);
    }
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    ASSERT_FALSE(bar.isEmpty());
    // Counts only steps of exactly 1, which come from the statements; the jumps between stages,
    // such as 5 to 10, don't enter into it.
    int rises = 0;
    for (qsizetype i = 1; i < bar.size(); ++i)
        if (bar[i] == bar[i - 1] + 1) ++rises;
    if (server()) {
        EXPECT_EQ(bar.mid(0, 6), (QList<int>{0, 5, 10, 20, 25, 30}));
        // The multiples of 3 from 501 (3 x 167) to 702 (3 x 234) number 234 - 167 + 1 = 68. The
        // embedded range has the even numbers 202 to 270, which are 35. Both counts change if the
        // numbering does.
        EXPECT_EQ(rises, 68); // one for every third statement of 501-702
        EXPECT_EQ(bar.last(), 95);
    } else {
        EXPECT_EQ(bar.mid(0, 2), (QList<int>{20, 35}));
        EXPECT_EQ(rises, 35); // one for every even statement of 201-271
        EXPECT_EQ(bar.mid(bar.size() - 2), (QList<int>{95, 100}));
    }

    // The new database opens and is complete.
    adodb::ConnectionParameters p = parametersOf(db());
    // Everything but the database's name or file is taken over from the fixture's own database, so
    // the new one is reached in the same way.
    if (server())
        p.database = name;
    else
        p.file = adodb::sqliteFilePath(db().folder(), name);
    {
        adodb::Connection made;
        made.open(p);
        EXPECT_EQ(Schema::inspect(made), SchemaState::Complete);
    }

    // Again: the server engine uses the complete database it finds (its name in any case);
    // the embedded one refuses a name it already has.
    const SchemaResult again = server()
                                   ? Schema::createServerDatabase(login, name.toUpper(), progress)
                                   : Schema::createSqliteDatabase(db().folder(), name, progress);
    if (server())
        EXPECT_EQ(again.outcome, SchemaResult::Existing) << again.message.toStdString();
    else
        EXPECT_FALSE(again.ok());
}

// When the creation of a whole company database fails, the database itself has to go, not just its
// tables; otherwise a half-made one would occupy the name at the next attempt.
TEST_P(SchemaTest, FailedCompanyDatabaseIsRemoved) {
    Schema::Options options;
    // Both numbers lie well inside the range, so there is something to remove: 650 falls among the
    // server's procedures, after its tables, and 230 is the table QuoteType, with 29 tables made
    // before it.
    options.failBeforeStatement = server() ? 650 : 230;
    SchemaResult r;
    if (server()) {
        const adodb::ServerLogin login = serverLogin();
        const QString name = "bvtest_" + db().pgDatabase().right(12) + "_F";
        // A second line of defence: if the creation doesn't remove its database, the check below
        // fails, and this still keeps it from staying on the server.
        const DropAfter drop{login, name};
        r = Schema::createServerDatabase(login, name, {}, options);
        EXPECT_FALSE(adodb::listDatabases(login).contains(name, Qt::CaseInsensitive));
    } else {
        r = Schema::createSqliteDatabase(db().folder(), "bvSAMLTD", {}, options);
        // The pattern ends in a star so that files SQLite keeps beside the database, such as a
        // journal with its suffix, count as leftovers too.
        EXPECT_TRUE(QDir(db().folder()).entryList({"bvSAMLTD*"}, QDir::Files).isEmpty());
    }
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.failedStatement, options.failBeforeStatement);
}

// A TEST_P body runs only through an instantiation of its suite. It is the engine given as
// parameter that engine(), and through it server(), reports in the tests above.
BV_INSTANTIATE_ENGINES(SchemaTest);

} // namespace
