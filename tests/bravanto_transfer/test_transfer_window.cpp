// The Transfer command of the quote window, triggered as a user triggers it: its own checks, the
// order it makes (the quote's lines in their order, the window's taxes and total, which the
// quote document shows too), splits, a retry after each step that can fail once the ERP order
// exists, and the order documents after the transfer.
#include "TransferWindowFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/quotedata/QuoteStore.h"
#include "bravanto/shell/modGeneral_settings.h"
#include "bravanto/transfer/ErpIntent.h"
#include "bravanto/transfer/modGeneral_export.h"
#include "cryption/Register.h"

#include "../report/PdfOutput.h"
#include "dbsetup/modDBSetup.h"
#include "editbox/TeskEditbox.h"
#include "platform/erp/Trace.h"
#include "platform/erp/View.h"
#include "platform/erpsim/Store.h"
#include "platform/runtime/Dates.h"
#include "platform/settings/Paths.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/StatusBar.h"
#include "report/frmReport.h"
#include "tests/program_support/ProgramFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

namespace bvtest {
namespace {

const QString kQuestion = "Quote Ready to Transfer";

class TransferCommandTest : public TransferWindowTest {
protected:
    QStringList logs() {
        return QDir(settings::dataDir() + "/Log File").entryList({"*.txt"}, QDir::Files);
    }
    QString lastLog() {
        const QString folder = settings::dataDir() + "/Log File";
        const QStringList names = QDir(folder).entryList({"*.txt"}, QDir::Files, QDir::Time);
        if (names.isEmpty()) return {};
        QFile file(folder + "/" + names.first());
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }
    void clearLogs() {
        for (const QString& name : logs())
            QFile::remove(settings::dataDir() + "/Log File/" + name);
    }
    bool statusRed() {
        QLabel* panel = w->pdsMain->panel(1);
        return panel->autoFillBackground() &&
               panel->palette().color(QPalette::Window) == QColor(255, 0, 0);
    }
    static bool red(QLabel* label) {
        return label && label->palette().color(QPalette::WindowText) == QColor(255, 0, 0);
    }
    QLabel* territoryLabel() {
        for (QLabel* l : w->txtTerritory->parentWidget()->findChildren<QLabel*>())
            if (l->text() == "Territory") return l;
        return nullptr;
    }
    int allOrders() { return erpCount("OE0520", "1=1", {}); }
    // A freight charge of 12.50 on a stored quote.
    void addFreight(int quoteId) {
        addRow("DMiscCharge", {{"QuoteID", quoteId},
                               {"Line", 1},
                               {"ChargeCode", "FRT"},
                               {"ChDesc", "Freight"},
                               {"Amount", 12.5},
                               {"TaxClass1", "1"}});
    }
    // Records of orders whose steps are not all done.
    int openIntents() {
        return scalar("SELECT COUNT(*) FROM ErpIntent WHERE eiState <> 2").toInt();
    }
    QString quoteColumn(int id, const char* column) {
        return scalar(QString("SELECT %1 FROM Quote WHERE QuoteID=?").arg(column), {id})
            .toString()
            .trimmed();
    }
};

// Each check stops the command before anything goes to the ERP; the price question lets the
// user go on or stop with the log closed and the failure on a red status panel.
TEST_P(TransferCommandTest, TheCommandsOwnChecks) {
    struct Case {
        const char* name;
        QVariantMap defaults;
        QVariantMap quote;
        double secondQuantity;
        double secondPrice;
        QList<int> answers;
        QStringList boxes;
        bool log;   // a log was written
        int orders; // orders made
    };
    const Case cases[] = {
        {"PO and territory required, both blank",
         {{"mdPORequired", 1}, {"mdTerrRequired", 1}},
         {{"quPONumber", ""}, {"quTerritory", ""}},
         2,
         5,
         {ui::vbOK},
         {"Required PO Number Missing"},
         false,
         0},
        {"territory required",
         {{"mdPORequired", 1}, {"mdTerrRequired", 1}},
         {{"quTerritory", ""}},
         2,
         5,
         {ui::vbOK},
         {"Required Territory Missing"},
         false,
         0},
        {"invalid quantity", {}, {}, 0, 5, {ui::vbOK}, {"Invalid Quantity"}, false, 0},
        {"No to the question", {}, {}, 2, 5, {ui::vbNo}, {kQuestion}, false, 0},
        {"0.00 price, No",
         {},
         {},
         2,
         0,
         {ui::vbYes, ui::vbNo},
         {kQuestion, "Invalid Unit Price"},
         true,
         0},
        {"0.00 price, Yes",
         {},
         {},
         2,
         0,
         {ui::vbYes, ui::vbYes},
         {kQuestion, "Invalid Unit Price"},
         true,
         1},
    };
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setDefaults({{"mdPORequired", 0}, {"mdTerrRequired", 0}, {"anUseQuoteNum", 1}});
        setDefaults(c.defaults);
        w->Load_QuoteDefaults();
        clearLogs();
        const QString number = QString("QCHK%1").arg(++k);
        const int id = storeQuote(
            number, {{"FA0001", 1, 4.25}, {"TO0002", c.secondQuantity, c.secondPrice}}, c.quote);
        openQuote(id);
        const QStringList boxes = transfer(c.answers);
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(orders(number + "%"), c.orders);
        EXPECT_EQ(logs().size(), c.log ? 1 : 0);
        if (QString(c.name) == "PO and territory required, both blank") {
            EXPECT_TRUE(red(w->lblQuote[0]));
            EXPECT_FALSE(red(territoryLabel()));
        }
        if (QString(c.name) == "territory required") {
            EXPECT_FALSE(red(w->lblQuote[0]));
            EXPECT_TRUE(red(territoryLabel()));
            EXPECT_EQ(w->sstMain->currentIndex(), 1);
        }
        if (QString(c.name) == "invalid quantity") {
            ui::ScriptedResponder again;
            again.answer(ui::vbOK);
            w->mnuFileTransfer->trigger();
            EXPECT_TRUE(again.prompts().join("").contains("Detail line '2'"))
                << again.prompts().join("|").toStdString();
        }
        if (QString(c.name) == "0.00 price, No") {
            EXPECT_TRUE(statusRed());
            EXPECT_TRUE(lastLog().contains("Logging stopped."));
        }
        if (c.orders) {
            EXPECT_FALSE(statusRed());
        }
        g_udtQuote = bvQuoteInformation();
    }
}

// A price of 0.00 that stops the transfer, asked or refused: where the company keeps no logs, the
// stop's log goes too and there is none to view; the red status panel tells of the stop.
// The red caption of a refused territory goes when a territory the user may use is typed in.
TEST_P(TransferCommandTest, ATerritoryTypedAfterTheRefusalTakesTheRedOffItsCaption) {
    setDefaults({{"mdPORequired", 0}, {"mdTerrRequired", 1}, {"mdTerritory", 1}});
    w->Load_QuoteDefaults();
    addRow("TerrVal", {{"TerrUser", currentSession().userId().trimmed()}, {"TerrValue", "WEST"}});
    openQuote(storeQuote("QTERR", {{"FA0001", 1, 4.25}}, {{"quTerritory", ""}}));
    w->resize(1000, 600);
    w->show();
    QApplication::setActiveWindow(w.get());
    EXPECT_EQ(transfer({ui::vbOK}), QStringList{"Required Territory Missing"});
    ASSERT_TRUE(red(territoryLabel()));
    const auto typeAndLeave = [&](const char* text) {
        w->txtTerritory->setFocus();
        w->txtTerritory->selectAll();
        QTest::keyClicks(w->txtTerritory, text);
        QTest::mouseClick(w->txtEmail, Qt::LeftButton);
    };
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK);
        typeAndLeave("EAST");
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes()[0].title, "Invalid Input");
        EXPECT_TRUE(red(territoryLabel()));
    }
    typeAndLeave("WEST");
    EXPECT_EQ(QApplication::focusWidget(), w->txtEmail);
    EXPECT_FALSE(red(territoryLabel()));
}

