// Opening a quote asks the ERP about each item once for all its lines, and afresh at the next
// opening; it stores what its own checks changed in the header, and the quote opened starts
// without a current line.
#include "DetailFixture.h"

#include "bravanto/shell/modGeneral_settings.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ScriptedResponder.h"

#include <QLabel>

class OpenReadsTest : public DetailLinesTest {};

TEST_P(OpenReadsTest, EachItemsSaleIsAskedOncePerOpening) {
    setDefaults({{"Configure", 0}, {"idSaleItemColour", "65535"}});
    const QColor yellow = ui::oleColor(65535);
    QStringList onSale{"FA0001"};
    QStringList asked;
    w->checkSalePrice = [&](const QString&, const QString& item, const QString&) {
        asked << item.trimmed();
        return onSale.contains(item.trimmed());
    };
    const int id = quoteWith(
        "READS", {{1, 20, "FA0001"}, {2, 20, "TO0002"}, {3, 20, "FA0001"}, {4, 20, "TO0002"}});
    const auto saleRows = [&] {
        QList<int> rows;
        for (int r = 1; r <= 4; ++r) {
            grid().setCurrentCell(r, 3);
            if (grid().CellBackColor() == yellow) rows << r;
        }
        return rows;
    };
    open(id);
    EXPECT_EQ(asked, QStringList({"FA0001", "TO0002"}));
    EXPECT_EQ(saleRows(), QList<int>({1, 3}));

    // The next opening asks again and shows what the ERP says by then.
    onSale = {"TO0002"};
    asked.clear();
    open(id);
    EXPECT_EQ(asked, QStringList({"FA0001", "TO0002"}));
    EXPECT_EQ(saleRows(), QList<int>({2, 4}));

    // Outside an opening each question goes to the ERP.
    asked.clear();
    w->checkSalePrice("CAD", "FA0001", "RETAIL");
    w->checkSalePrice("CAD", "FA0001", "RETAIL");
    EXPECT_EQ(asked.size(), 2);
}

// A credit approval the quote no longer needs is dropped by the automatic totals of the
// opening, and the opening stores the header so changed.
TEST_P(OpenReadsTest, WhatTheOpeningChangedInTheHeaderIsStored) {
    setDefaults({{"ccDoCredit", 1}, {"ccCreditAuto", 1}});
    settings::saveSetting(modGeneral::kAppName, "ConnectInfo", "AutoCalc", "True");
    const int id = quoteWith("CREDIT-OK", {{1, 20, "FA0001", 1, 10}});
    cnn().execute("UPDATE Quote SET AccPacID = '1340', quOverCredit = 1, quCrApproval = 'BOSS', "
                  "quCrApprLimit = 500 WHERE QuoteID = ?",
                  {id});
    ui::ScriptedResponder boxes;
    open(id);
    EXPECT_FALSE(g_udtQuote.quOverCredit);
    EXPECT_EQ(scalar("SELECT quOverCredit FROM Quote WHERE QuoteID = ?", {id}).toInt(), 0);
    EXPECT_EQ(scalar("SELECT quCrApproval FROM Quote WHERE QuoteID = ?", {id}).toString(), "");
    EXPECT_FALSE(w->m_bolQuoteChanged);

    // A quote the opening changes nothing of is not written.
    const QVariant modified = scalar("SELECT quDateModify FROM Quote WHERE QuoteID = ?", {id});
    cnn().execute("UPDATE Quote SET quDateModify = NULL WHERE QuoteID = ?", {id});
    open(id);
    EXPECT_TRUE(scalar("SELECT quDateModify FROM Quote WHERE QuoteID = ?", {id}).isNull());
    EXPECT_FALSE(w->m_bolQuoteChanged);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join("\n").toStdString();
}

// The line entered in the quote before shows nothing of the quote opened next: entering the
// same row of the new quote shows its line's stock.
TEST_P(OpenReadsTest, TheQuoteOpenedHasNoCurrentLineYet) {
    const int first = quoteWith("ROW-1", {{1, 20, "FA0001", 1, 10, {{"deLocation", "1"}}}});
    const int second = quoteWith("ROW-2", {{1, 20, "FA0001", 1, 10, {{"deLocation", "2"}}}});
    for (const int id : {first, second}) {
        SCOPED_TRACE(id == first ? "first quote" : "second quote");
        open(id);
        clickCell(1, 5);
        EXPECT_EQ(w->msfgLocation->TextMatrix(1, 0).section(" - ", 0, 0), id == first ? "1" : "2");
    }
}

// The number box's keys: letters are raised, F5 opens the finder on the open quotes, Tab goes
// to the finder button, and Shift+Tab from the split page starts its grid on its first row.
TEST_P(OpenReadsTest, TheNumberBoxKeys) {
    open(quoteWith("KEYS-1", {{1}}));
    QList<int> filters;
    w->quoteFinder = [&](int filter) {
        filters << filter;
        return 0;
    };
    QApplication::setActiveWindow(w.get());
    w->txtQuote->setFocus();
    w->txtQuote->clear();
    QTest::keyClicks(w->txtQuote, "bv-7a");
    EXPECT_EQ(w->txtQuote->text(), "BV-7A");
    // Only typed letters are raised: a pasted number goes in as it came.
    w->txtQuote->clear();
    w->m_bolValueChanged = false;
    ASSERT_TRUE(bvtest::pasteFromMenu(*w->txtQuote, "bv-8b"));
    EXPECT_EQ(w->txtQuote->text(), "bv-8b");
    EXPECT_TRUE(w->m_bolValueChanged);
    w->txtQuote->setFocus();
    w->txtQuote->clear();
    QTest::keyClick(w->txtQuote, Qt::Key_F5);
    EXPECT_EQ(filters, QList<int>{eQSOpen});
    w->txtQuote->setFocus();
    QTest::keyClick(w->txtQuote, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->gkbQuote);

    w->showPage(4);
    w->msfgSSplit->setRows(3);
    w->msfgSSplit->setCurrentCell(2, 1);
    w->txtQuote->setFocus();
    QTest::keyClick(w->txtQuote, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(w->msfgSSplit->Row(), 1);
    EXPECT_EQ(w->msfgSSplit->Col(), 0);
}

// The overdue invoices are told last, over the quote shown with its lines and totals.
TEST_P(OpenReadsTest, OverdueInvoicesAreToldOverTheQuoteShown) {
    setDefaults({{"Configure", 2}});
    settings::saveSetting(modGeneral::kAppName, "ConnectInfo", "AutoCalc", "True");
    quoteWith("OVERDUE-1", {{1, 20, "FA0001", 2, 10}});
    QString item, total, customer;
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbOK, [&] {
        item = grid().TextMatrix(1, 3);
        total = w->lblTotal->text().trimmed();
        customer = w->lmeCustomer->text().trimmed();
    });
    QApplication::setActiveWindow(w.get());
    w->txtQuote->setFocus();
    w->txtQuote->selectAll();
    QTest::keyClicks(w->txtQuote, "OVERDUE-1");
    QTest::keyClick(w->txtQuote, Qt::Key_Return);
    ASSERT_EQ(bvtest::boxTitles(boxes), QStringList{"Overdue Invoices"});
    EXPECT_EQ(customer, "1100");
    EXPECT_FALSE(item.isEmpty());
    EXPECT_FALSE(total.isEmpty());
    EXPECT_NE(total, "0.00");
}

BV_INSTANTIATE_ENGINES(OpenReadsTest);
