/*
 * Runs the database server's stored procedures on known rows and compares result rows, result
 * column names, output keys and stored data with literal values. The read, copy and optional-field
 * tests load kFixture first and address its rows by identity key, so they need those keys to start
 * at 1. The quote tests insert through insertQuote instead and, except where they set the counter
 * themselves, count on it starting at 1. Calls go through the base fixture's conn and come back as
 * text from render and fieldNames, while several tests read the stored rows through a
 * QSqlDatabase. One test adds a second session on its own thread, which has to wait for a
 * transaction open in the first.
 */
#include "ProcedureTestSupport.h"
#include "SchemaExpectation.h"
#include "SchemaTestSupport.h"
#include "platform/db/Command.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "tests/common/TestDatabase.h"

#include <QDate>
#include <QThread>
#include <gtest/gtest.h>
#include <thread>

using namespace schematest;

namespace {

// One input parameter of a call. The type held by the QVariant decides the database type through
// typeOf, so 1 is sent as Integer and "1" as Text.
struct Arg {
    const char* name;
    QVariant value;
};

// Goes by the type the variant was made with, not by its content, so a Null made as
// QVariant(QMetaType(QMetaType::QDate)) is still sent as a Date. A type without a case here goes
// out as Text; add a case before passing, say, a qint64 or a bool.
adodb::DataType typeOf(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
        return adodb::DataType::Integer;
    case QMetaType::Double:
        return adodb::DataType::Decimal;
    case QMetaType::QDate:
        return adodb::DataType::Date;
    case QMetaType::QDateTime:
        return adodb::DataType::DateTime;
    default:
        return adodb::DataType::Text;
    }
}

// Null becomes "-" so that it stays apart from an empty string, which gives no characters at all:
// "2,-,-,-" has three Nulls, "AAA,3,,2024-01-05,8" has an empty value.
QString text(adodb::Field f) {
    if (f.isNull()) return "-";
    // A DateTime is cut to its day as well, so the expected rows can hold 2024-02-01 whatever the
    // time of day. A test that cares about the time must read the field itself.
    if (f.type() == adodb::DataType::Date || f.type() == adodb::DataType::DateTime)
        return f.toDate().toString(Qt::ISODate);
    return f.toString();
}

class ProcedureTest : public ServerSchemaTest {
protected:
    // Binds the arguments in list order, all as input with size 0. The command is gone when this
    // returns, and callers read the Recordset afterwards. A procedure with an output parameter
    // can't be called this way, because its value has to be fetched from the command; see the copy
    // lambda below.
    adodb::Recordset call(const QString& procedure, const QList<Arg>& args) {
        adodb::Command command(conn, procedure, adodb::CommandType::StoredProc);
        for (const Arg& a : args)
            command.createParameter(a.name, typeOf(a.value), adodb::ParameterDirection::Input, 0,
                                    a.value);
        return command.execute();
    }
    // The rows as "v1,v2;v1,v2" over the named columns; sorted when the order is free.
    static QString render(adodb::Recordset& rs, const QString& columns, bool sorted) {
        // Reads from the current row to the end and leaves the recordset there, so a second render
        // of the same recordset gives "". No rows also give "", as does one row whose only column
        // is an empty string.
        QStringList out;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList values;
            // The column list is split at bare commas without trimming, so it must be written
            // without spaces.
            for (const QString& c : columns.split(','))
                values << text(rs.field(c));
            out << values.join(',');
        }
        // Sorts the finished row strings, not the values, so a row starting with 10 would come
        // before one starting with 2. Expected text for a sorted case must be written in that
        // order.
        if (sorted) out.sort();
        return out.join(';');
    }
    // Keeps the order of the result columns, so a procedure that returns the right columns in
    // another order fails the comparison. Lower case makes the spelling in the procedure
    // irrelevant.
    static QString fieldNames(adodb::Recordset& rs) {
        QStringList names;
        for (int i = 0; i < rs.fieldCount(); ++i)
            names << rs.fieldInfo(i).name.toLower();
        return names.join(',');
    }
    // Gives the table's columns from the schema expectation in the same lower-case, comma-joined
    // form as fieldNames, so the two compare directly. A column added to the expectation must
    // therefore also come out of the procedures checked against that table.
    static QString columnsOf(const QString& table) {
        const QList<Table> tables = expectedTables(adodb::eDBSQLServer);
        QStringList names;
        for (const Column& c : findTable(tables, table)->columns)
            names << c.name.toLower();
        return names.join(',');
    }
    // Splits at a semicolon followed by a line break, so a semicolon inside a line is harmless but
    // a text literal must not end a line with one. The trim check drops pieces that hold only
    // white space, and the last statement needs no semicolon.
    void exec(const QString& sql) {
        for (const QString& statement : sql.split(";\n", Qt::SkipEmptyParts))
            if (!statement.trimmed().isEmpty()) conn.execute(statement);
    }
};

