// The quote's customer from the ERP and from the program's own list, its defaults, the address
// panels and the ERP ship-to locations.
#include "WindowFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/shell/modGeneral_settings.h"

#include "editbox/TeskEditbox.h"
#include "platform/runtime/Error.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

QString phone(const QString& digits) {
    // The demo company formats phone numbers.
    return "(" + digits.left(3) + ") " + digits.mid(3, 3) + "-" + digits.mid(6);
}

const QString kAlder = " Alder Hardware\r\n  100 Dogwood Avenue\r\n  Unit 5\r\n  Vancouver, BC\r\n"
                       "  Phone: " +
                       phone("6045551000") + "\r\n  Contact: Hemlock Contact";
const QString kAlderMain =
    " Alder Hardware - Main yard\r\n  200 Industrial Way\r\n  Vancouver, BC\r\n"
    "  Phone: " +
    phone("6045571000") + "\r\n  Contact: Site Manager";

} // namespace

class CustomerTest : public bvtest::WindowTest {
protected:
    // Types a number into the customer box and leaves it; whether the leave was allowed.
    bool typeCustomer(const QString& number) {
        w->lmeCustomer_GotFocus();
        w->lmeCustomer->setText(number);
        return w->lmeCustomer_Validate();
    }
    void addOwnCustomer(const QString& number, const QVariantMap& columns = {}) {
        QVariantMap all{{"CustomerNumber", number},    {"cuFullName", "Quince Cabinets"},
                        {"cuAddress1", "5 Mill Road"}, {"cuCity", "Nelson"},
                        {"cuContact", "Rowan Quince"}, {"cuEmail1", "rowan@example.com"},
                        {"cuCurCode", "CAD"},          {"cuPriceList", "WHSL"},
                        {"cuTermsCode", "N60"},        {"cuTaxGroup", "BC"},
                        {"cuTaxClass1", "2"},          {"cuTaxClass2", "1"},
                        {"cuRegNumber1", "GST-77"},    {"cuCustType", 4},
                        {"cuTerritory", "EAST"},       {"cuGroupCode", "WHL"}};
        for (auto it = columns.cbegin(); it != columns.cend(); ++it)
            all.insert(it.key(), it.value());
        addRow("Customer", all);
    }
};

TEST_P(CustomerTest, AnErpCustomerTypedInBringsEveryDefaultAndBothPanels) {
    w->mnuFileNew_Click();
    // A class the customer leaves at 0 (none) keeps the class the quote had.
    g_udtQuote.quTaxClass3 = "2";
    ASSERT_TRUE(typeCustomer("1100"));
    const bvQuoteInformation& q = g_udtQuote;
    EXPECT_EQ(q.CustFrom, 0);
    EXPECT_EQ(q.AccPacID, "1100");
    EXPECT_EQ(q.CustomerID, 0);
    EXPECT_FALSE(q.quOnHold);
    EXPECT_EQ(q.quShipVia, "UPS");
    EXPECT_EQ(q.quShipViaDesc, "United Parcel Service");
    EXPECT_EQ(q.quCustomerType, 1);
    EXPECT_EQ(q.quTaxGroup, "BC");
    EXPECT_EQ(q.quTermsCode, "N30");
    EXPECT_EQ(q.quFOBPoint, "Vancouver");
    EXPECT_EQ(q.quPriceList, "RETAIL");
    EXPECT_EQ(q.quCurCode, "CAD");
    EXPECT_EQ(q.quTaxClass1, "1");
    EXPECT_EQ(q.quTaxClass2, "1");
    EXPECT_EQ(q.quTaxClass3, "2");
    EXPECT_EQ(q.quSalesperson1, "AB");
    EXPECT_EQ(q.quPercentSS1, 60);
    EXPECT_EQ(q.quSalesperson2, "CD");
    EXPECT_EQ(q.quPercentSS2, 40);
    EXPECT_EQ(w->m_intSplitCount, 2);
    EXPECT_EQ(q.CustContact, "Hemlock Contact");
    EXPECT_EQ(q.quEmail, "orders0@example.com");
    EXPECT_EQ(q.quTerritory, "WEST");
    // The demo company keeps several currencies.
    EXPECT_EQ(q.quSourceCurr, "CAD");
    EXPECT_EQ(q.quRateType, "SP");
    EXPECT_EQ(q.quRateDate.date(), QDate::currentDate());
    EXPECT_TRUE(w->m_bolQuoteChanged);
    EXPECT_TRUE(w->gkbDetCustomer->isEnabled());
    EXPECT_TRUE(w->lblCompany->text().contains("Alder Hardware"));
    EXPECT_EQ(w->cboCustType->currentIndex(), 1);
    EXPECT_EQ(w->lmePriceList->text(), "RETAIL");
    // The primary ship-to location stands in the ship-to panel; the customer in the bill-to one.
    EXPECT_EQ(w->lblBillTo->text(), kAlder);
    EXPECT_EQ(q.quShipToLoc, "MAIN");
    EXPECT_EQ(w->lmeShipToLoc->text(), "MAIN");
    EXPECT_EQ(w->lblShipTo->text(), kAlderMain);
}

