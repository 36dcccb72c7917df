// The credit check of the total, the quote discount, the amounts of one line, re-pricing after
// a customer or price-list change, the cost check and the exchange rate look-up.
#include "TotalsFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/quotedata/QuoteStore.h"
#include "bravanto/quotedata/modGeneral_quote.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/sidewindows/frmCredit.h"

#include "editbox/TeskEditbox.h"
#include "platform/erpsim/Store.h"
#include "platform/runtime/Null.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>

using bvtest::TotalsTest;

class MoneyTest : public TotalsTest {
protected:
    QVariant lineValue(int position, const char* column) {
        g_rsDetails.setAbsolutePosition(position);
        return g_rsDetails.value(column);
    }
    void typeInto(TeskEditbox* box, const QString& text) {
        box->setText(text);
        w->m_bolValueChanged = true;
    }
    // Clicks into a box of the window, types over its text as a user does and leaves it with
    // Tab. A text the box's keys do not take is put in as the program puts a text.
    void enterBox(TeskEditbox* box, const QString& text, bool put = false) {
        QApplication::setActiveWindow(w.get());
        if (box->hasFocus()) w->txtQuote->setFocus();
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        if (put)
            box->setText(text);
        else if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else
            QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    }
    bool creditRed() const { return w->lblCredit->palette().color(QPalette::Window) == Qt::red; }
};

TEST_P(MoneyTest, TheTotalIsHeldAgainstTheAvailableCredit) {
    setDefaults({{"ccDoCredit", 1}, {"ccCreditAuto", 0}});
    g_udtQuote.CreditAvailable = 100;
    g_udtQuote.CreditLimit = 1000;
    addLine({{"deQuotedPrice", 150}});
    w->lblCredit->setText("untouched");

    // Automatic runs leave the check to the File menu's command when the company says so.
    w->Calculate_QuoteTotals(true, false);
    EXPECT_EQ(w->lblCredit->text(), "untouched");

    // A won quote over its credit: red, nothing asked.
    g_udtQuote.QuoteStatusID = short(quotestore::defaultsInt("qdStatusWon"));
    w->Calculate_QuoteTotals(false, true);
    EXPECT_TRUE(creditRed());
    EXPECT_FALSE(g_udtQuote.quOverCredit);

    // A customer whose limit is below 0: marked over credit, no approval window.
    g_udtQuote.QuoteStatusID = short(quotestore::defaultsInt("qdStatusOpen"));
    g_udtQuote.CreditLimit = -1;
    {
        ui::ScriptedResponder responder;
        w->Calculate_QuoteTotals(false, true);
        EXPECT_TRUE(responder.boxes().isEmpty());
    }
    EXPECT_TRUE(g_udtQuote.quOverCredit);

    // An automatic transfer asks for the approval as well.
    g_udtQuote.quOverCredit = false;
    g_udtQuote.CreditLimit = 1000;
    g_bolAutoTransfer = true;
    {
        ui::ScriptedResponder responder;
        responder.answerModal([](QDialog& d) { d.close(); });
        w->Calculate_QuoteTotals(false, true);
        EXPECT_EQ(responder.boxes().size(), 1);
    }
    g_bolAutoTransfer = false;
    EXPECT_TRUE(g_udtQuote.quOverCredit);

    // The approval window puts the quote on hold.
    g_udtQuote.quOverCredit = false;
    g_udtQuote.CreditLimit = 1000;
    {
        ui::ScriptedResponder responder;
        responder.answerModal([](QDialog& window) {
            auto& credit = static_cast<frmCredit&>(window);
            credit.chkHold->click();
            credit.gkbApprove->click();
            credit.gkbCancel->click();
        });
        w->Calculate_QuoteTotals(false, true);
    }
    EXPECT_TRUE(g_udtQuote.quOnHold);
    EXPECT_EQ(g_udtQuote.QuoteStatusID, quotestore::defaultsInt("qdStatusOnHold"));
    EXPECT_TRUE(w->m_bolQuoteChanged);

    // Back within the credit (exactly 0 left): the earlier approval goes.
    g_udtQuote.quOverCredit = true;
    g_udtQuote.quCrApproval = "BOSS";
    g_udtQuote.quCrApprLimit = 50;
    g_udtQuote.CreditAvailable = 150;
    w->m_bolQuoteChanged = false;
    w->Calculate_QuoteTotals(false, true);
    EXPECT_FALSE(creditRed());
    EXPECT_FALSE(g_udtQuote.quOverCredit);
    EXPECT_TRUE(g_udtQuote.quCrApproval.isEmpty());
    EXPECT_EQ(g_udtQuote.quCrApprLimit, 0);
    EXPECT_TRUE(w->m_bolQuoteChanged);
}

