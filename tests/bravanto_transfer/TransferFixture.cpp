/*
 * Brings the signed-on program to a known state before each test, then lets tests write rows to
 * the quote database and read back what the ERP holds. Two databases are in play: cnn() reaches
 * the quote data, and the store of g_objSession reaches the ERP's. g_rsDefaults holds the company
 * row as last read, so a test that changes Defaults should go through setDefaults, which reads it
 * again. Table, column and key names are pasted into the SQL text, while most values are bound to
 * question marks.
 */
#include "TransferFixture.h"

#include "bravanto/Globals.h"

#include "platform/erpsim/Store.h"

namespace bvtest {

void TransferTest::SetUp() {
    ProgramTest::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that function, so it is checked
    // here before anything uses the session.
    if (IsSkipped() || HasFatalFailure()) return;
    g_bolMultiCurrIC = true;
    // No automatic run is on, whatever an earlier test left: a run's error stops an opening.
    g_bolAutoTransfer = g_bolAutoTransferError = false;
    for (const char* m : {"AR", "IC", "OE"})
        setRelease(m, "60A");
    // With an empty map no column is written; the call just loads g_rsDefaults.
    setDefaults({});
}

void TransferTest::setRelease(const QString& module, const QString& release) {
    // The store must hold the new release before the sign-on below, which is what reads it.
    g_objSession->store().setRelease(module, release);
    // The session takes the releases at sign-on.
    g_objSession->signOn(g_objSession->userId(), g_objSession->userId(), demoCompanyId(),
                         QDate::currentDate());
    // Module names are compared exactly. Another module changes in the store alone, as it has no
    // release text here.
    if (module == "AR") g_strVersionAR = release;
    if (module == "IC") g_strVersionIC = release;
    if (module == "OE") g_strVersionOE = release;
}

void TransferTest::setDefaults(const QVariantMap& columns) {
    g_rsDefaults = adodb::Recordset();
    // One UPDATE per column, with no WHERE, so it reaches every row of Defaults. The recordset is
    // opened after the loop to hold the new values.
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        cnn().execute("UPDATE Defaults SET " + it.key() + " = ?", {it.value()});
    g_rsDefaults.open("SELECT * FROM Defaults", cnn(), adodb::LockType::Optimistic);
}

int TransferTest::addRow(const QString& table, const QVariantMap& columns,
                         const QString& keyColumn) {
    // A QVariantMap gives keys() and values() in the same sorted order, so the nth name meets the
    // nth value. {"umUnit", "EA"} and {"ItemID", 7} become (ItemID,umUnit) VALUES (?,?), bound to
    // 7 and "EA".
    const QStringList names = columns.keys();
    cnn().execute("INSERT INTO " + table + " (" + names.join(",") + ") VALUES (" +
                      QStringList(names.size(), "?").join(",") + ")",
                  columns.values());
    if (keyColumn.isEmpty()) return 0;
    // The highest key is the new row's only while keys grow and nobody else inserts in between.
    return scalar("SELECT MAX(" + keyColumn + ") FROM " + table).toInt();
}

QVariant TransferTest::scalar(const QString& sql, const QVariantList& parameters) {
    adodb::Recordset rs = cnn().query(sql, parameters);
    // No row gives an invalid QVariant, which toInt() turns into 0; callers that must tell the two
    // apart use isValid().
    if (rs.eof()) return {};
    return rs.field(0).value();
}

QVariant TransferTest::erpScalar(const QString& sql, const QVariantList& parameters) {
    QSqlQuery q = g_objSession->store().select(sql, parameters);
    // A QSqlQuery stands before its first row, so next() must succeed before value(0) can be read.
    return q.next() ? q.value(0) : QVariant();
}

int TransferTest::erpCount(const QString& table, const QString& where,
                           const QVariantList& parameters) {
    // The condition follows WHERE directly, so it can't be empty; its question marks take the
    // parameters in order.
    return erpScalar("SELECT COUNT(*) FROM \"" + table + "\" WHERE " + where, parameters).toInt();
}

void TransferTest::setOnHand(const QString& item, const QString& location, double quantity) {
    // An UPDATE that matches no row is no SQL error, hence the read-back below: with 43 asked for
    // and a mistyped item, the missing row reads as 0 and the assertion fails.
    g_objSession->store().select(
        "UPDATE \"IC0290\" SET \"AQTYONHAND\"=? WHERE \"ITEMNO\"=? AND \"LOCATION\"=?",
        {quantity, item, location});
    ASSERT_EQ(erpScalar("SELECT \"AQTYONHAND\" FROM \"IC0290\" WHERE \"ITEMNO\"=? AND "
                        "\"LOCATION\"=?",
                        {item, location})
                  .toDouble(),
              quantity);
}

int TransferTest::addOwnCustomer(const QString& number, const QString& name) {
    // The short name keeps ten characters: "New Company Ltd" is stored as "New Compan". The blanks
    // around the address and the blank third tax class are part of the data.
    return addRow("Customer", {{"CustomerNumber", number}, {"cuShortName", name.left(10)},
                               {"cuFullName", name},       {"cuAddress1", " 12 Fir Street "},
                               {"cuCity", "Victoria"},     {"cuProvState", "BC"},
                               {"cuCountry", "Canada"},    {"cuGroupCode", "RTL"},
                               {"cuPhone", "2505550100"},  {"Exported", 0},
                               {"cuCurCode", "CAD"},       {"cuPriceList", "RETAIL"},
                               {"cuTaxGroup", "BC"},       {"cuTermsCode", "N30"},
                               {"cuCustType", 1},          {"cuTaxClass1", "1"},
                               {"cuTaxClass3", " "},       {"cuTaxClass4", "2"},
                               {"cuRegNumber2", "R-22"},   {"cuRateType", "SP"}},
                  "CustomerID");
}

int TransferTest::addOwnItem(const QString& number, const QString& description,
                             const QList<QPair<QString, double>>& retailPrices) {
    // The item goes in first because its unit, tax and price rows all carry the ItemID returned
    // here.
    const int id = addRow("Items",
                          {{"ItemNumber", number},
                           {"itDesc", description},
                           {"itStructureCode", ""},
                           {"itCategory", "TOOL"},
                           {"itAccountSet", "STD"},
                           {"itPriceList", "RETAIL"},
                           {"itPickingSeq", "ZZ01"},
                           {"itWeight", 1.5},
                           {"itStockUnit", "EA"},
                           {"itAdditional", "made here"},
                           {"itTaxAdded", 1}},
                          "ItemID");
    addRow("IUnits", {{"ItemID", id}, {"umUnit", "EA"}, {"umConversion", 1}, {"umStocking", 1}});
    addRow("IUnits", {{"ItemID", id}, {"umUnit", "BOX"}, {"umConversion", 12}, {"umStocking", 0}});
    addRow("ITaxes",
           {{"ItemID", id}, {"txAuthority", "GST"}, {"txSalesClass", 1}, {"txPurchaseClass", 1}});
    // One price row per currency, all in list RETAIL; an empty list leaves the item without
    // prices.
    for (const auto& [currency, price] : retailPrices)
        addRow("IPricing", {{"ItemID", id},
                            {"ipCurrency", currency},
                            {"ipPriceList", "RETAIL"},
                            {"ipBasePrice", price}});
    return id;
}

// The trigger fires when an UPDATE names the column, even if the value stays the same; updates of
// other columns still pass. Its name is fixed and nothing here drops it, so a second call on the
// same database fails.
void TransferTest::refuseQuoteUpdatesOf(const QString& column) {
    if (engine() == Engine::PostgreSQL) {
        // PostgreSQL triggers can only call a function, so that is created first; the other branch
        // raises the error inside the trigger itself.
        cnn().execute("CREATE FUNCTION refuse_update() RETURNS trigger AS $$ BEGIN RAISE "
                      "EXCEPTION 'update refused'; END $$ LANGUAGE plpgsql");
        cnn().execute("CREATE TRIGGER refuse_update BEFORE UPDATE OF " + column +
                      " ON Quote FOR EACH ROW EXECUTE FUNCTION refuse_update()");
        return;
    }
    cnn().execute("CREATE TRIGGER refuse_update BEFORE UPDATE OF " + column +
                  " ON Quote BEGIN SELECT RAISE(ABORT, 'update refused'); END");
}

adodb::Recordset TransferTest::rows(const QString& table, const QString& key, int id,
                                    const QString& order) {
    adodb::Recordset rs;
    // Without an order the rows come in whatever sequence the database chooses, so tests that
    // index lines should pass one.
    rs.open("SELECT * FROM " + table + " WHERE " + key + " = " + QString::number(id) +
                (order.isEmpty() ? QString() : " ORDER BY " + order),
            cnn(), adodb::LockType::Optimistic);
    return rs;
}

} // namespace bvtest
