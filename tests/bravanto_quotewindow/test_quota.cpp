// Customer and category quotas: the figure of today's period, what a quote's lines draw with
// their categories' weights, the recording per line and the give-back to the period drawn from.
#include "WindowFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/quotedata/QuoteStore.h"
#include "bravanto/quotedata/modGeneral_quota.h"
#include "bravanto/sidewindows/frmInfo.h"

#include "editbox/TeskEditbox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/StatusBar.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>

class QuotaTest : public bvtest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        setDefaults({{"Configure", 2}});
        addRow("CateQuota", {{"Category", "TCI"}, {"DrawDown", 2}});
        addRow("CateQuota", {{"Category", "NTC"}, {"DrawDown", 1}});
        const QDate today = QDate::currentDate();
        const QDate first(today.year(), today.month(), 1);
        addPeriod(first.addMonths(-1), first.addDays(-1), 100, 40);
        addPeriod(first, first.addMonths(1).addDays(-1), 100, 30);
        addPeriod(first.addMonths(1), first.addMonths(2).addDays(-1), 50, 0);
    }
    void addPeriod(const QDate& start, const QDate& end, double value, double used) {
        addRow("CustQuota", {{"AccpacID", "1350"},
                             {"qaStart", start},
                             {"qaEnd", end},
                             {"qaValue", value},
                             {"qaUsed", used}});
    }
    // Used amounts of last month's, this month's and next month's periods.
    QList<double> used() {
        QList<double> all;
        adodb::Recordset rs = cnn().query("SELECT qaUsed FROM CustQuota ORDER BY qaStart");
        for (; !rs.eof(); rs.moveNext())
            all << rs.field(0).toDouble();
        return all;
    }
    // A stored quote of 1350 with lines of two quota categories and one other, opened, with
    // the categories in the grid's category column.
    void openQuoteWithLines() {
        const int id = addQuote("QQ-1", {{"AccPacID", "1350"}});
        const std::tuple<int, const char*, double> lines[] = {
            {1, "TCI", 2.5}, {2, "NTC", 4}, {3, "OTHER", 10}};
        for (const auto& [line, category, quantity] : lines)
            addRow("Details", {{"QuoteID", id},
                               {"Line", line},
                               {"deDType", 20},
                               {"deIType", 30},
                               {"APItem", QString("ITEM-%1").arg(line)},
                               {"ItemID", 0},
                               {"deCategory", category},
                               {"deQuantity", quantity}});
        w->Get_QuoteInfo(true, id, QString());
        for (const auto& [line, category, quantity] : lines) {
            w->msfgMain->setTextMatrix(line, 23, category);
            w->msfgMain->setTextMatrix(line, 6, QString::number(quantity));
        }
    }
    // One quota row for each of the three lines, drawing its line's number.
    void addQuotaRowPerLine() {
        for (int line : {1, 2, 3})
            addRow("QuotaChanges", {{"QuoteID", "QQ-1"},
                                    {"DetailLine", line},
                                    {"APItem", QString("ITEM-%1").arg(line)},
                                    {"QuotaChanged", line}});
    }
    // The quota rows as "line:item", by line.
    QStringList quotaRows() {
        adodb::Recordset rs =
            cnn().query("SELECT DetailLine, APItem FROM QuotaChanges ORDER BY DetailLine");
        QStringList rows;
        for (; !rs.eof(); rs.moveNext())
            rows << rs.field(0).toString() + ":" + rs.field(1).toString();
        return rows;
    }
    void setQuantity(int line, double quantity) {
        g_rsDetails.setAbsolutePosition(line);
        g_rsDetails.setValue("deQuantity", quantity);
        w->msfgMain->setTextMatrix(line, 6, QString::number(quantity));
        cnn().execute("UPDATE Details SET deQuantity = ? WHERE Line = ?", {quantity, line});
    }
    QList<double> changes(int line) {
        QList<double> all;
        adodb::Recordset rs = cnn().query(
            "SELECT QuotaChanged FROM QuotaChanges WHERE QuoteID = ? AND DetailLine = ? "
            "ORDER BY QuChangeID",
            {"QQ-1", line});
        for (; !rs.eof(); rs.moveNext())
            all << rs.field(0).toDouble();
        return all;
    }
};