TEST_P(MoneyTest, TheQuoteDiscountIsSpreadOverTheItemLines) {
    addLine({{"deQuotedPrice", 300}});
    addComment();
    addLine({{"deQuotedPrice", 700}});
    addLine({{"deQuotedPrice", 50}, {"deQuantity", 0}});
    calculate();
    typeInto(w->lmeDiscount, "100");
    w->lmeDiscount_Validate();
    EXPECT_DOUBLE_EQ(runtime::toNumber(lineValue(1, "deDiscount")), 30);
    EXPECT_DOUBLE_EQ(runtime::toNumber(lineValue(3, "deDiscount")), 70);
    EXPECT_DOUBLE_EQ(runtime::toNumber(lineValue(3, "deDiscPer")), 10);
    EXPECT_DOUBLE_EQ(runtime::toNumber(lineValue(4, "deDiscount")), 0);
    EXPECT_TRUE(runtime::isNull(lineValue(2, "deDiscount")) ||
                runtime::toNumber(lineValue(2, "deDiscount")) == 0);
    EXPECT_EQ(w->lmeDiscount->text(), "100.00");
    EXPECT_EQ(w->lmeDiscPercent->text(), "10.00000%");
    EXPECT_TRUE(w->m_bolDetailChanged);

    // A third of 300 rounds on each line; the box shows what the lines received.
    modGeneral::Blank_DetailRecordset();
    for (int i = 0; i < 3; ++i)
        addLine({{"deQuotedPrice", 100}});
    calculate();
    typeInto(w->lmeDiscount, "100");
    w->lmeDiscount_Validate();
    EXPECT_DOUBLE_EQ(runtime::toNumber(lineValue(2, "deDiscount")), 33.33);
    EXPECT_DOUBLE_EQ(runtime::toNumber(lineValue(2, "deDiscPer")), 33.33);
    EXPECT_EQ(w->lmeDiscount->text(), "99.99");

    // A percentage becomes the amount it stands for in the currency.
    modGeneral::Blank_DetailRecordset();
    addLine({{"deQuotedPrice", 1234.56}});
    calculate();
    typeInto(w->lmeDiscPercent, "12.5");
    w->lmeDiscPercent_Validate();
    EXPECT_DOUBLE_EQ(runtime::toNumber(lineValue(1, "deDiscount")), 154.32);
    EXPECT_EQ(w->lmeDiscount->text(), "154.32");
}

