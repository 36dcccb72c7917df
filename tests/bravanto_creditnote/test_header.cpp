// The header of a credit note driven by the keyboard and the mouse offscreen: the Tab ring
// through the boxes and buttons, the status-bar tips, the return date and the invoice finder.
#include "NoteFixture.h"

#include "bravanto/Globals.h"

#include "editbox/TeskEditbox.h"
#include "platform/runtime/Dates.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/StatusBar.h"
#include "tests/program_support/UserInput.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

// Sends key presses, pointer moves and clicks to the note window held in w, then compares the
// focus, the status-bar text, the visible widgets and the stored CreditNote row with what is
// expected. Tests that need an open note copy an invoice first. Finders are replaced by lambdas
// that record their call, and message boxes are handled by a ScriptedResponder, whose answers have
// to be queued before the action that raises the box. Text set from code is passed through
// LeaveGuard::validate before the test relies on it or saves it.
class HeaderTest : public bvtest::NoteTest {
protected:
    // Reads the panel that the tests blank with a single space, so " " means that no tip has been
    // written since.
    QString status() { return w->pdsNote->panelText(1); }
};

TEST_P(HeaderTest, TabAndShiftTabGoThroughTheHeaderInItsOrder) {
    copyInvoice("IN007002");
    // The ring below includes gkbDetShipToLoc, and a disabled widget cannot take the focus in Qt.
    // A ship-to code is therefore entered and checked first; the end of this test shows the button
    // disabled once the code is emptied.
    w->lmeShipToLoc->setFocus();
    w->lmeShipToLoc->setText("SHIP1");
    ASSERT_TRUE(ui::LeaveGuard::validate(w->lmeShipToLoc));
    // The boxes and buttons in Tab order. Index 0 is only the starting point, so the forward loop
    // begins its checks at index 1.
    const QList<QWidget*> order{w->lmeCNNumber,   w->gkbCreditNote,   w->gkbNewCreditNote,
                                w->lmeCustomer,   w->gkbCustomer,     w->gkbDetCustomer,
                                w->txtInvoice,    w->gkbInvoice,      w->txtPONumber,
                                w->lmeReturnDate, w->gkbReturnDate,   w->lmeShipToLoc,
                                w->gkbShipToLoc,  w->gkbDetShipToLoc, w->lmeLocation,
                                w->gkbLocation,   w->txtDesc,         w->txtReference};
    w->lmeCNNumber->setFocus();
    for (int i = 1; i < order.size(); ++i) {
        // The key goes to whatever has the focus, not to order[i - 1]. One skipped or extra stop
        // therefore shifts the later comparisons too, and the first failure reported is the one to
        // look at.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), order[i]) << "Tab to " << i;
    }
    // The reference goes on to the grid's first line, at its first column.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(w->flgNote->hasFocus());
    EXPECT_EQ(w->flgNote->Row(), 1);
    EXPECT_EQ(w->flgNote->Col(), 0);
    w->txtReference->setFocus();
    // The focus starts on the last entry, index 17 of 18, so the first Shift+Tab has to reach
    // index 16, txtDesc, and the last one index 0.
    for (int i = int(order.size()) - 2; i >= 0; --i) {
        // Qt reports Shift+Tab as Key_Backtab, so the test sends that key together with the
        // modifier instead of Key_Tab.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), order[i]) << "Shift+Tab to " << i;
    }
    // Without ship-to details the finder button goes on to the location, and back.
    w->lmeShipToLoc->setFocus();
    w->lmeShipToLoc->setText("");
    ASSERT_TRUE(ui::LeaveGuard::validate(w->lmeShipToLoc));
    ASSERT_FALSE(w->gkbDetShipToLoc->isEnabled());
    w->gkbShipToLoc->setFocus();
    QTest::keyClick(w->gkbShipToLoc, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->lmeLocation);
    QTest::keyClick(w->lmeLocation, Qt::Key_Backtab, Qt::ShiftModifier);
    // The way back is not the mirror of the way there: with the details button disabled, Shift+Tab
    // lands in the ship-to box, not on its finder button.
    EXPECT_EQ(QApplication::focusWidget(), w->lmeShipToLoc);
}

