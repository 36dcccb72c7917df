// The quota update of a shipped quote: the give-back per shipped quantity, the period it goes
// to, the rows it records, and all of it or nothing.
#include "SideFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/sidewindows/frmQuotaHistory.h"
#include "bravanto/sidewindows/frmUpdQuotas.h"

#include "platform/runtime/Dates.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

const char kQuotaDesk[] = "QuotaWorkstation.DISABLED_UpdatesTheQuotas";

// Types a shipped quantity into a line of the window and leaves the cell.
void ship(frmUpdQuotas& f, int row, const QString& text) {
    ASSERT_TRUE(f.editor()->editCell(row, frmUpdQuotas::colShipped));
    f.editor()->editor()->setText(text);
    ASSERT_TRUE(f.editor()->commit());
    f.flgShip->setCurrentCell(row, frmUpdQuotas::colItem);
}

// The other workstation: signed on as the parent's test is, it opens the quota update of the
// job's quote (of customer 1100, entered today), ships line 1 as the job says and presses
// Update, held as it writes the period's used quota. Says the titles of the boxes it met.
TEST(QuotaWorkstation, DISABLED_UpdatesTheQuotas) {
    bvtest::WorkstationProcess desk;
    ASSERT_TRUE(desk.started());
    ui::ScriptedResponder::setFailureHandler([](const QString&) {});
    g_udtQuote.QuoteID = desk.value("quote").toInt();
    g_udtQuote.QuoteNumber = desk.value("number");
    g_udtQuote.AccPacID = "1100";
    g_udtQuote.quDateEnter = QDateTime(QDate::currentDate(), QTime());
    g_udtQuote.quUserModify = "ADMIN";
    {
        frmUpdQuotas f;
        f.m_strQuoteNum = g_udtQuote.QuoteNumber;
        f.show();
        ship(f, 1, desk.value("shipped"));
        bvtest::WorkstationProcess::holdAtQuoteWrite("CustQuota", "qaUsed");
        ui::ScriptedResponder boxes;
        QTest::mouseClick(f.gkbUpdate, Qt::LeftButton);
        bvtest::WorkstationProcess::say("BOXES " + bvtest::boxTitles(boxes).join('|'));
    }
    g_udtQuote = bvQuoteInformation();
}

class QuotaTest : public bvtest::SideTest {
protected:
    void SetUp() override {
        SideTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        cnn().execute("INSERT INTO CateQuota (Category) VALUES ('FAST')");
        quoteId = storeQuote("Q-QU");
        const struct {
            int line;
            const char* item;
            double quantity;
            const char* category;
        } lines[] = {
            {1, "FA0001", 10, "FAST"}, {2, "XX0001", 5, "OTHER"}, {3, "FA0002", 4, "FAST"}};
        for (const auto& l : lines) {
            cnn().execute("INSERT INTO Details (QuoteID, Line, APItem, deDesc, deQuantity, "
                          "deCategory) VALUES (?, ?, ?, 'Line', ?, ?)",
                          {quoteId, l.line, l.item, l.quantity, l.category});
            cnn().execute("INSERT INTO QuotaChanges (QuoteID, CustNum, DetailLine, APItem, "
                          "QuantOrdered, QuotaChanged, ModifiedBy) VALUES ('Q-QU', '1100', ?, ?, "
                          "?, ?, 'SALES2')",
                          {l.line, l.item, l.quantity, l.quantity});
        }
        // Another quote's row of the same line and item stays as it is.
        cnn().execute("INSERT INTO QuotaChanges (QuoteID, CustNum, DetailLine, APItem, "
                      "QuantOrdered, QuotaChanged) VALUES ('Q-OTHER', '1100', 1, 'FA0001', 9, 9)");
        const QDate today = QDate::currentDate();
        addPeriod(today.addDays(-30), today.addDays(30), 100); // the quote drew from this one
        addPeriod(today.addDays(31), today.addDays(90), 50);
        g_udtQuote.QuoteID = quoteId;
        g_udtQuote.QuoteNumber = "Q-QU";
        g_udtQuote.AccPacID = "1100";
        g_udtQuote.quDateEnter = QDateTime(today, QTime());
        g_udtQuote.quUserModify = "ADMIN"; // the quote's last modifier
    }
    void addPeriod(const QDate& start, const QDate& end, double used) {
        cnn().execute("INSERT INTO CustQuota (AccpacID, qaStart, qaEnd, qaValue, qaUsed) "
                      "VALUES ('1100', ?, ?, 500, ?)",
                      {start, end, used});
    }
    QList<double> used() {
        QList<double> all;
        adodb::Recordset rs = cnn().query("SELECT qaUsed FROM CustQuota ORDER BY qaStart");
        for (; !rs.eof(); rs.moveNext())
            all << rs.field(0).toDouble();
        return all;
    }
    QString changes(int line, const QString& quote = "Q-QU") {
        adodb::Recordset rs = cnn().query(
            "SELECT Quantshipped, QuotaChanged, ModifiedBy FROM QuotaChanges WHERE QuoteID = ? "
            "AND DetailLine = ?",
            {quote, line});
        return QString("%1/%2/%3")
            .arg(rs.field(0).toDouble())
            .arg(rs.field(1).toDouble())
            .arg(rs.field(2).toString());
    }
    int quoteId = 0;
};

