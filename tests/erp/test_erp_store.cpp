/*
 * Checks that the store's kept prepared statements answer as Qt's own driver does on the same
 * data. Records go in through the store or a second connection, come back through views, look-ups
 * or a prepared cursor, and are compared as text that carries both type and contents. The tests
 * also take the kept statements through interleaved walks, commits and rollbacks, schema changes
 * and the end of their store. A second suite runs on SQLite alone, because it needs the raw
 * connection handle to bind odd values and to provoke engine errors.
 */
#include "ErpFixture.h"

#include "platform/erpsim/Catalogue.h"
#include "platform/erpsim/Records.h"
#include "platform/erpsim/Values.h"

#include <QFile>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <limits>
#include <sqlite3.h>

using namespace erptest;
using erp::sim::StoreFailure;

namespace {

// A value's type and contents, so that a mismatch of either shows.
std::string described(const QVariant& v) {
    // Bytes are shown in hex, so zero bytes and bytes that are not text still show in a mismatch.
    const QString contents = v.typeId() == QMetaType::QByteArray
                                 ? QString::fromLatin1(v.toByteArray().toHex())
                                 : v.toString();
    // A typed null and an empty value both print no contents, so the null mark tells them apart.
    // One arg call fills all three places, so a percent sign inside the contents is not taken for
    // a place marker.
    return QString("%1%2 %3")
        .arg(v.typeName() ? v.typeName() : "invalid", v.isNull() ? " (null)" : "", contents)
        .toStdString();
}

// The kept reads (a view's read by key, its browse, the look-ups) against Qt's driver reading the
// same data, on both engines.
class ErpStore : public ErpEngineTest {
protected:
    // A stored field as Qt's driver reads it, in the view's value type.
    QVariant readByQt(const erp::sim::FieldDef& f, const QString& customer) {
        QSqlQuery q = store().select(
            QString("SELECT %1 FROM \"AR0024\" WHERE \"IDCUST\" = ?").arg(store().quoted(f.name)),
            {customer});
        // ASSERT_TRUE cannot be used here, since it returns without a value and this method
        // returns one.
        EXPECT_TRUE(q.next()) << customer.toStdString();
        return erp::sim::fromStoreValue(f, q.value(0));
    }
    // Opens a new view for each call, so the name can only come from this read and not from fields
    // an earlier view still holds.
    QString salespersonName(const QString& code) {
        auto v = open("AR0018");
        v->put("CODESLSP", code);
        return v->read() ? v->get("NAMEEMPL").toString() : QString("(none)");
    }
    void addSalesperson(const QString& code, const QString& name) {
        store().insertRecord(*erp::sim::Catalogue::instance().view("AR0018"),
                             {{"CODESLSP", code}, {"NAMEEMPL", name}});
    }
};

// Each record is read by key, by browse and by look-up, and each result is held against Qt's
// reading. Fields the case leaves out are compared too.
TEST_P(ErpStore, keptReadsGiveEveryFieldTypeAsQtsDriverDoes) {
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two units
    const QVariantMap cases[] = {
        {{"IDCUST", "8001"},
         {"NAMECUST", QStringLiteral("Zo\u00EB Stra\u00DFe ") + face},
         {"CUSTTYPE", qlonglong(9007199254740993)}, // not exact as a double
         {"SWHOLD", true},
         {"AMTCRLIMT", 1234.567},
         {"PCTSASPLT1", 33.33333},
         {"DATELASTMN", QDate(2024, 2, 29)}},
        {{"IDCUST", "8002"},
         {"NAMECUST", ""},
         {"CUSTTYPE", qlonglong(-1)},
         {"SWHOLD", 0},
         {"AMTCRLIMT", -0.001},
         {"DATELASTMN", QDate()}},
        {{"IDCUST", "8003"},
         {"NAMECUST", QString(60, 'x')},
         {"CUSTTYPE", std::numeric_limits<qlonglong>::min()},
         {"AMTCRLIMT", 1e15}},
    };
    const erp::sim::ViewDef& def = *erp::sim::Catalogue::instance().view("AR0024");
    for (const QVariantMap& record : cases) {
        const QString id = record.value("IDCUST").toString();
        SCOPED_TRACE(id.toStdString());
        store().insertRecord(def, record);
        auto byKey = open("AR0024");
        byKey->put("IDCUST", id);
        ASSERT_TRUE(byKey->read());
        auto walk = open("AR0024");
        walk->browse("IDCUST = " + id, true);
        ASSERT_TRUE(walk->fetch());
        const auto found = erp::sim::findRecord(store(), "AR0024", {{"IDCUST", id}});
        ASSERT_TRUE(found);
        for (const erp::sim::FieldDef& f : def.fields) {
            // Must come before readByQt, which selects the field as a column of the table.
            if (f.transient) continue;
            SCOPED_TRACE(f.name.toStdString());
            const QVariant expected = readByQt(f, id);
            // Agreement between readers could hide a shared error, so where the case gave a value,
            // Qt's reading is first held against that value in the field's own type.
            if (record.contains(f.name)) {
                EXPECT_EQ(described(expected),
                          described(erp::sim::toFieldValue(f, record.value(f.name))));
            }
            EXPECT_EQ(described(found->value(f.name)), described(expected));
            if (!byKey->hasField(f.name)) continue; // a field of another release
            EXPECT_EQ(described(byKey->get(f.name)), described(expected));
            EXPECT_EQ(described(walk->get(f.name)), described(expected));
        }
    }
}

// Two walks of the same statement with other values: the second reader gets a statement of its
// own, so neither rebinds the other's.
TEST_P(ErpStore, twoWalksOfOneStatementWithOtherValuesKeepTheirOwnRows) {
    auto from1100 = open("AR0024");
    auto from1400 = open("AR0024");
    const auto next = [](erp::View& v) {
        return v.fetch() ? v.get("IDCUST").toString() : QString("(end)");
    };
    // The calls alternate on purpose. Had the second browse rebound the first one's statement to
    // 1400, the first walk would go on from there instead of giving 1200 and 1300.
    from1100->browse("IDCUST >= 1100", true);
    EXPECT_EQ(next(*from1100), "1100");
    from1400->browse("IDCUST >= 1400", true);
    EXPECT_EQ(next(*from1400), "1400");
    EXPECT_EQ(next(*from1100), "1200");
    EXPECT_EQ(next(*from1400), "2000");
    EXPECT_EQ(next(*from1100), "1300");
}

TEST_P(ErpStore, readsInsideATransactionSeeItsWrites) {
    for (const bool commits : {true, false}) {
        SCOPED_TRACE(commits ? "committed" : "rolled back");
        // Each round has its own code, so the record committed in the first cannot be found in the
        // second.
        const QString code = commits ? "TC" : "TR";
        const auto writeAndRead = [&] {
            addSalesperson(code, "Within");
            EXPECT_EQ(salespersonName(code), "Within");
            auto walk = open("AR0018");
            walk->browse("CODESLSP = " + code, true);
            EXPECT_TRUE(walk->fetch());
            EXPECT_TRUE(erp::sim::recordExists(store(), "AR0018", {{"CODESLSP", code}}));
            // The exception is what makes inTransaction roll back; it must also reach the caller,
            // as EXPECT_THROW checks below.
            if (!commits) throw StoreFailure{"given up"};
        };
        if (commits)
            store().inTransaction(writeAndRead);
        else
            EXPECT_THROW(store().inTransaction(writeAndRead), StoreFailure);
        // The same read gave "Within" inside the transaction, so after a rollback "(none)" shows
        // that nothing from in there was kept.
        EXPECT_EQ(salespersonName(code), commits ? "Within" : "(none)");
    }
}

// Another task changes the table between two uses of the same kept statement.
TEST_P(ErpStore, aKeptReadSurvivesASchemaChangeBetweenTwoUses) {
    // The cases build on each other: the second copies the table with the EXTRA column the first
    // added. CREATE TABLE AS carries over columns and rows, but no primary key or indexes.
    const struct {
        const char* change;
        QStringList statements;
    } cases[] = {
        {"a column added", {R"(ALTER TABLE "AR0018" ADD COLUMN "EXTRA" INTEGER DEFAULT 0)"}},
        {"the table made anew",
         {R"(ALTER TABLE "AR0018" RENAME TO "AR0018OLD")",
          R"(CREATE TABLE "AR0018" AS SELECT * FROM "AR0018OLD")", R"(DROP TABLE "AR0018OLD")"}},
    };
    addSalesperson("SC", "Before");
    QSqlDatabase other = db().openQt();
    QSqlQuery q(other);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // This read puts the kept statement to use before the schema changes; without it the later
        // read could be a first use and prove nothing.
        ASSERT_EQ(salespersonName("SC"), "Before");
        for (const QString& sql : c.statements)
            ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        // Written after the change, so a read still tied to the old table could not give "After".
        ASSERT_TRUE(q.exec(R"(UPDATE "AR0018" SET "NAMEEMPL" = 'After' WHERE "CODESLSP" = 'SC')"));
        EXPECT_EQ(salespersonName("SC"), "After");
        auto walk = open("AR0018");
        walk->browse(QString(), true);
        ASSERT_TRUE(walk->fetch());
        EXPECT_EQ(walk->get("NAMEEMPL").toString(), "After");
        // Restores the name that the next case expects at its start.
        ASSERT_TRUE(q.exec(R"(UPDATE "AR0018" SET "NAMEEMPL" = 'Before')"));
    }
}

