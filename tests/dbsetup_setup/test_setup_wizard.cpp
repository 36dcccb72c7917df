// The company setup wizard walked with Next and Back on both engines, and its bad inputs.
#include "SetupFixture.h"

#include "dbsetup/AdminPassword.h"
#include "dbsetup/Schema.h"
#include "dbsetup/Setup.h"
#include "dbsetup/frmAdmin.h"
#include "dbsetup/frmBrowseDlg.h"
#include "dbsetup/frmSetup.h"
#include "dbsetup/modDBSetup.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSources.h"
#include "platform/db/EngineAdmin.h"
#include "platform/settings/KeyStore.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/MsgBox.h"
#include "tests/common/Clicks.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTest>
#include <functional>

using namespace setuptest;

namespace {

// Connection details for a SQLite file opened past the wizard. Opening a path that has no file yet
// creates one, which the tests use to make half-finished databases.
adodb::ConnectionParameters sqliteFile(const QString& path) {
    adodb::ConnectionParameters p;
    p.engine = adodb::eDBPervasive;
    p.file = path;
    return p;
}

// A company of its own for a test on the shared server, so parallel runs never meet.
QString serverCompanyId(QChar first) {
    // One given letter plus five random ones from an alphabet of 32 characters, which gives 32^5
    // or about 33.5 million ids per letter. bounded(32) yields 0 to 31, so the number must follow
    // the length of the alphabet if that is changed. The tests pass different first letters, so an
    // id also tells which of them made it.
    QString id = first;
    for (int i = 0; i < 5; ++i)
        id += QChar("ABCDEFGHJKLMNPQRSTUVWXYZ23456789"[QRandomGenerator::global()->bounded(32)]);
    return id;
}

// Drops a server database when the test ends.
struct DropServerDatabase {
    // Declared before the wizard runs, it also cleans up when an ASSERT leaves the test early. The
    // database may not exist at that point, and PostgreSQL refuses to drop one that is in use.
    // Such errors are swallowed, because an exception that leaves a destructor ends the whole
    // program.
    adodb::ServerLogin login;
    QString name;
    ~DropServerDatabase() {
        try {
            adodb::dropDatabase(login, name);
        } catch (...) {
        }
    }
};

// Moves the list's choice with the arrow keys, from its first entry down to the one named.
void chooseSetupListByKeys(QListWidget& list, const QString& name) {
    // Home goes to the first entry, then Down is pressed until the name is reached: for the second
    // entry that is one Down. The loop is limited by the number of entries, so a name that is not
    // listed ends in a failed check and not in an endless loop. Every entry passed on the way
    // becomes the current one for a moment, as it does for a user.
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Home);
    for (int i = 0; i < list.count() && list.currentItem() && list.currentItem()->text() != name;
         ++i)
        QTest::keyClick(&list, Qt::Key_Down);
    ASSERT_NE(list.currentItem(), nullptr) << "the keys chose nothing";
    EXPECT_EQ(list.currentItem()->text(), name);
}

// The beginning of the failure page's text for a refused ERP sign-on. expectFailurePage compares
// beginnings, so the help text that follows is not part of it.
const QString kLoginText = "Error: The Sage Accpac Login information is incorrect. Please check "
                           "your Company ID and Sage Accpac login information.";

// Drives the whole wizard from inside one modal call. runWizard queues the driver and starts
// Setup; the driver goes from page to page with newCompany, choose and walkTo, checks step() after
// each move, and must close the wizard itself, with Finish on the success page or exitWizard
// elsewhere. Afterwards the test looks at slots, data sources and database files with
// expectNoCompany or expectUsableSlot. ASSERTs in the helpers leave just the helper, so drivers
// check the page again on their own.
class WizardTest : public SetupTest {
protected:
    void TearDown() override {
        // The creation options are static and shared by all wizards. Without the reset, a failure
        // planned by one test would also hit the database creation in the next.
        frmSetup::creationOptions() = {};
        SetupTest::TearDown();
    }

    // Shows the wizard through Setup and lets the driver walk it.
    void runWizard(bool configured, const std::function<void(frmSetup&)>& driver) {
        bool winXP = false;
        // A configured product asks for the administrator password first, so one is stored and the
        // sign-in window's driver is queued ahead of the wizard's. Unconfigured, the wizard is the
        // first window and opens on its new-company page.
        if (configured) {
            ASSERT_TRUE(dbsetup::storeAdminPassword("ADMIN"));
            responder().answerModal([](QDialog& d) {
                auto& admin = static_cast<frmAdmin&>(d);
                QTest::keyClicks(admin.txtPWD, "admin");
                admin.gkbOK->click();
            });
        }
        // Capturing driver by reference is enough, as it runs within the Database_Setup call
        // below.
        responder().answerModal([&](QDialog& d) { driver(static_cast<frmSetup&>(d)); });
        ::Setup().Database_Setup(winXP, configured);
    }

