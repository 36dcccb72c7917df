// The company and user switch of the running program.
#include "ShellFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/creditnote/frmCNote.h"
#include "bravanto/quotewindow/frmMain.h"
#include "bravanto/shell/frmSwitch.h"
#include "bravanto/shell/modGeneral_settings.h"
#include "editbox/TeskEditbox.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/MsgBox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <functional>

using namespace shelltest;

namespace {
// Real key events are used and not setText, because OK becomes available through a key in the
// password box. The password therefore has to come last.
void typeAndPress(frmSwitch& w, const QString& user, const QString& password) {
    w.lmeUser->clear();
    w.lmeUser->setFocus();
    QTest::keyClicks(w.lmeUser, user);
    w.lmePassword->clear();
    w.lmePassword->setFocus();
    QTest::keyClicks(w.lmePassword, password);
    // A failure here leaves this helper only; the calling test goes on.
    ASSERT_TRUE(w.gkbOK->isEnabled());
    w.gkbOK->click();
}
} // namespace

// Each test signs on as ADMIN first and then works the switch window from inside a queued
// callback.
class Switch : public SignOnTest {};

TEST_P(Switch, WrongPasswordLeavesTheProgramSignedOnThenTheRightOneSwitches) {
    frmMain* main = signOnAdmin();
    ASSERT_NE(main, nullptr);
    // Kept for comparing addresses only. After a successful switch it must not be followed, since
    // the session behind it may be gone.
    erp::Session* before = g_objSession.get();
    // The callback runs while the menu handler below is waiting for the dialog. What it captures
    // by reference is still alive then, because the handler returns before the test ends.
    responder().answerModal([&](QDialog& d) {
        settle(); // the window's activation fills its list
        auto& w = static_cast<frmSwitch&>(d);
        // The company's name ends with its own full stop.
        EXPECT_EQ(w.lblInfo->text(), "Change Users within Sample Industries Inc.");
        EXPECT_EQ(w.lblCompany->text(), " " + demoCompanyId());
        // Changing the user keeps the company: the list is hidden but still has the current
        // company selected, and the label shows it.
        EXPECT_FALSE(w.cboDatabase->isVisible());
        EXPECT_EQ(w.cboDatabase->currentText(), demoCompanyId());
        typeAndPress(w, "SALES1", "WRONG");
        EXPECT_TRUE(w.isVisible());
        // A refused sign-on switches OK off again. The next typeAndPress relies on typing to bring
        // it back.
        EXPECT_FALSE(w.gkbOK->isEnabled());
        // Still signed on as before.
        EXPECT_EQ(g_objSession.get(), before);
        EXPECT_TRUE(g_cnnBV && g_cnnBV->isOpen());
        // SALES2 stands for the second refusal, an inactive user, which gets a warning of its own
        // and leaves the session alone too.
        typeAndPress(w, "SALES2", "SALES2");
        EXPECT_EQ(g_objSession.get(), before);
        typeAndPress(w, "SALES1", "SALES1");
    });
    // One answer for each warning, in the order the attempts in the callback cause them.
    responder().answer(ui::vbOK).answer(ui::vbOK);
    main->mnuFileUser_Click();
    EXPECT_EQ(titles(), QStringList({"Warning - Invalid Password", "Warning - Inactive User"}));
    EXPECT_TRUE(main->m_bolSwitch);
    ASSERT_TRUE(g_objSession && g_objSession->isSignedOn());
    EXPECT_EQ(g_objSession->userId(), "SALES1");
    EXPECT_TRUE(g_cnnBV && g_cnnBV->isOpen());
    // This entry opens the users window, which SALES1 is not offered.
    EXPECT_FALSE(main->mnuConfigSub[0]->isVisible());
    EXPECT_TRUE(main->isVisible());
    // The switch replaces the session under an open quote window; it must not count as an end of
    // the program.
    EXPECT_EQ(processEnds(), 0);
}