// Typed into the boxes of the totals page and left with Tab: a negative amount is spread as a
// negative percentage; an empty box, 0 or a negative percentage sets every line's discount to 0
// without a word; a discount of the whole item total or more is refused with a box.
TEST_P(MoneyTest, TheQuoteDiscountTypedIntoItsBoxes) {
    struct Case {
        bool percent;
        const char* typed;
        bool refused;
        double lineDiscount; // of the line of 200
        bool put = false;    // the box's keys take no minus
    };
    const Case cases[] = {{false, "-5", false, -5}, {false, "200", true, 0},
                          {false, "0", false, 0},   {false, "", false, 0},
                          {true, "100", true, 0},   {true, "-3", false, 0, true},
                          {true, "0", false, 0},    {true, "10", false, 20}};
    open(addQuote("T-DISC"));
    showWindow();
    w->sstMain->setCurrentIndex(6);
    // The two boxes stand out from the page's eight-point text.
    for (TeskEditbox* box : {w->lmeDiscount, w->lmeDiscPercent})
        EXPECT_DOUBLE_EQ(box->font().pointSizeF(), 9.75) << box->objectName().toStdString();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.percent ? "percent " : "amount ") + c.typed);
        modGeneral::Blank_DetailRecordset();
        addLine({{"deQuotedPrice", 200}, {"deDiscount", 20}});
        calculate();
        ui::ScriptedResponder responder;
        if (c.refused) responder.answer(ui::vbOK);
        TeskEditbox* box = c.percent ? w->lmeDiscPercent : w->lmeDiscount;
        enterBox(box, c.typed, c.put);
        EXPECT_EQ(responder.boxes().size(), c.refused ? 1 : 0);
        if (c.refused) {
            EXPECT_EQ(responder.boxes().at(0).title, "Invalid Discount Amount");
        }
        EXPECT_DOUBLE_EQ(runtime::toNumber(lineValue(1, "deDiscount")), c.lineDiscount);
        EXPECT_EQ(w->lmeDiscPercent->text(),
                  c.lineDiscount > 0 ? QStringLiteral("10.00000%") : QStringLiteral("0.00000%"));
    }
    EXPECT_DOUBLE_EQ(runtime::toNumber(lineValue(1, "deDiscPer")), 10);
    // Charges alone have no item total to discount.
    modGeneral::Blank_DetailRecordset();
    addCharge(50);
    calculate();
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    enterBox(w->lmeDiscount, "10");
    EXPECT_EQ(responder.boxes().size(), 1);
}

TEST_P(MoneyTest, TheCompanyMayHideTheQuoteDiscount) {
    setDefaults({{"mdHideDiscount", 1}});
    w->Reload_QuoteDefaults();
    EXPECT_TRUE(w->lmeDiscount->isHidden());
    EXPECT_TRUE(w->lblTotals[13]->isHidden());
    setDefaults({{"mdHideDiscount", 0}});
    w->Reload_QuoteDefaults();
    EXPECT_FALSE(w->lmeDiscPercent->isHidden());
}

// The notes box takes several lines and scrolls them; leaving it with more than 250 characters
// is refused, the text cut to 250 and the focus kept.
TEST_P(MoneyTest, NotesTakeLinesAndLongerThan250CharactersStayInTheBox) {
    open(addQuote("T-NOTES"));
    w->show();
    QApplication::setActiveWindow(w.get());
    w->showPage(6);
    QApplication::processEvents();
    EXPECT_EQ(w->txtNotes->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    w->txtNotes->setFocus();
    QTest::keyClicks(w->txtNotes, "Call first");
    QTest::keyClick(w->txtNotes, Qt::Key_Return);
    QTest::keyClicks(w->txtNotes, QString(5, 'n'));
    EXPECT_EQ(w->txtNotes->blockCount(), 2);
    EXPECT_TRUE(w->m_bolQuoteChanged);
    QTest::keyClick(w->txtNotes, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), w->txtNotes);
    EXPECT_EQ(g_udtQuote.quNotes, "Call first\nnnnnn");

    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    w->txtNotes->setFocus();
    w->txtNotes->moveCursor(QTextCursor::End);
    QTest::keyClicks(w->txtNotes, QString(251 - 16, 'x'));
    QTest::keyClick(w->txtNotes, Qt::Key_Tab);
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes().at(0).title, "Notes Too Long");
    EXPECT_EQ(QApplication::focusWidget(), w->txtNotes);
    EXPECT_EQ(w->txtNotes->toPlainText().size(), 250);
    EXPECT_EQ(w->txtNotes->textCursor().position(), 250);
}

