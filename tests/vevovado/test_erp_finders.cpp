// The finders over the ERP company's own database: recent invoices and items with a size.
#include "FinderFixture.h"

#include "bravanto/Globals.h"
#include "common/finder/FinderSettings.h"
#include "common/finder/PagedGrid.h"
#include "platform/db/Connection.h"
#include "platform/erp/Session.h"
#include "platform/runtime/Dates.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"
#include "vevovado/FinderKinds.h"
#include "vevovado/General.h"
#include "vevovado/SQLFinder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Adds a second connection, to the ERP company's own file, beside the quote database of the base
// fixture. It is opened as Pervasive whatever m_engine says, since m_engine describes the quote
// database; the finder calls are given both.
class ErpFinders : public bvtest::FinderTest {
protected:
    void SetUp() override {
        FinderTest::SetUp();
        // The return inside the base SetUp ends only that function, so the check is repeated
        // before the company file is opened.
        if (IsSkipped() || HasFatalFailure()) return;
        adodb::ConnectionParameters p;
        p.engine = adodb::eDBPervasive;
        p.file = erp::Session::companyFile(demoCompanyId());
        p.mustExist = true;
        m_erp.open(p);
    }
    void TearDown() override {
        m_erp.close();
        FinderTest::TearDown();
    }
    // Dates are stored as numbers, 28 February 2025 as 20250228. The order date stays at 20240101,
    // before the cut-off, so an invoice can only be listed for its invoice date. The blanks around
    // the billing name let a test see that the grid shows it trimmed.
    void addInvoice(int uniq, const QString& number, const QString& customer, const QDate& date) {
        m_erp.execute(
            "INSERT INTO \"OEINVH\" (\"INVUNIQ\", \"INVNUMBER\", \"CUSTOMER\", "
            "\"BILNAME\", \"DESC\", \"INVDATE\", \"ORDDATE\") VALUES (?, ?, ?, ?, ?, ?, ?)",
            {uniq, number, customer, " Bill " + customer + " ", "Recent",
             date.toString("yyyyMMdd").toLongLong(), 20240101});
    }
    adodb::Connection m_erp;
    SQLFinder m_finder;
    int m_kind = 0;
};

TEST_P(ErpFinders, InvoicesOfTheLastSixMonths) {
    // The program's today: on 31 August the cut-off is the last day of February.
    const QDate today(2025, 8, 31);
    // Has to outlive both finder calls below, as the cut-off is worked out from this day. It comes
    // to 20250228 and is inclusive: invoice 902 lies on it and is listed, 903 is one day older and
    // is not.
    runtime::TodayFixed fixed(today);
    addInvoice(901, "IN900001", "1100", today);
    addInvoice(902, "IN900002", "1200", QDate(2025, 2, 28));
    addInvoice(903, "IN900003", "1100", QDate(2025, 2, 27));
    addInvoice(904, "IN900004", "1100", today.addDays(-3));
    m_kind = eMSSAOEInvoice;
    QString customer;
    drive(
        [&](frmVEVovado& w) {
            EXPECT_EQ(w.windowTitle(), "Bravanto - , Valid OE Invoice Finder");
            EXPECT_EQ(column(w, 0), QStringList({"IN900001", "IN900002", "IN900004"}));
            EXPECT_EQ(w.flgFinder->TextMatrix(1, 2), today.toString("yyyyMMdd"));
            EXPECT_EQ(w.flgFinder->TextMatrix(1, 4), "Bill 1100");
            // Entry 2 is the customer, so the text 12 keeps customer 1200 and drops the two
            // invoices of 1100. Return in the grid then takes the row that is left, which becomes
            // Result1.
            find(w, 2, 0, "12");
            EXPECT_EQ(column(w, 0), QStringList({"IN900002"}));
            QTest::keyClick(w.flgFinder->focusProxy(), Qt::Key_Return);
        },
        [&] {
            m_finder.Find_SAOEInvoice(*g_objSession, m_erp, m_winXP, m_engine, m_kind, customer);
        });
    EXPECT_EQ(m_finder.Result1(), "IN900002");
    // With a customer: every choice of entry comes back to the search by that customer, which
    // only seeds the search; another text finds another customer's invoices.
    customer = "1100";
    drive(
        [&](frmVEVovado& w) {
            w.cboDescription->setCurrentIndex(1);
            EXPECT_EQ(w.cboDescription->currentIndex(), 2);
            EXPECT_EQ(w.txtSearch->text(), "1100");
            QTest::mouseClick(w.gkbFind, Qt::LeftButton);
            EXPECT_EQ(column(w, 0), QStringList({"IN900001", "IN900004"}));
            // The seeded 1100 is selected first so that the typed keys replace it instead of
            // adding to it.
            w.txtSearch->selectAll();
            QTest::keyClicks(w.txtSearch, "12");
            QTest::mouseClick(w.gkbFind, Qt::LeftButton);
            EXPECT_EQ(column(w, 0), QStringList({"IN900002"}));
            w.gkbCancel->click();
        },
        [&] {
            m_finder.Find_SAOEInvoice(*g_objSession, m_erp, m_winXP, m_engine, m_kind, customer);
        });
    // The same finder object held IN900002 from the first call; a cancelled call must not leave
    // that result behind.
    EXPECT_EQ(m_finder.Result1(), "");
}

