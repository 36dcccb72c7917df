// The information card: its pages from the ERP and from the quote database, the empty pages,
// the summaries, the ship-to choice and the one open window taking new requests.
#include "SideFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/sidewindows/frmInfo.h"

#include "platform/erpsim/Catalogue.h"
#include "platform/erpsim/Store.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/WindowPlacement.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <iterator>

namespace {

// Fills frmInfo cards and compares their rows of label and value with known data. Some tests call
// the Get_ methods on a local card and refill it; others go through the quote window's buttons or
// Show_Info, which hand out the single card found by frmInfo::current(). Inputs come from three
// places: the simulated ERP store, rows inserted through cnn(), and the global g_udtQuote, which
// is set before a card is requested. Since an open card keeps its rows when another is requested,
// closeCard() has to run before a request that should build a new page.
class InfoTest : public bvtest::SideTest {
protected:
    void TearDown() override {
        // A card left open by a test goes before the base class tears down what it was opened on.
        // With no card open this deletes null, which does nothing.
        delete frmInfo::current();
        SideTest::TearDown();
    }
    // A stored quote open in the quote window, whose buttons then ask for cards.
    void openAQuote() {
        // The quote is loaded first and the tests overwrite fields of g_udtQuote afterwards, so
        // call this before setting them.
        w->Get_QuoteInfo(true, storeQuote("Q-INFO"), QString());
        w->show();
    }
    // The card closed by its Close button, as the user closes it.
    static void closeCard() {
        frmInfo* info = frmInfo::current();
        ASSERT_NE(info, nullptr);
        QTest::mouseClick(info->gkbClose, Qt::LeftButton);
        // The closed window is destroyed by a deferred delete, which would otherwise wait for an
        // event loop. Sending it here makes current() null at once, so the next request gets a new
        // card.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmInfo::current(), nullptr);
    }
    void setPhoneFormat(int on) {
        // Changes the option in the store of the running session, so it affects cards filled
        // afterwards; rows already shown stay as they were.
        g_objSession->store().updateOnlyRecord(*erp::sim::Catalogue::instance().view("CS0001"),
                                               {{"PHONEFMT", on}});
    }
    // The value of the first row of that label; "<none>" when the row has no value.
    static QString valueOf(const frmInfo& info, const QString& label) {
        for (int r = 0; r < info.rowCount(); ++r)
            if (info.label(r) == label) return info.hasValue(r) ? info.value(r) : "<none>";
        return "<missing>";
    }
    static frmInfo::Request request(int mode, const QString& number = {},
                                    const QString& location = {}) {
        frmInfo::Request r;
        r.CustomerDetails = mode;
        r.APCustomer = number;
        r.CNShipTo = location;
        return r;
    }
    static QStringList labels(const frmInfo& info) {
        QStringList all;
        for (int r = 0; r < info.rowCount(); ++r)
            all << info.label(r);
        return all;
    }
    int addOwnCustomer(const QVariant& phone, int type) {
        // The city is stored as NULL on purpose, to give the card a column without a value. The
        // number is fixed, so a test should call this once: the id is looked up by that number.
        cnn().execute("INSERT INTO Customer (CustomerNumber, cuFullName, cuPhone, cuCustType, "
                      "cuCity) VALUES ('OWN1', 'Own Customer', ?, ?, NULL)",
                      {phone, type});
        return scalar("SELECT CustomerID FROM Customer WHERE CustomerNumber = 'OWN1'").toInt();
    }
};

TEST_P(InfoTest, ERPCustomerCardFollowsThePhoneOptionAndAnUnknownOneShowsLabelsOnly) {
    frmInfo info;
    setPhoneFormat(1);
    info.Get_APCustomer("1100");
    ASSERT_EQ(info.rowCount(), 20);
    EXPECT_EQ(valueOf(info, "Customer Name:"), "Alder Hardware");
    EXPECT_EQ(valueOf(info, "Phone Number:"), "(604) 555-1000");
    EXPECT_EQ(valueOf(info, "Customer Type:"), "A");
    // Row 16 has an empty label, so rows are not all reachable by a label of their own.
    EXPECT_EQ(info.label(16), "");
    setPhoneFormat(0);
    info.Get_APCustomer("1100");
    EXPECT_EQ(valueOf(info, "Phone Number:"), "6045551000");

    // The same card showed a full customer just before, so any value left over from 1100 would be
    // caught here. An unknown number and an empty one both keep the 20 rows.
    for (const QString& number : {QString("NOSUCH"), QString()}) {
        info.Get_APCustomer(number);
        ASSERT_EQ(info.rowCount(), 20) << number.toStdString();
        EXPECT_EQ(info.label(0), "Customer Number:");
        EXPECT_EQ(info.label(16), "");
        for (int r = 0; r < info.rowCount(); ++r)
            EXPECT_FALSE(info.hasValue(r)) << r;
    }
}

TEST_P(InfoTest, OwnCustomerCardMapsTypesAndLeavesNullColumnsWithoutValue) {
    frmInfo info;
    setPhoneFormat(1);
    // The blanks around the phone number must be gone before it is formatted: " 6045550000 " shows
    // as "(604) 555-0000". Type 3 shows as "C", while 9, set further down, has no letter and
    // leaves the row without a value.
    const int id = addOwnCustomer(" 6045550000 ", 3);
    info.Get_BVCustomer(id);
    ASSERT_EQ(info.rowCount(), 20);
    EXPECT_EQ(valueOf(info, "Customer Number:"), "OWN1");
    EXPECT_EQ(valueOf(info, "Customer Type:"), "C");
    EXPECT_EQ(valueOf(info, "Phone Number:"), "(604) 555-0000");
    EXPECT_EQ(valueOf(info, "City:"), "<none>");
    cnn().execute("UPDATE Customer SET cuCustType = 9");
    info.Get_BVCustomer(id);
    EXPECT_EQ(valueOf(info, "Customer Type:"), "<none>");
    info.Get_BVCustomer(id + 100);
    EXPECT_EQ(info.rowCount(), 20);
    EXPECT_FALSE(info.hasValue(2));
}

TEST_P(InfoTest, ShipToChoiceByQuote) {
    cnn().execute("INSERT INTO ShipTo (stName, stAddress1, stInstructions) "
                  "VALUES ('Own Ship', '1 Road', ?)",
                  {" Call first\r\nGate B "});
    const int shipToId = scalar("SELECT MAX(ShipToID) FROM ShipTo").toInt();
    const int customerId = addOwnCustomer("", 0);
    openAQuote();
    struct Case {
        QString location;
        int shipTo;
        short custFrom;
        QString firstLabel;
        QString firstValue;
    };
    // The cases show the order of choice. A location that is not empty wins, even three blanks
    // with a ship-to id set; with no location and no ship-to id, CustFrom 1 takes the own customer
    // and 0 the ERP customer.
    const Case cases[] = {
        {"SITE2", shipToId, 0, "Location Code:", "SITE2"},
        {"NOWHERE", 0, 0, "Location Code:", "<none>"},    // a code that names nothing: empty page
        {"   ", shipToId, 0, "Location Code:", "<none>"}, // blanks are a code of nothing
        {"", 0, 1, "Customer Name:", "Own Customer"},
        {"", 0, 0, "Customer Name:", "Alder Hardware"},
    };
    for (const Case& c : cases) {
        // Every field the choice depends on is set in each round, so nothing carries over from the
        // case before.
        g_udtQuote.AccPacID = "1100";
        g_udtQuote.quShipToLoc = c.location;
        g_udtQuote.ShipToID = c.shipTo;
        g_udtQuote.CustFrom = c.custFrom;
        g_udtQuote.CustomerID = customerId;
        QTest::mouseClick(w->gkbDetShipToLoc, Qt::LeftButton);
        frmInfo* info = frmInfo::current();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->windowTitle(), "Bravanto - Ship To Details");
        EXPECT_EQ(info->label(0), c.firstLabel) << c.location.toStdString();
        EXPECT_EQ(valueOf(*info, c.firstLabel), c.firstValue) << c.location.toStdString();
        if (c.location == "SITE2") {
            EXPECT_EQ(valueOf(*info, "Instructions:"), "Call ahead");
        }
        // The address tells whether this is the last case. Its card stays open because the steps
        // after the loop refill it.
        if (&c != &cases[std::size(cases) - 1]) closeCard();
    }
    // The own ship-to's instructions, one row per line, the first labelled.
    frmInfo* info = frmInfo::current();
    ASSERT_NE(info, nullptr);
    g_udtQuote.CustFrom = 0;
    g_udtQuote.quShipToLoc.clear();
    // The stored text " Call first\r\nGate B " becomes the last two rows, n - 2 and n - 1, without
    // its outer blanks.
    info->Get_ShipToDetails(shipToId);
    const int n = info->rowCount();
    EXPECT_EQ(info->label(n - 2), "Instructions:");
    EXPECT_EQ(info->value(n - 2), "Call first");
    EXPECT_EQ(info->label(n - 1), "");
    EXPECT_EQ(info->value(n - 1), "Gate B");
}

