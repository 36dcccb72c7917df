// The detail editor opened from the quote window on the demo company, on both engines: entry
// boxes, moving, saving, New and Delete with comment rows, a failure forced half-way, charges.
#include "WindowFixture.h"

#include "tests/program_support/UserInput.h"

#include "bravanto/Globals.h"
#include "bravanto/detaileditor/frmDetails.h"
#include "bravanto/quotedata/modGeneral_quote.h"
#include "bravanto/sidewindows/frmInfo.h"

#include "editbox/TeskEditbox.h"
#include "platform/erp/Error.h"
#include "platform/erp/Session.h"
#include "platform/erp/Trace.h"
#include "platform/erp/View.h"
#include "platform/erpsim/Store.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/Twips.h"
#include "roravado/frmRORavado.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

struct Line {
    int line;
    int dType = 20;
    double quantity = 1;
    double price = 10;
    QVariantMap more = {};
};

} // namespace

// The second location record of a stock fill finds the ERP locked by another task, once.
class StockFetchLocked final : public erp::TraceObserver {
public:
    void called(const erp::TraceCall& call) override {
        if (thrown || call.kind != erp::TraceCall::Kind::Fetch || !call.view ||
            call.view->viewId() != "IC0290" || ++fetches < 2)
            return;
        thrown = true;
        const QString lock = QStringLiteral("Another task has locked the database.");
        g_objSession->errors().add(3, lock);
        throw erp::Error(1, lock, true);
    }
    int fetches = 0;
    bool thrown = false;
};

class DetailEditorTest : public bvtest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        showWindow();
    }

    // A row of the stock grid, its cells joined by "|".
    QString rowText(int r) const {
        QStringList cells;
        for (int c = 0; c < 6; ++c)
            cells << editor->msfgLocation->TextMatrix(r, c);
        return cells.join('|');
    }

    void TearDown() override {
        if (editor) editor->deleteLater();
        QApplication::processEvents();
        WindowTest::TearDown();
    }

    int quoteWith(const QString& number, const QList<Line>& lines) {
        const int id = addQuote(number, {{"quCurCode", "CAD"},
                                         {"quPriceList", "RETAIL"},
                                         {"quTaxGroup", "BC"},
                                         {"quTaxClass1", "1"},
                                         {"quTaxClass2", "1"},
                                         {"quLocation", "MAIN"}});
        for (const Line& l : lines) {
            QVariantMap row{
                {"QuoteID", id},
                {"Line", l.line},
                {"deDType", l.dType},
                {"deIType", l.dType == 21 ? 0 : 30},
                {"APItem", l.dType == 21 ? QStringLiteral("") : "FA0001"},
                {"deComment", l.dType == 21 ? QStringLiteral("Note %1").arg(l.line) : QString()},
                {"dePriceList", "RETAIL"},
                {"deUofM", "EA"},
                {"deConvFactor", 1},
                {"deQuantity", l.quantity},
                {"deQuotedPrice", l.price},
                {"deManualPrice", 0},
                {"deCost", -1},
                {"deLocation", "MAIN"},
                {"deTaxClass1", "1"},
                {"deTaxIncl1", "0"},
                {"deDesc", QStringLiteral("Line %1").arg(l.line)},
                {"deShipDate", QDate(2031, 1, 15)}};
            for (auto it = l.more.cbegin(); it != l.more.cend(); ++it)
                row.insert(it.key(), it.value());
            addRow("Details", row);
        }
        return id;
    }

    void comment(int id, int line, const QString& text) {
        addRow(
            "CommIns",
            {{"QuoteID", id}, {"Line", line}, {"CoInType", 1}, {"Number", 1}, {"CommIns", text}});
    }

    // Opens the quote and the editor on a line.
    void openOn(int id, int line) {
        w->Get_QuoteInfo(true, id, QString());
        ASSERT_EQ(g_udtQuote.QuoteID, id);
        g_rsDetails.setAbsolutePosition(line);
        w->gkbItemTax_Click();
        editor = w->findChild<frmDetails*>();
        ASSERT_NE(editor, nullptr);
        QApplication::processEvents();
    }

    // The editor again on the quote already open.
    void reopenEditor() {
        g_rsDetails.moveFirst();
        w->gkbItemTax_Click();
        editor = w->findChild<frmDetails*>();
        ASSERT_NE(editor, nullptr);
    }

    void activate() {
        QApplication::setActiveWindow(editor);
        editor->activateWindow();
        QApplication::processEvents();
    }

    // Types into a box as a user does and leaves it; whether leaving was allowed (a refused
    // box keeps its typed mark, so leaving it again checks again).
    bool type(QLineEdit* box, const QString& text) {
        editor->m_bolValueChanged = false;
        box->setFocus();
        box->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else
            QTest::keyClicks(box, text);
        if (!ui::LeaveGuard::validate(box)) return false;
        editor->m_bolValueChanged = false; // as the control taking the focus does
        return true;
    }

    // Keys typed into a box mark the line or charge changed while Save waits for the box's check.
    void typeAndExpectSaveWaiting(QLineEdit* box, const QString& keys) {
        editor->m_bolChanged = false;
        editor->gkbSave->setEnabled(false);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, keys);
        EXPECT_TRUE(editor->m_bolChanged);
        EXPECT_FALSE(editor->gkbSave->isEnabled());
    }

    QVariant line(int position, const char* column) {
        g_rsDetails.setAbsolutePosition(position);
        return g_rsDetails.value(QLatin1String(column));
    }

    // The stored quote takes the company's status of that Defaults column.
    void setStatus(int id, const char* statusColumn) {
        cnn().execute("UPDATE Quote SET QuoteStatusID = ? WHERE QuoteID = ?",
                      {scalar(QString("SELECT %1 FROM Defaults").arg(statusColumn)).toInt(), id});
    }

    // A column of a line as the database holds it.
    QVariant stored(int id, int lineNumber, const char* column) {
        return scalar(QString("SELECT %1 FROM Details WHERE QuoteID = ? AND Line = ?").arg(column),
                      {id, lineNumber});
    }

    QStringList storedLines(int id) {
        QStringList out;
        adodb::Recordset rs =
            cnn().query("SELECT Line, deDesc FROM Details WHERE QuoteID = ? ORDER BY Line", {id});
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).toString() + ":" + rs.field(1).toString().trimmed();
        return out;
    }

    QStringList storedComments(int id) {
        QStringList out;
        adodb::Recordset rs =
            cnn().query("SELECT Line, CommIns FROM CommIns WHERE QuoteID = ? ORDER BY Line", {id});
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).toString() + ":" + rs.field(1).toString().trimmed();
        return out;
    }

    // Makes every update of Details from the line number `line` fail, as a refused write does.
    void refuseUpdatesOfLine(int lineNumber) {
        if (engine() == bvtest::Engine::SQLite) {
            cnn().execute(QStringLiteral("CREATE TRIGGER refuse_line BEFORE UPDATE ON Details "
                                         "WHEN OLD.Line = %1 BEGIN SELECT RAISE(ABORT, 'refused'); "
                                         "END")
                              .arg(lineNumber));
            return;
        }
        cnn().execute(QStringLiteral("CREATE FUNCTION refuse_line() RETURNS trigger AS $$ BEGIN "
                                     "IF OLD.Line = %1 THEN RAISE EXCEPTION 'refused'; END IF; "
                                     "RETURN NEW; END $$ LANGUAGE plpgsql")
                          .arg(lineNumber));
        cnn().execute("CREATE TRIGGER refuse_line BEFORE UPDATE ON Details FOR EACH ROW EXECUTE "
                      "FUNCTION refuse_line()");
    }

    QPointer<frmDetails> editor;
};

TEST_P(DetailEditorTest, ShowsTheLineWithItsFiguresAndTaxes) {
    const int id =
        quoteWith("SHOW-1", {{1, 20, 3, 20, {{"deDiscount", 6}, {"deDiscPer", 10}}}, {2, 21}});
    openOn(id, 1);
    EXPECT_EQ(editor->lblQuote->text(), " SHOW-1");
    EXPECT_EQ(editor->lmeLine->text(), "1");
    EXPECT_EQ(editor->lblItemTotal->text(), "60.00");
    EXPECT_EQ(editor->lblDiscAmt->text(), "54.00");
    // The percentage as it is stored, without decimals it does not have.
    EXPECT_EQ(editor->lmeDiscPercent->text(), "10");
    EXPECT_EQ(editor->msfgTax->TextMatrix(1, 0), "GST");
    EXPECT_EQ(editor->msfgTax->TextMatrix(1, 4), "No");
    EXPECT_EQ(editor->msfgTax->TextMatrix(1, 5), "54.00");
    EXPECT_EQ(editor->msfgTax->TextMatrix(1, 6), "2.70");
    EXPECT_FALSE(editor->gkbFirst->isEnabled());
    EXPECT_TRUE(editor->gkbLast->isEnabled());
    EXPECT_FALSE(editor->gkbSave->isEnabled());

    editor->gkbNext_Click();
    EXPECT_EQ(editor->lmeLine->text(), "2");
    EXPECT_EQ(editor->lblItemNumber->text(), "Comment");
    EXPECT_EQ(editor->lmeItemNumber->text(), "Note 2");
    EXPECT_FALSE(editor->msfgTax->isEnabled());
    EXPECT_FALSE(editor->gkbNext->isEnabled());

    // A number outside the lines is refused and the shown line stays.
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbOK);
    EXPECT_FALSE(type(editor->lmeLine, "7"));
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes().at(0).title, "Invalid Line Number");
    EXPECT_EQ(editor->lmeLine->text(), "2");
    EXPECT_EQ(editor->m_intLine, 2);
}

// A tax class without a value shows the figures of a class, "0.00", which the line's total does
// not replace; a blank class shows none.
TEST_P(DetailEditorTest, ATaxClassWithoutAValueShowsZeroFigures) {
    const int id = quoteWith("TAXNULL-1", {{1}, {2, 20, 1, 10, {{"deTaxClass2", ""}}}});
    openOn(id, 1);
    ASSERT_TRUE(line(1, "deTaxClass2").isNull());
    const auto figures = [this](int row) {
        return editor->msfgTax->TextMatrix(row, 5) + "|" + editor->msfgTax->TextMatrix(row, 6);
    };
    EXPECT_EQ(figures(1), "10.00|0.50");
    EXPECT_EQ(figures(2), "0.00|0.00");
    editor->gkbNext_Click();
    EXPECT_EQ(figures(2), "|");
}

TEST_P(DetailEditorTest, CompanyOptionsAndThePriceRightLayTheWindowOut) {
    const int id = quoteWith("LAY-1", {{1, 20, 1, 10, {{"deCost", 6}}}});
    const struct Case {
        int showCustItem, hideDiscount, configure;
        bool custItem, discount, profit;
        const char* totalCaption;
        int heightTwips; // without the themed look
    } cases[] = {
        {0, 0, 0, false, true, true, "Ext Total", 8805 - 360},
        {1, 1, 0, true, false, true, "Item Total", 8805},
        {0, 1, 0, false, false, true, "Item Total", 8805 - 360},
        {1, 0, 2, true, false, false, "Ext Total", 8805},
    };
    g_bolWinXP = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.showCustItem << c.hideDiscount << c.configure);
        setDefaults({{"mdShowCustItem", c.showCustItem},
                     {"mdHideDiscount", c.hideDiscount},
                     {"Configure", c.configure}});
        if (g_udtQuote.QuoteID == id)
            reopenEditor();
        else
            openOn(id, 1);
        EXPECT_EQ(editor->txtCustItem->isVisibleTo(editor), c.custItem);
        EXPECT_EQ(editor->lmeDiscount->isVisibleTo(editor), c.discount);
        EXPECT_EQ(editor->lmeProfit->isVisibleTo(editor), c.profit);
        EXPECT_EQ(editor->lblTotal->text(), c.totalCaption);
        EXPECT_TRUE(editor->lmeUnitPrice->isEnabled()); // the administrator may change prices
        EXPECT_EQ(editor->height(), ui::twipsToPixels(c.heightTwips, Qt::Vertical));
        editor->close();
        QApplication::processEvents();
    }
    // A user without the price right cannot change the base price.
    signOnAs("SALES1", "SALES1");
    reopenEditor();
    EXPECT_FALSE(editor->lmeUnitPrice->isEnabled());
    EXPECT_FALSE(editor->gkbUnitPrice->isVisibleTo(editor));
    // Nor the profit and margin that set it, which wear the button face; the cost stays his.
    EXPECT_EQ(editor->lmeProfit->palette().color(QPalette::Base), ui::oleColor(ui::vbButtonFace));
    EXPECT_FALSE(editor->lmeProfit->isEnabled());
    EXPECT_FALSE(editor->lmeMargin->isEnabled());
    EXPECT_TRUE(editor->lmeCost->isEnabled());
    EXPECT_EQ(editor->lmeProfit->text(), "4.00");
    // Also after New, the base price closed in the button face.
    QTest::mouseClick(editor->gkbNew, Qt::LeftButton);
    EXPECT_FALSE(editor->lmeUnitPrice->isEnabled());
    EXPECT_EQ(editor->lmeUnitPrice->palette().color(QPalette::Base),
              ui::oleColor(ui::vbButtonFace));
    EXPECT_FALSE(editor->gkbUnitPrice->isVisibleTo(editor));
}