TEST_P(MoneyTest, TheAmountsOfOneLine) {
    struct Case {
        double price, cost, quantity, discount;
        const char* cells[10]; // columns 10 and 12 to 19
    };
    const Case cases[] = {
        {80,
         0,
         1,
         0,
         {"80.00", "80.00", "80.00", "0.00000", "0.00", "80.00", "0.00", "80.00", "100.00%"}},
        {0, 5, 1, 0, {"0.00", "0.00", "0.00", "0.00000", "0.00", "0.00", "5.00", "-5.00", ""}},
        {100, -1, 2, 25, {"100.00", "100.00", "200.00", "12.50000", "25.00", "175.00", "", "", ""}},
        {100, -1, 0, 25, {"100.00", "100.00", "0.00", "0.00000", "25.00", "-25.00", "", "", ""}},
    };
    w->msfgMain->setRows(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        modGeneral::Blank_DetailRecordset();
        addLine({{"deQuotedPrice", c.price},
                 {"deCost", c.cost},
                 {"deQuantity", c.quantity},
                 {"deDiscount", c.discount}});
        g_rsDetails.moveFirst();
        w->Show_DetailAmounts();
        w->Show_DetailDiscount();
        const int columns[] = {10, 12, 13, 14, 15, 16, 17, 18, 19};
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(w->msfgMain->TextMatrix(1, columns[i]), c.cells[i]) << columns[i];
    }
    // A line beyond the grid's rows is left out.
    addLine({{"deQuotedPrice", 7}});
    g_rsDetails.moveLast();
    w->Show_DetailAmounts();
    EXPECT_EQ(w->msfgMain->Rows(), 2);
}

TEST_P(MoneyTest, ACustomerChangeRepricesLinesOfAnotherPriceList) {
    g_udtQuote.AccPacID = "1350";
    g_udtQuote.quPriceList = "RETAIL";
    addLine({{"dePriceList", "WHSL"},
             {"deQuotedPrice", 99},
             {"deManualPrice", true},
             {"deDiscount", 5},
             {"deDiscPer", 10},
             {"deCost", 3}});
    addComment();
    addLine({{"dePriceList", "RETAIL"}, {"deQuotedPrice", 1}});
    addLine({{"dePriceList", QVariant()}, {"deQuotedPrice", 2}});
    g_rsDetails.setAbsolutePosition(3);
    w->m_bolDetailChanged = false;
    ui::ScriptedResponder responder;
    w->Check_ItemPricing();
    EXPECT_EQ(runtime::toText(lineValue(1, "dePriceList")), "RETAIL");
    EXPECT_DOUBLE_EQ(runtime::toNumber(lineValue(1, "deQuotedPrice")), 176.62);
    EXPECT_FALSE(runtime::toBool(lineValue(1, "deManualPrice")));
    EXPECT_DOUBLE_EQ(runtime::toNumber(lineValue(1, "deDiscount")), 0);
    EXPECT_DOUBLE_EQ(runtime::toNumber(lineValue(1, "deDiscPer")), 10);
    EXPECT_DOUBLE_EQ(runtime::toNumber(lineValue(1, "deCost")), -1);
    EXPECT_DOUBLE_EQ(runtime::toNumber(lineValue(3, "deQuotedPrice")), 1);
    EXPECT_DOUBLE_EQ(runtime::toNumber(lineValue(4, "deQuotedPrice")), 2);
    EXPECT_TRUE(w->m_bolDetailChanged);
    g_rsDetails.setAbsolutePosition(3);
    EXPECT_TRUE(responder.boxes().isEmpty());

    // A new price list for the whole quote: No keeps every line; without the question each
    // item line moves and keeps its discount percent on the new price.
    g_rsDetails.setAbsolutePosition(1);
    g_rsDetails.setValue("deDiscPer", 10);
    g_rsDetails.update();
    responder.answer(ui::vbNo);
    w->Check_DetailsPriceList("WHSL", false);
    EXPECT_EQ(runtime::toText(lineValue(1, "dePriceList")), "RETAIL");
    w->Check_DetailsPriceList("WHSL", true);
    EXPECT_EQ(runtime::toText(lineValue(1, "dePriceList")), "WHSL");
    EXPECT_DOUBLE_EQ(runtime::toNumber(lineValue(1, "deQuotedPrice")), 143.51);
    EXPECT_NEAR(runtime::toNumber(lineValue(1, "deDiscount")), 14.351, 1e-9);
    EXPECT_EQ(runtime::toText(lineValue(2, "dePriceList")), "NOPL"); // the comment line stays
}

