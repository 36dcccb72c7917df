// The sign-on window and the sign-on: each of its outcomes on both engines.
#include "ShellFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/quotewindow/frmMain.h"
#include "bravanto/shell/frmLogin.h"
#include "bravanto/shell/modGeneral_settings.h"
#include "bravanto/shell/modGeneral_start_signon.h"
#include "dbsetup/Schema.h"
#include "dbsetup/SlotStore.h"
#include "dbsetup/frmEngine.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/DataSources.h"
#include "platform/settings/KeyStore.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/MsgBox.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>

using namespace shelltest;

namespace {
QString defaultsCompany(QSqlDatabase db) {
    QSqlQuery q(db);
    q.exec("SELECT Company FROM Defaults ORDER BY DefaultID");
    // The marker keeps a Defaults table without rows apart from a row with an empty company, and
    // makes the failed comparison readable. A query that fails ends here too.
    return q.next() ? q.value(0).toString() : QStringLiteral("<no row>");
}
} // namespace

class SignOn : public SignOnTest {};

TEST_P(SignOn, AdminSignsOnClaimsTheDatabaseAndOpensTheQuoteWindow) {
    frmLogin* login = showLogin();
    ASSERT_EQ(login->cboDatabase->count(), 1);
    EXPECT_EQ(login->cboDatabase->currentIndex(), -1); // nothing remembered yet
    login->cboDatabase->setCurrentIndex(0);
    login->lmeUser->setText("ADMIN");
    login->lmePassword->setFocus();
    // OK is enabled by the first character and disabled again once Backspace has emptied the box,
    // so it follows the content after each key.
    QTest::keyClick(login->lmePassword, Qt::Key_A);
    EXPECT_TRUE(login->gkbOK->isEnabled());
    QTest::keyClick(login->lmePassword, Qt::Key_Backspace);
    EXPECT_FALSE(login->gkbOK->isEnabled());
    // The password is typed in lower case on purpose: case does not count when it is compared.
    QTest::keyClicks(login->lmePassword, "admin");
    QTest::keyClick(login->lmePassword, Qt::Key_Return); // Enter signs on
    settle();

    auto* main = static_cast<frmMain*>(findWindow("frmMain"));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(findWindow("frmLogin"), nullptr);
    EXPECT_EQ(processEnds(), 0);
    ASSERT_TRUE(g_objSession && g_objSession->isSignedOn());
    EXPECT_EQ(g_objSession->userId(), "ADMIN");
    EXPECT_TRUE(g_cnnBV && g_cnnBV->isOpen());
    // The index counts from zero while the remembered setting below counts slots from one, so slot
    // 1 is 0 here and "1" there.
    EXPECT_EQ(g_intDBIndex, 0);
    EXPECT_EQ(main->windowTitle(),
              "Bravanto: " + g_objSession->company().name.trimmed() + " - Quotes");
    // ADMIN sees the configuration menu; the sign-on as SALES1 further down checks that it is
    // hidden there.
    EXPECT_TRUE(main->mnuConfigSub[0]->isVisible());
    EXPECT_TRUE(g_rsQuoteStatus.isOpen());
    EXPECT_TRUE(g_rsDefaults.isOpen());
    EXPECT_EQ(defaultsCompany(db().openQt()), demoCompanyId());
    EXPECT_EQ(settings::getSetting(modGeneral::kAppName, "ConnectInfo", "APDatabase"), "1");
    EXPECT_TRUE(responder().boxes().isEmpty());
}

// OK follows the keys typed in the password box alone: Tab into a box holding a password offers
// nothing, the next key there does.
TEST_P(SignOn, OnlyAKeyTypedInThePasswordBoxOffersOK) {
    frmLogin* login = showLogin();
    login->cboDatabase->setCurrentIndex(0);
    login->lmeUser->setFocus();
    QTest::keyClicks(login->lmeUser, "ADMIN");
    login->lmePassword->setText("ADMIN"); // as a remembered password
    pressTab(login->lmeUser);
    ASSERT_TRUE(login->lmePassword->hasFocus());
    EXPECT_FALSE(login->gkbOK->isEnabled());
    // End changes no text. It enables OK only because it is a key pressed in a password box that
    // already holds something.
    QTest::keyClick(login->lmePassword, Qt::Key_End);
    EXPECT_TRUE(login->gkbOK->isEnabled());
}