TEST_P(DetailEditorTest, EachMoneyBoxWritesTheLine) {
    const int id = quoteWith("BOX-1", {{1, 20, 4, 50}});
    openOn(id, 1);
    const struct Case {
        const char* box;
        const char* typed;
        double cost;
        const char* column;
        double expected;
        int manual;
    } cases[] = {
        {"lmeUnitPrice", "1,234.50", -1, "deQuotedPrice", 1234.5, 1},
        {"lmeUnitPrice", "50", -1, "deManualPrice", 0, 0}, // the stored price again
        {"lmeDiscount", "10", -1, "deDiscPer", 5, 0},
        {"lmeDiscount", "1,000.00", -1, "deDiscount", 1000, 0},
        {"lmeDiscPercent", "10", -1, "deDiscount", 20, 0},
        {"lmeMargin", "25", 60, "deQuotedPrice", 80, 0}, // no price typed by hand
        {"lmeMargin", "150", 60, "deQuotedPrice", 50, 0},
        {"lmeProfit", "5", 20, "deQuotedPrice", 25, 0},
        {"lmeCost", "", 20, "deCost", -1, 0},
        {"lmeQuantity", "1,000.0000", -1, "deQuantity", 1000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        g_rsDetails.setAbsolutePosition(1);
        g_rsDetails.setValue("deQuantity", 4);
        g_rsDetails.setValue("deQuotedPrice", 50);
        g_rsDetails.setValue("deManualPrice", 0);
        g_rsDetails.setValue("deDiscount", 0);
        g_rsDetails.setValue("deDiscPer", 0);
        g_rsDetails.setValue("deCost", c.cost);
        editor->Calculate_ProfitMargin();
        editor->m_bolChanged = false;
        auto* box = editor->findChild<QLineEdit*>(c.box);
        ASSERT_NE(box, nullptr);
        box->setEnabled(true);
        EXPECT_TRUE(type(box, c.typed));
        EXPECT_DOUBLE_EQ(line(1, c.column).toDouble(), c.expected);
        EXPECT_EQ(line(1, "deManualPrice").toInt(), c.manual);
        EXPECT_TRUE(editor->m_bolChanged); // a discount alone is saved too
    }
}

// What the user pastes from a box's menu or drops on a text box is his entry as much as what he
// types: it marks the line changed and enables Save, and leaving the box writes it into the line.
// A text dropped on a box without the focus gives it the focus, so leaving it takes the text.
TEST_P(DetailEditorTest, APastedOrDroppedEntryIsTakenAsATypedOne) {
    const int id = quoteWith("PASTE-1", {{1, 20, 4, 50, {{"deCost", 30}}}});
    openOn(id, 1);
    activate();
    const struct Case {
        const char* box;
        bool dropped;
        const char* text;
        const char* column;
        const char* expected;
    } cases[] = {
        {"lmeDiscount", false, "10", "deDiscPer", "5"},
        {"lmeDiscPercent", false, "10", "deDiscount", "20"},
        {"lmeCost", false, "10", "deCost", "10"},
        {"txtItemDesc", false, "Pasted", "deDesc", "Pasted"},
        {"txtItemDesc", true, "Dropped", "deDesc", "Dropped"},
    };
    const auto showLine = [&] {
        g_rsDetails.setAbsolutePosition(1);
        for (const auto& [column, value] : {std::pair<const char*, QVariant>{"deDiscount", 0},
                                            {"deDiscPer", 0},
                                            {"deCost", 30},
                                            {"deDesc", "Line 1"}})
            g_rsDetails.setValue(QLatin1String(column), value);
        editor->Display_ItemTax();
        editor->Calculate_DetailTotal();
        editor->m_bolChanged = false;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + (c.dropped ? " dropped" : " pasted"));
        showLine();
        auto* box = editor->findChild<QLineEdit*>(c.box);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isEnabled());
        if (c.dropped) {
            editor->lmeQuantity->setFocus();
            box->clear();
            bvtest::dropText(*box, c.text);
            EXPECT_TRUE(box->hasFocus());
        } else {
            box->setFocus();
            box->selectAll();
            ASSERT_TRUE(bvtest::pasteFromMenu(*box, c.text));
        }
        EXPECT_EQ(box->text(), c.text);
        EXPECT_TRUE(editor->m_bolChanged);
        EXPECT_TRUE(editor->gkbSave->isEnabled());
        EXPECT_TRUE(ui::LeaveGuard::validate(box));
        const QVariant stored = line(1, c.column);
        if (QLatin1String(c.column) == QLatin1String("deDesc"))
            EXPECT_EQ(stored.toString(), c.expected);
        else
            EXPECT_DOUBLE_EQ(stored.toDouble(), QString(c.expected).toDouble());
        if (QLatin1String(c.box) == QLatin1String("lmeCost"))
            EXPECT_EQ(editor->lmeProfit->text(), "40.00"); // the figures follow
    }
    // The edit boxes take no drops: nothing changes.
    showLine();
    editor->lmeQuantity->setFocus();
    const QString cost = editor->lmeCost->text();
    bvtest::dropText(*editor->lmeCost, "10");
    EXPECT_EQ(editor->lmeCost->text(), cost);
    EXPECT_FALSE(editor->m_bolChanged);
}

// A price worked out from a margin or a profit leaves the line priced by its list: the next
// quantity prices it again (FA0001 on RETAIL: 176.62). A price typed by hand stays.
// The discount boxes keep the mark of an entry made in another box: entered after a new base
// price and left, the percentage box works the amount out again for the new price.
TEST_P(DetailEditorTest, ADiscountBoxLeftAfterAnEntryElsewhereChecksWhatItShows) {
    const int id = quoteWith("DISC-1", {{1, 20, 4, 50, {{"deDiscount", 10}, {"deDiscPer", 5}}}});
    openOn(id, 1);
    activate();
    editor->lmeUnitPrice->setFocus();
    editor->lmeUnitPrice->selectAll();
    QTest::keyClicks(editor->lmeUnitPrice, "60");
    editor->lmeDiscPercent->setFocus();
    ASSERT_EQ(editor->focusWidget(), editor->lmeDiscPercent);
    EXPECT_DOUBLE_EQ(line(1, "deQuotedPrice").toDouble(), 60);
    EXPECT_DOUBLE_EQ(line(1, "deDiscount").toDouble(), 10);
    editor->lmeLocation->setFocus();
    EXPECT_DOUBLE_EQ(line(1, "deDiscount").toDouble(), 12);
    EXPECT_EQ(editor->lmeDiscount->text(), "12.00");
    // A box that clears the mark when entered checks nothing when left.
    editor->lmeDiscount->setFocus();
    editor->lmeQuantity->setFocus();
    EXPECT_DOUBLE_EQ(line(1, "deDiscount").toDouble(), 12);
    EXPECT_DOUBLE_EQ(line(1, "deDiscPer").toDouble(), 5);
    // Nor do the controls around the tax grid clear it on their way.
    editor->lmeUnitPrice->setFocus();
    editor->lmeUnitPrice->selectAll();
    QTest::keyClicks(editor->lmeUnitPrice, "70");
    editor->chkItemCom->setFocus();
    editor->lmeDiscPercent->setFocus();
    editor->lmeLocation->setFocus();
    EXPECT_DOUBLE_EQ(line(1, "deDiscount").toDouble(), 14);
}

TEST_P(DetailEditorTest, APriceFromMarginOrProfitIsPricedAgainByTheQuantity) {
    const int id = quoteWith("BOX-2", {{1, 20, 4, 50, {{"deCost", 60}}}});
    openOn(id, 1);
    const struct Case {
        const char* box;
        const char* typed;
        double made;
        double afterQuantity;
    } cases[] = {
        {"lmeMargin", "25", 80, 176.62},
        {"lmeProfit", "5", 65, 176.62},
        {"lmeUnitPrice", "70", 70, 70},
    };
    double quantity = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        auto* box = editor->findChild<QLineEdit*>(c.box);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isEnabled());
        EXPECT_TRUE(type(box, c.typed));
        EXPECT_DOUBLE_EQ(line(1, "deQuotedPrice").toDouble(), c.made);
        EXPECT_TRUE(type(editor->lmeQuantity, QString::number(++quantity)));
        EXPECT_DOUBLE_EQ(line(1, "deQuantity").toDouble(), quantity);
        EXPECT_DOUBLE_EQ(line(1, "deQuotedPrice").toDouble(), c.afterQuantity);
    }
}

// A profit being typed marks the line changed but enables Save only once its check has priced
// the line.
TEST_P(DetailEditorTest, ATypedProfitEnablesSaveWhenItPricesTheLine) {
    const int id = quoteWith("BOX-3", {{1, 20, 4, 50, {{"deCost", 20}}}});
    openOn(id, 1);
    ASSERT_TRUE(editor->lmeProfit->isEnabled());
    typeAndExpectSaveWaiting(editor->lmeProfit, "5");
    EXPECT_TRUE(ui::LeaveGuard::validate(editor->lmeProfit));
    EXPECT_DOUBLE_EQ(line(1, "deQuotedPrice").toDouble(), 25);
    EXPECT_TRUE(editor->gkbSave->isEnabled());
}

// A figure the line's columns cannot hold, or one that makes the line's total more than an
// amount holds, is refused in its box: told, the box shows the line's figure again and keeps the
// focus, and the line keeps its value.
TEST_P(DetailEditorTest, AFigureTheLineCannotHoldIsRefusedInItsBox) {
    const int id = quoteWith("BIG-1", {{1, 20, 4, 50}});
    openOn(id, 1);
    const struct Case {
        const char* box;
        const char* typed;
        const char* column;
        const char* says;
    } cases[] = {
        {"lmeQuantity", "99999999999999", "deQuantity", "The Quantity that was entered is too"},
        {"lmeUnitPrice", "999999999999999", "deQuotedPrice", "The Price that was entered is too"},
        // 4 x 900,000,000,000,000 is more than an amount holds.
        {"lmeUnitPrice", "900000000000000", "deQuotedPrice", "The Price that was entered makes"},
        {"lmeDiscount", "999999999999999", "deDiscount", "The Discount Amount that was"},
        {"lmeCost", "999999999999999", "deCost", "The Cost that was entered is too large"},
        {"lmeProfit", "999999999999999", "deQuotedPrice", "The Profit that was entered makes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        g_rsDetails.setAbsolutePosition(1);
        g_rsDetails.setValue("deCost", 20);
        editor->Calculate_ProfitMargin();
        auto* box = editor->findChild<QLineEdit*>(c.box);
        ASSERT_NE(box, nullptr);
        box->setEnabled(true);
        const QString shown = box->text();
        const QVariant kept = line(1, c.column);
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK);
        EXPECT_FALSE(type(box, c.typed));
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes().at(0).title, "Invalid Entry");
        EXPECT_TRUE(boxes.prompts().at(0).startsWith(c.says))
            << boxes.prompts().at(0).toStdString();
        EXPECT_EQ(box->text(), shown);
        EXPECT_EQ(line(1, c.column), kept);
    }
}

TEST_P(DetailEditorTest, AFailedSaveKeepsTheLineAndItsEdits) {
    const int id = quoteWith("FAIL-1", {{1}, {2}, {3}});
    openOn(id, 2);
    ASSERT_TRUE(type(editor->lmeDiscount, "3"));
    // The stored row went away under us: the update finds nothing.
    cnn().execute("DELETE FROM Details WHERE QuoteID = ? AND Line = 2", {id});
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK);
        editor->gkbNext_Click();
        EXPECT_EQ(boxes.boxes().size(), 1);
    }
    EXPECT_EQ(editor->lmeLine->text(), "2");
    EXPECT_TRUE(editor->m_bolChanged);
    EXPECT_FALSE(editor->gkbSave->isEnabled()); // offered again by the next entry
    EXPECT_EQ(g_rsDetails.absolutePosition(), 2);
    EXPECT_DOUBLE_EQ(g_rsDetails.value("deDiscount").toDouble(), 3);
    EXPECT_TRUE(editor->isVisible());

    // Closing tries again and stays open while the line cannot be written.
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK);
        editor->gkbClose_Click();
        QApplication::processEvents();
        EXPECT_EQ(boxes.boxes().size(), 1);
    }
    EXPECT_TRUE(editor->isVisible());

    // Once it can be written, the move saves it first.
    addRow("Details",
           {{"QuoteID", id}, {"Line", 2}, {"deDType", 20}, {"deIType", 30}, {"APItem", "FA0001"}});
    editor->gkbNext_Click();
    EXPECT_EQ(editor->lmeLine->text(), "3");
    EXPECT_DOUBLE_EQ(stored(id, 2, "deDiscount").toDouble(), 3);
}