TEST_P(TransferCommandTest, TheUnitPriceStopKeepsNoLogWhereTheCompanyKeepsNone) {
    setDefaults({{"anUseQuoteNum", 1}});
    w->Load_QuoteDefaults();
    report("DeleteLog", "1");
    struct Case {
        const char* setting;
        QList<int> answers;
    };
    int k = 0;
    for (const Case& c :
         {Case{"False", {ui::vbYes, ui::vbNo}}, Case{"True", {ui::vbYes, ui::vbOK}}}) {
        SCOPED_TRACE(c.setting);
        settings::saveSetting(modGeneral::kAppName, "Transfer", "UnitPrice", c.setting);
        const QString number = QString("QZERO%1").arg(++k);
        openQuote(storeQuote(number, {{"FA0001", 1, 4.25}, {"TO0002", 1, 0}}));
        clearLogs();
        EXPECT_EQ(transfer(c.answers), QStringList({kQuestion, "Invalid Unit Price"}));
        EXPECT_EQ(orders(number + "%"), 0);
        EXPECT_TRUE(logs().isEmpty());
        EXPECT_FALSE(w->mnuFileLogView->isEnabled());
        EXPECT_TRUE(statusRed());
        EXPECT_TRUE(w->pdsMain->panel(1)->text().contains("unit price of 0.00"));
        g_udtQuote = bvQuoteInformation();
    }
}

// The red of a failed transfer goes with the quote it told of: whatever clears the window for
// the next quote or for none gives the panel its own colour back.
TEST_P(TransferCommandTest, ClearingTheWindowTakesTheFailedTransfersRedOff) {
    setDefaults({{"anUseQuoteNum", 1}});
    w->Load_QuoteDefaults();
    settings::saveSetting(modGeneral::kAppName, "Transfer", "UnitPrice", "False");
    const int other = storeQuote("QCLEAR0", {{"FA0001", 1, 4.25}});
    const std::pair<const char*, std::function<void()>> leaving[] = {
        {"Close Quote", [&] { w->mnuFileClose->trigger(); }},
        {"New Quote", [&] { w->mnuFileNew->trigger(); }},
        {"another quote opened", [&] { openQuote(other); }},
    };
    int k = 0;
    for (const auto& [name, leave] : leaving) {
        SCOPED_TRACE(name);
        openQuote(storeQuote(QString("QCLEAR%1").arg(++k), {{"TO0002", 1, 0}}));
        EXPECT_EQ(transfer({ui::vbYes, ui::vbNo}), QStringList({kQuestion, "Invalid Unit Price"}));
        ASSERT_TRUE(statusRed());
        ui::ScriptedResponder boxes;
        leave();
        EXPECT_TRUE(boxes.boxes().empty());
        EXPECT_FALSE(statusRed());
    }
}

// A unit price that shows as 0.00 goes to the order as 0.00: it is asked about as a price of 0.
TEST_P(TransferCommandTest, APriceShownAsZeroIsAskedAbout) {
    setDefaults({{"anUseQuoteNum", 1}});
    settings::saveSetting(modGeneral::kAppName, "Transfer", "UnitPrice", "False");
    openQuote(storeQuote("QTINY", {{"FA0001", 1, 4.25}, {"TO0002", 1, 0.004}}));
    EXPECT_EQ(transfer({ui::vbYes, ui::vbNo}), QStringList({kQuestion, "Invalid Unit Price"}));
    EXPECT_EQ(orders("QTINY%"), 0);
}

// The order holds the quote's lines in their order; its taxes and total are the window's, and
// so are the quote document's. Per line the taxes would round to 3.27 and 30.48.
TEST_P(TransferCommandTest, WindowDocumentAndOrderAgree) {
    setDefaults({{"anUseQuoteNum", 1}});
    const int id =
        storeQuote("QTAXES", {{"EL0015", 1, 10.01}, {"EL0045", 1, 7.30}, {"PA0016", 1, 9.90}});
    openQuote(id);
    w->mnuFileCalculate->trigger();
    EXPECT_EQ(w->lblTotalTax->text(), "3.26");
    EXPECT_EQ(w->lblTotal->text(), "30.47");

    // The document, exported to PDF from the window.
    QTemporaryDir exports;
    report("Quote1", "True");
    report("Datapipe", modDBSetup::Report_Folder() + "Quote, Show Taxes.rpt");
    report("Format", "0");
    report("Export", exports.path());
    {
        ui::ScriptedResponder boxes;
        w->mnuFileExport->trigger();
    }
    const QStringList pdfs = QDir(exports.path()).entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1);
    const QString document = pdfText(exports.path() + "/" + pdfs.first());
    EXPECT_TRUE(document.contains("Taxes 3.26")) << document.toStdString();
    EXPECT_TRUE(document.contains("TOTAL 30.47")) << document.toStdString();

    clearLogs();
    EXPECT_EQ(transfer({ui::vbYes}), QStringList{kQuestion});
    EXPECT_EQ(orderItems("QTAXES"), (QStringList{"EL0015", "EL0045", "PA0016"}));
    EXPECT_DOUBLE_EQ(orderField("QTAXES", "INVTAXTOT").toDouble(), 3.26);
    EXPECT_DOUBLE_EQ(orderField("QTAXES", "TERMTTLDUE").toDouble(), 30.47);
    EXPECT_EQ(quoteColumn(id, "quACCPACNum"), "QTAXES");
    EXPECT_EQ(g_udtQuote.QuoteStatusID, quotestore::defaultsInt("qdStatusWon"));
    // The transferred lines show in grey.
    ui::FlexGrid& grid = *w->msfgMain;
    for (const int row : {1, grid.Rows() - 1})
        for (const int col : {0, 3, grid.Cols() - 1}) {
            grid.setRow(row);
            grid.setCol(col);
            EXPECT_EQ(grid.CellForeColor(), w->palette().color(QPalette::Disabled, QPalette::Text))
                << row << "," << col;
        }
    // The log goes to the data folder, never the program's.
    EXPECT_EQ(logs().size(), 1);
    EXPECT_TRUE(lastLog().contains("Transferring Quote QTAXES."));
    EXPECT_TRUE(QDir(QCoreApplication::applicationDirPath())
                    .entryList({"*Transfer Log.txt"}, QDir::Files)
                    .isEmpty());
}

// A log folder named in the settings that does not exist: the log goes to the data folder.
TEST_P(TransferCommandTest, AMissingLogFolderGivesWayToTheDataFolder) {
    setDefaults({{"anUseQuoteNum", 1}});
    report("LogFolder", settings::dataDir() + "/gone");
    openQuote(storeQuote("QLOG", {{"FA0001", 1, 4.25}}));
    EXPECT_EQ(transfer({ui::vbYes}), QStringList{kQuestion});
    const QStringList written =
        QDir(settings::dataDir()).entryList({"QLOG (*) Transfer Log.txt"}, QDir::Files);
    EXPECT_EQ(written.size(), 1);
    EXPECT_FALSE(QDir(settings::dataDir() + "/gone").exists());
    EXPECT_TRUE(QDir(QCoreApplication::applicationDirPath())
                    .entryList({"*Transfer Log.txt"}, QDir::Files)
                    .isEmpty());
}

// The ERP takes a new order's number when the transfer first reads it, and may refuse it there:
// the transfer's own box and log tell it, no order is made, the quote is not transferred, and
// the next transfer makes the order.
TEST_P(TransferCommandTest, ANumberTheErpRefusesEndsTheTransferInItsOwnBox) {
    setDefaults({{"anUseQuoteNum", 0}});
    const int id = storeQuote("QNUM", {{"FA0001", 2, 4.25}});
    openQuote(id);
    const int before = allOrders();
    clearLogs();
    g_objSession->store().refuseNext("OE0520", "number", "No order number is left.");
    EXPECT_EQ(transfer({ui::vbYes, ui::vbOK}),
              (QStringList{kQuestion, "Transferring to Sage Accpac ERP Error"}));
    EXPECT_EQ(allOrders(), before);
    EXPECT_TRUE(statusRed());
    EXPECT_TRUE(quoteColumn(id, "quACCPACNum").isEmpty());
    EXPECT_NE(g_udtQuote.QuoteStatusID, quotestore::defaultsInt("qdStatusWon"));
    const QString log = lastLog();
    EXPECT_TRUE(log.contains("** TRANSFER ERRORS **") && log.contains("No order number is left."))
        << log.toStdString();
    EXPECT_EQ(transfer({ui::vbYes}), QStringList{kQuestion});
    EXPECT_EQ(allOrders(), before + 1);
    EXPECT_FALSE(quoteColumn(id, "quACCPACNum").isEmpty());
}

