// The window's set-up from the company row and the user, the first-run prompt, and the
// settings taken again after the defaults window has changed them.
#include "WindowFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modStart.h"

#include "configure/frmDefaults.h"

#include "editbox/TeskEditbox.h"
#include "platform/erp/Session.h"
#include "platform/erpsim/Catalogue.h"
#include "platform/erpsim/Store.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/StatusBar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

namespace {

// Every feature column the set-up reads, off.
const QVariantMap kAllOff{{"Configure", 1},      {"mdShowCustItem", 0}, {"mdUseDLRange", 0},
                          {"mdEachLoc", 0},      {"mdPSSplit", 0},      {"mdTerritory", 0},
                          {"mdHideSSplit", 0},   {"mdLeadTime", 1},     {"mdQtyVerify", 1},
                          {"mdHideDiscount", 0}, {"ccDoCredit", 1},     {"mdTransSecurity", 0},
                          {"mdPickingSlip", 0},  {"mdUseAPPickSlip", 0}, {"mdConfirmation", 0},
                          {"mdUseAPConfirm", 0}};

// Works on its own copy, and insert replaces a key that is already there, so kAllOff stays as it
// is: with(kAllOff, {{"mdEachLoc", 2}}) gives the full row with that one column changed.
QVariantMap with(QVariantMap columns, const QVariantMap& changes) {
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        columns.insert(it.key(), it.value());
    return columns;
}

// Asks isHidden, not isVisible: isVisible is also false for a control whose window or tab page is
// not on screen, and most tests here never show the window. isHidden tells only whether the
// control itself was hidden.
bool shown(const QWidget* w) {
    return !w->isHidden();
}

// The Configure entries shown, by index.
QList<int> shownEntries(const std::array<QAction*, 18>& entries, int from, int to) {
    // Both ends count, and the indexes come out ascending, so an expected list has to be written
    // in ascending order to compare equal.
    QList<int> result;
    for (int i = from; i <= to; ++i)
        if (entries[std::size_t(i)]->isVisible()) result << i;
    return result;
}

// The named control of a page, or a stand-in of that name when the page has none.
template <class T> T* onPage(QWidget* page, const char* name, QGridLayout* grid, int row, int col) {
    // The search goes through all levels below the page. A control made here belongs to the page
    // and gets the name asked for, so later searches by name find it as they would a real one.
    // Without a grid it lies in no layout, and row and col are ignored.
    if (auto* found = page->findChild<T*>(QString::fromLatin1(name))) return found;
    auto* made = new T(page);
    made->setObjectName(QString::fromLatin1(name));
    if (grid) grid->addWidget(made, row, col);
    return made;
}

} // namespace

// Two roads to the settings: setUp runs the whole set-up on a freshly written row, reload changes
// single columns and has the open window take them again. Neither makes a new window, so what one
// call hid or showed is still there when the next begins, and a loop of cases also proves that
// each set-up undoes the one before.
class StartupTest : public bvtest::WindowTest {
protected:
    // The company row with these columns, the set-up run again.
    void setUp(const QVariantMap& columns) {
        // The row is written first because the set-up reads it. The lower-case s matters: this is
        // a helper called with columns, not googletest's SetUp, which runs by itself before each
        // test.
        setDefaults(columns);
        w->Set_StartupOptions();
    }
    void reload(const QVariantMap& columns) {
        // Columns not named keep their values, so successive reloads add up. A column name cannot
        // be a bound parameter and is joined into the statement; the value is bound.
        for (auto it = columns.cbegin(); it != columns.cend(); ++it)
            cnn().execute("UPDATE Defaults SET " + it.key() + " = ?", {it.value()});
        w->Reload_QuoteDefaults();
    }
};