TEST_P(DetailEditorTest, SaveAllWritesEveryLineAndReportsEachFailure) {
    const int id = quoteWith("ALL-1", {{1}, {2}, {3}});
    openOn(id, 2);
    for (int l = 1; l <= 3; ++l) {
        g_rsDetails.setAbsolutePosition(l);
        g_rsDetails.setValue("deDesc", QStringLiteral("Copied %1").arg(l));
    }
    g_rsDetails.setAbsolutePosition(2);
    cnn().execute("DELETE FROM Details WHERE QuoteID = ? AND Line <> 2", {id});
    editor->m_bolSaveAll = true;
    editor->m_bolChanged = true;
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK).answer(ui::vbOK);
        EXPECT_FALSE(editor->gkbSave_Click());
        EXPECT_EQ(boxes.boxes().size(), 2); // lines 1 and 3, each told
    }
    EXPECT_EQ(storedLines(id), QStringList{"2:Copied 2"});
    EXPECT_EQ(g_rsDetails.absolutePosition(), 2);
    EXPECT_TRUE(editor->m_bolSaveAll); // the next save tries them all again
    EXPECT_TRUE(editor->m_bolChanged);
}

TEST_P(DetailEditorTest, DeleteMovesCommentRowsByLineInOneTransaction) {
    const int id = quoteWith("DEL-1", {{1},
                                       {2},
                                       {3},
                                       {4, 20, 1, 10, {{"deHasItemCom", 0}}},
                                       {5, 20, 1, 10, {{"deHasItemCom", 1}}}});
    comment(id, 3, "third");
    comment(id, 4, "fourth"); // rows whose flag was never set move all the same
    comment(id, 5, "fifth");
    const QStringList lines = storedLines(id);
    const QStringList comments = storedComments(id);

    refuseUpdatesOfLine(5);
    openOn(id, 3);
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK);
        editor->gkbDelete_Click();
        EXPECT_FALSE(boxes.boxes().isEmpty());
    }
    EXPECT_EQ(storedLines(id), lines);
    EXPECT_EQ(storedComments(id), comments);
    ASSERT_EQ(g_rsDetails.recordCount(), 5);
    EXPECT_EQ(line(3, "deDesc").toString(), "Line 3");
    EXPECT_EQ(line(5, "Line").toInt(), 5);

    cnn().execute("DROP TRIGGER refuse_line" +
                  QString(engine() == bvtest::Engine::SQLite ? "" : " ON Details"));
    g_rsDetails.setAbsolutePosition(3);
    editor->m_intLine = 3;
    editor->gkbDelete_Click();
    EXPECT_EQ(storedLines(id), (QStringList{"1:Line 1", "2:Line 2", "3:Line 4", "4:Line 5"}));
    EXPECT_EQ(storedComments(id), (QStringList{"3:fourth", "4:fifth"}));
    EXPECT_EQ(g_rsDetails.recordCount(), 4);
    EXPECT_EQ(editor->lmeLine->text(), "3");
    EXPECT_EQ(editor->txtItemDesc->text(), "Line 4");
    EXPECT_EQ(g_udtQuote.quLines, 4);
}

// The window's lines are put back without the database, which may be what failed.
TEST_P(DetailEditorTest, ADeleteTheDatabaseCannotTakeKeepsTheWindowsLines) {
    const int id = quoteWith("DEL-GONE", {{1}, {2}, {3}});
    openOn(id, 2);
    const bool pg = engine() == bvtest::Engine::PostgreSQL;
    cnn().execute(pg ? "DROP TABLE CommIns CASCADE" : "DROP TABLE CommIns");
    cnn().execute(pg ? "DROP TABLE Details CASCADE" : "DROP TABLE Details");
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK);
        editor->gkbDelete_Click();
        EXPECT_EQ(boxes.boxes().size(), 1);
    }
    ASSERT_EQ(g_rsDetails.recordCount(), 3);
    EXPECT_EQ(line(2, "deDesc").toString(), "Line 2");
    EXPECT_EQ(g_rsDetails.absolutePosition(), 2);
}

// What the editor writes at once (a line deleted, its comments removed, a charge saved or
// deleted) is a write of the quote: once another workstation saved the quote after it was
// opened here, it is refused with a box and nothing of it is stored.
TEST_P(DetailEditorTest, WritesOfAQuoteSavedElsewhereAreRefused) {
    enum class Write { DeleteLine, RemoveComments, SaveCharge, DeleteCharge };
    const struct {
        const char* name;
        Write write;
    } cases[] = {{"line deleted", Write::DeleteLine},
                 {"comments removed", Write::RemoveComments},
                 {"charge saved", Write::SaveCharge},
                 {"charge deleted", Write::DeleteCharge}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int id =
            quoteWith(QString("ELS-%1").arg(++n), {{1, 20, 1, 10, {{"deHasItemCom", 1}}}, {2}});
        comment(id, 1, "first");
        addRow("DMiscCharge", {{"QuoteID", id},
                               {"Line", 1},
                               {"ChargeCode", "FRT"},
                               {"ChDesc", "Freight"},
                               {"Amount", 25}});
        const QStringList lines = storedLines(id);
        const QStringList comments = storedComments(id);
        const bool charge = c.write == Write::SaveCharge || c.write == Write::DeleteCharge;
        if (charge) {
            w->Get_QuoteInfo(true, id, QString());
            w->gkbMiscTax_Click();
            editor = w->findChild<frmDetails*>();
            ASSERT_NE(editor, nullptr);
        } else {
            openOn(id, 1);
        }
        // What another workstation's save of the quote leaves.
        cnn().execute("UPDATE Quote SET quVersion = quVersion + 1 WHERE QuoteID = ?", {id});
        ui::ScriptedResponder boxes;
        if (c.write == Write::RemoveComments) boxes.answer(ui::vbYes);
        boxes.answer(ui::vbOK);
        switch (c.write) {
        case Write::DeleteLine:
        case Write::DeleteCharge:
            editor->gkbDelete_Click();
            break;
        case Write::RemoveComments:
            editor->chkItemCom->click();
            EXPECT_TRUE(editor->chkItemCom->isChecked());
            break;
        case Write::SaveCharge:
            ASSERT_TRUE(type(editor->lmeMCAmount, "30"));
            EXPECT_FALSE(editor->gkbSave_Click());
            break;
        }
        EXPECT_TRUE(boxes.prompts().join("").contains("changed on another workstation"))
            << boxes.prompts().join("\n").toStdString();
        EXPECT_EQ(storedLines(id), lines);
        EXPECT_EQ(storedComments(id), comments);
        EXPECT_DOUBLE_EQ(
            scalar("SELECT SUM(Amount) FROM DMiscCharge WHERE QuoteID = ?", {id}).toDouble(), 25);
        editor->deleteLater();
        QApplication::processEvents();
        editor = nullptr;
    }
}

// Deleting the quote's only line, a comment, leaves an empty item line laid out as one.
TEST_P(DetailEditorTest, DeletingTheOnlyCommentLineShowsAnEmptyItemLine) {
    const int id = quoteWith("DEL-2", {{1, 21}});
    openOn(id, 1);
    ASSERT_EQ(editor->cboDetail->currentIndex(), 1);
    ASSERT_FALSE(editor->cboType->isVisibleTo(editor));
    ui::ScriptedResponder boxes;
    editor->gkbDelete_Click();
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_EQ(count("Details", "QuoteID = ?", {id}), 0);
    ASSERT_EQ(g_rsDetails.recordCount(), 1);
    EXPECT_EQ(line(1, "deDType").toInt(), 20);
    EXPECT_EQ(line(1, "deIType").toInt(), 30);
    EXPECT_EQ(editor->cboDetail->currentIndex(), 0);
    EXPECT_TRUE(editor->cboType->isVisibleTo(editor));
    EXPECT_EQ(editor->lblItemNumber->text(), "Item Number");
    EXPECT_EQ(editor->lmeLine->text(), "1");
    EXPECT_EQ(g_udtQuote.quLines, 0);
    EXPECT_FALSE(editor->m_bolChanged);
}

TEST_P(DetailEditorTest, NewInsertsAfterTheShownLineOrChangesNothing) {
    const int id = quoteWith("NEW-1", {{1}, {2}, {3}, {4}});
    comment(id, 3, "third");
    const QStringList lines = storedLines(id);

    refuseUpdatesOfLine(3); // the second renumbering fails, after line 4 moved
    openOn(id, 2);
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK);
        editor->gkbNew_Click();
        EXPECT_FALSE(boxes.boxes().isEmpty());
    }
    EXPECT_EQ(storedLines(id), lines);
    EXPECT_EQ(storedComments(id), QStringList{"3:third"});
    EXPECT_EQ(g_rsDetails.recordCount(), 4);

    cnn().execute("DROP TRIGGER refuse_line" +
                  QString(engine() == bvtest::Engine::SQLite ? "" : " ON Details"));
    g_rsDetails.setAbsolutePosition(2);
    editor->gkbNew_Click();
    EXPECT_EQ(storedLines(id), (QStringList{"1:Line 1", "2:Line 2", "4:Line 3", "5:Line 4"}));
    EXPECT_EQ(storedComments(id), QStringList{"4:third"});
    EXPECT_EQ(g_rsDetails.recordCount(), 5);
    EXPECT_EQ(editor->lmeLine->text(), "3");
    EXPECT_EQ(g_udtQuote.quLines, 5);
    EXPECT_TRUE(editor->gkbPrevious->isEnabled());

    // The new line takes an item and is inserted by its save.
    ASSERT_TRUE(type(editor->lmeItemNumber, "FA0001"));
    EXPECT_TRUE(editor->gkbSave_Click());
    EXPECT_EQ(count("Details", "QuoteID = ? AND Line = 3 AND APItem = 'FA0001'", {id}), 1);
}

TEST_P(DetailEditorTest, StockByLocationAndTheStockCheck) {
    setDefaults({{"mdQtyVerify", 1}, {"mdLocDetail", 0}});
    const int id = quoteWith(
        "STOCK-1", {{1, 20, 1, 10, {{"deLocation", "2"}, {"deManualPrice", 1}}}, {2, 21}});
    openOn(id, 1);
    ASSERT_EQ(editor->msfgLocation->Rows(), 4);
    EXPECT_EQ(rowText(1), "1 - Vancouver Warehouse|136|24|100|112|EA");
    EXPECT_EQ(rowText(2), "2 - Calgary Depot|397|6|90|391|EA");
    EXPECT_EQ(rowText(3), "All Locations|533|30|190|503|EA");

    // A location record met while another task locks the ERP is read again: the grid starts
    // afresh, each location once.
    {
        StockFetchLocked locked;
        g_objSession->setTraceObserver(&locked);
        editor->Display_LocationDetails();
        g_objSession->setTraceObserver(nullptr);
        EXPECT_TRUE(locked.thrown);
    }
    ASSERT_EQ(editor->msfgLocation->Rows(), 4);
    EXPECT_EQ(rowText(1), "1 - Vancouver Warehouse|136|24|100|112|EA");
    EXPECT_EQ(rowText(3), "All Locations|533|30|190|503|EA");

    // In the quote unit the totals add the converted figures.
    setDefaults({{"mdLocDetail", 1}});
    g_rsDetails.setAbsolutePosition(1);
    g_rsDetails.setValue("deConvFactor", 12);
    g_rsDetails.setValue("deUofM", "DZ");
    editor->Display_LocationDetails();
    EXPECT_EQ(rowText(2), "2 - Calgary Depot|33|1|8|33|DZ");
    EXPECT_EQ(rowText(3), "All Locations|44|3|16|42|DZ");

    // A quantity the stock does not cover: whole units on hand go, the rest is back-ordered.
    g_rsDetails.setValue("deConvFactor", 1);
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbOK);
    ASSERT_TRUE(type(editor->lmeQuantity, "400"));
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes().at(0).title, "Insufficient Quantities on Hand");
    EXPECT_DOUBLE_EQ(line(1, "deQtyTransfer").toDouble(), 397);
    EXPECT_EQ(editor->lblAvail->text(), "397");
    EXPECT_EQ(editor->lblBO->text(), "3");
    // The back order is the quantity less what transfers, whatever its sign.
    g_rsDetails.setValue("deQtyTransfer", 405);
    editor->Display_ItemTax();
    EXPECT_EQ(editor->lblBO->text(), "-5");

    // A comment line shows the line's location alone, with nothing on hand.
    editor->gkbNext_Click();
    EXPECT_EQ(rowText(2), "All Locations|0|0|0|0|");
}

