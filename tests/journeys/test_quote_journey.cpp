// Journey 2: a new quote from the first key to its reopening.
#include "Journey.h"
#include "QuoteSteps.h"

#include "bravanto/Globals.h"
#include "bravanto/quotewindow/frmMain.h"
#include "bravanto/shell/frmSwitch.h"
#include "bravanto/sidewindows/frmCredit.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/erp/Session.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/StatusBar.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

namespace journey {
namespace {

class QuoteJourney : public JourneyTest {
protected:
    ui::FlexGrid& grid() { return *w->msfgMain; }
    // The grid's editor stands in this cell.
    bool editingAt(int row, int col) {
        return w->m_detailEditor->isEditing() && grid().Row() == row && grid().Col() == col;
    }
    // The item typed into the line's Item Number cell, then its quantity: Tab leads from the
    // item on to the quantity.
    void typeLine(int row, const QString& item, const QString& quantity) {
        EXPECT_TRUE(editingAt(row, ItemNumber)) << item.toStdString();
        user().type(item);
        user().key(Qt::Key_Tab);
        user().settle();
        EXPECT_TRUE(editingAt(row, Quantity)) << item.toStdString();
        user().type(quantity);
        user().key(Qt::Key_Tab);
        user().settle();
    }
    // Types over the cell's value.
    void changeCell(int row, int col, const QString& value) {
        user().clickCell(&grid(), row, col);
        user().settle();
        EXPECT_TRUE(editingAt(row, col)) << row << "," << col;
        user().typeInto(w->m_detailEditor->editor(), value);
        user().key(Qt::Key_Tab);
        user().settle();
    }
    QString cell(int row, int col) { return grid().TextMatrix(row, col).trimmed(); }

    frmMain* w = nullptr;
};

TEST_P(QuoteJourney, NewQuoteEnteredSavedClosedAndReopened) {
    w = signOn(0, "SALES1", "SALES1");
    ASSERT_NE(w, nullptr);
    user().toolButton(w->tlbMain, w->tlbButton[2]); // New
    user().settle();
    EXPECT_EQ(w->txtQuote->text(), "** New Quote **");

    // The customer: its number and Enter, as the status bar says; then another by its finder.
    user().typeInto(w->lmeCustomer, "1370");
    user().key(Qt::Key_Return);
    user().settle();
    user().picture("customer by enter", w);
    EXPECT_TRUE(w->lblCompany->text().trimmed().startsWith("Hemlock"))
        << w->lblCompany->text().toStdString();
    if (!w->lblCompany->text().trimmed().startsWith("Hemlock")) {
        user().key(Qt::Key_Tab); // as a user goes on all the same
        user().settle();
    }
    user().expectWindow("roravado::frmRORavado",
                        [&](QWidget& finder) { user().pick(finder, "1340", "1340"); });
    user().click(w->gkbCustomer);
    user().settle();
    EXPECT_EQ(w->lmeCustomer->text(), "1340");
    EXPECT_TRUE(w->lblCompany->text().trimmed().startsWith("Elm Hardware West"));

    // The location by its finder.
    user().expectWindow("roravado::frmRORavado",
                        [&](QWidget& finder) { user().pick(finder, QString(), "2"); });
    user().click(w->gkbLocation);
    user().settle();
    EXPECT_EQ(w->lmeLocation->text(), "2");
    EXPECT_EQ(w->lblLocName->text().trimmed(), "Calgary Depot");
    user().picture("header", w);

    // Line 1: a click on the first line starts it; the item by the finder of its cell (F5),
    // which leads on to the quantity.
    user().clickCell(&grid(), 1, ItemNumber);
    user().settle();
    user().expectWindow("roravado::frmRORavado",
                        [&](QWidget& finder) { user().pick(finder, "EL0045", "EL0045"); });
    user().key(Qt::Key_F5);
    user().settle();
    EXPECT_TRUE(editingAt(1, Quantity));
    user().type("5");
    user().key(Qt::Key_Tab);
    user().settle();
    // Line 2: Ctrl+I adds it; the item typed formatted.
    user().key(Qt::Key_I, Qt::ControlModifier);
    user().settle();
    typeLine(2, "EL-0015", "3");
    // Line 3: Details > Add Item; the item typed unformatted.
    user().menu(w->mnuDetailSub[0]);
    user().settle();
    typeLine(3, "PA0016", "2");
    user().picture("three lines", w);

    // A quantity and a discount changed.
    changeCell(2, Quantity, "4");
    changeCell(3, Discount, "10");
    user().picture("changed", w);

    // Customer type 1 pays the electrical items' base price less 2 % (174.22, 199.70); the
    // primer's price list gives it no discount (228.86).
    const struct {
        const char* item;
        const char* description;
        const char* quantity;
        const char* price;
        const char* amount;
    } lines[] = {{"EL-0045", "LED bulb 12mm", "5", "174.22", "871.10"},
                 {"EL-0015", "Outlet box 3/4in", "4", "199.70", "798.80"},
                 {"PA-0016", "Primer S", "2", "228.86", "411.95"}};
    const auto expectLines = [&](const char* when) {
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(std::string(when) + ", line " + std::to_string(i + 1));
            EXPECT_EQ(cell(i + 1, ItemNumber), lines[i].item);
            EXPECT_EQ(cell(i + 1, Description), lines[i].description);
            EXPECT_EQ(cell(i + 1, Quantity), lines[i].quantity);
            EXPECT_EQ(cell(i + 1, UnitPrice), lines[i].price);
            EXPECT_EQ(cell(i + 1, Discounted), lines[i].amount);
        }
        EXPECT_EQ(cell(3, Discount).toDouble(), 10);
    };
    expectLines("entered");