// As in the sign-on window, Tab into the password box offers no OK; a key typed there does.
TEST_P(Switch, OnlyAKeyTypedInThePasswordBoxOffersOK) {
    frmMain* main = signOnAdmin();
    ASSERT_NE(main, nullptr);
    responder().answerModal([](QDialog& d) {
        settle();
        auto& w = static_cast<frmSwitch&>(d);
        w.lmeUser->setFocus();
        QTest::keyClicks(w.lmeUser, "SALES1");
        // Filling the box by code sends no key, so whatever enables OK below must come from the
        // focus or from the key press.
        w.lmePassword->setText("SALES1");
        pressTab(w.lmeUser);
        // Without the focus in the password box the next check would pass for the wrong reason.
        ASSERT_TRUE(w.lmePassword->hasFocus());
        EXPECT_FALSE(w.gkbOK->isEnabled());
        // End changes no text, which shows that the key press itself counts and not a change of
        // the content.
        QTest::keyClick(w.lmePassword, Qt::Key_End);
        EXPECT_TRUE(w.gkbOK->isEnabled());
        w.gkbClose->click();
    });
    main->mnuFileUser_Click();
    EXPECT_FALSE(main->m_bolSwitch);
}

TEST_P(Switch, AWrongPasswordThenEscapeIsNoSwitch) {
    frmMain* main = signOnAdmin();
    ASSERT_NE(main, nullptr);
    erp::Session* before = g_objSession.get();
    responder().answerModal([](QDialog& d) {
        settle();
        auto& w = static_cast<frmSwitch&>(d);
        typeAndPress(w, "SALES1", "WRONG");
        // This way out does not pass through the Close button's handler, so the failed attempt
        // before it must not leave m_bolSwitch set.
        w.reject(); // Escape or the title bar, not Close
    });
    responder().answer(ui::vbOK);
    main->mnuFileUser_Click();
    EXPECT_EQ(titles(), QStringList({"Warning - Invalid Password"}));
    EXPECT_FALSE(main->m_bolSwitch);
    EXPECT_EQ(g_objSession.get(), before);
    EXPECT_EQ(g_objSession->userId(), "ADMIN");
}

TEST_P(Switch, CloseLeavesEverythingAsItWas) {
    frmMain* main = signOnAdmin();
    ASSERT_NE(main, nullptr);
    erp::Session* before = g_objSession.get();
    responder().answerModal([](QDialog& d) {
        settle();
        static_cast<frmSwitch&>(d).gkbClose->click();
    });
    main->mnuFileCompany_Click();
    EXPECT_FALSE(main->m_bolSwitch);
    // The address is unchanged, so the session was kept and not closed and opened again.
    EXPECT_EQ(g_objSession.get(), before);
}

TEST_P(Switch, CompanySwitchSignsOnAgainAndChecksRowOneOfDefaults) {
    frmMain* main = signOnAdmin();
    ASSERT_NE(main, nullptr);
    {
        // The query lives in a block of its own, so its connection is let go before the program
        // works on the table.
        QSqlQuery q(db().openQt());
        // Row 1 now names another company than the one signed on to, which is what brings up
        // "Incorrect Database" after the switch.
        ASSERT_TRUE(q.exec("UPDATE Defaults SET Company = 'OTHER' WHERE DefaultID = 1"));
    }
    settings::saveSetting(modGeneral::kAppName, "ConnectInfo", "Save", "True");
    responder().answerModal([&](QDialog& d) {
        settle();
        auto& w = static_cast<frmSwitch&>(d);
        // The reverse of the user switch: here the list is shown and the fixed company label is
        // hidden.
        EXPECT_EQ(w.lblInfo->text(), "Change your Company.");
        EXPECT_TRUE(w.cboDatabase->isVisible());
        EXPECT_FALSE(w.lblCompany->isVisible());
        typeAndPress(w, "ADMIN", "ADMIN");
    });
    // The three answers are used up in the order the boxes appear, so a change in the order of the
    // checks after a switch breaks this test.
    responder().answer(ui::vbNo); // "Incorrect Database": go on with it
    responder().answer(ui::vbOK); // the company has no row of its own: told
    responder().answer(ui::vbNo); // "Configuration Required": not now
    main->mnuFileCompany_Click();
    EXPECT_TRUE(titles().contains("Incorrect Database"));
    // Only the last two titles are compared: with three recorded, mid(1) gives the second and
    // third.
    EXPECT_EQ(titles().mid(titles().size() - 2),
              QStringList({"ADO Database Error", "Configuration Required"}));
    EXPECT_TRUE(main->m_bolSwitch);
    EXPECT_EQ(g_objSession->userId(), "ADMIN");
    EXPECT_EQ(processEnds(), 0);
    // With "Save" on, the typed password is kept scrambled for the next sign-on.
    EXPECT_EQ(
        modGeneral::Decrypt(settings::getSetting(modGeneral::kAppName, "Database1", "SavedPWD")),
        "ADMIN");
}