const char* const kFixture = R"(
INSERT INTO Customer (CustomerNumber, cuPhone, Exported) VALUES ('C100', '555', 0);
INSERT INTO Customer (CustomerNumber, cuPhone, Exported) VALUES ('C200', '556', 1);
INSERT INTO BillTo (btName, btCity, btContact) VALUES ('Bill A', 'Town', 'Ann');
INSERT INTO ShipTo (stCode, stName, stInstructions) VALUES ('S1', 'Ship A', 'Back door');
INSERT INTO Items (ItemNumber, itStructureCode, itCategory, itAccountSet, itPriceList, Exported) VALUES ('I100', 'S', 'C', 'A', 'P', 0);
INSERT INTO Items (ItemNumber, itStructureCode, itCategory, itAccountSet, itPriceList, Exported) VALUES ('I200', 'S', 'C', 'A', 'P', 1);
INSERT INTO IUnits (ItemID, umUnit, umConversion, umStocking) VALUES (1, 'BOX', 12, 0);
INSERT INTO IUnits (ItemID, umUnit, umConversion, umStocking) VALUES (1, 'EA', 1, 1);
INSERT INTO IUnits (ItemID, umUnit, umConversion, umStocking) VALUES (1, 'CASE', 24, 0);
INSERT INTO IUnits (ItemID, umUnit, umConversion, umStocking) VALUES (2, 'EA', 1, 1);
INSERT INTO ITaxes (ItemID, txAuthority, txSalesClass, txPurchaseClass) VALUES (1, 'GST', 1, 2);
INSERT INTO IPricing (ItemID, ipCurrency, ipPriceList, ipBasePrice, ipCost) VALUES (1, 'USD', 'WHS', 10, 5);
INSERT INTO IPricing (ItemID, ipCurrency, ipPriceList, ipBasePrice, ipCost) VALUES (1, 'CAD', 'WHS', 11, 5);
INSERT INTO IPricing (ItemID, ipCurrency, ipPriceList, ipBasePrice, ipCost) VALUES (1, 'CAD', 'RET', 12, 6);
INSERT INTO Quote (QuoteNumber, CustFrom, CustomerID, QuoteStatusID, quDateEnter, quDateExpire, quUserEnter, quCompany) VALUES ('Q1', 1, 1, 1, '2024-01-01', '2024-02-01', 'ADMIN', 'SAMLTD');
INSERT INTO Quote (QuoteNumber, CustFrom, AccPacID, QuoteStatusID, quDateEnter, quDateExpire, quUserEnter, quCompany) VALUES ('Q2', 0, '1200', 1, '2024-01-02', '2024-03-01', 'ADMIN', 'SAMLTD');
INSERT INTO Quote (QuoteNumber, CustFrom, QuoteStatusID, quDateEnter, quDateExpire, quUserEnter, quCompany) VALUES ('Q3', 0, 2, '2024-01-03', '2024-01-15', 'ADMIN', 'SAMLTD');
INSERT INTO Quote (QuoteNumber, CustFrom, QuoteStatusID, quDateEnter, quUserEnter, quCompany) VALUES ('Q4', 0, 1, '2024-01-04', 'ADMIN', 'SAMLTD');
INSERT INTO Details (QuoteID, Line, deDType) VALUES (1, 2, 21);
INSERT INTO Details (QuoteID, Line, deDType, APItem) VALUES (1, 1, 20, 'A1');
INSERT INTO Details (QuoteID, Line, deDType, APItem) VALUES (2, 1, 20, 'A2');
INSERT INTO CommIns (QuoteID, Line, CoInType, Number, CommIns) VALUES (1, 1, 1, 2, 'second');
INSERT INTO CommIns (QuoteID, Line, CoInType, Number, CommIns) VALUES (1, 1, 1, 1, 'first');
INSERT INTO CommIns (QuoteID, Line, CoInType, Number, CommIns) VALUES (1, 1, 2, 1, 'instr');
INSERT INTO DMiscCharge (QuoteID, Line, ChargeCode) VALUES (1, 2, 'FRT');
INSERT INTO DMiscCharge (QuoteID, Line, ChargeCode) VALUES (1, 1, 'HND');
INSERT INTO Reason (reCode, reDescription) VALUES ('PRICE', 'Too dear');
INSERT INTO Reason (reCode, reDescription, reActive) VALUES ('OLD', 'Old reason', 0);
INSERT INTO LostDetail (QuoteID, ReasonID, ldDateLost, ldUserLost) VALUES (3, 1, '2024-01-10', 'ADMIN');
INSERT INTO CustItemMap (AccpacID, APItem, CustItem) VALUES ('1200', 'B2', 'CB2');
INSERT INTO CustItemMap (AccpacID, APItem, CustItem) VALUES ('1200', 'A1', 'CA1');
INSERT INTO CustItemMap (AccpacID, APItem, CustItem) VALUES ('1300', 'A1', 'X');
INSERT INTO CustQuota (AccpacID, qaStart, qaEnd, qaValue) VALUES ('1200', '2024-02-01', '2024-02-29', 200);
INSERT INTO CustQuota (AccpacID, qaStart, qaEnd, qaValue) VALUES ('1200', '2024-01-01', '2024-01-31', 100);
INSERT INTO CustQuota (AccpacID, qaStart, qaEnd, qaValue) VALUES ('1300', '2024-01-01', '2024-12-31', 300);
INSERT INTO CateQuota (Category, DrawDown) VALUES ('CAT1', 2.5);
INSERT INTO CateQuota (Category) VALUES ('CAT2');
INSERT INTO CreditNote (CNNumber, CustNumber) VALUES ('CN1', '1200');
INSERT INTO CreditNote (CNNumber, CustNumber) VALUES ('CN2', '1300');
INSERT INTO CNDetail (CNID, LineNum) VALUES (1, 2);
INSERT INTO CNDetail (CNID, LineNum) VALUES (1, 1);
INSERT INTO CNDetail (CNID, LineNum) VALUES (2, 1);
INSERT INTO QuoteType (qtName) VALUES ('Standard');
INSERT INTO QuoteType (qtName, qtActive) VALUES ('Retired', 0);
INSERT INTO QuoteConfidence (qcName, qcActive) VALUES ('Low', 0);
INSERT INTO QuoteConfidence (qcName) VALUES ('High');
UPDATE QuoteStatus SET qsActive = 0 WHERE QuoteStatusID = 6;
INSERT INTO Users (UserName) VALUES ('JOE');
INSERT INTO Users (UserName, PriceOveride) VALUES ('ADMIN', 1);
INSERT INTO TerrVal (TerrUser, TerrValue) VALUES ('ADMIN', 'T1');
INSERT INTO TerrVal (TerrUser, TerrValue) VALUES ('JOE', 'T1');
INSERT INTO TerrVal (TerrUser, TerrValue) VALUES ('ADMIN', 'T2');
UPDATE Defaults SET Company = 'SAMLTD', cuGroupCode = 'GRP', cuCustType = 2, cuTaxClass5 = 'TC5'
)";