TEST_P(HeaderTest, ABoxShowsItsTipWhenItGetsTheFocusOrThePointer) {
    copyInvoice("IN007002");
    const std::pair<QLineEdit*, const char*> tips[] = {
        {w->txtInvoice, "OE Invoice Number from the original Order."},
        {w->txtPONumber, "PO Number from the original Order."},
        {w->lmeReturnDate, "Return Date of the items."},
        {w->lmeShipToLoc, "Ship To Location Code."},
        {w->lmeLocation, "Main Order Location."},
        {w->txtDesc, "A brief description."},
        {w->txtReference, "Reference number."},
        {w->lmeCustomer, "Enter an Sage Accpac ERP Customer number and press 'Enter', or use the "
                         "Sage Accpac ERP Customer finder."},
    };
    for (const auto& [box, tip] : tips) {
        SCOPED_TRACE(tip);
        // Blanked so that a tip left by an earlier step cannot satisfy the check that follows.
        w->pdsNote->setPanelText(1, " ");
        box->setFocus();
        EXPECT_EQ(status(), tip);
        // Blanked a second time because the focus has just written the same tip; without this the
        // pointer check would pass even if moving the pointer did nothing.
        w->pdsNote->setPanelText(1, " ");
        // Two different points, so the second call is a movement inside the box wherever the
        // pointer was before.
        QTest::mouseMove(box, QPoint(5, 5));
        QTest::mouseMove(box, QPoint(8, 6));
        EXPECT_EQ(status(), tip);
    }
}

TEST_P(HeaderTest, TheToolbarShowsTheTipOfTheButtonUnderThePointer) {
    // A QAction has no area of its own to point at; widgetForAction gives the button the toolbar
    // made for it.
    QWidget* save = w->tlbNote->widgetForAction(w->tlbButtons[2]);
    QTest::mouseMove(save, QPoint(3, 3));
    QTest::mouseMove(save, QPoint(5, 4));
    EXPECT_EQ(status(), "Save the current Credit Note.");
    // A point three pixels from the right edge at half height. The assertion below makes sure no
    // button lies there, since a button would show its own tip instead of clearing the panel.
    const QPoint past(w->tlbNote->width() - 3, w->tlbNote->height() / 2);
    ASSERT_EQ(w->tlbNote->actionAt(past), nullptr);
    QTest::mouseMove(w->tlbNote, past);
    QTest::mouseMove(w->tlbNote, past + QPoint(1, 0));
    EXPECT_EQ(status(), " ");
}

// A return date that is no date, or none, changes nothing and says nothing; a date is taken.
TEST_P(HeaderTest, OnlyATypedDateChangesTheReturnDate) {
    copyInvoice("IN007002");
    // The copy has just stored its row, so the highest CNID is the open note's.
    const long id = scalar("SELECT MAX(CNID) FROM CreditNote").toLongLong();
    const QVariant before =
        scalar("SELECT ReturnDate FROM CreditNote WHERE CNID = ?", {qlonglong(id)});
    // A missing date would make the comparisons below meaningless: a null value and an erased date
    // both turn into an invalid QDate and would compare equal.
    ASSERT_FALSE(before.isNull());
    // No answer is queued, as no box is expected; one that did appear would be recorded and fail
    // the isEmpty check after the loop.
    ui::ScriptedResponder boxes;
    for (const char* typed : {"", "no date"}) {
        SCOPED_TRACE(typed);
        w->lmeReturnDate->setFocus();
        // The qualified name calls QLineEdit's own setText, bypassing any setText declared by the
        // box's class, so the raw text reaches the check as it stands.
        w->lmeReturnDate->QLineEdit::setText(typed);
        EXPECT_TRUE(ui::LeaveGuard::validate(w->lmeReturnDate));
        // Saving before the query matters: the stored row is compared, not the text left in the
        // box.
        w->mnuFileSub_Click(3);
        EXPECT_EQ(
            scalar("SELECT ReturnDate FROM CreditNote WHERE CNID = ?", {qlonglong(id)}).toDate(),
            before.toDate());
    }
    EXPECT_TRUE(boxes.boxes().isEmpty());
    const QDate date(2026, 3, 14);
    w->lmeReturnDate->setFocus();
    // The text is built by runtime::shortDate, so the test does not fix one date format of its
    // own.
    w->lmeReturnDate->QLineEdit::setText(runtime::shortDate(date));
    EXPECT_TRUE(ui::LeaveGuard::validate(w->lmeReturnDate));
    w->mnuFileSub_Click(3);
    EXPECT_EQ(scalar("SELECT ReturnDate FROM CreditNote WHERE CNID = ?", {qlonglong(id)}).toDate(),
              date);
}