TEST_P(StartupTest, ConfigureAndOptionsMenusFollowTheUserAndTheCompanysFeatures) {
    struct Case {
        const char* name;
        const char* user;
        QVariantMap columns;
        QList<int> configure; // entries 0-16 shown
        bool mapDetails;      // Details "Map Current Details"
    };
    // What an administrator sees with no feature on. Each administrator case appends its extra
    // entries in ascending order, as shownEntries returns them.
    const QList<int> admin{0, 1, 2, 3, 4, 5, 6, 7, 8};
    // Entry 9 comes along with any of 10 to 13. mdEachLoc counts only together with mdUseDLRange:
    // 1 adds entries 9 and 11, 2 adds 9 and 12, and 2 without the ranges adds nothing. The other
    // user gets none of 9 to 13 even with their features on, and of the quota entries 14 and 16
    // but not 15.
    const Case cases[] = {
        {"administrator, no features", "ADMIN", {}, admin, false},
        {"customer items", "ADMIN", {{"mdShowCustItem", 1}}, admin + QList<int>{9, 10}, true},
        {"location ranges", "ADMIN", {{"mdUseDLRange", 1}, {"mdEachLoc", 1}},
         admin + QList<int>{9, 11}, false},
        {"picking ranges by split", "ADMIN", {{"mdUseDLRange", 1}, {"mdEachLoc", 2}},
         admin + QList<int>{9, 12}, false},
        {"picking ranges by slips", "ADMIN", {{"mdPSSplit", 2}}, admin + QList<int>{9, 12}, false},
        {"split without ranges", "ADMIN", {{"mdEachLoc", 2}}, admin, false},
        {"territories", "ADMIN", {{"mdTerritory", 1}}, admin + QList<int>{9, 13}, false},
        {"quota variant", "ADMIN", {{"Configure", 2}}, admin + QList<int>{14, 15, 16}, false},
        {"another user, quota variant", "SALES1",
         {{"Configure", 2}, {"mdShowCustItem", 1}, {"mdTerritory", 1}, {"mdPSSplit", 2}},
         {7, 8, 14, 16}, false},
        {"another user", "SALES1", {{"mdShowCustItem", 1}}, {7, 8}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sign-on comes before the set-up, as the menus depend on the user as well as on the
        // row.
        signOnAs(c.user, c.user);
        setUp(with(kAllOff, c.columns));
        EXPECT_EQ(shownEntries(w->mnuConfigSub, 0, 16), c.configure);
        EXPECT_FALSE(w->mnuConfigSub[17]->isVisible());
        EXPECT_EQ(w->mnuDetailSub[9]->isVisible(), c.mapDetails);
        const bool administrator = QString(c.user) == "ADMIN";
        // Options entries 0 to 13 are the administrator's; 14 to 17 are shown to both users in
        // every case.
        for (int i = 0; i <= 13; ++i)
            EXPECT_EQ(w->mnuOptionsSub[std::size_t(i)]->isVisible(), administrator) << i;
        EXPECT_EQ(shownEntries(w->mnuOptionsSub, 14, 17), (QList<int>{14, 15, 16, 17}));
    }
}

TEST_P(StartupTest, AnUnconfiguredCompanyAsksTheAdministratorAndTellsOthers) {
    const QString opening = "Bravanto has not been configured.\r\n"
                            "The default Values are required in order for the\r\n"
                            "program to operate correctly.\r\n\n";
    // Territories are turned off here so that their button and menu entry, looked for after the
    // Yes run, can only come from the row as changed inside the defaults window.
    cnn().execute("UPDATE Defaults SET Configure = 0, mdTerritory = 0");
    {
        ui::ScriptedResponder boxes;
        // The answer is queued before the call because the box opens, and waits, inside
        // Set_StartupOptions.
        boxes.answer(ui::vbNo);
        w->Set_StartupOptions();
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes()[0].title, "Configuration Required");
        EXPECT_EQ(boxes.boxes()[0].prompt, opening + "Do you want to configure the defaults now?");
        // The low four bits of the flags hold the set of buttons; icon and default button lie
        // above them. With a question icon, for example, the flags would be 4 + 32 = 36, and 36 &
        // 15 is 4, vbYesNo.
        EXPECT_EQ(boxes.boxes()[0].flags & 0x0F, ui::vbYesNo);
    }
    // Yes opens the defaults window; the rest of the set-up uses what was saved there.
    {
        ui::ScriptedResponder boxes;
        // The function plays the user while the set-up waits in the defaults window: it writes the
        // row as a save would, then closes the window, without which the call below would not
        // return.
        boxes.answer(ui::vbYes).answerModal([&](QDialog& window) {
            cnn().execute("UPDATE Defaults SET Configure = 1, mdTerritory = 1");
            window.reject();
        });
        w->Set_StartupOptions();
        // The question and the defaults window are counted alike, hence two.
        EXPECT_EQ(boxes.boxes().size(), 2);
    }
    EXPECT_TRUE(shown(w->gkbTerritory));
    EXPECT_TRUE(w->mnuConfigSub[13]->isVisible());

    cnn().execute("UPDATE Defaults SET Configure = 0");
    signOnAs("SALES1", "SALES1");
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbOK);
    w->Set_StartupOptions();
    // One box and no window: the other user is told, not asked, and the defaults stay closed to
    // him.
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].title, "Configuration Required");
    EXPECT_EQ(boxes.boxes()[0].prompt,
              opening + "Please ask your Sage Accpac ERP administrator to login and\r\n"
                        "configure the defaults before you continue.");
    EXPECT_EQ(boxes.boxes()[0].flags & 0x0F, ui::vbOKOnly);
}

