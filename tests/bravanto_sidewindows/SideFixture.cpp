/*
 * Blanks the program-wide quote state around each test and builds the main window in between. A
 * case then calls storeQuote for the database rows and currentLine for the detail record in
 * g_rsDetails. These globals outlive a test, so TearDown blanks them again before the base fixture
 * takes down its own state.
 */
#include "SideFixture.h"

#include "bravanto/Globals.h"

#include <QDate>

namespace bvtest {

void SideTest::SetUp() {
    ProgramTest::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so it has to be
    // checked here before the database is used.
    if (IsSkipped() || HasFatalFailure()) return;
    cnn().execute("UPDATE Defaults SET Company = ?", {demoCompanyId()});
    g_udtQuote = bvQuoteInformation();
    g_rsDetails = adodb::Recordset();
    w = std::make_unique<frmMain>();
}

void SideTest::TearDown() {
    w.reset();
    g_udtQuote = bvQuoteInformation();
    g_rsDetails = adodb::Recordset();
    g_rsDefaults = adodb::Recordset();
    ProgramTest::TearDown();
}

QVariant SideTest::scalar(const QString& sql, const QVariantList& parameters) {
    adodb::Recordset rs = cnn().query(sql, parameters);
    if (rs.eof()) return {};
    return rs.field(0).value();
}

int SideTest::storeQuote(const QString& number, const QString& user) {
    cnn().execute(
        "INSERT INTO Quote (QuoteNumber, CustFrom, AccPacID, CustName, QuoteStatusID, "
        "quDateEnter, quDateExpire, quUserEnter, quCompany, quRevision) "
        "VALUES (?, 0, '1100', 'Alder Hardware', 1, ?, ?, ?, ?, 1)",
        {number, QDate::currentDate(), QDate::currentDate().addDays(30), user, demoCompanyId()});
    // The id is read back by number, so each number may be stored only once per test.
    const int id = scalar("SELECT QuoteID FROM Quote WHERE QuoteNumber = ?", {number}).toInt();
    // A first quote is its own original, and its id is known only after the insert.
    cnn().execute("UPDATE Quote SET quOriginal = ? WHERE QuoteID = ?", {id, id});
    return id;
}

void SideTest::currentLine(int quoteId, int line, const QString& item, const QString& description) {
    g_rsDetails = adodb::Recordset();
    g_rsDetails.appendField("QuoteID", adodb::DataType::Integer);
    g_rsDetails.appendField("Line", adodb::DataType::Integer);
    g_rsDetails.appendField("APItem", adodb::DataType::Text, 30);
    g_rsDetails.appendField("deDesc", adodb::DataType::Text, 60);
    g_rsDetails.open();
    g_rsDetails.addNew();
    g_rsDetails.setValue("QuoteID", quoteId);
    g_rsDetails.setValue("Line", line);
    g_rsDetails.setValue("APItem", item);
    g_rsDetails.setValue("deDesc", description);
    g_rsDetails.update();
}

} // namespace bvtest