    // Expects the new-company page with empty boxes, since it types without clearing them. It does
    // not check which page follows, because some tests give bad input here and expect the failure
    // page.
    static void newCompany(frmSetup& w, const QString& id, const QString& password) {
        QTest::keyClicks(w.txtNewDB, id);
        QTest::keyClicks(w.txtNewDBPwd, password);
        ASSERT_TRUE(w.gkbNext->isEnabled());
        w.gkbNext->click();
    }
    // Takes an option and goes on. The ASSERT guards the click: with Next disabled, click() would
    // do nothing and the test would fail later on a page it never left.
    static void choose(frmSetup& w, QRadioButton* option) {
        option->click();
        ASSERT_TRUE(w.gkbNext->isEnabled());
        w.gkbNext->click();
    }
    // New company, engine and choice of step 8.
    static void walkTo(frmSetup& w, const QString& id, int engineIndex, int setupOption) {
        // Engine 0 is PostgreSQL and 1 is SQLite; option 0 creates a database, 1 connects to an
        // existing one and 2 picks a data source by hand. The page reached is left to the caller
        // to check, as it depends on both: SQLite with 0 or 1 leads to stepPerWork, PostgreSQL to
        // stepSQL, and option 2 to stepManual, or to the failure page when there is no data
        // source.
        newCompany(w, id, "admin");
        ASSERT_EQ(w.step(), frmSetup::stepEngine);
        choose(w, w.optDBEngine[engineIndex]);
        ASSERT_EQ(w.step(), frmSetup::stepSelect);
        choose(w, w.optBVDB[setupOption]);
    }
    // The data folder typed and left: the databases in it are listed.
    static void enterDataFolder(frmSetup& w, const QString& folder) {
        w.txtLocation->setText(folder);
        // Setting the text is not enough. The folder is read when the box is left, which validate
        // stands for.
        ui::LeaveGuard::validate(w.txtLocation);
    }
    // The folder browse window answers with this folder.
    void browseTo(frmSetup& w, const QString& folder) {
        // Queued before the click, because the browse window opens inside click() and closes
        // before it returns. The folder is captured by value.
        responder().answerModal([folder](QDialog& d) {
            auto& browse = static_cast<frmBrowseDlg&>(d);
            EXPECT_EQ(browse.Prompt1(), "Please select a folder for the SQLite data.");
            EXPECT_TRUE(browse.ShowPrompt2());
            browse.setCurrentFolder(folder);
            browse.gkbOK->click();
        });
        w.gkbBrowseFolder->click();
    }
    void expectFailurePage(frmSetup& w, const QString& title, const QString& textStart) {
        EXPECT_EQ(w.step(), frmSetup::stepFailure);
        EXPECT_EQ(w.lblFail[0]->text(), title);
        // The text is checked at its beginning and its end. What stands between them, such as the
        // cause of a failed creation, differs from case to case and is checked by the caller.
        EXPECT_TRUE(w.lblFail[1]->text().startsWith(textStart))
            << w.lblFail[1]->text().toStdString();
        EXPECT_TRUE(w.lblFail[1]->text().endsWith(
            "Click 'Try Again' to start the wizard again.\r\n\nIf the problem persists contact "
            "Corvanel for Technical Help."));
        // On this page Back has become "Try Again" and leads to the start page, not to the page
        // before.
        EXPECT_EQ(w.gkbBack->text(), "Try Again");
        EXPECT_FALSE(w.gkbNext->isEnabled());
    }
    // Closes the wizard from any page but the success page.
    void exitWizard(frmSetup& w) {
        // Exit asks for confirmation, so Yes must be waiting. The success page closes without
        // asking, and a Yes queued there would be left over.
        responder().answer(ui::vbYes);
        w.gkbExit->click();
    }
    void expectNoCompany() {
        // "-" is what these readers give for a value that was not stored. A failed setup must
        // leave no trace in the slot, in the product settings or among the data sources.
        EXPECT_EQ(slotValue(1, "APDB1"), "-");
        EXPECT_EQ(productValue("Configured"), "-");
        EXPECT_TRUE(adodb::listDataSources().isEmpty());
    }
    // The slot's data source opens, and its database has the whole schema.
    void expectUsableSlot(int n, adodb::Engine engine) {
        adodb::Connection connection;
        // Connects with what the slot itself says and not with the test's own login, so a wrong
        // data source or a badly stored user or password shows up here.
        ASSERT_NO_THROW(connection.open(modDBSetup::Slot_ConnectionText(n)));
        EXPECT_EQ(connection.engine(), engine);
        EXPECT_EQ(dbsetup::Schema::inspect(connection), dbsetup::SchemaState::Complete);
    }
    // mkpath also succeeds when the folder exists already, so the same name may be asked for
    // again.
    QString folder(const QString& name) {
        const QString path = tempRoot() + "/" + name;
        QDir().mkpath(path);
        return path;
    }
};

} // namespace

TEST_F(WizardTest, ASqliteCompanyIsCreatedWalkingNextAndBack) {
    const QString data = folder("quotes");
    runWizard(false, [&](frmSetup& w) {
        EXPECT_EQ(w.windowTitle(), "Bravanto - Company Setup");
        EXPECT_EQ(w.step(), frmSetup::stepNewDB);
        // An unconfigured product starts on the new-company page. No page comes before it, so Back
        // is hidden.
        EXPECT_FALSE(w.gkbBack->isVisible());
        EXPECT_FALSE(w.gkbNext->isEnabled());
        newCompany(w, "samltd", "admin");
        EXPECT_EQ(w.txtNewDB->text(), "SAMLTD");
        ASSERT_EQ(w.step(), frmSetup::stepEngine);
        EXPECT_TRUE(w.gkbBack->isVisible());
        // The company id is turned into capitals and the database is named "bv" plus the id:
        // "samltd" gives "bvSAMLTD".
        EXPECT_EQ(modDBSetup::g_strDBName, "bvSAMLTD");
        choose(w, w.optDBEngine[1]);
        ASSERT_EQ(w.step(), frmSetup::stepSelect);
        // Back to the engine page and on again changes nothing stored.
        w.gkbBack->click();
        EXPECT_EQ(w.step(), frmSetup::stepEngine);
        EXPECT_EQ(productValue("Configured"), "-");
        // No option is clicked again: the engine page has kept its choice, so Next works at once.
        w.gkbNext->click();
        ASSERT_EQ(w.step(), frmSetup::stepSelect);
        choose(w, w.optBVDB[0]);
        ASSERT_EQ(w.step(), frmSetup::stepPerWork);
        EXPECT_EQ(w.lblInfo[9]->text(), "Set the folder location of the SQLite data");
        EXPECT_EQ(w.lblPerDBName[1]->text(), " bvSAMLTD");
        EXPECT_FALSE(w.gkbNext->isEnabled());
        // Cancelling the browser empties the box and keeps the folder.
        responder().answerModal(
            [](QDialog& d) { static_cast<frmBrowseDlg&>(d).gkbCancel->click(); });
        w.gkbBrowseFolder->click();
        EXPECT_TRUE(w.txtLocation->text().isEmpty());
        EXPECT_TRUE(w.dataFolder().isEmpty());
        // Browsing to a folder fills both the text box and the folder the wizard will use. The two
        // are checked apart because cancelling had emptied both.
        browseTo(w, data);
        EXPECT_EQ(w.txtLocation->text(), data);
        EXPECT_EQ(w.dataFolder(), data);
        ASSERT_TRUE(w.gkbNext->isEnabled());
        w.gkbNext->click();
        ASSERT_EQ(w.step(), frmSetup::stepSuccess) << w.errorText().toStdString();
        EXPECT_EQ(w.lblSuccess[0]->text(), "Success - New Company Added");
        EXPECT_EQ(w.gkbExit->text(), "Finish");
        EXPECT_EQ(w.gkbNext->text(), "Do Again");
        EXPECT_FALSE(w.gkbBack->isVisible());
        EXPECT_EQ(w.pgbSetup->value(), 100);
        w.gkbExit->click(); // no question on the success page
    });
    EXPECT_EQ(slotValue(1, "APDB1"), "SAMLTD");
    EXPECT_EQ(slotValue(1, "Number"), "1");
    EXPECT_EQ(slotValue(1, "BVDB1"), "bvSAMLTD");
    EXPECT_EQ(slotValue(1, "DSN1"), "bvSAMLTD");
    EXPECT_EQ(slotValue(1, "Engine1"), "2");
    EXPECT_EQ(productValue("Configured"), "True");
    EXPECT_TRUE(QFile::exists(data + "/bvSAMLTD.sqlite"));
    EXPECT_TRUE(QFile::exists(reportsDir() + "SAMLTD_QuoteReports.ini"));
    // No administrator password existed before this test. The one typed on the new-company page
    // has been accepted and stored as such.
    EXPECT_TRUE(dbsetup::checkAdminPassword("ADMIN"));
    expectUsableSlot(1, adodb::eDBPervasive);
}