TEST_P(QuotaTest, ShippedQuantitiesGiveBackWhatDidNotShip) {
    struct Case {
        QString typed;
        QString kept;
        double total;
        bool refused;
    };
    const Case cases[] = {
        {"3", "3", 7, false},  {"0", "0", 10, false}, {"2.5", "2", 8, false}, // halves to even
        {"12", "0", 10, true}, {"", "", 0, false},    {"10", "10", 0, false},
    };
    frmUpdQuotas f;
    f.m_strQuoteNum = "Q-QU";
    f.show();
    EXPECT_EQ(f.flgShip->TextMatrix(2, frmUpdQuotas::colShipped), "----------");
    // The quantities as the database holds them, without trailing zeros on either engine.
    EXPECT_EQ(f.flgShip->TextMatrix(1, frmUpdQuotas::colOrdered), "10");
    EXPECT_EQ(f.flgShip->TextMatrix(1, frmUpdQuotas::colShipped), "10");
    EXPECT_FALSE(f.editor()->editCell(2, frmUpdQuotas::colShipped));
    for (const Case& c : cases) {
        ui::ScriptedResponder responder;
        if (c.refused) responder.answer(ui::vbOK);
        ship(f, 1, c.typed);
        EXPECT_EQ(f.flgShip->TextMatrix(1, frmUpdQuotas::colShipped), c.kept)
            << c.typed.toStdString();
        EXPECT_EQ(f.quotaDifference(), c.total) << c.typed.toStdString();
        EXPECT_EQ(f.lblQuotaDiff->text(), QString::number(c.total)) << c.typed.toStdString();
    }
}