// In the quote unit a conversion factor of 0 fails at the first quantity it divides: the box
// names the fill, which ends where it stood, without a totals row. An item without a location
// record divides nothing and shows its totals row of zeros.
TEST_P(DetailEditorTest, AStockFillThatFailsEndsWhereItStood) {
    setDefaults({{"mdLocDetail", 1}});
    const int id = quoteWith("STOCK-0", {{1}, {2, 20, 1, 10, {{"APItem", "TO0002"}}}});
    currentSession().store().execute("DELETE FROM \"IC0290\" WHERE \"ITEMNO\" = ?", {"TO0002"});
    openOn(id, 2);
    activate();
    // Units of factor 0 taken for both lines (opening the quote puts 1 for a stored 0).
    for (int position : {1, 2}) {
        g_rsDetails.setAbsolutePosition(position);
        g_rsDetails.setValue("deConvFactor", 0);
    }
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbOK);
    QTest::mouseClick(editor->gkbPrevious, Qt::LeftButton);
    ASSERT_EQ(editor->m_intLine, 1);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_TRUE(
        boxes.boxes().at(0).prompt.contains("In Procedure: frmDetails.Display_LocationDetails."))
        << boxes.boxes().at(0).prompt.toStdString();
    ASSERT_EQ(editor->msfgLocation->Rows(), 2);
    EXPECT_EQ(rowText(1), "1 - Vancouver Warehouse|||||");

    QTest::mouseClick(editor->gkbNext, Qt::LeftButton);
    ASSERT_EQ(editor->m_intLine, 2);
    EXPECT_EQ(boxes.boxes().size(), 1);
    ASSERT_EQ(editor->msfgLocation->Rows(), 2);
    EXPECT_EQ(rowText(1), "All Locations|0|0|0|0|");

    // The fill's failures go to the ERP box: a message the ERP holds is what it shows.
    g_rsDetails.setAbsolutePosition(1);
    g_objSession->errors().add(3, QStringLiteral("Item location record is damaged."));
    boxes.answer(ui::vbOK);
    editor->Display_LocationDetails();
    ASSERT_EQ(boxes.boxes().size(), 2);
    EXPECT_EQ(boxes.boxes().at(1).title, "Sage Accpac ERP Error");
    EXPECT_TRUE(boxes.boxes().at(1).prompt.contains("Item location record is damaged."))
        << boxes.boxes().at(1).prompt.toStdString();
    EXPECT_TRUE(g_objSession->errors().isEmpty());
}

// A value the fill needs without one ends it with no stock in the first row; the rows left from
// an earlier fill stay, emptied.
TEST_P(DetailEditorTest, AStockFillMissingALineValueShowsNothingInTheFirstRow) {
    const int id = quoteWith("STOCK-N", {{1, 20, 1, 10, {{"deLocation", "2"}}}});
    openOn(id, 1);
    const struct {
        const char* column;
        int quoteUnit;
        const char* item;
        int rows;
    } cases[] = {{"APItem", 0, "FA0001", 4},
                 {"deLocation", 0, "FA0001", 2},
                 {"deUofM", 1, "FA0001", 2},
                 {"deConvFactor", 1, "FA0001", 2},
                 {"deLocation", 0, "", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.item);
        setDefaults({{"mdLocDetail", c.quoteUnit}});
        g_rsDetails.setAbsolutePosition(1);
        g_rsDetails.setValue("APItem", "FA0001");
        g_rsDetails.setValue("deLocation", "2");
        g_rsDetails.setValue("deUofM", "EA");
        g_rsDetails.setValue("deConvFactor", 1);
        editor->Display_LocationDetails();
        ASSERT_EQ(editor->msfgLocation->Rows(), 4);
        g_rsDetails.setValue("APItem", c.item);
        g_rsDetails.setValue(QLatin1String(c.column), QVariant());
        ui::ScriptedResponder boxes;
        editor->Display_LocationDetails();
        EXPECT_TRUE(boxes.boxes().isEmpty());
        ASSERT_EQ(editor->msfgLocation->Rows(), c.rows);
        EXPECT_EQ(rowText(1), "|0|0|0|0|");
        for (int r = 2; r < c.rows; ++r)
            EXPECT_EQ(rowText(r), "|||||") << r;
    }
}

TEST_P(DetailEditorTest, FinderButtonsAndTheCategoryPriceList) {
    const int id = quoteWith("FIND-1", {{1, 20, 1, 176.62}, {2, 20, 1, 0, {{"APItem", ""}}}});
    openOn(id, 2);
    editor->codeFinder = [](const QString& kind) {
        return kind == "Location" ? QString("1") : kind == "Category" ? QString("TOOL") : QString();
    };
    editor->amountFinder = [](const QString&) { return 12.345; };
    // A line without an item: the unit, price, cost and price list lists are not opened.
    {
        ui::ScriptedResponder boxes;
        for (int i = 0; i < 4; ++i)
            boxes.answer(ui::vbOK);
        editor->gkbQuanUOM_Click();
        editor->gkbUnitPrice_Click();
        editor->gkbCost_Click();
        editor->gkbPriceList_Click();
        ASSERT_EQ(boxes.boxes().size(), 4);
        for (const ui::RecordedBox& b : boxes.boxes())
            EXPECT_EQ(b.title, "Missing Information");
    }
    editor->gkbLocation_Click();
    editor->gkbCategory_Click();
    EXPECT_EQ(line(2, "deLocation").toString(), "1");
    EXPECT_EQ(line(2, "deCategory").toString(), "TOOL");
    EXPECT_EQ(line(2, "dePriceList").toString().trimmed(), "RETAIL"); // the button takes no list

    editor->gkbPrevious_Click();
    editor->gkbUnitPrice_Click();
    EXPECT_DOUBLE_EQ(line(1, "deQuotedPrice").toDouble(), 12.35); // rounded to the currency
    EXPECT_EQ(line(1, "deManualPrice").toInt(), 1);
    editor->gkbCost_Click();
    EXPECT_DOUBLE_EQ(line(1, "deCost").toDouble(), 12.35);
    EXPECT_EQ(editor->lmeMargin->text(), "0.00%");

    // A typed category offers its default price list in the box only: the line keeps its list
    // and its price until the user takes the list there.
    g_rsDetails.setValue("deManualPrice", 0);
    editor->m_bolChanged = false;
    ASSERT_TRUE(type(editor->lmeCategory, "LUMB"));
    EXPECT_EQ(line(1, "deCategory").toString().trimmed(), "LUMB");
    EXPECT_EQ(editor->lmePriceList->text(), "WHSL");
    EXPECT_EQ(line(1, "dePriceList").toString().trimmed(), "RETAIL");
    EXPECT_DOUBLE_EQ(line(1, "deQuotedPrice").toDouble(), 12.35);
    EXPECT_TRUE(editor->m_bolChanged);
    EXPECT_TRUE(editor->gkbSave->isEnabled());
    ASSERT_TRUE(type(editor->lmePriceList, "WHSL"));
    EXPECT_EQ(line(1, "dePriceList").toString().trimmed(), "WHSL");
    EXPECT_NE(line(1, "deQuotedPrice").toDouble(), 12.35);
}

// The next currency record asked of the ERP cannot be read, once per arming.
class CurrencyUnreadable final : public erp::TraceObserver {
public:
    void called(const erp::TraceCall& call) override {
        if (!armed || call.kind != erp::TraceCall::Kind::Currency) return;
        armed = false;
        throw erp::Error(1, QStringLiteral("The currency record cannot be read."), false);
    }
    bool armed = false;
};

// A price or cost chosen while the ERP cannot give the currency's decimals ends the button's
// handler in its own error box: nothing is written to the line.
TEST_P(DetailEditorTest, PriceAndCostFindersEndWhenTheCurrencyCannotBeRead) {
    const int id = quoteWith("FINDCUR-1", {{1, 20, 1, 176.62}});
    openOn(id, 1);
    activate();
    editor->amountFinder = [](const QString&) { return 12.345; };
    CurrencyUnreadable unreadable;
    g_objSession->setTraceObserver(&unreadable);
    for (const auto& [button, procedure] :
         {std::pair{editor->gkbUnitPrice, "frmDetails.gkbUnitPrice_Click"},
          std::pair{editor->gkbCost, "frmDetails.gkbCost_Click"}}) {
        SCOPED_TRACE(procedure);
        editor->m_bolChanged = false;
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK);
        unreadable.armed = true;
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_TRUE(
            boxes.boxes().at(0).prompt.contains(QStringLiteral("In Procedure: ") + procedure + "."))
            << boxes.boxes().at(0).prompt.toStdString();
        EXPECT_FALSE(editor->m_bolChanged);
    }
    g_objSession->setTraceObserver(nullptr);
    EXPECT_DOUBLE_EQ(line(1, "deQuotedPrice").toDouble(), 176.62);
    EXPECT_EQ(line(1, "deManualPrice").toInt(), 0);
    EXPECT_DOUBLE_EQ(line(1, "deCost").toDouble(), -1);
}

// The ship date calendar, left for another box, closes and takes nothing.
TEST_P(DetailEditorTest, ShipCalendarClosesWhenLeft) {
    const int id = quoteWith("SHIPCAL-1", {{1}});
    openOn(id, 1);
    activate();
    QTest::mouseClick(editor->gkbShip, Qt::LeftButton);
    ASSERT_TRUE(editor->mvwDetail->isVisible());
    auto* days = editor->mvwDetail->findChild<QTableView*>();
    ASSERT_NE(days, nullptr);
    EXPECT_TRUE(days->hasFocus() || editor->mvwDetail->hasFocus());
    QTest::keyClick(days, Qt::Key_Right);
    QTest::mouseClick(editor->lmeCategory, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(editor->lmeCategory->hasFocus());
    EXPECT_FALSE(editor->mvwDetail->isVisible());
    EXPECT_EQ(line(1, "deShipDate").toDate(), QDate(2031, 1, 15));
    EXPECT_FALSE(editor->m_bolChanged);
}

// A price list typed for a line prices it in the window's currency: the home currency when the
// quote has none, or when the ERP keeps item prices in it alone.
TEST_P(DetailEditorTest, APriceListTypedPricesTheLineInTheWindowsCurrency) {
    const struct {
        const char* number;
        const char* currency;
        bool multiCurrency;
    } cases[] = {{"PLC-1", "", true}, {"PLC-2", "USD", false}};
    const bool signedOn = g_bolMultiCurrIC;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const int id = quoteWith(c.number, {{1, 20, 1, 10}});
        cnn().execute("UPDATE Quote SET quCurCode = ? WHERE QuoteID = ?",
                      {QString::fromLatin1(c.currency), id});
        g_bolMultiCurrIC = c.multiCurrency;
        openOn(id, 1);
        activate();
        ASSERT_EQ(editor->m_strCurrency, "CAD");
        ASSERT_TRUE(type(editor->lmePriceList, "WHSL"));
        EXPECT_EQ(line(1, "dePriceList").toString().trimmed(), "WHSL");
        EXPECT_DOUBLE_EQ(line(1, "deQuotedPrice").toDouble(), 143.51);
        editor->close();
        QApplication::processEvents();
    }
    g_bolMultiCurrIC = signedOn;
}

// Entering a location counts only a stock below nothing as short; entering a quantity limits
// the transfer by the whole units on hand.
TEST_P(DetailEditorTest, ALocationEnteredLimitsTheTransferOnlyByAStockBelowNothing) {
    setDefaults({{"mdQtyVerify", 1}});
    const int id =
        quoteWith("STOCK-2", {{1, 20, 200, 10, {{"deLocation", "2"}, {"deManualPrice", 1}}}});
    openOn(id, 1);
    activate();
    ui::ScriptedResponder boxes;
    const auto shown = [this] {
        return editor->lblAvail->text() + "/" + editor->lblBO->text() + "/" +
               QString::number(line(1, "deQtyTransfer").toDouble());
    };
    const auto messages = [&boxes] {
        QStringList titles;
        for (const ui::RecordedBox& b : boxes.boxes())
            if (b.kind == ui::BoxKind::MsgBox) titles << b.title;
        return titles;
    };
    // 136 on hand at 1: the typed location takes the whole quantity, the typed quantity not.
    ASSERT_TRUE(type(editor->lmeLocation, "1"));
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(shown(), "200/0/200");
    boxes.answer(ui::vbOK);
    ASSERT_TRUE(type(editor->lmeQuantity, "200"));
    EXPECT_EQ(messages(), QStringList{"Insufficient Quantities on Hand"});
    EXPECT_EQ(shown(), "136/64/136");

    // The finder button: a location without a record of the item is short, one with some
    // stock is not.
    boxes.answerModal(pickInFinder("3"));
    boxes.answer(ui::vbOK);
    QTest::mouseClick(editor->gkbLocation, Qt::LeftButton);
    EXPECT_EQ(line(1, "deLocation").toString().trimmed(), "3");
    EXPECT_EQ(messages().size(), 2);
    EXPECT_EQ(shown(), "0/200/0");
    boxes.answerModal(pickInFinder("1"));
    QTest::mouseClick(editor->gkbLocation, Qt::LeftButton);
    EXPECT_EQ(line(1, "deLocation").toString().trimmed(), "1");
    EXPECT_EQ(messages().size(), 2);
    EXPECT_EQ(shown(), "200/0/200");
}