TEST_F(WizardTest, APostgresCompanyIsCreatedOnTheServer) {
    BV_REQUIRE_PG(server);
    const QString id = serverCompanyId('P');
    // The wizard signs on to the ERP with the company id, so an id made up here has to be known
    // there first.
    makeErpCompany(id);
    const adodb::ServerLogin login{server->host, server->port, server->user, server->password};
    const DropServerDatabase drop{login, "bv" + id};

    runWizard(false, [&](frmSetup& w) {
        walkTo(w, id, 0, 0);
        ASSERT_EQ(w.step(), frmSetup::stepSQL);
        EXPECT_EQ(w.lblInfo[6]->text(), "Select the Server to create the Database on");
        EXPECT_EQ(w.lblDatabaseName->text(),
                  "Create the Bravanto database, bv" + id + ",on the selected PostgreSQL server.");
        // The list of databases is hidden when a new one is to be created, as there is nothing to
        // pick.
        EXPECT_FALSE(w.lstSQLDBs->isVisible());
        EXPECT_FALSE(w.gkbNext->isEnabled());
        w.cboServers->setEditText(server->host);
        w.txtPort->setText(QString::number(server->port));
        w.txtSQLUser->setText(server->user);
        w.txtSQLPassword->setText(server->password);
        // Next stays disabled until this connection has succeeded.
        w.gkbConnect->click();
        ASSERT_TRUE(w.gkbNext->isEnabled());
        w.gkbNext->click();
        ASSERT_EQ(w.step(), frmSetup::stepSuccess) << w.errorText().toStdString();
        EXPECT_EQ(w.pgbServer->value(), 100);
        w.gkbExit->click();
    });
    EXPECT_EQ(slotValue(1, "APDB1"), id);
    EXPECT_EQ(slotValue(1, "Engine1"), "1");
    EXPECT_EQ(slotValue(1, "DSN1"), "bv" + id);
    EXPECT_EQ(slotValue(1, "DBDSN1"), "bv" + id);
    // Two checks belong together: the stored user must decrypt to the real one and must differ
    // from it as text. Either alone would pass a broken result, such as a name stored in plain
    // text.
    EXPECT_EQ(modDBSetup::Decrypt(slotValue(1, "DBUser1")), server->user);
    EXPECT_NE(slotValue(1, "DBUser1"), server->user) << "stored scrambled";
    EXPECT_TRUE(adodb::databaseExists(login, "bv" + id));
    expectUsableSlot(1, adodb::eDBSQLServer);
}

// Needs no server, as nothing connects. An edited server name and an entry put into the list by
// hand stand for what a connection would have left.
TEST_F(WizardTest, BackFromTheServerPageEmptiesItsLists) {
    runWizard(false, [&](frmSetup& w) {
        walkTo(w, "SAMLTD", 0, 1);
        ASSERT_EQ(w.step(), frmSetup::stepSQL);
        EXPECT_EQ(w.cboServers->currentText(), "localhost");
        w.cboServers->setEditText("elsewhere");
        w.lstSQLDBs->addItem("bvOLD");
        w.gkbBack->click();
        ASSERT_EQ(w.step(), frmSetup::stepSelect);
        EXPECT_EQ(w.cboServers->count(), 0);
        EXPECT_EQ(w.lstSQLDBs->count(), 0);
        // Going back clears the server page but keeps the option chosen on this page, so Next can
        // be pressed directly.
        EXPECT_TRUE(w.gkbNext->isEnabled());
        w.gkbNext->click();
        ASSERT_EQ(w.step(), frmSetup::stepSQL);
        EXPECT_EQ(w.cboServers->currentText(), "localhost") << "listed afresh";
        exitWizard(w);
    });
}