TEST_P(CustomerTest, AnOwnCustomerBringsItsDefaultsAndKeepsTheErpCustomersShipping) {
    addOwnCustomer("Q'UINCE", {{"cuProvState", ""}, {"cuPhone", ""}});
    w->mnuFileNew_Click();
    ASSERT_TRUE(typeCustomer("1100"));
    w->cboFrom->setCurrentIndex(1);
    EXPECT_EQ(g_udtQuote.AccPacID, "bv");
    EXPECT_EQ(g_udtQuote.CustFrom, 1);
    EXPECT_TRUE(w->lmeCustomer->text().isEmpty());
    EXPECT_FALSE(w->lmeShipToLoc->isEnabled());
    EXPECT_FALSE(w->gkbDetCustomer->isEnabled());
    // Only the source changed: the record keeps the previous customer's defaults until then.
    EXPECT_EQ(g_udtQuote.quPriceList, "RETAIL");

    ASSERT_TRUE(typeCustomer("Q'UINCE"));
    const bvQuoteInformation& q = g_udtQuote;
    const int id =
        scalar("SELECT CustomerID FROM Customer WHERE CustomerNumber = ?", {"Q'UINCE"}).toInt();
    EXPECT_EQ(q.CustomerID, id);
    EXPECT_EQ(q.AccPacID, "bv");
    EXPECT_EQ(q.quCustomerType, 4);
    EXPECT_EQ(q.CustContact, "Rowan Quince");
    EXPECT_EQ(q.quEmail, "rowan@example.com");
    EXPECT_EQ(q.quCurCode, "CAD");
    EXPECT_EQ(q.quPriceList, "WHSL");
    EXPECT_EQ(q.quTermsCode, "N60");
    EXPECT_EQ(q.quTaxGroup, "BC");
    EXPECT_EQ(q.quTaxClass1, "2");
    EXPECT_EQ(q.quTaxClass2, "1");
    EXPECT_EQ(q.quRegNumber1, "GST-77");
    EXPECT_EQ(q.quTerritory, "EAST");
    // The shipping an own customer does not supply stays as the ERP customer left it, in the
    // record and on the customer page.
    EXPECT_EQ(q.quShipVia, "UPS");
    EXPECT_EQ(q.quShipViaDesc, "United Parcel Service");
    EXPECT_EQ(q.quFOBPoint, "Vancouver");
    EXPECT_EQ(w->lmeShipVia->text(), "UPS");
    EXPECT_EQ(w->txtFOB->text(), "Vancouver");
    // The ERP customer's salespersons, which the split no longer shows, and its ship-to
    // location do not stay.
    EXPECT_TRUE(q.quSalesperson1.isEmpty());
    EXPECT_TRUE(q.quSalesperson2.isEmpty());
    EXPECT_EQ(q.quPercentSS1, 0);
    EXPECT_TRUE(q.quShipToLoc.isEmpty());
    EXPECT_EQ(w->m_intSplitCount, 0);
    // No state: the city stands alone; no phone but a contact: an empty line before it.
    const QString own =
        " Quince Cabinets\r\n  5 Mill Road\r\n  Nelson\r\n\r\n  Contact: Rowan Quince";
    EXPECT_EQ(w->lblBillTo->text(), own);
    EXPECT_EQ(w->lblShipTo->text(), own);
    EXPECT_TRUE(w->gkbCreditInfo->isHidden());
}

