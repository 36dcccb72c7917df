// The own customer window driven offscreen on both engines: create, save, reopen, hand over to
// the quote, required information, a save that fails on closing, deletion, and a render.
#include "ErpSetup.h"

#include "bravanto/Globals.h"
#include "bravanto/customerwindow/frmCustomer.h"
#include "bravanto/optfields/OptionGrid.h"
#include "bravanto/quotewindow/frmMain.h"
#include "editbox/TeskEditbox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"
#include "tests/program_support/ProgramFixture.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <functional>

class CustomerWindowTest : public bvtest::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        cnn().execute("UPDATE Defaults SET Company = ?, mdOptFieldsAR = 1, cuGroupCode = 'RTL', "
                      "cuTaxGroup = 'BC', cuTaxClass1 = '1', cuTaxClass2 = '2', cuCustType = 2",
                      {demoCompanyId()});
        loadDefaults();
        g_udtQuote = bvQuoteInformation();
    }
    void TearDown() override {
        w.reset();
        g_rsDefaults.close();
        g_udtQuote = bvQuoteInformation();
        ProgramTest::TearDown();
    }
    void loadDefaults() {
        g_rsDefaults = cnn().query("SELECT * FROM Defaults");
        g_strVersionAR = "60A";
    }
    frmCustomer& open(long id = 0, bool forQuote = false) {
        w = std::make_unique<frmCustomer>();
        w->m_lngCustID = id;
        w->m_bolNewFromMain = forQuote;
        w->show();
        QApplication::processEvents();
        return *w;
    }
    // A new customer with what the save requires, through the boxes.
    void fillNew(frmCustomer& f, const QString& number) {
        f.lmeCustomerID->setFocus();
        QTest::keyClicks(f.lmeCustomerID, number);
        f.txtName->setText("Harbour Supplies Ltd");
        QLineEdit* phone = f.mebPhone->isVisible() ? f.mebPhone : f.txtPhone;
        phone->setText("(604) 555-1234");
        f.m_bolCustChanged = true;
    }
    QVariant scalar(const QString& sql, const QVariantList& params = {}) {
        adodb::Recordset rs = cnn().query(sql, params);
        return rs.eof() ? QVariant() : rs.field(0).value();
    }

    std::unique_ptr<frmCustomer> w;
};

TEST_P(CustomerWindowTest, NewCustomerTakesTheDefaultsAndIsStoredWithItsClassesAndFields) {
    frmCustomer& f = open();
    EXPECT_FALSE(f.sstCustomer->widget(0)->isEnabled()) << "no customer: boxes greyed";
    f.mnuFileSub_Click(0);
    EXPECT_EQ(f.lmeGroupCode->text(), "RTL");
    EXPECT_EQ(f.cboCustType->currentIndex(), 2);
    ASSERT_EQ(f.m_intTaxCount, 2);
    EXPECT_EQ(f.msfgCustomer->TextMatrix(1, 0), "GST");
    EXPECT_EQ(f.msfgCustomer->TextMatrix(2, 1), "2");
    fillNew(f, "HARB01");
    // A class typed into the grid is the class stored.
    ASSERT_TRUE(f.m_taxEditor->editCell(2, 1));
    f.m_taxEditor->editor()->setText("1");
    ASSERT_TRUE(f.m_taxEditor->commit());
    f.m_optFields->rows().moveFirst();
    f.m_optFields->rows().setValue("ofValue", "GOLD");
    f.m_optFields->rows().update();

    f.mnuFileSub_Click(1);
    const int id =
        scalar("SELECT CustomerID FROM Customer WHERE CustomerNumber = 'HARB01'").toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(scalar("SELECT cuPhone FROM Customer WHERE CustomerID = ?", {id}).toString(),
              "6045551234");
    EXPECT_EQ(scalar("SELECT cuTaxClass2 FROM Customer WHERE CustomerID = ?", {id}).toString(),
              "1");
    EXPECT_EQ(scalar("SELECT cuCustType FROM Customer WHERE CustomerID = ?", {id}).toInt(), 2);
    EXPECT_EQ(scalar("SELECT ofValue FROM OptFieldAR WHERE CustomerID = ?", {id}).toString(),
              "GOLD");
    EXPECT_FALSE(f.m_bolCustChanged);
    EXPECT_TRUE(f.tlbExport->isEnabled());

    // Reopened by id it shows what was stored, the phone formatted again.
    frmCustomer& again = open(id);
    EXPECT_EQ(again.lmeCustomerID->text(), "HARB01");
    EXPECT_EQ(again.txtName->text(), "Harbour Supplies Ltd");
    QLineEdit* phone = again.mebPhone->isVisible() ? again.mebPhone : again.txtPhone;
    EXPECT_EQ(phone->text().trimmed(), "(604) 555-1234");
    EXPECT_EQ(again.flgOption->TextMatrix(1, 2), "GOLD");
    EXPECT_EQ(again.msfgCustomer->TextMatrix(2, 1), "1");
    again.txtName->setText("Harbour Supplies Limited");
    again.m_bolCustChanged = true;
    EXPECT_TRUE(again.close());
    EXPECT_EQ(scalar("SELECT cuFullName FROM Customer WHERE CustomerID = ?", {id}).toString(),
              "Harbour Supplies Limited");
}