TEST_F(WizardTest, PostgresBadServerLoginAndHalfWayFailureStoreNothing) {
    BV_REQUIRE_PG(server);
    const QString id = serverCompanyId('Q');
    makeErpCompany(id);
    const adodb::ServerLogin login{server->host, server->port, server->user, server->password};
    // Makes the creation stop before its statement 600. It is set before the wizard opens and
    // matters only after the two refused logins, when a connection has succeeded and Next starts
    // the creation.
    frmSetup::creationOptions().failBeforeStatement = 600;
    runWizard(false, [&](frmSetup& w) {
        walkTo(w, id, 0, 0);
        ASSERT_EQ(w.step(), frmSetup::stepSQL);
        // Two logins that must fail, each wrong in one respect: port 1 with the right user, then
        // the right port with a user the server does not know.
        struct Try {
            const char* what;
            QString host;
            int port;
            QString user;
        };
        const Try tries[] = {
            {"a server that is down", server->host, 1, server->user},
            {"a login the server refuses", server->host, server->port, "no_such_role_bv"}};
        for (const Try& t : tries) {
            SCOPED_TRACE(t.what);
            w.cboServers->setEditText(t.host);
            w.txtPort->setText(QString::number(t.port));
            w.txtSQLUser->setText(t.user);
            w.txtSQLPassword->setText(server->password);
            // The recorded boxes add up over the whole test, so each try is measured from the
            // count before it. Exactly one new box must appear.
            const int before = int(responder().boxes().size());
            responder().answer(ui::vbOK);
            w.gkbConnect->click();
            ASSERT_EQ(responder().boxes().size(), before + 1);
            EXPECT_EQ(responder().boxes().last().title, "Company Setup Error");
            EXPECT_TRUE(responder().boxes().last().prompt.contains("frmSetup.cboServers_Click"));
            EXPECT_FALSE(w.gkbNext->isEnabled());
        }
        // Just the port and the user are put right. Host and password still stand in their boxes
        // from the last try.
        w.txtPort->setText(QString::number(server->port));
        w.txtSQLUser->setText(server->user);
        w.gkbConnect->click();
        ASSERT_TRUE(w.gkbNext->isEnabled());
        // The creation fails part way: a box, then the failure page with a bare "Error:".
        responder().answer(ui::vbOK);
        w.gkbNext->click();
        EXPECT_TRUE(responder().boxes().last().prompt.contains("frmSetup.Create_Database"));
        expectFailurePage(w, "Failure - Company Not Added", "Error: \r\n\n");
        w.gkbBack->click();
        EXPECT_EQ(w.step(), frmSetup::stepStart);
        exitWizard(w);
    });
    // The database had been started when the creation failed, so the wizard has to remove it
    // again; nothing in this test drops it.
    EXPECT_FALSE(adodb::databaseExists(login, "bv" + id)) << "nothing half-made";
    expectNoCompany();
}

TEST_F(WizardTest, APostgresDatabaseLeftIncompleteIsNamedAndLeftAlone) {
    BV_REQUIRE_PG(server);
    const QString id = serverCompanyId('R');
    makeErpCompany(id);
    const adodb::ServerLogin login{server->host, server->port, server->user, server->password};
    adodb::createDatabase(login, "bv" + id);
    const DropServerDatabase drop{login, "bv" + id};
    {
        // The inner block closes this connection before the wizard starts. Left open, it would
        // also keep the database from being dropped at the end.
        adodb::Connection c;
        c.open(adodb::ConnectionParameters{adodb::eDBSQLServer,
                                           {},
                                           login.host,
                                           login.port,
                                           "bv" + id,
                                           login.user,
                                           login.password});
        // A single table makes the database neither empty nor complete, which is the state the
        // wizard has to recognise.
        c.execute("CREATE TABLE Quote (QuoteID integer)");
    }
    runWizard(false, [&](frmSetup& w) {
        walkTo(w, id, 0, 0);
        w.cboServers->setEditText(server->host);
        w.txtPort->setText(QString::number(server->port));
        w.txtSQLUser->setText(server->user);
        w.txtSQLPassword->setText(server->password);
        w.gkbConnect->click();
        responder().answer(ui::vbOK);
        w.gkbNext->click();
        EXPECT_TRUE(responder().boxes().last().prompt.contains("never completed"));
        expectFailurePage(w, "Failure - Company Not Added", "Error: ");
        exitWizard(w);
    });
    // The wizard did not create this database, so it must not remove it either, however incomplete
    // it is.
    EXPECT_TRUE(adodb::databaseExists(login, "bv" + id));
    expectNoCompany();
}