// A run that fails once the ERP holds the order, at any step after it, is transferred again
// without a second order: the record of the order made finds it, and only the steps left run.
TEST_P(TransferCommandTest, RetriedAfterEachFailingStepMakesOneOrder) {
    enum Step { Record, Approval, HandOver };
    struct Case {
        const char* name;
        Step step;
        int useQuoteNumber;
    };
    const Case cases[] = {
        {"record, quote's number", Record, 1},     {"record, ERP's number", Record, 0},
        {"approval, quote's number", Approval, 1}, {"approval, ERP's number", Approval, 0},
        {"hand-over, ERP's number", HandOver, 0},
    };
    g_objSession->store().setRelease("WM", "60A");
    g_objSession->signOn(g_objSession->userId(), g_objSession->userId(), demoCompanyId(),
                         QDate::currentDate());
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setDefaults({{"anUseQuoteNum", c.useQuoteNumber},
                     {"ccDoCredit", c.step == Approval ? 1 : 0},
                     {"mdToWMS", c.step == HandOver ? 1 : 0}});
        w->Load_QuoteDefaults();
        const QString number = QString("QRT%1").arg(++k);
        const int id = storeQuote(number, {{"FA0001", 2, 4.25}, {"TO0002", 1, 9.5}});
        openQuote(id);
        const int before = allOrders();
        auto approve = [&](const QString& password) {
            g_udtQuote.quOverCredit = true;
            g_udtQuote.quCrApproval = "SALES1";
            g_udtQuote.quCrApprPwd = password;
        };
        if (c.step == Record) refuseQuoteUpdatesOf("quACCPACNum");
        if (c.step == Approval) approve("WRONG");
        if (c.step == HandOver)
            g_objSession->store().refuseNext("OE0520", "update", "The warehouse is closed.");
        const QStringList first = c.step == Record ? transfer({ui::vbYes, ui::vbOK, ui::vbOK})
                                                   : transfer({ui::vbYes, ui::vbOK});
        EXPECT_EQ(first, c.step == Record
                             ? QStringList({kQuestion, "Bravanto Error", "Order Not Recorded"})
                             : QStringList({kQuestion, "Transferring to Sage Accpac ERP Error"}));
        EXPECT_EQ(allOrders(), before + 1);
        EXPECT_TRUE(statusRed());
        EXPECT_NE(g_udtQuote.QuoteStatusID, quotestore::defaultsInt("qdStatusWon"));
        EXPECT_EQ(openIntents(), 1);

        if (c.step == Record)
            cnn().execute("DROP TRIGGER refuse_update" +
                          QString(engine() == Engine::PostgreSQL ? " ON Quote" : ""));
        if (c.step == Approval) approve("SALES1");
        EXPECT_EQ(transfer({ui::vbYes}), QStringList{kQuestion});
        EXPECT_EQ(allOrders(), before + 1);
        EXPECT_FALSE(statusRed());
        EXPECT_EQ(openIntents(), 0);
        const QString made = quoteColumn(id, "quACCPACNum");
        EXPECT_FALSE(made.isEmpty());
        // The record of the order stays, for any later run on any workstation.
        EXPECT_EQ(transfer::intent::madeNumbers(transfer::intent::Kind::Order, id),
                  QStringList{made});
        if (c.useQuoteNumber) {
            EXPECT_EQ(made, number);
        }
        EXPECT_EQ(g_udtQuote.QuoteStatusID, quotestore::defaultsInt("qdStatusWon"));
        EXPECT_EQ(scalar("SELECT quComplete FROM Quote WHERE QuoteID=?", {id}).toInt(), 1);
        if (c.step == Approval) {
            EXPECT_EQ(orderField(made, "APPROVEBY").toString().trimmed(), "SALES1");
            EXPECT_EQ(g_udtQuote.quCrApprPwd, "SALES1");
        }
        if (c.step == HandOver) {
            EXPECT_EQ(orderField(made, "RBMODE").toInt(), 1);
        }
        if (c.step == Record && engine() == Engine::PostgreSQL)
            cnn().execute("DROP FUNCTION IF EXISTS refuse_update()");
        g_udtQuote = bvQuoteInformation();
    }
}

// An approval the ERP could not take keeps the approver's password on the quote: the retry
// approves the order with it, and the quote keeps it, scrambled, for any later run.
TEST_P(TransferCommandTest, AFailedApprovalKeepsThePasswordForTheRetry) {
    setDefaults({{"anUseQuoteNum", 1}, {"ccDoCredit", 1}});
    w->Load_QuoteDefaults();
    const int id = storeQuote("QAP1", {{"FA0001", 2, 4.25}});
    openQuote(id);
    g_udtQuote.quOverCredit = true;
    g_udtQuote.quCrApproval = "SALES1";
    g_udtQuote.quCrApprPwd = "SALES1";
    g_objSession->store().refuseNext("OE0520", "update", "The credit check is busy.");
    EXPECT_EQ(transfer({ui::vbYes, ui::vbOK}),
              QStringList({kQuestion, "Transferring to Sage Accpac ERP Error"}));
    EXPECT_EQ(orders("QAP1"), 1);
    EXPECT_FALSE(quoteColumn(id, "quCrApprPwd").isEmpty());
    EXPECT_EQ(g_udtQuote.quCrApprPwd, "SALES1");

    EXPECT_EQ(transfer({ui::vbYes}), QStringList{kQuestion});
    EXPECT_EQ(orders("QAP1"), 1);
    EXPECT_EQ(orderField("QAP1", "APPROVEBY").toString().trimmed(), "SALES1");
    EXPECT_EQ(g_udtQuote.QuoteStatusID, quotestore::defaultsInt("qdStatusWon"));
    const QString stored = quoteColumn(id, "quCrApprPwd");
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_NE(stored, "SALES1");
    EXPECT_EQ(g_udtQuote.quCrApprPwd, "SALES1");
}

// An approved quote sent short makes a back order that repeats the approval with its password,
// scrambled as the quote keeps it: the back order's own transfer is approved, not put on hold.
TEST_P(TransferCommandTest, ABackOrderCarriesTheApprovalToItsOwnOrder) {
    setDefaults({{"anUseQuoteNum", 1}, {"ccDoCredit", 1}, {"mdQtyVerify", 1}, {"mdBackOrder", 1}});
    w->Load_QuoteDefaults();
    QString password = "SALES1";
    // More than the 136 on hand: the transfer sends 136 and the back order owes 14.
    const int id = storeQuote("QBOAP", {{"FA0001", 150, 4.25}},
                              QVariantMap{{"quOverCredit", 1},
                                          {"quCrApproval", "SALES1"},
                                          {"quCrApprPwd", Register().Set_EncryptPWD(password)}});
    openQuote(id);
    ASSERT_EQ(g_udtQuote.quCrApprPwd, "SALES1");
    EXPECT_EQ(transfer({ui::vbYes}), QStringList{kQuestion});
    ASSERT_EQ(orders("QBOAP"), 1);
    EXPECT_EQ(orderField("QBOAP", "APPROVEBY").toString().trimmed(), "SALES1");
    const QVariant backOrder = scalar("SELECT QuoteID FROM Quote WHERE quBOfor = ?", {id});
    ASSERT_TRUE(backOrder.isValid());
    for (const int quote : {id, backOrder.toInt()}) {
        const QString stored = quoteColumn(quote, "quCrApprPwd");
        EXPECT_FALSE(stored.isEmpty()) << quote;
        EXPECT_NE(stored, "SALES1") << quote;
    }

    // The rest is in stock: the back order's order takes it, under the same approval.
    w->Reset_MainForm();
    openQuote(backOrder.toInt());
    EXPECT_EQ(g_udtQuote.quCrApproval.trimmed(), "SALES1");
    EXPECT_EQ(g_udtQuote.quCrApprPwd, "SALES1");
    EXPECT_EQ(transfer({ui::vbYes}), QStringList{kQuestion});
    ASSERT_EQ(orders("QBOAP|BO1"), 1);
    EXPECT_EQ(orderField("QBOAP|BO1", "APPROVEBY").toString().trimmed(), "SALES1");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Quote WHERE quBOfor = ?", {id}).toInt(), 1);
    EXPECT_EQ(orderField("QBOAP|BO1", "ONHOLD").toInt(), 0);
    EXPECT_EQ(g_udtQuote.QuoteStatusID, quotestore::defaultsInt("qdStatusWon"));
}

