/*
 * Runs a transfer as a user would: a quote is stored by SQL, opened in the window, sent with the
 * menu command, and the resulting order is read from the ERP. Tests call storeQuote, openQuote and
 * transfer in that order, since the command works on the quote held in g_udtQuote. The quote, its
 * charges, details and tax information are globals that outlive a window, so they are emptied
 * around each test.
 */
#include "TransferWindowFixture.h"

#include "bravanto/Globals.h"
#include "bravanto/shell/modGeneral_settings.h"

#include "platform/erpsim/Store.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ScriptedResponder.h"

#include <QAction>
#include <QSqlQuery>

namespace bvtest {

void TransferWindowTest::SetUp() {
    TransferTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // Company gets the same id that storeQuote writes to quCompany.
    cnn().execute("UPDATE Defaults SET Company = ?, ccDoCredit = 0", {demoCompanyId()});
    g_bolTransferAllow = true;
    g_udtQuote = bvQuoteInformation();
    g_udtMiscCharge.clear();
    g_rsDetails = adodb::Recordset();
    // The totals run when the user asks for them.
    settings::saveSetting(modGeneral::kAppName, "ConnectInfo", "AutoCalc", "False");
    // The window is built last, once the globals are empty and the AutoCalc setting is written.
    w = std::make_unique<frmMain>();
    w->Load_QuoteDefaults();
}

void TransferWindowTest::TearDown() {
    // The window goes before the globals it works with, and the base class is torn down last.
    // TearDown also runs after a skipped SetUp, when w is still null; reset() then does nothing.
    w.reset();
    g_udtQuote = bvQuoteInformation();
    g_udtMiscCharge.clear();
    g_rsDetails = adodb::Recordset();
    g_udtTaxInfo = common::TaxInformationArray();
    g_bolTransferAllow = false;
    TransferTest::TearDown();
}

int TransferWindowTest::storeQuote(const QString& number, const QList<QuoteLine>& lines,
                                   const QVariantMap& extra) {
    QVariantMap quote{{"QuoteNumber", number},
                      {"CustFrom", 0},
                      {"AccPacID", "1100"},
                      {"QuoteStatusID", 1},
                      {"quDateEnter", QDate::currentDate()},
                      {"quDateExpire", QDate::currentDate().addDays(30)},
                      {"quUserEnter", "ADMIN"},
                      {"quCompany", demoCompanyId()},
                      {"quRevision", 1},
                      {"quLocation", "1"},
                      {"quCurCode", "CAD"},
                      {"quHomeCurr", "CAD"},
                      {"quSourceCurr", "CAD"},
                      {"quPriceList", "RETAIL"},
                      {"quTaxGroup", "BC"},
                      {"quTaxClass1", "1"},
                      {"quTaxClass2", "1"},
                      {"quPONumber", "PO-1"},
                      {"quTerritory", "WEST"}};
    // insert() replaces a value already under that key, so {"quLocation", "2"} in extra wins over
    // the "1" above, and a column not listed is added.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        quote.insert(it.key(), it.value());
    const int id = addRow("Quote", quote, "QuoteID");
    // A quote that is its own original needs its own key, which exists only after the insert.
    cnn().execute("UPDATE Quote SET quOriginal = ? WHERE QuoteID = ?", {id, id});
    int n = 0;
    for (const QuoteLine& l : lines) {
        QVariantMap row{{"QuoteID", id},
                        {"Line", 10 * ++n},
                        {"deDType", 20},
                        {"deIType", 30},
                        {"APItem", l.item},
                        {"deQuantity", l.quantity},
                        {"deQuotedPrice", l.price},
                        {"dePriceList", "RETAIL"},
                        {"deUofM", "EA"},
                        {"deConvFactor", 1},
                        {"deTaxClass1", "1"},
                        {"deTaxClass2", "1"},
                        {"deTaxIncl1", "0"},
                        {"deTaxIncl2", "0"}};
        // An ItemID of 0 means an ERP item. For an own item, type 31 replaces 30 and the row
        // carries the ItemID as well as the number.
        if (l.ownItem) {
            row.insert("deIType", 31);
            row.insert("ItemID", l.ownItem);
        }
        // A null location or an invalid date leaves its column out of the insert, so the column
        // keeps the database's default.
        if (l.location) row.insert("deLocation", l.location);
        if (l.shipDate.isValid()) row.insert("deShipDate", l.shipDate);
        // A price of 0.00 is one the user typed: the opening keeps it.
        if (l.price == 0) row.insert("deManualPrice", 1);
        addRow("Details", row);
    }
    return id;
}

void TransferWindowTest::openQuote(int id) {
    w->Get_QuoteInfo(true, id, QString());
    // A failed assertion ends this function alone; the calling test goes on unless it checks
    // HasFatalFailure().
    ASSERT_EQ(g_udtQuote.QuoteID, id);
}

QStringList TransferWindowTest::transfer(const QList<int>& answers) {
    // The answers are queued before the command is triggered, because the boxes come up while
    // trigger() is still running. The titles come back in the order recorded.
    ui::ScriptedResponder boxes;
    for (int a : answers)
        boxes.answer(a);
    // Triggering a disabled action does nothing, and the empty list returned would look like a
    // transfer that showed no box.
    EXPECT_TRUE(w->mnuFileTransfer->isEnabled());
    w->mnuFileTransfer->trigger();
    QStringList titles;
    for (const ui::RecordedBox& box : boxes.boxes())
        titles << box.title;
    return titles;
}

int TransferWindowTest::orders(const QString& like) {
    // The text is used as the whole LIKE pattern: "DL%" counts DL1 and DL2, "DL1" just that order.
    return erpCount("OE0520", "\"ORDNUMBER\" LIKE ?", {like});
}

QVariant TransferWindowTest::orderField(const QString& number, const char* field) {
    // A column name can't be bound as a parameter, so it is put into the text; the order number is
    // bound. An order not found gives an invalid QVariant.
    return erpScalar(QString("SELECT \"%1\" FROM \"OE0520\" WHERE \"ORDNUMBER\"=?").arg(field),
                     {number});
}

QStringList TransferWindowTest::orderItems(const QString& number) {
    QStringList items;
    // Lines carry the order's ORDUNIQ rather than its number, so the header is joined to find
    // them. An unknown order and one without item lines both give an empty list.
    QSqlQuery q = g_objSession->store().select(
        "SELECT d.\"ITEM\" FROM \"OE0500\" d JOIN \"OE0520\" h ON h.\"ORDUNIQ\"=d.\"ORDUNIQ\" "
        "WHERE h.\"ORDNUMBER\"=? AND d.\"LINETYPE\"=1 ORDER BY d.\"LINENUM\"",
        {number});
    while (q.next())
        items << q.value(0).toString().trimmed();
    return items;
}

QString TransferWindowTest::report(const QString& key, const QString& value) {
    // The section name uses the trimmed company id. The value is handed back unchanged, so a test
    // can store a setting and keep it in one expression.
    settings::saveSetting(modGeneral::kAppName, demoCompanyId().trimmed() + "_Report", key, value);
    return value;
}

} // namespace bvtest