TEST_F(WizardTest, SqliteBadFolderExistingNameAndHalfWayFailureStoreNothing) {
    const QString data = folder("quotes");
    const QString locked = notWritableFolder(tempRoot());
    ASSERT_FALSE(locked.isEmpty()) << "no folder this user cannot write to";
    // A complete database of the name in another folder, and an incomplete one.
    const QString taken = folder("taken");
    ASSERT_TRUE(dbsetup::Schema::createSqliteDatabase(taken, "bvSAMLTD").ok());
    const QString broken = folder("broken");
    {
        adodb::Connection c;
        c.open(sqliteFile(broken + "/bvSAMLTD.sqlite"));
        c.execute("CREATE TABLE Quote (QuoteID integer)");
    }
    // failBefore is the statement before which the creation stops, with 0 for no planned stop.
    // detail is a part of the text that must stand in the middle of the failure page.
    struct Case {
        const char* what;
        QString folder;
        int failBefore;
        QString detail;
    };
    const Case cases[] = {
        {"a folder that is not writable", locked, 0, "cannot be written to"},
        {"a database name that exists", taken, 0, "already exists"},
        {"a database left incomplete", broken, 0, "never completed"},
        {"a creation that fails half way", data, 230, "Statement 230"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set anew for every case, so the planned stop at statement 230 applies to the last one
        // alone.
        frmSetup::creationOptions().failBeforeStatement = c.failBefore;
        runWizard(false, [&](frmSetup& w) {
            walkTo(w, "SAMLTD", 1, 0);
            ASSERT_EQ(w.step(), frmSetup::stepPerWork);
            browseTo(w, c.folder);
            // No answer is queued before Next: with SQLite the cause is told on the failure page
            // itself and not in a message box. That differs from the server route.
            w.gkbNext->click();
            expectFailurePage(w, "Failure - Company Not Added",
                              "Error: Bravanto database creation has not completed correctly.");
            EXPECT_TRUE(w.lblFail[1]->text().contains(c.detail))
                << w.lblFail[1]->text().toStdString();
            exitWizard(w);
        });
        // Checked after every case, which also makes sure that the next one starts without a
        // company.
        expectNoCompany();
    }
    // The creation that stopped half way has removed its file. The complete database whose name
    // was taken must still be whole, which the lines below check.
    EXPECT_FALSE(QFile::exists(data + "/bvSAMLTD.sqlite"));
    adodb::Connection c;
    c.open(sqliteFile(taken + "/bvSAMLTD.sqlite"));
    EXPECT_EQ(dbsetup::Schema::inspect(c), dbsetup::SchemaState::Complete);
}

TEST_F(WizardTest, AnExistingSqliteDatabaseIsConnectedOnlyWhenComplete) {
    const QString data = folder("quotes");
    ASSERT_TRUE(dbsetup::Schema::createSqliteDatabase(data, "bvSAMLTD").ok());
    {
        adodb::Connection c;
        c.open(sqliteFile(data + "/BVhalf.sqlite"));
        c.execute("CREATE TABLE Quote (QuoteID integer)");
    }
    // An empty file whose name does not begin with "bv". Three files lie in the folder, but the
    // list must show two: bvhalf and bvSAMLTD.
    QFile(data + "/other.sqlite").open(QIODevice::WriteOnly);
    const auto pick = [](frmSetup& w, const QString& name) {
        // Makes sure that the name is listed exactly once before the keys go looking for it.
        ASSERT_EQ(w.lstDatabase->findItems(name, Qt::MatchExactly).size(), 1);
        chooseSetupListByKeys(*w.lstDatabase, name);
    };
    runWizard(false, [&](frmSetup& w) {
        walkTo(w, "SAMLTD", 1, 1);
        ASSERT_EQ(w.step(), frmSetup::stepPerWork);
        EXPECT_EQ(w.lblInfo[9]->text(), "Select the Database to connect to");
        enterDataFolder(w, data);
        ASSERT_EQ(w.lstDatabase->count(), 2);
        EXPECT_EQ(w.lstDatabase->item(0)->text(), "bvhalf"); // shown with "bv" in small letters
        pick(w, "bvhalf");
        w.gkbNext->click();
        expectFailurePage(w, "Failure - Company Not Added",
                          "Error: Bravanto could not connect to the database.");
        EXPECT_TRUE(w.lblFail[1]->text().contains("never completed"));
        w.gkbBack->click(); // Try Again
        ASSERT_EQ(w.step(), frmSetup::stepStart);
        EXPECT_FALSE(w.optSetup[0]->isChecked() || w.optSetup[1]->isChecked());
        EXPECT_EQ(w.gkbNext->text(), "Next >>");
        EXPECT_TRUE(w.gkbNext->isEnabled()); // with no option chosen it does nothing yet
        EXPECT_TRUE(w.gkbBack->isHidden());
        // After Try Again the wizard stands on its start page, so adding a company must be chosen
        // there before walkTo can begin on the new-company page.
        choose(w, w.optSetup[0]);
        walkTo(w, "SAMLTD", 1, 1);
        enterDataFolder(w, data);
        pick(w, "bvSAMLTD");
        w.gkbNext->click();
        ASSERT_EQ(w.step(), frmSetup::stepSuccess) << w.errorText().toStdString();
        w.gkbExit->click();
    });
    EXPECT_EQ(slotValue(1, "BVDB1"), "bvSAMLTD");
    EXPECT_EQ(slotValue(1, "DSN1"), "bvSAMLTD");
    // The first try failed and must not have used up a slot: the company is in slot 1 and slot 2
    // is untouched.
    EXPECT_EQ(slotValue(2, "APDB2"), "-");
    expectUsableSlot(1, adodb::eDBPervasive);
}

TEST_F(WizardTest, TheManualRouteTestsTheDataSourceAndStoresTheCompany) {
    const QString data = folder("quotes");
    ASSERT_TRUE(dbsetup::Schema::createSqliteDatabase(data, "bvSAMLTD").ok());
    // The data source's name differs from the database's on purpose, so that a mix-up of DSN1 and
    // BVDB1 shows at the end.
    adodb::addDataSource({"Quotes SAM", adodb::eDBPervasive, "", 0, data + "/bvSAMLTD.sqlite", ""});
    adodb::addDataSource({"Gone", adodb::eDBPervasive, "", 0, data + "/gone.sqlite", ""});
    adodb::addDataSource({"OnServer", adodb::eDBSQLServer, "localhost", 5432, "x", ""});
    runWizard(false, [&](frmSetup& w) {
        walkTo(w, "SAMLTD", 1, 2);
        ASSERT_EQ(w.step(), frmSetup::stepManual);
        EXPECT_EQ(w.lblDBManual->text(), " bvSAMLTD");
        // Three data sources exist, but OnServer belongs to the other engine, so two are listed.
        // "Gone" is listed although its file is missing; that comes out in the test of the
        // connection.
        ASSERT_EQ(w.lstODBC->count(), 2);
        const auto pick = [&](const QString& name) {
            ASSERT_NE(w.lstODBC->findItems(name, Qt::MatchExactly).value(0), nullptr);
            chooseSetupListByKeys(*w.lstODBC, name);
            w.gkbNext->click();
        };
        pick("Gone");
        ASSERT_EQ(w.step(), frmSetup::stepODBC);
        EXPECT_TRUE(w.optAuth->isChecked());
        EXPECT_FALSE(w.txtUser->isEnabled());
        responder().answer(ui::vbOK);
        w.gkbTest->click();
        EXPECT_EQ(responder().boxes().last().title, "Database Connection Failed");
        EXPECT_EQ(w.lblTest->text(), "Failed.");
        EXPECT_FALSE(w.gkbNext->isEnabled());
        // The failed test of the connection must not have stored the company.
        EXPECT_EQ(slotValue(1, "APDB1"), "-");
        w.gkbBack->click();
        ASSERT_EQ(w.step(), frmSetup::stepManual);
        pick("Quotes SAM");
        EXPECT_EQ(w.txtDSN->text(), "Quotes SAM");
        w.gkbTest->click();
        EXPECT_EQ(w.lblTest->text(), "Successful.");
        EXPECT_EQ(w.lblSQL->text(), " bvSAMLTD");
        EXPECT_TRUE(w.gkbNext->isEnabled());
        // A successful test stores the company at once, without waiting for Next. From then on
        // Back is disabled.
        EXPECT_FALSE(w.gkbBack->isEnabled());
        // A second test of the same company keeps its one slot.
        w.gkbTest->click();
        w.gkbNext->click();
        ASSERT_EQ(w.step(), frmSetup::stepSuccess);
        w.gkbExit->click();
    });
    EXPECT_EQ(slotValue(1, "APDB1"), "SAMLTD");
    // Two successful tests were run for one company, and the second must not have taken another
    // slot.
    EXPECT_EQ(slotValue(2, "APDB2"), "-");
    EXPECT_EQ(slotValue(1, "DSN1"), "Quotes SAM");
    EXPECT_EQ(slotValue(1, "BVDB1"), "bvSAMLTD");
    EXPECT_EQ(slotValue(1, "Engine1"), "2");
    expectUsableSlot(1, adodb::eDBPervasive);
}

// A company set up again, or a database named like one in use, never takes a data source or a
// company slot away from the database it leads to without asking: No keeps both, Yes hands
// them to the new database.
TEST_F(WizardTest, ADataSourceOrSlotLeadingElsewhereIsTakenOverOnlyWhenTheUserSaysSo) {
    const QString old = folder("old");
    const QString fresh = folder("fresh");
    const QString oldFile = old + "/bvSAMLTD.sqlite";
    const QString newFile = fresh + "/bvSAMLTD.sqlite";
    // The values double as the index of the wizard's option button that walkTo clicks: Create is
    // 0, Connect 1 and Manual 2. Their order must stay as it is.
    enum Route { Create, Connect, Manual };
    // One starting state, one answer and the outcome. title and shown are looked for in the first
    // question. kept is the message on the failure page after a No; when it is empty the wizard
    // must succeed.
    struct Case {
        const char* what;
        QString slotSource; // the data source slot 1 of SAMLTD uses
        Route route;
        int answer; // 0: no question may come up
        QString title, shown, kept;
        QString slotAfter; // the data source slot 1 uses afterwards
        QString leadsTo;   // the file the data source bvSAMLTD leads to afterwards
    };
    const QString keptSource = "The data source bvSAMLTD was left as it was.";
    const QString keptSlot = "Company slot 1 was left as it was.";
    // Two conflicts are tried. With slotSource "bvSAMLTD" the new database needs a data source
    // name that already leads to the old file. With "Old quotes" that name is free, but the
    // company's slot leads to the old file. Take the third case: No leaves the slot on "Old
    // quotes", and no data source bvSAMLTD remains, so leadsTo is empty. The last case leads to
    // the same database as before, so nothing may be asked.
    const Case cases[] = {
        {"a data source of the name on another database, kept", "bvSAMLTD", Create, ui::vbNo,
         "Data Source in Use", "which company slot 1 (SAMLTD) uses", keptSource, "bvSAMLTD",
         oldFile},
        {"a data source of the name on another database, taken over", "bvSAMLTD", Create, ui::vbYes,
         "Data Source in Use", newFile, "", "bvSAMLTD", newFile},
        {"the company's slot on another data source, kept", "Old quotes", Create, ui::vbNo,
         "Company Already Set Up", "company slot 1, which leads to the database " + oldFile,
         keptSlot, "Old quotes", ""},
        {"the company's slot on another data source, taken over", "Old quotes", Create, ui::vbYes,
         "Company Already Set Up", newFile, "", "bvSAMLTD", newFile},
        {"the company's slot, another data source picked by hand, kept", "Old quotes", Manual,
         ui::vbNo, "Company Already Set Up", newFile, keptSlot, "Old quotes", ""},
        {"the company's slot, another data source picked by hand, taken over", "Old quotes", Manual,
         ui::vbYes, "Company Already Set Up", newFile, "", "New quotes", ""},
        {"the database the data source already leads to", "bvSAMLTD", Connect, 0, "", "", "",
         "bvSAMLTD", oldFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the same state: no new file, no data sources, and slot values
        // written afresh below, because a Yes in an earlier case has changed them. The old
        // database is created once and then used again.
        QFile::remove(newFile);
        for (const adodb::DataSource& d : adodb::listDataSources())
            adodb::removeDataSource(d.name);
        ASSERT_TRUE(QFile::exists(oldFile) ||
                    dbsetup::Schema::createSqliteDatabase(old, "bvSAMLTD").ok());
        adodb::addDataSource({c.slotSource, adodb::eDBPervasive, "", 0, oldFile, ""});
        // On this route the wizard creates nothing and merely picks a data source, so the new
        // database and its data source must exist beforehand.
        if (c.route == Manual) {
            ASSERT_TRUE(dbsetup::Schema::createSqliteDatabase(fresh, "bvSAMLTD").ok());
            adodb::addDataSource({"New quotes", adodb::eDBPervasive, "", 0, newFile, ""});
        }
        for (const auto& [name, value] : {std::pair<QString, QString>{"APDB1", "SAMLTD"},
                                          {"BVDB1", "bvSAMLTD"},
                                          {"DSN1", c.slotSource},
                                          {"Engine1", "2"},
                                          {"Number", "1"}})
            setSlotValue(1, name, value);
        // Marks where this case's boxes begin in the list that all cases share.
        const int before = int(responder().boxes().size());
        runWizard(false, [&](frmSetup& w) {
            walkTo(w, "SAMLTD", 1, c.route);
            if (c.route == Manual) {
                auto* item = w.lstODBC->findItems("New quotes", Qt::MatchExactly).value(0);
                ASSERT_NE(item, nullptr);
                w.lstODBC->setCurrentItem(item);
                // Setting the current item in code does not send the signal of a click, so it is
                // sent by hand.
                emit w.lstODBC->itemClicked(item);
                w.gkbNext->click();
                ASSERT_EQ(w.step(), frmSetup::stepODBC);
                // On the manual route the question comes up during the connection test, so its
                // answer is queued before Test and not before Next.
                if (c.answer) responder().answer(c.answer);
                w.gkbTest->click();
                // After a No the test has already led to the failure page, where Next is disabled.
                // It is pressed only if the wizard still stands on the data source page.
                if (w.step() == frmSetup::stepODBC) w.gkbNext->click();
            } else {
                if (c.route == Create) {
                    browseTo(w, fresh);
                } else {
                    w.txtLocation->setText(old);
                    ui::LeaveGuard::validate(w.txtLocation);
                    auto* item = w.lstDatabase->findItems("bvSAMLTD", Qt::MatchExactly).value(0);
                    ASSERT_NE(item, nullptr);
                    w.lstDatabase->setCurrentItem(item);
                    emit w.lstDatabase->itemClicked(item);
                }
                // On the other two routes the question comes up when Next starts the work.
                if (c.answer) responder().answer(c.answer);
                w.gkbNext->click();
            }
            if (c.kept.isEmpty()) {
                ASSERT_EQ(w.step(), frmSetup::stepSuccess) << w.errorText().toStdString();
                w.gkbExit->click();
            } else {
                expectFailurePage(w, "Failure - Company Not Added", "Error: " + c.kept);
                exitWizard(w);
            }
        });
        QList<ui::RecordedBox> boxes;
        // Leaves out the windows, which are recorded too, and the exit question that the failure
        // cases end with. What remains are the questions about taking something over.
        for (const ui::RecordedBox& box : responder().boxes().mid(before))
            if (box.kind == ui::BoxKind::MsgBox && box.title != "Exit Company Setup") boxes << box;
        if (c.answer) {
            ASSERT_FALSE(boxes.isEmpty());
            EXPECT_EQ(boxes.first().title, c.title);
            EXPECT_TRUE(boxes.first().prompt.contains(c.shown))
                << boxes.first().prompt.toStdString();
            // With the second button as default, pressing Enter without reading keeps everything
            // as it was.
            EXPECT_TRUE(boxes.first().flags & ui::vbDefaultButton2) << "No is the default";
        } else {
            EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).title.toStdString();
        }
        EXPECT_EQ(slotValue(1, "APDB1"), "SAMLTD");
        EXPECT_EQ(slotValue(2, "APDB2"), "-") << "one slot per company";
        EXPECT_EQ(slotValue(1, "DSN1"), c.slotAfter);
        // There may be no data source of this name at all; that counts as an empty path and
        // matches the cases with an empty leadsTo.
        const auto named = adodb::findDataSource("bvSAMLTD");
        EXPECT_EQ(named ? named->database : QString(), c.leadsTo);
        // When the slot used "bvSAMLTD" itself, a Yes redirects that very data source. "Old
        // quotes" must go on leading to the old file even after a Yes, because then the slot moves
        // to another data source.
        EXPECT_EQ(adodb::findDataSource(c.slotSource)->database,
                  c.slotSource == "bvSAMLTD" ? c.leadsTo : oldFile)
            << "the old data source is only changed by a Yes";
        if (c.route != Manual) {
            // After a No the newly created file must be gone again, and connecting to the old
            // database must not create one. The manual route is left out because there the test
            // made the file itself.
            EXPECT_EQ(QFile::exists(newFile), c.leadsTo == newFile);
        }
    }
}

TEST_F(WizardTest, NoDataSourceAndARefusedLoginEndOnTheFailurePage) {
    runWizard(false, [&](frmSetup& w) {
        // With no data source at all, the last choice in walkTo leads straight to the failure
        // page.
        walkTo(w, "SAMLTD", 1, 2);
        expectFailurePage(w, "Failure - No Data Sources found",
                          "Please ensure that a data source for your Bravanto database, bvSAMLTD, "
                          "has been configured\r\n\n");
        w.gkbBack->click();
        // Try Again has led to the start page, so adding a company is chosen there before the next
        // bad input is typed.
        choose(w, w.optSetup[0]);
        newCompany(w, "SAMLTD", "wrong");
        expectFailurePage(w, "Failure - Company Not Added", kLoginText);
        w.gkbBack->click();
        choose(w, w.optSetup[0]);
        newCompany(w, "AB-C", "admin"); // a company id no database can be named after
        expectFailurePage(w, "Failure - Company Not Added", "Error: ");
        // Exit asks first; No keeps the window on its page.
        responder().answer(ui::vbNo);
        w.gkbExit->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.step(), frmSetup::stepFailure);
        EXPECT_EQ(responder().boxes().last().title, "Exit Company Setup");
        exitWizard(w);
    });
    expectNoCompany();
}