// Enter in the password box checks OK as it goes down: with the user id erased after the
// password it signs nobody on; with the user id typed after the password it signs on at once.
TEST_P(SignOn, EnterChecksOKAsItGoesDown) {
    frmLogin* login = showLogin();
    login->cboDatabase->setCurrentIndex(0);
    // Selecting everything first makes the new name replace the old one. With an empty name there
    // is nothing to type, so Delete erases the selection.
    const auto typeUser = [&](const char* user) {
        login->lmeUser->setFocus();
        login->lmeUser->selectAll();
        if (*user)
            QTest::keyClicks(login->lmeUser, user);
        else
            QTest::keyClick(login->lmeUser, Qt::Key_Delete);
    };
    typeUser("SALES1");
    login->lmePassword->setFocus();
    QTest::keyClicks(login->lmePassword, "SALES1");
    // OK must be enabled at this point, or the next step would not show that Enter checks the user
    // id again instead of trusting the button's earlier state.
    ASSERT_TRUE(login->gkbOK->isEnabled());
    typeUser("");
    login->lmePassword->setFocus();
    // Enter disables OK because the user box is empty, and it does so silently: no box is shown
    // and no quote window opens.
    QTest::keyClick(login->lmePassword, Qt::Key_Return);
    settle();
    EXPECT_TRUE(responder().boxes().isEmpty()) << titles().join(", ").toStdString();
    EXPECT_FALSE(login->gkbOK->isEnabled());
    EXPECT_EQ(findWindow("frmMain"), nullptr);

    // The password is still in its box from before, so only the name is typed. OK is disabled when
    // Enter goes down, yet that one key both enables it and signs on.
    typeUser("SALES1");
    login->lmePassword->setFocus();
    QTest::keyClick(login->lmePassword, Qt::Key_Return);
    settle();
    ASSERT_NE(findWindow("frmMain"), nullptr);
    EXPECT_EQ(g_objSession->userId(), "SALES1");
    EXPECT_TRUE(responder().boxes().isEmpty()) << titles().join(", ").toStdString();
}

TEST_P(SignOn, ProgramUserSignsOnWithTheStoredErpPassword) {
    frmLogin* login = showLogin();
    login->cboDatabase->setCurrentIndex(0);
    signOn(*login, "sales1", " sales1 "); // blanks and case do not count
    settle();
    ASSERT_NE(findWindow("frmMain"), nullptr);
    EXPECT_EQ(g_objSession->userId(), "SALES1");
    // SALES1 is an ordinary user, so the configuration menu stays hidden, unlike for ADMIN.
    EXPECT_FALSE(static_cast<frmMain*>(findWindow("frmMain"))->mnuConfigSub[0]->isVisible());
}

// A quote database made before the import's keys and the transfer's record of ERP documents
// gets both tables at sign-on, so neither the import nor the transfer fails on it.
TEST_P(SignOn, AQuoteDatabaseOfAnEarlierVersionGetsTheLaterTables) {
    {
        // The block ends the query before the sign-on opens its own connection to the same
        // database.
        QSqlQuery q(db().openQt());
        for (const char* table : {"ImportKey", "ErpIntent"})
            ASSERT_TRUE(q.exec(QString("DROP TABLE %1").arg(table)));
    }
    frmLogin* login = showLogin();
    login->cboDatabase->setCurrentIndex(0);
    signOn(*login, "sales1", "sales1");
    settle();
    ASSERT_NE(findWindow("frmMain"), nullptr);
    // A query on a table that does not exist throws, so counting the rows is enough to prove that
    // both tables are back.
    for (const char* table : {"ImportKey", "ErpIntent"})
        EXPECT_NO_THROW(g_cnnBV->query(QString("SELECT COUNT(*) FROM %1").arg(table))) << table;
    EXPECT_TRUE(responder().boxes().isEmpty());
}

