// Start-up (first start and later starts), the About box and the program's end.
#include "ShellFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/quotewindow/frmMain.h"
#include "bravanto/shell/frmAbout.h"
#include "bravanto/shell/frmLogin.h"
#include "bravanto/shell/modGeneral_accpacdb.h"
#include "bravanto/shell/modGeneral_settings.h"
#include "bravanto/shell/modGeneral_start.h"
#include "bravanto/shell/modStart.h"
#include "dbsetup/AdminPassword.h"
#include "dbsetup/SlotStore.h"
#include "platform/db/DataSources.h"
#include "platform/runtime/Error.h"
#include "platform/settings/KeyStore.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/Colors.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/WindowPlacement.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

using namespace shelltest;

namespace {

// The fallback "<absent>" tells a value that was never written from one stored as empty text, so a
// test can ask for either.
QString product(const QString& name) {
    return settings::machineStore().value(settings::kProductKey, name, "<absent>");
}
// The same reading for the current user's settings: section and key below the program's name, with
// "<absent>" where nothing is stored.
QString user(const QString& section, const QString& key) {
    return settings::getSetting(modGeneral::kAppName, section, key, "<absent>");
}

// Fixture for the starts that need no signed-on session. Its tests are TEST_F and so run once,
// while those of StartSignedOn repeat for the engines.
class Start : public bvtest::TempEnvTest {
protected:
    // The windows close before the base class takes its temporary environment down, so whatever
    // they do on closing still finds it there.
    void TearDown() override {
        closeAllWindows();
        TempEnvTest::TearDown();
    }
    // Counts the ends of the program. As a member it is in place before the test body starts and
    // still there while TearDown closes the windows.
    ProcessEndRecorder m_ends;
};

} // namespace

// Walks through a start on an empty machine: the password and the settings first, then the sign-on
// window, and last the end of the program when that window closes.
TEST_F(Start, FirstStartWritesEverySettingAndOffersTheCompanySetup) {
    // The installation password must be in the store before Main runs, since this start turns it
    // into the hash under "004" and removes the clear text.
    settings::machineStore().setValue(settings::kProductKey, modStart::kInitialAdminPasswordValue,
                                      "Setup1");
    ui::ScriptedResponder responder;
    // Answers are queued ahead of the call, because the box comes up and is answered while Main is
    // still running.
    responder.answer(ui::vbNo); // "Bravanto - No Company"
    modStart::Main();
    settle();
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes()[0].title, "Bravanto - No Company");

    const settings::KeyStore security = settings::securityStore();
    // "004" keeps only a salted hash; the clear installation value is gone.
    EXPECT_TRUE(dbsetup::adminPasswordMatches("Setup1", security.value("", "004", "")));
    EXPECT_FALSE(security.value("", "004", "").contains("Setup1"));
    EXPECT_EQ(product(modStart::kInitialAdminPasswordValue), "<absent>");
    // The fallback "-" differs from the expected "0", so a switch that was not written fails here
    // and cannot pass for one that is off.
    for (const char* name : {"007", "008", "010", "011"})
        EXPECT_EQ(security.value("", name, "-"), "0");
    EXPECT_EQ(product("Name"), "Bravanto");
    EXPECT_EQ(product("Version"), modStart::Version_Text());
    EXPECT_EQ(product("Configured"), "False");
    // For n = 3 the slot must hold "Number" = "3", "Engine3" = "0" and an "APDB3" that is present
    // but empty.
    for (int n = 1; n <= 5; ++n) {
        const QString key = dbsetup::SlotStore::key(n);
        EXPECT_EQ(settings::machineStore().value(key, "Number", "-"), QString::number(n));
        EXPECT_EQ(settings::machineStore().value(key, QString("Engine%1").arg(n), "-"), "0");
        EXPECT_EQ(settings::machineStore().value(key, QString("APDB%1").arg(n), "-"), "");
        // Here the fallback itself is the expected result: "DBUser" must not be written at all,
        // unlike "APDB" above, which is written as empty text.
        EXPECT_EQ(settings::machineStore().value(key, QString("DBUser%1").arg(n), "-"), "-");
        EXPECT_EQ(settings::machineStore().value(dbsetup::SlotStore::usersKey(n), "BVPwd14", "-"),
                  "");
        EXPECT_EQ(user(QString("Database%1").arg(n), "SavedUser"), "-1");
    }
    EXPECT_EQ(user("Finders", "DaysBack"), "30");
    EXPECT_EQ(user("ConnectInfo", "AutoCalc"), "True");
    EXPECT_EQ(user("ConnectInfo", "FormMax"), "False");

    // The window is looked up by name and cast without a check of its type. A null pointer stays
    // null through the cast, so the next line catches a window that did not open.
    auto* login = static_cast<frmLogin*>(findWindow("frmLogin"));
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->windowTitle(), "Bravanto - Login");
    // Five slots exist by now, but their "APDB" texts are empty and so the list offers nothing. A
    // slot that has such a text does give an entry, as the test on a configured machine shows.
    EXPECT_EQ(login->cboDatabase->count(), 0);
    EXPECT_FALSE(login->gkbOK->isEnabled());
    // Closing it before any sign-on ends the program without a message.
    login->close();
    EXPECT_EQ(m_ends.count(), 1);
    // Still the one box from the start: closing the window added none.
    EXPECT_EQ(responder.boxes().size(), 1);
}

