// The finder each finder button of the side windows opens: the kind the button stands for,
// told by the finder window's title, with its texts and headings whole.
#include "CommandTable.h"
#include "WindowsFixture.h"

#include "ErpSetup.h"

#include "bravanto/Globals.h"
#include "bravanto/creditnote/frmCNote.h"
#include "bravanto/customerwindow/frmCustomer.h"
#include "bravanto/itemwindow/frmItem.h"
#include "configure/frmDefaults.h"
#include "configure/frmMap.h"
#include "configure/frmQuota.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/DataSources.h"
#include "platform/erp/Session.h"
#include "platform/ui/LeaveGuard.h"
#include "report/Report.h"
#include "report/ReportState.h"
#include "report/frmReport.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QPushButton>
#include <QTest>

namespace {

class FinderButtonsTest : public bvtest::WindowsTest {
protected:
    struct Button {
        const char* name;
        std::function<QPushButton*()> button;
        const char* finder;  // the end of the finder's title
        QStringList boxes{}; // the titles of boxes that come first (answered OK)
    };
    static void press(const QList<Button>& buttons) {
        for (const Button& b : buttons) {
            SCOPED_TRACE(b.name);
            ui::ScriptedResponder responder;
            for (int box = 0; box < b.boxes.size(); ++box)
                responder.answer(ui::vbOK);
            // The finder shows its texts and its grid's headings whole.
            QStringList clipped;
            bvtest::closeWindow([&](QDialog& d) {
                QApplication::processEvents();
                clipped = bvtest::clippedTexts(d);
                d.reject();
            })(responder);
            QPushButton* button = b.button();
            ASSERT_TRUE(button->isEnabled());
            QTest::mouseClick(button, Qt::LeftButton);
            bvtest::opened(b.finder)(responder);
            EXPECT_TRUE(clipped.isEmpty()) << clipped.join("\n").toStdString();
            for (int box = 0; box < b.boxes.size(); ++box)
                EXPECT_EQ(responder.boxes().value(box).title, b.boxes[box]);
        }
    }
};

TEST_P(FinderButtonsTest, EachButtonOpensTheFinderOfItsKindWithItsHeadingsWhole) {
    // A row for each finder of the program's own records, so that it opens on a list.
    bvtest::addOwnCustomer("OWN01");
    cnn().execute("INSERT INTO Items (ItemNumber, itDesc, itStructureCode, itCategory, "
                  "itAccountSet, itPriceList, itStockUnit, itWeight, itTaxAdded, Exported) "
                  "VALUES ('FA-2020', 'Stored', 'STD', 'FAST', 'NSTK', 'RETAIL', 'EA', 0, 0, 0)");
    cnn().execute("INSERT INTO CreditNote (CNNumber, CustNumber, CNDate, Exported, EnteredBy) "
                  "VALUES ('CN-1', '1100', ?, 0, 'ADMIN')",
                  {QDate::currentDate()});
    {
        frmCustomer f;
        f.show();
        f.mnuFileSub[0]->trigger(); // a new customer: every code box open
        press({{"customer number", [&] { return f.gkbCustomer; }, " - Customer finder"},
               {"group code", [&] { return f.gkbGroupCode; }, " - Sage Accpac Group Codes"},
               {"account set", [&] { return f.gkbAccountSet; },
                " - Sage Accpac AR Customer Account Sets"},
               {"price list", [&] { return f.gkbPriceList; }, " - Sage Accpac Price Lists"},
               {"terms code", [&] { return f.gkbTermsCode; }, " - Sage Accpac Terms Codes"},
               {"tax group", [&] { return f.gkbTaxGroup; }, " - Sage Accpac Tax Groups"}});
        f.m_bolCustChanged = false;
    }
    {
        frmItem f;
        f.show();
        {
            // The company names no default structure: New says the number has none.
            ui::ScriptedResponder noStructure;
            noStructure.answer(ui::vbOK);
            f.mnuFileSub[2]->trigger(); // a new item: the structure code too
        }
        press({{"structure code", [&] { return f.gkbStructureCode; },
                " - Sage Accpac Item Structure Codes"},
               {"category", [&] { return f.gkbCategory; }, " - Sage Accpac Categories"},
               {"account set", [&] { return f.gkbAccountSet; }, " - Sage Accpac Account Sets"},
               {"price list", [&] { return f.gkbPriceList; }, " - Sage Accpac Price Lists"}});
        ui::ScriptedResponder responder;
        responder.answer(ui::vbYes); // Cancel Item, so the item finder is free again
        f.mnuFileSub[4]->trigger();
        press({{"item number", [&] { return f.gkbItem; }, " - Item finder"}});
    }
    {
        frmCNote f;
        f.show();
        press({{"credit note", [&] { return f.gkbCreditNote; }, " - Credit Note Finder"}});
        f.mnuFileSub[2]->trigger();
        press({{"customer", [&] { return f.gkbCustomer; }, " - Sage Accpac Customers"}});
        f.lmeCustomer->setFocus();
        f.lmeCustomer->setText("1100");
        ASSERT_TRUE(ui::LeaveGuard::validate(f.lmeCustomer));
        // With the direct connection to the ERP's database (the server engine) the program's
        // own invoice finder, else the ERP's, after a word about its speed.
        if (g_cnnAccpac)
            press({{"invoice", [&] { return f.gkbInvoice; }, ", Valid OE Invoice Finder"}});
        else
            press({{"invoice",
                    [&] { return f.gkbInvoice; },
                    " - Sage Accpac OE Invoices",
                    {"Possible Search Delay"}}});
        press({{"ship-to location", [&] { return f.gkbShipToLoc; },
                " - Sage Accpac Ship To Locations"},
               {"location", [&] { return f.gkbLocation; }, " - Sage Accpac Locations"}});
    }
    {
        bvreport::Report().Open_Reports(currentSession(), quoteConnection(), g_bolWinXP,
                                        g_intEngine, bvreport::eRptQuote, false,
                                        currentSession().userId());
        bvreport::frmReport& w = *bvreport::frmReport::openInstance();
        press({{"quote", [&] { return w.gkbQuote; }, " - Quote finder"}});
        w.mnuReportSub_Click(2); // the overview's customer criteria
        w.cboFrom[0]->setCurrentIndex(1);
        w.cboFrom_Click(0);
        press({{"ERP customer", [&] { return w.gkbCustomer[0]; }, " - Sage Accpac Customers"}});
        w.cboFrom[0]->setCurrentIndex(2);
        w.cboFrom_Click(0);
        press({{"own customer", [&] { return w.gkbCustomer[0]; }, " - Customer finder"}});
        delete &w;
    }
}

// The configuration windows' finder buttons: the company defaults' code fields, and the
// customer and user finders of the mapping, quota and territory windows.
TEST_P(FinderButtonsTest, EachConfigurationButtonOpensTheFinderOfItsKind) {
    {
        configure::frmDefaults f(configureContext(), configure::eFQuCustomer, true, true);
        f.Form_Load();
        f.show();
        press(
            {{"location", [&] { return f.gkbLocation; }, " - Sage Accpac Locations"},
             {"group code", [&] { return f.gkbGroupCode; }, " - Sage Accpac Group Codes"},
             {"account set", [&] { return f.gkbAccountSet; },
              " - Sage Accpac AR Customer Account Sets"},
             {"price list", [&] { return f.gkbPriceList; }, " - Sage Accpac Price Lists"},
             {"terms code", [&] { return f.gkbTermsCode; }, " - Sage Accpac Terms Codes"},
             {"tax group", [&] { return f.gkbTaxGroup; }, " - Sage Accpac Tax Groups"},
             {"item structure code", [&] { return f.gkbStructureCode; },
              " - Sage Accpac Item Structure Codes"},
             {"item category", [&] { return f.gkbCategory; }, " - Sage Accpac Categories"},
             {"item account set", [&] { return f.gkbIAccountSet; }, " - Sage Accpac Account Sets"},
             {"item price list", [&] { return f.gkbIPriceList; }, " - Sage Accpac Price Lists"}});
    }
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK); // no items mapped yet
        configure::frmMap f(configureContext(), "1100");
        f.show();
        press({{"mapping customer", [&] { return f.gkbSearch; }, " - Sage Accpac Customers"}});
    }
    {
        ui::ScriptedResponder responder;
        responder.answer(ui::vbOK); // no quota for the customer yet
        configure::frmQuota f(configureContext(), "1100");
        f.show();
        press({{"quota customer", [&] { return f.gkbSearch; }, " - Sage Accpac Customers"}});
    }
}

BV_INSTANTIATE_ENGINES(FinderButtonsTest);

} // namespace