TEST_P(CustomerWindowTest, OnlyAStoredCustomerIsHandedToTheQuote) {
    g_udtQuote.CustomerID = 77;
    {
        frmCustomer& f = open(0, true);
        // An incomplete customer is not stored; closing drops it and the quote keeps its own.
        f.lmeCustomerID->setFocus();
        QTest::keyClicks(f.lmeCustomerID, "HALF01");
        f.m_bolCustChanged = true;
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK).answer(ui::vbOK);
        f.mnuFileSub_Click(1);
        EXPECT_EQ(responder.boxes().value(0).title, "Required Information Missing");
        EXPECT_EQ(responder.boxes().value(1).title, "Customer Cannot be Saved");
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(g_udtQuote.CustomerID, 77);
    }
    frmCustomer& f = open(0, true);
    fillNew(f, "QUOT01");
    f.mnuFileSub_Click(1);
    const int id =
        scalar("SELECT CustomerID FROM Customer WHERE CustomerNumber = 'QUOT01'").toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(g_udtQuote.CustomerID, id);
    EXPECT_EQ(g_udtQuote.AccPacID, "bv");
    EXPECT_EQ(g_udtQuote.quTaxGroup, "BC");
    EXPECT_EQ(f.newCustomerNumber(), "QUOT01");
    EXPECT_FALSE(f.m_bolNewFromMain);
}

TEST_P(CustomerWindowTest, ANumberTakenByAnOwnOrErpCustomerIsRefused) {
    bvtest::addOwnCustomer("OWN01");
    frmCustomer& f = open();
    f.mnuFileSub_Click(0);
    for (const char* number : {"OWN01", "1100"}) {
        SCOPED_TRACE(number);
        f.lmeCustomerID->setFocus();
        f.lmeCustomerID->clear();
        QTest::keyClicks(f.lmeCustomerID, number);
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK);
        EXPECT_FALSE(f.lmeCustomerID_Validate());
        EXPECT_EQ(responder.boxes().value(0).title, "Duplicate Customer Number");
        EXPECT_EQ(f.lmeCustomerID->text(), "");
    }
    QTest::keyClicks(f.lmeCustomerID, "FREE01");
    EXPECT_TRUE(f.lmeCustomerID_Validate());

    // A look-up that fails refuses the number too.
    cnn().execute("ALTER TABLE Customer RENAME TO CustomerAway");
    f.lmeCustomerID->clear();
    QTest::keyClicks(f.lmeCustomerID, "FREE02");
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK); // the database error
        responder.answer(ui::vbOK);
        EXPECT_FALSE(f.lmeCustomerID_Validate());
        EXPECT_EQ(responder.boxes().value(1).title, "Duplicate Customer Number");
    }
    cnn().execute("ALTER TABLE CustomerAway RENAME TO Customer");
}

TEST_P(CustomerWindowTest, TypedCodesBringTheirDefaultsAndARefusedOneKeepsTheFocus) {
    g_bolMultiCurrAR = true;
    frmCustomer& f = open();
    QApplication::setActiveWindow(&f);
    f.mnuFileSub_Click(0);
    ASSERT_EQ(f.lmeTaxGroup->text(), "BC");
    ASSERT_GT(f.m_intTaxCount, 0);
    // The group's account set and terms; the account set's currency; the Canadian tax group
    // does not serve US dollars, so it goes with its authorities and classes.
    // The codes are on the settings page.
    for (int page = 0; page < f.sstCustomer->count(); ++page)
        if (f.sstCustomer->widget(page)->isAncestorOf(f.lmeGroupCode))
            f.sstCustomer->setCurrentIndex(page);
    f.lmeGroupCode->setFocus();
    ASSERT_TRUE(f.lmeGroupCode->hasFocus());
    f.lmeGroupCode->clear();
    QTest::keyClicks(f.lmeGroupCode, "USA");
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK); // the tax group's own "Invalid Entry"
        f.lmePriceList->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(responder.boxes().value(0).title, "Invalid Entry");
    }
    EXPECT_TRUE(f.lmePriceList->hasFocus());
    EXPECT_EQ(f.lmeAccountSet->text(), "USD");
    EXPECT_EQ(f.lmeTermsCode->text(), "N30");
    EXPECT_EQ(f.lblCurrency->text().trimmed(), "USD");
    EXPECT_EQ(f.lmeTaxGroup->text(), "");
    EXPECT_EQ(f.m_intTaxCount, 0);

    f.lmeTermsCode->setFocus();
    f.lmeTermsCode->clear();
    QTest::keyClicks(f.lmeTermsCode, "NOPE");
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    f.lmePriceList->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(f.lmeTermsCode->hasFocus());
    EXPECT_EQ(responder.boxes().size(), 1);
    g_bolMultiCurrAR = false;
}