// Tab and Enter walk every column of the lines; a shipped quantity being typed goes on to the
// next line's first column, or past the last line to Update; Close and Update lead back in.
TEST_P(QuotaTest, TabWalksTheLinesAndTheButtonsLeadBackIn) {
    frmUpdQuotas f;
    f.m_strQuoteNum = "Q-QU";
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };
    const auto at = [&](int row, int col) {
        return f.flgShip->Row() == row && f.flgShip->Col() == col;
    };
    const auto typing = [&] { return QApplication::focusWidget() == f.editor()->editor(); };
    // The current cell of a column that is not typed in is marked until it is left; the hidden
    // category is never marked.
    const auto marked = [&](int row, int col) {
        return f.flgShip->CellBackColorAt(row, col) == ui::highlightColour();
    };
    f.gkbClose->setFocus();
    press(Qt::Key_Tab);
    EXPECT_TRUE(at(1, frmUpdQuotas::colItem));
    EXPECT_TRUE(f.flgShip->hasFocus());
    EXPECT_TRUE(marked(1, frmUpdQuotas::colItem));
    press(Qt::Key_Tab);
    EXPECT_FALSE(marked(1, frmUpdQuotas::colItem));
    EXPECT_TRUE(marked(1, frmUpdQuotas::colDesc));
    press(Qt::Key_Return);
    EXPECT_TRUE(at(1, frmUpdQuotas::colOrdered));
    press(Qt::Key_Tab);
    EXPECT_TRUE(at(1, frmUpdQuotas::colShipped));
    EXPECT_TRUE(typing());
    press(Qt::Key_Tab); // from the quantity being typed to the next line's first column
    EXPECT_TRUE(at(2, frmUpdQuotas::colItem));
    EXPECT_FALSE(typing());
    press(Qt::Key_Backtab, Qt::ShiftModifier); // back to the line above's shipped quantity
    EXPECT_TRUE(at(1, frmUpdQuotas::colShipped));
    EXPECT_TRUE(typing());
    press(Qt::Key_Backtab, Qt::ShiftModifier); // and from it to its ordered quantity
    EXPECT_TRUE(at(1, frmUpdQuotas::colOrdered));
    EXPECT_TRUE(f.flgShip->hasFocus());
    // A line that is no quota line passes its shipped cell and the hidden category too.
    EXPECT_FALSE(f.editor()->editCell(2, frmUpdQuotas::colShipped));
    f.flgShip->setFocus();
    EXPECT_TRUE(marked(2, frmUpdQuotas::colShipped));
    press(Qt::Key_Tab);
    EXPECT_TRUE(at(2, frmUpdQuotas::colCategory));
    EXPECT_FALSE(marked(2, frmUpdQuotas::colCategory));
    press(Qt::Key_Tab);
    EXPECT_TRUE(at(3, frmUpdQuotas::colItem));
    // Past the last line's quantity: Update; back from Update: that quantity again.
    ASSERT_TRUE(f.editor()->editCell(3, frmUpdQuotas::colShipped));
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.gkbUpdate);
    EXPECT_FALSE(f.editor()->editor()->isVisible());
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(at(3, frmUpdQuotas::colShipped));
    EXPECT_TRUE(typing());
    // The last column of the last line goes nowhere; back from the first line's first column
    // is the heading and Close.
    f.editor()->editCell(3, frmUpdQuotas::colCategory);
    press(Qt::Key_Tab);
    EXPECT_TRUE(at(3, frmUpdQuotas::colCategory));
    f.editor()->editCell(1, frmUpdQuotas::colItem);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(f.flgShip->Row(), 0);
    EXPECT_EQ(QApplication::focusWidget(), f.gkbClose);
}

// The lines are recorded under the quote's last modifier, not the user signed on.
TEST_P(QuotaTest, UpdateGivesBackOnceToThePeriodOfTheQuoteAndRecordsTheLines) {
    signOnAs("SALES1", "SALES1");
    {
        frmUpdQuotas f;
        f.show();
        ship(f, 1, "3");
        EXPECT_TRUE(f.gkbUpdate_Click());
        EXPECT_FALSE(f.flgShip->isEnabled());
    }
    EXPECT_EQ(used(), (QList<double>{93, 50}));
    EXPECT_EQ(g_udtQuote.QuotaUsed, 93);
    EXPECT_TRUE(g_udtQuote.quUpdQuota);
    EXPECT_EQ(changes(1), "3/7/ADMIN");
    EXPECT_EQ(changes(2), "0/5/SALES2"); // no quota line
    EXPECT_EQ(changes(3), "4/0/ADMIN");
    EXPECT_EQ(changes(1, "Q-OTHER"), "0/9/");
    EXPECT_EQ(scalar("SELECT quUpdQuota FROM Quote WHERE QuoteID = ?", {quoteId}).toInt(), 1);

    // A second update of the same quote gives nothing back.
    frmUpdQuotas again;
    again.show();
    ship(again, 1, "0");
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    EXPECT_FALSE(again.gkbUpdate_Click());
    EXPECT_EQ(responder.boxes().value(0).title, "Quotas Already Updated");
    EXPECT_EQ(used(), (QList<double>{93, 50}));
}