// A day the target month lacks becomes that month's last day: 31 August goes back to 28 February
// in 2025 and to 29 February in the leap year 2024. The 15 March case crosses into the previous
// year and keeps its day.
TEST(InvoiceCutOff, SixCalendarMonthsBack) {
    EXPECT_EQ(vevovado::invoiceCutOff(QDate(2025, 8, 31)), 20250228);
    EXPECT_EQ(vevovado::invoiceCutOff(QDate(2024, 3, 15)), 20230915);
    EXPECT_EQ(vevovado::invoiceCutOff(QDate(2024, 8, 31)), 20240229);
}

TEST_P(ErpFinders, ActiveItemsWithASizeLessTheCategoryLeftOut) {
    // Each altered item tests one rule: FA0001 and TO0002 carry the two categories that can be
    // left out, PW0003 is inactive, EL0005 has blanks around its category and PA0006 has it in
    // lower case.
    m_erp.execute("UPDATE \"ICITEM\" SET \"CATEGORY\" = 'TCI' WHERE \"ITEMNO\" = 'FA0001'");
    m_erp.execute("UPDATE \"ICITEM\" SET \"CATEGORY\" = 'NTC' WHERE \"ITEMNO\" = 'TO0002'");
    m_erp.execute("UPDATE \"ICITEM\" SET \"INACTIVE\" = 1 WHERE \"ITEMNO\" = 'PW0003'");
    // The category is compared trimmed and in its exact case.
    m_erp.execute("UPDATE \"ICITEM\" SET \"CATEGORY\" = ' TCI ' WHERE \"ITEMNO\" = 'EL0005'");
    m_erp.execute("UPDATE \"ICITEM\" SET \"CATEGORY\" = 'tci' WHERE \"ITEMNO\" = 'PA0006'");
    // Works out the expected total straight from the tables, so it follows the company's data and
    // the updates above instead of a fixed number.
    auto count = [&](const char* leftOut) {
        adodb::Recordset rs = m_erp.query(
            "SELECT COUNT(*) FROM \"ICITEM\" INNER JOIN \"ICITEMO\" ON \"ICITEM\".\"ITEMNO\" = "
            "\"ICITEMO\".\"ITEMNO\" WHERE \"OPTFIELD\" = 'SIZE' AND \"INACTIVE\" = 0 AND "
            "TRIM(\"CATEGORY\") <> ?",
            {QString::fromLatin1(leftOut)});
        return rs.field(0).toLongLong();
    };
    m_kind = eMSSAICItem;
    QString customer = "1100";
    for (bool quota : {true, false}) {
        SCOPED_TRACE(quota);
        // A search that finds nothing shows a box, and the last argument of drive must match their
        // number. With quota these are FA0001, PW0003 and EL0005, three in all; without it TO0002
        // and PW0003, two. One box too few or too many fails the test in TearDown.
        drive(
            [&](frmVEVovado& w) {
                EXPECT_EQ(w.pagedGrid->recordCount(), count(quota ? "TCI" : "NTC"));
                EXPECT_EQ(w.flgFinder->TextMatrix(1, 4), "Active");
                find(w, 0, 0, quota ? "FA0001" : "TO0002"); // the category left out
                EXPECT_EQ(w.flgFinder->Rows(), 1);
                find(w, 0, 0, "PW0003"); // inactive
                find(w, 0, 0, quota ? "TO0002" : "FA0001");
                EXPECT_EQ(w.flgFinder->Rows(), 2);
                find(w, 0, 0, "EL0005");
                // Trimmed, the category is TCI, so the item is left out with quota and listed
                // without it.
                EXPECT_EQ(w.flgFinder->Rows(), quota ? 1 : 2);
                find(w, 0, 0, "PA0006");
                // Lower-case tci equals neither TCI nor NTC, so the item is listed in both passes.
                EXPECT_EQ(w.flgFinder->Rows(), 2);
                // Entry 1 is searched by the number with its dash, while column 0 and Result1 give
                // it without one.
                find(w, 1, 0, "PL-0004");
                EXPECT_EQ(column(w, 0), QStringList({"PL0004"}));
                QTest::keyClick(w.flgFinder->focusProxy(), Qt::Key_Return);
            },
            [&] {
                m_finder.Find_SAICItem(*g_objSession, m_erp, m_winXP, m_engine, m_kind, quota,
                                       customer);
            },
            quota ? 3 : 2);
        EXPECT_EQ(m_finder.Result1(), "PL0004");
    }
}

