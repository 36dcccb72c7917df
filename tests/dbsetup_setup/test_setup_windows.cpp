// The engine, security, administrator sign-in and change-password windows.
#include "SetupFixture.h"

#include "cryption/modCryption.h"
#include "dbsetup/AdminPassword.h"
#include "dbsetup/Schema.h"
#include "dbsetup/Setup.h"
#include "dbsetup/frmAdmin.h"
#include "dbsetup/frmBrowseDlg.h"
#include "dbsetup/frmEngine.h"
#include "dbsetup/frmPassword.h"
#include "dbsetup/frmSecurity.h"
#include "dbsetup/frmSetup.h"
#include "dbsetup/modDBSetup.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSources.h"
#include "platform/settings/KeyStore.h"
#include "platform/settings/Paths.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"
#include "tests/common/Clicks.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDir>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTreeView>
#include <functional>

using namespace setuptest;

// Adds nothing to SetupTest but a suite name. The tests in it queue their reactions first:
// answerModal takes a driver for the next modal window, answer takes the button for the next
// message box. Then they open the window through Setup or showModal. That call returns after the
// window has closed, so the driver does the clicking and checking while it is open, and the lines
// after the call check the returned value, the stored settings and the recorded boxes.
class SetupWindowsTest : public SetupTest {};

// ---- Engine confirmation -------------------------------------------------------------------

