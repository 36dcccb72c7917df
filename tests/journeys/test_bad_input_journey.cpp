// Journey 8: bad input as a user types it. Each gets what the program's rules say; where they
// would leave a plainly wrong result (a date emptied into no date), nothing is stored: the user
// is told, or a refused date beeps. A discount or price that makes the line's total negative is
// the user's to give, and is taken as typed.
#include "Journey.h"
#include "QuoteSteps.h"

#include "bravanto/Globals.h"
#include "bravanto/detaileditor/frmDetails.h"
#include "bravanto/quotewindow/frmMain.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/StatusBar.h"

#include <QAction>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolBar>

namespace journey {
namespace {

class BadInputJourney : public JourneyTest {
protected:
    // Types text over the cell's value and leaves it with Tab.
    void typeInCell(int row, int col, const QString& text) {
        user().clickCell(w->msfgMain, row, col);
        user().settle();
        EXPECT_TRUE(w->m_detailEditor->isEditing() && w->msfgMain->Col() == col) << col;
        user().typeInto(w->m_detailEditor->editor(), text);
        user().key(Qt::Key_Tab);
        user().settle();
    }
    QString cell(int row, int col) { return w->msfgMain->TextMatrix(row, col).trimmed(); }
    QString pdsMain() { return w->pdsMain->panelText(1).trimmed(); }
    // The detail editor opened by the button: the figure typed into its box and left with Tab
    // is refused with the box starting says, the box shows what it held and keeps the focus.
    void refusedInEditor(QPushButton* opener, TeskEditbox* frmDetails::*box, const QString& typed,
                         const QString& says) {
        user().expectWindow("frmDetails", [&](QWidget& window) {
            auto& editor = static_cast<frmDetails&>(window);
            TeskEditbox* figure = editor.*box;
            const QString held = figure->text();
            user().typeInto(figure, typed);
            QString said;
            user().expectBox("Invalid Entry", QMessageBox::Ok, &said);
            user().key(Qt::Key_Tab);
            user().settle();
            user().picture("refused in the editor", &editor);
            EXPECT_TRUE(said.startsWith(says)) << said.toStdString();
            EXPECT_EQ(figure->text(), held);
            EXPECT_EQ(editor.focusWidget(), figure);
            user().click(editor.gkbClose);
        });
        user().click(opener);
        user().settle();
        user().checkpoint(typed + " in the editor");
    }
    // The same in the charges grid of the "Tax / Misc." page.
    void typeInCharge(int row, int col, const QString& text) {
        user().clickCell(w->msfgCharge, row, col);
        user().settle();
        EXPECT_TRUE(w->m_chargeEditor->isEditing() && w->msfgCharge->Col() == col) << col;
        // Typed over the selected text: Delete in this grid's editor deletes the charge.
        QLineEdit* editor = w->m_chargeEditor->editor();
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        user().key(Qt::Key_Tab);
        user().settle();
    }
    // The stored rows of the quote.
    adodb::Recordset stored(const QString& sql) {
        if (!m_db.isOpen()) m_db.open(demo().parameters(kMainDatabase));
        return m_db.query(sql, {m_id});
    }

