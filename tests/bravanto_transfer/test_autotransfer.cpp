// The Transfer command and the automatic transfer window through the quote window: a run of
// three quotes, one failing, and the quotes left open or won.
#include "TransferFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/quotewindow/frmMain.h"
#include "bravanto/transfer/frmAutoTransfer.h"

#include "bravanto/shell/modGeneral_settings.h"
#include "bravanto/sidewindows/frmCredit.h"
#include "editbox/TeskEditbox.h"
#include "platform/erp/Session.h"
#include "platform/settings/KeyStore.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace bvtest {
namespace {

class AutoTransferTest : public TransferTest {
protected:
    void SetUp() override {
        TransferTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        cnn().execute("UPDATE Defaults SET Company = ?", {demoCompanyId()});
        setDefaults({{"anUseQuoteNum", 1}});
        g_udtQuote = bvQuoteInformation();
        g_udtMiscCharge.clear();
        g_rsDetails = adodb::Recordset();
        w = std::make_unique<frmMain>();
        // ---- Totals: no automatic totals, so no credit check of the over-credit customer 1100.
        settings::saveSetting(modGeneral::kAppName, "ConnectInfo", "AutoCalc", "False");
    }
    void TearDown() override {
        w.reset();
        g_udtQuote = bvQuoteInformation();
        g_rsDetails = adodb::Recordset();
        g_rsDefaults = adodb::Recordset();
        TransferTest::TearDown();
    }
    int quote(const QString& number, const QString& item) {
        const int open = scalar("SELECT qdStatusOpen FROM Defaults").toInt();
        const int id = addRow("Quote",
                              {{"QuoteNumber", number},
                               {"CustFrom", 0},
                               {"AccPacID", "1100"},
                               {"QuoteStatusID", open},
                               {"quDateEnter", QDate::currentDate()},
                               {"quDateExpire", QDate::currentDate().addDays(30)},
                               {"quUserEnter", "ADMIN"},
                               {"quCompany", demoCompanyId()},
                               {"quLocation", "1"},
                               {"quCurCode", "CAD"},
                               {"quRevision", 1}},
                              "QuoteID");
        cnn().execute("UPDATE Quote SET quOriginal = ? WHERE QuoteID = ?", {id, id});
        addRow("Details", {{"QuoteID", id},
                           {"Line", 1},
                           {"deDType", 20},
                           {"deIType", 30},
                           {"APItem", item},
                           {"deQuantity", 2},
                           {"deQuotedPrice", 9.5},
                           {"deLocation", "1"},
                           {"deUofM", "EA"},
                           {"dePriceList", "RETAIL"}});
        return id;
    }
    std::unique_ptr<frmMain> w;
};

TEST_P(AutoTransferTest, RunOfThreeWithOneFailing) {
    const int a = quote("AT3", "FA0001");
    const int b = quote("AT2", "ZZ9999"); // no such item: its order is refused
    const int c = quote("AT1", "TO0002");
    const int empty =
        addRow("Quote",
               {{"QuoteNumber", "AT0"},
                {"CustFrom", 0},
                {"AccPacID", "1100"},
                {"QuoteStatusID", scalar("SELECT qdStatusOpen FROM Defaults").toInt()},
                {"quDateEnter", QDate::currentDate()},
                {"quUserEnter", "ADMIN"},
                {"quCompany", demoCompanyId()}},
               "QuoteID");
    Q_UNUSED(empty);
    const QString logs = tempRoot() + "/logs";
    QDir().mkpath(logs);
    settings::saveSetting(modGeneral::kAppName, demoCompanyId() + "_Report", "LogFolder", logs);
    QStringList progress;
    QString runLog;
    frmAutoTransfer* running = nullptr;
    // Enabled: the File menu, Exit, the toolbar's buttons; during the run, then after it.
    QList<QList<bool>> enabled;
    const auto commands = [&] {
        QList<bool> on{running->mnuFile->menuAction()->isEnabled(), running->mnuExit->isEnabled()};
        for (QToolBar* bar : running->findChildren<QToolBar*>())
            for (QAction* button : bar->actions())
                on << button->isEnabled();
        enabled << on;
    };
    ui::ScriptedResponder boxes;
    boxes.answerModal([&](QDialog& dialog) {
        auto& window = static_cast<frmAutoTransfer&>(dialog);
        running = &window;
        // No run yet: no log to view or print.
        window.LogView();
        window.LogPrint();
        ASSERT_EQ(window.flgTransfer->Rows(), 5); // header and four open quotes, highest first
        EXPECT_EQ(window.flgTransfer->TextMatrix(1, 1), "AT3");
        EXPECT_EQ(window.flgTransfer->TextMatrix(4, 3), "0");
        window.flgTransfer_Click(4); // no lines: refused with a box
        for (int r = 1; r <= 3; ++r)
            window.flgTransfer_Click(r);
        EXPECT_EQ(window.lblQuote->text(), "3");
        window.mnuTransfer->trigger();
        commands();
        // The bar ends on the quotes sent, however few times the run moved it.
        EXPECT_EQ(window.pgbTransfer->maximum(), 3);
        EXPECT_EQ(window.pgbTransfer->value(), 2);
        for (int i = 0; i < window.lstProgress->count(); ++i)
            progress << window.lstProgress->item(i)->text();
        EXPECT_EQ(window.flgTransfer->Rows(), 3); // the failed quote and the empty one remain
        // The run's end leaves the quote window as a reset does, not as the last quote's lock
        // left it: no quote, only its number on, the boxes in the button face.
        EXPECT_EQ(g_udtQuote.QuoteID, 0);
        EXPECT_TRUE(w->txtQuote->isEnabled());
        EXPECT_FALSE(w->cboStatus->isEnabled());
        EXPECT_EQ(w->txtDesc->palette().color(QPalette::Base),
                  QApplication::palette("QWidget").color(QPalette::Button));
        runLog = window.runLogPath();
        window.LogView();
        window.LogPrint();
        dialog.accept();
    });
    boxes.answer(ui::vbOK);           // "Cannot Open Log File"
    boxes.answer(ui::vbOK);           // "Missing Quote Details"
    boxes.answer(ui::vbOK, commands); // the ERP's refusal of the failing order
    boxes.answerShell(true).answerShell(true);
    w->mnuFileAutoTransfer_Click();

    // The run log holds the progress lines; View opens it, Print prints it.
    ASSERT_EQ(boxes.boxes().size(), 6);
    EXPECT_EQ(boxes.boxes()[1].title, "Cannot Open Log File");
    EXPECT_EQ(boxes.boxes()[4].prompt, runLog);
    EXPECT_EQ(boxes.boxes()[4].text, "open");
    EXPECT_EQ(boxes.boxes()[5].text, "print");
    EXPECT_EQ(QFileInfo(runLog).absolutePath(), QFileInfo(logs).absoluteFilePath());
    QFile file(runLog);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    for (const char* line :
         {"Processing quote 'AT2'.",
          "*** Error, Inactive Item or Price Variance Detected During Transfer ***",
          "Processing of quotes completed.", "Created using BV Version: "})
        EXPECT_TRUE(text.contains(line)) << line;

    EXPECT_EQ(enabled, QList<QList<bool>>({{false, false, false, false, false, false},
                                           {true, true, true, false, true, true}}));
    EXPECT_TRUE(progress.contains(
        "*** Error, Inactive Item or Price Variance Detected During Transfer ***"));
    EXPECT_TRUE(progress.contains("Processing of quotes completed."));
    const int won = scalar("SELECT qdStatusWon FROM Defaults").toInt();
    EXPECT_EQ(scalar("SELECT QuoteStatusID FROM Quote WHERE QuoteID=?", {a}).toInt(), won);
    EXPECT_EQ(scalar("SELECT QuoteStatusID FROM Quote WHERE QuoteID=?", {c}).toInt(), won);
    EXPECT_NE(scalar("SELECT QuoteStatusID FROM Quote WHERE QuoteID=?", {b}).toInt(), won);
    EXPECT_EQ(scalar("SELECT quComplete FROM Quote WHERE QuoteID=?", {b}).toInt(), 0);
    EXPECT_EQ(erpCount("OE0520", "\"ORDNUMBER\" IN ('AT1','AT2','AT3')", {}), 2);
    EXPECT_FALSE(g_bolAutoTransfer);
    EXPECT_FALSE(g_bolAutoTransferError);
}

// A quote over its customer's credit opens the approval window during a run as it does when the
// user opens it: the approval given there goes to its order.
TEST_P(AutoTransferTest, AnOverCreditQuoteIsApprovedInTheRun) {
    setDefaults({{"ccDoCredit", 1}, {"ccCreditAuto", 1}});
    settings::saveSetting(modGeneral::kAppName, "ConnectInfo", "AutoCalc", "True");
    const int id = quote("OC1", "FA0001");
    // Beyond the 50,000.00 the customer may owe.
    cnn().execute("UPDATE Details SET deQuotedPrice = 30000, deManualPrice = 1 WHERE QuoteID = ?",
                  {id});
    QString asked;
    ui::ScriptedResponder boxes;
    boxes.answerModal([&](QDialog& dialog) {
        auto& window = static_cast<frmAutoTransfer&>(dialog);
        window.flgTransfer_Click(1);
        window.mnuTransfer->trigger();
        dialog.accept();
    });
    boxes.answerModal([&](QDialog& dialog) {
        auto& credit = static_cast<frmCredit&>(dialog);
        asked = credit.lblQuote->text().trimmed();
        credit.lmeUser->setText("SALES1");
        credit.lmePWD->setText("SALES1");
        credit.gkbApprove->click();
    });
    boxes.answer(ui::vbOK); // none left open: "No Open Quotes Found"
    w->mnuFileAutoTransfer_Click();
    EXPECT_EQ(asked, "OC1");
    EXPECT_EQ(boxes.unexpectedCount(), 0) << boxes.prompts().join("\n").toStdString();
    EXPECT_EQ(scalar("SELECT QuoteStatusID FROM Quote WHERE QuoteID=?", {id}).toInt(),
              scalar("SELECT qdStatusWon FROM Defaults").toInt());
    EXPECT_EQ(erpScalar("SELECT \"APPROVEBY\" FROM \"OE0520\" WHERE \"ORDNUMBER\"='OC1'", {})
                  .toString()
                  .trimmed(),
              "SALES1");
}

// The progress list shows eight lines; past eight it shows its newest line as the seventh
// visible one, with the six before it above.
TEST_P(AutoTransferTest, TheNewestProgressLineIsTheSeventhShown) {
    for (const char* number : {"PL1", "PL2", "PL3", "PL4"})
        quote(number, "FA0001");
    int lines = 0, top = -1, newestRow = -1, shown = 0;
    ui::ScriptedResponder boxes;
    boxes.answerModal([&](QDialog& dialog) {
        auto& window = static_cast<frmAutoTransfer&>(dialog);
        for (int r = 1; r < window.flgTransfer->Rows(); ++r)
            window.flgTransfer_Click(r);
        window.mnuTransfer->trigger();
        QListWidget* list = window.lstProgress;
        QApplication::processEvents(); // the list laid out again keeps its place
        lines = list->count();
        top = list->indexAt(QPoint(1, 1)).row();
        const QRect newest = list->visualItemRect(list->item(lines - 1));
        newestRow = newest.top() / std::max(1, newest.height());
        shown = list->viewport()->height() / std::max(1, newest.height());
        dialog.accept();
    });
    boxes.answer(ui::vbOK); // none left open: "No Open Quotes Found"
    w->mnuFileAutoTransfer_Click();
    ASSERT_GT(lines, 8);
    EXPECT_EQ(shown, 8);
    EXPECT_EQ(top, lines - 7);
    EXPECT_EQ(newestRow, 6);
}

// The window's one page holds the list, the progress list on the tool-tip colour and the
// "Order Processing" frame with the counter and the bar; Refresh puts the focus on the page's
// tab control.
TEST_P(AutoTransferTest, TheOrderProcessingFrameAndRefreshsFocus) {
    quote("RF1", "FA0001");
    bool framed = false, tipColour = false, paged = false, focused = false;
    QTabWidget* tabs = nullptr;
    ui::ScriptedResponder boxes;
    boxes.answerModal([&](QDialog& dialog) {
        auto& window = static_cast<frmAutoTransfer&>(dialog);
        tabs = window.sstTransfer;
        paged = tabs && tabs->count() == 1 && tabs->widget(0)->isAncestorOf(window.flgTransfer) &&
                tabs->widget(0)->isAncestorOf(window.lstProgress);
        framed = window.fraQuote && window.fraQuote->title() == "Order Processing" &&
                 window.lblQuote->parentWidget() == window.fraQuote &&
                 window.pgbTransfer->parentWidget() == window.fraQuote &&
                 tabs->widget(0)->isAncestorOf(window.fraQuote);
        tipColour = window.lstProgress->palette().color(QPalette::Base) ==
                    QApplication::palette().color(QPalette::ToolTipBase);
        QApplication::setActiveWindow(&window);
        window.flgTransfer->setFocus();
        QToolBar* bar = window.findChild<QToolBar*>();
        QTest::mouseClick(bar->widgetForAction(bar->actions().at(0)), Qt::LeftButton);
        focused = tabs->hasFocus(); // its tab bar, to which it hands the focus
        dialog.accept();
    });
    w->mnuFileAutoTransfer_Click();
    EXPECT_TRUE(paged);
    EXPECT_TRUE(framed);
    EXPECT_TRUE(tipColour);
    EXPECT_TRUE(focused);
}

// Quotes as the partner import stores them, their lines without a transfer quantity: with
// quantities to verify each line sends what stock covers of it, a quote none of whose lines has
// anything to send makes no order and fails, and a back order made of the rest sends, in the
// next run, only what is still owed.
TEST_P(AutoTransferTest, ImportedQuotesSendWhatTheStockCoversAndNoEmptyOrder) {
    setDefaults({{"mdQtyVerify", 1}, {"mdBackOrder", 1}});
    const int whole = quote("IMP3", "FA0001");
    const int part = quote("IMP2", "SA0008");
    cnn().execute("UPDATE Details SET deQuantity = 60 WHERE QuoteID = ?", {part}); // 43 on hand
    const int none = quote("IMP1", "TO0002");
    setOnHand("TO0002", "1", 0);
    const auto ordered = [&](const QString& number) {
        return erpScalar("SELECT SUM(d.\"QTYORDERED\") FROM \"OE0500\" d JOIN \"OE0520\" h ON "
                         "h.\"ORDUNIQ\"=d.\"ORDUNIQ\" WHERE h.\"ORDNUMBER\"=?",
                         {number})
            .toDouble();
    };
    QList<QStringList> progress, stillOpen;
    ui::ScriptedResponder boxes;
    boxes.answerModal([&](QDialog& dialog) {
        auto& window = static_cast<frmAutoTransfer&>(dialog);
        const auto run = [&](const QStringList& numbers) {
            for (int r = 1; r < window.flgTransfer->Rows(); ++r)
                if (numbers.contains(window.flgTransfer->TextMatrix(r, 1)))
                    window.flgTransfer_Click(r);
            ASSERT_EQ(window.lblQuote->text(), QString::number(numbers.size()));
            window.mnuTransfer->trigger();
            QStringList lines;
            for (int i = 0; i < window.lstProgress->count(); ++i)
                lines << window.lstProgress->item(i)->text();
            progress << lines;
            QStringList open; // the list read again after the run
            for (int r = 1; r < window.flgTransfer->Rows(); ++r)
                open << window.flgTransfer->TextMatrix(r, 1);
            stillOpen << open;
        };
        run({"IMP3", "IMP2", "IMP1"});
        run({"IMP2|BO1"});
        dialog.accept();
    });
    boxes.answer(ui::vbOK); // "Nothing to Transfer", for IMP1
    w->mnuFileAutoTransfer_Click();
    QStringList titles;
    for (const ui::RecordedBox& box : boxes.boxes())
        if (box.kind == ui::BoxKind::MsgBox) titles << box.title;
    EXPECT_EQ(titles, QStringList{"Nothing to Transfer"});
    ASSERT_EQ(progress.size(), 2);
    EXPECT_EQ(progress[0].count(
                  "*** Error, Inactive Item or Price Variance Detected During Transfer ***"),
              1);
    // Open after the first run: the quote that sent nothing and the back order; after the
    // second, the back order is gone.
    EXPECT_EQ(stillOpen, QList<QStringList>({{"IMP2|BO1", "IMP1"}, {"IMP1"}}));
    EXPECT_EQ(ordered("IMP3"), 2);
    EXPECT_EQ(ordered("IMP2"), 43);
    EXPECT_EQ(erpCount("OE0520", "\"ORDNUMBER\"='IMP1'", {}), 0);
    EXPECT_EQ(ordered("IMP2|BO1"), 17);
    const int won = scalar("SELECT qdStatusWon FROM Defaults").toInt();
    EXPECT_EQ(scalar("SELECT QuoteStatusID FROM Quote WHERE QuoteID=?", {whole}).toInt(), won);
    EXPECT_EQ(scalar("SELECT QuoteStatusID FROM Quote WHERE QuoteID=?", {part}).toInt(), won);
    EXPECT_NE(scalar("SELECT QuoteStatusID FROM Quote WHERE QuoteID=?", {none}).toInt(), won);
    EXPECT_EQ(scalar("SELECT quComplete FROM Quote WHERE QuoteID=?", {none}).toInt(), 0);
    EXPECT_FALSE(scalar("SELECT QuoteID FROM Quote WHERE quBOfor=?", {none}).isValid());
    EXPECT_EQ(scalar("SELECT deQtyTransfer FROM Details WHERE QuoteID=?", {whole}).toDouble(), 2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Quote WHERE quBOfor=?", {part}).toInt(), 1)
        << "the chain ends when nothing is owed";
}

// A listed quote deleted before the run reaches it fails alone: the quotes after it are still
// transferred.
TEST_P(AutoTransferTest, AQuoteDeletedSinceTheListWasReadFailsAlone) {
    const int gone = quote("AV2", "FA0001");
    const int kept = quote("AV1", "TO0002");
    QStringList progress;
    ui::ScriptedResponder boxes;
    boxes.answerModal([&](QDialog& dialog) {
        auto& window = static_cast<frmAutoTransfer&>(dialog);
        window.flgTransfer_Click(1);
        window.flgTransfer_Click(2);
        cnn().execute("DELETE FROM Details WHERE QuoteID=?", {gone});
        cnn().execute("DELETE FROM Quote WHERE QuoteID=?", {gone});
        window.mnuTransfer->trigger();
        for (int i = 0; i < window.lstProgress->count(); ++i)
            progress << window.lstProgress->item(i)->text();
        dialog.accept();
    });
    boxes.answer(ui::vbOK); // "No Open Quotes Found" when the list is read again
    w->mnuFileAutoTransfer_Click();
    EXPECT_FALSE(progress.contains("*** The remaining processes have been aborted. ***"));
    EXPECT_EQ(
        progress.count("*** Error, Inactive Item or Price Variance Detected During Transfer ***"),
        1);
    EXPECT_EQ(scalar("SELECT QuoteStatusID FROM Quote WHERE QuoteID=?", {kept}).toInt(),
              scalar("SELECT qdStatusWon FROM Defaults").toInt());
    EXPECT_EQ(erpCount("OE0520", "\"ORDNUMBER\"='AV1'", {}), 1);
}

// A run works down the list, each row the grid's current one while its quote is in hand.
TEST_P(AutoTransferTest, TheQuoteInHandIsTheCurrentRow) {
    quote("CR1", "FA0001");
    quote("CR2", "TO0002");
    quote("CR3", "FA0001");
    frmAutoTransfer::QuoteWindow quoteWindow;
    frmAutoTransfer* running = nullptr;
    QStringList inHand;
    quoteWindow.open = [&](const QString& number) {
        inHand << number + "@" + QString::number(running->flgTransfer->Row());
    };
    frmAutoTransfer window(quoteWindow);
    running = &window;
    ASSERT_EQ(window.flgTransfer->Rows(), 4);
    window.flgTransfer_Click(1);
    window.flgTransfer_Click(3);
    window.Transfer_Run();
    EXPECT_EQ(inHand, QStringList({"CR3@1", "CR1@3"}));
}

// The own-quotes-only setting keeps a user other than ADMIN to the quotes he entered; one that
// does not read as a number, absent too, lists nothing and says so in the error box.
TEST_P(AutoTransferTest, TheOwnQuotesSettingChoosesTheQuotesListed) {
    quote("OQ1", "FA0001");
    const int sales = quote("OQ2", "TO0002");
    cnn().execute("UPDATE Quote SET quUserEnter = 'SALES1' WHERE QuoteID = ?", {sales});
    const struct {
        const char* setting; // nullptr: absent
        const char* user;
        QStringList listed;
        bool errorBox;
    } cases[] = {
        {"0", "SALES1", {"OQ2", "OQ1"}, false},
        {"1", "ADMIN", {"OQ2", "OQ1"}, false},
        {"1", "SALES1", {"OQ2"}, false},
        {" 1 ", "SALES1", {"OQ2"}, false},
        {"yes", "ADMIN", {}, true},
        {nullptr, "ADMIN", {}, true},
    };
    settings::KeyStore security = settings::securityStore();
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.setting ? c.setting : "absent", c.user).toStdString());
        if (c.setting)
            ASSERT_TRUE(security.setValue("", "007", c.setting));
        else
            ASSERT_TRUE(security.deleteValue("", "007"));
        signOnAs(c.user, c.user);
        ui::ScriptedResponder boxes;
        if (c.errorBox) boxes.answer(ui::vbOK);
        frmAutoTransfer window(frmAutoTransfer::QuoteWindow{});
        QStringList listed;
        for (int row = 1; row < window.flgTransfer->Rows(); ++row)
            listed << window.flgTransfer->TextMatrix(row, 1);
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(boxes.unexpectedCount(), 0) << boxes.prompts().join("\n").toStdString();
        if (c.errorBox) {
            ASSERT_EQ(boxes.boxes().size(), 1);
            EXPECT_EQ(boxes.boxes()[0].title, "Bravanto Error");
            EXPECT_TRUE(boxes.boxes()[0].prompt.contains("frmAutoTransfer.Get_OpenQuotes"));
        }
    }
    signOnAs("ADMIN", "ADMIN");
}

