// The header's code, date and text boxes when they are left.
#include "WindowFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/sidewindows/frmExpire.h"
#include "bravanto/sidewindows/frmHistory.h"
#include "bravanto/sidewindows/frmInfo.h"

#include "editbox/TeskEditbox.h"
#include "platform/runtime/Dates.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class HeaderBoxTest : public bvtest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        newQuoteFor1100("Header boxes");
        w->m_bolFormLoad = false; // as after the window's first activation
    }
    // Types into a box as the user does and leaves it; whether the leave was allowed.
    template <class Box> bool leave(Box* box, const QString& text, bool (frmMain::*check)()) {
        w->m_bolValueChanged = false;
        box->setText(text);
        return (w.get()->*check)();
    }
    bool leaveCode(TeskEditbox* box, const QString& text) {
        w->m_bolValueChanged = false;
        box->setText(text);
        return w->codeBox_Validate(box);
    }
};

TEST_P(HeaderBoxTest, CodeBoxesCheckOnlyWhatWasTypedAndKeepOrRestoreARefusedCode) {
    g_udtQuote.quLocation = "1";
    // An untyped box is not looked up, however wrong its code.
    w->lmeTermsCode->setText("BOGUS");
    w->m_bolValueChanged = false;
    EXPECT_TRUE(w->codeBox_Validate(w->lmeTermsCode));

    ASSERT_TRUE(leaveCode(w->lmePriceList, "WHSL"));
    EXPECT_EQ(g_udtQuote.quPriceList, "WHSL");
    EXPECT_FALSE(w->lblPLDetail->text().trimmed().isEmpty());
    ASSERT_TRUE(leaveCode(w->lmePriceList, ""));
    EXPECT_TRUE(w->lblPLDetail->text().isEmpty());
    EXPECT_EQ(g_udtQuote.quPriceList, "WHSL");

    struct Case {
        TeskEditbox* box;
        QString keptText;
    };
    const Case refused[] = {{w->lmeLocation, "1"},
                            {w->lmePriceList, "NOPE"},
                            {w->lmeShipVia, "NOPE"},
                            {w->lmeTaxGroup, "NOPE"},
                            {w->lmeTermsCode, "NOPE"}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK);
        EXPECT_FALSE(leaveCode(c.box, "NOPE"));
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes()[0].title, "Invalid Entry");
        EXPECT_EQ(c.box->text(), c.keptText);
    }
    ASSERT_TRUE(leaveCode(w->lmeShipVia, "UPS"));
    EXPECT_FALSE(w->txtShipViaDesc->text().isEmpty());
}

TEST_P(HeaderBoxTest, TextAndDateBoxesWriteTheRecordOnLeaving) {
    w->m_strCustName = "Alder Hardware";
    ASSERT_TRUE(leave(w->txtContact, " Pat Lee ", &frmMain::txtContact_Validate));
    EXPECT_EQ(g_udtQuote.CustContact, "Pat Lee");
    EXPECT_EQ(w->lblCompany->text(), " Alder Hardware, Pat Lee");

    ASSERT_TRUE(leave(w->lmeShip, "", &frmMain::lmeShip_Validate));
    EXPECT_EQ(g_udtQuote.quDateShip.date(), QDate(1899, 12, 31));
    int moved = 0;
    w->checkDetailShipDate = [&] { ++moved; };
    ASSERT_TRUE(
        leave(w->lmeShip, QDate(2031, 3, 4).toString("yyyy-MM-dd"), &frmMain::lmeShip_Validate));
    EXPECT_EQ(g_udtQuote.quDateShip.date(), QDate(2031, 3, 4));
    EXPECT_TRUE(
        leave(w->lmeShip, QDate(2031, 3, 4).toString("yyyy-MM-dd"), &frmMain::lmeShip_Validate));
    EXPECT_EQ(moved, 1);
    // A text that is no date (a day that does not exist among them) is refused; the date stays.
    for (const char* typed : {"not a date", "02/30/2027"}) {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK);
        EXPECT_FALSE(leave(w->lmeShip, typed, &frmMain::lmeShip_Validate)) << typed;
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes()[0].title, "Invalid Entry");
        EXPECT_EQ(g_udtQuote.quDateShip.date(), QDate(2031, 3, 4));
        EXPECT_EQ(runtime::toDateTime(w->lmeShip->text())->date(), QDate(2031, 3, 4));
    }

    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK);
        EXPECT_FALSE(leave(w->txtEmail, "  ", &frmMain::txtEmail_Validate));
        EXPECT_EQ(boxes.boxes().size(), 1);
    }
    EXPECT_TRUE(leave(w->txtEmail, "", &frmMain::txtEmail_Validate));

    // Territories are checked only when the company asks for it.
    g_udtQuote.quTerritory = "WEST";
    EXPECT_TRUE(leave(w->txtTerritory, "NOWHERE", &frmMain::txtTerritory_Validate));
    setDefaults({{"mdTerritory", 1}});
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbOK);
    EXPECT_FALSE(leave(w->txtTerritory, "ZZZ", &frmMain::txtTerritory_Validate));
    EXPECT_EQ(boxes.boxes()[0].title, "Invalid Input");
    EXPECT_EQ(w->txtTerritory->text(), "WEST");
}