// After a company or user switch the empty quote window shows a new quote's expiry date: today
// plus the company's days, as New gives it.
TEST_P(Switch, TheEmptyWindowAfterASwitchShowsTheCompanysExpiryDate) {
    {
        QSqlQuery q(db().openQt());
        // No WHERE, so the 45 days hold for whichever row the program reads. It is done before the
        // sign-on, so the value is in force from the start.
        ASSERT_TRUE(q.exec("UPDATE Defaults SET qdDaysExpire = 45"));
    }
    frmMain* main = signOnAdmin();
    ASSERT_NE(main, nullptr);
    const QString today = main->lmeShip->text();
    main->mnuFileNew_Click();
    const QString expiry = main->lmeExpiry->text();
    // If the expiry date were equal to today, a window that lost the company's days would still
    // pass the checks below.
    ASSERT_NE(expiry, today);
    main->Reset_MainForm();
    ASSERT_EQ(main->lmeExpiry->text(), expiry);
    // Both switches share one loop. The second starts from the session the first one left, so the
    // order is ADMIN again and then SALES1.
    const struct {
        const char* name;
        std::function<void()> run;
        const char* user;
    } switches[] = {
        {"company", [main] { main->mnuFileCompany_Click(); }, "ADMIN"},
        {"user", [main] { main->mnuFileUser_Click(); }, "SALES1"},
    };
    for (const auto& sw : switches) {
        SCOPED_TRACE(sw.name);
        const QString user = QString::fromLatin1(sw.user);
        responder().answerModal([&](QDialog& d) {
            settle();
            // These demo users have their own name as password, so one text serves for both boxes.
            typeAndPress(static_cast<frmSwitch&>(d), user, user);
        });
        sw.run();
        // On failure the titles of the boxes tell which message stopped the switch.
        ASSERT_TRUE(main->m_bolSwitch) << titles().join(", ").toStdString();
        EXPECT_EQ(main->lmeExpiry->text(), expiry);
    }
}

// The credit notes stand on their own, beside the quote window rather than owned by it; a switch
// of company and the program's end still close them.
TEST_P(Switch, TheCreditNotesHaveNoOwnerAndCloseAtACompanySwitchAndAtTheEnd) {
    frmMain* main = signOnAdmin();
    ASSERT_NE(main, nullptr);
    // Opens the credit notes and returns the visible window, or null. The return type is spelled
    // out because the two return statements have different types. QPointer turns null when the
    // window is deleted.
    const auto creditNotes = [main]() -> QPointer<frmCNote> {
        main->mnuFileCreditNote->trigger();
        settle();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* note = qobject_cast<frmCNote*>(window); note && note->isVisible())
                return note;
        return nullptr;
    };
    QPointer<frmCNote> note = creditNotes();
    ASSERT_TRUE(note);
    EXPECT_EQ(note->parentWidget(), nullptr);
    responder().answerModal([&](QDialog& d) {
        settle();
        typeAndPress(static_cast<frmSwitch&>(d), "ADMIN", "ADMIN");
    });
    main->mnuFileCompany_Click();
    ASSERT_TRUE(main->m_bolSwitch) << titles().join(", ").toStdString();
    settle();
    // Passes whether the window was deleted or merely hidden, since the pointer is tested before
    // it is used.
    EXPECT_FALSE(note && note->isVisible());

    // The first window went with the switch, so a second one is opened to see the program's end
    // close it.
    note = creditNotes();
    ASSERT_TRUE(note);
    main->mnuFileExit->trigger();
    settle();
    EXPECT_FALSE(note && note->isVisible());
    EXPECT_EQ(processEnds(), 1);
}

// Runs the tests of this fixture for the engines the macro supplies.
BV_INSTANTIATE_ENGINES(Switch);
