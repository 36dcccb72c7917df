// The harness itself: settings are redirected and both engines give a fresh, usable database.
#include "tests/common/TestDatabase.h"

#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>

using namespace bvtest;

TEST(Harness, RunsOnOffscreenPlatformWithRedirectedFolders) {
    EXPECT_EQ(QApplication::platformName(), "offscreen");
    const QString home = QDir::homePath();
    // None of the three may lie below the real home's .config: a journey writes settings there,
    // and without the redirection they would land among those of whoever runs the tests.
    for (const QString& dir : {machineDir(), userConfigDir(), dataDir()}) {
        EXPECT_FALSE(dir.isEmpty());
        EXPECT_TRUE(QDir(dir).exists()) << dir.toStdString();
        EXPECT_FALSE(dir.startsWith(home + "/.config")) << dir.toStdString();
    }
}

TEST(Harness, ScopedEnvironmentIsFreshAndRestored) {
    const QString before = machineDir();
    {
        // The inner block bounds the life of env. Its destructor has to run before the last check,
        // which compares machineDir() with the value taken at the start.
        ScopedEnvironment env;
        EXPECT_NE(machineDir(), before);
        EXPECT_TRUE(machineDir().startsWith(env.root()));
        EXPECT_TRUE(QDir(machineDir()).isEmpty());
    }
    EXPECT_EQ(machineDir(), before);
}

class HarnessDb : public DbEngineTest {};

TEST_P(HarnessDb, FreshDatabaseIsEmptyAndWritable) {
    QSqlDatabase qdb = db().openQt();
    ASSERT_TRUE(qdb.isOpen()) << qdb.lastError().text().toStdString();
    // No table may be left from an earlier test, since the CREATE TABLE below fails when t exists
    // already.
    EXPECT_TRUE(qdb.tables().isEmpty());
    QSqlQuery q(qdb);
    ASSERT_TRUE(q.exec("CREATE TABLE t (id INTEGER PRIMARY KEY, name VARCHAR(10))"));
    ASSERT_TRUE(q.exec("INSERT INTO t (id, name) VALUES (1, 'x')"));
    ASSERT_TRUE(q.exec("SELECT name FROM t WHERE id = 1"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "x");
}

BV_INSTANTIATE_ENGINES(HarnessDb);