// Two workstations update the quotas of two quotes of one customer at once, the other one held
// as it writes the period's used quota: each gives its own part back, and neither undoes the
// other's.
TEST_P(QuotaTest, TwoWorkstationsUpdatingAtOnceBothGiveBack) {
    // Their quote draws 10 on one quota line.
    const int theirs = storeQuote("Q-QU2");
    cnn().execute("INSERT INTO Details (QuoteID, Line, APItem, deDesc, deQuantity, deCategory) "
                  "VALUES (?, 1, 'FA0001', 'Line', 10, 'FAST')",
                  {theirs});
    cnn().execute("INSERT INTO QuotaChanges (QuoteID, CustNum, DetailLine, APItem, QuantOrdered, "
                  "QuotaChanged) VALUES ('Q-QU2', '1100', 1, 'FA0001', 10, 10)");
    auto desk = startWorkstation(
        kQuotaDesk, {"quote", QString::number(theirs), "number", "Q-QU2", "shipped", "6"});
    ASSERT_TRUE(desk->waitHeld()) << desk->output().toStdString();
    frmUpdQuotas f;
    f.m_strQuoteNum = "Q-QU";
    f.show();
    ship(f, 1, "3");
    // The embedded engine's writer holds the whole database while it is held: this update
    // waits for it instead.
    if (engine() == bvtest::Engine::SQLite) desk->release();
    {
        ui::ScriptedResponder none;
        QTest::mouseClick(f.gkbUpdate, Qt::LeftButton);
    }
    desk->release();
    EXPECT_EQ(desk->waitFor("BOXES"), QString());
    EXPECT_EQ(desk->finish(), 0) << desk->output().toStdString();
    EXPECT_EQ(used(), (QList<double>{100 - 7 - 4, 50}));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Quote WHERE quUpdQuota = 1").toInt(), 2);
    EXPECT_EQ(changes(1, "Q-QU2"), "6/4/ADMIN");
}

// An update that gives nothing back says why, whether the quote lies outside every quota period
// or another window marked it first; only the first can be tried again.
TEST_P(QuotaTest, AnUpdateThatChangesNothingTellsTheUserWhy) {
    const struct {
        const char* name;
        std::function<void()> arrange;
        const char* title;
        bool tryAgain;
    } cases[] = {
        {"outside every period",
         [] { g_udtQuote.quDateEnter = QDateTime(QDate::currentDate().addYears(-2), QTime()); },
         "Quota Period Not Found", true},
        {"marked elsewhere",
         [this] { cnn().execute("UPDATE Quote SET quUpdQuota = 1 WHERE QuoteID = ?", {quoteId}); },
         "Quotas Already Updated", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        frmUpdQuotas f;
        f.m_strQuoteNum = "Q-QU";
        f.show();
        ship(f, 1, "3");
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK);
        QTest::mouseClick(f.gkbUpdate, Qt::LeftButton);
        ASSERT_EQ(responder.boxes().size(), 1);
        EXPECT_EQ(responder.boxes()[0].title, c.title);
        EXPECT_EQ(used(), (QList<double>{100, 50}));
        EXPECT_EQ(changes(1), "0/10/SALES2");
        EXPECT_EQ(f.gkbUpdate->isEnabled(), c.tryAgain);
        EXPECT_EQ(g_udtQuote.quUpdQuota, !c.tryAgain);
        EXPECT_EQ(f.flgShip->isEnabled(), c.tryAgain);
    }
}

TEST_P(QuotaTest, AFailureHalfWayWritesNothing) {
    failUpdatesWhen("CustQuota", "1 = 1");
    frmUpdQuotas f;
    f.show();
    ship(f, 1, "3");
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    EXPECT_FALSE(f.gkbUpdate_Click());
    EXPECT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(used(), (QList<double>{100, 50}));
    EXPECT_EQ(changes(1), "0/10/SALES2");
    EXPECT_EQ(scalar("SELECT quUpdQuota FROM Quote WHERE QuoteID = ?", {quoteId}).toInt(), 0);
    EXPECT_FALSE(g_udtQuote.quUpdQuota);
    EXPECT_TRUE(f.gkbUpdate->isEnabled());

    // A blank customer has nothing to give back to.
    g_udtQuote.AccPacID = " ";
    EXPECT_FALSE(f.gkbUpdate_Click());
}

