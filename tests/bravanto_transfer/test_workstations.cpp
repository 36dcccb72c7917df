// Two workstations on one quote database: this test's window is one, a child process signed on
// to the same databases is the other. A quote becomes one ERP order whatever the two do, a
// transferred quote stays transferred, and no save undoes another without a box.
#include "TransferWindowFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/customerwindow/frmCustomer.h"
#include "bravanto/detaileditor/frmDetails.h"
#include "bravanto/itemwindow/frmItem.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/QuoteStore.h"
#include "bravanto/shell/modGeneral_settings.h"
#include "bravanto/sidewindows/frmDetComIn.h"
#include "bravanto/sidewindows/frmExpire.h"
#include "bravanto/transfer/ErpIntent.h"
#include "bravanto/transfer/frmAutoTransfer.h"

#include "editbox/TeskEditbox.h"
#include "platform/erpsim/Store.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/StatusBar.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

const char kOtherDesk[] = "QuoteWorkstation.DISABLED_DoesItsJob";
const QString kQuestion = "Quote Ready to Transfer";
// What a workstation says when the other one transferred, is transferring, or changed a quote.
const QStringList kRefusals = {"Quote Already Transferred", "Quote Being Transferred",
                               "Quote Changed on Another Workstation"};
constexpr int kQuantity = 6;    // the detail grid's quantity column
constexpr int kDescription = 5; // and its description column

// Chooses a rejected quote's reason in the quote window's list, as a user does.
void chooseReason(frmMain& w, int index) {
    w.sstMain->setCurrentIndex(7);
    w.cboReason->setCurrentIndex(index);
    emit w.cboReason->activated(index);
}

// Types into a cell of the quote window's detail grid and leaves it, as a user does.
bool typeLine(frmMain& w, int row, const QString& text, int column = kDescription) {
    ui::GridEditor& editor = *w.m_detailEditor;
    if (!editor.editCell(row, column)) return false;
    editor.editor()->setText(text);
    return editor.commit();
}

// The other workstation: signed on as the tests' program is, it opens the quote of its job in
// its own quote window and transfers it, or changes a line and saves it, or exports the own
// customer of its job from its customer window, or removes the charge of the job's line ("do
// uncharge"), or chooses the rejected quote's reason of that index and saves ("do reason"), or
// types the text after the PO number and saves ("do po"); it
// says the titles of the boxes it met; or it deletes the quotes the parent names one at a time
// ("do delete"), or the own customer ("customer") or item ("item") of its job from that record's
// window ("do delete-own"). "column" is the grid column it types into (the description when not
// given); "answers" are its answers to the boxes that ask, in order ("yes" or "ok"); "wait" makes
// it wait for the parent's word first; "stop" puts a stop in its run (at the ERP's insert of the
// order, at the record of the order on the quote, or "erp:TABLE" at the ERP's insert into that
// table, "quote:TABLE.COLUMN" at the write of that column), "pause" makes an ERP stop wait for the
// parent instead of ending the program; "hold quota" holds it as it writes a quota period's used
// amount.
TEST(QuoteWorkstation, DISABLED_DoesItsJob) {
    bvtest::WorkstationProcess desk;
    ASSERT_TRUE(desk.started());
    g_bolMultiCurrIC = true;
    const QMap<QString, QString> releases = currentSession().store().releases();
    g_strVersionAR = releases.value("AR");
    g_strVersionIC = releases.value("IC");
    g_strVersionOE = releases.value("OE");
    g_rsDefaults.open("SELECT * FROM Defaults", quoteConnection(), adodb::LockType::Optimistic);
    g_bolTransferAllow = true;
    settings::saveSetting(modGeneral::kAppName, "ConnectInfo", "AutoCalc", "False");
    // Boxes nobody asked for are answered harmlessly and said to the parent, not failed here.
    ui::ScriptedResponder::setFailureHandler([](const QString&) {});
    {
        auto w = std::make_unique<frmMain>();
        w->Load_QuoteDefaults();
        w->resize(1000, 600);
        w->show();
        const QString job = desk.value("do");
        if (job != "export-customer" && job != "delete-own") {
            const int id = desk.value("quote").toInt();
            w->Get_QuoteInfo(true, id, QString());
            ASSERT_EQ(g_udtQuote.QuoteID, id);
        }
        const QString stop = desk.value("stop");
        const bool pause = desk.value("pause") == "yes";
        if (stop == "insert") bvtest::WorkstationProcess::stopAtErpInsert("OE0520", pause);
        if (stop == "record") bvtest::WorkstationProcess::stopAtQuoteWrite("Quote", "quACCPACNum");
        if (stop.startsWith("erp:"))
            bvtest::WorkstationProcess::stopAtErpInsert(stop.mid(4), pause);
        if (stop.startsWith("quote:"))
            bvtest::WorkstationProcess::stopAtQuoteWrite(stop.mid(6).section('.', 0, 0),
                                                         stop.section('.', 1));
        if (desk.value("hold") == "quota")
            bvtest::WorkstationProcess::holdAtQuoteWrite("CustQuota", "qaUsed");
        if (desk.value("wait") == "go") {
            bvtest::WorkstationProcess::say("READY");
            ASSERT_EQ(bvtest::WorkstationProcess::hear(), "go");
        }
        ui::ScriptedResponder boxes;
        for (const QString& a : desk.value("answers").split(',', Qt::SkipEmptyParts))
            boxes.answer(a == "yes" ? ui::vbYes : ui::vbOK);
        if (job == "transfer") {
            w->mnuFileTransfer->trigger();
        } else if (job == "delete") {
            // Deletes each quote the parent names, as a user does, until told "end".
            for (QString quote = bvtest::WorkstationProcess::hear(); quote != "end";
                 quote = bvtest::WorkstationProcess::hear()) {
                w->Get_QuoteInfo(true, quote.toInt(), QString());
                boxes.answer(ui::vbYes);
                w->mnuFileDelete->trigger();
                bvtest::WorkstationProcess::say("DELETED " + quote);
            }
        } else if (job == "export-customer") {
            frmCustomer customers;
            customers.m_lngCustID = desk.value("customer").toInt();
            customers.show();
            QApplication::processEvents();
            customers.mnuFileSub[6]->trigger();
        } else if (job == "delete-own") {
            // Deletes the own customer or item of the job from its window, as a user does.
            boxes.answer(ui::vbYes);
            if (!desk.value("item").isEmpty()) {
                frmItem items;
                items.show();
                items.Get_ItemInfo(true, desk.value("item").toInt(), 0);
                items.mnuFileSub[6]->trigger();
            } else {
                frmCustomer customers;
                customers.m_lngCustID = desk.value("customer").toInt();
                customers.show();
                QApplication::processEvents();
                customers.mnuFileSub[2]->trigger();
            }
        } else if (job == "uncharge") {
            w->showPage(2);
            w->msfgCharge->setCurrentCell(desk.value("line").toInt(), 1);
            w->mnuPopMiscSub[2]->trigger();
        } else if (job == "reason") {
            chooseReason(*w, desk.value("line").toInt());
            w->mnuFileSave->trigger();
        } else if (job == "po") {
            w->txtPONumber->setFocus();
            QTest::keyClick(w->txtPONumber, Qt::Key_End); // the box selects its text on entry
            QTest::keyClicks(w->txtPONumber, desk.value("text"));
            w->mnuFileSave->trigger();
        } else {
            const QString column = desk.value("column");
            ASSERT_TRUE(typeLine(*w, desk.value("line").toInt(), desk.value("text"),
                                 column.isEmpty() ? kDescription : column.toInt()));
            w->mnuFileSave->trigger();
        }
        bvtest::WorkstationProcess::say("BOXES " + bvtest::boxTitles(boxes).join('|'));
        bvtest::WorkstationProcess::say("ORDER " + g_udtQuote.quACCPACNum.trimmed());
        // A stop that ended the server session leaves a program that can do nothing more.
        if (!stop.isEmpty() && !pause) bvtest::WorkstationProcess::end();
    }
    g_udtQuote = bvQuoteInformation();
    g_rsDetails = adodb::Recordset();
    g_rsDefaults.close();
}

class QuoteWorkstationsTest : public bvtest::TransferWindowTest {
protected:
    void SetUp() override {
        TransferWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        w->resize(1000, 600);
        w->show();
        QApplication::setActiveWindow(w.get());
    }
    // The other workstation does its job to the end; the boxes it met.
    QStringList elsewhere(int quote, const QStringList& job) {
        auto desk =
            startWorkstation(kOtherDesk, QStringList{"quote", QString::number(quote)} + job);
        const std::optional<QString> boxes = desk->waitFor("BOXES");
        EXPECT_EQ(desk->finish(), 0) << desk->output().toStdString();
        return boxes ? boxes->split('|', Qt::SkipEmptyParts) : QStringList{"(none)"};
    }
    QStringList transferElsewhere(int quote) {
        return elsewhere(quote, {"do", "transfer", "answers", "yes,yes"});
    }
    int allOrders() { return erpCount("OE0520", "1=1", {}); }
    int allQuotes() { return scalar("SELECT COUNT(*) FROM Quote").toInt(); }
    // The other workstation, doing "do delete", deletes the quote and says so.
    void deletedElsewhere(bvtest::Workstation& desk, int quote) {
        desk.tell(QString::number(quote));
        ASSERT_TRUE(desk.waitFor("DELETED")) << desk.output().toStdString();
    }
    // An own customer ("OWN" tag) with an own item (its number of the item window's structure)
    // on a quote of that customer ("Q" tag), and the customer's or the item's window open on it.
    struct OwnRecordWindow {
        int customer = 0, item = 0, quote = 0;
        QString itemNumber;
        QString noun; // "Customer" or "Item"
        std::unique_ptr<frmCustomer> customers;
        std::unique_ptr<frmItem> items;
        QLineEdit* box = nullptr; // a text the user may change
        QAction* saveEntry = nullptr;
        QAction* exportEntry = nullptr;
        QString status() const {
            return items ? items->pdsItem->panelText(1) : customers->pdsCustomer->panelText(1);
        }
    };
    OwnRecordWindow openOwnRecord(bool item, const QString& tag, const QString& itemNumber) {
        OwnRecordWindow own;
        own.customer = addOwnCustomer("OWN" + tag, "Own Record " + tag);
        own.itemNumber = itemNumber;
        const QByteArray itemName = itemNumber.toLatin1();
        own.item = addOwnItem(itemNumber, "Own bracket", {{"CAD", 6}});
        cnn().execute("UPDATE Items SET itStructureCode = 'STD' WHERE ItemID = ?", {own.item});
        own.quote =
            storeQuote("Q" + tag, {{"FA0001", 1, 4.25}, {itemName, 1, 6, "1", {}, own.item}},
                       {{"CustFrom", 1}, {"CustomerID", own.customer}, {"AccPacID", ""}});
        own.noun = item ? "Item" : "Customer";
        if (item) {
            own.items = std::make_unique<frmItem>();
            own.items->show();
            own.items->Get_ItemInfo(true, own.item, 0);
            own.box = own.items->txtDescription;
            own.saveEntry = own.items->mnuFileSub[3];
            own.exportEntry = own.items->mnuFileSub[11];
        } else {
            own.customers = std::make_unique<frmCustomer>();
            own.customers->m_lngCustID = own.customer;
            own.customers->show();
            QApplication::processEvents();
            own.box = own.customers->txtName;
            own.saveEntry = own.customers->mnuFileSub[1];
            own.exportEntry = own.customers->mnuFileSub[6];
        }
        EXPECT_FALSE(own.box->text().isEmpty());
        return own;
    }
    // A stored freight charge of 25.00 on the quote, its line 1.
    void addFreight(int id) {
        addRow("DMiscCharge", {{"QuoteID", id},
                               {"Line", 1},
                               {"ChargeCode", "FRT"},
                               {"ChDesc", "Freight"},
                               {"Amount", 25}});
    }
    // File > Save, its question answered; the titles of the boxes it showed.
    QStringList saveAnswering(int answer) {
        ui::ScriptedResponder boxes;
        boxes.answer(answer);
        w->mnuFileSave->trigger();
        return bvtest::boxTitles(boxes);
    }
    // The stored description of the quote's line of that number.
    QString storedDescription(int id, int line) {
        return scalar("SELECT deDesc FROM Details WHERE QuoteID=? AND Line=?", {id, line})
            .toString()
            .trimmed();
    }
    QString stored(int id, const char* column) {
        return scalar(QString("SELECT %1 FROM Quote WHERE QuoteID=?").arg(column), {id})
            .toString()
            .trimmed();
    }
    // The quote is transferred once, as order, and the window shows it so.
    void expectTransferredOnce(int id, const QString& order) {
        EXPECT_FALSE(order.isEmpty());
        EXPECT_EQ(stored(id, "quACCPACNum"), order);
        EXPECT_EQ(stored(id, "QuoteStatusID").toInt(), quotestore::defaultsInt("qdStatusWon"));
        EXPECT_EQ(scalar("SELECT quComplete FROM Quote WHERE QuoteID=?", {id}).toInt(), 1);
        EXPECT_EQ(
            scalar("SELECT COUNT(*) FROM ErpIntent WHERE eiDocID=? AND eiState<>2", {id}).toInt(),
            0);
        EXPECT_EQ(g_udtQuote.QuoteID, id);
        EXPECT_TRUE(w->lblACCPACNum->text().contains(order))
            << w->lblACCPACNum->text().toStdString();
        EXPECT_EQ(w->cboStatus->currentText(), "Transferred");
    }
};

