// The quote status box: each move of the workflow, the rejected-quote confirmation, the hold
// check on reopening and the moves a user without the right may not make.
#include "WindowFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"

#include "editbox/TeskEditbox.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

// Opens stored quotes in the quote window, moves the status box as a user would and checks what
// the window then allows. A test stores a quote with addQuote, opens it with Get_QuoteInfo and
// picks a status through choose; the outcome is read from shown(), the controls' enabled state and
// the shared record g_udtQuote. Message boxes are answered by a ScriptedResponder, whose answers
// must be queued before the step that raises them. The suite is parameterised, so each test runs
// once per instantiated database engine.
class StatusTest : public bvtest::WindowTest {
protected:
    // The status must already be in the box: for an unknown id findData gives -1 and the selection
    // is cleared. Choosing the status already shown changes no index, so Qt sends no change
    // signal.
    void choose(int statusId) { w->cboStatus->setCurrentIndex(w->cboStatus->findData(statusId)); }
    int shown() const { return w->cboStatus->currentData().toInt(); }
};

TEST_P(StatusTest, EachMoveFromAnOpenQuoteSetsTheWindowItsStatusAllows) {
    addRow("QuoteStatus", {{"qsName", "Waiting"}, {"qsCode", "WAIT"}, {"qsDescription", "w"}});
    const int added = scalar("SELECT MAX(QuoteStatusID) FROM QuoteStatus").toInt();
    // The new status has to be in the table before the lists are loaded again, or choose(added)
    // below would find no entry for it.
    modGeneral::Get_QuoteStatus(false);
    w->Set_StartupOptions();
    struct Move {
        const char* name;
        int status;
        bool editable, transfer;
    };
    // Only "revised" leaves both editing and transfer open; a status the company added itself
    // stays editable but cannot be transferred.
    const Move moves[] = {
        {"transferred", 2, false, false},       {"expired", 4, false, false},
        {"on hold", 6, false, false},           {"revised", 5, true, true},
        {"another status", added, true, false},
    };
    const int id = addQuote("ST-1");
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        // Nothing is saved in this loop, so opening the same quote again starts each move from the
        // stored status 1. The assertion after it proves that the lock left by the move before,
        // such as "on hold", is gone.
        w->Get_QuoteInfo(true, id, QString());
        ASSERT_TRUE(w->txtDesc->isEnabled());
        choose(m.status);
        EXPECT_EQ(shown(), m.status);
        EXPECT_EQ(w->txtDesc->isEnabled(), m.editable);
        EXPECT_EQ(w->mnuFileTransfer->isEnabled(), m.transfer);
        EXPECT_FALSE(w->sstMain->isTabVisible(7));
        EXPECT_TRUE(w->mnuFileSave->isEnabled());
        EXPECT_TRUE(w->m_bolQuoteChanged);
        // The chosen status reaches the record only when the quote is saved.
        EXPECT_EQ(g_udtQuote.QuoteStatusID, 1);
    }
}

TEST_P(StatusTest, RejectingAsksAndNeedsAReasonList) {
    const int id = addQuote("REJ-1");
    w->Get_QuoteInfo(true, id, QString());
    {
        // Each responder lives in its own block, so its box count starts at zero for that attempt.
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbNo);
        choose(3);
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes()[0].prompt, "Are you sure that the Quote has been Rejected?");
    }
    // Answering No puts the box back to 1, and that step back must not count as a change to the
    // quote.
    EXPECT_EQ(shown(), 1);
    EXPECT_FALSE(w->m_bolQuoteChanged);
    EXPECT_TRUE(w->mnuFileSave->isEnabled());

    cnn().execute("DELETE FROM Reason");
    modGeneral::Get_Reasons(false);
    {
        ui::ScriptedResponder boxes;
        // Yes confirms the rejection, but with no reasons loaded a second box follows; No to that
        // one leaves the quote open.
        boxes.answer(ui::vbYes).answer(ui::vbNo);
        choose(3);
        ASSERT_EQ(boxes.boxes().size(), 2);
        EXPECT_EQ(boxes.boxes()[1].title, "Rejected Quote");
    }
    EXPECT_EQ(shown(), 1);

    addRow("Reason", {{"reCode", "PRICE"}, {"reDescription", "Too dear"}});
    modGeneral::Get_Reasons(false);
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbYes);
    choose(3);
    EXPECT_EQ(shown(), 3);
    EXPECT_TRUE(w->sstMain->isTabVisible(7));
    EXPECT_EQ(w->sstMain->currentIndex(), 7);
    // Rejection locks the quote's own fields while the notes on the lost quote, on the tab now
    // shown, stay open for entry.
    EXPECT_FALSE(w->txtDesc->isEnabled());
    EXPECT_TRUE(w->txtLostNotes->isEnabled());
    EXPECT_FALSE(w->lblDateLost->text().trimmed().isEmpty());
    ASSERT_TRUE(g_rsLostDetail.isOpen());
    EXPECT_EQ(g_rsLostDetail.field("QuoteID").toInt(), id);
    EXPECT_EQ(g_rsLostDetail.field("ldDateLost").toDate(), QDate::currentDate());
}