// Without the direct connection the delay notice comes before the finder is prepared.
TEST_P(HeaderTest, TheDelayNoticeComesBeforeTheInvoiceFinderIsPrepared) {
    w->mnuFileSub_Click(2);
    // Dropping the connection is what brings up the delay notice; it has to happen before the
    // finder button is clicked.
    g_cnnAccpac.reset();
    QString statusAtFinder;
    w->invoiceFinder = [&](const QString&) {
        statusAtFinder = status();
        return QString();
    };
    // With the panel blank, a "Preparing" text written too early would show up in statusAtBox.
    w->pdsNote->setPanelText(1, " ");
    QString statusAtBox;
    ui::ScriptedResponder boxes;
    // The callback samples the status bar at the moment the notice is dealt with, while the finder
    // lambda samples it later. Comparing the two samples proves the order.
    boxes.answer(ui::vbOK, [&] { statusAtBox = status(); });
    w->gkbInvoice->click();
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes().first().title, "Possible Search Delay");
    EXPECT_EQ(statusAtBox, " ");
    // statusAtFinder is filled only inside the finder lambda, so this also proves that the finder
    // ran after the notice.
    EXPECT_EQ(statusAtFinder, "Preparing the Sage Accpac ERP OE Invoice Finder...");
}

// F5 in a box with a finder runs that finder; the other boxes have no finder key.
TEST_P(HeaderTest, F5InABoxRunsItsFinder) {
    copyInvoice("IN007002");
    QString ran;
    w->creditNoteFinder = [&] {
        ran = "credit note";
        return 0L;
    };
    w->customerFinder = [&](int, const QString&) {
        ran = "customer";
        return QPair<QString, QString>();
    };
    w->invoiceFinder = [&](const QString&) {
        ran = "invoice";
        return QString();
    };
    w->shipToFinder = [&](const QString&) {
        ran = "ship-to";
        return QPair<QString, QString>();
    };
    w->locationFinder = [&] {
        ran = "location";
        return QPair<QString, QString>();
    };
    // An empty name stands for a box where F5 must run none of the five finders; ran is cleared
    // before each case and has to stay empty.
    const std::pair<QLineEdit*, QString> cases[] = {{w->lmeCNNumber, "credit note"},
                                                    {w->lmeCustomer, "customer"},
                                                    {w->txtInvoice, "invoice"},
                                                    {w->lmeShipToLoc, "ship-to"},
                                                    {w->lmeLocation, "location"},
                                                    {w->txtPONumber, ""},
                                                    {w->lmeReturnDate, ""},
                                                    {w->txtDesc, ""},
                                                    {w->txtReference, ""}};
    int n = 0;
    for (const auto& [box, finder] : cases) {
        SCOPED_TRACE(n++);
        ran.clear();
        ui::ScriptedResponder boxes;
        // The invoice finder is preceded by the delay notice when there is no direct connection,
        // so an OK is queued for that case alone. The responder is created anew on each turn,
        // which keeps answers from carrying over.
        if (finder == "invoice" && !g_cnnAccpac) boxes.answer(ui::vbOK);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_F5);
        EXPECT_EQ(ran, finder);
    }
}