    // Totals by hand: items 871.10 + 798.80 + 457.72 = 2,127.62; less the 10 % of 457.72
    // (45.77) 2,081.85; GST 5 % of it 104.0925 = 104.09, PST 7 % 145.7295 = 145.73; tax 249.82;
    // total 2,331.67. (Tax rounded per line would give 104.10.)
    const auto expectTotals = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(w->lblItemSubtotal->text().trimmed(), "2,127.62");
        EXPECT_EQ(w->lblTotalTax->text().trimmed(), "249.82");
        EXPECT_EQ(w->lblTotal->text().trimmed(), "2,331.67");
        ui::FlexGrid& taxes = *w->msfgTax;
        QStringList byAuthority;
        for (int r = 1; r < taxes.Rows(); ++r)
            byAuthority << taxes.TextMatrix(r, 0).trimmed() + " " +
                               taxes.TextMatrix(r, 5).trimmed();
        EXPECT_EQ(byAuthority.filter(QRegularExpression("\\S")),
                  QStringList({"GST 104.09", "PST 145.73"}));
    };
    // Leaving the lines of a new quote offers to save it.
    user().expectBox("Save New Quote", QMessageBox::Yes);
    user().clickTab(w->sstMain, "Totals");
    user().picture("totals", w);
    const QString number = w->txtQuote->text().trimmed();
    EXPECT_NE(number, "** New Quote **");
    expectTotals("entered");

    // A description, saved from the tool bar.
    user().typeInto(w->txtDesc, "Shop lighting");
    user().toolButton(w->tlbMain, w->tlbButton[3]);
    user().settle();
    user().picture("saved", w);
    EXPECT_EQ(w->txtQuote->text().trimmed(), number);
    EXPECT_GT(g_udtQuote.QuoteID, 0);

    // Close Quote leaves nothing of it on screen.
    user().menu(w->mnuFileClose);
    user().settle();
    user().picture("closed", w);
    for (QLineEdit* box :
         {static_cast<QLineEdit*>(w->txtQuote), static_cast<QLineEdit*>(w->lmeCustomer),
          static_cast<QLineEdit*>(w->lmeLocation), w->txtDesc})
        EXPECT_EQ(box->text(), QString()) << box->objectName().toStdString();
    for (QLabel* label : {w->lblCompany, w->lblLocName, w->lblCredit, w->lblItemSubtotal,
                          w->lblTotal, w->lblTotalTax})
        EXPECT_EQ(label->text().trimmed(), QString()) << label->objectName().toStdString();
    EXPECT_EQ(cell(1, ItemNumber), QString());