TEST_P(StatusTest, ReopeningAQuoteOfACustomerNowOnHoldPutsItOnHold) {
    const int id = addQuote("HOLD-1", {{"AccPacID", "1190"}, {"QuoteStatusID", 4}});
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbOK).answer(ui::vbOK);
    // Opening checks the hold flag once, and choosing Open checks it again.
    w->Get_QuoteInfo(true, id, QString());
    EXPECT_EQ(g_udtQuote.QuoteStatusID, 6);
    // Opening has already set the record to 6. Putting it back to 4 makes sure that the 6 expected
    // below comes from the second check and is not left over from the first.
    g_udtQuote.QuoteStatusID = 4;
    choose(1);
    ASSERT_EQ(boxes.boxes().size(), 2);
    EXPECT_EQ(boxes.boxes()[1].title, "Quote On Hold");
    EXPECT_EQ(g_udtQuote.QuoteStatusID, 6);
    EXPECT_EQ(shown(), 6);
    EXPECT_FALSE(w->txtDesc->isEnabled());
    EXPECT_FALSE(w->mnuFileTransfer->isEnabled());
}

// A rejected quote goes back to Open for any user; a transferred one only for the
// administrator, since it would be transferred a second time.
// A hold the ERP put on the customer since the quote was stored is found as the quote is
// opened by its number, and the next save stores it; opened again, the quote asks nothing.
TEST_P(StatusTest, AHoldFoundOnOpeningIsStoredByTheNextSave) {
    addQuote("HOLD-2", {{"AccPacID", "1190"}});
    showWindow();
    const auto openByNumber = [&] {
        w->txtQuote->setFocus();
        // Selecting the whole text lets the typed number replace the one left from the earlier
        // opening, since this runs twice.
        w->txtQuote->selectAll();
        QTest::keyClicks(w->txtQuote, "HOLD-2");
        QTest::keyClick(w->txtQuote, Qt::Key_Return);
    };
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK);
        openByNumber();
        EXPECT_EQ(bvtest::boxTitles(boxes), QStringList{"Quote On Hold"});
    }
    EXPECT_EQ(shown(), 6);
    EXPECT_TRUE(w->m_bolQuoteChanged);
    // Triggering a disabled action does nothing in Qt, so without this check a missing save would
    // only show up as wrong values in the database.
    ASSERT_TRUE(w->mnuFileSave->isEnabled());
    w->mnuFileSave->trigger();
    EXPECT_EQ(scalar("SELECT QuoteStatusID FROM Quote WHERE QuoteNumber = 'HOLD-2'").toInt(), 6);
    EXPECT_EQ(scalar("SELECT quOnHold FROM Quote WHERE QuoteNumber = 'HOLD-2'").toInt(), 1);
    // No answer is queued here, because closing the saved quote and opening it again must raise no
    // box.
    ui::ScriptedResponder boxes;
    w->mnuFileClose->trigger();
    openByNumber();
    EXPECT_TRUE(boxes.boxes().isEmpty()) << bvtest::boxTitles(boxes).join(", ").toStdString();
    EXPECT_FALSE(w->m_bolQuoteChanged);
}