TEST_P(CustomerTest, AChangeOfErpCustomerLeavesNoneOfThePreviousDefaults) {
    setDefaults({{"Configure", 2}});
    w->mnuFileNew_Click();
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK); // overdue invoices of 1100
        ASSERT_TRUE(typeCustomer("1100"));
    }
    EXPECT_TRUE(g_udtQuote.OverdueInvoices);
    EXPECT_EQ(g_udtQuote.CIGLevel, "GOLD");
    ASSERT_TRUE(typeCustomer("1350"));
    const bvQuoteInformation& q = g_udtQuote;
    EXPECT_EQ(q.AccPacID, "1350");
    EXPECT_EQ(q.quPriceList, "WHSL");
    EXPECT_EQ(q.quSalesperson1, "AB");
    EXPECT_EQ(q.quPercentSS1, 100);
    EXPECT_TRUE(q.quSalesperson2.isEmpty());
    EXPECT_EQ(q.quPercentSS2, 0);
    EXPECT_EQ(w->m_intSplitCount, 1);
    EXPECT_FALSE(q.OverdueInvoices);
    EXPECT_TRUE(q.CIGLevel.isEmpty());
    EXPECT_EQ(q.quShipToLoc, "MAIN"); // 1350's own primary location
    EXPECT_FALSE(w->gkbQuChangeHist->isHidden());
}

// A customer the finder answers with that is gone by the time it is read still becomes the
// quote's customer: the quote shows it and is marked changed, keeping the previous defaults.
TEST_P(CustomerTest, ACustomerGoneBeforeItIsReadStillBecomesTheQuotesCustomer) {
    w->mnuFileNew_Click();
    ASSERT_TRUE(typeCustomer("1100"));
    w->erpCustomerFinder = [](int, const QString&) { return QString("9999"); };
    w->m_bolQuoteChanged = false;
    w->gkbCustomer->click();
    EXPECT_EQ(g_udtQuote.AccPacID, "9999");
    EXPECT_EQ(w->lmeCustomer->text(), "9999");
    EXPECT_EQ(g_udtQuote.quPriceList, "RETAIL");
    EXPECT_TRUE(w->m_bolQuoteChanged);

    w->cboFrom->setCurrentIndex(1);
    w->ownCustomerFinder = [] { return 987654; };
    w->m_bolQuoteChanged = false;
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbOK);
    w->gkbCustomer->click();
    // The quote shown has no customer number to show, and says so.
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].title, "Customer Missing");
    EXPECT_EQ(g_udtQuote.CustomerID, 987654);
    EXPECT_EQ(g_udtQuote.AccPacID, "bv");
    EXPECT_EQ(g_udtQuote.quPriceList, "RETAIL");
    EXPECT_TRUE(w->m_bolQuoteChanged);
}

