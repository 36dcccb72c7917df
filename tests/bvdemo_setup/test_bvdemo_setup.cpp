// The demo set-up run twice in a fresh location: the first run makes the company ready with its
// sample quotes, the second adds nothing.
#include "tests/common/TestEnvironment.h"

#include "dbsetup/SlotStore.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSources.h"
#include "platform/db/EngineAdmin.h"
#include "platform/erp/Session.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <sys/stat.h>

namespace {

class DemoSetupTest : public bvtest::TempEnvTest {
protected:
    // Runs the set-up; its output, after a check that it ended well (*notes: what it said on its
    // error channel).
    QString runSetup(const QMap<QString, QString>& variables = {}, QString* notes = nullptr) {
        QProcess setup;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("BRAVANTO_ERP_DIR", tempRoot() + "/erp");
        for (auto it = variables.begin(); it != variables.end(); ++it)
            env.insert(it.key(), it.value());
        setup.setProcessEnvironment(env);
        setup.start(BV_DEMO_SETUP, {});
        EXPECT_TRUE(setup.waitForFinished(120000));
        const QString out = QString::fromLocal8Bit(setup.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(setup.readAllStandardError());
        EXPECT_EQ(setup.exitCode(), 0) << out.toStdString() << err.toStdString();
        if (notes) *notes = err;
        return out;
    }

    void openDatabase(const QString& name = "bvSAMINC") {
        adodb::ConnectionParameters p;
        p.engine = adodb::eDBPervasive;
        p.file = adodb::sqliteFilePath(bvtest::dataDir(), name);
        p.mustExist = true;
        cnn.open(p);
    }

    int number(const QString& sql, const QVariantList& parameters = {}) {
        adodb::Recordset rs = cnn.query(sql, parameters);
        return rs.eof() ? -1 : rs.field(0).value().toInt();
    }

    adodb::Connection cnn;
};

TEST_F(DemoSetupTest, StoresSampleQuotesOnceWithTheirStatusesAndLines) {
    const QString first = runSetup();
    ASSERT_FALSE(HasFailure());
    EXPECT_TRUE(first.contains("sample quotes")) << first.toStdString();
    openDatabase();

    // The company row is the demo company's and configured, so the quote window finds its
    // settings and asks for no configuration.
    EXPECT_EQ(number("SELECT COUNT(*) FROM Defaults WHERE Company = 'SAMINC' AND Configure = 1"),
              1);

    const int quotes = number("SELECT COUNT(*) FROM Quote");
    EXPECT_GE(quotes, 24);
    EXPECT_EQ(number("SELECT COUNT(*) FROM Quote WHERE quCompany <> 'SAMINC'"), 0);
    // Every outcome is there: open, won, lost, expired, revised.
    for (const char* status :
         {"qdStatusOpen", "qdStatusWon", "qdStatusLost", "qdStatusExpire", "qdStatusRevise"})
        EXPECT_GT(number(QStringLiteral("SELECT COUNT(*) FROM Quote WHERE QuoteStatusID = "
                                        "(SELECT %1 FROM Defaults)")
                             .arg(status)),
                  0)
            << status;
    // Expired quotes ran out before today; the open ones have not.
    EXPECT_EQ(number("SELECT COUNT(*) FROM Quote WHERE QuoteStatusID = (SELECT qdStatusExpire "
                     "FROM Defaults) AND quDateExpire >= date('now','localtime')"),
              0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM Quote WHERE QuoteStatusID = (SELECT qdStatusOpen "
                     "FROM Defaults) AND quDateExpire < date('now','localtime')"),
              0);

    // Each quote has item lines, under its own key, of ERP items or the company's own ones, and
    // some a comment line; numbers are unique.
    EXPECT_EQ(number("SELECT COUNT(*) FROM Quote q WHERE (SELECT COUNT(*) FROM Details d "
                     "WHERE d.QuoteID = q.QuoteID AND d.deDType = 20) < 2"),
              0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM Details WHERE deDType = 20 AND (APItem = 'bv' OR "
                     "deQuotedPrice <= 0 OR deIType NOT IN (30, 31))"),
              0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM Details WHERE deDType NOT IN (20, 21)"), 0);
    EXPECT_GT(number("SELECT COUNT(*) FROM Details d JOIN Items i ON i.ItemID = d.ItemID WHERE "
                     "d.deIType = 31 AND d.APItem = i.ItemNumber"),
              0);
    EXPECT_GT(number("SELECT COUNT(*) FROM Details WHERE deDType = 21 AND deComment <> ''"), 0);
    EXPECT_EQ(number("SELECT COUNT(DISTINCT QuoteNumber) FROM Quote"), quotes);
    // Own customers have quotes of their own.
    EXPECT_GT(number("SELECT COUNT(*) FROM Quote q JOIN Customer c ON c.CustomerID = "
                     "q.CustomerID WHERE q.CustFrom = 1 AND c.Exported = 0"),
              0);

    // A lost quote has its reason; a won one was transferred after it was entered, under an
    // order of its customer, some keeping a back order; none expires before it was entered.
    EXPECT_EQ(number("SELECT COUNT(*) FROM Quote q WHERE QuoteStatusID = (SELECT qdStatusLost "
                     "FROM Defaults) AND NOT EXISTS (SELECT 1 FROM LostDetail l JOIN Reason r ON "
                     "r.ReasonID = l.ReasonID WHERE l.QuoteID = q.QuoteID)"),
              0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM Quote WHERE QuoteStatusID = (SELECT qdStatusWon FROM "
                     "Defaults) AND (quDateTransfer IS NULL OR quDateTransfer < quDateEnter OR "
                     "quDateTransfer > date('now','localtime') OR quACCPACNum IS NULL)"),
              0);
    EXPECT_GT(number("SELECT COUNT(*) FROM Quote q WHERE quComplete = 0 AND quDateTransfer IS "
                     "NOT NULL AND EXISTS (SELECT 1 FROM Details d WHERE d.QuoteID = q.QuoteID "
                     "AND d.deQuantity > d.deQtyTransfer)"),
              0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM Quote WHERE quDateExpire < quDateEnter"), 0);

    // A revised quote's family holds its open second revision, numbered after the first.
    EXPECT_GT(number("SELECT COUNT(*) FROM Quote r JOIN Quote f ON f.QuoteID = r.quOriginal "
                     "WHERE r.QuoteID <> f.QuoteID AND r.quRevision = 2 AND f.quRevision = 2 AND "
                     "f.QuoteStatusID = (SELECT qdStatusRevise FROM Defaults) AND "
                     "r.QuoteStatusID = (SELECT qdStatusOpen FROM Defaults) AND "
                     "r.QuoteNumber LIKE f.QuoteNumber || '_%'"),
              0);
    // Entry dates spread over recent weeks, none in the future.
    EXPECT_GT(number("SELECT COUNT(DISTINCT quDateEnter) FROM Quote"), 10);
    EXPECT_EQ(number("SELECT COUNT(*) FROM Quote WHERE quDateEnter > date('now','localtime') "
                     "OR quDateEnter < date('now','localtime','-120 days')"),
              0);

    const int lines = number("SELECT COUNT(*) FROM Details");
    cnn.close();
    const QString second = runSetup();
    EXPECT_FALSE(second.contains("sample quotes")) << second.toStdString();
    openDatabase();
    EXPECT_EQ(number("SELECT COUNT(*) FROM Quote"), quotes);
    EXPECT_EQ(number("SELECT COUNT(*) FROM Details"), lines);
}

TEST_F(DemoSetupTest, MakesTheImportVariantInSlotTwoOnce) {
    runSetup();
    runSetup();
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(dbsetup::SlotStore().value(2, dbsetup::SlotStore::Value::APDB), "SAMLTD");
    openDatabase("bvSAMLTD");
    EXPECT_EQ(number("SELECT COUNT(*) FROM Defaults WHERE Company = 'SAMLTD' AND Configure = 2"),
              1);
    EXPECT_EQ(number("SELECT COUNT(*) FROM CustItemMap WHERE AccpacID = '1100'"), 3);
    // Customer 1100 has a quota valid today, to draw on with tools and power tools.
    EXPECT_EQ(number("SELECT COUNT(*) FROM CustQuota WHERE AccpacID = '1100'"), 1);
    EXPECT_EQ(number("SELECT qaValue FROM CustQuota WHERE AccpacID = '1100' AND qaStart <= ? "
                     "AND qaEnd >= ?",
                     {QDate::currentDate(), QDate::currentDate()}),
              500);
    EXPECT_EQ(number("SELECT COUNT(*) FROM CateQuota WHERE Category IN ('TOOL', 'POWR')"), 2);
    // Each company of the demo under its own id and name, its sales users with their rights
    // (the third one has no slot: it waits for the company setup).
    const char* const companies[][2] = {{"SAMINC", "Sample Industries Inc."},
                                        {"SAMLTD", "Sample Trading Ltd."},
                                        {"SAMCON", "Sample Contracting Co."}};
    erp::Session::setInstallationDir(tempRoot() + "/erp");
    struct Restore {
        ~Restore() { erp::Session::setInstallationDir(QString()); }
    } restore;
    for (const auto& [id, name] : companies) {
        SCOPED_TRACE(id);
        erp::Session erp;
        ASSERT_NO_THROW(erp.signOn("SALES1", "SALES1", id, QDate::currentDate()));
        EXPECT_EQ(erp.company().name, name);
        EXPECT_TRUE(erp.hasResource("SALES1", "OE", "OEORDER"));
        const auto source = adodb::findDataSource(id);
        ASSERT_TRUE(source.has_value());
        EXPECT_EQ(QFileInfo(source->database), QFileInfo(erp::Session::companyFile(id)));
    }
    EXPECT_EQ(dbsetup::SlotStore().value(3, dbsetup::SlotStore::Value::APDB), "");
    // The partners' sample files, once, where the import reads them.
    EXPECT_EQ(QDir(bvtest::dataDir() + "/partner/halvorne/new").entryList({"*.xml"}).size(), 2);
    EXPECT_EQ(QDir(bvtest::dataDir() + "/partner/quenta/new").entryList({"*.xml"}).size(), 1);
    EXPECT_TRUE(QDir(bvtest::dataDir() + "/partner/quenta/archive").exists());
}

// The company setup pointed slot 1's data source at a server database and gave slot 2 to another
// company: a second run leaves both as they are, says so, still does the rest and ends well, so
// the program is started after it.
TEST_F(DemoSetupTest, WhatTheCompanySetupChangedIsLeftAsItIsAndTheRunEndsWell) {
    runSetup();
    ASSERT_FALSE(HasFailure());
    adodb::addDataSource({"bvSAMINC", adodb::eDBSQLServer, "db.example", 5432, "bvSAMINC", ""});
    dbsetup::SlotStore().setValue(2, dbsetup::SlotStore::Value::APDB, "OTHER");
    QDir(bvtest::dataDir() + "/partner").removeRecursively();

    QString notes;
    runSetup({}, &notes);
    EXPECT_TRUE(notes.contains("the data source bvSAMINC leads to another database (bvSAMINC on "
                               "db.example:5432); it was left alone"))
        << notes.toStdString();
    EXPECT_TRUE(notes.contains("company slot 2 holds the company OTHER; it was left alone"))
        << notes.toStdString();
    EXPECT_EQ(adodb::findDataSource("bvSAMINC")->server, "db.example");
    EXPECT_EQ(dbsetup::SlotStore().value(2, dbsetup::SlotStore::Value::APDB), "OTHER");
    EXPECT_EQ(QDir(bvtest::dataDir() + "/partner/halvorne/new").entryList({"*.xml"}).size(), 2)
        << "the steps after the slots still ran";
}

// The demo ERP company's dates follow the day of set-up: its invoices stay recent and its
// contract prices valid, while the order between the dates stays as written.
TEST_F(DemoSetupTest, MovesTheErpDatesToTheDayOfSetUp) {
    runSetup();
    ASSERT_FALSE(HasFailure());
    adodb::ConnectionParameters p;
    p.engine = adodb::eDBPervasive;
    p.file = tempRoot() + "/erp/SAMINC.sqlite";
    p.mustExist = true;
    cnn.open(p);
    const QDate today = QDate::currentDate();
    const auto day = [](const QDate& d) { return d.year() * 10000 + d.month() * 100 + d.day(); };
    // Posted invoices of the last weeks; none in the future.
    EXPECT_GT(number("SELECT COUNT(*) FROM OEINVH WHERE INVDATE > ?", {day(today.addMonths(-1))}),
              0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM OEINVH WHERE INVDATE > ?", {day(today)}), 0);
    // The contract price that ran until two months after the data's day still runs.
    EXPECT_EQ(number("SELECT COUNT(*) FROM IC0274 WHERE CUSTNO = '1100' AND EXPIRE = ?",
                     {day(QDate(2024, 5, 14).addDays(QDate(2024, 3, 15).daysTo(today)))}),
              1);
    EXPECT_EQ(number("SELECT COUNT(*) FROM ERPSETTINGS WHERE NAME = 'DEMO.DAY' AND VALUE = ?",
                     {today.toString(Qt::ISODate)}),
              1);
    // The ERP's own database is reachable by the data source named like the company.
    const auto source = adodb::findDataSource("SAMINC");
    ASSERT_TRUE(source.has_value());
    EXPECT_EQ(QFileInfo(source->database), QFileInfo(p.file));
}

// The databases hold the program users' scrambled passwords: under an office's usual umask,
// every folder and file the set-up makes in fresh locations is for its owner alone.
TEST_F(DemoSetupTest, EverythingItMakesIsForItsOwnerOnly) {
    const QString fresh = tempRoot() + "/fresh";
    const mode_t oldUmask = ::umask(022);
    runSetup({{"BRAVANTO_DATA_DIR", fresh + "/data"},
              {"BRAVANTO_ERP_DIR", fresh + "/data/erp"},
              {"BRAVANTO_MACHINE_DIR", fresh + "/machine"},
              {"XDG_CONFIG_HOME", fresh + "/config"}});
    ::umask(oldUmask);
    ASSERT_FALSE(HasFailure());
    QStringList made;
    for (QDirIterator it(fresh, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        made << path.mid(fresh.size() + 1);
        EXPECT_EQ(st.st_mode & 077, 0u)
            << path.toStdString() << " is " << QString::number(st.st_mode & 07777, 8).toStdString();
    }
    for (const char* expected :
         {"data", "data/bvSAMINC.sqlite", "data/bvSAMLTD.sqlite", "data/erp/SAMINC.sqlite",
          "data/erp/SAMLTD.sqlite", "machine/machine.ini"})
        EXPECT_TRUE(made.contains(expected)) << expected << " in " << made.join(", ").toStdString();
}

} // namespace