TEST_F(WizardTest, ACompanyIsRemovedFromTheStartPage) {
    // Fills all five company slots. The name of the company value ends with the slot number, APDB1
    // to APDB5, while "Number" is the same in each slot.
    for (int n = 1; n <= 5; ++n) {
        setSlotValue(n, QString("APDB%1").arg(n), QString("CO%1").arg(n));
        setSlotValue(n, "Number", QString::number(n));
    }
    runWizard(true, [&](frmSetup& w) {
        ASSERT_EQ(w.step(), frmSetup::stepStart);
        EXPECT_FALSE(w.optSetup[0]->isEnabled()) << "five companies: nothing to add";
        w.gkbNext->click(); // no option: nothing happens
        EXPECT_EQ(w.step(), frmSetup::stepStart);
        choose(w, w.optSetup[1]);
        ASSERT_EQ(w.step(), frmSetup::stepRemove);
        ASSERT_EQ(w.cboRemoveDB->count(), 5);
        EXPECT_EQ(w.cboRemoveDB->currentIndex(), -1);
        EXPECT_FALSE(w.gkbNext->isEnabled());
        w.cboRemoveDB->setCurrentIndex(2);
        // Choosing an index in code does not send activated, the signal of a user's choice, so it
        // is sent by hand. Index 2 counts from zero and means the third company, CO3 in slot 3.
        emit w.cboRemoveDB->activated(2);
        w.gkbNext->click();
        ASSERT_EQ(w.step(), frmSetup::stepSuccess);
        EXPECT_EQ(w.lblSuccess[0]->text(), "Success - Company Removed");
        w.gkbNext->click(); // Do Again
        EXPECT_EQ(w.step(), frmSetup::stepStart);
        EXPECT_EQ(w.gkbExit->text(), "Exit");
        // With four companies left there is room again, so adding one is allowed.
        EXPECT_TRUE(w.optSetup[0]->isEnabled());
        exitWizard(w);
    });
    EXPECT_EQ(slotValue(3, "APDB3"), "");
    EXPECT_EQ(slotValue(2, "APDB2"), "CO2");
}