TEST_P(MoneyTest, ANewCustomerRepricesTheQuoteAndItsTotals) {
    const int id = addQuote("T-1", {{"quPriceList", "RETAIL"}, {"quCurCode", "CAD"}});
    addRow("Details", {{"QuoteID", id},
                       {"Line", 1},
                       {"deDType", 20},
                       {"deIType", 30},
                       {"APItem", "FA0001"},
                       {"deQuantity", 1},
                       {"deQuotedPrice", 99},
                       {"deManualPrice", 1},
                       {"deCost", 3},
                       {"deLocation", "1"},
                       {"deUofM", "EA"},
                       {"dePriceList", "RETAIL"}});
    {
        ui::ScriptedResponder responder;
        w->Get_QuoteInfo(true, id, QString());
    }
    EXPECT_EQ(w->lblItemSubtotal->text(), "99.00");
    // Customer 1350 buys on the wholesale list.
    ui::ScriptedResponder responder;
    w->SetNew_APCustomer("1350");
    g_rsDetails.moveFirst();
    EXPECT_EQ(runtime::toText(g_rsDetails.value("dePriceList")), "WHSL");
    EXPECT_FALSE(runtime::toBool(g_rsDetails.value("deManualPrice")));
    EXPECT_DOUBLE_EQ(runtime::toNumber(g_rsDetails.value("deCost")), -1);
    const double price = runtime::toNumber(g_rsDetails.value("deQuotedPrice"));
    EXPECT_NE(price, 99);
    EXPECT_GT(price, 0);
    QString code = "CAD";
    EXPECT_EQ(w->lblItemSubtotal->text(), modGeneral::Display_AccpacCurrency(price, code, false));
    EXPECT_TRUE(w->m_bolDetailChanged);
}

TEST_P(MoneyTest, TheRecentCostWithItsMarkupIsTheLowestPrice) {
    struct Case {
        const char* item;
        double cost, price;
        bool passes;
    };
    const Case cases[] = {
        {"CB100", 10, 10.80, true}, {"CB100", 10, 10.79, false},  {"T100", 10, 10.40, true},
        {"TZ9", 10, 10.39, false},  {"TCI100", 10, 10.99, false}, {"TCI100", 10, 11.00, true},
        {"U100", 10, 10.99, false}, {"t100", 10, 10.99, false},   {"A100", 10.004, 11.00, true},
        {"Z0", 0, 0, true},
    };
    QSet<QString> added;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        if (!added.contains(c.item))
            addErpRecord("IC0290", {{"ITEMNO", c.item}, {"LOCATION", "1"}, {"RECENTCOST", c.cost}});
        added.insert(c.item);
        EXPECT_EQ(w->Check_Cost(c.item, "1", c.price), c.passes);
    }
    EXPECT_FALSE(w->Check_Cost("FA0001", "9", 1000));
    EXPECT_FALSE(w->Check_Cost(" ", "1", 1000));
}