// A reader kept past its store's end reads nothing more, and the store's connection still closes
// (SQLite removes the log file when the last connection to the database closes).
TEST_P(ErpStore, aCursorOutlivingItsStoreReadsNoMore) {
    QTemporaryDir dir;
    const QString file = dir.filePath("OUTLIVE.sqlite");
    const bool sqlite = engine() == bvtest::Engine::SQLite;
    erp::sim::Store::Options options;
    options.create = sqlite;
    auto own = sqlite ? erp::sim::Store::openSqlite(file, options)
                      : erp::sim::Store::open(db().connectionParameters(), options);
    own->setSetting("OUTLIVE.1", "one");
    own->setSetting("OUTLIVE.2", "two");
    // Two settings match, so a second row is still due when the store ends, and a false next()
    // below cannot be the ordinary end of the rows.
    auto rows = own->selectPrepared(
        R"(SELECT "VALUE" FROM "ERPSETTINGS" WHERE "NAME" LIKE ? ORDER BY "NAME")", {"OUTLIVE.%"});
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->value(0).toString(), "one");
    own.reset();
    EXPECT_FALSE(rows->next());
    EXPECT_FALSE(rows->value(0).isValid());
    rows.reset();
    if (sqlite) {
        EXPECT_FALSE(QFile::exists(file + "-wal"));
    }
}

