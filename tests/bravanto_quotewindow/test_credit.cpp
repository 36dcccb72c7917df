// The customer credit check against the demo company's customers, overdue invoices and the
// customer level. The figures are worked out by hand from the demo company's ledgers.
#include "WindowFixture.h"

#include "bravanto/Globals.h"

#include "platform/erp/Session.h"
#include "platform/erpsim/Catalogue.h"
#include "platform/erpsim/Store.h"

#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/StatusBar.h"

#include <QComboBox>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

class CreditTest : public bvtest::WindowTest {
protected:
    // A new quote, whatever the window held.
    void newQuote() {
        w->Reset_MainForm();
        w->mnuFileNew_Click();
    }
    void setErpCustomer(const QString& number, int boxes = 0) {
        newQuote();
        ui::ScriptedResponder responder;
        for (int i = 0; i < boxes; ++i)
            responder.answer(ui::vbOK);
        w->SetNew_APCustomer(number);
    }
    bool labelRed() const { return w->lblCredit->palette().color(QPalette::Window) == Qt::red; }
};

TEST_P(CreditTest, TheCheckAddsBalanceUnpostedDocumentsAndOrdersOfEachCustomer) {
    struct Case {
        const char* customer;
        int boxes; // the hold message
        double limit, balance, invoices, receipts, orders, oeInvoices;
    };
    // 1100: an unposted invoice in a batch ready to post, a receipt and the invoice of a
    // completed order, well within its limit. 1140: over its limit. 1190: on hold; its order is
    // closed, where the scan of the orders ends. 1350: nothing pending.
    const Case cases[] = {
        {"1100", 0, 50000, 2001.86, 4305.72, 865.45, 0, 395.63},
        {"1140", 0, 25000, 28750.00, 3915.48, 831.43, 0, 1058.87},
        {"1190", 1, 50000, 32650.50, 4162.79, 153.14, 0, 0},
        {"1350", 0, 10000, 2986.30, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.customer);
        setErpCustomer(c.customer, c.boxes);
        const bvQuoteInformation& q = g_udtQuote;
        EXPECT_DOUBLE_EQ(q.CreditLimit, c.limit);
        EXPECT_NEAR(q.BalanceDue, c.balance, 1e-9);
        EXPECT_NEAR(q.ARInvoicesPending, c.invoices, 1e-9);
        EXPECT_NEAR(q.ARReceiptsPending, c.receipts, 1e-9);
        EXPECT_NEAR(q.OEOrdersOpen, c.orders, 1e-9);
        EXPECT_NEAR(q.OEInvoicesPending, c.oeInvoices, 1e-9);
        const double used = c.balance + c.invoices + c.orders + c.oeInvoices - c.receipts;
        EXPECT_NEAR(q.CreditUsed, used, 1e-6);
        EXPECT_NEAR(q.CreditAvailable, c.limit - used, 1e-6);
        EXPECT_EQ(labelRed(), c.limit - used < 0);
    }
    // The figures of 1140, as the label shows them.
    setErpCustomer("1140");
    EXPECT_NEAR(g_udtQuote.CreditAvailable, -7892.92, 1e-6);
    EXPECT_TRUE(w->lblCredit->text().contains("7,892.92"));
    EXPECT_EQ(w->pdsMain->panelText(1),
              "Customer 1140 is over their Credit Limit. Credit approval will be required.");
}