// Without a customer there is no period to give back to: the quote's rows still record what
// shipped, the quote stays unmarked and the window is done.
TEST_P(QuotaTest, ABlankCustomerRecordsTheShippedQuantitiesOnly) {
    g_udtQuote.AccPacID = " ";
    frmUpdQuotas f;
    f.m_strQuoteNum = "Q-QU";
    f.show();
    ship(f, 1, "3");
    ui::ScriptedResponder responder;
    QTest::mouseClick(f.gkbUpdate, Qt::LeftButton);
    EXPECT_TRUE(responder.boxes().isEmpty());
    EXPECT_EQ(changes(1), "3/7/ADMIN");
    EXPECT_EQ(changes(3), "4/0/ADMIN");
    EXPECT_EQ(changes(2), "0/5/SALES2"); // no quota line
    EXPECT_EQ(changes(1, "Q-OTHER"), "0/9/");
    EXPECT_EQ(used(), (QList<double>{100, 50}));
    EXPECT_EQ(scalar("SELECT quUpdQuota FROM Quote WHERE QuoteID = ?", {quoteId}).toInt(), 0);
    EXPECT_FALSE(g_udtQuote.quUpdQuota);
    EXPECT_FALSE(f.flgShip->isEnabled());
    EXPECT_FALSE(f.gkbUpdate->isEnabled());
}

TEST_P(QuotaTest, HistoryListsTheCustomersChangesByNumberAsText) {
    cnn().execute("INSERT INTO QuotaChanges (QuoteID, CustNum, DetailLine, APItem, "
                  "QuantOrdered, DateModified) VALUES ('CN-9', '1100', 2, 'FA0001', 1500.5, ?), "
                  "('Q-QU', '2200', 1, 'X', 0, NULL)",
                  {QDate(2025, 3, 7)});
    frmQuotaHistory* f = frmQuotaHistory::Show_History(w.get());
    EXPECT_EQ(frmQuotaHistory::Show_History(w.get()), f);
    QStringList rows;
    for (int r = 1; r < f->flgHistory->Rows(); ++r)
        rows << f->flgHistory->TextMatrix(r, 0) + ":" + f->flgHistory->TextMatrix(r, 1) + ":" +
                    f->flgHistory->TextMatrix(r, 6);
    EXPECT_EQ(rows, (QStringList{"Q-QU:1:SALES2", "Q-QU:2:SALES2", "Q-QU:3:SALES2",
                                 "Q-OTHER:1:", "CN-9:2:"}));
    // A quantity is the plain number, without grouping or trailing zeros; a date the short form.
    EXPECT_EQ(f->flgHistory->TextMatrix(5, 3), "1500.5");
    EXPECT_EQ(f->flgHistory->TextMatrix(5, 7), runtime::shortDate(QDate(2025, 3, 7)));
    EXPECT_EQ(frmQuotaHistory::Return_QuoteNumber(QString::number(quoteId)), "Q-QU");
    EXPECT_EQ(frmQuotaHistory::Return_QuoteNumber("999999"), "");
    delete f;

    g_udtQuote.AccPacID = "NOBODY";
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    frmQuotaHistory empty;
    EXPECT_EQ(responder.boxes().value(0).title, "Quota History Not Found");
    EXPECT_EQ(empty.flgHistory->Rows(), 1);
}

// Both quota windows open centred on the screen, wherever the quote window that owns them stands.
TEST_P(QuotaTest, TheQuotaWindowsOpenCentredOnTheScreen) {
    w->show();
    const QRect area = ui::availableArea(*w);
    w->resize(area.size() / 2);
    w->move(area.topLeft());
    QApplication::processEvents();
    ASSERT_NE(w->frameGeometry().center(), area.center());
    const auto offCentre = [&](const QWidget& window) {
        return (ui::outerFrame(window).center() - area.center()).manhattanLength();
    };
    int updateOffCentre = -1;
    ui::ScriptedResponder responder;
    responder.answerModal([&](QDialog& dialog) {
        updateOffCentre = offCentre(dialog);
        dialog.reject();
    });
    w->Show_UpdQuotasButton(true, true);
    QTest::mouseClick(w->gkbUpdQuotas, Qt::LeftButton);
    EXPECT_GE(updateOffCentre, 0);
    EXPECT_LE(updateOffCentre, 1);

    w->Show_QuotaHistoryButton();
    QTest::mouseClick(w->gkbQuChangeHist, Qt::LeftButton);
    frmQuotaHistory* history = frmQuotaHistory::current();
    ASSERT_NE(history, nullptr);
    EXPECT_LE(offCentre(*history), 1);
    delete history;
}

BV_INSTANTIATE_ENGINES(QuotaTest);

} // namespace