// Workstation 2 holds the quote while workstation 1 transfers it: Transfer, also when the
// order is made between its save and its claim, and Save of a change are refused with the
// order's number, and the window shows the quote as stored.
TEST_P(QuoteWorkstationsTest, AQuoteTransferredElsewhereIsNeitherTransferredNorSavedAgain) {
    enum class Press { Transfer, TransferPastItsSave, Save };
    const struct {
        const char* name;
        Press press;
    } cases[] = {{"Transfer", Press::Transfer},
                 {"Transfer, transferred past its save", Press::TransferPastItsSave},
                 {"Save of a change", Press::Save}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A line at 0.00 asks a question after the save, before the claim.
        const double price = c.press == Press::TransferPastItsSave ? 0 : 9.5;
        const int id =
            storeQuote(QString("QWS%1").arg(++n), {{"FA0001", 2, 4.25}, {"TO0002", 1, price}});
        openQuote(id);
        const int before = allOrders();
        ui::ScriptedResponder boxes;
        if (c.press == Press::Transfer) {
            EXPECT_EQ(transferElsewhere(id), QStringList{kQuestion});
            boxes.answer(ui::vbYes).answer(ui::vbOK);
            w->mnuFileTransfer->trigger();
        } else if (c.press == Press::TransferPastItsSave) {
            boxes.answer(ui::vbYes)
                .answer(ui::vbYes,
                        [&] {
                            EXPECT_EQ(transferElsewhere(id),
                                      (QStringList{kQuestion, "Invalid Unit Price"}));
                        })
                .answer(ui::vbOK);
            w->mnuFileTransfer->trigger();
        } else {
            EXPECT_EQ(transferElsewhere(id), QStringList{kQuestion});
            w->txtPONumber->setFocus();
            QTest::keyClick(w->txtPONumber, Qt::Key_End); // the box selects its text on entry
            QTest::keyClicks(w->txtPONumber, "-2");
            boxes.answer(ui::vbOK);
            w->mnuFileSave->trigger();
        }
        const QStringList titles = bvtest::boxTitles(boxes);
        ASSERT_FALSE(titles.isEmpty());
        EXPECT_EQ(titles.last(), "Quote Already Transferred");
        const QString order = stored(id, "quACCPACNum");
        const QString said = boxes.boxes().last().prompt;
        EXPECT_TRUE(said.contains("as order " + order)) << said.toStdString();
        EXPECT_TRUE(said.contains("The window now shows the stored Quote.")) << said.toStdString();
        EXPECT_EQ(allOrders(), before + 1);
        expectTransferredOnce(id, order);
        EXPECT_EQ(stored(id, "quPONumber"), "PO-1");
        EXPECT_FALSE(w->mnuFileTransfer->isEnabled());
    }
}

// Each workstation changed another line: the later save is refused with a box, keeping what
// the user typed; the user may then open the quote as stored, and saves from there.
TEST_P(QuoteWorkstationsTest, ASaveOverAnotherWorkstationsSaveIsRefusedAndKeepsTheWindow) {
    const int id = storeQuote("QSV", {{"FA0001", 2, 4.25}, {"TO0002", 1, 9.5}});
    openQuote(id);
    // The description of the quote's n-th stored line.
    const auto storedLine = [&](int n) {
        adodb::Recordset rs =
            cnn().query("SELECT deDesc FROM Details WHERE QuoteID=? ORDER BY Line", {id});
        for (int k = 1; k < n && !rs.eof(); ++k)
            rs.moveNext();
        return rs.eof() ? QString("(none)") : rs.value("deDesc").toString().trimmed();
    };
    ASSERT_TRUE(typeLine(*w, 2, "Mine"));
    EXPECT_EQ(elsewhere(id, {"do", "save", "line", "1", "text", "Theirs"}), QStringList{});
    EXPECT_EQ(storedLine(1), "Theirs");

    // No keeps what was typed in the window; Yes shows the quote as stored.
    for (const int answer : {ui::vbNo, ui::vbYes}) {
        SCOPED_TRACE(answer == ui::vbNo ? "No" : "Yes");
        ui::ScriptedResponder boxes;
        boxes.answer(answer);
        w->mnuFileSave->trigger();
        EXPECT_EQ(bvtest::boxTitles(boxes), QStringList{"Quote Changed on Another Workstation"});
        EXPECT_EQ(storedLine(1), "Theirs");
        EXPECT_NE(storedLine(2), "Mine");
        const QString shown1 = w->msfgMain->TextMatrix(1, kDescription).trimmed();
        const QString shown2 = w->msfgMain->TextMatrix(2, kDescription).trimmed();
        if (answer == ui::vbNo) {
            EXPECT_EQ(shown2, "Mine");
            EXPECT_NE(shown1, "Theirs");
        } else {
            EXPECT_EQ(shown1, "Theirs");
            EXPECT_NE(shown2, "Mine");
        }
    }
    ASSERT_TRUE(typeLine(*w, 2, "Mine"));
    {
        ui::ScriptedResponder none;
        w->mnuFileSave->trigger();
    }
    EXPECT_EQ(storedLine(1), "Theirs");
    EXPECT_EQ(storedLine(2), "Mine");
}

// A quote this window stored as new (made with New, or kept as new after another workstation
// deleted it), saved on another workstation since: a change typed here is neither saved nor
// deleted nor transferred over that save, and each command says the quote was changed there,
// never that it was transferred, keeping what was typed.
TEST_P(QuoteWorkstationsTest, AQuoteStoredAsNewHereAndSavedElsewhereIsChangedThereNotTransferred) {
    enum class Made { New, KeptAfterDelete };
    enum class Command { Save, Delete, Transfer, TransferNothingTyped };
    const struct {
        const char* name;
        Command command;
        QStringList titles;
    } commands[] = {
        {"Save", Command::Save, {"Quote Changed on Another Workstation"}},
        {"Delete Quote", Command::Delete, {"Delete Quote", "Quote Changed on Another Workstation"}},
        {"Transfer", Command::Transfer, {kQuestion, "Quote Changed on Another Workstation"}},
        {"Transfer, nothing typed",
         Command::TransferNothingTyped,
         {kQuestion, "Quote Changed on Another Workstation"}},
    };
    const int ordersBefore = allOrders();
    int n = 0;
    for (const Made made : {Made::New, Made::KeptAfterDelete}) {
        for (const auto& c : commands) {
            SCOPED_TRACE(std::string(made == Made::New ? "New, " : "kept as new, ") + c.name);
            ++n;
            w->Reset_MainForm(); // the last case's refused change is not this case's
            if (made == Made::New) {
                w->tlbButton[2]->trigger(); // New
                w->lmeCustomer->setFocus();
                QTest::keyClicks(w->lmeCustomer, "1100");
                QTest::keyClick(w->lmeCustomer, Qt::Key_Return);
                w->txtPONumber->setFocus();
                QTest::keyClicks(w->txtPONumber, QString("NEW%1").arg(n));
                ui::ScriptedResponder boxes;
                boxes.answer(ui::vbYes); // "No Details or Charges"
                w->tlbButton[3]->trigger();
                ASSERT_EQ(bvtest::boxTitles(boxes), QStringList{"No Details or Charges"});
            } else {
                const int gone = storeQuote(QString("QKEPT%1").arg(n), {{"FA0001", 2, 4.25}},
                                            {{"quPONumber", QString("NEW%1").arg(n)}});
                openQuote(gone);
                w->txtPONumber->setFocus();
                QTest::keyClick(w->txtPONumber, Qt::Key_End); // the box selects its text on entry
                QTest::keyClicks(w->txtPONumber, "-K");
                auto desk =
                    startWorkstation(kOtherDesk, {"quote", QString::number(gone), "do", "delete"});
                deletedElsewhere(*desk, gone);
                ASSERT_FALSE(HasFatalFailure());
                desk->tell("end");
                EXPECT_EQ(desk->finish(), 0) << desk->output().toStdString();
                ui::ScriptedResponder boxes;
                boxes.answer(ui::vbYes); // keep it as a new quote
                w->tlbButton[3]->trigger();
                ASSERT_EQ(bvtest::boxTitles(boxes),
                          QStringList{"Quote Deleted on Another Workstation"});
            }
            const int id = g_udtQuote.QuoteID;
            ASSERT_NE(id, 0);
            const QString ours = stored(id, "quPONumber");
            EXPECT_EQ(elsewhere(id, {"do", "po", "text", "-T"}), QStringList{});
            ASSERT_EQ(stored(id, "quPONumber"), ours + "-T");

            // What was typed stays; with nothing typed the window shows the quote as stored.
            QString shown = ours + "-T";
            if (c.command != Command::TransferNothingTyped) {
                shown = w->txtPONumber->text() + "-MINE";
                w->txtPONumber->setFocus();
                QTest::keyClick(w->txtPONumber, Qt::Key_End); // the box selects its text on entry
                QTest::keyClicks(w->txtPONumber, "-MINE");
            }
            ui::ScriptedResponder boxes;
            if (c.command != Command::Save) boxes.answer(ui::vbYes); // the command's question
            boxes.answer(c.command == Command::TransferNothingTyped ? ui::vbOK : ui::vbNo);
            switch (c.command) {
            case Command::Save:
                w->tlbButton[3]->trigger();
                break;
            case Command::Delete:
                w->mnuFileDelete->trigger();
                break;
            case Command::Transfer:
            case Command::TransferNothingTyped:
                w->mnuFileTransfer->trigger();
                break;
            }
            EXPECT_EQ(bvtest::boxTitles(boxes), c.titles);
            EXPECT_FALSE(boxes.prompts().join('\n').contains("was transferred to"))
                << boxes.prompts().join('\n').toStdString();
            EXPECT_EQ(g_udtQuote.QuoteID, id);
            EXPECT_EQ(w->txtPONumber->text(), shown);
            EXPECT_EQ(stored(id, "quPONumber"), ours + "-T");
            EXPECT_EQ(stored(id, "quACCPACNum"), "");
        }
    }
    EXPECT_EQ(allOrders(), ordersBefore);
}