TEST_P(QuotaTest, TodaysPeriodGivesTheFigureAndOtherCompaniesHideIt) {
    openQuoteWithLines();
    EXPECT_EQ(g_udtQuote.QuotaValue, 100);
    EXPECT_EQ(g_udtQuote.QuotaUsed, 30);
    EXPECT_DOUBLE_EQ(w->Fetch_QuotaUsed(), 2.5 * 2 + 4 * 1);
    EXPECT_EQ(w->lblQuota->text(), "70");
    EXPECT_FALSE(w->lblQuota->isHidden());

    setDefaults({{"Configure", 0}});
    w->Get_QuotaInfo("1350", QDate::currentDate());
    EXPECT_TRUE(w->lblQuota->isHidden());
    EXPECT_EQ(w->lblQuota->text(), "0");
    EXPECT_TRUE(w->Under_Quota("TCI", 1e6));
}

// An opened quote's own share is read from its lines, so the quota card shows what it draws and
// what is left beside it.
TEST_P(QuotaTest, TheQuotaCardOfAnOpenedQuoteShowsWhatItsLinesDraw) {
    openQuoteWithLines();
    EXPECT_DOUBLE_EQ(g_udtQuote.QuotaThisQuote, 2.5 * 2 + 4 * 1);
    w->show();
    ASSERT_TRUE(w->gkbQuota->isVisible());
    QTest::mouseClick(w->gkbQuota, Qt::LeftButton);
    frmInfo* card = frmInfo::current();
    ASSERT_NE(card, nullptr);
    QMap<QString, QString> shown;
    for (int row = 0; row < card->rowCount(); ++row)
        shown.insert(card->label(row).trimmed(), card->value(row).trimmed());
    card->close();
    EXPECT_EQ(shown.value("Current Quote:"), "9");
    EXPECT_EQ(shown.value("Quota Available:"), "61");
}

TEST_P(QuotaTest, SavingAChangedQuantityDrawsTheQuota) {
    openQuoteWithLines();
    const QList<double> before = used();
    // Unchanged quantities draw nothing on a save.
    w->m_bolQuoteChanged = w->m_bolDetailChanged = true;
    ASSERT_TRUE(w->mnuFileSave_Click());
    EXPECT_EQ(used(), before);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QuotaChanges").toInt(), 0);

    // A quantity typed into the grid marks it; the save books the lines' weighted draw.
    w->msfgMain->setRow(1);
    w->m_bolQtyChanged = true;
    w->m_bolQuoteChanged = w->m_bolDetailChanged = true;
    ASSERT_TRUE(w->mnuFileSave_Click());
    EXPECT_FALSE(w->m_bolQtyChanged);
    double drawn = 0;
    for (int i = 0; i < before.size(); ++i)
        drawn += used().at(i) - before.at(i);
    EXPECT_DOUBLE_EQ(drawn, 2.5 * 2 + 4 * 1);
}