TEST_P(AutoTransferTest, TheQuotesOfTheLastImportWithLinesArePreselected) {
    quote("IM1", "FA0001");
    quote("IM2", "TO0002");
    addRow("Quote",
           {{"QuoteNumber", "IM0"},
            {"CustFrom", 0},
            {"AccPacID", "1100"},
            {"QuoteStatusID", scalar("SELECT qdStatusOpen FROM Defaults").toInt()},
            {"quDateEnter", QDate::currentDate()},
            {"quUserEnter", "ADMIN"},
            {"quCompany", demoCompanyId()}},
           "QuoteID");
    // No lines, another case, surrounding blanks: none of these is selected.
    g_strImportQuotes = {"IM0", "im1", " IM1", "IM2"};
    g_bolImportQuotes = true;
    frmAutoTransfer window(frmAutoTransfer::QuoteWindow{});
    g_bolImportQuotes = false;
    g_strImportQuotes.clear();
    ASSERT_EQ(window.flgTransfer->Rows(), 4);
    QStringList selected;
    for (int row = 1; row < window.flgTransfer->Rows(); ++row)
        if (window.m_marks[row] == frmAutoTransfer::Selected)
            selected << window.flgTransfer->TextMatrix(row, 1);
    EXPECT_EQ(selected, QStringList{"IM2"});
    EXPECT_EQ(window.lblQuote->text(), "1");
    EXPECT_TRUE(window.mnuTransfer->isEnabled());
    EXPECT_EQ(window.flgTransfer->Row(), 0);
}