    // Reopened through the quote finder, every value as saved.
    user().expectWindow("frmVEVovado",
                        [&](QWidget& finder) { user().pick(finder, number, number); });
    user().click(w->gkbQuote);
    user().settle();
    user().picture("reopened", w);
    EXPECT_EQ(w->txtQuote->text().trimmed(), number);
    EXPECT_EQ(w->lmeCustomer->text(), "1340");
    EXPECT_EQ(w->lmeLocation->text(), "2");
    EXPECT_EQ(w->txtDesc->text(), "Shop lighting");
    expectLines("reopened");
    expectTotals("reopened");
}

// The stock panel under the lines shows the line's item; a new quote has no line, and the panel
// shows none. The comment-line count is a figure of the totals: it counts a new comment when the
// totals are calculated.
TEST_P(QuoteJourney, ANewQuoteShowsNoStockAndTheTotalsCountItsComments) {
    w = signOn(0, "SALES1", "SALES1");
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(enterQuote(user(), *w, "1340", "2", {{"EL0045", "5"}}).isEmpty());
    EXPECT_EQ(w->lblCommentNum->text(), "0");
    user().menu(w->mnuDetailSub[1]); // Details > Add Comment
    user().type("Deliver before noon");
    user().settle();
    user().menu(w->mnuFileCalculate);
    user().settle();
    EXPECT_EQ(w->lblCommentNum->text(), "1");

    user().clickCell(&grid(), 1, Quantity);
    user().settle();
    EXPECT_EQ(w->msfgLocation->TextMatrix(0, 0), "EL-0045");
    user().toolButton(w->tlbMain, w->tlbButton[2]); // New
    user().settle();
    user().picture("new quote", w);
    EXPECT_EQ(w->msfgLocation->TextMatrix(0, 0), "");
    EXPECT_EQ(w->msfgLocation->TextMatrix(1, 0), "Location");
    EXPECT_EQ(w->msfgLocation->TextMatrix(1, 1), "0");
}

// The status bar shows what applies where the user is: the quote finder's progress text gives way
// when the finder opens nothing, and a finder button's hint goes when the focus moves on to the
// lines, which have none.
TEST_P(QuoteJourney, TheStatusBarKeepsNoHintThatNoLongerApplies) {
    w = signOn(0, "SALES1", "SALES1");
    ASSERT_NE(w, nullptr);
    const auto status = [&] { return w->pdsMain->panelText(1); };
    const auto closeFinder = [&] {
        user().expectWindow("frmVEVovado",
                            [](QWidget& finder) { static_cast<QDialog&>(finder).reject(); });
        user().click(w->gkbQuote);
        user().settle();
    };
    closeFinder(); // no quote open: the window is reset
    EXPECT_EQ(status(), "");
    const QString number = enterQuote(user(), *w, "1340", "2", {{"PA0016", "2"}});
    ASSERT_FALSE(number.isEmpty());
    closeFinder();
    EXPECT_EQ(status(), "Press 'Enter' to use the Quote finder.");
    openQuote(user(), *w, number); // the open quote chosen again
    EXPECT_EQ(status(), "Press 'Enter' to use the Quote finder.");

    user().typeInto(w->lmeLocation, "2");
    user().key(Qt::Key_Tab);
    user().settle();
    ASSERT_EQ(status(), "Press 'Enter' to use the Location finder.");
    user().menu(w->mnuDetailSub[0]); // Details > Add Item
    user().settle();
    EXPECT_TRUE(w->m_detailEditor->isEditing());
    EXPECT_EQ(status(), "");
}