// Opening asks the ERP about the customer's hold unless the quote stores the hold already, or,
// with the credit check on, stores the customer over its credit.
TEST_P(StatusTest, OpeningChecksTheHoldOnlyWhereTheStoredFlagsLeaveItOpen) {
    struct Case {
        const char* number;
        int status;
        bool onHold;
        int credit;
        bool overCredit;
        bool asks;
    };
    // HF-2 shows that status 6 without the stored hold flag still asks. HF-3 and HF-4 are both
    // stored as over credit, but only HF-3, with the credit check on, skips the question.
    const Case cases[] = {{"HF-1", 3, true, 0, false, false}, {"HF-2", 6, false, 0, false, true},
                          {"HF-3", 1, false, 1, true, false}, {"HF-4", 1, false, 0, true, true},
                          {"HF-5", 6, true, 1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        setDefaults({{"ccDoCredit", c.credit}});
        const int id = addQuote(c.number, {{"AccPacID", "1190"},
                                           {"QuoteStatusID", c.status},
                                           {"quOnHold", c.onHold ? 1 : 0},
                                           {"quOverCredit", c.overCredit ? 1 : 0}});
        ui::ScriptedResponder boxes;
        if (c.asks) boxes.answer(ui::vbOK);
        w->Get_QuoteInfo(true, id, QString());
        EXPECT_EQ(bvtest::boxTitles(boxes).contains("Quote On Hold"), c.asks)
            << bvtest::boxTitles(boxes).join(", ").toStdString();
        // A hold that is found moves the quote to 6, as HF-4 goes from 1 to 6; a hold already
        // stored leaves the status alone, so HF-1 stays at 3.
        EXPECT_EQ(g_udtQuote.QuoteStatusID, c.asks ? 6 : c.status);
        EXPECT_EQ(w->m_bolQuoteChanged, c.asks);
        EXPECT_EQ(g_udtQuote.quOnHold, c.onHold || c.asks);
    }
}

TEST_P(StatusTest, OnlyTheAdministratorSetsATransferredQuoteBackToOpen) {
    struct Case {
        const char* user;
        int held;
        bool allowed;
    };
    const Case cases[] = {{"SALES1", 2, false}, {"SALES1", 3, true}, {"ADMIN", 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 from %2").arg(c.user).arg(c.held).toStdString());
        signOnAs(c.user, c.user);
        const int id =
            addQuote(QString("BACK-%1-%2").arg(c.user).arg(c.held), {{"QuoteStatusID", c.held}});
        w->Get_QuoteInfo(true, id, QString());
        // Updates which entries of the box are enabled for the signed-on user and the quote's
        // present status, which the flags read below depend on.
        w->Offer_StatusMoves();
        const auto* model = w->cboStatus->model();
        const QModelIndex open = model->index(w->cboStatus->findData(1), 0);
        EXPECT_EQ(bool(model->flags(open) & Qt::ItemIsEnabled), c.allowed);
        ui::ScriptedResponder boxes;
        // Setting the index in code gets past a disabled entry, so the refused move still reaches
        // the window, which answers with a box and returns to the held status.
        if (!c.allowed) boxes.answer(ui::vbOK);
        choose(1);
        EXPECT_EQ(shown(), c.allowed ? 1 : c.held);
        EXPECT_EQ(w->txtDesc->isEnabled(), c.allowed);
    }
}

TEST_P(StatusTest, TransferredShowsTheUpdateQuotasButtonUntilTheQuotasAreUpdated) {
    const int id = addQuote("WON-Q", {{"AccPacID", "1350"}});
    for (int configure : {1, 2}) {
        for (bool updated : {false, true}) {
            SCOPED_TRACE(configure * 10 + int(updated));
            setDefaults({{"Configure", configure}});
            w->Get_QuoteInfo(true, id, QString());
            // Resets the button before each round; otherwise the one shown for Configure 2 with
            // quotas open could still be there in the next round, where it must be hidden.
            w->Show_UpdQuotasButton(false, false);
            // Set after opening, because Get_QuoteInfo fills the shared record from the stored
            // quote.
            g_udtQuote.quUpdQuota = updated;
            choose(2);
            // isHidden reports the button's own state, whereas isVisible would also be false
            // whenever the window itself is not on screen.
            EXPECT_EQ(!w->gkbUpdQuotas->isHidden(), configure == 2 && !updated);
        }
    }
}

BV_INSTANTIATE_ENGINES(StatusTest);