// Another workstation deletes the quote this window holds, with a change typed in it: each
// command that writes or leaves the quote says so in one box, keeps what the window holds as a
// new quote (Yes) or clears the window (No), and goes on.
TEST_P(QuoteWorkstationsTest, AQuoteDeletedElsewhereIsKeptAsNewOrClearedAndTheCommandGoesOn) {
    enum class Command { Save, New, Close, Refresh, OpenAnother, Transfer };
    const struct {
        const char* name;
        Command command;
    } commands[] = {{"Save on the tool bar", Command::Save},
                    {"File > New Quote", Command::New},
                    {"File > Close Quote", Command::Close},
                    {"Refresh on the tool bar", Command::Refresh},
                    {"another number typed", Command::OpenAnother},
                    {"File > Transfer", Command::Transfer}};
    const int other = storeQuote("QGOTHER", {{"FA0001", 1, 4.25}});
    auto desk = startWorkstation(kOtherDesk, {"quote", QString::number(other), "do", "delete"});
    const int ordersBefore = allOrders();
    int n = 0;
    for (const auto& c : commands) {
        for (const bool keep : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (keep ? ", kept" : ", cleared"));
            const int id =
                storeQuote(QString("QGONE%1").arg(++n), {{"FA0001", 2, 4.25}, {"TO0002", 1, 9.5}});
            openQuote(id);
            w->txtPONumber->setFocus();
            QTest::keyClick(w->txtPONumber, Qt::Key_End); // the box selects its text on entry
            QTest::keyClicks(w->txtPONumber, "-2");
            deletedElsewhere(*desk, id);
            ASSERT_FALSE(HasFatalFailure());
            const int before = allQuotes();
            ui::ScriptedResponder boxes;
            if (c.command == Command::Transfer) boxes.answer(ui::vbYes); // ready to transfer
            boxes.answer(keep ? ui::vbYes : ui::vbNo);
            switch (c.command) {
            case Command::Save:
                w->tlbButton[3]->trigger();
                break;
            case Command::New:
                w->mnuFileNew->trigger();
                break;
            case Command::Close:
                w->mnuFileClose->trigger();
                break;
            case Command::Refresh:
                w->tlbButton[1]->trigger();
                break;
            case Command::OpenAnother:
                w->txtQuote->setFocus();
                w->txtQuote->selectAll();
                QTest::keyClicks(w->txtQuote, "QGOTHER");
                QTest::keyClick(w->txtQuote, Qt::Key_Return);
                break;
            case Command::Transfer:
                w->mnuFileTransfer->trigger();
                break;
            }
            QStringList titles = bvtest::boxTitles(boxes);
            if (c.command == Command::Transfer && !titles.isEmpty()) titles.removeFirst();
            ASSERT_EQ(titles, QStringList{"Quote Deleted on Another Workstation"});
            EXPECT_TRUE(boxes.boxes().last().prompt.contains("deleted on another workstation"));
            EXPECT_EQ(allQuotes(), before + (keep ? 1 : 0));
            const int kept = keep ? scalar("SELECT MAX(QuoteID) FROM Quote").toInt() : 0;
            if (keep) {
                EXPECT_EQ(stored(kept, "quPONumber"), "PO-1-2");
                EXPECT_EQ(stored(kept, "QuoteStatusID").toInt(),
                          quotestore::defaultsInt("qdStatusOpen"));
                EXPECT_EQ(scalar("SELECT COUNT(*) FROM Details WHERE QuoteID=?", {kept}).toInt(),
                          2);
                EXPECT_NE(stored(kept, "QuoteNumber"), QString("QGONE%1").arg(n));
            }
            // Where the command leaves the window.
            switch (c.command) {
            case Command::New:
                EXPECT_EQ(g_udtQuote.QuoteID, 0);
                EXPECT_EQ(w->txtQuote->text(), "** New Quote **");
                break;
            case Command::Close:
                EXPECT_EQ(g_udtQuote.QuoteID, 0);
                EXPECT_TRUE(w->txtQuote->text().isEmpty()) << w->txtQuote->text().toStdString();
                break;
            case Command::OpenAnother:
                EXPECT_EQ(g_udtQuote.QuoteID, other);
                break;
            case Command::Save:
            case Command::Refresh:
            case Command::Transfer:
                EXPECT_EQ(g_udtQuote.QuoteID, kept);
                if (keep) EXPECT_EQ(w->txtQuote->text(), stored(kept, "QuoteNumber"));
                EXPECT_EQ(w->txtPONumber->text(), keep ? "PO-1-2" : "");
                break;
            }
        }
    }
    EXPECT_EQ(allOrders(), ordersBefore);
    desk->tell("end");
    EXPECT_EQ(desk->finish(), 0) << desk->output().toStdString();
}

// File > Delete Quote, answered Yes, on a quote that another workstation is transferring,
// transferred, saved or deleted since this window read it. A quote being transferred stays with
// its order; one transferred or saved elsewhere goes only when the user says so in the box that
// tells it (a transferred one leaving its order in the ERP), and stays as stored there
// otherwise; one already gone clears the window without a box.
TEST_P(QuoteWorkstationsTest, ADeleteOfAQuoteWrittenElsewhereGoesThroughItsVersion) {
    enum class Meanwhile { Transferring, Transferred, Saved, Deleted };
    const struct {
        const char* name;
        Meanwhile meanwhile;
        QStringList titles;
        int answer; // to the box after the question; 0: none
        bool deleted;
    } cases[] = {
        {"being transferred",
         Meanwhile::Transferring,
         {"Delete Quote", "Quote Being Transferred"},
         ui::vbOK,
         false},
        {"transferred, kept",
         Meanwhile::Transferred,
         {"Delete Quote", "Quote Changed on Another Workstation"},
         ui::vbNo,
         false},
        {"transferred, deleted all the same",
         Meanwhile::Transferred,
         {"Delete Quote", "Quote Changed on Another Workstation"},
         ui::vbYes,
         true},
        {"saved, kept",
         Meanwhile::Saved,
         {"Delete Quote", "Quote Changed on Another Workstation"},
         ui::vbNo,
         false},
        {"saved, deleted all the same",
         Meanwhile::Saved,
         {"Delete Quote", "Quote Changed on Another Workstation"},
         ui::vbYes,
         true},
        {"deleted", Meanwhile::Deleted, {"Delete Quote"}, 0, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int id =
            storeQuote(QString("QDEL%1").arg(++n), {{"FA0001", 2, 4.25}, {"TO0002", 1, 9.5}});
        openQuote(id);
        const int ordersBefore = allOrders();
        std::unique_ptr<bvtest::Workstation> desk;
        switch (c.meanwhile) {
        case Meanwhile::Transferring:
            desk =
                startWorkstation(kOtherDesk, {"quote", QString::number(id), "do", "transfer",
                                              "answers", "yes", "stop", "insert", "pause", "yes"});
            ASSERT_TRUE(desk->waitFor("PAUSED")) << desk->output().toStdString();
            break;
        case Meanwhile::Transferred:
            EXPECT_EQ(transferElsewhere(id), QStringList{kQuestion});
            break;
        case Meanwhile::Saved:
            EXPECT_EQ(elsewhere(id, {"do", "save", "line", "1", "text", "Theirs"}), QStringList{});
            break;
        case Meanwhile::Deleted:
            desk = startWorkstation(kOtherDesk, {"quote", QString::number(id), "do", "delete"});
            deletedElsewhere(*desk, id);
            ASSERT_FALSE(HasFatalFailure());
            desk->tell("end");
            EXPECT_EQ(desk->finish(), 0) << desk->output().toStdString();
            break;
        }
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbYes);
        if (c.answer != 0) boxes.answer(c.answer);
        w->mnuFileDelete->trigger();
        EXPECT_EQ(bvtest::boxTitles(boxes), c.titles);
        const QString said = boxes.boxes().last().prompt;
        if (c.answer != 0) {
            EXPECT_TRUE(said.contains("so it was not deleted")) << said.toStdString();
        }
        const int rows = scalar("SELECT COUNT(*) FROM Quote WHERE QuoteID=?", {id}).toInt() +
                         scalar("SELECT COUNT(*) FROM Details WHERE QuoteID=?", {id}).toInt();
        EXPECT_EQ(rows, c.deleted ? 0 : 3);
        if (c.deleted) {
            EXPECT_EQ(g_udtQuote.QuoteID, 0);
            EXPECT_TRUE(w->txtQuote->text().isEmpty()) << w->txtQuote->text().toStdString();
            if (c.meanwhile == Meanwhile::Transferred) {
                EXPECT_EQ(allOrders(), ordersBefore + 1);
            }
            continue;
        }
        EXPECT_EQ(g_udtQuote.QuoteID, id);
        const QString shown = w->msfgMain->TextMatrix(1, kDescription).trimmed();
        switch (c.meanwhile) {
        case Meanwhile::Transferring:
            desk->tell("go");
            EXPECT_EQ(desk->waitFor("BOXES"), kQuestion);
            EXPECT_EQ(desk->finish(), 0) << desk->output().toStdString();
            openQuote(id);
            EXPECT_EQ(allOrders(), ordersBefore + 1);
            expectTransferredOnce(id, stored(id, "quACCPACNum"));
            break;
        case Meanwhile::Transferred:
            // The window keeps its own copy; the stored quote stays transferred.
            EXPECT_EQ(allOrders(), ordersBefore + 1);
            EXPECT_EQ(stored(id, "QuoteStatusID").toInt(), quotestore::defaultsInt("qdStatusWon"));
            break;
        case Meanwhile::Saved:
            // The window keeps its own copy; the stored one keeps the other's line.
            EXPECT_NE(shown, "Theirs");
            EXPECT_EQ(
                scalar("SELECT deDesc FROM Details WHERE QuoteID=? ORDER BY Line LIMIT 1", {id})
                    .toString()
                    .trimmed(),
                "Theirs");
            break;
        case Meanwhile::Deleted:
            break;
        }
    }
}

// A transfer killed after its claim, and the quote opened afterwards. Killed before the ERP's
// insert, no order was made and Delete Quote deletes the quote. Killed after the insert, before
// or after the order's record on the quote, the ERP holds its order: the delete is refused in a
// box that names the order, and the next Transfer records that order and makes no other. A
// window that read the quote before the transfer is told it was transferred there.
TEST_P(QuoteWorkstationsTest, AQuoteWhoseStoppedTransferMadeAnOrderIsNotDeleted) {
    const struct {
        const char* name;
        const char* stop;
        bool made;
        int state; // of the order's record the run left
        bool readBefore = false;
    } cases[] = {{"killed before the insert", "insert", false, 0},
                 {"killed before the record", "record", true, 0},
                 {"killed after the record", "quote:Quote.quComplete", true, 1},
                 {"killed before the record, read here before", "record", true, 0, true}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int id = storeQuote(QString("QKD%1").arg(++n), {{"FA0001", 2, 4.25}});
        if (c.readBefore) openQuote(id);
        const int before = allOrders();
        auto desk = startWorkstation(kOtherDesk, {"quote", QString::number(id), "do", "transfer",
                                                  "answers", "yes", "stop", c.stop});
        ASSERT_TRUE(desk->waitFor("STOPPED")) << desk->output().toStdString();
        EXPECT_EQ(desk->finish(), 3) << desk->output().toStdString();
        EXPECT_EQ(allOrders(), before + (c.made ? 1 : 0));
        EXPECT_EQ(
            scalar("SELECT eiState FROM ErpIntent WHERE eiKind=1 AND eiDocID=?", {id}).toInt(),
            c.state);
        if (!c.readBefore) openQuote(id);
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbYes);
        if (c.made) boxes.answer(ui::vbOK);
        w->mnuFileDelete->trigger();
        const int kept = scalar("SELECT COUNT(*) FROM Quote WHERE QuoteID=?", {id}).toInt();
        if (!c.made) {
            EXPECT_EQ(bvtest::boxTitles(boxes), QStringList{"Delete Quote"});
            EXPECT_EQ(kept, 0);
            EXPECT_EQ(g_udtQuote.QuoteID, 0);
            continue;
        }
        EXPECT_EQ(bvtest::boxTitles(boxes),
                  (QStringList{"Delete Quote", c.readBefore ? "Quote Already Transferred"
                                                            : "Quote Transfer Not Ended"}));
        const QString order =
            scalar("SELECT eiNumber FROM ErpIntent WHERE eiKind=1 AND eiDocID=?", {id})
                .toString()
                .trimmed();
        const QString said = boxes.boxes().last().prompt;
        EXPECT_TRUE(said.contains("so it was not deleted")) << said.toStdString();
        if (!c.readBefore) {
            EXPECT_TRUE(said.contains(" holds order " + order + ", made of Quote QKD"))
                << said.toStdString();
            EXPECT_TRUE(said.contains("Transfer the Quote again")) << said.toStdString();
        }
        EXPECT_EQ(kept, 1);
        EXPECT_EQ(g_udtQuote.QuoteID, id);
        EXPECT_EQ(transfer({ui::vbYes}), QStringList{kQuestion});
        EXPECT_EQ(allOrders(), before + 1);
        expectTransferredOnce(id, order);
    }
}