TEST_F(SetupWindowsTest, TheEngineWindowAnswersTheLastChoiceOrNone) {
    // One way of leaving the engine window: what labels a failure, act works the open window, and
    // expected is what Confirm_Engine must then return.
    struct Case {
        const char* what;
        std::function<void(frmEngine&)> act;
        WhichEngine expected;
    };
    // The order of the cases matters. The last one must follow calls that did choose an engine, so
    // that its eDBNone and its two unchecked buttons show that nothing is carried over from an
    // earlier call.
    const Case cases[] = {
        {"SQLite, then PostgreSQL, then OK",
         [](frmEngine& w) {
             // Button 1 is SQLite and answers eDBPervasive; button 0 is PostgreSQL and answers
             // eDBSQLServer. Clicking 1 and then 0 must therefore return eDBSQLServer, the later
             // choice.
             w.optEngine[1]->click();
             w.optEngine[0]->click();
             ASSERT_TRUE(w.gkbOK->isEnabled());
             w.gkbOK->click();
         },
         adodb::eDBSQLServer},
        {"SQLite, then the close box",
         [](frmEngine& w) {
             w.optEngine[1]->click();
             // The close box is no cancel here: the engine already clicked is still returned,
             // although OK was not pressed.
             w.close();
         },
         adodb::eDBPervasive},
        // After a call that chose an engine.
        {"the close box without a choice",
         [](frmEngine& w) {
             EXPECT_FALSE(w.gkbOK->isEnabled());
             EXPECT_FALSE(w.optEngine[0]->isChecked() || w.optEngine[1]->isChecked());
             w.close();
         },
         adodb::eDBNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The driver captures c by reference. That holds because it runs inside the Confirm_Engine
        // call below, within the same pass of the loop.
        responder().answerModal([&](QDialog& d) {
            auto& w = static_cast<frmEngine&>(d);
            EXPECT_EQ(w.windowTitle(), "Bravanto - Database Engine");
            EXPECT_EQ(w.lblDBName->text(), "bvABC");
            c.act(w);
        });
        bool winXP = true;
        // The blanks around the name are deliberate: "  bvABC " must appear in the label as
        // "bvABC".
        QString name = "  bvABC ";
        EXPECT_EQ(::Setup().Confirm_Engine(winXP, name), c.expected);
    }
}

// ---- Security options ----------------------------------------------------------------------

namespace {
// Opens a new security window and lets act work it. The driver is queued before showModal because
// showModal does not return until the window closes. As the window is new for every call, the
// check boxes it shows on opening come from the settings and not from an earlier window.
void runSecurity(ui::ScriptedResponder& responder, const std::function<void(frmSecurity&)>& act) {
    frmSecurity window;
    responder.answerModal([&](QDialog& d) { act(static_cast<frmSecurity&>(d)); });
    ui::showModal(window);
}
// The default "missing" tells an option that was never written from one that was written as "0".
QString security(const char* name) {
    return settings::securityStore().value("", name, "missing");
}
// Reads the remembered-password setting, which is kept apart from the security store and so needs
// a reader of its own.
QString saveSetting() {
    return settings::getSetting(modDBSetup::kAppName, "ConnectInfo", "Save", "missing");
}
} // namespace

// The four windows form one sequence, and each stage relies on what the stage before left. Setting
// 010 goes from missing to "1", stays "1" through the cancelled window, and ends as "0". Moving or
// removing a stage changes what the later ones find.
TEST_F(SetupWindowsTest, SecurityOptionsAreStoredOnlyAfterAClickAndNotOnCancel) {
    // OK without a click writes nothing, also for missing settings.
    runSecurity(responder(), [](frmSecurity& w) {
        EXPECT_EQ(w.windowTitle(), "Bravanto - Security");
        EXPECT_FALSE(w.chkAllowChange->isEnabled());
        EXPECT_FALSE(w.chkSecurity->isChecked());
        EXPECT_EQ(w.chkOwnQuote->property("caption").toString(),
                  "Only allow users to view and edit quotes that they created. The 'ADMIN' user "
                  "can still view and edit all quotes.");
        w.gkbOK->click();
    });
    // An option written with its default value would read "0" here and fail, so this shows that OK
    // without a click leaves the store untouched.
    for (const char* name : {"008", "010", "007", "011"})
        EXPECT_EQ(security(name), "missing") << name;

    // Turning 010 on writes every option, but not "Save".
    runSecurity(responder(), [](frmSecurity& w) {
        w.chkAllowSave->click();
        w.gkbOK->click();
    });
    EXPECT_EQ(security("010"), "1");
    // 008 was not clicked, yet it is now "0" and no longer missing: one change makes OK write the
    // other options along with it.
    EXPECT_EQ(security("008"), "0");
    EXPECT_EQ(saveSetting(), "missing");

    // Cancel after clicks leaves everything as it was.
    runSecurity(responder(), [](frmSecurity& w) {
        EXPECT_TRUE(w.chkAllowSave->isChecked());
        // Both clicks move a box away from its stored value, 008 from "0" towards "1" and 010 from
        // "1" towards "0". If Cancel wrote anything, one of the two checks below would notice.
        w.chkSecurity->click();
        w.chkAllowSave->click();
        w.gkbCancel->click();
    });
    EXPECT_EQ(security("008"), "0");
    EXPECT_EQ(security("010"), "1");

    // Turning 010 off with the close box stores and stops remembered passwords.
    runSecurity(responder(), [](frmSecurity& w) {
        // This click turns 010 from "1" to "0". The window is then left by its close box, which
        // stores the clicks just as OK does; Cancel is the way out that drops them.
        w.chkAllowSave->click();
        w.chkOwnQuote->click();
        w.chkCustSalesperson->click();
        w.close();
    });
    EXPECT_EQ(security("010"), "0");
    EXPECT_EQ(security("007"), "1");
    EXPECT_EQ(security("011"), "1");
    // Turning 010 off also writes "False" to the separate Save setting. Turning it on had left
    // that setting missing.
    EXPECT_EQ(saveSetting(), "False");

    // Opening the window once more shows that the check boxes are loaded from what the close box
    // stored.
    runSecurity(responder(), [](frmSecurity& w) {
        EXPECT_TRUE(w.chkOwnQuote->isChecked());
        EXPECT_TRUE(w.chkCustSalesperson->isChecked());
        EXPECT_FALSE(w.chkAllowSave->isChecked());
        w.gkbCancel->click();
    });
}

// ---- Administrator sign-in -----------------------------------------------------------------

namespace {
// The wizard that a proved password opens: on its start page, closed with Exit and Yes.
ui::ScriptedResponder::ModalDriver closeWizard(bool* shown) {
    // The returned driver keeps the pointer, so the caller's bool must outlive the modal call.
    // Exit brings up a question, and the caller has to queue ui::vbYes for it separately.
    return [shown](QDialog& d) {
        auto& wizard = static_cast<frmSetup&>(d);
        *shown = true;
        EXPECT_EQ(wizard.step(), frmSetup::stepStart);
        wizard.gkbExit->click();
    };
}

// The ERP's administrator password typed and confirmed; the wizard it opens is closed again.
void signInAsAdminToTheWizard(ui::ScriptedResponder& responder, bool* wizardShown) {
    // Queues the whole conversation before Database_Setup is called: the sign-in window, then the
    // wizard it opens, then Yes to the wizard's exit question. The two windows must be queued in
    // this order, because each driver casts the dialog it gets to its own window type without a
    // check.
    responder.answerModal([](QDialog& d) {
        auto& w = static_cast<frmAdmin&>(d);
        QTest::keyClicks(w.txtPWD, "admin");
        w.gkbOK->click();
    });
    responder.answerModal(closeWizard(wizardShown));
    responder.answer(ui::vbYes);
}
} // namespace

TEST_F(SetupWindowsTest, TheStoredPasswordOpensTheWizardWithoutTheErp) {
    ASSERT_TRUE(dbsetup::storeAdminPassword("ADMIN1"));
    // Setting 004 is kept here as raw text, so that the comparison at the end can tell whether the
    // sign-in wrote it anew.
    const QString stored = security("004");
    bool wizardShown = false;
    responder().answerModal([](QDialog& d) {
        auto& w = static_cast<frmAdmin&>(d);
        EXPECT_EQ(w.lblUserName->text(), " ADMIN");
        EXPECT_FALSE(w.gkbOK->isEnabled());
        // Two blanks do not count as a password, so OK stays disabled. They are not removed by the
        // test, which is why the text is trimmed before it is compared with "ADMIN1" further down.
        QTest::keyClicks(w.txtPWD, "  ");
        EXPECT_FALSE(w.gkbOK->isEnabled());
        QTest::keyClick(w.txtPWD, Qt::Key_Return); // does nothing while OK is disabled
        EXPECT_TRUE(w.isVisible());
        QTest::keyClicks(w.txtPWD, "admin1");
        EXPECT_EQ(w.txtPWD->text().trimmed(), "ADMIN1");
        ASSERT_TRUE(w.gkbOK->isEnabled());
        // With OK enabled, Return acts as a click on it. The sign-in must then close by itself,
        // since the next queued driver expects the wizard.
        QTest::keyClick(w.txtPWD, Qt::Key_Return);
    });
    responder().answerModal(closeWizard(&wizardShown));
    responder().answer(ui::vbYes); // "Exit Company Setup"
    // configured = true is what puts the sign-in window in front of the wizard.
    bool winXP = false, configured = true;
    ::Setup().Database_Setup(winXP, configured);
    EXPECT_TRUE(wizardShown);
    EXPECT_EQ(security("004"), stored); // slot 1 is empty: no sign-on, nothing rewritten
}

// The typed "admin" does not match the stored OLDPASS, so the ERP has to decide. Once it accepts,
// the new password replaces the old: ADMIN passes the check afterwards and OLDPASS no longer does.
TEST_F(SetupWindowsTest, AnErpProvedPasswordBecomesTheStoredOne) {
    ASSERT_TRUE(dbsetup::storeAdminPassword("OLDPASS"));
    // A company in slot 1 gives the sign-in something to sign on to. With the slot empty the ERP
    // would not be asked.
    setSlotValue(1, "APDB1", "SAMLTD");
    bool wizardShown = false;
    signInAsAdminToTheWizard(responder(), &wizardShown);
    bool winXP = true, configured = true;
    ::Setup().Database_Setup(winXP, configured);
    EXPECT_TRUE(wizardShown);
    EXPECT_TRUE(dbsetup::checkAdminPassword("ADMIN"));
    EXPECT_FALSE(dbsetup::checkAdminPassword("OLDPASS"));
}

TEST_F(SetupWindowsTest, AnErpProvedPasswordOpensTheWizardAlsoWhenItCannotBeKept) {
    setSlotValue(1, "APDB1", "SAMLTD");
    // The security settings cannot be written: a folder stands where their file would be.
    ASSERT_TRUE(QDir().mkpath(settings::machineDir() + "/security.ini"));
    bool wizardShown = false;
    signInAsAdminToTheWizard(responder(), &wizardShown);
    bool winXP = false, configured = true;
    ::Setup().Database_Setup(winXP, configured);
    EXPECT_TRUE(wizardShown);
    // A password that was proved but could not be saved must not be reported as a wrong one. Other
    // boxes about the failed write are allowed.
    for (const auto& box : responder().boxes())
        EXPECT_NE(box.title, "Warning - Invalid Password");
}

TEST_F(SetupWindowsTest, ARefusedPasswordIsToldAndTheSignInCanBeCancelled) {
    ASSERT_TRUE(dbsetup::storeAdminPassword("OLDPASS"));
    const QString stored = security("004");
    setSlotValue(1, "APDB1", "SAMLTD");
    responder().answerModal([this](QDialog& d) {
        auto& w = static_cast<frmAdmin&>(d);
        QTest::keyClicks(w.txtPWD, "wrong");
        // The answer is queued before the click because the warning comes up inside click(), which
        // returns only after the box has been answered.
        responder().answer(ui::vbOK);
        w.gkbOK->click();
        // After a refusal the window stays open with an empty box and a disabled OK, ready for
        // another try or for Cancel.
        EXPECT_TRUE(w.txtPWD->text().isEmpty());
        EXPECT_FALSE(w.gkbOK->isEnabled());
        w.gkbCancel->click();
    });
    bool winXP = false, configured = true;
    ::Setup().Database_Setup(winXP, configured); // no wizard: none is scripted
    // The sign-in window is itself recorded as the first entry, so the warning is entry 1. A size
    // of 2 also shows that no wizard followed.
    ASSERT_EQ(responder().boxes().size(), 2);
    EXPECT_EQ(responder().boxes()[1].title, "Warning - Invalid Password");
    EXPECT_EQ(responder().boxes()[1].prompt,
              "The 'ADMIN' password that was entered is not correct.\r\n"
              "Please check your values carefully and try again.");
    EXPECT_EQ(security("004"), stored);
}

// ---- Change password -----------------------------------------------------------------------

namespace {

// Runs its tests once per engine against a real database. SetUp creates the schema, registers the
// data source bvSAMLTD and points company slot 1 at it, so that Change_Password finds the database
// the way the program does. The fixture's own connection stays open beside it to add users and to
// read back what was stored.
class ChangePasswordTest : public SetupEngineTest {
protected:
    void SetUp() override {
        SetupEngineTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that method alone, not from
        // this one. Without this line the code below would go on without a database.
        if (IsSkipped() || HasFatalFailure()) return;
        adodb::ConnectionParameters p;
        // p and source describe the same database for two users: p opens the fixture's own
        // connection, source is the named entry that the slot refers to. The login goes into p and
        // the slot, not into source.
        adodb::DataSource source;
        source.name = "bvSAMLTD";
        if (engine() == bvtest::Engine::SQLite) {
            p.engine = source.engine = adodb::eDBPervasive;
            p.file = source.database = db().sqliteFile();
            // Engine1 is "2" for SQLite and "1" for PostgreSQL, and must agree with the engine of
            // the data source.
            setSlotValue(1, "Engine1", "2");
        } else {
            p.engine = source.engine = adodb::eDBSQLServer;
            p.host = source.server = db().server().host;
            p.port = source.port = db().server().port;
            p.database = source.database = db().pgDatabase();
            p.user = db().server().user;
            p.password = db().server().password;
            setSlotValue(1, "Engine1", "1");
            // The slot holds the login in the form Encrypt gives it, so a plain user name or
            // password must not be written here.
            setSlotValue(1, "DBUser1", modDBSetup::Encrypt(p.user));
            setSlotValue(1, "DBPWD1", modDBSetup::Encrypt(p.password));
            setSlotValue(1, "DBDSN1", "bvSAMLTD");
        }
        connection.open(p);
        ASSERT_TRUE(dbsetup::Schema::create(connection).ok());
        adodb::addDataSource(source);
        setSlotValue(1, "APDB1", "SAMLTD");
        setSlotValue(1, "DSN1", "bvSAMLTD");
    }
    // Both passwords are scrambled before they are stored, as the window compares with scrambled
    // values. Tests pass an empty or dummy text for the password they do not examine.
    void addUser(const QString& name, const QString& erpPassword, const QString& bvPassword) {
        connection.execute(
            "INSERT INTO Users (UserName, UserSAPWD, UserBVPWD) VALUES (?, ?, ?)",
            {name, modCryption::EncryptPWD(erpPassword), modCryption::EncryptPWD(bvPassword)});
    }
    // The stored passwords of the user's rows, unscrambled.
    QStringList stored(const QString& name, const QString& column) {
        QStringList out;
        // A column name cannot be a bound parameter, so it is put into the text; the callers pass
        // fixed column names. The user name is bound. Sorting by UserID gives a user with several
        // rows a fixed order to compare with.
        adodb::Recordset rows = connection.query(
            QString("SELECT %1 FROM Users WHERE UserName = ? ORDER BY UserID").arg(column), {name});
        for (; !rows.eof(); rows.moveNext())
            out << modCryption::DecryptPWD(rows.field(0).toString());
        return out;
    }
    // Opens the window for slot 1, the one SetUp filled, and lets act work it. The company is
    // passed with a blank on both sides to show that this does not hinder the lookup.
    void change(const QString& user, const std::function<void(frmPassword&)>& act) {
        responder().answerModal([&](QDialog& d) { act(static_cast<frmPassword&>(d)); });
        bool winXP = false;
        short slot = 1;
        QString company = " SAMLTD ";
        QString name = user;
        ::Setup().Change_Password(winXP, slot, company, name);
    }
    adodb::Connection connection;
};

// Typing alone does not test the old password. validate stands for leaving the box, which is when
// the password is checked and the boxes for the new one are opened.
void typeOld(frmPassword& w, const QString& text) {
    QTest::keyClicks(w.txtOld, text);
    ui::LeaveGuard::validate(w.txtOld);
}

// Types after whatever the boxes hold, so they must be empty. After a refusal the window clears
// them itself; otherwise a second try would read "NOPESECRET1".
void typeNew(frmPassword& w, const QString& text, const QString& verify) {
    QTest::keyClicks(w.txtNew, text);
    QTest::keyClicks(w.txtVerify, verify);
}

} // namespace

TEST_P(ChangePasswordTest, TheProgramPasswordChangesInUsersWithoutTheErp) {
    // With 008 at "1" the window works on the program's own password, UserBVPWD. The tests that
    // leave 008 unset work on UserSAPWD and need the ERP's consent.
    settings::securityStore().setValue("", "008", "1");
    addUser("KLEE", "x", "OLDPW");
    addUser("KLEE", "x", "OTHER"); // a second row of the same name
    change("KLEE", [this](frmPassword& w) {
        EXPECT_EQ(w.windowTitle(), "Bravanto - Change Password");
        EXPECT_EQ(w.lblDatabase->text(), " SAMLTD");
        EXPECT_FALSE(w.txtNew->isEnabled());
        typeOld(w, "oldpw");
        ASSERT_TRUE(w.txtNew->isEnabled());
        EXPECT_FALSE(w.gkbOK->isEnabled());
        // The leading blank in the verification must not count as a difference.
        typeNew(w, "newpw", " newpw");
        ASSERT_TRUE(w.gkbOK->isEnabled());
        responder().answer(ui::vbOK);
        w.gkbOK->click();
    });
    ASSERT_EQ(responder().boxes().size(), 2);
    EXPECT_EQ(responder().boxes()[1].title, "Password Changed");
    // Both KLEE rows get the new password in capitals, also the one whose old password was OTHER:
    // the change goes by user name, not by the row that matched. UserSAPWD keeps its "x" in both.
    EXPECT_EQ(stored("KLEE", "UserBVPWD"), (QStringList{"NEWPW", "NEWPW"}));
    EXPECT_EQ(stored("KLEE", "UserSAPWD"), (QStringList{"x", "x"}));
}

TEST_P(ChangePasswordTest, TheErpPasswordIsTakenOnlyWhenTheErpAcceptsIt) {
    addUser("JSMITH", "OLDONE", "");
    change("JSMITH", [this](frmPassword& w) {
        typeOld(w, "oldone");
        // A password the ERP refuses: nothing is stored and the boxes start again.
        typeNew(w, "nope", "nope");
        responder().answer(ui::vbOK);
        w.gkbOK->click();
        EXPECT_TRUE(w.txtNew->text().isEmpty());
        EXPECT_TRUE(w.txtVerify->text().isEmpty());
        EXPECT_FALSE(w.gkbOK->isEnabled());
        // A verification that differs.
        typeNew(w, "secret1", "secret2");
        responder().answer(ui::vbOK);
        w.gkbOK->click();
        // The ERP's own password, typed in capitals.
        typeNew(w, "secret1", "secret1");
        responder().answer(ui::vbOK);
        w.gkbOK->click();
    });
    QStringList titles;
    // The recorded entries include the password window itself, so the message boxes are picked out
    // before their order is compared.
    for (const auto& box : responder().boxes())
        if (box.kind == ui::BoxKind::MsgBox) titles << box.title;
    EXPECT_EQ(titles, (QStringList{"Warning - Invalid Connection", "Warning - Invalid Password",
                                   "Password Changed"}));
    EXPECT_EQ(stored("JSMITH", "UserSAPWD"), QStringList{"SECRET1"});
}

TEST_P(ChangePasswordTest, AWrongOldPasswordOrAnUnknownUserStoresNothing) {
    addUser("JSMITH", "OLDONE", "");
    change("JSMITH", [this](frmPassword& w) {
        // Here the warning appears while typeOld leaves the box, not on OK, so its answer must be
        // waiting before that.
        responder().answer(ui::vbOK);
        typeOld(w, "guess");
        EXPECT_FALSE(w.txtNew->isEnabled());
        // The refused text stays in the box, selected, so that the next key typed replaces it.
        EXPECT_EQ(w.txtOld->selectedText(), "GUESS");
        w.gkbCancel->click();
    });
    EXPECT_EQ(responder().boxes().last().title, "Warning - Invalid Password");
    change("NOBODY", [this](frmPassword& w) {
        typeOld(w, "   "); // a blank old password opens nothing, and says nothing
        EXPECT_FALSE(w.txtNew->isEnabled());
        // Queued after the blank entry on purpose: a warning raised by the blanks would have found
        // no answer waiting.
        responder().answer(ui::vbOK);
        typeOld(w, "x");
        EXPECT_FALSE(w.txtNew->isEnabled());
        w.gkbCancel->click();
    });
    EXPECT_EQ(stored("JSMITH", "UserSAPWD"), QStringList{"OLDONE"});
}

TEST_P(ChangePasswordTest, AFailedWriteIsReportedAndNotCalledAChange) {
    settings::securityStore().setValue("", "008", "1");
    addUser("KLEE", "", "OLDPW");
    change("KLEE", [this](frmPassword& w) {
        typeOld(w, "oldpw");
        typeNew(w, "newpw", "newpw");
        // The row goes before OK is pressed.
        connection.execute("DELETE FROM Users WHERE UserName = 'KLEE'");
        responder().answer(ui::vbOK);
        w.gkbOK->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(w.gkbOK->isEnabled());
        w.gkbCancel->click();
    });
    const auto& boxes = responder().boxes();
    // Entry 0 is the window, entry 1 the error box. The size is asserted because boxes[1] is read
    // next.
    ASSERT_GE(boxes.size(), 2);
    EXPECT_EQ(boxes[1].title, "Company Setup Error");
    EXPECT_TRUE(boxes[1].prompt.contains("no password was stored"));
    for (const auto& box : boxes)
        EXPECT_NE(box.title, "Password Changed");
}

// The TEST_P bodies above are templates without an engine; this line supplies the engines they run
// with.
BV_INSTANTIATE_ENGINES(ChangePasswordTest);

// ---- Folder browse -------------------------------------------------------------------------

TEST_F(SetupWindowsTest, TheBrowseWindowAnswersOnlyOkAndStaysOnTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget owner;
    // The owner begins 100 pixels from the right edge, while the folder tree alone reaches to 10 +
    // 298 = 308 pixels inside the browse window. Opened at the owner's position it would run off
    // the screen, so it has to be moved left.
    owner.setGeometry(screen.x() + screen.width() - 100, screen.y() + 20, 80, 80);
    frmBrowseDlg browse;
    browse.setOwner(&owner);
    browse.setShowPrompt2(true);
    EXPECT_EQ(browse.FTV1->geometry(), QRect(10, 67, 298, 184)) << "an empty second prompt too";
    browse.setPreSelectedFolder(QDir::tempPath());

    responder().answerModal([&](QDialog& d) {
        // Moved left to end at the screen's edge (the frame's width is the platform's).
        EXPECT_TRUE(screen.contains(d.frameGeometry())) << "off the screen";
        // Lying within the screen is not enough, as a centred window would do that too. The right
        // side must come within 8 pixels of the edge.
        EXPECT_GE(d.frameGeometry().right(), screen.right() - 8) << "not at the edge";
        browse.gkbCancel->click();
    });
    // Cancel returns false and leaves no selected folder, even though one had been preselected.
    EXPECT_FALSE(browse.Browse());
    EXPECT_TRUE(browse.SelectedFolder().isEmpty());

    responder().answerModal([&](QDialog& d) {
        // The same window object is opened again: the preselected folder survived the cancelled
        // round.
        EXPECT_EQ(browse.currentFolder(), QDir::tempPath());
        browse.gkbOK->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(browse.Browse());
    EXPECT_EQ(browse.SelectedFolder(), QDir::tempPath());

    responder().answerModal([](QDialog& d) { d.close(); }); // the close box
    // The previous round left a selected folder. Closing the window now must clear it, so that a
    // caller cannot take the old answer for a new one.
    EXPECT_FALSE(browse.Browse());
    EXPECT_TRUE(browse.SelectedFolder().isEmpty());
}

// The right button on another folder leaves the one OK takes; the left button chooses.
TEST_F(SetupWindowsTest, TheRightButtonChoosesNoFolder) {
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath("chosen") && QDir(root.path()).mkpath("other"));
    const QString chosen = root.path() + "/chosen", other = root.path() + "/other";
    frmBrowseDlg browse;
    browse.setRootFolder(root.path());
    browse.setPreSelectedFolder(chosen);
    responder().answerModal([&](QDialog&) {
        auto* model = static_cast<QFileSystemModel*>(browse.FTV1->model());
        // QFileSystemModel reads folders in the background, so the entry may not exist yet when
        // the window opens. QTRY_VERIFY keeps events running while it waits. The valid rectangle
        // is needed as well, because the click is aimed at a place in the tree.
        QTRY_VERIFY(model->index(other).isValid() &&
                    browse.FTV1->visualRect(model->index(other)).isValid());
        ASSERT_EQ(browse.currentFolder(), chosen);
        bvtest::clickEntry(*browse.FTV1, model->index(other), Qt::RightButton);
        EXPECT_EQ(browse.currentFolder(), chosen);
        // The right click has opened the context menu, which is put away before OK is pressed.
        browse.mnuContext->hide();
        browse.gkbOK->click();
    });
    EXPECT_TRUE(browse.Browse());
    EXPECT_EQ(browse.SelectedFolder(), chosen);

    responder().answerModal([&](QDialog&) {
        auto* model = static_cast<QFileSystemModel*>(browse.FTV1->model());
        // An index that is not valid has no valid rectangle either, so this one check covers both
        // conditions.
        QTRY_VERIFY(browse.FTV1->visualRect(model->index(other)).isValid());
        bvtest::clickEntry(*browse.FTV1, model->index(other), Qt::LeftButton);
        EXPECT_EQ(browse.currentFolder(), other);
        browse.gkbOK->click();
    });
    EXPECT_TRUE(browse.Browse());
    EXPECT_EQ(browse.SelectedFolder(), other);
}

TEST_F(SetupWindowsTest, TheBrowseWindowsMenuOpensAtTheMouseByButtonOrKeys) {
    frmBrowseDlg browse;
    responder().answerModal([&](QDialog&) {
        const QPoint mouse = browse.mapToGlobal(QPoint(120, 150));
        QCursor::setPos(mouse);
        // Some platforms ignore setPos. Checking the pointer here keeps such a failure apart from
        // a menu that opens in the wrong place.
        EXPECT_EQ(QCursor::pos(), mouse);
        // Shift+F10 in the tree, which has the focus.
        EXPECT_EQ(browse.focusWidget(), browse.FTV1);
        QTest::keyClick(browse.FTV1, Qt::Key_F10, Qt::ShiftModifier);
        EXPECT_TRUE(browse.mnuContext->isVisible());
        EXPECT_EQ(browse.mnuContext->pos(), mouse);
        // Hidden so that the next visibility check proves a second opening and not a menu left
        // from the first.
        browse.mnuContext->hide();
        // The right button on OK.
        const QPoint onOk = browse.gkbOK->mapToGlobal(QPoint(5, 5));
        QCursor::setPos(onOk);
        // The event is built by hand and sent to the OK button, to show that the menu also opens
        // from a control other than the tree. It carries the place both within the button and on
        // the screen.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), onOk);
        QApplication::sendEvent(browse.gkbOK, &menu);
        EXPECT_TRUE(browse.mnuContext->isVisible());
        EXPECT_EQ(browse.mnuContext->pos(), onOk);
        browse.mnuContext->hide();
        browse.gkbCancel->click();
    });
    EXPECT_FALSE(browse.Browse());
}