TEST_P(CustomerWindowTest, ASaveThatFailsOnClosingKeepsTheWindowAndItsChanges) {
    bvtest::addOwnCustomer("TAKEN");
    const int id = bvtest::addOwnCustomer("MINE", {{"cuGroupCode", "RTL"}, {"cuTaxGroup", "BC"}});
    frmCustomer& f = open(id);
    // The number belongs to another customer: the database refuses the update.
    f.lmeCustomerID->setText("TAKEN");
    f.m_bolCustChanged = true;
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK);
        EXPECT_FALSE(f.close());
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.lmeCustomerID->text(), "TAKEN");
        EXPECT_TRUE(f.m_bolCustChanged);
    }
    f.lmeCustomerID->setText("MINE2");
    EXPECT_TRUE(f.close());
    EXPECT_EQ(scalar("SELECT CustomerNumber FROM Customer WHERE CustomerID = ?", {id}).toString(),
              "MINE2");
}

TEST_P(CustomerWindowTest, ExportAfterAFailedSaveStopsAndExportsNothing) {
    bvtest::addOwnCustomer("TAKEN");
    const int id = bvtest::addOwnCustomer("EXPF", {{"cuGroupCode", "RTL"}, {"cuTaxGroup", "BC"}});
    struct Case {
        const char* name;
        std::function<void(frmCustomer&)> edit;
        const char* box; // the box that tells the user why the save failed
    } const cases[] = {
        {"number taken",
         [](frmCustomer& f) { f.lmeCustomerID->setText("TAKEN"); },
         nullptr},
        {"phone missing",
         [](frmCustomer& f) {
             (f.mebPhone->isVisible() ? f.mebPhone : f.txtPhone)->clear();
         },
         "Required Information Missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmCustomer& f = open(id);
        int exports = 0;
        f.exportCustomer = [&](adodb::Recordset&, adodb::Recordset&) { return ++exports > 0; };
        c.edit(f);
        f.m_bolCustChanged = true;
        ui::ScriptedResponder responder;
        responder.answer(ui::vbYes).answer(ui::vbOK);
        f.mnuFileSub_Click(6);
        EXPECT_EQ(exports, 0);
        ASSERT_EQ(responder.boxes().size(), 2);
        if (c.box) {
            EXPECT_EQ(responder.boxes().value(1).title, c.box);
        }
        EXPECT_EQ(scalar("SELECT Exported FROM Customer WHERE CustomerID = ?", {id}).toInt(), 0);
        EXPECT_EQ(scalar("SELECT CustomerNumber FROM Customer WHERE CustomerID = ?", {id})
                      .toString(),
                  "EXPF");
        // The window keeps the customer with its edits.
        EXPECT_TRUE(f.m_bolCustChanged);
        EXPECT_TRUE(f.tlbExport->isEnabled());
        f.m_bolCustChanged = false;
    }
}

// New with unsaved edits asks: Yes saves them, No drops them, Cancel keeps the window as it is.
TEST_P(CustomerWindowTest, NewKeepsUnsavedChangesUnlessTheUserDiscardsThem) {
    const int id = bvtest::addOwnCustomer("KEEP", {{"cuFullName", "Kept Ltd"},
                                                   {"cuGroupCode", "RTL"},
                                                   {"cuTaxGroup", "BC"}});
    struct Case {
        int answer;
        const char* stored; // the name in the database afterwards
        bool newShown;      // the window shows a new customer afterwards
    } const cases[] = {{ui::vbCancel, "Kept Ltd", false},
                       {ui::vbNo, "Kept Ltd", true},
                       {ui::vbYes, "Edited Ltd", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        cnn().execute("UPDATE Customer SET cuFullName = 'Kept Ltd' WHERE CustomerID = ?", {id});
        frmCustomer& f = open(id);
        f.txtName->setFocus();
        f.txtName->selectAll();
        QTest::keyClicks(f.txtName, "Edited Ltd");
        ASSERT_TRUE(f.m_bolCustChanged);
        ui::ScriptedResponder responder;
        responder.answer(c.answer);
        f.mnuFileSub_Click(0);
        EXPECT_EQ(responder.boxes().value(0).title, "Unsaved Customer");
        EXPECT_EQ(scalar("SELECT cuFullName FROM Customer WHERE CustomerID = ?", {id}).toString(),
                  c.stored);
        if (c.newShown) {
            EXPECT_EQ(f.lmeCustomerID->text(), "");
            EXPECT_EQ(f.txtName->text(), "");
            EXPECT_EQ(f.m_rsCustomer.value("CustomerID").toInt(), 0);
        } else {
            EXPECT_EQ(f.lmeCustomerID->text(), "KEEP");
            EXPECT_EQ(f.txtName->text(), "Edited Ltd");
            EXPECT_EQ(f.m_rsCustomer.value("CustomerID").toInt(), id);
            EXPECT_TRUE(f.m_bolCustChanged);
        }
        f.m_bolCustChanged = false;
    }
}

TEST_P(CustomerWindowTest, ANumberSearchFindingNothingKeepsTheShownCustomer) {
    const int id = bvtest::addOwnCustomer("SHOWN", {{"cuFullName", "Shown Ltd"}});
    bvtest::addOwnCustomer("GONE1", {{"Exported", 1}});
    for (const char* number : {"NOSUCH", "GONE1"}) {
        SCOPED_TRACE(number);
        frmCustomer& f = open(id);
        f.lmeCustomerID->setFocus();
        f.lmeCustomerID->selectAll();
        QTest::keyClicks(f.lmeCustomerID, number);
        ui::ScriptedResponder responder;
        responder.answer(ui::vbNo);
        QTest::keyClick(f.lmeCustomerID, Qt::Key_Return);
        EXPECT_EQ(responder.boxes().value(0).title, "Customer Not Found");
        EXPECT_EQ(f.m_rsCustomer.value("CustomerID").toInt(), id);
        EXPECT_EQ(f.m_rsCustomer.value("CustomerNumber").toString().trimmed(), "SHOWN");
        EXPECT_EQ(f.txtName->text(), "Shown Ltd");
        EXPECT_TRUE(f.sstCustomer->widget(0)->isEnabled());
        f.m_bolCustChanged = false;
    }
}

TEST_P(CustomerWindowTest, DeletionRemovesTheOwnQuotesInOneTransactionAndOnlyForAdmin) {
    const int id = bvtest::addOwnCustomer("GONE", {{"cuFullName", "Gone Ltd"}});
    cnn().execute("INSERT INTO OptFieldAR (CustomerID, OptField, ofType, ofValue) VALUES (?, "
                  "'CIGLEVEL', 1, 'GOLD')",
                  {id});
    const auto addQuote = [&](const QString& number, int custFrom) {
        cnn().execute("INSERT INTO Quote (QuoteNumber, CustFrom, CustomerID, AccPacID, "
                      "QuoteStatusID, quDateEnter, quUserEnter, quCompany, quRevision) VALUES "
                      "(?, ?, ?, 'bv', 1, ?, 'ADMIN', ?, 1)",
                      {number, custFrom, id, QDate::currentDate(), demoCompanyId()});
        return scalar("SELECT QuoteID FROM Quote WHERE QuoteNumber = ?", {number}).toInt();
    };
    const int own = addQuote("Q-OWN", 1);
    const int exported = addQuote("Q-ERP", 0);
    cnn().execute("INSERT INTO MultiTrans (QuoteID, RName) VALUES (?, 'R1')", {own});

    // Another user: the command itself refuses.
    signOnAs("SALES1", "SALES1");
    {
        frmCustomer& f = open(id);
        EXPECT_FALSE(f.mnuFileSub[2]->isVisible());
        f.mnuFileSub_Click(2);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM Customer WHERE CustomerID = ?", {id}).toInt(), 1);
    }
    signOnAs("ADMIN", "ADMIN");
    // A failure half-way undoes the whole deletion.
    if (GetParam() == bvtest::Engine::SQLite)
        cnn().execute("CREATE TRIGGER keep BEFORE DELETE ON Customer BEGIN SELECT RAISE(ABORT, "
                      "'kept'); END");
    else
        cnn().execute("CREATE FUNCTION keep() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN RAISE "
                      "EXCEPTION 'kept'; END$$; CREATE TRIGGER keep BEFORE DELETE ON Customer "
                      "FOR EACH ROW EXECUTE FUNCTION keep()");
    frmCustomer& f = open(id);
    std::vector<int> cleared;
    f.onQuoteDeleted = [&](int quoteId) { cleared.push_back(quoteId); };
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbYes).answer(ui::vbOK);
        f.mnuFileSub_Click(2);
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Quote WHERE QuoteID = ?", {own}).toInt(), 1);
    EXPECT_TRUE(cleared.empty());
    cnn().execute(GetParam() == bvtest::Engine::SQLite ? "DROP TRIGGER keep"
                                                       : "DROP TRIGGER keep ON Customer");
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbYes);
        f.mnuFileSub_Click(2);
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Customer WHERE CustomerID = ?", {id}).toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Quote WHERE QuoteID = ?", {own}).toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MultiTrans WHERE QuoteID = ?", {own}).toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Quote WHERE QuoteID = ?", {exported}).toInt(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM OptFieldAR WHERE CustomerID = ?", {id}).toInt(), 0);
    EXPECT_EQ(cleared, std::vector<int>{own});
    EXPECT_EQ(f.lmeCustomerID->text(), "");
}