// The calendar under the return date hides as soon as the focus leaves it.
TEST_P(HeaderTest, TheCalendarHidesWhenItLosesTheFocus) {
    copyInvoice("IN007002");
    QTest::mouseClick(w->gkbReturnDate, Qt::LeftButton);
    ASSERT_TRUE(w->mvwNote->isVisible());
    // QCalendarWidget is made of inner widgets, and one of them may hold the focus instead of the
    // calendar itself, so both are accepted.
    EXPECT_TRUE(w->mvwNote->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == w->mvwNote);
    w->txtDesc->setFocus();
    // Lets queued events run, so that hiding which is posted and not done at once is seen as well.
    QApplication::processEvents();
    EXPECT_FALSE(w->mvwNote->isVisible());
}

// Search > Ship To Location and Location open their finders while no header row exists; what is
// chosen then makes no note and fills no box.
TEST_P(HeaderTest, TheShipToAndLocationFindersOpenWithoutANote) {
    QStringList asked;
    // The lambdas return filled-in choices on purpose: with nothing chosen, the checks for empty
    // boxes below would prove nothing.
    w->shipToFinder = [&](const QString& customer) {
        asked << "ship-to of '" + customer + "'";
        return QPair<QString, QString>("SHIP1", "Main");
    };
    w->locationFinder = [&] {
        asked << "location";
        return QPair<QString, QString>("1", "Warehouse");
    };
    // The first turn runs before any note is started, the second after New, which still leaves the
    // window without a header row.
    for (const bool started : {false, true}) {
        SCOPED_TRACE(started ? "after New" : "before New");
        if (started) w->mnuFileSub_Click(2);
        asked.clear();
        ui::ScriptedResponder boxes;
        w->mnuSearchSub[5]->trigger();
        // Checked before the next trigger, because the location finder writes its own text to the
        // same panel.
        EXPECT_EQ(status(), "Preparing the Sage Accpac ERP Ship To location Finder...");
        w->mnuSearchSub[6]->trigger();
        EXPECT_EQ(status(), "Preparing the Sage Accpac ERP Location Finder...");
        // One comparison covers the number of calls, their order and the customer handed over,
        // which is blank because none has been entered.
        EXPECT_EQ(asked, (QStringList{"ship-to of ''", "location"}));
        EXPECT_TRUE(boxes.boxes().isEmpty());
        EXPECT_FALSE(w->hasHeaderRow());
        EXPECT_TRUE(w->lmeShipToLoc->text().isEmpty());
        EXPECT_TRUE(w->lmeLocation->text().isEmpty());
        EXPECT_EQ(count("CreditNote", "1 = 1"), 0);
    }
}

// GoogleTest combines parameters with TEST_P bodies at start-up, not at this point in the file, so
// the test below is run for the engines too.
BV_INSTANTIATE_ENGINES(HeaderTest);

// A header box entered from a cell puts the cell's editor away; a click on the cell brings it
// back.
TEST_P(HeaderTest, ACellLeftForTheHeaderTakesItsEditorAgainOnAClick) {
    copyInvoice("IN007002");
    // The editor must really be open here; otherwise the isEditing check after the focus change
    // would pass without anything having been put away.
    ASSERT_TRUE(w->m_gridEditor->editCell(1, 4));
    w->txtDesc->setFocus();
    EXPECT_FALSE(w->m_gridEditor->isEditing());
    bvtest::clickCell(*w->flgNote, 1, 4);
    EXPECT_TRUE(w->m_gridEditor->isEditing());
}
