/*
 * Checks how connections are described and found: connection texts are built and parsed, named
 * data sources are kept in a file, and databases are created and listed for both engines. The
 * parts meet in the case that connects by name, where a stored entry becomes a connection text
 * that open() parses again, so quoting has to survive the whole way. Files go below a temporary
 * root; the server case makes a database of its own and drops it.
 */
#include "platform/db/adodb.h"
#include "tests/common/TestDatabase.h"

#include <QFile>
#include <unistd.h>

using namespace adodb;

namespace {

class DataSources : public bvtest::TempEnvTest {};

TEST_F(DataSources, ConnectionTextsQuoteAndParse) {
    const ConnectionTextPairs pairs = {{"DSN", "plain"},
                                       {"UID", "a;b=c"},
                                       {"PWD", "{x}}y}"},
                                       {"DATABASE", " padded "},
                                       {"FILE", ""}};
    // Values with separators, braces or outer spaces are put in braces, and a closing brace inside
    // is doubled while an opening one stays single: }} becomes }}}}.
    const QString text = buildConnectionText(pairs);
    EXPECT_EQ(text, "DSN=plain;UID={a;b=c};PWD={{x}}}}y}}};DATABASE={ padded };FILE=");
    EXPECT_EQ(parseConnectionText(text), pairs);
    // Keys come back in upper case, blanks around unquoted values are dropped and empty pieces are
    // skipped.
    EXPECT_EQ(parseConnectionText(" dsn = x ;;Uid=u; "),
              ConnectionTextPairs({{"DSN", "x"}, {"UID", "u"}}));
    // In turn: no equals sign, no key, an unclosed brace, text after the closing brace, and a bare
    // = or } in an unquoted value.
    for (const char* bad : {"DSN", "=x", "PWD={open", "PWD={a}b", "PWD=a=b", "UID=x}"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(parseConnectionText(bad), Error);
    }
    EXPECT_THROW(buildConnectionText({{"A;B", "x"}}), Error);
}

TEST_F(DataSources, AddListFindRemove) {
    EXPECT_TRUE(listDataSources().isEmpty());
    addDataSource({"bvSAMLTD", eDBSQLServer, "db.example", 5433, "bvSAMLTD", "Sample"});
    addDataSource({"Zeta", eDBPervasive, {}, 0, "/data/a;b=c/bvZETA.sqlite", {}});
    // Differs from the first name in case alone, so it replaces that entry whole, spelling
    // included, and two remain.
    addDataSource({"BVSAMLTD", eDBSQLServer, "other", 5432, "bvSAMLTD", "replaced"});
    const auto all = listDataSources();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].name, "BVSAMLTD");
    EXPECT_EQ(all[0].server, "other");
    const auto zeta = findDataSource("zeta");
    ASSERT_TRUE(zeta);
    EXPECT_EQ(zeta->engine, eDBPervasive);
    EXPECT_EQ(zeta->database, "/data/a;b=c/bvZETA.sqlite");
    EXPECT_TRUE(QFile::exists(dataSourcesFile()));
    EXPECT_TRUE(removeDataSource("ZETA"));
    EXPECT_FALSE(removeDataSource("zeta"));
    EXPECT_FALSE(findDataSource("Zeta"));
    EXPECT_THROW(addDataSource({"", eDBPervasive, {}, 0, "x", {}}), Error);
    EXPECT_THROW(addDataSource({"x", eDBNone, {}, 0, "x", {}}), Error);
}

TEST_F(DataSources, ConnectByNameWithSpecialCharactersInTheFile) {
    const QString folder = tempRoot() + "/odd;name=folder";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = createSqliteDatabase(folder, "bvTEST");
    addDataSource({"Quotes; Main", eDBPervasive, {}, 0, file, {}});
    Connection cnn;
    // The name is looked up without regard to case, and the password holds the characters that
    // need quoting.
    cnn.open(dataSourceConnectionText("quotes; main", "user", "p;w=d}"));
    EXPECT_TRUE(cnn.isOpen());
    EXPECT_EQ(cnn.engine(), eDBPervasive);
    EXPECT_EQ(cnn.databaseName(), file);
    EXPECT_EQ(cnn.dataSourceName(), "quotes; main");
    QFile ini(dataSourcesFile());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ini.readAll().contains("p;w=d")); // passwords are never stored
}

TEST_F(DataSources, SqliteDatabasesInAFolder) {
    const QString folder = tempRoot() + "/db";
    EXPECT_THROW(createSqliteDatabase(folder, "bvA"), Error); // no such folder
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_THROW(createSqliteDatabase(folder, "bad name"), Error);
    EXPECT_THROW(createSqliteDatabase(folder, "../escape"), Error);
    createSqliteDatabase(folder, "bvSAMLTD");
    createSqliteDatabase(folder, "bvOTHER");
    createSqliteDatabase(folder, "misc");
    EXPECT_THROW(createSqliteDatabase(folder, "misc"), Error); // exists
    // The pattern ignores case, and the names come back sorted and without their extension.
    EXPECT_EQ(listSqliteDatabases(folder, "BV*"), QStringList({"bvOTHER", "bvSAMLTD"}));
    EXPECT_EQ(listSqliteDatabases(folder).size(), 3);
    if (geteuid() != 0) { // root writes anywhere
        // Creating a file needs write permission on its folder, which is taken away here and given
        // back below.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_THROW(createSqliteDatabase(folder, "bvRO"), Error);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

TEST_F(DataSources, PostgreSQLAdministration) {
    const auto pg = bvtest::pgServer();
    if (!pg) {
        if (bvtest::pgRequired()) FAIL() << "no PostgreSQL test server";
        GTEST_SKIP() << "no PostgreSQL test server";
    }
    ServerLogin login{pg->host, pg->port, pg->user, pg->password};
    QString why;
    EXPECT_TRUE(checkServer(login, &why)) << why.toStdString();
    ServerLogin down = login;
    down.port = 9;
    EXPECT_FALSE(checkServer(down, &why));
    EXPECT_TRUE(why.startsWith("[Bravanto][PostgreSQL]")) << why.toStdString();

    // The process id keeps runs that share a server from meeting in one database name.
    const QString name = QString("bvAdminT%1").arg(QCoreApplication::applicationPid());
    createDatabase(login, name);
    EXPECT_TRUE(databaseExists(login, name));
    // The lower-case pattern finds the name, which comes back in its own spelling.
    EXPECT_EQ(listDatabases(login, name.toLower()), QStringList({name}));
    createCitextExtension(login, name);
    createCitextExtension(login, name); // twice is fine
    EXPECT_THROW(createDatabase(login, name), Error);
    dropDatabase(login, name);
    EXPECT_FALSE(databaseExists(login, name));
    EXPECT_THROW(createDatabase(login, "x; DROP DATABASE postgres"), Error);
}

} // namespace