// A choice in the wizard's lists counts whether the mouse or the arrow keys made it.
TEST_F(WizardTest, ListChoicesMadeByKeysCountAsClicks) {
    const QString data = folder("quotes");
    ASSERT_TRUE(dbsetup::Schema::createSqliteDatabase(data, "bvSAMLTD").ok());
    ASSERT_TRUE(dbsetup::Schema::createSqliteDatabase(data, "bvOTHER").ok());
    // The wanted data source is the second one, so Home alone cannot choose it and an arrow key is
    // really needed.
    adodb::addDataSource({"Quotes A", adodb::eDBPervasive, "", 0, data + "/bvOTHER.sqlite", ""});
    adodb::addDataSource({"Quotes B", adodb::eDBPervasive, "", 0, data + "/bvSAMLTD.sqlite", ""});
    runWizard(false, [&](frmSetup& w) {
        walkTo(w, "SAMLTD", 1, 2);
        ASSERT_EQ(w.step(), frmSetup::stepManual);
        ASSERT_FALSE(w.gkbNext->isEnabled());
        chooseSetupListByKeys(*w.lstODBC, "Quotes B");
        EXPECT_TRUE(w.gkbNext->isEnabled());
        w.gkbNext->click();
        ASSERT_EQ(w.step(), frmSetup::stepODBC);
        EXPECT_EQ(w.txtDSN->text(), "Quotes B");
        exitWizard(w);
    });
    // The first wizard was left without testing the connection, so no company has been stored and
    // this one starts as a new setup too.
    runWizard(false, [&](frmSetup& w) {
        walkTo(w, "SAMLTD", 1, 1);
        ASSERT_EQ(w.step(), frmSetup::stepPerWork);
        enterDataFolder(w, data);
        // Listing the databases must not choose one: Next waits for the user.
        ASSERT_FALSE(w.gkbNext->isEnabled());
        chooseSetupListByKeys(*w.lstDatabase, "bvSAMLTD");
        EXPECT_TRUE(w.gkbNext->isEnabled());
        w.gkbNext->click();
        ASSERT_EQ(w.step(), frmSetup::stepSuccess) << w.errorText().toStdString();
        w.gkbExit->click();
    });
    EXPECT_EQ(slotValue(1, "DSN1"), "bvSAMLTD");
}