TEST_P(AutoTransferTest, TheErpsOwnOrderDocumentsCoverTheOrdersOfTheTransfer) {
    struct Case {
        const char* release;
        const char* setting;
        const char* slipId;
        bool printSession;
    };
    const Case cases[] = {
        {"53A", "OEPICKORDER1.RPT", "OEPICKORDER1[OEPICKORDER1.RPT]", false},
        {"54A", "OEPICKORDER1.RPT", "OEPICKORDER1[OEPICKORDER1.RPT]", true},
        {"60A", "OEPICKORDER1.RPT", "OEPICK01[OEPICKORDER1.RPT]", true},
        {"60A", "oepickorder1.rpt", "oepickorder1[oepickorder1.rpt]", true},
    };
    erp::Session& session = currentSession();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.release);
        setDefaults({{"mdAPPickSlipRpt", c.setting}, {"mdAPConfirmRpt", "OECONF01.RPT"}});
        g_strVersionOE = c.release;
        // One order: the range's end is its start.
        w->m_strOrderNums = {" ORD000007 ", ""};
        const qsizetype reports = session.printedReports().size();
        const qsizetype states = session.printStateChanges().size();
        ASSERT_TRUE(w->Print_AccpacPickSlip());
        ASSERT_TRUE(w->Print_AccpacConfirmation());
        ASSERT_EQ(session.printedReports().size(), reports + 2);
        const erp::PrintedReport& slip = session.printedReports()[reports];
        EXPECT_EQ(slip.reportId, c.slipId);
        EXPECT_EQ(slip.destination, 4); // a transfer the user started
        const auto parameter = [&](const erp::PrintedReport& r, const QString& name) {
            for (const auto& [key, value] : r.parameters)
                if (key == name) return value;
            return QStringLiteral("<none>");
        };
        EXPECT_EQ(parameter(slip, "TOSELECT"), "ORD000007");
        EXPECT_EQ(parameter(slip, "SESHNDL") != "<none>", c.printSession);
        const erp::PrintedReport& confirmation = session.printedReports()[reports + 1];
        EXPECT_EQ(confirmation.reportId, "OECONF01[OECONF01.RPT]");
        EXPECT_EQ(confirmation.destination, 1);
        QList<int> operations;
        const QList<erp::PrintStateChange> changes = session.printStateChanges();
        for (qsizetype i = states; i < changes.size(); ++i)
            operations << changes[i].operation;
        EXPECT_EQ(operations, c.printSession ? QList<int>({13, 4, 3}) : QList<int>({4, 3}));
    }
    // Nothing configured, or no order: nothing printed.
    setDefaults({{"mdAPPickSlipRpt", ""}});
    EXPECT_FALSE(w->Print_AccpacPickSlip());
    setDefaults({{"mdAPPickSlipRpt", "OEPICKORDER1.RPT"}});
    w->m_strOrderNums = {"", ""};
    EXPECT_FALSE(w->Print_AccpacPickSlip());
}