// The quote is deleted on another workstation while its transfer asks about a line at 0.00,
// after its save: nothing is transferred, and the box says the window is cleared, as it is.
TEST_P(QuoteWorkstationsTest, ATransferOfAQuoteDeletedPastItsSaveSaysTheWindowIsCleared) {
    const int id = storeQuote("QTDEL", {{"FA0001", 2, 4.25}, {"TO0002", 1, 0}});
    openQuote(id);
    auto desk = startWorkstation(kOtherDesk, {"quote", QString::number(id), "do", "delete"});
    const int before = allOrders();
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbYes)
        .answer(ui::vbYes, [&] { deletedElsewhere(*desk, id); })
        .answer(ui::vbOK);
    w->mnuFileTransfer->trigger();
    EXPECT_EQ(bvtest::boxTitles(boxes), (QStringList{kQuestion, "Invalid Unit Price",
                                                     "Quote Deleted on Another Workstation"}));
    const QString said = boxes.boxes().last().prompt;
    EXPECT_FALSE(said.contains("shows the stored")) << said.toStdString();
    EXPECT_TRUE(said.endsWith("The window is now cleared.")) << said.toStdString();
    EXPECT_EQ(g_udtQuote.QuoteID, 0);
    EXPECT_TRUE(w->txtQuote->text().isEmpty()) << w->txtQuote->text().toStdString();
    EXPECT_EQ(allOrders(), before);
    desk->tell("end");
    EXPECT_EQ(desk->finish(), 0) << desk->output().toStdString();
}

// Revising the window's quote after another workstation deleted it says so and offers the same
// choice; a copy or revision of a quote chosen in the finder and deleted meanwhile is refused
// with the window as it was. Nothing is made of the quote that is gone.
TEST_P(QuoteWorkstationsTest, ARevisionOrCopyOfAQuoteDeletedElsewhereSaysSo) {
    const struct {
        const char* name;
        QAction* frmMain::*menu;
        bool keep;
    } cases[] = {
        {"File > Revise Quote > Current Quote, kept", &frmMain::mnuFileReviseCurrent, true},
        {"File > Revise Quote > Current Quote, cleared", &frmMain::mnuFileReviseCurrent, false},
        {"File > Revise Quote > Existing Quote", &frmMain::mnuFileReviseExisting, false},
        {"File > Copy Quote > Entire Quote", &frmMain::mnuFileCopyQuote, false}};
    const int held = storeQuote("QRHELD", {{"FA0001", 1, 4.25}});
    auto desk = startWorkstation(kOtherDesk, {"quote", QString::number(held), "do", "delete"});
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int gone = storeQuote(QString("QRGONE%1").arg(++n), {{"FA0001", 2, 4.25}});
        const bool current = c.menu == &frmMain::mnuFileReviseCurrent;
        openQuote(current ? gone : held);
        deletedElsewhere(*desk, gone);
        ASSERT_FALSE(HasFatalFailure());
        w->quoteFinder = [&](int) { return gone; };
        const int before = allQuotes();
        ui::ScriptedResponder boxes;
        boxes.answer(current ? (c.keep ? ui::vbYes : ui::vbNo) : ui::vbOK);
        ((*w).*c.menu)->trigger();
        EXPECT_EQ(bvtest::boxTitles(boxes), QStringList{"Quote Deleted on Another Workstation"});
        EXPECT_EQ(allQuotes(), before + (c.keep ? 1 : 0));
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM Quote WHERE quRevision > 1").toInt(), 0);
        if (!current) {
            EXPECT_EQ(g_udtQuote.QuoteID, held); // the window as it was
            EXPECT_EQ(w->txtQuote->text(), "QRHELD");
        } else if (c.keep) {
            EXPECT_EQ(g_udtQuote.QuoteID, scalar("SELECT MAX(QuoteID) FROM Quote").toInt());
        } else {
            EXPECT_EQ(g_udtQuote.QuoteID, 0);
        }
    }
    desk->tell("end");
    EXPECT_EQ(desk->finish(), 0) << desk->output().toStdString();
}

// A line left in the window after another workstation saved or deleted the quote: the write is
// refused in the box that says what happened, never in the general error report, and the
// window keeps the line as typed; its save then offers the choice of its own box.
TEST_P(QuoteWorkstationsTest, ALineLeftInAQuoteChangedOrDeletedElsewhereGetsItsBox) {
    const struct {
        const char* name;
        QStringList job;
        const char* title;
        const char* saveTitle;
    } cases[] = {{"saved elsewhere",
                  {"do", "save", "line", "1", "text", "Theirs"},
                  "Quote Changed on Another Workstation",
                  "Quote Changed on Another Workstation"},
                 {"deleted elsewhere",
                  {"do", "delete"},
                  "Quote Deleted on Another Workstation",
                  "Quote Deleted on Another Workstation"}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int id =
            storeQuote(QString("QLINE%1").arg(++n), {{"FA0001", 2, 4.25}, {"TO0002", 1, 9.5}});
        openQuote(id);
        const bool deleting = c.job.contains("delete");
        auto desk = startWorkstation(kOtherDesk, QStringList{"quote", QString::number(id)} + c.job);
        if (deleting) {
            deletedElsewhere(*desk, id);
            ASSERT_FALSE(HasFatalFailure());
            desk->tell("end");
        }
        ASSERT_TRUE(desk->waitFor("BOXES")) << desk->output().toStdString();
        EXPECT_EQ(desk->finish(), 0) << desk->output().toStdString();
        {
            ui::ScriptedResponder boxes;
            boxes.answer(ui::vbOK);
            ASSERT_TRUE(typeLine(*w, 2, "Mine"));
            w->m_detailEditor->editCell(1, kDescription); // the line is written as it is left
            EXPECT_EQ(bvtest::boxTitles(boxes), QStringList{c.title});
            EXPECT_FALSE(boxes.boxes().value(0).prompt.contains("Corvanel"));
        }
        EXPECT_EQ(w->msfgMain->TextMatrix(2, kDescription).trimmed(), "Mine");
        if (!deleting) EXPECT_NE(storedDescription(id, 20), "Mine");
        EXPECT_EQ(saveAnswering(ui::vbNo), QStringList{c.saveTitle});
    }
}

// The detail editor open on a quote that another workstation saved meanwhile: every write of
// the editor is refused, so closing it, which writes the shown line or charge first, is not
// refused with it. The box says so, the window closes, and what was typed stays in the quote
// window's records, where the quote's own save meets the other workstation's save.
TEST_P(QuoteWorkstationsTest, TheDetailEditorOfAQuoteSavedElsewhereClosesKeepingTheEdits) {
    enum class Edit { LineTyped, LineReachedByNumber, ChargeTyped };
    const struct {
        const char* name;
        Edit edit;
    } cases[] = {
        {"a line typed into, closed by Close", Edit::LineTyped},
        {"a line reached by its number, closed by the close box", Edit::LineReachedByNumber},
        {"a charge typed into, closed by Close", Edit::ChargeTyped}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int id =
            storeQuote(QString("QDED%1").arg(++n), {{"FA0001", 2, 4.25}, {"TO0002", 1, 9.5}});
        addFreight(id);
        openQuote(id);
        QApplication::processEvents(); // the quote window's activation comes before the editor
        const bool charge = c.edit == Edit::ChargeTyped;
        (charge ? w->gkbMiscTax : w->gkbItemTax)->click();
        QPointer<frmDetails> editor = w->findChild<frmDetails*>();
        ASSERT_FALSE(editor.isNull());
        QApplication::setActiveWindow(editor);
        QApplication::processEvents();
        EXPECT_EQ(elsewhere(id, {"do", "save", "line", "2", "text", "Theirs"}), QStringList{});

        const auto typeInto = [](QLineEdit* box, const QString& text) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, text);
        };
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK);
        switch (c.edit) {
        case Edit::LineTyped:
            typeInto(editor->txtItemDesc, "Mine");
            QTest::mouseClick(editor->gkbClose, Qt::LeftButton);
            break;
        case Edit::LineReachedByNumber:
            typeInto(editor->lmeLine, "2");
            QTest::keyClick(editor->lmeLine, Qt::Key_Return);
            ASSERT_EQ(editor->m_intLine, 2);
            editor->close();
            break;
        case Edit::ChargeTyped:
            typeInto(editor->lmeMCAmount, "30");
            QTest::mouseClick(editor->gkbClose, Qt::LeftButton);
            break;
        }
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(editor.isNull());
        EXPECT_EQ(bvtest::boxTitles(boxes), QStringList{"Quote Changed on Another Workstation"});
        const QString said = boxes.boxes().value(0).prompt;
        EXPECT_TRUE(said.endsWith("The window closes; your changes stay in the Quote window. "
                                  "Save the Quote to choose what becomes of them."))
            << said.toStdString();
        if (!editor.isNull()) delete editor.data(); // the next case opens its own
        if (charge) {
            EXPECT_TRUE(w->m_bolChargeChanged);
            ASSERT_EQ(g_udtMiscCharge.size(), 1u);
            EXPECT_DOUBLE_EQ(g_udtMiscCharge.at(0).Amount, 30);
            EXPECT_DOUBLE_EQ(
                scalar("SELECT Amount FROM DMiscCharge WHERE QuoteID = ?", {id}).toDouble(), 25);
        } else {
            EXPECT_TRUE(w->m_bolDetailChanged);
        }
        if (c.edit == Edit::LineTyped) {
            EXPECT_EQ(w->msfgMain->TextMatrix(1, kDescription).trimmed(), "Mine");
            EXPECT_NE(storedDescription(id, 10), "Mine");
        }
        // The quote's save is refused as any save over another workstation's is; No keeps
        // what the window holds.
        EXPECT_EQ(saveAnswering(ui::vbNo), QStringList{"Quote Changed on Another Workstation"});
    }
}

// A revision saved elsewhere marks the family's other quotes revised: a window that holds one
// of them is told at its save instead of setting it back to open.
TEST_P(QuoteWorkstationsTest, ARevisionSavedElsewhereIsNotUndoneByASave) {
    const int id = storeQuote("QREV", {{"FA0001", 1, 4.25}});
    openQuote(id);
    const int revision = storeQuote("QREV-1", {{"FA0001", 1, 4.25}});
    cnn().execute("UPDATE Quote SET quOriginal = ? WHERE QuoteID = ?", {id, revision});
    // What the other workstation's save of the revision writes of the family.
    quotestore::Update_RevisionInfo(id, 2, revision);
    w->txtPONumber->setFocus();
    QTest::keyClick(w->txtPONumber, Qt::Key_End); // the box selects its text on entry
    QTest::keyClicks(w->txtPONumber, "-2");
    EXPECT_EQ(saveAnswering(ui::vbNo), QStringList{"Quote Changed on Another Workstation"});
    EXPECT_EQ(stored(id, "QuoteStatusID").toInt(), quotestore::defaultsInt("qdStatusRevise"));
    EXPECT_EQ(stored(id, "quPONumber"), "PO-1");
    EXPECT_EQ(w->txtPONumber->text(), "PO-1-2");
}