TEST_F(Start, LaterStartsWriteOnlyNameAndVersion) {
    // A stored security value is what makes this a later start. The next test also has
    // "Configured" as "True" but no security value, and there the switches are written anew.
    settings::securityStore().setValue("", "008", "1");
    settings::machineStore().setValue(settings::kProductKey, "Configured", "True");
    // An older number is put in first, so that the check below sees it replaced and not merely
    // left alone.
    settings::machineStore().setValue(settings::kProductKey, "Version", "0.0.1");
    modStart::Main();
    settle();
    EXPECT_EQ(product("Name"), "Bravanto");
    EXPECT_EQ(product("Version"), modStart::Version_Text());
    EXPECT_EQ(settings::securityStore().value("", "008", "-"), "1");
    // The fallbacks coming back, here and for slot 1 below, show that the user defaults and the
    // slots belong to the first start and are not filled in later.
    EXPECT_EQ(user("ConnectInfo", "AutoCalc"), "<absent>");
    EXPECT_EQ(settings::machineStore().value(dbsetup::SlotStore::key(1), "Number", "-"), "-");
}

// The security store is empty while the product key says "True": the switches are written, but the
// existing slots and the product name are left as they are.
TEST_F(Start, FirstStartOnAConfiguredMachineKeepsItsSlots) {
    settings::machineStore().setValue(settings::kProductKey, "Configured", "True");
    settings::machineStore().setValue(dbsetup::SlotStore::key(2), "APDB2", "KEPT");
    modStart::Main();
    settle();
    EXPECT_EQ(settings::securityStore().value("", "007", "-"), "0");
    EXPECT_EQ(settings::securityStore().value("", "004", "-"), ""); // no installation password
    // Unlike the other two starts, this one does not write the name, so a reader of the product
    // key cannot count on finding it.
    EXPECT_EQ(product("Name"), "<absent>");
    EXPECT_EQ(settings::machineStore().value(dbsetup::SlotStore::key(2), "APDB2", "-"), "KEPT");
    auto* login = static_cast<frmLogin*>(findWindow("frmLogin"));
    ASSERT_NE(login, nullptr);
    // Slot 2 has nothing but its "APDB2" text, and that is enough for an entry in the list.
    ASSERT_EQ(login->cboDatabase->count(), 1);
    EXPECT_EQ(login->cboDatabase->itemData(0).toInt(), 0); // the slot's own "Number": absent
}

