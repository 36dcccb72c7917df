// What the quote window does around the quote a user works on: the rejected page of a rejected
// quote, the page of lines after the window grows, a "Details only" copy, a quote stored without
// tax group or costs, Enter in the customer box, the window after Close Quote, the hints of the
// status bar and the information card.
#include "DetailFixture.h"

#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/QuoteStore.h"
#include "bravanto/sidewindows/frmInfo.h"
#include "configure/frmOption.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"

#include "bravanto/shell/modGeneral_settings.h"
#include "editbox/TeskEditbox.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Twips.h"
#include "tests/common/TextFit.h"
#include "tests/program_support/UserInput.h"
#include "vevovado/frmVEVovado.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <functional>

class WindowRulesTest : public DetailLinesTest {
protected:
    QString status() { return w->pdsMain->panelText(1); }
    // A stored quote of a customer in good standing (no overdue invoices, credit to spare).
    int goodQuote(const QString& number, const QList<Line>& lines) {
        const int id = quoteWith(number, lines);
        cnn().execute("UPDATE Quote SET AccPacID = '1340' WHERE QuoteID = ?", {id});
        return id;
    }
    // A quote of sixty lines, opened in the window at that size.
    void openSixtyLines(const QString& number, int width, int height) {
        QList<Line> lines;
        for (int n = 1; n <= 60; ++n)
            lines << Line{n};
        const int id = goodQuote(number, lines);
        w->resize(width, height);
        QApplication::processEvents();
        open(id);
    }
    // A rejected quote with its rejection record, the reason list loaded.
    int rejectedQuote(const QString& number) {
        const int id = goodQuote(number, {{1}});
        cnn().execute("UPDATE Quote SET QuoteStatusID = ? WHERE QuoteID = ?",
                      {quotestore::defaultsInt("qdStatusLost"), id});
        addRow("Reason", {{"reCode", "PRICE"}, {"reDescription", "Too expensive"}});
        addRow("LostDetail", {{"QuoteID", id},
                              {"ReasonID", scalar("SELECT MAX(ReasonID) FROM Reason")},
                              {"ldDateLost", QDate::currentDate()},
                              {"ldUserLost", "ADMIN"}});
        w->Load_QuoteDefaults();
        return id;
    }
};

TEST_P(WindowRulesTest, ARejectedQuoteKeepsItsRejectionRecordEditable) {
    const int id = rejectedQuote("REJ-1");
    open(id);
    ASSERT_TRUE(w->sstMain->isTabVisible(7));
    QTabBar* tabs = w->sstMain->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(7).center());
    ASSERT_EQ(w->sstMain->currentIndex(), 7);
    QLineEdit* phone = w->txtPhone->isVisible() ? w->txtPhone : w->mebPhone;
    for (QWidget* box : std::initializer_list<QWidget*>{w->cboReason, w->txtConfirm, phone,
                                                        w->txtLostRefNum, w->txtLostNotes})
        EXPECT_TRUE(box->isEnabled()) << box->objectName().toStdString();
    EXPECT_FALSE(w->txtPONumber->isEnabled()); // the quote itself stays locked

    // What the user types there is stored with the quote.
    w->txtConfirm->setFocus();
    QTest::keyClicks(w->txtConfirm, "Pat Buyer");
    phone->setFocus();
    QTest::keyClicks(phone, "6045550100");
    w->txtLostRefNum->setFocus();
    QTest::keyClicks(w->txtLostRefNum, "R-17");
    // The notes take several lines.
    w->txtLostNotes->setFocus();
    QTest::keyClicks(w->txtLostNotes, "Went to a rival");
    QTest::keyClick(w->txtLostNotes, Qt::Key_Return);
    QTest::keyClicks(w->txtLostNotes, "Call in spring");
    QTest::keyClick(w->txtLostNotes, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(scalar("SELECT ldNotes FROM LostDetail WHERE QuoteID = ?", {id}).toString(),
              "Went to a rival\nCall in spring");
    EXPECT_EQ(scalar("SELECT ldConfirm FROM LostDetail WHERE QuoteID = ?", {id}).toString(),
              "Pat Buyer");
    EXPECT_EQ(scalar("SELECT ldRefNumber FROM LostDetail WHERE QuoteID = ?", {id}).toString(),
              "R-17");

    // The next quote opened shows none of it, the phone box (masked or not) included.
    open(goodQuote("OPEN-1", {{1}}));
    for (QLineEdit* box : {w->txtConfirm, phone, w->txtLostRefNum})
        EXPECT_FALSE(box->text().contains(QRegularExpression("[0-9A-Za-z]")))
            << box->objectName().toStdString() << ": " << box->text().toStdString();
}