BV_INSTANTIATE_ENGINES(ErpStore);

// What only the engine's own statements do: SQLite.
class ErpSqliteStore : public ErpStore {
protected:
    // The driver's handle is a QVariant holding a sqlite3*, so constData() points to that pointer
    // and is dereferenced once. This holds only for Qt's SQLite driver. It is the store's own
    // connection, so a function registered on it is visible to the store's statements.
    sqlite3* handle() {
        const QVariant h = store().connection().qtDatabase().driver()->handle();
        return *static_cast<sqlite3* const*>(h.constData());
    }
};

TEST_P(ErpSqliteStore, valuesBindAndReadAsQtsDriverDoes) {
    // No expected results are listed: the two readers need only agree, also on an unsigned number
    // above the signed 64-bit range and on null beside empty text and bytes.
    const QVariant values[] = {
        QVariant(),
        QString("plain"),
        QString::fromUtf8("Zo\xC3\xAB \xF0\x9F\x98\x80"),
        QString(""),
        QString(),
        0,
        true,
        std::numeric_limits<qlonglong>::max(),
        std::numeric_limits<qlonglong>::min(),
        uint(4000000000u),
        qulonglong(18000000000000000000ull),
        1234.5,
        -0.0,
        QByteArray("\x00\xff\x10", 3),
        QByteArray(""),
        QByteArray(),
        QDate(2024, 2, 29),
        QDate(),
        QDateTime(QDate(2024, 2, 29), QTime(13, 14, 15, 16)),
        QTime(7, 8, 9),
        QVariant::fromValue(1.5f),
    };
    // The first column shows how a value reads back, the second the storage class SQLite was
    // given, so a wrong binding shows even if the value looks right.
    const QString sql = "SELECT ?, typeof(?)";
    for (const QVariant& v : values) {
        SCOPED_TRACE(described(v));
        QSqlQuery byQt = store().select(sql, {v, v});
        ASSERT_TRUE(byQt.next());
        const auto kept = store().selectPrepared(sql, {v, v});
        ASSERT_TRUE(kept->next());
        for (int column = 0; column < 2; ++column)
            EXPECT_EQ(described(kept->value(column)), described(byQt.value(column)));
        EXPECT_FALSE(kept->next());
        EXPECT_FALSE(kept->next()); // and stays past the last row
    }
}