// The read procedures: parameters, the columns compared, the rows expected.
struct ReadCase {
    // Also the trace label of a failure. Several cases share a procedure, so the expected rows in
    // the message tell them apart.
    const char* procedure;
    QList<Arg> args;
    const char* columns;
    // Rows in the form render makes, with "" for a call that must find nothing.
    const char* expected;
    const char* allColumnsOf = nullptr; // every column of this table, in its order
    const char* fields = nullptr;       // or exactly these result columns
    bool sorted = false;                // the procedure promises no order
};

TEST_F(ProcedureTest, ReadProceduresReturnTheirRows) {
    exec(kFixture);
    // The last day of the first quota of 1200, which runs from January 1 to 31; the next runs from
    // February 1 to 29. January 31 must give 100.00 and February 1 must give 200.00, so both ends
    // of a period count as inside it, and March 5 lies in neither and gives no row.
    const QDate jan31(2024, 1, 31);
    // These two results are a table's columns plus joined ones. The lists are put together at run
    // time while ReadCase::fields is a plain const char*, so they stay here as QStrings and are
    // compared after the loop.
    const QString detailFields = columnsOf("Details") + ",commins,cointype,commins2";
    const QString lostFields = columnsOf("LostDetail") + ",recode,redescription";
    // Some keys are passed in another case than stored ("c200", "i100", "q1", "samltd") and must
    // still match. C200 and I200 have Exported = 1: sprCustomerOneNumber and sprItemOneNumber must
    // not return them, although sprCustomerOneNum and the lookups by ID do. Leave the sorted flag
    // off where the procedure orders its rows, since setting it would hide a lost ordering.
    const ReadCase cases[] = {
        {"sprBillToOne", {{"BTID", 1}}, "BillToID,btName,btCity", "1,Bill A,Town", "BillTo"},
        {"sprBillToOne", {{"BTID", 9}}, "BillToID", ""},
        {"sprShipToOne", {{"STID", 1}}, "stCode,stInstructions", "S1,Back door", "ShipTo"},
        {"sprCustomerOneID", {{"CID", 2}}, "CustomerNumber", "C200", "Customer"},
        {"sprCustomerOneNum", {{"CNum", "c200"}}, "CustomerID", "2", "Customer"},
        {"sprCustomerOneNumber", {{"CNum", "C200"}}, "CustomerID", ""},
        {"sprCustomerOneNumber", {{"CNum", "C100"}}, "CustomerID", "1", "Customer"},
        {"sprItemOneID", {{"IID", 2}}, "ItemNumber", "I200", "Items"},
        {"sprItemOneNumber", {{"INum", "I200"}}, "ItemID", ""},
        {"sprItemOneNumber", {{"INum", "i100"}}, "ItemID", "1", "Items"},
        {"sprQuoteOneID", {{"QID", 2}}, "QuoteNumber,AccPacID", "Q2,1200", "Quote"},
        {"sprQuoteOneNumber", {{"QNum", "q1"}}, "QuoteID", "1", "Quote"},
        {"sprCreditNoteOneID", {{"CNID", 1}}, "CNNumber", "CN1", "CreditNote"},
        {"sprQuoteDefaults", {{"Comp", "samltd"}}, "DefaultID", "1", "Defaults"},
        {"sprQuoteDefaults", {{"Comp", "OTHER"}}, "DefaultID", ""},
        {"sprCateQuotaOne",
         {{"Cat", "CAT2"}},
         "CatQuotaID,Category,DrawDown",
         "2,CAT2,1.00",
         nullptr,
         "catquotaid,category,drawdown"},
        {"sprDetailAll", {{"QID", 1}}, "Line,APItem", "1,A1;2,bv", "Details"},
        {"sprMiscChargeAll", {{"QID", 1}}, "Line,ChargeCode", "1,HND;2,FRT", "DMiscCharge"},
        {"sprDetailCommIns",
         {{"QID", 1}, {"Line", 1}, {"CIType", 1}},
         "Number,CommIns",
         "1,first;2,second",
         "CommIns"},
        {"sprItemUnitsAll", {{"IID", 1}}, "umUnit", "EA;BOX;CASE", "IUnits"},
        {"sprItemTaxesAll", {{"IID", 1}}, "txAuthority,txSalesClass", "GST,1", "ITaxes"},
        {"sprItemPriceAll",
         {{"IID", 1}},
         "ipCurrency,ipPriceList,ipBasePrice",
         "CAD,RET,12.0000;CAD,WHS,11.0000;USD,WHS,10.0000",
         "IPricing"},
        {"sprCreditNoteDetail", {{"CNID", 1}}, "LineNum", "1;2", "CNDetail", nullptr, true},
        {"sprCustItemMapping",
         {{"APID", "1200"}},
         "APItem,CustItem",
         "A1,CA1;B2,CB2",
         "CustItemMap"},
        {"sprCustQuota", {{"APID", "1200"}}, "qaValue", "100.00;200.00", "CustQuota"},
        {"sprCustQuotaDate",
         {{"APID", "1200"}, {"QDate", jan31}},
         "qaValue",
         "100.00",
         "CustQuota"},
        {"sprCustQuotaDate", {{"APID", "1200"}, {"QDate", QDate(2024, 2, 1)}}, "qaValue", "200.00"},
        {"sprCustQuotaDate", {{"APID", "1200"}, {"QDate", QDate(2024, 3, 5)}}, "qaValue", ""},
        {"sprQuoteStatus", {}, "QuoteStatusID", "1;2;3;4;5;6", "QuoteStatus", nullptr, true},
        {"sprQuoteStatusActive", {}, "QuoteStatusID", "1;2;3;4;5", "QuoteStatus", nullptr, true},
        {"sprQuoteType", {}, "qtName", "Retired;Standard", "QuoteType", nullptr, true},
        {"sprQuoteTypeActive", {}, "qtName", "Standard", "QuoteType", nullptr, true},
        {"sprQuoteConfidence", {}, "qcName", "High;Low", "QuoteConfidence", nullptr, true},
        {"sprQuoteConfidenceActive", {}, "qcName", "High", "QuoteConfidence", nullptr, true},
        {"sprReasons", {}, "reCode", "OLD;PRICE", "Reason", nullptr, true},
        {"sprReasonsActive", {}, "reCode", "PRICE", "Reason", nullptr, true},
        {"sprCateQuota", {}, "Category,DrawDown", "CAT1,2.50;CAT2,1.00", "CateQuota"},
        {"sprUsersAll",
         {},
         "UserName,PriceOveride,IsActive",
         "ADMIN,1,1;JOE,0,1",
         "Users",
         nullptr,
         true},
        {"sprTerrUsers", {}, "TerrUser", "ADMIN;JOE", nullptr, "terruser"},
        {"sprTerrValid",
         {{"APID", "admin"}},
         "TerritoryID,TerrValue",
         "1,T1;3,T2",
         nullptr,
         "territoryid,terruser,terrvalue",
         true},
        {"sprCustomerDefaults",
         {},
         "cuGroupCode,cuCustType,cuTaxClass5",
         "GRP,2,TC5",
         nullptr,
         "cugroupcode,cuaccountset,cupricelist,cutermscode,cucusttype,cutaxgroup,cutaxclass1,"
         "cutaxclass2,cutaxclass3,cutaxclass4,cutaxclass5"},
        // A line with n texts comes n times, a line without texts once.
        {"sprDetailsCommInsAll",
         {{"QID", 1}},
         "Line,CommIns,CoInType,CommIns2",
         "1,first,1,first;1,instr,2,instr;1,second,1,second;2,-,-,-",
         nullptr,
         nullptr,
         true},
        // Open quotes expired on or before the day; other statuses and no expiry never.
        {"sprExpiration",
         {{"DExp", QDate(2024, 2, 1)}},
         "QuoteNumber,CustomerNumber,qsCode",
         "Q1,C100,OPEN",
         nullptr,
         "quoteid,quotenumber,custfrom,accpacid,customernumber,custname,qsname,qscode,"
         "qudateenter,qudateexpire,quuserenter,qudesc,custcontact,quotestatusid"},
        {"sprExpiration",
         {{"DExp", QDate(2024, 3, 1)}},
         "QuoteNumber,CustomerNumber,quDateExpire",
         "Q1,C100,2024-02-01;Q2,-,2024-03-01"},
        {"sprLostQuoteInfo", {{"QID", 3}}, "LostDetailID,reCode,reDescription", "1,PRICE,Too dear"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.procedure);
        // Declared outside the macro because ASSERT_NO_THROW runs its statement in a block of its
        // own, and the recordset is needed after it. A throw ends the whole test here, so the
        // cases after it are not run.
        adodb::Recordset rs;
        ASSERT_NO_THROW(rs = call(c.procedure, c.args));
        if (c.allColumnsOf) {
            EXPECT_EQ(fieldNames(rs), columnsOf(c.allColumnsOf));
        }
        if (c.fields) {
            EXPECT_EQ(fieldNames(rs), QString(c.fields));
        }
        EXPECT_EQ(render(rs, c.columns, c.sorted), QString(c.expected));
    }
    // Only the column names are compared here; the rows of both procedures are already covered by
    // the cases above.
    adodb::Recordset details = call("sprDetailsCommInsAll", {{"QID", 1}});
    EXPECT_EQ(fieldNames(details), detailFields);
    adodb::Recordset lost = call("sprLostQuoteInfo", {{"QID", 3}});
    EXPECT_EQ(fieldNames(lost), lostFields);
}