// The administrator's road of a new company: Yes opens the defaults window; OK without a change
// saves nothing, so the question comes back; a change saved there marks the company configured.
TEST_P(StartupTest, AnUnconfiguredCompanyIsConfiguredByTheFirstChangeSavedInItsDefaults) {
    // The days start at a known 30, so that the 45 typed later is a real change.
    cnn().execute("UPDATE Defaults SET Configure = 0, qdDaysExpire = 30");
    // Runs the set-up with Yes to the question, lets the caller act in the defaults window and
    // then presses OK there. It returns the question's title only when exactly the question and
    // one window appeared; any other count gives an empty string, which fails the caller's
    // comparison.
    const auto firstRun = [&](const std::function<void(configure::frmDefaults&)>& inDefaults) {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbYes).answerModal([&](QDialog& window) {
            // The cast is not checked at run time, so the window opened after Yes has to be the
            // defaults window.
            auto& defaults = static_cast<configure::frmDefaults&>(window);
            inDefaults(defaults);
            QTest::mouseClick(defaults.gkbOK, Qt::LeftButton);
        });
        w->Set_StartupOptions();
        return boxes.boxes().size() == 2 ? boxes.boxes()[0].title : QString();
    };
    // Nothing is changed before OK, so Configure stays 0 and the next run has to ask again.
    EXPECT_EQ(firstRun([](configure::frmDefaults&) {}), "Configuration Required");
    EXPECT_EQ(scalar("SELECT Configure FROM Defaults").toInt(), 0);
    EXPECT_EQ(firstRun([](configure::frmDefaults& defaults) {
                  // The focus goes to a box only in the active window, and the keys should reach
                  // the box as they do from a user.
                  QApplication::setActiveWindow(&defaults);
                  defaults.lmeExpire->setFocus();
                  // With the old value selected the typed digits replace it; otherwise 45 would be
                  // added to the 30.
                  defaults.lmeExpire->selectAll();
                  QTest::keyClicks(defaults.lmeExpire, "45");
              }),
              "Configuration Required");
    EXPECT_EQ(scalar("SELECT Configure FROM Defaults").toInt(), 1);
    EXPECT_EQ(scalar("SELECT qdDaysExpire FROM Defaults").toInt(), 45);

    // No answer is queued: once Configure is 1 the set-up has nothing to ask.
    ui::ScriptedResponder none;
    w->Set_StartupOptions();
    EXPECT_TRUE(none.boxes().isEmpty());
}