TEST_P(QuotaTest, SavesDrawWeightedFractionsFromTheirPeriodAndDeletionGivesThemBack) {
    openQuoteWithLines();
    // First save: every quota line is recorded with what it draws, the other category not.
    w->Adjust_Quota(true);
    w->Load_QuotaChanges("1350");
    EXPECT_EQ(used(), (QList<double>{40, 39, 0}));
    EXPECT_EQ(g_udtQuote.QuotaUsed, 39);
    EXPECT_EQ(w->lblQuota->text(), "61");
    EXPECT_EQ(changes(1), QList<double>{5});
    EXPECT_EQ(changes(2), QList<double>{4});
    EXPECT_EQ(changes(3), QList<double>{});
    EXPECT_EQ(scalar("SELECT QuantOrdered FROM QuotaChanges WHERE DetailLine = 1").toDouble(), 2.5);
    EXPECT_EQ(scalar("SELECT ModifiedBy FROM QuotaChanges WHERE DetailLine = 1").toString(),
              "ADMIN");
    EXPECT_DOUBLE_EQ(w->Get_SumQuota(), 9);

    // Saved again unchanged: nothing is drawn and nothing recorded.
    w->Adjust_Quota(true);
    w->Load_QuotaChanges("1350");
    EXPECT_EQ(used(), (QList<double>{40, 39, 0}));
    EXPECT_EQ(changes(1), QList<double>{5});

    // A larger quantity draws only the difference from what was recorded, and records it.
    setQuantity(1, 3.25);
    w->Adjust_Quota(true);
    w->Load_QuotaChanges("1350");
    EXPECT_DOUBLE_EQ(g_udtQuote.QuotaThisQuote, 3.25 * 2 + 4);
    EXPECT_EQ(changes(1), (QList<double>{5, 6.5}));
    EXPECT_EQ(changes(2), QList<double>{4});
    EXPECT_DOUBLE_EQ(w->Get_SumQuota(), 10.5);
    EXPECT_EQ(used(), (QList<double>{40, 40.5, 0}));

    // A line that no longer draws records 0, and gives its draw back.
    g_rsDetails.setAbsolutePosition(2);
    g_rsDetails.setValue("deCategory", "OTHER");
    w->Adjust_Quota(true);
    w->Load_QuotaChanges("1350");
    EXPECT_EQ(changes(2), (QList<double>{4, 0}));
    EXPECT_EQ(used(), (QList<double>{40, 36.5, 0}));
    g_rsDetails.setAbsolutePosition(2);
    g_rsDetails.setValue("deCategory", "NTC");
    w->Adjust_Quota(true);
    w->Load_QuotaChanges("1350");
    EXPECT_EQ(changes(2), (QList<double>{4, 0, 4}));
    EXPECT_EQ(used(), (QList<double>{40, 40.5, 0}));

    // The quota left: 100 less the recorded 10.5, plus the line's own 3.25 weighted.
    w->msfgMain->setRow(1);
    w->msfgMain->setCol(6);
    w->msfgMain->setTextMatrix(1, 6, "3.25");
    EXPECT_TRUE(w->Under_Quota("TCI", 48));
    EXPECT_FALSE(w->Under_Quota("TCI", 48.5));
    EXPECT_TRUE(w->Under_Quota("OTHER", 1e6));

    // Deleting the quote gives back what it drew, only to this month's period.
    w->Update_QuotaFromDeletion(true);
    EXPECT_EQ(used(), (QList<double>{40, 30, 0}));
}

TEST_P(QuotaTest, QuotaGivenBackThatLandsOnTheValueLeavesThePeriodUnfilled) {
    openQuoteWithLines();
    // This month's period is over its value by what the quote draws (2.5 x 2 + 4).
    cnn().execute("UPDATE CustQuota SET qaUsed = 109 WHERE qaUsed = 30");
    w->Update_QuotaFromDeletion(true);
    EXPECT_EQ(used(), (QList<double>{40, 100, 0}));
    EXPECT_EQ(count("CustQuota", "qaFilled IS NOT NULL"), 0);
}

TEST_P(QuotaTest, ALinesLastRowCountsAndTheTransferShipsOnlyIt) {
    openQuoteWithLines();
    for (int quantity : {4, 6, 5}) {
        setQuantity(2, quantity);
        w->Load_QuotaChanges("1350");
    }
    EXPECT_EQ(changes(2), (QList<double>{4, 6, 5}));
    EXPECT_DOUBLE_EQ(w->Get_SumQuota(), 2.5 * 2 + 5);
    adodb::Recordset rs =
        cnn().query("SELECT QuChangeID FROM QuotaChanges WHERE DetailLine = 2 ORDER BY QuChangeID");
    QList<int> ids;
    for (; !rs.eof(); rs.moveNext())
        ids << rs.field(0).toInt();
    ASSERT_EQ(ids.size(), 3);
    EXPECT_TRUE(w->Verify_LineChange(2, ids[0]));
    EXPECT_TRUE(w->Verify_LineChange(2, ids[1]));
    EXPECT_FALSE(w->Verify_LineChange(2, ids[2]));

    w->Track_ShippedQuota("1350");
    adodb::Recordset shipped = cnn().query(
        "SELECT Quantshipped FROM QuotaChanges WHERE DetailLine = 2 ORDER BY QuChangeID");
    QList<double> quantities;
    for (; !shipped.eof(); shipped.moveNext())
        quantities << shipped.field(0).toDouble();
    EXPECT_EQ(quantities, (QList<double>{0, 0, 5}));
}