TEST_F(ProcedureTest, CopyProceduresReturnTheNewKey) {
    exec(kFixture);
    // Reads the output parameter Auto from the command after execution. It returns the QVariant
    // rather than an int because toInt would turn a Null key into 0, and the check for a missing
    // source needs to see the Null.
    const auto copy = [&](const char* procedure, const char* key, int id) {
        adodb::Command command(conn, procedure, adodb::CommandType::StoredProc);
        command.createParameter(key, adodb::DataType::Integer, adodb::ParameterDirection::Input, 0,
                                id);
        command.createParameter("Auto", adodb::DataType::Integer,
                                adodb::ParameterDirection::Output);
        command.executeNoRecords();
        return command.parameterValue("Auto");
    };
    // The expected keys depend on the order of these calls. The fixture holds one BillTo and one
    // ShipTo row, so the first copy of each kind gets 2, and the ship-to copy after it gets 3.
    EXPECT_EQ(copy("cpyBillToBillTo", "BTID", 1).toInt(), 2);
    EXPECT_EQ(copy("cpyBillToShipTo", "BTID", 1).toInt(), 2);
    EXPECT_EQ(copy("cpyShipToShipTo", "STID", 1).toInt(), 3);
    QSqlDatabase qt = m_db->openQt();
    EXPECT_EQ(rows(qt, "SELECT btName, btCity, btContact FROM BillTo ORDER BY BillToID"),
              (QStringList{"Bill A|Town|Ann", "Bill A|Town|Ann"}));
    // The middle row comes from the bill-to: its name, city and contact land in stName, stCity and
    // stContact, and the code and instructions, which a bill-to row doesn't supply here, stay
    // Null. The last row repeats the first, code included.
    EXPECT_EQ(rows(qt, "SELECT stCode, stName, stCity, stContact, stInstructions FROM ShipTo "
                       "ORDER BY ShipToID"),
              (QStringList{"S1|Ship A|<null>|<null>|Back door", "<null>|Bill A|Town|Ann|<null>",
                           "S1|Ship A|<null>|<null>|Back door"}));
    // A source that is not there copies nothing and gives no key.
    EXPECT_TRUE(copy("cpyBillToBillTo", "BTID", 99).isNull());
    // The two rows are the original and the one successful copy, so the call with key 99 added
    // none.
    EXPECT_EQ(count("SELECT count(*) FROM BillTo"), 2);
}