// A chain of back orders orders what the quote owes, never again what went: each back-order
// quote's order takes what its quoted quantity exceeds the transferred one by, as far as the
// stock covers it, and the chain ends when nothing is owed.
TEST_P(TransferCommandTest, BackOrdersOrderOnlyWhatIsStillOwed) {
    setDefaults({{"anUseQuoteNum", 1}, {"mdQtyVerify", 1}, {"mdBackOrder", 1}});
    w->Load_QuoteDefaults();
    const int id = storeQuote("QCH", {{"FA0001", 150, 4.25}, {"TO0002", 3, 9.5}});
    // As the quantity entry left them: 136 of FA0001 on hand, TO0002 covered.
    cnn().execute("UPDATE Details SET deQtyTransfer = 136 WHERE QuoteID = ? AND Line = 10", {id});
    cnn().execute("UPDATE Details SET deQtyTransfer = 3 WHERE QuoteID = ? AND Line = 20", {id});
    const auto ordered = [&](const QString& number, const char* item) {
        return erpScalar("SELECT SUM(d.\"QTYORDERED\") FROM \"OE0500\" d JOIN \"OE0520\" h ON "
                         "h.\"ORDUNIQ\"=d.\"ORDUNIQ\" WHERE h.\"ORDNUMBER\"=? AND d.\"ITEM\"=?",
                         {number, item})
            .toDouble();
    };
    const auto backOrderOf = [&](const QString& number) {
        return scalar("SELECT QuoteID FROM Quote WHERE QuoteNumber = ?", {number});
    };
    const auto complete = [&](const QVariant& quote) {
        return scalar("SELECT quComplete FROM Quote WHERE QuoteID = ?", {quote}).toInt();
    };
    const auto transferred = [&](const QVariant& quote) {
        return scalar("SELECT deQtyTransfer FROM Details WHERE QuoteID = ? AND APItem = 'FA0001'",
                      {quote})
            .toDouble();
    };
    openQuote(id);
    EXPECT_EQ(transfer({ui::vbYes}), QStringList{kQuestion});
    EXPECT_EQ(ordered("QCH", "FA0001"), 136);
    EXPECT_EQ(ordered("QCH", "TO0002"), 3);
    const QVariant first = backOrderOf("QCH|BO1");
    ASSERT_TRUE(first.isValid());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Details WHERE QuoteID = ?", {first}).toInt(), 1);
    EXPECT_EQ(transferred(first), 136);

    // 10 on hand: the first back order sends 10 of the 14 owed, the second owes 4.
    setOnHand("FA0001", "1", 10);
    w->Reset_MainForm();
    openQuote(first.toInt());
    EXPECT_EQ(transfer({ui::vbYes}), QStringList{kQuestion});
    EXPECT_FALSE(statusRed());
    EXPECT_EQ(ordered("QCH|BO1", "FA0001"), 10);
    EXPECT_EQ(transferred(first), 146) << "the back order records all its chain sent";
    EXPECT_EQ(complete(first), 0);
    const QVariant second = backOrderOf("QCH|BO2");
    ASSERT_TRUE(second.isValid());
    EXPECT_EQ(transferred(second), 146);

    // Stock again: the second sends the 4 left and ends the chain.
    setOnHand("FA0001", "1", 136);
    w->Reset_MainForm();
    openQuote(second.toInt());
    EXPECT_EQ(transfer({ui::vbYes}), QStringList{kQuestion});
    EXPECT_EQ(ordered("QCH|BO2", "FA0001"), 4);
    EXPECT_EQ(transferred(second), 150);
    EXPECT_EQ(complete(second), 1);
    EXPECT_FALSE(backOrderOf("QCH|BO3").isValid());
    EXPECT_EQ(ordered("QCH", "FA0001") + ordered("QCH|BO1", "FA0001") +
                  ordered("QCH|BO2", "FA0001"),
              150);
}

// A hand-over the ERP refused ends its order; the next order's failure is its own, never taken
// for a failed hand-over: the warehouse step is over when its order is.
TEST_P(TransferCommandTest, AFailureAfterARefusedHandOverIsNoHandOverFailure) {
    g_objSession->store().setRelease("WM", "60A");
    g_objSession->signOn(g_objSession->userId(), g_objSession->userId(), demoCompanyId(),
                         QDate::currentDate());
    setDefaults({{"anUseQuoteNum", 1}, {"mdUseDLRange", 1}, {"mdEachLoc", 0}, {"ccDoCredit", 1}});
    w->Load_QuoteDefaults();
    const int id = storeQuote("QWM1", {{"FA0001", 1, 4.25, "1"}, {"TO0002", 1, 9.5, "2"}});
    openQuote(id);
    // The first run: the first order refused, the second made and recorded without its approval.
    g_udtQuote.quOverCredit = true;
    g_udtQuote.quCrApproval = "SALES1";
    g_udtQuote.quCrApprPwd = "WRONG";
    g_objSession->store().refuseNext("OE0520", "insert", "The order is refused.");
    EXPECT_EQ(transfer({ui::vbYes, ui::vbOK, ui::vbOK}),
              QStringList({kQuestion, "Transferring to Sage Accpac ERP Error",
                           "Transferring to Sage Accpac ERP Error"}));
    ASSERT_EQ(orders("QWM1-%"), 1);
    // The recorded order is no longer the quote's customer's in the ERP; the next run's hand-over
    // of the first is refused.
    g_objSession->store().select("UPDATE \"OE0520\" SET \"CUSTOMER\"='1200' WHERE \"ORDNUMBER\"=?",
                                 {"QWM1-2"});
    setDefaults({{"ccDoCredit", 0}, {"mdToWMS", 1}});
    w->Load_QuoteDefaults();
    g_objSession->store().refuseNext("OE0520", "update", "The warehouse is closed.");
    EXPECT_EQ(transfer({ui::vbYes, ui::vbOK, ui::vbOK}),
              QStringList({kQuestion, "Transferring to Sage Accpac ERP Error", "Bravanto Error"}));
    EXPECT_TRUE(statusRed());
    EXPECT_NE(g_udtQuote.QuoteStatusID, quotestore::defaultsInt("qdStatusWon"));
}

// Split by expected ship date, the ERP numbering the orders: each order has its day, the
// comment names the quote, and the charges go to the quote's own day, the second group here.
TEST_P(TransferCommandTest, ShipDateSplitNamesTheQuoteAndGivesTheChargesToItsDay) {
    setDefaults({{"anUseQuoteNum", 0}, {"mdUseDLRange", 1}, {"mdEachLoc", 3}});
    w->Load_QuoteDefaults();
    const QDate early = QDate::currentDate().addDays(10);
    const QDate late = QDate::currentDate().addDays(20);
    const int id = storeQuote("QSHIP",
                              {{"FA0001", 1, 4.25, "1", late},
                               {"TO0002", 1, 9.5, "1", early},
                               {"PW0003", 1, 2.0, "1", late}},
                              {{"quDateShip", early}});
    addFreight(id);
    openQuote(id);
    const int before = allOrders();
    EXPECT_EQ(transfer({ui::vbYes}), QStringList{kQuestion});
    ASSERT_EQ(allOrders(), before + 2);
    struct Order {
        QString number;
        QDate expected;
        QString comment;
        int lines, charges;
    };
    QList<Order> made;
    QSqlQuery q = g_objSession->store().select(
        "SELECT h.\"ORDNUMBER\", h.\"EXPDATE\", h.\"COMMENT\", "
        "(SELECT COUNT(*) FROM \"OE0500\" d WHERE d.\"ORDUNIQ\"=h.\"ORDUNIQ\" AND "
        "d.\"LINETYPE\"=1), (SELECT COUNT(*) FROM \"OE0500\" d WHERE "
        "d.\"ORDUNIQ\"=h.\"ORDUNIQ\" AND d.\"LINETYPE\"=2) FROM \"OE0520\" h WHERE "
        "h.\"CUSTOMER\"='1100' ORDER BY h.\"ORDUNIQ\" DESC LIMIT 2",
        {});
    while (q.next())
        made.prepend({q.value(0).toString(),
                      QDate::fromString(q.value(1).toString(), "yyyyMMdd"), // as the ERP keeps it
                      q.value(2).toString(), q.value(3).toInt(), q.value(4).toInt()});
    ASSERT_EQ(made.size(), 2);
    EXPECT_EQ(made[0].expected, late);
    EXPECT_EQ(made[0].lines, 2);
    EXPECT_EQ(made[0].charges, 0);
    EXPECT_EQ(made[1].expected, early);
    EXPECT_EQ(made[1].lines, 1);
    EXPECT_EQ(made[1].charges, 1);
    for (const Order& o : made)
        EXPECT_EQ(o.comment, "Imported from Bravanto # QSHIP");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MultiTrans WHERE QuoteID=?", {id}).toInt(), 0);
}