// The settings of a start alone, as a machine set up without a user at it takes them: the
// switches read as the program reads them, and no window comes.
TEST_F(Start, TheStartsSettingsAreWrittenWithoutTheSignOnWindow) {
    modStart::Prepare_Settings();
    // Pending events run first, so a sign-on window that was merely late would be found by the
    // lookup below.
    settle();
    for (const char* name : {"007", "008", "010", "011"})
        EXPECT_EQ(settings::securityStore().value("", name, "-"), "0") << name;
    // The switch is read through the program's own function as well, which proves that the stored
    // "0" is a form it accepts.
    EXPECT_FALSE(modGeneral::Security_Switch("007"));
    EXPECT_EQ(product("Configured"), "False");
    EXPECT_EQ(findWindow("frmLogin"), nullptr);
    // A later start keeps what the first wrote.
    settings::securityStore().setValue("", "007", "1");
    // The second call must find "007" as "1" and leave it. Writing the defaults again would turn
    // the switch back to "0".
    modStart::Prepare_Settings();
    EXPECT_EQ(settings::securityStore().value("", "007", "-"), "1");
    EXPECT_EQ(product("Version"), modStart::Version_Text());
}

// A security switch is a truth value however it is written; absent, it is off.
TEST_F(Start, ASecuritySwitchReadsAsATruthValue) {
    // Accepted forms: numbers, where "-1" counts as on like "1", and the words in different case.
    // Blanks around the text do not matter, and empty text is off.
    const struct {
        const char* stored;
        bool on;
    } cases[] = {{"1", true},  {"True", true}, {"true", true},   {" 1 ", true},
                 {"-1", true}, {"0", false},   {"False", false}, {"", false}};
    for (const auto& c : cases) {
        ASSERT_TRUE(settings::securityStore().setValue("", "007", c.stored));
        EXPECT_EQ(modGeneral::Security_Switch("007"), c.on) << c.stored;
    }
    // A text that is neither a number nor a truth word raises an error and is not taken for off,
    // so callers must be ready for the exception.
    ASSERT_TRUE(settings::securityStore().setValue("", "007", "yes"));
    EXPECT_THROW(modGeneral::Security_Switch("007"), runtime::Error);
    // Deleting the value is a case of its own: the table above covers a value that is present but
    // empty, this one a value that does not exist.
    ASSERT_TRUE(settings::securityStore().deleteValue("", "007"));
    EXPECT_FALSE(modGeneral::Security_Switch("007"));
}

// Fixture for the tests that sign on. They are TEST_P, so they run through the instantiation
// further down.
class StartSignedOn : public SignOnTest {};

TEST_P(StartSignedOn, AboutShowsTheSessionAndNoSystemInformation) {
    {
        // The box is read without being shown, so its texts are filled when it is built. That is
        // why a second box is made after the sign-on and this one is not reused.
        frmAbout about;
        EXPECT_EQ(about.lblSessionComp->text(), "Sage Accpac: Not connected.");
        EXPECT_TRUE(about.lblSessionUser->text().isEmpty());
    }
    ASSERT_NE(signOnAdmin(), nullptr);
    frmAbout about;
    EXPECT_EQ(about.windowTitle(), "About Corvanel Bravanto");
    EXPECT_EQ(about.lblSessionComp->text(), "Sage Accpac: Company - SAMINC");
    EXPECT_EQ(about.lblSessionUser->text(), "User - ADMIN");
    responder().answer(ui::vbOK);
    about.gkbSysInfo->click();
    EXPECT_EQ(titles(), QStringList{"System Information"});
    EXPECT_EQ(responder().boxes()[0].prompt, "System Information Is Unavailable At This Time");
}

