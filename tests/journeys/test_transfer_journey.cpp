// Journey 4: a quote transferred into an ERP order: the order holds the quote's lines in their
// order and its money, the quote is marked, the log lands in the data folder.
#include "Journey.h"
#include "QuoteSteps.h"

#include "bravanto/Globals.h"
#include "bravanto/quotewindow/frmMain.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridEditor.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QToolBar>

namespace journey {
namespace {

class TransferJourney : public JourneyTest {};

// The files below folder whose name ends so.
QStringList filesEnding(const QString& folder, const QString& end) {
    QStringList found;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        if (const QString f = it.next(); f.endsWith(end)) found << f;
    return found;
}

TEST_P(TransferJourney, QuoteBecomesAnErpOrder) {
    const QString programLogs = QApplication::applicationDirPath();
    const QStringList logsBefore = filesEnding(programLogs, "Transfer Log.txt");
    frmMain* w = signOn(0, "SALES1", "SALES1");
    ASSERT_NE(w, nullptr);
    const QString number =
        enterQuote(user(), *w, "1340", "2", {{"EL0045", "5"}, {"EL0015", "4"}, {"PA0016", "2"}});
    ASSERT_FALSE(number.isEmpty());
    const QString subtotal = w->lblItemSubtotal->text().trimmed();
    const QString tax = w->lblTotalTax->text().trimmed();
    const QString total = w->lblTotal->text().trimmed();
    EXPECT_EQ(tax, "255.31");
    EXPECT_EQ(total, "2,382.93");

    user().expectBox("Quote Ready to Transfer", QMessageBox::Yes);
    user().toolButton(w->tlbMain, w->tlbButton[6]); // Transfer
    user().settle();
    user().picture("transferred", w);
    const QString shown = w->lblACCPACNum->text();
    EXPECT_TRUE(shown.contains("ORD")) << shown.toStdString();
    EXPECT_EQ(w->cboStatus->currentText(), "Transferred");

    // The quote as stored.
    adodb::Connection quotes;
    quotes.open(demo().parameters(kMainDatabase));
    adodb::Recordset q = quotes.query(
        "SELECT q.quACCPACNum, q.quDateTransfer, s.qsName FROM Quote q JOIN QuoteStatus s "
        "ON s.QuoteStatusID = q.QuoteStatusID WHERE q.QuoteNumber = ?",
        {number});
    ASSERT_FALSE(q.eof());
    const QString order = q.value("quACCPACNum").toString().trimmed();
    EXPECT_TRUE(shown.contains(order)) << order.toStdString();
    EXPECT_EQ(q.value("quDateTransfer").toDate(), QDate::currentDate());
    EXPECT_EQ(q.value("qsName").toString().trimmed(), "Transferred");

    // The ERP order: the lines in the quote's order, the money of the window.
    adodb::Connection orders;
    orders.open(DemoCopy::erpCompany());
    adodb::Recordset h = orders.query("SELECT ORDUNIQ, INVSUBTOT, INVTAXTOT, TERMTTLDUE FROM "
                                      "OE0520 WHERE ORDNUMBER = ?",
                                      {order});
    ASSERT_FALSE(h.eof()) << order.toStdString();
    const auto money = [](const QVariant& v) {
        return QLocale(QLocale::English).toString(v.toDouble(), 'f', 2);
    };
    EXPECT_EQ(money(h.value("INVSUBTOT")), subtotal);
    EXPECT_EQ(money(h.value("INVTAXTOT")), tax);
    EXPECT_EQ(money(h.value("TERMTTLDUE")), total);
    adodb::Recordset d =
        orders.query("SELECT ITEM, QTYORDERED FROM OE0500 WHERE ORDUNIQ = ? ORDER BY LINENUM",
                     {h.value("ORDUNIQ")});
    QStringList lines;
    for (; !d.eof(); d.moveNext())
        lines << d.value("ITEM").toString().trimmed() + " " +
                     QString::number(d.value("QTYORDERED").toDouble());
    EXPECT_EQ(lines, QStringList({"EL0045 5", "EL0015 4", "PA0016 2"}));

    // The log of the transfer is in the data folder, never in the program folder.
    const QStringList logs = filesEnding(bvtest::dataDir(), "Transfer Log.txt");
    EXPECT_EQ(logs.size(), 1) << bvtest::dataDir().toStdString();
    QStringList strays = filesEnding(programLogs, "Transfer Log.txt");
    for (const QString& before : logsBefore)
        strays.removeAll(before);
    EXPECT_EQ(strays, QStringList());
    for (const QString& stray : strays)
        QFile::remove(stray);
}

// A new user has no transfer settings of their own; the Transfer Options window shows "add the
// item to the location" ticked, and that is what the transfer does: a line shipping from a
// location that does not stock its item becomes an order line there, the item stocked there.
TEST_P(TransferJourney, ANewUsersTransferAddsTheItemToTheLinesLocation) {
    frmMain* w = signOn(0, "SALES1", "SALES1");
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(enterQuote(user(), *w, "1340", "2", {{"PA0016", "2"}}).isEmpty());
    // PA0016 is stocked at locations 1 and 2 only; the line ships from 3.
    user().whenever("QMessageBox", [&](QWidget& box) {
        // The stock check's warning, where the company checks stock.
        auto& message = static_cast<QMessageBox&>(box);
        EXPECT_EQ(message.windowTitle(), "Insufficient Quantities on Hand")
            << message.text().toStdString();
        message.accept();
    });
    user().clickCell(w->msfgMain, 1, 22);
    user().settle();
    user().typeInto(w->m_detailEditor->editor(), "3");
    user().key(Qt::Key_Tab);
    user().settle();
    user().toolButton(w->tlbMain, w->tlbButton[3]); // Save
    user().settle();

    user().expectBox("Quote Ready to Transfer", QMessageBox::Yes);
    user().toolButton(w->tlbMain, w->tlbButton[6]); // Transfer
    user().settle();
    user().picture("transferred from location 3", w);
    EXPECT_EQ(w->cboStatus->currentText(), "Transferred");

    adodb::Connection company;
    company.open(DemoCopy::erpCompany());
    EXPECT_FALSE(
        company.query("SELECT 1 FROM IC0290 WHERE ITEMNO = 'PA0016' AND LOCATION = '3'").eof());
    const QString order = w->lblACCPACNum->text().section(' ', -1).trimmed();
    adodb::Recordset line = company.query("SELECT d.LOCATION FROM OE0500 d JOIN OE0520 h ON "
                                          "h.ORDUNIQ = d.ORDUNIQ WHERE h.ORDNUMBER = ?",
                                          {order});
    ASSERT_FALSE(line.eof()) << order.toStdString();
    EXPECT_EQ(line.value("LOCATION").toString().trimmed(), "3");
}

// A new user's first quote with one of the company's own items, as the demo comes: the new quote
// takes the company's location, and so does the own item's line, so its first transfer makes
// the order, the item made in the ERP once and the line shipping from that location.
TEST_P(TransferJourney, ANewUsersFirstTransferOfAnOwnItemMakesTheOrder) {
    frmMain* w = signOn(0, "SALES1", "SALES1");
    ASSERT_NE(w, nullptr);
    cancelCreditApprovals(user());
    user().toolButton(w->tlbMain, w->tlbButton[2]); // New
    user().settle();
    user().expectWindow("roravado::frmRORavado",
                        [&](QWidget& finder) { user().pick(finder, "1340", "1340"); });
    user().click(w->gkbCustomer);
    user().settle();
    EXPECT_EQ(w->lmeLocation->text().trimmed(), "1");
    user().menu(w->mnuDetailSub[0]); // Details > Add Item
    user().settle();
    // The line's item comes from the company's own items: its Item Type cell, double-clicked;
    // leaving the empty item cell for it brings the grid's reminder.
    ui::FlexGrid* grid = w->msfgMain;
    user().expectBox("Missing Item Number", QMessageBox::Ok);
    user().clickCell(grid, 1, 2);
    user().settle();
    user().doubleClickAt(grid->cellArea(),
                         grid->cellArea()->mapFrom(grid, grid->cellRect(1, 2).center()));
    user().settle();
    ASSERT_EQ(grid->TextMatrix(1, 2), "Bravanto");
    user().clickCell(grid, 1, ItemNumber);
    user().settle();
    user().expectWindow("frmVEVovado",
                        [&](QWidget& finder) { user().pick(finder, "FA-9901", "FA-9901"); });
    user().key(Qt::Key_F5);
    user().settle();
    user().type("3");
    user().key(Qt::Key_Tab);
    user().settle();
    user().toolButton(w->tlbMain, w->tlbButton[3]); // Save
    user().settle();
    ASSERT_NE(g_udtQuote.QuoteID, 0) << "the quote was not stored";

    user().expectBox("Quote Ready to Transfer", QMessageBox::Yes);
    user().toolButton(w->tlbMain, w->tlbButton[6]); // Transfer
    user().settle();
    user().picture("own item transferred", w);
    EXPECT_EQ(w->cboStatus->currentText(), "Transferred");
    const QString order = w->lblACCPACNum->text().section(' ', -1).trimmed();
    adodb::Connection company;
    company.open(DemoCopy::erpCompany());
    adodb::Recordset line =
        company.query("SELECT d.ITEM, d.LOCATION, d.QTYORDERED FROM OE0500 d JOIN OE0520 h ON "
                      "h.ORDUNIQ = d.ORDUNIQ WHERE h.ORDNUMBER = ? AND d.LINETYPE = 1",
                      {order});
    ASSERT_FALSE(line.eof()) << order.toStdString();
    EXPECT_EQ(line.value("LOCATION").toString().trimmed(), "1");
    EXPECT_EQ(line.value("QTYORDERED").toDouble(), 3);
    EXPECT_EQ(company.query("SELECT COUNT(*) FROM ICITEM WHERE ITEMNO = 'FA9901'").field(0).toInt(),
              1);
}

// Opening quotes reads the customers' orders for their credit; it takes no order number, so the
// orders a user makes next have numbers that follow each other.
TEST_P(TransferJourney, OrderNumbersFollowEachOtherAfterQuotesAreOpened) {
    QStringList opened;
    {
        adodb::Connection db;
        db.open(demo().parameters(kMainDatabase));
        adodb::Recordset q =
            db.query("SELECT QuoteNumber FROM Quote WHERE CustFrom = 0 AND QuoteStatusID = "
                     "(SELECT qdStatusOpen FROM Defaults) ORDER BY QuoteID");
        for (; !q.eof() && opened.size() < 3; q.moveNext())
            opened << q.value("QuoteNumber").toString().trimmed();
    }
    ASSERT_EQ(opened.size(), 3);
    frmMain* w = signOn(0, "SALES1", "SALES1");
    ASSERT_NE(w, nullptr);
    cancelCreditApprovals(user());
    QStringList orders;
    for (int n = 0; n < 2; ++n) {
        for (const QString& number : opened)
            openQuote(user(), *w, number);
        ASSERT_FALSE(enterQuote(user(), *w, "1340", "2", {{"PA0016", "2"}}).isEmpty());
        user().expectBox("Quote Ready to Transfer", QMessageBox::Yes);
        user().toolButton(w->tlbMain, w->tlbButton[6]); // Transfer
        user().settle();
        ASSERT_EQ(w->cboStatus->currentText(), "Transferred");
        orders << w->lblACCPACNum->text().section(' ', -1).trimmed();
    }
    ASSERT_TRUE(orders[0].startsWith("ORD")) << orders[0].toStdString();
    EXPECT_EQ(orders[1].mid(3).toLongLong(), orders[0].mid(3).toLongLong() + 1)
        << orders.join(' ').toStdString();
}

BV_INSTANTIATE_ENGINES(TransferJourney);

} // namespace
} // namespace journey