TEST_P(CustomerWindowTest, ExportCreatesTheErpCustomerAndTheQuoteNamesIt) {
    const int id = bvtest::addOwnCustomer("EXP01", {{"cuFullName", "Export Ltd"},
                                                    {"cuGroupCode", "RTL"},
                                                    {"cuAccountSet", "CAD"},
                                                    {"cuCurCode", "CAD"},
                                                    {"cuPriceList", "RETAIL"},
                                                    {"cuTermsCode", "N30"},
                                                    {"cuTaxGroup", "BC"}});
    cnn().execute("INSERT INTO Quote (QuoteNumber, CustFrom, CustomerID, AccPacID, QuoteStatusID, "
                  "quDateEnter, quUserEnter, quCompany, quRevision) VALUES ('Q-EXP', 1, ?, 'bv', "
                  "1, ?, 'ADMIN', ?, 1)",
                  {id, QDate::currentDate(), demoCompanyId()});
    g_udtQuote.CustomerID = id;
    QString named;
    frmCustomer& f = open(id);
    f.onQuoteCustomerExported = [&](const QString& number) { named = number; };
    ui::ScriptedResponder responder;
    responder.answer(ui::vbYes);
    f.mnuFileSub_Click(6);
    EXPECT_EQ(scalar("SELECT Exported FROM Customer WHERE CustomerID = ?", {id}).toInt(), 1);
    EXPECT_EQ(scalar("SELECT AccPacID FROM Quote WHERE QuoteNumber = 'Q-EXP'").toString(), "EXP01");
    EXPECT_EQ(named, "EXP01");
    EXPECT_FALSE(f.tlbExport->isEnabled());
    EXPECT_EQ(f.lmeCustomerID->text(), "");
}