// A report name too short to end in an extension, blanks too, gives no report id: the error box
// tells it, and neither document nor print state reaches the ERP.
TEST_P(AutoTransferTest, AReportNameTooShortForAnIdReachesNoErp) {
    erp::Session& session = currentSession();
    g_strVersionOE = "60A";
    for (const char* name : {"RPT", "   "})
        for (const bool slip : {true, false}) {
            SCOPED_TRACE(QString("%1 %2").arg(name).arg(slip).toStdString());
            setDefaults({{"mdAPPickSlipRpt", name}, {"mdAPConfirmRpt", name}});
            w->m_strOrderNums = {"ORD000007", ""};
            const qsizetype reports = session.printedReports().size();
            const qsizetype states = session.printStateChanges().size();
            ui::ScriptedResponder boxes;
            boxes.answer(ui::vbOK);
            EXPECT_FALSE(slip ? w->Print_AccpacPickSlip() : w->Print_AccpacConfirmation());
            ASSERT_EQ(boxes.boxes().size(), 1);
            EXPECT_EQ(boxes.boxes()[0].title, "Bravanto Error");
            EXPECT_TRUE(boxes.boxes()[0].prompt.contains(slip ? "frmMain.Print_AccpacPickSlip"
                                                              : "frmMain.Print_AccpacConfirmation"))
                << boxes.boxes()[0].prompt.toStdString();
            EXPECT_EQ(session.printedReports().size(), reports);
            EXPECT_EQ(session.printStateChanges().size(), states);
        }
}