TEST_P(StartupTest, TransferCommandsExistOnlyWithTheRightAndWaitForAQuote) {
    // A user of Order Entry with the CREDIT profile alone. The user, the profile in this company
    // and the password all have to be stored before the sign-on below.
    erp::sim::Store& store = g_objSession->store();
    store.execute("INSERT INTO \"AS0003\" (\"USERID\",\"USERNAME\",\"DISABLED\",\"LOCKEDOUT\") "
                  "VALUES ('SALES3','Credit only',0,0)",
                  {});
    store.execute("INSERT INTO \"AS0002\" (\"USERID\",\"COMPANYID\",\"PGMID\",\"PROFILEID\") "
                  "VALUES ('SALES3','SAMINC','OE','CREDIT')",
                  {});
    store.setPassword("SALES3", "SALES3");
    const auto transferShown = [&](bool expected) {
        EXPECT_EQ(w->mnuFileTransfer->isVisible(), expected);
        // A menu's own isVisible tells whether it is popped up at the moment; whether its entry is
        // offered is told by its menuAction.
        EXPECT_EQ(w->mnuFileLog->menuAction()->isVisible(), expected);
        EXPECT_EQ(w->fh3->isVisible(), expected);
        EXPECT_EQ(w->tlbButton[6]->isVisible(), expected);
        EXPECT_EQ(w->mnuPopupSub[6]->isVisible(), expected);
        EXPECT_EQ(w->mnuPopupSub[7]->isVisible(), expected);
        // The automatic transfer entry does not depend on the right and is expected in both runs.
        EXPECT_TRUE(w->mnuFileAutoTransfer->isVisible());
    };
    signOnAs("SALES3", "SALES3");
    // mdTransSecurity is off in kAllOff; both users are tried with it on, so the two results
    // differ by the user's right alone.
    setUp(with(kAllOff, {{"mdTransSecurity", 1}}));
    EXPECT_FALSE(g_bolTransferAllow);
    transferShown(false);

    signOnAs("SALES1", "SALES1");
    setUp(with(kAllOff, {{"mdTransSecurity", 1}}));
    EXPECT_TRUE(g_bolTransferAllow);
    transferShown(true);
    // Shown is not enabled: with no quote open the commands are there but cannot be used.
    for (QAction* a : {w->mnuFileTransfer, w->tlbButton[6], w->mnuPopupSub[6], w->mnuFileLogView})
        EXPECT_FALSE(a->isEnabled());
}

// A company without its row is told in the database box; the transfer right stays as it was.
TEST_P(StartupTest, ACompanyWithoutItsDefaultsRowIsReported) {
    // Both starting values are needed: with one alone, a load that always set the right to that
    // value would pass.
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right ? "with the right" : "without it");
        g_bolTransferAllow = right;
        cnn().execute("DELETE FROM Defaults");
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK);
        w->Load_QuoteDefaults();
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_TRUE(boxes.boxes()[0].prompt.contains("frmMain.Load_QuoteDefaults"))
            << boxes.boxes()[0].prompt.toStdString();
        EXPECT_EQ(g_bolTransferAllow, right);
    }
}

// A list the sign-on failed to load is not loaded again by the window: its fill tells of the
// failure and its box stays empty, while the other lists are filled.
TEST_P(StartupTest, AListTheSignOnFailedToLoadStaysEmptyInTheWindow) {
    // The box is held as a pointer to a member, not as a widget, because the loop replaces the
    // window: each use looks the box up in the window of that moment.
    const struct {
        const char* table;
        void (*load)(bool);
        QComboBox* frmMain::*box;
    } lists[] = {
        {"QuoteStatus", modGeneral::Get_QuoteStatus, &frmMain::cboStatus},
        {"QuoteType", modGeneral::Get_QuoteType, &frmMain::cboType},
        {"QuoteConfidence", modGeneral::Get_QuoteConfid, &frmMain::cboConfidence},
        {"Reason", modGeneral::Get_Reasons, &frmMain::cboReason},
    };
    // QuoteStatus gets no row here; the check that the other lists are filled relies on its having
    // some already.
    addRow("QuoteType", {{"qtName", "Service"}});
    addRow("QuoteConfidence", {{"qcName", "High"}});
    addRow("Reason", {{"reCode", "LATE"}});
    // All four lists are loaded well first, so that only the one broken in a round can be empty.
    for (const auto& list : lists)
        list.load(false);
    for (const auto& list : lists) {
        SCOPED_TRACE(list.table);
        const QString table = QString::fromLatin1(list.table);
        // With its table renamed away the list's query fails, which the load reports in one box.
        cnn().execute("ALTER TABLE " + table + " RENAME TO " + table + "Away");
        {
            ui::ScriptedResponder boxes;
            boxes.answer(ui::vbOK);
            list.load(false); // as the sign-on loads it
            EXPECT_EQ(boxes.boxes().size(), 1);
        }
        // The table is back before the window is made. A window that read the list itself would
        // now succeed and fill the box, so an empty box proves that it used the failed load.
        cnn().execute("ALTER TABLE " + table + "Away RENAME TO " + table);
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK);
        // The old window is destroyed before the new one is built; assigning alone would have both
        // alive for a time. The responder already stands, since the constructor raises the box.
        w.reset();
        w = std::make_unique<frmMain>();
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_TRUE(boxes.boxes()[0].prompt.contains("modGeneral.Load_Options"))
            << boxes.boxes()[0].prompt.toStdString();
        EXPECT_EQ((w.get()->*list.box)->count(), 0);
        for (const auto& other : lists)
            if (&other != &list) EXPECT_GT((w.get()->*other.box)->count(), 0) << other.table;
        // Loads the list properly again, so the next round starts with all four filled.
        list.load(false);
    }
}