// Workstation 2 opens the quote while workstation 1 transfers it, and writes it: a save of a
// header change, a line left, a status set in the expiring quotes, a revision of it saved, which
// marks it revised. The write is refused with a box and the window keeps what was typed; the
// transfer ends with its order recorded and the quote transferred.
TEST_P(QuoteWorkstationsTest, AQuoteBeingTransferredElsewhereTakesNoWrite) {
    enum class Write { Save, LineLeft, ExpiringStatus, Revision };
    const struct {
        const char* name;
        Write write;
    } cases[] = {{"Save of a header change", Write::Save},
                 {"a line left", Write::LineLeft},
                 {"a status set in the expiring quotes", Write::ExpiringStatus},
                 {"a revision saved", Write::Revision}};
    setDefaults({{"anRevision", 1}, {"anRevSeparator", 1}, {"anRevSequence", 0}});
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int id =
            storeQuote(QString("QBT%1").arg(++n), {{"FA0001", 2, 4.25}, {"TO0002", 1, 9.5}},
                       {{"quDateExpire", QDate::currentDate().addDays(2)}});
        const auto firstLine = [&] { return storedDescription(id, 10); };
        const QString lineBefore = firstLine();
        const int before = allOrders();
        auto desk =
            startWorkstation(kOtherDesk, {"quote", QString::number(id), "do", "transfer", "answers",
                                          "yes", "stop", "insert", "pause", "yes"});
        ASSERT_TRUE(desk->waitFor("PAUSED")) << desk->output().toStdString();
        openQuote(id);
        {
            ui::ScriptedResponder boxes;
            boxes.answer(ui::vbOK);
            switch (c.write) {
            case Write::Save:
                w->txtPONumber->setFocus();
                QTest::keyClick(w->txtPONumber, Qt::Key_End); // the box selects its text on entry
                QTest::keyClicks(w->txtPONumber, "-2");
                w->mnuFileSave->trigger();
                EXPECT_EQ(w->txtPONumber->text(), "PO-1-2");
                break;
            case Write::LineLeft:
                typeLine(*w, 1, "Mine");
                w->m_detailEditor->editCell(2, kDescription); // the line is written as it is left
                EXPECT_EQ(w->msfgMain->TextMatrix(1, kDescription).trimmed(), "Mine");
                break;
            case Write::ExpiringStatus: {
                w->mnuQuoteSub[9]->trigger();
                frmExpire* expiring = frmExpire::current();
                ASSERT_NE(expiring, nullptr);
                expiring->flgExpire->setCurrentCell(1, 2);
                expiring->cboFloat->setCurrentIndex(
                    expiring->cboFloat->findData(quotestore::defaultsInt("qdStatusOnHold")));
                expiring->cboFloat_Click();
                expiring->gkbSave->click();
                EXPECT_TRUE(expiring->gkbSave->isEnabled()); // the change is still pending
                delete expiring;
                break;
            }
            case Write::Revision:
                w->mnuFileReviseCurrent->trigger();
                w->mnuFileSave->trigger();
                EXPECT_EQ(w->txtQuote->text(), "** New Revision **");
                EXPECT_EQ(scalar("SELECT COUNT(*) FROM Quote WHERE quOriginal=?", {id}).toInt(), 1);
                break;
            }
            EXPECT_EQ(bvtest::boxTitles(boxes), QStringList{"Quote Being Transferred"});
        }
        EXPECT_EQ(stored(id, "quPONumber"), "PO-1");
        EXPECT_EQ(stored(id, "QuoteStatusID").toInt(), quotestore::defaultsInt("qdStatusOpen"));
        EXPECT_EQ(firstLine(), lineBefore);
        desk->tell("go");
        EXPECT_EQ(desk->waitFor("BOXES"), kQuestion);
        EXPECT_EQ(desk->finish(), 0) << desk->output().toStdString();
        EXPECT_EQ(allOrders(), before + 1);
        openQuote(id);
        expectTransferredOnce(id, stored(id, "quACCPACNum"));
    }
}

// What the window writes at once, outside a save (a line's comments removed, a charge removed, a
// comment written), is a write of the quote: after another workstation saved the quote it is
// refused with a box and the stored rows stay; made first, the other workstation's save of its
// older copy is refused instead.
TEST_P(QuoteWorkstationsTest, WritesOutsideTheSaveAreWritesOfTheQuote) {
    enum class Write { RemoveComments, RemoveCharge, WriteComment };
    const struct {
        const char* name;
        Write write;
    } cases[] = {{"comments removed from a line", Write::RemoveComments},
                 {"a charge removed", Write::RemoveCharge},
                 {"a comment written", Write::WriteComment}};
    int n = 0;
    for (const bool afterTheirs : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (afterTheirs ? ", after their save" : ", first"));
            const int id = storeQuote(QString("QDW%1").arg(++n), {{"FA0001", 2, 4.25}});
            cnn().execute("UPDATE Details SET deHasItemCom = 1 WHERE QuoteID = ?", {id});
            addRow("CommIns", {{"QuoteID", id},
                               {"Line", 10},
                               {"CoInType", 1},
                               {"Number", 1},
                               {"CommIns", "Fragile"}});
            addFreight(id);
            openQuote(id);
            const auto rows = [&](const char* table) {
                return scalar(QString("SELECT COUNT(*) FROM %1 WHERE QuoteID=?").arg(table), {id})
                    .toInt();
            };
            std::unique_ptr<bvtest::Workstation> desk;
            if (afterTheirs) {
                EXPECT_EQ(elsewhere(id, {"do", "save", "line", "1", "text", "Theirs"}),
                          QStringList{});
            } else {
                desk = startWorkstation(kOtherDesk, {"quote", QString::number(id), "do", "save",
                                                     "line", "1", "text", "Theirs", "wait", "go"});
                ASSERT_TRUE(desk->waitFor("READY")) << desk->output().toStdString();
            }
            ui::ScriptedResponder boxes;
            QStringList commentsShown; // the comment window's rows once the new one is entered
            switch (c.write) {
            case Write::RemoveComments: {
                boxes.answer(ui::vbYes);
                if (afterTheirs) boxes.answer(ui::vbOK);
                ui::FlexGrid& grid = *w->msfgMain;
                grid.setCurrentCell(1, 26);
                QTest::mouseDClick(grid.cellArea(), Qt::LeftButton, {},
                                   grid.cellArea()->mapFrom(&grid, grid.cellRect(1, 26).center()));
                break;
            }
            case Write::RemoveCharge:
                w->showPage(2);
                // The user comes to the charge from the grid's heading.
                w->msfgCharge->setCurrentCell(0, 0);
                w->msfgCharge->setCurrentCell(1, 1);
                if (afterTheirs) boxes.answer(ui::vbOK);
                w->mnuPopMiscSub[2]->trigger();
                break;
            case Write::WriteComment:
                boxes.answerModal([&](QDialog& dialog) {
                    auto& comments = static_cast<frmDetComIn&>(dialog);
                    // A new row after the stored one, typed and entered.
                    QTest::keyClick(comments.flgCI->focusProxy(), Qt::Key_Insert);
                    comments.lmeFloat()->setText("Keep upright");
                    QTest::keyClick(comments.lmeFloat(), Qt::Key_Return);
                    for (int r = 1; r < comments.flgCI->Rows(); ++r)
                        commentsShown << comments.flgCI->TextMatrix(r, 0).trimmed();
                    comments.gkbOK_Click();
                });
                if (afterTheirs) boxes.answer(ui::vbOK);
                w->msfgMain->setCurrentCell(1, 26);
                QTest::keyClick(w->msfgMain->focusProxy(), Qt::Key_F5);
                break;
            }
            const QStringList titles = bvtest::boxTitles(boxes);
            const int commentsExpected = afterTheirs                        ? 1
                                         : c.write == Write::RemoveComments ? 0
                                         : c.write == Write::WriteComment   ? 2
                                                                            : 1;
            EXPECT_EQ(rows("CommIns"), commentsExpected);
            EXPECT_EQ(rows("DMiscCharge"), afterTheirs || c.write != Write::RemoveCharge ? 1 : 0);
            if (afterTheirs) {
                ASSERT_FALSE(titles.isEmpty());
                const QString said = boxes.boxes().last().prompt;
                EXPECT_TRUE(said.contains("changed on another workstation")) << said.toStdString();
                // The box says what the window then holds: the comment window shows the stored
                // rows again, the quote window keeps what it showed.
                const bool comments = c.write == Write::WriteComment;
                EXPECT_TRUE(said.endsWith(comments ? "The window now shows the stored "
                                                     "Comments/Instructions."
                                                   : "or to open the stored Quote."))
                    << said.toStdString();
                if (comments) {
                    EXPECT_EQ(commentsShown.join("|").toStdString(), "Fragile");
                }
                continue;
            }
            desk->tell("go");
            const std::optional<QString> theirs = desk->waitFor("BOXES");
            EXPECT_EQ(desk->finish(), 0) << desk->output().toStdString();
            EXPECT_EQ(theirs, "Quote Changed on Another Workstation");
            EXPECT_NE(scalar("SELECT deDesc FROM Details WHERE QuoteID=?", {id}).toString(),
                      "Theirs");
        }
    }
}

// Workstation 2 removes the first of the quote's two charges, which moves the second up a line,
// while workstation 1 holds the quote: workstation 1's insert of a charge before its second one
// and its removal of its first one would renumber the stored charges, and are refused; the
// stored charges stay as workstation 2 left them, and the window keeps the charges it showed.
TEST_P(QuoteWorkstationsTest, ChargesRenumberedElsewhereAreNotRenumberedAgain) {
    enum class Write { Insert, Remove };
    for (const Write write : {Write::Insert, Write::Remove}) {
        SCOPED_TRACE(write == Write::Insert ? "a charge inserted" : "a charge removed");
        const int id = storeQuote(write == Write::Insert ? "QCH1" : "QCH2", {{"FA0001", 2, 4.25}});
        for (const auto& [line, code] : {std::pair{1, "FRT"}, std::pair{2, "HND"}})
            addRow("DMiscCharge",
                   {{"QuoteID", id}, {"Line", line}, {"ChargeCode", code}, {"Amount", 10}});
        openQuote(id);
        const auto stored = [&] {
            QStringList charges;
            adodb::Recordset rs = cnn().query(
                "SELECT Line, ChargeCode FROM DMiscCharge WHERE QuoteID = ? ORDER BY Line", {id});
            for (; !rs.eof(); rs.moveNext())
                charges << rs.value("Line").toString() + " " +
                               rs.value("ChargeCode").toString().trimmed();
            return charges.join(", ").toStdString();
        };
        EXPECT_EQ(elsewhere(id, {"do", "uncharge", "line", "1"}), QStringList{});
        ASSERT_EQ(stored(), "1 HND");

        ui::ScriptedResponder boxes;
        w->showPage(2);
        w->msfgCharge->setCurrentCell(0, 0);
        w->msfgCharge->setCurrentCell(1, 1);
        if (write == Write::Insert) {
            boxes.answer(ui::vbOK);
            QTest::keyClick(w->msfgCharge->focusProxy(), Qt::Key_Insert);
        } else {
            boxes.answer(ui::vbOK);
            w->mnuPopMiscSub[2]->trigger();
        }
        ASSERT_FALSE(boxes.boxes().isEmpty());
        // Its own box, an OK box as for every write made at once, not the general error report.
        EXPECT_EQ(boxes.boxes().last().title, "Quote Changed on Another Workstation");
        EXPECT_EQ(boxes.boxes().last().flags & 7, ui::vbOKOnly);
        EXPECT_TRUE(boxes.boxes().last().prompt.contains("changed on another workstation"))
            << boxes.boxes().last().prompt.toStdString();
        EXPECT_FALSE(boxes.boxes().last().prompt.contains("Corvanel"));
        EXPECT_EQ(stored(), "1 HND");
        QStringList shown;
        for (const bvMiscChargeInformation& charge : g_udtMiscCharge)
            shown << QString::number(charge.Line) + " " + charge.ChargeCode.trimmed();
        EXPECT_EQ(shown.join(", ").toStdString(), "1 FRT, 2 HND");
    }
}

// Two workstations save quotes of one customer at once, each drawing on the period's quota, the
// other one held as it writes the period's used amount: both draws count, and the period is
// dated filled by the draw that lands on its quota.
TEST_P(QuoteWorkstationsTest, TwoDrawsOnOneQuotaAtOnceBothCount) {
    setDefaults({{"Configure", 2}});
    addRow("CateQuota", {{"Category", "FAST"}, {"DrawDown", 1}});
    const QDate today = QDate::currentDate();
    // A customer without overdue invoices, which the quota variant would tell on opening.
    const QVariantMap customer{{"AccPacID", "1350"}};
    addRow("CustQuota", {{"AccpacID", "1350"},
                         {"qaStart", today.addDays(-10)},
                         {"qaEnd", today.addDays(10)},
                         {"qaValue", 100},
                         {"qaUsed", 90}});
    const int mine = storeQuote("QQA", {{"FA0001", 1, 4.25}}, customer);
    const int theirs = storeQuote("QQB", {{"FA0001", 1, 4.25}}, customer);
    cnn().execute("UPDATE Details SET deCategory = 'FAST'");
    openQuote(mine);
    auto desk = startWorkstation(kOtherDesk, {"quote", QString::number(theirs), "do", "save",
                                              "line", "1", "column", QString::number(kQuantity),
                                              "text", "6", "hold", "quota"});
    ASSERT_TRUE(desk->waitHeld()) << desk->output().toStdString();
    // The embedded engine's writer holds the whole database while it is held: this save waits
    // for it instead.
    if (engine() == bvtest::Engine::SQLite) desk->release();
    ASSERT_TRUE(typeLine(*w, 1, "4", kQuantity));
    {
        ui::ScriptedResponder none;
        w->mnuFileSave->trigger();
    }
    desk->release();
    EXPECT_EQ(desk->waitFor("BOXES"), QString());
    EXPECT_EQ(desk->finish(), 0) << desk->output().toStdString();
    EXPECT_DOUBLE_EQ(scalar("SELECT qaUsed FROM CustQuota").toDouble(), 90 + 4 + 6);
    EXPECT_EQ(scalar("SELECT qaFilled FROM CustQuota").toDate(), today);
}