TEST_P(CustomerTest, UnknownNumbersAreRefusedAndTheErpOneOffersTheFinder) {
    w->mnuFileNew_Click();
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbNo);
        EXPECT_FALSE(typeCustomer("9999"));
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes()[0].title, "Invalid Input");
        EXPECT_EQ(boxes.boxes()[0].prompt,
                  "The Sage Accpac ERP Customer number that you entered does not exist.\r\n"
                  "Please re-enter the Customer number or use the finder.\r\n"
                  "Do you want to use the finder now?");
    }
    EXPECT_TRUE(w->lmeCustomer->text().isEmpty());

    int seedKind = -1;
    QString seed;
    w->erpCustomerFinder = [&](int kind, const QString& text) {
        seedKind = kind;
        seed = text;
        return QString("1110");
    };
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbYes);
        EXPECT_TRUE(typeCustomer("11"));
    }
    EXPECT_EQ(seedKind, 1);
    EXPECT_EQ(seed, "11");
    EXPECT_EQ(g_udtQuote.AccPacID, "1110");

    w->cboFrom->setCurrentIndex(1);
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbOK);
    EXPECT_FALSE(typeCustomer("NOSUCH"));
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].prompt,
              "The Bravanto Customer number that you entered does not exist.\r\n"
              "Please re-enter the Customer number or use the finder.");
    EXPECT_TRUE(w->lmeCustomer->text().isEmpty());
}

// A customer made from the window is shown as made, without a look-up, its contact beside its
// name.
TEST_P(CustomerTest, ACustomerMadeFromTheWindowShowsWithItsContact) {
    addOwnCustomer("Q-NEW", {{"cuPhone", ""}});
    const int made =
        scalar("SELECT CustomerID FROM Customer WHERE CustomerNumber = 'Q-NEW'").toInt();
    showWindow();
    w->mnuFileNew_Click();
    w->cboFrom->setCurrentIndex(1);
    // What the customer window hands over as it closes on the saved customer.
    w->newCustomerWindow = [&](QString& number, QString& name) {
        g_udtQuote.CustomerID = made;
        g_udtQuote.AccPacID = "bv";
        g_udtQuote.CustContact = "Rowan Quince";
        number = " Q-NEW ";
        name = "Quince Cabinets Ltd.";
        return true;
    };
    ASSERT_TRUE(w->gkbNewCustomer->isEnabled());
    QTest::mouseClick(w->gkbNewCustomer, Qt::LeftButton);
    EXPECT_EQ(w->lblCompany->text(), " Quince Cabinets Ltd., Rowan Quince");
    EXPECT_EQ(w->lmeCustomer->text(), "Q-NEW");
    EXPECT_EQ(w->m_strCustName, "Quince Cabinets Ltd.");
}

TEST_P(CustomerTest, AnErpCustomerOnHoldPutsTheQuoteOnHold) {
    w->mnuFileNew_Click();
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK);
        typeCustomer("1190");
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes()[0].title, "Quote On Hold");
        EXPECT_TRUE(boxes.boxes()[0].prompt.startsWith(
            "Sage Accpac ERP customer 1190 is currently on hold."));
    }
    EXPECT_TRUE(g_udtQuote.quOnHold);
    EXPECT_EQ(g_udtQuote.QuoteStatusID, 6);
    EXPECT_EQ(w->cboStatus->currentData().toInt(), 6);
    EXPECT_FALSE(w->txtDesc->isEnabled());
}