// A save that wrote the rejection record and then failed on a later step stores nothing: the
// record waits, with what was typed on its page, for the next save, whether it was stored
// before or is new.
TEST_P(WindowRulesTest, ARejectionRecordOfAFailedSaveIsStoredByTheNextSave) {
    addRow("Reason", {{"reCode", "LATE"}, {"reDescription", "Delivery too late"}});
    cnn().execute("UPDATE Defaults SET mdOptFieldsOE = 1");
    // A window opened with the reason in its list and the order's optional fields.
    modGeneral::Get_Reasons(false);
    w.reset();
    w = std::make_unique<frmMain>();
    showWindow();
    for (const bool storedBefore : {true, false}) {
        SCOPED_TRACE(storedBefore ? "record stored before" : "new record");
        const int id = goodQuote(storedBefore ? "REJ-HELD" : "REJ-NEW", {{1}});
        cnn().execute("UPDATE Quote SET QuoteStatusID = ? WHERE QuoteID = ?",
                      {quotestore::defaultsInt("qdStatusLost"), id});
        if (storedBefore)
            addRow("LostDetail", {{"QuoteID", id},
                                  {"ReasonID", scalar("SELECT MAX(ReasonID) FROM Reason")},
                                  {"ldDateLost", QDate::currentDate()},
                                  {"ldUserLost", "ADMIN"}});
        open(id);
        w->showPage(7);
        if (!storedBefore) {
            w->cboReason->setFocus();
            QTest::keyClick(w->cboReason, Qt::Key_Down);
            ASSERT_GE(w->cboReason->currentIndex(), 0);
        }
        w->txtLostNotes->setFocus();
        QTest::keyClicks(w->txtLostNotes, "Lost on delivery time");
        // The order's optional field, stored meanwhile by another user: its insert fails.
        w->mnuFileOFAll_Click();
        addRow("OptFieldOE", {{"QuoteID", id},
                              {"OptField", "JOBREF"},
                              {"ofType", 1},
                              {"ofValue", "THEIRS"},
                              {"ofLength", 20}});
        {
            ui::ScriptedResponder boxes;
            boxes.answer(ui::vbOK).answer(ui::vbOK);
            EXPECT_FALSE(w->mnuFileSave_Click()) << boxes.prompts().join("\n").toStdString();
        }
        EXPECT_EQ(count("LostDetail", "QuoteID = ? AND ldNotes = ?", {id, "Lost on delivery time"}),
                  0);

        cnn().execute("DELETE FROM OptFieldOE WHERE QuoteID = ?", {id});
        {
            ui::ScriptedResponder boxes;
            EXPECT_TRUE(w->mnuFileSave_Click()) << boxes.prompts().join("\n").toStdString();
        }
        EXPECT_EQ(count("LostDetail", "QuoteID = ?", {id}), 1);
        EXPECT_EQ(scalar("SELECT ldNotes FROM LostDetail WHERE QuoteID = ?", {id}).toString(),
                  "Lost on delivery time");
        EXPECT_GT(scalar("SELECT ReasonID FROM LostDetail WHERE QuoteID = ?", {id}).toInt(), 0);
    }
}

// What is typed on the rejected page is stored when another quote replaces the rejected one,
// as the quote's own changes are.
TEST_P(WindowRulesTest, TheRejectionTypedIsStoredBeforeAnotherQuoteIsOpened) {
    const int id = rejectedQuote("REJ-GO");
    goodQuote("NEXT-1", {{1}});
    open(id);
    w->showPage(7);
    w->txtLostNotes->setFocus();
    QTest::keyClicks(w->txtLostNotes, "Chose the rival's offer");
    ui::ScriptedResponder boxes;
    w->txtQuote->setFocus();
    w->txtQuote->selectAll();
    QTest::keyClicks(w->txtQuote, "NEXT-1");
    QTest::keyClick(w->txtQuote, Qt::Key_Return);
    EXPECT_EQ(g_udtQuote.QuoteNumber.trimmed(), "NEXT-1");
    EXPECT_EQ(scalar("SELECT ldNotes FROM LostDetail WHERE QuoteID = ?", {id}).toString(),
              "Chose the rival's offer");
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join("\n").toStdString();
}

// A revision takes its source's comments and instructions to its lines by their numbers: those
// of a line removed before its first save stay behind, and the revision is stored with the rest.
TEST_P(WindowRulesTest, TheCommentsOfALineRemovedFromARevisionStayBehind) {
    setDefaults({{"anRevision", 1}, {"anRevSeparator", 1}, {"anRevSequence", 0}});
    const int source = goodQuote("SRC-COM", {{1}, {2, 20, "TO0002"}});
    for (const int line : {1, 2})
        addRow("CommIns", {{"QuoteID", source},
                           {"Line", line},
                           {"CoInType", 1},
                           {"Number", 1},
                           {"CommIns", QString("Note %1").arg(line)},
                           {"UserEnter", "ADMIN"}});
    open(source);
    w->mnuFileReviseCurrent_Click();
    ASSERT_EQ(g_udtQuote.QuoteID, 0);
    clickCell(2, 5);
    ASSERT_TRUE(w->mnuDetailSub[4]->isEnabled());
    ui::ScriptedResponder boxes;
    w->mnuDetailSub[4]->trigger();
    ASSERT_EQ(g_rsDetails.recordCount(), 1);
    ASSERT_TRUE(w->mnuFileSave_Click()) << boxes.prompts().join("\n").toStdString();
    const int revision = g_udtQuote.QuoteID;
    EXPECT_EQ(count("Details", "QuoteID = ?", {revision}), 1);
    EXPECT_EQ(count("CommIns", "QuoteID = ?", {revision}), 1);
    EXPECT_EQ(scalar("SELECT CommIns FROM CommIns WHERE QuoteID = ?", {revision}).toString(),
              "Note 1");
}

