// The program users window: what it shows, what it stores, and what it refuses.
#include "tests/program_support/ProgramFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/shell/frmUsers.h"
#include "bravanto/shell/modGeneral_settings.h"
#include "cryption/modCryption.h"
#include "dbsetup/SlotStore.h"
#include "editbox/TeskEditbox.h"
#include "platform/settings/KeyStore.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"
#include "vevovado/frmVEVovado.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <memory>

namespace {

// One user as stored, with both passwords unscrambled. rows() fills it by position, so the order
// of the fields must match the order of the values there.
struct Row {
    QString name, erp, program;
    int active = 1, overide = 0;
};

// Opens the window on a table the test has filled, drives it with keys and clicks, and compares
// the stored rows. Boxes are answered by a responder that lives as long as the test.
class UsersWindow : public bvtest::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function only, so it has
        // to be asked for here. In that case the responder stays null.
        if (IsSkipped() || HasFatalFailure()) return;
        m_responder = std::make_unique<ui::ScriptedResponder>();
        // Program passwords start switched off. A test that needs them writes "1" before it opens
        // the window.
        settings::securityStore().setValue("", "008", "0");
    }
    // The window goes first, so a box raised while it closes is still recorded and the two counts
    // below include it. An answer left over means that an expected box never came.
    void TearDown() override {
        m_window.reset();
        if (m_responder) {
            EXPECT_EQ(m_responder->pendingCount(), 0);
            EXPECT_EQ(m_responder->unexpectedCount(), 0);
        }
        m_responder.reset();
        ProgramTest::TearDown();
    }
    // Writes a user past the window, with both passwords scrambled as the program stores them. It
    // has to run before open() for the window to list the user.
    void add(const QString& name, const QString& erp, const QString& program, int active = 1) {
        cnn().execute(
            "INSERT INTO Users (UserName, UserSAPWD, UserBVPWD, PriceOveride, IsActive) "
            "VALUES (?, ?, ?, 0, ?)",
            {name, modCryption::EncryptPWD(erp), modCryption::EncryptPWD(program), active});
    }
    // Reads the table directly and not what the window shows. Sorted by UserID, index 0 is the
    // user added first.
    QList<Row> rows() {
        QList<Row> out;
        QSqlQuery q(db().openQt());
        q.exec("SELECT UserName, UserSAPWD, UserBVPWD, IsActive, PriceOveride FROM Users "
               "ORDER BY UserID");
        while (q.next())
            out.append({q.value(0).toString(), modCryption::DecryptPWD(q.value(1).toString()),
                        modCryption::DecryptPWD(q.value(2).toString()), q.value(3).toInt(),
                        q.value(4).toInt()});
        return out;
    }
    // The events are processed so that the window has finished showing before a test looks at it.
    // The reference holds until TearDown or the next open().
    frmUsers& open() {
        m_window = std::make_unique<frmUsers>();
        m_window->show();
        QApplication::processEvents();
        return *m_window;
    }
    // Sends keys without emptying the box first, so a test that replaces a text calls clear()
    // beforehand.
    static void type(TeskEditbox* box, const QString& text) {
        box->setFocus();
        QTest::keyClicks(box, text);
    }
    // Leaves a box the way a user does: the focus goes to a button.
    static void press(QPushButton* button) {
        // click() alone does not move the focus, so the checks that run on leaving a box would be
        // skipped without this line.
        button->setFocus();
        button->click();
    }

    // The responder is declared before the window and so is destroyed after it, the same order
    // TearDown keeps.
    std::unique_ptr<ui::ScriptedResponder> m_responder;
    std::unique_ptr<frmUsers> m_window;
};

} // namespace