// Split by location, the quote's own order takes the charges only when a line after the one
// that made that order finds it; a quote location that only the last new line has leaves them
// to the first order, as one that no line has does.
TEST_P(TransferCommandTest, LocationSplitGivesTheChargesToTheQuotesOrderWhenALaterLineFindsIt) {
    setDefaults({{"anUseQuoteNum", 1}, {"mdUseDLRange", 1}, {"mdEachLoc", 0}});
    w->Load_QuoteDefaults();
    struct Case {
        const char* number;
        QList<QuoteLine> lines;
        const char* quoteLocation;
        QString charged;
    };
    const Case cases[] = {
        {"QCH1", {{"FA0001", 1, 4.25, "1"}, {"TO0002", 1, 9.5, "2"}}, "2", "QCH1-1"},
        {"QCH2", {{"FA0001", 1, 4.25, "2"}, {"TO0002", 1, 9.5, "1"}}, "2", "QCH2-2"},
        {"QCH3",
         {{"FA0001", 1, 4.25, "1"}, {"TO0002", 1, 9.5, "2"}, {"PW0003", 1, 2.0, "1"}},
         "2",
         "QCH3-2"},
        {"QCH4", {{"FA0001", 1, 4.25, "1"}, {"TO0002", 1, 9.5, "2"}}, "3", "QCH4-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const int id = storeQuote(c.number, c.lines, {{"quLocation", c.quoteLocation}});
        addFreight(id);
        openQuote(id);
        EXPECT_EQ(transfer({ui::vbYes}), QStringList{kQuestion});
        QStringList charged;
        QSqlQuery q = g_objSession->store().select(
            "SELECT h.\"ORDNUMBER\" FROM \"OE0520\" h JOIN \"OE0500\" d ON "
            "d.\"ORDUNIQ\"=h.\"ORDUNIQ\" WHERE d.\"LINETYPE\"=2 AND h.\"ORDNUMBER\" LIKE ?",
            {QString(c.number) + "-%"});
        while (q.next())
            charged << q.value(0).toString().trimmed();
        EXPECT_EQ(orders(QString(c.number) + "-%"), 2);
        EXPECT_EQ(charged, QStringList{c.charged});
        g_udtQuote = bvQuoteInformation();
    }
}

// The log tells the run in its order: the addresses are fetched, then the orders are formed, then
// sent; the lines of forming come after the quote's own header line, never before it.
TEST_P(TransferCommandTest, TheLogTellsTheAddressesBeforeTheOrdersFormed) {
    setDefaults({{"anUseQuoteNum", 1}, {"mdUseDLRange", 1}, {"mdEachLoc", 0}});
    w->Load_QuoteDefaults();
    clearLogs();
    const int id = storeQuote("QLOG1", {{"FA0001", 1, 4.25, "1"}, {"TO0002", 1, 9.5, "2"}});
    openQuote(id);
    EXPECT_EQ(transfer({ui::vbYes}), QStringList{kQuestion});
    const QString log = lastLog();
    const QStringList order{"Transferring Quote QLOG1.",
                            "Fetching Bill To and Ship To information.",
                            "2 possible orders to transfer.", "Orders split by Location.",
                            "Beginning transfer of Orders..."};
    qsizetype at = -1;
    for (const QString& line : order) {
        const qsizetype next = log.indexOf(line);
        EXPECT_GT(next, at) << line.toStdString() << "\n" << log.toStdString();
        at = next;
    }
    EXPECT_EQ(log.count("2 possible orders to transfer."), 1);
    EXPECT_EQ(orders("QLOG1-%"), 2);
}

// Lines without their own split value (no location, no expected ship date) ship with the quote's
// and go in the quote's own order, which is named and recorded like any other: a run that fails
// to record its orders is recorded by the next one, without another order. With no value on the
// quote either, such lines stop the transfer before anything is sent.
TEST_P(TransferCommandTest, LinesWithoutTheirSplitValueGoInTheQuotesOrder) {
    const QDate early = QDate::currentDate().addDays(10);
    const QDate late = QDate::currentDate().addDays(20);
    struct Case {
        const char* name;
        int eachLoc;
        QList<QuoteLine> lines;
        QVariantMap quote;
        QStringList orders;
        QList<QStringList> items; // of each order
    };
    const Case cases[] = {
        {"ship date",
         3,
         {{"FA0001", 1, 4.25, "1", early},
          {"TO0002", 1, 9.5, "1", runtime::missingDate()},
          {"PW0003", 1, 2.0, "1"},
          {"EL0015", 1, 10.01, "1", late}},
         {{"quDateShip", late}},
         {"QND1-" + early.toString("yyyyMMdd"), "QND1-" + late.toString("yyyyMMdd")},
         {{"FA0001"}, {"TO0002", "PW0003", "EL0015"}}},
        {"location",
         0,
         {{"FA0001", 1, 4.25, "1"}, {"TO0002", 1, 9.5, nullptr}, {"PW0003", 1, 2.0, "2"}},
         {{"quLocation", "2"}},
         {"QND2-1", "QND2-2"},
         {{"FA0001"}, {"TO0002", "PW0003"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setDefaults({{"anUseQuoteNum", 1}, {"mdUseDLRange", 1}, {"mdEachLoc", c.eachLoc}});
        w->Load_QuoteDefaults();
        const QString number = c.orders[0].section('-', 0, 0);
        const int id = storeQuote(number, c.lines, c.quote);
        openQuote(id);
        refuseQuoteUpdatesOf("quDateTransfer");
        EXPECT_EQ(transfer({ui::vbYes, ui::vbOK, ui::vbOK, ui::vbOK, ui::vbOK}),
                  QStringList({kQuestion, "Bravanto Error", "Order Not Recorded", "Bravanto Error",
                               "Order Not Recorded"}));
        EXPECT_EQ(orders(number + "-%"), 2);
        cnn().execute("DROP TRIGGER refuse_update" +
                      QString(engine() == Engine::PostgreSQL ? " ON Quote" : ""));
        if (engine() == Engine::PostgreSQL) cnn().execute("DROP FUNCTION refuse_update()");

        EXPECT_EQ(transfer({ui::vbYes}), QStringList{kQuestion});
        EXPECT_FALSE(statusRed());
        EXPECT_EQ(orders(number + "-%"), 2);
        for (int i = 0; i < c.orders.size(); ++i)
            EXPECT_EQ(orderItems(c.orders[i]), c.items[i]) << c.orders[i].toStdString();
        EXPECT_EQ(transfer::intent::madeNumbers(transfer::intent::Kind::Order, id), c.orders);
        EXPECT_EQ(scalar("SELECT quComplete FROM Quote WHERE QuoteID=?", {id}).toInt(), 1);
        EXPECT_EQ(g_udtQuote.QuoteStatusID, quotestore::defaultsInt("qdStatusWon"));
        g_udtQuote = bvQuoteInformation();
    }

    setDefaults({{"mdEachLoc", 0}});
    w->Load_QuoteDefaults();
    openQuote(storeQuote("QND3", {{"FA0001", 1, 4.25, "1"}, {"TO0002", 1, 9.5, nullptr}},
                         {{"quLocation", ""}}));
    clearLogs();
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbYes).answer(ui::vbOK);
    w->mnuFileTransfer->trigger();
    ASSERT_EQ(boxes.boxes().size(), 2);
    EXPECT_EQ(boxes.boxes()[1].title, "Location Missing");
    EXPECT_TRUE(boxes.boxes()[1].prompt.contains("The detail line 2 has no Location"))
        << boxes.boxes()[1].prompt.toStdString();
    EXPECT_EQ(orders("QND3%"), 0);
    EXPECT_TRUE(statusRed()) << w->pdsMain->panel(1)->text().toStdString();
    EXPECT_TRUE(lastLog().contains("Transfer aborted."));
}

// An own item's line takes the quote's location, none when the quote has none. A line without
// a location in an order without one stops the transfer before anything reaches the ERP: the
// box names the line, the own item is neither made in the ERP nor marked exported, and no order
// number is taken. With the quote's location typed in, the next transfer makes the order and
// the item, each once.
TEST_P(TransferCommandTest, ALineWithoutALocationStopsTheTransferBeforeTheErp) {
    const struct {
        const char* name;
        int ranges; // mdUseDLRange
    } cases[] = {{"one order", 0}, {"one location range", 1}};
    const auto nextNumber = [&] {
        return erpScalar("SELECT \"VALUE\" FROM \"ERPSETTINGS\" WHERE \"NAME\"='NEXT.ORDER'");
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setDefaults({{"mdUseDLRange", c.ranges}, {"mdEachLoc", 1}});
        cnn().execute("DELETE FROM DLocRange");
        if (c.ranges)
            addRow("DLocRange", {{"RName", "ALL"}, {"RStart", ""}, {"REnd", "9"}, {"RType", 0}});
        w->Load_QuoteDefaults();
        const QString own = QString("OWNLOC%1").arg(++n);
        const QByteArray ownItem = own.toLatin1();
        const int item = addOwnItem(own, "Own clamp", {{"CAD", 6}});
        const int id = storeQuote(QString("QLOC%1").arg(n),
                                  {{"FA0001", 1, 4.25, "1"}, {ownItem, 2, 6, nullptr, {}, item}},
                                  {{"quLocation", ""}});
        openQuote(id);
        const int before = allOrders();
        const QVariant number = nextNumber();
        clearLogs();
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbYes).answer(ui::vbOK);
        w->mnuFileTransfer->trigger();
        ASSERT_EQ(bvtest::boxTitles(boxes), (QStringList{kQuestion, "Location Missing"}));
        EXPECT_TRUE(boxes.boxes()[1].prompt.startsWith("The detail line 2 has no Location"))
            << boxes.boxes()[1].prompt.toStdString();
        EXPECT_EQ(erpCount("ICITEM", "\"ITEMNO\"=?", {own}), 0);
        EXPECT_EQ(scalar("SELECT Exported FROM Items WHERE ItemID=?", {item}).toInt(), 0);
        EXPECT_EQ(allOrders(), before);
        EXPECT_EQ(nextNumber(), number);
        EXPECT_TRUE(statusRed());
        EXPECT_TRUE(lastLog().contains("Transfer aborted."));

        w->lmeLocation->setFocus();
        QTest::keyClicks(w->lmeLocation, "1");
        QTest::keyClick(w->lmeLocation, Qt::Key_Tab);
        EXPECT_EQ(transfer({ui::vbYes}), QStringList{kQuestion});
        const QString order = quoteColumn(id, "quACCPACNum");
        EXPECT_EQ(orderItems(order), (QStringList{"FA0001", own}));
        EXPECT_EQ(erpCount("ICITEM", "\"ITEMNO\"=?", {own}), 1);
        EXPECT_EQ(erpScalar("SELECT d.\"LOCATION\" FROM \"OE0500\" d JOIN \"OE0520\" h ON "
                            "h.\"ORDUNIQ\"=d.\"ORDUNIQ\" WHERE h.\"ORDNUMBER\"=? AND d.\"ITEM\"=?",
                            {order, own})
                      .toString()
                      .trimmed(),
                  "1");
        g_udtQuote = bvQuoteInformation();
    }
}

// A customer recorded exported whose quotes still name the own customer, as an export stopped
// between its mark and the move of its quotes left it before the two were one: the transfer of
// one of them moves them all to the ERP customer, whose order it makes, and exports nothing.
TEST_P(TransferCommandTest, AQuoteOfAnExportedOwnCustomerGoesToTheErpCustomer) {
    const int customer = addOwnCustomer("OWNHALF", "Half Moved Lumber");
    {
        adodb::Recordset row = rows("Customer", "CustomerID", customer);
        adodb::Recordset none;
        ASSERT_TRUE(modGeneral::Export_CustomerDetails(row, none));
    }
    const QVariantMap own{{"CustFrom", 1}, {"CustomerID", customer}, {"AccPacID", ""}};
    const int mine = storeQuote("QHALF1", {{"FA0001", 1, 4.25}}, own);
    const int other = storeQuote("QHALF2", {{"FA0001", 2, 4.25}}, own);
    openQuote(mine);
    EXPECT_EQ(transfer({ui::vbYes}), QStringList{kQuestion});
    const QString order = quoteColumn(mine, "quACCPACNum");
    EXPECT_EQ(orderField(order, "CUSTOMER").toString().trimmed(), "OWNHALF");
    EXPECT_EQ(erpCount("AR0024", "\"IDCUST\"=?", {"OWNHALF"}), 1);
    for (const int id : {mine, other}) {
        EXPECT_EQ(quoteColumn(id, "CustFrom"), "0");
        EXPECT_EQ(quoteColumn(id, "AccPacID"), "OWNHALF");
    }
    EXPECT_EQ(w->cboFrom->currentIndex(), 0);
    EXPECT_FALSE(lastLog().contains("Transfer for BV Customer")) << lastLog().toStdString();
}

// A quote of an own customer without lines: the customer goes to the ERP, then the missing lines
// stop the run, which did not fail: no red status, and the log goes where the company keeps none.
TEST_P(TransferCommandTest, AQuoteWithoutLinesStopsAfterItsOwnCustomerWithoutFailing) {
    report("DeleteLog", "1");
    const int customer = addOwnCustomer("OWNBARE", "Bare Lumber");
    const int id = storeQuote("QBARE", {}, {{"CustFrom", 1}, {"CustomerID", customer}});
    openQuote(id);
    clearLogs();
    EXPECT_EQ(transfer({ui::vbYes, ui::vbOK}), QStringList({kQuestion, "Required Items Missing"}));
    EXPECT_EQ(erpCount("AR0024", "\"IDCUST\"=?", {"OWNBARE"}), 1);
    EXPECT_EQ(orders("QBARE%"), 0);
    EXPECT_FALSE(statusRed());
    EXPECT_TRUE(logs().isEmpty());
}

// With quantities to verify, an ERP item line short of stock goes out short while an own item
// goes whole: the quote keeps what the own item was sent, its back order owes none of it, and
// the back-order report, exported from the quote window's Reports menu, lists only the short
// line.
TEST_P(TransferCommandTest, AnOwnItemGoesWholeAndIsNoBackOrder) {
    setDefaults({{"anUseQuoteNum", 1}, {"mdQtyVerify", 1}, {"mdBackOrder", 1}});
    w->Load_QuoteDefaults();
    // More than the 136 on hand.
    const int id = storeQuote("QOWNBO", {{"FA0001", 150, 4.25}});
    addRow("Details", {{"QuoteID", id},
                       {"Line", 20},
                       {"deDType", 20},
                       {"deIType", 31},
                       {"ItemID", addOwnItem("OWNSAW", "Own saw", {{"CAD", 20}})},
                       {"APItem", "OWNSAW"},
                       {"deQuantity", 2},
                       {"deQuotedPrice", 20},
                       {"deLocation", "1"},
                       {"deUofM", "EA"},
                       {"dePriceList", "RETAIL"},
                       {"deTaxClass1", "1"},
                       {"deTaxClass2", "1"}});
    openQuote(id);
    EXPECT_EQ(transfer({ui::vbYes}), QStringList{kQuestion});
    ASSERT_EQ(orders("QOWNBO"), 1);
    // The window numbers the lines anew when it saves them before the transfer.
    const auto stored = [&](const char* item) {
        return scalar("SELECT deQtyTransfer FROM Details WHERE QuoteID = ? AND APItem = ?",
                      {id, item});
    };
    ASSERT_TRUE(stored("FA0001").isValid());
    EXPECT_LT(stored("FA0001").toDouble(), 150) << "the ERP item line went out short";
    EXPECT_EQ(stored("OWNSAW").toDouble(), 2) << "the own item was sent whole";
    const QVariant backOrder = scalar("SELECT QuoteID FROM Quote WHERE quBOfor = ?", {id});
    ASSERT_TRUE(backOrder.isValid());
    EXPECT_EQ(
        scalar("SELECT APItem FROM Details WHERE QuoteID = ?", {backOrder}).toString().trimmed(),
        "FA0001");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Details WHERE QuoteID = ?", {backOrder}).toInt(), 1);

    QTemporaryDir exports;
    report("Export", exports.path());
    report("Format", "0");
    w->mnuReportSub[9]->trigger();
    bvreport::frmReport* reports = bvreport::frmReport::openInstance();
    ASSERT_NE(reports, nullptr);
    reports->lstReports->setCurrentRow(0);
    reports->lstReports_Click();
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbOK);
    QTest::mouseClick(
        reports->tlbReport->widgetForAction(reports->tlbReport->findChild<QAction*>("Export")),
        Qt::LeftButton);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].title, "Export Successful");
    const QString text = pdfText(boxes.boxes()[0].prompt.section('\n', -1).trimmed());
    EXPECT_TRUE(text.contains("FA-0001")) << text.toStdString();
    EXPECT_FALSE(text.contains("OWNSAW")) << text.toStdString();
    delete reports;
}