// Another workstation deletes a quote whose lines draw on the customer's quota, and the delete
// gives that quota back; kept here as a new quote, its lines draw again as they did before,
// whatever was changed.
TEST_P(QuoteWorkstationsTest, AQuoteKeptAfterItsDeleteElsewhereDrawsItsQuotaAgain) {
    setDefaults({{"Configure", 2}});
    addRow("CateQuota", {{"Category", "FAST"}, {"DrawDown", 2}});
    const QDate today = QDate::currentDate();
    addRow("CustQuota", {{"AccpacID", "1350"},
                         {"qaStart", today.addDays(-10)},
                         {"qaEnd", today.addDays(10)},
                         {"qaValue", 500},
                         {"qaUsed", 0}});
    const int id = storeQuote("QQKEPT", {{"FA0001", 1, 4.25}}, {{"AccPacID", "1350"}});
    cnn().execute("UPDATE Details SET deCategory = 'FAST'");
    openQuote(id);
    ASSERT_TRUE(typeLine(*w, 1, "10", kQuantity));
    w->mnuFileSave->trigger();
    const auto used = [&] { return scalar("SELECT qaUsed FROM CustQuota").toDouble(); };
    ASSERT_DOUBLE_EQ(used(), 20);

    auto desk = startWorkstation(kOtherDesk, {"quote", QString::number(id), "do", "delete"});
    deletedElsewhere(*desk, id);
    ASSERT_FALSE(HasFatalFailure());
    desk->tell("end");
    EXPECT_EQ(desk->finish(), 0) << desk->output().toStdString();
    ASSERT_DOUBLE_EQ(used(), 0);

    w->txtPONumber->setFocus();
    QTest::keyClick(w->txtPONumber, Qt::Key_End); // the box selects its text on entry
    QTest::keyClicks(w->txtPONumber, "-K");
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbYes); // keep it as a new quote
    w->tlbButton[3]->trigger();
    ASSERT_EQ(bvtest::boxTitles(boxes), QStringList{"Quote Deleted on Another Workstation"});
    ASSERT_NE(g_udtQuote.QuoteID, 0);
    EXPECT_DOUBLE_EQ(used(), 20);
    EXPECT_EQ(w->lblQuota->text(), "480");
    EXPECT_DOUBLE_EQ(scalar("SELECT SUM(QuotaChanged) FROM QuotaChanges WHERE QuoteID = ?",
                            {g_udtQuote.QuoteNumber.trimmed()})
                         .toDouble(),
                     20);
}

// Each workstation records another reason why the rejected quote was lost: the later save is
// refused with a box, and the stored reason stays the one saved first.
TEST_P(QuoteWorkstationsTest, ARejectionReasonSavedElsewhereIsNotUndoneByASave) {
    for (const char* code : {"PRICE", "LATE", "SPEC"})
        addRow("Reason", {{"reCode", code}, {"reDescription", code}});
    modGeneral::Get_Reasons(false);
    // The list the window loads at its start.
    modGeneral::Load_Options(g_rsReasons, *w->cboReason, modGeneral::eReason);
    const int id = storeQuote("QLR", {{"FA0001", 1, 4.25}},
                              {{"QuoteStatusID", quotestore::defaultsInt("qdStatusLost")}});
    const auto reasonAt = [&](int index) {
        return scalar("SELECT ReasonID FROM Reason ORDER BY ReasonID LIMIT 1 OFFSET ?", {index})
            .toInt();
    };
    addRow("LostDetail", {{"QuoteID", id},
                          {"ReasonID", reasonAt(0)},
                          {"ldDateLost", QDate::currentDate()},
                          {"ldUserLost", "ADMIN"}});
    openQuote(id);
    const auto stored = [&] {
        return scalar("SELECT ReasonID FROM LostDetail WHERE QuoteID = ?", {id}).toInt();
    };
    EXPECT_EQ(elsewhere(id, {"do", "reason", "line", "1"}), QStringList{});
    ASSERT_EQ(stored(), reasonAt(1));

    chooseReason(*w, 2);
    EXPECT_EQ(saveAnswering(ui::vbNo), QStringList{"Quote Changed on Another Workstation"});
    EXPECT_EQ(stored(), reasonAt(1));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM LostDetail WHERE QuoteID = ?", {id}).toInt(), 1);
    EXPECT_EQ(w->cboReason->currentIndex(), 2);
}

// The expiring quotes' window writes a status over what its list read, as a write of the quote:
// a quote another workstation transferred meanwhile keeps its status, a workstation that holds
// an older copy cannot save the old status back, and the quote window here takes it over.
TEST_P(QuoteWorkstationsTest, AStatusWrittenInTheExpiringQuotesIsAWriteOfTheQuote) {
    const QVariantMap soon{{"quDateExpire", QDate::currentDate().addDays(2)}};
    const int transferred = storeQuote("QEX1", {{"FA0001", 2, 4.25}}, soon);
    const int heldThere = storeQuote("QEX2", {{"FA0001", 1, 4.25}}, soon);
    const int heldHere = storeQuote("QEX3", {{"FA0001", 1, 4.25}}, soon);
    const int deleted = storeQuote("QEX4", {{"FA0001", 1, 4.25}}, soon);
    openQuote(heldHere);
    auto desk = startWorkstation(kOtherDesk, {"quote", QString::number(heldThere), "do", "save",
                                              "line", "1", "text", "Theirs", "wait", "go"});
    ASSERT_TRUE(desk->waitFor("READY")) << desk->output().toStdString();
    w->mnuQuoteSub[9]->trigger();
    frmExpire* expiring = frmExpire::current();
    ASSERT_NE(expiring, nullptr);
    EXPECT_EQ(transferElsewhere(transferred), QStringList{kQuestion});
    const int onHold = quotestore::defaultsInt("qdStatusOnHold");
    // Row 1 to 3 list the quotes in number order; the status chosen is saved at once.
    const auto putOnHold = [&](int row) {
        expiring->flgExpire->setCurrentCell(row, 2);
        expiring->cboFloat->setCurrentIndex(expiring->cboFloat->findData(onHold));
        expiring->cboFloat_Click();
        expiring->gkbSave->click();
    };
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK);
        putOnHold(1);
        EXPECT_EQ(bvtest::boxTitles(boxes), QStringList{"Quote Changed on Another Workstation"});
        EXPECT_EQ(stored(transferred, "QuoteStatusID").toInt(),
                  quotestore::defaultsInt("qdStatusWon"));
        EXPECT_EQ(expiring->flgExpire->TextMatrix(1, 2), "Transferred");
    }
    {
        ui::ScriptedResponder none;
        putOnHold(2);
        putOnHold(3);
    }
    {
        // A quote deleted meanwhile: said once, with its number, and nothing stays pending.
        auto deleter =
            startWorkstation(kOtherDesk, {"quote", QString::number(deleted), "do", "delete"});
        deletedElsewhere(*deleter, deleted);
        ASSERT_FALSE(HasFatalFailure());
        deleter->tell("end");
        EXPECT_EQ(deleter->finish(), 0) << deleter->output().toStdString();
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK);
        putOnHold(4);
        EXPECT_EQ(bvtest::boxTitles(boxes), QStringList{"Quote Deleted on Another Workstation"});
        EXPECT_EQ(boxes.boxes().value(0).prompt,
                  "Quote QEX4 was deleted on another workstation, so its status and expiry date "
                  "were not saved.");
        EXPECT_FALSE(expiring->gkbSave->isEnabled());
    }
    for (const int id : {heldThere, heldHere})
        EXPECT_EQ(stored(id, "QuoteStatusID").toInt(), onHold);
    desk->tell("go");
    EXPECT_EQ(desk->waitFor("BOXES"), "Quote Changed on Another Workstation");
    EXPECT_EQ(desk->finish(), 0) << desk->output().toStdString();
    EXPECT_EQ(stored(heldThere, "QuoteStatusID").toInt(), onHold);

    EXPECT_EQ(w->cboStatus->currentData().toInt(), onHold);
    w->txtPONumber->setFocus();
    QTest::keyClick(w->txtPONumber, Qt::Key_End); // the box selects its text on entry
    QTest::keyClicks(w->txtPONumber, "-2");
    {
        ui::ScriptedResponder none;
        w->mnuFileSave->trigger();
    }
    EXPECT_EQ(stored(heldHere, "QuoteStatusID").toInt(), onHold);
    EXPECT_EQ(stored(heldHere, "quPONumber"), "PO-1-2");
    delete expiring;
}

// A transfer moves the quotes of its own customer to the ERP customer it made of it: another
// workstation that holds another quote of that customer cannot save the own customer back.
TEST_P(QuoteWorkstationsTest, ACustomerExportIsAWriteOfTheCustomersQuotes) {
    const int customer = addOwnCustomer("OWNWS", "Cedar Corner Desk");
    const QVariantMap own{{"CustFrom", 1}, {"CustomerID", customer}, {"AccPacID", ""}};
    const int mine = storeQuote("QOWN1", {{"FA0001", 2, 4.25}}, own);
    const int theirs = storeQuote("QOWN2", {{"FA0001", 1, 4.25}}, own);
    auto desk = startWorkstation(kOtherDesk, {"quote", QString::number(theirs), "do", "save",
                                              "line", "1", "text", "Theirs", "wait", "go"});
    ASSERT_TRUE(desk->waitFor("READY")) << desk->output().toStdString();
    openQuote(mine);
    EXPECT_EQ(transfer({ui::vbYes}), QStringList{kQuestion});
    expectTransferredOnce(mine, stored(mine, "quACCPACNum"));
    desk->tell("go");
    EXPECT_EQ(desk->waitFor("BOXES"), "Quote Changed on Another Workstation");
    EXPECT_EQ(desk->finish(), 0) << desk->output().toStdString();
    for (const int id : {mine, theirs}) {
        EXPECT_EQ(stored(id, "CustFrom"), "0");
        EXPECT_EQ(stored(id, "AccPacID"), "OWNWS");
    }
}

// A window holds an own customer or item while another workstation's transfer exports it.
// While the export runs, a save of a change is refused with "... Being Exported" and the window
// keeps what was typed, and its Export makes nothing; after it, a save is refused with "...
// Already Exported": the window shows the record as stored, which stays exported and is not
// offered for export again.
TEST_P(QuoteWorkstationsTest, ASaveOfAnOwnRecordExportedElsewhereIsRefused) {
    for (const bool item : {false, true}) {
        SCOPED_TRACE(item ? "item window" : "customer window");
        const QString n = item ? "2" : "1";
        OwnRecordWindow own = openOwnRecord(item, "SV" + n, "FA-71" + n + "0");
        ASSERT_FALSE(HasFatalFailure());
        QLineEdit* box = own.box;
        const QString storedText = box->text();
        const QString& noun = own.noun;
        const QString& itemNumber = own.itemNumber;
        const int quote = own.quote;
        const auto save = [&] {
            ui::ScriptedResponder boxes;
            boxes.answer(ui::vbOK);
            own.saveEntry->trigger();
            return bvtest::boxTitles(boxes);
        };
        auto desk = startWorkstation(
            kOtherDesk, {"quote", QString::number(quote), "do", "transfer", "answers", "yes",
                         "stop", item ? "erp:ICITEM" : "erp:AR0024", "pause", "yes"});
        ASSERT_TRUE(desk->waitFor("PAUSED")) << desk->output().toStdString();
        QAction* exportEntry = own.exportEntry;
        {
            ui::ScriptedResponder boxes;
            boxes.answer(ui::vbYes).answer(ui::vbOK);
            exportEntry->trigger();
            EXPECT_EQ(bvtest::boxTitles(boxes),
                      (QStringList{item ? "Export Bravanto Item" : "Bravanto",
                                   noun + " Being Exported"}));
        }
        box->setFocus();
        // Entering the box selects its text: the user goes to its end first.
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClicks(box, " Mine");
        EXPECT_EQ(save(), QStringList{noun + " Being Exported"});
        EXPECT_EQ(box->text(), storedText + " Mine");
        desk->tell("go");
        EXPECT_EQ(desk->waitFor("BOXES"), kQuestion);
        EXPECT_EQ(desk->finish(), 0) << desk->output().toStdString();
        EXPECT_FALSE(stored(quote, "quACCPACNum").isEmpty());

        EXPECT_EQ(save(), QStringList{noun + " Already Exported"});
        EXPECT_EQ(box->text(), storedText);
        EXPECT_FALSE(exportEntry->isEnabled());
        EXPECT_EQ(item ? erpCount("ICITEM", "\"ITEMNO\"=?", {QString(itemNumber).remove('-')})
                       : erpCount("AR0024", "\"IDCUST\"=?", {"OWNSV" + n}),
                  1);
        const QVariantList key{item ? own.item : own.customer};
        EXPECT_EQ(scalar(item ? "SELECT Exported FROM Items WHERE ItemID = ?"
                              : "SELECT Exported FROM Customer WHERE CustomerID = ?",
                         key)
                      .toInt(),
                  1);
        EXPECT_EQ(scalar(item ? "SELECT itDesc FROM Items WHERE ItemID = ?"
                              : "SELECT cuFullName FROM Customer WHERE CustomerID = ?",
                         key)
                      .toString()
                      .trimmed(),
                  storedText);
    }
}