TEST_P(UsersWindow, EmptyTableLeavesOnlyNewImportAndClose) {
    frmUsers& w = open();
    // The list type is written out because the pointers are of different widget classes and no
    // common type could be deduced.
    for (QWidget* c : std::initializer_list<QWidget*>{w.gkbFirst, w.gkbPrev, w.gkbNext, w.gkbLast,
                                                      w.gkbSearch, w.lmeName, w.chkActive,
                                                      w.lmePassword, w.lmeBVPassword, w.gkbSave})
        EXPECT_FALSE(c->isEnabled()) << c->metaObject()->className();
    EXPECT_TRUE(w.gkbNew->isEnabled() && w.gkbImport->isEnabled() && w.gkbClose->isEnabled());
    // A new user's boxes open; the list's own buttons wait for a list.
    press(w.gkbNew);
    EXPECT_TRUE(w.lmeName->isEnabled() && w.lmePassword->isEnabled());
    // A new user is active from the start, so this box is shown but cannot be changed before the
    // user is saved.
    EXPECT_FALSE(w.chkActive->isEnabled());
    for (QWidget* c : std::initializer_list<QWidget*>{w.gkbFirst, w.gkbPrev, w.gkbNext, w.gkbLast,
                                                      w.gkbSearch, w.lmeBVPassword, w.gkbSave})
        EXPECT_FALSE(c->isEnabled()) << c->metaObject()->className();
    // New leaves the focus where it was.
    EXPECT_TRUE(w.gkbNew->hasFocus());
}

// An import into a window opened on an empty list shows the first user; the finder button and
// the active box stay off as the window opened with them.
TEST_P(UsersWindow, ImportIntoAnEmptyListShowsItsFirstUser) {
    // The setting names slot 1, and the old users are put under that slot's users key. The two
    // numbers have to agree for the import to find them.
    settings::saveSetting(modGeneral::kAppName, "ConnectInfo", "APDatabase", "1");
    settings::KeyStore machine = settings::machineStore();
    const QString key = dbsetup::SlotStore::usersKey(1);
    // The old entries are numbered from 1, and their passwords are scrambled like those the
    // program reads.
    for (int j = 1; j <= 2; ++j) {
        machine.setValue(key, QString("User%1").arg(j), QString("OLD%1").arg(j));
        machine.setValue(key, QString("Password%1").arg(j), modGeneral::Encrypt("PW"));
    }
    frmUsers& w = open();
    press(w.gkbImport);
    EXPECT_EQ(w.lblUName->text(), "OLD1");
    EXPECT_TRUE(w.chkActive->isChecked());
    EXPECT_TRUE(w.lmeName->isEnabled() && w.lmePassword->isEnabled());
    // With two users and the first one shown, the way forward is open and the way back is closed.
    EXPECT_TRUE(w.gkbNext->isEnabled() && w.gkbLast->isEnabled());
    EXPECT_FALSE(w.gkbFirst->isEnabled() || w.gkbPrev->isEnabled());
    EXPECT_FALSE(w.gkbSearch->isEnabled() || w.chkActive->isEnabled());
    EXPECT_FALSE(w.gkbSave->isEnabled());
}

TEST_P(UsersWindow, StoredPasswordsAreShownMaskedOnly) {
    add("SALES1", "SALES1", "PROG1");
    frmUsers& w = open();
    EXPECT_EQ(w.lblUName->text(), "SALES1");
    EXPECT_EQ(w.lmePassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(w.lmeBVPassword->echoMode(), QLineEdit::Password);
    // displayText is what appears on the screen, so this checks the masking itself beyond the echo
    // mode.
    EXPECT_NE(w.lmePassword->displayText(), "SALES1");
    // Filling the boxes from the table must not count as a change by the user.
    EXPECT_FALSE(w.gkbSave->isEnabled());
    // Program passwords off: the program password box is not used.
    EXPECT_FALSE(w.lmeBVPassword->isEnabled());
}

TEST_P(UsersWindow, NewUserIsStoredScrambledAndActive) {
    add("SALES1", "SALES1", "PROG1");
    frmUsers& w = open();
    press(w.gkbNew);
    EXPECT_TRUE(w.chkActive->isChecked());
    EXPECT_FALSE(w.chkActive->isEnabled());
    // The name is typed in small letters and stored in capitals, while the password keeps its
    // case: "jdoe" becomes "JDOE" and "secret" stays "secret".
    type(w.lmeName, "jdoe");
    EXPECT_FALSE(w.gkbSave->isEnabled());
    type(w.lmePassword, "secret");
    EXPECT_TRUE(w.gkbSave->isEnabled()); // no program password needed while 008 is off
    press(w.gkbSave);
    const QList<Row> stored = rows();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[1].name, "JDOE");
    EXPECT_EQ(stored[1].erp, "secret");
    EXPECT_EQ(stored[1].active, 1);
    // Once saved, the user is an ordinary entry and can be made inactive.
    EXPECT_TRUE(w.chkActive->isEnabled());
    EXPECT_EQ(w.lblUName->text(), "JDOE");
}