TEST_P(DetailEditorTest, TaxGridTakesClassesAndIncludedFlags) {
    const int id =
        quoteWith("TAX-1", {{1, 20, 1, 105, {{"deTaxClass2", "1"}, {"deTaxIncl2", "0"}}}});
    openOn(id, 1);
    ui::GridEditor& grid = *editor->m_taxEditor;
    ui::ScriptedResponder boxes;

    // An unknown class is refused with its box, the cell keeps its class.
    ASSERT_TRUE(grid.editCell(1, 2));
    grid.editor()->setText("9");
    boxes.answer(ui::vbOK);
    EXPECT_FALSE(grid.commit());
    EXPECT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(line(1, "deTaxClass1").toString().trimmed(), "1");
    // A known one is stored with its description and the taxes follow.
    grid.editor()->setText("2");
    EXPECT_TRUE(grid.commit());
    EXPECT_EQ(line(1, "deTaxClass1").toString().trimmed(), "2");
    EXPECT_EQ(editor->msfgTax->TextMatrix(1, 3), "Exempt");
    EXPECT_TRUE(editor->m_bolChanged);
    // Up and Down do nothing in the class box; the arrows Left and Right move between the
    // cells of the row, not the caret.
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up}) {
        QTest::keyClick(grid.editor(), key);
        EXPECT_EQ(editor->msfgTax->Row(), 1);
        EXPECT_EQ(editor->msfgTax->Col(), 2);
        EXPECT_TRUE(grid.isEditing());
    }
    QTest::keyClick(grid.editor(), Qt::Key_Left);
    EXPECT_EQ(editor->msfgTax->Col(), 1);
    EXPECT_FALSE(grid.isEditing());

    // GST may not be included: its flag cell takes no editor.
    EXPECT_FALSE(grid.isEditable(1, 4));
    // PST may: a double click switches it and the base loses the included tax.
    ASSERT_TRUE(grid.editCell(2, 4));
    editor->lmeFloat_DblClick();
    EXPECT_EQ(line(1, "deTaxIncl2").toString(), "1");
    EXPECT_EQ(editor->msfgTax->TextMatrix(2, 4), "Yes");
    const QString includedBase = editor->msfgTax->TextMatrix(2, 5);
    editor->lmeFloat_DblClick();
    EXPECT_EQ(line(1, "deTaxIncl2").toString(), "0");
    EXPECT_EQ(editor->msfgTax->TextMatrix(2, 5), "105.00");
    EXPECT_NE(includedBase, "105.00");

    // A revised quote is read-only but for its tax grid, whose class is typed and stored; a
    // quote neither open nor revised takes no edits there either.
    editor->close();
    QApplication::processEvents();
    setStatus(id, "qdStatusRevise");
    openOn(id, 1);
    activate();
    EXPECT_FALSE(editor->lmeQuantity->isEnabled());
    EXPECT_FALSE(editor->gkbSave->isEnabled());
    EXPECT_TRUE(editor->msfgTax->isEnabled());
    EXPECT_EQ(editor->msfgTax->palette().color(QPalette::Active, QPalette::Text),
              QApplication::palette().color(QPalette::Disabled, QPalette::Text));
    ASSERT_TRUE(editor->m_taxEditor->editCell(1, 2));
    editor->lmeFloat->selectAll();
    QTest::keyClicks(editor->lmeFloat, "1");
    QTest::keyClick(editor->lmeFloat, Qt::Key_Right);
    EXPECT_EQ(line(1, "deTaxClass1").toString().trimmed(), "1");
    EXPECT_TRUE(editor->m_bolChanged);
    QTest::mouseClick(editor->gkbClose, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(stored(id, 1, "deTaxClass1").toString().trimmed(), "1");
    setStatus(id, "qdStatusExpire");
    openOn(id, 1);
    EXPECT_FALSE(editor->m_taxEditor->isEditable(1, 2));
    EXPECT_FALSE(editor->lmeQuantity->isEnabled());
}

// A cell of the tax grid that takes no entry is marked while current on a quote whose taxes may
// change; the rows past the tax group and a read-only quote mark nothing.
TEST_P(DetailEditorTest, TaxGridMarksTheCellsItDoesNotEdit) {
    const int id = quoteWith("TAXMARK-1", {{1}});
    openOn(id, 1);
    activate();
    ASSERT_EQ(g_intTaxCount, 2);
    ui::FlexGrid& taxes = *editor->msfgTax;
    const struct {
        int row;
        int col;
        bool marked;
    } cells[] = {{1, 4, true},  {1, 0, true},  {2, 3, true}, {2, 6, true},
                 {1, 2, false}, {2, 4, false}, {3, 0, false}};
    for (const auto& c : cells) {
        bvtest::clickCell(taxes, c.row, c.col);
        EXPECT_EQ(taxes.CellBackColorAt(c.row, c.col) == ui::highlightColour(), c.marked)
            << c.row << "," << c.col;
    }
    // Leaving a marked cell gives it its colour back.
    bvtest::clickCell(taxes, 1, 0);
    bvtest::clickCell(taxes, 1, 1);
    EXPECT_NE(taxes.CellBackColorAt(1, 0), ui::highlightColour());

    editor->close();
    QApplication::processEvents();
    setStatus(id, "qdStatusExpire");
    openOn(id, 1);
    activate();
    for (int col : {0, 2, 5}) {
        bvtest::clickCell(*editor->msfgTax, 1, col);
        EXPECT_NE(editor->msfgTax->CellBackColorAt(1, col), ui::highlightColour()) << col;
    }
}

// Tab and Enter in the tax grid stop on every column of the authority rows, the cells that take
// no entry included; past the last cell and before the first they leave the grid.
TEST_P(DetailEditorTest, TabAndEnterInTheTaxGridGoToTheNextColumn) {
    const int id = quoteWith("TAXTAB-1", {{1}});
    openOn(id, 1);
    activate();
    ASSERT_EQ(g_intTaxCount, 2);
    ui::FlexGrid& taxes = *editor->msfgTax;
    const auto inGrid = [&taxes] {
        QWidget* w = QApplication::focusWidget();
        return w == &taxes || taxes.isAncestorOf(w);
    };
    bvtest::clickCell(taxes, 1, 0);
    const struct {
        Qt::Key key;
        bool shift;
        int row, col;
    } steps[] = {
        {Qt::Key_Tab, false, 1, 1},   {Qt::Key_Return, false, 1, 2}, {Qt::Key_Tab, false, 1, 3},
        {Qt::Key_Enter, false, 1, 4}, {Qt::Key_Tab, false, 1, 5},    {Qt::Key_Tab, false, 1, 6},
        {Qt::Key_Tab, false, 2, 0},   {Qt::Key_Backtab, true, 1, 6}, {Qt::Key_Return, true, 1, 5},
        {Qt::Key_Tab, false, 1, 6},   {Qt::Key_Return, false, 2, 0}, {Qt::Key_Tab, false, 2, 1},
        {Qt::Key_Tab, false, 2, 2},   {Qt::Key_Tab, false, 2, 3},    {Qt::Key_Tab, false, 2, 4},
        {Qt::Key_Tab, false, 2, 5},   {Qt::Key_Tab, false, 2, 6}};
    for (const auto& s : steps) {
        const int from = taxes.Row() * 10 + taxes.Col();
        QTest::keyClick(QApplication::focusWidget(), s.key,
                        s.shift ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::processEvents();
        ASSERT_EQ(taxes.Row() * 10 + taxes.Col(), s.row * 10 + s.col) << "from " << from;
        ASSERT_TRUE(inGrid()) << "from " << from;
    }
    // Past the last authority's last column: the first of Save, Delete and Close enabled.
    ASSERT_FALSE(editor->gkbSave->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(),
              editor->gkbDelete->isEnabled() ? editor->gkbDelete : editor->gkbClose);
    // Before the first column of the first row: the comments check box (no comments button).
    bvtest::clickCell(taxes, 1, 1);
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), editor->chkItemCom);
}

// The tax grid left for another control, by a click, a move to Save or Shift+Tab before its
// first cell, goes to its title row with no cell marked; a class typed is taken first.
TEST_P(DetailEditorTest, TheTaxGridLeftGoesToItsTitleRow) {
    const int id = quoteWith("TAXLEAVE-1", {{1}});
    openOn(id, 1);
    activate();
    ui::FlexGrid& taxes = *editor->msfgTax;
    const auto parked = [&] {
        EXPECT_EQ(taxes.Row(), 0);
        EXPECT_FALSE(editor->lmeFloat->isVisible());
        for (int r = 1; r <= 2; ++r)
            for (int c = 0; c < 7; ++c)
                EXPECT_NE(taxes.CellBackColorAt(r, c), ui::highlightColour()) << r << "," << c;
    };
    bvtest::clickCell(taxes, 1, 2);
    ASSERT_TRUE(editor->lmeFloat->isVisible());
    editor->lmeFloat->selectAll();
    QTest::keyClicks(editor->lmeFloat, "2");
    QTest::mouseClick(editor->lmeQuantity, Qt::LeftButton);
    EXPECT_TRUE(editor->lmeQuantity->hasFocus());
    EXPECT_EQ(line(1, "deTaxClass1").toString().trimmed(), "2");
    parked();

    bvtest::clickCell(taxes, 2, 3);
    ASSERT_EQ(taxes.CellBackColorAt(2, 3), ui::highlightColour());
    editor->gkbSave->setEnabled(true);
    editor->gkbSave->setFocus(Qt::MouseFocusReason);
    parked();

    bvtest::clickCell(taxes, 1, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), editor->chkItemCom);
    parked();
}

TEST_P(DetailEditorTest, ItemCommentAndCustomerItemEntry) {
    const int id = quoteWith("ITEM-1", {{1, 20, 2, 10}, {2, 21}});
    addRow("CustItemMap", {{"AccpacID", "1100"},
                           {"CustItem", "ALDER-7"},
                           {"APItem", "FA0001"},
                           {"Description", "Alder's screw"}});
    openOn(id, 1);
    ui::ScriptedResponder boxes;

    // An item number being typed marks the line changed; Save waits for its check.
    typeAndExpectSaveWaiting(editor->lmeItemNumber, "N");

    // An unknown item, answered No: the line keeps its item.
    boxes.answer(ui::vbNo);
    EXPECT_FALSE(type(editor->lmeItemNumber, "NOSUCH"));
    EXPECT_EQ(boxes.boxes().last().title, "Item Not Found");
    EXPECT_EQ(line(1, "APItem").toString().trimmed(), "FA0001");
    EXPECT_DOUBLE_EQ(line(1, "deQuantity").toDouble(), 2);
    // The boxes emptied for it count as changes of the line: Save is offered.
    EXPECT_TRUE(editor->gkbSave->isEnabled());

    // A known item fills the line, with the customer's own number and description.
    ASSERT_TRUE(type(editor->lmeItemNumber, "FA0001"));
    EXPECT_EQ(line(1, "deCustItem").toString().trimmed(), "ALDER-7");
    EXPECT_EQ(editor->txtItemDesc->text(), "Alder's screw");
    EXPECT_TRUE(editor->gkbSave->isEnabled());

    // An unmapped customer number leaves the item as it was; a mapped one reads its item.
    g_rsDetails.setValue("deDesc", "Kept");
    ASSERT_TRUE(type(editor->txtCustItem, "UNKNOWN-1"));
    EXPECT_EQ(line(1, "APItem").toString().trimmed(), "FA0001");
    EXPECT_EQ(line(1, "deDesc").toString(), "Kept");
    ASSERT_TRUE(type(editor->txtCustItem, "ALDER-7"));
    EXPECT_EQ(line(1, "deDesc").toString().trimmed(), "Alder's screw");

    // A comment being typed enables Save at once.
    editor->gkbNext_Click();
    ASSERT_FALSE(editor->gkbSave->isEnabled());
    editor->lmeItemNumber->setFocus();
    QTest::keyClicks(editor->lmeItemNumber, "x");
    EXPECT_TRUE(editor->gkbSave->isEnabled());

    // A comment of more than 250 characters is cut and kept in the box.
    boxes.answer(ui::vbOK);
    EXPECT_FALSE(type(editor->lmeItemNumber, QString(260, 'x')));
    EXPECT_EQ(boxes.boxes().last().title, "Comment Too Long");
    EXPECT_EQ(editor->lmeItemNumber->text().size(), 250);
    EXPECT_EQ(line(2, "deComment").toString(), "Note 2");
    EXPECT_TRUE(ui::LeaveGuard::validate(editor->lmeItemNumber));
    EXPECT_EQ(line(2, "deComment").toString(), QString(250, 'x'));
}

