/*
 * Fills the quote database with rows whose values follow from their index, and gives the finder
 * tests their steps for opening a window, searching it and reading its grid. SetUp builds on the
 * base fixture and leaves a responder ready; drive queues the answers a finder call needs, then
 * makes the call, and the driver works in the window while that call is still running. TearDown
 * fails a test that left queued answers unused or met something unexpected.
 */
#include "FinderFixture.h"

#include "bravanto/Globals.h"
#include "common/finder/PagedGrid.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/erp/Session.h"
#include "platform/erp/View.h"
#include "platform/erpsim/Store.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace bvtest {

void FinderTest::SetUp() {
    ProgramTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    m_responder = std::make_unique<ui::ScriptedResponder>();
    m_engine = cnn().engine();
    adodb::Connection& c = cnn();
    adodb::Transaction t(c);
    c.execute("UPDATE Defaults SET Company = ?, anQuote = 1, anQuotePrefix = ' Q '",
              {demoCompanyId()});
    const QDate today = QDate::currentDate();
    // The conditions on i give searches known totals: customers 291 to 300 are exported, which
    // leaves 290, and the 145 even ones among those are in Victoria. Quote statuses run from 1 to
    // 6 and start over, so Q0006 has 6 and Q0007 has 1; Q0300 is dated 299 days before today.
    // O'Brien and 50% off_sale carry characters with a meaning of their own in SQL text and LIKE
    // patterns.
    for (int i = 1; i <= 300; ++i) {
        const QString n = QString::number(i).rightJustified(4, '0');
        c.execute("INSERT INTO Customer (CustomerNumber, cuShortName, cuFullName, cuCity, "
                  "cuPhone, cuContact, Exported) VALUES (?, ?, ?, ?, ?, ?, ?)",
                  {"OWN" + n, "SHORT" + n, i % 10 == 0 ? QVariant() : QVariant("Full Name " + n),
                   i % 2 ? "Vancouver" : "Victoria", "604555" + n, "Contact " + n,
                   i > 290 ? 1 : 0});
        // Odd quotes belong to ERP customer 1100, even ones to own customer OWNnnnn.
        c.execute("INSERT INTO Quote (QuoteNumber, CustFrom, AccPacID, CustomerID, CustName, "
                  "QuoteStatusID, quDateEnter, quUserEnter, quCompany, quReference, CustContact, "
                  "quPONumber, quDesc) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  {"Q" + n, i % 2 ? 0 : 1, i % 2 ? QVariant("1100") : QVariant(), i % 2 ? 0 : i,
                   i == 7 ? QString("O'Brien Ltd") : "Customer " + n, (i - 1) % 6 + 1,
                   today.addDays(1 - i), i % 2 ? "SALES1" : "SALES2", demoCompanyId(),
                   i % 5 == 0 ? QVariant() : QVariant("REF" + n),
                   i % 3 == 0 ? QVariant() : QVariant("Contact " + n), "PO" + n,
                   i == 9 ? QString("50% off_sale") : "Quote number " + n});
    }
    for (int i = 1; i <= 250; ++i) {
        const QString n = QString::number(i).rightJustified(4, '0');
        c.execute("INSERT INTO Items (ItemNumber, itDesc, itStructureCode, itCategory, "
                  "itAccountSet, itPriceList, itStockUnit, Exported) VALUES (?, ?, ?, ?, ?, ?, ?, "
                  "?)",
                  {"ITEM" + n, "Item " + n, i % 2 ? "STR" : "ALT", "CAT" + QString::number(i % 4),
                   "SET1", "RETAIL", "EA", i > 245 ? 1 : 0});
    }
    // Every fourth user is inactive: USER04, USER08 and so on, ten of the 40.
    for (int i = 1; i <= 40; ++i)
        c.execute("INSERT INTO Users (UserName, UserSAPWD, UserBVPWD, PriceOveride, IsActive) "
                  "VALUES (?, 'x', 'y', ?, ?)",
                  {"USER" + QString::number(i).rightJustified(2, '0'), i % 2, i % 4 ? 1 : 0});
    // The two names differ only where A_B has its underscore, so a search that took the underscore
    // as a LIKE wildcard would find both.
    c.execute("INSERT INTO Users (UserName, UserSAPWD, UserBVPWD, PriceOveride, IsActive) "
              "VALUES ('A_B', 'x', 'y', 0, 1), ('AXB', 'x', 'y', 0, 1)");
    t.commit();
}

void FinderTest::TearDown() {
    // There is no responder when SetUp returned early.
    if (m_responder) {
        EXPECT_EQ(m_responder->pendingCount(), 0);
        EXPECT_EQ(m_responder->unexpectedCount(), 0);
    }
    m_responder.reset();
    ProgramTest::TearDown();
}

void FinderTest::drive(const std::function<void(frmVEVovado&)>& driver,
                       const std::function<void()>& call, int boxes) {
    // The driver is held by reference and the dialog is cast unchecked, so the call must open its
    // finder window before drive returns, and as its next modal dialog.
    m_responder->answerModal([&](QDialog& d) { driver(static_cast<frmVEVovado&>(d)); });
    for (int i = 0; i < boxes; ++i)
        m_responder->answer(ui::vbOK);
    call();
}

QStringList FinderTest::column(frmVEVovado& w, int col) {
    QStringList out;
    // Row 0 holds the headings, so a grid with Rows() of 1 has no data.
    for (int r = 1; r < w.flgFinder->Rows(); ++r)
        out.append(w.flgFinder->TextMatrix(r, col));
    return out;
}

void FinderTest::find(frmVEVovado& w, int field, int condition, const QString& text) {
    w.cboDescription->setCurrentIndex(field);
    w.cboCondition->setCurrentIndex(condition);
    w.txtSearch->setText(text);
    w.gkbFind->click();
}

void FinderTest::setPriceRecord(const QString& item, const QString& list, const QString& currency,
                                const QList<QPair<QString, QVariant>>& fields) {
    auto prices = g_objSession->openView("IC0480", "IC");
    prices->put("CURRENCY", currency);
    prices->put("ITEMNO", item);
    prices->put("PRICELIST", list);
    // The three key fields must be set before the read. A failed assertion leaves only this
    // helper; the calling test goes on.
    ASSERT_TRUE(prices->read());
    for (const auto& [name, value] : fields)
        prices->put(name, value);
    prices->update();
    prices->close();
}

void FinderTest::setModuleRelease(const QString& module, const QString& release) {
    g_objSession->store().setRelease(module, release);
    g_objSession->signOn("ADMIN", "ADMIN", demoCompanyId(), QDate::currentDate());
}

long FinderTest::quoteId(const QString& number) {
    adodb::Recordset rs = cnn().query("SELECT QuoteID FROM Quote WHERE QuoteNumber = ?", {number});
    // An unknown number gives 0.
    return rs.eof() ? 0 : long(rs.field(0).toLongLong());
}

} // namespace bvtest