TEST_P(StartupTest, OrderReportCommandsAndTheOrderFrameFollowTheOwnDocuments) {
    struct Case {
        const char* name;
        QVariantMap columns;
        bool menu, checklist, pickSlip, confirm;
    };
    // A document counts as the program's own when its feature is on and its second column is 1;
    // with 2 there, neither menu entry nor check box appears.
    const QVariantMap ownSlip{{"mdPickingSlip", 1}, {"mdUseAPPickSlip", 1}};
    const QVariantMap ownConfirm{{"mdConfirmation", 1}, {"mdUseAPConfirm", 1}};
    const Case cases[] = {
        {"none", {}, false, false, false, false},
        {"the program prints none itself",
         {{"mdPickingSlip", 1}, {"mdUseAPPickSlip", 2}, {"mdConfirmation", 1}, {"mdUseAPConfirm", 2}},
         false, false, false, false},
        {"checklist only", {{"mdUseDLRange", 1}}, true, true, false, false},
        {"own confirmation", ownConfirm, true, false, false, true},
        {"own picking slip", ownSlip, true, false, true, false},
        {"all three", with(with(ownSlip, ownConfirm), {{"mdUseDLRange", 1}}), true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setUp(with(kAllOff, c.columns));
        EXPECT_EQ(w->mnuFilePrintOrder->menuAction()->isVisible(), c.menu);
        EXPECT_EQ(w->mnuReportSub[7]->isVisible(), c.menu);
        EXPECT_EQ(w->mnuReportSub[17]->isVisible(), c.menu);
        // An entry keeps its own visible flag when the menu around it is hidden, so the flags mean
        // something only while the menu is shown. For the same reason the two checks below are
        // joined with c.menu.
        if (c.menu) {
            EXPECT_EQ(w->mnuFilePrintOrderChecklist->isVisible(), c.checklist);
        }
        EXPECT_EQ(w->mnuFilePrintOrderPickSlip->isVisible() && c.menu, c.pickSlip);
        EXPECT_EQ(shown(w->chkPickSlip), c.pickSlip);
        EXPECT_EQ(w->mnuFilePrintOrderConfirm->isVisible() && c.menu, c.confirm);
        EXPECT_EQ(shown(w->chkConfirm), c.confirm);
        // The frame holds only the slip and confirmation boxes: "checklist only" shows the menu
        // but not the frame.
        EXPECT_EQ(shown(w->fraOrder), c.pickSlip || c.confirm);
    }
}

TEST_P(StartupTest, CreditAndQuotaRowGoesAndTheTabsMoveUpWhenNeitherIsUsed) {
    // A fixed size and a shown window are needed because positions are compared, and the layout
    // gives them only to a window on screen.
    w->resize(1000, 760);
    w->show();
    const auto tabTop = [&] {
        // A hidden row moves its neighbours only when the posted layout events have run, so they
        // are run before the position is read.
        QApplication::processEvents();
        return w->sstMain->geometry().top();
    };
    setUp(kAllOff);
    const int withCredit = tabTop();
    for (QWidget* c : {(QWidget*)w->lblCreditCaption, (QWidget*)w->lblCredit,
                       (QWidget*)w->gkbCreditInfo, (QWidget*)w->lblMain[4]})
        EXPECT_TRUE(shown(c));
    EXPECT_FALSE(w->mnuFileCreditNote->isVisible());

    setUp(with(kAllOff, {{"ccDoCredit", 0}}));
    for (QWidget* c : {(QWidget*)w->lblCreditCaption, (QWidget*)w->lblCredit,
                       (QWidget*)w->gkbCreditInfo, (QWidget*)w->lblMain[4], (QWidget*)w->lblQuota,
                       (QWidget*)w->gkbQuota})
        EXPECT_FALSE(shown(c));
    // A smaller top is higher on the window: the tabs have taken the place of the row.
    EXPECT_LT(tabTop(), withCredit);

    setUp(with(kAllOff, {{"ccDoCredit", 0}, {"Configure", 2}}));
    EXPECT_TRUE(w->mnuFileCreditNote->isVisible());
    // The credit check turned on again by the defaults window brings the row back.
    reload({{"ccDoCredit", 1}, {"Configure", 1}});
    EXPECT_TRUE(shown(w->lblCredit));
    // The position is exactly the first one, so the row came back at its full height.
    EXPECT_EQ(tabTop(), withCredit);
}

// The window carries the program's title with the company's name, and the program's icon.
TEST_P(StartupTest, TheWindowCarriesTheProgramsCaptionAndIcon) {
    EXPECT_EQ(w->windowTitle(), modStart::kProgramTitle + ": " +
                                    currentSession().company().name.trimmed() + " - Quotes");
    EXPECT_FALSE(w->windowIcon().isNull());
}

TEST_P(StartupTest, SetUpLeavesAnEmptyWindowWithoutQuoteCommandsOrPendingChanges) {
    const int id = addQuote("SU-1");
    // An open quote turns the commands on, and the steps below change the page, a tab and the
    // scroll bar, so the set-up has something to put back in each check. The change flags are
    // cleared so that no edit is pending when it runs.
    w->Get_QuoteInfo(true, id, QString());
    ASSERT_TRUE(w->mnuFileDelete->isEnabled());
    w->sstMain->setCurrentIndex(1);
    w->m_bolQuoteChanged = w->m_bolDetailChanged = w->m_bolChargeChanged = w->m_bolLostChanged =
        false;
    w->sstMain->setTabVisible(5, true);
    w->vsbMain->show();
    setUp(with(kAllOff, {{"mdHideSSplit", 1}, {"mdTerritory", 0}}));
    for (QAction* a : {w->mnuPopDetSub[3], w->mnuDetailSub[6], w->mnuFileReviseCurrent,
                       w->mnuFileCancel, w->mnuFileDelete, w->mnuFileClose})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    EXPECT_EQ(w->sstMain->currentIndex(), 0);
    for (int tab : {4, 5, 7})
        EXPECT_FALSE(w->sstMain->isTabVisible(tab)) << tab;
    EXPECT_FALSE(shown(w->vsbMain));
    EXPECT_FALSE(shown(w->gkbTerritory));
    EXPECT_EQ(w->m_intCommentBoxes, -1);
    QVariant today = QDate::currentDate();
    // Asked first because two empty texts would also compare equal below.
    EXPECT_FALSE(w->pdsMain->panelText(3).isEmpty());
    EXPECT_EQ(w->pdsMain->panelText(3), modGeneral::Display_Date(today));

    // The next company's set-up brings back what this one hid; the quota variant's grid keeps
    // its discount columns hidden.
    setDefaults(with(kAllOff, {{"mdTerritory", 1}, {"Configure", 2}}));
    // The form is reset before the set-up runs again, as for a change of company in the same
    // window.
    w->Reset_MainForm();
    w->Set_StartupOptions();
    EXPECT_TRUE(w->sstMain->isTabVisible(4));
    EXPECT_TRUE(shown(w->gkbTerritory));
    // The row leaves mdHideDiscount at 0, so it is Configure 2 that hides columns 14 and 15. It
    // leaves column 16, which mdHideDiscount would hide too.
    EXPECT_EQ(w->msfgMain->ColWidth(14), 0);
    EXPECT_EQ(w->msfgMain->ColWidth(15), 0);
    EXPECT_GT(w->msfgMain->ColWidth(16), 0);
}

TEST_P(StartupTest, HiddenColumnsComeBackAtTheirWidthsWhenTheSettingIsTurnedOff) {
    // Three settings rule the six columns: mdShowCustItem column 4, mdQtyVerify 7 and 8,
    // mdHideDiscount 14 to 16. A hidden column is one of width 0, so its old width has to be known
    // from elsewhere when it returns.
    setUp(with(kAllOff, {{"mdHideDiscount", 1}, {"mdShowCustItem", 0}, {"mdQtyVerify", 0}}));
    for (int c : {4, 7, 8, 14, 15, 16})
        EXPECT_EQ(w->msfgMain->ColWidth(c), 0) << c;
    reload({{"mdHideDiscount", 0}, {"mdShowCustItem", 1}, {"mdQtyVerify", 1}});
    // Widths are in twips, 1440 to the inch: at 96 dots per inch 1230 twips are 1230 / 15 = 82
    // pixels.
    const std::pair<int, int> widths[] = {{4, 1230}, {7, 900}, {8, 900},
                                          {14, 1110}, {15, 1380}, {16, 1305}};
    for (const auto& [column, width] : widths)
        EXPECT_EQ(w->msfgMain->ColWidth(column), width) << column;
    EXPECT_TRUE(w->mnuConfigSub[10]->isVisible());
    EXPECT_TRUE(w->mnuDetailSub[9]->isVisible());
    EXPECT_TRUE(w->mnuConfigSub[9]->isVisible());
    reload({{"mdHideDiscount", 1}, {"mdShowCustItem", 0}});
    // Columns 7 and 8 are not in this list, as mdQtyVerify is still on from the reload before.
    for (int c : {4, 14, 15, 16})
        EXPECT_EQ(w->msfgMain->ColWidth(c), 0) << c;
    EXPECT_FALSE(w->mnuConfigSub[10]->isVisible());
    // Entry 9 goes with the last of the features that show it.
    EXPECT_FALSE(w->mnuConfigSub[9]->isVisible());
}

TEST_P(StartupTest, ReloadKeepsTheOpenQuoteAndShowsOptionalFieldsOnlyForKnownReleases) {
    const int id = addQuote("SU-2");
    w->Get_QuoteInfo(true, id, QString());
    // The text is in the box but not in the database, so a reload that read the quote again would
    // wipe it out.
    w->txtDesc->setText("typed, not saved");
    w->m_bolQuoteChanged = true;
    struct Case {
        const char* release;
        int optionalFields;
        bool shown;
    };
    const Case cases[] = {{"60A", 1, true}, {"52A", 1, true}, {"60A", 0, false}, {"51A", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.release);
        // The release is set straight on the window, and only the reload runs; no new sign-on or
        // window is needed.
        w->m_strOEVersion = c.release;
        reload({{"mdOptFieldsOE", c.optionalFields}});
        EXPECT_EQ(w->sstMain->isTabVisible(3), c.shown);
        EXPECT_EQ(w->mnuFileOF->menuAction()->isVisible(), c.shown);
        EXPECT_EQ(w->f7->isVisible(), c.shown);
        EXPECT_EQ(w->mnuOptionsSub[8]->isVisible(), c.shown);
    }
    EXPECT_EQ(w->txtDesc->text(), "typed, not saved");
    EXPECT_TRUE(w->m_bolQuoteChanged);
    EXPECT_TRUE(w->txtDesc->isEnabled());
    EXPECT_EQ(g_udtQuote.QuoteID, id);
}

// At load the release of Order Entry lays out the optional fields: "52A" keeps the Options
// entry whatever the company says, the later ones keep it only while the company uses them.
TEST_P(StartupTest, TheLoadLaysOutTheOptionalFieldsByTheOrderEntryRelease) {
    // Compare the reload above: with "52A" and the fields in use it shows the File entry, while
    // the load leaves it out. An unknown, empty release shows nothing even when the company uses
    // the fields.
    const struct {
        const char* release;
        int optionalFields;
        bool tab, fileEntry, optionsEntry;
    } cases[] = {{"52A", 0, false, false, true},
                 {"52A", 1, true, false, true},
                 {"60A", 0, false, false, false},
                 {"60A", 1, true, true, true},
                 {"", 1, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.release).arg(c.optionalFields).toStdString());
        g_objSession->store().setRelease("OE", c.release);
        signOnAs("ADMIN", "ADMIN"); // the releases are read at sign-on
        // The column has to be set before the next line, because the layout tested here happens
        // while the window is constructed.
        cnn().execute("UPDATE Defaults SET mdOptFieldsOE = ?", {c.optionalFields});
        w = std::make_unique<frmMain>();
        EXPECT_EQ(w->sstMain->isTabVisible(3), c.tab);
        EXPECT_EQ(w->mnuFileOF->menuAction()->isVisible(), c.fileEntry);
        EXPECT_EQ(w->mnuOptionsSub[8]->isVisible(), c.optionsEntry);
    }
}