// The Export of a window's own customer or item that another workstation is exporting, or
// exported after the window read it: the box says so, and the status bar says the same, not
// that the export failed or was made here.
TEST_P(QuoteWorkstationsTest, AnExportOfAnOwnRecordExportedElsewhereSaysSoInTheStatusBar) {
    int n = 0;
    for (const bool item : {false, true}) {
        for (const bool during : {true, false}) {
            SCOPED_TRACE(std::string(item ? "item window" : "customer window") +
                         (during ? ", being exported" : ", exported"));
            const QString tag = QString("ST%1").arg(++n);
            OwnRecordWindow own = openOwnRecord(item, tag, QString("FA-72%1").arg(n) + "0");
            ASSERT_FALSE(HasFatalFailure());
            std::unique_ptr<bvtest::Workstation> desk;
            if (during) {
                desk = startWorkstation(kOtherDesk,
                                        {"quote", QString::number(own.quote), "do", "transfer",
                                         "answers", "yes", "stop",
                                         item ? "erp:ICITEM" : "erp:AR0024", "pause", "yes"});
                ASSERT_TRUE(desk->waitFor("PAUSED")) << desk->output().toStdString();
            } else {
                EXPECT_EQ(transferElsewhere(own.quote), QStringList{kQuestion});
            }
            ui::ScriptedResponder boxes;
            boxes.answer(ui::vbYes).answer(ui::vbOK);
            own.exportEntry->trigger();
            EXPECT_EQ(bvtest::boxTitles(boxes),
                      (QStringList{item ? "Export Bravanto Item" : "Bravanto",
                                   own.noun + (during ? " Being Exported" : " Already Exported")}));
            EXPECT_EQ(own.status(), boxes.boxes().last().prompt);
            // Exported: the window holds it no longer, as after an export of its own.
            EXPECT_EQ(own.box->text().isEmpty(), !during);
            if (!during) continue;
            desk->tell("go");
            EXPECT_EQ(desk->waitFor("BOXES"), kQuestion);
            EXPECT_EQ(desk->finish(), 0) << desk->output().toStdString();
        }
    }
}

// The export of a quote's own customer and item stopped anywhere, as a killed program stops:
// at the ERP's insert of the customer, between the customer's mark and the move of its quotes
// (an export from the customer window), or between the item and its prices. The retry, the
// transfer on workstation 2, finishes it: one ERP customer, one ERP item with its price, both
// quotes of the customer moved to it, the order made.
TEST_P(QuoteWorkstationsTest, AnOwnRecordsExportStoppedAnywhereIsFinishedByTheRetry) {
    const struct {
        const char* name;
        const char* job;
        const char* stop;
    } cases[] = {
        {"killed at the customer's insert", "transfer", "erp:AR0024"},
        {"killed between the customer's mark and the move of its quotes", "export-customer",
         "quote:Quote.AccPacID"},
        {"killed at the item's first price", "transfer", "erp:IC0480"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString number = QString("OWNK%1").arg(++n);
        const int customer = addOwnCustomer(number, "Stopped Export " + number);
        const QString itemNumber = QString("OWNKI%1").arg(n);
        const QByteArray itemName = itemNumber.toLatin1();
        const int ownItem = addOwnItem(itemNumber, "Own clamp", {{"CAD", 6}});
        const QVariantMap own{{"CustFrom", 1}, {"CustomerID", customer}, {"AccPacID", ""}};
        const int mine = storeQuote(QString("QKX%1").arg(n),
                                    {{"FA0001", 2, 4.25}, {itemName, 1, 6, "1", {}, ownItem}}, own);
        const int other = storeQuote(QString("QKY%1").arg(n), {{"FA0001", 1, 4.25}}, own);
        auto desk = startWorkstation(kOtherDesk, {"quote", QString::number(mine), "customer",
                                                  QString::number(customer), "do", c.job, "answers",
                                                  "yes", "stop", c.stop});
        ASSERT_TRUE(desk->waitFor("STOPPED")) << desk->output().toStdString();
        EXPECT_EQ(desk->finish(), 3) << desk->output().toStdString();

        openQuote(mine);
        EXPECT_EQ(transfer({ui::vbYes}), QStringList{kQuestion});
        const QString order = stored(mine, "quACCPACNum");
        expectTransferredOnce(mine, order);
        EXPECT_EQ(orderItems(order), (QStringList{"FA0001", itemNumber}));
        EXPECT_EQ(erpCount("AR0024", "\"IDCUST\"=?", {number}), 1);
        EXPECT_EQ(erpCount("ICITEM", "\"ITEMNO\"=?", {itemNumber}), 1);
        EXPECT_EQ(erpCount("IC0480", "\"ITEMNO\"=?", {itemNumber}), 1);
        EXPECT_EQ(scalar("SELECT Exported FROM Customer WHERE CustomerID=?", {customer}).toInt(),
                  1);
        EXPECT_EQ(scalar("SELECT Exported FROM Items WHERE ItemID=?", {ownItem}).toInt(), 1);
        for (const int id : {mine, other}) {
            EXPECT_EQ(stored(id, "CustFrom"), "0");
            EXPECT_EQ(stored(id, "AccPacID"), number);
        }
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM ErpIntent WHERE eiState<>2").toInt(), 0);
    }
}

// The Delete of a window's own customer or item takes nothing another workstation works on:
// while that workstation's transfer of the record's quote exports the customer or the item, or
// holds the quote, and once it exported them, nothing is deleted, in a box that says why (and
// names the quote), and that transfer ends with its order on the quote. A quote of the record
// that is only open there goes with the record, and that workstation's save then says so.
TEST_P(QuoteWorkstationsTest, AnOwnRecordsDeleteTakesNothingAnotherWorkstationWorksOn) {
    const struct {
        const char* name;
        bool item;
        const char* stop;  // where the other's transfer is held; "": transferred; null: only open
        const char* title; // of the box that refuses the delete; null: deleted
    } cases[] = {
        {"customer exported by a transfer there", false, "erp:AR0024", "Customer Being Exported"},
        {"item's quote held by its transfer there", true, "erp:AR0024", "Quote Being Transferred"},
        {"item exported by a transfer there", true, "erp:ICITEM", "Item Being Exported"},
        {"customer exported there", false, "", "Customer Already Exported"},
        {"item exported there", true, "", "Item Already Exported"},
        {"customer's quote open there", false, nullptr, nullptr},
        {"item's quote open there", true, nullptr, nullptr},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString tag = QString("DL%1").arg(++n);
        OwnRecordWindow own = openOwnRecord(c.item, tag, QString("FA-73%1").arg(n) + "0");
        ASSERT_FALSE(HasFatalFailure());
        const QString quote = QString::number(own.quote);
        const int before = allOrders();
        std::unique_ptr<bvtest::Workstation> desk;
        if (!c.stop) {
            desk = startWorkstation(kOtherDesk, {"quote", quote, "do", "save", "line", "1", "text",
                                                 "Theirs", "wait", "go"});
            ASSERT_TRUE(desk->waitFor("READY")) << desk->output().toStdString();
        } else if (*c.stop) {
            desk = startWorkstation(kOtherDesk, {"quote", quote, "do", "transfer", "answers", "yes",
                                                 "stop", c.stop, "pause", "yes"});
            ASSERT_TRUE(desk->waitFor("PAUSED")) << desk->output().toStdString();
        } else {
            EXPECT_EQ(transferElsewhere(own.quote), QStringList{kQuestion});
        }
        QAction* deleteEntry = c.item ? own.items->mnuFileSub[6] : own.customers->mnuFileSub[2];
        ASSERT_TRUE(deleteEntry->isVisible() && deleteEntry->isEnabled());
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbYes);
        if (c.title) boxes.answer(ui::vbOK);
        deleteEntry->trigger();
        QStringList titles{"Delete " + own.noun};
        if (c.title) titles << c.title;
        EXPECT_EQ(bvtest::boxTitles(boxes), titles);
        const int left = scalar(c.item ? "SELECT COUNT(*) FROM Items WHERE ItemID=?"
                                       : "SELECT COUNT(*) FROM Customer WHERE CustomerID=?",
                                {c.item ? own.item : own.customer})
                             .toInt() +
                         scalar("SELECT COUNT(*) FROM Quote WHERE QuoteID=?", {own.quote}).toInt();
        if (!c.title) {
            EXPECT_EQ(left, 0);
            EXPECT_EQ(own.status(), own.noun + " deleted successfully.");
            desk->tell("go");
            const std::optional<QString> said = desk->waitFor("BOXES");
            ASSERT_TRUE(said) << desk->output().toStdString();
            EXPECT_TRUE(said->split('|').contains("Quote Deleted on Another Workstation"))
                << said->toStdString();
            EXPECT_EQ(desk->finish(), 0) << desk->output().toStdString();
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM Quote WHERE QuoteID=?", {own.quote}).toInt(), 0);
            continue;
        }
        EXPECT_EQ(left, 2);
        const QString said = boxes.boxes().last().prompt;
        EXPECT_TRUE(said.contains("not deleted")) << said.toStdString();
        if (QString(c.title).startsWith("Quote"))
            EXPECT_TRUE(said.startsWith("Quote Q" + tag + " ")) << said.toStdString();
        if (desk) {
            desk->tell("go");
            EXPECT_EQ(desk->waitFor("BOXES"), kQuestion);
            EXPECT_EQ(desk->finish(), 0) << desk->output().toStdString();
        }
        EXPECT_EQ(allOrders(), before + 1);
        EXPECT_FALSE(stored(own.quote, "quACCPACNum").isEmpty());
    }
}

// Another workstation deletes the own customer or item that this window holds: neither a Save
// of a change nor an Export writes it again, into the quote database or the ERP; a box says it
// was deleted there, and the window holds no record.
TEST_P(QuoteWorkstationsTest, AnOwnRecordDeletedElsewhereIsNeitherSavedNorExported) {
    int n = 0;
    for (const bool item : {false, true}) {
        for (const bool exporting : {false, true}) {
            SCOPED_TRACE(std::string(item ? "item window" : "customer window") +
                         (exporting ? ", Export" : ", Save of a change"));
            const QString tag = QString("GN%1").arg(++n);
            OwnRecordWindow own = openOwnRecord(item, tag, QString("FA-74%1").arg(n) + "0");
            ASSERT_FALSE(HasFatalFailure());
            if (!exporting) {
                own.box->setFocus();
                QTest::keyClicks(own.box, " Mine");
            }
            const QString id = QString::number(item ? own.item : own.customer);
            auto desk = startWorkstation(
                kOtherDesk, {"do", "delete-own", item ? "item" : "customer", id, "answers", "yes"});
            ASSERT_TRUE(desk->waitFor("BOXES")) << desk->output().toStdString();
            EXPECT_EQ(desk->finish(), 0) << desk->output().toStdString();
            ASSERT_EQ(scalar("SELECT COUNT(*) FROM Quote WHERE QuoteID=?", {own.quote}).toInt(), 0);
            ui::ScriptedResponder boxes;
            if (exporting) boxes.answer(ui::vbYes);
            boxes.answer(ui::vbOK);
            (exporting ? own.exportEntry : own.saveEntry)->trigger();
            QStringList titles;
            if (exporting) titles << (item ? "Export Bravanto Item" : "Bravanto");
            titles << own.noun + " Deleted on Another Workstation";
            EXPECT_EQ(bvtest::boxTitles(boxes), titles);
            EXPECT_EQ(scalar(item ? "SELECT COUNT(*) FROM Items WHERE ItemID=?"
                                  : "SELECT COUNT(*) FROM Customer WHERE CustomerID=?",
                             {id.toInt()})
                          .toInt(),
                      0);
            EXPECT_EQ(item ? erpCount("ICITEM", "\"ITEMNO\"=?", {own.itemNumber.remove('-')})
                           : erpCount("AR0024", "\"IDCUST\"=?", {"OWN" + tag}),
                      0);
            EXPECT_TRUE(own.box->text().isEmpty()) << own.box->text().toStdString();
        }
    }
}