TEST_P(QuotaTest, APeriodIsDatedFilledWhenItsUseLandsOnTheQuota) {
    const int next = scalar("SELECT QuotaID FROM CustQuota WHERE qaValue = 50").toInt();
    EXPECT_DOUBLE_EQ(modGeneral::Move_QuotaUsed(next, 49.5), 49.5);
    EXPECT_TRUE(scalar("SELECT qaFilled FROM CustQuota WHERE QuotaID = ?", {next}).isNull());
    EXPECT_DOUBLE_EQ(modGeneral::Move_QuotaUsed(next, 0.5), 50);
    EXPECT_EQ(scalar("SELECT qaFilled FROM CustQuota WHERE QuotaID = ?", {next}).toDate(),
              QDate::currentDate());
}

TEST_P(QuotaTest, ALineDeletedOrTurnedIntoACommentGivesItsQuotaBack) {
    openQuoteWithLines();
    addRow("QuotaChanges", {{"QuoteID", "QQ-1"}, {"DetailLine", "1"}, {"QuotaChanged", 5}});
    {
        ui::ScriptedResponder boxes;
        w->Delete_DetailInfo(1);
    }
    EXPECT_EQ(used(), (QList<double>{40, 25, 0}));
    EXPECT_EQ(w->lblQuota->text(), "75");
    EXPECT_EQ(count("QuotaChanges", "QuoteID = 'QQ-1'"), 0);

    // The former line 2 (4 of a weight-1 category) is now line 1.
    w->msfgMain->setCurrentCell(1, 1);
    g_rsDetails.setAbsolutePosition(1);
    w->Clear_ItemDetails(21);
    EXPECT_EQ(used(), (QList<double>{40, 21, 0}));
    EXPECT_EQ(g_rsDetails.value("deDType").toInt(), 21);
    EXPECT_EQ(g_rsDetails.value("deCost").toDouble(), -1);
}

TEST_P(QuotaTest, DeletingTheQuoteGivesBackWhatItsLinesDrew) {
    openQuoteWithLines();
    addRow("QuotaChanges", {{"QuoteID", "QQ-1"}, {"DetailLine", 1}, {"QuotaChanged", 5}});
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbYes);
    w->mnuFileDelete->trigger();
    ASSERT_EQ(count("Quote", "QuoteNumber = 'QQ-1'"), 0);
    // 2.5 of the weight-2 category and 4 of the weight-1 one, from this month's period.
    EXPECT_EQ(used(), (QList<double>{40, 21, 0}));
    EXPECT_EQ(count("QuotaChanges", "QuoteID = 'QQ-1'"), 0);
}

TEST_P(QuotaTest, ACategoryStoredWithTrailingBlanksStillGivesItsQuotaBack) {
    cnn().execute("DELETE FROM CateQuota");
    addRow("CateQuota", {{"Category", "TCI"}, {"DrawDown", 2}});
    addRow("CateQuota", {{"Category", "NTC  "}, {"DrawDown", 1}});
    openQuoteWithLines();
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbYes);
    w->mnuFileDelete->trigger();
    ASSERT_EQ(count("Quote", "QuoteNumber = 'QQ-1'"), 0);
    // The 4 of the padded category come back with the 2.5 of the weight-2 one.
    EXPECT_EQ(used(), (QList<double>{40, 21, 0}));
}

TEST_P(QuotaTest, ALineDeletedInTheGridTakesItsQuotaRowsAlongAndTheLaterOnesFollowTheirLines) {
    showWindow();
    openQuoteWithLines();
    addQuotaRowPerLine();
    w->msfgMain->setCurrentCell(1, 1);
    ui::ScriptedResponder boxes;
    w->mnuDetailSub[4]->trigger();
    EXPECT_EQ(quotaRows(), (QStringList{"1:ITEM-2", "2:ITEM-3"}));
}