// A box changed by a paste from its menu, a list by keys: the quote, or its rejection record,
// is marked changed, and a reason chosen so is described.
TEST_P(WindowRulesTest, APasteOrAChoiceByKeysMarksTheChange) {
    addRow("Reason", {{"reCode", "COLOUR"}, {"reDescription", "Wrong colour"}});
    const int rejected = rejectedQuote("MARK-1"); // its reason is the last of the list
    // A window opened with the reasons above in its list.
    modGeneral::Get_Reasons(false);
    w.reset();
    w = std::make_unique<frmMain>();
    showWindow();
    open(rejected);
    w->showPage(7);
    ASSERT_FALSE(w->m_bolLostChanged);
    w->cboReason->setFocus();
    QTest::keyClick(w->cboReason, Qt::Key_Up);
    EXPECT_EQ(w->cboReason->currentText(), "COLOUR");
    EXPECT_TRUE(w->m_bolLostChanged);
    EXPECT_EQ(w->lblReasonDesc->text(), " Wrong colour");

    open(goodQuote("MARK-2", {{1}}));
    const struct {
        const char* how;
        int page;
        std::function<void()> make;
    } changes[] = {
        {"paste into the description", 0, [&] { bvtest::pasteFromMenu(*w->txtDesc, "Pasted"); }},
        {"paste into the location", 0, [&] { bvtest::pasteFromMenu(*w->lmeLocation, "WH2"); }},
        {"Down in the customer type", 1,
         [&] {
             w->cboCustType->setFocus();
             QTest::keyClick(w->cboCustType, Qt::Key_Down);
         }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.how);
        w->showPage(c.page);
        w->m_bolQuoteChanged = false;
        c.make();
        EXPECT_TRUE(w->m_bolQuoteChanged);
    }
}

// The rejected page's fields stand one to a row below its title, each beside its caption, and
// the page's labels and boxes, like the discount boxes, tell what they are under the pointer.
TEST_P(WindowRulesTest, TheRejectedPageAndTheDiscountBoxesExplainWhatIsUnderThePointer) {
    const int id = rejectedQuote("REJ-2");
    open(id);
    w->show();
    QTabBar* tabs = w->sstMain->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(7).center());
    QApplication::processEvents();
    // What the page shows a person is whole, as is the quote page's currency beside the
    // items subtotal.
    QStringList clipped = bvtest::clippedTexts(*w, bvtest::TextPages::Shown);
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join("\n").toStdString();
    w->showPage(0);
    QApplication::processEvents();
    clipped = bvtest::clippedTexts(*w, bvtest::TextPages::Shown);
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join("\n").toStdString();
    QLabel* currency = w->lblSubtotalCur;
    ASSERT_TRUE(currency->isVisible());
    EXPECT_EQ(currency->text(), " CAD");
    EXPECT_GE(currency->width(), ui::twipsToPixels(645));
    EXPECT_GT(currency->contentsRect().width(),
              currency->fontMetrics().horizontalAdvance(currency->text()));
    w->showPage(7);
    QApplication::processEvents();
    QLineEdit* phone = w->txtPhone->isVisible() ? w->txtPhone : w->mebPhone;
    QWidget* page = w->sstMain->widget(7);
    const auto captionOf = [&](QWidget* field) -> QLabel* {
        for (QLabel* l : page->findChildren<QLabel*>())
            if (l->isVisible() && l->frameShape() == QFrame::NoFrame &&
                std::abs(l->geometry().center().y() - field->geometry().center().y()) <= 4 &&
                l->geometry().right() < field->geometry().left())
                return l;
        return nullptr;
    };
    const std::pair<QWidget*, const char*> rows[] = {{w->cboReason, "Reason"},
                                                     {w->lblDateLost, "Date Rejected"},
                                                     {w->txtConfirm, "Confirmed By"},
                                                     {phone, "Phone Number"},
                                                     {w->txtLostRefNum, "Reference Number"}};
    QLabel* title = page->findChild<QLabel*>("lblReject0");
    ASSERT_NE(title, nullptr);
    for (const auto& [field, caption] : rows) {
        SCOPED_TRACE(caption);
        QLabel* label = captionOf(field);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), caption);
        EXPECT_FALSE(title->geometry().intersects(field->geometry()));
        EXPECT_FALSE(title->geometry().intersects(label->geometry()));
    }
    const std::pair<QWidget*, const char*> hints[] = {
        {w->findChild<QLabel*>("lblReasonDesc"),
         "Description of the reason the quote was rejected."},
        {w->lblDateLost, "The date the quote was rejected."},
        {w->txtConfirm, "Person from the client who confirmed the Quote was rejected."},
        {w->txtLostRefNum, "Rejection reference number (if necessary)."},
        {w->txtLostNotes->viewport(), "Rejected Quote notes."}};
    for (const auto& [control, hint] : hints) {
        SCOPED_TRACE(hint);
        w->pdsMain->setPanelText(1, QString());
        QTest::mouseMove(control, control->rect().center());
        QApplication::processEvents();
        EXPECT_EQ(status(), hint);
    }
    w->showPage(6);
    QApplication::processEvents();
    const std::pair<QWidget*, const char*> discount[] = {
        {w->lmeDiscount, "Enter a Discount amount for the Quote."},
        {w->lmeDiscPercent, "Enter a Discount percentage for the Quote."}};
    for (const auto& [control, hint] : discount) {
        w->pdsMain->setPanelText(1, QString());
        QTest::mouseMove(control, control->rect().center());
        QApplication::processEvents();
        EXPECT_EQ(status(), hint);
    }
}