// A remembered condition of none chosen searches anywhere in the item number, as "Contains"
// does.
TEST_P(ErpFinders, ARememberedConditionOfNoneSearchesAnywhereInTheItem) {
    // With Settings at 1 a finder opens with the choices stored for its kind, here a condition
    // index of -1.
    finder::saveSetting(finder::key::Settings, 1);
    finder::saveSetting(finder::positionKey("BoxCond", eMSSAICItem), -1);
    m_kind = eMSSAICItem;
    QString customer = "1100";
    bool quota = false;
    drive(
        [&](frmVEVovado& w) {
            EXPECT_EQ(w.cboCondition->currentIndex(), -1);
            // The text sits inside PL0004 but not at its start, so a match from the beginning
            // would find nothing.
            w.txtSearch->setText("L0004");
            QTest::mouseClick(w.gkbFind, Qt::LeftButton);
            EXPECT_EQ(column(w, 0), QStringList({"PL0004"}));
            w.gkbCancel->click();
        },
        [&] {
            m_finder.Find_SAICItem(*g_objSession, m_erp, m_winXP, m_engine, m_kind, quota,
                                   customer);
        });
    // Puts both settings back to 0, so that a later finder does not open with no condition chosen.
    finder::saveSetting(finder::key::Settings, 0);
    finder::saveSetting(finder::positionKey("BoxCond", eMSSAICItem), 0);
}

BV_INSTANTIATE_ENGINES(ErpFinders);

} // namespace

// Without the session or the connection the two list reporters cannot read their list: they
// show that failure of their own, under their own names, and not the error they were given.
TEST(FinderReporters, WithoutTheirListTheyShowTheirOwnFailure) {
    // The state is shared by the whole library and this test has no fixture to reset it, so a copy
    // is kept. It is put back before the first ASSERT, which would leave the function on failure.
    const vevovado::CallState held = vevovado::state();
    vevovado::state().session = nullptr;
    vevovado::state().conn = nullptr;
    ui::ScriptedResponder boxes;
    // One answer for each reporter call. The errors passed in are 5 and 3704, while both boxes
    // must start with 91, the reporter's own failure.
    boxes.answer(ui::vbOK).answer(ui::vbOK);
    vevovado::reporter().errorAccpac(5, "Invalid procedure call", "modGeneral.Return_FormatItem",
                                     0);
    vevovado::reporter().errorAdo(3704, "Operation is not allowed", "frmVEVovado.Get_Customers");
    vevovado::state() = held;
    ASSERT_EQ(boxes.boxes().size(), 2);
    const char* const reporters[] = {"modGeneral.ErrorACCPAC", "modGeneral.ErrorADO"};
    for (int i = 0; i < 2; ++i) {
        const QString& prompt = boxes.boxes()[i].prompt;
        EXPECT_EQ(boxes.boxes()[i].title, "Bravanto Error");
        EXPECT_TRUE(prompt.startsWith("91; Object variable or With block variable not set"))
            << prompt.toStdString();
        EXPECT_TRUE(prompt.contains(QString("In Procedure: %1.").arg(reporters[i])))
            << prompt.toStdString();
    }
}