TEST_P(MoneyTest, ASaleRunsFromItsStartToItsEndByTheRelease) {
    const QDate today = QDate::currentDate();
    addErpRecord("IC0480", {{"CURRENCY", "CAD"},
                            {"ITEMNO", "SALE1"},
                            {"PRICELIST", "RETAIL"},
                            {"SALESTART", today},
                            {"SALEEND", today},
                            {"DSALESTART", today.addDays(-9)},
                            {"DSALEEND", today.addDays(-1)}});
    g_strVersionIC = "53A";
    EXPECT_TRUE(w->Check_SalePrice("CAD", "SALE1", "RETAIL"));
    g_strVersionIC = "55A";
    EXPECT_FALSE(w->Check_SalePrice("CAD", "SALE1", "RETAIL"));
    EXPECT_FALSE(w->Check_SalePrice(" ", "SALE1", "RETAIL"));
    EXPECT_FALSE(w->Check_SalePrice("CAD", "SALE1", "WHSL"));
    // A price record without sale dates has no sale.
    EXPECT_FALSE(w->Check_SalePrice("CAD", "FA0001", "RETAIL"));
}

TEST_P(MoneyTest, TheExchangeRateThatFitsTheRateDate) {
    const auto rate = [&](const char* date, double value, double spread, int match) {
        addErpRecord("CS0006", {{"HOMECUR", "CAD"},
                                {"RATETYPE", "TS"},
                                {"SOURCECUR", "USD"},
                                {"RATEDATE", QDate::fromString(date, Qt::ISODate)},
                                {"RATE", value},
                                {"SPREAD", spread},
                                {"DATEMATCH", match}});
    };
    rate("2024-03-01", 1.30, 0, 0);
    rate("2024-04-01", 1.20, 0.05, 0);
    rate("2024-05-01", 1.30, 0.05, 2);
    struct Case {
        const char* rateType;
        const char* currency;
        const char* date;
        bool check;
        float entered;
        int answer; // 0: no question
        float result;
    };
    const Case cases[] = {
        {" ", "USD", "2024-04-01", false, 1, 0, 0},
        {"TS", "GBP", "2024-04-01", false, 1, 0, 0},
        {"TS", "USD", "2024-04-01", false, 1, 0, 1.20f},
        {"TS", "USD", "2024-04-15", false, 1, 0, 1.30f},
        {"TS", "USD", "2024-06-01", false, 1, 0, 1},
        {"TS", "USD", "2024-04-01", true, 1.25f, 0, 1.25f},
        {"TS", "USD", "2024-04-01", true, 1.15f, 0, 1.15f}, // the spread's bounds are in it
        {"TS", "USD", "2024-03-01", true, 1.30f, 0, 1.30f}, // no spread: the rate itself
        {"TS", "USD", "2024-04-01", true, 1.26f, ui::vbYes, 1.20f},
        {"TS", "USD", "2024-04-01", true, 1.10f, ui::vbNo, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.currency) + " " + c.date);
        g_udtQuote.quRateDate = QDate::fromString(c.date, Qt::ISODate).startOfDay();
        ui::ScriptedResponder responder;
        if (c.answer) responder.answer(c.answer);
        EXPECT_FLOAT_EQ(w->Return_CurrencyRate(c.rateType, c.currency, c.check, c.entered),
                        c.result);
        if (c.answer) {
            EXPECT_EQ(responder.boxes().at(0).title, "Unacceptable Exchange Rate");
        }
    }

    // A typed rate the ERP cannot confirm is not taken: the quote keeps its rate.
    g_udtQuote.quRateType = "TS";
    g_udtQuote.quCurCode = "GBP";
    g_udtQuote.quRateEx = 1.5f;
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    typeInto(w->lmeExchange, "2");
    w->lmeExchange_Validate();
    EXPECT_EQ(responder.boxes().at(0).title, "Exchange Rate Not Found");
    EXPECT_FLOAT_EQ(g_udtQuote.quRateEx, 1.5f);
    EXPECT_EQ(w->lmeExchange->text(), "1.5000000");
}