TEST_P(UsersWindow, ProgramPasswordsOnNeedAllThreeTexts) {
    // Overrides the "0" from SetUp. It comes before open(), so the window is built with program
    // passwords on.
    settings::securityStore().setValue("", "008", "1");
    frmUsers& w = open();
    press(w.gkbNew);
    EXPECT_TRUE(w.lmeBVPassword->isEnabled());
    type(w.lmeName, "JDOE");
    type(w.lmePassword, "SECRET");
    // Name and password are enough while the switch is off; with it on, the program password is
    // needed as well.
    EXPECT_FALSE(w.gkbSave->isEnabled());
    type(w.lmeBVPassword, "PROG");
    EXPECT_TRUE(w.gkbSave->isEnabled());
}

TEST_P(UsersWindow, NewUserWithoutPasswordIsDiscardedWithoutMessage) {
    add("SALES1", "SALES1", "PROG1");
    add("SALES2", "SALES2", "PROG2");
    frmUsers& w = open();
    press(w.gkbNew);
    type(w.lmeName, "HALF");
    // Moving to another user normally stores the shown one. Here the password is missing, so the
    // half-entered user is dropped and the move goes on without a question.
    press(w.gkbFirst);
    EXPECT_EQ(rows().size(), 2);
    EXPECT_EQ(w.lblUName->text(), "SALES1");
    EXPECT_TRUE(m_responder->boxes().isEmpty());
}

TEST_P(UsersWindow, DuplicateAndAdminNamesAreRefused) {
    add("SALES1", "SALES1", "PROG1");
    frmUsers& w = open();
    press(w.gkbNew);
    // Small letters on purpose: the name must be recognised as the stored SALES1 regardless of
    // case.
    type(w.lmeName, "sales1");
    type(w.lmePassword, "X");
    // Queued only now, because leaving the name box does not report a duplicate; that comes with
    // Save.
    m_responder->answer(ui::vbOK);
    press(w.gkbSave);
    ASSERT_EQ(m_responder->boxes().size(), 1);
    EXPECT_EQ(m_responder->boxes()[0].title, "Invalid User Name");
    EXPECT_TRUE(m_responder->boxes()[0].prompt.startsWith("The user name entered already exists"));
    EXPECT_TRUE(w.lmeName->text().isEmpty());
    EXPECT_EQ(rows().size(), 1);

    type(w.lmeName, "admin");
    m_responder->answer(ui::vbOK);
    // The reserved name is refused earlier than a duplicate, on leaving the box, and the focus is
    // put back into the emptied box.
    w.lmePassword->setFocus(); // leaving the name box
    EXPECT_TRUE(w.lmeName->hasFocus());
    EXPECT_TRUE(w.lmeName->text().isEmpty());
    ASSERT_EQ(m_responder->boxes().size(), 2);
    EXPECT_TRUE(m_responder->boxes()[1].prompt.startsWith("The user name 'ADMIN' cannot be used"));
}

TEST_P(UsersWindow, BlankPasswordKeepsTheStoredOneAndInactiveUsersAreLocked) {
    add("SALES1", "SALES1", "PROG1");
    add("SALES2", "SALES2", "PROG2", 0);
    frmUsers& w = open();
    // An empty password box means no change. Taking it literally would wipe the stored password on
    // the move to the next user.
    w.lmePassword->clear();
    press(w.gkbNext); // moving on stores the shown user as it is
    EXPECT_EQ(rows()[0].erp, "SALES1");
    EXPECT_EQ(w.lblUName->text(), "SALES2");
    EXPECT_FALSE(w.chkActive->isChecked());
    EXPECT_TRUE(w.chkActive->isEnabled());
    // For an inactive user the active box is the one way in: name and password stay locked until
    // it is ticked, as the click below does.
    EXPECT_FALSE(w.lmeName->isEnabled());
    EXPECT_FALSE(w.lmePassword->isEnabled());
    w.chkActive->click();
    EXPECT_TRUE(w.lmeName->isEnabled());
    press(w.gkbSave);
    EXPECT_EQ(rows()[1].active, 1);
}