TEST_P(DetailEditorTest, TheTypeListsResetTheLineAndAskBeforeItsCommentsGo) {
    const int id = quoteWith(
        "TYPE-1", {{1, 20, 2, 10, {{"deHasItemCom", 1}, {"deCost", 4}}},
                   {2, 20, 1, 10, {{"deTaxClass2", "1"}, {"deDiscount", 1}, {"deDiscPer", 10}}}});
    comment(id, 1, "Fragile");
    openOn(id, 1);
    activate();
    ASSERT_TRUE(editor->chkItemCom->isChecked());
    const auto choose = [](QComboBox* list, Qt::Key key) {
        list->setFocus();
        QTest::keyClick(list, key);
    };

    // Unticked and answered No: ticked again, the line counts as changed.
    editor->m_bolChanged = false;
    editor->gkbSave->setEnabled(false);
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbNo);
        QTest::mouseClick(editor->chkItemCom, Qt::LeftButton);
        ASSERT_EQ(boxes.boxes().size(), 1);
    }
    EXPECT_TRUE(editor->chkItemCom->isChecked());
    EXPECT_TRUE(editor->gkbItemCom->isEnabled());
    EXPECT_TRUE(editor->m_bolChanged);
    EXPECT_TRUE(editor->gkbSave->isEnabled());
    EXPECT_EQ(storedComments(id), QStringList{"1:Fragile"});

    const auto base = [this] { return editor->txtCustItem->palette().color(QPalette::Base); };
    // The own item list, answered No: the comments stay with the line, ticked.
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbNo);
        choose(editor->cboType, Qt::Key_Down);
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes()[0].title, "Remove Comments/Instructions");
    }
    EXPECT_EQ(line(1, "deIType").toInt(), 31);
    EXPECT_DOUBLE_EQ(line(1, "deCost").toDouble(), 0);
    EXPECT_EQ(line(1, "APItem").toString().trimmed(), "");
    EXPECT_TRUE(line(1, "deHasItemCom").toBool());
    EXPECT_TRUE(editor->chkItemCom->isChecked());
    EXPECT_EQ(storedComments(id), QStringList{"1:Fragile"});
    EXPECT_FALSE(editor->txtCustItem->isEnabled());
    EXPECT_EQ(base(), ui::oleColor(ui::vbButtonFace));
    EXPECT_EQ(editor->gkbItem->toolTip(), "Bravanto Item Finder");

    // Back to the ERP's items, answered Yes: the comment rows go at once.
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbYes);
        choose(editor->cboType, Qt::Key_Up);
        EXPECT_EQ(boxes.boxes().size(), 1);
    }
    EXPECT_EQ(line(1, "deIType").toInt(), 30);
    EXPECT_FALSE(line(1, "deHasItemCom").toBool());
    EXPECT_FALSE(editor->chkItemCom->isChecked());
    EXPECT_EQ(storedComments(id), QStringList());
    EXPECT_TRUE(editor->txtCustItem->isEnabled());
    EXPECT_EQ(base(), ui::oleColor(ui::vbWindowBackground));
    EXPECT_EQ(editor->gkbItem->toolTip(), "Sage Accpac ERP Item Finder");

    // A line without comments becomes a comment line without a question.
    editor->gkbNext_Click();
    {
        ui::ScriptedResponder boxes;
        choose(editor->cboDetail, Qt::Key_Down);
        EXPECT_TRUE(boxes.boxes().isEmpty());
    }
    EXPECT_EQ(line(2, "deDType").toInt(), 21);
    EXPECT_EQ(line(2, "deIType").toInt(), 0);
    EXPECT_DOUBLE_EQ(line(2, "deCost").toDouble(), -1);
    EXPECT_DOUBLE_EQ(line(2, "deConvFactor").toDouble(), 1);
    EXPECT_EQ(line(2, "deShipDate").toDate(), g_udtQuote.quDateShip.date());
    EXPECT_EQ(line(2, "deTaxClass2").toString().trimmed(), "1"); // the classes stay
    EXPECT_EQ(line(2, "deTaxIncl1").toString().trimmed(), "");
    EXPECT_DOUBLE_EQ(line(2, "deDiscount").toDouble(), 0);
    EXPECT_DOUBLE_EQ(line(2, "deDiscPer").toDouble(), 10); // not in the reset
}

// The comments button asks to save a line only when it was never stored; the other edits of a
// stored line wait for the line's own save.
TEST_P(DetailEditorTest, TheCommentsButtonAsksToSaveOnlyANeverStoredLine) {
    const int id = quoteWith("COMB-1", {{1, 20, 1, 10, {{"deHasItemCom", 1}}}});
    comment(id, 1, "Fragile");
    openOn(id, 1);
    activate();
    const auto opened = [](const ui::ScriptedResponder& boxes) {
        QStringList shown;
        for (const ui::RecordedBox& b : boxes.boxes())
            shown << (b.kind == ui::BoxKind::Modal ? b.title : "box:" + b.title);
        return shown;
    };
    const auto closeIt = [](QDialog& d) { d.reject(); };
    ASSERT_TRUE(type(editor->txtItemDesc, "Changed"));
    {
        ui::ScriptedResponder boxes;
        boxes.answerModal(closeIt);
        QTest::mouseClick(editor->gkbItemCom, Qt::LeftButton);
        EXPECT_EQ(opened(boxes), QStringList{"frmDetComIn"});
    }
    EXPECT_EQ(storedLines(id), QStringList{"1:Line 1"});
    EXPECT_EQ(line(1, "deDesc").toString(), "Changed");
    EXPECT_TRUE(editor->m_bolChanged);
    EXPECT_TRUE(editor->gkbSave->isEnabled());

    // A new line: No opens nothing; Yes stores the line, then opens its comments.
    QTest::mouseClick(editor->gkbNew, Qt::LeftButton);
    ASSERT_EQ(editor->m_intLine, 2);
    QTest::mouseClick(editor->chkItemCom, Qt::LeftButton);
    ASSERT_TRUE(editor->gkbItemCom->isEnabled());
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbNo);
        QTest::mouseClick(editor->gkbItemCom, Qt::LeftButton);
        EXPECT_EQ(opened(boxes), QStringList{"box:Quote/Detail line Not Saved"});
    }
    EXPECT_EQ(count("Details", "QuoteID = ? AND Line = 2", {id}), 0);
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbYes);
        boxes.answerModal(closeIt);
        QTest::mouseClick(editor->gkbItemCom, Qt::LeftButton);
        EXPECT_EQ(opened(boxes), (QStringList{"box:Quote/Detail line Not Saved", "frmDetComIn"}));
    }
    EXPECT_EQ(count("Details", "QuoteID = ? AND Line = 2", {id}), 1);
}

// A type change empties the item fields only: the line number and the tax group stay shown, and
// the item box keeps its kind of entry until the line is shown again.
TEST_P(DetailEditorTest, ATypeChangeKeepsTheLineNumberTaxGroupAndKindOfEntry) {
    const int id = quoteWith("TYPEKEEP-1", {{1}, {2}});
    openOn(id, 2);
    activate();
    const QString group = editor->lblTGDesc->text();
    const QString groupName = editor->lblTGDetail->text();
    ASSERT_FALSE(groupName.trimmed().isEmpty());
    for (QComboBox* list : {editor->cboType, editor->cboDetail}) {
        SCOPED_TRACE(list->objectName().toStdString());
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(editor->lmeItemNumber->text(), "");
        EXPECT_EQ(editor->lmeLine->text(), "2");
        EXPECT_EQ(editor->lblTGDesc->text(), group);
        EXPECT_EQ(editor->lblTGDetail->text(), groupName);
    }
    ASSERT_EQ(line(2, "deDType").toInt(), 21);
    ASSERT_TRUE(type(editor->lmeItemNumber, "fragile"));
    EXPECT_EQ(line(2, "deComment").toString(), "FRAGILE");
    // Shown again as a comment line, the box takes the text as typed.
    editor->gkbPrevious_Click();
    editor->gkbNext_Click();
    ASSERT_TRUE(type(editor->lmeItemNumber, "fragile"));
    EXPECT_EQ(line(2, "deComment").toString(), "fragile");
}

TEST_P(DetailEditorTest, TheItemFinderFindsThePlainNumberAndItsCancelEmptiesTheBoxes) {
    const int id = quoteWith("FINDI-1", {{1}});
    openOn(id, 1);
    activate();
    // The formatted number is searched as the plain one: typed with its separators it finds
    // nothing, typed plain it finds the item.
    ui::ScriptedResponder boxes;
    boxes.answerModal([](QDialog& d) {
        auto& finder = static_cast<roravado::frmRORavado&>(d);
        finder.txtSearch->setText("EL-0005");
        QTest::mouseClick(finder.gkbFind, Qt::LeftButton);
        EXPECT_EQ(finder.FinderGrid->TextMatrix(1, 1).trimmed(), "");
        finder.txtSearch->setText("EL0005");
        QTest::mouseClick(finder.gkbFind, Qt::LeftButton);
        ASSERT_GT(finder.FinderGrid->Rows(), 1);
        EXPECT_EQ(finder.FinderGrid->TextMatrix(1, 1).trimmed(), "EL-0005");
        pickInFinder("EL0005")(d);
    });
    QTest::mouseClick(editor->gkbItem, Qt::LeftButton);
    EXPECT_EQ(line(1, "APItem").toString().trimmed(), "EL0005");
    EXPECT_EQ(editor->txtItemDesc->text(), "Wire 14/2 12mm");
    EXPECT_EQ(editor->focusWidget(), editor->lmeQuantity);

    // Cancelled: the boxes are emptied, the line number's too, which changes the line as the
    // boxes see it; the line keeps its item.
    ASSERT_TRUE(editor->gkbSave_Click());
    boxes.answerModal([](QDialog& d) { d.reject(); });
    QTest::mouseClick(editor->gkbItem, Qt::LeftButton);
    EXPECT_EQ(line(1, "APItem").toString().trimmed(), "EL0005");
    EXPECT_EQ(editor->lmeItemNumber->text(), "");
    EXPECT_EQ(editor->txtItemDesc->text(), "");
    EXPECT_EQ(editor->lmeLine->text(), "");
    EXPECT_EQ(editor->m_intLine, 1);
    EXPECT_TRUE(editor->m_bolChanged);
    EXPECT_TRUE(editor->gkbSave->isEnabled());
}

TEST_P(DetailEditorTest, DescriptionLeadTimeAndShipDateBoxesWriteTheLine) {
    setDefaults({{"mdLeadTime", 1}});
    const int id = quoteWith("BOX-1", {{1, 20, 1, 10, {{"deLeadTime", "3 days"}}}});
    openOn(id, 1);
    activate();
    ASSERT_TRUE(type(editor->txtItemDesc, "  Brass screws "));
    EXPECT_EQ(line(1, "deDesc").toString(), "Brass screws");
    ASSERT_TRUE(type(editor->txtLeadTime, "2 weeks"));
    EXPECT_EQ(line(1, "deLeadTime").toString(), "2 weeks");
    // An emptied box leaves the line's text.
    ASSERT_TRUE(type(editor->txtItemDesc, ""));
    ASSERT_TRUE(type(editor->txtLeadTime, "   "));
    EXPECT_EQ(line(1, "deDesc").toString(), "Brass screws");
    EXPECT_EQ(line(1, "deLeadTime").toString(), "2 weeks");

    const QDate later = QDate::currentDate().addDays(40);
    ASSERT_TRUE(type(editor->lmeShip, later.toString("MM/dd/yyyy")));
    EXPECT_EQ(line(1, "deShipDate").toDate(), later);
    // F5 in the box opens the calendar; a day picked there is the line's.
    editor->lmeShip->setFocus();
    QTest::keyClick(editor->lmeShip, Qt::Key_F5);
    ASSERT_TRUE(editor->mvwDetail->isVisible());
    auto* days = editor->mvwDetail->findChild<QTableView*>();
    ASSERT_NE(days, nullptr);
    QTest::keyClick(days, Qt::Key_Right); // the next day, clicked
    QTest::mouseClick(days->viewport(), Qt::LeftButton, {},
                      days->visualRect(days->currentIndex()).center());
    EXPECT_EQ(line(1, "deShipDate").toDate(), later.addDays(1));
    // The day already shown, picked again, changes nothing.
    ASSERT_TRUE(editor->gkbSave_Click());
    QTest::keyClick(editor->lmeShip, Qt::Key_F5);
    ASSERT_TRUE(editor->mvwDetail->isVisible());
    QTest::mouseClick(days->viewport(), Qt::LeftButton, {},
                      days->visualRect(days->currentIndex()).center());
    EXPECT_FALSE(editor->mvwDetail->isVisible());
    EXPECT_FALSE(editor->m_bolChanged);
    EXPECT_FALSE(editor->gkbSave->isEnabled());
}

// New renumbers the stored lines after it at once; the new line itself is stored by the next
// save, also when nobody typed into it.
TEST_P(DetailEditorTest, ANewLineIsStoredWhenTheWindowMovesOn) {
    const int id = quoteWith("NEWL-1", {{1}, {2}});
    openOn(id, 1);
    activate();
    QTest::mouseClick(editor->gkbNew, Qt::LeftButton);
    EXPECT_EQ(storedLines(id), (QStringList{"1:Line 1", "3:Line 2"}));
    QTest::mouseClick(editor->gkbNext, Qt::LeftButton);
    EXPECT_EQ(count("Details", "QuoteID = ? AND Line = 2", {id}), 1);
}

// A line turned into an own item greys its customer number; New enables every box again, in
// the window's colour.
TEST_P(DetailEditorTest, NewAfterAnOwnItemLineShowsTheBoxesUsable) {
    const int id = quoteWith("NEWC-1", {{1}, {2}});
    openOn(id, 1);
    activate();
    editor->cboType->setFocus();
    QTest::keyClick(editor->cboType, Qt::Key_Down);
    ASSERT_EQ(line(1, "deIType").toInt(), 31);
    const auto base = [](QWidget* w) { return w->palette().color(QPalette::Base); };
    ASSERT_EQ(base(editor->txtCustItem), ui::oleColor(ui::vbButtonFace));
    QTest::mouseClick(editor->gkbNew, Qt::LeftButton);
    ASSERT_EQ(editor->m_intLine, 2);
    EXPECT_TRUE(editor->txtCustItem->isEnabled());
    EXPECT_EQ(base(editor->txtCustItem), ui::oleColor(ui::vbWindowBackground));
    EXPECT_EQ(base(editor->lmeQuantity), ui::oleColor(ui::vbWindowBackground));
}