TEST_P(HeaderBoxTest, TheCalendarOpensOnTheHeldOrDefaultDateAndFillsItsBox) {
    setDefaults({{"qdDaysExpire", 30}});
    g_udtQuote.quDateShip = QDate(1899, 12, 30).startOfDay();
    g_udtQuote.quDateExpire = QDate(1899, 12, 30).startOfDay();
    int moved = 0;
    w->checkDetailShipDate = [&] { ++moved; };

    // Any key in the expiry box opens the calendar, as its button does, and types nothing:
    // Shift, Ctrl or Alt alone too. Tab only moves on.
    const QString expiry = w->lmeExpiry->text();
    QTest::keyClick(w->lmeExpiry, Qt::Key_Tab);
    EXPECT_FALSE(w->mvwBV->isVisible());
    for (const Qt::Key key : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        QTest::keyClick(w->lmeExpiry, key);
        EXPECT_TRUE(w->mvwBV->isVisible());
        w->mvwBV->hide();
    }
    QTest::keyClick(w->lmeExpiry, Qt::Key_3);
    ASSERT_TRUE(w->mvwBV->isVisible());
    EXPECT_EQ(w->lmeExpiry->text(), expiry);
    EXPECT_EQ(w->mvwBV->selectedDate(), QDate::currentDate().addDays(30));
    w->mvwBV_DateClick(QDate(2031, 5, 6));
    EXPECT_FALSE(w->mvwBV->isVisible());
    EXPECT_EQ(g_udtQuote.quDateExpire.date(), QDate(2031, 5, 6));
    EXPECT_EQ(runtime::toDateTime(w->lmeExpiry->text())->date(), QDate(2031, 5, 6));
    EXPECT_EQ(moved, 0);

    // F5 in the ship date box: today for a quote without a ship date; a new date moves lines.
    QTest::keyClick(w->lmeShip, Qt::Key_F5);
    ASSERT_TRUE(w->mvwBV->isVisible());
    EXPECT_EQ(w->mvwBV->selectedDate(), QDate::currentDate());
    w->mvwBV_DateClick(QDate(2031, 3, 4));
    EXPECT_EQ(g_udtQuote.quDateShip.date(), QDate(2031, 3, 4));
    EXPECT_EQ(moved, 1);
    // The held date again changes nothing.
    w->gkbShip->click();
    EXPECT_EQ(w->mvwBV->selectedDate(), QDate(2031, 3, 4));
    w->mvwBV_DateClick(QDate(2031, 3, 4));
    EXPECT_EQ(moved, 1);
}

TEST_P(HeaderBoxTest, TheDetailsButtonsAndQuotesMenuOpenTheSideWindows) {
    w->gkbDetCustomer->click();
    ASSERT_NE(frmInfo::current(), nullptr);
    EXPECT_TRUE(frmInfo::current()->isVisible());
    frmInfo::current()->close();

    w->gkbHistory->click();
    ASSERT_NE(frmHistory::current(), nullptr);
    EXPECT_TRUE(frmHistory::current()->isVisible());
    frmHistory::current()->close();

    // The new quote is not stored: the expiring-quotes window finds none and says so.
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbOK);
    w->mnuQuoteSub_Click(9);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].title, "NO Quotes about to Expire");
    // A window of its own, gone once closed.
    if (frmExpire::current()) frmExpire::current()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_P(HeaderBoxTest, TabInTheReferenceGoesIntoTheFirstLineAndShiftTabBack) {
    w->show();
    QApplication::setActiveWindow(w.get());
    ASSERT_GE(w->msfgMain->Rows(), 2);
    const auto inGrid = [&] {
        QWidget* focus = QApplication::focusWidget();
        return focus == w->msfgMain || w->msfgMain->isAncestorOf(focus) ||
               focus == w->m_detailEditor->editor();
    };
    w->txtReference->setFocus();
    w->txtReference->setText("REF");
    QTest::keyClick(w->txtReference, Qt::Key_Tab);
    EXPECT_EQ(w->txtReference->text(), "REF");
    EXPECT_EQ(w->msfgMain->Row(), 1);
    EXPECT_TRUE(inGrid());
    // Coming back to the reference puts the grid on its heading row.
    w->txtReference->setFocus();
    EXPECT_EQ(w->msfgMain->Row(), 0);
    QTest::keyClick(w->txtReference, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w->txtDesc);
    // Only Shift alone goes back: with Ctrl as well the Tab (a back tab, as the keyboard sends
    // it) goes into the lines.
    w->txtReference->setFocus();
    QTest::keyClick(w->txtReference, Qt::Key_Backtab, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(w->msfgMain->Row(), 1);
    EXPECT_TRUE(inGrid());
    EXPECT_EQ(w->txtReference->text(), "REF");
}

// The text boxes take any length (the columns' widths apply when the quote is stored), and
// those that select their text when they get the focus do so however it comes.
TEST_P(HeaderBoxTest, TheTextBoxesTakeAnyLengthAndSelectTheirTextOnFocus) {
    showWindow();
    const struct {
        QLineEdit* box;
        int page;
        int width; // of the stored column
        bool selects;
    } cases[] = {{w->txtPONumber, 0, 30, true},    {w->txtDesc, 0, 100, true},
                 {w->txtReference, 0, 60, true},   {w->txtContact, 1, 60, true},
                 {w->txtEmail, 1, 60, false},      {w->txtFOB, 1, 60, false},
                 {w->txtShipViaDesc, 1, 60, true}, {w->txtTerritory, 1, 6, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        w->showPage(c.page);
        QString typed(c.width + 5, QChar('x'));
        if (c.box == w->txtEmail) typed += "@example.com"; // one its leave check takes
        c.box->setFocus();
        c.box->clear();
        QTest::keyClicks(c.box, typed);
        EXPECT_EQ(c.box->text().size(), typed.size());
        w->lmeCustomer->setFocus();
        c.box->setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(c.box->selectedText().size(), c.selects ? typed.size() : 0);
        // Leaves nothing for the next box's checks to refuse.
        c.box->setText(QString());
    }
}

BV_INSTANTIATE_ENGINES(HeaderBoxTest);