// Orders of other customers lie between the customer's own; open ones count their total due,
// completed ones their invoices (two such orders here), closed ones nothing.
TEST_P(CreditTest, OnlyTheCustomersOrdersCountOpenByTotalAndCompletedByInvoices) {
    erp::sim::Store& store = g_objSession->store();
    const auto& catalogue = erp::sim::Catalogue::instance();
    struct Order {
        const char* customer;
        int complete;
        double due;
        double invoiced; // its one invoice, when any
    };
    const Order orders[] = {{"1350", 1, 100.25, 0}, {"1140", 1, 7000, 0},   {"1350", 2, 50, 0},
                            {"1350", 3, 999, 30.5}, {"1140", 3, 999, 4000}, {"1350", 3, 999, 12},
                            {"1350", 4, 5000, 77}};
    int unique = 9000;
    for (const Order& o : orders) {
        const QString number = QString("CRD%1").arg(++unique);
        store.insertRecord(*catalogue.view("OE0520"), {{"ORDUNIQ", unique},
                                                       {"ORDNUMBER", number},
                                                       {"CUSTOMER", o.customer},
                                                       {"COMPLETE", o.complete},
                                                       {"TERMTTLDUE", o.due}});
        if (o.invoiced != 0)
            store.insertRecord(*catalogue.view("OE0420"), {{"INVUNIQ", unique},
                                                           {"INVNUMBER", "I" + number},
                                                           {"ORDNUMBER", number},
                                                           {"CUSTOMER", o.customer},
                                                           {"TERMTTLDUE", o.invoiced}});
    }
    setErpCustomer("1350");
    EXPECT_NEAR(g_udtQuote.OEOrdersOpen, 150.25, 1e-9);
    EXPECT_NEAR(g_udtQuote.OEInvoicesPending, 42.5, 1e-9);
}

// The check keeps its ERP views open from one check to the next: each check still sees what the
// ERP holds at that moment, and a new sign-on (the same session or a new one) opens them again.
TEST_P(CreditTest, KeptViewsSeeTheLedgersAsTheyAreAndFollowANewSignOn) {
    const auto addOpenOrder = [](int unique, double due) {
        g_objSession->store().insertRecord(*erp::sim::Catalogue::instance().view("OE0520"),
                                           {{"ORDUNIQ", unique},
                                            {"ORDNUMBER", QString("KEPT%1").arg(unique)},
                                            {"CUSTOMER", "1350"},
                                            {"COMPLETE", 1},
                                            {"TERMTTLDUE", due}});
    };
    setErpCustomer("1350");
    EXPECT_EQ(g_udtQuote.OEOrdersOpen, 0);
    addOpenOrder(9101, 200);
    setErpCustomer("1350");
    EXPECT_NEAR(g_udtQuote.OEOrdersOpen, 200, 1e-9);

    signOnAs("ADMIN", "ADMIN"); // the same session signs on again
    addOpenOrder(9102, 50);
    setErpCustomer("1350");
    EXPECT_NEAR(g_udtQuote.OEOrdersOpen, 250, 1e-9);
    EXPECT_NEAR(g_udtQuote.CreditAvailable, 10000 - 2986.30 - 250, 1e-6);

    // A new session in place of the old one, as a change of user makes.
    auto session = std::make_unique<erp::Session>();
    session->signOn("ADMIN", "ADMIN", demoCompanyId(), QDate::currentDate());
    g_objSession = std::move(session);
    ui::ScriptedResponder none; // no error box
    setErpCustomer("1350");
    EXPECT_NEAR(g_udtQuote.OEOrdersOpen, 250, 1e-9);
    EXPECT_NEAR(g_udtQuote.CreditAvailable, 10000 - 2986.30 - 250, 1e-6);
    EXPECT_EQ(none.boxes().size(), 0);
}

// However far a check's reads go (1190's scan of the orders stops at its closed order), none is
// left open after it: a read held would keep the ERP company's log from being emptied once
// another task has written to it.
TEST_P(CreditTest, TheCheckLeavesNoReadOfTheErpOpen) {
    for (const char* customer : {"1100", "1190"}) {
        SCOPED_TRACE(customer);
        setErpCustomer(customer, QString(customer) == "1190" ? 1 : 0);
        const QString name = QStringLiteral("another task");
        {
            QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", name);
            other.setDatabaseName(erp::Session::companyFile(demoCompanyId()));
            other.setConnectOptions("QSQLITE_BUSY_TIMEOUT=200");
            ASSERT_TRUE(other.open());
            QSqlQuery q(other);
            ASSERT_TRUE(q.exec("INSERT INTO ERPSETTINGS (NAME, VALUE) VALUES ('WRITTEN', "
                               "'elsewhere') ON CONFLICT DO NOTHING"));
            ASSERT_TRUE(q.exec("DELETE FROM ERPSETTINGS WHERE NAME = 'WRITTEN'"));
            ASSERT_TRUE(q.exec("PRAGMA wal_checkpoint(TRUNCATE)"))
                << q.lastError().text().toStdString();
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toInt(), 0) << "a read of the ERP is held";
        }
        QSqlDatabase::removeDatabase(name);
    }
}