TEST_P(CustomerWindowTest, TheQuoteWindowsConfigureMenuOpensTheOwnCustomer) {
    const int id = bvtest::addOwnCustomer("CFG01");
    auto quotes = std::make_unique<frmMain>();
    g_udtQuote.CustFrom = 1;
    g_udtQuote.CustomerID = id;
    quotes->mnuConfigSub_Click(7);
    auto* customers = quotes->findChild<frmCustomer*>();
    ASSERT_TRUE(customers);
    EXPECT_TRUE(customers->isVisible());
    EXPECT_EQ(customers->lmeCustomerID->text(), "CFG01");
    customers->close();
}

TEST_P(CustomerWindowTest, RendersToPng) {
    frmCustomer& f = open();
    f.mnuFileSub_Click(0);
    fillNew(f, "PNG01");
    QDir().mkpath(BV_RENDER_DIR);
    const QString engine = GetParam() == bvtest::Engine::SQLite ? "sqlite" : "postgresql";
    for (int tab = 0; tab < 3; ++tab) {
        f.sstCustomer->setCurrentIndex(tab);
        QApplication::processEvents();
        const QString file = QString(BV_RENDER_DIR "/customer-%1-tab%2.png").arg(engine).arg(tab);
        ASSERT_TRUE(f.grab().save(file));
        EXPECT_GT(QFileInfo(file).size(), 1000);
    }
    f.m_bolCustChanged = false;
}

BV_INSTANTIATE_ENGINES(CustomerWindowTest);