TEST_P(UsersWindow, EnterSearchesWithoutRenamingTheShownUser) {
    add("SALES1", "SALES1", "PROG1");
    add("SALES2", "SALES2", "PROG2");
    frmUsers& w = open();
    // The name box serves for renaming and for searching. Return makes the text a search, so
    // SALES1 must not be stored under the name typed here.
    w.lmeName->clear();
    type(w.lmeName, "SALES2");
    QTest::keyClick(w.lmeName, Qt::Key_Return);
    EXPECT_EQ(w.lblUName->text(), "SALES2");
    w.lmeName->clear();
    // The apostrophe would end a quoted text if the name were put into a condition unchanged. It
    // must lead to a plain "not found" and no other error.
    type(w.lmeName, "O'NEIL");
    m_responder->answer(ui::vbOK);
    QTest::keyClick(w.lmeName, Qt::Key_Return);
    ASSERT_EQ(m_responder->boxes().size(), 1);
    EXPECT_TRUE(m_responder->boxes()[0].prompt.startsWith("The requested user name could not"));
    EXPECT_EQ(w.lmeName->text(), "SALES2");
    // The name put back is a change of the box like any other.
    EXPECT_TRUE(w.gkbSave->isEnabled());
    EXPECT_EQ(rows()[0].name, "SALES1");
    EXPECT_EQ(rows()[1].name, "SALES2");
}

TEST_P(UsersWindow, FinderPicksAUser) {
    add("SALES1", "SALES1", "PROG1");
    add("SALES2", "SALES2", "PROG2");
    frmUsers& w = open();
    m_responder->answerModal([](QDialog& d) {
        auto& f = static_cast<frmVEVovado&>(d);
        // The grid counts its heading row, so two users make three rows.
        ASSERT_EQ(f.flgFinder->Rows() - 1, 2);
        QTest::keyClicks(f.txtSearch, "SALES2");
        f.gkbFind->click();
        ASSERT_EQ(f.flgFinder->Rows() - 1, 1);
        // The key goes to the focus proxy, the widget that takes the keyboard for the grid.
        QTest::keyClick(f.flgFinder->focusProxy(), Qt::Key_Return);
    });
    press(w.gkbSearch);
    EXPECT_EQ(w.lblUName->text(), "SALES2");
    // Nothing picked: the window stays as it was.
    m_responder->answerModal([](QDialog& d) { static_cast<frmVEVovado&>(d).gkbCancel->click(); });
    press(w.gkbSearch);
    EXPECT_EQ(w.lblUName->text(), "SALES2");
}

// A user stored elsewhere after the window was opened is not in its list: the search ends past
// the last row and the display reports that in the general box.
TEST_P(UsersWindow, AFoundUserTheWindowDoesNotHoldIsReportedByTheDisplay) {
    add("SALES1", "SALES1", "PROG1");
    frmUsers& w = open();
    // Added after open() on purpose: the finder reads the table and offers SALES3, while the
    // window's own list does not have it.
    add("SALES3", "SALES3", "PROG3");
    m_responder->answerModal([](QDialog& d) {
        auto& f = static_cast<frmVEVovado&>(d);
        QTest::keyClicks(f.txtSearch, "SALES3");
        f.gkbFind->click();
        ASSERT_EQ(f.flgFinder->Rows() - 1, 1);
        QTest::keyClick(f.flgFinder->focusProxy(), Qt::Key_Return);
    });
    m_responder->answer(ui::vbOK);
    press(w.gkbSearch);
    // Only message boxes are collected; entries of another kind are passed over.
    QStringList titles;
    for (const ui::RecordedBox& b : m_responder->boxes())
        if (b.kind == ui::BoxKind::MsgBox) titles << b.title;
    ASSERT_EQ(titles, QStringList{"Bravanto Error"});
    const QString prompt = m_responder->boxes().last().prompt;
    EXPECT_TRUE(prompt.startsWith("3021; ")) << prompt.toStdString();
    // The box names the display as the failing procedure although the search button was pressed,
    // so the error is dealt with there.
    EXPECT_TRUE(prompt.contains("In Procedure: frmUsers.Display_Userinfo."))
        << prompt.toStdString();
}