// A line left without item is dropped by the save the same way.
TEST_P(QuotaTest, ALineDroppedBySavingTakesItsQuotaRowsAlongAndTheLaterOnesFollowTheirLines) {
    showWindow();
    openQuoteWithLines();
    addQuotaRowPerLine();
    g_rsDetails.setAbsolutePosition(1);
    g_rsDetails.setValue("APItem", "");
    g_rsDetails.update();
    w->m_bolDetailChanged = true;
    w->m_bolQuoteChanged = true;
    ASSERT_TRUE(w->mnuFileSave_Click());
    EXPECT_EQ(quotaRows(), (QStringList{"1:ITEM-2", "2:ITEM-3"}));
    EXPECT_EQ(count("Details", "Line = 2 AND APItem = 'ITEM-3'"), 1);
}

// Quotas are the ERP customers': a changed quantity on an own customer's quote records none.
TEST_P(QuotaTest, OnlyAnErpCustomersQuoteRecordsTheQuotaItsLinesDraw) {
    showWindow();
    addRow("Customer", {{"CustomerNumber", "OWN-1"}, {"cuFullName", "Own One"}, {"cuPhone", ""}});
    const int own =
        scalar("SELECT CustomerID FROM Customer WHERE CustomerNumber = 'OWN-1'").toInt();
    for (const bool erp : {true, false}) {
        SCOPED_TRACE(erp ? "ERP customer" : "own customer");
        cnn().execute("DELETE FROM QuotaChanges");
        openQuoteWithLines();
        cnn().execute("UPDATE Details SET deManualPrice = 1"); // priced by hand: kept as typed
        if (!erp)
            cnn().execute("UPDATE Quote SET CustFrom = 1, CustomerID = ?, AccPacID = 'bv' "
                          "WHERE QuoteNumber = 'QQ-1'",
                          {own});
        w->Get_QuoteInfo(false, 0, "QQ-1");
        ui::GridEditor& editor = *w->m_detailEditor;
        ASSERT_TRUE(editor.editCell(1, 6));
        editor.editor()->setText("3");
        ASSERT_TRUE(editor.commit());
        w->msfgMain->setCurrentCell(2, 6); // leaving the row stores the line
        EXPECT_EQ(count("QuotaChanges", "QuoteID = 'QQ-1'") > 0, erp);
        w->Reset_MainForm();
        cnn().execute("DELETE FROM Details");
        cnn().execute("DELETE FROM Quote");
    }
}

TEST_P(QuotaTest, TheUpdateQuotasButtonIsOfferedOnlyForATransferredQuoteWithAnNtcLine) {
    const int won = quotestore::defaultsInt("qdStatusWon");
    const struct {
        const char* category;
        bool updated;
        bool shown;
    } cases[] = {{"NTC", false, true}, {"NTC", true, false}, {"TCI", false, false}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 updated %2").arg(c.category).arg(c.updated).toStdString());
        const QString number = QString("UQ-%1").arg(++n);
        const int id = addQuote(
            number,
            {{"AccPacID", "1350"}, {"QuoteStatusID", won}, {"quUpdQuota", c.updated ? 1 : 0}});
        addRow("Details", {{"QuoteID", id},
                           {"Line", 1},
                           {"deDType", 20},
                           {"deIType", 30},
                           {"APItem", "FA0001"},
                           {"ItemID", 0},
                           {"deCategory", c.category},
                           {"deQuantity", 1}});
        w->Get_QuoteInfo(true, id, QString());
        EXPECT_EQ(!w->gkbUpdQuotas->isHidden(), c.shown);
        w->mnuFileClose->trigger();
        EXPECT_TRUE(w->gkbUpdQuotas->isHidden());
    }
}