TEST_P(MoneyTest, TheRatesPageShowsAForeignCurrencyOnly) {
    g_objSession->store().setMulticurrency(false);
    w->Set_Multicurrency();
    EXPECT_FALSE(w->sstMain->isTabVisible(5));
    EXPECT_TRUE(w->lblSubtotalCur->isHidden());

    g_objSession->store().setMulticurrency(true);
    w->Set_Multicurrency();
    EXPECT_FALSE(w->sstMain->isTabVisible(5));
    EXPECT_FALSE(w->lblTotalCurr->isHidden());
    EXPECT_EQ(w->lblTotalCurr->text(), " CAD");

    g_udtQuote.quCurCode = "USD";
    g_udtQuote.quRateType = "SP";
    g_udtQuote.quRateDate = QDate(2023, 10, 1).startOfDay();
    g_udtQuote.quRateEx = 1.359215f;
    w->Set_Multicurrency();
    EXPECT_TRUE(w->sstMain->isTabVisible(5));
    EXPECT_EQ(w->lblOrCur->text(), " USD");
    EXPECT_EQ(w->lblOrCurDesc->text(), " US Dollar");
    EXPECT_EQ(w->lmeRateType->text(), "SP");
    EXPECT_EQ(w->lblRateTypeDesc->text(), " Spot Rate");
    EXPECT_EQ(w->lmeExchange->text(), "1.3592150");

    // A rate of a thousand or more is shown grouped and saved as it is.
    const int id = addQuote("T-1", {{"quCurCode", "USD"},
                                    {"quSourceCurr", "USD"},
                                    {"quHomeCurr", "CAD"},
                                    {"quRateType", "SP"},
                                    {"quRateDate", QDate(2023, 10, 1)},
                                    {"quRateEx", 1234.5}});
    {
        ui::ScriptedResponder responder;
        w->Get_QuoteInfo(true, id, QString());
    }
    EXPECT_EQ(w->lmeExchange->text(), "1,234.5000000");
    w->m_bolQuoteChanged = true;
    ASSERT_TRUE(w->mnuFileSave_Click());
    EXPECT_DOUBLE_EQ(scalar("SELECT quRateEx FROM Quote WHERE QuoteID = ?", {id}).toDouble(),
                     1234.5);

    // A company of one currency fills none of the page's boxes: the quote opened shows no rate.
    g_objSession->store().setMulticurrency(false);
    w->Reset_MainForm();
    {
        ui::ScriptedResponder responder;
        w->Get_QuoteInfo(true, id, QString());
    }
    EXPECT_FALSE(w->sstMain->isTabVisible(5));
    for (QLineEdit* box : {w->lmeRateType, w->lmeRateDate, w->lmeExchange})
        EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
}

BV_INSTANTIATE_ENGINES(MoneyTest);

// Coming into the rate type box keeps what was typed elsewhere since the last box: leaving it
// then checks the rate type it shows. Coming into the rate box starts afresh.
TEST_P(MoneyTest, TheRateTypeBoxChecksWhatItShowsAfterTypingElsewhere) {
    g_objSession->store().setMulticurrency(true);
    open(addQuote("T-RATE", {{"quCurCode", "USD"},
                             {"quSourceCurr", "USD"},
                             {"quHomeCurr", "CAD"},
                             {"quRateType", "ZZ"},
                             {"quRateDate", QDate(2023, 10, 1)},
                             {"quRateEx", 1.5}}));
    showWindow();
    w->sstMain->setCurrentIndex(5);
    ASSERT_EQ(w->lmeRateType->text(), "ZZ");
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    enterBox(w->lmeExchange, "2");
    ASSERT_EQ(responder.boxes().size(), 1);
    EXPECT_EQ(responder.boxes().at(0).title, "Exchange Rate Not Found");
    responder.answer(ui::vbOK);
    w->lmeRateType->setFocus();
    QTest::keyClick(w->lmeRateType, Qt::Key_Tab);
    ASSERT_EQ(responder.boxes().size(), 2);
    EXPECT_EQ(responder.boxes().at(1).title, "Invalid Entry");
    EXPECT_EQ(QApplication::focusWidget(), w->lmeRateType);
    // The rate box itself is checked only after typing in it.
    w->lmeRateType->setText("SP");
    w->lmeExchange->setFocus();
    QTest::keyClick(w->lmeExchange, Qt::Key_Tab);
    EXPECT_EQ(responder.boxes().size(), 2);
}