// The engine reports a lock or another failure on the first row or a later one: a lock becomes the
// ERP's lock error (so its retry runs), the rest a read failure, and the statement works again.
// The engine is made to report it: in WAL mode another task's write lock never stops a read.
TEST_P(ErpSqliteStore, anEngineFailureOfAKeptReadIsTheStoresFailure) {
    // bv_fail_at(row, failing row, code): fails with the code on the failing row.
    const auto failAt = [](sqlite3_context* context, int, sqlite3_value** args) {
        if (sqlite3_value_int(args[0]) != sqlite3_value_int(args[1]))
            return sqlite3_result_int(context, sqlite3_value_int(args[0]));
        sqlite3_result_error(context, "the engine refused", -1);
        // Has to follow sqlite3_result_error, which sets the code back to SQLITE_ERROR.
        sqlite3_result_error_code(context, sqlite3_value_int(args[2]));
    };
    ASSERT_EQ(sqlite3_create_function_v2(handle(), "bv_fail_at", 3, SQLITE_UTF8, nullptr, failAt,
                                         nullptr, nullptr, nullptr),
              SQLITE_OK);
    // With row 2 and SQLITE_BUSY, n = 1 returns 1 and n = 2 fails. A failing row of 0 matches
    // neither, so both rows come through.
    const QString sql = "WITH r(n) AS (VALUES (1), (2)) SELECT bv_fail_at(n, ?, ?) FROM r";
    // SQLITE_BUSY_SNAPSHOT is an extended code with SQLITE_BUSY in its low byte, so comparing
    // whole codes with SQLITE_BUSY would miss it.
    const struct {
        int code;
        bool locked;
    } cases[] = {
        {SQLITE_BUSY, true},
        {SQLITE_LOCKED, true},
        {SQLITE_BUSY_SNAPSHOT, true},
        {SQLITE_PERM, false},
    };
    for (const auto& c : cases) {
        for (const int row : {1, 2}) {
            SCOPED_TRACE(QString("code %1 on row %2").arg(c.code).arg(row).toStdString());
            try {
                const auto rows = store().selectPrepared(sql, {row, c.code});
                // For row 1 this call throws; for row 2 it must succeed and the next one throws.
                // ADD_FAILURE is reached only if neither does.
                EXPECT_TRUE(rows->next());
                rows->next();
                ADD_FAILURE() << "no failure";
            } catch (const StoreFailure& f) {
                EXPECT_EQ(f.locked, c.locked);
                EXPECT_TRUE(f.locked ? erp::isLockDescription(f.description)
                                     : f.description.contains("the engine refused"))
                    << f.description.toStdString();
            }
            // The same SQL text again, so this uses the statement that has just failed, now with
            // values that let both rows through.
            const auto again = store().selectPrepared(sql, {0, c.code});
            int count = 0;
            while (again->next())
                ++count;
            EXPECT_EQ(count, 2);
        }
    }
}

// The tests above call sqlite3 functions on the handle, so this suite must not be given another
// engine.
INSTANTIATE_TEST_SUITE_P(Engines, ErpSqliteStore, ::testing::Values(bvtest::Engine::SQLite),
                         [](const auto& info) {
                             return bvtest::engineName(info.param).toStdString();
                         });

} // namespace