TEST_P(CustomerTest, ShipToLocationsApplyTheirDefaultsAndARefusedCodeComesBack) {
    w->mnuFileNew_Click();
    ASSERT_TRUE(typeCustomer("1250"));
    EXPECT_TRUE(g_udtQuote.quShipToLoc == "MAIN");
    // The customer's own price list differs from its locations'.
    g_udtQuote.quPriceList = "WHSL";
    const auto leaveWith = [&](const QString& code) {
        w->m_bolValueChanged = false;
        w->lmeShipToLoc->setText(code);
        return w->lmeShipToLoc_Validate();
    };
    ASSERT_TRUE(leaveWith("SITE2"));
    EXPECT_EQ(g_udtQuote.quShipToLoc, "SITE2");
    EXPECT_EQ(g_udtQuote.quPriceList, "USRET");
    EXPECT_EQ(g_udtQuote.quTaxGroup, "EXPORT");
    EXPECT_EQ(g_udtQuote.quFOBPoint, "Destination");
    EXPECT_EQ(g_udtQuote.CustContact, "Site Manager");
    EXPECT_TRUE(w->lblShipTo->text().startsWith(" Spruce Renovations - Job site\r\n"));
    {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK);
        EXPECT_FALSE(leaveWith("NOPE"));
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes()[0].title, "Invalid Entry");
    }
    EXPECT_EQ(w->lmeShipToLoc->text(), "SITE2");
    EXPECT_EQ(g_udtQuote.quShipToLoc, "SITE2");

    // Emptying the box brings the customer's defaults back and drops the quote's own row.
    addRow("ShipTo", {{"stName", "Yard gate"}, {"stAddress1", "1 Gate Rd"}, {"stCity", "Surrey"}});
    g_udtQuote.ShipToID = scalar("SELECT MAX(ShipToID) FROM ShipTo").toInt();
    g_udtQuote.quPriceList = "OTHER";
    ASSERT_TRUE(leaveWith(""));
    EXPECT_TRUE(g_udtQuote.quShipToLoc.isEmpty());
    EXPECT_EQ(g_udtQuote.ShipToID, 0);
    EXPECT_EQ(count("ShipTo", "stName = ?", {"Yard gate"}), 0);
    EXPECT_EQ(g_udtQuote.quPriceList, "USRET");
    EXPECT_EQ(w->lblShipTo->text(), w->lblBillTo->text());

    // A code that only another customer has is refused.
    ASSERT_TRUE(typeCustomer("1110"));
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbOK);
    EXPECT_FALSE(leaveWith("MAIN"));
}

// The user's default ship-to location is offered unless its switch reads exactly "False" or
// either setting is blank, and only when the quote's customer has that location.
TEST_P(CustomerTest, TheDefaultShipToLocationIsOfferedByItsTwoSettings) {
    w->mnuFileNew_Click();
    ASSERT_TRUE(typeCustomer("1250"));
    const struct {
        const char* on;
        const char* code;
        bool offered;
    } cases[] = {{"True", "SITE2", true},  {"False", "SITE2", false}, {"false", "SITE2", true},
                 {" ", "SITE2", false},    {"True", " ", false},      {"True", "NOPE", false},
                 {"True", " SITE2 ", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.on) + "/" + c.code);
        settings::saveSetting(modGeneral::kAppName, "General", "ShipToLoc", c.on);
        settings::saveSetting(modGeneral::kAppName, "General", "ShipToLocText", c.code);
        EXPECT_EQ(w->Check_ShipToLoc(), c.offered);
    }
}

TEST_P(CustomerTest, AValidTypedShipToLocationSendsTheCursorToTheShipDate) {
    showWindow();
    w->mnuFileNew_Click();
    ASSERT_TRUE(typeCustomer("1250"));
    ASSERT_TRUE(w->lmeShipToLoc->isEnabled());
    w->lmeShipToLoc->setFocus();
    w->lmeShipToLoc->selectAll();
    QTest::keyClicks(w->lmeShipToLoc, "site2");
    // A click elsewhere leaves the box; the accepted code moves on to the ship date.
    QTest::mouseClick(w->txtDesc, Qt::LeftButton);
    EXPECT_EQ(g_udtQuote.quShipToLoc, "SITE2");
    EXPECT_EQ(QApplication::focusWidget(), w->lmeShip);

    // A refused code keeps the cursor in the box.
    w->lmeShipToLoc->setFocus();
    w->lmeShipToLoc->selectAll();
    QTest::keyClicks(w->lmeShipToLoc, "nope");
    ui::ScriptedResponder boxes;
    boxes.answer(ui::vbOK);
    QTest::mouseClick(w->txtDesc, Qt::LeftButton);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].title, "Invalid Entry");
    EXPECT_EQ(QApplication::focusWidget(), w->lmeShipToLoc);
    EXPECT_EQ(w->lmeShipToLoc->text(), "SITE2");
}