// Runs the same steps for the three owners, whose procedures differ by a suffix and by the name of
// the key parameter. Key 1 exists in Customer, Items and Quote alike, thanks to the fixture.
// Inserts and updates take the table's key name, while the read procedures take the short one in
// readKey.
TEST_F(ProcedureTest, OptionalFieldProceduresInsertAndUpdate) {
    exec(kFixture);
    const struct {
        const char* suffix;
        const char* key;
        const char* readKey;
    } owners[] = {{"AR", "CustomerID", "CID"}, {"IC", "ItemID", "IID"}, {"OE", "QuoteID", "QID"}};
    // At 25 characters it shows up any step that would cut the code to 12, because the full text
    // is expected back below.
    const QString longCode = "A_CODE_LONGER_THAN_TWELVE"; // the column takes 50
    // A Null that still carries the date type, so that typeOf sends it as a Date and not as Text.
    const QVariant noDate(QMetaType(QMetaType::QDate));
    for (const auto& o : owners) {
        SCOPED_TRACE(o.suffix);
        const QString s = o.suffix;
        call("insNewOptField" + s, {{o.key, 1},
                                    {"OtpField", longCode},
                                    {"ofType", 1},
                                    {"ofValue", "v"},
                                    {"OfVDate", noDate},
                                    {"ofLength", 10}});
        call("insNewOptField" + s, {{o.key, 1},
                                    {"OtpField", "AAA"},
                                    {"ofType", 3},
                                    {"ofValue", ""},
                                    {"OfVDate", QDate(2024, 1, 5)},
                                    {"ofLength", 8}});
        // Finds the row by the code in lower case, while the read below still expects the original
        // spelling, so the match ignores case and the update leaves the code alone.
        call("updOptField" + s, {{"ofValue", "w"},
                                 {"ofVDate", QDate(2024, 5, 6)},
                                 {o.key, 1},
                                 {"OptField", longCode.toLower()}});
        adodb::Recordset fields = call("sprOptField" + s + "All", {{o.readKey, 1}});
        EXPECT_EQ(fieldNames(fields), columnsOf("OptField" + s));
        // Rendered unsorted to check the procedure's own order. The first row has the new value
        // and date but keeps type 1 and length 10, and the AAA row is untouched, with its empty
        // value still empty and not Null.
        EXPECT_EQ(render(fields, "OptField,ofType,ofValue,ofVDate,ofLength", false),
                  longCode + ",1,w,2024-05-06,10;AAA,3,,2024-01-05,8"); // "_" sorts first

        // Inserts number 2 before number 1, so the rows can only come back as 1, 2 if the read
        // procedure orders them.
        for (int n : {2, 1})
            call("insNewOptional" + s + "52", {{o.key, 1},
                                               {"optNumber", n},
                                               {"optName", QString("N%1").arg(n)},
                                               {"optTable", "T"},
                                               {"optValue", QString("V%1").arg(n)},
                                               {"optDesc", QString("D%1").arg(n)}});
        // Changes the value and description of number 2 only. Its name N2 and table T must
        // survive, and so must all of number 1.
        call("updOptional" + s + "52",
             {{"optValue", "X"}, {"optDesc", "Y"}, {o.key, 1}, {"optNumber", 2}});
        adodb::Recordset optional = call("sprOptional" + s + "52All", {{o.readKey, 1}});
        EXPECT_EQ(fieldNames(optional), columnsOf("Optional" + s + "52"));
        EXPECT_EQ(render(optional, "optNumber,optName,optTable,optValue,optDesc", false),
                  "1,N1,T,V1,D1;2,N2,T,X,Y");
    }
    // A child of no parent is refused.
    EXPECT_THROW(call("insNewOptFieldAR", {{"CustomerID", 99},
                                           {"OtpField", "X"},
                                           {"ofType", 1},
                                           {"ofValue", "v"},
                                           {"OfVDate", noDate},
                                           {"ofLength", 1}}),
                 adodb::Error);
}