// The search tells a failed write of the shown user in the general box, under its own name, and
// opens no finder.
TEST_P(UsersWindow, AFailedWriteBeforeTheSearchIsToldInTheGeneralBox) {
    add("SALES1", "SALES1", "PROG1");
    frmUsers& w = open();
    // The change matters: the search first writes the shown user, and that write is what has to
    // fail.
    type(w.lmePassword, "X");
    ASSERT_TRUE(w.gkbSave->isEnabled());
    // Renaming the table makes the write fail while the window stays open and keeps its rows.
    cnn().execute("ALTER TABLE Users RENAME TO UsersAway");
    m_responder->answer(ui::vbOK);
    press(w.gkbSearch);
    // The name is put back before the first ASSERT, so a failing check cannot leave the table
    // renamed, and rows() below can read it.
    cnn().execute("ALTER TABLE UsersAway RENAME TO Users");
    ASSERT_EQ(m_responder->boxes().size(), 1);
    const ui::RecordedBox& box = m_responder->boxes()[0];
    EXPECT_EQ(box.kind, ui::BoxKind::MsgBox);
    EXPECT_EQ(box.title, "Bravanto Error");
    // The name is compared with its small "u" as the handler gives it, while the display's box in
    // the test above has "frmUsers".
    EXPECT_TRUE(box.prompt.contains("In Procedure: frmusers.gkbSearch_Click."))
        << box.prompt.toStdString();
    EXPECT_EQ(rows()[0].erp, "SALES1");
}

TEST_P(UsersWindow, ImportTakesTheOldListOnce) {
    add("SALES1", "SALES1", "PROG1");
    settings::saveSetting(modGeneral::kAppName, "ConnectInfo", "APDatabase", "1");
    settings::KeyStore machine = settings::machineStore();
    const QString key = dbsetup::SlotStore::usersKey(1);
    // Name, password and program password of five old entries. SALES1 exists already, Admin is
    // reserved and one name is empty, so two are taken over: OLD1, without the blanks around it,
    // and OLD2.
    const char* users[][3] = {{"SALES1", "X", "Y"},
                              {"Admin", "A", "B"},
                              {" OLD1 ", "PW1", ""},
                              {"", "Z", "Z"},
                              {"OLD2", "PW2", "BV2"}};
    // The index starts at 0 and the entries at 1: j = 2 writes "User3", "Password3" and "BVPwd3".
    for (int j = 0; j < 5; ++j) {
        machine.setValue(key, QString("User%1").arg(j + 1), users[j][0]);
        machine.setValue(key, QString("Password%1").arg(j + 1), modGeneral::Encrypt(users[j][1]));
        machine.setValue(key, QString("BVPwd%1").arg(j + 1), modGeneral::Encrypt(users[j][2]));
    }
    frmUsers& w = open();
    press(w.gkbImport);
    // The second import finds both names stored and adds nothing, so the count stays at 1 + 2 = 3.
    press(w.gkbImport);
    const QList<Row> stored = rows();
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored[1].name, "OLD1");
    EXPECT_EQ(stored[1].erp, "PW1");
    // An empty program password is no reason to leave the user out; it is stored as empty.
    EXPECT_EQ(stored[1].program, "");
    EXPECT_EQ(stored[2].name, "OLD2");
    EXPECT_EQ(stored[2].program, "BV2");
    EXPECT_EQ(stored[2].active, 1);
    // The import does not move the window away from the user it was showing.
    EXPECT_EQ(w.lblUName->text(), "SALES1");
}

// Runs the tests of this fixture for the engines the macro supplies, as in the other two test
// programs' files.
BV_INSTANTIATE_ENGINES(UsersWindow);