TEST_P(InfoTest, ItemPages) {
    frmInfo info;
    info.Get_APItem("FA-0001"); // with the segment separator
    EXPECT_EQ(valueOf(info, "Item Number:"), "FA-0001");
    EXPECT_EQ(valueOf(info, "Description:"), "Wood screw M");
    EXPECT_EQ(valueOf(info, "Picking Sequence:"), "FA01");
    EXPECT_NE(valueOf(info, "Last Maintained:"), "");
    info.Get_APItem("NO-SUCH");
    // An unknown item keeps the 13 rows of the page, its first one without a value.
    EXPECT_EQ(info.rowCount(), 13);
    EXPECT_FALSE(info.hasValue(0));

    cnn().execute("INSERT INTO Items (ItemNumber, itDesc, itStructureCode, itCategory, "
                  "itAccountSet, itPriceList, itPickingSeq) "
                  "VALUES ('OWN-1', 'Own item', 'S', 'C', 'A', 'P', 'P9')");
    const int id = scalar("SELECT ItemID FROM Items WHERE ItemNumber = 'OWN-1'").toInt();
    info.Get_BVItem(id);
    EXPECT_EQ(valueOf(info, "Item Number:"), "OWN-1");
    EXPECT_EQ(valueOf(info, "Picking Sqeuence:"), "P9");
    EXPECT_EQ(valueOf(info, "Last Maintained:"), "<none>");
    info.Get_BVItem(id + 1);
    EXPECT_EQ(labels(info).at(8), "Picking Sequence:");
}