// updQuote's header parameters in its order: name and kind (Text, Integer, Number, Date).
const char* const kUpdateParameters[] = {
    "CustFrom:I",     "AccpacID:T",     "CustID:I",       "CustName:T",     "BTID:I",
    "STID:I",         "QSID:I",         "QTID:I",         "QCID:I",         "PONum:T",
    "DateShip:D",     "DateExpire:D",   "Company:T",      "UserMod:T",      "Location:T",
    "Desc:T",         "Reference:T",    "Lines:I",        "Notes:T",        "STLoc:T",
    "ShipVia:T",      "ShipViaDesc:T",  "FOBPoint:T",     "CustType:I",     "CommNote:I",
    "PriceList:T",    "TaxGroup:T",     "Territory:T",    "TermsCode:T",    "CurCode:T",
    "Email:T",        "TaxClass1:T",    "TaxClass2:T",    "TaxClass3:T",    "TaxClass4:T",
    "TaxClass5:T",    "RegNum1:T",      "RegNum2:T",      "RegNum3:T",      "RegNum4:T",
    "RegNum5:T",      "SalesPerson1:T", "SalesPerson2:T", "SalesPerson3:T", "SalesPerson4:T",
    "SalesPerson5:T", "PercentSS1:N",   "PercentSS2:N",   "PercentSS3:N",   "PercentSS4:N",
    "PercentSS5:N",   "Revision:I",     "Original:I",     "CustContact:T",  "HomeCurr:T",
    "SourceCurr:T",   "RateType:T",     "RateDate:D",     "RateEx:N",       "OnHold:I",
    "OverCredit:I",   "CrApprLimit:N",  "CrApproval:T",   "CrApprPwd:T",    "Complete:I",
    "BOfor:I",        "QID:I"};