TEST_P(AutoTransferTest, AnItemCellMarkedForAttentionStopsAnAutomaticTransfer) {
    const int id = quote("AT9", "FA0001");
    w->Get_QuoteInfo(true, id, QString());
    ASSERT_EQ(g_udtQuote.QuoteID, id);
    EXPECT_FALSE(w->linesNeedAttention());
    w->msfgMain->setCurrentCell(1, 3);
    w->msfgMain->setCellBackColor(Qt::red);
    EXPECT_TRUE(w->linesNeedAttention());
    g_bolAutoTransfer = true;
    g_bolAutoTransferError = false;
    w->mnuFileTransfer_Click();
    EXPECT_TRUE(g_bolAutoTransferError);
    g_bolAutoTransfer = g_bolAutoTransferError = false;
    EXPECT_EQ(erpCount("OE0520", "\"ORDNUMBER\"='AT9'", {}), 0);
}

TEST_P(AutoTransferTest, OwnCustomerAndItemThroughTheTransferCommand) {
    const QString logs = tempRoot() + "/logs";
    QDir().mkpath(logs);
    settings::saveSetting(modGeneral::kAppName, demoCompanyId() + "_Report", "LogFolder", logs);
    // The export makes no item locations: the transfer adds them.
    settings::saveSetting(modGeneral::kAppName, "Transfer", "ItemLocation", "True");
    const int customer = addOwnCustomer("NEWCO", "New Company Ltd");
    const int item = addOwnItem("OWNSAW", "Own saw", {{"CAD", 20}});
    const int id = quote("TR1", "FA0001");
    cnn().execute("UPDATE Quote SET CustFrom=1, CustomerID=?, AccPacID='' WHERE QuoteID=?",
                  {customer, id});
    addRow("Details", {{"QuoteID", id},
                       {"Line", 2},
                       {"deDType", 20},
                       {"deIType", 31},
                       {"ItemID", item},
                       {"APItem", "OWNSAW"},
                       {"deQuantity", 1},
                       {"deQuotedPrice", 20},
                       {"deLocation", "1"},
                       {"deUofM", "EA"},
                       {"dePriceList", "RETAIL"}});
    w->Get_QuoteInfo(true, id, QString());
    ASSERT_EQ(g_udtQuote.QuoteID, id);
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbYes); // "Quote Ready to Transfer"
    w->mnuFileTransfer_Click();
    EXPECT_EQ(boxes.unexpectedCount(), 0) << boxes.prompts().join("\n").toStdString();

    EXPECT_EQ(erpCount("AR0024", "\"IDCUST\"='NEWCO'", {}), 1);
    EXPECT_EQ(erpCount("ICITEM", "\"ITEMNO\"='OWNSAW'", {}), 1);
    EXPECT_EQ(erpScalar("SELECT \"CUSTOMER\" FROM \"OE0520\" WHERE \"ORDNUMBER\"='TR1'").toString(),
              "NEWCO");
    EXPECT_EQ(scalar("SELECT QuoteStatusID FROM Quote WHERE QuoteID=?", {id}).toInt(),
              scalar("SELECT qdStatusWon FROM Defaults").toInt());
    EXPECT_EQ(scalar("SELECT CustFrom FROM Quote WHERE QuoteID=?", {id}).toInt(), 0);
    const QStringList files = QDir(logs).entryList({"*.txt"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    QFile file(logs + "/" + files[0]);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    for (const char* line : {"Customer transfer successful.", "Item transfer successful.",
                             "Transfer of Order successful.", "Logging stopped."})
        EXPECT_TRUE(text.contains(line)) << line;
}

// Viewing the log while the transfer writes it keeps it open: later lines still reach it. The
// log is UTF-8, so accented names survive in its lines and its file name.
TEST_P(AutoTransferTest, ViewingTheRunningLogLosesNoLines) {
    const QString logs = tempRoot() + "/logs";
    QDir().mkpath(logs);
    settings::saveSetting(modGeneral::kAppName, demoCompanyId() + "_Report", "LogFolder", logs);
    g_udtQuote.QuoteNumber = "QÉ-1";
    w->LogStart();
    w->Write_TransferLog("Customer: Société Générale Müller");
    ui::ScriptedResponder boxes;
    boxes.answerShell(true);
    w->View_TransferLog();
    w->Write_TransferLog("Written after viewing.");
    w->End_TransferLog();
    const QStringList files = QDir(logs).entryList({"*.txt"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].startsWith("QÉ-1 ("));
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(QFileInfo(boxes.boxes()[0].prompt).fileName(), files[0]);
    QFile file(logs + "/" + files[0]);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains(QString("Société Générale Müller").toUtf8()));
    EXPECT_TRUE(bytes.contains("Written after viewing."));
    EXPECT_EQ(bytes.count("Created using BV Version: "), 1);
    EXPECT_TRUE(w->mnuFileLogView->isEnabled());
}