TEST_P(DetailEditorTest, TabRingAroundTheTaxGrid) {
    const int id = quoteWith("RING-1", {{1, 20, 1, 10, {{"deHasItemCom", 1}}}, {2}});
    openOn(id, 2);
    activate();
    const auto tab = [](QWidget* from, bool back = false) {
        QTest::keyClick(from, back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::processEvents();
        return QApplication::focusWidget();
    };
    editor->gkbSave->setEnabled(false);
    editor->gkbDelete->setEnabled(false);
    // From the comments check box into the grid's first authority row (no comments button).
    editor->chkItemCom->setFocus();
    const auto inGrid = [this](QWidget* w) {
        return w == editor->msfgTax || editor->msfgTax->isAncestorOf(w);
    };
    EXPECT_TRUE(inGrid(tab(editor->chkItemCom)));
    EXPECT_EQ(editor->msfgTax->Row(), 1);
    // Close goes up to the previous-line button, and back into the grid past disabled buttons.
    EXPECT_EQ(tab(editor->gkbClose), editor->gkbPrevious);
    editor->gkbClose->setFocus();
    EXPECT_TRUE(inGrid(tab(editor->gkbClose, true)));
    editor->gkbDelete->setEnabled(true);
    EXPECT_EQ(tab(editor->gkbDelete), editor->gkbClose);
    EXPECT_EQ(tab(editor->gkbClose, true), editor->gkbDelete);
    // Tab on the line box goes on to the next-line button, unless a number was typed.
    editor->gkbFirst_Click();
    editor->lmeLine->setFocus();
    EXPECT_EQ(tab(editor->lmeLine), editor->gkbNext);
    editor->lmeLine->setFocus();
    editor->lmeLine->selectAll();
    QTest::keyClicks(editor->lmeLine, "2");
    tab(editor->lmeLine);
    EXPECT_EQ(editor->m_intLine, 2);
    EXPECT_EQ(QApplication::focusWidget(), editor->lmeItemNumber);
}

// The buttons carry the ring only once the tax grid side has had the focus; before that Shift+Tab
// follows the tab order, and a shift state other than Shift alone always goes forward.
TEST_P(DetailEditorTest, SaveAndDeleteRingOnlyAfterTheTaxGridSide) {
    const int id = quoteWith("RING-2", {{1}, {2}});
    openOn(id, 1);
    activate();
    const auto key = [](QWidget* from, Qt::Key k, Qt::KeyboardModifiers m) {
        QTest::keyClick(from, k, m);
        QApplication::processEvents();
        return QApplication::focusWidget();
    };
    const auto inGrid = [](ui::FlexGrid* grid, QWidget* w) {
        return w == grid || grid->isAncestorOf(w);
    };
    editor->gkbSave->setEnabled(true);
    editor->gkbDelete->setEnabled(true);
    ASSERT_TRUE(editor->msfgLocation->isVisible());
    editor->lmeQuantity->setFocus();
    editor->gkbSave->setFocus();
    EXPECT_TRUE(
        inGrid(editor->msfgLocation, key(editor->gkbSave, Qt::Key_Backtab, Qt::ShiftModifier)));
    // The comments check box puts the window in grid mode: Shift+Tab goes to the tax grid.
    editor->chkItemCom->setFocus();
    editor->gkbSave->setFocus();
    EXPECT_TRUE(inGrid(editor->msfgTax, key(editor->gkbSave, Qt::Key_Backtab, Qt::ShiftModifier)));
    editor->gkbSave->setFocus();
    EXPECT_EQ(key(editor->gkbSave, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier),
              editor->gkbDelete);
    EXPECT_EQ(key(editor->gkbDelete, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier),
              editor->gkbClose);
}

// Once the tax grid side had the focus every tab stop is off: Tab and Shift+Tab on a control
// that makes no move of its own leave the focus there, until a box takes the tab stops back.
TEST_P(DetailEditorTest, InGridModeTabStaysOnAControlWithoutAMoveOfItsOwn) {
    const int id =
        quoteWith("RING-3", {{1, 20, 1, 10, {{"deCost", 4}}}, {2, 20, 1, 10, {{"deCost", 4}}}});
    openOn(id, 2);
    activate();
    const auto key = [](QWidget* from, bool back) {
        QTest::keyClick(from, back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::processEvents();
        return QApplication::focusWidget();
    };
    for (QWidget* control :
         std::initializer_list<QWidget*>{editor->gkbFirst, editor->gkbCost, editor->cboDetail})
        for (bool back : {false, true}) {
            SCOPED_TRACE(control->objectName().toStdString() + (back ? " back" : ""));
            ASSERT_TRUE(control->isEnabled() && control->isVisible());
            editor->chkItemCom->setFocus();
            control->setFocus();
            EXPECT_EQ(key(control, back), control);
        }
    editor->lmeQuantity->setFocus();
    editor->cboDetail->setFocus();
    EXPECT_EQ(key(editor->cboDetail, false), editor->cboType);
}

TEST_P(DetailEditorTest, ARefusedUnitKeepsTheFocus) {
    const int id = quoteWith("UOM-1", {{1}});
    openOn(id, 1);
    activate();
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbOK);
    editor->txtQuanUOM->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(editor->txtQuanUOM->hasFocus());
    editor->m_bolValueChanged = false;
    editor->txtQuanUOM->selectAll();
    QTest::keyClicks(editor->txtQuanUOM, "ZZ");
    editor->lmeQuantity->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(editor->txtQuanUOM->hasFocus());
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes().at(0).title, "Invalid Entry");
    EXPECT_EQ(line(1, "deUofM").toString().trimmed(), "EA");
}

TEST_P(DetailEditorTest, ClosingShowsTheChangesInTheQuoteWindow) {
    const int id = quoteWith("CLOSE-1", {{1, 20, 2, 10, {{"deManualPrice", 1}}}, {2}});
    openOn(id, 1);
    ui::ScriptedResponder boxes;
    activate();
    // Typed and closed by the close box, without leaving the box first.
    editor->lmeQuantity->setFocus();
    editor->lmeQuantity->selectAll();
    QTest::keyClicks(editor->lmeQuantity, "7");
    editor->close();
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(stored(id, 1, "deQuantity").toDouble(), 7);
    EXPECT_FALSE(w->m_bolDetailChanged);
    EXPECT_EQ(w->m_intDetailsCall, 0);
    w->Get_QuoteInfo(true, id, QString());
    EXPECT_DOUBLE_EQ(line(1, "deQuantity").toDouble(), 7);
}

// Back in the quote window the grid is rebuilt with no current line: the stock under it shows no
// line, neither the one the editor left nor the one entered before; entering a line shows its own.
TEST_P(DetailEditorTest, TheGridComesBackFromTheEditorWithoutACurrentLine) {
    const int id = quoteWith("STOCK-E", {{1}, {2, 20, 1, 10, {{"APItem", "EL0005"}}}});
    w->Get_QuoteInfo(true, id, QString());
    bvtest::clickCell(*w->msfgMain, 1, 5);
    ASSERT_EQ(w->msfgLocation->TextMatrix(0, 0), w->msfgMain->TextMatrix(1, 3));
    g_rsDetails.setAbsolutePosition(1);
    w->gkbItemTax_Click();
    editor = w->findChild<frmDetails*>();
    ASSERT_NE(editor, nullptr);
    QTest::mouseClick(editor->gkbNext, Qt::LeftButton);
    ASSERT_EQ(editor->m_intLine, 2);
    QTest::mouseClick(editor->gkbClose, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(w->msfgMain->Row(), 0);
    EXPECT_EQ(w->m_intCurrentRow, -1);
    EXPECT_EQ(w->msfgLocation->TextMatrix(0, 0), "");
    bvtest::clickCell(*w->msfgMain, 2, 5);
    EXPECT_EQ(w->msfgLocation->TextMatrix(0, 0), "EL-0005");
    bvtest::clickCell(*w->msfgMain, 1, 5);
    EXPECT_EQ(w->msfgLocation->TextMatrix(0, 0), w->msfgMain->TextMatrix(1, 3));
}

TEST_P(DetailEditorTest, ChargesAreAddedChangedAndDeleted) {
    const int id = quoteWith("CHG-1", {{1}});
    w->Get_QuoteInfo(true, id, QString());
    w->gkbMiscTax_Click();
    editor = w->findChild<frmDetails*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->gkbMCNew->isEnabled()); // the blank first charge is not stored yet

    ASSERT_TRUE(type(editor->lmeMCCode, "FRT"));
    EXPECT_EQ(editor->txtMCCodeDesc->text(), "Freight");
    EXPECT_EQ(editor->lmeMCAmount->text(), "45.00");
    EXPECT_EQ(editor->msfgTax->TextMatrix(1, 5), "45.00");
    EXPECT_EQ(editor->msfgTax->TextMatrix(1, 6), "2.25");
    ASSERT_TRUE(editor->gkbSave_Click());
    EXPECT_NE(g_udtMiscCharge.at(0).ChargeID, 0);

    for (const char* code : {"HDL", "INS"}) {
        editor->gkbMCNew_Click();
        ASSERT_TRUE(type(editor->lmeMCCode, code));
    }
    ASSERT_TRUE(type(editor->lmeMCAmount, "1,234.50"));
    EXPECT_DOUBLE_EQ(g_udtMiscCharge.at(2).Amount, 1234.5);

    // An unknown code, answered No: the charge keeps what it had, also when left again.
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbNo);
        EXPECT_FALSE(type(editor->lmeMCCode, "XXX"));
        EXPECT_EQ(editor->lmeMCCode->text(), "INS");
        EXPECT_TRUE(ui::LeaveGuard::validate(editor->lmeMCCode));
        EXPECT_EQ(boxes.boxes().size(), 1);
    }
    EXPECT_DOUBLE_EQ(g_udtMiscCharge.at(2).Amount, 1234.5);

    editor->gkbMCPrevious_Click(); // saves charge 3 first
    EXPECT_EQ(count("DMiscCharge", "QuoteID = ?", {id}), 3);
    editor->gkbDelete_Click();
    EXPECT_EQ(count("DMiscCharge", "QuoteID = ? AND Line = 2 AND ChargeCode = 'INS'", {id}), 1);
    EXPECT_EQ(count("DMiscCharge", "QuoteID = ?", {id}), 2);
    EXPECT_EQ(editor->lmeMCLine->text(), "2");
    EXPECT_EQ(editor->lmeMCCode->text(), "INS");
    EXPECT_FALSE(editor->gkbMCNext->isEnabled());

    // A typed charge number moves there; one beyond the charges is refused, nothing changes.
    const auto enter = [this](const QString& number) {
        editor->lmeMCLine->setFocus();
        editor->m_bolValueChanged = false;
        editor->lmeMCLine->selectAll();
        QTest::keyClicks(editor->lmeMCLine, number);
        QTest::keyClick(editor->lmeMCLine, Qt::Key_Return);
    };
    enter("1");
    EXPECT_EQ(editor->m_intLine, 1);
    EXPECT_EQ(editor->lmeMCCode->text(), "FRT");
    enter("5");
    EXPECT_EQ(editor->m_intLine, 1);
    EXPECT_FALSE(ui::LeaveGuard::validate(editor->lmeMCLine));
    EXPECT_EQ(editor->lmeMCLine->text(), "1");
    // A letter the number box refuses puts the number on show back.
    editor->lmeMCLine->selectAll();
    QTest::keyClicks(editor->lmeMCLine, "2");
    QTest::keyClicks(editor->lmeMCLine, "a");
    EXPECT_EQ(editor->lmeMCLine->text(), "1");
    // A code being typed marks the charge changed; Save waits for its check.
    typeAndExpectSaveWaiting(editor->lmeMCCode, "X");
    editor->lmeMCCode->setText("FRT");
    editor->m_bolChanged = false;
    editor->m_bolValueChanged = false;

    editor->gkbClose_Click();
    QApplication::processEvents();
    EXPECT_EQ(w->msfgCharge->TextMatrix(2, 1), "INS");
    EXPECT_EQ(w->msfgCharge->TextMatrix(2, 3), "1,234.50");
}

// A move by the typed charge number saves the charge on show first, as the buttons do: the
// quote window takes the charges back as saved, so an edit left only in memory would be lost.
TEST_P(DetailEditorTest, AChargeLeftByItsTypedNumberIsSavedFirst) {
    const int id = quoteWith("CHG-2", {{1}});
    for (int line : {1, 2})
        addRow("DMiscCharge", {{"QuoteID", id},
                               {"Line", line},
                               {"ChargeCode", line == 1 ? "FRT" : "HDL"},
                               {"ChDesc", line == 1 ? "Freight" : "Handling"},
                               {"Amount", 10 * line},
                               {"TaxClass1", "1"}});
    w->Get_QuoteInfo(true, id, QString());
    // The grid stands on the last charge once filled: the first is chosen in it.
    w->msfgCharge->setRow(1);
    w->gkbMiscTax_Click();
    editor = w->findChild<frmDetails*>();
    ASSERT_NE(editor, nullptr);
    activate();
    ASSERT_EQ(editor->m_intLine, 1);
    ASSERT_TRUE(type(editor->lmeMCAmount, "99"));
    editor->lmeMCLine->setFocus();
    editor->m_bolValueChanged = false;
    editor->lmeMCLine->selectAll();
    QTest::keyClicks(editor->lmeMCLine, "2");
    QTest::keyClick(editor->lmeMCLine, Qt::Key_Return);
    EXPECT_EQ(editor->m_intLine, 2);
    EXPECT_DOUBLE_EQ(
        scalar("SELECT Amount FROM DMiscCharge WHERE QuoteID = ? AND Line = 1", {id}).toDouble(),
        99);
    QTest::mouseClick(editor->gkbClose, Qt::LeftButton);
    QApplication::processEvents();
    w->Get_QuoteInfo(true, id, QString());
    ASSERT_EQ(g_udtMiscCharge.size(), 2u);
    EXPECT_DOUBLE_EQ(g_udtMiscCharge.at(0).Amount, 99);
    EXPECT_DOUBLE_EQ(g_udtMiscCharge.at(1).Amount, 20);
}