// A rate chosen in the list opened by F5 from the rate box is checked when the box is left: the
// box kept the focus while the list was open.
TEST_P(MoneyTest, ARateChosenWithF5IsCheckedWhenTheBoxIsLeft) {
    g_objSession->store().setMulticurrency(true);
    open(addQuote("T-RATEF5", {{"quCurCode", "USD"},
                               {"quSourceCurr", "USD"},
                               {"quHomeCurr", "CAD"},
                               {"quRateType", "SP"},
                               {"quRateDate", QDate(2023, 10, 1)},
                               {"quRateEx", 1.359215}}));
    showWindow();
    w->sstMain->setCurrentIndex(5);
    w->lmeExchange->setFocus();
    QApplication::processEvents();
    ui::ScriptedResponder responder;
    w->exchangeRateFinder = [&] {
        QDialog list(w.get()); // the list's own window, closed as a user chooses
        responder.answerModal([](QDialog& d) { d.accept(); });
        ui::showModal(list);
        return 2.0;
    };
    QTest::keyClick(w->lmeExchange, Qt::Key_F5);
    QApplication::setActiveWindow(w.get()); // the window comes back as the list closes
    QApplication::processEvents();
    ASSERT_EQ(w->lmeExchange->text(), "2.0000000");
    ASSERT_EQ(QApplication::focusWidget(), w->lmeExchange);
    responder.answer(ui::vbYes);
    QTest::keyClick(w->lmeExchange, Qt::Key_Tab);
    EXPECT_TRUE(bvtest::boxTitles(responder).contains("Unacceptable Exchange Rate"));
    EXPECT_EQ(w->lmeExchange->text(), "1.3592150");
}

// Without prices per currency a quote in another currency is priced in the home currency's
// records: the discount of a re-priced line follows the pricing unit of those records.
TEST_P(MoneyTest, ARepricedLineDiscountsByTheHomeCurrencysPricingUnit) {
    addErpRecord("IC0480", {{"CURRENCY", "CAD"},
                            {"ITEMNO", "FA0001"},
                            {"PRICELIST", "BOX"},
                            {"PRICETYPE", 1},
                            {"PRICEBASE", 1},
                            {"BASEPRICE", 120},
                            {"DBASEPRICE", 120},
                            {"BASEUNIT", "BX"},
                            {"DBASEUNIT", "BX"},
                            {"BASECONV", 12},
                            {"DBASECONV", 12},
                            {"SALEUNIT", "BX"},
                            {"DSALEUNIT", "BX"},
                            {"SALECONV", 12},
                            {"DSALECONV", 12},
                            {"BPRICETYPE", 1}});
    const bool multiCurrency = g_bolMultiCurrIC;
    g_bolMultiCurrIC = false;
    g_udtQuote.quCurCode = "USD";
    addLine({{"dePriceList", "BOX"}, {"deQuantity", 12}, {"deDiscPer", 10}});
    g_rsDetails.moveFirst();
    ui::ScriptedResponder responder;
    w->Reset_ItemPricing(false);
    g_bolMultiCurrIC = multiCurrency;
    EXPECT_DOUBLE_EQ(runtime::toNumber(lineValue(1, "deQuotedPrice")), 120);
    EXPECT_DOUBLE_EQ(runtime::toNumber(lineValue(1, "deDiscount")), 12);
    EXPECT_EQ(runtime::toText(lineValue(1, "dePriceList")), "BOX");
}