// The export of an own customer or item killed on another workstation, as a killed program
// stops: before the ERP's insert nothing reached the ERP, and Delete deletes the record with its
// quote; after it the ERP holds the record, so Delete keeps it and says the next export
// finishes it, which Export then does with no second ERP record.
TEST_P(QuoteWorkstationsTest, AnOwnRecordWhoseStoppedExportReachedTheErpIsNotDeleted) {
    const struct {
        const char* name;
        bool item;
        const char* job;
        const char* stop;
        bool inErp;
    } cases[] = {
        {"customer killed at its insert", false, "transfer", "erp:AR0024", false},
        {"customer killed between its mark and the move of its quotes", false, "export-customer",
         "quote:Quote.AccPacID", true},
        {"item killed at its first price", true, "transfer", "erp:IC0480", true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString tag = QString("KD%1").arg(++n);
        OwnRecordWindow own = openOwnRecord(c.item, tag, QString("FA-75%1").arg(n) + "0");
        ASSERT_FALSE(HasFatalFailure());
        auto desk = startWorkstation(kOtherDesk, {"quote", QString::number(own.quote), "customer",
                                                  QString::number(own.customer), "do", c.job,
                                                  "answers", "yes", "stop", c.stop});
        ASSERT_TRUE(desk->waitFor("STOPPED")) << desk->output().toStdString();
        EXPECT_EQ(desk->finish(), 3) << desk->output().toStdString();
        const QString erpNumber = c.item ? QString(own.itemNumber).remove('-') : "OWN" + tag;
        const auto inErp = [&] {
            return c.item ? erpCount("ICITEM", "\"ITEMNO\"=?", {erpNumber})
                          : erpCount("AR0024", "\"IDCUST\"=?", {erpNumber});
        };
        EXPECT_EQ(inErp(), c.inErp ? 1 : 0);
        const QVariantList key{c.item ? own.item : own.customer};
        const char* const count = c.item ? "SELECT COUNT(*) FROM Items WHERE ItemID=?"
                                         : "SELECT COUNT(*) FROM Customer WHERE CustomerID=?";
        QAction* deleteEntry = c.item ? own.items->mnuFileSub[6] : own.customers->mnuFileSub[2];
        {
            ui::ScriptedResponder boxes;
            boxes.answer(ui::vbYes);
            if (c.inErp) boxes.answer(ui::vbOK);
            deleteEntry->trigger();
            QStringList titles{"Delete " + own.noun};
            if (c.inErp) titles << own.noun + " Export Not Ended";
            EXPECT_EQ(bvtest::boxTitles(boxes), titles);
        }
        EXPECT_EQ(scalar(count, key).toInt(), c.inErp ? 1 : 0);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM Quote WHERE QuoteID=?", {own.quote}).toInt(),
                  c.inErp ? 1 : 0);
        if (!c.inErp) continue;
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbYes);
        own.exportEntry->trigger();
        EXPECT_EQ(bvtest::boxTitles(boxes),
                  QStringList{c.item ? "Export Bravanto Item" : "Bravanto"});
        EXPECT_EQ(inErp(), 1);
        EXPECT_EQ(scalar(c.item ? "SELECT Exported FROM Items WHERE ItemID=?"
                                : "SELECT Exported FROM Customer WHERE CustomerID=?",
                         key)
                      .toInt(),
                  1);
    }
}

// An automatic run goes through each quote's claim: a listed quote that another workstation
// transferred after the list was read, or is transferring as the run reaches it, gets no
// order of the run, and the run's list says which quote was done elsewhere.
TEST_P(QuoteWorkstationsTest, AnAutomaticRunMakesNoOrderOfAQuoteTransferredElsewhere) {
    for (const bool during : {false, true}) {
        SCOPED_TRACE(during ? "being transferred" : "transferred meanwhile");
        const QString prefix = during ? "QAU" : "QAT";
        const int mine = storeQuote(prefix + "1", {{"FA0001", 2, 4.25}});
        const int theirs = storeQuote(prefix + "2", {{"TO0002", 1, 9.5}});
        const int before = allOrders();
        std::unique_ptr<bvtest::Workstation> desk;
        QStringList progress;
        ui::ScriptedResponder boxes;
        boxes.answerModal([&](QDialog& dialog) {
            auto& automatic = static_cast<frmAutoTransfer&>(dialog);
            // While the other's transfer is held, its ERP company takes no other order.
            for (int r = 1; r < automatic.flgTransfer->Rows(); ++r) {
                const QString number = automatic.flgTransfer->TextMatrix(r, 1);
                if (number == prefix + "2" || (!during && number == prefix + "1"))
                    automatic.flgTransfer_Click(r);
            }
            if (during) {
                desk = startWorkstation(kOtherDesk,
                                        {"quote", QString::number(theirs), "do", "transfer",
                                         "answers", "yes", "stop", "insert", "pause", "yes"});
                ASSERT_TRUE(desk->waitFor("PAUSED")) << desk->output().toStdString();
            } else {
                EXPECT_EQ(transferElsewhere(theirs), QStringList{kQuestion});
            }
            automatic.Transfer_Run();
            for (int i = 0; i < automatic.lstProgress->count(); ++i)
                progress << automatic.lstProgress->item(i)->text();
            dialog.accept();
        });
        boxes.answer(ui::vbOK);
        if (!during) boxes.answer(ui::vbOK); // the list read again holds no open quote
        w->mnuFileAutoTransfer_Click();
        EXPECT_EQ(bvtest::boxTitles(boxes).value(1),
                  during ? "Quote Being Transferred" : "Quote Already Transferred");
        if (during) {
            desk->tell("go");
            EXPECT_EQ(desk->waitFor("BOXES"), kQuestion);
            EXPECT_EQ(desk->finish(), 0) << desk->output().toStdString();
        }
        EXPECT_EQ(allOrders(), before + (during ? 1 : 2));
        const QString said = progress.join('\n');
        EXPECT_TRUE(said.contains("Quote " + prefix + "2" +
                                  (during ? " is being transferred" : " was transferred")))
            << said.toStdString();
        EXPECT_TRUE(said.contains("on another workstation; no")) << said.toStdString();
        for (const int id : during ? QList<int>{theirs} : QList<int>{mine, theirs}) {
            openQuote(id);
            expectTransferredOnce(id, stored(id, "quACCPACNum"));
        }
    }
}

// Workstation 1's transfer stops between its claim and the ERP's insert, or between the insert
// and its record on the quote, as a killed program stops: the retry on workstation 2 makes the
// order, or records the one made, and the quote has one order. A transfer held at that point
// holds the quote: workstation 2 is told so and makes none, and the held one ends it.
TEST_P(QuoteWorkstationsTest, ATransferStoppedAnywhereGivesOneOrderOnTheRetry) {
    const struct {
        const char* name;
        const char* stop;
        bool pause;
    } cases[] = {{"killed before the insert", "insert", false},
                 {"killed before the record", "record", false},
                 {"held before the insert", "insert", true}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int id = storeQuote(QString("QST%1").arg(++n), {{"FA0001", 2, 4.25}});
        const int before = allOrders();
        auto desk =
            startWorkstation(kOtherDesk, {"quote", QString::number(id), "do", "transfer", "answers",
                                          "yes", "stop", c.stop, "pause", c.pause ? "yes" : "no"});
        if (c.pause) {
            ASSERT_TRUE(desk->waitFor("PAUSED")) << desk->output().toStdString();
            openQuote(id);
            EXPECT_EQ(transfer({ui::vbYes, ui::vbOK}),
                      (QStringList{kQuestion, "Quote Being Transferred"}));
            EXPECT_EQ(allOrders(), before);
            desk->tell("go");
        }
        ASSERT_TRUE(desk->waitFor(c.pause ? "BOXES" : "STOPPED")) << desk->output().toStdString();
        EXPECT_EQ(desk->finish(), c.pause ? 0 : 3) << desk->output().toStdString();
        if (!c.pause) {
            EXPECT_EQ(allOrders(), c.stop == QLatin1String("record") ? before + 1 : before);
            openQuote(id); // the retry, as workstation 2 opens it now
            EXPECT_EQ(transfer({ui::vbYes}), QStringList{kQuestion});
        } else {
            openQuote(id);
        }
        EXPECT_EQ(allOrders(), before + 1);
        expectTransferredOnce(id, stored(id, "quACCPACNum"));
    }
}

// Two workstations press Transfer at the same moment: on one quote, one makes the order and
// the other is told; on two quotes, each makes its own.
TEST_P(QuoteWorkstationsTest, TwoWorkstationsTransferringAtOnceMakeOneOrderEach) {
    for (const bool sameQuote : {true, false}) {
        SCOPED_TRACE(sameQuote ? "one quote" : "two quotes");
        const QString prefix = sameQuote ? "QONE" : "QTWO";
        const int first = storeQuote(prefix + "1", {{"FA0001", 2, 4.25}});
        const int second = sameQuote ? first : storeQuote(prefix + "2", {{"TO0002", 1, 9.5}});
        // The first opening numbers the stored lines 1, 2, … as a save leaves them, a write of
        // the quote: made here, so both workstations open the quote as it then stays.
        for (const int id : {first, second})
            openQuote(id);
        const int before = allOrders();
        std::unique_ptr<bvtest::Workstation> desks[2];
        int k = 0;
        for (const int id : {first, second})
            desks[k++] = startWorkstation(kOtherDesk, {"quote", QString::number(id), "do",
                                                       "transfer", "answers", "yes", "wait", "go"});
        for (auto& desk : desks)
            ASSERT_TRUE(desk->waitFor("READY")) << desk->output().toStdString();
        for (auto& desk : desks)
            desk->tell("go");
        int refused = 0;
        for (auto& desk : desks) {
            const std::optional<QString> boxes = desk->waitFor("BOXES");
            ASSERT_TRUE(boxes) << desk->output().toStdString();
            EXPECT_EQ(desk->finish(), 0) << desk->output().toStdString();
            const QStringList titles = boxes->split('|');
            EXPECT_EQ(titles.first(), kQuestion);
            if (titles.size() == 1) continue;
            EXPECT_EQ(titles.size(), 2) << boxes->toStdString();
            EXPECT_TRUE(kRefusals.contains(titles.last())) << boxes->toStdString();
            ++refused;
        }
        EXPECT_EQ(refused, sameQuote ? 1 : 0);
        EXPECT_EQ(allOrders(), before + (sameQuote ? 1 : 2));
        for (const int id : {first, second}) {
            openQuote(id);
            expectTransferredOnce(id, stored(id, "quACCPACNum"));
        }
        EXPECT_NE(stored(first, "quACCPACNum"),
                  sameQuote ? QString() : stored(second, "quACCPACNum"));
    }
}

// The credit check reads the customer's orders when the quote opens, and stops at the first
// completed one (customer 1130 has one). Another workstation transfers a quote while this one
// asks whether to transfer: both orders are made, and this window goes on.
TEST_P(QuoteWorkstationsTest, AnOrderMadeElsewhereAfterTheCreditCheckLeavesTheTransferWhole) {
    setDefaults({{"ccDoCredit", 1}, {"ccOEOrder", 1}});
    const int mine = storeQuote("QCR1", {{"FA0001", 2, 4.25}}, {{"AccPacID", "1130"}});
    const int theirs = storeQuote("QCR2", {{"TO0002", 1, 9.5}});
    openQuote(mine);
    const int before = allOrders();
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbYes, [&] { EXPECT_EQ(transferElsewhere(theirs), QStringList{kQuestion}); });
    w->mnuFileTransfer->trigger();
    EXPECT_EQ(bvtest::boxTitles(boxes), QStringList{kQuestion});
    EXPECT_EQ(allOrders(), before + 2);
    expectTransferredOnce(mine, stored(mine, "quACCPACNum"));
    EXPECT_NE(stored(mine, "quACCPACNum"), stored(theirs, "quACCPACNum"));
}

BV_INSTANTIATE_ENGINES(QuoteWorkstationsTest);

} // namespace