TEST_P(InfoTest, SummariesAndTheOneWindowTakingNewRequests) {
    openAQuote();
    g_udtQuote.quCurCode = "";
    g_udtQuote.CreditLimit = 5000;
    g_udtQuote.CreditAvailable = -12.5;
    g_udtQuote.QuotaValue = 100;
    g_udtQuote.QuotaUsed = 80;
    // Available is the quota less what is used and what this quote takes: 100 - 80 - 30.5 = -10.5,
    // so it may go below zero.
    g_udtQuote.QuotaThisQuote = 30.5;
    frmInfo* info = frmInfo::Show_Info(request(frmInfo::QuotaSummary, "1100"), w->gkbCreditInfo);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->windowTitle(), "Quota Information");
    // Wide enough for its title beside the title bar's buttons.
    EXPECT_GE(info->width(), ui::titleBarWidth(*info));
    EXPECT_EQ(valueOf(*info, "Quota Available:"), "-10.5");
    EXPECT_EQ(valueOf(*info, "Used to Date:"), "80");
    // A second request, by the credit button, only changes the open card's members: its rows
    // stay, also when that request could not make a card of its own.
    QTest::mouseClick(w->gkbCreditInfo, Qt::LeftButton);
    EXPECT_EQ(frmInfo::current(), info);
    // The member already names the credit summary while title and rows are still those of the
    // quota.
    EXPECT_EQ(info->CustomerDetails, frmInfo::CreditSummary);
    EXPECT_EQ(info->windowTitle(), "Quota Information");
    EXPECT_EQ(valueOf(*info, "Quota Available:"), "-10.5");
    {
        // No answer is scripted because no box is expected: the open card is returned before the
        // missing location matters. The same request with no card open brings a box, as tested at
        // the end.
        ui::ScriptedResponder none;
        EXPECT_EQ(frmInfo::Show_Info(request(frmInfo::CreditNoteShipTo, "1100"), nullptr), info);
    }
    EXPECT_EQ(valueOf(*info, "Quota Available:"), "-10.5");
    closeCard();

    QTest::mouseClick(w->gkbCreditInfo, Qt::LeftButton);
    info = frmInfo::current();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->windowTitle(), "Credit Information");
    EXPECT_GE(info->width(), ui::titleBarWidth(*info));
    EXPECT_EQ(info->rowCount(), 11);
    // Credit amounts show thousands separators and two decimals, 5000 as "5,000.00", unlike the
    // quota figures, which are shown plainly as "-10.5".
    EXPECT_EQ(valueOf(*info, "Credit Limit:"), "5,000.00");
    EXPECT_EQ(valueOf(*info, "Credit Available:"), "-12.50");
    EXPECT_EQ(g_udtQuote.quCurCode, ""); // the quote's currency is left alone
    closeCard();

    // A mode out of range: the window as designed, where a new window opens, not beside the
    // button.
    info = frmInfo::Show_Info(request(9), w->gkbCreditInfo);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->windowTitle(), "View Info");
    EXPECT_EQ(info->rowCount(), 0);
    const QPoint opened = info->pos();
    // Centring again must not move the window, which shows that it had opened centred on its
    // owner.
    ui::centreOnOwner(*info);
    EXPECT_EQ(info->pos(), opened);
    closeCard();

    // A credit note's ship-to without a location code: a box and no window; blanks are a code.
    ui::ScriptedResponder responder;
    responder.answer(ui::vbOK);
    EXPECT_EQ(frmInfo::Show_Info(request(frmInfo::CreditNoteShipTo, "1100"), w->gkbCreditInfo),
              nullptr);
    // The list must match exactly, so a second box would fail here as well.
    EXPECT_EQ(responder.prompts(), QStringList{"No Ship To Location details are available."});
    info = frmInfo::Show_Info(request(frmInfo::CreditNoteShipTo, "1100", "  "), w->gkbCreditInfo);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->label(0), "Location Code:");
    EXPECT_FALSE(info->hasValue(0));
    closeCard();
}

// A TEST_P body runs only for the parameters its suite is instantiated with, so the tests above
// depend on this line.
BV_INSTANTIATE_ENGINES(InfoTest);

} // namespace