    frmMain* w = nullptr;
    int m_id = 0;
    adodb::Connection m_db;
};

TEST_P(BadInputJourney, EachBadEntryIsRefusedOrTakenAsTheRulesSay) {
    // The administrator may change prices.
    w = signOn(0, "ADMIN", "ADMIN");
    ASSERT_NE(w, nullptr);
    const QString number = enterQuote(user(), *w, "1340", "2", {{"EL0045", "5"}});
    ASSERT_FALSE(number.isEmpty());
    m_id = g_udtQuote.QuoteID;

    // Letters and a minus sign in a quantity: the box takes neither, the digits stay.
    typeInCell(1, Quantity, "a-2b");
    user().picture("quantity", w);
    EXPECT_EQ(cell(1, Quantity), "2");
    EXPECT_EQ(cell(1, ItemTotal), "348.44"); // 2 x 174.22

    // A discount over 100 % is taken as typed: the line's discounted total goes below zero.
    typeInCell(1, Discount, "150");
    user().picture("discount", w);
    user().checkpoint("discount over 100 %");
    EXPECT_EQ(cell(1, Discounted), "-174.22");

    // A negative price is taken as typed too, the line priced by hand; the discount stays.
    typeInCell(1, BasePrice, "-10");
    user().picture("price", w);
    user().checkpoint("negative price");
    EXPECT_EQ(cell(1, BasePrice), "-10.00");

    // A day that does not exist in the expiration date: the date is chosen in its calendar, so
    // typing opens the calendar and changes nothing.
    const QString expiry = w->lmeExpiry->text();
    user().typeInto(w->lmeExpiry, "02/30/2027");
    user().settle();
    user().picture("expiry date", w);
    user().checkpoint("02/30/2027");
    EXPECT_TRUE(w->mvwBV->isVisible()) << "typing in the expiration date opens no calendar";
    EXPECT_EQ(w->lmeExpiry->text(), expiry);
    user().key(Qt::Key_Escape);
    user().settle();
    EXPECT_FALSE(w->mvwBV->isVisible());

    // A comment over 250 characters: told, and cut to 250.
    user().menu(w->mnuDetailSub[1]); // Details > Add Comment
    user().settle();
    user().expectBox("Comment Too Long", QMessageBox::Ok);
    user().type(QString(251, 'x'));
    user().settle();
    user().picture("comment", w);
    user().checkpoint("comment of 251 characters");

    user().toolButton(w->tlbMain, w->tlbButton[3]); // Save
    user().settle();
    {
        adodb::Recordset line = stored("SELECT deQuantity, deDiscount, deQuotedPrice FROM Details "
                                       "WHERE QuoteID = ? AND deDType = 20");
        ASSERT_FALSE(line.eof());
        EXPECT_EQ(line.value("deQuantity").toDouble(), 2);
        EXPECT_NEAR(line.value("deDiscount").toDouble(), 522.66, 0.001);
        EXPECT_NEAR(line.value("deQuotedPrice").toDouble(), -10, 0.001);
        adodb::Recordset comment =
            stored("SELECT deComment FROM Details WHERE QuoteID = ? AND deDType = 21");
        ASSERT_FALSE(comment.eof());
        EXPECT_EQ(comment.value("deComment").toString().trimmed(), QString(250, 'x'));
        adodb::Recordset quote = stored("SELECT quDateExpire FROM Quote WHERE QuoteID = ?");
        EXPECT_EQ(quote.value("quDateExpire").toDate(), QDate::fromString(expiry, "M/d/yyyy"));
    }

    // Closing the window with a change not saved: the change is saved, the program ends.
    user().typeInto(w->txtDesc, "Changed before closing");
    w->close(); // the title bar's close button
    user().settle();
    EXPECT_EQ(programEnds(), 1);
    adodb::Recordset quote = stored("SELECT quDesc FROM Quote WHERE QuoteID = ?");
    ASSERT_FALSE(quote.eof());
    EXPECT_EQ(quote.value("quDesc").toString().trimmed(), "Changed before closing");
}

// A figure beyond what its column holds, or one that makes the line's total more than an amount
// holds, is refused where it is typed: told in the "Invalid Entry" box, the cell keeps what the
// line holds, nothing is computed with it and nothing stored.
TEST_P(BadInputJourney, AFigureTheColumnsCannotHoldIsRefusedWhereItIsTyped) {
    w = signOn(0, "ADMIN", "ADMIN");
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(enterQuote(user(), *w, "1340", "2", {{"EL0045", "10"}}).isEmpty());
    m_id = g_udtQuote.QuoteID;
    const QString total = w->lblTotal->text();
    const struct {
        int col;
        const char* typed;
        const char* says;
    } cases[] = {
        {Quantity, "99999999999999", "The Quantity that was entered is too large."},
        {BasePrice, "999999999999999", "The Price that was entered is too large."},
        // 10 x 99,999,999,999,999 is more than an amount holds.
        {BasePrice, "99999999999999",
         "The Price that was entered makes the line's total too large."},
        {17, "999999999999999", "The Cost that was entered is too large."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString held = cell(1, c.col);
        QString text;
        user().expectBox("Invalid Entry", QMessageBox::Ok, &text);
        typeInCell(1, c.col, c.typed);
        user().checkpoint(c.typed);
        EXPECT_TRUE(text.startsWith(c.says)) << text.toStdString();
        EXPECT_EQ(cell(1, c.col), held);
    }
    user().picture("refused figures", w);
    EXPECT_EQ(w->lblTotal->text(), total);
    user().toolButton(w->tlbMain, w->tlbButton[3]); // Save
    user().settle();
    adodb::Recordset line = stored("SELECT deQuantity, deQuotedPrice, deCost FROM Details "
                                   "WHERE QuoteID = ? AND deDType = 20");
    ASSERT_FALSE(line.eof());
    EXPECT_EQ(line.value("deQuantity").toDouble(), 10);
    EXPECT_NEAR(line.value("deQuotedPrice").toDouble(), 174.22, 0.001);
    EXPECT_LT(line.value("deCost").toDouble(), 1e6);
}

// A charge amount its column cannot hold is refused where it is typed, in the charges grid and
// on the charge page of the detail editor: told in the "Invalid Entry" box, the amount kept,
// nothing stored.
TEST_P(BadInputJourney, AChargeAmountItsColumnCannotHoldIsRefusedWhereItIsTyped) {
    w = signOn(0, "ADMIN", "ADMIN");
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(enterQuote(user(), *w, "1340", "2", {{"EL0045", "10"}}).isEmpty());
    m_id = g_udtQuote.QuoteID;
    user().clickTab(w->sstMain, "Tax / Misc.");
    typeInCharge(1, 1, "FRT");
    // The amount the editor shows with its separators is the amount typed.
    typeInCharge(1, 3, "1234");
    EXPECT_EQ(w->msfgCharge->TextMatrix(1, 3), "1,234.00");
    EXPECT_DOUBLE_EQ(g_udtMiscCharge.at(0).Amount, 1234);
    typeInCharge(1, 3, "25");
    ASSERT_EQ(w->msfgCharge->TextMatrix(1, 3), "25.00");
    const QString total = w->lblTotal->text();
    const QString says = "The Misc. Charge Amount that was entered is too large.";

    QString text;
    user().expectBox("Invalid Entry", QMessageBox::Ok, &text);
    typeInCharge(1, 3, "999999999999999");
    user().checkpoint("charge amount in the grid");
    EXPECT_TRUE(text.startsWith(says)) << text.toStdString();
    EXPECT_EQ(w->msfgCharge->TextMatrix(1, 3), "25.00");
    EXPECT_EQ(w->lblTotal->text(), total);

    // Misc. Details: the detail editor on the charge.
    refusedInEditor(w->gkbMiscTax, &frmDetails::lmeMCAmount, "999999999999999", says);
    EXPECT_DOUBLE_EQ(g_udtMiscCharge.at(0).Amount, 25);

    user().toolButton(w->tlbMain, w->tlbButton[3]); // Save
    user().settle();
    adodb::Recordset charge = stored("SELECT Amount FROM DMiscCharge WHERE QuoteID = ?");
    ASSERT_FALSE(charge.eof());
    EXPECT_DOUBLE_EQ(charge.value("Amount").toDouble(), 25);
}

// Lines and charges that each fit can still add up to more than the quote's totals hold (an
// amount's range, taxes included): the figure that would take them there is refused where it is
// typed, in the grids and in the detail editor, and the totals stay what they were.
TEST_P(BadInputJourney, AFigureThatTakesTheQuotesTotalsBeyondAnAmountIsRefusedWhereItIsTyped) {
    w = signOn(0, "ADMIN", "ADMIN");
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(
        enterQuote(user(), *w, "1340", "2", {{"EL0045", "10"}, {"EL0015", "10"}}).isEmpty());
    m_id = g_udtQuote.QuoteID;
    cancelCreditApprovals(user());
    // 10 x 45,000,000,000,000 is a line's total an amount holds; two of them with their taxes
    // (12 %) are not.
    const char* big = "45000000000000";
    const struct {
        int row, col;
        const char* typed;
        const char* says; // null: taken
    } cases[] = {
        {1, BasePrice, big, nullptr},
        {2, BasePrice, big, "The Price that was entered makes the quote's total too large."},
        {1, 17, "50000000000000", nullptr},
        {2, 17, "50000000000000", "The Cost that was entered makes the quote's total too large."},
        // Smaller figures are taken, also on a line that holds such a figure.
        {1, Quantity, "9", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " " + std::to_string(c.col) + " " + c.typed);
        const QString held = cell(c.row, c.col);
        const QString total = w->lblTotal->text();
        QString text;
        if (c.says) user().expectBox("Invalid Entry", QMessageBox::Ok, &text);
        typeInCell(c.row, c.col, c.typed);
        user().checkpoint(c.typed);
        if (!c.says) {
            EXPECT_NE(cell(c.row, c.col), held);
            continue;
        }
        EXPECT_TRUE(text.startsWith(c.says)) << text.toStdString();
        EXPECT_TRUE(text.contains("A quote's total lies between -922,337,203,685,477.5807 and "
                                  "922,337,203,685,477.5807."))
            << text.toStdString();
        EXPECT_EQ(cell(c.row, c.col), held);
        EXPECT_EQ(w->lblTotal->text(), total);
    }
    user().picture("refused totals", w);
    EXPECT_EQ(pdsMain(), "Calculation of the Quote financial totals complete.");

    // A charge that fits its column but not the quote's totals.
    user().clickTab(w->sstMain, "Tax / Misc.");
    typeInCharge(1, 1, "FRT");
    QString text;
    user().expectBox("Invalid Entry", QMessageBox::Ok, &text);
    typeInCharge(1, 3, "900000000000000");
    user().checkpoint("charge amount");
    EXPECT_TRUE(text.startsWith(
        "The Misc. Charge Amount that was entered makes the quote's total too large."))
        << text.toStdString();
    EXPECT_EQ(w->msfgCharge->TextMatrix(1, 3), "45.00");

    // Line 2's price in the detail editor.
    user().clickTab(w->sstMain, "Quote");
    user().clickCell(w->msfgMain, 2, Description);
    refusedInEditor(w->gkbItemTax, &frmDetails::lmeUnitPrice, big,
                    "The Price that was entered makes the quote's total too large.");

    user().toolButton(w->tlbMain, w->tlbButton[3]); // Save
    user().settle();
    adodb::Recordset line = stored("SELECT deQuotedPrice, deCost FROM Details WHERE QuoteID = ? "
                                   "AND deDType = 20 ORDER BY Line");
    ASSERT_FALSE(line.eof());
    line.moveNext();
    ASSERT_FALSE(line.eof());
    EXPECT_LT(line.value("deQuotedPrice").toDouble(), 1e6);
    EXPECT_LT(line.value("deCost").toDouble(), 1e6);
}

// A day the calendar does not have, typed as a ship date: refused with a beep where it is typed,
// without a message, as often as the user leaves it, never emptied into "no date"; a good date
// then goes in.
TEST_P(BadInputJourney, AnImpossibleShipDateIsRefusedWithABeepAndNeverStoredAsNoDate) {
    w = signOn(0, "ADMIN", "ADMIN");
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(enterQuote(user(), *w, "1340", "2", {{"EL0045", "5"}}).isEmpty());
    m_id = g_udtQuote.QuoteID;
    const QDate good(2031, 3, 2);
    const QString goodText = good.toString("M/d/yyyy");
    int beeps = 0;
    QLineEdit* cellEditor = w->m_detailEditor->editor();
    for (QLineEdit* box : {static_cast<QLineEdit*>(w->lmeShip), cellEditor})
        QObject::connect(qobject_cast<TeskEditbox*>(box), &TeskEditbox::beeped,
                         [&beeps] { ++beeps; });

    // The quote's ship date box, left twice with Tab.
    user().typeInto(w->lmeShip, "02/30/2026");
    for (int leave = 0; leave < 2; ++leave) {
        const int before = beeps;
        user().key(Qt::Key_Tab);
        user().settle();
        user().checkpoint("ship date 02/30/2026");
        EXPECT_EQ(beeps, before + 1) << leave;
        EXPECT_EQ(w->focusWidget(), w->lmeShip) << leave;
        EXPECT_EQ(w->lmeShip->text(), "02/30/2026") << leave;
    }
    user().picture("impossible ship date", w);
    user().typeInto(w->lmeShip, goodText);
    user().key(Qt::Key_Tab);
    user().settle();
    EXPECT_NE(w->focusWidget(), w->lmeShip);

    // The line's ship date cell, left twice with Tab.
    user().clickCell(w->msfgMain, 1, 20);
    user().settle();
    ASSERT_TRUE(w->m_detailEditor->isEditing() && w->msfgMain->Col() == 20);
    QTest::keyClick(cellEditor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(cellEditor, "02/30/2026");
    for (int leave = 0; leave < 2; ++leave) {
        const int before = beeps;
        user().key(Qt::Key_Tab);
        user().settle();
        user().checkpoint("line ship date 02/30/2026");
        EXPECT_EQ(beeps, before + 1) << leave;
        EXPECT_EQ(w->msfgMain->Col(), 20) << leave;
        EXPECT_EQ(cellEditor->text(), "02/30/2026") << leave;
    }
    QTest::keyClick(cellEditor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(cellEditor, goodText);
    user().key(Qt::Key_Tab);
    user().settle();
    EXPECT_EQ(cell(1, 20), goodText);

    user().toolButton(w->tlbMain, w->tlbButton[3]); // Save
    user().settle();
    EXPECT_EQ(stored("SELECT quDateShip FROM Quote WHERE QuoteID = ?").value("quDateShip").toDate(),
              good);

    // Typed again and saved from the tool bar, which takes no focus: a beep, and the save, which
    // copies the box as it stands, ends at the date it cannot read: told, nothing saved.
    user().typeInto(w->lmeShip, "02/30/2026");
    const int before = beeps;
    QString told;
    user().expectBox("Bravanto Error", QMessageBox::Ok, &told);
    user().toolButton(w->tlbMain, w->tlbButton[3]); // Save
    user().settle();
    user().checkpoint("saved with 02/30/2026");
    EXPECT_EQ(beeps, before + 1);
    EXPECT_TRUE(told.startsWith("13; Type mismatch")) << told.toStdString();
    EXPECT_EQ(stored("SELECT quDateShip FROM Quote WHERE QuoteID = ?").value("quDateShip").toDate(),
              good);
    EXPECT_EQ(stored("SELECT deShipDate FROM Details WHERE QuoteID = ? AND deDType = 20")
                  .value("deShipDate")
                  .toDate(),
              good);
}

BV_INSTANTIATE_ENGINES(BadInputJourney);

} // namespace
} // namespace journey