// What the transfer did not print can be printed later: the visible entries of "Print Order
// Report" are enabled after the transfer.
TEST_P(AutoTransferTest, DocumentsNotPrintedAutomaticallyAreOfferedInTheMenu) {
    setDefaults({{"mdUseDLRange", 1},
                 {"mdEachLoc", 0},
                 {"mdConfirmation", 1},
                 {"mdUseAPConfirm", 1},
                 {"mdAutoOC", 0},
                 {"mdPickingSlip", 1},
                 {"mdUseAPPickSlip", 1},
                 {"mdAutoPS", 0},
                 {"mdChecklist", 1}});
    w->setOrderReportCommands();
    const int id = quote("PO1", "FA0001");
    w->Get_QuoteInfo(true, id, QString());
    ASSERT_EQ(g_udtQuote.QuoteID, id);
    QAction* entries[] = {w->mnuFilePrintOrderChecklist, w->mnuFilePrintOrderConfirm,
                          w->mnuFilePrintOrderPickSlip};
    for (QAction* entry : entries)
        ASSERT_FALSE(entry->isEnabled()) << entry->text().toStdString();
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbYes); // "Quote Ready to Transfer"
    w->mnuFileTransfer_Click();
    EXPECT_EQ(boxes.unexpectedCount(), 0) << boxes.prompts().join("\n").toStdString();
    ASSERT_EQ(erpCount("OE0520", "\"ORDNUMBER\"='PO1'", {}), 1);
    // One order: the checklist was not printed, so it too is offered.
    for (QAction* entry : entries)
        EXPECT_TRUE(entry->isEnabled()) << entry->text().toStdString();
}