TEST_P(WindowRulesTest, GrowingTheWindowShowsAWholePageFromTheFirstLine) {
    openSixtyLines("PAGE-1", 1000, 500);
    const int small = w->m_lngPageRows;
    w->vsbMain->setValue(20); // the user pages down
    ASSERT_EQ(w->m_lngTopRecord, 20);

    w->showMaximized();
    w->resize(1000, 1200);
    QApplication::processEvents();
    ASSERT_GT(w->m_lngPageRows, small);
    EXPECT_EQ(w->m_lngTopRecord, 1);
    EXPECT_EQ(w->vsbMain->value(), 1);
    EXPECT_EQ(w->vsbMain->maximum(), 60 - w->m_lngPageRows + 1);
    EXPECT_EQ(w->vsbMain->pageStep(), w->m_lngPageRows);
    EXPECT_EQ(grid().TopRow(), 1);
    // Every row of the page holds its line.
    ASSERT_GT(grid().Rows(), w->m_lngPageRows);
    EXPECT_EQ(grid().TextMatrix(w->m_lngPageRows, 0), QString::number(w->m_lngPageRows));
}

// Every new size or state of the window lays the lines out from the first page again, also when
// the page keeps its number of lines.
TEST_P(WindowRulesTest, EveryNewSizeOfTheWindowPagesFromTheFirstLine) {
    openSixtyLines("PAGE-3", 1000, 800);
    const int rows = w->m_lngPageRows;
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"wider", [&] { w->resize(1200, 800); }},
        {"minimized", [&] { w->showMinimized(); }},
        {"restored", [&] { w->showNormal(); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        w->vsbMain->setValue(20); // the user pages down
        ASSERT_EQ(w->m_lngTopRecord, 20);
        c.make();
        QApplication::processEvents();
        ASSERT_EQ(w->m_lngPageRows, rows);
        EXPECT_EQ(w->m_lngTopRecord, 1);
        EXPECT_EQ(w->vsbMain->value(), 1);
        EXPECT_EQ(grid().TextMatrix(1, 0), "1");
    }
}

// Lines paged from the first again after a new size give the grid the focus; lines that all fit
// leave the focus where it was.
TEST_P(WindowRulesTest, ANewSizeGivesPagedLinesTheFocus) {
    const struct {
        const char* quote;
        int lines;
        bool grid;
    } cases[] = {{"FOCUS-60", 60, true}, {"FOCUS-2", 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quote);
        QList<Line> lines;
        for (int n = 1; n <= c.lines; ++n)
            lines << Line{n};
        w->resize(1000, 800);
        QApplication::processEvents();
        open(goodQuote(c.quote, lines));
        QApplication::setActiveWindow(w.get());
        w->txtPONumber->setFocus();
        ASSERT_TRUE(w->txtPONumber->hasFocus());
        w->resize(1200, 800);
        QApplication::processEvents();
        EXPECT_EQ(w->msfgMain->hasFocus(), c.grid);
        EXPECT_EQ(w->txtPONumber->hasFocus(), !c.grid);
    }
}

// A new size of the window sets up the page shown once more, as a click on its tab does.
TEST_P(WindowRulesTest, ANewSizeSetsUpThePageShownAgain) {
    openSixtyLines("PAGE-4", 1000, 800);
    QTabBar* tabs = w->sstMain->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    ASSERT_EQ(w->sstMain->currentIndex(), 2);
    // The charges page starts without a current charge: its commands on one are off.
    ASSERT_FALSE(w->mnuPopMiscSub[1]->isEnabled());
    w->mnuPopMiscSub[1]->setEnabled(true);
    // A changed line waits for its save; a new size stores nothing and asks nothing.
    w->m_bolDetailChanged = true;
    const QVariant version =
        scalar("SELECT quVersion FROM Quote WHERE QuoteID = ?", {g_udtQuote.QuoteID});
    ui::ScriptedResponder responder;
    for (int width : {1100, 1050, 1120}) {
        w->resize(width, 800);
        QApplication::processEvents();
    }
    EXPECT_TRUE(responder.boxes().isEmpty());
    EXPECT_EQ(scalar("SELECT quVersion FROM Quote WHERE QuoteID = ?", {g_udtQuote.QuoteID}),
              version);
    EXPECT_EQ(w->sstMain->currentIndex(), 2);
    EXPECT_FALSE(w->mnuPopMiscSub[1]->isEnabled());
    w->m_bolDetailChanged = false;
}

// Paged down, then grown until every line fits: the page starts at the first line, for the
// scroll bar that would reach the lines above is gone.
TEST_P(WindowRulesTest, GrowingTheWindowUntilEveryLineFitsShowsThemFromTheFirst) {
    w->resize(1000, 500);
    QApplication::processEvents();
    const int small = w->m_lngPageRows;
    QList<Line> lines;
    for (int n = 1; n <= small + 5; ++n)
        lines << Line{n};
    const int id = goodQuote("PAGE-2", lines);
    open(id);
    w->vsbMain->setValue(5);
    ASSERT_EQ(w->m_lngTopRecord, 5);

    w->showMaximized();
    w->resize(1000, 1200);
    QApplication::processEvents();
    ASSERT_GE(w->m_lngPageRows, lines.size());
    EXPECT_EQ(w->m_lngTopRecord, 1);
    EXPECT_FALSE(w->vsbMain->isVisible());
    EXPECT_EQ(grid().TextMatrix(1, 0), "1");
    EXPECT_EQ(grid().TextMatrix(lines.size(), 0), QString::number(lines.size()));
}