// The update-quotas button tells what it does whenever the pointer moves over it, not only as
// the pointer comes in.
TEST_P(QuotaTest, TheUpdateQuotasButtonsHintFollowsThePointer) {
    showWindow();
    w->Show_UpdQuotasButton(true, true);
    QApplication::processEvents();
    const std::string hint = "Click to adjust the customer's quota amount.";
    QTest::mouseMove(w->gkbUpdQuotas, QPoint(2, 2));
    QApplication::processEvents();
    EXPECT_EQ(w->pdsMain->panelText(1).toStdString(), hint);
    w->pdsMain->setPanelText(1, "Something else");
    QTest::mouseMove(w->gkbUpdQuotas, w->gkbUpdQuotas->rect().center());
    QApplication::processEvents();
    EXPECT_EQ(w->pdsMain->panelText(1).toStdString(), hint);
}

TEST_P(QuotaTest, AQuantityAboveTheQuotaLeftIsRefusedInTheGrid) {
    showWindow();
    openQuoteWithLines();
    cnn().execute("UPDATE Details SET deManualPrice = 1");
    w->Get_QuoteInfo(false, 0, "QQ-1");
    ui::GridEditor& editor = *w->m_detailEditor;
    // The quote draws on 100 and has recorded nothing yet; the line's own 2.5 of the weight-2
    // category is given back first: 52.5 fit, 53 draw 106.
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbOK);
    ASSERT_TRUE(editor.editCell(1, 6));
    editor.editor()->setText("53");
    EXPECT_FALSE(editor.commit());
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].title, "Quantity Exceeds Quota");
    EXPECT_EQ(boxes.prompts()[0],
              "The quantity entered exceeds the available Quota.\r\nPlease re-enter the quantity.");
    g_rsDetails.setAbsolutePosition(1);
    EXPECT_DOUBLE_EQ(g_rsDetails.value("deQuantity").toDouble(), 2.5);
    // The user stays in the cell, which shows the quantity the line holds.
    EXPECT_EQ(editor.editor()->text(), "2.5");
    EXPECT_EQ(w->msfgMain->TextMatrix(1, 6), "2.5");
    editor.editor()->setText("52");
    EXPECT_TRUE(editor.commit());
    EXPECT_DOUBLE_EQ(g_rsDetails.value("deQuantity").toDouble(), 52);

    // A line that holds no quantity yet is left with an empty cell.
    g_rsDetails.setValue("deQuantity", 0);
    g_rsDetails.update();
    w->msfgMain->setTextMatrix(1, 6, QString());
    ASSERT_TRUE(editor.editCell(2, 6));
    ASSERT_TRUE(editor.editCell(1, 6));
    editor.editor()->setText("60");
    boxes.answer(ui::vbOK);
    EXPECT_FALSE(editor.commit());
    EXPECT_EQ(editor.editor()->text(), "");
}

// The quantity the cell held is given back at its full figure, thousands and all, before a
// new one is tested.
TEST_P(QuotaTest, AQuantityInTheThousandsIsGivenBackWholeBeforeTheTest) {
    showWindow();
    const int id = addQuote("QQ-2", {{"AccPacID", "1350"}});
    addRow("Details", {{"QuoteID", id},
                       {"Line", 1},
                       {"deDType", 20},
                       {"deIType", 30},
                       {"APItem", "ITEM-1"},
                       {"ItemID", 0},
                       {"deCategory", "TCI"},
                       {"deQuantity", 1250},
                       {"deManualPrice", 1}});
    g_bolFractQty = true; // the cell shows the quantity with separators and four decimals
    w->Get_QuoteInfo(true, id, QString());
    ASSERT_EQ(w->msfgMain->TextMatrix(1, 6).toStdString(), "1,250.0000");
    ui::GridEditor& editor = *w->m_detailEditor;
    // 1,250 of the weight-2 category give back 2500, with the 100 of the period: 1200 fit.
    ASSERT_TRUE(editor.editCell(1, 6));
    editor.editor()->setText("1200");
    EXPECT_TRUE(editor.commit());
    g_rsDetails.setAbsolutePosition(1);
    EXPECT_DOUBLE_EQ(g_rsDetails.value("deQuantity").toDouble(), 1200);
}

BV_INSTANTIATE_ENGINES(QuotaTest);