// An own item whose units cannot be read is not exported: the database box tells why, and the
// transfer stops with its failure on the status bar before anything goes to the ERP.
TEST_P(TransferCommandTest, AnOwnItemThatCannotBeReadStopsTheTransfer) {
    setDefaults({{"anUseQuoteNum", 1}});
    w->Load_QuoteDefaults();
    const int id = storeQuote("QOWNREAD", {{"FA0001", 1, 4.25}});
    const int item = addOwnItem("OWNREAD", "Own rasp", {{"CAD", 20}});
    addRow("Details", {{"QuoteID", id},
                       {"Line", 20},
                       {"deDType", 20},
                       {"deIType", 31},
                       {"ItemID", item},
                       {"APItem", "OWNREAD"},
                       {"deQuantity", 1},
                       {"deQuotedPrice", 20},
                       {"deLocation", "1"},
                       {"deUofM", "EA"},
                       {"dePriceList", "RETAIL"}});
    openQuote(id);
    cnn().execute("ALTER TABLE IUnits RENAME TO IUnitsGone");
    const QStringList boxes = transfer({ui::vbYes, ui::vbOK, ui::vbOK});
    cnn().execute("ALTER TABLE IUnitsGone RENAME TO IUnits");
    ASSERT_GE(boxes.size(), 2);
    EXPECT_EQ(boxes[0], kQuestion);
    EXPECT_TRUE(boxes[1].contains("Error")) << boxes[1].toStdString();
    EXPECT_EQ(orders("QOWNREAD"), 0);
    EXPECT_EQ(erpCount("ICITEM", "\"ITEMNO\"='OWNREAD'", {}), 0);
    EXPECT_TRUE(statusRed());
    EXPECT_TRUE(lastLog().contains("because an Item export failed")) << lastLog().toStdString();
}