// Details only shows the new quote with every control and quote command on, and tells that its
// customer is missing.
TEST_P(WindowRulesTest, DetailsOnlyShowsTheCopiedChargesAndTotalsAndAsksForTheCustomer) {
    const int source = goodQuote("SRC-1", {{1, 20, "FA0001", 2, 10}});
    addRow("DMiscCharge", {{"QuoteID", source},
                           {"Line", 1},
                           {"ChargeCode", "FRT"},
                           {"ChDesc", "Freight"},
                           {"Amount", 25}});
    settings::saveSetting(modGeneral::kAppName, "ConnectInfo", "AutoCalc", "True");
    ui::ScriptedResponder boxes;
    boxes.answerModal([](QDialog& d) {
        auto& finder = static_cast<frmVEVovado&>(d);
        for (int r = 1; r < finder.flgFinder->Rows(); ++r)
            for (int c = 0; c < finder.flgFinder->Cols(); ++c)
                if (finder.flgFinder->TextMatrix(r, c).trimmed() == "SRC-1") {
                    finder.flgFinder->setRow(r);
                    QTest::keyClick(finder.flgFinder->focusProxy(), Qt::Key_Return);
                    return;
                }
        ADD_FAILURE() << "SRC-1 is not listed";
    });
    boxes.answer(ui::vbOK);
    w->mnuFileCopyDetails->trigger();
    EXPECT_EQ(bvtest::boxTitles(boxes), (QStringList{"frmVEVovado", "Customer Missing"}));
    EXPECT_EQ(g_udtQuote.QuoteID, 0);
    EXPECT_EQ(w->msfgCharge->TextMatrix(1, 1), "FRT");
    EXPECT_EQ(w->msfgCharge->TextMatrix(1, 3), "25.00");
    EXPECT_FALSE(w->lblTotal->text().trimmed().isEmpty());
    EXPECT_EQ(w->focusWidget(), w->lmeCustomer); // numbered by the program
    for (const QWidget* box : std::initializer_list<const QWidget*>{
             w->txtPONumber, w->txtDesc, w->txtReference, w->lmeShip, w->lmeExpiry, w->cboStatus})
        EXPECT_TRUE(box->isEnabled()) << box->objectName().toStdString();
    for (const QAction* command : {w->mnuFileSave, w->tlbButton[3], w->mnuFilePrint,
                                   w->tlbButton[5], w->mnuDetails->menuAction()})
        EXPECT_TRUE(command->isEnabled()) << command->text().toStdString();
}

// A partner import stores its quotes without tax group and its lines without price list and
// cost; opened, they get the tax group, price list and taxes the same quote typed in by hand
// gets, but no cost: the completion writes none, so the line shows no cost, profit or margin.
TEST_P(WindowRulesTest, AQuoteStoredWithoutTaxGroupOrCostsIsCompletedWhenOpened) {
    const int id = goodQuote(
        "IMP-1",
        {{1,
          20,
          "FA0001",
          3,
          10,
          {{"dePriceList", ""}, {"deTaxClass1", ""}, {"deTaxIncl1", ""}, {"deCost", -1}}}});
    cnn().execute("UPDATE Quote SET quTaxGroup = '', quShipVia = 'OWN', quTaxClass1 = '' "
                  "WHERE QuoteID = ?",
                  {id});
    open(id);
    const bvQuoteInformation& q = g_udtQuote;
    EXPECT_EQ(q.quTaxGroup, "BC");
    EXPECT_EQ(w->lmeTaxGroup->text(), "BC");
    EXPECT_GT(g_intTaxCount, 0);
    EXPECT_FALSE(q.quTaxClass1.isEmpty());
    EXPECT_EQ(q.quShipVia, "OWN"); // what the quote stores stays
    EXPECT_FALSE(w->msfgTax->TextMatrix(1, 0).trimmed().isEmpty());
    EXPECT_EQ(lineValue(1, "dePriceList").toString().trimmed(), "RETAIL");
    EXPECT_DOUBLE_EQ(lineValue(1, "deCost").toDouble(), -1);
    for (int col : {17, 18, 19})
        EXPECT_TRUE(grid().TextMatrix(1, col).trimmed().isEmpty()) << col;
    EXPECT_FALSE(lineValue(1, "deTaxClass1").toString().trimmed().isEmpty());
}

TEST_P(WindowRulesTest, EnterInTheCustomerBoxTakesTheCustomerAtOnce) {
    w->mnuFileNew->trigger();
    w->lmeCustomer->setFocus();
    QTest::keyClicks(w->lmeCustomer, "1340");
    QTest::keyClick(w->lmeCustomer, Qt::Key_Return);
    EXPECT_EQ(g_udtQuote.AccPacID, "1340");
    EXPECT_FALSE(w->lblCompany->text().trimmed().isEmpty());
    EXPECT_EQ(w->lmeCustomer->text(), "1340");

    // An unknown number asks at once too; No empties the box.
    w->lmeCustomer->setFocus();
    w->lmeCustomer->selectAll();
    QTest::keyClicks(w->lmeCustomer, "NOSUCH");
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbNo);
    QTest::keyClick(w->lmeCustomer, Qt::Key_Return);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].title, "Invalid Input");
    EXPECT_EQ(w->lmeCustomer->text(), "");
}