// The right button chooses no data source and no database for Next; the left button does.
TEST_F(WizardTest, TheRightButtonChoosesNothingForNext) {
    const QString data = folder("quotes");
    ASSERT_TRUE(dbsetup::Schema::createSqliteDatabase(data, "bvSAMLTD").ok());
    adodb::addDataSource({"Quotes B", adodb::eDBPervasive, "", 0, data + "/bvSAMLTD.sqlite", ""});
    // The right button has to come first. After a left click the entry would be selected and Next
    // enabled, and a right click that chose something would go unnoticed.
    const auto rightThenLeft = [](frmSetup& w, QListWidget& list, const QString& name) {
        QListWidgetItem* item = list.findItems(name, Qt::MatchExactly).value(0);
        ASSERT_NE(item, nullptr);
        const QModelIndex entry = list.indexFromItem(item);
        bvtest::clickEntry(list, entry, Qt::RightButton);
        EXPECT_TRUE(list.selectedItems().isEmpty());
        EXPECT_FALSE(w.gkbNext->isEnabled());
        bvtest::clickEntry(list, entry, Qt::LeftButton);
        EXPECT_EQ(list.currentItem(), item);
        EXPECT_TRUE(w.gkbNext->isEnabled());
    };
    runWizard(false, [&](frmSetup& w) {
        walkTo(w, "SAMLTD", 1, 2);
        ASSERT_EQ(w.step(), frmSetup::stepManual);
        rightThenLeft(w, *w.lstODBC, "Quotes B");
        exitWizard(w);
    });
    runWizard(false, [&](frmSetup& w) {
        walkTo(w, "SAMLTD", 1, 1);
        ASSERT_EQ(w.step(), frmSetup::stepPerWork);
        enterDataFolder(w, data);
        rightThenLeft(w, *w.lstDatabase, "bvSAMLTD");
        exitWizard(w);
    });
}

TEST_F(WizardTest, AServerDatabaseChosenByKeysIsConnected) {
    BV_REQUIRE_PG(server);
    const QString id = serverCompanyId('K');
    makeErpCompany(id);
    const adodb::ServerLogin login{server->host, server->port, server->user, server->password};
    // A complete database, made without the wizard, for it to connect to.
    ASSERT_TRUE(dbsetup::Schema::createServerDatabase(login, "bv" + id).ok());
    const DropServerDatabase drop{login, "bv" + id};
    runWizard(false, [&](frmSetup& w) {
        walkTo(w, id, 0, 1);
        ASSERT_EQ(w.step(), frmSetup::stepSQL);
        w.cboServers->setEditText(server->host);
        w.txtPort->setText(QString::number(server->port));
        w.txtSQLUser->setText(server->user);
        w.txtSQLPassword->setText(server->password);
        w.gkbConnect->click();
        const auto items = w.lstSQLDBs->findItems("bv" + id, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        // Down from where the list stands: every entry passed on the way is chosen too.
        for (int i = 0; i < w.lstSQLDBs->count() && w.lstSQLDBs->currentItem() != items[0]; ++i)
            QTest::keyClick(w.lstSQLDBs, Qt::Key_Down);
        EXPECT_EQ(w.lstSQLDBs->currentItem(), items[0]);
        w.gkbNext->click();
        // Checked without leaving the driver, because the wizard has to be closed in either case:
        // Finish asks nothing on the success page, while any other page asks and needs a Yes.
        EXPECT_EQ(w.step(), frmSetup::stepSuccess) << w.errorText().toStdString();
        if (w.step() == frmSetup::stepSuccess)
            w.gkbExit->click();
        else
            exitWizard(w);
    });
    EXPECT_EQ(slotValue(1, "BVDB1"), "bv" + id);
    EXPECT_EQ(slotValue(1, "DSN1"), "bv" + id);
}