TEST_F(ProcedureTest, InsNewQuoteNumbersAutomaticallyOrTakesTheGivenNumber) {
    // Five seconds of slack, so that a small difference between the clocks or a dropped fraction
    // of a second does not fail the comparison below.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-5);
    const NewQuote first = insertQuote(conn, "", {{"Desc", "first quote"}, {"CustName", "Ann"}});
    EXPECT_EQ(first.number, "BV00000001");
    EXPECT_EQ(first.id, 1);
    EXPECT_EQ(insertQuote(conn, "").number, "BV00000002");
    // A number given by the caller is stored as it is and does not move the counter: two automatic
    // draws take it from 1 to 3, and it is still 3 after this insert.
    const NewQuote given = insertQuote(conn, "MY-7");
    EXPECT_EQ(given.number, "MY-7");
    QSqlDatabase qt = m_db->openQt();
    EXPECT_EQ(rows(qt, "SELECT anQuoteNum FROM Defaults"), QStringList{"3"});
    EXPECT_EQ(rows(qt, "SELECT QuoteNumber, quDesc, CustName, quUserEnter, quLocation, "
                       "quRevision, quRateEx FROM Quote WHERE QuoteID = 1"),
              QStringList{"BV00000001|first quote|Ann|ADMIN|1|1|1"});
    // Entered now, with the time of day; the columns it does not write keep their defaults.
    adodb::Recordset rs = conn.query("SELECT quDateEnter, quDiscount, quPrPickSlip, quUpdQuota, "
                                     "quDateTransfer FROM Quote WHERE QuoteID = 1");
    // A value without its time of day would be midnight and so, except just after midnight,
    // earlier than the start of the test.
    EXPECT_GE(rs.field("quDateEnter").toDateTime(), before);
    EXPECT_EQ(rs.field("quDiscount").toDouble(), 0);
    EXPECT_EQ(rs.field("quPrPickSlip").toInt(), 0);
    EXPECT_EQ(rs.field("quUpdQuota").toInt(), 0);
    EXPECT_TRUE(rs.field("quDateTransfer").isNull());

    // A Null number is not an empty one: nothing is taken and the insert is refused.
    EXPECT_THROW(insertQuote(conn, QVariant(QMetaType(QMetaType::QString))), adodb::Error);
    // A number that exists, in any case, is refused.
    EXPECT_THROW(insertQuote(conn, "bv00000001"), adodb::Error);
    // Neither refused insert may use up a number, so the next automatic quote would still be
    // number 3.
    EXPECT_EQ(rows(qt, "SELECT anQuoteNum FROM Defaults"), QStringList{"3"});
}