TEST_P(CustomerTest, EachShipToFinderButtonTellsAFailureUnderItsOwnName) {
    w->mnuFileNew_Click();
    ASSERT_TRUE(typeCustomer("1250"));
    w->shipToFinder = [](const QString&) -> QString {
        throw runtime::Error(runtime::errInvalidCall, "The finder broke.", "finder");
    };
    for (QPushButton* button : {w->gkbShipToLoc, w->gkbFindShipTo}) {
        ui::ScriptedResponder boxes;
        boxes.answer(ui::vbOK);
        button->setEnabled(true);
        button->click();
        ASSERT_EQ(boxes.boxes().size(), 1) << button->objectName().toStdString();
        EXPECT_TRUE(boxes.boxes()[0].prompt.contains("frmMain." + button->objectName() + "_Click"))
            << boxes.boxes()[0].prompt.toStdString();
    }
}

TEST_P(CustomerTest, OwnAddressRowsWinThePanelsAndTheBillToCopiesIntoANewShipTo) {
    w->mnuFileNew_Click();
    ASSERT_TRUE(typeCustomer("1110"));
    addRow("BillTo", {{"btName", "Birch Accounts"},
                      {"btAddress1", "9 Ledger St"},
                      {"btCity", "Burnaby"},
                      {"btProvState", "BC"},
                      {"btPhone", "6045550000"}});
    const int billId = scalar("SELECT MAX(BillToID) FROM BillTo").toInt();
    int mode = -1;
    w->shipBillToWindow = [&](int m, int, const QString&) {
        mode = m;
        return billId;
    };
    w->gkbBillTo_Click();
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(g_udtQuote.BillToID, billId);
    const QString bill =
        " Birch Accounts\r\n  9 Ledger St\r\n  Burnaby, BC\r\n  Phone: " + phone("6045550000");
    EXPECT_EQ(w->lblBillTo->text(), bill);
    EXPECT_TRUE(w->gkbCopyBillTo->isEnabled());

    w->gkbCopyBillTo_Click();
    w->gkbCopyBillTo_Click();
    EXPECT_EQ(count("ShipTo", "stName = ?", {"Birch Accounts"}), 2);
    EXPECT_EQ(g_udtQuote.ShipToID, scalar("SELECT MAX(ShipToID) FROM ShipTo").toInt());
    EXPECT_EQ(w->lblShipTo->text(), bill);

    // Cancel in the window changes nothing.
    w->shipBillToWindow = [](int, int, const QString&) { return 0; };
    w->m_bolQuoteChanged = false;
    w->gkbShipTo_Click();
    EXPECT_FALSE(w->m_bolQuoteChanged);
}

// The ship-to panel's three buttons stand beside it on the customer page, the finder first.
TEST_P(CustomerTest, TheShipToFinderStandsBesideTheShipToPanel) {
    w->sstMain->setCurrentIndex(1);
    w->show();
    QApplication::processEvents();
    QWidget* page = w->sstMain->widget(1);
    for (QWidget* button : {w->gkbFindShipTo, w->gkbShipTo, w->gkbCopyBillTo}) {
        EXPECT_TRUE(page->isAncestorOf(button)) << button->objectName().toStdString();
        EXPECT_TRUE(button->isVisible()) << button->objectName().toStdString();
    }
    const auto left = [page](QWidget* b) { return b->mapTo(page, QPoint()).x(); };
    EXPECT_LT(left(w->lblShipTo), left(w->gkbFindShipTo));
    EXPECT_LT(left(w->gkbFindShipTo), left(w->gkbShipTo));
    EXPECT_LT(left(w->gkbShipTo), left(w->gkbCopyBillTo));
}

BV_INSTANTIATE_ENGINES(CustomerTest);