// Help > About of the sign-on window: the box carries the program's icon, belongs to the window
// that opened it and opens centred on the screen, wherever that window stands.
TEST_P(StartSignedOn, AboutOpensCentredOnTheScreenWithTheProgramsIcon) {
    frmLogin* login = showLogin();
    const QRect area = ui::availableArea(*login);
    // The window goes into the corner so that centred on the screen and centred on the owner are
    // different places. With the owner in the middle, a box placed over it would pass too.
    login->move(area.topLeft());
    settle();
    login->mnuHelpSub[0]->trigger();
    settle();
    auto* about = qobject_cast<frmAbout*>(findWindow("frmAbout"));
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->parentWidget(), login);
    // One pixel of difference is allowed for the halving of odd sizes: a box 400 wide in an area
    // of 1025 leaves 625, which splits into 312 and 313.
    EXPECT_LE((ui::outerFrame(*about).center() - area.center()).manhattanLength(), 1);
    const QSize iconSize(32, 32);
    // Icons have no comparison of their own, so both are drawn at the same size and compared as
    // images.
    EXPECT_EQ(about->windowIcon().pixmap(iconSize).toImage(),
              login->windowIcon().pixmap(iconSize).toImage());
    // The window's icon is drawn at the size the label already uses. Another size would make the
    // images differ even with the right icon.
    EXPECT_EQ(about->picIcon->pixmap().toImage(),
              login->windowIcon().pixmap(about->picIcon->pixmap().size()).toImage());
    // The separator is drawn in the desktop's grey-text colour.
    const QImage line = about->Line1->grab().toImage();
    EXPECT_EQ(line.pixelColor(line.width() / 2, line.height() / 2), ui::oleColor(ui::vbGrayText));
}

// Configuration > Users opens the program users window centred on the screen, wherever the
// quote window stands.
TEST_P(StartSignedOn, TheUsersWindowOpensCentredOnTheScreen) {
    frmMain* main = signOnAdmin();
    ASSERT_NE(main, nullptr);
    const QRect area = ui::availableArea(*main);
    // The window has to leave a maximised state before it can take half the size and stand in the
    // corner.
    main->showNormal();
    main->resize(area.size() / 2);
    main->move(area.topLeft());
    settle();
    // Guards the test itself. In an area of 1000 by 800 a window of half that size in the corner
    // has its centre near (250, 200), about 450 away from (500, 400). Were the centres equal, the
    // last check would prove nothing.
    ASSERT_GT((main->frameGeometry().center() - area.center()).manhattanLength(), 1);
    main->mnuConfigSub[0]->trigger();
    settle();
    QWidget* users = findWindow("frmUsers");
    ASSERT_NE(users, nullptr);
    EXPECT_LE((ui::outerFrame(*users).center() - area.center()).manhattanLength(), 1);
}

// The system information program is started from the path the machine's settings give; the
// second place is a folder that must hold MSINFO32.EXE.
TEST_F(Start, AboutStartsTheSystemInformationProgramTheMachineNames) {
    const QString pathKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
    const QString folderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
    const QString folder = QDir(qEnvironmentVariable("BRAVANTO_MACHINE_DIR")).filePath("msinfo");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Only the second place is set so far, and its folder is still empty, so the first click ends
    // in the message box.
    ASSERT_TRUE(settings::machineStore().setValue(folderKey, "MSINFO", folder));
    ui::ScriptedResponder responder;
    frmAbout about;
    responder.answer(ui::vbOK);
    about.gkbSysInfo->click(); // the folder holds no program
    ASSERT_TRUE(settings::machineStore().setValue(pathKey, "PATH", "/opt/tools/sysinfo"));
    // Two answers for one click: the start of the program is refused, and the message that follows
    // is confirmed.
    responder.answerShell(false).answer(ui::vbOK);
    about.gkbSysInfo->click(); // the named program cannot be started
    responder.answerShell(true);
    about.gkbSysInfo->click();
    // An empty file will do, since the start itself is answered by the responder and nothing is
    // run.
    QFile program(QDir(folder).filePath("MSINFO32.EXE"));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    // With the first place gone the search falls through to the folder, which by now holds the
    // program.
    ASSERT_TRUE(settings::machineStore().deleteValue(pathKey, "PATH"));
    responder.answerShell(true);
    about.gkbSysInfo->click();

    const QList<ui::RecordedBox>& boxes = responder.boxes();
    // The four clicks add up to five entries: one box, then a refused start with its box, then one
    // start, then another.
    ASSERT_EQ(boxes.size(), 5);
    EXPECT_EQ(boxes[0].title, "System Information");
    EXPECT_EQ(boxes[1].kind, ui::BoxKind::Shell);
    EXPECT_EQ(boxes[1].prompt, "/opt/tools/sysinfo");
    EXPECT_EQ(boxes[1].text, "run");
    EXPECT_EQ(boxes[2].title, "System Information");
    EXPECT_EQ(boxes[3].kind, ui::BoxKind::Shell);
    EXPECT_EQ(boxes[3].prompt, "/opt/tools/sysinfo");
    EXPECT_EQ(boxes[4].kind, ui::BoxKind::Shell);
    EXPECT_EQ(boxes[4].prompt, QDir(folder).filePath("MSINFO32.EXE"));
    // Nothing came up that had no answer waiting for it.
    EXPECT_EQ(responder.unexpectedCount(), 0);
}