// The currency of each price record the item export makes, in the order made.
class ExportedPriceCurrencies final : public erp::TraceObserver {
public:
    void called(const erp::TraceCall& call) override {
        if (call.kind != erp::TraceCall::Kind::Put || !call.view || call.view->viewId() != "IC0480")
            return;
        if (call.text == "CURRENCY") m_currency = call.value.toString().trimmed();
        if (call.text == "DESC") currencies << m_currency; // only the export names a price
    }
    QStringList currencies;

private:
    QString m_currency;
};

// The own item is read as the engine gives it: on the server through the setup's functions,
// which give an item's prices by currency; on the embedded engine as they were stored.
TEST_P(TransferCommandTest, AnOwnItemIsReadAsTheEnginesReaderGivesIt) {
    setDefaults({{"anUseQuoteNum", 1}});
    w->Load_QuoteDefaults();
    const int item = addOwnItem("OWNPRICE", "Own plane", {{"USD", 30}, {"CAD", 20}});
    const int id = storeQuote("QOWNPRICE", {{"OWNPRICE", 1, 20, "1", {}, item}});
    openQuote(id);
    ExportedPriceCurrencies trace;
    g_objSession->setTraceObserver(&trace);
    EXPECT_EQ(transfer({ui::vbYes}), QStringList{kQuestion});
    g_objSession->setTraceObserver(nullptr);
    EXPECT_EQ(orders("QOWNPRICE"), 1);
    EXPECT_EQ(trace.currencies, engine() == Engine::PostgreSQL ? QStringList({"CAD", "USD"})
                                                               : QStringList({"USD", "CAD"}));
}

// The own customer's older-scheme rows that cannot be read are no rows to check: the check says
// so in the general box, and the customer goes to the ERP without them.
TEST_P(TransferCommandTest, OwnCustomerRowsThatCannotBeReadAreReportedByTheCheck) {
    setRelease("AR", "52A");
    setDefaults({{"anUseQuoteNum", 1}, {"mdOptFieldsAR", 1}});
    w->Load_QuoteDefaults();
    const int customer = addOwnCustomer("OWNROWS", "Rowless Lumber");
    const int id =
        storeQuote("QOWNROWS", {{"FA0001", 1, 4.25}}, {{"CustFrom", 1}, {"CustomerID", customer}});
    openQuote(id);
    cnn().execute("ALTER TABLE OptionalAR52 RENAME TO OptionalAR52Gone");
    ui::ScriptedResponder boxes;
    for (int n = 0; n < 4; ++n)
        boxes.answer(n == 0 ? ui::vbYes : ui::vbOK);
    w->mnuFileTransfer->trigger();
    cnn().execute("ALTER TABLE OptionalAR52Gone RENAME TO OptionalAR52");
    EXPECT_TRUE(
        boxes.prompts().join("\n").contains("In Procedure: modGenaral.Still_RequireOptional52."))
        << boxes.prompts().join("\n---\n").toStdString();
    EXPECT_EQ(erpCount("AR0024", "\"IDCUST\"=?", {"OWNROWS"}), 1);
    EXPECT_EQ(orders("QOWNROWS"), 1);
}

// The days that stand for "no date" go to the ERP as its blank date, on the lines and on the
// order; a real day goes as it is.
TEST_P(TransferCommandTest, NoDateReachesTheErpAsADate) {
    setDefaults({{"anUseQuoteNum", 1}});
    w->Load_QuoteDefaults();
    const QDate day = QDate::currentDate().addDays(10);
    openQuote(storeQuote("QNODAY",
                         {{"FA0001", 1, 4.25, "1", day},
                          {"TO0002", 1, 9.5, "1", runtime::noDate()},
                          {"PW0003", 1, 2.0, "1", runtime::missingDate()},
                          {"EL0015", 1, 10.01, "1"}},
                         {{"quDateShip", runtime::missingDate()}}));
    ASSERT_EQ(transfer({ui::vbYes}), QStringList{kQuestion});
    ASSERT_EQ(orders("QNODAY"), 1);
    // The ERP keeps a day as the number yyyymmdd, its blank date as 0.
    QStringList sent;
    QSqlQuery q = g_objSession->store().select(
        "SELECT d.\"ITEM\", d.\"EXPDATE\" FROM \"OE0500\" d JOIN \"OE0520\" h ON "
        "h.\"ORDUNIQ\"=d.\"ORDUNIQ\" WHERE h.\"ORDNUMBER\"='QNODAY' AND d.\"LINETYPE\"=1 "
        "ORDER BY d.\"LINENUM\"",
        {});
    while (q.next())
        sent << q.value(0).toString().trimmed() + " " + q.value(1).toString();
    EXPECT_EQ(
        sent.join(", ").toStdString(),
        ("FA0001 " + day.toString("yyyyMMdd") + ", TO0002 0, PW0003 0, EL0015 0").toStdString());
    EXPECT_EQ(orderField("QNODAY", "EXPDATE").toLongLong(), 0);
}

// Before such lines went in the quote's order, a run sent them in an order without a name that it
// could not record. The next transfer records that order and sends only the other lines.
TEST_P(TransferCommandTest, AnEarlierUnnamedOrderOfLinesWithoutLocationIsRecorded) {
    setDefaults({{"anUseQuoteNum", 1}});
    w->Load_QuoteDefaults();
    openQuote(storeQuote("QLEG0", {{"TO0002", 1, 9.5, nullptr}}));
    EXPECT_EQ(transfer({ui::vbYes}), QStringList{kQuestion});
    ASSERT_EQ(orders("QLEG0"), 1);

    setDefaults({{"mdUseDLRange", 1}, {"mdEachLoc", 0}});
    w->Load_QuoteDefaults();
    const int id = storeQuote(
        "QLEG", {{"FA0001", 1, 4.25, "1"}, {"TO0002", 1, 9.5, nullptr}, {"PW0003", 1, 2.0, "2"}},
        {{"quLocation", "2"}});
    transfer::intent::write(transfer::intent::Kind::Order, id, QString(), "QLEG0", "1100");
    openQuote(id);
    clearLogs();
    EXPECT_EQ(transfer({ui::vbYes}), QStringList{kQuestion});
    EXPECT_FALSE(statusRed());
    EXPECT_EQ(orders("QLEG%"), 3);
    EXPECT_EQ(orderItems("QLEG0"), QStringList{"TO0002"});
    EXPECT_EQ(orderItems("QLEG-1"), QStringList{"FA0001"});
    EXPECT_EQ(orderItems("QLEG-2"), QStringList{"PW0003"});
    EXPECT_EQ(transfer::intent::madeNumbers(transfer::intent::Kind::Order, id),
              QStringList({"QLEG0", "QLEG-1", "QLEG-2"}));
    EXPECT_EQ(scalar("SELECT quComplete FROM Quote WHERE QuoteID=?", {id}).toInt(), 1);
    EXPECT_TRUE(lastLog().contains("Order QLEG0 was made by an earlier transfer"));
}

