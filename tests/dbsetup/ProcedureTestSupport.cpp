/*
 * Gives procedure tests a fresh PostgreSQL database and saves quotes in it through insNewQuote.
 * The fixture owns the database and the connection opened on it, and lets go of them in the
 * reverse order. insertQuote lays the caller's values over its own defaults, fillQuoteParameters
 * turns them into typed parameters in the order of the name list, and the new id and number come
 * back as output parameters. drawInOwnSession repeats this on a connection of its own, so several
 * sessions can draw numbers at once.
 */
#include "ProcedureTestSupport.h"
#include "SchemaTestSupport.h"
#include "platform/db/Recordset.h"
#include "tests/common/QuoteSchema.h"

#include <iterator>

namespace schematest {
namespace {

// The header parameters in insNewQuote's order: name and kind (Text, Integer, Number, Date).
const char* const kInsertParameters[] = {
    "QuoteNum:T",     "CustFrom:I",     "AccpacID:T",     "CustID:I",       "CustName:T",
    "BTID:I",         "STID:I",         "QSID:I",         "QTID:I",         "QCID:I",
    "PONum:T",        "DateShip:D",     "DateExpire:D",   "UserEnt:T",      "Company:T",
    "Location:T",     "Desc:T",         "Reference:T",    "Lines:I",        "Notes:T",
    "STLoc:T",        "ShipVia:T",      "ShipViaDesc:T",  "FOBPoint:T",     "CustType:I",
    "CommNote:I",     "PriceList:T",    "TaxGroup:T",     "Territory:T",    "TermsCode:T",
    "CurCode:T",      "Email:T",        "TaxClass1:T",    "TaxClass2:T",    "TaxClass3:T",
    "TaxClass4:T",    "TaxClass5:T",    "RegNum1:T",      "RegNum2:T",      "RegNum3:T",
    "RegNum4:T",      "RegNum5:T",      "SalesPerson1:T", "SalesPerson2:T", "SalesPerson3:T",
    "SalesPerson4:T", "SalesPerson5:T", "PercentSS1:N",   "PercentSS2:N",   "PercentSS3:N",
    "PercentSS4:N",   "PercentSS5:N",   "Revision:I",     "Original:I",     "CustContact:T",
    "HomeCurr:T",     "SourceCurr:T",   "RateType:T",     "RateDate:D",     "RateEx:N",
    "OnHold:I",       "OverCredit:I",   "CrApprLimit:N",  "CrApproval:T",   "CrApprPwd:T",
    "Complete:I",     "BOfor:I"};

} // namespace

void ServerSchemaTest::SetUp() {
    TempEnvTest::SetUp();
    QString whyNot;
    m_db =
        bvtest::TestDatabase::create(bvtest::Engine::PostgreSQL, &whyNot, &bvtest::quoteSchema());
    // GTEST_SKIP and FAIL both return from SetUp, so openConnection below never sees a null m_db.
    // The test is skipped only when there is no server and none is required; otherwise the same
    // null is a failure.
    if (!m_db) {
        if (!bvtest::pgServer() && !bvtest::pgRequired()) GTEST_SKIP() << whyNot.toStdString();
        FAIL() << whyNot.toStdString();
    }
    openConnection(conn, *m_db);
}

void ServerSchemaTest::TearDown() {
    // GoogleTest runs TearDown after a skipped or failed SetUp too, so conn may never have been
    // opened and m_db may be null here.
    conn.close();
    m_db.reset();
    TempEnvTest::TearDown();
}

long long ServerSchemaTest::count(const QString& sql) {
    adodb::Recordset rs = conn.query(sql);
    return rs.field(0).toLongLong();
}

void fillQuoteParameters(adodb::Command& command, const char* const* names, int count,
                         const QMap<QString, QVariant>& values) {
    for (int i = 0; i < count; ++i) {
        const QStringList parts = QString(names[i]).split(':');
        const QString& name = parts[0];
        adodb::DataType type = adodb::DataType::Integer;
        QVariant value = 0;
        if (parts[1] == "T") {
            type = adodb::DataType::Text;
            value = QVariant(QMetaType(QMetaType::QString));
        } else if (parts[1] == "D") {
            type = adodb::DataType::DateTime;
            value = QVariant(QMetaType(QMetaType::QDateTime));
        } else if (parts[1] == "N") {
            type = adodb::DataType::Decimal;
            value = name == "RateEx" ? 1.0 : 0.0;
        }
        // Looked up by exact name: a key in values that names does not list is passed over without
        // an error.
        if (values.contains(name)) value = values.value(name);
        command.createParameter(name, type, adodb::ParameterDirection::Input, 0, value);
    }
}

NewQuote insertQuote(adodb::Connection& conn, const QVariant& number,
                     const QMap<QString, QVariant>& values) {
    adodb::Command command(conn, "insNewQuote", adodb::CommandType::StoredProc);
    QMap<QString, QVariant> all = {{"UserEnt", "ADMIN"}, {"Company", "SAMLTD"}, {"Location", "1"},
                                   {"QuoteNum", number}, {"QSID", 1},           {"Revision", 1}};
    // Inserted last, so the caller's entries win: {"QSID", 3} replaces the 1 above, and a QuoteNum
    // entry would replace number.
    for (auto it = values.begin(); it != values.end(); ++it)
        all.insert(it.key(), it.value());
    fillQuoteParameters(command, kInsertParameters, int(std::size(kInsertParameters)), all);
    command.createParameter("QID", adodb::DataType::Integer, adodb::ParameterDirection::Output);
    command.createParameter("Auto", adodb::DataType::Text, adodb::ParameterDirection::Output, 30);
    command.executeNoRecords();
    return {command.parameterValue("QID").toInt(), command.parameterValue("Auto").toString()};
}

Drawn drawInOwnSession(const adodb::ConnectionParameters& parameters, int count) {
    Drawn drawn;
    try {
        adodb::Connection own;
        own.open(parameters);
        for (int i = 0; i < count; ++i)
            drawn.numbers << insertQuote(own, "").number;
    } catch (const adodb::Error& e) {
        // Numbers drawn before the error stay in the result: if the third of five saves throws,
        // numbers holds two entries and error is set.
        drawn.error = e.description();
    }
    return drawn;
}

} // namespace schematest