TEST_P(SignOn, RefusedSignOnsKeepTheWindowOpen) {
    struct Case {
        const char* user;
        const char* password;
        bool programPasswords;
        const char* title;
    };
    // An unknown user gets the same title as a wrong password, so the box does not tell which of
    // the two was wrong. An inactive user has a title of its own although the password is right.
    const Case cases[] = {
        {"SALES1", "WRONG", false, "Warning - Invalid Password"},
        {"NOBODY", "NOBODY", false, "Warning - Invalid Password"},
        {"SALES1", "SALES1", true, "Warning - Invalid Password"}, // needs PROG1 now
        {"SALES2", "SALES2", false, "Warning - Inactive User"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        // Written for each case, so the "1" of the third does not carry over to the fourth, which
        // signs on with the ERP password.
        settings::securityStore().setValue("", "008", c.programPasswords ? "1" : "0");
        frmLogin* login = showLogin();
        login->cboDatabase->setCurrentIndex(0);
        responder().answer(ui::vbOK);
        signOn(*login, c.user, c.password);
        settle();
        // The whole list is compared, so a second box would fail the case as well. This works only
        // because the responder is renewed at the end of each pass.
        EXPECT_EQ(titles(), QStringList{c.title});
        EXPECT_TRUE(login->isVisible());
        EXPECT_FALSE(login->gkbOK->isEnabled());
        EXPECT_EQ(findWindow("frmMain"), nullptr);
        EXPECT_EQ(processEnds(), 0);
        closeAllWindows();
        // The old recorder must go before the new one is made. Its destructor installs an empty
        // handler, which would otherwise replace the new recorder's and leave the count at 0. A
        // new one is needed at all because closeAllWindows has emptied the handler.
        m_ends.reset();
        m_ends = std::make_unique<ProcessEndRecorder>();
        m_responder = std::make_unique<ui::ScriptedResponder>();
    }
}

TEST_P(SignOn, ProgramPasswordOpensTheErpSessionWithTheStoredErpPassword) {
    settings::securityStore().setValue("", "008", "1");
    frmLogin* login = showLogin();
    login->cboDatabase->setCurrentIndex(0);
    // PROG1 is what the user types, but the ERP knows SALES1 by another password. Reaching the
    // quote window shows that the stored ERP password was used for the session.
    signOn(*login, "SALES1", "prog1");
    settle();
    ASSERT_NE(findWindow("frmMain"), nullptr);
    EXPECT_EQ(g_objSession->userId(), "SALES1");
}

TEST_P(SignOn, ErpRefusalIsTriedTwiceThenReported) {
    // The row in Users lets GHOST pass the program's own password check, so the refusal can only
    // come from the ERP.
    addUser("GHOST", "GHOST", "GHOST", true); // a program user the ERP does not know
    frmLogin* login = showLogin();
    login->cboDatabase->setCurrentIndex(0);
    // One answer is enough, since the user sees a single box for the whole attempt.
    responder().answer(ui::vbOK);
    signOn(*login, "GHOST", "GHOST");
    settle();
    ASSERT_EQ(titles(), QStringList{"Sage Accpac ERP Connection Failed"});
    EXPECT_TRUE(responder().boxes()[0].prompt.startsWith(
        "Bravanto was unable to connect to SAMINC.\r\n\nPlease ensure the following:"));
    // A refusal by the ERP leaves room for another try: the window stays, the password is emptied
    // and the program does not end.
    EXPECT_TRUE(login->isVisible());
    EXPECT_TRUE(login->lmePassword->text().isEmpty());
    EXPECT_EQ(processEnds(), 0);
}

TEST_P(SignOn, MissingDataSourceIsReportedAndEndsTheProgram) {
    // Slot 1 still names the data source, so the list is filled as usual and the failure shows
    // only when OK is pressed.
    adodb::removeDataSource("bvTEST");
    frmLogin* login = showLogin();
    login->cboDatabase->setCurrentIndex(0);
    responder().answer(ui::vbOK);
    signOn(*login, "ADMIN", "ADMIN");
    settle();
    const QString expected = engine() == bvtest::Engine::SQLite ? "SQLite Connection Failed"
                                                                : "PostgreSQL Connection Failed";
    ASSERT_EQ(titles(), QStringList{expected});
    EXPECT_TRUE(responder().boxes()[0].prompt.contains("valid ODBC System DSN named 'bvTEST'"));
    // Unlike a refused password, a quote database that cannot be reached ends the program, and
    // exactly once.
    EXPECT_EQ(processEnds(), 1);
    EXPECT_EQ(findWindow("frmMain"), nullptr);
}

TEST_P(SignOn, UnknownEngineAsksForItAndWritesTheChoiceBack) {
    // "0" names no engine, so the sign-on has to ask before it can open the quote database.
    settings::machineStore().setValue(dbsetup::SlotStore::key(1), "Engine1", "0");
    frmLogin* login = showLogin();
    login->cboDatabase->setCurrentIndex(0);
    // The answers are queued in the order in which they are needed: the engine dialog is closed
    // first, then the message about the undefined engine is confirmed.
    responder().answerModal([](QDialog& d) { d.close(); }); // no engine chosen
    responder().answer(ui::vbOK);
    signOn(*login, "ADMIN", "ADMIN");
    settle();
    EXPECT_EQ(titles().last(), "Database Engine Not Defined");
    // Closing the dialog must leave the slot as it was. The default "-" would show up here if the
    // value had been removed.
    EXPECT_EQ(settings::machineStore().value(dbsetup::SlotStore::key(1), "Engine1", "-"), "0");
    EXPECT_TRUE(login->isVisible());

    // The option buttons follow their own order: index 1 is the SQLite choice and index 0 the
    // PostgreSQL one.
    const int wanted = engine() == bvtest::Engine::SQLite ? 1 : 0;
    responder().answerModal([wanted](QDialog& d) {
        // The cast is unchecked, so this answer may be queued only where the next modal dialog is
        // the engine window.
        auto& w = static_cast<frmEngine&>(d);
        w.optEngine[wanted]->click();
        w.gkbOK->click();
    });
    // No key is pressed this time, so the test enables OK itself. The second attempt uses the user
    // and password left in the boxes by the first.
    login->gkbOK->setEnabled(true);
    login->gkbOK->click();
    settle();
    EXPECT_NE(findWindow("frmMain"), nullptr);
    EXPECT_EQ(settings::machineStore().value(dbsetup::SlotStore::key(1), "Engine1", "-"),
              QString::number(g_intEngine));
}

// Two slots may name the same ERP company, each with its own quote database: the entry chosen
// decides which database opens, not the company id both entries show.
TEST_P(SignOn, EachSlotOfOneCompanyOpensItsOwnDatabase) {
    // The second database is a file on either engine, so on PostgreSQL the two slots also differ
    // in their engine.
    const dbsetup::SchemaResult made =
        dbsetup::Schema::createSqliteDatabase(tempRoot(), "bvSECOND");
    ASSERT_TRUE(made.ok()) << made.message.toStdString();
    const QString file = adodb::sqliteFilePath(tempRoot(), "bvSECOND");
    {
        adodb::Connection c;
        c.open("Engine=2;File=" + file);
        // The company must match the slot, or the sign-on would ask about an incorrect database;
        // Configure is set so that the quote window does not ask for configuration.
        c.execute("UPDATE Defaults SET Company = ?, Configure = 1", {demoCompanyId()});
    }
    adodb::addDataSource({"bvSECOND", adodb::eDBPervasive, {}, 0, file, {}});
    // Slot 2 is left empty on purpose, so that position in the list and slot number differ.
    dbsetup::SlotStore().write(3,
                               {demoCompanyId(), "bvSECOND", "bvSECOND", 3, adodb::eDBPervasive});

    frmLogin* login = showLogin();
    ASSERT_EQ(login->cboDatabase->count(), 2);
    EXPECT_EQ(login->cboDatabase->itemText(1), demoCompanyId());
    // Three ways of counting meet here: the entry is the second in the list, index 1, but belongs
    // to slot 3, so g_intDBIndex becomes 2 and the remembered setting "3". Taking the list
    // position for the slot would open the wrong one.
    login->cboDatabase->setCurrentIndex(1);
    signOn(*login, "ADMIN", "ADMIN");
    settle();
    ASSERT_NE(findWindow("frmMain"), nullptr);
    EXPECT_EQ(g_intDBIndex, 2);
    EXPECT_EQ(g_intEngine, adodb::eDBPervasive);
    // Both entries show the same company, so only the file name proves that the second database
    // was opened.
    EXPECT_EQ(g_cnnBV->databaseName(), file);
    EXPECT_EQ(settings::getSetting(modGeneral::kAppName, "ConnectInfo", "APDatabase"), "3");
    EXPECT_TRUE(responder().boxes().isEmpty());
}

TEST_P(SignOn, DatabaseOfAnotherCompanyAsksToEnd) {
    {
        QSqlQuery q(db().openQt());
        ASSERT_TRUE(q.exec("UPDATE Defaults SET Company = 'OTHER'"));
    }
    // No comes first, and the second pass relies on it: going on with the sign-on must leave the
    // company at OTHER, or the question would not come again for Yes.
    for (const int answer : {ui::vbNo, ui::vbYes}) {
        SCOPED_TRACE(answer);
        frmLogin* login = showLogin();
        login->cboDatabase->setCurrentIndex(0);
        // With No, three boxes are answered in this order: No to ending the program, OK to the
        // database error, No to the configuration. With Yes, the first answer is the only one.
        responder().answer(answer);
        // Going on with it, the quote window tells that the company has no row of its own, then
        // finds it not configured.
        if (answer == ui::vbNo) responder().answer(ui::vbOK).answer(ui::vbNo);
        signOn(*login, "ADMIN", "ADMIN");
        settle();
        EXPECT_TRUE(titles().contains("Incorrect Database"));
        // The responder is kept for both passes, so the titles pile up and the newest are looked
        // at from the end. In the second pass only the last title tells that the question was
        // asked again.
        EXPECT_EQ(titles().last(),
                  answer == ui::vbNo ? "Configuration Required" : "Incorrect Database");
        if (answer == ui::vbNo) EXPECT_EQ(titles().at(titles().size() - 2), "ADO Database Error");
        EXPECT_EQ(findWindow("frmMain") != nullptr, answer == ui::vbNo);
        EXPECT_EQ(processEnds(), answer == ui::vbYes ? 1 : 0);
        closeAllWindows();
        // Reset first, as in the refused sign-ons: the old recorder's destructor would otherwise
        // switch off the new one's handler.
        m_ends.reset();
        m_ends = std::make_unique<ProcessEndRecorder>();
    }
}

TEST_P(SignOn, ClosingTheWindowRemembersTheCompanyAndEndsTheProgram) {
    // The password is stored encrypted under the slot's own section, and the window is expected to
    // show it decrypted. The section follows the slot, so Database1 goes with APDatabase "1".
    settings::saveSetting(modGeneral::kAppName, "Database1", "SavedPWD",
                          modGeneral::Encrypt("SECRET"));
    settings::saveSetting(modGeneral::kAppName, "ConnectInfo", "APDatabase", "1");
    frmLogin* login = showLogin();
    EXPECT_EQ(login->cboDatabase->currentIndex(), 0);
    EXPECT_EQ(login->lmePassword->text(), "SECRET"); // saved by an earlier switch
    login->close();
    // The count is read without settling, so the end must be requested while close() is still
    // running.
    EXPECT_EQ(processEnds(), 1);
    // The default "-" keeps a value that was emptied apart from one that was never there: the
    // saved password serves for one showing of the window.
    EXPECT_EQ(settings::getSetting(modGeneral::kAppName, "Database1", "SavedPWD", "-"), "");
    EXPECT_TRUE(responder().boxes().isEmpty());
}

// A remembered slot that is no number is passed over; one beyond 16 bits is an error that ends
// the reading before the saved password.
TEST_P(SignOn, ARememberedSlotThatIsNoSlotNumber) {
    settings::saveSetting(modGeneral::kAppName, "Database1", "SavedPWD",
                          modGeneral::Encrypt("SECRET"));
    // The password is saved once, before the loop, and only the last case shows it. The two
    // earlier windows, closed with no entry selected, must therefore leave it in place. 70000
    // exceeds what 16 bits can hold, while "abc" fails as a number and raises nothing.
    const struct {
        const char* stored;
        bool box;
        int selected;
        const char* password;
    } cases[] = {{"abc", false, -1, ""}, {"70000", true, -1, ""}, {"1", false, 0, "SECRET"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        settings::saveSetting(modGeneral::kAppName, "ConnectInfo", "APDatabase", c.stored);
        // The box opens while the window is being shown, so its answer has to be waiting before
        // showLogin.
        if (c.box) responder().answer(ui::vbOK);
        const int before = int(responder().boxes().size());
        frmLogin* login = showLogin();
        EXPECT_EQ(int(responder().boxes().size()) - before, c.box ? 1 : 0);
        if (c.box) {
            EXPECT_EQ(responder().boxes().last().title, "Bravanto Error");
            EXPECT_TRUE(responder().boxes().last().prompt.contains("frmLogin.Load_ConnectInfo"));
        }
        EXPECT_EQ(login->cboDatabase->currentIndex(), c.selected);
        EXPECT_EQ(login->lmePassword->text(), c.password);
        closeAllWindows();
        m_ends.reset();
        m_ends = std::make_unique<ProcessEndRecorder>();
    }
}

// The run opens its own connection and session; the program's signed-on state changes only when
// a window takes them over.
TEST_P(SignOn, ARunLeavesTheProgramAsItIsUntilItsResultIsTakenOver) {
    ASSERT_NE(signOnAdmin(), nullptr);
    // Both raw pointers serve to recognise the objects later: the same address after a run means
    // that the run did not replace the program's session or connection.
    erp::Session* session = g_objSession.get();
    adodb::Connection* connection = g_cnnBV.get();
    addUser("GHOST", "GHOST", "GHOST", true); // a program user the ERP does not know
    bvCompanyInformation companies[5];
    // The array counts from zero and the slots from one, so slot 1 belongs in element 0, matching
    // slotNumber 1 in the request.
    companies[0] = dbsetup::SlotStore().read(1);

    // A wrong password and an inactive user share one outcome and differ only in the title. The
    // successful case comes last and has no title, since it shows no box.
    const struct {
        const char* user;
        const char* password;
        modGeneral::SignOnOutcome outcome;
        const char* title;
    } cases[] = {
        {"SALES1", "WRONG", modGeneral::SignOnOutcome::PasswordRefused,
         "Warning - Invalid Password"},
        {"SALES2", "SALES2", modGeneral::SignOnOutcome::PasswordRefused, "Warning - Inactive User"},
        {"GHOST", "GHOST", modGeneral::SignOnOutcome::ErpRefused,
         "Sage Accpac ERP Connection Failed"},
        {"SALES1", "SALES1", modGeneral::SignOnOutcome::SignedOn, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        // A fresh responder for each case lets the titles be compared as a whole list.
        m_responder = std::make_unique<ui::ScriptedResponder>();
        if (c.title) responder().answer(ui::vbOK);
        int remembered = 0;
        modGeneral::SignOnRequest request;
        request.form = "frmLogin";
        request.procedure = "frmLogin.gkbOK_Click";
        request.companyText = demoCompanyId();
        request.slotNumber = 1;
        request.user = c.user;
        request.password = c.password;
        // The callback counts its calls in a local variable, which stays alive because the run has
        // returned before the pass ends.
        request.remember = [&remembered] { ++remembered; };
        modGeneral::SignOnResult result = modGeneral::Run_SignOn(companies, request);

        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(titles(), c.title ? QStringList{c.title} : QStringList());
        // Checked after each case, the successful one included: even with SALES1 accepted, the
        // program is still signed on as ADMIN until somebody takes the result over.
        EXPECT_EQ(g_objSession.get(), session);
        EXPECT_EQ(g_cnnBV.get(), connection);
        EXPECT_EQ(g_objSession->userId(), "ADMIN");
        EXPECT_TRUE(g_cnnBV->isOpen());
        const bool signedOn = c.outcome == modGeneral::SignOnOutcome::SignedOn;
        // Both kinds of refusal leave the count at 0. GHOST is the telling case, because its
        // password passes and only the ERP turns it down.
        EXPECT_EQ(remembered, signedOn ? 1 : 0) << "remembered only once the ERP accepted";
        EXPECT_EQ(result.state.session != nullptr, signedOn);
        // After a refusal the session in the result is null, so the checks below would follow a
        // null pointer.
        if (!signedOn) continue;
        EXPECT_EQ(result.state.session->userId(), "SALES1");
        EXPECT_TRUE(result.state.connection && result.state.connection->isOpen());
        EXPECT_EQ(result.state.engine, g_intEngine);
        // The result counts as g_intDBIndex does: slot 1 gives 0.
        EXPECT_EQ(result.state.dbIndex, 0);
    }
}

// Runs every test of this suite once per engine; a test whose expected titles or choices depend on
// the engine asks engine() for it.
BV_INSTANTIATE_ENGINES(SignOn);
