// The back-order quote: what a partial transfer left over, as a new quote.
#include "modGeneral_quote.h"

#include "bravanto/Globals.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "modGeneral_quote_support.h"

#include "platform/db/Command.h"
#include "platform/db/Connection.h"
#include "platform/runtime/Null.h"

#include <QDate>

namespace modGeneral {

using namespace quote;

namespace {

using adodb::DataType;

struct HeaderValue {
    const char* parameter; // the name insNewQuote gives it
    const char* column;    // the column of Quote
    DataType type;
    int size;
    QVariant value;
};

// The new quote's header: the open quote's, under the back-order number and link.
QList<HeaderValue> headerValues(const bvQuoteInformation& q, const QString& number, int boFor,
                                int billToId, int shipToId) {
    const QString customerName =
        q.CustFrom == 0 ? Return_AccPacName(q.AccPacID) : Return_BVCustomerName(q.CustomerID);
    const QString password =
        q.quCrApprPwd.trimmed().isEmpty() ? QString() : encrypt(q.quCrApprPwd.trimmed());
    const DataType date = dateType();
    QList<HeaderValue> v = {
        {"QuoteNum", "QuoteNumber", DataType::Text, 30, number},
        {"CustFrom", "CustFrom", DataType::SmallInt, 0, q.CustFrom},
        {"AccpacID", "AccPacID", DataType::Text, 20, q.AccPacID},
        {"CustID", "CustomerID", DataType::Integer, 0, q.CustomerID},
        {"CustName", "CustName", DataType::Text, 60, customerName},
        {"BTID", "BillToID", DataType::Integer, 0, billToId},
        {"STID", "ShipToID", DataType::Integer, 0, shipToId},
        {"QSID", "QuoteStatusID", DataType::SmallInt, 0, q.QuoteStatusID},
        {"QTID", "QuoteTypeID", DataType::SmallInt, 0, q.QuoteTypeID},
        {"QCID", "QuoteConfidID", DataType::SmallInt, 0, q.QuoteConfidID},
        {"PONum", "quPONumber", DataType::Text, 30, q.quPONumber},
        {"DateShip", "quDateShip", date, 0, dateValue(q.quDateShip)},
        {"DateExpire", "quDateExpire", date, 0, dateValue(q.quDateExpire)},
        {"UserEnt", "quUserEnter", DataType::Text, 20, q.quUserEnter},
        {"Company", "quCompany", DataType::Text, 20, q.quCompany},
        {"Location", "quLocation", DataType::Text, 15, q.quLocation},
        {"Desc", "quDesc", DataType::Text, 100, q.quDesc},
        {"Reference", "quReference", DataType::Text, 60, q.quReference},
        {"Lines", "quLines", DataType::Integer, 0, q.quLines},
        {"Notes", "quNotes", DataType::Text, 250, q.quNotes},
        {"STLoc", "quShipToLoc", DataType::Text, 15, q.quShipToLoc},
        {"ShipVia", "quShipVia", DataType::Text, 15, q.quShipVia},
        {"ShipViaDesc", "quShipViaDesc", DataType::Text, 60, q.quShipViaDesc},
        {"FOBPoint", "quFOBPoint", DataType::Text, 60, q.quFOBPoint},
        {"CustType", "quCustomerType", DataType::SmallInt, 0, q.quCustomerType},
        {"CommNote", "quCommNote", DataType::SmallInt, 0, q.quCommNote},
        {"PriceList", "quPriceList", DataType::Text, 15, q.quPriceList},
        {"TaxGroup", "quTaxGroup", DataType::Text, 15, q.quTaxGroup},
        {"Territory", "quTerritory", DataType::Text, 6, q.quTerritory},
        {"TermsCode", "quTermsCode", DataType::Text, 15, q.quTermsCode},
        {"CurCode", "quCurCode", DataType::Text, 15, q.quCurCode},
        {"Email", "quEmail", DataType::Text, 60, q.quEmail},
        {"TaxClass1", "quTaxClass1", DataType::Text, 10, q.quTaxClass1},
        {"TaxClass2", "quTaxClass2", DataType::Text, 10, q.quTaxClass2},
        {"TaxClass3", "quTaxClass3", DataType::Text, 10, q.quTaxClass3},
        {"TaxClass4", "quTaxClass4", DataType::Text, 10, q.quTaxClass4},
        {"TaxClass5", "quTaxClass5", DataType::Text, 10, q.quTaxClass5},
        {"RegNum1", "quRegNumber1", DataType::Text, 30, q.quRegNumber1},
        {"RegNum2", "quRegNumber2", DataType::Text, 30, q.quRegNumber2},
        {"RegNum3", "quRegNumber3", DataType::Text, 30, q.quRegNumber3},
        {"RegNum4", "quRegNumber4", DataType::Text, 30, q.quRegNumber4},
        {"RegNum5", "quRegNumber5", DataType::Text, 30, q.quRegNumber5},
        {"SalesPerson1", "quSalesperson1", DataType::Text, 20, q.quSalesperson1},
        {"SalesPerson2", "quSalesperson2", DataType::Text, 20, q.quSalesperson2},
        {"SalesPerson3", "quSalesperson3", DataType::Text, 20, q.quSalesperson3},
        {"SalesPerson4", "quSalesperson4", DataType::Text, 20, q.quSalesperson4},
        {"SalesPerson5", "quSalesperson5", DataType::Text, 20, q.quSalesperson5},
        {"PercentSS1", "quPercentSS1", DataType::Decimal, 0, q.quPercentSS1},
        {"PercentSS2", "quPercentSS2", DataType::Decimal, 0, q.quPercentSS2},
        {"PercentSS3", "quPercentSS3", DataType::Decimal, 0, q.quPercentSS3},
        {"PercentSS4", "quPercentSS4", DataType::Decimal, 0, q.quPercentSS4},
        {"PercentSS5", "quPercentSS5", DataType::Decimal, 0, q.quPercentSS5},
        {"Revision", "quRevision", DataType::SmallInt, 0, q.quRevision},
        {"Original", "quOriginal", DataType::Integer, 0, q.quOriginal},
        {"CustContact", "CustContact", DataType::Text, 60, q.CustContact},
        {"HomeCurr", "quHomeCurr", DataType::Text, 10, q.quHomeCurr},
        {"SourceCurr", "quSourceCurr", DataType::Text, 10, q.quSourceCurr},
        {"RateType", "quRateType", DataType::Text, 10, q.quRateType},
        {"RateDate", "quRateDate", date, 0, dateValue(q.quRateDate)},
        {"RateEx", "quRateEx", DataType::Decimal, 0, q.quRateEx},
        {"OnHold", "quOnHold", DataType::Boolean, 0, q.quOnHold},
        {"OverCredit", "quOverCredit", DataType::Boolean, 0, q.quOverCredit},
        {"CrApprLimit", "quCrApprLimit", DataType::Decimal, 0, q.quCrApprLimit},
        {"CrApproval", "quCrApproval", DataType::Text, 20, q.quCrApproval},
        {"CrApprPwd", "quCrApprPwd", DataType::Text, 200, password},
        {"Complete", "quComplete", DataType::Boolean, 0, q.quComplete},
        {"BOfor", "quBOfor", DataType::Integer, 0, boFor},
    };
    return v;
}

int insertHeader(const QList<HeaderValue>& values) {
    const auto in = adodb::ParameterDirection::Input;
    if (g_intEngine == adodb::eDBSQLServer) {
        adodb::Command cmd(quoteConnection(), "insNewQuote", adodb::CommandType::StoredProc);
        for (const HeaderValue& v : values)
            cmd.createParameter(QLatin1String(v.parameter), v.type, in, v.size, v.value);
        cmd.createParameter("QID", DataType::Integer, adodb::ParameterDirection::Output);
        cmd.createParameter("Auto", DataType::Text, adodb::ParameterDirection::Output, 30);
        cmd.executeNoRecords();
        return runtime::toLong(cmd.parameterValue("QID"));
    }
    // The embedded engine numbers nothing itself: the entry date is today's.
    QStringList columns;
    adodb::Command cmd(quoteConnection());
    for (const HeaderValue& v : values) {
        columns << QLatin1String(v.column);
        cmd.createParameter(QLatin1String(v.parameter), v.type, in, v.size, v.value);
        if (QLatin1String(v.column) == QLatin1String("quPONumber")) {
            columns << "quDateEnter";
            cmd.createParameter("DateEnter", DataType::Date, in, 0, QDate::currentDate());
        }
    }
    cmd.setCommandText("INSERT INTO Quote (" + columns.join(",") + ") VALUES (" +
                       QStringList(columns.size(), "?").join(",") + ")");
    cmd.executeNoRecords();
    adodb::Recordset id = quoteConnection().query("SELECT @@IDENTITY AS QuoteID FROM Quote");
    return id.field("QuoteID").toInt();
}

// A copy of a saved bill-to (ship-to) row for the new quote; 0 when there is none to copy.
int copyAddress(bool billTo, int key) {
    if (key == 0) return 0;
    if (g_intEngine == adodb::eDBSQLServer) {
        adodb::Command cmd(quoteConnection(), billTo ? "cpyBillToBillTo" : "cpyShipToShipTo",
                           adodb::CommandType::StoredProc);
        cmd.createParameter(billTo ? "BTID" : "STID", DataType::Integer,
                            adodb::ParameterDirection::Input, 0, key);
        cmd.createParameter("Auto", DataType::Integer, adodb::ParameterDirection::Output);
        cmd.executeNoRecords();
        return runtime::toLong(cmd.parameterValue("Auto"));
    }
    const QString sql =
        billTo ? QStringLiteral("INSERT INTO BillTo (btName,btAddress1,btAddress2,btAddress3,"
                                "btAddress4,btCity,btProvState,btPCZip,btCountry,btPhone,btFax,"
                                "btContact) SELECT btName,btAddress1,btAddress2,btAddress3,"
                                "btAddress4,btCity,btProvState,btPCZip,btCountry,btPhone,btFax,"
                                "btContact FROM BillTo WHERE BillToID = ?")
               : QStringLiteral("INSERT INTO ShipTo (stCode,stName,stAddress1,stAddress2,"
                                "stAddress3,stAddress4,stCity,stProvState,stPCZip,stCountry,"
                                "stPhone,stFax,stContact,stInstructions) SELECT stCode,stName,"
                                "stAddress1,stAddress2,stAddress3,stAddress4,stCity,stProvState,"
                                "stPCZip,stCountry,stPhone,stFax,stContact,stInstructions FROM "
                                "ShipTo WHERE ShipToID = ?");
    if (quoteConnection().execute(sql, {key}) < 1) return 0;
    return runtime::toLong(quoteConnection().lastInsertId());
}

// The current row of g_rsDetails as a line of the new quote; deLeadTime is not carried.
void insertLine(int quoteId) {
    adodb::Command cmd(quoteConnection());
    QStringList columns;
    for (const DetailColumn& c : kDetailColumns) {
        const QString name = QLatin1String(c.name);
        if (name == QLatin1String("deLeadTime")) continue;
        columns << name;
        if (name == QLatin1String("QuoteID")) {
            cmd.createParameter(name, DataType::Integer, adodb::ParameterDirection::Input, 0,
                                quoteId);
            continue;
        }
        addDetailParameter(cmd, name);
        adodb::Parameter& p = cmd.parameter(name);
        if (c.type == DataType::Text && runtime::isNull(p.value)) p.value = QString();
    }
    cmd.setCommandText("INSERT INTO Details (" + columns.join(",") + ") VALUES (" +
                       QStringList(columns.size(), "?").join(",") + ")");
    cmd.executeNoRecords();
}

// The line's comments and instructions go with it.
void copyComments(int fromQuote, int toQuote, int line) {
    quoteConnection().execute("INSERT INTO CommIns (QuoteID,Line,CoInType,Number,CommIns,DateEnter,"
                     "UserEnter,DateModify,UserModify) SELECT CAST(? AS INTEGER),Line,CoInType,"
                     "Number,CommIns,DateEnter,UserEnter,DateModify,UserModify FROM CommIns "
                     "WHERE QuoteID = ? AND Line = ?",
                     {toQuote, fromQuote, line});
}

// Puts g_rsDetails back on the row it stood on, whatever happens.
class PositionRestore {
public:
    PositionRestore() : m_position(g_rsDetails.isOpen() ? g_rsDetails.absolutePosition() : 0) {}
    ~PositionRestore() {
        try {
            if (!Records_Exist(g_rsDetails)) return;
            if (m_position < 1)
                g_rsDetails.moveFirst();
            else
                g_rsDetails.setAbsolutePosition(m_position);
        } catch (...) {
            // Nothing more can be done for the position; the failure is reported already.
        }
    }

private:
    int m_position;
};

} // namespace

void AddNew_BackOrderQuote() {
    reporter().run("modGeneral.AddNew_BackOrderQuote", [&] {
        const bvQuoteInformation& q = g_udtQuote;
        const QString number = backOrderNumber(q.QuoteNumber, q.quBOfor);
        const int boFor = q.quBOfor != 0 ? q.quBOfor : q.QuoteID;
        PositionRestore position;

        // The whole back order or nothing of it.
        adodb::Transaction tx(quoteConnection());
        const int billTo = copyAddress(true, q.BillToID);
        const int shipTo = copyAddress(false, q.ShipToID);
        const int quoteId = insertHeader(headerValues(q, number, boFor, billTo, shipTo));
        if (quoteId < 1) return;

        if (Records_Exist(g_rsDetails)) {
            g_rsDetails.moveFirst();
            while (!g_rsDetails.eof()) {
                const QVariant ordered = g_rsDetails.value("deQuantity");
                const QVariant sent = g_rsDetails.value("deQtyTransfer");
                if (!runtime::isNull(ordered) && !runtime::isNull(sent) &&
                    runtime::toNumber(sent) < runtime::toNumber(ordered)) {
                    insertLine(quoteId);
                    if (runtime::toBool(g_rsDetails.value("deHasItemCom")))
                        copyComments(q.QuoteID, quoteId,
                                     runtime::toLong(g_rsDetails.value("Line")));
                }
                g_rsDetails.moveNext();
            }
        }
        tx.commit();
    });
}

} // namespace modGeneral