// With "DeleteLog" on, a transfer without errors deletes its log; one whose order the ERP made
// but the quote could not record keeps it, with the order named.
TEST_P(AutoTransferTest, OnlyASuccessfulTransferDeletesItsLog) {
    const QString logs = tempRoot() + "/logs";
    QDir().mkpath(logs);
    const QString section = demoCompanyId() + "_Report";
    settings::saveSetting(modGeneral::kAppName, section, "LogFolder", logs);
    settings::saveSetting(modGeneral::kAppName, section, "DeleteLog", "1");
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused);
        if (refused) refuseQuoteUpdatesOf("quACCPACNum");
        const QString number = refused ? "DL2" : "DL1";
        const int id = quote(number, "FA0001");
        w->Get_QuoteInfo(true, id, QString());
        ASSERT_EQ(g_udtQuote.QuoteID, id);
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbYes);                              // "Quote Ready to Transfer"
        if (refused) boxes.answer(ui::vbOK).answer(ui::vbOK); // the error, "Order Not Recorded"
        w->mnuFileTransfer_Click();
        EXPECT_EQ(boxes.unexpectedCount(), 0) << boxes.prompts().join("\n").toStdString();
        EXPECT_EQ(erpCount("OE0520", "\"ORDNUMBER\"=?", {number}), 1);
        const QStringList files =
            QDir(logs).entryList({number + " (*) Transfer Log.txt"}, QDir::Files);
        EXPECT_EQ(files.size(), refused ? 1 : 0);
        EXPECT_EQ(w->mnuFileLogView->isEnabled(), refused);
        if (files.isEmpty()) continue;
        QFile file(logs + "/" + files[0]);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(
            QString::fromUtf8(file.readAll()).contains("Order " + number + " was created in "));
    }
}

BV_INSTANTIATE_ENGINES(AutoTransferTest);

} // namespace
} // namespace bvtest