// Split by location range: one range is one order of every item line, with no name; with more
// ranges a line outside them all stops the transfer; the quote's charges go with an order that
// is made, also when the quote's own range holds no line.
TEST_P(TransferCommandTest, LocationRangeSplits) {
    setDefaults({{"anUseQuoteNum", 1}, {"mdUseDLRange", 1}, {"mdEachLoc", 1}});
    w->Load_QuoteDefaults();
    struct Range {
        const char* name;
        const char* start;
        const char* end;
    };
    struct Case {
        const char* number;
        QList<Range> ranges;
        const char* quoteLocation;
        QStringList boxes;
        QStringList orders; // with their item and charge lines below
        QList<QStringList> items;
        QList<int> charges;
    };
    const Case cases[] = {
        {"QRG1", {{"LOW", "1", "1"}}, "1", {kQuestion}, {"QRG1"}, {{"FA0001", "TO0002"}}, {1}},
        {"QRG2",
         {{"LOW", "1", "1"}, {"HIGH", "2", "2"}},
         "1",
         {kQuestion, "Detail Lines Outside the Ranges"},
         {},
         {},
         {}},
        {"QRG3",
         {{"LOW", "1", "3"}, {"HIGH", "4", "5"}},
         "4",
         {kQuestion},
         {"QRG3-LOW"},
         {{"FA0001", "TO0002"}},
         {1}},
    };
    const auto charges = [&](const QString& number) {
        return erpScalar("SELECT COUNT(*) FROM \"OE0500\" d JOIN \"OE0520\" h ON "
                         "h.\"ORDUNIQ\"=d.\"ORDUNIQ\" WHERE h.\"ORDNUMBER\"=? AND "
                         "d.\"LINETYPE\"=2",
                         {number})
            .toInt();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        cnn().execute("DELETE FROM DLocRange");
        for (const Range& r : c.ranges)
            addRow("DLocRange",
                   {{"RName", r.name}, {"RStart", r.start}, {"REnd", r.end}, {"RType", 0}});
        const int id = storeQuote(c.number, {{"FA0001", 1, 4.25, "1"}, {"TO0002", 1, 9.5, "3"}},
                                  {{"quLocation", c.quoteLocation}});
        addFreight(id);
        openQuote(id);
        EXPECT_EQ(c.orders.isEmpty() ? transfer({ui::vbYes, ui::vbOK}) : transfer({ui::vbYes}),
                  c.boxes);
        EXPECT_EQ(orders(QString(c.number) + "%"), c.orders.size());
        for (int i = 0; i < c.orders.size(); ++i) {
            EXPECT_EQ(orderItems(c.orders[i]), c.items[i]) << c.orders[i].toStdString();
            EXPECT_EQ(charges(c.orders[i]), c.charges[i]) << c.orders[i].toStdString();
        }
        EXPECT_EQ(scalar("SELECT quComplete FROM Quote WHERE QuoteID=?", {id}).toInt(),
                  c.orders.isEmpty() ? 0 : 1);
        g_udtQuote = bvQuoteInformation();
    }
}

// After the transfer the confirmation comes before the picking slips, whichever prints them; a
// blank report setting prints nothing and counts as printed; a document not printed is offered
// in the menu; a failed document leaves the quote as the transfer saved it.
TEST_P(TransferCommandTest, OrderDocuments) {
    setDefaults({{"anUseQuoteNum", 1},
                 {"mdUseAPConfirm", 2},
                 {"mdAPConfirmRpt", "OECONF01.RPT"},
                 {"mdUseAPPickSlip", 1},
                 {"mdAutoPS", 1}});
    report("PickingSlip", "");
    w->Load_QuoteDefaults();
    w->mnuFilePrintOrder->menuAction()->setVisible(true);
    w->mnuFilePrintOrderPickSlip->setVisible(true);
    w->mnuFilePrintOrderPickSlip->setEnabled(false);
    openQuote(storeQuote("QDOC1", {{"FA0001", 1, 4.25}}));
    clearLogs();
    EXPECT_EQ(transfer({ui::vbYes}), QStringList{kQuestion});
    const QString log = lastLog();
    const qsizetype confirmation = log.indexOf("Order Confirmation report has been printed.");
    const qsizetype slips = log.indexOf("Order Picking Slip report(s) has been printed.");
    EXPECT_GE(confirmation, 0) << log.toStdString();
    EXPECT_GT(slips, confirmation) << log.toStdString();
    EXPECT_FALSE(log.contains("** ERROR **"));
    EXPECT_FALSE(statusRed());
    EXPECT_TRUE(w->mnuFilePrintOrderPickSlip->isEnabled());
    {
        // From the menu too: nothing to print, nothing to say.
        ui::ScriptedResponder none;
        w->mnuFilePrintOrderPickSlip->trigger();
        EXPECT_TRUE(none.boxes().isEmpty());
    }

    // The ERP's picking slip without its report fails; the quote is not read back.
    setDefaults({{"mdUseAPPickSlip", 2}, {"mdAPPickSlipRpt", ""}});
    w->Load_QuoteDefaults();
    const int id = storeQuote("QDOC2", {{"FA0001", 1, 4.25}});
    openQuote(id);
    // Shown until the quote is read back.
    w->lblMain[4]->setText("as opened");
    clearLogs();
    EXPECT_EQ(transfer({ui::vbYes}), QStringList{kQuestion});
    EXPECT_TRUE(lastLog().contains("Order Picking Slip report(s) received an error"));
    EXPECT_TRUE(statusRed());
    EXPECT_EQ(quoteColumn(id, "quACCPACNum"), "QDOC2");
    EXPECT_EQ(w->lblMain[4]->text(), "as opened");
}

// Printed from the menu, the confirmation and the picking slips read their printed flags back:
// a printed document is ticked and offered again only where the company allows reprints.
TEST_P(TransferCommandTest, APrintedDocumentIsTickedAndOfferedAgainOnlyWhereAllowed) {
    report("Confirmation", "");
    report("PickingSlip", "");
    w->mnuFilePrintOrder->menuAction()->setVisible(true);
    const struct {
        bool printed;
        int reprint;
        bool offered;
    } cases[] = {{false, 0, true}, {true, 0, false}, {true, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("printed %1 reprint %2").arg(c.printed).arg(c.reprint).toStdString());
        setDefaults({{"mdOCReprint", c.reprint}, {"mdPSReprint", c.reprint}});
        const int id =
            storeQuote(QString("QPR%1%2").arg(c.printed).arg(c.reprint), {{"FA0001", 1, 4.25}});
        openQuote(id);
        cnn().execute("UPDATE Quote SET quPrConfirm = ?, quPrPickSlip = ? WHERE QuoteID = ?",
                      {int(c.printed), int(c.printed), id});
        for (QAction* entry : {w->mnuFilePrintOrderConfirm, w->mnuFilePrintOrderPickSlip}) {
            entry->setVisible(true);
            entry->setEnabled(true);
            ui::ScriptedResponder none;
            entry->trigger();
            EXPECT_TRUE(none.boxes().isEmpty());
            EXPECT_EQ(entry->isEnabled(), c.offered) << entry->text().toStdString();
        }
        EXPECT_EQ(w->chkConfirm->isChecked(), c.printed);
        EXPECT_EQ(w->chkPickSlip->isChecked(), c.printed);
        EXPECT_EQ(g_udtQuote.quPrConfirm, c.printed);
        EXPECT_EQ(g_udtQuote.quPrPickSlip, c.printed);
    }
}

BV_INSTANTIATE_ENGINES(TransferCommandTest);

} // namespace
} // namespace bvtest