// A line or charge reached by its number or by its finder is filled into the boxes, which marks
// it changed: the next move by a button, or the closing, writes it again. A quote that is not
// open is only looked at: what is stored of it stays.
TEST_P(DetailEditorTest, ALineOrChargeReachedByNumberIsWrittenByTheNextMove) {
    const int id = quoteWith("FILL-1", {{1}, {2}, {3}});
    for (int l : {1, 2})
        addRow("DMiscCharge", {{"QuoteID", id},
                               {"Line", l},
                               {"ChargeCode", l == 1 ? "FRT" : "HDL"},
                               {"Amount", 10 * l}});
    const auto storedDesc = [this, id](int l) {
        return stored(id, l, "deDesc").toString().trimmed();
    };
    const auto changeStoredDesc = [this, id](int l) {
        cnn().execute("UPDATE Details SET deDesc = 'Elsewhere' WHERE QuoteID = ? AND Line = ?",
                      {id, l});
    };
    const auto storedAmount = [this, id](int l) {
        return scalar("SELECT Amount FROM DMiscCharge WHERE QuoteID = ? AND Line = ?", {id, l})
            .toDouble();
    };
    const auto enterNumber = [this](QLineEdit* box, const QString& number) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, number);
        QTest::keyClick(box, Qt::Key_Return);
    };
    const auto closeEditor = [this] {
        QTest::mouseClick(editor->gkbClose, Qt::LeftButton);
        QApplication::processEvents();
    };

    openOn(id, 1);
    activate();
    enterNumber(editor->lmeLine, "2");
    ASSERT_EQ(editor->m_intLine, 2);
    EXPECT_TRUE(editor->m_bolChanged);
    EXPECT_FALSE(editor->gkbSave->isEnabled());
    changeStoredDesc(2);
    editor->detailFinder = [] { return 3; };
    QTest::mouseClick(editor->gkbFind, Qt::LeftButton);
    ASSERT_EQ(editor->m_intLine, 3);
    EXPECT_EQ(storedDesc(2), "Line 2");
    EXPECT_TRUE(editor->m_bolChanged);
    changeStoredDesc(3);
    closeEditor();
    EXPECT_EQ(storedDesc(3), "Line 3");

    w->msfgCharge->setRow(1);
    w->gkbMiscTax_Click();
    editor = w->findChild<frmDetails*>();
    ASSERT_NE(editor, nullptr);
    activate();
    enterNumber(editor->lmeMCLine, "2");
    ASSERT_EQ(editor->m_intLine, 2);
    EXPECT_TRUE(editor->m_bolChanged);
    EXPECT_FALSE(editor->gkbSave->isEnabled());
    cnn().execute("UPDATE DMiscCharge SET Amount = 77 WHERE QuoteID = ?", {id});
    editor->chargeFinder = [] { return 1; };
    QTest::mouseClick(editor->gkbMCFind, Qt::LeftButton);
    ASSERT_EQ(editor->m_intLine, 1);
    EXPECT_DOUBLE_EQ(storedAmount(2), 20);
    closeEditor();
    EXPECT_DOUBLE_EQ(storedAmount(1), 10);

    setStatus(id, "qdStatusExpire");
    openOn(id, 1);
    activate();
    enterNumber(editor->lmeLine, "2");
    ASSERT_EQ(editor->m_intLine, 2);
    changeStoredDesc(2);
    closeEditor();
    EXPECT_EQ(storedDesc(2), "Elsewhere");
}

TEST_P(DetailEditorTest, AQuoteNotStoredKeepsTheEditsInTheQuoteWindow) {
    w->mnuFileNew_Click();
    ASSERT_EQ(g_udtQuote.QuoteID, 0);
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbNo);
        w->gkbItemTax_Click();
        EXPECT_EQ(boxes.boxes().at(0).title, "Quote/Detail line Not Saved");
        EXPECT_EQ(w->findChild<frmDetails*>(), nullptr);
    }
    w->gkbMiscTax_Click();
    editor = w->findChild<frmDetails*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->lblQuote->text(), " ** New Quote **");
    ASSERT_TRUE(type(editor->lmeMCCode, "FRT"));
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbOK);
    EXPECT_FALSE(editor->gkbSave_Click());
    EXPECT_EQ(boxes.boxes().last().title, "Cannot Save Misc. Charge");
    EXPECT_TRUE(editor->gkbSave->isEnabled());

    boxes.answer(ui::vbOK);
    editor->gkbClose_Click();
    QApplication::processEvents();
    EXPECT_TRUE(editor.isNull());
    ASSERT_EQ(g_udtMiscCharge.size(), 1u);
    EXPECT_EQ(g_udtMiscCharge.at(0).ChargeCode, "FRT");
    EXPECT_TRUE(w->m_bolChargeChanged);
    EXPECT_EQ(w->msfgCharge->TextMatrix(1, 1), "FRT");
}

// On a quote that cannot be stored yet, a move by a button goes on after the save's box: the
// edits stay in the quote window's lines for the quote's own save. The line box moves without
// saving, on a stored quote too, and the quote window is told of the edits it left.
TEST_P(DetailEditorTest, MovesGoOnWhereTheEditsStayInTheLines) {
    if (engine() == bvtest::Engine::PostgreSQL) {
        cnn().execute("CREATE FUNCTION refuse_quote() RETURNS trigger LANGUAGE plpgsql AS $$ "
                      "BEGIN RAISE EXCEPTION 'quote refused'; END $$");
        cnn().execute("CREATE TRIGGER refuse BEFORE INSERT ON Quote FOR EACH ROW WHEN "
                      "(NEW.quDesc = 'Refused') EXECUTE FUNCTION refuse_quote()");
    } else {
        cnn().execute("CREATE TRIGGER refuse BEFORE INSERT ON Quote WHEN NEW.quDesc = "
                      "'Refused' BEGIN SELECT RAISE(ABORT, 'quote refused'); END");
    }
    newQuoteFor1100("Refused");
    // Two lines typed into the quote window's grid, not stored.
    ASSERT_TRUE(modGeneral::Blank_DetailRecordset());
    for (int l : {1, 2}) {
        g_rsDetails.addNew();
        g_rsDetails.setValue("Line", l);
        g_rsDetails.setValue("QuoteID", 0);
        g_rsDetails.setValue("deDType", 20);
        g_rsDetails.setValue("deIType", 30);
        g_rsDetails.setValue("APItem", "FA0001");
        g_rsDetails.setValue("deDesc", QStringLiteral("Typed %1").arg(l));
        g_rsDetails.update();
    }
    w->m_bolDetailChanged = true;
    g_rsDetails.moveFirst();
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbYes).answer(ui::vbOK); // Not Saved; the refused insert
        w->gkbItemTax_Click();
    }
    ASSERT_EQ(g_udtQuote.QuoteID, 0);
    editor = w->findChild<frmDetails*>();
    ASSERT_NE(editor, nullptr);
    activate();
    ASSERT_TRUE(type(editor->txtItemDesc, "Changed 1"));
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK).answer(ui::vbOK); // the refused insert; Cannot Save Item
        QTest::mouseClick(editor->gkbNext, Qt::LeftButton);
        EXPECT_EQ(bvtest::boxTitles(boxes).last(), "Cannot Save Item");
    }
    EXPECT_EQ(editor->lmeLine->text(), "2");
    EXPECT_EQ(editor->txtItemDesc->text(), "Typed 2");
    EXPECT_FALSE(editor->m_bolChanged);
    EXPECT_EQ(line(1, "deDesc").toString(), "Changed 1");
    g_rsDetails.setAbsolutePosition(2);
    // The line box asks for no save.
    ASSERT_TRUE(type(editor->txtItemDesc, "Changed 2"));
    {
        ui::ScriptedResponder boxes;
        editor->lmeLine->setFocus();
        editor->lmeLine->selectAll();
        QTest::keyClicks(editor->lmeLine, "1");
        QTest::keyClick(editor->lmeLine, Qt::Key_Return);
        EXPECT_TRUE(boxes.boxes().isEmpty()) << bvtest::boxTitles(boxes).join(", ").toStdString();
    }
    EXPECT_EQ(editor->m_intLine, 1);
    EXPECT_EQ(editor->txtItemDesc->text(), "Changed 1");
    EXPECT_EQ(line(2, "deDesc").toString(), "Changed 2");

    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK).answer(ui::vbOK); // closing saves: the refused insert; Cannot Save
        editor->close();
        QApplication::processEvents();
    }

    // A stored quote: the line left by its number is not written on the way, and the quote
    // window holds its edits for the quote's save.
    const int id = quoteWith("LINEBOX-1", {{1}, {2}, {3}});
    openOn(id, 1);
    activate();
    ASSERT_TRUE(type(editor->txtItemDesc, "Edited"));
    editor->lmeLine->setFocus();
    editor->lmeLine->selectAll();
    QTest::keyClicks(editor->lmeLine, "2");
    QTest::keyClick(editor->lmeLine, Qt::Key_Return);
    ASSERT_EQ(editor->m_intLine, 2);
    QTest::mouseClick(editor->gkbNext, Qt::LeftButton); // writes line 2, as shown
    ASSERT_EQ(editor->m_intLine, 3);
    QTest::mouseClick(editor->gkbClose, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(stored(id, 1, "deDesc").toString().trimmed(), "Line 1");
    EXPECT_EQ(line(1, "deDesc").toString(), "Edited");
    EXPECT_TRUE(w->m_bolDetailChanged);
}

// Every return to the window from another of the program's windows puts the focus on the item
// number, or on the charge code with its text selected; a message box or another program left
// moves nothing.
TEST_P(DetailEditorTest, EachActivationFromAnotherWindowFocusesTheFirstBox) {
    const int id = quoteWith("ACT-1", {{1}});
    addRow("DMiscCharge", {{"QuoteID", id}, {"Line", 1}, {"ChargeCode", "FRT"}, {"Amount", 10}});
    openOn(id, 1);
    activate();
    QWidget other;
    other.show();
    QMessageBox box;
    box.show();
    const auto away = [this](QWidget* to) {
        editor->lmeQuantity->setFocus();
        QApplication::setActiveWindow(to);
        QApplication::processEvents();
        QApplication::setActiveWindow(editor);
        QApplication::processEvents();
    };
    away(&other);
    EXPECT_EQ(QApplication::focusWidget(), editor->lmeItemNumber);
    away(&box);
    EXPECT_EQ(QApplication::focusWidget(), editor->lmeQuantity);
    away(nullptr);
    EXPECT_EQ(QApplication::focusWidget(), editor->lmeQuantity);
    // A read-only quote's editor: Close.
    editor->close();
    QApplication::processEvents();
    setStatus(id, "qdStatusExpire");
    openOn(id, 1);
    activate();
    editor->lmeLine->setFocus();
    QApplication::setActiveWindow(&other);
    QApplication::processEvents();
    activate();
    EXPECT_EQ(QApplication::focusWidget(), editor->gkbClose);

    editor->close();
    QApplication::processEvents();
    setStatus(id, "qdStatusOpen");
    w->Get_QuoteInfo(true, id, QString());
    w->gkbMiscTax_Click();
    editor = w->findChild<frmDetails*>();
    ASSERT_NE(editor, nullptr);
    activate();
    editor->lmeMCAmount->setFocus();
    QApplication::setActiveWindow(&other);
    QApplication::processEvents();
    activate();
    EXPECT_EQ(QApplication::focusWidget(), editor->lmeMCCode);
    EXPECT_EQ(editor->lmeMCCode->selectedText(), editor->lmeMCCode->text());
}

// The item information card is a window of its own, not the editor's: it stays open when the
// editor closes.
TEST_P(DetailEditorTest, TheItemInformationCardOutlivesTheEditor) {
    const int id = quoteWith("INFO-1", {{1}});
    openOn(id, 1);
    activate();
    QTest::mouseClick(editor->gkbItemInfo, Qt::LeftButton);
    QPointer<frmInfo> card = frmInfo::current();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->CustomerDetails, frmInfo::ERPItem);
    EXPECT_EQ(card->APCustomer, "FA0001");
    EXPECT_EQ(card->parentWidget(), nullptr);
    editor->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull());
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->isVisible());
    delete card.data();
}

BV_INSTANTIATE_ENGINES(DetailEditorTest);