TEST_P(StartSignedOn, ClosingTheQuoteWindowReleasesEverythingAndClosesTheOthers) {
    QWidget* main = signOnAdmin();
    ASSERT_NE(main, nullptr);
    auto* about = new frmAbout();
    // The box deletes itself on closing, so it has to live on the heap and the test must not touch
    // it after the quote window has closed.
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->show();
    main->close();
    EXPECT_EQ(processEnds(), 1);
    // The session, the program's connection and the detail records are globals that outlive the
    // window, so closing it has to release them explicitly.
    EXPECT_FALSE(g_objSession);
    EXPECT_FALSE(g_cnnBV);
    EXPECT_FALSE(g_rsDetails.isOpen());
    EXPECT_EQ(findWindow("frmAbout"), nullptr);
    EXPECT_TRUE(responder().boxes().isEmpty());
}

TEST_P(StartSignedOn, DirectErpConnectionOnlyOnTheServerEngine) {
    ASSERT_NE(signOnAdmin(), nullptr);
    // On this engine the call does nothing and says nothing, so code that uses g_cnnAccpac must
    // expect it to be empty.
    if (g_intEngine == adodb::eDBPervasive) {
        modGeneral::Open_AccpacDBConnection();
        EXPECT_FALSE(g_cnnAccpac);
        EXPECT_TRUE(responder().boxes().isEmpty());
    } else {
        // Through the data source named like the ERP company.
        modGeneral::Open_AccpacDBConnection();
        EXPECT_TRUE(g_cnnAccpac);
        EXPECT_TRUE(responder().boxes().isEmpty());
        // Without it: one box, no connection.
        ASSERT_TRUE(adodb::removeDataSource(demoCompanyId()));
        responder().answer(ui::vbOK);
        modGeneral::Open_AccpacDBConnection();
        // The connection opened a few lines earlier is gone as well: a failed call leaves the
        // global empty and not on its former connection.
        EXPECT_FALSE(g_cnnAccpac);
        EXPECT_EQ(titles(), QStringList{"Bravanto Error"});
        ASSERT_FALSE(responder().boxes().isEmpty());
        EXPECT_TRUE(responder().boxes()[0].prompt.contains("modGeneral.Open_AccpacDBConnection"));
    }
}

// The TEST_P bodies above run only through this line. A new parameterised fixture needs one of its
// own.
BV_INSTANTIATE_ENGINES(StartSignedOn);

// Only a text of blanks is no stored value: any other text goes to the password library, which
// tells in its own box that a tab is no scrambled character.
TEST_F(Start, DecryptPassesOverBlanksOnlyAndHandsOtherTextToTheLibrary) {
    ui::ScriptedResponder boxes;
    EXPECT_EQ(modGeneral::Decrypt(""), "");
    EXPECT_EQ(modGeneral::Decrypt("   "), "");
    EXPECT_TRUE(boxes.boxes().isEmpty());
    boxes.answer(ui::vbOK);
    // A trim that also removed tabs would give the same empty result but no box. The one recorded
    // box shows that the text reached the library.
    EXPECT_EQ(modGeneral::Decrypt("\t"), "");
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes().first().title, "Password Error");
}