// A number that Enter found is not checked again as the box is left; one the finder, closed
// without a choice, left in the box is, and No empties the box and keeps the cursor in it.
TEST_P(WindowRulesTest, AnUnknownCustomerLeftInTheBoxIsCheckedAgainOnLeaving) {
    w->mnuFileNew->trigger();
    int finderRuns = 0;
    w->erpCustomerFinder = [&](int, const QString&) {
        ++finderRuns;
        return QString();
    };
    w->lmeCustomer->setFocus();
    QTest::keyClicks(w->lmeCustomer, "NOSUCH");
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbYes).answer(ui::vbNo);
    QTest::keyClick(w->lmeCustomer, Qt::Key_Return);
    ASSERT_EQ(finderRuns, 1);
    ASSERT_EQ(w->lmeCustomer->text(), "NOSUCH");
    QTest::keyClick(w->lmeCustomer, Qt::Key_Tab);
    EXPECT_EQ(bvtest::boxTitles(boxes), (QStringList{"Invalid Input", "Invalid Input"}));
    EXPECT_EQ(w->lmeCustomer->text(), "");
    EXPECT_TRUE(w->lmeCustomer->hasFocus());
    EXPECT_TRUE(g_udtQuote.AccPacID.trimmed().isEmpty());

    QTest::keyClicks(w->lmeCustomer, "1340");
    QTest::keyClick(w->lmeCustomer, Qt::Key_Return);
    ASSERT_EQ(g_udtQuote.AccPacID, "1340");
    g_udtQuote.quPriceList = "MARKED"; // a second take of the customer would set it again
    QTest::keyClick(w->lmeCustomer, Qt::Key_Tab);
    EXPECT_FALSE(w->lmeCustomer->hasFocus());
    EXPECT_EQ(g_udtQuote.quPriceList, "MARKED");
    EXPECT_EQ(boxes.boxes().size(), 2);
}

// A push button with the focus takes Enter as its hint says ("Press 'Enter' to use the Quote
// finder."), and the space bar as before.
TEST_P(WindowRulesTest, APushButtonWithTheFocusIsPressedByEnter) {
    open(goodQuote("ENTER-1", {{1}}));
    int quotes = 0, customers = 0;
    w->quoteFinder = [&](int) {
        ++quotes;
        return 0; // nothing chosen: the open quote stays
    };
    w->erpCustomerFinder = [&](int, const QString&) {
        ++customers;
        return QString();
    };
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(key);
        for (QPushButton* button : {w->gkbQuote, w->gkbCustomer}) {
            button->setFocus();
            QTest::keyClick(button, key);
        }
    }
    EXPECT_EQ(quotes, 3);
    EXPECT_EQ(customers, 3);
}

// After Close Quote every label and box reads as in a window that never held a quote.
TEST_P(WindowRulesTest, CloseQuoteLeavesNoValueOnScreen) {
    setDefaults({{"ccDoCredit", 1}});
    const int id = quoteWith("SHOWN-1", {{1, 20, "FA0001", 400, 500}}); // over its credit
    open(id);
    ASSERT_FALSE(w->lblCredit->text().isEmpty());
    {
        ui::ScriptedResponder boxes;
        boxes.answerModal([](QDialog& d) { d.reject(); }); // the credit check of the totals
        w->mnuFileCalculate->trigger();
    }
    ASSERT_FALSE(w->lblQuSubtotal->text().trimmed().isEmpty());
    w->mnuFileClose->trigger();

    frmMain fresh;
    fresh.Reset_MainForm();
    const auto texts = [](QWidget& window) {
        QStringList all;
        for (QLabel* l : window.findChildren<QLabel*>())
            if (!l->parentWidget()->inherits("ui::StatusBar")) // its messages stay
                all << l->objectName() + "=" + l->text();
        for (QLineEdit* b : window.findChildren<QLineEdit*>())
            all << b->objectName() + "=" + b->text();
        return all;
    };
    const QStringList closed = texts(*w), never = texts(fresh);
    ASSERT_EQ(closed.size(), never.size());
    for (int i = 0; i < closed.size(); ++i)
        EXPECT_EQ(closed[i].toStdString(), never[i].toStdString());
    EXPECT_EQ(w->lblCredit->palette().color(QPalette::WindowText),
              fresh.lblCredit->palette().color(QPalette::WindowText));
}