// A comment typed after a line went in between the lines above it is stored on the comment
// line, and the quote leaves no comment box behind when the user switches company.
TEST_P(QuoteJourney, ACommentTypedAfterALineWentInBetweenIsStoredOnItsLine) {
    w = signOn(0, "SALES1", "SALES1");
    ASSERT_NE(w, nullptr);
    cancelCreditApprovals(user());
    const QString number = enterQuote(user(), *w, "1150", "1", {{"EL0045", "2"}, {"EL0015", "1"}});
    ASSERT_FALSE(number.isEmpty());
    user().key(Qt::Key_M, Qt::ControlModifier); // Details > Add Comment: line 3
    user().settle();
    user().type("deliver to gate");
    // Line 1 clicked and left with Escape; Insert puts the new line after it.
    user().clickCell(&grid(), 1, ItemNumber);
    user().key(Qt::Key_Escape);
    user().key(Qt::Key_Insert);
    user().settle();
    typeLine(2, "EL-0025", "3");
    // The comment, now on line 4, finished in its box.
    QLineEdit* comment = commentBoxOver(*w, 4);
    ASSERT_NE(comment, nullptr);
    user().clickAt(comment, comment->rect().center());
    user().key(Qt::Key_End);
    user().type(" B");
    user().toolButton(w->tlbMain, w->tlbButton[3]); // Save
    user().settle();
    user().picture("comment after a line in between", w);
    {
        adodb::Connection db;
        db.open(demo().parameters(kMainDatabase));
        adodb::Recordset lines = db.query(
            "SELECT d.Line, d.deDType, d.APItem, d.deComment FROM Details d INNER JOIN Quote q "
            "ON q.QuoteID = d.QuoteID WHERE q.QuoteNumber = ? ORDER BY d.Line",
            {number});
        QStringList stored;
        for (; !lines.eof(); lines.moveNext())
            stored << lines.value("Line").toString() + " " +
                          (lines.value("deDType").toInt() == 21
                               ? lines.value("deComment").toString().trimmed()
                               : lines.value("APItem").toString().trimmed() + " '" +
                                     lines.value("deComment").toString().trimmed() + "'");
        EXPECT_EQ(stored, QStringList({"1 EL0045 ''", "2 EL0025 ''", "3 EL0015 ''",
                                       "4 deliver to gate B"}));
    }

    // Another company: nothing of the quote stays over the lines.
    user().expectWindow("frmSwitch", [&](QWidget& window) {
        auto& change = static_cast<frmSwitch&>(window);
        user().choose(change.cboDatabase, 1);
        user().typeInto(change.lmeUser, "SALES1");
        user().typeInto(change.lmePassword, "SALES1");
        user().click(change.gkbOK);
    });
    user().menu(w->mnuFileCompany);
    user().settle();
    user().picture("switched company", w);
    ASSERT_EQ(g_objSession->companyId(), kImportCompany);
    for (const QLineEdit* box : w->txtComment)
        EXPECT_FALSE(box->isVisible()) << box->objectName().toStdString();
    EXPECT_FALSE(w->m_detailEditor->isEditing());
    EXPECT_EQ(w->lblCommentNum->text(), "");
}

// A customer over its limit: the first Save asks for the credit approval, and once approved the
// window shows the number the quote was stored under, with no second Save.
TEST_P(QuoteJourney, AQuoteApprovedOverTheCreditLimitShowsItsNumberAfterTheFirstSave) {
    w = signOn(0, "SALES1", "SALES1");
    ASSERT_NE(w, nullptr);
    int approvals = 0;
    user().whenever("frmCredit", [&](QWidget& window) {
        auto& credit = static_cast<frmCredit&>(window);
        ++approvals;
        user().typeInto(credit.lmeUser, "SALES1");
        user().typeInto(credit.lmePWD, "SALES1");
        user().click(credit.gkbApprove);
    });
    const QString number = enterQuote(user(), *w, "1120", "1", {{"EL0045", "400"}});
    ASSERT_FALSE(number.isEmpty());
    EXPECT_EQ(approvals, 1);
    EXPECT_NE(number, "** New Quote **");
    adodb::Connection db;
    db.open(demo().parameters(kMainDatabase));
    adodb::Recordset stored =
        db.query("SELECT QuoteNumber, quCrApproval FROM Quote WHERE QuoteID = ?",
                 {g_udtQuote.QuoteID});
    ASSERT_FALSE(stored.eof());
    EXPECT_EQ(stored.value("QuoteNumber").toString().trimmed(), number);
    EXPECT_EQ(stored.value("quCrApproval").toString().trimmed(), "SALES1");
}

BV_INSTANTIATE_ENGINES(QuoteJourney);

} // namespace
} // namespace journey