TEST_P(StartupTest, TheTotalsFrameClosesUpWithoutDiscountsAndThePhoneBoxFollowsTheFormat) {
    QWidget* totals = w->sstMain->widget(6);
    auto* frame = totals->findChild<QGroupBox*>("fraTotal");
    // Builds the frame only when the page has none, with the names the checks below search for;
    // named() has to find each of them, as its result is used without a test for null.
    if (!frame) {
        frame = new QGroupBox(totals);
        frame->setObjectName("fraTotal");
        auto* grid = new QGridLayout(frame);
        grid->addWidget(new QLabel("Discount", frame), 0, 0);
        grid->addWidget(new QLabel("Net Amount", frame), 1, 0);
        grid->addWidget(new QLabel("Taxes", frame), 2, 0);
        onPage<QLineEdit>(frame, "lmeDiscPercent", grid, 0, 1);
        onPage<QLineEdit>(frame, "lmeDiscount", grid, 0, 2);
        onPage<QLabel>(frame, "lblNetAmount", grid, 1, 2);
        onPage<QLabel>(frame, "lblTotalTax", grid, 2, 2);
    }
    const auto named = [&](const char* name) { return frame->findChild<QWidget*>(name); };
    const auto discountsShown = [&](bool expected) {
        for (const char* name : {"lmeDiscPercent", "lmeDiscount", "lblNetAmount"})
            EXPECT_EQ(shown(named(name)), expected) << name;
        // The tax total is no discount field and stays in both states, while the net amount goes
        // with the discount boxes.
        EXPECT_TRUE(shown(named("lblTotalTax")));
    };
    setUp(with(kAllOff, {{"mdHideDiscount", 1}}));
    discountsShown(false);
    reload({{"mdHideDiscount", 0}});
    discountsShown(true);

    QWidget* rejected = w->sstMain->widget(7);
    auto* plain = onPage<QLineEdit>(rejected, "txtPhone", nullptr, 0, 0);
    auto* masked = onPage<QLineEdit>(rejected, "mebPhone", nullptr, 0, 0);
    for (int format : {1, 0}) {
        SCOPED_TRACE(format);
        g_objSession->store().updateOnlyRecord(*erp::sim::Catalogue::instance().view("CS0001"),
                                               {{"PHONEFMT", format}});
        // The phone format lies in the company's ERP record, not in the Defaults row, so a new
        // sign-on follows the change before the set-up runs.
        signOnAs("ADMIN", "ADMIN");
        setUp(kAllOff);
        // Exactly one of the two boxes is shown: the masked one for format 1, the plain one for 0.
        EXPECT_EQ(shown(masked), format == 1);
        EXPECT_EQ(shown(plain), format == 0);
    }
}

// TEST_P only defines the tests; they run once for each parameter given here, and without this
// line none of the bodies above would be run.
BV_INSTANTIATE_ENGINES(StartupTest);