TEST_P(WindowRulesTest, TheStatusBarExplainsWhatIsUnderThePointerOrInFocus) {
    const int id = goodQuote("HINT-1", {{1}});
    open(id);
    const QString erp = "Sage Accpac ERP";
    const struct {
        QWidget* control;
        bool focus; // else the pointer moves over it
        QString hint;
    } cases[] = {
        {w->lmeCustomer, false,
         "Enter an " + erp + " Customer number and press 'Enter', or use the " + erp +
             " Customer finder."},
        {w->gkbCustomer, false,
         "Use the " + erp + " Customer finder to search for an existing " + erp + " Customer."},
        {w->gkbDetCustomer, false, "View the current Customer details."},
        {w->lblCompany, false, erp + " customer and contact information."},
        {w->gkbQuote, false, "Use the Quote finder to search for an existing Quote."},
        {w->gkbQuote, true, "Press 'Enter' to use the Quote finder."},
        {w->txtQuote, false,
         "Type in the Quote number and press 'Enter'. You can also use the Quote finder."},
        {w->txtDesc, false, "A brief description of the Quote."},
        {w->lmeLocation, false, "Default Item location."},
        {w->gkbLocation, false, "Click the finder to select another Location."},
        {w->gkbLocation, true, "Press 'Enter' to use the Location finder."},
        {w->lblLocName, false, "Description of the selected Location."},
        {w->lblQuoteDate, false, "Date the Quote was first created."},
        {w->gkbShipToLoc, false, "Click the finder to select a new Ship To Location."},
        {w->chkTranComm, false, "Select to transfer the Quote comments as Notes."},
        {w->gkbItemTax, false, "Click to see the individual Item details and tax information."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hint.toStdString());
        w->showPage(0);
        w->pdsMain->setPanelText(1, QString());
        if (c.focus)
            c.control->setFocus();
        else
            QTest::mouseMove(c.control, c.control->rect().center());
        QApplication::processEvents();
        EXPECT_EQ(status(), c.hint);
    }
    // The customer page's finders and labels.
    w->showPage(1);
    const std::pair<QWidget*, const char*> customerPage[] = {
        {w->gkbPriceList, "Click the finder to select a new Default Price List."},
        {w->gkbTaxGroup, "Click the finder to select a new Tax Group."},
        {w->lblTGDetail, "Description of the selected Tax Group."},
        {w->lblBillTo, "The current customer's Bill To address."},
        {w->lmeTermsCode, "Customer's Terms Code.."}};
    for (const auto& [control, hint] : customerPage) {
        QTest::mouseMove(control, control->rect().center());
        QApplication::processEvents();
        EXPECT_EQ(status(), hint);
    }

    // The tool bar: each button's tip, nothing over its empty end.
    const struct {
        int button;
        const char* tip;
    } tools[] = {{1, "Refresh the Quote information."},
                 {4, "Calculate the current Quote Totals."},
                 {7, "Go to the Bravanto Customers form."},
                 {9, "View the help files"}};
    for (const auto& t : tools) {
        QWidget* button = w->tlbMain->widgetForAction(w->tlbButton[t.button]);
        QTest::mouseMove(button, button->rect().center());
        QApplication::processEvents();
        EXPECT_EQ(status(), t.tip);
    }
    QTest::mouseMove(w->tlbMain, QPoint(w->tlbMain->width() - 2, w->tlbMain->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(status(), " ");
}

// The quote window closes the information card each time it is the active window again: when
// the user comes back from another window of the program, and from the card itself.
TEST_P(WindowRulesTest, TheInformationCardClosesWhenTheQuoteWindowIsActiveAgain) {
    const int id = goodQuote("INFO-1", {{1}});
    open(id);
    const auto settle = [] {
        for (int pass = 0; pass < 3; ++pass) // the activation runs once the focus has settled
            QApplication::processEvents();
    };
    const struct {
        const char* road;
        std::function<void(QWidget& card)> away;
    } roads[] = {
        {"another window",
         [&](QWidget&) {
             w->mnuHelpSub[3]->trigger();
             QApplication::processEvents();
             QApplication::activeWindow()->close();
         }},
        {"the card itself",
         [&](QWidget& card) {
             card.activateWindow();
             settle();
             ASSERT_EQ(QApplication::activeWindow(), &card);
         }},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        QTest::mouseClick(w->gkbDetCustomer, Qt::LeftButton);
        QPointer<frmInfo> card = frmInfo::current();
        ASSERT_TRUE(card);
        ASSERT_TRUE(card->isVisible());
        r.away(*card);
        w->activateWindow();
        settle();
        EXPECT_TRUE(!card || !card->isVisible());
    }
}

// The reasons edited from the Options menu while a rejected quote is open: the quote's reason
// is chosen again in the refilled list, as by the user, so its new description shows; the
// failure of an Options entry names the entry.
TEST_P(WindowRulesTest, EditingTheReasonsChoosesTheRejectedQuotesReasonAgain) {
    const int id = rejectedQuote("REJ-OPT");
    // The list as the sign-on reads it, with the new reason.
    modGeneral::Get_Reasons(false);
    modGeneral::Load_Options(g_rsReasons, *w->cboReason, modGeneral::eReason);
    open(id);
    ASSERT_EQ(w->cboReason->currentText().trimmed(), "PRICE");
    ASSERT_EQ(w->lblReasonDesc->text(), " Too expensive");
    ui::ScriptedResponder boxes;
    boxes.answerModal([](QDialog& dialog) {
        auto& reasons = static_cast<configure::frmOption&>(dialog);
        int row = 1;
        while (row < reasons.flgOptions->Rows() &&
               reasons.flgOptions->TextMatrix(row, 1).trimmed() != "PRICE")
            ++row;
        ASSERT_TRUE(reasons.m_editor->editCell(row, 2));
        reasons.m_editor->editor()->setText("Far too dear");
        reasons.gkbSave->click();
        dialog.reject();
    });
    w->mnuOptionsSub[3]->trigger();
    EXPECT_EQ(w->cboReason->currentText().trimmed(), "PRICE");
    EXPECT_EQ(w->lblReasonDesc->text(), " Far too dear");

    // An open quote of another status has no reason chosen in the refilled list.
    open(goodQuote("OPEN-OPT", {{1}}));
    boxes.answerModal([](QDialog& dialog) {
        auto& reasons = static_cast<configure::frmOption&>(dialog);
        ASSERT_TRUE(reasons.m_editor->editCell(1, 2));
        reasons.m_editor->editor()->setText("Changed again");
        reasons.gkbSave->click();
        dialog.reject();
    });
    w->mnuOptionsSub[3]->trigger();
    EXPECT_EQ(w->cboReason->currentIndex(), -1);

    std::unique_ptr<adodb::Connection> held = std::move(g_cnnBV);
    boxes.answer(ui::vbOK);
    w->mnuOptionsSub_Click(0);
    g_cnnBV = std::move(held);
    ASSERT_EQ(bvtest::boxTitles(boxes).value(2), "Bravanto Error");
    EXPECT_TRUE(boxes.prompts().value(2).contains("Index: 0"))
        << boxes.prompts().value(2).toStdString();
    EXPECT_TRUE(boxes.prompts().value(2).contains("frmMain.mnuOptionsSub_Click"));
}

// An option list edited from the Options menu: a box that showed nothing shows the quote's own
// entry when the refilled list has it; a choice not saved yet stays chosen.
TEST_P(WindowRulesTest, AnEditedOptionListShowsTheQuotesEntryInABoxThatShowedNone) {
    addRow("QuoteConfidence", {{"qcName", "Low"}});
    addRow("QuoteConfidence", {{"qcName", "High"}});
    modGeneral::Get_QuoteConfid(false);
    w.reset();
    w = std::make_unique<frmMain>();
    // A type added on another workstation after the sign-on read the list.
    addRow("QuoteType", {{"qtName", "Service"}});
    const int type = scalar("SELECT MAX(QuoteTypeID) FROM QuoteType").toInt();
    const int low = scalar("SELECT MIN(QuoteConfidID) FROM QuoteConfidence").toInt();
    const int id = goodQuote("OPT-TYPE", {{1}});
    cnn().execute("UPDATE Quote SET QuoteTypeID = ?, QuoteConfidID = ? WHERE QuoteID = ?",
                  {type, low, id});
    open(id);
    ASSERT_EQ(w->cboType->currentIndex(), -1);
    ASSERT_EQ(w->cboConfidence->currentText().trimmed(), "Low");
    w->cboConfidence->setCurrentIndex(w->cboConfidence->findText("High"));
    const auto editFirst = [](QDialog& dialog) {
        auto& options = static_cast<configure::frmOption&>(dialog);
        ASSERT_TRUE(options.m_editor->editCell(1, 2));
        options.m_editor->editor()->setText("Edited");
        options.gkbSave->click();
        dialog.reject();
    };
    ui::ScriptedResponder boxes;
    boxes.answerModal(editFirst);
    w->mnuOptionsSub[1]->trigger();
    EXPECT_EQ(w->cboType->currentText().trimmed(), "Service");
    boxes.answerModal(editFirst);
    w->mnuOptionsSub[2]->trigger();
    EXPECT_EQ(w->cboConfidence->currentText().trimmed(), "High");
}

BV_INSTANTIATE_ENGINES(WindowRulesTest);

// Leaving the quote page stores the changed header and lines of a stored quote, and nothing
// else: the rejection record typed waits for the quote's save. A page change while the window
// lays itself out does nothing.
TEST_P(WindowRulesTest, LeavingTheQuotePageStoresItsHeaderAndLinesAloneAndALayoutNothing) {
    const int open1 = goodQuote("PG-1", {{1}});
    open(open1);
    QTabBar* tabs = w->sstMain->tabBar();
    clickCell(1, 5);
    ASSERT_TRUE(w->m_detailEditor->isEditing());
    w->m_detailEditor->editor()->selectAll();
    QTest::keyClicks(w->m_detailEditor->editor(), "Left with the page");
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    ASSERT_EQ(w->sstMain->currentIndex(), 1);
    EXPECT_EQ(scalar("SELECT deDesc FROM Details WHERE QuoteID = ?", {open1}).toString().trimmed(),
              "Left with the page");
    EXPECT_FALSE(w->m_bolDetailChanged);

    const int id = rejectedQuote("PG-REJ");
    open(id);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(7).center());
    ASSERT_EQ(w->sstMain->currentIndex(), 7);
    w->txtConfirm->setFocus();
    QTest::keyClicks(w->txtConfirm, "Pat Buyer");
    ASSERT_TRUE(w->m_bolLostChanged);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    ASSERT_EQ(w->sstMain->currentIndex(), 1);
    EXPECT_TRUE(w->m_bolLostChanged);
    EXPECT_EQ(
        scalar("SELECT ldConfirm FROM LostDetail WHERE QuoteID = ?", {id}).toString().trimmed(),
        "");

    // A page change while the window lays itself out does nothing more.
    w->m_bolResizing = true;
    w->pdsMain->setPanelText(1, "Before");
    w->sstMain->setCurrentIndex(2);
    w->m_bolResizing = false;
    EXPECT_EQ(w->pdsMain->panelText(1), "Before");
}