TEST_F(ProcedureTest, QuoteNumberPadding) {
    const struct {
        int counter;
        int length;
        const char* expected;
    } cases[] = {
        {1, 8, "BV00000001"},
        {123456789, 8, "BV123456789"}, // longer than the length: unchanged
        {42, 2, "BV42"},
        {7, 4, "BV0007"},
        {5, 30, "BV00000000000000005"}, // never more than 16 zeros
    };
    for (const auto& c : cases) {
        // Sets the counter and the length afresh for each case. The resulting numbers must differ
        // between cases, because the quotes stay in the table and an existing number is refused.
        conn.execute("UPDATE Defaults SET anQuoteNum = ?, anNumLength = ?", {c.counter, c.length});
        EXPECT_EQ(insertQuote(conn, "").number, QString(c.expected))
            << c.counter << " " << c.length;
        // The function gets the number alone and leaves out the prefix, so BV is added here. The
        // padding follows anNumLength, which is still the case's own: 7 with length 4 gives 0007,
        // and 5 with length 30 stops at 16 zeros instead of 29.
        adodb::Recordset rs = conn.query("SELECT udfFormatNum(?)", {c.counter});
        EXPECT_EQ(QString("BV") + rs.field(0).toString(), QString(c.expected));
    }
}

// Two sessions saving at once never draw the same number: the second waits for the first's
// counter row instead of reading the number the first has already taken.
TEST_F(ProcedureTest, InsNewQuoteNumberingIsAtomic) {
    // The transaction keeps the first draw uncommitted, and with it the lock on the counter row
    // that the second session has to wait for.
    adodb::Transaction first(conn);
    EXPECT_EQ(insertQuote(conn, "").number, "BV00000001");

    // Written by the other thread and read here only after join, so it needs no lock. It is
    // declared before the thread because the lambda holds a reference to it.
    Drawn second;
    // The connection parameters are copied into the lambda on this thread, so the other one never
    // touches m_db. A std::thread must be joined before it is destroyed, so keep checks that
    // return early, such as ASSERT_EQ, below the join.
    std::thread other([&, p = parametersOf(*m_db)] { second = drawInOwnSession(p, 1); });
    // Gives the other session time to connect and reach the counter row while the first
    // transaction is still open.
    QThread::msleep(300);
    // Must come before the join: the second session waits for this commit, and joining first would
    // leave both threads waiting for each other.
    first.commit();
    other.join();
    EXPECT_TRUE(second.error.isEmpty()) << second.error.toStdString();
    EXPECT_EQ(second.numbers, QStringList{"BV00000002"});
    // Two draws from a counter starting at 1 leave it at 3, so no number was skipped or given
    // twice.
    EXPECT_EQ(count("SELECT anQuoteNum FROM Defaults"), 3);
}

TEST_F(ProcedureTest, UpdQuoteChangesTheHeaderButNotItsEntry) {
    const NewQuote q = insertQuote(conn, "", {{"Desc", "old"}, {"PercentSS1", 12.5}});
    adodb::Command command(conn, "updQuote", adodb::CommandType::StoredProc);
    // The count is passed along because the array decays to a pointer in the call. The names in
    // the braces must be spelled as in kUpdateParameters, without the kind suffix.
    fillQuoteParameters(command, kUpdateParameters, int(std::size(kUpdateParameters)),
                        {{"QID", q.id},
                         {"Desc", "new text"},
                         {"UserMod", "JOE"},
                         {"Company", "SAMLTD"},
                         {"Location", "2"},
                         {"QSID", 3},
                         {"PercentSS1", 40.12345},
                         {"OnHold", 1},
                         {"DateExpire", QDateTime(QDate(2024, 6, 30), QTime(0, 0))}});
    command.executeNoRecords();
    QSqlDatabase qt = m_db->openQt();
    // The number and the entering user keep their first values although UserMod is JOE. No
    // parameter carries a modification date, so a filled quDateModify shows that the procedure
    // sets it itself. The percentage must keep all five decimals, and the cast to date leaves the
    // time out of the comparison.
    EXPECT_EQ(rows(qt, "SELECT QuoteNumber, quDesc, quUserEnter, quUserModify, quLocation, "
                       "QuoteStatusID, quPercentSS1, quOnHold, quDateExpire::date, "
                       "quDateModify IS NOT NULL FROM Quote"),
              QStringList{"BV00000001|new text|ADMIN|JOE|2|3|40.12345|1|2024-06-30|true"});
    // A key that names no quote changes nothing and is no error.
    command.setParameterValue("QID", 999);
    // The same command runs again with its other parameters as they were; only the key differs.
    EXPECT_NO_THROW(command.executeNoRecords());
}

} // namespace