TEST_P(CreditTest, CompanySettingsChooseWhatCounts) {
    setDefaults({{"ccARInvoice", 0}, {"ccARReceipt", 0}, {"ccOEOrder", 0}});
    setErpCustomer("1140");
    EXPECT_NEAR(g_udtQuote.CreditAvailable, 25000 - 28750.00, 1e-6);
    EXPECT_EQ(g_udtQuote.ARInvoicesPending + g_udtQuote.OEInvoicesPending, 0);
    EXPECT_TRUE(labelRed());
    EXPECT_EQ(w->lblMain[4]->text(), "");

    setDefaults({{"ccCreditAuto", 0}});
    setErpCustomer("1350");
    EXPECT_EQ(w->lblMain[4]->text(), "Manual Credit Check Required.");
    g_udtQuote.quCrApproval = "JDOE";
    w->Get_CreditInfo("1350", 0);
    EXPECT_EQ(w->lblMain[4]->text(), "Approved by: JDOE");

    setDefaults({{"ccDoCredit", 0}});
    newQuote();
    w->lblCredit->setText("untouched");
    w->SetNew_APCustomer("1140");
    EXPECT_EQ(g_udtQuote.CreditLimit, 0);
    EXPECT_EQ(w->lblCredit->text(), "untouched");
}

TEST_P(CreditTest, AnOwnCustomerHasTheLimitOfItsGroupInTheQuoteCurrency) {
    struct Case {
        const char* currency;
        double limit;
    };
    const Case cases[] = {{"CAD", 25000}, {"USD", 20000}, {"EUR", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currency);
        cnn().execute("DELETE FROM Customer");
        addRow("Customer", {{"CustomerNumber", "OWN1"},
                            {"cuFullName", "Own One"},
                            {"cuGroupCode", "WHL"},
                            {"cuCurCode", c.currency},
                            {"cuPhone", ""}});
        const int id = scalar("SELECT CustomerID FROM Customer").toInt();
        newQuote();
        w->cboFrom->setCurrentIndex(1);
        w->SetNew_BVCustomer(id, QString());
        EXPECT_DOUBLE_EQ(g_udtQuote.CreditLimit, c.limit);
        EXPECT_DOUBLE_EQ(g_udtQuote.CreditAvailable, c.limit);
        EXPECT_EQ(g_udtQuote.BalanceDue, 0);
        EXPECT_FALSE(labelRed());
    }
}

TEST_P(CreditTest, OverdueInvoicesAreFoundOnceAndOnlyInTheQuotaVariant) {
    struct Case {
        int configure;
        const char* customer;
        bool overdue;
    };
    // 1100's unposted invoice of February 2024 on 30 days' terms is long overdue; 1350 has none.
    const Case cases[] = {{2, "1100", true}, {2, "1350", false}, {0, "1100", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.configure).arg(c.customer).toStdString());
        setDefaults({{"Configure", c.configure}});
        g_bolAutoTransferError = false;
        newQuote();
        ui::ScriptedResponder boxes;
        if (c.overdue) boxes.answer(ui::vbOK);
        // The flag of an automatic transfer run is set only during one.
        g_bolAutoTransfer = true;
        w->SetNew_APCustomer(c.customer);
        g_bolAutoTransfer = false;
        EXPECT_EQ(g_udtQuote.OverdueInvoices, c.overdue);
        EXPECT_EQ(g_bolAutoTransferError, c.overdue);
        EXPECT_EQ(boxes.boxes().size(), c.overdue ? 1 : 0);
        if (c.overdue) {
            EXPECT_EQ(boxes.boxes()[0].title, "Overdue Invoices");
        }
        EXPECT_EQ(g_udtQuote.CIGLevel,
                  c.configure == 2 && QString(c.customer) == "1100" ? QString("GOLD") : QString());
    }
    g_bolAutoTransferError = false;
}

BV_INSTANTIATE_ENGINES(CreditTest);
